// The waiting room's two menus: the random boost switch (its stock, the
// countdown to the next recovery by the server clock, the remembered off
// choice) and the button bar (texts, the back key as dissolve, the ready
// look, the pulse of the start button).

#include "QuestScreenTestEnv.h"

#include "avatar/data/AvatarData.h"
#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "quest/screens/QuestStartWaitMenu.h"
#include "quest/screens/RandomBoostMenu.h"
#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/View.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quest_screen_test;

namespace {

// Set as the current avatar and used for the stored record, so the boost menus read the stock that
// storeAvatar wrote.
constexpr std::uint32_t kAvatar = 21;
// The origin of all the times below: records are stored relative to it, and the clock is moved on
// from it.
constexpr std::int64_t kNow = 1800000000;

// Gives each test a boost limit of 3 and one recovery per 600 seconds. A test stores an avatar
// record first and then opens a menu, which takes its stock from that record.
class QuestWaitMenusTest : public QuestScreenTestEnv {
protected:
    void SetUp() override
    {
        QuestScreenTestEnv::SetUp();
        DefineUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_BOOST_STOCK_MAX", 3 }, { "DEF_BOOST_RECOVERY_TIME", 600 } });
        UserData::getInstance()->setAvatarId(kAvatar);
    }
    void TearDown() override
    {
        // Dropped before the base tears down, so the avatar id does not carry over into the next
        // test.
        UserData::delInstance();
        QuestScreenTestEnv::TearDown();
    }
    static void storeAvatar(int stock, std::int64_t recoveredAt)
    {
        // The date is written as a Japan time string, not as a number. The cast to 32 bits holds
        // for times around kNow, which is below 2147483647.
        ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_id", int(kAvatar) }, { "boost_stock", stock },
            { "boost_rcvr_date",
                DateTime::format("Y-m-d H:i:s", static_cast<std::int32_t>(recoveredAt), DateTime::TimeDiff::Japan) } }));
    }
    static std::string text(RandomBoostMenu* menu, int tag)
    {
        // The tag must name a Text part, since the result of the cast is used directly.
        return dynamic_cast<engine::ui::Text*>(menu->getPart(tag))->getString();
    }
    engine::RefPtr<RandomBoostMenu> open()
    {
        engine::RefPtr<RandomBoostMenu> menu(RandomBoostMenu::create());
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
        // method returns one. After a failed create the caller gets a null pointer and decides
        // itself whether to stop.
        EXPECT_TRUE(menu);
        if (menu)
            m_scene->addChild(menu.get());
        return menu;
    }
};

TEST_F(QuestWaitMenusTest, TheBoostSwitchNeedsStockAndRemembersTheOffChoice)
{
    // Recovered at this very moment, so no time has passed that could add a stock.
    storeAvatar(0, kNow);
    engine::RefPtr<RandomBoostMenu> empty = open();
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->isOn());
    empty->randomStateChange();
    EXPECT_FALSE(empty->isOn()) << "no stock: it cannot be switched on";
    EXPECT_FALSE(empty->getPart(RandomBoostMenu::kOnButton)->isVisible());
    EXPECT_TRUE(empty->getPart(RandomBoostMenu::kOffIcon)->isVisible());
    EXPECT_EQ(empty->getPart(RandomBoostMenu::kOffButton)->getColor(), NamedColor::GRAY)
        << "a switch that cannot be switched on is drawn so";

    storeAvatar(2, kNow);
    // Starting on also shows that the refused switch on the empty menu above did not store an off
    // choice.
    engine::RefPtr<RandomBoostMenu> menu = open();
    EXPECT_TRUE(menu->isOn());
    EXPECT_EQ(menu->getPart(RandomBoostMenu::kOnButton)->getColor(), NamedColor::WHITE);
    EXPECT_EQ(text(menu.get(), RandomBoostMenu::kStockText), "2/3");
    menu->randomStateChange();
    EXPECT_FALSE(menu->isOn());
    // The choice is kept in a file, not in the menu object, which is what lets a newly created
    // menu see it.
    EXPECT_EQ(ServerResponse::getString(FileAsync::getInstance()->readValueMap(RandomBoostMenu::kFileName, true),
                  "off_start", ""),
        "1");
    EXPECT_FALSE(open()->isOn()) << "a later room starts off";
    // Switches the first menu back on, not the one opened just above. That replaces the stored off
    // choice, so the next menu starts on again.
    menu->randomStateChange();
    EXPECT_TRUE(open()->isOn());
}

