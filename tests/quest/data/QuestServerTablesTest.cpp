// The quest tables as the stand-in server's client database makes them take
// a download of every kind and give it back whole: the server's column
// orders are the ones the writers fill.

#include "QuestDataTestEnv.h"
#include "support/TempDir.h"

#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestDataKinds.h"
#include "quest/data/SpecialEventQuestData.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

using namespace quest_test;

namespace {

// Swaps the quest tables of the base fixture for ones built from the server's own SQL, so a writer
// that disagrees with the server's columns fails here.
class QuestServerTablesTest : public QuestDataTestEnv {
protected:
    void SetUp() override
    {
        QuestDataTestEnv::SetUp();
        // The old tables have to go first, or the create statements below would meet tables of the
        // same name. There is no "if exists", so a table that the base fixture stops creating
        // fails this assertion.
        ASSERT_TRUE(
            database->execQuery("drop table quest_data; drop table guild_quest_data; "
                                "drop table special_event_area_aggression_quest_data; drop table quest_stage_data; "
                                "drop table quest_area_data; drop table quest_world_data;"));
        std::ifstream file(support::sourceDir() + "/devserver/fixtures/client_database/tables.json");
        std::stringstream text;
        text << file.rdbuf();
        Variant tables;
        ASSERT_TRUE(RapidJsonEx::parseJson(text.str(), tables));
        // Runs the SQL of the tables with "quest" in their name, such as quest_stage_data, and
        // passes over master_quest. The name is added to the failure message to tell which
        // statement was refused.
        for (const auto& [name, table] : ServerResponse::getMap(tables)) {
            if (name.find("quest") == std::string::npos || name == "master_quest")
                continue;
            ASSERT_TRUE(database->execQuery(ServerResponse::getString(ServerResponse::getMap(table), "sql", "")))
                << name;
        }
    }
};

// Sends one and the same answer through ten quest kinds and reads it back through the class that
// serves the kind.
TEST_F(QuestServerTablesTest, EveryKindStoresAndReadsBackItsDownload)
{
    const std::string rewardJson = R"({"reward_kind": 3, "reward_num": 2})";
    // The values are chosen for their conversions: the apostrophe in the name must survive the
    // SQL, "3:7" must split into two ids, and rewards arrive as JSON text inside a column. Giving
    // just the fourth drop reward shows that it keeps its place.
    const VariantMap answer {
        { "q",
            VariantMap { { "quest_id", 8 }, { "name", "O'Neil" }, { "stage_id", 5 }, { "need_norap", 4 },
                { "npc_id", "3:7" }, { "first_clear_bonus_json", rewardJson }, { "drop_reward_json_4", rewardJson } } },
        { "stage_data",
            VariantMap { { "s", VariantMap { { "stage_id", 5 }, { "area_id", 9 }, { "object_id", 6 } } } } },
        { "area_data",
            VariantMap { { "a",
                VariantMap { { "area_id", 9 }, { "world_position_y", 2.5 }, { "domination_bonus", rewardJson } } } } },
        { "world_data", VariantMap { { "w", VariantMap { { "world_id", 1 }, { "banner_id", 77 } } } } },
    };
    // Pairs a kind number with the factory of its reader. The loop below puts the raw pointer into
    // a RefPtr, so the object is released after its pass.
    const std::pair<int, std::function<BaseQuestData*()>> kinds[] = {
        { kMain, [] { return QuestData::create(); } },
        { kGuild, [] { return GuildQuestData::create(); } },
        { 33, [] { return GuildBattleQuestData::create(); } },
        { 34, [] { return PartnerQuestData::create(); } },
        { 35, [] { return PartnerBattleQuestData::create(); } },
        { 36, [] { return RegularEventQuestData::create(); } },
        { kAggression, [] { return SpecialEventQuestData::getQuestKindToQuestData(kAggression); } },
        { 38, [] { return SpecialEventQuestData::getQuestKindToQuestData(38); } },
        { 40, [] { return SpecialEventQuestData::getQuestKindToQuestData(40); } },
        { 41, [] { return SpecialEventQuestData::getQuestKindToQuestData(41); } },
    };
    for (const auto& [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        // Writing and reading happen in the same pass, so a kind is checked against the rows just
        // written for it.
        ASSERT_EQ(BaseQuestData::writeQuestData(21, static_cast<std::uint8_t>(kind), answer), 1);
        engine::RefPtr<BaseQuestData> data(make());
        ASSERT_TRUE(data);
        const QuestModel quest = data->getQuestData(8);
        EXPECT_EQ(quest.name, "O'Neil");
        EXPECT_EQ(quest.stage_id, 5u);
        EXPECT_EQ(quest.need_norap, 4u);
        EXPECT_EQ(quest.npc_id, (std::vector<std::uint32_t> { 3, 7 }));
        EXPECT_EQ(quest.first_clear_bonus.reward_num, 2u);
        // Four slots must exist before index 3 is read.
        ASSERT_EQ(quest.drop_reward.size(), 4u);
        EXPECT_EQ(quest.drop_reward[3].reward_num, 2u);
        // A kind that names no stage table is checked for its quest alone; the rest also store the
        // stage, area and world sections.
        if (data->getStageTableName().empty())
            continue;
        EXPECT_EQ(data->getStageData(5).object_id, 6u);
        EXPECT_FLOAT_EQ(data->getAreaData(9).world_position_y, 2.5f);
        EXPECT_EQ(data->getWorldData(1).banner_id, 77u);
    }
}

} // namespace
