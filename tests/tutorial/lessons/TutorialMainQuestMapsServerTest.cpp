// The main-quest lesson's stage map and quest list on the lesson's world of
// the stand-in server. Their taps: during the battle quest's finger any row
// makes the room for the battle quest, once for two taps in a frame; on the
// map only stage 1 opens its quest list. The battle step's end with the
// lesson's clear reward: the quest list hands the reward to the stage map
// after the quest, which plays it and then takes the ordinary map's
// follow-up by the newest area. With the lesson's world (the first world,
// whose newest area follows the first) the map moves on, then the guide
// talks and the lifted lobby button leads to the next step; a world whose
// newest area lies in a later world sends either map to the chapter list.

#include "tutorial/TutorialRunTest.h"
#include "tutorial/TutorialTalkSteps.h"

#include "tutorial/data/UserTutorialData.h"
#include "tutorial/lessons/mainquest/TutorialMainQuestScreens.h"
#include "tutorial/lessons/mainquest/TutorialQuestSelectScenes.h"
#include "tutorial/requests/TutorialMainQuestStartDownload.h"

#include "engine/layout/LayoutLookup.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "quest/data/BaseQuestData.h"
#include "quest/screens/QuestStageSelectScene.h"
#include "quest/screens/WorldSelectScene.h"
#include "reward/screens/RewardTreasureAnim.h"
#include "support/TempDir.h"
#include "support/WorldTables.h"
#include "ui/Footer.h"
#include "ui/PopupBaseScene.h"
#include "ui/TouchAnim.h"

#include <gtest/gtest.h>

#include <string>

namespace tutorialtest {
namespace {

constexpr std::uint32_t kNextArea = 2;

// The lesson's clear reward as its first result answers it.
VariantMap lessonReward()
{
    Variant lesson;
    EXPECT_TRUE(RapidJsonEx::parseJson(
        support::readFile(support::sourceDir() + "/devserver/fixtures/tutorial/main_quest.json"), lesson));
    return ServerResponse::getMap(lesson.getMap(), "clear_reward");
}

// The lesson's download answering the fixture's whole main quest, whose
// newest area lies in its second world.
std::string twoWorldAnswer()
{
    Variant main;
    Variant lesson;
    EXPECT_TRUE(RapidJsonEx::parseJson(
        support::readFile(support::sourceDir() + "/devserver/fixtures/quest/main_quest.json"), main));
    EXPECT_TRUE(RapidJsonEx::parseJson(
        support::readFile(support::sourceDir() + "/devserver/fixtures/tutorial/main_quest.json"), lesson));
    const VariantMap& world = main.getMap();
    VariantMap quests = ServerResponse::getMap(world, "quests");
    for (const auto& [id, quest] : ServerResponse::getMap(lesson.getMap(), "quests"))
        quests[id] = quest;
    VariantMap stages = ServerResponse::getMap(world, "stage_data");
    for (const auto& [id, stage] : ServerResponse::getMap(lesson.getMap(), "stage_data"))
        stages[id] = stage;
    quests["world_data"] = ServerResponse::getMap(world, "world_data");
    quests["area_data"] = ServerResponse::getMap(world, "area_data");
    quests["stage_data"] = stages;
    return RapidJsonEx::createJson(
        VariantMap { { "code", 1 }, { "quest_data", quests }, { "resource_data", VariantMap() } });
}

class TutorialMainQuestMapsServerTest : public TutorialTalkSteps<TutorialRunTest> {
protected:
    void SetUp() override
    {
        TutorialTalkSteps::SetUp();
        loadWholeGeneral();
        TutorialMainQuestScreens::install();
        // The main quest's local tables, as the table download makes them.
        Database* database = Database::createInstance(kAvatar);
        ASSERT_TRUE(database);
        for (const char* table : { "quest_data", "quest_stage_data", "quest_area_data", "quest_world_data" })
            ASSERT_TRUE(database->execQuery(support::worldTableSql(table))) << table;
    }
    void TearDown() override
    {
        Database::delInstance();
        TutorialTalkSteps::TearDown();
    }

