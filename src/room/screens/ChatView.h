#pragma once

// The chat panel that screens embed at the bottom. Built so far: the strip
// of its log background and the connection of its place's chat kind (the
// lobby's): connecting when the screen has entered while automatic
// connection is on, or at once by setReconnection, and disconnecting when it
// leaves the stage with automatic connection on. The log, tabs, input,
// stamps, unread badges and the chat tutorial come with the full chat view.
//
// Threads: main thread only.

#include "room/data/ChatUtil.h"
#include "room/requests/ChatSocketBase.h"
#include "room/requests/ChatSocketListener.h"

#include "engine/Node.h"

#include <cstdint>

class ChatView final : public engine::Node, public ChatSocketBase, public ChatSocketListener {
public:
    static constexpr float kLogBgHeight = 140;
    static constexpr float kConnectDelay = 0.25f;
    static constexpr const char* kScheculeKeyChatViewConnectStart = "chat_view_connect_start";

    // The layer is the embedding screen's; it parents the connections.
    static ChatView* create(ChatUtil::ChatPlace place, engine::Node* layer, const engine::Vec2& offset, float logHeight);

    void setAutoConnect(bool autoConnect) { m_autoConnect = autoConnect; }
    bool getAutoConnect() const { return m_autoConnect; }
    // Connects the place's chat kind now.
    void setReconnection();
    void disconnectsocket();
    bool getNowTutorialFlg() const { return m_nowTutorialFlg; }
    // The chat kind of the place.
    std::uint8_t getChatKind() const;
    bool isLoaded() const { return m_loaded; }

    // The chat client's hooks.
    std::uint32_t onGetChatParentId(const std::uint8_t& kind) override;
    void onSetNewMessage(const ChatLogData& entry, const std::uint8_t& kind) override;
    void onSetAvatarData(const std::uint32_t& avatarId) override;
    void onSetViewLog(const std::uint8_t& kind) override;
    void onSetUnreadIcon(const std::uint8_t& myMessageFlg) override;
    void onCharSocketJoinFinished() override { }
    void onLoadStart(std::uint8_t kind) override;
    void onLoadEnd(std::uint8_t kind) override;

    void onEnterTransitionDidFinish() override;
    void onExit() override;

private:
    ChatView() = default;
    using Node::init;
    bool init(ChatUtil::ChatPlace place, engine::Node* layer, const engine::Vec2& offset, float logHeight);
    const char* getDumpKind() const override { return "ChatView"; }
    void describe(engine::DumpLine& line) const override;

    bool m_autoConnect { true };
    ChatUtil::ChatPlace m_place { ChatUtil::ChatPlace::Lobby };
    engine::Node* m_layer { nullptr };
    bool m_nowTutorialFlg { false };
    bool m_loaded { false };
};
