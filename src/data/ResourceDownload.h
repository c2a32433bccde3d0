#pragma once

// Works through the catalogue's pending lists (ResourceManager): fetches
// each file to download from the download host, checks it against its
// listed MD5, writes it (a ".zip" pack unpacked) and moves its entry into
// the catalogue; then deletes each file of the delete list and writes the
// catalogue. A mix-in: the owner shows the progress and reports the end and
// the errors.
//
// The files are taken in list order, one at a time, as the reports show
// them; their requests go ahead of them over the downloader's kept
// connections (net::Downloader), and an answer that arrives early waits for
// its turn. The answers reach this object once a frame, so as many requests
// go ahead as keep the connections busy between frames: kFetchAhead at
// least, more while the files are small (as many as kFetchAheadBytes would
// hold at the mean size of the files received so far), kFetchAheadMost at
// most.
//
// Progress counts 300 units per file to fetch and 1 per file to delete. The
// catalogue file is written after the 100th, 200th, ... file (when the
// 101st, 201st, ... becomes current; on the worker, so a later one may take
// in several such batches) and once at the end.
//
// Writing: a file that is not a pack is checked here and handed to the
// catalogue's worker, which writes it to a temporary file beside its name,
// unflushed (ResourceManager::DownloadStaging). When the catalogue is due
// (and before an error is reported, the delete pass, or this object goes)
// the worker flushes the waiting files together, gives them their names,
// and only then moves them into the catalogue and writes the catalogue
// file: the catalogue never records a file that is not complete on the
// disk, and the main thread never waits on the disk while files come. When
// files were handed over, the delete pass and the finish follow over frames
// once the worker is done (the catalogue file written there too); a run
// that fetched nothing finishes at once. An error and a restart wait for
// the worker. A file that
// could not be written or take its name is found at the next catalogue
// write (or the end) and reported as an error there, current back at it;
// nothing after it is written. A pack is written, unpacked and flushed by
// the worker in its turn (its marker vouches for what it unpacked), failing
// the same way, and catalogued at the next commit.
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
// Threads: main thread only (the downloader's hooks run there; the files'
// writes and the catalogue moves run on the catalogue's worker).

#include "data/ResourceManager.h"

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
    static constexpr std::size_t kFetchAheadMost = 512;
    static constexpr std::uint64_t kFetchAheadBytes = 8u << 20;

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
    // Test seam: the requests out from the current file on.
    std::size_t getFetchesAhead() const { return m_fetches.size(); }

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
    // How many requests may be out ahead of the current file.
    std::size_t fetchWindow() const;
    void answered(const net::DownloadTask& task, bool received, std::vector<unsigned char>* data);
    // Takes the answers that are in, in order, while the current one is.
    void takeArrived();
    // Checks the file and hands it to the catalogue's worker to write (a
    // pack to write and unpack); false when it is refused.
    bool storeCurrent(Fetch& fetch);
    // The worker gives the files handed over their names and catalogues
    // them, then writes the catalogue file when asked.
    void commitStored(bool writeCatalogue);
    // False when a file could not be written or take its name: current goes
    // back to it, its units and those after it taken back.
    bool checkCommitted();
    // Runs next on the main thread once the worker has done what was handed
    // to it, unless this object went or another pass began meanwhile.
    void afterStored(void (ResourceDownload::*next)());
    void deleteListed();
    void finishDelete();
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
    std::shared_ptr<ResourceManager::DownloadStaging> m_staging { std::make_shared<ResourceManager::DownloadStaging>() };
    // Files were handed over since the last commit.
    bool m_uncommitted { false };
    // Files were handed over in this run: its owner lives across frames.
    bool m_staged { false };
    // Replaced by each pass: a step waiting for the worker belongs to one.
    std::shared_ptr<int> m_pass { std::make_shared<int>() };
    // The files received in this run and their bytes, for the window.
    std::uint64_t m_receivedFiles { 0 };
    std::uint64_t m_receivedBytes { 0 };
    std::uint32_t m_writeCounter { 0 };
    std::uint32_t m_doneUnits { 0 };
    std::uint32_t m_totalUnits { 0 };
};
