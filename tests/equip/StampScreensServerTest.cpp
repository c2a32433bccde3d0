// The equipment card's screens: what a line says and which cells it shows,
// the cell list's where text, rows and marks, the owned count that a sort
// leaves alone, the line detail, and a placement and a removal through the
// stand-in server, each ending on a fresh card screen.

#include "equip/EquipScreensTestEnv.h"

#include "equip/data/UserEquipmentManager.h"
#include "equip/requests/EquipStampChangeConnent.h"
#include "equip/screens/EquipReleaseCheckPopup.h"
#include "equip/screens/EquipScreenParts.h"
#include "outfit/data/EquipStampData.h"
#include "outfit/data/EquipStampRules.h"
#include "outfit/data/UserEquipStamp.h"
#include "outfit/screens/StampPopups.h"
#include "outfit/screens/StampSelectScene.h"
#include "outfit/screens/StampTopScene.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// Gives each test one card's conditions and six items. The screen tests then set the card with
// place(), open a scene with show() and drive it by calling its callbacks directly instead of
// pressing buttons. A callback that changes the scene is followed by step() or waitFor() before
// runningName() is read.
class StampScreensServerTest : public equiptest::EquipScreensTestEnv {
protected:
    void SetUp() override
    {
        EquipScreensTestEnv::SetUp();
        // Card 1: line n's cells take swords of rarity 1 from level 1 (cell 1), any weapon (cell 2),
        // clothes (3), rings (4) and rarity 3 (5).
        VariantMap master;
        for (int line = 1; line <= 5; ++line) {
            VariantMap row { { "stamp_card_id", 1 }, { "line", line },
                { "ability_detail", line == 2 ? std::string() : "攻撃+" + std::to_string(line) } };
            const int kinds[] = { 1, 1, 2, 3, 1 };
            const int subs[] = { 1, 0, 4, 1, 0 };
            const int rares[] = { 0, 0, 0, 0, 3 };
            for (int cell = 1; cell <= 5; ++cell) {
                // The keys count cells from 1 and the arrays from 0. Cell 3 therefore takes index
                // 2: equip kind 2, sub-kind 4, rarity 0.
                row["conditions_equip_kind_" + std::to_string(cell)] = kinds[cell - 1];
                row["conditions_kind_" + std::to_string(cell)] = subs[cell - 1];
                row["conditions_rarity_" + std::to_string(cell)] = rares[cell - 1];
                row["conditions_lv_" + std::to_string(cell)] = 1;
            }
            master[std::to_string(line)] = row;
        }
        ASSERT_TRUE(EquipStampData::writeData(master));
        // Two swords (11, 13), a spear (14), two clothes (12, 16) and a ring (15). The counts
        // expected further down rest on this list: cell 1 finds the 2 swords, cell 2 finds 3
        // weapons, and the owned label reads 6. A new item here changes those numbers.
        ASSERT_TRUE(EquipmentData::writeUserEquipment(json(R"({
            "0": {"u_id": 11, "equip_kind": 1, "kind": 1, "rare_id": 0, "lv": 5, "name": "銅の剣"},
            "1": {"u_id": 13, "equip_kind": 1, "kind": 1, "rare_id": 0, "lv": 1, "name": "鋼の剣"},
            "2": {"u_id": 14, "equip_kind": 1, "kind": 2, "rare_id": 0, "lv": 1, "name": "鉄の槍"},
            "3": {"u_id": 12, "equip_kind": 2, "kind": 1, "rare_id": 0, "lv": 5, "name": "旅人の服"},
            "4": {"u_id": 16, "equip_kind": 2, "kind": 1, "rare_id": 0, "lv": 1, "name": "革の鎧"},
            "5": {"u_id": 15, "equip_kind": 3, "kind": 1, "rare_id": 0, "lv": 1, "name": "銀の指輪"}})")));
        // By default the tour counts as done, so the back button works, and the card has no line
        // rows. Tests that need something else call tourDone() or place() again themselves.
        tourDone(true);
        place({});
    }

    void TearDown() override
    {
        // The placed card lives in a singleton and would carry over into the next test.
        UserEquipStamp::delInstance();
        // The opener that a test installs captures one of its local variables by reference, so it
        // must not stay installed once that test has returned.
        EquipScreenParts::setSortMenuOpener({});
        EquipScreensTestEnv::TearDown();
    }

    static void tourDone(bool done)
    {
        // Overwrites the whole flag value: done sets the stamp tour's flag alone, not done clears
        // them all.
        const std::int64_t tours = done ? DefineUtil::getDefine().DEF_TUTORIAL_EACH_EQUIP_STAMP13 : 0;
        // A failing ASSERT leaves just this helper, not the calling test, which then runs on with
        // the old flags.
        ASSERT_TRUE(UserTutorialData::writeData(VariantMap { { "tutorial_each_flg", tours } }));
    }

    // Lines of card 1, each its five uids.
    static void place(const std::vector<std::vector<int>>& lines)
    {
        // A line that isn't passed gets no row at all, which is not the same as a row of zeros:
        // without a row the line is locked, while a row of five zeros is an open line with empty
        // cells.
        VariantMap rows;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            VariantMap row { { "stamp_card_id", 1 }, { "line", static_cast<int>(i + 1) } };
            for (std::size_t c = 0; c < lines[i].size(); ++c)
                row["slot_u_id_" + std::to_string(c + 1)] = lines[i][c];
            rows[std::to_string(i)] = row;
        }
        UserEquipStamp::getInstance()->setAllData(rows);
    }

