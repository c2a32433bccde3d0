#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace support {

// A TCP listener on 127.0.0.1 at a free port, for scripted peers: servers that
// never answer, stall half-way or drop the connection.
//
// With a handler, each accepted connection runs the handler on a thread of its
// own and is closed when the handler returns. Without one, connections are
// never accepted: they wait in the backlog and nothing ever answers.
// The destructor wakes and joins everything (handlers blocked in
// waitForStop or in a read on the connection return).
class TcpListener final {
public:
    using Handler = std::function<void(TcpListener& listener, int fd)>;

    explicit TcpListener(Handler handler = {});
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    int port() const { return m_port; }
    // Connections accepted so far.
    int accepted() const;

    // For handlers: blocks until the listener is being destroyed or the
    // time-out passes; answers whether it is being destroyed.
    bool waitForStop(std::chrono::milliseconds timeout = std::chrono::seconds(60));

    // Reads up to and including the blank line that ends an HTTP request head.
    static std::string readRequestHead(int fd);
    static bool writeAll(int fd, std::string_view data);

private:
    void acceptLoop();

    Handler m_handler;
    int m_fd = -1;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_stopChanged;
    bool m_stopping = false;       // guarded by m_mutex
    std::vector<int> m_connections; // guarded by m_mutex
    std::vector<std::thread> m_handlers; // guarded by m_mutex
    int m_accepted = 0;            // guarded by m_mutex
    std::thread m_acceptThread;
};

// A port of 127.0.0.1 that is bound but not listening: connecting to it is
// refused for as long as the object lives, and no other test can take it.
class RefusingPort final {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace support
