/*
 * Checks drawing without looking at pixels: render textures, clipping nodes, draw nodes and the
 * render state keep records that the tests read back as text or values. Between begin and end, a
 * visit of a node appends one line for it and for its visible descendants to the innermost open
 * texture, and a clear replaces what was recorded before. The line() helper gives a node's own
 * one-line description. Sizes and positions are in points, while a texture also reports its
 * pixels.
 */
#include "DrawablesTest.h"

#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;
using drawtest::DrawablesTest;

namespace {

class RenderTextureTest : public DrawablesTest { };

// The node comes back autoreleased and without a parent, so it must be added or retained if it is
// to outlast the frame.
Node* named(const std::string& name, float x = 0, float y = 0)
{
    Node* node = Node::create();
    node->setName(name);
    node->setPosition(x, y);
    return node;
}

TEST_F(RenderTextureTest, ATextureExistsHeadlessly)
{
    RenderTexture* target = RenderTexture::create(320, 568, Texture2D::PixelFormat::RGBA8888,
        RenderTexture::DepthStencilFormat::Depth24Stencil8);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getContentSize(), Size(320, 568));
    Texture2D* texture = target->getTexture();
    ASSERT_NE(texture, nullptr);
    // There are two pixels to a point here: 320 x 2 = 640 and 568 x 2 = 1136. The content size
    // stays in points, so sprites of the texture need no scaling by the caller.
    EXPECT_EQ(texture->getPixelsWide(), 640);
    EXPECT_EQ(texture->getPixelsHigh(), 1136);
    EXPECT_EQ(texture->getContentSize(), Size(320, 568));
    EXPECT_TRUE(texture->isRenderTarget());
    EXPECT_EQ(target->getDepthStencilFormat(), RenderTexture::DepthStencilFormat::Depth24Stencil8);
    // Its own sprite is flipped so that it shows upright; a new sprite of the
    // texture is not, and callers flip it themselves.
    ASSERT_NE(target->getSprite(), nullptr);
    EXPECT_TRUE(target->getSprite()->isFlippedY());
    EXPECT_EQ(target->getSprite()->getTexture(), texture);
    Sprite* copy = Sprite::createWithTexture(texture);
    EXPECT_FALSE(copy->isFlippedY());
    EXPECT_EQ(copy->getContentSize(), Size(320, 568));
    copy->setFlippedY(true);
    EXPECT_TRUE(copy->isFlippedY());
    // A target with a zero side is refused with null, so callers with computed sizes have to check
    // the result.
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(line(target),
        "RenderTexture pos=(0,0) size=320x568 anchor=(0,0) texture=640x1136 format=\"RGBA8888\" "
        "depthStencil=\"D24S8\" capture=0");
}

TEST_F(RenderTextureTest, ACaptureRecordsTheTreeAsVisited)
{
    Scene* scene = runScene();
    Node* layer = named("layer");
    scene->addChild(layer);
    layer->addChild(named("a", 10, 20));
    Node* hidden = named("hidden");
    // Invisibility covers the whole subtree: underHidden is itself visible, yet it gets no line
    // either.
    hidden->setVisible(false);
    hidden->addChild(named("underHidden"));
    layer->addChild(hidden);
    Node* b = named("b");
    layer->addChild(b);
    b->addChild(Label::createWithTTF("Hi", drawtest::kGameFont, 12));

    RenderTexture* target = RenderTexture::create(100, 100);
    target->beginWithClear(0, 0, 0, 0);
    EXPECT_TRUE(target->isCapturing());
    layer->visit();
    target->end();
    EXPECT_FALSE(target->isCapturing());

    const TextureCapture& capture = target->getCapture();
    // One clear line, then layer, a, b and the label: 1 + 4 = 5. Depth shows as two spaces a
    // level, counted from the visited node, so layer has none and the label has four.
    ASSERT_EQ(capture.lines.size(), 5u) << capture.lines.size();
    EXPECT_EQ(capture.lines[0], "clear (0,0,0,0)");
    // rfind with position 0 can match only at the start of the line, so a result of 0 means that
    // the line begins with this text. The rest of the line is left open.
    EXPECT_EQ(capture.lines[1].rfind("Node name=\"layer\"", 0), 0u) << capture.lines[1];
    EXPECT_EQ(capture.lines[2].rfind("  Node name=\"a\" pos=(10,20)", 0), 0u) << capture.lines[2];
    EXPECT_EQ(capture.lines[3].rfind("  Node name=\"b\"", 0), 0u) << capture.lines[3];
    EXPECT_EQ(capture.lines[4].rfind("    Label ", 0), 0u) << capture.lines[4];
    EXPECT_NE(capture.lines[4].find("text=\"Hi\""), std::string::npos);
    // The capture carries the frame number it was made in; no step runs in between, so both
    // numbers agree.
    EXPECT_EQ(capture.frame, director()->getTotalFrames());
    EXPECT_EQ(target->getCaptureCount(), 1);

    // The capture is what the tree was: later changes do not show in it.
    layer->getChildByName("a")->setPosition(99, 99);
    EXPECT_EQ(target->getCapture().lines[2].rfind("  Node name=\"a\" pos=(10,20)", 0), 0u);

    // A plain begin draws over what is there; a clear starts afresh.
    target->begin();
    // Visiting b adds its own line and the label's to the 5 already there, which makes 7.
    b->visit();
    target->end();
    EXPECT_EQ(target->getCapture().lines.size(), 7u);
    // clear works outside begin and end too, and its line takes the place of all 7.
    target->clear(1, 1, 1, 1);
    EXPECT_EQ(target->getCapture().lines, (std::vector<std::string> { "clear (1,1,1,1)" }));
    // Visits outside begin and end record nothing.
    layer->visit();
    EXPECT_EQ(target->getCapture().lines.size(), 1u);
}

