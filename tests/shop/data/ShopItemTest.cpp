// The shop's items and their sale periods against the server's clock.

#include "shop/data/ShopItem.h"

#include "core/ServerTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

VariantMap onSale(std::uint32_t id, const std::string& start, const std::string& end)
{
    return VariantMap { { "item_id", id }, { "name", "石" }, { "base_name", "石10個" }, { "base_num", 10 },
        { "base_id", 3 }, { "start_date", start }, { "end_date", end } };
}

class ShopItemTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(stone.start_date, 1780282800);
}
