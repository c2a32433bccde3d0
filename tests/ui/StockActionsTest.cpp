// The stock actions' timelines and the nudging arrow button.

#include "ui/KitTest.h"

#include "ui/ActionWrap.h"
#include "ui/ArrowAction.h"
#include "ui/NamedColor.h"

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/actions/Action.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;

// The size matters: the regular-size arrow is expected at half of it, 9 x 8.5 points, so another
// image needs new numbers in the nudge test.
constexpr const char* kArrowImage = "Parts/General/IconInfo.png"; // 18 x 17 points

// Each test puts nodes into the running scene, starts an action or button on them, and then
// samples position, scale or the log at chosen moments. Times given to seconds add up within a
// test, so changing one wait shifts all later samples.
class StockActionsTest : public kittest::KitTest {
protected:
    // The node has to be in the scene, since actions advance only on running nodes.
    engine::Node* addNode(const Vec2& at = Vec2(100, 100))
    {
        engine::Node* node = engine::Node::create();
        node->setPosition(at);
        scene->addChild(node);
        return node;
    }
    // Steps of 1/60 s until the time (from the frame after runAction).
    static void seconds(float time) { step(static_cast<int>(time * 60 + 0.5f)); }
};

// The arguments show in the samples: a jump of 40 over 1 s ending at scale 2. From y 100 the node
// peaks at 140 after half the time, then lands back on 100. The callback must wait for the
// landing.
TEST_F(StockActionsTest, PopTreasureJumpsAtHalfTimeAndLandsAtTheScale)
{
    int calls = 0;
    engine::Node* node = addNode();
    node->runAction(ActionWrap::createPopTreasure(40, 1, 2, [&calls] { ++calls; }));
    step();
    EXPECT_NEAR(node->getScale(), 0.1f, 0.05f);
    seconds(0.5f);
    EXPECT_NEAR(node->getPositionY(), 140, 3);
    EXPECT_EQ(calls, 0);
    // Brings the total to a little over 1 s, so the action has surely ended.
    seconds(0.55f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 100);
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_EQ(calls, 1);
}

// Creating the action already changes the node: its current scale is remembered as the goal and
// the node is set to 0 at once, so it cannot flash at full size before the action runs. The two
// axes differ here to show that each is restored separately.
TEST_F(StockActionsTest, ExpansionHidesTheNodeUntilItRunsAndGrowsBackToItsScale)
{
    int calls = 0;
    engine::Node* node = addNode();
    node->setScale(0.8f, 0.6f);
    // The action is not run for another five frames, so the reference has to keep it alive until
    // runAction takes it.
    engine::RefPtr<engine::FiniteTimeAction> grow(ActionWrap::createExpansion(node, 0.3f, [&calls] { ++calls; }));
    EXPECT_EQ(node->getScaleX(), 0);
    EXPECT_EQ(node->getScaleY(), 0);
    step(5);
    EXPECT_EQ(node->getScaleX(), 0);
    node->runAction(grow.get());
    seconds(0.35f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.6f);
    EXPECT_EQ(calls, 1);
}

