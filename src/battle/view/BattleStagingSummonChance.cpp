/*
 * Runs two prompts off the same wait setting: one loops its motion until a timer runs out, the
 * other plays one motion for each digit. In the countdown, control goes from playNext through the
 * motion's end to playNextImmediate, then by way of update back to playNext, until the count is 0.
 * Both take their own visibility as the sign that they are running, and neither gets past its wait
 * without calls to update.
 */
#include "battle/view/BattleStagingSummonChance.h"

#include "battle/engine/BattleSetting.h"

#include "engine/Director.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr float kFramesPerSecond = 60.0f;
constexpr std::uint8_t kMaxCount = 9;
constexpr char kRippleSmall[] = "Flash/General/Effect/Ripple/2.png";
constexpr char kRippleLarge[] = "Flash/General/Effect/Ripple/3.png";
constexpr char kDigit[] = "Battle/GardianCount/GardianCount_52x86.png";

std::uint16_t waitFrames() { return BattleSetting::getInstance()->getData().guardianSummonWaitTime; }

} // namespace

BattleStagingSummonChance* BattleStagingSummonChance::create()
{
    auto* chance = new BattleStagingSummonChance();
    return engine::autoreleaseIfInitialised(chance, chance->init());
}

bool BattleStagingSummonChance::init()
{
    if (!AnimBase::init(kAnimFile, engine::Director::getInstance()->getContentScaleFactor()))
        return false;
    setMotionPath("");
    setCombolabel("combo", { "start", "repeat" });
    replaceSprite(std::vector<ReplaceData> { { "Battle/TagChance/TagChance_512x512.png", kRippleSmall },
                      { "Battle/TagChance/TagChance_1024x1024.png", kRippleLarge } },
        true);
    setVisible(false);
    return true;
}

void BattleStagingSummonChance::playStart()
{
    if (isVisible())
        return;
    setVisible(true);
    playMotion("combo", RepeatLast, CallbackMap {}, CallbackMap {});
    // The setting is in frames at 60 a second, so 300 frames give 5.0 seconds.
    m_timeLeft = static_cast<float>(waitFrames()) / kFramesPerSecond;
}

void BattleStagingSummonChance::update(float dt)
{
    // At 0 no wait is running; without this return an idle prompt would go on to call stop on
    // every tick.
    if (m_timeLeft <= 0.0f)
        return;
    m_timeLeft -= dt;
    if (m_timeLeft > 0.0f)
        return;
    m_timeLeft = 0.0f;
    if (!m_keepShown)
        stop();
}

void BattleStagingSummonChance::stop()
{
    pauseMotion();
    setVisible(false);
}

BattleStagingSummonCount* BattleStagingSummonCount::create()
{
    auto* count = new BattleStagingSummonCount();
    return engine::autoreleaseIfInitialised(count, count->init());
}

bool BattleStagingSummonCount::init()
{
    if (!AnimBase::init(kAnimFile, engine::Director::getInstance()->getContentScaleFactor()))
        return false;
    setMotionPath("");
    replaceSprite(std::vector<ReplaceData> { { "Battle/GardianCount/GardianCount_512x512.png", kRippleSmall },
                      { "Battle/GardianCount/GardianCount_1024x1024.png", kRippleLarge } },
        true);
    setVisible(false);
    return true;
}

void BattleStagingSummonCount::playStart()
{
    if (isVisible())
        return;
    setVisible(true);
    // Integer division drops the part second: 330 frames give 5, while 720 give 12, cut to 9.
    // Under 60 frames the count is 0 and playNext ends at once, with the end callback run inside
    // this call.
    m_count = static_cast<std::uint8_t>(std::min<int>(waitFrames() / 60, kMaxCount));
    playNext();
}

void BattleStagingSummonCount::playNext()
{
    if (m_count > 0) {
        replaceSprite(kDigit, "Num/BattleTension/BattleTension" + std::to_string(m_count) + ".png", true);
        playMotion("start", Once, AnimCallback {},
            [this](engine::Node*, const std::string&) { playNextImmediate(); });
        return;
    }
    pauseMotion();
    // Hidden before the callback, which may then call playStart; that does nothing while the
    // prompt is shown.
    setVisible(false);
    if (m_endCallback)
        m_endCallback();
}

void BattleStagingSummonCount::playNextImmediate()
{
    pauseMotion();
    // The count is already 0 when stop calls this, and the test keeps the unsigned value from
    // wrapping to 255.
    if (m_count > 0)
        --m_count;
    m_framesToNext = 1;
}

void BattleStagingSummonCount::update(float)
{
    if (m_framesToNext == 0)
        return;
    const bool due = m_framesToNext == 1;
    --m_framesToNext;
    if (due)
        playNext();
}

void BattleStagingSummonCount::stop()
{
    if (m_count > 0) {
        // With the count at 0, the next update takes playNext straight to its end branch, so the
        // end callback runs from there and not inside stop.
        m_count = 0;
        playNextImmediate();
        return;
    }
    pauseMotion();
    setVisible(false);
}
