/*
 * Turns touches into the avatar's commands and keeps the guide's icons in step with the avatar's
 * state. A long hold opens the guide; a flick opens it if needed, starts the effect and runs the
 * command at once, without waiting for the effect to end. The commands check the avatar's state
 * themselves, then emit an event or show a refusal in the balloon. The avatar's events come back
 * through one listener to updateView, which refreshes the guide.
 */
#include "battle/view/BattleCommandLayer.h"

#include "battle/view/BattleCommandGuide.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"

#include "core/MyListener.h"
#include "ui/CommentBalloon.h"

#include "engine/Touch.h"

#include <climits>
#include <cstdio>
#include <string>

namespace {

namespace name = BattleEventName;

// The events after which the guide's icons may change.
constexpr const char* kViewEvents[] = { name::AvatarStatusSp, name::SubjectStateNone, name::SubjectActionEnd,
    name::SubjectSkillEnd, name::SubjectReceiveSkillEffect, name::SubjectReceiveAbilityEffect,
    name::SubjectUpdateAilment, name::AvatarReceiveChangeRequest, name::AvatarReceiveChangeAgree,
    name::AvatarReceiveChangeDisagree, name::AvatarReceiveChangeCancel, name::AvatarSentChangeCancel,
    name::AvatarGuardChange, name::AvatarGuardChangePulse, name::AvatarGuardChangeEnd, name::AvatarChangeSealed,
    name::AvatarChangeSealedEnd, name::SceneWaveEnd };

} // namespace

BattleCommandLayer* BattleCommandLayer::create(BattleAvatar* avatar, const engine::Size& size)
{
    auto* layer = new BattleCommandLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(avatar, size));
}

bool BattleCommandLayer::init(BattleAvatar* avatar, const engine::Size& size)
{
    if (avatar == nullptr || !FlickCommand::init(Up | Down | Left | Right))
        return false;
    m_avatar = avatar;
    m_viewLock = false;
    setName("battle_command");
    setContentSize(size);
    setLongTouchTime(kRecognizeTime);
    m_guide = BattleCommandGuide::create(avatar);
    if (m_guide == nullptr)
        return false;
    addChild(m_guide);
    m_balloon = CommentBalloon::createEmpty();
    if (m_balloon == nullptr)
        return false;
    m_balloon->init(CommentBalloon::Orange, std::string());
    m_balloon->setRemovable(false);
    // As the guide's child the balloon shares the coordinates getBalloonPos returns and is hidden
    // along with the guide.
    m_guide->addChild(m_balloon, INT_MAX);
    // A plain listener, so heard after the avatar's own handlers (registered
    // when it was built): they change the state the icons show. A place in
    // front of them would show each event's state from before it.
    MyListener* listener = MyListener::create(
        BattleRootEmitter::getInstance()->getEmitter(BattleRootEmitter::kFilterAvatar, avatar->getSubjectId()));
    if (listener == nullptr)
        return false;
    // As a child the listener goes away with the layer, which its callbacks hold as a bare
    // pointer.
    addChild(listener);
    for (const char* event : kViewEvents)
        listener->setCallBack(event, [this]() { updateView(); });
    return true;
}

// The mode comes first because setEnebleChange reads it. During an effect the mode and pictures
// change at once, while the two enabling calls wait in the guide's queue.
void BattleCommandLayer::updateView()
{
    if (m_avatar->isOverlapState(SubjectOverlapState::ChangeRequestReceived))
        m_guide->setChangeResponce();
    else
        m_guide->setChangeRequest();
    m_guide->setEnebleChange();
    m_guide->setEnebleSkill();
}

void BattleCommandLayer::playOpenGuide(const engine::Vec2& point)
{
    if (m_guide->isOpen() || m_viewLock)
        return;
    m_guide->setPosition(point);
    updateView();
    m_guide->playOpen();
}

void BattleCommandLayer::playCloseGuide()
{
    if (m_guide->isOpen() && !m_viewLock)
        m_guide->playClose();
}

// Both values travel as text: avatar 42 agreeing sends "42" and "1". A 32-bit id needs at most 11
// characters and the terminator, so 16 bytes are enough.
void BattleCommandLayer::emitSocketChangeResponse(bool agree)
{
    char id[16];
    std::snprintf(id, sizeof id, "%d", static_cast<int>(m_avatar->getSubjectId()));
    BattleRootEmitter::getInstance()->emitListener(name::ConnectChangeResponse,
        VariantMap { { "send_avatar_id", std::string(id) }, { "response", std::string(agree ? "1" : "0") } },
        BattleRootEmitter::kFilterConnect, 0);
}

bool BattleCommandLayer::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    if (!FlickCommand::onTouchBegan(touch, event))
        return false;
    // Every touch is a candidate flick at once; holding it only opens the guide.
    setRecognized(true);
    // Kept in this layer's coordinates for runFlick, which may have to open the guide where the
    // touch began.
    m_touchPoint = convertToNodeSpace(touch->getLocation());
    return true;
}

