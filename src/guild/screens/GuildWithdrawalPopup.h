#pragma once

// Leaving the guild: two questions (the second warns that the guild coins
// are lost), then the request, then GuildWithdrawalEndPopup, whose close
// restarts the guild entry. While the request runs both buttons are inert;
// giving up on a failed request returns to the lobby.
//
// Threads: main thread only.

#include "ui/NoticePopup.h"

#include "ui/PopupBaseScene.h"

#include <cstdint>

class MyScene;
class PopupBase;

class GuildWithdrawalPopup final : public PopupBaseScene {
public:
    enum State : std::uint32_t {
        FirstQuestion = 0,
        SecondQuestion = 1,
        Sending = 2,
    };

    // Pushable (the running screen behind); none when it cannot be built.
    static MyScene* scene();

    void changeState(std::uint32_t state);
    void callbackYes(engine::Ref* button);
    void callbackNo(engine::Ref* button);
    void connectEnd();
    std::uint32_t getState() const { return m_state; }

private:
    GuildWithdrawalPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "GuildWithdrawalPopup"; }
    bool showQuestion(float height, const char* text, float textRise);

    std::uint32_t m_state { FirstQuestion };
    PopupBase* m_frame { nullptr };
};

class GuildWithdrawalEndPopup final : public NoticePopup {
public:
    static MyScene* scene();
    void callbackYes(engine::Ref* button) override;

private:
    GuildWithdrawalEndPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "GuildWithdrawalEndPopup"; }
    bool m_closed { false };
};
