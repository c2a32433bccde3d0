// The outfit panel's handle: a drag step resizes the panel and queues the
// owner's callback once, further steps wait for unlockMove, steps that
// would reach the height limits are dropped, and a tap snaps back to the
// default height with the flick sound only when the height was another.

#include "ui/KitTest.h"

#include "outfit/screens/FopperyMenu.h"

#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class FopperyMenuTest : public kittest::KitTest {
protected:
    FopperyMenu* make()
    {
        FopperyMenu* menu = FopperyMenu::create(scene, [this](engine::Node*) { ++resized; });
        EXPECT_TRUE(menu);
        if (menu)
            scene->addChild(menu);
        return menu;
    }
    bool flicked() const
    {
        return std::find(log.begin(), log.end(), std::string("se ") + FopperyMenu::kFlickSe) != log.end();
    }
    int resized { 0 };
};

TEST_F(FopperyMenuTest, ADragStepWaitsForTheOwnerAndTheLimitsDropTheStep)
{
    FopperyMenu* menu = make();
    ASSERT_TRUE(menu);
    EXPECT_FLOAT_EQ(menu->getHeight(), menu->getDefaultY());
    menu->handleBegan(100);
    menu->handleMoved(120);
    menu->handleMoved(140);
    step();
    EXPECT_EQ(resized, 1) << "the second step waits for unlockMove";
    EXPECT_FLOAT_EQ(menu->getHeight(), menu->getDefaultY() + 20);
    EXPECT_FLOAT_EQ(menu->getMovePoint(), 20);
    menu->unlockMove();
    menu->handleMoved(140 + menu->getMaxHeight());
    step();
    EXPECT_EQ(resized, 1) << "a step to the maximum is dropped";
    menu->handleMoved(140);
    menu->handleMoved(140 - (menu->getHeight() - FopperyMenu::kMinHeight));
    step();
    EXPECT_FLOAT_EQ(menu->getHeight(), menu->getDefaultY() + 20) << "nor to the minimum";
    menu->handleEnded();
    step();
    EXPECT_FALSE(flicked()) << "the drag was no tap";
}

TEST_F(FopperyMenuTest, ATapSnapsBackWithTheSoundOnlyFromAnotherHeight)
{
    FopperyMenu* menu = make();
    ASSERT_TRUE(menu);
    menu->handleBegan(100);
    menu->handleEnded();
    step();
    EXPECT_EQ(resized, 1) << "the callback runs at the default height too";
    EXPECT_FALSE(flicked());
    menu->handleBegan(100);
    menu->handleMoved(102);
    step();
    menu->unlockMove();
    menu->handleEnded();
    step();
    EXPECT_FLOAT_EQ(menu->getHeight(), menu->getDefaultY());
    EXPECT_FLOAT_EQ(menu->getMovePoint(), -2);
    EXPECT_TRUE(flicked()) << "a move within two points is still a tap";
    EXPECT_EQ(resized, 3);
}

} // namespace