TEST_F(RenderTextureTest, NestedTargetsAndRotatedCaptures)
{
    RenderTexture* outer = RenderTexture::create(50, 50);
    RenderTexture* inner = RenderTexture::create(20, 20);
    Node* x = named("x");
    Node* y = named("y");
    outer->beginWithClear(0, 0, 0, 1);
    x->visit();
    // Opening a second target before the first has ended sends the visits to the inner one; its
    // end gives them back to the outer. So outer holds clear, x, x and inner holds clear, y.
    inner->beginWithClear(0, 0, 0, 0);
    y->visit();
    inner->end();
    x->visit();
    outer->end();
    ASSERT_EQ(outer->getCapture().lines.size(), 3u);
    EXPECT_EQ(inner->getCapture().lines.size(), 2u);
    EXPECT_NE(inner->getCapture().lines[1].find("name=\"y\""), std::string::npos);

    // A screen may turn the node 180 degrees about x before capturing it.
    x->setRotation3D(Vec3(180, 0, 0));
    // The clear drops the three earlier lines, so index 1 is x as it stands now, with its
    // rotation.
    outer->beginWithClear(0, 0, 0, 0);
    x->visit();
    outer->end();
    EXPECT_NE(outer->getCapture().lines[1].find("rotation3D=(180,0,0)"), std::string::npos);
}

TEST_F(RenderTextureTest, ClippingNodeKeepsItsStencilAlive)
{
    Scene* scene = runScene();
    LayerColor* stencil = LayerColor::create(Color4B::WHITE, 100, 50);
    stencil->setName("hole");
    ClippingNode* clip = ClippingNode::create(stencil);
    ASSERT_NE(clip, nullptr);
    RefPtr<ClippingNode> keep(clip); // it leaves the scene and comes back
    RefPtr<Node> keepStencil(stencil); // and loses its stencil
    EXPECT_EQ(clip->getStencil(), stencil);
    EXPECT_EQ(clip->getAlphaThreshold(), 1.0f);
    clip->setInverted(true);
    clip->setAlphaThreshold(0);
    clip->addChild(named("content"));
    // The stencil is held by the clipping node without being its child, so it has no parent and
    // does not turn up among the children.
    EXPECT_EQ(stencil->getParent(), nullptr);

    // The stencil runs with the clipping node, so its actions play.
    scene->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());
    stencil->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    // 40 frames of 1/60 s are about 0.67 s, past the 0.5 s of the move, so the position is exactly
    // the end value and not one on the way.
    step(40);
    EXPECT_EQ(stencil->getPositionX(), 10.0f);
    // The scene gives up its reference here, and keep is what lets the test go on using the node.
    clip->removeFromParent();
    EXPECT_FALSE(stencil->isRunning());

    EXPECT_EQ(line(clip), "ClippingNode pos=(0,0) size=0x0 anchor=(0,0) stencil=\"LayerColor:hole\" inverted=true "
                          "alphaThreshold=0");
    // Visited: the stencil first, then the node and its children.
    RenderTexture* target = RenderTexture::create(10, 10);
    target->begin();
    clip->visit();
    target->end();
    // The stencil, the clipping node and its one child "content" make 3 lines.
    ASSERT_EQ(target->getCapture().lines.size(), 3u);
    EXPECT_EQ(target->getCapture().lines[0].rfind("LayerColor name=\"hole\"", 0), 0u);
    EXPECT_EQ(target->getCapture().lines[1].rfind("ClippingNode", 0), 0u);

    // A replaced stencil on a running clipping node enters and exits.
    scene->addChild(clip);
    Node* other = named("other");
    // The swap happens while the node is running, so the new stencil must be entered and the old
    // one exited at once, without waiting for the node to enter the scene again. keepStencil lets
    // the old one be asked afterwards.
    clip->setStencil(other);
    EXPECT_TRUE(other->isRunning());
    EXPECT_FALSE(stencil->isRunning());
}

