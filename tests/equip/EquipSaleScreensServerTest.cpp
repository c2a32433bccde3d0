// The sale: what one item brings, which items may be picked, the numbered
// choice and its totals across tabs, the in-use question, the check's rows,
// the reminder before rare items, and a sale through the stand-in server
// that ends on a fresh sale screen on the tab it was made from.

#include "equip/EquipScreensTestEnv.h"

#include "equip/data/EquipSaleValue.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/requests/EquipSaleConnect.h"
#include "equip/screens/EquipReleaseCheckPopup.h"
#include "equip/screens/EquipSalePopups.h"
#include "equip/screens/EquipSaleScene.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

class EquipSaleScreensServerTest : public equiptest::EquipScreensTestEnv {
protected:
    // Rewrites the base environment's six items under the same ids, now with the rarities and
    // levels that the prices and the rare-item reminder depend on, and marks the ring as a
    // favourite. The worn map is left as it was.
    void SetUp() override
    {
        // Has to come first: it opens avatar 2001's database and creates its tables, without which
        // the write below has nowhere to go.
        EquipScreensTestEnv::SetUp();
        // The server's items of the known player: rarities and levels as it holds them.
        ASSERT_TRUE(EquipmentData::writeUserEquipment(json(R"({
            "0": {"u_id": 11, "equip_kind": 1, "kind": 1, "rare_id": 2, "lv": 5, "name": "銅の剣"},
            "1": {"u_id": 13, "equip_kind": 1, "kind": 1, "rare_id": 3, "lv": 1, "name": "鋼の剣"},
            "2": {"u_id": 14, "equip_kind": 1, "kind": 2, "rare_id": 1, "lv": 1, "name": "鉄の槍"},
            "3": {"u_id": 12, "equip_kind": 2, "kind": 1, "rare_id": 1, "lv": 5, "name": "旅人の服"},
            "4": {"u_id": 16, "equip_kind": 2, "kind": 1, "rare_id": 1, "lv": 3, "name": "革の鎧"},
            "5": {"u_id": 15, "equip_kind": 3, "kind": 1, "rare_id": 1, "lv": 1, "favorite_flg": 1, "name": "銀の指輪"}})")));
    }

    // Replaces the root instead of pushing, so the sale is the bottom of the stack and the later
    // depth checks can expect exactly 1. Returns null when no scene was built; a fatal gtest
    // assertion cannot stand in a function that returns a value, so the callers assert on the
    // result.
    EquipSaleScene* show(bool foppery = false)
    {
        MyScene* scene = EquipSaleScene::scene(foppery);
        EXPECT_TRUE(scene);
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->replaceRootScene(scene);
        step(2);
        return childOf<EquipSaleScene>(scene);
    }

    // A running scene that is no MyScene gives an empty string, so a name comparison fails with a
    // readable message instead of crashing.
    static std::string runningName()
    {
        auto* scene = dynamic_cast<MyScene*>(engine::Director::getInstance()->getRunningScene());
        return scene ? scene->getName() : std::string();
    }
};

// Gold is the rarity's base plus one step for each level above the first: level 10 adds nine
// steps, level 2 adds one. Points depend on rarity, purchase flag and kind together, so a UR item
// with the normal flag brings points as kind 3 but none as DEF_EQUIPMENT_SPECIAL.
TEST_F(EquipSaleScreensServerTest, OneItemBringsItsRaritysGoldAndRecyclePoints)
{
    // The expected amounts are built from the loaded constants, so the table tests the formula and
    // not particular prices.
    const Define d = DefineUtil::getDefine();
    struct Case {
        std::uint8_t rarity;
        std::uint16_t level;
        std::uint8_t kind;
        std::uint8_t purchase;
        std::int32_t gold, points;
    };
    const Case cases[] = {
        { d.DEF_RARE_N, 1, 1, d.DEF_PURCHASE_FLG_NORMAL, d.DEF_EQUIP_SALE_MONEY_N, 0 },
        { d.DEF_RARE_N, 10, 1, d.DEF_PURCHASE_FLG_NORMAL, d.DEF_EQUIP_SALE_MONEY_N + 9 * d.DEF_EQUIP_SALE_MONEY_UP, 0 },
        { d.DEF_RARE_R, 1, 1, d.DEF_PURCHASE_FLG_EVENT, d.DEF_EQUIP_SALE_MONEY_R, d.DEF_EQUIP_SALE_RECYCLE_PT_EVENT_R },
        { d.DEF_RARE_SR, 1, 2, d.DEF_PURCHASE_FLG_PAID, d.DEF_EQUIP_SALE_MONEY_SR, d.DEF_EQUIP_SALE_RECYCLE_PT_PAID_SR },
        { d.DEF_RARE_UR, 2, 3, d.DEF_PURCHASE_FLG_NORMAL, d.DEF_EQUIP_SALE_MONEY_UR + d.DEF_EQUIP_SALE_MONEY_UP,
            d.DEF_EQUIP_SALE_RECYCLE_PT_NORMAL_UR },
        { d.DEF_RARE_UR, 1, d.DEF_EQUIPMENT_SPECIAL, d.DEF_PURCHASE_FLG_NORMAL, d.DEF_EQUIP_SALE_MONEY_UR, 0 },
        { d.DEF_RARE_R, 1, 1, 0, d.DEF_EQUIP_SALE_MONEY_R, 0 }, // no purchase flag: no points
        { 77, 3, 1, d.DEF_PURCHASE_FLG_NORMAL, 2 * d.DEF_EQUIP_SALE_MONEY_UP, 0 }, // an unknown rarity has no base
        { d.DEF_RARE_N, 0, 1, d.DEF_PURCHASE_FLG_NORMAL, d.DEF_EQUIP_SALE_MONEY_N, 0 }, // level 0 takes nothing off
    };
    for (const Case& c : cases) {
        // The casts to int make a failure message show numbers; a std::uint8_t would be streamed
        // as a character.
        EXPECT_EQ(EQUIP_SALE_MONEY(c.rarity, c.level), c.gold) << int(c.rarity) << " lv " << c.level;
        EXPECT_EQ(EQUIP_SALE_RECYCLE_PT(c.rarity, c.kind, c.purchase), c.points) << int(c.rarity) << " " << int(c.purchase);
    }
}

// Slot 1 blocks a weapon or clothes but not an accessory, and a weapon in slot 2 may still be
// sold. The outfit's hair is blocked while the outfit list is shown, but a weapon in an outfit
// stays sellable outside that list. A full choice refuses a new item yet still accepts a chosen
// one, otherwise it could not be reduced by tapping.
TEST_F(EquipSaleScreensServerTest, TheMainWeaponAndClothesOutfitPartsShownFavouritesAndAFullChoiceCannotBePicked)
{
    const Define d = DefineUtil::getDefine();
    struct Case {
        std::uint8_t slot;
        std::uint8_t kind;
        bool outfit, favourite, selected, outfitList, full, sellable;
    };
    const Case cases[] = {
        { 1, d.DEF_EQUIPMENT_WEAPON, false, false, false, false, false, false },
        { 1, d.DEF_EQUIPMENT_CLOTHES, false, false, false, false, false, false },
        { 1, d.DEF_EQUIPMENT_ACCESSORY, false, false, false, false, false, true },
        { 2, d.DEF_EQUIPMENT_WEAPON, false, false, false, false, false, true },
        { 0, d.DEF_EQUIPMENT_HAIR, true, false, false, true, false, false },
        { 0, d.DEF_EQUIPMENT_WEAPON, true, false, false, false, false, true },
        { 0, d.DEF_EQUIPMENT_WEAPON, false, true, false, false, false, false },
        { 0, d.DEF_EQUIPMENT_WEAPON, false, false, false, false, true, false },
        { 0, d.DEF_EQUIPMENT_WEAPON, false, false, true, false, true, true },
    };
    for (const Case& c : cases) {
        // Use carries the facts about the item, while outfitList and full describe the screen and
        // are passed apart from it.
        EquipSaleValue::Use use;
        use.wornSlot = c.slot;
        use.equipKind = c.kind;
        use.inOutfit = c.outfit;
        use.favourite = c.favourite;
        use.selected = c.selected;
        EXPECT_EQ(EquipSaleValue::isSellable(use, c.outfitList, c.full), c.sellable)
            << int(c.slot) << " kind " << int(c.kind) << " outfit " << c.outfit << " fav " << c.favourite;
    }
    // The first number wins when it is not zero: 2 comes back as 2 although 7 is given as well.
    // With the first at zero, a second of 7 gives -1 and a second of 0 gives -2.
    EXPECT_EQ(EquipSaleValue::markOf(2, 7, true), 2);
    EXPECT_EQ(EquipSaleValue::markOf(0, 7, true), -1);
    EXPECT_EQ(EquipSaleValue::markOf(0, 0, true), -2);
}

// An item's number is its position in getSelection, so the order of taps matters and taking one
// out of the middle moves the later ones up.
TEST_F(EquipSaleScreensServerTest, TheChoiceIsNumberedInOrderItsTotalsFollowAndATabSwitchKeepsIt)
{
    EquipSaleScene* sale = show();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->getCountLabel()->getString(), "通常数 [6/6]");
    EXPECT_FALSE(sale->getSaleButton()->isTouchEnabled()) << "nothing chosen";
    // A manager made by the test supplies the item records that isSellable takes; the RefPtr holds
    // it until the test ends.
    engine::RefPtr<UserEquipmentManager> owned(UserEquipmentManager::createWithNowAvatar());
    EXPECT_FALSE(sale->isSellable(*owned->getData(11))) << "the main weapon";
    EXPECT_FALSE(sale->isSellable(*owned->getData(15))) << "a favourite";
    sale->equipSelect(11);
    sale->equipSelect(15);
    EXPECT_TRUE(sale->getSelection().empty()) << "the greyed items take no tap";
    for (std::uint32_t uid : { 13u, 14u, 16u })
        sale->equipSelect(uid);
    ASSERT_EQ(sale->getSelection(), (std::vector<std::uint32_t> { 13, 14, 16 }));
    // A second tap on a chosen item takes it out again.
    sale->equipSelect(14);
    EXPECT_EQ(sale->getSelection(), (std::vector<std::uint32_t> { 13, 16 })) << "the third becomes the second";
    const Define d = DefineUtil::getDefine();
    // Item 13 is rarity 3 at level 1 and brings the SR base; item 16 is rarity 1 at level 3 and
    // brings the N base plus two level steps. Neither row has a purchase flag, hence no recycle
    // points.
    const std::int32_t gold = d.DEF_EQUIP_SALE_MONEY_SR + d.DEF_EQUIP_SALE_MONEY_N + 2 * d.DEF_EQUIP_SALE_MONEY_UP;
    EXPECT_EQ(sale->getGoldPlus()->getString(), "(+" + std::to_string(gold) + ")");
    EXPECT_EQ(sale->getRecyclePlus()->getString(), "(+0)");
    EXPECT_TRUE(sale->getSaleButton()->isTouchEnabled());
    // None of the stored items belongs to the outfit tab, so it counts 0 of 0, while the two
    // choices made on the other tab and their gold still stand.
    sale->tabTouchEvent(2);
    EXPECT_EQ(sale->getCountLabel()->getString(), "おしゃれ数 [0/0]");
    EXPECT_EQ(sale->getSelection().size(), 2u);
    EXPECT_EQ(sale->getGoldPlus()->getString(), "(+" + std::to_string(gold) + ")");
    // Emptying the choice has to turn the sale button off again, back to the state checked on
    // opening.
    sale->selectEquipReset();
    EXPECT_TRUE(sale->getSelection().empty());
    EXPECT_FALSE(sale->getSaleButton()->isTouchEnabled());
}

