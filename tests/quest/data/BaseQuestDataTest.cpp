/*
 * Sends answer maps shaped like the server's through the quest data sets' write calls and reads
 * the models back, to show how fields are parsed, defaulted or refused. A write gives 1 when
 * stored and 0 when not, and several tests also look at the tables behind that result. One data
 * set is made with the fixture; some tests make further ones to show that guild and special-event
 * quests have tables of their own and that a write through one set is seen by another. The tables
 * come from the base fixture's SetUp, and some tests drop or rebuild them to force a refusal or a
 * wider layout.
 */
#include "QuestDataTestEnv.h"

#include "core/AnswerFieldRegistry.h"
#include "quest/data/QuestAnswerFields.h"
#include "quest/data/QuestDataKinds.h"
#include "quest/data/SpecialEventQuestData.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

using namespace quest_test;

namespace {

class BaseQuestDataTest : public QuestDataTestEnv {
protected:
    // Name and sort id are derived from the id, so quest(2) gives "Q2" and sort id 2; a test
    // passes in extra only the fields it is about.
    static VariantMap quest(int id, VariantMap extra = {})
    {
        VariantMap map { { "quest_id", id }, { "name", "Q" + std::to_string(id) }, { "sort_id", id } };
        // Assignment lets extra win over the defaults: quest(3) with sort_id "abc" carries "abc",
        // not 3. An emplace would keep the 3, and the bad value would not reach the writer.
        for (auto& [key, value] : extra)
            map[key] = value;
        return map;
    }

    // Made while the fixture is constructed, before SetUp opens the database, and released after
    // TearDown. Creating a data set must therefore not need the tables.
    engine::RefPtr<QuestData> quests { QuestData::create() };
};

} // namespace

TEST_F(BaseQuestDataTest, ADownloadReplacesItsTablesAndReadsBack)
{
    // Quests lie at the top level under free keys, beside the stage, area and world maps and a
    // plain number, so the writer has to tell them apart.
    const VariantMap answer {
        { "q1", quest(1, { { "name", "O'Neil" }, { "stage_id", 5 }, { "npc_id", "12:34" },
                           { "first_clear_bonus_json", R"({"reward_id": 3, "reward_num": 7})" },
                           { "start_date", "2026-01-01 00:00:00" }, { "battle_user_num", 3 } }) },
        { "q2", quest(2, { { "view_flg", 0 }, { "npc_id", "0" } }) },
        { "stage_data", VariantMap { { "s5", VariantMap { { "stage_id", 5 }, { "area_id", 9 }, { "name", "S" } } } } },
        { "area_data", VariantMap { { "a9", VariantMap { { "area_id", 9 }, { "world_id", 1 },
                                                            { "world_position_x", 12.5 } } } } },
        { "world_data", VariantMap { { "w1", VariantMap { { "world_id", 1 }, { "name", "W" } } } } },
        { "world_num", 7 },
    };
    EXPECT_EQ(quests->writeQuestData(21, answer), 1);

    const QuestModel first = quests->getQuestData(1);
    EXPECT_EQ(first.name, "O'Neil");
    // The text is split at the colon into numbers. The lone "0" of quest 2 counts as no NPC and
    // gives an empty list, not a list holding 0.
    EXPECT_EQ(first.npc_id, (std::vector<std::uint32_t> { 12, 34 }));
    EXPECT_EQ(first.first_clear_bonus.reward_num, 7u);
    EXPECT_EQ(first.complete_bonus, RewardModel());
    // No drop reward was sent, yet the four slots exist, so a reader can index 0 to 3 without
    // checking the size.
    EXPECT_EQ(first.drop_reward.size(), 4u);
    // The text is read as Japan time, nine hours ahead of UTC: midnight UTC of that day is
    // 1767225600, less 32400 seconds gives 1767193200.
    EXPECT_EQ(first.start_date, 1767193200);
    EXPECT_EQ(first.battle_user_num, 3);
    EXPECT_EQ(quests->getQuestData(2).view_flg, 0);
    EXPECT_EQ(quests->getQuestData(1).view_flg, 1) << "sent without view_flg: listed";
    EXPECT_TRUE(quests->getQuestData(2).npc_id.empty());
    EXPECT_EQ(quests->getStageData(5).area_id, 9u);
    EXPECT_FLOAT_EQ(quests->getAreaData(9).world_position_x, 12.5f);
    EXPECT_EQ(quests->getWorldData(1).name, "W");
    EXPECT_EQ(quests->getQuestList("", "", "", false).size(), 2u) << "world_num is no quest";

    // The light read leaves the full part empty.
    const QuestModel light = quests->getQuestList("quest_id = 1", "", "", true).front();
    // The full read above gave 3 for the same row, so this 0 comes from the kind of read and not
    // from the table. Nothing may be decided from these fields on a light model.
    EXPECT_EQ(light.battle_user_num, 0);
    EXPECT_TRUE(light.npc_id.empty());
    EXPECT_TRUE(light.drop_reward.empty());

    // A download without quests empties the quest table and keeps the others.
    EXPECT_EQ(quests->writeQuestData(21, VariantMap {}), 1);
    EXPECT_TRUE(quests->getQuestList("", "", "", false).empty());
    EXPECT_EQ(quests->getStageData(5).stage_id, 5u);
}

