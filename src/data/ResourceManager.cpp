/*
 * Keeps the catalogue of downloaded files and the pending download and delete lists, and does most
 * of their disk work on one worker thread. Lists are merged and filtered into the pending ones; a
 * finished path moves from there into m_cache and into m_cacheMap, the form written to disk. The
 * collision keys of an answer wait in m_pendingKeys until the paths pending with them are done and
 * the catalogue is written. The worker changes these maps without holding the queue lock, so
 * main-thread methods that touch them call threadJoin first.
 */
#include "data/ResourceManager.h"

#include "core/Connect.h"
#include "core/File.h"
#include "core/ObjCMyStd.h"
#include "core/ServerResponse.h"

#include "anim/AnimCache.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

constexpr const char* kResourcePathKey = "resource_path";
constexpr const char* kMD5ChecksumKey = "md5_checksum";
constexpr const char* kLastUpdateDateKey = "last_update_date";

void logProblem(const std::string& text)
{
    std::fprintf(stderr, "[ResourceManager] %s\n", text.c_str());
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// A path that stays inside the writable directory: not empty, not absolute,
// no ".." component (backslashes count as separators, as the unpacker takes
// them), no NUL byte that would cut it short.
bool isSafeResourcePath(std::string_view path)
{
    if (path.empty() || isSeparator(path.front()) || path.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !isSeparator(path[end])) {
            ++end;
        }
        // Only a whole component counts: "a/../b" is cut into "a" and ".." and refused, while
        // "a..b/c" passes. After a trailing separator start equals the size, where substr still
        // gives an empty piece.
        if (path.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// A directory to delete with its contents: a safe path whose last component
// names something ("x/" or "x/." would name x itself, and "" the writable
// directory).
bool isSafeDirectoryName(std::string_view path)
{
    if (!isSafeResourcePath(path) || isSeparator(path.back())) {
        return false;
    }
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return last != ".";
}

// Discards the entry when the list holds its path with a date at least as
// late (byte-wise); otherwise it replaces what the list holds.
void mergeEntry(MyResourceDataMap& list, std::shared_ptr<const MyResourceData> entry)
{
    auto found = list.find(entry->getResourcePath());
    if (found == list.end()) {
        list.emplace(entry->getResourcePath(), std::move(entry));
    } else if (found->second->getLastUpdateDate() < entry->getLastUpdateDate()) {
        found->second = std::move(entry);
    }
}

void mergeInto(MyResourceDataMap& list, const VariantMap& data)
{
    std::size_t refused = 0;
    for (const auto& item : data) {
        const VariantMap* map = item.second.getMapIf();
        auto entry = MyResourceData::create(map != nullptr ? *map : ServerResponse::getMap(item.second));
        // The path later names a file to write, unpack or delete under the writable directory, so
        // it is tested before it enters a list.
        if (!isSafeResourcePath(entry->getResourcePath())) {
            ++refused;
            continue;
        }
        mergeEntry(list, std::move(entry));
    }
    if (refused > 0) {
        logProblem(std::to_string(refused) + " list entries refused: empty, absolute or escaping resource path");
    }
}

bool pathExists(const std::string& fullPath)
{
    // A directory at the path counts as well as a file.
    struct stat st { };
    return ::stat(fullPath.c_str(), &st) == 0;
}

// The file when the engine finds it (search paths), else its place in the
// writable directory when it is there; empty when neither.
std::string localPath(const std::string& name)
{
    if (File::fileExistsLocal(name)) {
        return name;
    }
    if (File::fileExistsCache(name, false)) {
        return engine::FileUtils::getInstance()->getWritablePath() + name;
    }
    return {};
}

} // namespace

// ---- MyResourceData ----

std::shared_ptr<const MyResourceData> MyResourceData::create(const VariantMap& map)
{
    std::shared_ptr<MyResourceData> data(new MyResourceData());
    data->m_resourcePath = ServerResponse::getString(map, kResourcePathKey, "");
    data->m_md5Checksum = ServerResponse::getString(map, kMD5ChecksumKey, "");
    data->m_lastUpdateDate = ServerResponse::getString(map, kLastUpdateDateKey, "");
    data->m_notMasterFlg = ServerResponse::getIVal(map, "not_master_flg", 0) > 0;
    return data;
}

// The not-master flag is left out: mergeList catalogues only entries without it, so an entry read
// back from the file loses nothing.
VariantMap MyResourceData::asValueMap() const
{
    VariantMap map;
    map[kResourcePathKey] = m_resourcePath;
    map[kMD5ChecksumKey] = m_md5Checksum;
    map[kLastUpdateDateKey] = m_lastUpdateDate;
    return map;
}

// ---- ResourceManager ----

ResourceManager* ResourceManager::s_instance = nullptr;

ResourceManager* ResourceManager::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new ResourceManager();
        s_instance->init();
    }
    return s_instance;
}