// Item 13 sits in weapon slot 2, where it may be sold but is still in use, so equipSelect opens a
// question instead of choosing it at once. The answer comes back to the sale scene beneath.
TEST_F(EquipSaleScreensServerTest, ASubSlotItemAsksFirstAndOnlyYesAddsIt)
{
    // Stored before the scene opens. wear writes the whole map, so the two main items have to be
    // listed again or their slots would become empty.
    wear({ { 1, 1, 11 }, { 2, 1, 12 }, { 1, 2, 13 } });
    EquipSaleScene* sale = show();
    ASSERT_TRUE(sale);
    // No has to come before yes: it leaves nothing chosen, so the second tap asks again. Once item
    // 13 is chosen, a further tap would be about taking it out.
    for (const bool yes : { false, true }) {
        sale->equipSelect(13);
        step(2);
        ASSERT_EQ(runningName(), "EquipReleaseCheckPopup");
        auto* check = childOf<EquipReleaseCheckPopup>(runningScene());
        ASSERT_TRUE(check);
        if (yes)
            check->selectConfirm(nullptr);
        else
            check->returnScene(nullptr);
        // Fifteen frames leave the popup time to close before the choice is read.
        step(15);
        EXPECT_EQ(sale->getSelection().size(), yes ? 1u : 0u) << yes;
    }
}

