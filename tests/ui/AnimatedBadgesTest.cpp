// The looping badges and the loading icon over the package's animations.

#include "ui/KitTest.h"

#include "ui/LimitedTimeBadgeAnim.h"
#include "ui/LimitedTimeIconAnim.h"
#include "ui/LoadingIcon.h"
#include "ui/NewIcon.h"

#include "anim/AnimNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AnimatedBadgesTest : public kittest::KitTest {
protected:
    // The sections shown over the frames, one entry per change.
    std::vector<std::string> sectionsOver(AnimBase* node, int frames)
    {
        // One entry per change, taken after each step. A motion that stops reports an empty
        // section, which would add an entry, so an exact match also shows that the loop held
        // through the frames counted.
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            step();
            const std::string& now = node->getCurrentSection();
            if (seen.empty() || seen.back() != now)
                seen.push_back(now);
        }
        return seen;
    }
};

TEST_F(AnimatedBadgesTest, TheNewMarkOpensOnceThenLoops)
{
    struct Case {
        NewIcon::AnimType type;
        std::vector<std::string> sections;
    };
    // The expected lists differ only in the opening: OpenAndLoop passes from the start section
    // into the repeating one, while both loop kinds begin in the repeating one.
    for (const Case& c : { Case { NewIcon::OpenAndLoop, { "NewIcon_start", "NewIcon_repeat" } },
             Case { NewIcon::LoopOnly, { "NewIcon_repeat" } }, Case { NewIcon::LoopOnlyToo, { "NewIcon_repeat" } } }) {
        SCOPED_TRACE(int(c.type));
        NewIcon* icon = NewIcon::create(2, c.type);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE);
        EXPECT_EQ(icon->getMotionPath(), "NewIcon/");
        scene->addChild(icon);
        // Four seconds: the opening takes half of one, the loop never ends.
        EXPECT_EQ(sectionsOver(icon, 240), c.sections);
        ASSERT_NE(icon->getAnimNode(), nullptr);
        EXPECT_TRUE(icon->getAnimNode()->isPlaying());
        // Taken out before the next round, so a single icon plays at a time.
        icon->removeFromParent();
    }
}

TEST_F(AnimatedBadgesTest, TheCampaignBadgeShowsItsCampaignsText)
{
    // A null text stands for a type without a campaign: neither the badge part nor the text part
    // is then replaced, and the animation still plays.
    struct Case {
        std::int32_t type;
        const char* text;
    };
    // The last two rows lie just outside the range 0 to 2, one on each side.
    const std::vector<Case> cases {
        { 0, "Flash/LimitedTimeBadge/TextTimeLimitedItem.png" },
        { 1, "Flash/LimitedTimeBadge/TextSuccessDouble.png" },
        { 2, "Flash/LimitedTimeBadge/TextEquipMoneyHalf.png" },
        { 3, nullptr },
        { -1, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        LimitedTimeBadgeAnim* badge = LimitedTimeBadgeAnim::create(c.type);
        ASSERT_NE(badge, nullptr);
        scene->addChild(badge);
        anim::AnimNode* node = badge->getAnimNode();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->isPartReplaced(LimitedTimeBadgeAnim::kBadgePart), c.text != nullptr);
        EXPECT_EQ(node->isPartReplaced(LimitedTimeBadgeAnim::kTextPart), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(node->getPartImage(LimitedTimeBadgeAnim::kBadgePart), "Flash/LimitedTimeBadge/LimitedTimeBadgeGreen.png");
            EXPECT_EQ(node->getPartImage(LimitedTimeBadgeAnim::kTextPart), c.text);
        }
        EXPECT_EQ(sectionsOver(badge, 180), (std::vector<std::string> { "limitedtimebadge" }));
        EXPECT_TRUE(node->isPlaying());
        badge->removeFromParent();
    }
}

TEST_F(AnimatedBadgesTest, TheIconAndTheSpinnerLoopForEver)
{
    std::vector<AnimBase*> nodes { LimitedTimeIconAnim::create(), LoadingIcon::create() };
    // Matched to the nodes by index, so both lists have to keep the same order.
    const std::vector<std::string> sections { "limitedtimeicon", "start" };
    for (AnimBase* node : nodes) {
        ASSERT_NE(node, nullptr);
        scene->addChild(node);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(sections[i]);
        // Both nodes are in the scene from the start and share the frames: the second is looked at
        // from frame 181 to 360, after playing through the first one's 180.
        EXPECT_EQ(sectionsOver(nodes[i], 180), (std::vector<std::string> { sections[i] }));
        ASSERT_NE(nodes[i]->getAnimNode(), nullptr);
        EXPECT_TRUE(nodes[i]->getAnimNode()->isPlaying());
    }
}

} // namespace
