/*
 * Loads two button animations and drives their motions with timers. The cooperation emblem flashes
 * once in init and repeats only after playAnim has been called. The event button stays without a
 * motion until playAnimDelay or playAnim is called.
 */
#include "quest/screens/QuestButtonAnims.h"

#include "engine/Director.h"

namespace {

float contentScale()
{
    return engine::Director::getInstance()->getContentScaleFactor();
}

} // namespace

CooperationButtonAnim* CooperationButtonAnim::create()
{
    auto* anim = new CooperationButtonAnim();
    return engine::autoreleaseIfInitialised(anim, anim->init());
}

bool CooperationButtonAnim::init()
{
    if (!AnimBase::init(kFile, contentScale() * 0.5f))
        return false;
    setVisible(true);
    playMotion(kLight, Once, AnimCallback {});
    return true;
}

void CooperationButtonAnim::playAnim()
{
    schedule([this](float) { playMotion(kLight, Once, AnimCallback {}); }, kInterval, "playAnim");
}

EventButtonAnim* EventButtonAnim::create()
{
    auto* anim = new EventButtonAnim();
    return engine::autoreleaseIfInitialised(anim, anim->init());
}

bool EventButtonAnim::init()
{
    if (!AnimBase::init(kFile, contentScale()))
        return false;
    replaceSprite("EventButton/EventButton_1024x1024.png", "Flash/General/Effect/Ripple/3.png", false);
    replaceSprite("EventButton/EventButton_512x512.png", "Flash/General/Effect/Ripple/2.png", false);
    // Groups the three motions under one name so that playAnim can repeat them as a unit; the
    // group has to exist before kCombo is played.
    setCombolabel(kCombo, { kWait, kSway, kJump });
    return true;
}

void EventButtonAnim::playAnimDelay(float delay)
{
    setVisible(true);
    playMotion(kWait, true, AnimCallback {});
    // With a delay of 3, the wait motion loops for three seconds before playAnim replaces it.
    scheduleOnce([this](float) { playAnim(); }, delay, "playAnim");
}

void EventButtonAnim::playAnim()
{
    setVisible(true);
    playMotion(kCombo, RepeatAll, AnimCallback {});
}