void ResourceManager::delInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

ResourceManager::~ResourceManager()
{
    // Drains the queue first, so writes already handed over still reach the disk.
    threadJoin();
    {
        // The flag is set under the lock. The worker tests it and goes to wait while holding the
        // same lock, so the notify cannot fall between the two and be lost.
        std::lock_guard lock(m_queueLock);
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

// Resets what is held in memory and leaves the files alone; the catalogue file comes back only
// through readCache. Keys still waiting for their files are forgotten too.
void ResourceManager::init()
{
    threadJoin();
    m_cache.clear();
    m_cacheMap.clear();
    m_downloadData.clear();
    m_lastUpdateTime.clear();
    m_pendingKeys.clear();
    m_cacheUnwritten = false;
    if (File::fileExistsCache(kLastUpdateFile, false)) {
        m_lastUpdateTime = File::readString(kLastUpdateFile, false);
    }
}

// Waits until the queue is empty and the running batch is done; the thread itself goes on. Called
// on the worker it returns at once, since a job waiting for its own batch to end would wait
// forever.
void ResourceManager::threadJoin()
{
    std::unique_lock lock(m_queueLock);
    if (!m_worker.joinable() || std::this_thread::get_id() == m_worker.get_id()) {
        return;
    }
    // A wake-up posted for the next frame could not arrive while the main thread is blocked here,
    // so the worker is woken now.
    wakeWorkerLocked();
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_running; });
}

// The task takes its turn behind the jobs already queued and does no more than post onMain, which
// therefore runs on the main thread. The post function is fetched here, so the worker need not ask
// the director for it.
void ResourceManager::afterWorker(std::function<void()> onMain)
{
    // Something waits for it: the worker starts at once, not at the next frame.
    enqueue(Job { Job::Kind::Task,
                [post = engine::Director::getInstance()->mainThreadPost(), onMain = std::move(onMain)] { post(onMain); },
                {}, nullptr, {}, false },
        true);
}

std::size_t ResourceManager::getWorkerWakeCount()
{
    std::lock_guard lock(m_queueLock);
    return m_wakes;
}

// Needs m_queueLock held. The posted mark is cleared even when nobody is woken: a frame callback
// still under way then does nothing, and the next enqueue may post a new one.
void ResourceManager::wakeWorkerLocked()
{
    m_wakePosted = false;
    if (m_workerWaiting && !m_jobs.empty()) {
        m_wake.notify_one();
    }
}

// Starts the thread at the first job, queues the job and decides when to wake the worker: at once
// when something waits for the result, otherwise at the next frame.
void ResourceManager::enqueue(Job job, bool awaited)
{
    std::unique_lock lock(m_queueLock);
    if (!m_worker.joinable()) {
        try {
            m_worker = std::thread([this] { workerLoop(); });
        } catch (const std::system_error& error) {
            // The job runs here without the lock, as it would on the worker. Later jobs try to
            // start the thread again; until that works they run on the caller's thread in call
            // order, so none is lost.
            lock.unlock();
            logProblem(std::string("worker not started (") + error.what() + "); running its job here");
            run(job);
            return;
        }
    }
    m_jobs.push_back(std::move(job));
    if (!m_busy) {
        // The fast host keeps to the clock while the disk work is in flight.
        m_busy.emplace(net::NetWaitCounter::Kind::Transfer);
    }
    // With three files handed over in one frame, the first posts the wake-up and the other two
    // return here. An awaited job goes on and wakes the worker despite a posted one. A thread just
    // started is not waiting yet and finds the job when it gets the lock.
    if (!m_workerWaiting || (m_wakePosted && !awaited)) {
        return; // busy (it looks at the queue again before it waits) or woken soon
    }
    // Without a director there is no frame to post the wake-up to.
    if (awaited || !engine::Director::hasInstance()) {
        wakeWorkerLocked();
        return;
    }
    // A download that hands over a file per answer queues many jobs in one
    // frame: one wake-up at the next frame takes them all as one batch.
    m_wakePosted = true;
    engine::Director::getInstance()->performOnMainThread([this] {
        // The callback holds a bare pointer and the instance may be gone by the next frame, so the
        // static pointer is compared before a member is touched.
        if (s_instance != this) {
            return;
        }
        std::lock_guard wakeLock(m_queueLock);
        if (m_wakePosted) {
            wakeWorkerLocked();
        }
    });
}

