/*
 * Exercises a touch button by feeding raw touches to a scene and reading back one log of sounds
 * and callbacks. The fixture puts a 100 by 50 target on the screen's centre, and the tests attach
 * a touch node to it, press, move and release, then compare the log, the scale and the local z
 * order. The order of log entries is part of what is checked, as a sound comes before its
 * callback. Time moves on through step(), so waits and the return from the pressed look need
 * frames between the touches.
 */
#include "UiTest.h"

#include "engine/Scene.h"
#include "ui/TouchNode.h"

#include <string>
#include <vector>

namespace {

// The target covers x 110 to 210 and y 259 to 309 at scale 1, and the coordinates in the tests are
// picked against those edges.
class TouchNodeTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The hook writes into the same log as the callbacks, so one comparison covers which sound
        // played, how often and in what order.
        TouchSePlayer::setOnPlaySe([this](const std::string& path) { log.push_back("se " + path); });
        scene = runScene();
        target = engine::Node::create();
        target->setContentSize({ 100, 50 });
        target->setAnchorPoint({ 0.5f, 0.5f });
        target->setPosition(160, 284);
        // The z order 5 differs from the pressed value 1 and from 0, so a wrong restore shows up.
        scene->addChild(target, 5);
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be gone before the fixture is.
        TouchSePlayer::setOnPlaySe(nullptr);
        UiTest::TearDown();
    }

    TouchNode::Callback record(const std::string& what)
    {
        // A callback that gets a reference other than the target leaves a marked entry, so each
        // comparison of the log checks the sender too.
        return [this, what](engine::Ref* ref) { log.push_back(what + (ref == target ? "" : " (other)")); };
    }
    TouchNode* button(bool withLong = false, bool withDouble = false)
    {
        // The choice of callbacks changes the timing: with a double callback a single tap is held
        // back, and without one it fires at the release.
        TouchNode* node = TouchNode::addTouchNode(target, record("single"), withLong ? record("long") : nullptr,
            withDouble ? record("double") : nullptr, nullptr, nullptr, record("cancel"), TouchSe::Yes);
        return node;
    }
    static void tap(const engine::Vec2& at, int id = 1)
    {
        // No frame passes between press and release, so the target still has its pressed scale and
        // z order when this returns.
        touchBegan(id, at);
        touchEnded(id, at);
    }

    engine::Scene* scene { nullptr };
    engine::Node* target { nullptr };
    std::vector<std::string> log;
    const engine::Vec2 centre { 160, 284 };
};

using Log = std::vector<std::string>;

