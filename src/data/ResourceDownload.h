#pragma once

// Works through the catalogue's pending lists (ResourceManager): fetches
// each file to download from the download host, one at a time, checks it
// against its listed MD5, writes it (a ".zip" pack unpacked) and moves its
// entry into the catalogue; then deletes each file of the delete list and
// writes the catalogue. A mix-in: the owner shows the progress and reports
// the end and the errors.
//
// Progress counts 300 units per file to fetch and 1 per file to delete. The
// catalogue file is written when the 101st, 201st, ... request is sent and
// once at the end.
//
// A received file is accepted only when its bytes have the listed MD5: a
// first download too, not only the replacement of a file already there, so
// a truncated or damaged file is never written, unpacked or catalogued. A
// listed entry without an MD5 is accepted as it comes when no file of its
// path exists yet.
//
// Error code -1: the request cannot be started, the file was not received,
// its MD5 differs, or it cannot be written or unpacked. The current file
// stays current, so retryResourceDownload fetches it again. The owner may be
// destroyed while a file is in flight; the answer then does nothing.
//
// Threads: main thread only (the catalogue moves run on its worker).

#include "data/ResourceManager.h"

#include <cstdint>
#include <memory>
#include <string>

class Connect;

class ResourceDownload {
public:
    static constexpr std::uint32_t kUnitsPerDownload = 300;
    static constexpr std::uint32_t kWriteEvery = 100;

    virtual ~ResourceDownload();

    virtual void onErrorResourceDownload(std::int16_t code) = 0;
    virtual void onFinishedResourceDownload() = 0;
    // Done units over total units, after each file.
    virtual void onProcess(float fraction) { (void)fraction; }
    // "取得:" + path before a fetch, "消去:" + path before a delete.
    virtual void onProcessFile(const std::string& text) { (void)text; }

    // Takes a copy of the pending download list and starts with its first
    // file; the delete pass follows the last one.
    void startResourceDownload();
    // Fetches the current file (again, after an error).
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
    ResourceDownload() = default;
    void callbackResourceDownload(Connect* client);

private:
    void report();

    MyResourceDataMap m_downloadList;
    MyResourceDataMap::const_iterator m_current { m_downloadList.end() };
    std::uint32_t m_writeCounter { 0 };
    std::uint32_t m_doneUnits { 0 };
    std::uint32_t m_totalUnits { 0 };
    std::shared_ptr<ResourceDownload*> m_self { std::make_shared<ResourceDownload*>(this) };
};
