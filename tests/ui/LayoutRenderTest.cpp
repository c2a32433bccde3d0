/*
 * Checks the helpers of Layout that draw nodes into textures, walk node trees and preload images.
 * A rendered texture keeps a capture of what was drawn into it as lines of text, so the tests look
 * for a node or image name there instead of comparing pixels. The tree tests build small trees and
 * compare the visiting order or the value set on each node, and the preload test counts how often
 * its callback runs.
 */
#include "KitTest.h"

#include "ui/Layout.h"

#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Size;
using engine::Vec2;
using engine::Vec3;
using Log = std::vector<std::string>;

class LayoutRenderTest : public kittest::KitTest {
protected:
    // A 30 x 20 point sprite (60 x 40 pixels) named as given.
    static engine::Sprite* plate(const std::string& name)
    {
        // The name matters because it is what the capture is searched for later.
        engine::Sprite* sprite = engine::Sprite::create("Telescopic/General/SquareMountShade.png");
        sprite->setName(name);
        return sprite;
    }
    // True if some line of the capture contains the text anywhere; the sprite must have a texture,
    // which the tests assert first where the result is in doubt.
    static bool captured(const engine::Sprite* sprite, const std::string& needle)
    {
        const auto& lines = sprite->getTexture()->getCapture().lines;
        return std::any_of(lines.begin(), lines.end(),
            [&](const std::string& line) { return line.find(needle) != std::string::npos; });
    }
};

TEST_F(LayoutRenderTest, RendersANodeAtItsAbsoluteScaledSizeAndPutsItBack)
{
    engine::Node* parent = engine::Node::create();
    scene->addChild(parent);
    engine::Sprite* node = plate("face");
    // The negative x scale shows that the picture's size uses absolute values, and the uneven y
    // scale that each axis is measured by itself.
    node->setScale(-1, 1.5f);
    // Values other than the defaults, so that the checks after the rendering can tell a restored
    // node from a reset one.
    node->setPosition(7, 9);
    node->setRotation3D(Vec3(0, 0, 15));
    parent->addChild(node);
    Size own = node->getContentSize();

    engine::Sprite* picture = Layout::makeRenderSprite(node);
    ASSERT_NE(picture->getTexture(), nullptr);
    // Without padding, fractions are rounded up: a height of 19 would give 28.5 and so 29. With
    // the padding of 4 below, 32.5 would be cut to 32.
    EXPECT_EQ(picture->getContentSize(), Size(std::ceil(own.width), std::ceil(own.height * 1.5f)));
    EXPECT_TRUE(picture->getTexture()->isAntialiased());
    EXPECT_TRUE(captured(picture, "face"));
    EXPECT_EQ(node->getParent(), parent);
    EXPECT_EQ(node->getPosition(), Vec2(7, 9));
    EXPECT_EQ(node->getRotation3D(), Vec3(0, 0, 15));

    engine::Sprite* roomy = Layout::makeRenderSprite(node, 10, 4);
    // The render texture takes whole points: fractions are cut.
    EXPECT_EQ(roomy->getContentSize(), Size(std::floor(own.width + 10), std::floor(own.height * 1.5f + 4)));
    // An explicit size replaces the one derived from the node.
    EXPECT_EQ(Layout::makeRenderSprite(node, Size(50, 60))->getContentSize(), Size(50, 60));

    // Nothing to draw gives an empty sprite rather than no node.
    EXPECT_NE(Layout::makeRenderSprite(nullptr), nullptr);
    engine::Node* empty = engine::Node::create();
    // A node without size or children gives a sprite as well.
    EXPECT_NE(Layout::makeRenderSprite(empty), nullptr);
}

TEST_F(LayoutRenderTest, AMaskIsTheNodeClippedOverASolidFill)
{
    engine::Sprite* node = plate("button");
    node->setScale(2);
    node->setPosition(3, 4);
    engine::Sprite* mask = Layout::makeMaskBlack(node, 200);
    ASSERT_NE(mask->getTexture(), nullptr);
    // The mask takes the node's scaled size, twice its content in both directions.
    EXPECT_EQ(mask->getContentSize(), Size(node->getContentSize().width * 2, node->getContentSize().height * 2));
    EXPECT_TRUE(mask->getTexture()->isAntialiased());
    // The three searches together show a clipping node, the node itself and the fill picture all
    // drawn into the one texture.
    EXPECT_TRUE(captured(mask, "ClippingNode"));
    EXPECT_TRUE(captured(mask, "button"));
    EXPECT_TRUE(captured(mask, "OnePieceBlack.png"));
    // Masking moves the node only for the drawing; afterwards it has its old position and
    // rotation.
    EXPECT_EQ(node->getPosition(), Vec2(3, 4));
    EXPECT_EQ(node->getRotation3D(), Vec3());

    EXPECT_TRUE(captured(Layout::makeMaskWhite(node, 10), "OnePieceWhite.png"));
    EXPECT_TRUE(captured(Layout::makeMaskRed(node, 10), "OnePieceRed.png"));
    // A missing fill picture together with a null node still gives a node back.
    EXPECT_NE(Layout::makeMask("Nothing.png", nullptr, 5), nullptr);
}

