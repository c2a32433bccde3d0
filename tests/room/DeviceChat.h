#pragma once

// A chat client of another device in this process, shared by the chat
// server tests.

#include "core/Socket.h"
#include "core/SocketNameSpace.h"
#include "support/AccountSocket.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <map>

namespace chattest {

// A chat client of another device: its own sockets with its own account.
// Without an account it is this device's, on the registry's sockets.
template <typename Client>
class DeviceChat : public Client {
public:
    explicit DeviceChat(std::uint32_t ownId, std::uint32_t avatarId)
        : m_ownId(ownId)
        , m_avatarId(avatarId)
    {
    }

protected:
    Socket* findSocket(SocketNameSpace nameSpace) override
    {
        if (m_avatarId == 0)
            return Client::findSocket(nameSpace);
        auto& socket = m_sockets[nameSpace];
        if (!socket)
            socket = support::AccountSocket::create(nameSpace, m_ownId, m_avatarId);
        return socket.get();
    }
    bool hasSocket(SocketNameSpace nameSpace) override
    {
        return m_avatarId == 0 ? Client::hasSocket(nameSpace) : m_sockets.contains(nameSpace);
    }
    void dropSocket(SocketNameSpace nameSpace) override
    {
        if (m_avatarId == 0)
            Client::dropSocket(nameSpace);
        else
            m_sockets.erase(nameSpace);
    }

private:
    std::uint32_t m_ownId;
    std::uint32_t m_avatarId;
    std::map<SocketNameSpace, engine::RefPtr<Socket>> m_sockets;
};

} // namespace chattest
