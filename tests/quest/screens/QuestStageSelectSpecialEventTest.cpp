// The stage map of the running area-conquest event and the clear reward
// screen: the event's stage pictures on their rows, a balloon only once a
// picture has loaded, the congratulation after the event's last area and
// the map finishing after it, the way back to the event top; the rewards in
// ascending order, the area reward handing over to the map, the type that
// makes the screen pop, and the letter background notices.

#include "quest/screens/QuestMapTestEnv.h"
#include "quest/screens/QuestSelectTestKinds.h"

#include "letter/data/UserLetterBg.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/SpecialEventQuestData.h"
#include "quest/screens/QuestAllAreaCompleteAnimScene.h"
#include "quest/screens/QuestClearRewardScene.h"
#include "quest/screens/QuestSelectScene.h"
#include "quest/screens/QuestStageSelectScene.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace quest_map_test;
using quest_select_test::kArea;

class QuestStageSelectSpecialEventTest : public QuestMapTestEnv {
protected:
    void SetUp() override
    {
        QuestMapTestEnv::SetUp();
        quest_select_test::setKindConstants(VariantMap { { "DEF_QUEST_DIFFICULTY_EASY", kEasy },
            { "DEF_QUEST_DIFFICULTY_MIN", kEasy }, { "DEF_QUEST_DIFFICULTY_MAX", kMax },
            { "DEF_TUTORIAL_EACH_COOP_BATTLE", 4096 }, { "DEF_REWARD_KIND_GAME_MONEY", 2 } });
        Database* database = Database::getInstance();
        ASSERT_TRUE(database->execQuery(
            "create table " + SpecialEventQuestData::getKindQuestTableName(kArea) + " " + quest_test::kQuestColumns));
        // next_stage_id chains the rows and 0 ends a chain: area 50 runs 501, 502 and area 60 runs
        // 601, 602, 603, 604. The tests below count on these lengths, 2 and 4, so a new row here
        // changes what they must expect.
        ASSERT_TRUE(database->execQuery("create table " + SpecialEventQuestData::getKindStageTableName(kArea)
            + " (stage_id integer primary key, name text, sort_id integer, first_quest_id integer, "
              "next_stage_id integer, area_id integer, object_id integer);"
              "insert into "
            + SpecialEventQuestData::getKindStageTableName(kArea)
            + " values (501, 'e501', 1, 0, 502, 50, 0), (502, 'e502', 2, 0, 0, 50, 0), (601, 'e601', 1, 0, 602, 60, 0),"
              " (602, 'e602', 2, 0, 603, 60, 0), (603, 'e603', 3, 0, 604, 60, 0), (604, 'e604', 4, 0, 0, 60, 0);"));
        // first_stage_id names the head of each area's chain. Area 50 points on to 60 and 60
        // points to 0, which makes 60 the event's last area; the congratulation test opens it for
        // that reason.
        ASSERT_TRUE(database->execQuery("create table " + SpecialEventQuestData::getKindAreaTableName(kArea)
            + " (area_id integer primary key, name text, sort_id integer, first_stage_id integer, next_area_id integer, "
              "world_id integer, world_position_x real, world_position_y real, domination_bonus text);"
              "insert into "
            + SpecialEventQuestData::getKindAreaTableName(kArea)
            + " values (50, 'ea50', 1, 501, 60, 0, 100, 200, ''), (60, 'ea60', 2, 601, 0, 0, 300, 400, '');"));
        // The source is static, so it would outlive the test; TearDown sets it back to nullptr.
        SpecialEventQuestData::setOpenEventSource([] {
            return std::optional<SpecialEventQuestData::OpenEvent>({ 9001, static_cast<std::uint8_t>(kArea) });
        });
        QuestStageSelectScene::Openers openers;
        openers.eventTop = [this]() -> engine::Scene* {
            m_opened.push_back("event top");
            return engine::Scene::create();
        };
        openers.rewardScene = [this](std::uint8_t type, const RewardModel&) -> engine::Scene* {
            m_opened.push_back("area reward " + std::to_string(type));
            return MyScene::create();
        };
        QuestStageSelectScene::setOpeners(openers);
    }
    void TearDown() override
    {
        // The treasure scene and the lobby builder are set by the derived fixture, which has no
        // TearDown of its own, so they are cleared here. Its lambdas capture the fixture and must
        // not be left behind when it is destroyed.
        SpecialEventQuestData::setOpenEventSource(nullptr);
        QuestClearRewardScene::setTreasureScene({});
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        QuestMapTestEnv::TearDown();
    }