    // Makes the scene the root, lets it run two steps and returns its T child. The result can be
    // null, so callers assert it before use. Pointers from an earlier show() belong to the
    // replaced scene and have to be fetched again.
    template <class T> T* show(MyScene* scene)
    {
        EXPECT_TRUE(scene);
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->replaceRootScene(scene);
        step(2);
        return childOf<T>(scene);
    }

    static std::string runningName()
    {
        // Gives an empty name when no scene is running or the running one isn't a MyScene, so a
        // waitFor() that polls the name just goes on waiting.
        auto* scene = dynamic_cast<MyScene*>(engine::Director::getInstance()->getRunningScene());
        return scene ? scene->getName() : std::string();
    }

    static std::string lineText(StampTopScene* top, std::uint8_t line)
    {
        auto* text = dynamic_cast<engine::ui::Text*>(top->linePanel(line)->getChildByTag(StampTopScene::kTextTag));
        return text ? text->getString() : "(none)";
    }
};

TEST_F(StampScreensServerTest, TheRulesOfALineItsCellsWhereTextPresetAndRows)
{
    EXPECT_EQ(EquipStampRules::lineText(1, false, "x"), "0列目を揃えると解放されます");
    EXPECT_EQ(EquipStampRules::lineText(3, false, "x"), "2列目を揃えると解放されます");
    EXPECT_EQ(EquipStampRules::lineText(3, true, "攻撃+3"), "攻撃+3");
    EXPECT_EQ(EquipStampRules::unlockRule(1), "初期解放");
    EXPECT_EQ(EquipStampRules::unlockRule(3), "2列目を揃えると解放");
    const EquipStampConditionsData line = EquipStampData::getEquipStampConditionsData(1, 1);
    // Cells 1 and 4 have sub-kind 1 and get the closing kind condition. The comparison is on exact
    // text, so the order of the conditions counts too.
    const std::pair<std::uint8_t, const char*> wheres[] = {
        { 1, "equip_kind = 1 and rare_id = 0 and lv >= 1 and kind = 1" },
        { 2, "equip_kind = 1 and rare_id = 0 and lv >= 1" }, // a weapon of any kind
        { 3, "equip_kind = 2 and rare_id = 0 and lv >= 1" }, // clothes ignore their sub-kind
        { 4, "equip_kind = 3 and rare_id = 0 and lv >= 1 and kind = 1" },
    };
    // The cell is a std::uint8_t, which a stream prints as a character. The cast makes the failure
    // message show the number.
    for (const auto& [cell, where] : wheres)
        EXPECT_EQ(EquipStampRules::conditionWhere(line, cell), where) << int(cell);
    // The last argument, 7, comes back for cell 2 alone, the weapon cell without a sub-kind. The
    // other three cells have a preset of their own and ignore it.
    const std::pair<std::uint8_t, std::uint8_t> presets[] = { { 1, 1 }, { 2, 7 }, { 3, 10 }, { 4, 11 } };
    for (const auto& [cell, preset] : presets)
        EXPECT_EQ(EquipStampRules::presetKind(line, cell, 7), preset) << int(cell);
    EXPECT_EQ(EquipStampRules::rowCount(0, false), 0u);
    EXPECT_EQ(EquipStampRules::rowCount(0, true), 1u);
    // The remove cell takes one place of a row of five: 6 items and the remove cell make 7 cells,
    // hence 2 rows.
    EXPECT_EQ(EquipStampRules::rowCount(6, true), 2u);
    const EquipStampRules::RowPage first = EquipStampRules::rowPage(0, true);
    EXPECT_TRUE(first.removeCell);
    EXPECT_EQ(first.offset, 0u);
    EXPECT_EQ(first.count, 4u);
    EXPECT_EQ(first.firstX, 98);
    const EquipStampRules::RowPage second = EquipStampRules::rowPage(1, true);
    // Row 0 holds the remove cell and items 0 to 3, so row 1 starts at item 1 * 5 - 1 = 4. Without
    // the remove cell it starts at 5, as the check after this one shows.
    EXPECT_EQ(second.offset, 4u) << "the fifth and sixth items";
    EXPECT_EQ(EquipStampRules::rowPage(1, false).offset, 5u);
}