// Four items fill a row and at least four rows are drawn: 3 items still get 4 rows, 16 fill them
// exactly, 17 need a fifth and 21 a sixth.
TEST_F(EquipSaleScreensServerTest, TheCheckShowsFourRowsAtLeastAndScrollsFromSeventeen)
{
    const std::pair<std::size_t, std::size_t> rows[] = { { 1, 4 }, { 3, 4 }, { 16, 4 }, { 17, 5 }, { 20, 5 }, { 21, 6 } };
    for (const auto& [items, expected] : rows)
        EXPECT_EQ(EquipSaleCheck::rowsFor(items), expected) << items;
}

// Items 14 and 16 are both rarity 1, so saleConfirm posts the sale with no reminder in between.
TEST_F(EquipSaleScreensServerTest, NormalItemsSellAtOnceAndTheEndReopensTheirTab)
{
    EquipSaleScene* sale = show();
    ASSERT_TRUE(sale);
    sale->equipSelect(14);
    sale->equipSelect(16);
    sale->pushSecenEquipSailCheck();
    step(2);
    ASSERT_EQ(runningName(), "EquipSaleCheck");
    auto* check = dynamic_cast<EquipSaleCheck*>(runningScene()->getChildByTag(EquipSaleCheck::kLayerTag));
    ASSERT_TRUE(check);
    // Two items would fit in one row, but the minimum of four applies.
    EXPECT_EQ(check->numberOfCellsInTableView(check->getTable()), 4);
    engine::ui::TableViewCell* first = check->tableCellAtIndex(check->getTable(), 0);
    ASSERT_TRUE(first);
    // Places without an item hold a node named "mount": four places less two items leave two.
    std::size_t mounts = 0;
    for (engine::Node* child : first->getChildren())
        mounts += child->getName() == "mount" ? 1 : 0;
    EXPECT_EQ(mounts, 2u) << "two items, two empty mounts in the first row";
    // Set by hand, since the sale was opened on the ordinary tab. The value has to pass through
    // the end popup and come out as list type 2 in the reopened scene.
    check->setIsFopperySale(true);
    check->saleConfirm();
    // The answer takes an unknown number of frames, so the test waits for the end popup instead of
    // counting steps.
    ASSERT_TRUE(waitFor([] { return runningName() == "EquipSaleEnd"; }));
    const VariantMap posted = postedParams(EquipSaleConnect::kPath);
    // The ids go out in the order they were chosen, under keys numbered from 0.
    EXPECT_EQ(ServerResponse::getString(posted, "equip_sale0", ""), "14");
    EXPECT_EQ(ServerResponse::getString(posted, "equip_sale1", ""), "16");
    // Index 1 asks for a second request to the same path; an empty map means there was none.
    EXPECT_TRUE(postedParams(EquipSaleConnect::kPath, 1).empty()) << "sent once";
    auto* end = dynamic_cast<EquipSaleEnd*>(runningScene()->getChildByTag(EquipSaleEnd::kLayerTag));
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->getIsFopperySale());
    // Closing the end replaces the screens, so the earlier pointers are not used after it and the
    // new sale scene is looked up afresh.
    end->close();
    step(3);
    ASSERT_EQ(runningName(), "EquipSaleScene");
    EquipSaleScene* again = childOf<EquipSaleScene>(runningScene());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getListType(), 2);
    // Depth 1 shows that the old sale and check were dropped and not left beneath the new scene,
    // where repeated sales would pile them up.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    engine::RefPtr<UserEquipmentManager> owned(UserEquipmentManager::createWithNowAvatar());
    EXPECT_EQ(owned->getDataSize("", "", ""), 4) << "the sold items are gone";
}

