// The trade popups: a sold-out line only says so; points short of the price
// show the shortfall; points equal to the price offer the trade with 0
// after it; the end popup opens the trade screen afresh on the same tab and
// return point, or the lobby while there is none.

#include "ui/PackageScreenTest.h"

#include "event/screens/RunningPopup.h"

#include "event/data/SpecialEventData.h"
#include "event/data/SpecialEventRaidTradeData.h"
#include "event/screens/SpecialEventScreens.h"
#include "event/screens/SpecialEventTradePopups.h"

#include "ui/MyScene.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Scene.h"

#include <optional>
#include <utility>

namespace {

using event_screens_test::runningPopup;

// Builds a trade record straight from a map. `levels` reads as trades left, then price: "1:150" is
// one trade at 150 points, "0:50" is used up. Callers pass line(...).get(); the temporary RefPtr
// lasts to the end of the full expression, so the record is held while the popup is made and
// pushed.
engine::RefPtr<MasterSpecialEventRaidTradeDataBase> line(const char* levels)
{
    return engine::RefPtr<MasterSpecialEventRaidTradeDataBase>(MasterSpecialEventRaidTradeDataBase::create(
        VariantMap { { "special_event_trade_id", 11 }, { "trade_kind", 1 }, { "trade_data", levels },
            { "reward_data", VariantMap { { "reward_id", 3 }, { "reward_u_id", 1 }, { "reward_name", "回復薬" } } } },
        nullptr));
}

class SpecialEventTradePopupsTest : public uitest::PackageScreenTest {
protected:
    void SetUp() override
    {
        PackageScreenTest::SetUp();
        // The openers are reached through static calls, so the set found here is kept whole for
        // TearDown to put back.
        m_saved = SpecialEventScreens::getOpeners();
        const VariantMap raid { { "event_data", VariantMap { { "special_event_id", 7 }, { "quest_kind", 9 } } },
            { "user_special_event_data", VariantMap { { "point", 100 } } } };
        // The 100 points are the balance that the cases' prices of 150 and 100 are held against.
        SpecialEventData::getInstance()->setList(VariantMap { { "raid_data", raid } });
        ASSERT_TRUE(SpecialEventData::getInstance()->getOpenEventKindData());
    }
    void TearDown() override
    {
        // The end popup's test installs an opener that captures its locals by reference, so it
        // must be replaced once that test's body is over.
        SpecialEventScreens::setOpeners(m_saved);
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        SpecialEventData::delInstance();
        PackageScreenTest::TearDown();
    }

    SpecialEventOpeners m_saved;
};

TEST_F(SpecialEventTradePopupsTest, TheCheckSaysWhyOrOffersTheTrade)
{
    struct Case {
        const char* name;
        const char* levels;
        const char* shown;
        // The balance after the trade, 100 - 100 = 0 for the last case; null where no trade is
        // offered, which also skips the stock label check.
        const char* after;
    };
    const Case cases[] = {
        { "sold out at the last level", "0:50", SpecialEventTradeCheckPopup::kSoldOutText, nullptr },
        { "points short of the price", "1:150", "イベントPTが不足しています", nullptr },
        { "points equal to the price", "1:100", "交換してよろしいですか？", "0" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        director()->pushScene(SpecialEventTradeCheckPopup::scene(line(test.levels).get(), 1, 0));
        step(2);
        auto* popup = runningPopup<SpecialEventTradeCheckPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_NE(findLabel(popup, test.shown), nullptr);
        if (test.after) {
            EXPECT_NE(findLabel(popup, "あと1回交換できます"), nullptr);
            EXPECT_NE(findLabel(popup, test.after), nullptr);
        }
        // Drops this case's popup so that the next one isn't stacked on top of it.
        director()->popToRootScene();
        step(2);
    }
}

TEST_F(SpecialEventTradePopupsTest, TheEndPopupOpensTheTradeScreenAfreshOnTheSameTab)
{
    // Stays empty until the opener runs, which tells an opener that was not called from one called
    // with the wrong values.
    std::optional<std::pair<int, int>> opened;
    engine::Scene* trade = nullptr;
    SpecialEventOpeners openers = m_saved;
    openers.tradeScreen = [&](std::uint8_t tradeKind, std::uint8_t sceneKind) {
        opened = std::make_pair(int { tradeKind }, int { sceneKind });
        trade = engine::Scene::create();
        return trade;
    };
    SpecialEventScreens::setOpeners(openers);
    UserSpecialEventRaidTradeData::writePresentData(1);
    // A plain scene below the popup, so that the depth of 1 checked at the end means the whole
    // stack gave way to the trade screen.
    director()->pushScene(engine::Scene::create());
    // 2 and 1 differ on purpose of the check below: swapped arguments would not compare equal.
    director()->pushScene(SpecialEventTradePopupEnd::scene(line("1:100").get(), 2, 1));
    step(2);
    auto* popup = runningPopup<SpecialEventTradePopupEnd>();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(findLabel(popup, "交換しました"), nullptr);
    popup->callBackClose();
    step(2);
    ASSERT_TRUE(opened);
    EXPECT_EQ(*opened, std::make_pair(2, 1));
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    EXPECT_EQ(director()->getRunningScene(), trade);
}

} // namespace
