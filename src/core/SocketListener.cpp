#include "core/SocketListener.h"

#include "core/Socket.h"

#include <algorithm>

SocketListener::~SocketListener()
{
    std::lock_guard lock(m_socketsMutex);
    for (Socket* socket : m_sockets) {
        if (socket->getListener() == this)
            socket->setListener(nullptr);
    }
    m_sockets.clear();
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
    if (std::find(m_sockets.begin(), m_sockets.end(), socket) == m_sockets.end())
        m_sockets.push_back(socket);
}

void SocketListener::removeListenSocket(Socket* socket)
{
    std::lock_guard lock(m_socketsMutex);
    auto found = std::find(m_sockets.begin(), m_sockets.end(), socket);
    if (found == m_sockets.end())
        return;
    socket->clearEvent();
    m_sockets.erase(found);
}
