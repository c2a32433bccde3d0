#include "net/detail/CurlWorker.h"

#include "net/detail/SharedCaStores.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <mutex>

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net::detail {
namespace {

// The kernel's TCP_CLOSE_WAIT (its tcp_states.h; <linux/tcp.h> leaves the states out).
constexpr std::uint8_t kTcpCloseWait = 8;

// The bytes the peer's TCP acknowledged on a connection; -1 when unknown.
// `closedInOrder`: the peer closed it with its FIN and no reset, so every
// byte it had taken in was acknowledged by then (a reset may come ahead
// of an acknowledgement the peer held back).
std::int64_t bytesAcknowledged(curl_socket_t socket, bool* closedInOrder = nullptr)
{
    tcp_info info {};
    socklen_t length = sizeof info;
    if (socket == CURL_SOCKET_BAD || ::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0
        || length < offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked)
        return -1;
    if (closedInOrder)
        *closedInOrder = info.tcpi_state == kTcpCloseWait;
    return static_cast<std::int64_t>(info.tcpi_bytes_acked);
}

int portOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// Whether the socket is the connection between these ports.
bool connects(curl_socket_t socket, int localPort, int peerPort)
{
    sockaddr_storage local {};
    sockaddr_storage peer {};
    socklen_t localLength = sizeof local;
    socklen_t peerLength = sizeof peer;
    return ::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &localLength) == 0
        && ::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0 && portOf(local) == localPort
        && portOf(peer) == peerPort;
}

// The sockets this worker thread's connections opened, each with the
// at-most-once transfer whose request went out on it last (or none).
// Connections open and close on the thread of their multi handle.
std::unordered_map<curl_socket_t, CurlTransfer*>& sentOn()
{
    thread_local std::unordered_map<curl_socket_t, CurlTransfer*> transfers;
    return transfers;
}

void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Clock = std::chrono::steady_clock;

std::string defaultCaSetting(CURL* easy, CURLINFO info)
{
    char* value = nullptr;
    if (curl_easy_getinfo(easy, info, &value) != CURLE_OK || !value)
        return {};
    return value;
}

// How often the worker wakes without traffic, for the read time-out check.
constexpr int kPollMilliseconds = 50;

} // namespace

CurlTransfer::CurlTransfer()
{
    globalInit();
    m_easy = curl_easy_init();
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_easy, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl_easy_setopt(m_easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::onProgress);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(m_easy, CURLOPT_PREREQFUNCTION, &CurlTransfer::onPrerequest);
    curl_easy_setopt(m_easy, CURLOPT_PREREQDATA, this);
    // Every connection closes through it, also one a later transfer reuses.
    curl_easy_setopt(m_easy, CURLOPT_OPENSOCKETFUNCTION, &CurlTransfer::onOpenSocket);
    curl_easy_setopt(m_easy, CURLOPT_OPENSOCKETDATA, nullptr);
    curl_easy_setopt(m_easy, CURLOPT_CLOSESOCKETFUNCTION, &CurlTransfer::onCloseSocket);
    curl_easy_setopt(m_easy, CURLOPT_CLOSESOCKETDATA, nullptr);
}

CurlTransfer::~CurlTransfer()
{
    if (auto it = sentOn().find(m_sentOn); it != sentOn().end() && it->second == this)
        it->second = nullptr;
    curl_easy_cleanup(m_easy);
}

void CurlTransfer::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds read)
{
    curl_easy_setopt(m_easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connect.count()));
    m_readTimeout = read;
}

void CurlTransfer::setExtraCaFile(std::string path)
{
    m_extraCaFile = std::move(path);
    if (m_extraCaFile.empty())
        return;
    curl_easy_setopt(m_easy, CURLOPT_SSL_CTX_FUNCTION, &CurlTransfer::onSslContext);
    curl_easy_setopt(m_easy, CURLOPT_SSL_CTX_DATA, this);
    // libcurl reads only the small extra file; the context hook then puts the
    // shared store of the system's certificates and the extra file's in place.
    m_systemCaFile = defaultCaSetting(m_easy, CURLINFO_CAINFO);
    m_systemCaPath = defaultCaSetting(m_easy, CURLINFO_CAPATH);
    curl_easy_setopt(m_easy, CURLOPT_CAINFO, m_extraCaFile.c_str());
    curl_easy_setopt(m_easy, CURLOPT_CAPATH, nullptr);
#if LIBCURL_VERSION_NUM >= 0x075700
    // libcurl's own cached store would hold the extra file as it first read it.
    curl_easy_setopt(m_easy, CURLOPT_CA_CACHE_TIMEOUT, 0L);
#endif
}

