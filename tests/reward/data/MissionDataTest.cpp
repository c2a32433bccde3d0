// The mission tables: writes from answers, sorted lists by kind, the
// completion rewards and the waiting-reward count.

#include "reward/data/RewardTablesTestEnv.h"

#include "reward/data/MissionData.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace rewardtest;

// Feeds server-shaped answers into the mission tables and checks what the getters read back. Two
// builders make the mission and completion maps; tests write them through the MissionData
// singleton, then compare sorted lists, rewards, flags or raw row counts. A mission write replaces
// the stored missions as a whole, while completion rewards stay until new ones arrive. Reads are
// cached between writes, so a write must also drop the cached results. The waiting-reward count is
// separate: it lives in a file and is announced by an event.
VariantMap mission(const char* idKey, std::int32_t id, std::int32_t sortId, std::uint8_t state,
    const std::string& title = "m", std::int32_t num = 3)
{
    // The id's key differs from set to set, so the caller names it. The reward is a JSON string
    // inside the map, not a nested map, and the empty end date is there to be read as 0.
    return VariantMap { { idKey, id }, { "sort_id", sortId }, { "clear_flg", state }, { "title", title },
        { "num", num }, { "cnt", 1 }, { "kind", 4 }, { "detailed_kind", 8 },
        { "start_date", "2026-12-01 00:00:00" }, { "end_date", "" },
        { "reward_data_json", R"({"reward_name":"石","reward_num":5})" } };
}

// The threshold travels in detailed_kind. The name is pasted into the JSON text without escaping,
// so it must not contain quotes or backslashes.
VariantMap completion(std::int32_t uId, std::uint8_t kind, std::int32_t threshold, const std::string& name)
{
    return VariantMap { { "u_id", uId }, { "kind", kind }, { "detailed_kind", threshold },
        { "reward_data_json", R"({"reward_name":")" + name + R"("})" } };
}

// Pairs the sort value with the id, so a failed comparison shows which of the two broke the order.
std::vector<std::pair<std::uint32_t, std::uint32_t>> order(const std::vector<MissionModel>& list)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
    for (const MissionModel& m : list)
        out.emplace_back(m.sort_id, m.mission_id);
    return out;
}

class MissionDataTest : public RewardTablesTestEnv {
protected:
    void TearDown() override
    {
        // The singleton goes before the base fixture is torn down, so its cached reads don't reach
        // the next test.
        MissionData::delInstance();
        RewardTablesTestEnv::TearDown();
    }
    MissionData* data() { return MissionData::getInstance(); }
};

TEST_F(MissionDataTest, ListsComeByGroupAndIdWithWaitingRewardsFirstAndUnknownStatesLeftOut)
{
    // Missions 4 and 9 share sort value 1 and are ordered by id, then comes 5 with sort value 2.
    // Mission 7 has state 99, which is no known state, and is left out though its sort value would
    // put it near the front.
    ASSERT_TRUE(data()->writeMissionData({ { "daily_mission_data",
        VariantMap { { "a", mission("daily_mission_id", 5, 2, kStateNone) },
            { "b", mission("daily_mission_id", 9, 1, kStateNone) }, { "c", mission("daily_mission_id", 4, 1, kStateNone) },
            { "d", mission("daily_mission_id", 7, 1, 99) } } } }));
    EXPECT_EQ(order(data()->getDailyMissionData()),
        (std::vector<std::pair<std::uint32_t, std::uint32_t>> { { 1, 4 }, { 1, 9 }, { 2, 5 } }));

    // Mission 9 now has a reward waiting and moves ahead of 4, which has the lower id.
    // kStateCleared gives no such lead: mission 5 stays last by its sort value. Mission 7 isn't in
    // this answer.
    ASSERT_TRUE(data()->writeMissionData({ { "daily_mission_data",
        VariantMap { { "a", mission("daily_mission_id", 5, 2, kStateCleared) },
            { "b", mission("daily_mission_id", 9, 1, kStateClear) },
            { "c", mission("daily_mission_id", 4, 1, kStateNone) } } } }));
    EXPECT_EQ(order(data()->getDailyMissionData()),
        (std::vector<std::pair<std::uint32_t, std::uint32_t>> { { 1, 9 }, { 1, 4 }, { 2, 5 } }));
    // A single mission in kStateClear is enough to raise the flag for its kind, and only for that
    // kind.
    EXPECT_TRUE(data()->getRecievePossibleFlg(kDaily));
    EXPECT_FALSE(data()->getRecievePossibleFlg(kFree));
    EXPECT_TRUE(data()->getFreeMissionData().empty());
}

