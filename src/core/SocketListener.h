#pragma once

// The owner's ear on one or more sockets: connection events of every socket
// it listens to. The defaults do nothing, except onClose, which stops
// listening to that socket.
//
// A socket knows every listener that lists it, and each side takes itself off
// the other when it goes: a listener that was replaced, or whose onClose does
// not call the default, never keeps a socket that is gone (nor the reverse).
//
// Threads: the events arrive on the main thread. The list of sockets may be
// touched from any thread; m_socketsMutex guards it.

#include <mutex>
#include <string>
#include <vector>

class Socket;

class SocketListener {
public:
    // Every listed socket that still names this listener forgets it.
    virtual ~SocketListener();

    // The handshake finished.
    virtual void onConnect(Socket* /*socket*/) { }
    // A plain Socket.IO message (the server's send).
    virtual void onMessage(Socket* /*socket*/, const std::string& /*text*/) { }
    // The connection closed; the default calls removeListenSocket.
    virtual void onClose(Socket* socket);
    // The engine's error text, or "timeout" when the heartbeat was cut.
    virtual void onError(Socket* /*socket*/, const std::string& /*text*/) { }
    // The watchdog's retry has started a new connection.
    virtual void onReconnect(Socket* /*socket*/) { }

    // Lists the socket unless it is listed already.
    void addListenSocket(Socket* socket);
    // For a listed socket: clears its handlers and takes it off the list.
    // Nothing for a socket that is not listed.
    void removeListenSocket(Socket* socket);
    // Takes the socket off the list without touching its handlers (a socket
    // going away, or one that has another listener now).
    void forgetListenSocket(Socket* socket);

    SocketListener(const SocketListener&) = delete;
    SocketListener& operator=(const SocketListener&) = delete;

protected:
    SocketListener() = default;

private:
    // With m_socketsMutex held: takes a listed socket off both sides.
    void eraseLocked(Socket* socket);

    std::mutex m_socketsMutex;
    std::vector<Socket*> m_sockets;
};
