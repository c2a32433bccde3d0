// The present tables: writes from answers, reads newest first through the
// query cache, the count and the accept result in their value maps.

#include "reward/data/RewardTablesTestEnv.h"

#include "reward/data/PresentData.h"
#include "reward/data/PresentDataManager.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds one present as the server sends it. The u_id is a signed int so that a test can pass 0 or
// -4, and the reward is JSON text inside the map, which lets a test put broken text there.
VariantMap present(std::int32_t uId, const std::string& title, const std::string& reward = R"({"reward_name":"薬"})")
{
    return VariantMap { { "u_id", uId }, { "pri_id", 3 }, { "lv", 2 }, { "title", title }, { "msg", "どうぞ" },
        { "make_date", "2026-12-01 09:00:00" }, { "reward_data_json", reward } };
}

// Reduces the records to their ids, so that one comparison checks both their order and their
// number.
std::vector<std::uint32_t> uIds(const std::vector<PresentDataBase*>& records)
{
    std::vector<std::uint32_t> out;
    for (const PresentDataBase* record : records)
        out.push_back(record->getUId());
    return out;
}

class PresentDataTest : public rewardtest::RewardTablesTestEnv {};

// Three entries go in and two come back: b carries u_id 0 and is dropped, and the others are
// returned by falling u_id as 9, 5, whatever their order in the answer.
TEST_F(PresentDataTest, AnAnswerReplacesTheBoxAndReadsBackNewestFirstWithTextsUnchanged)
{
    ASSERT_TRUE(PresentDataManager::writePresentData(
        { { "a", present(5, "運営's gift") }, { "b", present(0, "no id") }, { "c", present(9, "二つ目") } }));
    engine::RefPtr<PresentDataManager> manager(PresentDataManager::create());
    ASSERT_TRUE(manager);
    EXPECT_EQ(PresentDataManager::readPresentCnt(), 2u) << "making the manager stores the row count";
    const std::vector<PresentDataBase*>& records = manager->getPresentData()->getUiDDescPresentData();
    ASSERT_EQ(uIds(records), (std::vector<std::uint32_t> { 9, 5 }));
    // Index 1 is u_id 5, since 9 comes first. The apostrophe in its title would end an SQL string
    // literal early if it were written without escaping or binding.
    const PresentDataBase* quoted = records[1];
    EXPECT_EQ(quoted->getTitle(), "運営's gift");
    EXPECT_EQ(quoted->getMsg(), "どうぞ");
    EXPECT_EQ(quoted->getPriId(), 3u);
    EXPECT_EQ(quoted->getLv(), 2u);
    // 09:00 in Japan is 00:00 UTC on the same day, which is 1796083200. Reading the text as UTC
    // would give 32400 seconds more.
    EXPECT_EQ(quoted->getMakeDate(), 1796083200) << "read as Japan time";
    EXPECT_EQ(quoted->getRewardModel().reward_name, "薬");

    // An empty answer empties the box; the other tables are their own.
    ASSERT_TRUE(PresentDataManager::writePresentLogsData({ { "0", present(4, "log") } }));
    // The log row has to be written before this empty answer; only then does its count of 1 show
    // that emptying the box spares the log table.
    ASSERT_TRUE(PresentDataManager::writePresentData({}));
    EXPECT_EQ(rows("user_present"), 0u);
    EXPECT_EQ(rows("user_present_logs"), 1u);
    // The own box is empty by now, so a partner write that landed in the wrong table would show up
    // as a row in user_present.
    ASSERT_TRUE(PartnerPresentDataManager::writePresentData({ { "0", present(6, "partner") } }));
    EXPECT_EQ(rows("user_partner_present"), 1u);
    EXPECT_EQ(rows("user_present"), 0u);
}