void CurlTransfer::sendAtMostOnce()
{
    m_atMostOnce = true;
    curl_easy_setopt(m_easy, CURLOPT_MAXAGE_CONN, kSentOnceIdleSeconds);
}

void CurlTransfer::limitBodyInMemory()
{
    curl_easy_setopt(m_easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(net::limits::kBodyInMemoryBytes));
}

namespace {

std::string bodyTooLongText()
{
    return "body larger than " + std::to_string(net::limits::kBodyInMemoryBytes) + " bytes";
}

constexpr const char* kResendRefusedText = "connection lost before the answer; not sent again";

} // namespace

int CurlTransfer::onProgress(void* self, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t ulnow)
{
    auto* transfer = static_cast<CurlTransfer*>(self);
    if (dlnow != transfer->m_lastReceived || ulnow != transfer->m_lastSent) {
        transfer->m_lastReceived = dlnow;
        transfer->m_lastSent = ulnow;
        transfer->m_lastActivity = Clock::now();
        transfer->progress(dlnow, dltotal);
    }
    return 0;
}

int CurlTransfer::onPrerequest(void* self, char*, char*, int peerPort, int localPort)
{
    auto* transfer = static_cast<CurlTransfer*>(self);
    if (transfer->m_atMostOnce) {
        // libcurl comes here again only to resend the request on a new
        // connection, after a kept one closed with no answer: the server may
        // have acted on the first one, unless it never had a byte of it.
        if (transfer->m_requestWentOut && !transfer->m_sentOnClosedUnacknowledged) {
            transfer->m_resendRefused = true;
            return CURL_PREREQFUNC_ABORT;
        }
        // libcurl tells the connection only by its ports here.
        transfer->m_sentOn = CURL_SOCKET_BAD;
        transfer->m_ackedBeforeSend = -1;
        transfer->m_sentOnClosedUnacknowledged = false;
        for (auto& [socket, sender] : sentOn()) {
            if (connects(socket, localPort, peerPort)) {
                sender = transfer;
                transfer->m_sentOn = socket;
                transfer->m_ackedBeforeSend = bytesAcknowledged(socket);
                break;
            }
        }
    }
    transfer->m_requestWentOut = true;
    transfer->m_connected = true;
    transfer->m_lastActivity = Clock::now();
    return CURL_PREREQFUNC_OK;
}

curl_socket_t CurlTransfer::onOpenSocket(void*, curlsocktype, curl_sockaddr* address)
{
    const curl_socket_t socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (socket >= 0)
        sentOn()[socket] = nullptr;
    return socket < 0 ? CURL_SOCKET_BAD : socket;
}

int CurlTransfer::onCloseSocket(void*, curl_socket_t socket)
{
    auto& transfers = sentOn();
    if (auto it = transfers.find(socket); it != transfers.end()) {
        if (CurlTransfer* transfer = it->second) {
            bool closedInOrder = false;
            const std::int64_t acked = bytesAcknowledged(socket, &closedInOrder);
            transfer->m_sentOnClosedUnacknowledged
                = closedInOrder && transfer->m_ackedBeforeSend >= 0 && acked == transfer->m_ackedBeforeSend;
            transfer->m_sentOn = CURL_SOCKET_BAD;
        }
        transfers.erase(it);
    }
    return ::close(socket);
}

CURLcode CurlTransfer::onSslContext(CURL*, void* sslContext, void* self)
{
    auto* transfer = static_cast<CurlTransfer*>(self);
    auto* context = static_cast<SSL_CTX*>(sslContext);
    X509_STORE* loaded = SSL_CTX_get_cert_store(context);
    if (!loaded)
        return CURLE_SSL_CACERT_BADFILE;
    // The verification flags libcurl set on the store it loaded carry over.
    const unsigned long flags = X509_VERIFY_PARAM_get_flags(X509_STORE_get0_param(loaded));
    X509_STORE* store
        = SharedCaStores::get(transfer->m_extraCaFile, transfer->m_systemCaFile, transfer->m_systemCaPath, flags);
    if (!store)
        return CURLE_SSL_CACERT_BADFILE;
    // The context takes the reference get() handed out.
    SSL_CTX_set_cert_store(context, store);
    return CURLE_OK;
}

