// The common header: its return button and back key, the right-side items
// and counters, and the disabling touch blocker.

#include "ui/KitTest.h"

#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"

#include "reward/data/UserItem.h"

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Counter = HeaderTitle::Counter;

// A record as a feature would carry it with its notification.
struct CarriedRecord {
    std::int32_t value;
};

// Sounds and callbacks land in one log: a button's sound as "se " plus its path, a test's callback
// as its own word. Comparing the whole log therefore also checks their order.
class HeaderTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The start-up wiring installs the avatar's sources, which read real
        // avatar models; these tests carry records of their own. The ticket
        // counter keeps the owned items that the start-up wires in.
        clearCounterSources();
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [this] {
            log.push_back("lobby");
            return engine::Scene::create();
        });
    }
    void TearDown() override
    {
        // The table is static and outlives the test, while the builders capture the fixture or a
        // test's local variable. Both entries are reset whether or not the test set them.
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        SceneTable::setBuilder(SceneTable::Screen::PointBuyList, nullptr);
        clearCounterSources();
        // The counters test fills this singleton with an owned item; dropping it keeps that amount
        // out of the tests that follow.
        UserItem::delInstance();
        KitTest::TearDown();
    }

    static void clearCounterSources()
    {
        // An empty source makes a counter show 0, as the stone counter does in the counters test.
        for (Counter counter : { Counter::Point, Counter::Money, Counter::RecyclePt, Counter::FriendCoin,
                 Counter::GuildCoin, Counter::GuildUserPoint, Counter::PartnerCoin, Counter::PartnerUserPoint })
            HeaderTitle::setCounterSource(counter, {});
    }

    HeaderEx* place(HeaderEx* header)
    {
        // Places the header half its height below 568, in the middle of a width of 320; a height
        // of 33.5 gives y = 551.25.
        header->setPosition(160, 568 - header->getContentSize().height / 2);
        scene->addChild(header);
        step();
        return header;
    }
    // Finds an entry at any position and any number of times. Where order or count matters, the
    // tests compare the whole log instead.
    bool heard(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
    // The lobby is built only in the course of a fade. A check that it was not reached needs this
    // wait too, or it would pass merely for being early.
    void fadeOver() { step(50); }
    static std::string textOf(engine::Node* counter, int outer, int text)
    {
        auto* widget = dynamic_cast<engine::ui::Text*>(engine::layout::getChildByTagPath(counter, { outer, text }));
        return widget ? widget->getString() : "<none>";
    }
    static void notify(const std::string& name, void* record)
    {
        // The listeners have run when dispatchEvent returns, so the event and its record may live
        // on the caller's stack. The record travels as void*, so its type has to be the one the
        // listener was built for.
        engine::EventCustom event(name, record);
        director()->getEventDispatcher()->dispatchEvent(&event);
    }
};

