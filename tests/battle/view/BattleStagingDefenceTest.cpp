// The guard marks' phases: rise, hold and fall; the store mark's rests and hops.

#include "battle/view/BattleStagingDefence.h"
#include "battle/view/ObjectPool.h"

#include "ui/KitTest.h"

#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

namespace {

// Follows a pooled guard mark through its timed phases, counting frames of a sixtieth of a second.
// The phase numbers read as 0 for idle and hidden, 1 for rising, 2 for holding, 3 for falling, 5
// for the store mark's rest and 6 for its hop. The pool is held for the whole test, and the raw
// mark pointer relies on it.
class BattleStagingDefenceTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        pool = ObjectPool<BattleStagingDefence>::create(0);
        mark = pool->getObject();
        ASSERT_NE(mark, nullptr);
        scene->addChild(mark);
    }
    // The height at which a mark stands once it has risen; the sprite starts from 0.
    float half() const { return mark->getContentSize().height * 0.5f; }

    engine::RefPtr<ObjectPool<BattleStagingDefence>> pool;
    BattleStagingDefence* mark = nullptr;
};

TEST_F(BattleStagingDefenceTest, AFullGuardRisesHoldsAndFallsAway)
{
    EXPECT_FALSE(mark->isVisible());
    EXPECT_FALSE(mark->isFree()); // in the scene
    mark->playDefense();
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->getMark(), BattleStagingDefence::State::Defense);
    EXPECT_EQ(mark->getSprite()->getPositionY(), 0.0f);
    EXPECT_EQ(mark->getSprite()->getOpacity(), 0);
    step(10); // 0.15 s and the frame that ends the phase
    EXPECT_EQ(mark->getPhase(), 2);
    EXPECT_FLOAT_EQ(mark->getSprite()->getPositionY(), half());
    EXPECT_EQ(mark->getSprite()->getOpacity(), 255);
    step(38); // 0.8 s
    EXPECT_EQ(mark->getPhase(), 2);
    // 10 + 38 + 6 = 54 frames, or 0.9 s, which is where the hold gives way to the fall.
    step(6); // 0.9 s
    EXPECT_EQ(mark->getPhase(), 3);
    // Three frames into the fall, at 0.95 s, height and opacity are both already below their held
    // values.
    step(3);
    EXPECT_LT(mark->getSprite()->getPositionY(), half());
    EXPECT_LT(mark->getSprite()->getOpacity(), 255);
    step(10); // past 1.0 s
    EXPECT_EQ(mark->getPhase(), 0);
    EXPECT_FALSE(mark->isVisible());
}

TEST_F(BattleStagingDefenceTest, TheStoreMarkRestsAndHopsUntilStopped)
{
    mark->playStore();
    step(10);
    EXPECT_EQ(mark->getPhase(), 5);
    step(117); // 2.12 s: the rest lasts to 2.15 s
    EXPECT_EQ(mark->getPhase(), 5);
    EXPECT_FLOAT_EQ(mark->getSprite()->getPositionY(), half());
    // 131 frames make about 2.18 s, just past the end of the rest, so the hop has begun.
    step(4);
    ASSERT_EQ(mark->getPhase(), 6);
    float highest = 0.0f;
    // These frames run from about 2.2 s to 2.52 s and so take in the middle of the hop at 2.4 s,
    // where the peak of at most 10 is expected. The small tolerance allows for float rounding near
    // the resting height.
    for (int i = 0; i < 20; ++i) {
        step();
        highest = std::max(highest, mark->getSprite()->getPositionY() - half());
        EXPECT_GE(mark->getSprite()->getPositionY(), half() - 0.001f);
    }
    EXPECT_GT(highest, 8.0f);
    EXPECT_LE(highest, 10.0f);
    step(10); // past 2.65 s
    EXPECT_EQ(mark->getPhase(), 5);
    EXPECT_FLOAT_EQ(mark->getSprite()->getPositionY(), half());
    step(150);
    EXPECT_TRUE(mark->isVisible()); // for as long as it is not stopped
    mark->stopStore();
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(mark->getPhase(), 0);
}

TEST_F(BattleStagingDefenceTest, AHopFollowsAMoveOfTheSpriteMeanwhile)
{
    mark->playStore();
    step(132); // 2.2 s
    ASSERT_EQ(mark->getPhase(), 6);
    const engine::Vec2 before = mark->getSprite()->getPosition();
    // The sprite is shifted in the middle of a hop. If the hop wrote back a position remembered
    // from its start, the 12 would be lost on the next frame.
    mark->getSprite()->setPosition(before.x + 12.0f, before.y);
    step();
    EXPECT_FLOAT_EQ(mark->getSprite()->getPositionX(), before.x + 12.0f);
}

TEST_F(BattleStagingDefenceTest, StopStoreLeavesAGuardMarkAndANewMarkRestartsFromTheBottom)
{
    mark->playHalf();
    step(18);
    // At 18 frames, or 0.3 s, the half guard is holding. Stopping the store must not touch it.
    mark->stopStore();
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->getPhase(), 2);

    engine::Sprite* half = mark->getSprite();
    // A new mark replaces the sprite object itself and goes back to phase 1, although the old one
    // was still holding.
    mark->playDefense();
    EXPECT_NE(mark->getSprite(), half);
    EXPECT_EQ(half->getParent(), nullptr);
    EXPECT_EQ(mark->getSprite()->getParent(), mark);
    EXPECT_EQ(mark->getPhase(), 1);
    EXPECT_EQ(mark->getSprite()->getPositionY(), 0.0f);
    EXPECT_EQ(mark->getSprite()->getOpacity(), 0);

    // Without a mark there is no sprite at all, so getSprite can return null.
    mark->setImage(BattleStagingDefence::State::None);
    EXPECT_EQ(mark->getSprite(), nullptr);
}

} // namespace
