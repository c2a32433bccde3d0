#pragma once

// The catalogue of downloaded resource files ("sysFiles/ReCaDa.plist":
// path -> MD5 and update date), the pending download and delete lists that
// a resource-list answer produces, the per-kind collision keys
// ("sysFiles/ReCllaDa.plist"), the last update time
// ("resource_get_last_date.dat"), the sprite-sheet cache operations for
// downloaded sheets, and the wipes. A path that is empty, absolute, holds a
// ".." component or a NUL byte is refused wherever it comes from. The merge
// and filter rules are in the folder's README.
//
// Threads: call every operation on the main thread. One worker runs the
// queued background jobs in order; every operation that touches the lists
// or the catalogue first waits for the queue to drain (threadJoin). The jobs
// queued in a frame wake the worker once, at the start of the next frame
// (at once without a director, or when something waits for them: a join or
// afterWorker), and the worker counts as an open transfer
// (net::NetWaitCounter) from its first queued job until the queue is
// drained.

#include "core/Variant.h"

#include "engine/AtomicFileWriter.h"
#include "net/NetWaitCounter.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

// One catalogue entry, immutable once built; shared by the maps that hold it.
class MyResourceData final {
public:
    // The three texts with the common text reader (missing: empty, a number
    // as its text) and "not_master_flg" as an integer (true above 0). Never
    // fails on content.
    static std::shared_ptr<const MyResourceData> create(const VariantMap& map);

    // Relative to the writable directory; also the key of every map.
    const std::string& getResourcePath() const { return m_resourcePath; }
    const std::string& getMD5Checksum() const { return m_md5Checksum; }
    // The server's date of this version, only ever compared as bytes.
    const std::string& getLastUpdateDate() const { return m_lastUpdateDate; }
    // Such entries are downloaded but never catalogued.
    bool getNotMasterFlg() const { return m_notMasterFlg; }

    // "resource_path", "md5_checksum" and "last_update_date"; the flag is not
    // kept.
    VariantMap asValueMap() const;

private:
    MyResourceData() = default;

    std::string m_resourcePath;
    std::string m_md5Checksum;
    std::string m_lastUpdateDate;
    bool m_notMasterFlg { false };
};

using MyResourceDataMap = std::map<std::string, std::shared_ptr<const MyResourceData>>;

class ResourceManager final {
public:
    static constexpr const char* kCacheFile = "ReCaDa.plist";
    static constexpr const char* kCollasionKeyFile = "ReCllaDa.plist";
    static constexpr const char* kLastUpdateFile = "resource_get_last_date.dat";

    // The first call creates the catalogue and runs init.
    static ResourceManager* getInstance();
    // Joins the worker and drops the catalogue (tests; otherwise it lives
    // for the whole process).
    static void delInstance();
    static bool hasInstance() { return s_instance != nullptr; }

    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;
    ~ResourceManager();

    // Empties the catalogue, the catalogue map, the pending download list and
    // the last update time, then reads "resource_get_last_date.dat" when it
    // exists. The pending delete list stays; the catalogue file is not read.
    void init();

    // ---- Catalogue and pending lists ----

    // A worker reads "ReCaDa.plist" into the catalogue map and merges it into
    // the catalogue.
    void startReadBackground();
    // Merges the server map into the pending download list and filters it,
    // before returning.
    void setDownloadData(const VariantMap& data);
    // The same on the worker, for the download or the delete list (a list
    // passed with std::move is not copied).
    void setDownloadDataBackground(VariantMap data);
    void setDeleteDataBackground(VariantMap data);
    // A worker moves the path's entry out of the pending list: a downloaded
    // entry into the catalogue (unless not-master), a deleted one out of it.
    void mergeDownloadDataBackground(const std::string& path);
    void mergeDeleteDataBackground(const std::string& path);
    void clearDownloadData();

    // One download's files on their way into the catalogue. The worker
    // writes each file beside its name, unflushed (or notes a pack already in
    // place), and at each commit flushes them once, gives them their names
    // and moves them out of the pending download list into the catalogue in
    // order, then writes the catalogue file when asked: the catalogue never
    // records a file that is not complete on the disk. The first file that
    // cannot be written or take its name is kept as the failure; nothing
    // after it is written or catalogued until the failure is cleared.
    class DownloadStaging final {
    public:
        // The first file (in list order) that failed, if any.
        std::optional<std::string> failure();
        // After the worker has finished (threadJoin).
        void clearFailure();

