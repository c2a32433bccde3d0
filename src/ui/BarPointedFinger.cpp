/*
 * Plays hand motions on a picture while the pointer node itself is moved by actions. createAnim,
 * called from the base's init, keeps the hand in m_hand for play and stopAnim, which do nothing
 * when it is null. The two drag gestures are endless sequences on the pointer that switch the
 * hand's motion at set moments, so a gesture runs on until the node's actions are stopped.
 */
#include "ui/BarPointedFinger.h"

#include "ui/Layout.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

BarPointedFingerAnim* BarPointedFingerAnim::create()
{
    auto* hand = new BarPointedFingerAnim();
    return engine::autoreleaseIfInitialised(hand, hand->initHand());
}

bool BarPointedFingerAnim::initHand()
{
    setCombolabel(kStartRepeat, { "hand_start", "hand_repeat" });
    if (!AnimBase::init(kFile, 1))
        return false;
    playMotion(kStartRepeat, RepeatLast, AnimCallback {}, AnimCallback {});
    return true;
}

BarPointedFinger* BarPointedFinger::create(float angle, float distance)
{
    auto* finger = new BarPointedFinger();
    return engine::autoreleaseIfInitialised(finger, finger->init(angle, distance));
}

engine::Node* BarPointedFinger::createAnim()
{
    // A null answer from here would make the base's init fail, hence the empty node; m_hand stays
    // null then.
    m_hand = BarPointedFingerAnim::create();
    // Without its file the hand still places and moves, unseen.
    return m_hand ? static_cast<engine::Node*>(m_hand) : engine::Node::create();
}

void BarPointedFinger::setAnimState(float angle, float distance, float)
{
    const int whole = placePicture(angle, distance);
    engine::Node* picture = getPicture();
    if (!picture)
        return;
    // At 270 the picture is mirrored and turned by 39; at 90 it is turned by 321, the same as -39,
    // so left and right match as mirror images. 180 itself is not mirrored.
    if (whole > 180) {
        picture->setRotation3D({ 0, 180, 0 });
        picture->setRotation(static_cast<float>(whole - kTurn));
    } else {
        // Undoes the mirroring left by an earlier angle above 180.
        picture->setRotation3D({ 0, 0, 0 });
        picture->setRotation(static_cast<float>(whole + kTurn));
    }
}

void BarPointedFinger::play(const char* motion, AnimBase::RepeatType repeat)
{
    if (m_hand)
        m_hand->playMotion(motion, repeat, AnimBase::AnimCallback {}, AnimBase::AnimCallback {});
}

void BarPointedFinger::playAnim()
{
    play("hand_repeat", AnimBase::RepeatAll);
}

void BarPointedFinger::playAnimStart()
{
    play(BarPointedFingerAnim::kStartRepeat, AnimBase::RepeatLast);
}

void BarPointedFinger::playAnimEnd()
{
    play("hand_end", AnimBase::Once);
}

void BarPointedFinger::stopAnim()
{
    if (m_hand)
        m_hand->pauseMotion();
}

void BarPointedFinger::moveAction(const engine::Vec2& target, float duration)
{
    const engine::Vec2 start = getPosition();
    // Hidden until the sequence's Show runs; with a duration of 1 a round lasts 3 s.
    setVisible(false);
    runAction(engine::RepeatForever::create(engine::Sequence::create(engine::Show::create(),
        engine::CallFunc::create([this] { play("drag_start", AnimBase::Once); }), engine::DelayTime::create(1),
        engine::CallFunc::create([this] { play("drag_repeat", AnimBase::RepeatAll); }),
        engine::MoveTo::create(duration, target), engine::DelayTime::create(0.2f),
        engine::CallFunc::create([this] { play("drag_end", AnimBase::Once); }), engine::DelayTime::create(0.8f),
        engine::Hide::create(), engine::Place::create(start))));
}

void BarPointedFinger::moveActionFadeOut(const engine::Vec2& target, float duration)
{
    const engine::Vec2 start = getPosition();
    // The fade acts on this node, so its opacity has to reach the hand and whatever lies below it.
    Layout::setCascadeOpacityEnabledAllChildren(this, true);
    setVisible(false);
    runAction(engine::RepeatForever::create(engine::Sequence::create(engine::Show::create(),
        engine::CallFunc::create([this] {
            // FadeOut left the opacity at 0 in the round before; Show alone would not bring the
            // hand back.
            setOpacity(255);
            play("drag_start", AnimBase::Once);
        }),
        engine::DelayTime::create(1), engine::CallFunc::create([this] { play("drag_repeat", AnimBase::RepeatAll); }),
        engine::Spawn::create(engine::EaseOut::create(engine::MoveTo::create(duration, target), 1.2f),
            engine::EaseIn::create(engine::FadeOut::create(duration), 2)),
        engine::DelayTime::create(0.3f), engine::Hide::create(), engine::Place::create(start))));
}
