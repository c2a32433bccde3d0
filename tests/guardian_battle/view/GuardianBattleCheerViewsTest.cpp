/*
 * Tests the cheer, in which a player answers a shown arrow with a flick in the right direction.
 * The input layer judges touches against the cheer's angle and reports a hit as a kInputSuccess
 * event on the cheer; the view follows the cheer's events with its panel, arrow and time. Both are
 * built for entry 1 on the same cheer, so they meet only through it, and time is moved on by hand
 * to pass the opening delay and the closing.
 */
#include "guardian_battle/view/GuardianBattleViewTestEnv.h"

#include "guardian_battle/view/GuardianBattleCheerInputLayer.h"
#include "guardian_battle/view/GuardianBattleCheerView.h"

#include "guardian_battle/engine/GuardianBattleEvent.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {

using gbviewtest::GuardianBattleViewTest;

// The distance is measured the short way round the circle, so 355 and 5 are 10 degrees apart and
// match, while 354 and 5 are 11 apart and do not.
TEST(GuardianBattleCheerWindowTest, AFlickCountsWithinTenDegreesOfTheTargetBothEndsIncluded)
{
    struct Case {
        int angle;
        int target;
        bool accepted;
    };
    const Case cases[] = {
        { 100, 90, true }, { 80, 90, true }, { 101, 90, false }, { 79, 90, false }, // the edges
        { 355, 5, true }, { 15, 5, true }, { 16, 5, false }, { 354, 5, false }, { 0, 5, true }, // past 0
        { 5, 355, true }, { 6, 355, false }, { 345, 355, true }, { 344, 355, false },
        { 180, 0, false }, { 350, 0, true }, { 10, 0, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuardianBattleCheerInputLayer::inWindow(c.angle, c.target), c.accepted) << c.angle << " for " << c.target;
    // The reported direction (0 up, 90 left) becomes an angle clockwise from up.
    EXPECT_EQ(GuardianBattleCheerInputLayer::flickAngle(0), 0);
    // The two scales turn in opposite directions, so 90 becomes 360 - 90 = 270, while 0 stays 0
    // and does not become 360.
    EXPECT_EQ(GuardianBattleCheerInputLayer::flickAngle(90), 270);
    EXPECT_EQ(GuardianBattleCheerInputLayer::flickAngle(270), 90);
    EXPECT_EQ(GuardianBattleCheerInputLayer::flickAngle(359), 1);
}

class GuardianBattleCheerViewsTest : public GuardianBattleViewTest {
protected:
    void SetUp() override
    {
        GuardianBattleViewTest::SetUp();
        startBattle();
        layer = GuardianBattleCheerInputLayer::create(cheer(), 1);
        ASSERT_TRUE(layer);
        scene->addChild(layer);
        view = GuardianBattleCheerView::create(cheer(), 1, 1);
        ASSERT_TRUE(view);
        view->setPosition(160, 300);
        scene->addChild(view);
        events = std::make_unique<gbtest::EventLog>(cheer(), std::vector<std::string> { GuardianBattleEvent::kInputSuccess });
    }
    void TearDown() override
    {
        // Releases the log before the base fixture takes down the battle whose cheer it listens
        // to.
        events.reset();
        GuardianBattleViewTest::TearDown();
    }

    // One touch: down, the flicks in the angles, up.
    void swipe(const std::vector<double>& angles)
    {
        engine::Vec2 point(160, 284);
        touchBegan(1, point);
        // Each flick starts where the one before ended, so several angles form a single unbroken
        // touch.
        for (double angle : angles)
            point = flickStep(1, point, angle);
        touchEnded(1, point);
        step();
    }

    GuardianBattleCheerInputLayer* layer = nullptr;
    GuardianBattleCheerView* view = nullptr;
    std::unique_ptr<gbtest::EventLog> events;
};

TEST_F(GuardianBattleCheerViewsTest, AFlickAtTheWindowsEdgeAnswersTheCheerOnceAndOnlyAfterItOpens)
{
    cheer()->setCheer(95, false);
    EXPECT_TRUE(view->getPanel()->isVisible());
    // The arrow is drawn half a turn from the cheer's angle: 95 + 180 = 275.
    EXPECT_FLOAT_EQ(view->getArrow()->getRotation(), 275);
    // The direction is right, 105 - 95 = 10, so only the timing can make this flick fail.
    swipe({ 105 });
    EXPECT_EQ(events->count(GuardianBattleEvent::kInputSuccess), 0u) << "flicks open 0.8 s after the phase starts";
    advance(0.8f);
    swipe({ 106, 84 });
    EXPECT_EQ(events->count(GuardianBattleEvent::kInputSuccess), 0u) << "11 degrees off on either side";
    swipe({ 105 });
    ASSERT_EQ(events->count(GuardianBattleEvent::kInputSuccess), 1u) << "exactly 10 degrees off counts";
    EXPECT_EQ(ServerResponse::getIVal(events->events.back().second, "entryId", 0), 1);
    // The player's own success turns the time yellow and leaves no flicks, which is why the exact
    // direction afterwards has no effect.
    EXPECT_EQ(view->getTimeLabel()->getTextColor(), engine::Color4B(255, 255, 0, 255));
    EXPECT_EQ(layer->getFlicksLeft(), 0);
    swipe({ 95 });
    EXPECT_EQ(events->count(GuardianBattleEvent::kInputSuccess), 1u) << "the phase is over for this player";
}

TEST_F(GuardianBattleCheerViewsTest, ATouchHasThreeTriesAndANewTouchThreeMore)
{
    cheer()->setCheer(0, false);
    advance(0.8f);
    // The three wrong flicks use up the touch, so the correct ones after them are ignored. In the
    // next touch the count starts again and the correct flick is the second try.
    swipe({ 180, 180, 180, 0, 0 });
    EXPECT_EQ(events->count(GuardianBattleEvent::kInputSuccess), 0u) << "the right flick came after three wrong ones";
    swipe({ 180, 0 });
    EXPECT_EQ(events->count(GuardianBattleEvent::kInputSuccess), 1u);
}

TEST_F(GuardianBattleCheerViewsTest, ThePanelClosesOneSecondAfterTheAnswerTimeWhenTheEndNeverComes)
{
    cheer()->setCheer(30, false);
    advance(0.9f);
    EXPECT_TRUE(view->getPanel()->isVisible());
    EXPECT_EQ(view->getPanel()->getOpacity(), 255);
    // No end event is sent here, so the view has to close by itself. The waits add up to the
    // answer time plus 1.7 s, which covers the one second of delay and the closing.
    advance(static_cast<float>(cheer()->getOutputTimeInit()) + 0.2f);
    advance(0.6f);
    EXPECT_FALSE(view->getPanel()->isVisible());
}

TEST_F(GuardianBattleCheerViewsTest, AnotherPlayersSuccessPlaysTheSoundButLeavesArrowAndTime)
{
    cheer()->setCheer(30, false);
    advance(0.8f);
    // Entry 3 is not the entry this view was built for, so the sound plays but the arrow stays
    // opaque and the time white.
    cheer()->emitListener(GuardianBattleEvent::kInputSuccess, VariantMap { { "entryId", 3 }, { "timeRecode", 1234 } });
    EXPECT_TRUE(SoundManager::getInstance()->isPlayingSe(GuardianBattleCheerView::kSuccessSound));
    advance(0.4f);
    EXPECT_EQ(view->getArrow()->getOpacity(), 255);
    EXPECT_EQ(view->getTimeLabel()->getTextColor(), engine::Color4B(255, 255, 255, 255));
    // The value is in thousandths of a second and is shown with two decimals.
    cheer()->emitListener(GuardianBattleEvent::kProcessTime, VariantMap { { "timeRecode", 1234 } });
    EXPECT_EQ(view->getTimeLabel()->getString(), "1.23");
    cheer()->emitListener(GuardianBattleEvent::kEndCheerTime, VariantMap {});
    advance(0.6f);
    EXPECT_FALSE(view->getPanel()->isVisible());
}

} // namespace
