#pragma once

// A second device's socket in this process: it sends its own account and,
// while it handles a server event, the process is that avatar (its files,
// its "own message" tests).

#include "core/CryptoEx.h"
#include "core/Socket.h"
#include "core/SocketConnectTimeView.h"
#include "core/SocketNameSpace.h"
#include "core/Variant.h"
#include "data/UserData.h"

#include "net/SocketIO.h"

#include <cstdint>
#include <string>

namespace support {

class AccountSocket final : public Socket {
public:
    static AccountSocket* create(SocketNameSpace nameSpace, std::uint32_t ownId, std::uint32_t avatarId)
    {
        auto* socket = new AccountSocket();
        socket->m_ownId = ownId;
        socket->m_avatarId = avatarId;
        if (!socket->init(nullptr, nameSpace)) {
            socket->release();
            return nullptr;
        }
        socket->autorelease();
        return socket;
    }

    using Socket::emitBase;
    void emitBase(const std::string& event, const VariantMap& map) override
    {
        VariantMap mine = map;
        mine["own_id"] = std::to_string(m_ownId);
        mine["avatar_id"] = std::to_string(m_avatarId);
        Socket::emitBase(event, mine);
    }

    void emitReceive(net::SIOClient* client, const std::string& text) override
    {
        UserData* user = UserData::getInstance();
        const std::uint32_t ownId = user->getOwnId();
        const std::uint32_t avatarId = user->getAvatarId();
        user->setOwnId(m_ownId);
        user->setAvatarId(m_avatarId);
        Socket::emitReceive(client, text);
        user->setOwnId(ownId);
        user->setAvatarId(avatarId);
    }

private:
    AccountSocket() = default;
    std::uint32_t m_ownId { 0 };
    std::uint32_t m_avatarId { 0 };
};

} // namespace support