TEST_F(StampScreensServerTest, AnEmptyCardShowsFiveCoveredLinesAndAFullLineItsPinkPanel)
{
    place({});
    StampTopScene* top = show<StampTopScene>(StampTopScene::scene());
    ASSERT_TRUE(top);
    for (std::uint8_t line = 1; line <= 5; ++line) {
        engine::Node* panel = top->linePanel(line);
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->getChildByTag(StampTopScene::kCoverTag)) << int(line);
        EXPECT_FALSE(panel->getChildByTag(1)) << "a locked line shows no cells";
    }
    EXPECT_EQ(lineText(top, 1), "0列目を揃えると解放されます");

    place({ { 11, 13, 12, 15, 14 }, { 13, 14, 16, 15, 0 } });
    top = show<StampTopScene>(StampTopScene::scene());
    ASSERT_TRUE(top);
    auto* full = dynamic_cast<engine::ui::ImageView*>(top->linePanel(1));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->getRenderFile(), StampTopScene::kCompletePanel);
    EXPECT_EQ(lineText(top, 1), "攻撃+1");
    auto* four = dynamic_cast<engine::ui::ImageView*>(top->linePanel(2));
    // Four cells open the line but don't complete it: the cover is gone, the pink panel isn't used
    // yet.
    EXPECT_NE(four->getRenderFile(), StampTopScene::kCompletePanel);
    EXPECT_EQ(lineText(top, 2), "") << "an empty bonus";
    EXPECT_FALSE(top->linePanel(2)->getChildByTag(StampTopScene::kCoverTag));
    engine::Node* emptyCell = top->linePanel(2)->getChildByTag(5);
    ASSERT_TRUE(emptyCell);
    EXPECT_TRUE(emptyCell->getChildByName("Button")) << "the plus button of the empty cell";
    EXPECT_FALSE(top->linePanel(2)->getChildByTag(1)->getChildByName("Button"));
    EXPECT_TRUE(top->linePanel(3)->getChildByTag(StampTopScene::kCoverTag));
}

TEST_F(StampScreensServerTest, TheBackButtonWaitsForTheTour)
{
    // The same screen object is used before and after the flag changes, so callbackReturn() has to
    // read the flag at the moment of the press and not when the card is built.
    tourDone(false);
    StampTopScene* top = show<StampTopScene>(StampTopScene::scene());
    ASSERT_TRUE(top);
    top->callbackReturn();
    step(2);
    EXPECT_EQ(runningName(), "StampTopScene");
    tourDone(true);
    top->callbackReturn();
    step(2);
    EXPECT_EQ(runningName(), "EquipTopScene");
}

