#pragma once

// Delivers a confirmed invitation: the friend teaser first (always sent, so
// that the server hears of the invitation), then one system message with the
// invitation parameters into each chosen chat, one chat after another, over
// that chat's namespace; then the result popup. A waiting layer blocks the
// screen meanwhile. A failed teaser request leads to the lobby.
//
// A chat counts as reached only when its own post comes back (a system line
// of the own avatar with the text sent): another member's line in the room
// moves nothing on. A chat whose room cannot be joined, or whose echo does
// not come within kChatWaitSeconds, is given up and the next one tried, so
// the sequence never waits for ever; the result lists only the chats
// reached (and the friends, whom the teaser told).
//
// Threads: main thread only.

#include "room/requests/ChatSocketListener.h"
#include "room/requests/ChatSocketMessageBase.h"
#include "quest/screens/QuestLayerPopup.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QuestInviteSelectConnectPopup final : public QuestLayerPopup,
                                            public ChatSocketMessageBase,
                                            public ChatSocketListener {
public:
    static constexpr float kChatWaitSeconds = 10;
    static constexpr const char* kChatWaitKey = "chat_wait";
    static constexpr const char* kEndSceneKey = "end_scene";

    static QuestInviteSelectConnectPopup* addNowScene(engine::Node* layer, const std::string& message,
        std::uint8_t questKind, const std::map<std::uint8_t, bool>& chats, const std::vector<std::uint32_t>& friends,
        const VariantMap& parameters, std::function<void()> completion);

    // The teaser's success: the first chat, or the end when none was chosen.
    void connectStart();
    void msgSendStart();
    void endScene();

    std::uint32_t onGetChatParentId(const std::uint8_t& kind) override;
    void onSetNewMessage(const ChatLogData& entry, const std::uint8_t& kind) override;
    void onCharSocketJoinFinished() override;
    void onLoadStart(std::uint8_t) override { }
    void onLoadEnd(std::uint8_t) override { }

    void onEnter() override;
    void onExit() override;

    // The chats whose own post came back, in visiting order.
    const std::map<std::uint8_t, bool>& getReachedChats() const { return m_reached; }

private:
    QuestInviteSelectConnectPopup() = default;
    using PopupBaseScene::init;
    bool init(const std::string& message, std::uint8_t questKind, const std::map<std::uint8_t, bool>& chats,
        const std::vector<std::uint32_t>& friends, const VariantMap& parameters, std::function<void()> completion);
    const char* getDumpKind() const override { return "QuestInviteSelectConnectPopup"; }
    // The chat being visited; 0 past the last.
    std::uint8_t currentKind() const;
    // The current chat is done (reached or given up): the next, or the end.
    void nextChat();
    void retreat();

    std::string m_message;
    std::uint8_t m_questKind { 0 };
    std::map<std::uint8_t, bool> m_chats;
    std::vector<std::uint32_t> m_friends;
    VariantMap m_parameters;
    std::function<void()> m_completion;
    std::uint8_t m_sendIndex { 0 };
    std::uint8_t m_echoCount { 0 };
    bool m_posted { false };
    bool m_started { false };
    bool m_ended { false };
    std::map<std::uint8_t, bool> m_reached;
};

// Where the invitation went: the chats reached, and the number of friends.
// "閉じる" runs the completion callback, then removes the popup.
class QuestInviteSelectEndPopup final : public QuestLayerPopup {
public:
    static QuestInviteSelectEndPopup* addNowScene(engine::Node* layer, std::uint8_t questKind,
        const std::map<std::uint8_t, bool>& chats, const std::vector<std::uint32_t>& friends,
        std::function<void()> completion);

    // The lines, in the map's order, then the friends' line.
    static std::vector<std::string> makeLines(
        const std::map<std::uint8_t, bool>& chats, const std::vector<std::uint32_t>& friends);
    static float frameHeight(std::size_t lines) { return 220 + (static_cast<float>(lines) - 1) * 16; }

    void callbackClose(engine::Ref* button) override;

private:
    QuestInviteSelectEndPopup() = default;
    using PopupBaseScene::init;
    bool init(const std::map<std::uint8_t, bool>& chats, const std::vector<std::uint32_t>& friends,
        std::function<void()> completion);
    const char* getDumpKind() const override { return "QuestInviteSelectEndPopup"; }

    std::function<void()> m_completion;
};
