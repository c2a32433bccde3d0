// The focus overlay: the dimming that swallows touches (or lets them
// through), the cut-out, nodes lifted above the dimming and given their
// order back, the fades and the touch freeze.

#include "ui/KitTest.h"

#include "ui/BubbleNodeLayer.h"
#include "ui/TouchNode.h"

#include "engine/ClippingNode.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::Vec2;

// A button lies under the overlay, and the tests tap it to learn who gets the touch. An entry in
// the log means that the tap came through; an empty log means that something above took it.
class BubbleNodeLayerTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        button = Node::create();
        button->setContentSize({ 80, 40 });
        button->setAnchorPoint({ 0.5f, 0.5f });
        button->setPosition(160, 100);
        scene->addChild(button);
        TouchNode::addTouchNode(
            button, [this](engine::Ref*) { log.push_back("button"); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::None);
        overlay = BubbleNodeLayer::create();
        scene->addChild(overlay);
        step();
    }
    // Clears the log first, so the check that follows judges this tap alone.
    void tapButton()
    {
        log.clear();
        tap({ 160, 100 });
    }
    // Compares the whole log, so a tap heard twice fails just like one not heard.
    bool buttonHeard() const { return log == std::vector<std::string> { "button" }; }

    // Both nodes are held by the scene, so plain pointers are enough here.
    Node* button = nullptr;
    BubbleNodeLayer* overlay = nullptr;
};

TEST_F(BubbleNodeLayerTest, TheDimmingSwallowsTouchesUntilSwitchedOff)
{
    Node* dimming = overlay->getDimming();
    ASSERT_NE(dimming, nullptr);
    EXPECT_EQ(overlay->getGlobalZOrder(), BubbleNodeLayer::kLayerZ);
    // The dimming may carry a fraction on top of its level, so only the whole part is compared.
    EXPECT_EQ(std::floor(dimming->getGlobalZOrder()), BubbleNodeLayer::kDimmingZ);
    EXPECT_EQ(dimming->getOpacity(), BubbleNodeLayer::kDimmingOpacity);
    tapButton();
    EXPECT_TRUE(log.empty());

    overlay->setTouchEnabled(false);
    tapButton();
    EXPECT_TRUE(buttonHeard());
    // Switched on again, the same dimming must block as before, so switching it off may not throw
    // its listener away.
    overlay->setTouchEnabled(true);
    tapButton();
    EXPECT_TRUE(log.empty());
}

TEST_F(BubbleNodeLayerTest, AFloatedNodeRisesAboveTheDimmingAndGetsItsOrderBack)
{
    overlay->floatNode(button, 0);
    tapButton();
    EXPECT_TRUE(buttonHeard());

    // The button is already floated, and its new, higher order must not be stored as the original,
    // or the end of this test would not find 0. The null entry is passed over.
    overlay->floatNode(std::vector<Node*> { button, nullptr }, 255);
    // Even 255 stays within one level: the order given becomes a fraction between 4097 and 4098.
    EXPECT_GE(button->getGlobalZOrder(), 4097);
    EXPECT_LT(button->getGlobalZOrder(), 4098);
    // Above the pointers and the freeze.
    overlay->addTouchLayer();
    step();
    tapButton();
    EXPECT_TRUE(buttonHeard());

    // This node was never floated, so there is no stored order for it and its 7 must be left
    // alone.
    Node* stranger = Node::create();
    stranger->setGlobalZOrder(7);
    overlay->endFloatNode(stranger);
    EXPECT_EQ(stranger->getGlobalZOrder(), 7);

    overlay->endFloatNode(button);
    EXPECT_EQ(button->getGlobalZOrder(), 0);
    // Floating changes the children too, so their orders have to come back with the button's.
    for (Node* child : button->getChildren())
        EXPECT_EQ(child->getGlobalZOrder(), 0);
    tapButton();
    EXPECT_TRUE(log.empty());
}

TEST_F(BubbleNodeLayerTest, ANodeThatLeavesItsScreenWhileFloatedStillGetsItsOrderBack)
{
    Node* lifted = Node::create();
    lifted->addChild(Node::create());
    scene->addChild(lifted);
    overlay->floatNode(lifted, 3);
    // Keeps the node readable after it leaves the scene and makes the counts below predictable.
    engine::RefPtr<Node> watch(lifted);
    lifted->removeFromParent();
    step();
    // One reference is the test's and the other is the overlay's, which holds a floated node until
    // its order is restored.
    EXPECT_EQ(watch->getReferenceCount(), 2u);
    // Restores the order and lets go of the node, leaving the test as the only holder.
    overlay->refresh();
    EXPECT_EQ(watch->getReferenceCount(), 1u);
    EXPECT_EQ(watch->getGlobalZOrder(), 0);
    EXPECT_EQ(watch->getChildren().front()->getGlobalZOrder(), 0);
}

