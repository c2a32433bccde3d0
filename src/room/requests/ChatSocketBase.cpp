/*
 * Takes each chat kind through connecting, joining, loading its log and receiving messages, with
 * the state of the kinds side by side in maps keyed by kind. onConnect binds the handlers and asks
 * to join; the join answer stores the room and, outside the battle kinds, leads to a log request;
 * the log answer can lift the lock and ends loading. The order matters because log requests, block
 * checks and leaving all use the room stored by the join. Paths that stop early for want of a
 * parent or room id still report the end of loading to the listener.
 */
#include "room/requests/ChatSocketBase.h"

#include "core/ServerResponse.h"
#include "core/Socket.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "quest/data/QuestChatData.h"
#include "reward/data/MissionData.h"
#include "room/data/ChatLog.h"
#include "room/data/ChatUnreadData.h"
#include "room/data/ChatUtil.h"

#include <algorithm>
#include <array>

namespace {

std::uint32_t readId(const VariantMap& message, const char* key)
{
    return static_cast<std::uint32_t>(ServerResponse::getIVal(message, key, 0));
}

// The field as a map when the server sent one (or a list, as an empty map
// may come); false for a missing or scalar field, which must not replace
// what is stored.
bool readCollection(const VariantMap& message, const char* key, VariantMap& out)
{
    const auto found = message.find(key);
    if (found == message.end() || !(found->second.isMap() || found->second.isVector()))
        return false;
    out = ServerResponse::getMap(found->second);
    return true;
}

// Used to give each kind its starting flags. The array length is fixed, so adding a kind means
// raising it too. A kind left out still reads as locked and not browse-only, because isLocked and
// isBrowseOnly have those defaults for unknown keys.
std::array<std::uint8_t, 10> allKinds()
{
    const Define d = DefineUtil::getDefine();
    return { d.DEF_CHAT_ROOM_KIND_NONE, d.DEF_CHAT_ROOM_KIND_BATTLE, d.DEF_CHAT_ROOM_KIND_LOBBY,
        d.DEF_CHAT_ROOM_KIND_FRIEND, d.DEF_CHAT_ROOM_KIND_GUILD, d.DEF_CHAT_ROOM_KIND_PARTNER,
        d.DEF_CHAT_ROOM_KIND_GUARDIAN_BATTLE, d.DEF_CHAT_ROOM_KIND_OFFICIAL, d.DEF_CHAT_ROOM_KIND_BATTLE_WAIT,
        d.DEF_CHAT_ROOM_KIND_INVITE };
}

bool isBattleKind(std::uint8_t kind)
{
    const Define d = DefineUtil::getDefine();
    return kind == d.DEF_CHAT_ROOM_KIND_BATTLE || kind == d.DEF_CHAT_ROOM_KIND_GUARDIAN_BATTLE;
}

} // namespace

ChatSocketBase::ChatSocketBase()
{
    for (const std::uint8_t kind : allKinds()) {
        m_lockFlags[kind] = true;
        m_browseOnly[kind] = false;
    }
}

void ChatSocketBase::connectSocket(engine::Node* parent, const std::uint8_t& kind, bool browseOnly)
{
    // Stored before the socket opens, because joinRoom sends the flag once onConnect runs. It is
    // also replaced when the socket exists already, so a second call can change how an open kind
    // treats later answers.
    m_browseOnly[kind] = browseOnly;
    openSocket(parent, chatKindToNameSpace(kind));
}

void ChatSocketBase::disconnectSocketBase() { disconnectKinds(false); }

void ChatSocketBase::chatAdaptation(const std::uint8_t& kind)
{
    // Goes through the same virtual hooks as a real change, so an override must cope with being
    // told the same state twice.
    if (isLocked(kind))
        onChatLock(kind);
    else
        onChatUnlock(kind);
}

bool ChatSocketBase::isBlock(const std::uint8_t& kind) const
{
    // Judged by the room id held at this moment, so a handler that receives a new room has to call
    // setRoom before asking.
    return ChatUtil::getRoomIdBlockFlg(kind, getRoomId(kind));
}

bool ChatSocketBase::isLocked(const std::uint8_t& kind) const
{
    const auto found = m_lockFlags.find(kind);
    return found == m_lockFlags.end() || found->second;
}