TEST_F(BaseQuestDataTest, HostileQuestMapsAreStoredAsDataOrReadAsEmpty)
{
    const VariantMap answer {
        { "a", quest(1, { { "name", "x'); drop table quest_data; --" } }) },
        { "b", quest(2, { { "complete_bonus_json", "{not json" }, { "drop_reward_json_1", "[1, 2]" } }) },
        { "c", quest(3, { { "quest_id", 3 }, { "sort_id", "abc" }, { "clear_cnt", VariantMap { { "x", 1 } } } }) },
        { "d", "not a map" },
        { "e", quest(5, { { "npc_id", "7:x:9" }, { "start_date", "garbage" } }) },
    };
    EXPECT_EQ(quests->writeQuestData(21, answer), 1);
    // The text comes back unchanged, and the reads after it would find no table if it had run as
    // SQL.
    EXPECT_EQ(quests->getQuestData(1).name, "x'); drop table quest_data; --");
    EXPECT_EQ(quests->getQuestData(2).complete_bonus, RewardModel());
    EXPECT_EQ(quests->getQuestData(2).drop_reward[0], RewardModel()) << "JSON that is no map gives no reward";
    EXPECT_EQ(quests->getQuestData(3).sort_id, 0);
    // A part that is no number becomes 0 and keeps its place in the list.
    EXPECT_EQ(quests->getQuestData(5).npc_id, (std::vector<std::uint32_t> { 7, 0, 9 }));
    EXPECT_EQ(quests->getQuestData(5).start_date, -1);
    // "a", "b", "c" and "e" give four rows, and the text under "d" adds the fifth.
    EXPECT_EQ(quests->getQuestList("", "", "", false).size(), 5u) << "a map that is no quest map is an empty row";
}

// The writers are installed at start-up, before the server's definitions
// came: a guild's quests land under the kind code of the answer's time.
TEST_F(BaseQuestDataTest, AGuildsQuestsLandUnderTheKindTheDefinitionsGiveWhenTheyCome)
{
    // Dropping the definitions puts install() before any guild kind is known. A writer that looked
    // the kind up while being installed would miss kGuild, which arrives only afterwards.
    DefineUtil::delInstance();
    QuestAnswerFields::install();
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_GUILD", kGuild } });
    const VariantMap answer { { std::string(QuestAnswerFields::kGuildQuests), VariantMap { { "q", quest(1) } } } };
    EXPECT_EQ(AnswerFieldRegistry::write({ QuestAnswerFields::kGuildQuests }, answer, { 21, 0 }), 1u);
    EXPECT_EQ(database->selectQuery("select * from guild_quest_data").size(), 1u);
    EXPECT_EQ(database->selectQuery("select * from quest_data").size(), 0u) << "not the main quests";
}

TEST_F(BaseQuestDataTest, AFailedWriteKeepsTheTableAndSaysSo)
{
    ASSERT_EQ(quests->writeQuestData(quest(1)), 1);
    // A table the server made with other columns refuses the rows.
    ASSERT_TRUE(database->execQuery("drop table quest_data; create table quest_data (quest_id integer, name text)"));
    ASSERT_TRUE(database->execQuery("insert into quest_data values (1, 'kept')"));
    // The two-column table cannot take a full quest row, so the insert fails after the old rows
    // were deleted. Both steps have to share one transaction, or the kept row would be lost along
    // with the new one.
    EXPECT_EQ(quests->writeQuestData(21, VariantMap { { "q", quest(2) } }), 0);
    EXPECT_EQ(database->selectQuery("select * from quest_data").size(), 1u) << "the delete was rolled back";

    engine::RefPtr<GuildQuestData> guild(GuildQuestData::create());
    ASSERT_TRUE(database->execQuery("drop table guild_quest_data"));
    EXPECT_EQ(guild->writeQuestData(21, VariantMap { { "q", quest(1) } }), 0) << "no table: not stored";
}

