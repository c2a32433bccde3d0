// The balloon detail window: where it stands against its point and the
// screen's edges, its opening and closing, and the touches it keeps.

#include "ui/KitTest.h"

#include "ui/BalloonDetailLayer.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/View.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Size;
using engine::Vec2;

// At two pixels to a point, 20 pixels make 10 points. For a balloon beside its point the tip is
// turned, and this height counts towards the width instead.
constexpr float kTipHeight = 10; // the tip picture: 24 x 20 pixels

// Edges are compared in world coordinates, because a balloon is placed by its point but may be
// pushed sideways to stay on screen.
class BalloonDetailLayerTest : public kittest::KitTest {
protected:
    // The tip's position is in the layer's own space, so the layer does the conversion. The result
    // can be compared directly with the point given to create.
    static Vec2 tipWorld(const BalloonDetailLayer* layer)
    {
        return layer->convertToWorldSpace(layer->getTip()->getPosition());
    }
    static float leftEdge(const BalloonDetailLayer* layer) { return layer->getWorldBoundingBox().getMinX(); }
    static float rightEdge(const BalloonDetailLayer* layer) { return layer->getWorldBoundingBox().getMaxX(); }
    // A screen 426 points wide (852 x 1136 pixels at the fixed height).
    static void widenScreen()
    {
        // With the height fixed at 568 points the scale is 1136 / 568 = 2, so the width becomes
        // 852 / 2 = 426. The 320-point design band, centred in it, runs from 53 to 373.
        director()->getView()->setFrameSize(852, 1136);
        director()->getView()->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::FixedHeight);
    }
};

TEST_F(BalloonDetailLayerTest, ABalloonBelowOrAboveItsPointStaysOnScreenWithItsTipOnThePoint)
{
    struct Case {
        const char* name;
        bool wide;
        std::uint8_t direction;
        float windowWidth;
        Vec2 point;
        float left; // the layer's left edge in the world
    };
    // The layer is 10 points wider than the window. Centred on 160, a 110-point layer starts at
    // 160 - 55 = 105. A 210-point layer at 300 would end at 405, so it is pushed back to end at
    // 320 and starts at 110. On the wide screen the left limit is still 0, but the right one is
    // 373, the end of the design band: at 360 the layer would end at 415 and starts at 263
    // instead.
    const std::vector<Case> cases {
        { "centred on its point", false, BalloonDetailLayer::TipTop, 100, { 160, 300 }, 105 },
        { "near the right edge", false, BalloonDetailLayer::TipTop, 200, { 300, 300 }, 110 },
        { "near the left edge", false, BalloonDetailLayer::TipBottom, 200, { 10, 300 }, 0 },
        { "wide screen, near the left edge but inside", true, BalloonDetailLayer::TipTop, 100, { 60, 300 }, 5 },
        { "wide screen, past the left edge", true, BalloonDetailLayer::TipTop, 100, { 40, 300 }, 0 },
        { "wide screen, past the design band on the right", true, BalloonDetailLayer::TipTop, 100, { 360, 300 },
            373 - 110 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop never narrows the screen again, so the wide cases have to stay at the end of
        // the list.
        if (c.wide)
            widenScreen();
        // Each case passes an offset of (30, 30), yet the tip is expected exactly on the point:
        // above or below it, the offset has no effect.
        BalloonDetailLayer* layer = BalloonDetailLayer::create(c.direction, Size(c.windowWidth, 60), c.point, Vec2(30, 30));
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer);
        const float width = c.windowWidth + 10;
        EXPECT_EQ(layer->getContentSize(), Size(width, 60 + kTipHeight));
        EXPECT_NEAR(leftEdge(layer), c.left, 0.01f);
        const Vec2 tip = tipWorld(layer);
        // This holds for pushed balloons too, so the tip must move within the layer. In the second
        // case it stands 300 - 110 = 190 points from the left edge.
        EXPECT_NEAR(tip.x, c.point.x, 0.01f);
        EXPECT_NEAR(tip.y, c.point.y, 0.01f);
        EXPECT_EQ(layer->getTip()->isFlippedY(), c.direction == BalloonDetailLayer::TipTop);
        // The window hangs from the tip, or stands on it.
        const engine::Rect window = layer->getWindow()->getWorldBoundingBox();
        // For a point at y = 300, a window below it has its top at 290, the full tip height away.
        // A window above it has its bottom at 305, so it covers half of the tip.
        if (c.direction == BalloonDetailLayer::TipTop)
            EXPECT_NEAR(window.getMaxY(), c.point.y - kTipHeight, 0.01f);
        else
            EXPECT_NEAR(window.getMinY(), c.point.y + kTipHeight - 5, 0.01f);
        layer->removeFromParent();
    }
}