void ChatSocketBase::joinRoom(const std::uint8_t& kind)
{
    const Define d = DefineUtil::getDefine();
    UserData* user = UserData::getInstance();
    std::uint32_t parentId = 0;
    if (kind == d.DEF_CHAT_ROOM_KIND_LOBBY)
        parentId = user->getLobbyId();
    else if (kind == d.DEF_CHAT_ROOM_KIND_INVITE)
        parentId = user->getInviteRoomId();
    else
        parentId = onGetChatParentId(kind);
    // The lobby joins even without a lobby id; the server picks one.
    if (parentId == 0 && kind != d.DEF_CHAT_ROOM_KIND_LOBBY) {
        // No request goes out, so no answer will come to end the loading that onConnect announced;
        // it is ended here instead.
        loadEnd(kind);
        return;
    }
    emitTo(kind, "joinRoom",
        VariantMap { { "room_kind", decimal(kind) }, { "parent_id", decimal(parentId) },
            { "unique_key", onGetChatUniqueKey(kind) }, { "browse_only", flag(isBrowseOnly(kind)) },
            { "final_read_u_id_data", ChatUnreadData::readReadIdData() } });
}

void ChatSocketBase::leaveRoom(const std::uint8_t& kind)
{
    // The stored room is not cleared here, so isBlock can still be asked about it afterwards.
    if (hasRoom(kind))
        emitTo(kind, "leaveRoom", VariantMap { { "room_name", getRoomName(kind) } });
}

void ChatSocketBase::loadLatestLog(const std::uint8_t& kind)
{
    // Without a room there is no id to ask with, and the battle kinds load no log; both cases
    // finish loading at once and leave the lock as it is.
    if (!hasRoom(kind) || isBattleKind(kind)) {
        loadEnd(kind);
        return;
    }
    // For the battle wait kind the id sent here can be the organiser's, put in place by
    // onSocketJoinRoom.
    emitTo(kind, "loadLog",
        VariantMap { { "room_id", decimal(getRoomId(kind)) }, { "chat_kind", decimal(kind) },
            { "get_log_date", decimal(getGetLogDate()) } });
}

void ChatSocketBase::loadAvatarData(const std::uint8_t& kind, const std::uint32_t& ownId,
    const std::uint32_t& avatarId, const std::string& socketId)
{
    // The pending list is shared by all kinds, so an avatar asked for through one kind is not
    // asked for again through another. The id stays listed until onSocketLoadAvatar takes it out.
    if (std::find(m_pendingAvatars.begin(), m_pendingAvatars.end(), avatarId) != m_pendingAvatars.end())
        return;
    m_pendingAvatars.push_back(avatarId);
    emitTo(kind, "loadAvatar",
        VariantMap { { "get_own_id", decimal(ownId) }, { "get_avatar_id", decimal(avatarId) },
            { "send_socket_id", socketId } });
}

void ChatSocketBase::emitBlockSetting(const std::uint8_t& kind, const std::uint32_t& roomId, bool flg)
{
    emitTo(kind, "blockSetting", VariantMap { { "room_id", decimal(roomId) }, { "flg", flag(flg) } });
    onChatLock(kind);
}

void ChatSocketBase::emitGetKindLogUnread(const std::uint8_t& kind, bool myMessageFlg)
{
    emitTo(kind, "getKindLogUnread",
        VariantMap { { "final_read_u_id_data", ChatUnreadData::readReadIdData() },
            { "my_message_flg", flag(myMessageFlg) } });
}

void ChatSocketBase::emitMessage(const std::uint8_t& kind, const std::uint32_t& fixedWordId,
    const std::uint32_t& stampId, bool bonus, const std::string& message, bool systemFlg, bool autoFlg)
{
    VariantMap fields = messageFields(kind, fixedWordId, stampId, bonus, message, Escape::All);
    // emplace does not overwrite, so a field of the same name already set by messageFields would
    // win.
    fields.emplace("system_flg", flag(systemFlg));
    fields.emplace("auto_flg", flag(autoFlg));
    emitTo(kind, "sendMessage", fields);
}

// The three short forms differ in their ids: free text sends 0 for both, a phrase sends its id
// along with its text, and a stamp sends its id with an empty text.
void ChatSocketBase::emitFreeMsg(const std::uint8_t& kind, const std::string& text, bool autoFlg)
{
    emitMessage(kind, 0, 0, false, text, false, autoFlg);
}

void ChatSocketBase::emitFixedMsg(const std::uint8_t& kind, const std::uint32_t& fixedWordId, const std::string& text)
{
    emitMessage(kind, fixedWordId, 0, false, text, false, false);
}