TEST_F(BaseQuestDataTest, ReadsAreCachedUntilAnyDataSetWritesTheTable)
{
    quests->writeQuestData(quest(1));
    // This read fills the cache. The one after the raw delete asks with the same arguments and
    // still gets 1 row while the table holds none.
    ASSERT_EQ(quests->getQuestList("", "", "", false).size(), 1u);
    // Behind the data sets' back: the cache answers.
    ASSERT_TRUE(database->execQuery("delete from quest_data"));
    EXPECT_EQ(quests->getQuestList("", "", "", false).size(), 1u);

    // A write through another data set is seen by this one.
    engine::RefPtr<QuestData> other(QuestData::create());
    // The cache has to follow the table and not the object: quests takes no part in this write,
    // yet its next read gives three rows.
    other->writeQuestData(VariantMap { { "a", quest(1) }, { "b", quest(2) }, { "c", quest(3) } });
    EXPECT_EQ(quests->getQuestList("", "", "", false).size(), 3u);
}

TEST_F(BaseQuestDataTest, StagePositionsAreStoredWhenTheTableHasThem)
{
    const VariantMap stages { { "s", VariantMap { { "stage_id", 5 }, { "area_position_x", 40.5 },
                                                    { "area_position_y", 80 } } } };
    ASSERT_EQ(quests->writeStageData(stages), 1);
    EXPECT_FLOAT_EQ(quests->getStageData(5).area_position_x, 0) << "a seven-column table has no place for them";

    ASSERT_TRUE(database->execQuery("drop table quest_stage_data; create table quest_stage_data (stage_id integer "
                                    "primary key, name text, sort_id integer, first_quest_id integer, next_stage_id "
                                    "integer, area_id integer, object_id integer, area_position_x real, "
                                    "area_position_y real)"));
    // The same data set writes the same map after the table grew to nine columns, so the columns
    // must be looked up again and not remembered from the first write.
    ASSERT_EQ(quests->writeStageData(stages), 1);
    EXPECT_FLOAT_EQ(quests->getStageData(5).area_position_x, 40.5f);
    EXPECT_FLOAT_EQ(quests->getStageData(5).area_position_y, 80);
}

TEST_F(BaseQuestDataTest, AnAreaWithoutBonusIsStored)
{
    // Area 3 sends no bonus at all and area 4 only a number; the missing one must not make the
    // whole write fail.
    ASSERT_EQ(quests->writeAreaData(VariantMap { { "a", VariantMap { { "area_id", 3 } } },
                  { "b", VariantMap { { "area_id", 4 }, { "domination_bonus", R"({"reward_num": 2})" } } } }),
        1);
    EXPECT_EQ(quests->getAreaData(3).domination_bonus, RewardModel());
    EXPECT_EQ(quests->getAreaData(4).domination_bonus.reward_num, 2u);
}

TEST_F(BaseQuestDataTest, WritesByKind)
{
    const VariantMap answer { { "q", quest(8) } };
    EXPECT_EQ(BaseQuestData::writeQuestData(21, kGuild, answer), 1);
    engine::RefPtr<GuildQuestData> guild(GuildQuestData::create());
    EXPECT_EQ(guild->getQuestData(8).quest_id, 8u);
    EXPECT_EQ(BaseQuestData::writeQuestData(21, kAggression, answer), 1);
    engine::RefPtr<BaseQuestData> event(SpecialEventQuestData::getQuestKindToQuestData(kAggression));
    EXPECT_EQ(event->getQuestData(8).quest_id, 8u);
    EXPECT_EQ(event->getStageTableName(), "special_event_quest_stage_data");
    // This kind has no quest table, so the write is refused and does not fall back to the main
    // quests, whose table is still empty on the next line.
    EXPECT_EQ(BaseQuestData::writeQuestData(21, kNpc, answer), 0);
    EXPECT_TRUE(quests->getQuestList("", "", "", false).empty());
    EXPECT_TRUE(SpecialEventQuestData::getKindQuestTableName(kNpc).empty());
    EXPECT_TRUE(SpecialEventQuestData::readQuestData(kNpc).empty());
}
