/*
 * Runs a scripted TCP peer on the loopback interface. The constructor binds and listens; with a
 * handler it also starts an accept thread, which records each connection and gives it a thread
 * that runs the handler and then closes the socket. One mutex guards the stop flag, the open
 * connections, the handler threads and the count. Teardown sets the flag, shuts the sockets down
 * to wake blocked calls, and joins the accept thread before the handler threads.
 */
#include "support/LoopbackTcp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace support {
namespace {

// Port 0 lets the kernel pick a free port, which getsockname then reads back. The caller owns the
// returned descriptor.
int bindLoopback(int* port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // close() may overwrite errno, so the reason is saved first.
        int error = errno;
        ::close(fd);
        throw std::runtime_error(std::string("bind: ") + std::strerror(error));
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    *port = ntohs(address.sin_port);
    return fd;
}

} // namespace

TcpListener::TcpListener(Handler handler)
    : m_handler(std::move(handler))
{
    m_fd = bindLoopback(&m_port);
    if (::listen(m_fd, 64) != 0) {
        int error = errno;
        ::close(m_fd);
        throw std::runtime_error(std::string("listen: ") + std::strerror(error));
    }
    if (m_handler)
        m_acceptThread = std::thread([this] { acceptLoop(); });
}

TcpListener::~TcpListener()
{
    std::vector<std::thread> handlers;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Handler threads remove and close their descriptor under this same lock, so each number
        // in the list still belongs to its connection.
        for (int fd : m_connections)
            ::shutdown(fd, SHUT_RDWR);
    }
    m_stopChanged.notify_all();
    ::shutdown(m_fd, SHUT_RDWR); // wakes accept()
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    {
        // With the accept thread joined the list can no longer grow. The joins run without the
        // lock, because a finishing handler thread needs it.
        std::lock_guard lock(m_mutex);
        handlers.swap(m_handlers);
    }
    for (auto& thread : handlers)
        thread.join();
    ::close(m_fd);
}

int TcpListener::accepted() const
{
    std::lock_guard lock(m_mutex);
    return m_accepted;
}

void TcpListener::acceptLoop()
{
    for (;;) {
        int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        std::lock_guard lock(m_mutex);
        // A connection accepted after the destructor's shutdown pass would never be woken, so it
        // is closed here uncounted.
        if (m_stopping) {
            ::close(fd);
            return;
        }
        ++m_accepted;
        m_connections.push_back(fd);
        m_handlers.emplace_back([this, fd] {
            m_handler(*this, fd);
            std::lock_guard lock(m_mutex);
            std::erase(m_connections, fd);
            ::close(fd);
        });
    }
}

bool TcpListener::waitForStop(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_stopChanged.wait_for(lock, timeout, [this] { return m_stopping; });
}

std::string TcpListener::readRequestHead(int fd)
{
    std::string head;
    char c;
    while (head.find("\r\n\r\n") == std::string::npos) {
        // Reading single bytes leaves whatever follows the head in the socket for the handler.
        ssize_t n = ::recv(fd, &c, 1, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        head.push_back(c);
    }
    return head;
}

bool TcpListener::writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        // MSG_NOSIGNAL turns a vanished peer into an error result instead of a SIGPIPE that ends
        // the process.
        ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

RefusingPort::RefusingPort()
{
    m_fd = bindLoopback(&m_port);
}

RefusingPort::~RefusingPort()
{
    ::close(m_fd);
}

} // namespace support
