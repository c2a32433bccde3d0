#pragma once

// The send-only chat client: joins a kind's room, sends system messages and
// image posts there and hears that room's messages. It keeps no unread
// state, loads no log and knows no blocking.
//
// Threads: main thread only.

#include "room/requests/ChatSocketShare.h"

#include <cstdint>
#include <string>

class ChatSocketMessageBase : public ChatSocketShare {
public:
    ~ChatSocketMessageBase() override = default;

    // Nothing when the kind's socket exists already; the flag has no effect.
    void connectSocket(engine::Node* parent, const std::uint8_t& kind, bool browseOnly);
    // Friend, partner, guild, lobby, official, battle wait, invite.
    void disconnectSocketBase();
    void joinRoom(const std::uint8_t& kind);
    // The text goes out as given, but for the quote, the backslash and the
    // control characters, which are escaped: callers put player-chosen names
    // and quest names into it, and the server reads it as a JSON string.
    void emitMessage(const std::uint8_t& kind, const std::uint32_t& fixedWordId, const std::uint32_t& stampId,
        bool bonus, const std::string& message, const VariantMap& imgPostData, bool systemFlg);
    void emitImgPost(const std::uint8_t& kind, const std::string& message, const VariantMap& imgPostData);
    void emitSystemMsg(const std::uint8_t& kind, const std::string& message, const VariantMap& imgPostData);

    void onConnect(Socket* socket) override;

protected:
    ChatSocketMessageBase() = default;
};