// The lock is released only to wait and while a batch runs, so jobs can be queued meanwhile and
// form the next batch. A stop is obeyed only once the queue is empty.
void ResourceManager::workerLoop()
{
    std::vector<Job> batch;
    std::unique_lock lock(m_queueLock);
    while (true) {
        while (m_jobs.empty() && !m_stop) {
            m_workerWaiting = true;
            m_wake.wait(lock);
            m_workerWaiting = false;
            if (!m_jobs.empty()) {
                ++m_wakes;
            }
        }
        if (m_jobs.empty()) {
            return; // stopped with nothing left to do
        }
        // Everything queued so far runs as one batch, in order, without the
        // lock.
        batch.swap(m_jobs);
        // Stands for the jobs just swapped out of m_jobs; without it threadJoin would see an empty
        // queue and return in the middle of the batch.
        m_running = true;
        lock.unlock();
        for (auto job = batch.begin(); job != batch.end(); ++job) {
            if (job->kind == Job::Kind::Commit) {
                // A later commit of the same staging takes this one's files
                // along: one flush and one catalogue write for both. Not
                // when only this one writes the catalogue: the file would
                // then name the later commit's files too.
                const auto later = std::find_if(std::next(job), batch.end(), [&](const Job& other) {
                    return other.kind == Job::Kind::Commit && other.staging == job->staging;
                });
                // For stage a, commit without catalogue, stage b, commit with catalogue, the first
                // commit is skipped and the second handles a and b. Were the first to write the
                // catalogue and the second not, both would run.
                if (later != batch.end() && (later->writeCatalogue || !job->writeCatalogue)) {
                    continue;
                }
            }
            run(*job);
        }
        batch.clear();
        lock.lock();
        m_running = false;
        // Jobs queued during the batch keep the worker busy, so those waiting in threadJoin are
        // released only when nothing is left. The same lock guards m_busy here and in enqueue.
        if (m_jobs.empty()) {
            m_busy.reset();
            m_idle.notify_all();
        }
    }
}

// Runs on the worker, or on the caller's thread when no worker could be started. The list jobs
// take no lock, because the main thread joins before it looks at the lists.
void ResourceManager::run(Job& job)
{
    switch (job.kind) {
    case Job::Kind::Task:
        job.task();
        break;
    case Job::Kind::MoveDownload:
        mergeList(job.path, m_downloadData, false);
        break;
    case Job::Kind::MoveDelete:
        mergeList(job.path, m_deleteData, true);
        break;
    case Job::Kind::Stage:
        // After a failure nothing more is staged until clearFailure, so no later file is written
        // ahead of the one that has to be fetched again.
        if (!job.staging->failed()) {
            // The writable directory once per batch (asking for it checks the
            // directory); a file whose folder is missing goes the long way,
            // which makes the folders.
            DownloadStaging& staging = *job.staging;
            if (staging.m_writable.empty()) {
                staging.m_writable = engine::FileUtils::getInstance()->getWritablePath();
            }
            if (staging.m_batch.add(staging.m_writable + job.path, job.data.data(), job.data.size())
                || File::writeBinary(job.path, job.data.data(), job.data.size(), staging.m_batch)) {
                // True marks a file that waits in m_batch for its name. A pack is recorded with
                // false: it has no place in the batch, and its write has already succeeded.
                job.staging->m_files.emplace_back(std::move(job.path), true);
            } else {
                job.staging->fail(job.path);
            }
        }
        break;
    case Job::Kind::Pack:
        if (!job.staging->failed()) {
            if (Connect::writeBinary(job.path, job.data.data(), job.data.size(), true)) {
                job.staging->m_files.emplace_back(std::move(job.path), false);
            } else {
                job.staging->fail(job.path);
            }
        }
        break;
    case Job::Kind::Commit:
        commitDownloads(*job.staging, job.writeCatalogue);
        break;
    }
}

