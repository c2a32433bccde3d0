/*
 * Checks how a revival in battle is chosen and paid for, either with a held item or with the
 * avatar's points. The fixture defines which item kind revives and sets the price at 2 items or 5
 * points. Each test then builds a manager from item records and a point balance, asks it what it
 * can use, and passes the chosen item, or null for points, to consumeRevive.
 */
#include "battle/engine/BattleUsefulItem.h"

#include "avatar/data/AvatarData.h"
#include "data/Define.h"
#include "data/DefineBattle.h"
#include "support/DatabaseTestEnv.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

constexpr int kConsumed = 3;
constexpr int kRevive = 1;

VariantMap item(int id, int kind, int detail, int num)
{
    return VariantMap { { "item_id", id }, { "name", "Phoenix" }, { "kind", kind }, { "detail_kind", detail },
        { "num", num }, { "img_id", 40 } };
}

class BattleUsefulItemTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        DatabaseTestEnv::SetUp();
        DefineUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_ITEM_KIND_CONSUMED_ITEM", kConsumed }, { "DEF_CONSUMED_ITEM_KIND_REVIVE", kRevive } });
        DefineBattleUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_BATTLE_REVIVE_CONSUME_ITEM", 2 }, { "DEF_BATTLE_REVIVE_CONSUME_REAL_MONEY", 5 } });
    }
    void TearDown() override
    {
        // The definitions live in singletons, so they are dropped here to keep these prices and
        // kinds out of other tests.
        DefineUtil::delInstance();
        DefineBattleUtil::delInstance();
        DatabaseTestEnv::TearDown();
    }

    static engine::RefPtr<BattleUsefulItemManager> manager(const VariantMap& items, int give, int purchase)
    {
        // The points are written first, so they are in place whenever the manager reads them.
        AvatarData::writeAvatarData(VariantMap { { "avatar_id", 7 }, { "give_point", give }, { "purchase_point", purchase } });
        return engine::RefPtr<BattleUsefulItemManager>(BattleUsefulItemManager::create(items));
    }
};

TEST_F(BattleUsefulItemTest, TheQualifyingRevivalItemWithTheGreatestIdIsChosenAndSpent)
{
    // Only ids 5 and 9 qualify. Id 15 has another detail kind, id 20 another kind, "f" has id 0,
    // "g" has no id and "h" is not a map. Without these checks 12, 15 or 20 would win as the
    // greatest id.
    const VariantMap items { { "a", item(5, kConsumed, kRevive, 2) }, { "b", item(9, kConsumed, kRevive, 4) },
        { "c", item(12, kConsumed, kRevive, 1) }, // fewer than one revival takes
        { "d", item(15, kConsumed, 2, 9) }, { "e", item(20, 4, kRevive, 9) }, { "f", item(0, kConsumed, kRevive, 9) },
        { "g", VariantMap { { "name", "no id" } } }, { "h", "not a record" } };
    auto items9 = manager(items, 0, 0);
    BattleUsefulItem* chosen = items9->getConsumeItemRevive();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->getItemId(), 9u);
    EXPECT_EQ(chosen->getItemName(), "Phoenix");
    EXPECT_TRUE(items9->canRevive());

    items9->consumeRevive(chosen);
    // One revival takes 2 of the item: 4 becomes 2 here, and the next call brings it to 0.
    EXPECT_EQ(chosen->getNum(), 2u);
    items9->consumeRevive(chosen);
    // Item 9 is spent: item 5 is next, and points were never touched.
    EXPECT_EQ(items9->getConsumeItemRevive()->getItemId(), 5u);
    EXPECT_EQ(items9->getFreePoint(), 0);

    // An item the manager does not hold changes nothing.
    engine::RefPtr<BattleUsefulItem> stranger(BattleUsefulItem::create(item(5, kConsumed, kRevive, 2)));
    // The stranger has the same id as the held item 5, so both counts staying at 2 shows that an
    // equal id is not enough.
    items9->consumeRevive(stranger.get());
    EXPECT_EQ(stranger->getNum(), 2u);
    EXPECT_EQ(items9->getConsumeItemRevive()->getNum(), 2u);
}

TEST_F(BattleUsefulItemTest, PointsPayForARevivalFreeOnesFirst)
{
    struct Case {
        int give, purchase;
        bool canRevive;
        int giveAfter, purchaseAfter;
    };
    // The price is 5. With 3+2 both balances are used up, with 7+4 the free points cover it all
    // and leave 2, and 2+2 falls one short.
    const Case cases[] = {
        { 3, 2, true, 0, 0 },
        { 0, 10, true, 0, 5 },
        { 7, 4, true, 2, 4 },
        { 2, 2, false, 0, 0 }, // a refused revival never reaches consumeRevive; the sum still floors at 0
    };
    for (const Case& c : cases) {
        auto points = manager(VariantMap {}, c.give, c.purchase);
        EXPECT_EQ(points->getConsumeItemRevive(), nullptr);
        EXPECT_EQ(points->canRevive(), c.canRevive) << c.give << "+" << c.purchase;
        points->consumeRevive(nullptr);
        EXPECT_EQ(points->getFreePoint(), c.giveAfter) << c.give << "+" << c.purchase;
        EXPECT_EQ(points->getPurchasePoint(), c.purchaseAfter) << c.give << "+" << c.purchase;
    }
}

} // namespace
