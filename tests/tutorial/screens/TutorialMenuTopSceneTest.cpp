// The menu a lobby lesson pushes: the tutorial's second footer page, the
// finger on the lesson's button, which alone takes a tap, and where the tap
// leads for each target.

#include "ui/KitTest.h"

#include "tutorial/lessons/TutorialFooter.h"
#include "tutorial/screens/TutorialMenuTopScene.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Footer.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "data/Define.h"

#include "engine/Director.h"
#include "engine/Scene.h"

#include "startup/GameStartup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class TutorialMenuTopSceneTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        GameStartup::install();
        for (auto [screen, name] : { std::pair { SceneTable::Screen::TutorialGuardianTop, "guardian lesson" },
                 std::pair { SceneTable::Screen::Guild, "guild" }, std::pair { SceneTable::Screen::Partner, "partner" },
                 std::pair { SceneTable::Screen::Friend, "friend" } }) {
            SceneTable::setBuilder(screen, [this, name] {
                // Recorded when the screen is built, so a screen built twice leaves two entries
                // even if only one is ever seen.
                opened.push_back(name);
                MyScene* scene = MyScene::create();
                scene->setName(name);
                return scene;
            });
        }
    }
    void TearDown() override
    {
        GameStartup::install();
        KitTest::TearDown();
    }
    // Returns the menu layer, not the scene around it: the layer is searched for among the scene's
    // direct children once 20 frames have run. Null means no scene or no such child, so callers
    // assert on the result.
    TutorialMenuTopScene* push(std::int8_t target)
    {
        MyScene* pushed = TutorialMenuTopScene::scene(target);
        EXPECT_NE(pushed, nullptr);
        // EXPECT_NE records the failure but carries on, and ASSERT_NE cannot be used in a function
        // that returns a value, hence the explicit way out.
        if (!pushed)
            return nullptr;
        director()->pushScene(pushed);
        for (int i = 0; i < 20; ++i)
            step();
        for (engine::Node* child : pushed->getChildren())
            if (auto* menu = dynamic_cast<TutorialMenuTopScene*>(child))
                return menu;
        return nullptr;
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            step();
    }
    std::string running() const { return director()->getRunningScene()->getName(); }

    std::vector<std::string> opened;
};

TEST_F(TutorialMenuTopSceneTest, TheFingerPointsAtTheTargetWhoseTapLeadsToItsFeature)
{
    struct Case {
        std::int8_t target;
        const char* screen;
    };
    for (const Case& c : { Case { Footer::Guardian, "guardian lesson" }, Case { Footer::Guild, "guild" },
             Case { Footer::Partner, "partner" } }) {
        SCOPED_TRACE(c.screen);
        // The three cases share one fixture, so the previous case's entry has to go before the
        // exact comparison below.
        opened.clear();
        TutorialMenuTopScene* menu = push(c.target);
        ASSERT_NE(menu, nullptr);
        auto* footer = dynamic_cast<TutorialFooter*>(menu->getFooter());
        ASSERT_NE(footer, nullptr);
        EXPECT_TRUE(footer->isSecondPage());
        EXPECT_EQ(footer->getParent(), menu);
        engine::Node* button = footer->getButtonNode(c.target);
        ASSERT_NE(button, nullptr);
        // Its touch node is the tour's own, the only one on the button.
        int touchNodes = 0;
        for (engine::Node* child : button->getChildren())
            touchNodes += dynamic_cast<TouchNode*>(child) != nullptr;
        EXPECT_EQ(touchNodes, 1);

        BarPointedFinger* finger = menu->getFinger();
        ASSERT_TRUE(finger->isVisible());
        // The finger's position is relative to its parent and has to be brought into world space
        // before it is compared with the button's centre.
        const engine::Vec2 pointed = finger->getParent()->convertToWorldSpace(finger->getPosition());
        const engine::Vec2 centre = centreOf(button);
        EXPECT_NEAR(pointed.x, centre.x, 0.5f);
        EXPECT_NEAR(pointed.y, centre.y, 0.5f);
        // The node itself sits on the button's centre; the picture is shifted 48 units from it, 60
        // degrees off the vertical: x = 48 * sin 60 = 41.57, y = 48 * cos 60 = 24.
        const engine::Vec2 offset = finger->getPicture()->getPosition();
        EXPECT_NEAR(offset.x, 48 * std::sin(60 * M_PI / 180), 0.01);
        EXPECT_NEAR(offset.y, 48 * std::cos(60 * M_PI / 180), 0.01);

        // Another button under the dimming takes nothing.
        tap(centreOf(footer->getButtonNode(Footer::Friend)));
        // Gives a wrongly accepted tap time to build its screen before the list is checked.
        frames(40);
        EXPECT_TRUE(opened.empty());

        tap(centre);
        // The second tap must not build the screen again, or `opened` would hold two entries.
        tap(centre);
        frames(90);
        EXPECT_EQ(opened, std::vector<std::string>({ c.screen }));
        EXPECT_EQ(running(), c.screen);
        // With the destination running, a depth of one shows that the menu did not stay beneath
        // it.
        EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    }
}

TEST_F(TutorialMenuTopSceneTest, TheGuardianLessonOpensWithoutAFade)
{
    TutorialMenuTopScene* menu = push(Footer::Guardian);
    ASSERT_NE(menu, nullptr);
    tap(centreOf(menu->getFooter()->getButtonNode(Footer::Guardian)));
    // Checked with no frames() call after the tap, unlike the 90 frames allowed above.
    EXPECT_EQ(running(), "guardian lesson");
}

TEST_F(TutorialMenuTopSceneTest, AnotherTargetPointsAtNothing)
{
    TutorialMenuTopScene* menu = push(Footer::Friend);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->getFinger()->isVisible());
    tap(centreOf(menu->getFooter()->getButtonNode(Footer::Friend)));
    frames(60);
    EXPECT_TRUE(opened.empty());
}

} // namespace