// Beside the point the margins swap: the tip's 10 points go on the width, and the extra 10 on the
// height. A 120 x 80 window gives a layer of 130 x 90.
TEST_F(BalloonDetailLayerTest, ABalloonBesideItsPointTakesTheOffsetOnItsTip)
{
    const Vec2 point(100, 200);
    BalloonDetailLayer* left = BalloonDetailLayer::create(BalloonDetailLayer::TipLeft, Size(120, 80), point, Vec2(0, 7));
    scene->addChild(left);
    EXPECT_EQ(left->getContentSize(), Size(120 + kTipHeight, 90));
    EXPECT_NEAR(leftEdge(left), 100, 0.01f);
    EXPECT_EQ(left->getTip()->getRotation(), 90);
    // The turned tip is centred half its height from the edge, at x = 5. The offset lifts it from
    // the middle, 45, to 52, while the window below stays at 45.
    EXPECT_EQ(left->getTip()->getPosition(), Vec2(kTipHeight / 2, 45 + 7));
    // The window keeps 2 points from the far edge: its centre is at 68 and its left side at 8, so
    // it overlaps the 10-point tip by 2.
    EXPECT_EQ(left->getWindow()->getPosition(), Vec2(130 - 60 - 2, 45));

    BalloonDetailLayer* right = BalloonDetailLayer::create(BalloonDetailLayer::TipRight, Size(120, 80), point, Vec2(-3, 0));
    scene->addChild(right);
    EXPECT_NEAR(rightEdge(right), 100, 0.01f);
    EXPECT_EQ(right->getTip()->getRotation(), 270);
    // The mirror image of the left case: 130 - 5 = 125, and the offset of -3 pulls the tip in to
    // 122.
    EXPECT_EQ(right->getTip()->getPosition(), Vec2(130 - kTipHeight / 2 - 3, 45));
    EXPECT_EQ(right->getWindow()->getPosition(), Vec2(2 + 60, 45));
}

TEST_F(BalloonDetailLayerTest, OpensFromItsTipSideAndShowsTheTipAfterwards)
{
    // One direction for each axis: a balloon with its tip on top opens in width, one with its tip
    // at the left opens in height.
    for (std::uint8_t direction : { BalloonDetailLayer::TipTop, BalloonDetailLayer::TipLeft }) {
        SCOPED_TRACE(static_cast<int>(direction));
        BalloonDetailLayer* layer = BalloonDetailLayer::create(direction, Size(100, 60), Vec2(160, 300), Vec2());
        scene->addChild(layer);
        EXPECT_FALSE(layer->isVisible());
        layer->show();
        EXPECT_TRUE(layer->isVisible());
        EXPECT_TRUE(layer->isBusy());
        // The tip stays hidden while the window grows and is shown when the opening ends.
        EXPECT_FALSE(layer->getTip()->isVisible());
        const bool sideways = direction == BalloonDetailLayer::TipLeft;
        EXPECT_EQ(sideways ? layer->getWindow()->getScaleY() : layer->getWindow()->getScaleX(), 0);
        EXPECT_EQ(sideways ? layer->getWindow()->getScaleX() : layer->getWindow()->getScaleY(), 1);
        // Opening has two parts. After seven frames the window has its full size but the layer is
        // still busy; seven more bring the end, which shows the tip.
        step(7);
        EXPECT_EQ(layer->getWindow()->getScaleX(), 1);
        EXPECT_EQ(layer->getWindow()->getScaleY(), 1);
        EXPECT_TRUE(layer->isBusy());
        step(7);
        EXPECT_FALSE(layer->isBusy());
        EXPECT_TRUE(layer->getTip()->isVisible());
        // The window's own action list plays no part.
        EXPECT_EQ(layer->getWindow()->getNumberOfRunningActions(), 0u);

        // Closing takes the layer out of the scene, which could free it. This reference keeps it
        // alive for the checks that follow.
        engine::RefPtr<BalloonDetailLayer> keep(layer);
        layer->hide();
        EXPECT_FALSE(layer->getTip()->isVisible());
        step(7);
        EXPECT_EQ(sideways ? layer->getWindow()->getScaleY() : layer->getWindow()->getScaleX(), 0);
        // The window is already closed, but the layer leaves its parent only when the second part
        // has run.
        EXPECT_EQ(layer->getParent(), scene);
        step(7);
        EXPECT_EQ(layer->getParent(), nullptr);
        EXPECT_FALSE(layer->isBusy());
    }
}