// Gives the staged files their names, moves their entries into the catalogue and writes the
// catalogue file when asked. The batch's answers are matched by position: for a, pack p and b with
// answers {true, false}, a takes the first, p takes none and b takes the second and fails.
void ResourceManager::commitDownloads(DownloadStaging& staging, bool writeCatalogue)
{
    // Everything staged comes before a failure: nothing is staged after one.
    const std::vector<bool> renamed = staging.m_batch.commit();
    std::size_t next = 0;
    bool stopped = false;
    for (const auto& [path, inBatch] : staging.m_files) {
        const bool stored = !inBatch || (next < renamed.size() && renamed[next]);
        if (inBatch) {
            ++next;
        }
        // Files behind a failed one stay in the pending list even when they got their names, so
        // the run can go back to the failed path and continue in order.
        if (stopped) {
            continue;
        }
        if (stored) {
            mergeList(path, m_downloadData, false);
        } else {
            stopped = true;
            staging.fail(path);
        }
    }
    staging.m_files.clear();
    staging.m_writable.clear();
    if (!writeCatalogue) {
        return;
    }
    // Written after a failure too, with the entries that came before it. The keys follow only once
    // this write succeeded: stored earlier, they would vouch for files the catalogue on disk does
    // not name. When it fails, the keys stay pending for the next write.
    if (!File::writeValueMap(kCacheFile, m_cacheMap, true)) {
        logProblem("the catalogue file could not be written");
        return;
    }
    storeSettledCollasionKeys();
}

std::optional<std::string> ResourceManager::DownloadStaging::failure()
{
    // The worker may record a failure at the same moment, so the path is copied out under the
    // lock.
    std::lock_guard lock(m_lock);
    return m_failed;
}

void ResourceManager::DownloadStaging::clearFailure()
{
    std::lock_guard lock(m_lock);
    m_failed.reset();
}

// A later failure can concern an earlier path: "b" fails while being staged, then "a", staged
// before it, fails to take its name at the commit. The run must go back to "a", so that one is
// kept.
void ResourceManager::DownloadStaging::fail(const std::string& path)
{
    std::lock_guard lock(m_lock);
    // The earliest in list order (the lists are ordered by path).
    if (!m_failed || path < *m_failed) {
        m_failed = path;
    }
}

bool ResourceManager::DownloadStaging::failed()
{
    std::lock_guard lock(m_lock);
    return m_failed.has_value();
}

// The job shares ownership of the staging, so a queued write stays valid when the download that
// handed it over goes first.
void ResourceManager::stageDownloadBackground(
    const std::shared_ptr<DownloadStaging>& staging, std::string path, std::vector<unsigned char> data)
{
    enqueue(Job { Job::Kind::Stage, nullptr, std::move(path), staging, std::move(data), false });
}

void ResourceManager::stagePackBackground(
    const std::shared_ptr<DownloadStaging>& staging, std::string path, std::vector<unsigned char> data)
{
    enqueue(Job { Job::Kind::Pack, nullptr, std::move(path), staging, std::move(data), false });
}

void ResourceManager::commitDownloadsBackground(const std::shared_ptr<DownloadStaging>& staging, bool writeCatalogue)
{
    enqueue(Job { Job::Kind::Commit, nullptr, {}, staging, {}, writeCatalogue });
}

void ResourceManager::startWorker(std::function<void()> job)
{
    enqueue(Job { Job::Kind::Task, std::move(job), {}, nullptr, {}, false });
}

// Returns before the file is read; getCacheData joins the worker and so waits for the result.
void ResourceManager::startReadBackground()
{
    startWorker([this] { readCache(); });
}

