// The quest list: the entries left of regular-event quests, what a tap on
// each kind of quest opens (the entry-limit notice, the room making or
// joining scene, the story), the return point it records, the reward
// sequence after entering and the way back.

#include "quest/screens/QuestScreenTestEnv.h"

#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestDataKinds.h"
#include "quest/screens/EventListScene.h"
#include "quest/screens/QuestSelectScene.h"

#include "core/ServerResponse.h"

#include "engine/Menu.h"
#include "engine/RefPtr.h"

#include <string>
#include <vector>

using namespace quest_screen_test;

namespace {

// Checks the quest list against four quests of one stage written to the local quest data. Each
// scene the list can open is replaced by an opener that appends a short text to opened and returns
// an empty scene. A test opens the list in a mode, taps a plate found by item() or reads the
// reward sequence's state, and then compares opened with the texts it expects. The openers are set
// on the class QuestSelectScene, not on one list, so they have to be in place before a list is
// made and taken away after each test.
constexpr std::uint32_t kStage = 801;

// One quest as the server's answer gives it. Just the adventure flag gets a story id, 77, which
// comes back in the text of the story opener.
VariantMap questEntry(int questId, int flag, int entries, int limit)
{
    return VariantMap { { "quest_id", questId }, { "stage_id", static_cast<int>(kStage) }, { "quest_flg", flag },
        { "quest_kind", kRegular }, { "name", "q" + std::to_string(questId) }, { "entry_num", entries },
        { "entry_limit", limit }, { "adv_id", flag == kFlgAdventure ? 77 : 0 }, { "sort_id", questId },
        { "view_flg", 1 } };
}

class QuestSelectSceneTest : public QuestScreenTestEnv {
protected:
    void SetUp() override
    {
        QuestScreenTestEnv::SetUp();
        const engine::RefPtr<RegularEventQuestData> data(RegularEventQuestData::create());
        // Quest 1 has two of its three entries left, quest 2 has used all three, quest 3 has nine
        // entries but a limit of 0, which stands for no limit, and quest 4 is a story.
        ASSERT_EQ(data->writeQuestData(21,
                      VariantMap { { "a", questEntry(1, kFlgQuest, 1, 3) }, { "b", questEntry(2, kFlgQuest, 3, 3) },
                          { "c", questEntry(3, kFlgQuest, 9, 0) }, { "d", questEntry(4, kFlgAdventure, 0, 0) } }),
            1);
        QuestSelectScene::Openers openers;
        // Writes kind, quest and difficulty, such as ":3:0" at the end for quest 3 on difficulty
        // 0. std::to_string takes the 8-bit values as int, so they come out as digits and not as
        // characters.
        openers.makeRoom = [this](std::uint8_t kind, std::uint32_t questId, std::uint8_t difficulty) {
            opened.push_back(
                "make" + std::to_string(kind) + ":" + std::to_string(questId) + ":" + std::to_string(difficulty));
            return engine::Scene::create();
        };
        openers.joinRoom = [this](std::uint8_t kind) {
            opened.push_back("join" + std::to_string(kind));
            return engine::Scene::create();
        };
        openers.advDownload = [this](std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t) {
            opened.push_back(
                "adv" + std::to_string(advKind) + ":" + std::to_string(advId) + ":" + std::to_string(questId));
            return engine::Scene::create();
        };
        openers.entryOver = [this] {
            opened.push_back("over");
            return engine::Scene::create();
        };
        openers.clearReward = [this](QuestSelectScene*, const QuestSelectScene::Rewards& rewards, std::uint8_t) {
            opened.push_back("reward" + std::to_string(rewards.size()));
            return engine::Scene::create();
        };
        openers.roomList = [this](std::uint8_t kind, std::vector<ReadyRoomData>*) {
            opened.push_back("list" + std::to_string(kind));
            return engine::Scene::create();
        };
        QuestSelectScene::setOpeners(openers);
    }
    void TearDown() override
    {
        // The openers hold this fixture's pointer, so they must go before the fixture does.
        QuestSelectScene::setOpeners({});
        QuestScreenTestEnv::TearDown();
    }