// A bad u_id costs the whole entry, while a bad or missing reward costs only the reward: the
// record stays and its reward_name reads as empty.
TEST_F(PresentDataTest, HostilePresentEntriesAreLeftOutOrKeptWithoutAReward)
{
    // Each case is written alone and replaces the one before, so the table holds one row or none
    // after each write.
    const struct {
        const char* name;
        Variant entry;
        bool kept;
        std::string rewardName;
    } cases[] = {
        { "not a map", Variant("text"), false, "" },
        { "negative u_id", Variant(present(-4, "neg")), false, "" },
        { "u_id as text", Variant(VariantMap { { "u_id", "x1" } }), false, "" },
        { "reward no JSON", Variant(present(11, "bad", "{not json")), true, "" },
        { "reward an array", Variant(present(12, "arr", "[1,2]")), true, "" },
        { "reward missing", Variant(VariantMap { { "u_id", 13 } }), true, "" },
        { "title with quotes and NUL-free controls", Variant(present(14, "'); drop table user_present; --")), true,
            "薬" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The write must report success even when its only entry is left out; a skipped entry is
        // not a failed write.
        ASSERT_TRUE(PresentDataManager::writePresentData({ { "0", c.entry } }));
        // A repeated select on the same object can be answered from the query cache, so each case
        // reads through a new one.
        engine::RefPtr<PresentData> table(PresentData::create("user_present"));
        const std::vector<PresentDataBase*>& records = table->getUiDDescPresentData();
        ASSERT_EQ(records.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(records[0]->getRewardModel().reward_name, c.rewardName);
        }
    }
    // The last case is a kept one, so one row must remain. Put a case that is left out at the end
    // of the list and this count becomes 0.
    EXPECT_EQ(rows("user_present"), 1u) << "the table outlived the hostile title";
}

// Follows one select through the cache: two equal calls run it once, a write leaves the cached
// result as it was, and cacheClear makes the next call read the table again.
TEST_F(PresentDataTest, EachSelectRunsOnceUntilTheCacheIsCleared)
{
    ASSERT_TRUE(PresentDataManager::writePresentData({ { "0", present(1, "a") } }));
    engine::RefPtr<PresentDataManager> manager(PresentDataManager::create());
    // This pointer is used again after cacheClear, so the clear has to keep the same PresentData
    // object. The RefPtr keeps the manager until the test ends.
    PresentData* table = manager->getPresentData();
    // Only the difference is compared, so selects that ran while the manager was made do not
    // matter.
    const int before = table->getQueryRuns();
    table->getPresentData("u_id > 0", "u_id desc", "10");
    table->getPresentData("u_id > 0", "u_id desc", "10");
    EXPECT_EQ(table->getQueryRuns(), before + 1);

    // A write does not reach the cache; the manager's clear does, and stores the new count.
    ASSERT_TRUE(PresentDataManager::writePresentData({ { "0", present(1, "a") }, { "1", present(2, "b") } }));
    // The table already holds two rows, but the same condition, order and limit still give the one
    // cached record.
    EXPECT_EQ(table->getPresentData("u_id > 0", "u_id desc", "10").size(), 1u);
    manager->cacheClear();
    EXPECT_EQ(table->getPresentData("u_id > 0", "u_id desc", "10").size(), 2u);
    EXPECT_EQ(PresentDataManager::readPresentCnt(), 2u);
}

// The result goes through storage with its nested maps intact. The defaults of -1 and empty text
// differ from the stored values, so a lost key cannot pass as a match.
TEST_F(PresentDataTest, TheAcceptResultIsStoredAsReceived)
{
    const VariantMap result { { "get_num", 2 }, { "all_get_flg", 0 },
        { "reward_data", VariantMap { { "0", VariantMap { { "reward_name", "剣" } } } } } };
    ASSERT_TRUE(PresentDataManagerBase::writeResultPresentData(result));
    const VariantMap read = PresentDataManagerBase::readResultPresentData();
    EXPECT_EQ(ServerResponse::getIVal(read, "get_num", -1), 2);
    EXPECT_EQ(ServerResponse::getString(
                  ServerResponse::getMap(ServerResponse::getMap(read, "reward_data"), "0"), "reward_name", ""),
        "剣");
}

} // namespace
