/*
 * Checks the progress timer by its state, by the part of the sprite it shows and by its dump line.
 * Each test builds a bar over a generated image and sets midpoint, change rate and percentage,
 * which together determine the shown rectangle; in radial mode the percentage gives an angle
 * instead.
 */
#include "DrawablesTest.h"

#include "engine/ProgressTimer.h"

using namespace engine;
using drawtest::DrawablesTest;

namespace {

class ProgressTimerTest : public DrawablesTest {
protected:
    // The image gets twice the requested size in pixels: the default of 100 by 10 makes a 200 by
    // 20 image, whose sprite measures 100 by 10.
    ProgressTimer* bar(float width = 100, float height = 10, const std::string& file = "gauge.png")
    {
        image(file, int(width * 2), int(height * 2));
        Sprite* sprite = Sprite::create(file);
        ProgressTimer* timer = ProgressTimer::create(sprite);
        timer->setType(ProgressTimer::Type::Bar);
        return timer;
    }
};

TEST_F(ProgressTimerTest, StateAndClamping)
{
    ProgressTimer* timer = bar();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getContentSize(), Size(100, 10));
    EXPECT_EQ(timer->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_NE(timer->getSprite(), nullptr);
    // The timer holds its sprite without making it a child, so the sprite has no parent.
    EXPECT_EQ(timer->getSprite()->getParent(), nullptr);
    EXPECT_EQ(timer->getPercentage(), 0.0f);
    timer->setPercentage(42.5f);
    EXPECT_EQ(timer->getPercentage(), 42.5f);
    timer->setPercentage(150);
    EXPECT_EQ(timer->getPercentage(), 100.0f);
    timer->setPercentage(-3);
    EXPECT_EQ(timer->getPercentage(), 0.0f);
    // NaN fails every ordered comparison, so clamping by comparisons alone could let it through;
    // it has to end up as 0.
    timer->setPercentage(std::nanf(""));
    EXPECT_EQ(timer->getPercentage(), 0.0f);
    timer->setMidpoint(Vec2(-1, 2));
    // Each axis is clamped to 0..1 by itself.
    EXPECT_EQ(timer->getMidpoint(), Vec2(0, 1));
    timer->setBarChangeRate(Vec2(1, 0));
    EXPECT_EQ(timer->getBarChangeRate(), Vec2(1, 0));
    timer->setReverseDirection(true);
    EXPECT_TRUE(timer->isReverseDirection());
    // Without a sprite there is still a timer, of size zero.
    EXPECT_EQ(ProgressTimer::create(nullptr)->getContentSize(), Size::ZERO);
}

TEST_F(ProgressTimerTest, BarsGrowFromTheirMidpoint)
{
    ProgressTimer* timer = bar();
    // Fills from the left: midpoint (0,0), rate (1,0).
    timer->setMidpoint(Vec2(0, 0));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(40);
    // 40 percent of the width 100 is 40; the rate 0 in y leaves the full height.
    EXPECT_EQ(timer->getShownRect(), Rect(0, 0, 40, 10));
    timer->setPercentage(100);
    EXPECT_EQ(timer->getShownRect(), Rect(0, 0, 100, 10));
    timer->setPercentage(0);
    EXPECT_EQ(timer->getShownRect(), Rect(0, 0, 0, 10));

    // Grows upwards (a scroll bar): rate (0,1).
    ProgressTimer* up = bar(10, 100, "upright.png");
    up->setMidpoint(Vec2(0, 0));
    up->setBarChangeRate(Vec2(0, 1));
    up->setPercentage(25);
    EXPECT_EQ(up->getShownRect(), Rect(0, 0, 10, 25));

    // From the middle outwards, and from the right.
    timer->setMidpoint(Vec2(0.5f, 0.5f));
    timer->setPercentage(50);
    // Half of the width is hidden, and the midpoint 0.5 puts half of that on the left: (100 - 50)
    // * 0.5 = 25.
    EXPECT_EQ(timer->getShownRect(), Rect(25, 0, 50, 10));
    timer->setMidpoint(Vec2(1, 0));
    // With midpoint 1 all of the hidden width lies on the left, so x is 50.
    EXPECT_EQ(timer->getShownRect(), Rect(50, 0, 50, 10));

    // Radial: the swept angle.
    timer->setType(ProgressTimer::Type::Radial);
    timer->setPercentage(25);
    // 25 percent of the full 360 degrees.
    EXPECT_EQ(timer->getShownAngle(), 90.0f);
}

TEST_F(ProgressTimerTest, DumpShowsTheState)
{
    ProgressTimer* timer = bar();
    timer->setMidpoint(Vec2(0, 0));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(30);
    // The rect is that of the whole sprite and does not shrink with the percentage.
    EXPECT_EQ(line(timer),
        "ProgressTimer pos=(0,0) size=100x10 anchor=(0.5,0.5) type=\"bar\" percentage=30 midpoint=(0,0) "
        "barChangeRate=(1,0) texture=\"gauge.png\" rect=(0,0,100,10)");
}

} // namespace