    // create() takes no arguments, so kind, stage, rewards and mode go in through init(). The
    // scene holds the list afterwards. The one step run here counts for tests that follow the
    // reward sequence.
    QuestSelectScene* open(std::uint8_t mode, const QuestSelectScene::Rewards& rewards = {})
    {
        QuestSelectScene* layer = QuestSelectScene::create();
        EXPECT_TRUE(layer->init(kRegular, kStage, 0, rewards, QuestSelectScene::Situation { mode }));
        m_scene->addChild(layer);
        step();
        return layer;
    }

    // The plate of the quest with this id.
    static engine::Node* item(QuestSelectScene* layer, std::uint32_t questId)
    {
        const auto& quests = layer->getQuests();
        for (std::size_t i = 0; i < quests.size(); ++i) {
            if (quests[i].quest_id != questId)
                continue;
            // A quest's place in getQuests() is also its cell's index. A cell that is missing or
            // empty gives null as well, so null alone does not prove that the quest is absent from
            // the list.
            engine::ui::TableViewCell* cell = layer->getTableView()->cellAtIndex(static_cast<ssize_t>(i));
            if (!cell || cell->getChildren().empty())
                return nullptr;
            return cell->getChildren().front()->getChildByName(QuestSelectScene::kItemName);
        }
        return nullptr;
    }

