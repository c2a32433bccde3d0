// The login bonus records: the once-a-day decision against the device's
// local midnight, and the stock rebuilt from the stored record.

#include "reward/data/LoginBonus.h"
#include "reward/data/LoginBonusAnimStock.h"

#include "core/DeviceClock.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "data/UserData.h"
#include "support/WritableDir.h"

#include "engine/AutoreleasePool.h"
#include "engine/Node.h"

#include <gtest/gtest.h>

namespace {

// Tests when the daily login bonus check is due and how the stock is rebuilt from the stored
// record. Time comes from a manual clock, so a test chooses both the moment and the zone. Each
// case writes a record to the writable directory and then asks for the decision or the rebuild,
// which read it back. A replaced sheet factory hands out plain nodes and counts them per kind.
constexpr std::uint32_t kAvatar = 2001;
// 2027-03-10 00:00:00 in Japan.
constexpr std::int64_t kMidnightJst = 1'804'604'400;

class LoginBonusTest : public testing::Test {
protected:
    void SetUp() override
    {
        support::wipeWritable();
        UserData::getInstance()->setAvatarId(kAvatar);
        m_clock.setZone(9 * 3600, "JST");
        // These numbers become the keys of the stock's sheets, so the tests below expect 1 for
        // normal, 3 for total and 4 for period.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_LOGIN_BONUS_KIND_NORMAL", 1 },
            { "DEF_LOGIN_BONUS_KIND_BEGINNER", 2 }, { "DEF_LOGIN_BONUS_KIND_TOTAL", 3 },
            { "DEF_LOGIN_BONUS_KIND_PERIOD", 4 } });
        LoginBonusAnimStock::setSheetFactory([this](std::uint8_t kind, const VariantMap&) -> engine::Node* {
            ++m_sheetsMade[kind];
            return engine::Node::create();
        });
    }
    void TearDown() override
    {
        // The factory captures this fixture, so it must be reset before the fixture goes. The
        // stock is dropped ahead of the pool, so the nodes it held can be freed when the pool is
        // cleared.
        LoginBonusAnimStock::delInstance();
        LoginBonusAnimStock::setSheetFactory(nullptr);
        engine::AutoreleasePool::getInstance()->clear();
        DefineUtil::delInstance();
        FileAsync::delInstance();
        support::wipeWritable();
    }

    ManualDeviceClock m_clock;
    // Holds a reference to m_clock and must stay declared after it: members are destroyed in
    // reverse, so the scope ends while the clock still exists.
    ScopedDeviceClock m_scoped { m_clock };
    std::map<std::uint8_t, int> m_sheetsMade;
};

TEST_F(LoginBonusTest, TheCheckRunsOnceALocalDay)
{
    // One minute past midnight, so a check two minutes earlier already belongs to yesterday.
    m_clock.setNow(kMidnightJst + 60);
    // A new avatar has never checked.
    EXPECT_TRUE(LoginBonus::getLoginBonusConnectCheckFlg());
    // The check is due when the last date lies before the start of the current local day; a date
    // exactly at midnight counts as today.
    const struct {
        const char* lastDate;
        bool due;
    } cases[] = {
        { "2027-03-09 23:59:00", true },
        { "2027-03-10 00:00:00", false },
        { "2027-03-10 08:30:00", false },
        // Later than now (a server ahead of the device): not before midnight.
        { "2027-03-11 12:00:00", false },
        // Unreadable or empty dates read as long ago.
        { "", true },
        { "yesterday", true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.lastDate);
        ASSERT_TRUE(LoginBonus::writeLastLoginBonusDateData(VariantMap { { "last_login_date", test.lastDate } }));
        EXPECT_EQ(LoginBonus::getLoginBonusConnectCheckFlg(), test.due);
    }
    // The day turns at the device's midnight, not Japan's.
    m_clock.setZone(0, "UTC");
    ASSERT_TRUE(LoginBonus::writeLastLoginBonusDateData(VariantMap { { "last_login_date", "2027-03-10 08:30:00" } }));
    // The check was at 23:30 UTC; the device's day turns half an hour later.
    m_clock.setNow(kMidnightJst + 9 * 3600 - 1);
    EXPECT_FALSE(LoginBonus::getLoginBonusConnectCheckFlg());
    m_clock.setNow(kMidnightJst + 9 * 3600 + 1800);
    EXPECT_TRUE(LoginBonus::getLoginBonusConnectCheckFlg());
}

