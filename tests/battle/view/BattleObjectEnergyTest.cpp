// The guardian energy panel: its bar and counter following the avatar's
// energy, the summon button open only while the avatar can summon, a tap's
// request to the connection and its 4 s lock, and the drain after the
// summon is ready.

#include "BattleRigTestEnv.h"

#include "battle/view/BattleObjectEnergy.h"

#include "battle/engine/BattleGuardian.h"
#include "battle/engine/BattleSetting.h"

#include "ui/TouchNode.h"

#include "engine/Label.h"

#include "anim/AnimNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using battlerig::BattleRigTestEnv;

// Stands in the digit lists for a placeholder that still has the animation's own picture.
constexpr char kOwn[] = "own";

// Each test works on avatar 30 with a full energy of 200, so a percentage is half the energy
// value. Energy is changed on the avatar and read back from the panel, while the summon requests
// are read from the recorded bus.
class BattleObjectEnergyTest : public BattleRigTestEnv {
protected:
    void SetUp() override
    {
        BattleRigTestEnv::SetUp();
        // 200 energy is full; a summon waits 120 frames.
        BattleSetting::getInstance()->setData(VariantMap { { "avatar", VariantMap { { "energy_max", 200 } } },
            { "guardian_summon", VariantMap { { "wait_time", 120 } } } });
        // The panel's summon request is expected on filter 1, id 0; it has to be listened to
        // before the first tap.
        bus.listen(1, 0, { "ConnectSummonStart" });
        avatar = manager()->getAvatar(30);
    }
    void TearDown() override
    {
        // The settings made in SetUp are dropped here because the base's TearDown does not delete
        // BattleSetting.
        BattleSetting::delInstance();
        BattleRigTestEnv::TearDown();
    }
    // Returns null when the panel cannot be created, so callers assert on it first. The step gives
    // the panel one frame in the scene before a test touches or reads it.
    BattleObjectEnergy* make()
    {
        BattleObjectEnergy* panel = BattleObjectEnergy::create(avatar);
        if (panel != nullptr) {
            panel->setPosition(engine::Vec2(160, 100));
            scene->addChild(panel, 199);
            step();
        }
        return panel;
    }
    // Changes the avatar and not the panel: the panel has to pick the new value up by itself
    // within the one frame that follows.
    void energy(std::uint16_t value)
    {
        avatar->changeEnergy(value);
        step();
    }
    // A tap on the panel, and the frames the button waits for a double tap.
    void tapPanel(BattleObjectEnergy* panel)
    {
        tap(centreOf(panel));
        step(20);
    }
    // What each digit placeholder shows; "own" for the animation's own picture.
    static std::vector<std::string> digits(BattleObjectEnergyPercentage* counter)
    {
        // The result holds the units picture, the tens picture and then the name of the animation
        // section, so 42 reads as digit 2, digit 4, "double".
        std::vector<std::string> shown;
        for (const char* part : { "GardianPercent_52x86.png", "GardianPercent_52x86_2.png" }) {
            anim::AnimNode* node = counter->getAnimNode();
            shown.push_back(node->isPartReplaced(part) ? node->getPartImage(part) : kOwn);
        }
        shown.push_back(counter->getAnimNode()->getCurrentSection());
        return shown;
    }

    BattleAvatar* avatar = nullptr;
};

std::string digit(int d) { return "Num/BattleTension/BattleTension" + std::to_string(d) + ".png"; }

TEST_F(BattleObjectEnergyTest, TheCounterShowsOneDigitTwoDigitsOrMaxAndRepeatsChangeNothing)
{
    BattleObjectEnergy* panel = make();
    ASSERT_NE(panel, nullptr);
    BattleObjectEnergyPercentage* counter = panel->getPercentage();
    struct Case {
        std::uint8_t percent;
        std::vector<std::string> shown;
    };
    // 7 leaves the tens placeholder alone, and anything from 100 up shows 99's digits in the "max"
    // section; 250 shows that a value above 100 is not cut into digits of its own.
    const Case cases[] = {
        { 7, { digit(7), kOwn, "single" } },
        { 42, { digit(2), digit(4), "double" } },
        { 99, { digit(9), digit(9), "double" } },
        { 100, { digit(9), digit(9), "max" } },
        { 250, { digit(9), digit(9), "max" } },
    };
    for (const Case& c : cases) {
        counter->setPercentage(c.percent);
        step(2);
        EXPECT_EQ(digits(counter), c.shown) << int(c.percent);
    }
    // With the history emptied, any entry found below can only come from setting the same 250
    // again.
    counter->getAnimNode()->clearHistory();
    counter->setPercentage(250);
    step(2);
    EXPECT_TRUE(counter->getAnimNode()->getHistory().empty());
}

