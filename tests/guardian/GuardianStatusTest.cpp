// A guardian's name block: the level row over the name, in the own player's
// colours or another's.

#include "ui/KitTest.h"

#include "guardian/GuardianStatus.h"

#include "engine/Label.h"

#include <gtest/gtest.h>

namespace {

class GuardianStatusTest : public kittest::KitTest { };

TEST_F(GuardianStatusTest, TheLevelRowStandsOverTheNameInTheSidesColours)
{
    // Both rows pass the same name and level, so the factory and its expected colour are the only
    // things that differ.
    struct Case {
        engine::Node* block;
        Layout::FontColor colour;
    };
    const Case cases[] = { { GuardianStatus::makeRankTotalOwn("ペルモ", 12), Layout::getOwnColor() },
        { GuardianStatus::makeRankTotalOther("ペルモ", 12), Layout::getOtherColor() } };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.block);
        auto* level = dynamic_cast<engine::Label*>(c.block->getChildByTag(GuardianStatus::kLevelTag));
        auto* name = dynamic_cast<engine::Label*>(c.block->getChildByTag(GuardianStatus::kNameTag));
        // Stops here when a tag is missing or its node is no Label: dynamic_cast gives null in
        // both cases, and the lines below read through these pointers.
        ASSERT_TRUE(level && name);
        EXPECT_EQ(level->getString(), "Lv:12");
        EXPECT_EQ(name->getString(), "ペルモ");
        EXPECT_EQ(name->getTextColor(), c.colour.text);
        EXPECT_GT(level->getPositionY(), name->getPositionY());
        // Takes each position as the label's centre, so half the height leads to the facing edges.
        // A level at 30 that is 10 high ends at 25 and clears a name at 18 that is 12 high, whose
        // top is 24. Touching edges pass.
        EXPECT_GE(level->getPositionY() - level->getContentSize().height / 2,
            name->getPositionY() + name->getContentSize().height / 2)
            << "the rows do not overlap";
        EXPECT_GE(c.block->getContentSize().height, level->getContentSize().height + name->getContentSize().height);
        EXPECT_EQ(c.block->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    }
}

} // namespace