void ResourceManager::readCache()
{
    m_cacheMap = File::readValueMap(kCacheFile, true);
    std::size_t refused = 0;
    for (auto it = m_cacheMap.begin(); it != m_cacheMap.end();) {
        const VariantMap* map = it->second.getMapIf();
        auto entry = MyResourceData::create(map != nullptr ? *map : ServerResponse::getMap(it->second));
        if (!isSafeResourcePath(entry->getResourcePath())) {
            ++refused;
            // Erased from the map that is written back as well, so the next catalogue write drops
            // the entry from the file.
            it = m_cacheMap.erase(it);
            continue;
        }
        mergeEntry(m_cache, std::move(entry));
        ++it;
    }
    if (refused > 0) {
        logProblem(std::to_string(refused) + " catalogue entries dropped: empty, absolute or escaping resource path");
    }
}

// Takes out the entries that need no work. For a download catalogued with the same MD5 the entry
// goes, and with a different one it stays to be fetched again; an uncatalogued file is judged by
// what is on the disk.
void ResourceManager::filterList(MyResourceDataMap& list, bool downloads) const
{
    // The writable directory once: asking for it checks the directory too.
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    for (auto it = list.begin(); it != list.end();) {
        auto catalogued = m_cache.find(it->first);
        bool drop = false;
        if (catalogued != m_cache.end()) {
            drop = catalogued->second->getMD5Checksum() == it->second->getMD5Checksum();
        } else if (downloads && Connect::isPackPath(it->first)) {
            // An uncatalogued pack is there only when its marker says it is
            // whole; a killed unpacking (or an older build's archive left at
            // its path) goes and the pack is fetched again.
            drop = Connect::isPackInPlace(it->first);
            if (!drop) {
                Connect::dropPackLeftovers(it->first);
            }
        } else {
            drop = pathExists(writable + it->first);
        }
        it = drop ? list.erase(it) : std::next(it);
    }
}

// Moves a finished path out of its pending list and brings the catalogue in memory up to date. A
// path that is no longer listed changes nothing, so a repeated call does no harm. A not-master
// file leaves the list without being catalogued.
void ResourceManager::mergeList(const std::string& path, MyResourceDataMap& list, bool deleted)
{
    auto found = list.find(path);
    if (found == list.end()) {
        return;
    }
    if (deleted) {
        m_cache.erase(path);
        m_cacheMap.erase(path);
        m_cacheUnwritten = true;
    } else if (!found->second->getNotMasterFlg()) {
        m_cache[path] = found->second;
        m_cacheMap[path] = found->second->asValueMap();
        m_cacheUnwritten = true;
    }
    list.erase(found);
    // Each waiting key set may name this path, whichever answer listed it. A set left with no
    // paths is stored after the next successful catalogue write.
    for (PendingKeys& pending : m_pendingKeys) {
        pending.paths.erase(path);
    }
}

void ResourceManager::setDownloadData(const VariantMap& data)
{
    // The merge runs on the calling thread here, so the worker must be out of the lists first. The
    // background forms need no join, as the queue keeps their order.
    threadJoin();
    mergeInto(m_downloadData, data);
    filterList(m_downloadData, true);
}

void ResourceManager::setDownloadDataBackground(VariantMap data)
{
    startWorker([this, data = std::move(data)] {
        mergeInto(m_downloadData, data);
        filterList(m_downloadData, true);
    });
}

void ResourceManager::setDeleteDataBackground(VariantMap data)
{
    startWorker([this, data = std::move(data)] {
        mergeInto(m_deleteData, data);
        filterList(m_deleteData, false);
    });
}

void ResourceManager::mergeDownloadDataBackground(const std::string& path)
{
    enqueue(Job { Job::Kind::MoveDownload, nullptr, path, nullptr, {}, false });
}

void ResourceManager::mergeDeleteDataBackground(const std::string& path)
{
    enqueue(Job { Job::Kind::MoveDelete, nullptr, path, nullptr, {}, false });
}

// Key sets whose paths have all been dealt with are kept, since only the catalogue write is still
// due for them.
void ResourceManager::clearDownloadData()
{
    threadJoin();
    m_downloadData.clear();
    // Their files were never fetched: the lists are asked for again.
    std::erase_if(m_pendingKeys, [](const PendingKeys& pending) { return !pending.paths.empty(); });
}

MyResourceDataMap ResourceManager::getDownloadData()
{
    // The caller gets a copy, because the worker may change the list again as soon as new jobs are
    // queued.
    threadJoin();
    return m_downloadData;
}