TEST_F(StampScreensServerTest, TheFirstVisitTalksThroughTheCardAndItsReportOpensTheWayBack)
{
    tourDone(false);
    StampTopScene* top = show<StampTopScene>(StampTopScene::scene());
    ASSERT_TRUE(top);
    ASSERT_TRUE(waitFor([top] { return top->isTouring(); })) << "the texts arrive and the tour starts";
    EXPECT_TRUE(top->getChildByName(StampTopScene::kLockKeyName)) << "the back key is taken";
    // Ends the tour directly. tourDone(true) isn't called in this test, so the way back at the end
    // can only open through what ending the tour does.
    top->tutorialEnd();
    ASSERT_TRUE(waitFor([top] { return !top->isTouring(); }));
    EXPECT_FALSE(top->getChildByName(StampTopScene::kLockKeyName));
    EXPECT_FALSE(postedParams("tutorial/tutorial_each_update_common.php").empty());
    top->callbackReturn();
    step(2);
    EXPECT_EQ(runningName(), "EquipTopScene");
}

TEST_F(StampScreensServerTest, TheDetailOfEveryLineOpensWithItsRule)
{
    StampTopScene* top = show<StampTopScene>(StampTopScene::scene());
    ASSERT_TRUE(top);
    const std::pair<std::uint8_t, const char*> rules[] = { { 1, "初期解放" }, { 3, "2列目を揃えると解放" } };
    for (const auto& [line, rule] : rules) {
        top->callBackDetailScene(line);
        step(2);
        ASSERT_EQ(runningName(), "StampDetailScene") << "a locked line opens too";
        auto* shown = dynamic_cast<engine::Label*>(engine::layout::findNodeByName(runningScene(), "rule"));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->getString(), rule);
        auto* title = dynamic_cast<engine::Label*>(engine::layout::findNodeByName(runningScene(), "title"));
        EXPECT_EQ(title->getString(), "[" + std::to_string(line) + "列目]");
        // The detail lies on top of the card. Popping it brings the same card back, and the next
        // round calls that card again.
        engine::Director::getInstance()->popScene();
        step(3);
    }
}

TEST_F(StampScreensServerTest, AFilledCellListsTheRemoveCellAndItsOwnItemDimmedAndASortKeepsTheOwnedCount)
{
    place({ { 13, 0, 0, 0, 0 } });
    std::uint8_t* changed = nullptr;
    // Replaces the sort menu with an empty scene and keeps the flag pointer the list hands over,
    // so that the test can answer in the menu's place.
    EquipScreenParts::setSortMenuOpener([&changed](engine::Node*, std::uint8_t, std::uint8_t* flag, std::int8_t) {
        changed = flag;
        return MyScene::create();
    });
    StampSelectScene* list = show<StampSelectScene>(StampSelectScene::scene(1, 1, 1));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getNowWhere(), UserEquipmentManager::makeWhereStringWrap(UserEquipmentManager::Equipment)
            + " and equip_kind = 1 and rare_id = 0 and lv >= 1 and kind = 1");
    // The spear is a weapon too, but its sub-kind 2 fails the cell's condition.
    EXPECT_EQ(list->getItemCount(), 2) << "the two swords";
    EXPECT_EQ(list->getPresetKind(), 1);
    // Two items and the remove cell are 3 cells, which fit into one row.
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 1);
    engine::ui::TableViewCell* row = list->tableCellAtIndex(list->getTable(), 0);
    EXPECT_TRUE(row->getChildByName("remove"));
    EXPECT_TRUE(list->isBlocked(13)) << "the cell's own item";
    EXPECT_TRUE(list->isBlocked(11)) << "the main weapon";
    EXPECT_EQ(list->markOf(13), 255);
    EXPECT_EQ(list->markOf(11), 1);
    const std::string owned = list->getOwnedLabel()->getString();
    // The label counts all 6 owned items, not the 2 listed ones. rfind() from position 0 tests the
    // beginning alone, which leaves the limit after the slash open.
    EXPECT_EQ(owned.rfind("所持数[6/", 0), 0u) << owned;
    list->sortCallback();
    // The flag is set through the pointer before the pop, so the list finds it when it comes back.
    ASSERT_TRUE(changed);
    *changed = 1;
    engine::Director::getInstance()->popScene();
    step(3);
    EXPECT_EQ(list->getOwnedLabel()->getString(), owned) << "the owned count, also after a sort";
}

