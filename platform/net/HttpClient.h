#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace net {

enum class HttpMethod { Get, Post };

// The outcome of one request, handed to its completion callback.
struct HttpResponse {
    // True when the transfer completed and the HTTP status is 2xx.
    bool succeeded = false;
    // The HTTP status of the answer; 0 when no answer arrived.
    long statusCode = 0;
    // The body as received (also for a non-2xx answer).
    std::vector<char> body;
    // Empty on success. Otherwise the transport's error text (libcurl's, or
    // "read time-out: ..."), or "HTTP <status>" for an answer that is not 2xx.
    std::string error;
    // The request's URL and tag, for the callback's convenience.
    std::string url;
    std::string tag;

    std::string bodyText() const { return std::string(body.begin(), body.end()); }
};

struct HttpRequest {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    // Whole header lines, "Name: value", sent in this order.
    std::vector<std::string> headers;
    // Sent for POST (also when empty); ignored for GET.
    std::string body;
    // Runs on the main thread, in a frame after the transfer ended.
    std::function<void(const HttpResponse&)> onComplete;
    // Free text copied into the response.
    std::string tag;
};

// The engine's one shared HTTP client, over libcurl.
//
// Threads: every member function is for the main thread. Transfers run on the
// client's own worker thread, any number at a time; each completion is handed
// back through engine::Director::performOnMainThread and runs on the main
// thread in a later frame. The time-outs are read when a request is sent, so
// setting them before each send (as the game does) applies to that request.
// destroyInstance() cancels transfers in flight: their callbacks, and any
// completion already queued for the main thread, never run.
//
// Time-outs: the connect time-out is libcurl's (TCP connect and TLS handshake).
// libcurl has no read time-out, so the client measures idleness itself: once
// the connection is made, a transfer that moves no byte in either direction
// for the read time-out fails with "read time-out: ...". A slow but steady
// answer never times out.
//
// A body longer than net::limits::kBodyInMemoryBytes fails the transfer
// ("body larger than N bytes") and is not kept.
//
// HTTPS: the system's certificate store, plus the certificates of the PEM file
// named by the ExtraCaFile setting when it is not empty. Redirects are not
// followed; a 3xx answer is not a success.
class HttpClient final {
public:
    static HttpClient* getInstance();
    static void destroyInstance();

    void setTimeoutForConnect(std::chrono::milliseconds timeout);
    void setTimeoutForRead(std::chrono::milliseconds timeout);
    std::chrono::milliseconds getTimeoutForConnect() const;
    std::chrono::milliseconds getTimeoutForRead() const;

    void send(HttpRequest request);

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient();
    ~HttpClient();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace net
