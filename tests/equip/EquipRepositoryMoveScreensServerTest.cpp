// The deposit and take-out lists: what may be chosen, the in-use question
// and its answers, the room that greys the rest, a move through the
// question and the stand-in server that starts the list again empty, the
// tab's count and sort menu, and the long-press pager whose return drops
// new favourites from the deposit's choice.

#include "equip/EquipScreensTestEnv.h"

#include "equip/data/EquipReleaseCheck.h"
#include "equip/data/UserEquipmentDepositManager.h"
#include "equip/data/UserEquipmentRepository.h"
#include "equip/requests/EquipRepositoryConnect.h"
#include "equip/screens/EquipReleaseCheckPopup.h"
#include "equip/screens/EquipRepositoryMoveListScene.h"
#include "equip/screens/EquipSavePopups.h"
#include "equip/screens/EquipScreenParts.h"
#include "outfit/data/AvatarFopperySave.h"

#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/layout/LayoutLookup.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each test shows a real list scene through the director and calls the list's handlers directly
// instead of sending touches. Scene changes need frames to take effect, so a step() or waitFor()
// stands between a call and a look at the running scene, while the selection can be read straight
// after a tap. The selection, the row count and the name of the running scene are the main things
// read back.
class EquipRepositoryMoveScreensServerTest : public equiptest::EquipScreensTestEnv {
protected:
    void SetUp() override
    {
        EquipScreensTestEnv::SetUp();
        // Stored items live in a table of their own, which has to exist before a list counts or
        // reads the slot.
        ASSERT_TRUE(Database::getInstance()->execQuery(support::worldTableSql("user_equip_deposit")));
        // Twenty places are more than the six owned items need, so room does not limit a deposit
        // unless a test calls room() again.
        room(20);
    }

    static void room(int max)
    {
        UserEquipmentRepository::getInstance()->setData(json(
            R"({"0": {"slot_id": 1, "max": )" + std::to_string(max) + R"(, "name": "武器庫"}})"));
    }

    EquipRepositoryMoveListScene* show(bool deposit)
    {
        MyScene* scene = deposit ? EquipRepositoryDepositListScene::scene(1) : EquipRepositoryRecieveListScene::scene(1);
        EXPECT_TRUE(scene);
        // The check is EXPECT plus a return because gtest's ASSERT macros cannot be used in a
        // function that returns a value.
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->replaceRootScene(scene);
        step(2);
        // The list belongs to the scene just shown. A later show() replaces that scene, so the
        // loops below fetch a new pointer on each turn.
        return childOf<EquipRepositoryMoveListScene>(scene);
    }

    void TearDown() override
    {
        // The opener set by the sort test captures that test's locals by reference. Left in place,
        // it would let a later test write to variables that no longer exist.
        EquipScreenParts::setSortMenuOpener({});
        // The saved outfits sit in a singleton that outlives the test, and would otherwise change
        // the caveats the next test sees.
        AvatarFopperySave::delInstance();
        EquipScreensTestEnv::TearDown();
    }

    static void storeOneInTheSlot()
    {
        // A failed ASSERT here leaves just this helper; the calling test is marked failed but runs
        // on.
        ASSERT_TRUE(EquipmentData::addWriteUserEquipmentDeposit(1, json(
            R"({"0": {"u_id": 21, "slot_id": 1, "equip_kind": 1, "kind": 2, "name": "spear"}})")));
    }

    // The thumbnail of the item in the list's first row.
    static engine::Node* thumbOf(EquipRepositoryMoveListScene* list, std::uint32_t uid)
    {
        // The row is asked for directly from the list's own cell method, and its thumbnails carry
        // the item's uid as their tag. An item beyond the first row gives null.
        engine::ui::TableViewCell* row = list->tableCellAtIndex(list->getTable(), 0);
        return row ? row->getChildByTag(static_cast<int>(uid)) : nullptr;
    }

    static std::string runningName()
    {
        // A running scene that is not a MyScene gives an empty name, so a comparison fails instead
        // of crashing.
        auto* scene = dynamic_cast<MyScene*>(engine::Director::getInstance()->getRunningScene());
        return scene ? scene->getName() : std::string();
    }
};

