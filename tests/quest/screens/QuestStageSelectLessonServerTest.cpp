// The map after the cooperative lesson's battle against the stand-in
// server: its report of the lesson failing, and the player declining the
// retry, still rebuilds a plain map of the newest area, so the lesson's map
// does not keep the player.

#include "QuestMapTestEnv.h"
#include "quest/QuestMatchingTestSupport.h"

#include "avatar/NpcMessageWindow.h"
#include "data/Database.h"
#include "tutorial/data/QuestTutorialData.h"
#include "quest/screens/QuestStageSelectScene.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/MyTransition.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/PopupError.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

using namespace questtest;

namespace {

constexpr int kLesson = 4096;

class QuestStageSelectLessonServerTest : public QuestRoadFixture {
protected:
    void SetUp() override
    {
        QuestRoadFixture::SetUp();
        // An iris transition an earlier test left half-way would hold the rebuild.
        MyTransition::_transitionEndFlg = true;
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_MAIN", kMain },
            { "DEF_QUEST_DIFFICULTY_EASY", 51 }, { "DEF_QUEST_DIFFICULTY_NORMAL", 52 },
            { "DEF_QUEST_DIFFICULTY_MIN", 51 }, { "DEF_QUEST_DIFFICULTY_MAX", 52 },
            { "DEF_TUTORIAL_EACH_COOP_BATTLE", kLesson } });
        Database* database = Database::createInstance(kHost);
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery(std::string("create table simple_table (file_name text primary key, data text);")
            + quest_map_test::mainQuestTablesSql() + "insert into quest_world_data values (1, 'one', 1, 11, 0, 1, 1, 1);"
            + "insert into quest_area_data values (11, 'a11', 1, 111, 12, 1, 0, 0, ''), "
              "(12, 'a12', 2, 121, 0, 1, 300, 400, '');"
            + "insert into quest_stage_data values (111, 's111', 1, 0, 0, 11, 0), (121, 's121', 1, 0, 0, 12, 0);"
            + "insert into quest_data (quest_id, difficulty, name, sort_id, stage_id, area_id, world_id, quest_kind, "
              "start_date, end_date, view_flg) values (1, 52, 'q', 1, 111, 11, 1, 1, '', '', 1), "
              "(2, 52, 'q', 2, 121, 12, 1, 1, '', '', 1);"));
    }
    void TearDown() override
    {
        QuestRoadFixture::TearDown();
        Database::delInstance();
    }

    // The map in the running scene, or none.
    static QuestStageSelectScene* runningMap()
    {
        engine::Scene* scene = runningScene();
        return scene ? childOf<QuestStageSelectScene>(scene) : nullptr;
    }
};

TEST_F(QuestStageSelectLessonServerTest, TheReportedLessonRebuildsAPlainMapOfTheNewestArea)
{
    push(QuestStageSelectScene::sceneTutorialEachBattle(1, 11));
    QuestStageSelectScene* rebuilt = nullptr;
    ASSERT_TRUE(waitFor([&] {
        rebuilt = runningMap();
        return rebuilt && !rebuilt->getTutorialBattleMode() && MyTransition::_transitionEndFlg;
    }));
    EXPECT_EQ(rebuilt->getCurrentArea().area_id, 12u);
    EXPECT_EQ(httpLog("tutorial/tutorial_each_update_common.php").size(), 1u);
}

TEST_F(QuestStageSelectLessonServerTest, AFailedReportDeclinedStillRebuildsAPlainMapOfTheNewestArea)
{
    addFault(R"({"path":"tutorial/tutorial_each_update_common.php","fault":"answer","answer":{"code":902}})");
    push(QuestStageSelectScene::sceneTutorialEachBattle(1, 11));
    ASSERT_TRUE(runningMap() && runningMap()->getTutorialBattleMode());
    // The closing talk has no texts here: the report goes at once.
    PopupError* error = nullptr;
    ASSERT_TRUE(waitFor([&] { return (error = topPopup<PopupError>()) != nullptr; }));
    const std::vector<VariantMap> reports = httpLog("tutorial/tutorial_each_update_common.php");
    ASSERT_EQ(reports.size(), 1u);
    error->callbackNo(nullptr);

    QuestStageSelectScene* rebuilt = nullptr;
    ASSERT_TRUE(waitFor([&] {
        rebuilt = runningMap();
        return rebuilt && !rebuilt->getTutorialBattleMode() && MyTransition::_transitionEndFlg;
    }));
    EXPECT_EQ(rebuilt->getCurrentArea().area_id, 12u) << "the newest area";
    EXPECT_EQ(httpLog("tutorial/tutorial_each_update_common.php").size(), 1u) << "declined: not sent again";
    EXPECT_FALSE(topPopup<PopupError>());
}

// The map's own talk, skipped, reports the lesson from the map, the only
// scene: a report given up opens a fresh map, which offers the lesson again,
// rather than popping the map and with it the game.
TEST_F(QuestStageSelectLessonServerTest, ASkippedTalkWhoseReportIsGivenUpOpensAFreshMap)
{
    ASSERT_TRUE(UserTutorialData::writeAnswer(
        { { UserTutorialData::kAnswerKey, VariantMap { { "tutorial_each_flg", 0 } } } }));
    ASSERT_TRUE(Database::getInstance()->execQuery("update quest_data set new_flg = 1 where quest_id = 1"));
    ASSERT_TRUE(QuestTutorialData::writeTutorialData(VariantMap { { "forcing_data", VariantMap { { "quest_id", 1 } } } }));
    scriptAnswer(TutorialEachTextDownload::kPath,
        R"({"code":1,"tutorial_text":{"100":{"npc":1,"pos":1,"1":"the map's talk"}}})");
    addFault(R"({"path":"tutorial/tutorial_each_update_common.php","fault":"answer","answer":{"code":902}})");
    // The map as the game has it: the root, the only scene.
    engine::Director::getInstance()->replaceRootScene(QuestStageSelectScene::scene(1, 11, false));
    step(2);
    QuestStageSelectScene* first = runningMap();
    ASSERT_TRUE(first);
    ASSERT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    NpcMessageWindow* talk = nullptr;
    ASSERT_TRUE(waitFor([&] {
        BubbleNodeLayer* overlay = first->getTutorialOverlay();
        if (overlay)
            for (engine::Node* child : overlay->getChildren())
                if (auto* window = dynamic_cast<NpcMessageWindow*>(child))
                    talk = window;
        return talk && talk->getSkipButton();
    }));
    step(20);
    press(talk->getSkipButton());
    ASSERT_TRUE(waitFor([] { return runningScene() && runningScene()->getChildByTag(PopupBaseScene::kSceneTag); }));
    step(20);
    auto* question = dynamic_cast<PopupBaseScene*>(runningScene()->getChildByTag(PopupBaseScene::kSceneTag));
    ASSERT_TRUE(question);
    press(dynamic_cast<PopupBase*>(question->getPopupNode())->getYesButton());
    PopupError* error = nullptr;
    ASSERT_TRUE(waitFor([&] { return (error = topPopup<PopupError>()) != nullptr; }));
    step(20);
    error->callbackNo(nullptr);

    ASSERT_TRUE(waitFor([&] { return runningMap() && runningMap() != first && MyTransition::_transitionEndFlg; }));
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    EXPECT_EQ(httpLog("tutorial/tutorial_each_update_common.php").size(), 1u) << "declined: not sent again";
    EXPECT_FALSE(UserTutorialData::getEachFlgFromFile(kLesson)) << "the lesson is still due";
}

} // namespace
