// The shop's items and their sale periods against the server's clock.

#include "shop/data/ShopItem.h"

#include "core/ServerTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Loads shop items with chosen sale periods and checks which of them count as on sale at a server
// time the tests set themselves. onSale() builds an item's record as the server would send it,
// with the dates as text in Japan's time. setAllData() keeps what it reads, and getShopData()
// picks out the items whose period holds now. The clock therefore has to be set before the sale is
// read.
VariantMap onSale(std::uint32_t id, const std::string& start, const std::string& end)
{
    return VariantMap { { "item_id", id }, { "name", "石" }, { "base_name", "石10個" }, { "base_num", 10 },
        { "base_id", 3 }, { "start_date", start }, { "end_date", end } };
}

class ShopItemTest : public ::testing::Test {
protected:
    // Both objects are shared by the whole program; deleting them keeps one test's items and clock
    // out of the next.
    void TearDown() override
    {
        ShopItem::delInstance();
        ServerTime::delInstance();
    }
};

} // namespace

TEST_F(ShopItemTest, OnlyItemsInTheirPeriodAreOnSaleAndTheRestStay)
{
    // 2026-06-01 12:00 in Japan is 03:00 UTC.
    ServerTime::getInstance()->setServerTime(1780282800);
    ShopItem::getInstance()->setAllData(VariantMap {
        { "0", onSale(1, "", "") },
        { "1", onSale(2, "0000-00-00 00:00:00", "0000-00-00 00:00:00") },
        { "2", onSale(3, "2026-05-01 00:00:00", "2026-06-01 11:59:59") },
        { "3", onSale(4, "2026-06-01 12:00:00", "2026-07-01 00:00:00") },
        { "4", onSale(5, "2026-06-02 00:00:00", "2026-07-01 00:00:00") },
    });
    const auto sale = ShopItem::getInstance()->getShopData();
    // Items 1, 2 and 4 remain of the five.
    EXPECT_EQ(sale.size(), 3u);
    EXPECT_EQ(sale.count(1), 1u) << "no period: always on sale";
    EXPECT_EQ(sale.count(2), 1u) << "dates of zeros: no period";
    EXPECT_EQ(sale.count(3), 0u) << "ended a second before now in Japan";
    EXPECT_EQ(sale.count(4), 1u) << "starts now";
    EXPECT_EQ(sale.count(5), 0u) << "not yet";
    EXPECT_EQ(ShopItem::getInstance()->getAllData().size(), 5u) << "out of period, but kept";

    const ShopItemData& stone = sale.at(4);
    EXPECT_EQ(stone.base_name, "石10個");
    EXPECT_EQ(stone.base_num, 10);
    EXPECT_EQ(stone.base_id, 3u);
    // The start equals the server time set above to the second, so a period includes its first
    // moment. It also shows that the text is read as Japan's time: 12:00 there gives the value of
    // 03:00 UTC.
    EXPECT_EQ(stone.start_date, 1780282800);
}

// Sale periods that end, or start, after 2038 are read whole, not wrapped
// into a period that never holds.
TEST_F(ShopItemTest, periodsPast2038ReadWhole)
{
    ServerTime::getInstance()->setServerTime(1780282800);
    const struct {
        const char* start;
        const char* end;
        // 2147483647 is the largest signed 32-bit number, reached at 12:14:07 in Japan. The second
        // case is one second later and would turn negative in 32 bits, so its sale would seem long
        // over.
        std::int64_t endTime;
        bool onSale;
    } cases[] = {
        { "2026-05-01 00:00:00", "2038-01-19 12:14:07", 2147483647, true },
        { "2026-05-01 00:00:00", "2038-01-19 12:14:08", 2147483648, true },
        { "2026-05-01 00:00:00", "2100-12-31 23:59:59", 4133948399, true },
        { "2039-01-01 00:00:00", "2100-12-31 23:59:59", 4133948399, false },
    };
    for (const auto& c : cases) {
        ShopItem::getInstance()->setAllData(VariantMap { { "0", onSale(1, c.start, c.end) } });
        const auto& all = ShopItem::getInstance()->getAllData();
        ASSERT_EQ(all.count(1), 1u) << c.end;
        // The stored end is checked apart from the sale, so a wrongly read date shows up even
        // where the item's sale state happens to be right. The last case has a good end date and
        // is off sale only because it starts in 2039.
        EXPECT_EQ(all.at(1).end_date, c.endTime) << c.end;
        EXPECT_EQ(ShopItem::getInstance()->getShopData().count(1), c.onSale ? 1u : 0u) << c.start << " to " << c.end;
    }
}