    static QuestStageSelectScene* map()
    {
        return findBelow<QuestStageSelectScene>(runningScene(), [](auto*) { return true; });
    }

    // The lesson's download alone, as the battle step's end runs it.
    static bool downloadLessonWorld()
    {
        bool done = false;
        TutorialMainQuestStartDownload* request = TutorialMainQuestStartDownload::create();
        request->setOnSuccessCallback([&done] { done = true; });
        runningScene()->addChild(request);
        request->download();
        return waitFor([&] {
            step();
            return done;
        });
    }

    // The area reward's treasure popup over the map, closed by its tap.
    static void closeTheReward()
    {
        RewardTreasureAnim* treasure = nullptr;
        ASSERT_TRUE(waitFor([&] {
            step();
            treasure = dynamic_cast<RewardTreasureAnim*>(runningScene()->getChildByTag(PopupBaseScene::kSceneTag));
            return treasure && treasure->getIndicator();
        }));
        EXPECT_EQ(treasure->getKind(), RewardTreasureAnim::Area);
        EXPECT_EQ(treasure->getReward().reward_num, 300u);
        press(treasure->getIndicator());
        ASSERT_TRUE(waitFor([&] {
            step();
            return map() != nullptr;
        }));
    }
};

TEST_F(TutorialMainQuestMapsServerTest, AnyRowMakesTheBattleQuestsRoomOnceAndOnlyStageOneOpensItsList)
{
    engine::Director::getInstance()->replaceRootScene(named("below"));
    step();
    ASSERT_TRUE(downloadLessonWorld());

    // The battle step's list: its talk, then the finger on the battle quest.
    engine::Director::getInstance()->replaceRootScene(TutorialQuestSelectScene::scene(2, QuestSelectScene::Rewards()));
    step();
    auto* list = findBelow<TutorialQuestSelectScene>(runningScene(), [](auto*) { return true; });
    ASSERT_TRUE(list);
    talkThrough();
    ASSERT_EQ(list->getCurrentSection(), TutorialQuestSelectScene::QuestTouch);
    // The story quest's row, tapped twice in one frame.
    engine::Node* storyRow = list->questView(TutorialQuestSelectScene::kStoryQuestId);
    ASSERT_TRUE(storyRow);
    list->questSelectPush(storyRow);
    list->questSelectPush(storyRow);
    ASSERT_TRUE(waitFor([] {
        step();
        return httpLog("battle/matching/make_room.php").size() == 1u;
    }));
    step(10);
    EXPECT_EQ(httpLog("battle/matching/make_room.php").size(), 1u);
    EXPECT_EQ(ServerResponse::getString(postedParams("battle/matching/make_room.php"), "quest_id", ""), "2");
    EXPECT_TRUE(httpLog("adv/download_adv.php").empty()) << "the story quest's row opened no story";

    // The story step's map: after its talk the first area is lifted; stage 11 does nothing, stage 1 opens its list.
    engine::Director::getInstance()->replaceRootScene(
        TutorialQuestStageSelectScene::scene(TutorialQuestStageSelectScene::FadeOut, true));
    step();
    auto* lesson = dynamic_cast<TutorialQuestStageSelectScene*>(map());
    ASSERT_TRUE(lesson);
    talkThrough();
    ASSERT_EQ(lesson->getSection(), TutorialQuestStageSelectScene::AreaTap);
    engine::Node* stages = lesson->getChildByTag(QuestStageSelectScene::kTagStageLayer);
    ASSERT_TRUE(stages);
    engine::Node* other = engine::layout::findNodeByTag(stages, 11);
    engine::Node* first = engine::layout::findNodeByTag(stages, 1);
    ASSERT_TRUE(other && first);
    lesson->callBackTransitionQuest(other);
    step(5);
    EXPECT_EQ(map(), lesson);
    lesson->callBackTransitionQuest(first);
    step();
    auto* opened = findBelow<TutorialQuestSelectScene>(runningScene(), [](auto*) { return true; });
    ASSERT_TRUE(opened);
    EXPECT_EQ(TutorialQuestSelectScene::sectionsOf(1).front(), opened->getCurrentSection());
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
}

TEST_F(TutorialMainQuestMapsServerTest, TheMapAfterTheQuestPlaysTheRewardAndTakesTheOrdinaryFollowUp)
{
    struct Case {
        const char* name;
        bool lessonMap;
        bool twoWorlds;
    };
    const Case cases[] {
        { "the lesson's map, the lesson's world", true, false },
        { "the ordinary map, the lesson's world", false, false },
        { "the lesson's map, a later world", true, true },
        { "the ordinary map, a later world", false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.twoWorlds)
            scriptAnswer(TutorialMainQuestStartDownload::kPath, twoWorldAnswer());
        // The battle's result left the step reported and the reward pending.
        ASSERT_TRUE(UserTutorialData::writeData(VariantMap { { "tutorial_begin_flg", id(Step::MainQuestBattle) } }));
        ASSERT_TRUE(BaseQuestData::saveQuestRewardAnimationData(lessonReward()));
        std::size_t mapLevel = 0;
        if (c.lessonMap) {
            // The step's quest list, its clear reward screen, then the map in its place.
            start(id(Step::MainQuestBattle));
            ASSERT_TRUE(waitFor([] {
                step();
                return dynamic_cast<TutorialQuestStageSelectScene*>(map()) != nullptr;
            }));
            EXPECT_TRUE(BaseQuestData::readQuestRewardAnimationData().empty());
            mapLevel = 2;
        } else {
            engine::Director::getInstance()->replaceRootScene(named("below"));
            step();
            ASSERT_TRUE(downloadLessonWorld());
            const auto rewards = BaseQuestData::readQuestRewardAnimationData();
            ASSERT_EQ(rewards.count(4), 1u);
            engine::Director::getInstance()->replaceRootScene(QuestStageSelectScene::scene(1, 1, false, rewards.at(4), false));
            step();
            mapLevel = 1;
        }
        ASSERT_EQ(engine::Director::getInstance()->getSceneStackDepth(), mapLevel);
        QuestStageSelectScene* shown = map();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->getCurrentArea().area_id, 1u);
        closeTheReward();

        if (c.twoWorlds) {
            // The chapter list over the map behind the black fade; no talk.
            ASSERT_TRUE(waitFor([&] {
                step();
                return engine::Director::getInstance()->getSceneStackDepth() > mapLevel + 1;
            }));
            EXPECT_TRUE(findBelow<WorldSelectScene>(runningScene(), [](auto*) { return true; }));
            EXPECT_EQ(talk(), nullptr);
            engine::Director::getInstance()->replaceRootScene(named("end"));
            step(2);
            continue;
        }
        // On to the newest area of the first world, nothing pushed over the map.
        ASSERT_TRUE(waitFor([&] {
            step(10);
            return shown->getCurrentArea().area_id == kNextArea && !shown->getAreaChangeFlg();
        }));
        EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), mapLevel);
        if (!c.lessonMap) {
            step(60);
            EXPECT_EQ(talk(), nullptr);
            EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), mapLevel);
            continue;
        }
        // The guide's word after the quest, then the lifted lobby button leads on.
        auto* lesson = static_cast<TutorialQuestStageSelectScene*>(shown);
        talkThrough();
        EXPECT_EQ(lesson->getSection(), TutorialQuestStageSelectScene::LobbyTap);
        engine::Node* lobby = lesson->getFooter()->getButtonNode(TutorialQuestStageSelectScene::kLobbyButtonTag);
        ASSERT_TRUE(lobby);
        press(lobby);
        EXPECT_TRUE(reaches(TutorialStepTable::getKey(Step::Adv4)));
        EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    }
}

} // namespace
} // namespace tutorialtest