TEST_F(BubbleNodeLayerTest, PlainDimmingIsBuiltOnceAndACutOutReplacesIt)
{
    // Comparing pointers shows that a second request for plain dimming keeps the existing node
    // instead of building another.
    Node* plain = overlay->getDimming();
    overlay->setNormalBg();
    EXPECT_EQ(overlay->getDimming(), plain);

    overlay->setClippingBg(button);
    auto* clipping = dynamic_cast<engine::ClippingNode*>(overlay->getDimming());
    ASSERT_NE(clipping, nullptr);
    EXPECT_EQ(overlay->getDimMode(), BubbleNodeLayer::DimMode::Clipping);
    // Inverted, the clip draws outside the stencil, which leaves the button's area clear.
    EXPECT_TRUE(clipping->isInverted());
    EXPECT_EQ(clipping->getStencil()->getPosition(), Vec2(160, 100));
    EXPECT_EQ(clipping->getStencil()->getContentSize(), engine::Size(80, 40));
    EXPECT_EQ(clipping->getGlobalZOrder(), 0);
    // The cut-out is covered too.
    tapButton();
    EXPECT_TRUE(log.empty());

    button->setAnchorPoint({ 0, 0 });
    // With its anchor in the corner, the button's centre is (160 + 40, 100 + 20) = (200, 120). The
    // hole keeps that centre although its size is now given separately.
    overlay->setClippingBg(button, { 20, 20 });
    clipping = dynamic_cast<engine::ClippingNode*>(overlay->getDimming());
    EXPECT_EQ(clipping->getStencil()->getPosition(), Vec2(200, 120));
    EXPECT_EQ(clipping->getStencil()->getContentSize(), engine::Size(20, 20));

    overlay->setNormalBg();
    EXPECT_EQ(overlay->getDimMode(), BubbleNodeLayer::DimMode::Normal);
    EXPECT_EQ(dynamic_cast<engine::ClippingNode*>(overlay->getDimming()), nullptr);
}

TEST_F(BubbleNodeLayerTest, FadesCallBackAfterTheDimmingHasChanged)
{
    int calls = 0;
    // Both start from clear, because fadeOut raises the opacity to the dimming level and fadeIn
    // lowers it to 0.
    overlay->getDimming()->setOpacity(0);
    overlay->setOpacity(0);
    overlay->fadeOut([&calls] { ++calls; });
    // The fade ends between frame 20 and frame 30. The callback must not come early, and the
    // opacities read after it are the final ones.
    step(20);
    EXPECT_EQ(calls, 0);
    step(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(overlay->getDimming()->getOpacity(), BubbleNodeLayer::kDimmingOpacity);
    EXPECT_EQ(overlay->getOpacity(), BubbleNodeLayer::kDimmingOpacity);

    // A fade without a callback must run to its end all the same.
    overlay->fadeIn(nullptr);
    step(30);
    EXPECT_EQ(overlay->getDimming()->getOpacity(), 0);
}

TEST_F(BubbleNodeLayerTest, TheFreezeTakesEveryTouchOnceAndChildrenRiseAboveTheDimming)
{
    // With the dimming letting touches through and the button floated above it, the freeze is the
    // one thing left that can stop the tap.
    overlay->setTouchEnabled(false);
    overlay->floatNode(button, 0);
    overlay->addTouchLayer();
    // Holds the freeze past its removal, so its parent can still be read.
    engine::RefPtr<BubbleOnTouchLayer> freeze(overlay->getTouchLayer());
    // A second request keeps the first freeze. If they stacked, the single removal below would
    // leave one behind and the button would stay silent.
    overlay->addTouchLayer();
    EXPECT_EQ(overlay->getTouchLayer(), freeze.get());
    EXPECT_EQ(freeze->getGlobalZOrder(), BubbleOnTouchLayer::kGlobalZ);
    step();
    tapButton();
    EXPECT_TRUE(log.empty());
    overlay->removeTouchLayer();
    EXPECT_EQ(freeze->getParent(), nullptr);
    tapButton();
    EXPECT_TRUE(buttonHeard());

    Node* window = Node::create();
    // Added before the window joins the overlay, so the lift must go down through the whole
    // subtree.
    window->addChild(Node::create());
    overlay->addChild(window);
    EXPECT_EQ(std::floor(window->getGlobalZOrder()), BubbleNodeLayer::kChildZ);
    EXPECT_EQ(std::floor(window->getChildren().front()->getGlobalZOrder()), BubbleNodeLayer::kChildZ);
    // Lifting a new child must leave the dimming on its own level, or it would cover the window.
    EXPECT_EQ(std::floor(overlay->getDimming()->getGlobalZOrder()), BubbleNodeLayer::kDimmingZ);
}

} // namespace
