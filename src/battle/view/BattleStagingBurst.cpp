/*
 * Three prompts tied to an enemy's burst, and the burst effect itself. The prompts share one base:
 * startPrompt notes the enemy and runs an opening section followed by a repeating one, endPrompt
 * plays the closing section, and its callback hides the node for the next use. The target prompt
 * closes by itself, and the defence prompt can finish with a success or failure picture instead.
 * The burst effect plays once and then asks to be removed, so that its pool gets it back.
 */
#include "battle/view/BattleStagingBurst.h"

#include "engine/Director.h"

#include <map>
#include <string>

namespace {

// Name under which initPrompt joins the "start" and "repeat" sections, so that one playMotion call
// runs both.
constexpr char kComboStart[] = "combo_start";
constexpr char kHandImage[] = "Parts/General/HandIndexFinger.png";
constexpr char kRippleSmall[] = "Flash/General/Effect/Ripple/2.png";
constexpr char kRippleLarge[] = "Flash/General/Effect/Ripple/3.png";
// Picture in the defence animation that playOutcome swaps for the result; init leaves it out of
// its replacements.
constexpr char kOutcomePlaceholder[] = "Battle/BurstDefense/BurstDefense_171x27.png";

// Brings a design factor to the director's content scale: 1.2 at a content scale of 2 gives 2.4.
float loaderScale(float factor) { return engine::Director::getInstance()->getContentScaleFactor() * factor; }

} // namespace

bool BattleStagingBurstPromptBase::initPrompt(
    const std::string& file, bool hidden, const std::map<std::string, std::string>& images)
{
    if (!AnimBase::init(file, loaderScale(1.2f)))
        return false;
    // The placeholders are named by their path from the animation folder.
    setMotionPath("");
    setVisible(!hidden);
    // Must be registered before startPrompt, which plays the sections by this joint name.
    setCombolabel(kComboStart, { "start", "repeat" });
    // The target prompt passes no replacements and keeps the pictures of its animation file.
    if (!images.empty())
        replaceSprite(images, true);
    return true;
}

void BattleStagingBurstPromptBase::startPrompt(std::uint8_t enemyId, const AnimCallback& loopEnd)
{
    // Kept after the prompt is hidden, so until the next start it still names the last enemy.
    m_enemyId = enemyId;
    setVisible(true);
    playMotion(kComboStart, RepeatLast, AnimCallback {}, loopEnd);
}

void BattleStagingBurstPromptBase::endPrompt()
{
    // Makes the node visible first, so ending a prompt that was already hidden shows its closing
    // section.
    setVisible(true);
    playMotion("end", Once, AnimCallback {}, [this](engine::Node*, const std::string&) { hidePrompt(); });
}

void BattleStagingBurstPromptBase::hidePrompt()
{
    pauseMotion();
    setVisible(false);
}

BattleStagingBurstTarget* BattleStagingBurstTarget::create()
{
    auto* target = new BattleStagingBurstTarget();
    return engine::autoreleaseIfInitialised(target, target->init());
}

bool BattleStagingBurstTarget::init() { return initPrompt(kAnimFile, true, {}); }

void BattleStagingBurstTarget::playStart(std::uint8_t enemyId)
{
    // Reset before the motion starts, because callbackLoop counts from here.
    m_loopCount = 0;
    startPrompt(enemyId, [this](engine::Node*, const std::string&) { callbackLoop(); });
}

void BattleStagingBurstTarget::callbackLoop()
{
    ++m_loopCount;
    // The first report raises the count from 0 to 1 and so already starts "end"; the target goes
    // away without a call to playEnd.
    if (m_loopCount != 0)
        playMotion("end", Once, AnimCallback {}, [this](engine::Node*, const std::string&) { callbackHide(); });
}

void BattleStagingBurstTarget::playEnd() { endPrompt(); }

void BattleStagingBurstTarget::callbackHide() { hidePrompt(); }

BattleStagingBurstWarning* BattleStagingBurstWarning::create()
{
    auto* warning = new BattleStagingBurstWarning();
    return engine::autoreleaseIfInitialised(warning, warning->init());
}

bool BattleStagingBurstWarning::init()
{
    // Unlike the other two prompts this one is visible from creation, before playStart.
    return initPrompt(kAnimFile, false,
        { { "Battle/BurstWarning/BurstWarning_59x56.png", kHandImage },
            { "Battle/BurstWarning/BurstWarning_126x90.png", "Flash/Battle/BurstWarning/WarningButton.png" },
            { "Battle/BurstWarning/BurstWarning_512x512.png", kRippleSmall }, { "Battle/BurstWarning/BurstWarning_1024x1024.png", kRippleLarge } });
}

