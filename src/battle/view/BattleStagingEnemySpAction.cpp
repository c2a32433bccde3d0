/*
 * Runs two pooled effects for enemy actions: a looping pulse that is started and stopped from
 * outside, and a banner that plays one announcement and hides itself. Each loads its animation
 * once and keeps it for later uses. The banner's three play calls share one sprite and one path,
 * differing only in image and combined motion.
 */
#include "battle/view/BattleStagingEnemySpAction.h"

#include "engine/Director.h"

namespace {

constexpr char kComboBurst[] = "combo_burst";
constexpr char kComboStamp[] = "combo_stamp";
constexpr char kComboPulse[] = "combo_pulse";

float contentScale() { return engine::Director::getInstance()->getContentScaleFactor(); }

} // namespace

bool BattleStagingEnemyPulse::init()
{
    // Keeps the animation and its settings when the pool hands the object out again.
    if (getCreatedFlg())
        return true;
    if (!AnimBase::init("Battle/Noradenpa/Noradenpa.sam", contentScale()))
        return false;
    setMotionPath("");
    return true;
}

void BattleStagingEnemyPulse::playStart()
{
    // Takes back the flag that playStop sets, so a stopped pulse can be started again.
    setRemoveFlg(false);
    setVisible(true);
    playMotion("start", RepeatAll, AnimCallback {}, AnimCallback {});
}

void BattleStagingEnemyPulse::playStop()
{
    pauseMotion();
    setVisible(false);
    setRemoveFlg(true);
}

bool BattleStagingEnemySpAction::init()
{
    if (getCreatedFlg())
        return true;
    if (!AnimBase::init("Battle/EnemyAction/EnemyAction.sam", contentScale()))
        return false;
    // The placeholders are named by their path from the animation folder.
    setMotionPath("");
    setVisible(false);
    // The repeat section stands twice, so it plays twice.
    setCombolabel(kComboBurst, { "burst_start", "burst_repeat", "burst_repeat", "burst_end" });
    // The names of these combined motions are what playBanner hands to playMotion, so each must be
    // set here before its first play.
    setCombolabel(kComboStamp, { "stamp_start", "stamp_repeat", "stamp_repeat", "stamp_end" });
    setCombolabel(kComboPulse, { "denpa_start", "denpa_repeat", "denpa_repeat", "denpa_end" });
    return true;
}

void BattleStagingEnemySpAction::playBurst() { playBanner(kComboBurst, "Flash/Battle/EnemyAction/EnemyActionBurst.png"); }

void BattleStagingEnemySpAction::playStamp() { playBanner(kComboStamp, "Flash/Battle/EnemyAction/EnemyActionStamp.png"); }

void BattleStagingEnemySpAction::playPulse() { playBanner(kComboPulse, "Flash/Battle/EnemyAction/EnemyActionPulse.png"); }

// All three actions draw on the same sprite, so the image is swapped at every play, before the
// motion starts.
void BattleStagingEnemySpAction::playBanner(const char* motion, const char* image)
{
    setVisible(true);
    // A missing image puts the animation's own back.
    replaceSprite(kBannerSprite, image, true);
    playMotion(motion, Once, AnimCallback {}, [this](engine::Node*, const std::string&) { callbackHide(); });
}

// Sets no remove flag, so the banner stays a child of the rig and can play again.
void BattleStagingEnemySpAction::callbackHide()
{
    pauseMotion();
    setVisible(false);
}
