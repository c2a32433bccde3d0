// The battle's small panels: the wave strip with its treasure icons and the
// raid panel.

#include "battle/view/BattleOBjectRaid.h"
#include "battle/view/BattleObjectWave.h"

#include "ui/KitTest.h"
#include "ui/TimeAction.h"

#include "data/Define.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

namespace {

// Test numbers for the four grades; SetUp hands the same ones over as constants, so the panels
// recognise them.
constexpr std::uint8_t kRareN = 1, kRareR = 2, kRareSR = 3, kRareUR = 4;

// Both panels read their grades and the raid's player limit from DefineUtil, so the constants are
// set before a test creates either one.
class BattleObjectPanelsTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_RARE_N", kRareN }, { "DEF_RARE_R", kRareR },
            { "DEF_RARE_SR", kRareSR }, { "DEF_RARE_UR", kRareUR }, { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_NUM_MAX", 4 } });
    }
    void TearDown() override
    {
        KitTest::TearDown();
        // Deleted after the base's teardown, so the constants remain available while that runs.
        DefineUtil::delInstance();
    }
    BattleObjectWave* wave(bool hasRareWave)
    {
        BattleObjectWave* strip = BattleObjectWave::create(7, 12, hasRareWave);
        scene->addChild(strip);
        return strip;
    }
};

TEST_F(BattleObjectPanelsTest, TheWaveStripCountsInAFieldOfThreeAndLinesTreasuresUpOverlapping)
{
    BattleObjectWave* strip = wave(false);
    // The wave number is padded to three places after "WAVE ", so 7 takes two extra spaces.
    EXPECT_EQ(strip->getLabel()->getString(), "WAVE   7/12");
    EXPECT_EQ(strip->getContentSize(), engine::Size(155, 17));

    // Read before any icon is added, since this is where the first one has to end up.
    const engine::Vec2 first = strip->getAddPos();
    for (std::uint8_t rarity : { kRareN, kRareR, kRareSR, kRareUR, kRareN, kRareR })
        strip->addTreasureNormal(rarity);
    strip->addTreasureNormal(9); // no grade: no icon
    ASSERT_EQ(strip->getIcons().size(), 6u);
    const float w = strip->getIcons().front()->getContentSize().width;
    step(30); // the jumps end where they began
    EXPECT_FLOAT_EQ(strip->getIcons().front()->getPositionX(), first.x);
    // Six icons leave five gaps, each three quarters of an icon wide: 5 x 0.75 = 3.75 widths, or
    // 75 points for icons 20 wide.
    EXPECT_FLOAT_EQ(strip->getIcons().back()->getPositionX() - first.x, 3.75f * w);
    // The third icon is the SR one and uses a picture from the high rarity set.
    EXPECT_EQ(strip->getIcons()[2]->getTexture()->getPath().find("HighRarity") != std::string::npos, true);

    // Without a rare wave there is no red strip to flip to or to collect on.
    strip->setRareWave();
    // Both rare calls must pass without effect here: no rare mount appears and the normal strip
    // stays visible.
    strip->addTreasureRare();
    EXPECT_EQ(strip->getRareMount(), nullptr);
    EXPECT_TRUE(strip->getMount()->isVisible());
}

TEST_F(BattleObjectPanelsTest, TheRareStripFlipsInAndSettingAWaveFlipsBack)
{
    BattleObjectWave* strip = wave(true);
    ASSERT_NE(strip->getRareMount(), nullptr);
    EXPECT_FALSE(strip->getRareMount()->isVisible());
    strip->setRareWave();
    // Thirty frames are enough for the flip to finish, so the checks see the end state and not a
    // strip half turned.
    step(30);
    EXPECT_FALSE(strip->getMount()->isVisible());
    EXPECT_TRUE(strip->getRareMount()->isVisible());
    // The flip narrows and widens the strip sideways, so a scale of 1 shows that it has opened
    // completely.
    EXPECT_FLOAT_EQ(strip->getRareMount()->getScaleX(), 1);
    EXPECT_EQ(strip->getAddPos(), engine::Vec2(155 * 0.6f, 17 * 0.5f));
    strip->addTreasureRare();
    EXPECT_EQ(strip->getRareMount()->getChildrenCount(), 2u); // label and boss icon
    // A rare treasure goes onto the red strip itself and is not counted among the normal icons.
    EXPECT_TRUE(strip->getIcons().empty());

    // Setting a wave is enough to leave the rare state; there is no separate call for it.
    strip->setWave(8);
    step(30);
    EXPECT_EQ(strip->getState(), BattleObjectWave::State::Normal);
    EXPECT_TRUE(strip->getMount()->isVisible());
    EXPECT_FALSE(strip->getRareMount()->isVisible());
    EXPECT_EQ(strip->getLabel()->getString(), "WAVE   8/12");
}

TEST_F(BattleObjectPanelsTest, TheRaidPanelShowsTheCountAsGivenAndKeepsTheTimeItCountsDown)
{
    BattleOBjectRaid* raid = BattleOBjectRaid::create(5, 90);
    scene->addChild(raid);
    // 5 is more than the limit of 4 and is still shown as it came, without being cut down.
    EXPECT_EQ(raid->getCountLabel()->getString(), "5/4");
    EXPECT_EQ(raid->getContentSize(), engine::Size(115, 17));
    step(65); // a little over one second at 60 frames
    EXPECT_EQ(raid->getTimeLimit(), 89);
    raid->setTimeLimit(30);
    // The new limit has to reach the countdown itself and not only the panel's own getter.
    EXPECT_EQ(raid->getCountdown()->getTimeLimit(), 30);
    // 61 frames hold one full second, so the countdown goes from 30 to 29, which shows that it
    // keeps running after the limit was replaced.
    step(61);
    EXPECT_EQ(raid->getTimeLimit(), 29);
    raid->setjoinPeopleCntNow(2);
    EXPECT_EQ(raid->getJoinPeopleCntNow(), 2);
    EXPECT_EQ(raid->getCountLabel()->getString(), "2/4");
}

} // namespace
