/*
 * Runs a walking room's exchange with the server over the socket of m_nameSpace. connectRoom opens
 * the socket, onConnect registers the handlers and asks for a room id, the answer leads to
 * joinRoom, and the join answer stores the room's name and calls onRoomSocketReady. After that,
 * incoming messages are unpacked into plain values and passed to the virtual hooks, while the emit
 * methods send the own avatar's state. Everything sent goes through emit, which adds m_roomName,
 * so the namespace has to be set before connecting and the name is empty until the join is
 * answered.
 */
#include "room/requests/RoomSocket.h"

#include "avatar/data/AvatarAppear.h"
#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "core/ServerResponseRange.h"
#include "core/Socket.h"
#include "core/SocketManager.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "reward/data/MissionData.h"
#include "ui/CompelDLVersion.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

std::uint32_t readU32(const VariantMap& map, const char* key)
{
    // 2^31 and above come back as their 32 bits: the server's ids are unsigned.
    return static_cast<std::uint32_t>(ServerResponse::getIVal(map, key, 0));
}

// Keeps the low 16 bits, so 65537 would read 1; a caller to whom that matters checks the range
// first, as onSocketSendNice does.
std::uint16_t readU16(const VariantMap& map, const char* key)
{
    return static_cast<std::uint16_t>(ServerResponse::getIVal(map, key, 0));
}

// Keeps the low 8 bits: 256 would read 0.
std::uint8_t readU8(const VariantMap& map, const char* key)
{
    return static_cast<std::uint8_t>(ServerResponse::getIVal(map, key, 0));
}

float readCoordinate(const VariantMap& map, const char* key)
{
    // "nan" or a saturated "1e999" from a peer would send the figure off
    // beyond any field; no room is a million points wide.
    constexpr float kFarthest = 1e6f;
    const float value = ServerResponse::getFVal(map, key, 0);
    // The limit itself passes: 1000000 is kept and 1000001 reads 0, as does -1000001.
    return std::isfinite(value) && std::fabs(value) <= kFarthest ? value : 0;
}

std::string fixed(float value)
{
    // The largest float needs 39 digits, a sign, the point, six decimals and the final zero, 48
    // bytes in all, so 64 hold any value. 12.5 becomes "12.500000".
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

std::string decimal(std::uint32_t value)
{
    return std::to_string(value);
}

} // namespace

// Each coordinate is judged alone: a "nan" for pos_x beside a pos_y of 40 gives (0, 40).
engine::Vec2 RoomSocket::readAvatarPos(const VariantMap& message)
{
    return { readCoordinate(message, "pos_x"), readCoordinate(message, "pos_y") };
}

std::uint32_t RoomSocket::inviteRoomIdOf(std::uint32_t roomId, std::uint16_t inviteRooms)
{
    // A define download without the count reads 0; a modulo by it would be
    // undefined, so there is no invitation room until the count is known.
    if (inviteRooms == 0)
        return 0;
    // The result runs from 1 to inviteRooms, which leaves 0 free to mean "no room". With 10 rooms,
    // room 23 gives 4 and room 20 gives 1.
    return roomId % inviteRooms + 1;
}

Socket* RoomSocket::findSocket(SocketNameSpace nameSpace)
{
    return SocketManager::getInstance()->getSocket(nameSpace);
}

bool RoomSocket::hasSocket(SocketNameSpace nameSpace)
{
    return SocketManager::getInstance()->isExistsSocket(nameSpace);
}

void RoomSocket::dropSocket(SocketNameSpace nameSpace)
{
    SocketManager::getInstance()->destructSocket(nameSpace);
}

// Needs setSocketNameSpace first; with None it does nothing. A second call while connected keeps
// the socket and the room name.
void RoomSocket::connectRoom(engine::Node* parentNode)
{
    if (m_nameSpace == SocketNameSpace::None)
        return;
    Socket* socket = findSocket(m_nameSpace);
    if (socket->isConnected())
        return;
    // Cleared before connecting, so the new connection's getRoomId does not go out with the name
    // of the room joined before.
    m_roomName.clear();
    socket->setParentNode(parentNode);
    socket->connect(this);
}