// Without a loop callback nothing in the motion ends it; it stays until playEnd closes it or
// callbackEnd hides it at once.
void BattleStagingBurstWarning::playStart(std::uint8_t enemyId) { startPrompt(enemyId, AnimCallback {}); }

void BattleStagingBurstWarning::playEnd() { endPrompt(); }

void BattleStagingBurstWarning::callbackEnd() { hidePrompt(); }

BattleStagingBurstDefence* BattleStagingBurstDefence::create()
{
    auto* defence = new BattleStagingBurstDefence();
    return engine::autoreleaseIfInitialised(defence, defence->init());
}

bool BattleStagingBurstDefence::init()
{
    return initPrompt(kAnimFile, true,
        { { "Battle/BurstDefense/BurstDefense_59x56.png", kHandImage },
            { "Battle/BurstDefense/BurstDefense_79x88.png", "Flash/Battle/BurstDefense/BurstDefense.png" },
            { "Battle/BurstDefense/BurstDefense_512x512.png", kRippleSmall }, { "Battle/BurstDefense/BurstDefense_1024x1024.png", kRippleLarge } });
}

void BattleStagingBurstDefence::playDefence(std::uint8_t enemyId) { startPrompt(enemyId, AnimCallback {}); }

void BattleStagingBurstDefence::playOutcome(const char* image)
{
    setVisible(true);
    // Swapped before the section plays, so the result's own picture is on show from its start.
    // Success and failure run the same section and differ in this picture alone.
    replaceSprite(kOutcomePlaceholder, image, false);
    // The section is named so in the animation file.
    playMotion("succsss", Once, AnimCallback {}, [this](engine::Node*, const std::string&) { callbackHide(); });
}

void BattleStagingBurstDefence::playSuccess() { playOutcome("Flash/Battle/BurstDefense/DefenseSuccess.png"); }

void BattleStagingBurstDefence::playFailure() { playOutcome("Flash/Battle/BurstDefense/DefenseFaild.png"); }

void BattleStagingBurstDefence::playEnd() { endPrompt(); }

void BattleStagingBurstDefence::callbackHide() { hidePrompt(); }

bool BattleStagingBurstEffect::init()
{
    // An effect already marked as created keeps its loaded animation, so calling init again costs
    // nothing and still succeeds.
    if (getCreatedFlg())
        return true;
    if (!AnimBase::init("Battle/Effect/Burst/Burst.sam", loaderScale(2.0f)))
        return false;
    // The placeholders are named by their path from the animation folder.
    setMotionPath("");
    setVisible(false);
    // Anchored at the bottom centre, so the position given to the effect is the foot of the burst.
    setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    replaceSprite(std::map<std::string, std::string> { { "Battle/Effect/Burst/Burst_280x400.png", "Flash/Battle/Effect/Burst/1.png" },
                      { "Battle/Effect/Burst/Burst_280x400_2.png", "Flash/Battle/Effect/Burst/2.png" },
                      { "Battle/Effect/Burst/Burst_280x400_3.png", "Flash/Battle/Effect/Burst/3.png" },
                      { "Battle/Effect/Burst/Burst_280x400_4.png", "Flash/Battle/Effect/Burst/4.png" },
                      { "Battle/Effect/Burst/Burst_280x400_5.png", "Flash/Battle/Effect/Burst/5.png" },
                      { "Battle/Effect/Burst/Burst_280x400_6.png", "Flash/Battle/Effect/Burst/6.png" } },
        true);
    return true;
}

void BattleStagingBurstEffect::playStart()
{
    // callbackEnd left the flag raised after the previous play; a reused effect has to start with
    // it lowered or it would begin already marked for removal.
    setRemoveFlg(false);
    setVisible(true);
    playMotion("burst", Once, AnimCallback {}, [this](engine::Node*, const std::string&) { callbackEnd(); });
}

void BattleStagingBurstEffect::callbackEnd()
{
    setVisible(false);
    // AnimBase stops the motion and detaches the node as this section-end
    // callback returns; a pause here would count as a new motion and keep
    // it attached, so the pool would never get it back.
    setRemoveFlg(true);
}
