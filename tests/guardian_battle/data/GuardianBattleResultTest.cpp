// The result of a battle's end, the weekly record and the step rewards, from
// answers well formed and hostile; every field the result's answer writes
// has its owner's writer.

#include "guardian_battle/data/GuardianBattleResultModel.h"
#include "guardian_battle/data/GuardianBattleStepRewardModel.h"
#include "guardian_battle/data/UserGuardianBattlePerf.h"
#include "guardian_battle/requests/GuardianBattleResultDownloadController.h"

#include "guardian/data/UserGuardian.h"

#include "data/Database.h"
#include "data/FileAsync.h"
#include "support/AnswerFieldLists.h"
#include "support/DatabaseTestEnv.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Opens the database and creates its simple table before each test, as the records below are
// written and read back. If either fails, the test body does not run.
class GuardianBattleResultTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        support::DatabaseTestEnv::SetUp();
        Database* database = Database::createInstance(3001);
        ASSERT_TRUE(database);
        ASSERT_TRUE(createSimpleTable(database));
    }
};

// Needs no fixture, because it looks at the list of fields and at the installed writers and stores
// no record.
TEST(GuardianBattleAnswerFieldsTest, everyFieldOfTheResultHasItsWriter)
{
    support::expectWritersInstalled({ { "result", GuardianBattleResultDownloadController::kAnswerFields } });
}

TEST_F(GuardianBattleResultTest, theResultPageReadsEveryPartAndTheStoredRecord)
{
    // create without an argument reads the stored record, so this check has to come before
    // writeFile.
    EXPECT_FALSE(UserGuardianBattlePerf::create()) << "nothing stored";
    ASSERT_TRUE(UserGuardianBattlePerf::writeFile(VariantMap { { "caution", VariantMap { { "title", "t" } } }, { "win_cnt_month", 4 },
        { "battle_cnt_month", 9 }, { "next_reward_num", 5 }, { "load_time", 100 } }));
    // Good and bad entries are mixed on purpose: "exp" comes as text and is read as 50, treasure
    // "1" is text, and of the three guardians only "9001" has both a numeric key and a map.
    engine::RefPtr<GuardianBattleResultModel> result = GuardianBattleResultModel::create(VariantMap { { "gold", 300 }, { "exp", "50" },
        { "result_flg", 1 }, { "guardian_uid", 9001 }, { "friend_id", 3 }, { "gradeUpFlg", true },
        { "treasure_data", VariantMap { { "0", VariantMap { { "kind", 3 }, { "num", 10 } } }, { "1", "x" } } },
        { "lvup_guardian", VariantMap { { "9001", VariantMap { { "u_id", 9001 }, { "lv", 11 } } }, { "x", VariantMap {} }, { "9002", 5 } } },
        { "prev_guardian", VariantMap { { "u_id", 9001 }, { "lv", 10 } } } });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->getGold(), 300);
    EXPECT_EQ(result->getExp(), 50);
    EXPECT_EQ(result->getResultFlg(), 1);
    EXPECT_TRUE(result->getGradeUpFlg());
    EXPECT_EQ(result->getResultTresure().size(), 1u) << "a treasure that is no map is left out";
    ASSERT_EQ(result->getLvupGuardian().size(), 1u) << "keys that are no uid, values that are no map are left out";
    EXPECT_EQ(result->getLvupGuardian().at(9001)->getLv(), 11u);
    EXPECT_EQ(result->getPrevGuardian()->getLv(), 10u);
    ASSERT_TRUE(result->getUserGuardianBattlePerf());
    // The 4 was stored as win_cnt_month, the key this getter's value comes from.
    EXPECT_EQ(result->getUserGuardianBattlePerf()->getWinCntWeek(), 4);
    EXPECT_TRUE(result->getUserGuardianBattlePerf()->getCautionMsgVec().empty()) << "no msg_vec, no messages";
}

TEST_F(GuardianBattleResultTest, hostileResultPagesGiveAnEmptyResult)
{
    // An empty page, text for a number, an oversized flag, then a number, a text and a vector
    // where a map belongs. Each still gives an object, with empty lists and no negative gold.
    const VariantMap pages[] = { {}, { { "gold", "many" } }, { { "result_flg", 100000 } }, { { "treasure_data", 5 } },
        { { "lvup_guardian", "x" } }, { { "prev_guardian", VariantVector {} } } };
    for (const VariantMap& page : pages) {
        engine::RefPtr<GuardianBattleResultModel> result = GuardianBattleResultModel::create(page);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->getLvupGuardian().empty());
        EXPECT_TRUE(result->getResultTresure().empty());
        EXPECT_GE(result->getGold(), 0);
    }
}

TEST_F(GuardianBattleResultTest, aRecordLoadedAt2359IsCurrentUntilMidnightOnly)
{
    // tm_year counts from 1900 and tm_mon from 0. mktime reads the fields as local time, so the
    // midnight tested here is the local one.
    std::tm late {};
    late.tm_year = 126;
    late.tm_mon = 11;
    late.tm_mday = 28;
    late.tm_hour = 23;
    late.tm_min = 59;
    late.tm_isdst = 0;
    const std::time_t loaded = std::mktime(&late);
    engine::RefPtr<UserGuardianBattlePerf> perf
        = UserGuardianBattlePerf::create(VariantMap { { "load_time", static_cast<std::int32_t>(loaded) } });
    ASSERT_TRUE(perf);
    // From 23:59:00, 30 seconds later is 23:59:30 on the same day, and 61 seconds later is
    // 00:00:01 on the next. The day decides, not the age of the record.
    EXPECT_TRUE(perf->checkLoadTime(loaded + 30));
    EXPECT_FALSE(perf->checkLoadTime(loaded + 61)) << "the next day";
    // Without load_time no record is made at all.
    EXPECT_FALSE(UserGuardianBattlePerf::create(VariantMap {}));
    // The win count was not given, so it starts at 0 and one call makes it 1.
    perf->addWinCntWeek();
    EXPECT_EQ(perf->getWinCntWeek(), 1);
}

TEST_F(GuardianBattleResultTest, stepRewardsAreKeptByTheirStepNumber)
{
    // "3" and "10" stay, the latter although its map is empty; "x" is no step number and "5" holds
    // no map, which leaves two.
    ASSERT_TRUE(GuardianBattleStepRewardModel::writeFile(
        VariantMap { { "3", VariantMap { { "kind", 3 } } }, { "10", VariantMap {} }, { "x", VariantMap {} }, { "5", "no map" } }));
    engine::RefPtr<GuardianBattleStepRewardModel> steps = GuardianBattleStepRewardModel::create();
    ASSERT_TRUE(steps);
    const auto rewards = steps->getStepRewardMap();
    EXPECT_EQ(rewards.size(), 2u);
    EXPECT_TRUE(rewards.count(3) && rewards.count(10));
}

} // namespace
