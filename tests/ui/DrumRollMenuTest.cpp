// The drum-roll picker: how a column lays out its keys, snaps to the band
// and confirms, and how the menu answers taps, the back key and queries.

#include "ui/KitTest.h"

#include "ui/DrumRollMenu.h"
#include "ui/MyTableViewLayer.h"
#include "ui/NamedColor.h"

#include "engine/Label.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;

// Three keys in a column whose list is 120 high: the spacers are 40 high, so
// the offsets that put the keys in the band are -80, -40 and 0.
DrumRollData threeKeys(std::int32_t drumId = 1, const std::string& nowSelect = "")
{
    DrumRollData data;
    data.drumId = drumId;
    data.nowSelect = nowSelect;
    data.list = { { "1月", 1 }, { "2月", 2 }, { "3月", 3 } };
    data.size = engine::Size(100, 140);
    data.vecKey = { "1月", "2月", "3月" };
    return data;
}

class DrumRollMenuTest : public kittest::KitTest {
protected:
    DrumRollMenu* make(const std::vector<DrumRollData>& columns)
    {
        menu = DrumRollMenu::create(engine::Size(320, 568), columns, 24);
        if (!menu)
            return nullptr;
        menu->setOnFinished([this](DrumRollMenu* m) { log.push_back("finished " + m->getSelectStr(1)); });
        menu->setOnCancel([this](DrumRollMenu*) { log.push_back("cancelled"); });
        scene->addChild(menu);
        return menu;
    }
    DrumRollMenuChild* column(std::size_t i = 0) const { return menu->getColumns()[i].get(); }
    static engine::ui::TableView* table(DrumRollMenuChild* c) { return c->getTable()->getTableView(); }
    // Long enough for the list to be sampled at rest and snapped.
    static void settle() { step(150); }
    // The key texts of the rows on show and whether each is green.
    static std::vector<std::pair<std::string, bool>> rows(DrumRollMenuChild* c)
    {
        std::vector<std::pair<std::string, bool>> out;
        for (std::int32_t i = 1; i <= 3; ++i) {
            engine::ui::TableViewCell* cell = table(c)->cellAtIndex(i);
            if (!cell)
                continue;
            engine::Node* row = cell->getChildByTag(MyTableViewLayer::kRowTag)->getChildren().front();
            auto* label = dynamic_cast<engine::Label*>(row->getChildren().front());
            out.emplace_back(label->getString(), label->getTextColor() == NamedColor::GREEN_4B);
        }
        return out;
    }

    DrumRollMenu* menu = nullptr;
};

TEST_F(DrumRollMenuTest, AColumnListsItsKeysAndStartsOnTheSelectedOne)
{
    DrumRollData data = threeKeys(1, "2月");
    data.vecKey.clear();
    data.list = { { "9", 9 }, { "10", 10 }, { "11", 11 } };
    data.nowSelect = "";
    make({ data });
    ASSERT_NE(menu, nullptr);
    DrumRollMenuChild* c = column();
    // Without a key list the keys of the map in text order: 10 before 9.
    EXPECT_EQ(c->get_vecKey(), (std::vector<std::string> { "10", "11", "9" }));
    EXPECT_EQ(c->getNowSelect(), "10");
    EXPECT_EQ(c->getNowIdx(), 0);
    EXPECT_EQ(c->getOffsets().at("10"), Vec2(0, -80));
    EXPECT_EQ(c->getOffsets().at("11"), Vec2(0, -40));
    EXPECT_EQ(c->getOffsets().at("9"), Vec2(0, 0));
    EXPECT_EQ(table(c)->getContentOffset(), Vec2(0, -80));
    // The rows on show: the spacer, then the first two keys.
    EXPECT_EQ(rows(c), (std::vector<std::pair<std::string, bool>> { { "10", true }, { "11", false } }));
    EXPECT_EQ(c->getTextHAlignment(), engine::TextHAlignment::Center);
    // The band: the list's width, one row high, on the column's centre.
    EXPECT_EQ(c->getBand()->getContentSize(), engine::Size(80, 40));
    EXPECT_EQ(centreOf(c->getBand()), centreOf(c));

    // A selected key in the middle: the list starts on it.
    menu->removeFromParent();
    make({ threeKeys(1, "3月") });
    EXPECT_EQ(column()->getNowIdx(), 2);
    EXPECT_EQ(table(column())->getContentOffset(), Vec2(0, 0));
}