    // Records a failure and returns null when the map can't be made. EXPECT is used because a
    // fatal assertion can't stand in a function that returns a value. With the default reward the
    // map goes straight to its stages; one with reward_num 1 sends it through the reward scene
    // first.
    QuestStageSelectScene* openEvent(std::uint32_t area, const RewardModel& reward = RewardModel())
    {
        QuestStageSelectScene* map = QuestStageSelectScene::createSpecialEvent(area, false, reward, false);
        EXPECT_TRUE(map);
        if (map)
            m_scene->addChild(map);
        return map;
    }
    // Gives null until the map has drawn its stages, which the congratulation test reads as the
    // sign that the map is still waiting.
    static engine::Node* stageLayer(QuestStageSelectScene* map)
    {
        return map->getChildByTag(QuestStageSelectScene::kTagSpecialStages);
    }
};

TEST_F(QuestStageSelectSpecialEventTest, TheStagesStandOnTheirRowsLeftAndRightOfTheCentre)
{
    // Two areas are needed to cover the rows: area 50 fills only the first two, area 60 all four.
    for (const std::uint32_t area : { 50u, 60u }) {
        QuestStageSelectScene* map = openEvent(area);
        step(5);
        ASSERT_EQ(map->getQuestKind(), kArea);
        engine::Node* layer = stageLayer(map);
        ASSERT_TRUE(layer);
        const std::vector<StageModel>& stages = map->getSpecialStages();
        ASSERT_EQ(stages.size(), area == 50 ? 2u : 4u);
        const float centre = director()->getVisibleSize().width / 2;
        // The list index picks both side and row: even indices stand 70 left of the centre, odd
        // ones 70 right, and the row's y grows with the index. Stage 603 has index 2, so it stands
        // on the left at 319.5.
        const float rows[4] { 166.5f, 213, 319.5f, 366 };
        for (std::size_t i = 0; i < stages.size(); ++i) {
            engine::Node* picture = layer->getChildByTag(static_cast<int>(stages[i].stage_id));
            ASSERT_TRUE(picture) << stages[i].stage_id;
            EXPECT_FLOAT_EQ(picture->getPositionX(), centre + (i % 2 == 0 ? -70 : 70));
            EXPECT_FLOAT_EQ(picture->getPositionY(), rows[i]);
        }
        // The map leaves before the next area opens, so the two never stand in the scene together.
        map->removeFromParent();
    }
}

TEST_F(QuestStageSelectSpecialEventTest, ABalloonShowsOnlyOnceItsPictureHasLoaded)
{
    QuestStageSelectScene* map = openEvent(50);
    step(5);
    engine::Node* picture = stageLayer(map)->getChildByTag(501);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->getChildren().empty() || !picture->getChildByName("balloon")) << "no balloon yet";
    EXPECT_EQ(dynamic_cast<engine::LayerColor*>(picture), nullptr);
    // The load is reported by hand. Index 0 is the first stage of the area's chain, 501.
    map->onStagePictureLoaded(0, true);
    // The tag 501 has passed from the picture to its holder, so a lookup by stage id now finds
    // picture and balloon together. The pointer taken before the load still names the picture
    // itself, one level deeper.
    engine::Node* holder = stageLayer(map)->getChildByTag(501);
    ASSERT_TRUE(dynamic_cast<engine::LayerColor*>(holder)) << "the picture moved into its holder with the balloon";
    EXPECT_EQ(holder->getChildren().size(), 3u) << "picture, balloon and its touch";
    EXPECT_EQ(picture->getParent(), holder);
    map->onStagePictureLoaded(0, true);
    EXPECT_EQ(stageLayer(map)->getChildByTag(501), holder) << "a second load changes nothing";
}

