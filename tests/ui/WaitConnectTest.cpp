// The waiting layers of a request: the visible one swallows every touch and
// loops the loading animation above every screen element; the clear one
// swallows touches and draws nothing.

#include "ui/PopupTestEnv.h"

#include "ui/AnimBase.h"
#include "ui/WaitConnect.h"
#include "ui/WaitConnectClear.h"

#include "anim/AnimNode.h"

#include <gtest/gtest.h>

#include <filesystem>

using engine::Node;
using engine::Vec2;

namespace {

class WaitConnectTest : public popuptest::PopupTestEnv {
protected:
    void SetUp() override
    {
        PopupTestEnv::SetUp();
        // The file has to be there before a layer is created, as a layer made without it has no
        // loading animation.
        writeLoadingAnimation();
    }
    static void visitAll(Node* node, const std::function<void(Node*)>& function)
    {
        // Visits the node first and then its whole subtree, so a check reaches the animation's
        // inner nodes as well as the layer.
        function(node);
        for (Node* child : node->getChildren())
            visitAll(child, function);
    }
};

TEST_F(WaitConnectTest, TheWaitingLayerLoopsTheLoadingAnimationAboveEverything)
{
    engine::Layer* screen = runScreen();
    WaitConnect* wait = WaitConnect::create();
    ASSERT_NE(wait, nullptr);
    screen->addChild(wait);
    AnimBase* anim = wait->getLoadingAnim();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->getParent(), wait);
    EXPECT_EQ(anim->getPosition(), centre());
    EXPECT_EQ(anim->getFilePath(), "Wait/Loading/Loading.sam");
    visitAll(wait, [](Node* node) {
        // The global z order is compared as a range one wide, which leaves nodes of the layer free
        // to differ by fractions.
        EXPECT_GE(node->getGlobalZOrder(), 4080.0f) << node->getName();
        EXPECT_LT(node->getGlobalZOrder(), 4081.0f) << node->getName();
    });

    step(40); // past the end of the section: it loops
    EXPECT_EQ(anim->getCurrentSection(), "start");
    ASSERT_NE(anim->getAnimNode(), nullptr);
    EXPECT_TRUE(anim->getAnimNode()->isPlaying());
    EXPECT_EQ(anim->getParent(), wait);

    // One tap in a corner and one on the animation: the probe on the screen below must hear
    // neither.
    tap(Vec2(5, 5), 1);
    tap(centre(), 2);
    EXPECT_EQ(m_screenProbe->began, 0);

    wait->animEnabled(false);
    EXPECT_FALSE(anim->isVisible());
    wait->animEnabled(true);
    EXPECT_TRUE(anim->isVisible());

    wait->removeFromParent();
    // The same kind of tap reaches the probe once the layer is gone, which proves that the layer
    // was what held the earlier ones back.
    step();
    tap(centre(), 3);
    EXPECT_EQ(m_screenProbe->began, 1);
}

TEST_F(WaitConnectTest, WithoutItsAnimationFileTheLayerStillBlocks)
{
    // With the file missing, create still gives a layer; just its animation is null, so callers
    // have to check for that.
    std::filesystem::remove(root() + "Wait/Loading/Loading.sam");
    // Nor does the package hold one.
    engine::FileUtils::getInstance()->setSearchPaths({ "", "Images" });
    engine::Layer* screen = runScreen();
    WaitConnect* wait = WaitConnect::create();
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->getLoadingAnim(), nullptr);
    screen->addChild(wait);
    step();
    tap(centre(), 1);
    EXPECT_EQ(m_screenProbe->began, 0);
}

TEST_F(WaitConnectTest, TheClearLayerBlocksWithoutDrawing)
{
    engine::Layer* screen = runScreen();
    WaitConnectClear* clear = WaitConnectClear::create();
    ASSERT_NE(clear, nullptr);
    // Having no children, the clear layer blocks by its own touch handling.
    EXPECT_EQ(clear->getChildrenCount(), 0u);
    screen->addChild(clear);
    step();
    tap(Vec2(300, 560), 1);
    tap(centre(), 2);
    EXPECT_EQ(m_screenProbe->began, 0);
    clear->removeFromParent();
    step();
    tap(centre(), 3);
    EXPECT_EQ(m_screenProbe->began, 1);
}

} // namespace
