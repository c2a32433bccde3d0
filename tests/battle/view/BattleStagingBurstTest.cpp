// The burst stagings: target mark, warning and defence prompts, and the
// pooled explosion.

#include "battle/view/BattleStagingBurst.h"
#include "battle/view/ObjectPool.h"

#include "ui/KitTest.h"

#include "anim/AnimNode.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives the burst stagings through their sections by cutting each one short with endSection, and
// lets them run in real frames where the natural ending matters. The target mark, warning and
// defence prompt are built directly, while the explosion comes from an ObjectPool and is followed
// until the pool can hand it out again.
class BattleStagingBurstTest : public kittest::KitTest {
protected:
    // Ends the section now, as its time would, then lets the next frame run.
    static void endSection(AnimBase* node)
    {
        // A frame passes before the cut, so a section requested just before has run at least once.
        step();
        node->getAnimNode()->endSectionNow();
        step();
    }
};

// Three cuts walk the mark from "start" through "repeat" and "end" to hidden. Unlike the warning,
// it leaves "repeat" after a single pass, with no call to end it.
TEST_F(BattleStagingBurstTest, TheTargetMarkHidesByItselfAfterOneRepeat)
{
    BattleStagingBurstTarget* target = BattleStagingBurstTarget::create();
    ASSERT_NE(target, nullptr);
    scene->addChild(target);
    EXPECT_FALSE(target->isVisible());
    target->playStart(0x2A);
    EXPECT_EQ(target->getEnemyId(), 0x2A);
    EXPECT_TRUE(target->isTarget());
    EXPECT_EQ(target->getCurrentSection(), "start");
    endSection(target);
    EXPECT_EQ(target->getCurrentSection(), "repeat");
    endSection(target);
    EXPECT_EQ(target->getCurrentSection(), "end");
    EXPECT_TRUE(target->isVisible());
    endSection(target);
    EXPECT_FALSE(target->isVisible());
    EXPECT_FALSE(target->isTarget());
}

TEST_F(BattleStagingBurstTest, TheWarningLoopsUntilItsEnd)
{
    BattleStagingBurstWarning* warning = BattleStagingBurstWarning::create();
    ASSERT_NE(warning, nullptr);
    scene->addChild(warning);
    EXPECT_TRUE(warning->isVisible()); // built shown
    EXPECT_EQ(warning->getAnimNode()->getPartImage("BurstWarning_126x90.png"),
        "Flash/Battle/BurstWarning/WarningButton.png");
    // Shown from the battle's start on the avatar, it draws no "TAP" over the
    // face until a warning plays.
    const auto plateOpacity = [warning] {
        return int(warning->getAnimNode()->getPartNode("BurstWarning_126x90.png")->getOpacity());
    };
    step(3);
    // The node counts as visible here, so visibility alone does not show that anything is drawn;
    // the opacity of the parts does.
    for (const std::string& part : warning->getAnimNode()->getPartNames())
        EXPECT_EQ(warning->getAnimNode()->getPartNode(part)->getOpacity(), 0) << part;
    warning->playStart(3);
    endSection(warning);
    EXPECT_EQ(plateOpacity(), 255);
    // With the cut above, five sections have ended, and the warning is still on "repeat". Only
    // playEnd takes it out of that loop.
    for (int i = 0; i < 4; ++i)
        endSection(warning);
    EXPECT_EQ(warning->getCurrentSection(), "repeat");
    EXPECT_TRUE(warning->isWarning());
    warning->playEnd();
    step(40);
    EXPECT_FALSE(warning->isVisible());
    EXPECT_FALSE(warning->isWarning());
}

TEST_F(BattleStagingBurstTest, AnOutcomeBannerReplacesTheDefencePromptAtOnce)
{
    BattleStagingBurstDefence* defence = BattleStagingBurstDefence::create();
    ASSERT_NE(defence, nullptr);
    scene->addChild(defence);
    EXPECT_FALSE(defence->isVisible());
    EXPECT_EQ(defence->getAnimNode()->getPartImage("BurstDefense_79x88.png"),
        "Flash/Battle/BurstDefense/BurstDefense.png");
    const std::pair<bool, const char*> outcomes[] = { { true, "Flash/Battle/BurstDefense/DefenseSuccess.png" },
        { false, "Flash/Battle/BurstDefense/DefenseFaild.png" } };
    // The same prompt serves both outcomes in turn, so the second pass also checks that
    // playDefence brings it back after a banner has hidden it.
    for (const auto& [success, image] : outcomes) {
        defence->playDefence(7);
        endSection(defence);
        EXPECT_EQ(defence->getCurrentSection(), "repeat");
        EXPECT_TRUE(defence->isDefence());
        if (success)
            defence->playSuccess();
        else
            defence->playFailure();
        // No frame runs between the outcome call and this check, so the loop is cut at once.
        // Success and failure share this section, spelled this way, and differ only in the picture
        // put into the banner part.
        EXPECT_EQ(defence->getCurrentSection(), "succsss");
        EXPECT_EQ(defence->getAnimNode()->getPartImage("BurstDefense_171x27.png"), image);
        step(50);
        EXPECT_FALSE(defence->isVisible()) << image;
        EXPECT_FALSE(defence->isDefence());
    }
    defence->playDefence(8);
    // The end is asked for before the prompt has had a frame, and it still moves straight to
    // "end".
    defence->playEnd();
    EXPECT_EQ(defence->getCurrentSection(), "end");
    step(30);
    EXPECT_FALSE(defence->isVisible());
}

TEST_F(BattleStagingBurstTest, ABurstEffectIsNotHandedOutUntilItHasLeftItsParent)
{
    engine::RefPtr<ObjectPool<BattleStagingBurstEffect>> pool = ObjectPool<BattleStagingBurstEffect>::create(0);
    ASSERT_EQ(pool->getObjectCount(), 5u);
    BattleStagingBurstEffect* burst = pool->getObject();
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->isVisible());
    EXPECT_EQ(burst->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    scene->addChild(burst);
    burst->playStart();
    EXPECT_TRUE(burst->isVisible());
    // The count starts at 1 because burst is already taken, so four more objects go out and all
    // five are in use. Each must join the scene, since having a parent is what keeps the pool from
    // handing it out again.
    for (std::size_t i = 1; i < pool->getObjectCount(); ++i)
        scene->addChild(pool->getObject());
    // Every object is busy: the pool makes a new one rather than hand this out.
    BattleStagingBurstEffect* extra = pool->getObject();
    EXPECT_NE(extra, burst);
    EXPECT_EQ(pool->getObjectCount(), 6u);
    scene->addChild(extra);
    step(60);
    EXPECT_EQ(burst->getParent(), nullptr);
    EXPECT_FALSE(burst->isVisible());
    EXPECT_TRUE(burst->isFree());
    // Only burst was played, so only burst has removed itself; the other five objects still sit in
    // the scene. That makes it the one free object the pool can return.
    EXPECT_EQ(pool->getObject(), burst);
}

} // namespace
