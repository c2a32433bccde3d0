/*
 * Plays the title banners as sections of one animation and reports the end of those the battle
 * waits for. init loads the animation, sounds and fixed pictures once; the set methods then swap
 * digits or boss pictures into placeholders before a section runs. Every banner goes through play,
 * which shows the node and starts sound and section together. The start, wave and boss banners
 * come back through a callback into endBanner, which emits the event and then hides the node,
 * while victory and game over send nothing.
 */
#include "battle/view/BattleStagingDirection.h"

#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleQuest.h"
#include "battle/engine/BattleRootEmitter.h"

#include "core/SoundManager.h"
#include "core/Str.h"

#include "engine/Director.h"
#include "engine/TextureCache.h"

#include <string>
#include <vector>

namespace {

constexpr char kFile[] = "Battle/Direction/Direction.sam";
// The placeholders are named by their path from the animation folder.
constexpr char kNowTens[] = "Battle/Direction/Direction_52x86.png";
constexpr char kNowUnits[] = "Battle/Direction/Direction_52x86_2.png";
constexpr char kMaxFirst[] = "Battle/Direction/Direction_52x86_3.png";
constexpr char kMaxSecond[] = "Battle/Direction/Direction_52x86_4.png";
constexpr const char* kBossParts[] = { "Battle/Direction/Direction_258x258.png",
    "Battle/Direction/Direction_258x258_2.png", "Battle/Direction/Direction_258x258_3.png",
    "Battle/Direction/Direction_367x93.png" };
constexpr const char* kRareImages[] = { "Flash/Battle/Direction/1.png", "Flash/Battle/Direction/2.png",
    "Flash/Battle/Direction/3.png", "Flash/Battle/Direction/4.png" };
constexpr int kFireworks = 19;

constexpr char kStartSe[] = "Se/General/Battle/BattleStart.ogg";
constexpr char kWaveSe[] = "Se/Avatar/Battle/WaveSwitch.ogg";
constexpr char kBossSe[] = "Se/Avatar/Battle/BossWarning.ogg";
constexpr char kLoseSe[] = "Jingle/General/Lose.ogg";
constexpr char kWinSe[] = "Jingle/General/Win.ogg";

// The controller's channel, and the battle world's with it.
constexpr std::uint16_t kMaskController = 4;
constexpr std::uint16_t kMaskWorldAndController = 128 | 4;

std::string digitImage(const std::string& digit) { return "Num/BattleTension/BattleTension" + digit + ".png"; }

// Units first; a number of more than two digits shows its last two.
std::vector<std::string> twoDigits(std::uint16_t number)
{
    const Str::StringList digits = Str::splitNumStr(number);
    return { digitImage(digits.front()), digits.size() >= 2 ? digitImage(digits[1]) : std::string() };
}

} // namespace

BattleStagingDirection* BattleStagingDirection::create(BattleQuest* quest, BattleCharacter* world)
{
    auto* direction = new BattleStagingDirection();
    return engine::autoreleaseIfInitialised(direction, direction->init(quest, world));
}

bool BattleStagingDirection::init(BattleQuest* quest, BattleCharacter* world)
{
    if (quest == nullptr || world == nullptr
        || !AnimBase::init(kFile, engine::Director::getInstance()->getContentScaleFactor()))
        return false;
    // Set before the first replaceSprite, which setMaxWave makes below, because the placeholder
    // names carry their whole path.
    setMotionPath("");
    m_quest = quest;
    m_world = world;
    setVisible(false);
    setMaxWave(quest->getWave());
    // The rare pictures enter the texture cache now, and only when a rare wave exists, so that
    // setRareBoss finds them there in mid-battle.
    if (world->isExistsRareWave())
        for (const char* image : kRareImages)
            engine::TextureCache::getInstance()->addImage(image);
    SoundManager* sounds = SoundManager::getInstance();
    // Loaded ahead because play starts a sound in the same step as its section.
    for (const char* sound : { kStartSe, kWaveSe, kBossSe, kLoseSe, kWinSe })
        sounds->loadSe(sound);
    std::vector<ReplaceData> fixed;
    for (int n = 1; n <= kFireworks; ++n) {
        // The first placeholder carries no number and the others run from _2 to _19, while the
        // pictures count from 1: n = 1 pairs Direction_256x256.png with Fireworks/1.png, n = 2
        // pairs Direction_256x256_2.png with Fireworks/2.png.
        const std::string part = n == 1 ? std::string("Battle/Direction/Direction_256x256.png")
                                        : "Battle/Direction/Direction_256x256_" + std::to_string(n) + ".png";
        fixed.push_back({ part, "Flash/General/Fireworks/" + std::to_string(n) + ".png" });
    }
    fixed.push_back({ "Battle/Direction/Direction_512x512.png", "Flash/General/Effect/Ripple/2.png" });
    fixed.push_back({ "Battle/Direction/Direction_1024x1024.png", "Flash/General/Effect/Ripple/3.png" });
    replaceSprite(fixed, true);
    return true;
}

