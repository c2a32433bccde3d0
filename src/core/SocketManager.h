#pragma once

// The registry of real-time sockets, at most one per namespace, and the
// namespaces kept open when the application goes to the background. An entry
// holds one reference to its socket; erasing it releases the socket, whose
// destruction disconnects it.
//
// Threads: main thread only.

#include "core/Socket.h"
#include "core/SocketNameSpace.h"

#include "engine/RefPtr.h"

#include <map>
#include <set>

class SocketManager final {
public:
    // Created on first use.
    static SocketManager* getInstance();
    // allDisconnect, then frees the singleton.
    static void delInstance();

    // The namespace's socket; a missing one is created (not connected) and
    // registered first, so even a lookup leaves an entry behind.
    Socket* getSocket(SocketNameSpace nameSpace);
    bool isExistsSocket(SocketNameSpace nameSpace) const;
    void destructSocket(SocketNameSpace nameSpace);
    // Erases the entry that holds this socket; nothing for null or an
    // unregistered socket.
    void destructSocket(Socket* socket);
    // False when the registry is empty; otherwise erases every entry and answers true.
    bool allDisconnect();
    // False when the registry is empty; otherwise erases every entry whose
    // namespace is not kept and answers true, also when nothing was erased.
    bool disconnectExceptBattleWait();
    void addDisconnectExceptNS(SocketNameSpace nameSpace);
    void clearDisconnectExceptNS();

    SocketManager(const SocketManager&) = delete;
    SocketManager& operator=(const SocketManager&) = delete;

private:
    SocketManager() = default;

    std::map<SocketNameSpace, engine::RefPtr<Socket>> m_sockets;
    std::set<SocketNameSpace> m_disconnectExceptNS;
};
