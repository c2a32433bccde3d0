/*
 * Checks the engine's rectangle, affine transform, node and touch coordinate maths against values
 * worked out by hand. Nodes are placed under a parent and points are sent through the
 * local-to-world conversions and back. World y runs up while screen y runs down, so several cases
 * turn on a sign.
 */
#include "EngineTest.h"

#include "engine/Layer.h"
#include "engine/Touch.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class GeometryTest : public EngineTest { };

// Compares within 0.001 because rotation goes through floating-point maths and seldom lands on
// exact values.
void expectNear(const Vec2& actual, const Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(GeometryTest, RectContainsItsEdgesAndIntersects)
{
    Rect rect(10, 20, 100, 50);
    EXPECT_TRUE(rect.containsPoint(Vec2(10, 20)));
    // The far corner is 10 + 100 and 20 + 50, and it counts as inside.
    EXPECT_TRUE(rect.containsPoint(Vec2(110, 70)));
    EXPECT_FALSE(rect.containsPoint(Vec2(110.5f, 70)));
    EXPECT_TRUE(rect.intersectsRect(Rect(100, 60, 50, 50)));
    EXPECT_FALSE(rect.intersectsRect(Rect(111, 20, 5, 5)));
    EXPECT_EQ(rect.unionWithRect(Rect(0, 0, 5, 5)), Rect(0, 0, 110, 70));
}

TEST_F(GeometryTest, AffineTransformComposesAndInverts)
{
    AffineTransform move = AffineTransform::translation(10, 5);
    AffineTransform scale = AffineTransform::scaling(2, -1);
    AffineTransform both = move * scale; // scale first
    // Scaling gives (6, -4), then the move gives (16, 1). Moving first would give (26, -9).
    expectNear(both.apply(Vec2(3, 4)), Vec2(16, 1));
    expectNear(both.inverse().apply(Vec2(16, 1)), Vec2(3, 4));
}

TEST_F(GeometryTest, ConversionsFollowPositionAnchorScaleAndRotation)
{
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    Node* node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setPosition(10, 10);
    parent->addChild(node);

    // The anchor lands on the position.
    expectNear(node->convertToWorldSpace(Vec2(20, 10)), Vec2(110, 210));
    expectNear(node->convertToWorldSpaceAR(Vec2::ZERO), Vec2(110, 210));
    // The anchor sits at (20, 10) inside the node, so its lower left corner is at (110 - 20, 210 -
    // 10).
    expectNear(node->convertToNodeSpace(Vec2(90, 200)), Vec2(0, 0));
    expectNear(node->convertToNodeSpaceAR(Vec2(110, 210)), Vec2::ZERO);

    // A negative x scale mirrors about the anchor.
    node->setScaleX(-1);
    // The corner lies 20 left of the anchor and is mirrored to 20 right of it: 110 + 20.
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(130, 200));
    // 90 degrees turns clockwise: the node's +x points down on screen.
    node->setScaleX(1);
    node->setRotation(90);
    expectNear(node->convertToWorldSpaceAR(Vec2(10, 0)), Vec2(110, 200));
    // A quarter turn swaps the sides of the 40 x 20 box.
    EXPECT_EQ(node->getBoundingBox().size.width, 20);

    // Turning 180 degrees about x flips y, as a render capture expects.
    node->setRotation(0);
    node->setRotation3D(Vec3(180, 0, 0));
    expectNear(node->convertToWorldSpaceAR(Vec2(0, 5)), Vec2(110, 205));
}

TEST_F(GeometryTest, BoundingBoxesInParentAndWorldSpace)
{
    Node* parent = Node::create();
    parent->setPosition(50, 50);
    parent->setScale(2);
    Node* node = Node::create();
    node->setContentSize(Size(10, 10));
    node->setPosition(5, 5);
    parent->addChild(node);
    EXPECT_EQ(node->getBoundingBox(), Rect(5, 5, 10, 10));
    // The parent's scale applies to offset and size: 50 + 2 * 5 = 60, and 2 * 10 = 20.
    EXPECT_EQ(node->getWorldBoundingBox(), Rect(60, 60, 20, 20));
}

TEST_F(GeometryTest, LayersIgnoreTheirAnchorForPositionAndNodesDoNot)
{
    Layer* layer = Layer::create();
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(layer->getContentSize(), Size(320, 568));
    layer->setPosition(10, 20);
    expectNear(layer->convertToWorldSpace(Vec2::ZERO), Vec2(10, 20));

    layer->setIgnoreAnchorPointForPosition(false);
    // The anchor now lands on the position, which shifts the origin by half of 320 x 568.
    expectNear(layer->convertToWorldSpace(Vec2::ZERO), Vec2(10 - 160, 20 - 284));

    Node* node = Node::create();
    EXPECT_FALSE(node->isIgnoreAnchorPointForPosition());
}

TEST_F(GeometryTest, TouchesArriveInWorldPointsFromScreenPixels)
{
    View* view = director()->getView();
    // 2 pixels a point; the screen's y runs down from the top.
    expectNear(view->convertScreenToWorld(Vec2(0, 1136)), Vec2(0, 0));
    // x is 64 / 2, and y is 568 - 100 / 2 = 518.
    expectNear(view->convertScreenToWorld(Vec2(64, 100)), Vec2(32, 518));
    expectNear(view->convertWorldToScreen(Vec2(32, 518)), Vec2(64, 100));
}

} // namespace
