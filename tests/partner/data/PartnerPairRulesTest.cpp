// The pair screens' rules over the records: which breakup screen a pair
// shows, the waiting period's days and the days left, the log's order and
// its rows' dates, also for dates without a day.

#include "partner/PartnerTestEnv.h"

#include "partner/data/PartnerLogInfoData.h"
#include "partner/screens/PartnerBreakupScenes.h"
#include "partner/screens/PartnerLogScene.h"

#include <vector>

using namespace partnertest;

namespace {

class PartnerPairRulesTest : public PartnerTest {
protected:
    // The log is a singleton and would carry its entries into the next test, so it is dropped
    // here, before the shared teardown runs.
    void TearDown() override
    {
        PartnerLogInfoData::delInstance();
        PartnerTest::TearDown();
    }
};

TEST_F(PartnerPairRulesTest, TheBreakupScreenFollowsWhoAskedByBothIds)
{
    BasePartnerMainData::Data pair;
    // A fresh pair has no leave request, so the ids are not looked at yet and the screen offers to
    // make one.
    EXPECT_EQ(PartnerBreakupScene::kindOf(pair), PartnerBreakupScene::Request);
    pair.leave_flg = DefineUtil::getDefine().DEF_PARTNER_LEAVE_FLG_REQUEST_LEAVE;
    // Cancel needs the account and the avatar of the player together; one matching id is not
    // enough, and neither are two zeros.
    const struct {
        std::uint32_t own;
        std::uint32_t avatar;
        PartnerBreakupScene::Kind kind;
    } cases[] = {
        { kOwnAccount, kOwnAvatar, PartnerBreakupScene::Cancel },
        { kOwnAccount, kOwnAvatar + 1, PartnerBreakupScene::Was }, // another avatar of the same account
        { kOwnAccount + 1, kOwnAvatar, PartnerBreakupScene::Was },
        { 0, 0, PartnerBreakupScene::Was },
    };
    for (const auto& entry : cases) {
        pair.own_id_leave_request = entry.own;
        pair.avatar_id_leave_request = entry.avatar;
        EXPECT_EQ(PartnerBreakupScene::kindOf(pair), entry.kind) << entry.own << "/" << entry.avatar;
    }
}

TEST_F(PartnerPairRulesTest, DaysAreWholeAndOneAtLeast)
{
    // Seconds are divided by 86400 and rounded down, then held at 1 or more: 100000 gives 1, and
    // 86399 would give 0 but reads 1. The last row is 4294967296 days, one more than 32 bits hold,
    // and stops at the maximum instead of wrapping to 0.
    for (const auto& [seconds, days] : std::vector<std::pair<std::int64_t, std::uint32_t>> {
             { 259200, 3 }, { 100000, 1 }, { 86399, 1 }, { 0, 1 }, { -5, 1 }, { 4294967296LL * 86400, UINT32_MAX } })
        EXPECT_EQ(PartnerBreakupScene::waitingDays(seconds), days) << seconds;
    const std::int64_t asked = 1700000000;
    // The period ends at asked + 259200. Ten seconds in, 259190 / 86400 rounds down to 2. Past the
    // end the distance is counted without its sign, so 3 days and 1 hour after it reads 3.
    const struct {
        std::int64_t now;
        std::uint32_t days;
    } left[] = {
        { asked + 10, 2 }, // 259 190 s left
        { asked + 259199, 1 }, // 1 s left
        { asked + 259200 + 5 * 3600, 1 }, // ended 5 hours ago
        { asked + 259200 + 3 * 86400 + 3600, 3 }, // ended 3 days and 1 hour ago
    };
    for (const auto& entry : left)
        EXPECT_EQ(PartnerBreakupScene::daysLeft(asked, 259200, entry.now), entry.days) << entry.now - asked;
}

TEST_F(PartnerPairRulesTest, TheLogIsNewestFirstAndItsDatesReadWhereTheyCan)
{
    PartnerLogInfoData* log = PartnerLogInfoData::getInstance();
    // The order comes from u_id and not from the keys: w, x, y would give 5, 3, 9.
    log->setAllData(json(R"({"x": {"u_id": 3, "text": "c"}, "y": {"u_id": 9, "text": "i"}, "z": 4,
        "w": {"u_id": 5, "regist_date": "2017-03-05 12:00:00"}})"));
    std::vector<std::uint32_t> ids;
    for (const PartnerLogInfoData::Data& entry : log->getData())
        ids.push_back(entry.u_id);
    EXPECT_EQ(ids, (std::vector<std::uint32_t> { 9, 5, 3 })) << "an entry that is no map is left out";

    // A text needs exactly three numeric parts, year included, though the year is not shown.
    // Leading zeros go, and whatever follows the space after the day is ignored. A missing, empty,
    // extra or too large part gives an empty text, and so does a leading space.
    const struct {
        const char* date;
        const char* shown;
    } dates[] = {
        { "2017-03-05 12:00:00", "3/5" },
        { "2017-3-5", "3/5" },
        { "2017-12-31 23:59:59", "12/31" },
        { "", "" },
        { "2017", "" },
        { "2017-03", "" },
        { "2017-03-", "" },
        { "-03-05", "" },
        { "2017-aa-05 12:00:00", "" },
        { "2017-03-05-07", "" },
        { "2017-03-99999999999", "" },
        { " 2017-03-05", "" },
    };
    for (const auto& entry : dates)
        EXPECT_EQ(PartnerLogScene::dateText(entry.date), entry.shown) << '"' << entry.date << '"';
}

} // namespace
