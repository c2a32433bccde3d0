// The tutorials' pointers: the direction and turn of their pictures, placing
// at a point or a node, the gesture loops, and the overlay that carries one
// of each.

#include "ui/KitTest.h"

#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/ParentBubbleNodeLayer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Node;
using engine::Vec2;

// Pointers run on frame-timed actions. The frame counts in these tests correspond to sixty frames
// a second, with a little slack where a value is still moving.
class BarPointedTest : public kittest::KitTest {
protected:
    // Returns the pointer with its own type, so a test can create, attach and keep it in one
    // expression.
    template <typename Pointer> Pointer* add(Pointer* pointer)
    {
        scene->addChild(pointer);
        return pointer;
    }
    // Positions come from sines and cosines, so an exact comparison would fail on rounding.
    static void expectNear(const Vec2& actual, const Vec2& expected, float tolerance = 1e-3f)
    {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
    }
};

TEST_F(BarPointedTest, PicturesSitInTheCompassDirectionAndFaceThePoint)
{
    struct Case {
        float angle;
        Vec2 picture;
        float arrowTurn;
        float handTurn;
        bool mirrored;
    };
    // Angles run clockwise from straight up, and the picture sits at 38 * (sin, cos). They are
    // first brought into one turn and cut to whole degrees: 450 becomes 90, -90 becomes 270, 180.7
    // becomes 180. The arrow turns by that angle. The hand turns by the angle plus 231, so 135
    // gives 366; beyond 180 it is mirrored and turns by the angle minus 231, so 225 gives -6.
    const Case cases[] = {
        { 90, { 38, 0 }, 90, 321, false },
        { 450, { 38, 0 }, 90, 321, false },
        { -90, { -38, 0 }, 270, 39, true },
        { 0, { 0, 38 }, 0, 231, false },
        { 135, { 38 * std::sqrt(0.5f), -38 * std::sqrt(0.5f) }, 135, 366, false },
        { 225, { -38 * std::sqrt(0.5f), -38 * std::sqrt(0.5f) }, 225, -6, true },
        { 180.7f, { 0, -38 }, 180, 411, false },
    };
    // The same two pointers go through all cases, so each call must also undo the one before it.
    // The case at 0 follows a mirrored one and has to clear the mirroring.
    BarPointedArrow* arrow = add(BarPointedArrow::create(0, 5));
    BarPointedFinger* finger = add(BarPointedFinger::create(0, 5));
    ASSERT_NE(finger->getHand(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        arrow->setAnimState(c.angle, 5, 99);
        finger->setAnimState(c.angle, 5, 99);
        expectNear(arrow->getPicture()->getPosition(), c.picture);
        expectNear(finger->getPicture()->getPosition(), c.picture);
        EXPECT_FLOAT_EQ(arrow->getPicture()->getRotation(), c.arrowTurn);
        EXPECT_FLOAT_EQ(finger->getPicture()->getRotation(), c.handTurn);
        // Mirroring is a half turn about the vertical axis, not a negative scale.
        EXPECT_FLOAT_EQ(finger->getPicture()->getRotation3D().y, c.mirrored ? 180 : 0);
    }
    // The pointer itself has no size: its position is the point shown, and only the picture stands
    // off from it.
    EXPECT_EQ(arrow->getContentSize(), engine::Size::ZERO);
}

TEST_F(BarPointedTest, PlacingJumpsWhileHiddenAndMovesWhileShown)
{
    BarPointedArrow* arrow = add(BarPointedArrow::create(0, 5));
    arrow->setVisible(false);
    // A hidden pointer has no visible place to move from, so it appears at the target at once and
    // the duration of 1 is ignored.
    arrow->setPointMove(Vec2(100, 100), 90, 5, true, 1);
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_EQ(arrow->getPosition(), Vec2(100, 100));
    expectNear(arrow->getPicture()->getPosition(), { 38, 0 });

    // Now it is visible and glides: after 31 of about 60 frames it is near 150, halfway from 100
    // to 200.
    arrow->setPointMove(Vec2(200, 100), 0, 5, true, 1);
    step(31);
    EXPECT_NEAR(arrow->getPositionX(), 150, 2);
    step(31);
    EXPECT_EQ(arrow->getPosition(), Vec2(200, 100));

    // To a node's centre, over 0.2 s whatever the duration.
    Node* target = Node::create();
    target->setContentSize({ 40, 20 });
    target->setPosition(20, 30);
    scene->addChild(target);
    // The node's corner is at (20, 30) and half its size is (20, 10), which gives the centre (40,
    // 40). Thirteen frames are enough although 5 seconds were asked for.
    arrow->setPointMove(target, 0, 5, true, 5);
    step(13);
    EXPECT_EQ(arrow->getPosition(), Vec2(40, 40));
}

TEST_F(BarPointedTest, TheArrowLoopsItsMoveAtTheSpeedAsked)
{
    BarPointedArrow* arrow = add(BarPointedArrow::create(135, 5));
    arrow->setPosition(0, 100);
    // 250 points at 0.5: half a second.
    arrow->moveActionSpeed(Vec2(250, 100), 0.5f);
    step();
    EXPECT_TRUE(arrow->isVisible());
    // Each frame counts from the one that started the loop.
    step(32);
    // Half of the half-second move takes 15 frames, yet the middle is reached after about 33: the
    // arrow first rests at its start for some 18 frames.
    EXPECT_NEAR(arrow->getPositionX(), 125, 3);
    step(16);
    // It hides on arrival, goes back to its start and is shown again two frames after that check,
    // which begins the next round.
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_EQ(arrow->getPosition(), Vec2(250, 100));
    step(13);
    EXPECT_EQ(arrow->getPosition(), Vec2(0, 100));
    step(2);
    EXPECT_TRUE(arrow->isVisible());

    BarPointedArrow* still = add(BarPointedArrow::create(135, 5));
    // Distance divided by a speed of 0 gives no usable duration, so no action is started.
    still->moveActionSpeed(Vec2(250, 100), 0);
    EXPECT_EQ(still->getNumberOfRunningActions(), 0u);
}

TEST_F(BarPointedTest, TheHandDragsAndFades)
{
    BarPointedFinger* finger = add(BarPointedFinger::create(135, 5));
    finger->setPosition(0, 0);
    finger->moveAction(Vec2(100, 0), 1);
    // Hidden right after the call; the first frames of the loop bring it into view.
    EXPECT_FALSE(finger->isVisible());
    step(2);
    EXPECT_TRUE(finger->isVisible());
    // Ninety frames in, the hand is only halfway through a one-second move, so about a second
    // passes before it sets off.
    step(88);
    EXPECT_NEAR(finger->getPositionX(), 50, 2);
    EXPECT_EQ(finger->getHand()->getCurrentSection(), "drag_repeat");
    step(51);
    EXPECT_EQ(finger->getHand()->getCurrentSection(), "drag_end");
    EXPECT_EQ(finger->getPosition(), Vec2(100, 0));
    step(40);
    // The loop has returned to its start, so the next drag begins from the same place.
    EXPECT_EQ(finger->getPosition(), Vec2::ZERO);

    BarPointedFinger* fading = add(BarPointedFinger::create(135, 5));
    fading->moveActionFadeOut(Vec2(100, 0), 1);
    step(2);
    EXPECT_EQ(fading->getOpacity(), 255);
    step(60 + 30);
    EXPECT_LT(fading->getOpacity(), 255);
    EXPECT_GT(fading->getPositionX(), 50);
    // The fade runs on the pointer, and the picture must take over its opacity, or the hand would
    // stay solid.
    EXPECT_EQ(fading->getPicture()->getDisplayedOpacity(), fading->getOpacity());
    step(40 + 20);
    EXPECT_EQ(fading->getPosition(), Vec2::ZERO);
    // Position is reset first and opacity two frames later at the latest, so the next round starts
    // fully visible.
    step(2);
    EXPECT_EQ(fading->getOpacity(), 255);
}

TEST_F(BarPointedTest, TheHandPlaysItsMotions)
{
    BarPointedFinger* finger = add(BarPointedFinger::create(135, 5));
    step(2);
    EXPECT_EQ(finger->getHand()->getCurrentSection(), "hand_start");
    // The opening motion hands over to the repeating one by itself, without a call from outside.
    step(20);
    EXPECT_EQ(finger->getHand()->getCurrentSection(), "hand_repeat");
    finger->playAnimEnd();
    step(2);
    EXPECT_EQ(finger->getHand()->getCurrentSection(), "hand_end");
    // Playing once lets the closing motion finish instead of starting over.
    EXPECT_EQ(finger->getHand()->getRepeatType(), AnimBase::Once);
}

TEST_F(BarPointedTest, TheOverlayCarriesAnArrowAndAHandAboveItsDimming)
{
    ParentBubbleNodeLayer* overlay = add(ParentBubbleNodeLayer::create());
    ASSERT_NE(overlay->getRedArrow(), nullptr);
    ASSERT_NE(overlay->getFinger(), nullptr);
    EXPECT_EQ(overlay->getRedArrow()->getParent(), overlay);
    // Orders carry a fraction that ranks nodes within one level, so the whole part is what names
    // the level.
    EXPECT_EQ(std::floor(overlay->getRedArrow()->getGlobalZOrder()), BubbleNodeLayer::kChildZ);
    EXPECT_EQ(std::floor(overlay->getFinger()->getPicture()->getGlobalZOrder()), BubbleNodeLayer::kChildZ);
    // 135 + 231 = 366, the turn of a hand made for an angle of 135.
    EXPECT_FLOAT_EQ(overlay->getFinger()->getPicture()->getRotation(), 366);
    // Puts the overlay back to its resting state, in which neither pointer shows.
    overlay->refresh();
    EXPECT_FALSE(overlay->getRedArrow()->isVisible());
    EXPECT_FALSE(overlay->getFinger()->isVisible());
}

} // namespace