TEST_F(BattleObjectEnergyTest, TheBarSlidesToTheEnergyAndAFullBarGlowsWithOneSound)
{
    BattleObjectEnergy* panel = make();
    ASSERT_NE(panel, nullptr);
    BattleObjectEnergyGauge* gauge = panel->getGauge();
    energy(100);
    // 100 of 200 energy is 50 percent. The target jumps there at once, while the shown value
    // follows over the next frames.
    EXPECT_FLOAT_EQ(gauge->getTarget(), 50.0f);
    // A quarter of a second in, the bar must be on its way: past 0 but short of 50. After 30 more
    // frames it has arrived.
    step(15);
    EXPECT_GT(gauge->getShown(), 0.0f);
    EXPECT_LT(gauge->getShown(), 50.0f);
    step(30);
    EXPECT_FLOAT_EQ(gauge->getShown(), 50.0f);
    EXPECT_EQ(digits(panel->getPercentage()), (std::vector<std::string> { digit(0), digit(5), "double" }));

    energy(200);
    EXPECT_TRUE(gauge->getMaxEffect()->isVisible());
    EXPECT_TRUE(SoundManager::getInstance()->isPlayingSe("Se/General/Battle/EnergyMax.ogg"));
    // Silenced so that the next check tells whether setting 100 a second time starts the sound
    // again.
    SoundManager::getInstance()->stopSe();
    gauge->setPercentage(100);
    EXPECT_FALSE(SoundManager::getInstance()->isPlayingSe("Se/General/Battle/EnergyMax.ogg"));
    // Below full again: the glow goes.
    gauge->setPercentage(60);
    EXPECT_FALSE(gauge->getMaxEffect()->isVisible());
}

TEST_F(BattleObjectEnergyTest, TwoTapsWithinFourSecondsSendOneSummonAndTheReadySummonDrainsTheBar)
{
    BattleObjectEnergy* panel = make();
    ASSERT_NE(panel, nullptr);
    // Not full: the button does not answer.
    energy(150);
    // 150 of 200 is 75 percent, so the tap must leave no request on the bus.
    tapPanel(panel);
    EXPECT_TRUE(bus.heard.empty());

    energy(200);
    tapPanel(panel);
    // tapPanel lets 20 frames pass after a tap, so this second tap falls well inside the 4 s lock.
    tapPanel(panel);
    EXPECT_EQ(bus.values("ConnectSummonStart@1/0", "summon_avatar_id"), (std::vector<std::string> { "30" }));
    EXPECT_TRUE(panel->isSummonLocked());
    // 240 frames at 60 a second are the 4 s of the lock, counted on top of the frames the taps
    // already used.
    step(240);
    EXPECT_FALSE(panel->isSummonLocked());
    tapPanel(panel);
    EXPECT_EQ(bus.values("ConnectSummonStart@1/0", "summon_avatar_id").size(), 2u);

    // Ready: the button closes and the bar drains over the 2 s wait.
    avatar->emitListenerMyself("AvatarSummonReady");
    EXPECT_FALSE(panel->getSummonButton()->hasTouchListener());
    // The drain starts from a full bar: 60 of the 120 waiting frames leave about half, and 70 more
    // go past the end, where it must rest at exactly 0.
    EXPECT_FLOAT_EQ(panel->getGauge()->getShown(), 100.0f);
    step(60);
    // The tolerance of 2 percent covers a frame or two of difference in when the drain begins; one
    // frame is 100 / 120, about 0.83 percent.
    EXPECT_NEAR(panel->getGauge()->getShown(), 50.0f, 2.0f);
    step(70);
    EXPECT_FLOAT_EQ(panel->getGauge()->getShown(), 0.0f);
    // A summon under way keeps the lock of a later tap past its 4 s.
    avatar->emitListenerMyself("AvatarSummonEnd");
    EXPECT_TRUE(panel->getSummonButton()->hasTouchListener());
    tapPanel(panel);
    avatar->setOverlapState(SubjectOverlapState::Summoning);
    // 260 frames are more than the 240 of the lock, so only the Summoning state can still be
    // holding it.
    step(260);
    EXPECT_TRUE(panel->isSummonLocked());
}

TEST_F(BattleObjectEnergyTest, OnlyAnAvatarWithAGuardianShowsItsLevel)
{
    BattleObjectEnergy* without = make();
    ASSERT_NE(without, nullptr);
    EXPECT_EQ(without->getLevelLabel(), nullptr);
    EXPECT_TRUE(without->getPictureHolder()->getChildren().empty());
    EXPECT_NE(without->getGauge(), nullptr);

    // The guardian is set before the second panel is made, since the level label is looked for on
    // a newly created panel and not on the first one.
    avatar->setGuardian(BattleGuardian::create(
        VariantMap { { "guardian_id", 5 }, { "attr_id", 1 }, { "tribe_id", 1 }, { "lv", 12 } }));
    BattleObjectEnergy* with = make();
    ASSERT_NE(with->getLevelLabel(), nullptr);
    EXPECT_EQ(with->getLevelLabel()->getString(), "12");
}

} // namespace
