/*
 * Maps chat kinds to socket namespaces and back, and opens, uses and drops a kind's socket through
 * the virtual findSocket, hasSocket and dropSocket, which a subclass can replace. A client opens
 * the socket with openSocket and records the room it joined with setRoom; messageFields then puts
 * that room's id and name into a message, and emitTo sends it. A kind that maps to None ends in no
 * traffic. The rooms in m_rooms are kept per kind and do not depend on whether the kind's socket
 * is open.
 */
#include "room/requests/ChatSocketShare.h"

#include "core/RapidJsonEx.h"
#include "core/Socket.h"
#include "core/SocketManager.h"
#include "data/Define.h"

#include <array>
#include <utility>
#include <vector>

namespace {

// In the order the kinds are compared.
std::array<std::pair<std::uint8_t, SocketNameSpace>, 9> kindTable()
{
    // The table is built on each call, so it follows the constants as they are now; a static one
    // would keep the zeros read before they were loaded.
    const Define define = DefineUtil::getDefine();
    return { {
        { define.DEF_CHAT_ROOM_KIND_BATTLE, SocketNameSpace::ChatBattle },
        { define.DEF_CHAT_ROOM_KIND_LOBBY, SocketNameSpace::ChatLobby },
        { define.DEF_CHAT_ROOM_KIND_FRIEND, SocketNameSpace::ChatFriend },
        { define.DEF_CHAT_ROOM_KIND_GUILD, SocketNameSpace::ChatGuild },
        { define.DEF_CHAT_ROOM_KIND_PARTNER, SocketNameSpace::ChatPartner },
        { define.DEF_CHAT_ROOM_KIND_GUARDIAN_BATTLE, SocketNameSpace::ChatGuardianBattle },
        { define.DEF_CHAT_ROOM_KIND_OFFICIAL, SocketNameSpace::ChatOfficial },
        { define.DEF_CHAT_ROOM_KIND_BATTLE_WAIT, SocketNameSpace::ChatBattleWait },
        { define.DEF_CHAT_ROOM_KIND_INVITE, SocketNameSpace::ChatInvite },
    } };
}

} // namespace

SocketNameSpace ChatSocketShare::chatKindToNameSpace(std::uint8_t kind)
{
    // Without the constants every kind reads 0; the "none" kind must not
    // open the first namespace of the table then.
    if (kind == DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_NONE)
        return SocketNameSpace::None;
    // The first match wins, so the table's order matters when two constants hold the same number.
    for (const auto& [known, nameSpace] : kindTable()) {
        if (known == kind)
            return nameSpace;
    }
    return SocketNameSpace::None;
}

std::uint8_t ChatSocketShare::nameSpaceToChatKind(SocketNameSpace nameSpace)
{
    for (const auto& [kind, known] : kindTable()) {
        if (known == nameSpace)
            return kind;
    }
    // 0 is also the answer for a chat namespace while the constants still read 0, so it does not
    // prove that the namespace is no chat's.
    return 0;
}

// 0 stands for "no room recorded". The look-up uses find because operator[] would insert an empty
// room, and hasRoom would then report it as joined.
std::uint32_t ChatSocketShare::getRoomId(std::uint8_t kind) const
{
    const auto found = m_rooms.find(kind);
    return found == m_rooms.end() ? 0 : found->second.room_id;
}

std::string ChatSocketShare::getRoomName(std::uint8_t kind) const
{
    const auto found = m_rooms.find(kind);
    return found == m_rooms.end() ? std::string() : found->second.room_name;
}

// The battle and guardian battle kinds are not in the list, so their sockets stay open.
void ChatSocketShare::disconnectKinds(bool inviteLast)
{
    const Define d = DefineUtil::getDefine();
    std::vector<std::uint8_t> kinds { d.DEF_CHAT_ROOM_KIND_FRIEND, d.DEF_CHAT_ROOM_KIND_PARTNER,
        d.DEF_CHAT_ROOM_KIND_GUILD, d.DEF_CHAT_ROOM_KIND_LOBBY, d.DEF_CHAT_ROOM_KIND_OFFICIAL,
        d.DEF_CHAT_ROOM_KIND_BATTLE_WAIT };
    // Position 4 lies between lobby and official: the order is friend, partner, guild, lobby,
    // invite, official, battle wait. With inviteLast the invite kind follows battle wait instead.
    kinds.insert(inviteLast ? kinds.end() : kinds.begin() + 4, d.DEF_CHAT_ROOM_KIND_INVITE);
    for (const std::uint8_t kind : kinds)
        disconnectSocket(kind);
}

