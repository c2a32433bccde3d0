// The stretch handle: drags held inside the bounds, taps that cycle the
// stops, and small moves that still count as a tap.

#include "ui/KitTest.h"

#include "ui/StretchHandle.h"

#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vec2;

// The fixture is itself the listener: the handle reports each change of height through
// onMoveStretch, and the tests compare the collected deltas with the final position. Sounds arrive
// separately in the kit's log.
class StretchHandleTest : public kittest::KitTest, public StretchHandleListener {
protected:
    // The grip is 40 x 20 points, its centre at (160, 200).
    StretchHandle* make(float upper, float minimum)
    {
        StretchHandle* handle = StretchHandle::create(this, upper, minimum, Vec2(0, 10));
        handle->setPosition(160, 200);
        scene->addChild(handle);
        step();
        return handle;
    }
    void onMoveStretch(float delta) override { deltas.push_back(delta); }
    static const std::string flick;

    std::vector<float> deltas;
};

const std::string StretchHandleTest::flick = "se Se/General/Flick.ogg";

TEST_F(StretchHandleTest, TapsCycleTopBottomAndStart)
{
    StretchHandle* handle = make(500, 40);
    EXPECT_FLOAT_EQ(handle->getMinStretch(), 50);
    ASSERT_EQ(handle->getContentSize(), engine::Size(40, 20));
    EXPECT_EQ(handle->getGrip()->getOpacity(), StretchHandle::kIdleOpacity);
    tap(centreOf(handle));
    // The top stop lies two grip heights under the upper bound, at 460; the bottom stop one height
    // under the minimum, at 30.
    EXPECT_FLOAT_EQ(handle->getPositionY(), 500 - 2 * 20);
    tap(centreOf(handle));
    EXPECT_FLOAT_EQ(handle->getPositionY(), 50 - 20);
    tap(centreOf(handle));
    EXPECT_FLOAT_EQ(handle->getPositionY(), 200);
    // The differences between the stops: 200 to 460, 460 to 30, 30 to 200. They sum to 0, as the
    // cycle ends where it began.
    EXPECT_EQ(deltas, (std::vector<float> { 260, -430, 170 }));
    EXPECT_EQ(log, (std::vector<std::string> { flick, flick, flick }));
    EXPECT_EQ(handle->getGrip()->getOpacity(), StretchHandle::kIdleOpacity);
}

TEST_F(StretchHandleTest, ADragStopsJustBelowTheUpperBound)
{
    StretchHandle* handle = make(300, 40);
    Vec2 at = centreOf(handle);
    touchBegan(1, at);
    EXPECT_EQ(handle->getGrip()->getOpacity(), 255);
    // The finger asks for 200 points, but only 85 are granted.
    for (int i = 0; i < 40; ++i) {
        at.y += 5;
        touchMoved(1, at);
    }
    touchEnded(1, at);
    // Its bottom went from 190 to 275 in steps of 5; one more would bring
    // its top to 300.
    EXPECT_FLOAT_EQ(handle->getPositionY(), 285);
    // Parentheses are needed: seventeen entries of 5. Braces would make the two entries 17 and 5.
    EXPECT_EQ(deltas, std::vector<float>(17, 5));
    EXPECT_TRUE(log.empty());

    at = centreOf(handle);
    touchBegan(1, at);
    for (int i = 0; i < 60; ++i) {
        at.y -= 5;
        touchMoved(1, at);
    }
    touchEnded(1, at);
    // Going down from 275 in fives, the bottom can rest at 55, as 50 itself is refused.
    EXPECT_GT(handle->convertToWorldSpace(Vec2::ZERO).y, 50);
    EXPECT_LE(handle->convertToWorldSpace(Vec2::ZERO).y, 55);
}

TEST_F(StretchHandleTest, SmallMovesStillCountAsATap)
{
    StretchHandle* handle = make(500, 40);
    Vec2 at = centreOf(handle);
    touchBegan(1, at);
    for (int i = 0; i < 5; ++i) {
        at.y += 2;
        touchMoved(1, at);
    }
    touchEnded(1, at);
    // The five small moves are reported as they happen and lift the centre to 210. The release
    // then counts as a tap and jumps the remaining 250 to the top stop.
    EXPECT_EQ(deltas, (std::vector<float> { 2, 2, 2, 2, 2, 500 - 40 - 210 }));
    EXPECT_FLOAT_EQ(handle->getPositionY(), 460);
}

TEST_F(StretchHandleTest, WithoutStopsATapOnlyRestoresTheGrip)
{
    StretchHandle* handle = make(500, 40);
    // An empty list of stops is allowed: the tap then moves nothing, reports nothing and plays no
    // sound.
    handle->setTouchKindVec({});
    tap(centreOf(handle));
    EXPECT_TRUE(deltas.empty());
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(handle->getPositionY(), 200);
    EXPECT_EQ(handle->getGrip()->getOpacity(), StretchHandle::kIdleOpacity);
}

} // namespace
