// The first battle's pure rules: the sections in which the battle runs, the
// flick windows, the flick lesson's path, where a saved section resumes
// (and that the lesson order resumes where it should), the summon's hit, and
// the co-op battle's agreeing flick and burst.

#include "tutorial/battle/TutorialBattleScript.h"
#include "tutorial/battle/TutorialBattleScene.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

namespace script = TutorialBattleScript;
using Command = script::FlickCommand;

TEST(TutorialBattleScriptTest, OnlyTheOpeningFreeBattlesNextWaveAndClosingLetTheBattleRun)
{
    for (int value = 0; value <= 34; ++value) {
        const auto section = static_cast<TutoSection>(value);
        const bool runs = value == 27 || value == 29 || value == 32 || value == 34;
        EXPECT_EQ(script::battleRuns(section), runs) << value;
    }
}

TEST(TutorialBattleScriptTest, EachFlickLessonAcceptsItsWindowOnly)
{
    struct Case {
        TutoSection section;
        int degrees;
        Command expected;
    };
    const Case cases[] = {
        { TutoSection::WeaponSkill, 0, Command::FirstSkill },
        { TutoSection::WeaponSkill, 50, Command::FirstSkill },
        { TutoSection::WeaponSkill, 51, Command::None },
        { TutoSection::WeaponSkill, 309, Command::None },
        { TutoSection::WeaponSkill, 310, Command::FirstSkill },
        { TutoSection::WeaponSkill, 359, Command::FirstSkill },
        { TutoSection::WeaponSkill, 180, Command::None },
        { TutoSection::ClothesSkill, 129, Command::None },
        { TutoSection::ClothesSkill, 130, Command::SecondSkill },
        { TutoSection::ClothesSkill, 230, Command::SecondSkill },
        { TutoSection::ClothesSkill, 231, Command::None },
        { TutoSection::ClothesSkill, 0, Command::None },
        { TutoSection::GuardChange, 39, Command::None },
        { TutoSection::GuardChange, 40, Command::GuardChange },
        { TutoSection::GuardChange, 140, Command::GuardChange },
        { TutoSection::GuardChange, 141, Command::None },
        { TutoSection::GuardChange, 270, Command::None },
        // Every other section ignores flicks, whatever their direction.
        { TutoSection::UsualAction, 0, Command::None },
        { TutoSection::FlickGuide, 90, Command::None },
        { TutoSection::FreeBattle, 180, Command::None },
        { TutoSection::Opening, 0, Command::None },
        { TutoSection::Closing, 90, Command::None },
    };
    for (const Case& c : cases)
        EXPECT_EQ(script::firstBattleFlick(c.section, c.degrees), c.expected)
            << static_cast<int>(c.section) << " at " << c.degrees;
}

TEST(TutorialBattleScriptTest, TheFlickLessonsPathStartsBesideTheCentreOrTheGivenPoint)
{
    const engine::Rect area(0, 100, 320, 200); // centre (160, 200)
    const script::FlickPath up = script::flickPath(script::Up, engine::Vec2(), area);
    // 50 below the centre, offset by (25, 20), then 100 up.
    EXPECT_EQ(up.start, engine::Vec2(185, 170));
    EXPECT_EQ(up.end, engine::Vec2(185, 270));
    EXPECT_EQ(up.angle, 225);
    // 50 wide (no horizontal travel), 100 high, centred over the slide.
    EXPECT_EQ(up.hole, engine::Rect(160 + 25, 150 + 50, 50, 100));

    const script::FlickPath down = script::flickPath(script::Down, engine::Vec2(), area);
    EXPECT_EQ(down.start, engine::Vec2(185, 270));
    EXPECT_EQ(down.end, engine::Vec2(185, 170));

    const script::FlickPath left = script::flickPath(script::Left, engine::Vec2(100, 80), area);
    EXPECT_EQ(left.start, engine::Vec2(90, 85));
    EXPECT_EQ(left.end, engine::Vec2(-10, 85));
    EXPECT_EQ(left.angle, 135);
    EXPECT_EQ(left.hole, engine::Rect(100 + 50, 55 + 25, 100, 50));

    const script::FlickPath right = script::flickPath(script::Right, engine::Vec2(), area);
    EXPECT_EQ(right.start, engine::Vec2(120, 230));
    EXPECT_EQ(right.end, engine::Vec2(220, 230));

    const script::FlickPath none = script::flickPath(3, engine::Vec2(), area);
    EXPECT_EQ(none.start, engine::Vec2());
    EXPECT_EQ(none.end, engine::Vec2());
    EXPECT_EQ(none.angle, 225);
}