TEST_F(DrumRollMenuTest, AnOffsetSnapsToTheKeyWhoseBandHoldsIt)
{
    make({ threeKeys() });
    DrumRollMenuChild* c = column();
    struct Case {
        float offset;
        const char* snapped;
        const char* selected;
        float settlesAt;
    };
    // Bands (-100, -60], (-60, -20], (-20, 20]; outside them nothing moves.
    const std::vector<Case> cases {
        { -60, "1月", "1月", -80 },
        { -50, "2月", "2月", -40 },
        { -20, "2月", "2月", -40 },
        { -10, "3月", "3月", 0 },
        { -100, "", "3月", -100 },
    };
    for (const Case& ca : cases) {
        SCOPED_TRACE(ca.offset);
        table(c)->setContentOffset(Vec2(0, ca.offset));
        c->autoSelect();
        EXPECT_EQ(c->getSnappedKey(), ca.snapped);
        EXPECT_EQ(c->getNowSelect(), ca.selected);
        step(10);
        EXPECT_FLOAT_EQ(table(c)->getContentOffset().y, ca.settlesAt);
    }
    // A snap recolours the rows.
    table(c)->setContentOffset(Vec2(0, -45));
    c->autoSelect();
    EXPECT_EQ(rows(c), (std::vector<std::pair<std::string, bool>> { { "1月", false }, { "2月", true }, { "3月", false } }));
    EXPECT_EQ(c->getNowIdx(), 1);
    // A key the column lacks changes nothing.
    c->setSelect("13月");
    EXPECT_EQ(c->getNowSelect(), "2月");
}

TEST_F(DrumRollMenuTest, TheBandConfirmsOnlyOnceTheListHasComeToRestOnTheSelection)
{
    make({ threeKeys() });
    DrumRollMenuChild* c = column();
    settle();
    // Opened on the first key: the list never moved, so nothing snapped yet.
    EXPECT_EQ(c->getSnappedKey(), "");
    tap(centreOf(c->getBand()));
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/ButtonSelect.ogg" }));
    log.clear();
    // A drag that ends between rows: the list snaps to the nearest.
    const Vec2 band = centreOf(c->getBand());
    touchBegan(1, band);
    for (int y = 0; y <= 35; y += 5) {
        touchMoved(1, band + Vec2(0, static_cast<float>(y)));
        step();
    }
    touchEnded(1, band + Vec2(0, 35));
    settle();
    EXPECT_EQ(c->getSnappedKey(), c->getNowSelect());
    EXPECT_NE(c->getNowSelect(), "1月");
    EXPECT_FLOAT_EQ(table(c)->getContentOffset().y, c->getOffsets().at(c->getNowSelect()).y);
    // The drag neither confirmed nor reached the menu.
    EXPECT_TRUE(log.empty());
    tap(centreOf(c->getBand()));
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/ButtonSelect.ogg", "finished " + c->getNowSelect() }));
    // A selection set from outside waits for a snap too.
    log.clear();
    c->setNowSelect("1月");
    tap(centreOf(c->getBand()));
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/ButtonSelect.ogg" }));
}

TEST_F(DrumRollMenuTest, OpeningOnAKeyBelowTheTopSnapsToItAndThenConfirms)
{
    make({ threeKeys(1, "2月") });
    settle();
    EXPECT_EQ(column()->getSnappedKey(), "2月");
    tap(centreOf(column()->getBand()));
    EXPECT_EQ(log.back(), "finished 2月");
}