TEST_F(MissionDataTest, AMissionRowReadsBackWithItsTargetInTheTitleAndItsDates)
{
    // Each #NUM is replaced by the mission's num, 3 here, including a second one in the same
    // title; a title without it stays unchanged.
    const struct {
        const char* title;
        const char* shown;
    } titles[] = { { "#NUM回勝つ", "3回勝つ" }, { "#NUMと#NUM", "3と3" }, { "そのまま", "そのまま" }, { "", "" } };
    for (const auto& t : titles) {
        SCOPED_TRACE(t.title);
        ASSERT_TRUE(data()->writeMissionData(
            { { "period_mission_data", VariantMap { { "0", mission("period_mission_id", 1, 1, kStateNone, t.title) } } } }));
        const std::vector<MissionModel> list = data()->getPeriodMissionData();
        // Exactly one row in each round shows that the write replaced the previous title's
        // mission.
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].title, t.shown);
    }
    // Reads the row left by the last round, the one with the empty title.
    const MissionModel m = data()->getPeriodMissionData().at(0);
    EXPECT_EQ(m.num, 3u);
    EXPECT_EQ(m.cnt, 1u);
    EXPECT_EQ(m.kind, 4u);
    EXPECT_EQ(m.detailed_kind, 8);
    EXPECT_EQ(m.reward.reward_name, "石");
    // 1796083200 is 2026-12-01 00:00:00 in UTC; the nine hours are taken off because the date text
    // is Japanese time.
    EXPECT_EQ(m.start_date, 1796083200 - 9 * 3600);
    EXPECT_EQ(m.end_date, 0);
}