    private:
        friend class ResourceManager;
        void fail(const std::string& path);
        bool failed();

        std::mutex m_lock;
        std::optional<std::string> m_failed;
        // The worker's alone.
        engine::AtomicFileBatch m_batch;
        std::vector<std::pair<std::string, bool>> m_files; // path, waits in the batch
        std::string m_writable; // the writable directory, taken once per batch
    };
    // The worker writes the file beside its name.
    void stageDownloadBackground(
        const std::shared_ptr<DownloadStaging>& staging, std::string path, std::vector<unsigned char> data);
    // The worker writes the pack, unpacks it beside its path and flushes
    // what it unpacked, in its turn among the files staged.
    void stagePackBackground(
        const std::shared_ptr<DownloadStaging>& staging, std::string path, std::vector<unsigned char> data);
    // The files staged so far take their names and enter the catalogue;
    // commits of one staging that wait in the queue are done as one (one
    // flush, one catalogue write), except that a commit writing the
    // catalogue is never folded into a later one that does not: the file it
    // writes names the files committed up to it, no more.
    void commitDownloadsBackground(const std::shared_ptr<DownloadStaging>& staging, bool writeCatalogue);

    // Waits for the running worker; returns at once when there is none.
    void threadJoin();
    // Runs the function on the main thread, in a later frame, once the
    // worker has done every job queued before it; the main thread does not
    // wait meanwhile. Dropped when the director goes first.
    void afterWorker(std::function<void()> onMain);
    // Test seam: the batches the worker has taken after waiting for work.
    std::size_t getWorkerWakeCount();

    // Copies, taken after the worker has finished.
    MyResourceDataMap getDownloadData();
    MyResourceDataMap getDeleteData();
    MyResourceDataMap getCacheData();

    // Writes the catalogue map as "ReCaDa.plist"; false when it could not.
    bool writeCache();
    // Deletes "ReCaDa.plist", then init.
    void clearCache();

    // ---- Last update time ----

    const std::string& getResourceLastUpdateTime() const { return m_lastUpdateTime; }
    void setResourceLastUpdateTime(const std::string& time) { m_lastUpdateTime = time; }
    // Writes the time as the whole of "resource_get_last_date.dat"; an empty
    // time leaves the file alone (and answers true).
    bool writeResourceUpdate();

    // ---- Collision keys ----

    // The stored keys whose leading number is one of the ids, each keyed by
    // the id in decimal ("03" and "3" both answer under "3", one of them).
    VariantMap getDownloadCollasionKey(const std::vector<std::uint32_t>& ids);
    VariantMap getDownloadCollasionKey(std::uint32_t id);
    VariantMap getDownloadCollasionAllKey();
    // Stores "item" -> "md5_checksum" of each value of the server map whose
    // two texts are not empty. A key says its list is done, so it is written
    // only once every entry the pending lists hold when it arrives (its own
    // list's among them) has gone into the catalogue and the catalogue file
    // names them: a run killed meanwhile asks for the list again and fetches
    // what it had not. Waits for the worker's merges first. False when a
    // write at once (nothing pending) failed; a key that waits is lost with
    // the process, and with init.
    bool setDownloadCollasionKey(const VariantMap& data);

    // ---- Zip-exception directories ----

    // "resources/Animations", "resources/Images", "resources/Layouts",
    // "resources/Sounds", "resources/img", "resources/motion",
    // "resources/sound", "resources/sysFiles", in this order.
    static const std::vector<std::string>& getZipDirExceptionPath();
    // Whether the path holds one of them anywhere.
    static bool isDelZipDirException(const std::string& path);

    // ---- Sprite sheets (main thread) ----