// The values are all strings, numbers in decimal and flags as "1" or "0". Before setRoom was
// called for the kind, the message carries room_id "0" and an empty room_name.
VariantMap ChatSocketShare::messageFields(std::uint8_t kind, std::uint32_t fixedWordId, std::uint32_t stampId,
    bool bonus, const std::string& message, Escape escape) const
{
    const std::string text
        = escape == Escape::All ? RapidJsonEx::escapeJsonString(message) : RapidJsonEx::escapeJsonSpecials(message);
    return VariantMap { { "room_id", decimal(getRoomId(kind)) }, { "room_name", getRoomName(kind) },
        { "chat_kind", decimal(kind) }, { "stamp_id", decimal(stampId) }, { "bonus", flag(bonus) },
        { "fixedword_id", decimal(fixedWordId) }, { "message", text } };
}

std::uint8_t ChatSocketShare::kindOf(Socket* socket) { return nameSpaceToChatKind(socket->getConnectNameSpace()); }

std::string ChatSocketShare::onGetChatUniqueKey(const std::uint8_t& /*kind*/) { return ""; }

void ChatSocketShare::onClose(Socket* socket) { SocketListener::onClose(socket); }

void ChatSocketShare::onError(Socket* /*socket*/, const std::string& /*text*/) { }

// This leaves m_rooms alone, so getRoomId can still answer with the room of a socket that is gone.
void ChatSocketShare::disconnectSocket(std::uint8_t kind) { dropSocket(chatKindToNameSpace(kind)); }

Socket* ChatSocketShare::findSocket(SocketNameSpace nameSpace)
{
    return SocketManager::getInstance()->getSocket(nameSpace);
}

bool ChatSocketShare::hasSocket(SocketNameSpace nameSpace)
{
    return SocketManager::getInstance()->isExistsSocket(nameSpace);
}

void ChatSocketShare::dropSocket(SocketNameSpace nameSpace)
{
    if (nameSpace != SocketNameSpace::None)
        SocketManager::getInstance()->destructSocket(nameSpace);
}

bool ChatSocketShare::openSocket(engine::Node* parent, SocketNameSpace nameSpace)
{
    // The existence test must come before findSocket, which would register the socket and so make
    // every later test say it exists.
    if (nameSpace == SocketNameSpace::None || hasSocket(nameSpace))
        return false;
    Socket* socket = findSocket(nameSpace);
    if (!socket)
        return false;
    // The parent node is set before connect, so the socket has it from the start of the
    // connection.
    socket->setParentNode(parent);
    socket->connect(this);
    return true;
}

void ChatSocketShare::emitTo(std::uint8_t kind, const std::string& event, const VariantMap& map)
{
    const SocketNameSpace nameSpace = chatKindToNameSpace(kind);
    // Only a socket that exists: a look-up would register an unconnected one.
    if (nameSpace == SocketNameSpace::None || !hasSocket(nameSpace))
        return;
    if (Socket* socket = findSocket(nameSpace))
        socket->emit(event, map);
}

void ChatSocketShare::bind(Socket* socket, const std::string& event, const Handler& handler)
{
    // The socket may outlive this client (another owner holds it).
    socket->on(event, [self = std::weak_ptr<ChatSocketShare>(m_self), handler](Socket* from, const VariantMap& message) {
        // The lock just tests whether the client still lives: m_self has a deleter that does
        // nothing, so holding the pointer does not prolong the client's life during the handler.
        if (self.lock())
            handler(from, message);
    });
}

// A second join of the same kind replaces the earlier room; there is one room per kind.
void ChatSocketShare::setRoom(std::uint8_t kind, std::uint32_t roomId, const std::string& roomName)
{
    m_rooms[kind] = ChatRoomData { roomId, roomName };
}
