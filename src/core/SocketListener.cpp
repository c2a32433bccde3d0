/*
 * Keeps the list of sockets and each socket's record of its listeners in step. Adding and erasing
 * change both sides under m_socketsMutex. That mutex is not recursive, so a socket called with it
 * held must not come back into this list.
 */
#include "core/SocketListener.h"

#include "core/Socket.h"

#include <algorithm>

SocketListener::~SocketListener()
{
    std::vector<Socket*> sockets;
    {
        std::lock_guard lock(m_socketsMutex);
        sockets.swap(m_sockets);
    }
    // Outside the lock: forgetting this listener calls back into the list.
    for (Socket* socket : sockets) {
        socket->unlistBy(this);
        // Another listener may have taken this one's place by now; that one stays.
        if (socket->getListener() == this)
            socket->setListener(nullptr);
    }
}

void SocketListener::onClose(Socket* socket)
{
    removeListenSocket(socket);
}

void SocketListener::addListenSocket(Socket* socket)
{
    if (!socket)
        return;
    std::lock_guard lock(m_socketsMutex);
    if (std::find(m_sockets.begin(), m_sockets.end(), socket) == m_sockets.end()) {
        m_sockets.push_back(socket);
        socket->listedBy(this);
    }
}

void SocketListener::removeListenSocket(Socket* socket)
{
    std::lock_guard lock(m_socketsMutex);
    // Checked before clearEvent, so a socket this listener does not list keeps its handlers.
    if (std::find(m_sockets.begin(), m_sockets.end(), socket) == m_sockets.end())
        return;
    socket->clearEvent();
    eraseLocked(socket);
}

void SocketListener::forgetListenSocket(Socket* socket)
{
    std::lock_guard lock(m_socketsMutex);
    eraseLocked(socket);
}

void SocketListener::eraseLocked(Socket* socket)
{
    auto found = std::find(m_sockets.begin(), m_sockets.end(), socket);
    if (found == m_sockets.end())
        return;
    m_sockets.erase(found);
    socket->unlistBy(this);
}
