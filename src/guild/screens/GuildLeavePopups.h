#pragma once

// Leaving the guild and disbanding it: two warnings (leaving: that the
// guild coins are lost; disbanding: the facilities, then the coins), then
// the request, then an end popup whose close restarts the guild entry.
// While the request runs both buttons (and the back key) are inert; giving
// up on a failed request returns to the lobby.
//
// Threads: main thread only.

#include "ui/NoticePopup.h"

#include "ui/PopupBaseScene.h"

#include <cstdint>

class ConnectBase;
class MyScene;
class PopupBase;

class GuildWarningPopup : public PopupBaseScene {
public:
    enum State : std::uint32_t {
        FirstQuestion = 0,
        SecondQuestion = 1,
        Sending = 2,
    };

    void changeState(std::uint32_t state);
    void callbackYes(engine::Ref* button);
    void callbackNo(engine::Ref* button);
    void connectEnd();
    std::uint32_t getState() const { return m_state; }

protected:
    struct Warning {
        float height;
        const char* text;
        // The text's rise above the frame's middle.
        float rise;
    };
    GuildWarningPopup(const char* title, Warning first, Warning second)
        : m_title(title)
        , m_first(first)
        , m_second(second)
    {
    }
    using PopupBaseScene::init;
    bool init() override;
    virtual ConnectBase* makeRequest() = 0;
    virtual MyScene* makeEnd() = 0;

private:
    bool showQuestion(const Warning& warning);

    const char* m_title;
    Warning m_first;
    Warning m_second;
    std::uint32_t m_state { FirstQuestion };
    PopupBase* m_frame { nullptr };
};

class GuildWithdrawalPopup final : public GuildWarningPopup {
public:
    // Pushable (the running screen behind); none when it cannot be built.
    static MyScene* scene();

private:
    GuildWithdrawalPopup();
    const char* getDumpKind() const override { return "GuildWithdrawalPopup"; }
    ConnectBase* makeRequest() override;
    MyScene* makeEnd() override;
};

class GuildBreakupPopup final : public GuildWarningPopup {
public:
    static MyScene* scene();

private:
    GuildBreakupPopup();
    const char* getDumpKind() const override { return "GuildBreakupPopup"; }
    ConnectBase* makeRequest() override;
    MyScene* makeEnd() override;
};

// The end notices: their close restarts the guild entry, once.
class GuildLeaveEndPopup : public NoticePopup {
public:
    void callbackYes(engine::Ref* button) override;

protected:
    GuildLeaveEndPopup() = default;
    using PopupBaseScene::init;

private:
    bool m_closed { false };
};

class GuildWithdrawalEndPopup final : public GuildLeaveEndPopup {
public:
    static MyScene* scene();

private:
    GuildWithdrawalEndPopup() = default;
    const char* getDumpKind() const override { return "GuildWithdrawalEndPopup"; }
};

class GuildBreakupEndPopup final : public GuildLeaveEndPopup {
public:
    static MyScene* scene();

private:
    GuildBreakupEndPopup() = default;
    const char* getDumpKind() const override { return "GuildBreakupEndPopup"; }
};