void BattleStagingDirection::setMaxWave(std::uint16_t waves)
{
    // Fills from the left, so the leading digit goes first: 5 puts 5 in the first placeholder, and
    // 12, split into 2 and 1, puts 1 in the first and 2 in the second.
    const std::vector<std::string> digits = twoDigits(waves);
    if (digits[1].empty())
        replaceSprite(std::vector<ReplaceData> { { kMaxFirst, digits[0] }, { kMaxSecond, "" } }, true);
    else
        replaceSprite(std::vector<ReplaceData> { { kMaxFirst, digits[1] }, { kMaxSecond, digits[0] } }, true);
}

void BattleStagingDirection::setNowWave(std::uint16_t wave)
{
    // Fills from the right, unlike the maximum: the units placeholder takes the last digit in both
    // cases. 5 gives it 5; 12 gives it 2 and puts 1 in the tens.
    const std::vector<std::string> digits = twoDigits(wave);
    if (digits[1].empty())
        replaceSprite(std::vector<ReplaceData> { { kNowTens, "" }, { kNowUnits, digits[0] } }, true);
    else
        replaceSprite(std::vector<ReplaceData> { { kNowTens, digits[1] }, { kNowUnits, digits[0] } }, true);
}

void BattleStagingDirection::setBoss()
{
    // Covers the same four parts as setRareBoss, so whichever of the two ran last decides the look
    // of the boss section.
    std::vector<ReplaceData> own;
    for (const char* part : kBossParts)
        own.push_back({ part, "" });
    replaceSprite(own, true);
}

void BattleStagingDirection::setRareBoss()
{
    std::vector<ReplaceData> rare;
    // Parts and pictures are paired by index, so both arrays must keep the same length and order.
    for (std::size_t i = 0; i < std::size(kBossParts); ++i)
        rare.push_back({ kBossParts[i], kRareImages[i] });
    replaceSprite(rare, true);
}

void BattleStagingDirection::play(
    const char* section, const char* sound, bool stays, void (BattleStagingDirection::*end)())
{
    setVisible(true);
    SoundManager::getInstance()->playSe(sound);
    // A staying banner returns before end is used, which is why its callers may pass nullptr; with
    // stays false, end must be a real method.
    if (stays) {
        playMotion(section, RepeatLast, AnimCallback {});
        return;
    }
    playMotion(section, Once, AnimCallback {}, [this, end](engine::Node*, const std::string&) { (this->*end)(); });
}

void BattleStagingDirection::playMotionStart()
{
    play("start", kStartSe, false, &BattleStagingDirection::callbackQuestStartEnd);
}

// Does not set the wave number: setNowWave has to run first for the banner to show the current
// one.
void BattleStagingDirection::playMotionWave() { play("wave", kWaveSe, false, &BattleStagingDirection::callbackWaveEnd); }

void BattleStagingDirection::playMotionBoss()
{
    // Swapped before play, so the section shows the right pictures from its first frame.
    setBoss();
    play("boss", kBossSe, false, &BattleStagingDirection::callbackWaveEnd);
}

void BattleStagingDirection::playMotionRareBoss()
{
    setRareBoss();
    play("boss", kBossSe, false, &BattleStagingDirection::callbackWaveEnd);
}

void BattleStagingDirection::playMotionClear() { play("win", kWinSe, true, nullptr); }

void BattleStagingDirection::playMotionGameOver() { play("gameover", kLoseSe, true, nullptr); }

void BattleStagingDirection::callbackQuestStartEnd()
{
    // The quest start goes to both channels, 128 | 4 = 132, whereas the end of a wave goes to the
    // controller's 4 alone.
    endBanner(BattleEventName::StagingDirectionQuestStartEnd, kMaskWorldAndController);
}

// Both boss banners end here too, so listeners get the same event for a wave and for a boss.
void BattleStagingDirection::callbackWaveEnd() { endBanner(BattleEventName::StagingDirectionWaveEnd, kMaskController); }

void BattleStagingDirection::endBanner(const char* event, std::uint16_t mask)
{
    // The battle goes on from the event and may drop the scene's hold on this node.
    const engine::RefPtr<BattleStagingDirection> keep(this);
    // Listeners run while the banner is still visible; the two calls after this one touch the node
    // again and so depend on keep.
    BattleRootEmitter::getInstance()->emitListener(event, VariantMap {}, mask, 0);
    setVisible(false);
    pauseMotion();
}