TEST_F(EquipRepositoryMoveScreensServerTest, TheMainWeaponAndClothesStayAndAWornAccessoryAsksFirst)
{
    wear({ { 1, 1, 11 }, { 2, 1, 12 }, { 3, 1, 15 } });
    EquipRepositoryMoveListScene* list = show(true);
    ASSERT_TRUE(list);
    // Worn items are counted too: they stay in the list and are merely not usable.
    EXPECT_EQ(list->getItemCount(), 6);
    engine::RefPtr<UserEquipmentManager> owned(UserEquipmentManager::createWithNowAvatar());
    EXPECT_FALSE(list->isUsable(*owned->getData(11)));
    EXPECT_FALSE(list->isUsable(*owned->getData(12)));
    EXPECT_TRUE(list->isUsable(*owned->getData(15)));
    // 0 is a caveat that asks, not the absence of one; kNone is the value for no question. A test
    // of the caveat as true or false would therefore take the main slot for harmless.
    EXPECT_EQ(list->caveatFor(15), 0) << "worn in the main slot";
    EXPECT_EQ(list->caveatFor(13), EquipReleaseCheck::kNone);
    // The no comes first because it leaves item 15 unchosen, so the second turn meets the question
    // again. After a yes the next tap would take the item out.
    for (const bool yes : { false, true }) {
        list->equipSelect(15);
        step(2);
        ASSERT_EQ(runningName(), "EquipReleaseCheckPopup");
        auto* check = childOf<EquipReleaseCheckPopup>(runningScene());
        ASSERT_TRUE(check);
        if (yes)
            check->selectConfirm(nullptr);
        else
            check->returnScene(nullptr);
        step(15);
        // searchPush gives the item's place in the choice counted from 1, and 0 when it is not
        // chosen.
        EXPECT_EQ(list->getSelection().searchPush(15), yes ? 1 : 0) << yes;
    }
    list->equipSelect(13);
    EXPECT_EQ(list->getSelection().searchPush(13), 2);
    // Taking an item out needs no answer, even for one that asked on the way in. Item 13 then
    // moves up from place 2 to 1, so places are not fixed numbers.
    list->equipSelect(15);
    EXPECT_EQ(list->getSelection().searchPush(13), 1) << "a second tap takes the item out";
}

TEST_F(EquipRepositoryMoveScreensServerTest, ASelectionThatFillsTheSlotGreysTheRestAndStillMoves)
{
    // The room must shrink before show(), so that the list is built with a limit of two.
    room(2);
    EquipRepositoryMoveListScene* list = show(true);
    ASSERT_TRUE(list);
    list->equipSelect(13);
    list->equipSelect(14);
    // Full and movable hold together: the slot has no room for more, but the two chosen items fit
    // exactly. Treating full as a refusal would block this move.
    EXPECT_TRUE(list->getSelection().isFull());
    EXPECT_TRUE(list->getSelection().canMove());
    list->equipSelect(16);
    EXPECT_EQ(list->getSelection().size(), 2u) << "no room for a third";
    engine::Node* panel = list->getPanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(engine::layout::findNodeByName(panel, "move"));
    list->moveTap();
    step(2);
    // The question's scene has a name for the deposit, while its node is found by the type
    // EquipRepositoryMoveCheckScene.
    EXPECT_EQ(runningName(), "EquipRepositoryDepositCheckScene");
    auto* check = childOf<EquipRepositoryMoveCheckScene>(runningScene());
    ASSERT_TRUE(check);
    auto* count = dynamic_cast<engine::Label*>(engine::layout::findNodeByName(check, "count"));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->getString(), "2個選択されています");
    check->callBackPopSceneNext(nullptr);
    // The end popup appears after the server's answer, so the test waits on a condition instead of
    // a fixed number of frames.
    ASSERT_TRUE(waitFor([] { return runningName() == "EquipRepositoryDepositEndPopup"; }));
    // The uids go out joined by commas in the order they were chosen; the refused 16 is not among
    // them.
    EXPECT_EQ(ServerResponse::getString(postedParams(EquipRepositoryDepositConnect::kPath), "push_list", ""), "13,14");
    {
        auto* done = childOf<EquipSaveNoticePopup>(runningScene());
        ASSERT_TRUE(done);
        auto* frame = dynamic_cast<PopupBase*>(done->getPopupNode());
        ASSERT_TRUE(frame && frame->getHeadTitle());
        EXPECT_EQ(frame->getHeadTitle()->getString(), "確認");
        auto* message = dynamic_cast<engine::Label*>(engine::layout::findNodeByName(done, "message"));
        ASSERT_TRUE(message);
        EXPECT_EQ(message->getString(), "装備を預けました");
        EXPECT_FLOAT_EQ(message->getPositionY(), message->getParent()->getContentSize().height / 2 + 4);
    }
    // Closing the notice brings back the same list, which must have started again: 6 - 2 = 4 items
    // left, nothing chosen, and 2 stored against a maximum of 2. The panel then carries the node
    // full.
    engine::Director::getInstance()->popScene();
    step(15);
    EXPECT_EQ(list->getSelection().size(), 0u);
    EXPECT_EQ(list->getSelection().getAlready(), 2) << "the new stored count";
    EXPECT_EQ(list->getItemCount(), 4);
    EXPECT_TRUE(engine::layout::findNodeByName(list->getPanel(), "full")) << "the slot is full";
}

