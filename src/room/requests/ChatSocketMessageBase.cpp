/*
 * A smaller client for posting and receiving, which keeps no lock, browse-only or unread state and
 * loads no log. onConnect binds its handlers and then joins; the join answer stores the room id
 * under which incoming messages are filed in ChatLog.
 */
#include "room/requests/ChatSocketMessageBase.h"

#include "core/ServerResponse.h"
#include "core/Socket.h"
#include "data/Define.h"
#include "room/data/ChatLog.h"

void ChatSocketMessageBase::connectSocket(engine::Node* parent, const std::uint8_t& kind, bool /*browseOnly*/)
{
    openSocket(parent, chatKindToNameSpace(kind));
}

void ChatSocketMessageBase::disconnectSocketBase() { disconnectKinds(true); }

void ChatSocketMessageBase::joinRoom(const std::uint8_t& kind)
{
    const std::uint32_t parentId = onGetChatParentId(kind);
    // Ends without telling the listener, so onCharSocketJoinFinished does not follow when there is
    // no parent id.
    if (parentId == 0)
        return;
    emitTo(kind, "joinRoom",
        VariantMap { { "room_kind", decimal(kind) }, { "parent_id", decimal(parentId) },
            { "unique_key", onGetChatUniqueKey(kind) } });
}

void ChatSocketMessageBase::emitMessage(const std::uint8_t& kind, const std::uint32_t& fixedWordId,
    const std::uint32_t& stampId, bool bonus, const std::string& message, const VariantMap& imgPostData,
    bool systemFlg)
{
    // Asks for Escape::Specials where ChatSocketBase asks for Escape::All, so the two are not
    // interchangeable for the same text.
    VariantMap fields = messageFields(kind, fixedWordId, stampId, bonus, message, Escape::Specials);
    fields.emplace("img_post_data", imgPostData);
    fields.emplace("system_flg", flag(systemFlg));
    emitTo(kind, "sendMessage", fields);
}

void ChatSocketMessageBase::emitImgPost(const std::uint8_t& kind, const std::string& message, const VariantMap& imgPostData)
{
    emitMessage(kind, 0, 0, false, message, imgPostData, false);
}

// Differs from emitImgPost only in the system flag; both send 0 as phrase and stamp id.
void ChatSocketMessageBase::emitSystemMsg(const std::uint8_t& kind, const std::string& message, const VariantMap& imgPostData)
{
    emitMessage(kind, 0, 0, false, message, imgPostData, true);
}

void ChatSocketMessageBase::onConnect(Socket* socket)
{
    const std::uint8_t kind = kindOf(socket);
    // There is no lock to set here, so an error is received and dropped.
    bind(socket, "onSocketError", [](Socket*, const VariantMap&) { });
    bind(socket, "onSocketJoinRoom", [this](Socket* from, const VariantMap& message) {
        setRoom(kindOf(from), static_cast<std::uint32_t>(ServerResponse::getIVal(message, "room_id", 0)),
            ServerResponse::getString(message, "room_name", ""));
        if (m_listener)
            m_listener->onCharSocketJoinFinished();
    });
    bind(socket, "onSocketReceiveMessage", [this](Socket* from, const VariantMap& message) {
        // The kind is worked out from the socket that delivered the message, so one handler body
        // serves each kind.
        const std::uint8_t fromKind = kindOf(from);
        const VariantMap entry = ServerResponse::getMap(message, "msg_data");
        // Filed before the hook runs, so that ChatLog already holds the message when the owner is
        // told.
        ChatLog::getInstance()->addChatLog(fromKind, getRoomId(fromKind), entry);
        onSetNewMessage(ChatLog::parseData(entry), fromKind);
    });
    bind(socket, "onSocketFailureSendMessage", [this](Socket*, const VariantMap&) { onFailureSendMessage(); });
    joinRoom(kind);
}