TEST_F(StampScreensServerTest, APlacementAndARemovalGoThroughTheServerAndRebuildTheCard)
{
    place({ { 0, 0, 0, 0, 0 } });
    StampSelectScene* list = show<StampSelectScene>(StampSelectScene::scene(1, 1, 2));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getItemCount(), 3) << "every weapon";
    // Item 14 isn't on the card yet, so its selection goes straight to the confirmation.
    list->equipSelect(14);
    step(2);
    ASSERT_EQ(runningName(), "StampSelectCheck");
    auto* check = childOf<StampSelectCheck>(runningScene());
    ASSERT_TRUE(check);
    check->selectConfirm();
    // The second press comes before any answer has been handled and must not send a second
    // request, which the empty second entry below proves.
    check->selectConfirm();
    ASSERT_TRUE(waitFor([] { return runningName() == "StampTopScene"; }));
    const VariantMap posted = postedParams(EquipStampChangeConnent::kPath);
    EXPECT_EQ(ServerResponse::getString(posted, "u_id", ""), "14");
    EXPECT_EQ(ServerResponse::getString(posted, "slot", ""), "2");
    EXPECT_TRUE(postedParams(EquipStampChangeConnent::kPath, 1).empty()) << "sent once";
    EXPECT_EQ(UserEquipStamp::getInstance()->getStampInstallationSearch(14), 2);

    // On the card now: placing it elsewhere asks first, naming its cell across the card.
    list = show<StampSelectScene>(StampSelectScene::scene(1, 1, 5));
    ASSERT_TRUE(list);
    // The uid is passed directly, so this case doesn't depend on whether cell 5 would list the
    // spear.
    list->equipSelect(14);
    step(2);
    ASSERT_EQ(runningName(), "EquipReleaseCheckPopup");
    auto* where = dynamic_cast<engine::Label*>(engine::layout::findNodeByTag(runningScene(), EquipReleaseCheckPopup::kLineTag));
    ASSERT_TRUE(where);
    EXPECT_EQ(where->getString(), "ルモスタカードの【2】番に設置されています");
    childOf<EquipReleaseCheckPopup>(runningScene())->returnScene(nullptr);
    // After a "no" the list has to be the running scene again. The extra steps would bring a late
    // confirmation to light.
    step(15);
    EXPECT_EQ(runningName(), "StampSelectScene") << "いいえ: no confirmation";

    list = show<StampSelectScene>(StampSelectScene::scene(1, 1, 2));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getCurrentUid(), 14u);
    list->removeStamp();
    step(2);
    ASSERT_EQ(runningName(), "StampRemoveScene");
    auto* remove = childOf<StampRemoveScene>(runningScene());
    ASSERT_TRUE(remove);
    remove->selectConfirm();
    ASSERT_TRUE(waitFor([] { return runningName() == "StampTopScene"; }));
    // A removal is sent as uid 0. It is the second change request, after the placement at index 0,
    // so the "no" in between sent nothing.
    EXPECT_EQ(ServerResponse::getString(postedParams(EquipStampChangeConnent::kPath, 1), "u_id", ""), "0");
    EXPECT_EQ(UserEquipStamp::getInstance()->getStampInstallationSearch(14), 0);
    StampTopScene* top = childOf<StampTopScene>(runningScene());
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->linePanel(1)->getChildByTag(2)->getChildByName("Button")) << "the plus button again";
}

} // namespace