TEST_F(HeaderTest, TheBackKeyFadesToTheLobbyEvenWithoutAButton)
{
    struct Case {
        const char* name;
        HeaderEx* (*make)();
    };
    // Neither header is given a return callback, which leaves the lobby as the back key's target.
    const std::vector<Case> cases {
        { "title only", [] { return HeaderEx::create("タイトル"); } },
        { "masked close", [] { return HeaderEx::createCloseMask("タイトル"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round ended in the lobby, so each case starts a scene of its own, with a
        // log that no longer holds the earlier "lobby".
        scene = runScene();
        log.clear();
        HeaderEx* header = place(c.make());
        HeaderTitle* bar = header->getHeaderTitle();
        engine::Node* button = bar->getReturn();
        if (button) {
            // Masked: it shows, under its mask, and does nothing.
            EXPECT_EQ(button->getChildrenCount(), 1u);
            tap(centreOf(button));
            fadeOver();
            EXPECT_FALSE(heard("lobby"));
        }
        backKey();
        EXPECT_TRUE(heard("se Se/General/ButtonReturn.ogg"));
        fadeOver();
        EXPECT_TRUE(heard("lobby"));
    }
}

TEST_F(HeaderTest, TheBackButtonRunsTheCallbackAndTheBackKeyAsksThePredicateFirst)
{
    bool allowed = false;
    HeaderEx* header = place(HeaderEx::create("装備", [this] { log.push_back("return"); }));
    HeaderTitle* bar = header->getHeaderTitle();
    // The predicate captures the flag by reference, so changing allowed later changes its answer
    // without setting it again.
    bar->setIsCallback([&allowed] { return allowed; });

    backKey();
    step();
    // The streamed part is evaluated only when the expectation fails, and then the log has a first
    // entry to show.
    EXPECT_TRUE(log.empty()) << log.front();

    // The predicate still says no here, yet the tap goes through: it guards the back key, not the
    // button.
    tap(centreOf(bar->getReturn()));
    EXPECT_EQ(log, std::vector<std::string>({ "se Se/General/ButtonReturn.ogg", "return" }));

    log.clear();
    allowed = true;
    backKey();
    EXPECT_EQ(log, std::vector<std::string>({ "se Se/General/ButtonReturn.ogg", "return" }));
    // The callback takes the place of the way to the lobby, so even after a full fade no lobby may
    // have been built.
    fadeOver();
    EXPECT_FALSE(heard("lobby"));
}

TEST_F(HeaderTest, ItemsFillTheBarFromTheRightFivePointsApart)
{
    HeaderEx* header = place(HeaderEx::create("ショップ", [] {}));
    HeaderTitle* bar = header->getHeaderTitle();
    engine::Node* base = bar->getBase();
    EXPECT_EQ(base->getContentSize(), engine::Size(320, 33.5f));
    EXPECT_EQ(bar->getContentSize(), base->getContentSize());
    EXPECT_EQ(header->getLocalZOrder(), HeaderEx::kLocalZ);

    engine::Node* back = bar->getReturn();
    ASSERT_NE(back, nullptr);
    // The button's right edge is 5 points inside the bar: a width of 40 would put its centre at
    // 320 - 20 - 5 = 295.
    EXPECT_EQ(back->getPositionX(), 320 - back->getContentSize().width / 2 - 5);
    // A braced list is evaluated from left to right, so the order written here is the order in
    // which the items are added.
    std::vector<engine::Node*> row { back, bar->addMoney(), bar->addRecyclePt(), bar->addFriendCoin() };
    for (std::size_t i = 1; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        // Left edge of the earlier item minus right edge of the next, since the row grows
        // leftwards. With centres 295 and 240 and widths 40 and 60 that is 275 - 270 = 5.
        const float gap = (row[i - 1]->getPositionX() - row[i - 1]->getContentSize().width / 2)
            - (row[i]->getPositionX() + row[i]->getContentSize().width / 2);
        EXPECT_FLOAT_EQ(gap, 5);
        EXPECT_EQ(row[i]->getPositionY(), back->getPositionY());
    }

    bar->addSortItem("レア度", 7, [] {});
    bar->addItem("一括", [] {});
    // Six items are in the bar by now; removing leaves the return button alone.
    bar->removeItem();
    ASSERT_EQ(bar->getItemCount(), 1u);
    EXPECT_EQ(bar->getItem(0), back);
    // The place for the next item has to go back as well: the ticket counter lands directly beside
    // the return button, as if the removed items had never been there.
    engine::Node* next = bar->addGachaTicket();
    EXPECT_FLOAT_EQ(next->getPositionX() + next->getContentSize().width / 2,
        back->getPositionX() - back->getContentSize().width / 2 - 5);
    EXPECT_EQ(next->getParent(), base);
}

TEST_F(HeaderTest, CountersShowTheirSourceAndFollowTheCarriedRecord)
{
    static constexpr TypedEvent<CarriedRecord> kAvatarEvent { "updateModelAvatarData" };
    static constexpr TypedEvent<CarriedRecord> kGuildEvent { "updateModelUserGuildData" };
    const auto value = [](const CarriedRecord& record) { return record.value; };
    // A source has two halves: the getter supplies the text a new counter starts with, and the
    // follower takes later values out of the record an event carries.
    HeaderTitle::setCounterSource(Counter::Money, { [] { return 1200; }, HeaderTitle::following<CarriedRecord>(kAvatarEvent, value) });
    HeaderTitle::setCounterSource(Counter::GuildCoin, { [] { return -3; }, HeaderTitle::following<CarriedRecord>(kGuildEvent, value) });
    HeaderEx* header = place(HeaderEx::create("ギルド", [] {}));
    HeaderTitle* bar = header->getHeaderTitle();
    engine::Node* money = bar->addMoney();
    engine::Node* guild = bar->addGuildCoin();
    engine::Node* stones = bar->addPoint(); // no source: 0
    // The chip counter is handed its number directly instead of asking a source.
    engine::Node* chips = bar->addEventChip(42);
    EXPECT_EQ(textOf(money, 1, 2), "1200");
    EXPECT_EQ(textOf(guild, 1, 2), "-3");
    EXPECT_EQ(textOf(stones, 185, 187), "0");
    EXPECT_EQ(textOf(chips, 1, 2), "42");
    // The half-width sums for edges and gaps in these tests hold only for items anchored at their
    // centre.
    EXPECT_EQ(money->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    CarriedRecord avatar { 987654 };
    notify("updateModelAvatarData", &avatar);
    // The getter would still answer 1200, so this text can only come from the record.
    EXPECT_EQ(textOf(money, 1, 2), "987654");
    EXPECT_EQ(textOf(guild, 1, 2), "-3");
    EXPECT_EQ(textOf(stones, 185, 187), "0"); // nothing reads the record for it

    // A notification without its record leaves the text.
    notify("updateModelAvatarData", nullptr);
    notify("updateModelUserGuildData", nullptr);
    EXPECT_EQ(textOf(money, 1, 2), "987654");
    // The empty notification must not have cost the counter its listener: the next one with a
    // record is followed again.
    CarriedRecord coins { 55 };
    notify("updateModelUserGuildData", &coins);
    EXPECT_EQ(textOf(guild, 1, 2), "55");

    // A reload drops the counters and their listeners with the old bar.
    header->reload();
    step();
    // The title is fetched anew because the reload replaced the bar; the earlier bar and counter
    // pointers must not be used from here on.
    EXPECT_EQ(header->getHeaderTitle()->getItemCount(), 1u);
    // No expectation follows. A listener left over from the old bar would be called here and write
    // to a text that is gone.
    notify("updateModelAvatarData", &avatar);

    // The ticket counter reads the owned items the start-up wires in.
    UserItem::getInstance()->setAllData(
        { { "0", Variant(VariantMap { { "item_id", Variant(5) }, { "num", Variant(3) } }) } });
    EXPECT_EQ(textOf(header->getHeaderTitle()->addGachaTicket(), 190, 192), "3");

    engine::Node* free = HeaderTitle::getHeaderMenuGuildCoinNode();
    // A new counter starts from the getter's -3, not from the 55 that an event carried to an
    // earlier one.
    EXPECT_EQ(textOf(free, 1, 2), "-3");
    EXPECT_EQ(free->getParent(), nullptr);
}

TEST_F(HeaderTest, TheStoneCounterButtonPushesThePurchaseList)
{
    engine::Scene* list = nullptr;
    // Keeping the scene it builds lets the test check both that the builder ran and that this very
    // scene is the running one.
    SceneTable::setBuilder(SceneTable::Screen::PointBuyList, [&list] { return list = engine::Scene::create(); });
    HeaderEx* header = place(HeaderEx::create("ガチャ", [] {}));
    engine::Node* counter = header->getHeaderTitle()->addPoint();
    auto* button = dynamic_cast<engine::ui::Button*>(engine::layout::getChildByTagPath(counter, { 185, 146 }));
    ASSERT_NE(button, nullptr);
    step();
    tap(centreOf(button));
    step();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(director()->getRunningScene(), list);
    EXPECT_TRUE(heard("se Se/General/ButtonSelect.ogg"));
}

TEST_F(HeaderTest, ADisabledBarSwallowsTapsUntilEnabledAgain)
{
    HeaderEx* header = place(HeaderEx::create("フレンド", [this] { log.push_back("return"); }));
    engine::Node* back = header->getHeaderTitle()->getReturn();
    header->setEnable(false);
    tap(centreOf(back));
    EXPECT_FALSE(heard("return"));
    // The bar is disabled through one setter and enabled through the other, so both have to act on
    // the same state.
    header->setHeaderEnable(true);
    tap(centreOf(back));
    EXPECT_TRUE(heard("return"));
}

// A bar that takes no taps shows it: its items are grey, their captions
// with them, and each gets its own colour back.
TEST_F(HeaderTest, ADisabledBarIsDrawnGreyAndGetsItsColoursBack)
{
    HeaderEx* header = place(HeaderEx::create("フレンド", [this] { log.push_back("return"); }));
    HeaderTitle* bar = header->getHeaderTitle();
    engine::Node* back = bar->getReturn();
    engine::Node* plate = bar->addItem("並び替え", [this] { log.push_back("sort"); });
    // A tint other than white shows whether the plate gets back its own colour or just a default
    // one.
    plate->setColor(engine::Color3B(200, 220, 255));
    engine::Label* caption = nullptr;
    for (engine::Node* child : plate->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child))
            caption = label;
    ASSERT_NE(caption, nullptr);
    const engine::Color3B titleColour = engine::Color3B::WHITE;

    header->setEnable(false);
    // The displayed colour is what is drawn, parents' influence included. The plate must be
    // exactly grey, not grey mixed with its tint.
    EXPECT_EQ(back->getDisplayedColor(), NamedColor::GRAY);
    EXPECT_EQ(plate->getDisplayedColor(), NamedColor::GRAY);
    EXPECT_EQ(caption->getDisplayedColor(), NamedColor::GRAY);
    // An item added meanwhile is as inert as the others, and looks it.
    engine::Node* late = bar->addItem(engine::Sprite::create(), [this] { log.push_back("late"); });
    EXPECT_EQ(late->getDisplayedColor(), NamedColor::GRAY);
    // Disabling twice keeps the colours to give back.
    header->setEnable(false);

    header->setEnable(true);
    EXPECT_EQ(back->getDisplayedColor(), engine::Color3B::WHITE);
    EXPECT_EQ(plate->getColor(), engine::Color3B(200, 220, 255));
    // Were cascading left on, the plate's tint would reach the caption, which has to be drawn
    // white again.
    EXPECT_FALSE(plate->isCascadeColorEnabled());
    EXPECT_EQ(caption->getDisplayedColor(), titleColour);
    // This item was never seen enabled, so the colour to give back is the one it had when it was
    // added.
    EXPECT_EQ(late->getDisplayedColor(), engine::Color3B::WHITE);
    tap(centreOf(back));
    EXPECT_TRUE(heard("return"));
}

} // namespace