CurlWorker::CurlWorker(long maxConnections)
{
    globalInit();
    m_multi = curl_multi_init();
    if (maxConnections > 0) {
        curl_multi_setopt(m_multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, maxConnections);
        curl_multi_setopt(m_multi, CURLMOPT_MAXCONNECTS, maxConnections);
    }
    m_thread = std::thread([this] { run(); });
}

CurlWorker::~CurlWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    curl_multi_wakeup(m_multi);
    m_thread.join();
    curl_multi_cleanup(m_multi);
    for (auto& [trust, share] : m_sessions)
        curl_share_cleanup(share);
}

CURLSH* CurlWorker::sessionsFor(const CurlTransfer& transfer)
{
    std::string trust = transfer.m_extraCaFile;
    if (!trust.empty()) {
        std::ifstream in(trust, std::ios::binary);
        trust += '\0';
        trust.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    auto& share = m_sessions[trust];
    if (!share) {
        // No lock functions: only the worker thread uses it.
        share = curl_share_init();
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    return share;
}

void CurlWorker::start(std::unique_ptr<CurlTransfer> transfer)
{
    bool first = false;
    {
        std::lock_guard lock(m_mutex);
        first = m_incoming.empty();
        m_incoming.push_back(std::move(transfer));
    }
    // Transfers queued behind the first ride on its wake-up: the worker takes
    // the whole list when it wakes.
    if (first)
        curl_multi_wakeup(m_multi);
}

void CurlWorker::complete(CURL* easy, CURLcode code, const std::string& error)
{
    auto it = m_active.find(easy);
    if (it == m_active.end())
        return;
    auto transfer = std::move(it->second);
    m_active.erase(it);
    curl_multi_remove_handle(m_multi, easy);
    transfer->finish(code, error);
}

void CurlWorker::run()
{
    for (;;) {
        std::vector<std::unique_ptr<CurlTransfer>> incoming;
        {
            std::lock_guard lock(m_mutex);
            if (m_stop)
                break;
            incoming.swap(m_incoming);
        }
        for (auto& transfer : incoming) {
            std::string error;
            if (!transfer->prepare(&error)) {
                transfer->finish(CURLE_FAILED_INIT, error);
                continue;
            }
            transfer->m_lastActivity = Clock::now();
            CURL* easy = transfer->easy();
            curl_easy_setopt(easy, CURLOPT_SHARE, sessionsFor(*transfer));
            m_active.emplace(easy, std::move(transfer));
            curl_multi_add_handle(m_multi, easy);
        }

        int running = 0;
        curl_multi_perform(m_multi, &running);

        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            CURL* easy = message->easy_handle;
            CURLcode code = message->data.result;
            std::string error;
            if (code != CURLE_OK) {
                auto it = m_active.find(easy);
                if (it != m_active.end() && (it->second->m_bodyTooLong || code == CURLE_FILESIZE_EXCEEDED))
                    error = bodyTooLongText();
                else if (it != m_active.end() && it->second->m_resendRefused)
                    error = kResendRefusedText;
                else if (it != m_active.end() && it->second->m_errorBuffer[0])
                    error = it->second->m_errorBuffer;
                else
                    error = curl_easy_strerror(code);
            }
            complete(easy, code, error);
        }

        // The read time-out: libcurl has none of its own (its low-speed limit
        // averages over a window), so idle transfers are failed here.
        auto now = Clock::now();
        std::vector<CURL*> idle;
        for (auto& [easy, transfer] : m_active) {
            if (transfer->m_readTimeout.count() > 0 && transfer->m_connected
                && now - transfer->m_lastActivity >= transfer->m_readTimeout)
                idle.push_back(easy);
        }
        for (CURL* easy : idle) {
            auto ms = m_active[easy]->m_readTimeout.count();
            complete(easy, CURLE_OPERATION_TIMEDOUT,
                "read time-out: nothing received for " + std::to_string(ms) + " ms");
        }

        curl_multi_poll(m_multi, nullptr, 0, kPollMilliseconds, nullptr);
    }

    std::vector<std::unique_ptr<CurlTransfer>> incoming;
    {
        std::lock_guard lock(m_mutex);
        incoming.swap(m_incoming);
    }
    for (auto& transfer : incoming)
        transfer->abandon();
    for (auto& [easy, transfer] : m_active) {
        curl_multi_remove_handle(m_multi, easy);
        transfer->abandon();
    }
    m_active.clear();
}

} // namespace net::detail