TEST_F(QuestWaitMenusTest, TheStockRecoversByTheServerClock)
{
    // A full stock: no countdown.
    storeAvatar(3, kNow - 100);
    // The last recovery was 100 seconds ago, but with the stock at its limit of 3 that time is not
    // counted.
    engine::RefPtr<RandomBoostMenu> full = open();
    full->boostStockUpdate();
    EXPECT_EQ(text(full.get(), RandomBoostMenu::kTimeText), "--：--");

    // None left: the switch is greyed until a stock comes back.
    storeAvatar(0, kNow - 100);
    engine::RefPtr<RandomBoostMenu> empty = open();
    empty->boostStockUpdate();
    EXPECT_EQ(empty->getPart(RandomBoostMenu::kOffButton)->getColor(), NamedColor::GRAY);
    // 100 seconds had already passed, so 500 more complete the 600 of one recovery and the stock
    // goes from 0 to 1.
    m_clock.advance(500);
    empty->boostStockUpdate();
    EXPECT_EQ(text(empty.get(), RandomBoostMenu::kStockText), "1/3");
    EXPECT_EQ(empty->getPart(RandomBoostMenu::kOffButton)->getColor(), NamedColor::WHITE);
    // Takes back the 500 seconds. Otherwise the next record would already be 600 seconds old and
    // its menu would have no countdown left to show.
    m_clock.setNow(kNow);

    // One missing: the time to its recovery, then the stock and no countdown.
    storeAvatar(2, kNow - 100);
    engine::RefPtr<RandomBoostMenu> menu = open();
    menu->boostStockUpdate();
    // 600 - 100 leaves 500 seconds, which is 8 minutes and 20 seconds. The colon is the full-width
    // one, and the comparison is exact.
    EXPECT_EQ(text(menu.get(), RandomBoostMenu::kTimeText), "08：20");
    m_clock.advance(499);
    menu->boostStockUpdate();
    EXPECT_EQ(text(menu.get(), RandomBoostMenu::kTimeText), "00：01");
    m_clock.advance(1);
    menu->boostStockUpdate();
    EXPECT_EQ(text(menu.get(), RandomBoostMenu::kStockText), "3/3");
    // The update that fills the stock still shows a zero time; the dashes appear only with the
    // following update, hence the second call.
    EXPECT_EQ(text(menu.get(), RandomBoostMenu::kTimeText), "00：00");
    menu->boostStockUpdate();
    EXPECT_EQ(text(menu.get(), RandomBoostMenu::kTimeText), "--：--");

    // A negative time is shown as zero. Minutes are not carried into hours: 6001 is 100 * 60 + 1.
    EXPECT_EQ(RandomBoostMenu::timeText(-5), "00：00");
    EXPECT_EQ(RandomBoostMenu::timeText(6001), "100：01");
    // Without the recovery period nothing is counted (and nothing divides by zero).
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BOOST_STOCK_MAX", 3 } });
    // The clock now stands 500 seconds past kNow, so this record is 600 seconds old. With the
    // period of 600 the stock would rise to 2; without it, it stays at 1.
    storeAvatar(1, kNow - 100);
    engine::RefPtr<RandomBoostMenu> unknown = open();
    unknown->boostStockUpdate();
    EXPECT_EQ(text(unknown.get(), RandomBoostMenu::kTimeText), "--：--");
    EXPECT_EQ(text(unknown.get(), RandomBoostMenu::kStockText), "1/3");
}

TEST_F(QuestWaitMenusTest, TheBarsBackKeyDissolvesWithItsSoundAndTheStartButtonTakesTheReadyLook)
{
    int dissolves = 0;
    int starts = 0;
    // The first callback belongs to the dissolve button and the second to the start button.
    // Separate counters show that a press reaches only the intended one.
    const engine::RefPtr<QuestStartWaitMenu> menu(QuestStartWaitMenu::create(
        "解散", "戦闘開始", [&](engine::Ref*) { ++dissolves; }, [&](engine::Ref*) { ++starts; }, nullptr));
    ASSERT_TRUE(menu);
    m_scene->addChild(menu.get());
    auto label = [](engine::ui::Button* button) {
        return dynamic_cast<engine::ui::Text*>(button->getChildByTag(QuestStartWaitMenu::kTextTag))->getString();
    };
    EXPECT_EQ(label(menu->getPushDissolution()), "解散");
    EXPECT_EQ(label(menu->getPushBattleStart()), "戦闘開始");

    // Sent through the view like a real key, not by calling the menu, so the menu's own listening
    // is tested too. The steps give the event time to arrive before the count is read.
    engine::Director::getInstance()->getView()->handleKeyReleased(engine::KeyCode::Back);
    step(2);
    EXPECT_EQ(dissolves, 1);
    EXPECT_EQ(starts, 0);

    // The flag selects the look independently of the text: true gives the green button with the
    // back mark, false the blue one.
    menu->setTextStart("準備解除", true);
    engine::ui::Button* start = menu->getPushBattleStart();
    EXPECT_EQ(label(start), "準備解除");
    EXPECT_EQ(start->getNormalFile(), "Telescopic/General/ButtonThickSquareGreen.png");
    EXPECT_EQ(dynamic_cast<engine::ui::ImageView*>(start->getChildByTag(QuestStartWaitMenu::kMarkTag))->getRenderFile(),
        "Parts/General/MarkBack.png");
    menu->setTextStart("準備完了", false);
    EXPECT_EQ(start->getNormalFile(), "Telescopic/General/ButtonThickSquareBlue.png");

    menu->startBattleStartAction();
    step(15);
    // Only growth is checked, since the exact scale depends on where the pulse stands after 15
    // steps.
    EXPECT_GT(start->getScale(), 1.0f);
    menu->stopBattleStartAction();
    EXPECT_EQ(start->getNumberOfRunningActions(), 0u);
    // Stopping has to restore the scale as well as end the action, or the button would keep the
    // size it had when the pulse was cut off.
    EXPECT_FLOAT_EQ(start->getScale(), 1.0f);
}

} // namespace