TEST_F(BalloonDetailLayerTest, TheNoActionFormsSkipTheAnimation)
{
    BalloonDetailLayer* layer = BalloonDetailLayer::create(BalloonDetailLayer::TipBottom, Size(100, 60), Vec2(160, 300), Vec2());
    engine::RefPtr<BalloonDetailLayer> keep(layer);
    scene->addChild(layer);
    layer->showNoAction();
    EXPECT_TRUE(layer->isVisible());
    // Full size at once, without a frame having passed.
    EXPECT_EQ(layer->getWindow()->getScaleX(), 1);
    step(7);
    EXPECT_TRUE(layer->getTip()->isVisible());
    layer->hideNoAction();
    EXPECT_EQ(layer->getWindow()->getScaleX(), 1);
    // The window does not shrink, but the removal still waits: the layer is there after four
    // frames and gone after eight.
    step(4);
    EXPECT_EQ(layer->getParent(), scene);
    step(4);
    EXPECT_EQ(layer->getParent(), nullptr);
}

TEST_F(BalloonDetailLayerTest, TurningBackCancelsTheOtherDirectionsEnd)
{
    BalloonDetailLayer* layer = BalloonDetailLayer::create(BalloonDetailLayer::TipTop, Size(100, 60), Vec2(160, 300), Vec2());
    engine::RefPtr<BalloonDetailLayer> keep(layer);
    scene->addChild(layer);
    layer->show();
    // At eight frames the window is open and the step that shows the tip is still to come. If hide
    // left it pending, the tip would reappear on a closing balloon.
    step(8); // open, its end pending
    layer->hide();
    // Longer than the fourteen frames of a full run, so a leftover end would have shown itself by
    // now.
    step(20);
    EXPECT_FALSE(layer->getTip()->isVisible());
    EXPECT_EQ(layer->getParent(), nullptr);

    scene->addChild(layer);
    layer->hideNoAction();
    step(2);
    // The reverse case: the removal queued by hideNoAction two frames earlier must be dropped, or
    // the layer would vanish although it was shown again.
    layer->showNoAction();
    step(20);
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_TRUE(layer->getTip()->isVisible());
}

TEST_F(BalloonDetailLayerTest, TouchesOnTheWindowDoNotReachWhatLiesBelow)
{
    // Covers the whole 320 x 568 screen, so a tap anywhere reaches it unless the balloon takes it.
    engine::Node* below = engine::Node::create();
    below->setContentSize(Size(320, 568));
    below->setAnchorPoint(Vec2(0.5f, 0.5f));
    below->setPosition(160, 284);
    scene->addChild(below);
    TouchNode::addTouchNode(below, [this](engine::Ref*) { log.push_back("below"); }, nullptr, nullptr, nullptr,
        nullptr, nullptr, TouchSe::None);
    BalloonDetailLayer* layer = BalloonDetailLayer::create(BalloonDetailLayer::TipTop, Size(100, 60), Vec2(160, 300), Vec2());
    scene->addChild(layer);
    layer->showNoAction();
    step();
    tap(centreOf(layer->getWindow()));
    // Leaves time for a delayed callback before the log is expected to be empty.
    step(30);
    EXPECT_TRUE(log.empty());
    // The window hangs from y = 290 down to 230, so this tap misses it. It proves that the node
    // below does listen and that the balloon keeps just the touches on its window.
    tap(Vec2(160, 100));
    step(30);
    EXPECT_EQ(log, std::vector<std::string> { "below" });
}

} // namespace