void RoomSocket::disconnectRoom()
{
    // hasSocket is asked first because findSocket would register a socket just to find it
    // unconnected.
    if (m_nameSpace == SocketNameSpace::None || !hasSocket(m_nameSpace))
        return;
    // A socket that is registered but not connected is left in the registry.
    if (findSocket(m_nameSpace)->isConnected())
        dropSocket(m_nameSpace);
}

void RoomSocket::emit(const std::string& event, VariantMap map)
{
    // A look-up would register a socket that nobody connects (the waiting
    // room's namespace before its protocol opened it).
    if (m_nameSpace == SocketNameSpace::None || !hasSocket(m_nameSpace))
        return;
    // The map is the method's own copy, and a "room_name" the caller put into it is overwritten.
    map["room_name"] = m_roomName;
    findSocket(m_nameSpace)->emit(event, map);
}

void RoomSocket::emitGetRoomId()
{
    emit("getRoomId", {});
}

// The position and motion go along with the join, so the hooks getAvatarPos and getAvatarMotion
// must be able to answer by the time the room id arrives.
void RoomSocket::emitJoinRoom(std::uint32_t roomId)
{
    const engine::Vec2 pos = getAvatarPos();
    emit("joinRoom",
        { { "room_id", decimal(roomId) }, { "pos_x", fixed(pos.x) }, { "pos_y", fixed(pos.y) },
            { "motion", decimal(getAvatarMotion()) } });
}

void RoomSocket::emitSendNice(std::uint32_t ownId, std::uint32_t avatarId)
{
    emit("sendNice", { { "send_own_id", decimal(ownId) }, { "send_avatar_id", decimal(avatarId) } });
}

// Answers one member's request: the id that came with the request is sent back as the addressee,
// with the avatar's state at this moment.
void RoomSocket::emitAvatarData(const std::string& sendSocketId)
{
    const engine::Vec2 pos = getAvatarPos();
    emit("sendAvatarData",
        { { "send_socket_id", sendSocketId }, { "pos_x", fixed(pos.x) }, { "pos_y", fixed(pos.y) },
            { "motion", decimal(getAvatarMotion()) } });
}

void RoomSocket::emitUpdatePos(const engine::Vec2& destination, std::uint8_t flip)
{
    emit("updatePos", { { "pos_x", fixed(destination.x) }, { "pos_y", fixed(destination.y) }, { "flip_x", decimal(flip) } });
}

void RoomSocket::emitUpdateMotion(std::uint8_t motion)
{
    emit("updateMotion", { { "motion", decimal(motion) } });
}

void RoomSocket::onConnect(Socket* socket)
{
    if (!socket)
        return;
    // Clears the socket's earlier handlers, so that after another connect the table below is the
    // whole set.
    socket->clearEvent();
    using Handler = void (RoomSocket::*)(const VariantMap&);
    // Each event has the same name as the method that handles it; a new message needs an entry
    // here as well as its method.
    const std::pair<const char*, Handler> handlers[] = {
        { "onSocketGetRoomId", &RoomSocket::onSocketGetRoomId },
        { "onSocketJoinRoom", &RoomSocket::onSocketJoinRoom },
        { "onSocketRequestAvatarData", &RoomSocket::onSocketRequestAvatarData },
        { "onSocketGetAvatarData", &RoomSocket::onSocketGetAvatarData },
        { "onSocketSendNice", &RoomSocket::onSocketSendNice },
        { "onSocketUpdateAvatarPos", &RoomSocket::onSocketUpdateAvatarPos },
        { "onSocketUpdateAvatarMotion", &RoomSocket::onSocketUpdateAvatarMotion },
        { "onSocketLeaveRoom", &RoomSocket::onSocketLeaveRoom },
    };
    const std::weak_ptr<RoomSocket> self = m_self;
    for (const auto& [event, handler] : handlers) {
        // The lambda copies the member pointer, since the table is gone when the message arrives.
        // The weak pointer turns a message that comes after this object's end into nothing.
        socket->on(event, [self, handler](Socket*, const VariantMap& message) {
            if (const auto room = self.lock())
                std::invoke(handler, room.get(), message);
        });
    }
    // Sent after the registration, so the answer finds its handler.
    emitGetRoomId();
}