MyResourceDataMap ResourceManager::getDeleteData()
{
    threadJoin();
    return m_deleteData;
}

MyResourceDataMap ResourceManager::getCacheData()
{
    threadJoin();
    return m_cache;
}

// Does on the calling thread what the end of a commit does on the worker. On false the pending
// keys stay, and a later successful write stores them.
bool ResourceManager::writeCache()
{
    threadJoin();
    if (!File::writeValueMap(kCacheFile, m_cacheMap, true)) {
        return false;
    }
    storeSettledCollasionKeys();
    return true;
}

// The waiting keys go with the catalogue through init, so none is stored later for files it no
// longer names. The key file already on disk is left.
void ResourceManager::clearCache()
{
    threadJoin();
    File::dropFile(kCacheFile, true);
    init();
}

bool ResourceManager::writeResourceUpdate()
{
    // Having no time to write counts as success, not as an error.
    if (m_lastUpdateTime.empty()) {
        return true;
    }
    auto* files = engine::FileUtils::getInstance();
    return files->writeStringToFile(m_lastUpdateTime, files->getWritablePath() + kLastUpdateFile);
}

// ---- Collision keys ----

VariantMap ResourceManager::readCollasionKeys() const { return File::readValueMap(kCollasionKeyFile, true); }

// With keys "3" and "12" stored and ids {3, 7}, the result holds only "3": a kind without a stored
// key is left out.
VariantMap ResourceManager::getDownloadCollasionKey(const std::vector<std::uint32_t>& ids)
{
    VariantMap result;
    for (const auto& [key, value] : readCollasionKeys()) {
        if (!value.isString()) {
            continue;
        }
        // Kinds travel as "%d" texts; the key's leading number is compared
        // the same way.
        const std::int32_t number = ServerResponse::getIVal(Variant(key), 0);
        for (std::uint32_t id : ids) {
            const auto kind = static_cast<std::int32_t>(id);
            if (number == kind) {
                result[std::to_string(kind)] = value;
                break;
            }
        }
    }
    return result;
}

VariantMap ResourceManager::getDownloadCollasionKey(std::uint32_t id)
{
    return getDownloadCollasionKey(std::vector<std::uint32_t> { id });
}

VariantMap ResourceManager::getDownloadCollasionAllKey()
{
    VariantMap result;
    for (const auto& [key, value] : readCollasionKeys()) {
        if (value.isString()) {
            result[key] = value;
        }
    }
    return result;
}

// The lists of the same answer must be handed over before this call, because the paths the keys
// wait for are taken from the pending lists as they stand after the join.
bool ResourceManager::setDownloadCollasionKey(const VariantMap& data)
{
    VariantMap keys;
    for (const auto& item : data) {
        const VariantMap entry = ServerResponse::getMap(item.second);
        std::string kind = ServerResponse::getString(entry, "item", "");
        std::string checksum = ServerResponse::getString(entry, kMD5ChecksumKey, "");
        if (!kind.empty() && !checksum.empty()) {
            keys[std::move(kind)] = std::move(checksum);
        }
    }
    // The list's own entries are merged on the worker.
    threadJoin();
    PendingKeys pending { std::move(keys), {} };
    // Both lists are taken whole, with what earlier kinds left in them. For a pending "a.png" and
    // "b.zip" the keys wait until both are gone. Extra paths can delay a key but not store it too
    // early.
    for (const MyResourceDataMap* list : { &m_downloadData, &m_deleteData }) {
        for (const auto& item : *list) {
            pending.paths.insert(item.first);
        }
    }
    // With no path to wait for the keys are stored at once, unless the catalogue has changes not
    // yet on disk, which must be written first.
    if (pending.paths.empty() && !m_cacheUnwritten) {
        return storeCollasionKeys(pending.keys);
    }
    m_pendingKeys.push_back(std::move(pending));
    // True here means the keys are held for later, not that they are on the disk.
    return true;
}

// Lays the new keys over those in the file, so kinds that are not part of this set keep theirs.
bool ResourceManager::storeCollasionKeys(const VariantMap& keys) const
{
    VariantMap stored = readCollasionKeys();
    for (const auto& [kind, checksum] : keys) {
        stored[kind] = checksum;
    }
    return File::writeValueMap(kCollasionKeyFile, stored, true);
}

