// The partner exchange's catalogue from its store and the player's
// counters: order by sort id, periods on the server clock, and counters
// kept apart for offer ids that share their low byte.

#include "partner/PartnerTestEnv.h"

#include "engine/RefPtr.h"

using namespace partnertest;

namespace {

class PartnerTradeDataTest : public PartnerTest {
protected:
    // Reduces the offers to their ids in list order, so one comparison checks both which offers
    // are listed and how they are sorted.
    static std::vector<std::uint32_t> offerIds(const PartnerTradeMasterData::Offers& offers)
    {
        std::vector<std::uint32_t> out;
        for (const PartnerTradeMasterDataBase* offer : offers)
            out.push_back(offer->getPartnerTradeId());
        return out;
    }
};

TEST_F(PartnerTradeDataTest, TheCatalogueOrdersEachKindBySortIdAndListsOnlyOffersInTheirPeriod)
{
    const Define d = DefineUtil::getDefine();
    const std::int32_t now = japan("2026-12-10 12:00:00");
    serverAt(now);
    // Offer 11 has the smaller sort id, 5 against 9, and so must come before offer 10 although its
    // key is later. Neither has dates, and both are listed: without dates an offer is not held
    // back. Offer 12 ends one second before the clock set above.
    ASSERT_TRUE(PartnerTradeMasterData::writeData(json(R"({
        "0": {"partner_trade_id": 10, "sort_id": 9, "trade_kind": 1, "price": 50, "stock": 3,
            "reward_data": {"reward_name": "sword"}},
        "1": {"partner_trade_id": 11, "sort_id": 5, "trade_kind": 1},
        "2": {"partner_trade_id": 12, "sort_id": 1, "trade_kind": 3, "start_date": "2026-12-01 00:00:00",
            "end_date": "2026-12-10 11:59:59"},
        "7": {"partner_trade_id": 13, "sort_id": 2, "trade_kind": 2},
        "x": {"partner_trade_id": 14}, "3": "no offer"})")));
    // The catalogue is built from the stored answer, so it has to be created after the write.
    engine::RefPtr<PartnerTradeMasterData> catalogue(PartnerTradeMasterData::create());
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(offerIds(catalogue->getPartnerTradeMasterData(d.DEF_TRADE_KIND_EQUIP)),
        (std::vector<std::uint32_t> { 11, 10 }));
    // The index counts in the sorted list, so 1 is the second offer, the sword with id 10.
    PartnerTradeMasterDataBase* sword = catalogue->getPartnerTradeMasterData(d.DEF_TRADE_KIND_EQUIP, 1);
    ASSERT_TRUE(sword);
    EXPECT_EQ(sword->getPrice(), 50u);
    EXPECT_EQ(sword->getStock(), 3);
    EXPECT_EQ(sword->getRewardModelData().reward_name, "sword");
    // Index 2 is one past the two offers and gives null, which callers have to check.
    EXPECT_FALSE(catalogue->getPartnerTradeMasterData(d.DEF_TRADE_KIND_EQUIP, 2)) << "past the list";
    EXPECT_EQ(offerIds(catalogue->getPartnerTradeMasterData(d.DEF_TRADE_KIND_ITEM)), (std::vector<std::uint32_t> { 13 }))
        << "a key beyond the count still finds its offer";

    // Ended one second ago: not listed, still in the whole map.
    EXPECT_TRUE(catalogue->getPartnerTradeMasterData(d.DEF_TRADE_KIND_LIMIT).empty());
    // The call without a kind returns the offers unfiltered by period.
    EXPECT_EQ(catalogue->getPartnerTradeMasterData().at(d.DEF_TRADE_KIND_LIMIT).size(), 1u);
    EXPECT_FALSE(catalogue->isLimitOpen());
    // The clock now equals the end date, and the offer is open again: the last second belongs to
    // the period. The catalogue is the same object, so the period is judged at each call and not
    // when it is created.
    serverAt(now - 1);
    EXPECT_TRUE(catalogue->isLimitOpen());
    // A kind without offers gives an empty list.
    EXPECT_TRUE(catalogue->getPartnerTradeMasterData(77).empty());

    ASSERT_TRUE(PartnerTradeMasterData::writeData(VariantMap {}));
    // The emptied store is seen through a new catalogue, which is valid and merely has no offers.
    catalogue = PartnerTradeMasterData::create();
    EXPECT_TRUE(catalogue->getPartnerTradeMasterData().empty());
    EXPECT_FALSE(catalogue->isLimitOpen());
}

TEST_F(PartnerTradeDataTest, CountersAreKeptPerKindAndWholeOfferId)
{
    UserPartnerTrade* trade = UserPartnerTrade::getInstance();
    // 300 is 256 + 44, so ids cut to 8 bits would mix the counters of two offers. The entry 3 is
    // no record and is skipped, and a count sent as text still reads.
    trade->setAllData(json(R"({"0": {"trade_kind": 1, "id": 44, "cnt": 2, "present_cnt": 1},
        "1": {"trade_kind": 1, "id": 300, "cnt": 5}, "2": 3, "3": {"trade_kind": 2, "id": 44, "cnt": "7"}})"));
    EXPECT_EQ(trade->getCnt(1, 44).cnt, 2);
    EXPECT_EQ(trade->getCnt(1, 44).present_cnt, 1);
    EXPECT_EQ(trade->getCnt(1, 300).cnt, 5) << "300 and 44 share their low byte but are two offers";
    EXPECT_EQ(trade->getCnt(1, 300).present_cnt, 0) << "no present_cnt reads 0";
    EXPECT_EQ(trade->getCnt(2, 44).cnt, 7);
    // 556 is 2 * 256 + 44, again the same low byte, but has no record and so reads 0. An unknown
    // kind does the same instead of failing.
    EXPECT_EQ(trade->getCnt(1, 556).cnt, 0);
    EXPECT_EQ(trade->getCnt(9, 44).cnt, 0);
    // This fill has no record of kind 1, so a count left from the first fill would show up here.
    trade->setAllData(json(R"({"0": {"trade_kind": 2, "id": 1}})"));
    EXPECT_EQ(trade->getCnt(1, 44).cnt, 0) << "every fill starts empty";

    RewardModel reward;
    reward.reward_name = "potion";
    trade->setRewardData(reward);
    EXPECT_EQ(trade->getRewardData().reward_name, "potion");
}

} // namespace
