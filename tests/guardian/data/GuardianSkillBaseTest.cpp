// A guardian skill's record and its icon names, under constants whose
// values lie apart so that a swapped constant shows.

#include "guardian/data/GuardianSkillBase.h"

#include "data/Define.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

// Needs no database or player ids, so it builds on the plain gtest fixture and sets up the
// constants alone.
class GuardianSkillBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineUtil::getInstance()->setDefineContents(VariantMap {
            { "DEF_ATTR_NONE", 6 }, { "DEF_ATTR_FIRE", 1 }, { "DEF_ATTR_WATER", 2 }, { "DEF_ATTR_WOOD", 3 },
            { "DEF_ATTR_SHINE", 4 }, { "DEF_ATTR_DARK", 5 },
            { "DEF_GUARDIAN_SKILL_ICON_PUNCH", 1 }, { "DEF_GUARDIAN_SKILL_ICON_HEART", 2 },
            { "DEF_GUARDIAN_SKILL_ICON_DOWN", 3 }, { "DEF_GUARDIAN_SKILL_ICON_PUNCH_DOWN", 4 },
            { "DEF_GUARDIAN_SKILL_ICON_PUNCH_DOUBLE", 5 }, { "DEF_GUARDIAN_SKILL_ICON_PUNCH_ALL", 6 },
            { "DEF_GUARDIAN_SKILL_ICON_HEART_ALL", 7 }, { "DEF_GUARDIAN_SKILL_ICON_HUMAN", 8 },
            { "DEF_GUARDIAN_SKILL_ICON_BIRD", 9 }, { "DEF_GUARDIAN_SKILL_ICON_DOG", 10 },
            { "DEF_GUARDIAN_SKILL_ICON_FLOAT", 11 } });
    }
    void TearDown() override
    {
        // Empties the pool while the constants still exist, so that records waiting there are
        // released before DefineUtil goes.
        engine::AutoreleasePool::getInstance()->clear();
        DefineUtil::delInstance();
    }
};

TEST_F(GuardianSkillBaseTest, IconNamesJoinPrefixColourAndKind)
{
    // Kinds 1 and 5 share one picture. The two unknowns differ: an unknown attribute merely drops
    // the colour from the name, whereas an unknown kind, 0 included, gives no name at all.
    const struct {
        std::uint8_t attr;
        std::uint8_t icon;
        const char* name;
    } cases[] = {
        { 1, 1, "Parts/Guardian/Battle/Skill/SkillIconRedPunch.png" },
        { 1, 5, "Parts/Guardian/Battle/Skill/SkillIconRedPunch.png" },
        { 6, 2, "Parts/Guardian/Battle/Skill/SkillIconBlueHeal.png" }, // no attribute is blue, as water
        { 2, 3, "Parts/Guardian/Battle/Skill/SkillIconBlueDoubleDown.png" },
        { 3, 4, "Parts/Guardian/Battle/Skill/SkillIconGreenPunchDown.png" },
        { 4, 6, "Parts/Guardian/Battle/Skill/SkillIconYellowPunchAll.png" },
        { 5, 7, "Parts/Guardian/Battle/Skill/SkillIconPurpleHealAll.png" },
        { 5, 8, "Parts/Guardian/Battle/Skill/SkillIconPurpleHuman.png" },
        { 5, 9, "Parts/Guardian/Battle/Skill/SkillIconPurpleBird.png" },
        { 5, 10, "Parts/Guardian/Battle/Skill/SkillIconPurpleDog.png" },
        { 5, 11, "Parts/Guardian/Battle/Skill/SkillIconPurpleFloat.png" },
        { 99, 1, "Parts/Guardian/Battle/Skill/SkillIconPunch.png" }, // an unknown attribute has no colour
        { 1, 99, "" },
        { 1, 0, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GuardianSkillBase::getSkillIconName(c.attr, c.icon), c.name);
        const std::string round = GuardianSkillBase::getSkillButtonIconName(c.attr, c.icon);
        // The empty name has to be split off first, since adding 37 to it would point far past its
        // end. 37 is the length of "Parts/Guardian/Battle/Skill/SkillIcon", so "RedPunch.png" is
        // left over and the expected round name ends in "SkillIconRoundRedPunch.png".
        if (*c.name == '\0')
            EXPECT_EQ(round, "");
        else
            EXPECT_EQ(round, std::string("Parts/Guardian/Battle/Skill/SkillIconRound") + (c.name + 37));
    }
    // Equal constants: the first row of the table wins.
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_GUARDIAN_SKILL_ICON_HEART", 1 }, { "DEF_GUARDIAN_SKILL_ICON_PUNCH", 1 } });
    // Punch wins although the map sorts HEART before PUNCH, so the order of the constants plays no
    // part. Attribute 0 is blue here, not colourless as 99 was above: the new contents replace the
    // old ones, and the attribute constants they lack read as 0.
    EXPECT_EQ(GuardianSkillBase::getSkillIconName(0, 1), "Parts/Guardian/Battle/Skill/SkillIconBluePunch.png");
}

TEST_F(GuardianSkillBaseTest, RecordReadsItsKindsOnlyWithAnIdAndKeepsThemInItsMap)
{
    // The input carries the kind as "skill_icon", while the map written back calls it "icon_type".
    // Creating a second record from that map shows that both keys are understood, and that ids
    // written as text are read as numbers again.
    const engine::RefPtr<GuardianSkillBase> skill(GuardianSkillBase::create(
        VariantMap { { "skill_id", 12 }, { "name", "炎の拳" }, { "attr_id", 1 }, { "skill_icon", 4 }, { "motion_type", 3 } }));
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->getIconType(), 4);
    EXPECT_EQ(skill->getMotionRype(), 3);
    EXPECT_EQ(skill->getSkillIconName(), "Parts/Guardian/Battle/Skill/SkillIconRedPunchDown.png");
    const VariantMap map = skill->asValueMap();
    EXPECT_EQ(map.at("icon_type").getInt(), 4);
    EXPECT_EQ(map.at("skill_id"), Variant("12")) << "the ids as decimal texts";
    EXPECT_EQ(map.at("attr_id"), Variant("1"));
    const engine::RefPtr<GuardianSkillBase> again(GuardianSkillBase::create(map));
    EXPECT_EQ(again->getSkillId(), 12u);
    EXPECT_EQ(again->getAttrId(), 1);
    EXPECT_EQ(again->getIconType(), 4);
    EXPECT_EQ(again->getMotionRype(), 3);

    // Without a skill_id the record is still created, but the icon and motion given beside it are
    // ignored and stay 0. A caller therefore has to look at the id, not at the pointer, to tell an
    // empty skill.
    const engine::RefPtr<GuardianSkillBase> empty(GuardianSkillBase::create(VariantMap { { "skill_icon", 4 }, { "motion_type", 3 } }));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getSkillId(), 0u);
    EXPECT_EQ(empty->getIconType(), 0);
    EXPECT_EQ(empty->getMotionRype(), 0);
    EXPECT_EQ(empty->getSkillName(), "");
}

} // namespace
