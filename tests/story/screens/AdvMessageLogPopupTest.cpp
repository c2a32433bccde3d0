// The message log popup: opened by the player's log button (and only the
// log: the tap does not go on to the story) with what the script logged, the newest entry at the bottom, a name line only where a
// speaker is named; it closes once.

#include "story/screens/StoryScreenTestEnv.h"

#include "story/data/AdvRoot.h"
#include "story/screens/AdvMessageLogPopup.h"

#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ui/ScrollView.h"

using namespace storyscreen;

namespace {

class AdvMessageLogPopupTest : public StoryScreenTest {
protected:
    void SetUp() override
    {
        StoryScreenTest::SetUp();
        AdvScene::Openers openers;
        openers.log = [](AdvScene* layer) -> engine::Scene* {
            return AdvMessageLogPopup::scene(layer, layer->getScript()->getMessageLog());
        };
        AdvScene::setOpeners(openers);
    }
    static AdvMessageLogPopup* shownPopup()
    {
        return dynamic_cast<AdvMessageLogPopup*>(
            director()->getRunningScene()->getChildByTag(AdvMessageLogPopup::kSceneTag));
    }
    static std::vector<engine::Label*> labels(engine::Node* list)
    {
        std::vector<engine::Label*> found;
        for (engine::Node* child : list->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                found.push_back(label);
        return found;
    }
};

TEST_F(AdvMessageLogPopupTest, theLogButtonShowsNothingBeforeTheFirstShotEndsAndTheEndedShotAfter)
{
    AdvScene* layer = AdvScene::create(
        script("<shot><message name=\"A\">first</message></shot><shot><message>second</message></shot>"), 1, 1, 0, 0);
    ASSERT_NE(layer, nullptr);
    m_scene->addChild(layer);
    advance(0.9f);
    ASSERT_EQ(layer->getPlayState(), AdvScene::Playing);
    layer->callbackLog(nullptr);
    step(2);
    AdvMessageLogPopup* popup = shownPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(director()->getRunningScene()->getName(), "AdvMessageLogPopup");
    EXPECT_TRUE(labels(popup->getScrollView()->getContainer()).empty());
    popup->closeCallback(nullptr);
    popup->closeCallback(nullptr);
    step(2);
    ASSERT_EQ(director()->getRunningScene(), m_scene);

    advance(1.0f);
    ASSERT_EQ(layer->getPlayState(), AdvScene::ShotEnded);
    tap(layer->getLogButton());
    step(2);
    popup = shownPopup();
    ASSERT_NE(popup, nullptr);
    const std::vector<engine::Label*> shown = labels(popup->getScrollView()->getContainer());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->getString(), "first");
    EXPECT_EQ(shown[1]->getString(), "A");
    EXPECT_EQ(shown[1]->getTextColor(), (engine::Color4B { 255, 255, 0, 255 }));
    // The button's tap is not also the screen's: the story waits under the log.
    popup->closeCallback(nullptr);
    advance(0.5f);
    EXPECT_EQ(layer->getPlayState(), AdvScene::ShotEnded);
    EXPECT_EQ(layer->getNameLabel()->getString(), "A");
}

TEST_F(AdvMessageLogPopupTest, theNewestEntryLiesAtTheBottomAndAnUnnamedOneHasNoNameLine)
{
    engine::Node* list
        = AdvMessageLogPopup::makeLogLayer({ { "A", "old" }, { "", "new" } }, 200);
    const std::vector<engine::Label*> shown = labels(list);
    ASSERT_EQ(shown.size(), 3u);
    // Built from the bottom up: the newest first.
    EXPECT_EQ(shown[0]->getString(), "new");
    EXPECT_EQ(shown[1]->getString(), "old");
    EXPECT_EQ(shown[2]->getString(), "A");
    EXPECT_LT(shown[0]->getPositionY(), shown[1]->getPositionY());
    EXPECT_LT(shown[1]->getPositionY(), shown[2]->getPositionY());
    EXPECT_FLOAT_EQ(list->getContentSize().width, 200);
    EXPECT_FLOAT_EQ(shown[0]->getDimensions().width, 200);
    EXPECT_GT(list->getContentSize().height, shown[2]->getPositionY());
}

} // namespace