void ChatSocketBase::emitStamp(const std::uint8_t& kind, const std::uint32_t& stampId, bool bonus)
{
    emitMessage(kind, 0, stampId, bonus, "", false, false);
}

// An override has to call this version as well, or isLocked and chatAdaptation will go on
// reporting the old state.
void ChatSocketBase::onChatLock(const std::uint8_t& kind) { m_lockFlags[kind] = true; }

void ChatSocketBase::onChatUnlock(const std::uint8_t& kind) { m_lockFlags[kind] = false; }

void ChatSocketBase::onConnect(Socket* socket)
{
    const std::uint8_t kind = kindOf(socket);
    // Announced before joinRoom, which can report the end of loading straight away when the parent
    // id is 0; the listener must see the start first.
    if (m_listener)
        m_listener->onLoadStart(kind);
    bind(socket, "onSocketError", [this](Socket* from, const VariantMap&) { onSocketError(from); });
    bind(socket, "onSocketLoadLog", [this](Socket* from, const VariantMap& m) { onSocketLoadLog(from, m); });
    bind(socket, "onSocketLoadAvatar", [this](Socket* from, const VariantMap& m) { onSocketLoadAvatar(from, m); });
    bind(socket, "onSocketGetRoomData", [this](Socket* from, const VariantMap& m) { onSocketGetRoomData(from, m); });
    bind(socket, "onSocketJoinRoom", [this](Socket* from, const VariantMap& m) { onSocketJoinRoom(from, m); });
    bind(socket, "onSocketReceiveMessage",
        [this](Socket* from, const VariantMap& m) { onSocketReceiveMessage(from, m); });
    bind(socket, "onSocketFailureSendMessage", [this](Socket*, const VariantMap&) { onFailureSendMessage(); });
    bind(socket, "onSocketBlockSetting", [this](Socket* from, const VariantMap& m) { onSocketBlockSetting(from, m); });
    bind(socket, "onSocketGetKindLogUnread",
        [this](Socket* from, const VariantMap& m) { onSocketGetKindLogUnread(from, m); });
    // Comes last so that the handlers are in place before any answer to the join can arrive.
    joinRoom(kind);
}

// The lock holds until a later answer lifts it: the join for the battle kinds, the log for the
// others.
void ChatSocketBase::onSocketError(Socket* socket) { onChatLock(kindOf(socket)); }

void ChatSocketBase::onSocketJoinRoom(Socket* socket, const VariantMap& message)
{
    const std::uint8_t kind = kindOf(socket);
    setRoom(kind, readId(message, "room_id"), ServerResponse::getString(message, "room_name", ""));
    // A browse-only visit leaves the stored read ids and counts untouched.
    if (!isBrowseOnly(kind))
        writeUnreadFiles(message);
    // loadLatestLog would end loading for the battle kinds but leave their input locked, so the
    // unlock is done here.
    if (isBattleKind(kind)) {
        onChatUnlock(kind);
        loadEnd(kind);
    } else {
        // Has to come after setRoom, which would overwrite the id, and before loadLatestLog, which
        // sends it. Only the id changes: leaveRoom still uses the room name from the server. An
        // organiser id of 0 keeps the server's room id.
        if (kind == DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_BATTLE_WAIT) {
            // The waiting-room chat's log is kept under its organiser.
            if (const std::uint32_t organizer = QuestChatData::readOrganizerAvatarId())
                m_rooms[kind].room_id = organizer;
        }
        loadLatestLog(kind);
    }
    if (m_listener)
        m_listener->onCharSocketJoinFinished();
}

void ChatSocketBase::onSocketGetRoomData(Socket* socket, const VariantMap& message)
{
    const std::uint8_t kind = kindOf(socket);
    const std::uint32_t roomId = readId(message, "room_id");
    // Done before the room id is checked, so read ids and counts are taken over even when the
    // answer names no room.
    if (!isBrowseOnly(kind))
        writeUnreadFiles(message);
    if (roomId == 0) {
        loadEnd(kind);
        return;
    }
    setRoom(kind, roomId, ServerResponse::getString(message, "room_name", ""));
    // A blocked room asks for no log, so nothing on this path unlocks its input.
    if (isBlock(kind))
        loadEnd(kind);
    else
        loadLatestLog(kind);
}