TEST_F(MissionDataTest, HostileMissionAnswersStoreOnlyWholeMissions)
{
    // The last column is the number of rows expected in the table. A mission needs a map and a
    // nonzero id under its own set's key; a broken reward or an odd title doesn't keep it out.
    const struct {
        const char* name;
        VariantMap answer;
        std::size_t stored;
    } cases[] = {
        { "id 0", { { "daily_mission_data", VariantMap { { "0", mission("daily_mission_id", 0, 1, kStateNone) } } } }, 0 },
        { "wrong id key", { { "daily_mission_data", VariantMap { { "0", mission("free_mission_id", 3, 1, kStateNone) } } } },
            0 },
        { "set not a map", { { "free_mission_data", Variant("x") } }, 0 },
        { "mission not a map", { { "free_mission_data", VariantMap { { "0", Variant(5) } } } }, 0 },
        { "unknown set", { { "weekly_mission_data", VariantMap { { "0", mission("weekly_mission_id", 3, 1, 4) } } } }, 0 },
        { "reward no JSON", { { "free_mission_data", VariantMap { { "0", [] {
              // A lambda called on the spot, to change one field of a built mission inside the
              // initializer.
              VariantMap m = mission("free_mission_id", 3, 1, kStateNone);
              m["reward_data_json"] = "{oops";
              return m;
          }() } } } },
            1 },
        { "title that ends the SQL", { { "free_mission_data",
              VariantMap { { "0", mission("free_mission_id", 3, 1, kStateNone, "'); delete from user_mission; --") } } } },
            1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The write reports success even when it stores nothing: skipping a bad entry is not a
        // failure. Since it replaces the table, counts don't add up from case to case.
        ASSERT_TRUE(data()->writeMissionData(c.answer));
        EXPECT_EQ(rows("user_mission"), c.stored);
    }
    // The title comes back character for character, so its quote and its SQL were stored as text
    // and not run.
    EXPECT_EQ(data()->getFreeMissionData().at(0).title, "'); delete from user_mission; --");
    ASSERT_TRUE(data()->writeMissionData({ { "free_mission_data",
        VariantMap { { "0", [] {
            VariantMap m = mission("free_mission_id", 3, 1, kStateNone);
            m["reward_data_json"] = "{oops";
            return m;
        }() } } } }));
    EXPECT_EQ(data()->getFreeMissionData().at(0).reward.reward_name, "") << "a reward that is no JSON object is none";

    // A kind whose constant reads 0 (constants not downloaded) stores nothing.
    DefineUtil::getInstance()->setDefineContents({});
    ASSERT_TRUE(data()->writeMissionData(
        { { "daily_mission_data", VariantMap { { "0", mission("daily_mission_id", 3, 1, 0) } } } }));
    // The previous write left one row, so the 0 also shows that old missions go even when no new
    // one can be stored.
    EXPECT_EQ(rows("user_mission"), 0u);
}

TEST_F(MissionDataTest, CompletionRewardsAreKeptUntilAnAnswerBringsNewOnes)
{
    // The free rewards arrive with thresholds 10, 5 and 20 and must be read back as 5, 10, 20. The
    // sixth entry has a u_id of 0 and is dropped, which leaves five rows.
    ASSERT_TRUE(data()->writeMissionData({ { "complete_data",
        VariantMap { { "a", completion(1, kDaily, 0, "日") }, { "b", completion(2, kFree, 10, "十") },
            { "c", completion(3, kFree, 5, "五") }, { "d", completion(4, kFree, 20, "二十") },
            { "e", completion(5, kPeriod, 0, "期") }, { "f", completion(0, kPeriod, 0, "無") } } } }));
    EXPECT_EQ(rows("mission_complete_reward"), 5u);
    EXPECT_EQ(data()->getDailyMissionCompRewardData().reward_name, "日");
    EXPECT_EQ(data()->getPeriodMissionCompRewardData().reward_name, "期");
    std::vector<std::pair<std::uint16_t, std::string>> ladder;
    for (const auto& [threshold, reward] : data()->getFreeMissionCompRewardData())
        ladder.emplace_back(threshold, reward.reward_name);
    EXPECT_EQ(ladder, (std::vector<std::pair<std::uint16_t, std::string>> { { 5, "五" }, { 10, "十" }, { 20, "二十" } }));

    // An answer without them (or with an empty map) keeps them; the missions go.
    ASSERT_TRUE(data()->writeMissionData(
        { { "daily_mission_data", VariantMap { { "0", mission("daily_mission_id", 3, 1, kStateNone) } } } }));
    ASSERT_TRUE(data()->writeMissionData({ { "complete_data", VariantMap {} } }));
    // Mission 3 from the write before is gone as well: an answer that names no missions still
    // empties the mission table.
    EXPECT_EQ(rows("user_mission"), 0u);
    EXPECT_EQ(data()->getDailyMissionCompRewardData().reward_name, "日");

    // No completion reward of a kind: no reward, and an empty ladder.
    ASSERT_TRUE(data()->writeMissionCompleteRewardData({ { "a", completion(1, kDaily, 0, "日") } }));
    EXPECT_EQ(data()->getPeriodMissionCompRewardData(), RewardModel {});
    EXPECT_TRUE(data()->getFreeMissionCompRewardData().empty());
}

TEST_F(MissionDataTest, ReadsAreServedFromTheCacheUntilTheTableIsWritten)
{
    ASSERT_TRUE(data()->writeMissionData(
        { { "daily_mission_data", VariantMap { { "0", mission("daily_mission_id", 3, 1, kStateClear) } } } }));
    // Earlier calls may have run queries, so the test measures the growth from here instead of a
    // fixed total.
    const int before = data()->getQueryRuns();
    for (int i = 0; i < 3; ++i) {
        data()->getDailyMissionData();
        data()->getRecievePossibleFlg(kDaily);
    }
    // Six calls in the loop make two queries, one for the list and one for the flag; the other
    // four are answered from the cache.
    EXPECT_EQ(data()->getQueryRuns(), before + 2);
    // Without dropping the cache, this write would leave mission 3 in the list and the flag still
    // true.
    ASSERT_TRUE(data()->writeMissionData({}));
    EXPECT_TRUE(data()->getDailyMissionData().empty());
    EXPECT_FALSE(data()->getRecievePossibleFlg(kDaily));
}

TEST_F(MissionDataTest, TheWaitingCountIsStoredNeverNegativeAndAnnounced)
{
    int heard = 0;
    // The callback holds a reference to a local variable, so the listener must be removed before
    // the test returns. The checks in between are EXPECTs, which carry on after a failure and
    // still reach the removal.
    auto* listener = engine::EventListenerCustom::create(MissionData::kUpdateEvent, [&heard](engine::EventCustom*) { ++heard; });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    EXPECT_EQ(MissionData::getMissionClearCnt(), 0) << "nothing stored reads 0";
    MissionData::writeMissionClearCnt(4);
    EXPECT_EQ(MissionData::getMissionClearCnt(), 4);
    MissionData::writeMissionClearCnt(-1);
    EXPECT_EQ(MissionData::getMissionClearCnt(), 0);
    // Looks at the file itself: the -1 was raised to 0 when it was written, not merely when read
    // back.
    EXPECT_EQ(ServerResponse::getString(FileAsync::getInstance()->readValueMap(MissionData::kClearCntFile, true), "cnt", ""),
        "0");
    // One event for each write, including the one whose value was raised to 0; reading the count
    // announces nothing.
    EXPECT_EQ(heard, 2);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

} // namespace