TEST_F(DrumRollMenuTest, ATapOffTheColumnsConfirmsAndTheBackKeyCancels)
{
    make({ threeKeys(1, "2月") });
    // On the list but off the band: the list takes it.
    tap(centreOf(column()) + Vec2(0, 45));
    EXPECT_TRUE(log.empty());
    tap(Vec2(20, 20));
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/ButtonReturn.ogg", "finished 2月" }));
    log.clear();
    // The picker's handler stands above a popup frame's.
    KeyBoardBase* popup = KeyBoardBase::create(98);
    popup->setCallBackAndroidBackKey([this] { log.push_back("popup"); });
    scene->addChild(popup);
    backKey();
    EXPECT_EQ(log, (std::vector<std::string> { "cancelled" }));
}

TEST_F(DrumRollMenuTest, TheOwnerMayRemoveTheMenuFromItsCallables)
{
    make({ threeKeys(1, "2月") });
    menu->setOnCancel([](DrumRollMenu* m) { m->removeFromParent(); });
    menu->setOnFinished([](DrumRollMenu* m) { m->removeFromParent(); });
    backKey();
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "only the camera is left";
    make({ threeKeys(1, "2月") });
    menu->setOnFinished([](DrumRollMenu* m) { m->removeFromParent(); });
    settle();
    tap(centreOf(column()->getBand()));
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(DrumRollMenuTest, QueriesReadTheFirstColumnWithTheDrumId)
{
    DrumRollData months = threeKeys(2, "3月");
    DrumRollData years;
    years.drumId = 1;
    years.size = engine::Size(120, 140);
    years.list = { { "2000年", 2000 }, { "2001年", 2001 } };
    // A shown key the map lacks has no number.
    years.vecKey = { "2000年", "2001年", "不明" };
    years.nowSelect = "不明";
    make({ years, months, threeKeys(2, "1月") });
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getColumns().size(), 3u);
    EXPECT_EQ(menu->getSelectStr(2), "3月");
    EXPECT_EQ(menu->getSelectIdx(2), 2);
    EXPECT_EQ(menu->getSelectNum(2), 3);
    EXPECT_EQ(menu->getSelectStr(1), "不明");
    EXPECT_EQ(menu->getSelectNum(1), 0);
    EXPECT_EQ(menu->getSelectStr(9), "");
    EXPECT_EQ(menu->getSelectIdx(9), 0);
    EXPECT_EQ(menu->getSelectNum(9), 0);
    // Side by side, the first column on the right, the row in the middle.
    EXPECT_GT(centreOf(column(0)).x, centreOf(column(1)).x);
    EXPECT_GT(centreOf(column(1)).x, centreOf(column(2)).x);
    // 120 + 100 + 100 wide, the row centred on the 320-point menu.
    EXPECT_FLOAT_EQ(centreOf(column(0)).x, 260);
    EXPECT_FLOAT_EQ(centreOf(column(1)).x, 150);
    EXPECT_FLOAT_EQ(centreOf(column(2)).x, 50);
    EXPECT_FLOAT_EQ(centreOf(column(1)).y, 284);
}

TEST_F(DrumRollMenuTest, ColumnsWithoutKeysOrRoomAreRefused)
{
    DrumRollData empty = threeKeys();
    empty.list.clear();
    empty.vecKey.clear();
    EXPECT_EQ(DrumRollMenu::create(engine::Size(320, 568), empty, 24), nullptr);
    DrumRollData low = threeKeys();
    low.size = engine::Size(100, 59);
    EXPECT_EQ(DrumRollMenu::create(engine::Size(320, 568), low, 24), nullptr);
    low.size = engine::Size(100, 60);
    EXPECT_NE(DrumRollMenu::create(engine::Size(320, 568), low, 24), nullptr);
    // An unknown start key counts as empty: the first key.
    EXPECT_EQ(DrumRollMenu::create(engine::Size(320, 568), threeKeys(1, "13月"), 24)->getSelectStr(1), "1月");
}

} // namespace
