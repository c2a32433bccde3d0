/*
 * Checks the static rules of BattleCommon against tables of inputs and expected results. The
 * attribute rules take their codes from the DefineUtil singleton and the battle speed comes from
 * BattleSetting, so both are global state that a test fills before it calls the rule. The fixture
 * loads the attribute codes ahead of a test and drops both singletons after it, which lets one
 * test swap in its own codes or settings without touching the next.
 */
#include "battle/engine/BattleCommon.h"

#include "battle/engine/BattleSetting.h"
#include "core/Variant.h"
#include "data/Define.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// Attribute codes far from their usual small values, so that a comparison
// with a built-in number instead of the server's constant shows.
constexpr std::uint8_t kNone = 40;
constexpr std::uint8_t kFire = 41;
constexpr std::uint8_t kWater = 42;
constexpr std::uint8_t kWood = 43;
constexpr std::uint8_t kShine = 44;
constexpr std::uint8_t kDark = 45;

class BattleCommonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Six different codes, none of them 0, 1 or 255, so that the table below can use those
        // three as codes no attribute has.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_ATTR_NONE", kNone },
            { "DEF_ATTR_FIRE", kFire }, { "DEF_ATTR_WATER", kWater }, { "DEF_ATTR_WOOD", kWood },
            { "DEF_ATTR_SHINE", kShine }, { "DEF_ATTR_DARK", kDark } });
    }
    void TearDown() override
    {
        // The singletons outlive a test object, so the codes replaced in one test and the speed
        // set in another would leak into later tests without this.
        DefineUtil::delInstance();
        BattleSetting::delInstance();
    }
};

TEST_F(BattleCommonTest, AttributeTable)
{
    // The expected code is 3 for an advantage, 1 for a disadvantage and 2 for neither.
    struct Case {
        std::uint8_t attacker;
        std::uint8_t defender;
        std::uint8_t expected;
    };
    // Fire, water and wood form a ring: fire beats wood, wood beats water, water beats fire. Shine
    // and dark each score 3 against the other, so no 1 exists between them. Codes outside the
    // defines, such as 0 or 255, end at 2.
    const Case cases[] = {
        { kFire, kWood, 3 }, { kFire, kWater, 1 }, { kFire, kFire, 2 }, { kFire, kNone, 2 }, { kFire, kShine, 2 },
        { kWater, kFire, 3 }, { kWater, kWood, 1 }, { kWater, kDark, 2 },
        { kWood, kWater, 3 }, { kWood, kFire, 1 }, { kWood, kWood, 2 },
        { kShine, kDark, 3 }, { kShine, kShine, 2 }, { kShine, kFire, 2 },
        { kDark, kShine, 3 }, { kDark, kDark, 2 }, { kDark, kWater, 2 },
        { kNone, kFire, 2 }, { kNone, kNone, 2 }, { 0, 0, 2 }, { 255, kWood, 2 }, { kFire, 1, 2 },
    };
    for (const Case& c : cases) {
        // The cast to int prints a number; a std::uint8_t would be streamed as a character.
        EXPECT_EQ(BattleCommon::getAttrCompatibility(c.attacker, c.defender), c.expected)
            << int(c.attacker) << " against " << int(c.defender);
    }
}

TEST_F(BattleCommonTest, FirstMatchingAttackerRowDecides)
{
    // A server that gives water and shine fire's code: the fire row answers.
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_ATTR_FIRE", 7 }, { "DEF_ATTR_WATER", 7 },
        { "DEF_ATTR_WOOD", 8 }, { "DEF_ATTR_SHINE", 7 }, { "DEF_ATTR_DARK", 9 } });
    // Fire against wood is 3; the water row, which has the same code, would have said 1.
    EXPECT_EQ(BattleCommon::getAttrCompatibility(7, 8), 3);
    // The fire row knows nothing of dark and answers 2. Going on to the shine row would have given
    // 3, so a matched attacker row ends the search.
    EXPECT_EQ(BattleCommon::getAttrCompatibility(7, 9), 2);
    // Wood's weak point (water, 7) is asked before its resistance (fire, 7).
    EXPECT_EQ(BattleCommon::getAttrCompatibility(8, 7), 3);
}