TEST(TutorialBattleScriptTest, ASavedSectionResumesOnTheEntryBeforeIt)
{
    const std::vector<TutoSection> order = TutorialBattleScene::sectionOrder();
    ASSERT_EQ(order.size(), 27u);
    EXPECT_EQ(order.front(), TutoSection::Opening);
    EXPECT_EQ(order.back(), TutoSection::Closing);
    struct Case {
        std::uint8_t saved;
        TutoSection first;
        TutoSection second;
    };
    // The first entry is left passive: the battle's first battle section
    // moves straight into the saved lesson.
    const Case cases[] = {
        { 7, TutoSection::NextWave, TutoSection::MiddleEnemy },
        { 11, TutoSection::FlickGuide, TutoSection::GuardChange },
        { 13, TutoSection::NextWave, TutoSection::BigEnemy },
    };
    for (const Case& c : cases) {
        const std::size_t dropped = script::resumeDrop(order, c.saved);
        ASSERT_LT(dropped + 1, order.size());
        EXPECT_EQ(order[dropped], c.first) << int(c.saved);
        EXPECT_EQ(order[dropped + 1], c.second) << int(c.saved);
    }
    // A section the list lacks leaves only the closing.
    EXPECT_EQ(script::resumeDrop(order, 200), order.size() - 1);
    EXPECT_EQ(script::resumeDrop({}, 7), 0u);
    EXPECT_EQ(script::resumeDrop({ TutoSection::Closing }, 7), 0u);
}

TEST(TutorialBattleScriptTest, TheSummonHitsForMoreThanTheEnemyHasLeft)
{
    EXPECT_EQ(script::summonDamage(0), 1);
    EXPECT_EQ(script::summonDamage(1), 1);
    EXPECT_EQ(script::summonDamage(9), 9);
    EXPECT_EQ(script::summonDamage(10), 11);
    EXPECT_EQ(script::summonDamage(600), 660);
    EXPECT_EQ(
        script::summonDamage(std::numeric_limits<std::uint32_t>::max()), std::numeric_limits<std::int32_t>::max());
}

// The co-op battle: only a leftward flick in the guard-change wait agrees,
// and the burst on the partner takes a fifth of its hit points.
TEST(TutorialBattleScriptTest, TheCoopChangeIsAgreedByALeftFlickInItsWaitAndTheBurstTakesAFifth)
{
    for (int degrees = -10; degrees <= 370; ++degrees) {
        EXPECT_EQ(script::coopChangeAgrees(TutoSection::ChangeWait, degrees), degrees >= 40 && degrees <= 140)
            << degrees;
        for (const TutoSection other : { TutoSection::FlickGuide, TutoSection::ChangeResponce, TutoSection::GuardChange })
            EXPECT_FALSE(script::coopChangeAgrees(other, degrees)) << degrees;
    }
    EXPECT_EQ(script::coopBurstDamage(0), 1);
    EXPECT_EQ(script::coopBurstDamage(4), 1);
    EXPECT_EQ(script::coopBurstDamage(5), 1);
    EXPECT_EQ(script::coopBurstDamage(9), 1);
    EXPECT_EQ(script::coopBurstDamage(10), 2);
    EXPECT_EQ(script::coopBurstDamage(620), 124);
    EXPECT_EQ(script::coopBurstDamage(std::numeric_limits<std::uint32_t>::max()), 858993459);
}

} // namespace