// Item 13 with rarity 3 is what brings up the reminder; item 14 alone would sell at once. No is
// tried first because yes ends the sale.
TEST_F(EquipSaleScreensServerTest, ARareItemAsksOnceMoreNoSendsNothingAndYesEndsOnTheOrdinaryTab)
{
    EquipSaleScene* sale = show();
    ASSERT_TRUE(sale);
    sale->equipSelect(14);
    sale->equipSelect(13);
    sale->pushSecenEquipSailCheck();
    step(2);
    auto* check = dynamic_cast<EquipSaleCheck*>(runningScene()->getChildByTag(EquipSaleCheck::kLayerTag));
    ASSERT_TRUE(check);
    // Set to true so that the false read from the end popup at the close of the test really shows
    // a change made on the reminder's path.
    check->setIsFopperySale(true);
    check->saleConfirm();
    step(2);
    ASSERT_EQ(runningName(), "EquipSaleCheckRemind");
    auto* remind = childOf<EquipSaleCheckRemind>(runningScene());
    ASSERT_TRUE(remind);
    // The reminder lies on top of the check, so after a no the same check object is running again
    // and can be confirmed a second time.
    remind->returnScene(nullptr);
    step(3);
    EXPECT_EQ(runningName(), "EquipSaleCheck");
    EXPECT_TRUE(postedParams(EquipSaleConnect::kPath).empty()) << "nothing sold";
    check->saleConfirm();
    step(2);
    // The first reminder is closed, and the second confirm has opened a new one.
    remind = childOf<EquipSaleCheckRemind>(runningScene());
    ASSERT_TRUE(remind);
    // Two calls in a row act like a double tap: the second must not post the sale again.
    remind->saleUpdateScene();
    remind->saleUpdateScene();
    ASSERT_TRUE(waitFor([] { return runningName() == "EquipSaleEnd"; }));
    EXPECT_TRUE(postedParams(EquipSaleConnect::kPath, 1).empty()) << "sent once";
    auto* end = dynamic_cast<EquipSaleEnd*>(runningScene()->getChildByTag(EquipSaleEnd::kLayerTag));
    ASSERT_TRUE(end);
    EXPECT_FALSE(end->getIsFopperySale()) << "after the reminder the end reopens the ordinary-equipment tab";
}

