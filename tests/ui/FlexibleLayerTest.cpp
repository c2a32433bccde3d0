/*
 * Checks how a layer that arranges pushed nodes works out its own size and the place of its nodes.
 * A test creates the layer from a data record, pushes nodes with a kind and four margins, and
 * holds the outcome against numbers worked out by hand or against the node tree. The record starts
 * with the initial width and height, followed by the top and bottom insets and the two side
 * insets. Pushing lays the nodes out at once, so sizes and positions can be read without a frame
 * in between.
 */
#include "UiTest.h"

#include "ui/FlexibleLayer.h"

#include "engine/Layer.h"

namespace {

class FlexibleLayerTest : public uitest::UiTest {
protected:
    static engine::Node* box(float width, float height)
    {
        engine::Node* node = engine::Node::create();
        node->setContentSize({ width, height });
        return node;
    }
};

using Kind = FlexibleLayerChildData;

TEST_F(FlexibleLayerTest, AColumnStacksTheFirstPushedOnTopAndGrowsToFit)
{
    FlexibleLayer* layer = FlexibleLayer::create(FlexibleLayerData { 100, 0, 0, 0, 0, 0 });
    engine::Node* first = box(50, 20);
    engine::Node* second = box(50, 30);
    engine::Node* third = box(50, 40);
    layer->nodePush({ first, second, third }, Kind { Kind::kVerticalCenter, 0, 0, 0, 0 });

    EXPECT_EQ(layer->getContentSize(), engine::Size(100, 90));
    // The column is filled from the bottom in reverse push order: third covers 0 to 40, second 40
    // to 70 and first 70 to 90, which puts the centres at 20, 55 and 80.
    EXPECT_EQ(first->getPosition(), engine::Vec2(50, 80));
    EXPECT_EQ(second->getPosition(), engine::Vec2(50, 55));
    EXPECT_EQ(third->getPosition(), engine::Vec2(50, 20));
    EXPECT_EQ(first->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(layer->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_FALSE(layer->isIgnoreAnchorPointForPosition());
}

TEST_F(FlexibleLayerTest, ALayerStandsCentredLikeAnyNode)
{
    // A caution box is a layer: it stood with its left edge at the column's middle.
    FlexibleLayer* layer = FlexibleLayer::create(FlexibleLayerData { 320, 0, 0, 0, 0, 0 });
    engine::Layer* boxLayer = engine::Layer::create();
    boxLayer->setContentSize({ 290, 40 });
    engine::Layer* kept = engine::Layer::create();
    kept->setContentSize({ 100, 10 });
    layer->nodePush(boxLayer, Kind { Kind::kVerticalCenter, 0, 0, 0, 0 });
    layer->nodePush(kept, Kind { Kind::kVerticalCenter, 0, 0, 0, 0 }, true);

    const engine::Rect box = boxLayer->getBoundingBox();
    // The middle of the column is 160 and half the box is 145, so its edges fall at 15 and 305.
    // Its bottom is at 10 because the later push, 10 high, lies beneath it.
    EXPECT_FLOAT_EQ(box.getMinX(), 15);
    EXPECT_FLOAT_EQ(box.getMaxX(), 305);
    EXPECT_FLOAT_EQ(box.getMinY(), 10);
    EXPECT_TRUE(kept->isIgnoreAnchorPointForPosition()) << "a node pushed keeping its anchor keeps how it uses it";
}

TEST_F(FlexibleLayerTest, AlignmentsAndMarginsByKind)
{
    FlexibleLayer* layer = FlexibleLayer::create(FlexibleLayerData { 200, 0, 0, 0, 0, 0 });
    engine::Node* left = box(40, 10);
    engine::Node* right = box(40, 10);
    engine::Node* centred = box(20, 20);
    // The numbers after the kind are the right, top, bottom and left margins. The 5 on top does
    // not move this node but counts towards the height: 3 + 10 + 5 here plus 10 for right makes
    // 28.
    layer->nodePush(left, Kind { Kind::kVerticalLeft, 0, 5, 3, 7 });
    layer->nodePush(right, Kind { Kind::kVerticalRight, 9, 0, 0, 0 });
    layer->nodePush(centred, Kind { Kind::kCenter, 0, 0, 0, 0 });

    // Column from the bottom: right at 0..10, then left with its bottom margin.
    EXPECT_EQ(layer->getContentSize(), engine::Size(200, 28));
    EXPECT_EQ(right->getPosition(), engine::Vec2(200 - 20 - 9, 5));
    EXPECT_EQ(left->getPosition(), engine::Vec2(7 + 20, 10 + 3 + 5));
    // A kCenter node stays out of the column: its 20 adds nothing to the height, and it sits in
    // the middle of the finished 200 x 28 layer.
    EXPECT_EQ(centred->getPosition(), engine::Vec2(100, 14));
}

TEST_F(FlexibleLayerTest, ARowRunsRightToLeftInPushOrder)
{
    FlexibleLayer* layer = FlexibleLayer::create(FlexibleLayerData { 0, 0, 0, 0, 0, 0 });
    engine::Node* first = box(30, 10);
    engine::Node* second = box(20, 40);
    layer->nodePush({ first, second }, Kind { Kind::kHorizontalCenter, 0, 0, 0, 0 });
    EXPECT_EQ(layer->getContentSize(), engine::Size(50, 40));
    // The last pushed takes 0 to 20 and the first 20 to 50. The row is as high as its tallest
    // node, 40, and both are centred on that.
    EXPECT_EQ(second->getPosition(), engine::Vec2(10, 20));
    EXPECT_EQ(first->getPosition(), engine::Vec2(35, 20));
}

TEST_F(FlexibleLayerTest, InsetsAreAddedOnceHoweverManyPushes)
{
    engine::Node* background = box(1, 1);
    FlexibleLayer* layer = FlexibleLayer::create(background, FlexibleLayerData { 10, 10, 4, 6, 2, 3 });
    EXPECT_EQ(background->getContentSize(), engine::Size(10, 10));
    for (int i = 0; i < 3; ++i)
        layer->nodePush(box(20, 10), Kind { Kind::kVerticalCenter, 0, 0, 0, 0 });
    // Insets of 4 + 6 added at each of the three pushes would make the height 60 instead of 40.
    EXPECT_EQ(layer->getContentSize(), engine::Size(20 + 5, 30 + 10));
    EXPECT_EQ(background->getContentSize(), layer->getContentSize());
    EXPECT_EQ(background->getPosition(), engine::Vec2(12.5f, 20));
    EXPECT_EQ(layer->getChildren().back()->getPositionY(), 6 + 5.0f);
}

TEST_F(FlexibleLayerTest, ResetLeavesOneByOnePlusInsetsAndTheBackground)
{
    engine::Node* background = box(1, 1);
    FlexibleLayer* layer = FlexibleLayer::create(background, FlexibleLayerData { 100, 100, 1, 2, 3, 4 });
    layer->nodePush({ box(10, 10), box(10, 10) }, Kind { Kind::kVertical, 0, 0, 0, 0 });
    layer->nodePushVoidNode({ 5, 5 });
    layer->reset();
    // The starting 100 x 100 does not come back after a reset; the content counts as 1 x 1.
    EXPECT_EQ(layer->getContentSize(), engine::Size(1 + 7, 1 + 3));
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_EQ(layer->getChildren()[0], background);
}

TEST_F(FlexibleLayerTest, FreeNodesBoundTheSizeByTheirEdgesAndKeepTheirPlace)
{
    FlexibleLayer* layer = FlexibleLayer::create(FlexibleLayerData { 10, 10, 0, 0, 0, 0 });
    engine::Node* free = box(20, 10);
    free->setPosition(50, 30);
    layer->nodePush(free, Kind { Kind::kFree, 0, 0, 0, 0 });
    EXPECT_EQ(free->getPosition(), engine::Vec2(50, 30));
    // The node reaches 10 right of and 5 above its centre at (50, 30), which outgrows the starting
    // 10 x 10.
    EXPECT_EQ(layer->getContentSize(), engine::Size(60, 35));
}

TEST_F(FlexibleLayerTest, NodesTakenAwayOrAlreadyParentedAreLeftOut)
{
    FlexibleLayer* layer = FlexibleLayer::create(FlexibleLayerData { 0, 0, 0, 0, 0, 0 });
    engine::Node* kept = box(10, 10);
    engine::Node* taken = box(10, 10);
    layer->nodePush({ kept, taken, nullptr }, Kind { Kind::kVerticalCenter, 0, 0, 0, 0 }, true);
    EXPECT_EQ(kept->getAnchorPoint(), engine::Vec2(0, 0));
    taken->removeFromParent();
    engine::Node* other = engine::Node::create();
    engine::Node* elsewhere = box(10, 10);
    other->addChild(elsewhere);
    layer->nodePush(elsewhere, Kind { Kind::kVerticalCenter, 0, 0, 0, 0 });
    EXPECT_EQ(elsewhere->getParent(), other);
    layer->refresh();
    // With taken gone, kept has the column to itself. It is given the middle of its slot, 5,
    // although its anchor stayed at (0, 0).
    EXPECT_EQ(kept->getPositionY(), 5);
    layer->reset();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

} // namespace
