// The status panels' bar: width, colour steps, blinking and the slide.

#include "battle/view/BattleObjectGauge.h"

#include "ui/KitTest.h"
#include "ui/NamedColor.h"

#include "engine/Sprite.h"

#include <gtest/gtest.h>

namespace {

// Gauges here are 100 wide and mostly have a maximum of 100, so a fill width reads directly as a
// percentage.
class BattleObjectGaugeTest : public kittest::KitTest {
protected:
    // The colour steps are upper limits per mille: red up to 300, green above that up to 1000.
    BattleObjectGauge* makeGauge(float value, float maximum)
    {
        BattleObjectGauge* gauge = BattleObjectGauge::create(
            { { 1000, NamedColor::GREEN }, { 300, NamedColor::RED } }, engine::Size(100, 6), value, maximum);
        scene->addChild(gauge);
        return gauge;
    }
};

TEST_F(BattleObjectGaugeTest, WidthFollowsTheClampedRatio)
{
    BattleObjectGauge* gauge = makeGauge(50, 100);
    EXPECT_EQ(gauge->getContentSize(), engine::Size(100, 6));
    EXPECT_FLOAT_EQ(gauge->getFillWidth(), 50.0f);
    // 150 of 100 must stop at the full width and -20 at zero. The last argument, false, sets the
    // width at once without a slide.
    gauge->setPercent(150, 100, false);
    EXPECT_FLOAT_EQ(gauge->getFillWidth(), 100.0f);
    gauge->setPercent(-20, 100, false);
    EXPECT_FLOAT_EQ(gauge->getFillWidth(), 0.0f);
}

TEST_F(BattleObjectGaugeTest, TheFirstStepAtOrAboveThePerMilleColoursTheBar)
{
    // 30 of 100 is 300 per mille, exactly on the red step, which still counts as red; 31 gives 310
    // and falls to the green step.
    BattleObjectGauge* gauge = makeGauge(30, 100);
    EXPECT_EQ(gauge->getFill()->getColor(), NamedColor::RED);
    gauge->setPercent(31, 100, false);
    EXPECT_EQ(gauge->getFill()->getColor(), NamedColor::GREEN);
    EXPECT_EQ(gauge->getNowColor(1000), NamedColor::GREEN);
    EXPECT_EQ(gauge->getNowColor(0), NamedColor::RED);

    // 80 of 100 is 800 per mille and the only step ends at 700, so no step applies and the bar
    // stays white.
    BattleObjectGauge* sky = BattleObjectGauge::create({ { 700, NamedColor::SKYBLUE } }, engine::Size(50, 6), 80, 100);
    EXPECT_EQ(sky->getFill()->getColor(), NamedColor::WHITE); // above every step
}

TEST_F(BattleObjectGaugeTest, BlinksAtOrBelowItsThresholdOnly)
{
    BattleObjectGauge* gauge = makeGauge(10, 100);
    EXPECT_FALSE(gauge->isBlinking()); // threshold 0 never blinks
    // The value already stands at 100 per mille, so setting the threshold alone must start the
    // blink, without another setPercent.
    gauge->setBlinkPer(250);
    EXPECT_TRUE(gauge->isBlinking());
    EXPECT_TRUE(gauge->getBlinkOverlay()->isVisible());
    // 25 of 100 is 250 per mille, equal to the threshold, and still blinks; 26 gives 260 and stops
    // it.
    gauge->setPercent(25, 100, false);
    EXPECT_TRUE(gauge->isBlinking());
    gauge->setPercent(26, 100, false);
    EXPECT_FALSE(gauge->isBlinking());
    EXPECT_FALSE(gauge->getBlinkOverlay()->isVisible());
    step(30); // the stopped blink does not show the overlay again
    EXPECT_FALSE(gauge->getBlinkOverlay()->isVisible());
    gauge->setBlinkPer(0);
    gauge->setPercent(5, 100, false);
    EXPECT_FALSE(gauge->isBlinking());
}

TEST_F(BattleObjectGaugeTest, ASlideReachesItsGoalInATenthOfASecondWithoutOvershooting)
{
    // One goal below and one above the start, so both directions of the slide are covered.
    for (const float goal : { 10.0f, 90.0f }) {
        BattleObjectGauge* gauge = makeGauge(50, 100);
        gauge->update(1.0f / 60);
        gauge->setPercent(goal, 100, true);
        EXPECT_FLOAT_EQ(gauge->getFillWidth(), 50.0f); // not before the next frame
        float last = 50.0f;
        int frames = 0;
        // The cap of 100 frames turns a slide that never finishes into a failed check instead of
        // an endless loop.
        while (gauge->isAnimating() && frames < 100) {
            gauge->update(1.0f / 60);
            const float width = gauge->getFillWidth();
            // Each frame must move toward the goal or stay put, and never go beyond it, whichever
            // way the slide runs.
            EXPECT_TRUE(goal > 50.0f ? width >= last && width <= goal : width <= last && width >= goal) << width;
            last = width;
            ++frames;
        }
        EXPECT_FLOAT_EQ(gauge->getFillWidth(), goal);
        // A tenth of a second at 60 updates a second is 6 frames; one more or less is allowed for
        // rounding in the summed time.
        EXPECT_NEAR(frames, 6, 1);
        // The colour has to match the value reached: 10 is 100 per mille and red, 90 is 900 and
        // green.
        EXPECT_EQ(gauge->getFill()->getColor(), goal > 30 ? NamedColor::GREEN : NamedColor::RED);
    }
}

TEST_F(BattleObjectGaugeTest, ASlideToTheValueShownEndsAtOnce)
{
    BattleObjectGauge* gauge = makeGauge(40, 100);
    gauge->setPercent(40, 100, true);
    // An animated call counts as a slide even with no distance to cover; the next update is what
    // ends it.
    EXPECT_TRUE(gauge->isAnimating());
    gauge->update(1.0f / 60);
    EXPECT_FALSE(gauge->isAnimating());
    EXPECT_FLOAT_EQ(gauge->getFillWidth(), 40.0f);
}

} // namespace
