#pragma once

// The greeting flow over the greeting screen: the question (one friend with
// his panel, or every friend) with the message to send, picked on a wheel
// and remembered at once; the waiting screen that sends the greeting
// (retry or lobby on a refusal); the outcome, how many were greeted and the
// friend coins earned, whose closing rebuilds the greeting screen.
//
// Threads: main thread only.

#include "friend/data/FriendGreetSetting.h"
#include "friend/requests/FriendGreetConnect.h"
#include "ui/PopupBaseScene.h"
#include "ui/RenderSceneBase.h"

#include <cstdint>
#include <string>
#include <vector>

class DrumRollMenu;

class FriendGreetCheckPopup final : public PopupBaseScene {
public:
    static constexpr float kTextSize = 12;
    static constexpr int kMessageButtonTag = 1;
    static constexpr int kMessageLabelTag = 2;
    static constexpr const char* kWheelName = "greet_wheel";

    // For every friend, or the friend of the row; nothing when the popup
    // cannot be built or the row names no friend.
    static MyScene* scene(bool allFlg, std::size_t row);

    void callbackYes(engine::Ref* sender);
    void callbackNo(engine::Ref* sender);
    // The message wheel over the popup.
    void openWheel();
    // The wheel's outcome: the message at that position (ascending ids) is
    // chosen and remembered.
    void chooseAt(std::size_t position);

    std::uint8_t getMsgId() const { return m_msgId; }
    std::uint32_t getOwnId() const { return m_ownId; }
    std::uint32_t getAvatarId() const { return m_avatarId; }
    std::string getMessageText() const;
    DrumRollMenu* getWheel() const;

private:
    FriendGreetCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(bool allFlg, std::size_t row);
    const char* getDumpKind() const override { return "FriendGreetCheckPopup"; }

    bool m_allFlg { false };
    std::uint8_t m_msgId { 0 };
    std::uint32_t m_ownId { 0 };
    std::uint32_t m_avatarId { 0 };
    FriendGreetSetting::Table m_table;
    engine::Node* m_base { nullptr };
    bool m_answered { false };
};

class FriendGreetConnectScene final : public RenderSceneBase, public FriendGreetConnect {
public:
    static MyScene* scene(std::uint8_t msgId, std::uint32_t ownId, std::uint32_t avatarId, std::uint8_t allFlg);

    void onEnterTransitionDidFinish() override;
    // Sends the greeting (again) with the same arguments.
    void connectGreet();
    void onErrorUpdate(const std::int16_t& code) override;
    void onFinishedUpdate() override;

private:
    FriendGreetConnectScene() = default;
    using RenderSceneBase::init;
    bool init(std::uint8_t msgId, std::uint32_t ownId, std::uint32_t avatarId, std::uint8_t allFlg);
    const char* getDumpKind() const override { return "FriendGreetConnectScene"; }

    std::uint8_t m_msgId { 0 };
    std::uint32_t m_ownId { 0 };
    std::uint32_t m_avatarId { 0 };
    std::uint8_t m_allFlg { 0 };
    bool m_sent { false };
};

class FriendGreetEndPopup final : public PopupBaseScene {
public:
    static constexpr float kTextSize = 12;
    static constexpr engine::Size kSize { 300, 280 };

    static MyScene* scene(bool allFlg);
    // "%d人にあいさつしました" for every friend, else "あいさつしました".
    static std::string greetText(bool allFlg, std::uint8_t greetCnt);
    static std::string pointText(std::int32_t points);

    void callbackClose(engine::Ref* sender);

    const std::string& getText() const { return m_text; }
    const std::string& getPointText() const { return m_pointText; }

private:
    FriendGreetEndPopup() = default;
    using PopupBaseScene::init;
    bool init(bool allFlg);
    const char* getDumpKind() const override { return "FriendGreetEndPopup"; }

    std::string m_text;
    std::string m_pointText;
    bool m_closed { false };
};