// Call only after a successful catalogue write, as it marks the catalogue as written. Sets still
// waiting for a path stay. The others leave the waiting list even when the key file then cannot be
// written.
void ResourceManager::storeSettledCollasionKeys()
{
    m_cacheUnwritten = false;
    VariantMap settled;
    bool any = false;
    std::erase_if(m_pendingKeys, [&](PendingKeys& pending) {
        if (!pending.paths.empty()) {
            return false;
        }
        for (auto& [kind, checksum] : pending.keys) {
            settled[kind] = std::move(checksum);
        }
        any = true;
        return true;
    });
    if (any && !storeCollasionKeys(settled)) {
        logProblem("the collision keys could not be written; the lists are asked for again");
    }
}

// ---- Zip-exception directories ----

const std::vector<std::string>& ResourceManager::getZipDirExceptionPath()
{
    static const std::vector<std::string> paths {
        "resources/Animations",
        "resources/Images",
        "resources/Layouts",
        "resources/Sounds",
        "resources/img",
        "resources/motion",
        "resources/sound",
        "resources/sysFiles",
    };
    return paths;
}

bool ResourceManager::isDelZipDirException(const std::string& path)
{
    // The directory may stand anywhere in the path, so a full path with the writable directory in
    // front matches too.
    for (const std::string& directory : getZipDirExceptionPath()) {
        if (path.find(directory) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// ---- Sprite sheets ----

bool ResourceManager::addSpriteFrame(const std::string& sheet, const std::string& texture)
{
    if (sheet.empty() || texture.empty()) {
        return false;
    }
    auto* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(sheet, texture);
    // The load call's result is not used, so the cache is asked whether the sheet really got in.
    return cache->isSpriteFramesWithFileLoaded(sheet);
}

bool ResourceManager::addSpriteFrame(const std::string& name, bool /*fromServer*/)
{
    const std::string texture = spriteFrameTexture(name);
    return !texture.empty() && addSpriteFrame(localPath(name + ".plist"), texture);
}

// Answers only when the sheet itself can be found. The extensions are tried in order of
// preference: with both "x.pvr.ccz" and "x.png" present, the first is taken.
std::string ResourceManager::spriteFrameTexture(const std::string& name) const
{
    if (localPath(name + ".plist").empty()) {
        return {};
    }
    for (const char* extension : { ".pvr", ".pvr.ccz", ".png" }) {
        std::string texture = localPath(name + extension);
        if (!texture.empty()) {
            return texture;
        }
    }
    return {};
}

// Removes the frames this sheet names that nobody else uses. True means that the sheet was read,
// even when every frame was in use and stayed.
bool ResourceManager::removeUnusedSpriteFrameFromFile(const std::string& path)
{
    auto* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) {
        return false;
    }
    const engine::ValueMap sheet = files->getValueMapFromFile(fullPath);
    auto frames = sheet.find("frames");
    if (frames == sheet.end() || frames->second.getType() != engine::Value::Type::Map) {
        return false;
    }
    auto* cache = engine::SpriteFrameCache::getInstance();
    for (const auto& frame : frames->second.asValueMap()) {
        engine::SpriteFrame* cached = cache->getSpriteFrameByName(frame.first);
        // A count of one is the cache's own reference; a frame that a sprite still shows has more.
        if (cached != nullptr && cached->getReferenceCount() == 1) {
            cache->removeSpriteFrameByName(frame.first);
        }
    }
    return true;
}

bool ResourceManager::removeUnusedSpriteFrame(const std::string& name)
{
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    // The downloaded copy is tried first. The search paths are asked only when it is absent or has
    // no frames table.
    return removeUnusedSpriteFrameFromFile(writable + name + ".plist")
        || removeUnusedSpriteFrameFromFile(name + ".plist");
}

void ResourceManager::removeImageCache()
{
    // Frames go first: a frame holds its texture, so a texture used only by dropped frames is free
    // when the second call looks.
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void ResourceManager::removeImageCacheAll()
{
    anim::AnimCache::getInstance()->purge();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
}

// ---- Wipes ----

bool ResourceManager::deleteDownloaded(const std::string& path)
{
    if (!isSafeResourcePath(path)) {
        return false;
    }
    auto* files = engine::FileUtils::getInstance();
    const std::string writable = files->getWritablePath();
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    // The dot must follow the last separator to begin an extension: "img/a.zip" is a pack, while
    // in "v1.zip/readme" the dot belongs to the folder.
    const bool isPack = dot != std::string::npos && (slash == std::string::npos || dot > slash)
        && path.compare(dot + 1, std::string::npos, "zip") == 0;
    // Only a pack was unpacked; a sound or property list, whatever the case
    // of its extension, lies at its path like a picture.
    bool deleted = files->isFileExist(writable + path) && files->removeFile(writable + path);
    if (!isPack) {
        // The engine remembers paths it has found, so the deleted file would still seem to be
        // there if this were left out.
        files->purgeCachedEntries();
        return deleted;
    }
    const std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    // For a pack under a listed directory only the marker is deleted, as the directory is shared
    // with other files. The marker lies directly in that directory: for
    // "resources/Images/sub/a.zip" it is "resources/Images/a.zip". Where both are the same path,
    // the file is already gone and the earlier result stands.
    for (const std::string& listed : getZipDirExceptionPath()) {
        if (directory.find(listed) != std::string::npos) {
            const std::string marker = writable + listed + "/" + fileName;
            deleted = (files->isFileExist(marker) && files->removeFile(marker)) || deleted;
            files->purgeCachedEntries();
            return deleted;
        }
    }
    // "chara/12.zip" was unpacked into "chara/12", which goes with all it holds. "x/..zip" would
    // leave "x/.", naming x itself, and is refused below.
    const std::string unpacked = path.substr(0, dot);
    if (!isSafeDirectoryName(unpacked)) {
        logProblem("path names no directory to delete: " + path);
        files->purgeCachedEntries();
        return deleted;
    }
    // The directory is dropped whether or not the archive was still there; either deletion makes
    // the result true.
    return File::dropDirAll(unpacked + "/") || deleted;
}

// Deletes everything catalogued, then the shared directories, and last the keys and the catalogue
// that vouch for them. The catalogue must go last, since its paths say what to delete.
void ResourceManager::dropResource()
{
    threadJoin();
    auto* files = engine::FileUtils::getInstance();
    const VariantMap catalogue = m_cacheMap;
    for (const auto& item : catalogue) {
        // readCache tests the path inside each entry, while this loop goes by the map's key, so
        // the key is tested here too.
        if (!isSafeResourcePath(item.first)) {
            logProblem("catalogued path not deleted: " + item.first);
            continue;
        }
        deleteDownloaded(item.first);
    }
    // deleteDownloaded leaves in place what packs unpacked into these directories, so they are
    // removed whole.
    for (const std::string& directory : getZipDirExceptionPath()) {
        File::dropDirAll(directory + "/");
    }
    files->purgeCachedEntries();
    File::dropFile(kCollasionKeyFile, true);
    clearCache();
}

// Empties the writable directory except for the user defaults and starts again with an empty
// catalogue. A failed item does not stop the wipe: each removal stands before "&& wiped", so it
// runs even after an earlier failure, and the result tells whether all succeeded.
bool ResourceManager::clearAllCacheAndRepair()
{
    threadJoin();
    auto* files = engine::FileUtils::getInstance();
    const std::string writable = files->getWritablePath();
    // The user defaults live in the writable directory only here; on the
    // phone they are the app's preferences, which no wipe touches. Wiped,
    // they would hold the account's ids and user agent in memory alone, and
    // an app that crashes again (why the player repairs) would lose the
    // account on this device.
    const std::string keep = writable + engine::UserDefault::kFileName;
    bool wiped = true;
    for (const std::string& item : files->listFiles(writable)) {
        if (item.ends_with('/'))
            wiped = files->removeDirectory(item) && wiped;
        else if (item != keep)
            wiped = files->removeFile(item) && wiped;
    }
    files->purgeCachedEntries();
    // The directories needed later are made again before init, which finds no update time file
    // left and starts without one.
    wiped = files->createDirectory(writable) && wiped;
    ObjCMyStd::makeDirectory(File::kSysFilesDir);
    init();
    return wiped;
}