TEST_F(BattleCommonTest, HealTypeAndShownCodes)
{
    // Healing gives 3 for equal codes and 2 otherwise, with no penalty. Zero is an ordinary code
    // here: 0 with 0 counts as a match.
    EXPECT_EQ(BattleCommon::getHealAttrCompatibility(0, 0), 3);
    EXPECT_EQ(BattleCommon::getHealAttrCompatibility(kFire, kFire), 3);
    EXPECT_EQ(BattleCommon::getHealAttrCompatibility(kFire, kWood), 2);
    EXPECT_EQ(BattleCommon::getHealAttrCompatibility(0, kFire), 2);

    struct Pair {
        std::uint8_t a;
        std::uint8_t b;
        std::uint8_t expected;
    };
    // Unlike healing, a type of 0 matches nothing, itself included: 0 with 0 gives 2 while 5 with
    // 5 gives 3.
    const Pair types[] = { { 0, 0, 2 }, { 0, 5, 2 }, { 5, 0, 2 }, { 5, 5, 3 }, { 5, 6, 2 }, { 255, 255, 3 } };
    for (const Pair& p : types) {
        EXPECT_EQ(BattleCommon::getTypeCompatibility(p.a, p.b), p.expected) << int(p.a) << "," << int(p.b);
    }

    // Codes 1 to 3 pass through unchanged; a code outside that range is shown as the neutral 2.
    const std::uint8_t shown[][2] = { { 0, 2 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 2 }, { 255, 2 } };
    for (const auto& s : shown) {
        EXPECT_EQ(BattleCommon::getCompatibility(s[0]), s[1]) << int(s[0]);
    }
}

TEST_F(BattleCommonTest, ApproachStep)
{
    // (30 - 10, -20 - 40) x (3 / 4) = (15, -45).
    const engine::Vec2 step = BattleCommon::getMove({ 10.0f, 40.0f }, { 30.0f, -20.0f }, 3.0f, 4.0f);
    EXPECT_FLOAT_EQ(step.x, 15.0f);
    EXPECT_FLOAT_EQ(step.y, -45.0f);
    // Equal points never divide: no NaN from a zero b.
    const engine::Vec2 still = BattleCommon::getMove({ 5.0f, 6.0f }, { 5.0f, 6.0f }, 1.0f, 0.0f);
    EXPECT_EQ(still, engine::Vec2::ZERO);
    // One coordinate equal is still a move.
    const engine::Vec2 side = BattleCommon::getMove({ 5.0f, 6.0f }, { 9.0f, 6.0f }, 1.0f, 2.0f);
    // (9 - 5) x (1 / 2) = 2.
    EXPECT_FLOAT_EQ(side.x, 2.0f);
    EXPECT_FLOAT_EQ(side.y, 0.0f);
}

TEST_F(BattleCommonTest, SpeedFlag)
{
    // The inner key is the flag as text. A speed of 1.75 tells the configured value from a
    // built-in doubling.
    BattleSetting::getInstance()->setData(VariantMap { { "double_speed", VariantMap { { "1", 1.75 } } } });
    struct Case {
        std::uint8_t flag;
        float speed;
        std::uint8_t next;
        const char* image;
    };
    // Only flag 1 takes the configured speed and its image. The next flag follows parity instead:
    // even flags go to 1 and odd ones to 0, so 255 runs at 1.0 yet moves on to 0.
    const Case cases[] = {
        { 0, 1.0f, 1, "Parts/Battle/ButtonPlayback.png" },
        { 1, 1.75f, 0, "Parts/Battle/ButtonDoublespeed.png" },
        { 2, 1.0f, 1, "Parts/Battle/ButtonPlayback.png" },
        { 255, 1.0f, 0, "Parts/Battle/ButtonPlayback.png" },
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(BattleCommon::getBattleSpeed(c.flag), c.speed) << int(c.flag);
        EXPECT_EQ(BattleCommon::getBattleSpeedNextFlg(c.flag), c.next) << int(c.flag);
        EXPECT_EQ(BattleCommon::getBattleSpeedArrowImgPath(c.flag), c.image) << int(c.flag);
    }
}

TEST_F(BattleCommonTest, LineChangePhrases)
{
    // Wrapping in std::string compares the text even where the constant is a plain character
    // pointer.
    EXPECT_EQ(std::string(BattleCommon::FixedWordCommentChangeRequest), "交代します！");
    EXPECT_EQ(std::string(BattleCommon::FixedWordCommentChangeAgree), "お願いします！");
    EXPECT_EQ(std::string(BattleCommon::FixedWordCommentChangeDisagree), "ちょっと待って！");
}

} // namespace