    // Texts of the opened scenes in call order. GoogleTest makes a new fixture for each test, so
    // it starts empty.
    std::vector<std::string> opened;
};

TEST_F(QuestSelectSceneTest, RegularEventQuestsShowTheirEntriesLeft)
{
    struct Case {
        std::uint32_t entries;
        std::uint32_t limit;
        const char* text;
        bool over;
    };
    // Entries left are the limit less the entries, held at 0: 1 of 3 leaves 2, and 5 of 3 leaves 0
    // where a plain unsigned difference would wrap to a huge number. A limit of 0 shows the
    // infinity sign and is not over, however many entries there are.
    for (const Case& c : std::vector<Case> { { 1, 3, "あと2回", false }, { 3, 3, "あと0回", true },
             { 5, 3, "あと0回", true }, { 9, 0, "あと∞回", false } }) {
        QuestModel quest;
        quest.entry_num = c.entries;
        quest.entry_limit = c.limit;
        EXPECT_EQ(QuestSelectScene::getEntryRemainText(quest), c.text);
        EXPECT_EQ(QuestSelectScene::isEntryOver(quest), c.over);
    }
}

TEST_F(QuestSelectSceneTest, EachDropPlaceShowsItsRewardAQuestionOrTheMount)
{
    QuestModel quest;
    // Place 0 is got and has a record, which is enough for Reward even with no id set. Place 1 is
    // not got but has id 3, so a question; place 2 has neither, so the mount.
    quest.drop_get = { 1, 0, 0, 1 };
    quest.drop_reward.resize(4);
    quest.drop_reward[1].reward_id = 3;
    quest.drop_reward[3].reward_id = 4;
    using Picture = QuestSelectScene::DropPicture;
    EXPECT_EQ(QuestSelectScene::getDropPicture(quest, 0), Picture::Reward);
    EXPECT_EQ(QuestSelectScene::getDropPicture(quest, 1), Picture::Question);
    EXPECT_EQ(QuestSelectScene::getDropPicture(quest, 2), Picture::Mount);
    EXPECT_EQ(QuestSelectScene::getDropPicture(quest, 3), Picture::Reward);
    EXPECT_EQ(QuestSelectScene::getDropPicture(QuestModel(), 0), Picture::Mount) << "a light read has no drops";
    QuestModel light;
    // Place 1 is marked as got while drop_reward was not filled, so the choice must check the
    // record before reading it.
    light.drop_get = { 0, 1, 0, 0 };
    EXPECT_EQ(QuestSelectScene::getDropPicture(light, 1), Picture::Mount) << "a got drop without its record";
}

TEST_F(QuestSelectSceneTest, SwitchingTheInfoViewKeepsTheScrollPosition)
{
    QuestSelectScene* layer = open(1);
    engine::ui::TableView* table = layer->getTableView();
    // Moved 40 away from the opening offset, so that a rebuild which resets the scroll would show
    // up in the comparison.
    const engine::Vec2 scrolled(0, table->getContentOffset().y + 40);
    table->setContentOffset(scrolled);
    layer->questInfoViewChange();
    EXPECT_TRUE(layer->getInfoView());
    EXPECT_FLOAT_EQ(table->getContentOffset().y, scrolled.y);
    EXPECT_NE(item(layer, 1), nullptr) << "the cells are built again";
    layer->questInfoViewChange();
    EXPECT_FALSE(layer->getInfoView());
}

TEST_F(QuestSelectSceneTest, ATapOpensWhatTheQuestAndTheModeAsk)
{
    QuestSelectScene* layer = open(1);
    ASSERT_EQ(layer->getCellNum(), 4u);

    // This tap has to come first: the next one writes the return record, and after that an empty
    // record could no longer be checked.
    layer->questSelectPush(item(layer, 2));
    EXPECT_EQ(opened, std::vector<std::string> { "over" });
    EXPECT_TRUE(BaseQuestData::readEntrySceneData().empty()) << "a quest out of entries records no return";

    // Nine entries do not stop quest 3, because its limit is 0.
    layer->questSelectPush(item(layer, 3));
    EXPECT_EQ(opened.back(), "make" + std::to_string(kRegular) + ":3:0");
    const VariantMap entry = BaseQuestData::readEntrySceneData();
    EXPECT_EQ(ServerResponse::getString(entry, "scene_type", ""), "1") << "the quest list is the return";
    EXPECT_EQ(ServerResponse::getString(entry, "stage_id", ""), std::to_string(kStage));
    EXPECT_EQ(ServerResponse::getString(entry, "quest_kind", ""), std::to_string(kRegular));
}

TEST_F(QuestSelectSceneTest, AStoryQuestStartsItsStoryOfTheListsKind)
{
    // The reference keeps the list alive through the 60 steps, even if its scene lets go of it
    // when the story opens.
    const engine::RefPtr<QuestSelectScene> layer(open(1));
    layer->questSelectPush(item(layer.get(), 4));
    step(60);
    EXPECT_EQ(opened, std::vector<std::string> { "adv" + std::to_string(kAdvRegular) + ":77:4" });
}

TEST_F(QuestSelectSceneTest, InJoinModeABattleQuestOpensTheJoinScene)
{
    // Mode 0 joins where mode 1 makes a room. The join opener is given just the kind, so the text
    // carries no quest id.
    QuestSelectScene* layer = open(0);
    layer->questSelectPush(item(layer, 1));
    EXPECT_EQ(opened, std::vector<std::string> { "join" + std::to_string(kRegular) });
}

TEST_F(QuestSelectSceneTest, WithoutRewardsTheSequenceEndsAtOnceAndTheListModeSearchesRooms)
{
    QuestSelectScene* plain = open(1);
    EXPECT_EQ(plain->getRewardSequenceState(), 2) << "nothing to show: straight to done";
    EXPECT_TRUE(opened.empty());

    // opened was still empty after the first list, so the text checked below comes from this one,
    // in mode 2.
    QuestSelectScene* listing = open(2);
    EXPECT_EQ(listing->getRewardSequenceState(), 2);
    EXPECT_EQ(opened, std::vector<std::string> { "list" + std::to_string(kRegular) });
}

TEST_F(QuestSelectSceneTest, RewardsOfAClearAreShownOnceOnTheNextFrame)
{
    QuestSelectScene* rewarded = open(1, QuestSelectScene::Rewards { { 1, RewardModel() } });
    // State 1 is the sequence still under way after the step in open(); the reward opener is
    // called in the step after it. The 1 in "reward1" is the number of rewards handed over.
    EXPECT_EQ(rewarded->getRewardSequenceState(), 1);
    step();
    EXPECT_EQ(opened, std::vector<std::string> { "reward1" });
}

TEST_F(QuestSelectSceneTest, BackFromARegularEventListReturnsToTheEventList)
{
    QuestSelectScene* layer = open(1);
    layer->callbackReturn();
    // Leaves time for the change of scene. The old list may be gone afterwards, so the check looks
    // at the running scene and not at layer.
    step(90);
    engine::Scene* running = director()->getRunningScene();
    ASSERT_NE(running, nullptr);
    bool found = false;
    for (engine::Node* child : running->getChildren())
        found = found || dynamic_cast<EventListScene*>(child) != nullptr;
    EXPECT_TRUE(found);
}

} // namespace
