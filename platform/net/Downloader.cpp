/*
 * Turns a URL into a DownloadTask and a DownloadTransfer that libcurl drives on a worker thread.
 * The main thread builds and configures the transfer, then gives it up to the worker. There
 * prepare() opens a temporary file if one is needed, onWrite() takes the body, and finish() picks
 * one outcome. Outcomes and progress travel back as posted lambdas that reach the Downloader
 * through a weak owner, so they do nothing once it is gone. The task itself is shared by both
 * threads and not changed after it is made.
 */
#include "net/Downloader.h"

#include "engine/AtomicFileWriter.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "net/detail/CurlWorker.h"
#include "settings/Settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace net {
namespace {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;
// Spacing of progress posts per transfer, so one transfer queues at most about 20 a second however
// often libcurl reports.
constexpr auto kProgressInterval = std::chrono::milliseconds(50);

// The owner pointer is cleared when the downloader goes; queued hooks check it.
using Owner = std::shared_ptr<Downloader*>;
using WeakOwner = std::weak_ptr<Downloader*>;

// Queues call for the main thread, to run with the Downloader if it still exists then. The worker
// must not touch the Downloader directly; everything it reports goes through here.
template <class Call>
void deliver(const engine::Director::MainThreadPost& post, const WeakOwner& owner, Call call)
{
    post([owner, call = std::move(call)]() mutable {
        auto locked = owner.lock();
        // Two tests, because the owner block can outlive the downloader: a hook that destroys the
        // downloader runs while locked still holds the block, and then only the null pointer
        // tells.
        if (!locked || !*locked)
            return;
        call(**locked);
    });
}

// One download on the worker thread.
class DownloadTransfer final : public detail::CurlTransfer {
public:
    DownloadTransfer(
        std::shared_ptr<const DownloadTask> task, WeakOwner owner, bool toFile, const std::vector<std::string>& headers)
        : m_task(std::move(task))
        , m_owner(std::move(owner))
        , m_toFile(toFile)
        , m_post(engine::Director::getInstance()->mainThreadPost()) // on the main thread: getInstance is not for workers
    {
        CURL* handle = easy();
        curl_easy_setopt(handle, CURLOPT_URL, m_task->url.c_str());
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
        // A status of 400 or more fails the transfer, so an error page is not written as if it
        // were the file. A 3xx still ends with CURLE_OK, which is why finish() checks the status
        // too.
        curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &DownloadTransfer::onWrite);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        if (!toFile)
            limitBodyInMemory();
        for (const std::string& header : headers)
            m_headers = curl_slist_append(m_headers, header.c_str());
        // libcurl keeps this pointer and does not copy the list, so the list is freed only in the
        // destructor.
        if (m_headers)
            curl_easy_setopt(handle, CURLOPT_HTTPHEADER, m_headers);
    }

    ~DownloadTransfer() override
    {
        discardFile();
        curl_slist_free_all(m_headers);
    }

    // Opens the temporary file before any body arrives, so an empty body still yields an empty
    // file. Each failure sets m_fileErrno, which finish() reads to report DownloadError::File.
    bool prepare(std::string* error) override
    {
        if (!m_toFile)
            return true;
        if (m_task->storagePath.empty()) {
            // Zero means a file failure without a system error; it differs from -1, so finish()
            // still takes the file branch.
            m_fileErrno = 0;
            *error = "no storage path";
            return false;
        }
        std::error_code ec;
        fs::path target(m_task->storagePath);
        if (target.has_parent_path())
            fs::create_directories(target.parent_path(), ec);
        if (ec) {
            m_fileErrno = ec.value();
            *error = "cannot create the directory of " + m_task->storagePath + ": " + ec.message();
            return false;
        }
        m_temporaryPath = engine::AtomicFileWriter::temporaryPathFor(m_task->storagePath);
        m_file = std::fopen(m_temporaryPath.c_str(), "wb");
        if (!m_file) {
            m_fileErrno = errno;
            *error = "cannot write " + m_temporaryPath + ": " + std::strerror(m_fileErrno);
            // Nothing was created, so discardFile() must have no path to remove.
            m_temporaryPath.clear();
            return false;
        }
        return true;
    }

