#pragma once

// The full-screen touch layer through which the player commands the own
// avatar with flicks: up orders the weapon skill, down the clothes skill,
// left and right ask the line partner to change places or answer its
// request. Every touch is a candidate flick from its first moment; held
// still it opens the guide under the finger. A refused command says why in
// a balloon over its icon. A host screen may replace the four commands and
// lock the guide (the command still runs, the guide neither opens nor
// plays).
//
// Threads: main thread only.

#include "battle/view/FlickCommand.h"

#include <functional>

class BattleAvatar;
class BattleCommandGuide;
class CommentBalloon;

class BattleCommandLayer final : public FlickCommand {
public:
    using Callback = std::function<void()>;

    // nullptr without an avatar.
    static BattleCommandLayer* create(BattleAvatar* avatar, const engine::Size& size);

    // At a point of the layer: nothing while open or locked.
    void playOpenGuide(const engine::Vec2& point);
    void playCloseGuide();
    // The guide's icons follow the avatar's state.
    void updateView();
    // "ConnectChangeResponse" to the connection.
    void emitSocketChangeResponse(bool agree);

    bool getViewLock() const { return m_viewLock; }
    void setViewLock(bool lock) { m_viewLock = lock; }
    const Callback& getCallbackRunUp() const { return m_runUp; }
    void setCallbackRunUp(Callback callback) { m_runUp = std::move(callback); }
    const Callback& getCallbackRunDown() const { return m_runDown; }
    void setCallbackRunDown(Callback callback) { m_runDown = std::move(callback); }
    const Callback& getCallbackRunLeft() const { return m_runLeft; }
    void setCallbackRunLeft(Callback callback) { m_runLeft = std::move(callback); }
    const Callback& getCallbackRunRight() const { return m_runRight; }
    void setCallbackRunRight(Callback callback) { m_runRight = std::move(callback); }

    // The default commands.
    void callbackRunUp();
    void callbackRunDown();
    void callbackRunLeft();
    void callbackRunRight();

    BattleAvatar* getAvatar() const { return m_avatar; }
    BattleCommandGuide* getGuide() const { return m_guide; }
    CommentBalloon* getBalloon() const { return m_balloon; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    BattleCommandLayer() = default;
    using FlickCommand::init;
    bool init(BattleAvatar* avatar, const engine::Size& size);
    const char* getDumpKind() const override { return "BattleCommandLayer"; }

    void callbackRecognize(const engine::Vec2& point) override;
    void callbackRecognizeEnd() override;
    void callbackFlickUp() override;
    void callbackFlickDown() override;
    void callbackFlickLeft() override;
    void callbackFlickRight() override;
    // The guide's staging of the direction, then the command or its replacement.
    void runFlick(std::uint8_t direction, const Callback& replacement, void (BattleCommandLayer::*command)());
    // Left and right alike; toward the rear row is left.
    void runChange(bool towardRear);
    void showRefusal(std::uint8_t guideDirection, const std::string& text);

    BattleAvatar* m_avatar { nullptr };
    BattleCommandGuide* m_guide { nullptr };
    engine::Vec2 m_touchPoint;
    CommentBalloon* m_balloon { nullptr };
    bool m_viewLock { false };
    Callback m_runUp;
    Callback m_runDown;
    Callback m_runLeft;
    Callback m_runRight;
};