void ChatSocketBase::onSocketLoadLog(Socket* socket, const VariantMap& message)
{
    const std::uint8_t kind = kindOf(socket);
    VariantMap log;
    // The log is filed under the room id, so it is dropped when no room is held. Without usable
    // "log_data" the log already stored stays.
    if (hasRoom(kind) && readCollection(message, "log_data", log))
        ChatLog::getInstance()->setChatLog(kind, getRoomId(kind), log);
    // The unlock does not depend on log data having come, but browse-only and blocked kinds stay
    // locked. It precedes loadEnd so that the listener finds the lock state settled.
    if (!isBrowseOnly(kind) && !isBlock(kind))
        onChatUnlock(kind);
    loadEnd(kind);
}

void ChatSocketBase::onSocketReceiveMessage(Socket* socket, const VariantMap& message)
{
    const std::uint8_t kind = kindOf(socket);
    const VariantMap entry = ServerResponse::getMap(message, "msg_data");
    // A missing count also reads as 0, so 0 leaves the stored count alone.
    if (const std::int32_t cleared = ServerResponse::getIVal(message, "mission_clear_cnt", 0))
        MissionData::writeMissionClearCnt(cleared);
    // Logged before onSetNewMessage, so an owner that reads ChatLog in that hook finds the new
    // message there.
    ChatLog::getInstance()->addChatLog(kind, getRoomId(kind), entry);
    const ChatLogData data = ChatLog::parseData(entry);
    onSetNewMessage(data, kind);

    const Define d = DefineUtil::getDefine();
    if (ChatUnreadData::isGeneralChatKind(kind))
        ChatUnreadData::writeGeneralNewIdData(data.u_id);
    else if (kind == d.DEF_CHAT_ROOM_KIND_INVITE)
        ChatUnreadData::writeInviteNewIdData(data.u_id);
    // The flag tells whether the message is the user's own: writer 12 with own id 12 sends true.
    // onSocketGetKindLogUnread later passes the flag found in the answer to the icon hook.
    if (!isBrowseOnly(kind) && !isBattleKind(kind))
        emitGetKindLogUnread(kind, data.avatar_id == UserData::getInstance()->getAvatarId());
}

void ChatSocketBase::onSocketBlockSetting(Socket* socket, const VariantMap& message)
{
    const std::uint8_t kind = kindOf(socket);
    // An answer without a block map must not lift every block.
    VariantMap block;
    if (readCollection(message, "block", block))
        ChatUtil::writeBlockFlg(block);
    // Reads the block file again, so the write above has to come first; if no map came, the stored
    // one decides.
    if (!isBlock(kind)) {
        onReconnection();
        return;
    }
    // Only the header is released here. The lock set by emitBlockSetting stays on, because a
    // blocked room must not take input.
    leaveRoom(kind);
    onSetViewBlockLog(kind);
    onHeaderUnlock(kind);
}

void ChatSocketBase::onSocketGetKindLogUnread(Socket* /*socket*/, const VariantMap& message)
{
    // Written before the icon hook, so an override can read the new counts.
    writeUnreadFiles(message);
    onSetUnreadIcon(static_cast<std::uint8_t>(ServerResponse::getIVal(message, "my_message_flg", 0)));
}

void ChatSocketBase::onSocketLoadAvatar(Socket* /*socket*/, const VariantMap& message)
{
    const std::uint32_t avatarId = readId(message, "avatar_id");
    const auto pending = std::find(m_pendingAvatars.begin(), m_pendingAvatars.end(), avatarId);
    // Taken off the list whether or not the payload can be stored, so that the avatar can be asked
    // for again after an unusable answer.
    if (pending != m_pendingAvatars.end())
        m_pendingAvatars.erase(pending);
    if (ChatUtil::writeChatAvatarData(message))
        onSetAvatarData(avatarId);
}

void ChatSocketBase::writeUnreadFiles(const VariantMap& message) const
{
    VariantMap read;
    // The two fields are judged separately, so an answer carrying just one of them updates just
    // that file.
    if (readCollection(message, "final_read_u_id_data", read))
        ChatUnreadData::writeNewIdData(read);
    if (readCollection(message, "unread_counts", read))
        ChatUnreadData::writeUnreadCountData(read);
}

bool ChatSocketBase::isBrowseOnly(std::uint8_t kind) const
{
    const auto found = m_browseOnly.find(kind);
    return found != m_browseOnly.end() && found->second;
}

void ChatSocketBase::loadEnd(std::uint8_t kind)
{
    if (m_listener)
        m_listener->onLoadEnd(kind);
}