void RoomSocket::onSocketGetRoomId(const VariantMap& message)
{
    const std::uint32_t roomId = readU32(message, "room_id");
    // Just the lobby's room id counts as the user's lobby and decides the invitation room; a guild
    // room must not overwrite either.
    if (m_nameSpace == SocketNameSpace::Lobby) {
        UserData* user = UserData::getInstance();
        user->setLobbyId(roomId);
        user->setInviteRoomId(inviteRoomIdOf(roomId, DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_INVITE_NUM));
    }
    // When the check returns true the room is not joined, and onRoomSocketReady is not reached
    // from this answer. The lobby and invitation ids are stored by then.
    if (CompelDLVersion::CompelDLVersionCheck(readU16(message, "compel_dl_ver")))
        return;
    emitJoinRoom(roomId);
}

void RoomSocket::onSocketJoinRoom(const VariantMap& message)
{
    // The name is stored before the hook runs, so that whatever the hook emits already carries it.
    m_roomName = ServerResponse::getString(message, "room_name", "");
    onRoomSocketReady();
}

void RoomSocket::onSocketRequestAvatarData(const VariantMap& message)
{
    emitAvatarData(ServerResponse::getString(message, "send_socket_id", ""));
}

void RoomSocket::onSocketGetAvatarData(const VariantMap& message)
{
    // The figure's data is nested under the avatar map, with guild and partner as maps inside it,
    // but the guardian, the position and the motion are read from the message itself.
    const VariantMap avatar = ServerResponse::getMap(message, AnswerFieldRegistry::kAvatarData);
    const VariantMap guild = ServerResponse::getMap(avatar, "guild_data");
    const VariantMap partner = ServerResponse::getMap(avatar, "partner_data");
    AvatarAppear* appear = AvatarAppear::create(ServerResponse::getMap(avatar, "appear_data"));
    onRoomEntryAvatar(readU32(avatar, "own_id"), readU32(avatar, "avatar_id"),
        ServerResponse::getString(avatar, "avatar_name", ""), readU16(avatar, "rank"), readU32(avatar, "total_point"),
        appear, readU8(avatar, "equip_kind"), ServerResponse::getMap(message, "guardian_data"),
        readU8(guild, "unlock_flg"), readU8(guild, "entry_flg"), ServerResponse::getString(guild, "name", ""),
        readU8(partner, "unlock_flg"), readU8(partner, "entry_flg"), readAvatarPos(message), readU8(message, "motion"));
}

void RoomSocket::onSocketSendNice(const VariantMap& message)
{
    // The points gained and the own total are kept in 16 bits: a value
    // beyond them is a hostile message, dropped whole rather than stored wrapped.
    if (!ServerResponseRange::areCountsInRange(message, { "get_friend_pt", "friend_pt_self" }, UINT16_MAX))
        return;
    // The range check comes before any effect, so one count out of range also keeps the mission
    // count from being written. Unchecked, 70000 points would be stored as 4464.
    const std::uint32_t avatarId = readU32(message, "avatar_id");
    const std::uint16_t points = readU16(message, "get_friend_pt");
    // A missing count reads 0 and, like a sent 0, writes nothing.
    const std::int32_t missions = ServerResponse::getIVal(message, "mission_clear_cnt", 0);
    if (missions != 0)
        MissionData::writeMissionClearCnt(missions);
    // Two avatars are meant: the points belong to avatar_id, the total to self_avatar_id.
    onRoomGetFriendPoint(avatarId, points);
    onRoomSetSelfFriendPoint(readU32(message, "self_avatar_id"), readU16(message, "friend_pt_self"));
}

void RoomSocket::onSocketUpdateAvatarPos(const VariantMap& message)
{
    onRoomUpdateAvatarPos(readU32(message, "avatar_id"), readAvatarPos(message), readU8(message, "flip_x"));
}

void RoomSocket::onSocketUpdateAvatarMotion(const VariantMap& message)
{
    onRoomUpdateAvatarMotion(readU32(message, "avatar_id"), readU8(message, "motion"));
}

void RoomSocket::onSocketLeaveRoom(const VariantMap& message)
{
    onLeaveRoom(readU32(message, "avatar_id"));
}
