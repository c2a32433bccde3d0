/*
 * Loops the "start" motion, either without a break or in bursts. In repeat mode callbackStart
 * counts the motion's callbacks, then hides the icon and schedules update, which counts down the
 * rest and calls playStart again.
 */
#include "battle/view/BattleAvatarOwnIcon.h"

#include "engine/Director.h"

namespace {

constexpr std::uint8_t kPlaysBeforeRest = 4;
constexpr float kRestSeconds = 1.25f;

} // namespace

BattleAvatarOwnIcon* BattleAvatarOwnIcon::create()
{
    auto* icon = new BattleAvatarOwnIcon();
    return engine::autoreleaseIfInitialised(icon, icon->init());
}

bool BattleAvatarOwnIcon::init()
{
    if (!AnimBase::init("Battle/OwnIcon/OwnIcon.sam", engine::Director::getInstance()->getContentScaleFactor()))
        return false;
    m_repeatMode = false;
    m_burstCount = 0;
    setVisible(false);
    return true;
}

void BattleAvatarOwnIcon::playStart(bool repeat)
{
    // Asking again for the mode already playing leaves the burst count alone; the other mode
    // restarts the motion.
    if (repeat == m_repeatMode && isPlaying())
        return;
    m_burstCount = 0;
    m_repeatMode = repeat;
    // A start during the rest ends it.
    unscheduleUpdate();
    m_restDelay = 0.0f;
    pauseMotion();
    setVisible(true);
    if (m_repeatMode)
        playMotion("start", RepeatAll, AnimCallback {}, [this](engine::Node*, const std::string&) { callbackStart(); });
    else
        playMotion("start", RepeatAll, CallbackMap {}, CallbackMap {});
}

void BattleAvatarOwnIcon::callbackStart()
{
    ++m_burstCount;
    // The count is raised first, so calls 1 to 4 return and the fifth starts the rest.
    if (m_burstCount <= kPlaysBeforeRest)
        return;
    pauseMotion();
    setVisible(false);
    m_restDelay = kRestSeconds;
    scheduleUpdate();
}

void BattleAvatarOwnIcon::update(float dt)
{
    if (m_restDelay > 0.0f)
        m_restDelay -= dt;
    if (m_restDelay <= 0.0f) {
        unscheduleUpdate();
        playStart(m_repeatMode);
    }
}
