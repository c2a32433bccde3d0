#pragma once

// The client side of the walking rooms' protocol on the "lobby" and "guild"
// namespaces: joins the room the server assigns, answers the members'
// requests for the own avatar, sends the own walks, motions and Nice, and
// turns each incoming room message into one of the hooks. It holds no
// figures; the room layer derives from it and implements the hooks.
//
// Every peer message is outside input: numbers are read with the answer
// readers (missing or malformed: 0), coordinates that are not finite or
// lie beyond a million points read 0.
//
// Threads: main thread only.

#include "core/SocketListener.h"
#include "core/SocketNameSpace.h"
#include "core/Variant.h"

#include "engine/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>

class AvatarAppear;
class Socket;

namespace engine {
class Node;
}

class RoomSocket : public SocketListener {
public:
    // Records the namespace; no traffic.
    void setSocketNameSpace(SocketNameSpace nameSpace) { m_nameSpace = nameSpace; }
    // The room's name as the join answer gave it; empty until then.
    const std::string& getRoomName() const { return m_roomName; }

    // Connects the namespace's socket with this listener, the parent node
    // hosting its time-out view; nothing when it is connected already.
    void connectRoom(engine::Node* parentNode);
    // Closing the socket is leaving the room: there is no leave message.
    void disconnectRoom();

    // Sends on the namespace's socket with "room_name" set to the room's
    // name; nothing while the namespace has no socket.
    void emit(const std::string& event, VariantMap map);
    void emitGetRoomId();
    void emitJoinRoom(std::uint32_t roomId);
    void emitSendNice(std::uint32_t ownId, std::uint32_t avatarId);
    void emitAvatarData(const std::string& sendSocketId);
    void emitUpdatePos(const engine::Vec2& destination, std::uint8_t flip);
    void emitUpdateMotion(std::uint8_t motion);

    // The handshake finished: the handlers are registered anew and
    // "getRoomId" goes out.
    void onConnect(Socket* socket) override;

    void onSocketGetRoomId(const VariantMap& message);
    void onSocketJoinRoom(const VariantMap& message);
    void onSocketRequestAvatarData(const VariantMap& message);
    void onSocketGetAvatarData(const VariantMap& message);
    void onSocketSendNice(const VariantMap& message);
    void onSocketUpdateAvatarPos(const VariantMap& message);
    void onSocketUpdateAvatarMotion(const VariantMap& message);
    void onSocketLeaveRoom(const VariantMap& message);

    // The own avatar's walk destination (its position when it stands) and motion.
    virtual engine::Vec2 getAvatarPos() = 0;
    virtual std::uint8_t getAvatarMotion() = 0;
    virtual void onRoomSocketReady() { }
    virtual void onRoomEntryAvatar(std::uint32_t /*ownId*/, std::uint32_t /*avatarId*/, const std::string& /*name*/,
        std::uint16_t /*rank*/, std::uint32_t /*totalPoint*/, AvatarAppear* /*appear*/, std::uint8_t /*equipKind*/,
        const VariantMap& /*guardian*/, std::uint8_t /*guildUnlockFlg*/, std::uint8_t /*guildEntryFlg*/,
        const std::string& /*guildName*/, std::uint8_t /*partnerUnlockFlg*/, std::uint8_t /*partnerEntryFlg*/,
        const engine::Vec2& /*pos*/, std::uint8_t /*motion*/)
    {
    }
    virtual void onRoomGetFriendPoint(std::uint32_t /*avatarId*/, std::uint16_t /*points*/) { }
    virtual void onRoomUpdateAvatarPos(std::uint32_t /*avatarId*/, const engine::Vec2& /*pos*/, std::uint8_t /*flip*/) { }
    virtual void onRoomUpdateAvatarMotion(std::uint32_t /*avatarId*/, std::uint8_t /*motion*/) { }
    // Never called: the mission count is written directly.
    virtual void onRoomGetMissionClearCnt(std::uint32_t /*count*/) { }
    virtual void onLeaveRoom(std::uint32_t /*avatarId*/) { }
    virtual void onRoomSetSelfFriendPoint(std::uint32_t /*avatarId*/, std::uint16_t /*total*/) { }

    // The invited chat room of a lobby room: (room % rooms) + 1, or 0 while
    // the server has not said how many invitation rooms there are.
    static std::uint32_t inviteRoomIdOf(std::uint32_t roomId, std::uint16_t inviteRooms);
    // "pos_x" and "pos_y" of a peer's message, each 0 when unusable.
    static engine::Vec2 readAvatarPos(const VariantMap& message);

protected:
    RoomSocket() = default;

    // The registry's sockets; a second device in one process (tests) brings
    // its own.
    virtual Socket* findSocket(SocketNameSpace nameSpace);
    virtual bool hasSocket(SocketNameSpace nameSpace);
    virtual void dropSocket(SocketNameSpace nameSpace);

private:
    SocketNameSpace m_nameSpace { SocketNameSpace::None };
    std::string m_roomName;
    // Expires with this object; the socket's handlers hold it weakly.
    std::shared_ptr<RoomSocket> m_self { this, [](RoomSocket*) { } };
};