    // Adds the sheet's frames with that texture file; true when the cache
    // reports the sheet loaded. Empty names: false.
    bool addSpriteFrame(const std::string& sheet, const std::string& texture);
    // A literal texture name would otherwise pick the flag overload.
    bool addSpriteFrame(const std::string& sheet, const char* texture) { return addSpriteFrame(sheet, std::string(texture)); }
    // name + ".plist" with the first of name + ".pvr", ".pvr.ccz", ".png"
    // that exists (search paths and the writable directory). The flag has no
    // effect.
    bool addSpriteFrame(const std::string& name, bool fromServer);
    bool addSpriteFrameFromServer(const std::string& name) { return addSpriteFrame(name, true); }
    // The texture addSpriteFrame(name, ...) would load: the first of name +
    // ".pvr", ".pvr.ccz", ".png" that exists; empty when the sheet or every
    // texture is missing.
    std::string spriteFrameTexture(const std::string& name) const;
    bool addSpriteFrameFromLocal(const std::string& name) { return addSpriteFrame(name, false); }
    // The writable directory's name + ".plist" first, then the search paths.
    bool removeUnusedSpriteFrame(const std::string& name);
    // Removes the sheet's frames that only the cache holds; true when the
    // sheet has a "frames" dictionary.
    bool removeUnusedSpriteFrameFromFile(const std::string& path);
    // Frames and textures that nothing else holds.
    void removeImageCache();
    // The animation runtime's cache, then every frame and texture.
    void removeImageCacheAll();

    // ---- Wipes ----

    // Deletes what a download of the path left in the writable directory: a
    // ".zip" pack's unpacked directory (a pack in a zip-exception directory
    // shares it, so only its marker goes), and the pack itself when it was
    // never unpacked; any other file is deleted itself, whatever its
    // extension. An unsafe path deletes nothing. True when something went.
    static bool deleteDownloaded(const std::string& path);
    // Deletes every catalogued file (deleteDownloaded), the zip-exception
    // directories and "ReCllaDa.plist", then clearCache.
    void dropResource();
    // Deletes everything in the writable directory but the user defaults
    // (the device's preferences, kept elsewhere on the phone), recreates
    // "sysFiles/", then init; false when not everything else could go.
    bool clearAllCacheAndRepair();

private:
    ResourceManager() = default;

    // One piece of the worker's work: a task, or one entry moved out of a
    // pending list (the download loop queues one per file).
    struct Job {
        enum class Kind { Task, MoveDownload, MoveDelete, Stage, Pack, Commit };
        Kind kind;
        std::function<void()> task;
        std::string path;
        std::shared_ptr<DownloadStaging> staging;
        std::vector<unsigned char> data;
        bool writeCatalogue { false };
    };

    void startWorker(std::function<void()> job);
    // Awaited: the worker is woken at once (something waits for the job).
    void enqueue(Job job, bool awaited = false);
    // Lets the worker see what was queued (under m_queueLock).
    void wakeWorkerLocked();
    void workerLoop();
    void run(Job& job);
    void commitDownloads(DownloadStaging& staging, bool writeCatalogue);
    void mergeList(const std::string& path, MyResourceDataMap& list, bool deleted);
    void filterList(MyResourceDataMap& list, bool downloads) const;
    void readCache();
    VariantMap readCollasionKeys() const;
    bool storeCollasionKeys(const VariantMap& keys) const;
    // After the catalogue file was written: the keys whose entries are all in it.
    void storeSettledCollasionKeys();

    // The worker runs the queued jobs in order; m_queueLock guards the queue
    // and the flags, and threadJoin's wait on it hands the lists back to the
    // main thread.
    std::thread m_worker;
    std::mutex m_queueLock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::vector<Job> m_jobs;
    bool m_running { false };
    bool m_workerWaiting { false };
    bool m_wakePosted { false };
    bool m_stop { false };
    std::size_t m_wakes { 0 };
    // Held from the first queued job until the queue is drained.
    std::optional<net::NetWaitCounter::Hold> m_busy;
    MyResourceDataMap m_cache;
    VariantMap m_cacheMap;
    MyResourceDataMap m_downloadData;
    MyResourceDataMap m_deleteData;
    std::string m_lastUpdateTime;
    // Collision keys waiting for the entries that were pending when they came.
    struct PendingKeys {
        VariantMap keys;
        std::set<std::string> paths;
    };
    std::vector<PendingKeys> m_pendingKeys;
    // The catalogue holds entries its file does not yet.
    bool m_cacheUnwritten { false };

    static ResourceManager* s_instance;
};
