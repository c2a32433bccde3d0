#pragma once

// An in-process cpp-httplib server on a free loopback port, for the HTTP
// client and downloader tests.

#include <httplib.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace nettest {

class HttpTestServer final {
public:
    // Plain HTTP.
    HttpTestServer()
        : m_server(std::make_unique<httplib::Server>())
    {
    }
    // HTTPS with the given PEM files.
    HttpTestServer(const std::string& certificateFile, const std::string& keyFile)
        : m_server(std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str()))
        , m_tls(true)
    {
        if (!m_server->is_valid())
            throw std::runtime_error("HttpTestServer: bad certificate or key");
    }

    ~HttpTestServer() { stop(); }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // Routes are added before start().
    httplib::Server& routes() { return *m_server; }

    void start()
    {
        // One request per connection: stop() need not wait out kept-alive
        // connections, and a few workers serve many clients.
        m_server->set_keep_alive_max_count(1);
        m_server->set_payload_max_length(64 * 1024 * 1024);
        m_port = m_server->bind_to_any_port("127.0.0.1");
        if (m_port <= 0)
            throw std::runtime_error("HttpTestServer: cannot bind");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        // stop() does nothing before the loop runs, so wait for it.
        for (int i = 0; i < 5000 && !m_server->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void stop()
    {
        if (!m_thread.joinable())
            return;
        m_server->stop();
        m_thread.join();
    }

    int port() const { return m_port; }
    std::string url(const std::string& path, const std::string& host = "127.0.0.1") const
    {
        return std::string(m_tls ? "https://" : "http://") + host + ":" + std::to_string(m_port) + path;
    }

private:
    std::unique_ptr<httplib::Server> m_server;
    bool m_tls = false;
    int m_port = 0;
    std::thread m_thread;
};

} // namespace nettest
