#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace net {

struct DownloadTask {
    std::string identifier;
    std::string url;
    // The file's full path; empty for a download into memory.
    std::string storagePath;
};

enum class DownloadError {
    Network,    // the transfer failed: connection, time-out, cut-off answer; internal code: libcurl's
    HttpStatus, // the server answered with a status that is not 2xx; internal code: the status
    File,       // the file or its directory could not be written or renamed; internal code: errno or 0
};

// Downloads URLs into files or memory, over libcurl.
//
// Threads: construct, use and destroy on the main thread. Transfers run on the
// downloader's own worker thread, any number at a time; the hooks run on the
// main thread in a later frame (through engine::Director::performOnMainThread).
// Destroying the downloader cancels what is in flight: no hook runs after
// that, not even one already queued, and no file is left behind.
//
// Files: a download to "dir/a.zip" writes "dir/a.zip.part-<pid>-<n>" beside it
// (creating missing directories), and renames it onto "dir/a.zip" only when
// the whole body arrived with a 2xx status. A failed, cut-off or cancelled
// download removes the temporary file and leaves the target path untouched.
// A relative storage path is taken under the writable directory.
//
// A download into memory ends at net::limits::kBodyInMemoryBytes, as in
// HttpClient (DownloadError::Network).
//
// Time-outs work as in HttpClient (connect, then read idleness); defaults
// 60 s and 120 s, as the game uses for its download host. Redirects are not
// followed.
//
// Connections: at most kMaxConnections at once, kept open between transfers
// to be used again (HTTP keep-alive); tasks beyond them wait for one.
class Downloader final {
public:
    using ProgressHook = std::function<void(const DownloadTask& task, std::int64_t bytesReceived,
        std::int64_t totalReceived, std::int64_t totalExpected)>;
    using DataSuccessHook = std::function<void(const DownloadTask& task, std::vector<unsigned char>& data)>;
    using FileSuccessHook = std::function<void(const DownloadTask& task)>;
    using ErrorHook = std::function<void(const DownloadTask& task, DownloadError error, int internalCode,
        const std::string& errorText)>;

    // Set on the main thread, at any time; a hook runs as it is when its event is delivered.
    ProgressHook onTaskProgress;         // totalExpected is 0 when the server sent no length
    DataSuccessHook onDataTaskSuccess;   // memory downloads
    FileSuccessHook onFileTaskSuccess;   // file downloads, after the rename
    ErrorHook onTaskError;

    static constexpr long kMaxConnections = 4;

    Downloader();
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds read);
    // Request headers ("User-Agent: ...") of the tasks created after the call.
    void setHeaders(std::vector<std::string> headers);

    std::shared_ptr<const DownloadTask> createDownloadFileTask(
        const std::string& url, const std::string& storagePath, const std::string& identifier = "");
    std::shared_ptr<const DownloadTask> createDownloadDataTask(const std::string& url, const std::string& identifier = "");

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace net