TEST_F(LoginBonusTest, TheStockKeepsEachKindPresentAndWritesTheRecordBackOnlyThen)
{
    const VariantMap reward { { "reward_id", 3 }, { "reward_num", 100 } };
    ASSERT_TRUE(LoginBonus::writeLoginBonusData(VariantMap { { "login_bonus_period",
        VariantMap { { "login_cnt", 2 }, { "bonus_content", reward }, { "next_bonus_content", reward } } } }));
    LoginBonusAnimStock* stock = LoginBonusAnimStock::getInstance();
    stock->setLoginBonusAnimStockData();
    EXPECT_EQ(stock->getLoginValData().size(), 1u);
    EXPECT_EQ(stock->getAnimStockData().count(4), 1u);
    // The current and the next bonus both count, even though they are the same reward here.
    EXPECT_EQ(stock->getRewards().size(), 2u);
    EXPECT_FALSE(LoginBonus::readLoginBonusData().empty());

    // A record with none of the four keys leaves nothing stored.
    LoginBonusAnimStock::delInstance();
    ASSERT_TRUE(LoginBonus::writeLoginBonusData(VariantMap { { "login_bonus_other", VariantMap { { "x", 1 } } } }));
    LoginBonusAnimStock::getInstance()->setLoginBonusAnimStockData();
    EXPECT_TRUE(LoginBonusAnimStock::getInstance()->getLoginValData().empty());
    EXPECT_TRUE(LoginBonusAnimStock::getInstance()->getAnimStockData().empty());
    // The record was not empty when written; the rebuild found no kind it knows in it and cleared
    // the stored copy.
    EXPECT_TRUE(LoginBonus::readLoginBonusData().empty());
}

TEST_F(LoginBonusTest, TwoKindsGetASheetEachAndTheTotalsRewardsComeFromItsList)
{
    const VariantMap reward { { "reward_id", 7 }, { "reward_num", 1 } };
    ASSERT_TRUE(LoginBonus::writeLoginBonusData(VariantMap {
        { "login_bonus_total",
            VariantMap { { "login_cnt", 10 }, { "reward_list", VariantMap { { "10", reward }, { "20", reward } } },
                { "bonus_content", reward } } },
        { "login_bonus_normal", VariantMap { { "login_cnt", 1 }, { "bonus_content", VariantMap { { "0", reward } } } } },
    }));
    LoginBonusAnimStock* stock = LoginBonusAnimStock::getInstance();
    stock->setLoginBonusAnimStockData();
    const auto sheets = stock->getAnimStockData();
    ASSERT_EQ(sheets.size(), 2u);
    // The sheets are ordered by kind number, not by their order in the record: normal is 1 and
    // total is 3.
    EXPECT_EQ(sheets.begin()->first, 1);
    EXPECT_EQ(sheets.rbegin()->first, 3);
    // Two from the total's reward_list plus one from the normal bonus. The total's own
    // bonus_content isn't added, or there would be four. The normal bonus wraps its reward in a
    // map keyed "0", while the period bonus above gives it bare; both shapes are read.
    EXPECT_EQ(stock->getRewards().size(), 3u);
    // A rebuild makes each kind's sheet again.
    stock->setLoginBonusAnimStockData();
    // The factory ran once per rebuild, yet the stock still holds two sheets: new ones replace the
    // old instead of piling up.
    EXPECT_EQ(m_sheetsMade[1], 2);
    EXPECT_EQ(stock->getAnimStockData().size(), 2u);
}

} // namespace
