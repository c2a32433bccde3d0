#pragma once

// What the full and the send-only chat clients share: the chat kind of each
// namespace, the rooms joined per kind, and the kind's socket. The sockets
// come from SocketManager, so two owners of one kind share one connection
// and only the first one hears it.
//
// Threads: main thread only.

#include "core/SocketListener.h"
#include "room/data/ChatLogData.h"
#include "room/requests/ChatSocketListener.h"
#include "core/SocketNameSpace.h"
#include "core/Variant.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class Socket;

namespace engine {
class Node;
}

struct ChatRoomData {
    std::uint32_t room_id { 0 };
    std::string room_name;
};

class ChatSocketShare : public SocketListener {
public:
    // The kind's namespace; None for a kind that has none (also for the
    // "none" kind, whatever its number).
    static SocketNameSpace chatKindToNameSpace(std::uint8_t kind);
    // 0 for a namespace that is no chat's.
    static std::uint8_t nameSpaceToChatKind(SocketNameSpace nameSpace);

    std::uint32_t getRoomId(std::uint8_t kind) const;
    std::string getRoomName(std::uint8_t kind) const;

    void disconnectSocket(std::uint8_t kind);

    // The owner's side that both clients call.
    virtual std::uint32_t onGetChatParentId(const std::uint8_t& kind) = 0;
    // "" unless the owner keys its room (the battle chats: the battle room's name).
    virtual std::string onGetChatUniqueKey(const std::uint8_t& kind);
    virtual void onSetNewMessage(const ChatLogData& entry, const std::uint8_t& kind) = 0;
    // The server refused a message; it is not sent again.
    virtual void onFailureSendMessage() { }
    virtual ChatSocketListener* getChatSocketListener() const { return m_listener; }
    virtual void setChatSocketListener(ChatSocketListener* listener) { m_listener = listener; }

    // A closed socket is forgotten; socket errors need nothing here.
    void onClose(Socket* socket) override;
    void onError(Socket* socket, const std::string& text) override;

protected:
    ChatSocketShare() = default;

    // The registry's sockets; a second client in one process (tests) brings
    // its own.
    virtual Socket* findSocket(SocketNameSpace nameSpace);
    virtual bool hasSocket(SocketNameSpace nameSpace);
    virtual void dropSocket(SocketNameSpace nameSpace);

    // Connects a new socket of the kind with this listener; false when the
    // kind has no namespace or its socket exists already.
    bool openSocket(engine::Node* parent, SocketNameSpace nameSpace);
    // Drops the sockets of the friend, partner, guild, lobby, invite,
    // official and battle-wait kinds in that order, the invite kind last
    // when inviteLast is set.
    void disconnectKinds(bool inviteLast);
    // "sendMessage" up to its "message". The full client's text goes with
    // every JSON string escape (the slash too); the send-only client's with
    // just those it needs to stay valid JSON.
    enum class Escape : std::uint8_t { All, Specials };
    VariantMap messageFields(std::uint8_t kind, std::uint32_t fixedWordId, std::uint32_t stampId, bool bonus,
        const std::string& message, Escape escape) const;
    static std::string decimal(std::uint32_t value) { return std::to_string(value); }
    static std::string flag(bool value) { return value ? "1" : "0"; }
    static std::uint8_t kindOf(Socket* socket);
    // Sends on the kind's socket, if it has one.
    void emitTo(std::uint8_t kind, const std::string& event, const VariantMap& map);
    // Binds the handler to the event; it reaches this object only while it lives.
    using Handler = std::function<void(Socket* socket, const VariantMap& message)>;
    void bind(Socket* socket, const std::string& event, const Handler& handler);
    void setRoom(std::uint8_t kind, std::uint32_t roomId, const std::string& roomName);
    bool hasRoom(std::uint8_t kind) const { return m_rooms.contains(kind); }

    std::map<std::uint8_t, ChatRoomData> m_rooms;
    ChatSocketListener* m_listener { nullptr };

private:
    std::shared_ptr<ChatSocketShare> m_self { this, [](ChatSocketShare*) { } };
};
