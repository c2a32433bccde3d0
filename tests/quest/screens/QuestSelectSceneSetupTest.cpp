// What a quest list takes from its kind: the raid list without its raid
// boss (the others in order), the mask added once, the guild counters only
// for a list entered by its place, the saved difficulty of the main and
// multi-difficulty lists, and the list's height under its title area.

#include "quest/screens/QuestSelectTestKinds.h"

#include "quest/data/QuestDataKinds.h"
#include "quest/data/SpecialEventQuestData.h"
#include "quest/screens/QuestSelectSceneSetup.h"

#include "engine/Director.h"
#include "engine/Layer.h"

#include <string>
#include <vector>

namespace {

using namespace quest_select_test;

// Checks the set-up functions directly, without building a quest list screen, so a failure here
// points at a rule and not at the layout.
class QuestSelectSceneSetupTest : public QuestMapTestEnv {
protected:
    void SetUp() override
    {
        QuestMapTestEnv::SetUp();
        setKindConstants({});
    }
};

TEST_F(QuestSelectSceneSetupTest, ARaidListNeverHoldsTheRaidBossAndKeepsTheOthersOrder)
{
    const std::string table = SpecialEventQuestData::getKindQuestTableName(kRaid);
    ASSERT_FALSE(table.empty());
    ASSERT_TRUE(Database::getInstance()->execQuery("create table " + table + " " + quest_test::kQuestColumns));
    int sort = 0;
    // Odd ids are ordinary quests and even ids are raid bosses, so the tests below can tell them
    // apart by id alone.
    for (const auto& [id, flag] : std::vector<std::pair<int, int>> { { 1, kFlgQuest }, { 2, kFlgRaid },
             { 3, kFlgQuest }, { 4, kFlgRaid }, { 5, kFlgQuest }, { 6, kFlgRaid } }) {
        ASSERT_TRUE(Database::getInstance()->execQuery("insert into " + table
            + " (quest_id, name, sort_id, quest_flg, quest_kind, start_date, end_date, view_flg) values ("
            + std::to_string(id) + ", 'q', " + std::to_string(++sort) + ", " + std::to_string(flag) + ", "
            + std::to_string(kRaid) + ", '', '', 1)"));
    }
    std::vector<std::uint32_t> ids;
    for (const QuestModel& quest : QuestSelectSceneSetup::questsOf(kRaid, 0, 0))
        ids.push_back(quest.quest_id);
    std::vector<std::uint32_t> listed;
    const engine::RefPtr<BaseQuestData> data(BaseQuestData::createDataSet(kRaid));
    // The expected order comes from the data set's own query with the even ids left out. The test
    // thus checks that filtering keeps the order, without fixing what that order is.
    for (const QuestModel& quest : data->getQuestViewLimitData(0, true)) {
        if (quest.quest_id % 2 == 1)
            listed.push_back(quest.quest_id);
    }
    // Without this check two empty lists would compare as equal and the test would pass.
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(ids, listed);
}

TEST_F(QuestSelectSceneSetupTest, TheMainListTakesTheStagesQuestsOfItsDifficulty)
{
    addQuest(1, 111, 11, 1, kNormal, 0, 0, kFlgQuest);
    addQuest(2, 111, 11, 1, kHard, 0, 0, kFlgQuest);
    addQuest(3, 112, 11, 1, kNormal, 0, 0, kFlgQuest);
    // Quest 2 differs from quest 1 only in difficulty and quest 3 only in stage, so getting quest
    // 1 alone shows that both filters apply.
    const std::vector<QuestModel> quests = QuestSelectSceneSetup::questsOf(kMain, 111, kNormal);
    ASSERT_EQ(quests.size(), 1u);
    EXPECT_EQ(quests.front().quest_id, 1u);
    EXPECT_TRUE(QuestSelectSceneSetup::questsOf(kMain, 999, kNormal).empty());
    // A kind with no quest data gives an empty list, just as an unknown stage does.
    EXPECT_TRUE(QuestSelectSceneSetup::questsOf(250, 111, kNormal).empty());
}

TEST_F(QuestSelectSceneSetupTest, AScreenGetsOneMaskHoweverOftenAsked)
{
    engine::Layer* screen = engine::Layer::create();
    // The return value tells whether a mask was added: true for the first request, false once the
    // screen has one.
    EXPECT_TRUE(QuestSelectSceneSetup::addSceneMask(screen, 0));
    EXPECT_FALSE(QuestSelectSceneSetup::addSceneMask(screen, 0));
    int masks = 0;
    for (engine::Node* child : screen->getChildren())
        masks += child->getName() == QuestSelectSceneSetup::kMaskName;
    EXPECT_EQ(masks, 1);
    EXPECT_EQ(QuestSelectSceneSetup::maskZ(kMain), 0);
    EXPECT_EQ(QuestSelectSceneSetup::maskZ(kGuild), -1);
    // No value means the kind has no mask at all, which differs from a mask at depth 0.
    EXPECT_EQ(QuestSelectSceneSetup::maskZ(kRaid), std::nullopt);
}

TEST_F(QuestSelectSceneSetupTest, CountersByKindAndSituation)
{
    struct Case {
        int kind;
        int situation;
        bool shown;
    };
    // Guild and guild battle lists show the counter for situation 1 only among the values tried;
    // the partner kinds show it for 2 and 0, and the main list not even for 1.
    for (const Case& c : { Case { kGuild, 1, true }, Case { kGuild, 2, false }, Case { kGuildBattle, 1, true },
             Case { kGuildBattle, 0, false }, Case { kPartner, 2, true }, Case { kPartnerBattle, 0, true },
             Case { kMain, 1, false } }) {
        EXPECT_EQ(QuestSelectSceneSetup::showsCounter(
                      static_cast<std::uint8_t>(c.kind), static_cast<std::uint8_t>(c.situation)),
            c.shown)
            << c.kind << " " << c.situation;
    }
}

TEST_F(QuestSelectSceneSetupTest, MainAndMultiDifficultyListsSaveTheirDifficulty)
{
    QuestSelectSceneSetup::saveDifficulty(kMain, kHard);
    QuestSelectSceneSetup::saveDifficulty(kMulti, kHard);
    // Saved last and with another difficulty, so if a guild list did store its value, one of the
    // checks for kHard below would fail.
    QuestSelectSceneSetup::saveDifficulty(kGuild, kNormal);
    EXPECT_EQ(QuestData::getLastSelectDifficulty(), kHard);
    EXPECT_EQ(SpecialEventQuestData::getLastSelectDifficulty(), kHard);
}

TEST_F(QuestSelectSceneSetupTest, TheListFillsWhatTheTitleAreaLeaves)
{
    // Worked through: 568 less 60 and 50 leaves 458, plus 5 is 463, less the margin of 35 gives
    // 428.
    EXPECT_FLOAT_EQ(QuestSelectSceneSetup::tableHeight(568, 60, 50, 35), 568 - 60 - 50 + 5 - 35);
    EXPECT_EQ(QuestSelectSceneSetup::cellSize(), engine::Size(320, 60 + 35)); // the button is 120 pixels high
}

} // namespace