TEST_F(EquipSaleScreensServerTest, AFailedSaleGoesToTheLobbyAndSellsNothingHere)
{
    // Scripted before the sale is made, so that its request meets this answer instead of a
    // successful one.
    scriptAnswer(EquipSaleConnect::kPath, R"({"code": 900})");
    EquipSaleScene* sale = show();
    ASSERT_TRUE(sale);
    sale->equipSelect(14);
    sale->pushSecenEquipSailCheck();
    step(2);
    auto* check = dynamic_cast<EquipSaleCheck*>(runningScene()->getChildByTag(EquipSaleCheck::kLayerTag));
    ASSERT_TRUE(check);
    check->saleConfirm();
    ASSERT_TRUE(waitFor([this] { return topPopup<PopupError>() != nullptr; }));
    // The way to the lobby leads through the error popup's answer, so the test has to close it
    // first.
    topPopup<PopupError>()->callbackNo(nullptr);
    ASSERT_TRUE(waitFor([] { return runningName() == "LobbyScene"; }));
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    // All six items are still stored: they may leave local storage after a successful answer, not
    // when the request is sent.
    engine::RefPtr<UserEquipmentManager> owned(UserEquipmentManager::createWithNowAvatar());
    EXPECT_EQ(owned->getDataSize("", "", ""), 6) << "nothing sold locally";
}

} // namespace
