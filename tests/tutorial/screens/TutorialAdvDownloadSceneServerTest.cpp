// The tutorial's story download against the stand-in server: the story it
// fetches plays as the tutorial's story (whose end leads to the tutorial's
// next step), with the quest it belongs to, and the script form keeps the
// back key away.

#include "tutorial/screens/TutorialAdvDownloadScene.h"
#include "tutorial/screens/TutorialAdvScene.h"

#include "battle/requests/BattleRequestsServerEnv.h"

#include "story/data/AdvPackQueue.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Scene.h"

#include <chrono>
#include <functional>

namespace {

// Opens the download screen in its quest form and its script form and waits until the story runs,
// then reads from the story what the screen passed on. The fixture swaps the pack loader, which is
// static state shared with other tests, for one that finishes at once. It is set after the base
// SetUp and cleared before the base TearDown.
class TutorialAdvDownloadSceneServerTest : public battle_requests_test::BattleRequestsServerEnv {
protected:
    void SetUp() override
    {
        BattleRequestsServerEnv::SetUp();
        // Calls done right away, so the waits below cover the story's request and the scene
        // changes but no pack loading.
        AdvPackQueue::setLoader([](engine::Node*, const AdvPackQueue::Item&, std::function<void()> done,
                                    std::function<void()>) { done(); });
    }
    void TearDown() override
    {
        AdvPackQueue::setLoader(nullptr);
        BattleRequestsServerEnv::TearDown();
    }

    // Null while another scene runs, so it can serve as the waiting condition. The running scene
    // owns the story, so look it up again after a scene change.
    static TutorialAdvScene* playedStory()
    {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running || running->getName() != TutorialAdvScene::kSceneName)
            return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* story = dynamic_cast<TutorialAdvScene*>(child))
                return story;
        return nullptr;
    }
};

TEST_F(TutorialAdvDownloadSceneServerTest, AQuestsStoryPlaysAsTheTutorialsWithItsQuest)
{
    MyScene* download = TutorialAdvDownloadScene::scene(1, 3, 1, 1);
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(download->getName(), TutorialAdvDownloadScene::kSceneName);
    EXPECT_FALSE(download->isKeyLocked());
    engine::Director::getInstance()->replaceScene(download);
    ASSERT_TRUE(waitFor([] { return playedStory() != nullptr; }, std::chrono::seconds(30)));
    const TutorialAdvScene* story = playedStory();
    EXPECT_EQ(story->getAdvKind(), 1);
    EXPECT_EQ(story->getAdvId(), 3u);
    EXPECT_EQ(story->getQuestId(), 1u);
    EXPECT_EQ(story->getQuestKind(), 1);
    // The played story took a single request, not one per stage of the screen.
    EXPECT_EQ(sent("adv/download_adv.php").size(), 1u);
}

TEST_F(TutorialAdvDownloadSceneServerTest, TheScriptFormLocksTheBackKeyAndPlaysTheReceivedScript)
{
    MyScene* download = TutorialAdvDownloadScene::scene(1, 2, "", "1/2.xml");
    ASSERT_NE(download, nullptr);
    EXPECT_TRUE(download->isKeyLocked());
    engine::Director::getInstance()->replaceScene(download);
    ASSERT_TRUE(waitFor([] { return playedStory() != nullptr; }, std::chrono::seconds(30)));
    // This form is given no quest, so the story's quest id stays 0.
    EXPECT_EQ(playedStory()->getQuestId(), 0u);
}

} // namespace
