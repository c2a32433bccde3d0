#pragma once

// The host's question when the party's means of attack are poor (only the
// guardian call, only the companions' skills, or both) or missing. "はい"
// answers true and closes. "いいえ" (and "閉じる" when there is no means of
// attack) tells the party through the waiting-room chat that the start was
// cancelled, and closes with false once the chat has echoed the own notice.
//
// Only the own notice's echo closes it: a member's chat line arriving
// meanwhile must not answer the host's question. Without a joined chat, or
// when no echo comes within kEchoWaitSeconds, it closes with false all the
// same, so the host is never stuck behind it.
//
// Threads: main thread only.

#include "room/requests/ChatSocketListener.h"
#include "room/requests/ChatSocketMessageBase.h"
#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <string>

class QuestCheckDeparturePopup final : public PopupBaseScene,
                                       public ChatSocketMessageBase,
                                       public ChatSocketListener {
public:
    static constexpr float kWidth = 300;
    static constexpr float kQuestionHeight = 260;
    static constexpr float kNoticeHeight = 220;
    static constexpr float kTextSize = 12;
    static constexpr float kEchoWaitSeconds = 5;
    static constexpr const char* kEchoWaitKey = "check_departure_echo";
    static constexpr const char* kCancelMessage = "攻撃手段が少なかったため#n開始をキャンセルしました";
    static constexpr const char* kNotStartMessage = "攻撃手段がありません#n準備をやり直してください";

    // Pushable (quest music, the running screen behind); null for the start
    // state, which asks nothing, or when the popup cannot be made. The flag
    // must outlive the popup.
    static MyScene* scene(std::uint8_t departureState, bool* answer);

    void callbackYes(engine::Ref* button);
    // Sends the notice and waits for its echo.
    void callbackNo(engine::Ref* button);
    // Closes with the answer false.
    void close();

    std::uint32_t onGetChatParentId(const std::uint8_t& kind) override;
    void onSetNewMessage(const ChatLogData& entry, const std::uint8_t& kind) override;
    void onCharSocketJoinFinished() override { }
    void onLoadStart(std::uint8_t) override { }
    void onLoadEnd(std::uint8_t) override { }

    void onEnter() override;
    void onExit() override;

private:
    QuestCheckDeparturePopup() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t departureState, bool* answer);
    const char* getDumpKind() const override { return "QuestCheckDeparturePopup"; }
    void addText(engine::Node* base, const std::string& text, float y, bool brackets);
    void finish(bool answer);

    bool* m_answer { nullptr };
    // The notice sent, as its echo reads; empty until one is sent.
    std::string m_sentNotice;
    std::string m_notice;
    bool m_closed { false };
};