void BattleCommandLayer::callbackRecognize(const engine::Vec2& point)
{
    if (!m_viewLock)
        playOpenGuide(convertToNodeSpace(point));
}

void BattleCommandLayer::callbackRecognizeEnd()
{
    // playClose ignores a closed guide and queues itself during an effect, so lifting the finger
    // after a flick does not cut the effect short.
    if (!m_viewLock)
        m_guide->playClose();
}

void BattleCommandLayer::callbackFlickUp() { runFlick(Up, m_runUp, &BattleCommandLayer::callbackRunUp); }

void BattleCommandLayer::callbackFlickDown() { runFlick(Down, m_runDown, &BattleCommandLayer::callbackRunDown); }

void BattleCommandLayer::callbackFlickLeft() { runFlick(Left, m_runLeft, &BattleCommandLayer::callbackRunLeft); }

void BattleCommandLayer::callbackFlickRight() { runFlick(Right, m_runRight, &BattleCommandLayer::callbackRunRight); }

// The view lock holds back only the guide: the command or its replacement runs either way. A
// replacement takes the command's place entirely, including its checks and refusals.
void BattleCommandLayer::runFlick(
    std::uint8_t direction, const Callback& replacement, void (BattleCommandLayer::*command)())
{
    playOpenGuide(m_touchPoint);
    if (!m_viewLock) {
        // These are FlickCommand's flags, not the guide's Direction values, so they are mapped one
        // by one.
        switch (direction) {
        case Up:
            m_guide->playUp(nullptr);
            break;
        case Down:
            m_guide->playDown(nullptr);
            break;
        case Left:
            m_guide->playLeft(nullptr);
            break;
        default:
            m_guide->playRight(nullptr);
            break;
        }
    }
    if (replacement) {
        // A copy: the replacement may set another one.
        const Callback run = replacement;
        run();
        return;
    }
    (this->*command)();
}

void BattleCommandLayer::callbackRunUp()
{
    // A flick toward a disabled icon still gets here, so the command has to be checked again.
    if (m_avatar->canCommandFirstSkill()) {
        m_avatar->emitListenerAllAlly(name::SubjectFirstSkill);
        return;
    }
    showRefusal(BattleCommandGuide::DirUp, m_avatar->getCannotFirstSkillReason());
}

void BattleCommandLayer::callbackRunDown()
{
    if (m_avatar->canCommandSecondSkill()) {
        m_avatar->emitListenerAllAlly(name::SubjectSecondSkill);
        return;
    }
    showRefusal(BattleCommandGuide::DirDown, m_avatar->getCannotSecondSkillReason());
}

void BattleCommandLayer::callbackRunLeft() { runChange(true); }

void BattleCommandLayer::callbackRunRight() { runChange(false); }

// Example for a front-row avatar, getGuard false: with no request open, left makes front equal
// towardRear and sends a request, while right only shows the text that it is already in front.
// With a request received, left agrees and right refuses. In the rear row the sides are exchanged.
void BattleCommandLayer::runChange(bool towardRear)
{
    const bool front = !m_avatar->getGuard();
    std::string text;
    if (!m_avatar->canCommandChange()) {
        text = m_avatar->getCannotChangeReason();
    } else if (m_avatar->isOverlapState(SubjectOverlapState::ChangeRequestSent)) {
        text = "交代申請中";
    } else if (m_avatar->isOverlapState(SubjectOverlapState::ChangeRequestReceived)) {
        // Toward the partner's place agrees, the other way refuses.
        const bool agree = front == towardRear;
        m_avatar->emitListenerMyself(agree ? name::AvatarSentChangeAgree : name::AvatarSentChangeDisagree);
        emitSocketChangeResponse(agree);
    } else if (front == towardRear) {
        m_avatar->emitListenerMyself(name::AvatarSentChangeRequest);
        // Set after the event, so a refresh the event causes cannot put the mode back. With the
        // flick's effect running, the wait is queued until it ends.
        m_guide->setChangeWait();
    } else {
        text = front ? "既に前衛です" : "既に後衛です";
    }
    if (!text.empty())
        showRefusal(towardRear ? BattleCommandGuide::DirLeft : BattleCommandGuide::DirRight, text);
}

// One balloon serves every refusal, so its place, text and scale are set anew each time.
void BattleCommandLayer::showRefusal(std::uint8_t guideDirection, const std::string& text)
{
    m_balloon->setPosition(m_guide->getBalloonPos(static_cast<BattleCommandGuide::Direction>(guideDirection)));
    m_balloon->setVisual(text);
    m_balloon->setScale(1.0f);
    m_balloon->playOpen();
}