TEST_F(EquipRepositoryMoveScreensServerTest, AFullInventoryTakesNothingOutAndNothingAsks)
{
    // The avatar owns six items, so a maximum of six leaves no room. It is written before the list
    // is shown, as the list measures its room against it.
    ASSERT_TRUE(AvatarData::writeAvatarData(json(R"({"avatar_id": 2001, "equipment_max": 6})")));
    ASSERT_TRUE(EquipmentData::addWriteUserEquipmentDeposit(1, json(
        R"({"0": {"u_id": 21, "slot_id": 1, "equip_kind": 1, "kind": 2, "name": "spear"}})")));
    EquipRepositoryMoveListScene* list = show(false);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getItemCount(), 1);
    EXPECT_EQ(list->markOf(21), 0);
    EXPECT_EQ(list->caveatFor(21), EquipReleaseCheck::kNone);
    // For the take-out the limit is the inventory and not the slot, so the choice is full before
    // anything is chosen.
    EXPECT_TRUE(list->getSelection().isFull());
    auto* full = dynamic_cast<engine::Label*>(engine::layout::findNodeByName(list->getPanel(), "full"));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->getString(), "所持数が一杯です");
}

TEST_F(EquipRepositoryMoveScreensServerTest, EachListCountsItsTabAndOpensTheSortMenuOfItsKind)
{
    storeOneInTheSlot();
    std::vector<std::uint8_t> opened;
    std::uint8_t* changed = nullptr;
    // This stands in for the sort menu: it notes the kind asked for, keeps the pointer to the
    // list's change flag and hands back an empty named scene for the list to show.
    EquipScreenParts::setSortMenuOpener([&](engine::Node*, std::uint8_t kind, std::uint8_t* flag, std::int8_t) {
        opened.push_back(kind);
        changed = flag;
        MyScene* menu = MyScene::create();
        menu->setName("SortMenu");
        return menu;
    });
    // The two numbers of the count are equal here as no filter hides an item: six owned for the
    // deposit, one stored for the take-out. Each list has its own pair of menu kinds, one for each
    // tab.
    const struct {
        bool deposit;
        const char* ordinaryCount;
        std::uint8_t ordinaryKind;
        std::uint8_t outfitKind;
    } cases[] = { { true, "通常数 [6/6]", 21, 22 }, { false, "通常数 [1/1]", 23, 24 } };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.deposit);
        opened.clear();
        EquipRepositoryMoveListScene* list = show(row.deposit);
        ASSERT_TRUE(list);
        ASSERT_TRUE(list->getCountLabel());
        EXPECT_TRUE(list->getTabs());
        EXPECT_EQ(list->getCountLabel()->getString(), row.ordinaryCount);
        list->sortCallback();
        step(2);
        EXPECT_EQ(runningName(), "SortMenu");
        // Setting the flag through the pointer before the pop plays a menu in which the order was
        // changed, so the list comes back with a change to take up.
        ASSERT_TRUE(changed);
        *changed = 1;
        engine::Director::getInstance()->popScene();
        step(3);
        EXPECT_NE(runningName(), "SortMenu");
        // Tab 2 holds the outfit items. The fixture has none, so the count reads 0/0 and the menu
        // must still open with the outfit kind.
        list->tabTouchEvent(2);
        EXPECT_EQ(list->getCountLabel()->getString(), "おしゃれ数 [0/0]");
        list->sortCallback();
        step(2);
        engine::Director::getInstance()->popScene();
        step(3);
        EXPECT_EQ(opened, (std::vector<std::uint8_t> { row.ordinaryKind, row.outfitKind }));
    }
}