TEST_F(RenderTextureTest, DrawNodeRecordsShapes)
{
    DrawNode* draw = DrawNode::create();
    draw->setLineWidth(2);
    Color4F brown(83 / 255.0f, 69 / 255.0f, 58 / 255.0f, 1);
    // A separator: a dashed line, 2 on, 4 off.
    draw->drawDashedLine(Vec2(-45, 0), Vec2(45, 0), 2, 4, brown);
    draw->drawLine(Vec2(0, 0), Vec2(10, 10), brown);
    draw->drawSolidRect(Vec2(0, 0), Vec2(5, 5), brown);
    std::vector<Vec2> triangle = { Vec2(0, 0), Vec2(4, 0), Vec2(2, 3) };
    draw->drawPolygon(triangle, brown, 1, Color4F(0, 0, 0, 1));
    draw->drawDot(Vec2(1, 1), 3, brown);
    ASSERT_EQ(draw->getShapes().size(), 5u);
    const DrawShape& dashed = draw->getShapes()[0];
    EXPECT_EQ(dashed.kind, DrawShape::Kind::DashedLine);
    EXPECT_EQ(dashed.width, 2.0f);
    auto dashes = DrawNode::dashes(dashed);
    ASSERT_EQ(dashes.size(), 15u); // every 6 points over 90
    EXPECT_EQ(dashes[0].first, Vec2(-45, 0));
    EXPECT_EQ(dashes[0].second, Vec2(-43, 0));
    // The last dash starts at -45 + 14 x 6 = 39 and, being 2 long, stops at 41, within the line's
    // end at 45.
    EXPECT_EQ(dashes[14].first, Vec2(39, 0));
    // The rectangle is given by two opposite corners but stored as its four points.
    EXPECT_EQ(draw->getShapes()[2].points.size(), 4u);
    EXPECT_EQ(draw->getShapes()[3].borderWidth, 1.0f);
    EXPECT_EQ(line(draw), "DrawNode pos=(0,0) size=0x0 anchor=(0,0) shapes=5 lineWidth=2");
    // The dash count of hostile numbers is bounded.
    draw->drawDashedLine(Vec2(0, 0), Vec2(1e9f, 0), 1e-3f, 0, brown);
    EXPECT_LE(DrawNode::dashes(draw->getShapes().back()).size(), 100000u);
    draw->clear();
    EXPECT_TRUE(draw->getShapes().empty());
}

TEST_F(RenderTextureTest, ScissorAndMatricesAreRecorded)
{
    // A clipping layer: before its children, push the matrix and switch the
    // scissor on at its world rectangle; after them, off and pop.
    auto* state = RenderState::getInstance();
    Node* layer = named("clip", 20, 30);
    layer->setContentSize(Size(100, 40));
    state->pushMatrix();
    state->loadMatrix(layer->getNodeToWorldTransform());
    // The command has already run when addCustomCommand returns, as the next check shows. Its
    // place among the calls therefore matters: the scissor goes on after the push and off before
    // the pop.
    state->addCustomCommand([&] {
        // The layer has no parent, so its world origin is its own position, (20,30).
        Vec2 origin = layer->convertToWorldSpace(Vec2::ZERO);
        state->setScissorEnabled(true);
        state->setScissorInPoints(origin.x, origin.y, 100, 40);
    });
    EXPECT_TRUE(state->isScissorEnabled());
    EXPECT_EQ(state->getScissorRect(), Rect(20, 30, 100, 40));
    state->addCustomCommand([&] { state->setScissorEnabled(false); });
    state->popMatrix();
    EXPECT_FALSE(state->isScissorEnabled());
    EXPECT_EQ(state->getMatrixDepth(), 1u);
    EXPECT_EQ(state->getMatrix(), AffineTransform::IDENTITY);
    EXPECT_EQ(state->getCustomCommandCount(), 2u);
    // The three scissor calls leave one entry each: on, rectangle, off. Entry 1 is the rectangle
    // with the scissor still on, which the final state no longer shows.
    ASSERT_EQ(state->getScissorHistory().size(), 3u);
    EXPECT_TRUE(state->getScissorHistory()[1].enabled);
    EXPECT_EQ(state->getScissorHistory()[1].rect, Rect(20, 30, 100, 40));
    // The depth counts the base matrix, so it is 1 when pushes and pops balance. One pop too many
    // is ignored and does not empty the stack.
    state->popMatrix(); // the base stays
    EXPECT_EQ(state->getMatrixDepth(), 1u);
}

} // namespace