    // Skipped calls lose no bytes, because the delta counts from the last posted total. With calls
    // at 0, 20 and 60 ms for totals of 1000, 1500 and 3000, the second is skipped and the third
    // posts a delta of 2000.
    void progress(std::int64_t received, std::int64_t expected) override
    {
        auto now = Clock::now();
        if (m_progressPosted && now - m_lastProgress < kProgressInterval)
            return;
        m_progressPosted = true;
        m_lastProgress = now;
        std::int64_t delta = received - m_reportedReceived;
        m_reportedReceived = received;
        deliver(m_post, m_owner, [task = m_task, delta, received, expected](Downloader& downloader) {
            // The hook is copied before the call, so it may replace or clear itself while it runs.
            if (auto hook = downloader.onTaskProgress)
                hook(*task, delta, received, expected);
        });
    }

    // Posts one success or one error. The order of the checks decides the kind of error, from the
    // most specific cause to the most general.
    void finish(CURLcode code, const std::string& error) override
    {
        long status = 0;
        curl_easy_getinfo(easy(), CURLINFO_RESPONSE_CODE, &status);
        // Comes first because a failed fwrite also reaches here as a libcurl write error. A full
        // disk is thus reported as File with its errno, not as Network. A body over the memory
        // limit leaves m_fileErrno at -1 and ends as Network.
        if (m_fileErrno != -1) {
            fail(DownloadError::File, m_fileErrno, error);
            return;
        }
        // A 404 arrives as CURLE_HTTP_RETURNED_ERROR, a 302 as CURLE_OK with a status outside 200
        // to 299; both become HttpStatus.
        if (code == CURLE_HTTP_RETURNED_ERROR || (code == CURLE_OK && (status < 200 || status > 299))) {
            fail(DownloadError::HttpStatus, static_cast<int>(status), "HTTP " + std::to_string(status));
            return;
        }
        if (code != CURLE_OK) {
            fail(DownloadError::Network, static_cast<int>(code), error);
            return;
        }
        if (!m_toFile) {
            deliver(m_post, m_owner, [task = m_task, data = std::move(m_data)](Downloader& downloader) mutable {
                if (auto hook = downloader.onDataTaskSuccess)
                    hook(*task, data);
            });
            return;
        }
        // The member is emptied first, since fclose ends the stream even when it fails and
        // discardFile() would otherwise close it again.
        std::FILE* file = std::exchange(m_file, nullptr);
        // Closing flushes the buffered bytes, so a write error may show up only here. The rename
        // has to wait for it.
        if (std::fclose(file) != 0) {
            int savedErrno = errno;
            fail(DownloadError::File, savedErrno, "cannot write " + m_temporaryPath + ": " + std::strerror(savedErrno));
            return;
        }
        std::error_code ec;
        // Replaces an existing target. If it fails, m_temporaryPath is still set and fail()
        // removes the temporary file.
        fs::rename(m_temporaryPath, m_task->storagePath, ec);
        if (ec) {
            fail(DownloadError::File, ec.value(), "cannot rename onto " + m_task->storagePath + ": " + ec.message());
            return;
        }
        m_temporaryPath.clear();
        deliver(m_post, m_owner, [task = m_task](Downloader& downloader) {
            if (auto hook = downloader.onFileTaskSuccess)
                hook(*task);
        });
    }

    // Ends the transfer without an outcome: the temporary file goes and no hook is posted.
    void abandon() override { discardFile(); }

private:
    // libcurl's body callback. Returning fewer bytes than were offered makes libcurl abort the
    // transfer, which is how both a full memory buffer and a failed write stop it.
    static size_t onWrite(char* data, size_t size, size_t count, void* self)
    {
        auto* transfer = static_cast<DownloadTransfer*>(self);
        size_t bytes = size * count;
        if (!transfer->m_file)
            return transfer->keepInMemory(transfer->m_data, data, bytes) ? bytes : 0;
        if (std::fwrite(data, 1, bytes, transfer->m_file) != bytes) {
            transfer->m_fileErrno = errno;
            return 0; // libcurl fails the transfer with a write error
        }
        return bytes;
    }