TEST_F(EquipRepositoryMoveScreensServerTest, TheTabsAreDrawnOverTheRedrawnPanelTheyStraddle)
{
    storeOneInTheSlot();
    for (const bool deposit : { true, false }) {
        SCOPED_TRACE(deposit);
        EquipRepositoryMoveListScene* list = show(deposit);
        ASSERT_TRUE(list);
        // The tap comes before the look at the child list because choosing an item redraws the
        // panel, and a panel added again at the end would cover the tabs.
        list->equipSelect(deposit ? 13 : 21);
        ASSERT_TRUE(list->getPanel());
        ASSERT_TRUE(list->getTabs());
        // Siblings draw in the order of the child list.
        const auto& children = list->getChildren();
        const auto panel = std::find(children.begin(), children.end(), list->getPanel());
        const auto tabs = std::find(children.begin(), children.end(), list->getTabs());
        ASSERT_NE(panel, children.end());
        EXPECT_LT(panel, tabs) << "the panel's frame crosses the tabs' captions";
    }
}

TEST_F(EquipRepositoryMoveScreensServerTest, ALongPressOpensThePagerAndOnlyTheDepositDropsNewFavourites)
{
    storeOneInTheSlot();
    // With room for twenty the take-out is not full, so item 21 can be chosen; the order of the
    // two turns does not matter.
    ASSERT_TRUE(AvatarData::writeAvatarData(json(R"({"avatar_id": 2001, "equipment_max": 20})")));
    for (const bool deposit : { true, false }) {
        SCOPED_TRACE(deposit);
        EquipRepositoryMoveListScene* list = show(deposit);
        ASSERT_TRUE(list);
        const std::uint32_t chosen = deposit ? 13 : 21;
        list->equipSelect(chosen);
        step(2);
        ASSERT_EQ(list->getSelection().searchPush(chosen), 1);
        engine::Node* thumb = thumbOf(list, chosen);
        ASSERT_TRUE(thumb);
        list->equipSelectLong(thumb);
        step(2);
        ASSERT_EQ(runningName(), "ItemDetailListView");
        // The pager's lock made the item a favourite.
        const char* table = deposit ? "user_equip" : "user_equip_deposit";
        // The favourite is written straight to the table the list reads from, which differs
        // between deposit and take-out. It has to happen while the pager is open, since the list
        // looks again on the return.
        ASSERT_TRUE(Database::getInstance()->execQuery(
            std::string("update ") + table + " set favorite_flg = 1 where u_id = " + std::to_string(chosen)));
        engine::Director::getInstance()->popScene();
        step(3);
        // The pager's return callback is called by hand after the pop; this is where the deposit
        // drops favourites from its choice.
        list->callBackDetailInit();
        EXPECT_EQ(list->getSelection().searchPush(chosen), deposit ? 0 : 1)
            << "the deposit lets go of a favourite; the take-out keeps its choice";
    }
}

TEST_F(EquipRepositoryMoveScreensServerTest, AnItemInASavedOutfitAsksWhetherTheOutfitGoesOrThePartComesOff)
{
    // The spear holds a saved outfit's hair front, the steel sword its weapon.
    AvatarFopperySave::getInstance()->setData(json(R"({"foppery_save_data": {
        "0": {"slot_id": 1, "u_id_list": "14:0:0:0:0:0:0:13"}}})"));
    EquipRepositoryMoveListScene* list = show(true);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->caveatFor(14), 7) << "storing it deletes the outfit";
    EXPECT_EQ(list->caveatFor(13), 6) << "the part comes off the outfit";
    EXPECT_EQ(list->caveatFor(16), EquipReleaseCheck::kNone);
}

} // namespace