TEST_F(QuestStageSelectSpecialEventTest, AfterTheLastAreasRewardTheCongratulationShowsOnceAndTheMapFinishes)
{
    // Two things must meet for the congratulation: a reward to show and the last area, 60.
    RewardModel reward;
    reward.reward_num = 1;
    QuestStageSelectScene* map = openEvent(60, reward);
    step(10);
    EXPECT_EQ(m_opened, std::vector<std::string> { "area reward 4" });
    EXPECT_FALSE(stageLayer(map)) << "nothing drawn before the reward";
    director()->popScene();
    step(10);
    // The whole stack is searched, not just the running scene, so a second congratulation lying
    // under the first would be counted too.
    std::size_t congratulations = 0;
    for (std::size_t i = 0; i < director()->getSceneStackDepth(); ++i)
        for (engine::Node* child : director()->getSceneAt(i)->getChildren())
            congratulations += dynamic_cast<QuestAllAreaCompleteAnimScene*>(child) ? 1 : 0;
    EXPECT_EQ(congratulations, 1u);
    EXPECT_FALSE(stageLayer(map)) << "the map waits for the congratulation";
    director()->popScene();
    step(10);
    EXPECT_TRUE(stageLayer(map));
    EXPECT_EQ(map->getSpecialStages().size(), 4u);
}

TEST_F(QuestStageSelectSpecialEventTest, BackAndEventTopLeadToTheEventsTop)
{
    QuestStageSelectScene* map = openEvent(50);
    map->callbackReturnSpecial();
    step(60);
    EXPECT_EQ(m_opened, std::vector<std::string> { "event top" });
}

// ---- The clear reward screen ----

class QuestClearRewardSceneTest : public QuestStageSelectSpecialEventTest {
protected:
    // The parent's SetUp runs first because it builds the database and event tables; only the
    // scenes that the reward screen itself opens are added here.
    void SetUp() override
    {
        QuestStageSelectSpecialEventTest::SetUp();
        QuestClearRewardScene::setTreasureScene([this](std::uint8_t type, const RewardModel&) -> engine::Scene* {
            m_opened.push_back("treasure " + std::to_string(type));
            return MyScene::create();
        });
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [this] {
            m_opened.push_back("lobby");
            return engine::Scene::create();
        });
    }
    // Pushes the screen over the running one; host sets the entry's host flag.
    QuestClearRewardScene* pushScreen(const QuestSelectScene::Rewards& rewards, int kind, bool host, int questId = 0)
    {
        // The entry must be written before the screen is built: neither the host flag nor the
        // quest id is among the arguments of scene(), so the screen can only learn them from the
        // stored entry.
        EXPECT_TRUE(BaseQuestData::writeEntryQuestData({ { "quest_id", questId }, { "host_flg", host ? 1 : 0 } }));
        MyScene* scene = QuestClearRewardScene::scene(nullptr, rewards, static_cast<std::uint8_t>(kind));
        EXPECT_TRUE(scene);
        director()->pushScene(scene);
        step(2);
        return findScreen();
    }
    // Looks only at the direct children of the running scene, so it gives null as soon as another
    // scene lies on top of the screen or the screen has left.
    static QuestClearRewardScene* findScreen()
    {
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            if (auto* screen = dynamic_cast<QuestClearRewardScene*>(child))
                return screen;
        return nullptr;
    }
    // Closes what the screen pushed, as many times as asked.
    void closeEach(int times)
    {
        // The steps before each pop give the screen time to push its next scene. The count must
        // match what it pushes, since one pop too many would take away the reward screen itself.
        // The last steps let it react to the final close.
        for (int i = 0; i < times; ++i) {
            step(10);
            director()->popScene();
        }
        step(10);
    }
};