    // The text is taken by value because callers build it from m_temporaryPath, which
    // discardFile() clears before the text is posted.
    void fail(DownloadError kind, int internalCode, std::string text)
    {
        discardFile();
        deliver(m_post, m_owner, [task = m_task, kind, internalCode, text = std::move(text)](Downloader& downloader) {
            if (auto hook = downloader.onTaskError)
                hook(*task, kind, internalCode, text);
        });
    }

    // Closes before removing, since some platforms refuse to delete an open file. Both members are
    // reset, so the destructor can call it again after finish() or abandon() with no effect.
    void discardFile()
    {
        if (m_file) {
            std::fclose(m_file);
            m_file = nullptr;
        }
        if (!m_temporaryPath.empty()) {
            std::error_code ignored;
            fs::remove(m_temporaryPath, ignored);
            m_temporaryPath.clear();
        }
    }

    std::shared_ptr<const DownloadTask> m_task;
    curl_slist* m_headers = nullptr;
    WeakOwner m_owner;
    bool m_toFile;
    engine::Director::MainThreadPost m_post;
    std::string m_temporaryPath;
    std::FILE* m_file = nullptr;
    int m_fileErrno = -1; // set when the file side failed
    std::vector<unsigned char> m_data;
    bool m_progressPosted = false;
    Clock::time_point m_lastProgress;
    // The total at the last posted progress, from which the next delta is counted.
    std::int64_t m_reportedReceived = 0;
};

} // namespace

struct Downloader::Impl {
    // Main thread only.
    std::chrono::milliseconds connectTimeout { std::chrono::seconds(60) };
    std::chrono::milliseconds readTimeout { std::chrono::seconds(120) };
    std::vector<std::string> headers;
    Owner owner;
    // Declared last so that it stops (and joins) first.
    detail::CurlWorker worker { kMaxConnections };
};

Downloader::Downloader()
    : m_impl(std::make_unique<Impl>())
{
    m_impl->owner = std::make_shared<Downloader*>(this);
}

// Clears the shared pointer before m_impl is destroyed, so lambdas already queued find null. Then
// the worker stops, ahead of the other members of Impl.
Downloader::~Downloader()
{
    *m_impl->owner = nullptr;
}

// The values are copied into each transfer when it is created, so running downloads keep their old
// ones.
void Downloader::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds read)
{
    m_impl->connectTimeout = connect;
    m_impl->readTimeout = read;
}

void Downloader::setHeaders(std::vector<std::string> headers)
{
    m_impl->headers = std::move(headers);
}

namespace {

// The task is filled in here and handed out as const, which lets the worker and the main thread
// read it without a lock.
std::shared_ptr<const DownloadTask> makeTask(const std::string& url, std::string path, const std::string& identifier)
{
    auto task = std::make_shared<DownloadTask>();
    task->identifier = identifier;
    task->url = url;
    task->storagePath = std::move(path);
    return task;
}

} // namespace

// The returned task is the same object that the hooks receive, so a caller may match them by
// address.
std::shared_ptr<const DownloadTask> Downloader::createDownloadFileTask(
    const std::string& url, const std::string& storagePath, const std::string& identifier)
{
    std::string path = storagePath;
    // An empty path stays empty so that prepare() rejects it; with the prefix it would name the
    // writable directory itself.
    if (!path.empty() && path.front() != '/')
        path = engine::FileUtils::getInstance()->getWritablePath() + path;
    auto task = makeTask(url, std::move(path), identifier);
    auto transfer = std::make_unique<DownloadTransfer>(task, m_impl->owner, true, m_impl->headers);
    transfer->setTimeouts(m_impl->connectTimeout, m_impl->readTimeout);
    transfer->setExtraCaFile(settings::Settings::get(settings::Setting::ExtraCaFile));
    // All settings must be made before this line, which gives the transfer away.
    m_impl->worker.start(std::move(transfer));
    return task;
}

std::shared_ptr<const DownloadTask> Downloader::createDownloadDataTask(const std::string& url, const std::string& identifier)
{
    auto task = makeTask(url, {}, identifier);
    auto transfer = std::make_unique<DownloadTransfer>(task, m_impl->owner, false, m_impl->headers);
    transfer->setTimeouts(m_impl->connectTimeout, m_impl->readTimeout);
    transfer->setExtraCaFile(settings::Settings::get(settings::Setting::ExtraCaFile));
    m_impl->worker.start(std::move(transfer));
    return task;
}

} // namespace net
