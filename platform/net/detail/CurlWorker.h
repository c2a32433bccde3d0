#pragma once

// Internal to platform/net: the libcurl transfer thread shared by the HTTP
// client and the downloader. Not part of the public API.

#include "net/InputLimits.h"
#include "net/NetWaitCounter.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace net::detail {

// One transfer. The owner (HTTP client or downloader) configures the easy
// handle, then hands the transfer to a CurlWorker; from then on every member
// runs on the worker thread only, and the transfer is deleted there.
class CurlTransfer {
public:
    CurlTransfer();
    virtual ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* easy() const { return m_easy; }

    // Time-outs. Connect: libcurl's own connect time-out (TCP and TLS).
    // Read: once the connection is made (or reused), the transfer fails when
    // no byte moves in either direction for this long; zero disables it.
    void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds read);

    // Trust the certificates of this PEM file beside the system's store.
    // Empty: the system's store alone.
    void setExtraCaFile(std::string path);

    // For a request that must reach the server at most once (a POST): it may
    // go out on a kept connection, which libcurl checks for the server's
    // close before it sends anything, but never on one idle for longer than
    // kSentOnceIdleSeconds, where a server may be closing it as the request
    // leaves; and when a kept connection dies after the request went out
    // with no answer, libcurl's own resend on a new connection goes ahead
    // only if the server closed in order (its FIN, no reset) and its TCP
    // acknowledged none of the request's bytes (read from TCP_INFO as the
    // socket closes, so the worker opens and closes every socket itself): it
    // never had them, as when it closed the idle connection while the link
    // was cut. Otherwise the resend is refused and the transfer fails with
    // "connection lost before the answer; not sent again"; the caller's own
    // retry is then the only resend. GETs may be resent by libcurl.
    void sendAtMostOnce();
    static constexpr long kSentOnceIdleSeconds = 4;

    // The outcome, called exactly once unless the worker shuts down first.
    // `error` is empty on CURLE_OK.
    virtual void finish(CURLcode code, const std::string& error) = 0;
    // Called instead of finish when the worker stops with the transfer unfinished.
    virtual void abandon() { }
    // Progress as libcurl reports it (bytes received so far, expected total or 0).
    virtual void progress(std::int64_t /*received*/, std::int64_t /*expected*/) { }
    // Called by the worker before the handle joins the multi handle; false fails
    // the transfer at once with the error text left in *error.
    virtual bool prepare(std::string* /*error*/) { return true; }

protected:
    // For a body held in memory: a declared length beyond
    // net::limits::kBodyInMemoryBytes fails the transfer before it starts.
    void limitBodyInMemory();
    // Appends received bytes to a body held in memory; past the limit it
    // answers false, which makes libcurl fail the transfer, and the error
    // names the limit.
    template <typename Byte>
    bool keepInMemory(std::vector<Byte>& body, const char* data, std::size_t bytes);

private:
    friend class CurlWorker;
    static int onProgress(void* self, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow);
    static int onPrerequest(void* self, char*, char*, int, int);
    static CURLcode onSslContext(CURL*, void* sslContext, void* self);
    static curl_socket_t onOpenSocket(void*, curlsocktype, curl_sockaddr* address);
    static int onCloseSocket(void*, curl_socket_t socket);

    CURL* m_easy = nullptr;
    // Open from the request until the transfer is gone, its outcome handed over.
    NetWaitCounter::Hold m_wait { NetWaitCounter::Kind::Transfer };
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
    std::string m_extraCaFile;
    // libcurl's built-in certificate bundle and folder, for the store shared with the extra file.
    std::string m_systemCaFile;
    std::string m_systemCaPath;
    std::chrono::milliseconds m_readTimeout { 0 };
    bool m_atMostOnce = false;
    // Worker thread only.
    bool m_connected = false;
    bool m_requestWentOut = false;
    bool m_resendRefused = false;
    // The connection the request went out on, and the bytes its peer had
    // acknowledged then (unknown: -1); when it closes, whether the peer
    // acknowledged any byte since.
    curl_socket_t m_sentOn = CURL_SOCKET_BAD;
    std::int64_t m_ackedBeforeSend = -1;
    bool m_sentOnClosedUnacknowledged = false;
    std::chrono::steady_clock::time_point m_lastActivity;
    curl_off_t m_lastReceived = 0;
    curl_off_t m_lastSent = 0;
    bool m_bodyTooLong = false;
};

template <typename Byte>
bool CurlTransfer::keepInMemory(std::vector<Byte>& body, const char* data, std::size_t bytes)
{
    if (bytes > net::limits::kBodyInMemoryBytes - body.size()) {
        m_bodyTooLong = true;
        body.clear();
        body.shrink_to_fit();
        return false;
    }
    body.insert(body.end(), data, data + bytes);
    return true;
}

// A thread running a libcurl multi handle.
//
// Threads: start() may be called from any thread (guarded by m_mutex, and
// the worker is woken with curl_multi_wakeup). Everything else of a transfer
// runs on the worker thread. The destructor (any thread but the worker)
// stops the thread: unfinished transfers are abandoned, never finished.
//
// The worker's transfers share its kept connections (the multi handle's)
// and its TLS sessions (share handles, used on the worker thread alone), so
// a new connection to a host already met resumes its session: one round
// trip less than a full handshake. A session is resumed only under the same
// trust (the extra CA file's path and content as they are now), since a
// resumed session skips the certificate check.
class CurlWorker final {
public:
    // maxConnections > 0 keeps at most that many connections, open ones kept
    // for reuse; transfers beyond it wait in libcurl's queue for one.
    explicit CurlWorker(long maxConnections = 0);
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    void start(std::unique_ptr<CurlTransfer> transfer);

private:
    void run();
    void complete(CURL* easy, CURLcode code, const std::string& error);

    CURLSH* sessionsFor(const CurlTransfer& transfer); // worker thread only

    CURLM* m_multi = nullptr;
    std::unordered_map<std::string, CURLSH*> m_sessions; // by trust; worker thread only
    std::mutex m_mutex;
    std::vector<std::unique_ptr<CurlTransfer>> m_incoming; // guarded by m_mutex
    bool m_stop = false;                                    // guarded by m_mutex
    std::unordered_map<CURL*, std::unique_ptr<CurlTransfer>> m_active; // worker thread only
    std::thread m_thread;
};

} // namespace net::detail