TEST_F(TouchNodeTest, ASingleTapFiresAtTheReleaseWithItsSoundAndThePressFeedbackReturnsNextFrame)
{
    TouchNode* node = button();
    EXPECT_EQ(node->getName(), "TouchNodeName");
    EXPECT_EQ(node->getParent(), target);

    touchBegan(1, centre);
    EXPECT_FLOAT_EQ(target->getScaleX(), 1.2f);
    EXPECT_EQ(target->getLocalZOrder(), 1);
    touchEnded(1, centre);
    EXPECT_EQ(log, Log({ "se Se/General/ButtonYes.ogg", "single" }));
    // The release alone does not undo the press; the frame after it does.
    EXPECT_FLOAT_EQ(target->getScaleX(), 1.2f);
    step();
    EXPECT_FLOAT_EQ(target->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(target->getScaleY(), 1.0f);
    // The target's own z comes back, not a fixed 0.
    EXPECT_EQ(target->getLocalZOrder(), 5);
}

TEST_F(TouchNodeTest, WithoutAHookTheSoundGoesToTheSoundManager)
{
    // With the fixture's hook taken away the tap adds no sound entry, which leaves the callback
    // alone in the log.
    TouchSePlayer::setOnPlaySe(nullptr);
    button();
    tap(centre);
    EXPECT_EQ(log, Log({ "single" }));
    EXPECT_EQ(TouchSePlayer::getTouchSePath(TouchSe::Sale), "Se/General/Sale.ogg");
}

TEST_F(TouchNodeTest, TouchesOutsideTheNodeAreRefused)
{
    button();
    // The points lie 5 left of 110, 5 right of 210, 4 below 259 and 4 above 309.
    for (engine::Vec2 at : { engine::Vec2(105, 284), engine::Vec2(215, 284), engine::Vec2(160, 255), engine::Vec2(160, 313) })
        tap(at);
    EXPECT_TRUE(log.empty());
    tap({ 112, 262 });
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TouchNodeTest, ATapOnTheEdgeTwoButtonsShareFiresOneOfThem)
{
    button();
    engine::Node* below = engine::Node::create();
    below->setContentSize({ 100, 50 });
    below->setAnchorPoint({ 0.5f, 0.5f });
    // The second button covers y 209 to 259, so its top edge is the target's bottom edge.
    below->setPosition(160, 234);
    scene->addChild(below, 5);
    TouchNode::addTouchNode(below, record("below"), nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Yes);
    // All three points are on the shared line y 259: the middle, the left corner at 110 and a
    // point just inside the right edge at 210.
    for (const engine::Vec2 at : { engine::Vec2(160, 259), engine::Vec2(110, 259), engine::Vec2(209.9f, 259) }) {
        log.clear();
        tap(at);
        // The frame takes the pressed button back to its plain size before the next point is
        // tried.
        step();
        EXPECT_EQ(log.size(), 2u) << "one sound and one tap at " << at.x << "," << at.y;
    }
}

// A target counts at the size it is drawn, its ancestors' scale included:
// the buttons of a popup that is still scaling open do not all take a tap
// at its centre.
TEST_F(TouchNodeTest, TheTargetTakesTapsAtTheSizeItIsDrawn)
{
    struct Case {
        float holderScale;
        engine::Vec2 at;
        bool taken;
    };
    engine::Node* holder = engine::Node::create();
    holder->setPosition(160, 284);
    scene->addChild(holder);
    target->removeFromParent();
    target->setPosition(0, 0);
    holder->addChild(target);
    button();
    // At scale 0.1 the target is drawn 10 by 5, from x 155 to 165, so 200 misses and 162 hits. At
    // scale 2 it reaches from 60 to 260, so 240 hits and 265 misses.
    for (Case c : { Case { 0.1f, { 200, 284 }, false }, Case { 0.1f, { 162, 285 }, true },
             Case { 2, { 240, 284 }, true }, Case { 2, { 265, 284 }, false }, Case { 1, { 205, 284 }, true } }) {
        SCOPED_TRACE(c.holderScale);
        holder->setScale(c.holderScale);
        log.clear();
        tap(c.at);
        step();
        EXPECT_EQ(!log.empty(), c.taken) << c.at.x << "," << c.at.y;
    }
}

TEST_F(TouchNodeTest, ASecondPressBeforeTheRestoreKeepsTheRealScale)
{
    button();
    tap(centre);
    // This press finds the target still at scale 1.2 and z order 1. Were those values stored as
    // the ones to return to, the target would stay enlarged.
    tap(centre);
    step();
    EXPECT_FLOAT_EQ(target->getScaleX(), 1.0f);
    EXPECT_EQ(target->getLocalZOrder(), 5);
}

TEST_F(TouchNodeTest, WithADoubleCallbackTheSingleTapWaitsAndTwoQuickTapsAreADoubleTap)
{
    button(false, true);
    tap(centre);
    // The default wait is 0.27 seconds, about 16.2 frames at 60 a second, so 15 frames are too few
    // and 17 are enough.
    step(15);
    EXPECT_TRUE(log.empty());
    step(2);
    EXPECT_EQ(log, Log({ "se Se/General/ButtonYes.ogg", "single" }));

    log.clear();
    tap(centre);
    step(10);
    tap(centre);
    // The frames run well past the wait, so a single tap left over from the first touch would show
    // in the log.
    step(30);
    EXPECT_EQ(log, Log({ "se Se/General/ButtonYes.ogg", "double" }));
}

TEST_F(TouchNodeTest, HoldingHalfASecondIsALongPressAndItsReleaseFiresNoSingleTap)
{
    button(true);
    touchBegan(1, centre);
    // Half a second is 30 frames at 60 a second; the check stops one short of it and then goes one
    // past.
    step(29);
    EXPECT_TRUE(log.empty());
    step(2);
    EXPECT_EQ(log, Log({ "se Se/General/ButtonYes.ogg", "long" }));
    touchEnded(1, centre);
    step(30);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TouchNodeTest, MovingMoreThanTenPointsCancelsTheLongPress)
{
    button(true);
    touchBegan(1, centre);
    touchMoved(1, centre + engine::Vec2(8, 0));
    step(20);
    // The finger is now 19 points from the press and 11 from its last position, both over ten,
    // while the 8 before was within the limit. It is still inside the target, so the release
    // counts as a single tap.
    touchMoved(1, centre + engine::Vec2(19, 0));
    step(30);
    EXPECT_TRUE(log.empty());
    touchEnded(1, centre + engine::Vec2(19, 0));
    EXPECT_EQ(log, Log({ "se Se/General/ButtonYes.ogg", "single" }));
}

TEST_F(TouchNodeTest, DraggingOutCancelsOnceRestoresAndTheReleaseFiresNothing)
{
    button();
    touchBegan(1, centre);
    // Even at the pressed scale the target ends at x 220, so 300 is outside. The restore comes
    // with the cancel itself, without a frame in between.
    touchMoved(1, { 300, 284 });
    EXPECT_EQ(log, Log({ "cancel" }));
    EXPECT_FLOAT_EQ(target->getScaleX(), 1.0f);
    EXPECT_EQ(target->getLocalZOrder(), 5);
    touchMoved(1, { 310, 284 });
    // Coming back inside does not revive a cancelled press.
    touchMoved(1, centre);
    touchEnded(1, centre);
    step(30);
    EXPECT_EQ(log, Log({ "cancel" }));
}

TEST_F(TouchNodeTest, ScaledAndFlippedTargetsGetBackExactlyTheirScales)
{
    struct Case {
        float x, y;
    };
    for (Case c : { Case { 2, 1 }, Case { -1, 1 }, Case { 1, -0.5f } }) {
        target->setScale(c.x, c.y);
        TouchNode* node = button();
        tap(centre);
        step();
        EXPECT_FLOAT_EQ(target->getScaleX(), c.x);
        EXPECT_FLOAT_EQ(target->getScaleY(), c.y);
        // Without this the next round would have two touch nodes on one target. Three rounds of
        // one sound and one tap make the six entries.
        node->removeFromParent();
    }
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(TouchNodeTest, ATargetAnchoredAtItsCornerTakesTapsNearThatCorner)
{
    target->setAnchorPoint({ 0, 0 });
    target->setPosition(0, 0);
    button();
    tap({ 3, 3 });
    // The press enlarges the target away from its corner anchor, and a point 3 short of the far
    // corner has to stay inside through the move.
    touchBegan(1, { 97, 47 });
    touchMoved(1, { 96, 46 });
    touchEnded(1, { 96, 46 });
    EXPECT_EQ(log, Log({ "se Se/General/ButtonYes.ogg", "single", "se Se/General/ButtonYes.ogg", "single" }));
}

TEST_F(TouchNodeTest, HiddenTargetsAndNodesWithoutAReturnReferenceTakeNoTouch)
{
    TouchNode* node = button();
    target->setVisible(false);
    tap(centre);
    target->setVisible(true);
    node->setRetRef(nullptr);
    tap(centre);
    EXPECT_TRUE(log.empty());

    engine::Node* other = engine::Node::create();
    // The reference set here is what the callback receives; the touch itself is still tested
    // against the target.
    node->setRetRef(other);
    tap(centre);
    EXPECT_EQ(log.back(), "single (other)");
}

TEST_F(TouchNodeTest, AGestureOfANodeHiddenMeanwhileCancelsFirstAndStillFires)
{
    TouchNode* node = button(false, true);
    tap(centre);
    node->setVisible(false);
    // The tap is waiting for a second one when the node is hidden; 20 frames outlast that wait,
    // and the cancel is reported ahead of the tap.
    step(20);
    EXPECT_EQ(log, Log({ "cancel", "se Se/General/ButtonYes.ogg", "single" }));
}

TEST_F(TouchNodeTest, FlickDirections)
{
    struct Case {
        engine::Vec2 step;
        std::int16_t direction;
    };
    TouchNode* node = button();
    std::vector<std::int16_t> seen;
    node->flickCallback = [&seen](engine::Ref*, std::int16_t direction) { seen.push_back(direction); };
    // Directions count counterclockwise from up: left is 90, down 180, right 270. The diagonal
    // moves 12 on each axis but about 17 in length, so length is what passes the limit of 15.
    const std::vector<Case> cases = { { { 0, 16 }, 0 }, { { -16, 0 }, 90 }, { { 0, -16 }, 180 }, { { 16, 0 }, 270 },
        { { -12, 12 }, 45 } };
    for (const Case& c : cases) {
        touchBegan(1, centre);
        touchMoved(1, centre + c.step);
        touchCancelled(1, centre + c.step);
    }
    std::vector<std::int16_t> expected;
    for (const Case& c : cases)
        expected.push_back(c.direction);
    EXPECT_EQ(seen, expected);

    // A step of 15 points or less is no flick; a long drag gives several.
    seen.clear();
    touchBegan(1, centre);
    touchMoved(1, centre + engine::Vec2(15, 0));
    // From 15 to -2 is a step of 17 to the left, though the finger is just 2 from where it began.
    // So a step counts from the previous position, even when that one gave no flick.
    touchMoved(1, centre + engine::Vec2(-2, 0));
    touchMoved(1, centre + engine::Vec2(-20, 0));
    touchEnded(1, centre + engine::Vec2(-20, 0));
    EXPECT_EQ(seen, std::vector<std::int16_t>({ 90, 90 }));
}

TEST_F(TouchNodeTest, ANodeMadeWithoutATargetWatchesItsParent)
{
    TouchNode* node = TouchNode::create(record("single"), nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::None);
    EXPECT_EQ(node->getTargetNode(), nullptr);
    // The parent becomes the target on being added, and the node takes its size from it.
    target->addChild(node);
    EXPECT_EQ(node->getTargetNode(), target);
    EXPECT_EQ(node->getContentSize(), target->getContentSize());
    tap(centre);
    EXPECT_EQ(log, Log({ "single" }));
}

TEST_F(TouchNodeTest, SetScaleFlgChoosesThePressOrderAndFactor)
{
    TouchNode* node = button();
    node->setScaleFlg(true, 7, 1.5f);
    touchBegan(1, centre);
    EXPECT_EQ(target->getLocalZOrder(), 7);
    EXPECT_FLOAT_EQ(target->getScaleY(), 1.5f);
    touchEnded(1, centre);
    step();
    EXPECT_EQ(target->getLocalZOrder(), 5);

    // With the flag off the zeros are not applied: a press leaves both scale and z order alone.
    node->setScaleFlg(false, 0, 0);
    touchBegan(1, centre);
    EXPECT_FLOAT_EQ(target->getScaleX(), 1.0f);
    EXPECT_EQ(target->getLocalZOrder(), 5);
    touchEnded(1, centre);
}

TEST_F(TouchNodeTest, EffectiveRangeExclusionAndTouchArea)
{
    TouchNode* node = button();
    engine::Node* range = engine::Node::create();
    range->setContentSize({ 60, 50 });
    range->setPosition(100, 259);
    scene->addChild(range);

    node->setTouchArea({ 200, 0, 10, 10 });
    node->setTouchAreaFlg(true);
    tap(centre);
    EXPECT_TRUE(log.empty());

    // With a range node the touch area no longer counts: the range does.
    node->setEffectiveRangeNode(range);
    node->setExclusionRect({ 40, 0, 20, 50 });
    struct Case {
        engine::Vec2 at;
        bool fires;
    };
    // The range covers x 100 to 160. The point 170 is on the target but outside the range, and 150
    // is inside it and refused for the exclusion alone, as it fires once that is switched off.
    for (Case c : { Case { { 120, 284 }, true }, Case { { 150, 284 }, false }, Case { { 170, 284 }, false } }) {
        log.clear();
        tap(c.at);
        EXPECT_EQ(!log.empty(), c.fires) << c.at.x;
    }
    node->setExclusionFlg(false);
    log.clear();
    tap({ 150, 284 });
    EXPECT_FALSE(log.empty());

    // Leaving the range while moving cancels.
    log.clear();
    touchBegan(1, { 120, 284 });
    // The point 180 is still on the target, so the cancel comes from leaving the range.
    touchMoved(1, { 180, 284 });
    EXPECT_EQ(log, Log({ "cancel" }));
    touchEnded(1, { 180, 284 });

    // Passing over the exclusion is no leaving: the press goes on and fires.
    node->setExclusionFlg(true);
    log.clear();
    touchBegan(1, { 120, 284 });
    touchMoved(1, { 150, 284 });
    touchEnded(1, { 150, 284 });
    EXPECT_EQ(log, Log({ "se Se/General/ButtonYes.ogg", "single" }));
}

TEST_F(TouchNodeTest, ACallbackThatRemovesItsButtonAndADoubleTapTimerOutliveTheTouch)
{
    TouchNode::addTouchNode(
        target, [this](engine::Ref*) { target->removeFromParent(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::None);
    tap(centre);
    step(2);
    EXPECT_EQ(scene->getChildrenCount(), 1u);

    engine::Node* second = engine::Node::create();
    second->setContentSize({ 320, 568 });
    scene->addChild(second);
    TouchNode::addTouchNode(second, record("single"), nullptr, record("double"), nullptr, nullptr, nullptr, TouchSe::None);
    tap(centre);
    // The touch is gone when the wait ends; the single tap still reports.
    step(20);
    EXPECT_EQ(log, Log({ "single (other)" }));
}

TEST_F(TouchNodeTest, CallbacksMayBeReplacedAndRestoreTheirDefaultTimes)
{
    TouchNode* node = button();
    // Both times are 0 while their callbacks are missing; setting a callback brings in its default
    // time.
    EXPECT_EQ(node->getLongTouchTime(), 0);
    EXPECT_EQ(node->getDoubleTouchWait(), 0);
    node->setLongTouchCallback(record("long"));
    node->setDoubleTouchCallback(record("double"));
    EXPECT_FLOAT_EQ(node->getLongTouchTime(), 0.5f);
    EXPECT_FLOAT_EQ(node->getDoubleTouchWait(), 0.27f);
    // The callback clears itself and then still uses its captures, so the running callable has to
    // stay alive until it returns.
    node->setSingleTouchCallback([this, node](engine::Ref*) {
        node->setSingleTouchCallback(nullptr);
        log.push_back("once");
    });
    node->setTouchSe(TouchSe::None);
    tap(centre);
    step(20);
    tap(centre);
    step(20);
    EXPECT_EQ(log, Log({ "once" }));
}

} // namespace

namespace {

TEST_F(TouchNodeTest, DisablingDropsThePressAndThePendingTapUntilEnabledAgain)
{
    TouchNode* node = button(false, true);
    // Disabled in the middle of a press: the target comes back at once and
    // the release reaches nothing.
    touchBegan(1, centre);
    EXPECT_FLOAT_EQ(target->getScaleX(), 1.2f);
    node->setEnabled(false);
    EXPECT_FALSE(node->hasTouchListener());
    EXPECT_FLOAT_EQ(target->getScaleX(), 1.0f);
    EXPECT_EQ(target->getLocalZOrder(), 5);
    touchEnded(1, centre);
    step(30);
    EXPECT_TRUE(log.empty());

    // A single tap still waiting for a second one is dropped too.
    node->setEnabled(true);
    tap(centre);
    // Five frames are well within the wait of about 16, so the tap is still pending when the node
    // is disabled.
    step(5);
    node->setEnabled(false);
    step(30);
    EXPECT_TRUE(log.empty());

    node->setEnabled(true);
    tap(centre);
    step(30);
    EXPECT_EQ(log, Log({ "se Se/General/ButtonYes.ogg", "single" }));
}

} // namespace
