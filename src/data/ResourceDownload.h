#pragma once

// Works through the catalogue's pending lists (ResourceManager): fetches
// each file to download from the download host, checks it against its
// listed MD5, writes it (a ".zip" pack unpacked) and moves its entry into
// the catalogue; then deletes each file of the delete list and writes the
// catalogue. A mix-in: the owner shows the progress and reports the end and
// the errors.
//
// The files are taken in list order, one at a time, as the reports show
// them; their requests go ahead of them, up to kFetchAhead at once over the
// downloader's kept connections (net::Downloader), and an answer that
// arrives early waits for its turn.
//
// Progress counts 300 units per file to fetch and 1 per file to delete. The
// catalogue file is written after the 100th, 200th, ... file (when the
// 101st, 201st, ... becomes current; on the worker, so a later one may take
// in several such batches) and once at the end.
//
// Writing: a file that is not a pack goes to a temporary file beside its
// name and waits there, unflushed, with the others taken since the last
// catalogue write (engine::AtomicFileBatch). When the catalogue is due (and
// before an error is reported, the delete pass, or this object goes) the
// waiting files go to the catalogue's worker, which flushes them to disk
// together, gives them their names, and only then moves them into the
// catalogue and writes the catalogue file: the catalogue never records a
// file that is not complete on the disk, and the main thread never waits
// on the disk while files come. An error, the delete pass and a restart
// wait for the worker. A file that could not take its name is found at the
// next catalogue write (or the end) and reported as an error there, with
// current back at it. A pack is written, unpacked and flushed at once (its
// marker vouches for what it unpacked) and catalogued with the batch it
// belongs to.
//
// A received file is accepted only when its bytes have the listed MD5: a
// first download too, not only the replacement of a file already there, so
// a truncated or damaged file is never written, unpacked or catalogued. A
// listed entry without an MD5 is accepted as it comes when no file of its
// path exists yet.
//
// Error code -1: the file was not received, its MD5 differs, or it cannot be
// written or unpacked. The requests still in flight are dropped and the
// current file stays current, so retryResourceDownload fetches it again.
// The owner may be destroyed while files are in flight; their answers then
// do nothing.
//
// Threads: main thread only (the downloader's hooks run there; the
// catalogue moves run on its worker).

#include "data/ResourceManager.h"

#include "engine/AtomicFileWriter.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace net {
class Downloader;
struct DownloadTask;
}

class ResourceDownload {
public:
    static constexpr std::uint32_t kUnitsPerDownload = 300;
    static constexpr std::uint32_t kWriteEvery = 100;
    static constexpr std::size_t kFetchAhead = 32;

    virtual ~ResourceDownload();

    virtual void onErrorResourceDownload(std::int16_t code) = 0;
    virtual void onFinishedResourceDownload() = 0;
    // Done units over total units, after each file.
    virtual void onProcess(float fraction) { (void)fraction; }
    // "取得:" + path when a file becomes current, "消去:" + path before a delete.
    virtual void onProcessFile(const std::string& text) { (void)text; }

    // Takes a copy of the pending download list and starts with its first
    // file; the delete pass follows the last one.
    void startResourceDownload();
    // Fetches from the current file on (again, after an error).
    void startDownload();
    void retryResourceDownload() { startDownload(); }
    // The delete pass, then the catalogue write and the finish.
    void startDelete();
    void retryResourceDelete() { startDelete(); }
    // The delete pass alone, with the delete list as its whole progress.
    void startResourceDelete();

    std::uint32_t getDoneUnits() const { return m_doneUnits; }
    std::uint32_t getTotalUnits() const { return m_totalUnits; }

protected:
    ResourceDownload();

private:
    // One request ahead of (or for) the current file.
    struct Fetch {
        bool done { false };
        bool received { false };
        std::vector<unsigned char> data;
    };

    // Reports the current file and writes the catalogue when it is due;
    // false after an error was reported.
    bool beginCurrent();
    void fetchAhead();
    void answered(const net::DownloadTask& task, bool received, std::vector<unsigned char>* data);
    // Takes the answers that are in, in order, while the current one is.
    void takeArrived();
    bool storeCurrent(const Fetch& fetch);
    // Hands the stored files to the catalogue's worker, which gives them
    // their names and catalogues them (then writes the catalogue file when
    // asked).
    void commitStored(bool writeCatalogue);
    // False when a commit failed: current goes back to the file that could
    // not take its name, its units and those after it taken back.
    bool checkCommitted();
    void stopFetching();
    void fail();
    void report();

    MyResourceDataMap m_downloadList;
    MyResourceDataMap::const_iterator m_current { m_downloadList.end() };
    // The next file to request; m_fetches holds those from m_current to it.
    MyResourceDataMap::const_iterator m_requested { m_downloadList.end() };
    std::deque<Fetch> m_fetches;
    // The number of m_fetches.front()'s request: a request's identifier.
    std::uint64_t m_firstFetch { 0 };
    std::unique_ptr<net::Downloader> m_downloader;
    engine::AtomicFileBatch m_batch;
    // The files stored since the last commit, in order, and whether each
    // waits in the batch (a pack does not).
    std::vector<std::pair<std::string, bool>> m_stored;
    std::shared_ptr<ResourceManager::DownloadFailure> m_failure { std::make_shared<ResourceManager::DownloadFailure>() };
    std::uint32_t m_writeCounter { 0 };
    std::uint32_t m_doneUnits { 0 };
    std::uint32_t m_totalUnits { 0 };
};