TEST_F(StockActionsTest, LoopsAndAppearancesFollowTheirTimelines)
{
    engine::Node* pulse = addNode();
    pulse->setScale(2);
    pulse->runAction(ActionWrap::createRoopExpansion(2));
    engine::Node* spin = addNode();
    spin->setScale(0);
    spin->setOpacity(0);
    spin->runAction(ActionWrap::createRotateAppear());
    engine::Node* shrink = addNode();
    // Null callbacks are allowed here and in the delay below.
    shrink->runAction(ActionWrap::createReducing(0.2f, nullptr));
    engine::Node* wait = addNode();
    wait->runAction(ActionWrap::createDelayCallFunc(0.2f, nullptr));

    seconds(0.5f);
    // The pulse swings from 2 to 2.3 in the first half second and is back near 2 at 1 s.
    EXPECT_NEAR(pulse->getScale(), 2.3f, 0.01f);
    EXPECT_FLOAT_EQ(shrink->getScale(), 0);
    EXPECT_EQ(wait->getNumberOfRunningActions(), 0u);
    seconds(0.35f);
    // At 0.85 s the spin has stopped at 630 degrees, one full turn and three quarters.
    EXPECT_EQ(spin->getRotation3D().x, 630);
    EXPECT_EQ(spin->getOpacity(), 255);
    EXPECT_GT(spin->getScale(), 1);
    seconds(0.15f);
    EXPECT_NEAR(pulse->getScale(), 2, 0.05f);
    // At 1 s the scale overshoots to about 1.3; by 1.45 s it has settled at 1 and the action is
    // over.
    EXPECT_NEAR(spin->getScale(), 1.3f, 0.05f);
    seconds(0.45f);
    EXPECT_EQ(spin->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(spin->getScale(), 1);
}

TEST_F(StockActionsTest, ArrowsNudgeInTheirDirection)
{
    struct Case {
        std::uint8_t direction;
        Vec2 offset;
        bool flipped;
        float rotation;
    };
    // Left mirrors the image, while Up turns the unmirrored one by -90 degrees. A value that is no
    // known direction, 7 here, still gives an arrow, but one that does not move.
    const std::vector<Case> cases {
        { ArrowAction::Right, { 3, 0 }, false, 0 },
        { ArrowAction::Left, { -3, 0 }, true, 0 },
        { ArrowAction::Up, { 0, 3 }, false, -90 },
        { 7, { 0, 0 }, false, 0 },
    };
    for (const Case& c : cases) {
        // The cast makes the trace print a number; a std::uint8_t would print as a character.
        SCOPED_TRACE(static_cast<int>(c.direction));
        ArrowAction* arrow = ArrowAction::createRegularSize(c.direction, nullptr, kArrowImage);
        ASSERT_NE(arrow, nullptr);
        scene->addChild(arrow);
        EXPECT_FLOAT_EQ(arrow->getContentSize().width, 9);
        EXPECT_FLOAT_EQ(arrow->getContentSize().height, 8.5f);
        EXPECT_EQ(arrow->getArrow()->isFlippedX(), c.flipped);
        EXPECT_EQ(arrow->getArrow()->getRotation(), c.rotation);
        // One nudge takes a second: 3 points out at the half, home again at the end.
        seconds(0.5f);
        EXPECT_NEAR(arrow->getArrow()->getPositionX(), c.offset.x, 0.1f);
        EXPECT_NEAR(arrow->getArrow()->getPositionY(), c.offset.y, 0.1f);
        seconds(0.5f);
        EXPECT_NEAR(arrow->getArrow()->getPositionX(), 0, 0.1f);
        EXPECT_NEAR(arrow->getArrow()->getPositionY(), 0, 0.1f);
        arrow->removeFromParent();
    }
}

TEST_F(StockActionsTest, AnArrowIsAButtonOnlyWithACallback)
{
    ArrowAction* still = ArrowAction::create(ArrowAction::Right, nullptr, kArrowImage, 1);
    scene->addChild(still);
    still->setPosition(60, 60);
    // Without a callback no touch node is made, so enabling touch afterwards has nothing to switch
    // on and the tap leaves no trace in the log.
    EXPECT_EQ(still->getTouchNode(), nullptr);
    still->setTouchEnable(true);
    tap(Vec2(60, 60));
    EXPECT_TRUE(log.empty());

    ArrowAction* button = ArrowAction::create(
        ArrowAction::Left, [this](engine::Ref*) { log.push_back("tap"); }, kArrowImage, 1);
    scene->addChild(button);
    button->setPosition(200, 300);
    ASSERT_NE(button->getTouchNode(), nullptr);
    tap(Vec2(200, 300));
    step(30);
    button->setTouchEnable(false);
    // Disabled, the arrow is drawn grey; the arrow without a button keeps its look.
    EXPECT_EQ(button->getArrow()->getColor(), NamedColor::GRAY);
    EXPECT_EQ(still->getArrow()->getColor(), NamedColor::WHITE);
    tap(Vec2(200, 300));
    step(30);
    button->setTouchEnable(true);
    EXPECT_EQ(button->getArrow()->getColor(), NamedColor::WHITE);
    tap(Vec2(200, 300));
    step(30);
    // Three taps but two pairs: the tap while disabled gave neither sound nor callback. In each
    // pair the sound comes before the callback.
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/ButtonSelect.ogg", "tap",
                       "se Se/General/ButtonSelect.ogg", "tap" }));
}

} // namespace
