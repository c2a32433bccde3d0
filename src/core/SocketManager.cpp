/*
 * Creates sockets on demand, lends out plain pointers to them, and closes them singly, all
 * together or all but a kept set. Each closing path first takes the reference out of the map and
 * lets it go afterwards, so code run by a socket's destruction finds the registry already without
 * that entry. The kept set matters to disconnectExceptBattleWait alone; allDisconnect ignores it
 * and leaves it filled.
 */
#include "core/SocketManager.h"

#include <iterator>
#include <utility>

namespace {
SocketManager* s_socketManager = nullptr;
}

SocketManager* SocketManager::getInstance()
{
    if (!s_socketManager) {
        s_socketManager = new SocketManager();
        s_socketManager->allDisconnect();
        s_socketManager->clearDisconnectExceptNS();
    }
    return s_socketManager;
}

void SocketManager::delInstance()
{
    if (!s_socketManager)
        return;
    // Emptied while the singleton pointer still stands, so a socket's destruction that calls
    // getInstance gets this registry and not a new one.
    s_socketManager->allDisconnect();
    delete s_socketManager;
    s_socketManager = nullptr;
}

Socket* SocketManager::getSocket(SocketNameSpace nameSpace)
{
    auto it = m_sockets.find(nameSpace);
    if (it == m_sockets.end()) {
        Socket* socket = Socket::create(nullptr, nameSpace);
        // A failed creation leaves no entry, so the next call tries again.
        if (!socket)
            return nullptr;
        it = m_sockets.emplace(nameSpace, socket).first;
    }
    return it->second.get();
}

bool SocketManager::isExistsSocket(SocketNameSpace nameSpace) const
{
    return m_sockets.contains(nameSpace);
}

void SocketManager::destructSocket(SocketNameSpace nameSpace)
{
    auto it = m_sockets.find(nameSpace);
    if (it != m_sockets.end())
        destructSocket(it->second.get());
}

void SocketManager::destructSocket(Socket* socket)
{
    if (!socket)
        return;
    for (auto it = m_sockets.begin(); it != m_sockets.end(); ++it) {
        if (it->second.get() == socket) {
            // Take the reference out first: the socket's destruction may reach the registry.
            engine::RefPtr<Socket> held = std::move(it->second);
            m_sockets.erase(it);
            return;
        }
    }
}

bool SocketManager::allDisconnect()
{
    if (m_sockets.empty())
        return false;
    auto held = std::exchange(m_sockets, {});
    return true;
}

bool SocketManager::disconnectExceptBattleWait()
{
    if (m_sockets.empty())
        return false;
    // Keeps the removed references until the loop is over: a socket destroyed inside it could
    // change the map being walked. With Lobby and BattleWait open and BattleWait kept, Lobby's
    // node moves here and is released on return.
    std::map<SocketNameSpace, engine::RefPtr<Socket>> closed;
    for (auto it = m_sockets.begin(); it != m_sockets.end();) {
        if (m_disconnectExceptNS.contains(it->first)) {
            ++it;
        } else {
            // Extracting a node invalidates the iterator for walking on, so the successor is taken
            // first.
            auto next = std::next(it);
            closed.insert(m_sockets.extract(it));
            it = next;
        }
    }
    return true;
}

void SocketManager::addDisconnectExceptNS(SocketNameSpace nameSpace)
{
    m_disconnectExceptNS.insert(nameSpace);
}

void SocketManager::clearDisconnectExceptNS()
{
    m_disconnectExceptNS.clear();
}