TEST_F(LayoutRenderTest, TreeWalkVisitsDepthFirstAndSurvivesRemovals)
{
    engine::Node* root = engine::Node::create();
    root->setName("root");
    engine::Node* a = engine::Node::create();
    a->setName("a");
    engine::Node* a1 = engine::Node::create();
    a1->setName("a1");
    engine::Node* b = engine::Node::create();
    b->setName("b");
    root->addChild(a);
    a->addChild(a1);
    root->addChild(b);
    scene->addChild(root);

    Log visited;
    // The callback empties the root at "a", yet "a1" and "b" are still visited. Their parents were
    // their only owners, so the walk must have gathered the nodes beforehand and must hold them
    // until it ends.
    Layout::nodeChildrenRunFunc(root, [&](engine::Node* node) {
        visited.push_back(node->getName());
        // Taking a node out of the tree while it is walked is safe.
        if (node->getName() == "a")
            root->removeAllChildren();
    });
    EXPECT_EQ(visited, (Log { "root", "a", "a1", "b" }));
    // A null function is accepted and nothing is called.
    Layout::nodeChildrenRunFunc(root, nullptr);
}

TEST_F(LayoutRenderTest, GlobalZLiftsATreeInVisitingOrder)
{
    engine::Node* root = engine::Node::create();
    engine::Node* first = engine::Node::create();
    engine::Node* second = engine::Node::create();
    root->addChild(first);
    root->addChild(second);
    Layout::setGlobalZorderAllChildren(root, 5);
    // The root lies 0.002 above the given value, and each further node 0.001 above the one visited
    // before it, so nodes of one tree get distinct values in visiting order.
    EXPECT_NEAR(root->getGlobalZOrder(), 5.002f, 1e-5);
    EXPECT_NEAR(first->getGlobalZOrder(), 5.003f, 1e-5);
    EXPECT_NEAR(second->getGlobalZOrder(), 5.004f, 1e-5);
    // Zero is special: each node goes back to exactly 0, without the small steps.
    Layout::setGlobalZorderAllChildren(root, 0);
    for (engine::Node* node : { root, first, second })
        EXPECT_EQ(node->getGlobalZOrder(), 0);

    // A button's renderers and title follow the button.
    auto* button = engine::ui::Button::create("Telescopic/General/SquareMountShade.png",
        "Telescopic/General/SquareMountShade.png", "Telescopic/General/SquareMountShade.png");
    ASSERT_NE(button, nullptr);
    button->setTitleText("go");
    Layout::setGlobalZorderAllChildren(button, 10);
    float lifted = button->getGlobalZOrder();
    EXPECT_NEAR(lifted, 10.002f, 1e-5);
    ASSERT_NE(button->getTitleRenderer(), nullptr);
    // Only a lower bound is checked: the title and renderers must not fall behind the button,
    // whatever their exact offsets.
    EXPECT_GE(button->getTitleRenderer()->getGlobalZOrder(), lifted);
    EXPECT_GE(button->getRendererDisabled()->getGlobalZOrder(), lifted);
    EXPECT_GE(button->getRendererClicked()->getGlobalZOrder(), lifted);
}

TEST_F(LayoutRenderTest, CascadingOpacityOnEveryNode)
{
    engine::Node* root = engine::Node::create();
    engine::Node* child = engine::Node::create();
    engine::Node* grandchild = engine::Node::create();
    root->addChild(child);
    child->addChild(grandchild);
    Layout::setCascadeOpacityEnabledAllChildren(root, true);
    for (engine::Node* node : { root, child, grandchild })
        EXPECT_TRUE(node->isCascadeOpacityEnabled());
    Layout::setCascadeOpacityEnabledAllChildren(root, false);
    // The deepest node is enough to show that switching off reaches the whole depth.
    EXPECT_FALSE(grandchild->isCascadeOpacityEnabled());
}

TEST_F(LayoutRenderTest, PreloadsTexturesAtOnceOrInTheBackgroundWithOneCallback)
{
    auto* cache = engine::TextureCache::getInstance();
    int calls = 0;
    // With nothing to load, the callback runs before the call returns.
    Layout::setTextureCacheMulti({}, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    Layout::setTextureCacheMulti({}, nullptr);

    // Without a callback the loading is done at once: both textures are in the cache on return.
    Layout::setTextureCacheMulti({ "Telescopic/General/BarGray.png", "Telescopic/General/BarRed.png" }, nullptr);
    EXPECT_NE(cache->getTextureForKey("Telescopic/General/BarGray.png"), nullptr);
    EXPECT_NE(cache->getTextureForKey("Telescopic/General/BarRed.png"), nullptr);

    // A missing file counts as finished too.
    const std::vector<std::string> paths { "Telescopic/General/BarGreen.png", "Telescopic/Missing.png",
        "Telescopic/General/BarGray.png" };
    Layout::setTextureCacheMulti(paths, [&] {
        ++calls;
        EXPECT_NE(cache->getTextureForKey("Telescopic/General/BarGreen.png"), nullptr);
    });
    // The count is still 1, so the callback didn't run inside the call, although one of the three
    // pictures was already cached.
    EXPECT_EQ(calls, 1);
    // The limit of 200 frames makes a callback that never comes fail the check below instead of
    // hanging the test.
    for (int frame = 0; frame < 200 && calls == 1; ++frame) {
        cache->waitForAsyncLoads();
        step();
    }
    EXPECT_EQ(calls, 2);
    // A few more frames show that the three paths share one callback and that it doesn't run
    // again.
    step(5);
    EXPECT_EQ(calls, 2);
}

} // namespace