TEST_F(QuestClearRewardSceneTest, RewardsPlayInAscendingOrderAndTypeTwoPopsBackToTheList)
{
    const std::size_t below = director()->getSceneStackDepth();
    // The list is given as 3, 1, 2 to show that the screen sorts it. The host flag is off, so the
    // pop at the end is owed to type 2: with an empty list and the same flag the screen goes to
    // the lobby, as the next test shows.
    pushScreen({ { 3, RewardModel() }, { 1, RewardModel() }, { 2, RewardModel() } }, kMain, false);
    closeEach(3);
    step(20);
    EXPECT_EQ(m_opened, (std::vector<std::string> { "treasure 1", "treasure 2", "treasure 3" }));
    EXPECT_EQ(director()->getSceneStackDepth(), below) << "popped, not rebuilt";
}

TEST_F(QuestClearRewardSceneTest, NothingToShowLeavesByTheHostFlag)
{
    const std::size_t below = director()->getSceneStackDepth();
    pushScreen({}, kMain, true);
    step(15);
    EXPECT_EQ(director()->getSceneStackDepth(), below) << "a hosted quest pops";
    EXPECT_TRUE(m_opened.empty());
    // The first screen has popped and logged nothing, so this one starts from the same stack and
    // an empty log, and only the host flag differs.
    pushScreen({}, kMain, false);
    step(15);
    EXPECT_EQ(m_opened, std::vector<std::string> { "lobby" }) << "no return screen: the lobby";
}

TEST_F(QuestClearRewardSceneTest, TheAreaRewardHandsOverToTheMapWithoutTheRest)
{
    // Quest 7 is the id written to the entry below, and its 12 comes back as the area of the map
    // at the end.
    addQuest(7, 121, 12, 1, kNormal, 1, 0, 0);
    // Type 1 plays as a treasure, type 4 ends the list by opening the map, and type 5 is dropped:
    // the log holds "treasure 1" alone.
    pushScreen({ { 1, RewardModel() }, { 4, RewardModel() }, { 5, RewardModel() } }, kMain, false, 7);
    closeEach(1);
    step(10);
    EXPECT_EQ(m_opened, std::vector<std::string> { "treasure 1" });
    QuestStageSelectScene* map = nullptr;
    for (engine::Node* child : director()->getRunningScene()->getChildren())
        if (auto* found = dynamic_cast<QuestStageSelectScene*>(child))
            map = found;
    ASSERT_TRUE(map) << "the stage map of the quest's area";
    EXPECT_EQ(map->getCurrentArea().area_id, 12u);
}

TEST_F(QuestClearRewardSceneTest, TwoUnlockedBackgroundsGiveTwoNoticesAndTheListIsGoneAtOnce)
{
    // Three entries go in, two maps and one plain string, and two backgrounds come out.
    ASSERT_TRUE(UserLetterBg::writeUnlockData({ { "0", VariantMap { { "adv_bg_id", 4 }, { "name", "海" } } },
        { "1", VariantMap { { "adv_bg_id", 5 }, { "name", "山" } } }, { "2", "garbage" } }));
    const std::size_t below = director()->getSceneStackDepth();
    QuestClearRewardScene* screen = pushScreen({}, kMain, true);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(UserLetterBg::readUnlockData().empty()) << "deleted at set-up";
    EXPECT_EQ(screen->getUnlockedBackgrounds().size(), 2u) << "an entry that is no map is skipped";
    step(10);
    // The count rises when a notice is shown, not when it is closed: it is 1 while the first is
    // still open, and closing that one brings up the second.
    EXPECT_EQ(screen->getAnnouncedCount(), 1);
    closeEach(1);
    EXPECT_EQ(screen->getAnnouncedCount(), 2);
    closeEach(1);
    EXPECT_EQ(director()->getSceneStackDepth(), below);
}

} // namespace
