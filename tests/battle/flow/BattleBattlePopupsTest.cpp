// The retire, revival and rescue-request popups over a running battle: what
// each shows, what its answers tell the battle, and how they chain.

#include "battle/flow/BattleHelpRequestScene.h"
#include "battle/flow/BattlePauseScene.h"
#include "battle/flow/BattleRetireScene.h"
#include "battle/flow/BattleRevivalScene.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleUsefulItem.h"

#include "ui/FlexibleLayer.h"
#include "ui/KitTest.h"

#include "core/MyListener.h"
#include "data/Define.h"
#include "data/DefineBattle.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The tests put popups on the fixture's scene, step it, tap buttons by node, and compare label
// texts, the battle events collected in `heard` and the number of popups still open. SetUp loads
// the define tables and attaches a listener to the root emitter before any popup exists, so events
// land in `heard` in the order they are sent. Popups are counted against a number taken in SetUp,
// and TearDown checks that the count is back there. HeldItems supplies the stock and balances that
// decide what the revival popup offers.
constexpr int kConsumed = 3;
// SetUp stores this and kConsumed in the defines and HeldItems::make writes them into its record.
// The two sides must agree, or the item would not count as one that revives.
constexpr int kRevive = 7;
// A room whose quest_flg equals this gets the retire note about event PT, except when the question
// is asked from the pause.
constexpr int kRaidFlg = 3;

using Target = BattleHelpRequestScene::Target;

// The revive items and the two balances as the battle holds them.
class HeldItems final : public BattleUsefulItemManager {
public:
    static engine::RefPtr<HeldItems> make(int items, std::int32_t free, std::int32_t paid)
    {
        // The new object starts with a reference of its own and the RefPtr adds another, so the
        // release below leaves the RefPtr as the only owner.
        engine::RefPtr<HeldItems> held(new HeldItems(free, paid));
        held->release();
        // With zero items the map stays empty and init still runs, which gives a valid manager
        // without any revive item.
        VariantMap records;
        if (items > 0)
            records["a"] = VariantMap { { "item_id", 5 }, { "name", "フェニックス" }, { "kind", kConsumed },
                { "detail_kind", kRevive }, { "num", items }, { "img_id", 40 } };
        held->init(records);
        return held;
    }
    // Both balances are fixed at construction, so a case sets the free and the paid part
    // independently of any stored user data.
    std::int32_t getFreePoint() const override { return m_free; }
    std::int32_t getPurchasePoint() const override { return m_paid; }

private:
    HeldItems(std::int32_t free, std::int32_t paid)
        : m_free(free)
        , m_paid(paid)
    {
    }
    std::int32_t m_free;
    std::int32_t m_paid;
};

class BattleBattlePopupsTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The four help request kinds are single bits, so a set of them fits in one number:
        // partner and other together are 2 | 8 = 10.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_FLG_RAID", kRaidFlg },
            { "DEF_NAME_REAL_MONEY", "ジェム" }, { "DEF_ITEM_KIND_CONSUMED_ITEM", kConsumed },
            { "DEF_CONSUMED_ITEM_KIND_REVIVE", kRevive }, { "DEF_QUEST_HELP_REQUEST_KIND_FRIEND", 1 },
            { "DEF_QUEST_HELP_REQUEST_KIND_PARTNER", 2 }, { "DEF_QUEST_HELP_REQUEST_KIND_GUILD", 4 },
            { "DEF_QUEST_HELP_REQUEST_KIND_OTHER", 8 } });
        // One revival costs 2 items or 5 of the currency; the expected texts of the revival test
        // are worked out from these two prices.
        DefineBattleUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_BATTLE_REVIVE_CONSUME_ITEM", 2 }, { "DEF_BATTLE_REVIVE_CONSUME_REAL_MONEY", 5 } });
        BattleRetireScene::install();
        // Taken before the test opens anything, so opened() counts only the popups of this test.
        m_count = BattlePopup::getAddLayerNum();
        m_listener = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(4, 0));
        // `event` is captured by value because the callbacks run long after this loop variable is
        // gone; `this` stays valid because TearDown drops the listener.
        for (const char* event : { BattleEventName::ActivePauseEnd, BattleEventName::Retire })
            m_listener->setCallBack(event, std::function<void()>([this, event] { heard.emplace_back(event); }));
    }
    void TearDown() override
    {
        // Back to the start-up's retire popup, which later tests of the process meet.
        BattleRetireScene::install();
        // The rescue test installs a source that refers to its loop variable, so it must not stay
        // installed after that test.
        BattleHelpRequestScene::setRequestedKindSource(nullptr);
        // The listener goes before delInstance removes the emitter it was created on.
        m_listener = nullptr;
        KitTest::TearDown();
        BattleRootEmitter::delInstance();
        DefineUtil::delInstance();
        DefineBattleUtil::delInstance();
        EXPECT_EQ(BattlePopup::getAddLayerNum(), m_count) << "no popup outlives its test";
    }

    int opened() const { return BattlePopup::getAddLayerNum() - m_count; }
    // Every tap gets a new touch number, so no two taps of a test are taken for the same touch.
    // The ASSERT leaves only this helper: after a missing button the test itself runs on.
    void press(engine::Node* button)
    {
        ASSERT_NE(button, nullptr);
        tap(centreOf(button), ++m_touch);
    }
    // Gives null both when no child has the popup's layer name and when the child of that name has
    // another type.
    template <typename T> T* shown() const { return dynamic_cast<T*>(scene->getChildByName(T::LAYER_NAME)); }
    static engine::RefPtr<BattleRoom> room(int questFlg)
    {
        return engine::RefPtr<BattleRoom>(BattleRoom::create(VariantMap { { "room_name", "r1" }, { "quest_flg", questFlg } }));
    }
    // Every label text below the node, in tree order.
    static std::string texts(const engine::Node* node)
    {
        // A label's own text comes before those of its children, and each text ends with "|", so
        // two labels "1" and "→" give "1|→|".
        std::string all;
        for (engine::Node* child : node->getChildren()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child))
                all += label->getString() + "|";
            all += texts(child);
        }
        return all;
    }

    std::vector<std::string> heard;

private:
    int m_count { 0 };
    int m_touch { 0 };
    engine::RefPtr<MyListener> m_listener;
};

// Yes on the pause replaces it with the confirmation. Either answer there ends the pause, and Yes
// then sends Retire as well, in that order.
TEST_F(BattleBattlePopupsTest, FromThePauseTheRetireConfirmationAsksWithEmphasisAndResumesBeforeRetiring)
{
    struct Case {
        bool yes;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        { true, { "ActivePauseEnd", "Retire" } },
        { false, { "ActivePauseEnd" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yes);
        heard.clear();
        BattlePauseScene* pause = BattlePauseScene::addNowScene(scene);
        step(20);
        press(pause->getFrame()->getYesButton());
        EXPECT_TRUE(heard.empty()) << "paused until the confirmation is answered";
        BattleRetireScene* retire = shown<BattleRetireScene>();
        ASSERT_NE(retire, nullptr);
        EXPECT_EQ(shown<BattlePauseScene>(), nullptr);
        EXPECT_EQ(retire->getQuestion()->getString(), "本当にリタイアしますか？");
        // Asked from the pause, a raid's battle too gets the plain note.
        EXPECT_EQ(retire->getNote()->getString(), "※報酬は獲得できません");
        step(20);
        press(c.yes ? retire->getFrame()->getYesButton() : retire->getFrame()->getNoButton());
        EXPECT_EQ(heard, c.heard);
        // The cases share one scene, so a popup left open here would also disturb the next case.
        EXPECT_EQ(opened(), 0);
    }
}

TEST_F(BattleBattlePopupsTest, ARetireConfirmationWithoutARoomOrEmphasisAndItsNamesakeReplacingIt)
{
    // The callback notes how many events had been heard when it ran. "retire 0" therefore proves
    // that it ran before the Retire event went out.
    std::vector<std::string> order;
    BattleRetireScene* first = BattleRetireScene::addNowScene(scene, nullptr, false, nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getQuestion()->getString(), "リタイアしますか？");
    EXPECT_EQ(first->getNote()->getString(), "※報酬は獲得できません");
    const engine::RefPtr<BattleRoom> raid = room(kRaidFlg);
    BattleRetireScene* second = BattleRetireScene::addNowScene(scene, raid.get(), false,
        [&] { order.push_back("retire " + std::to_string(heard.size())); }, nullptr);
    // Still one: the second popup has the same layer name and takes the first one's place, so
    // `first` must not be used from here on.
    EXPECT_EQ(opened(), 1);
    EXPECT_EQ(second->getNote()->getString(), "※イベントPTと報酬は獲得できません");
    step(20);
    press(second->getFrame()->getYesButton());
    EXPECT_EQ(order, (std::vector<std::string> { "retire 0" })) << "the caller's action before the event";
    EXPECT_EQ(heard, (std::vector<std::string> { "Retire" }));
    EXPECT_EQ(opened(), 0);
}

TEST_F(BattleBattlePopupsTest, TheRevivalOffersItemsFirstAndElseTheCurrencyFreeBalanceFirst)
{
    struct Case {
        int items;
        std::int32_t free;
        std::int32_t paid;
        // The label texts in tree order: a row holds its texts right to
        // left, so the consumption line and each "before → after" read
        // backwards.
        std::string shown;
    };
    // Case one pays 2 of 3 items and leaves 1. In case two a single item is too few, so 5 of the
    // currency are due: all 3 free ones and 2 of the 10 paid ones, leaving 0 and 8. In case three
    // the 7 free ones cover the price and leave 2, and the paid 10 stay untouched.
    const Case cases[] = {
        // Enough items and enough currency: the items.
        { 3, 50, 50, "を消費して|フェニックス2個|復活しますか？|1|→|3|" },
        { 1, 3, 10, "を消費して|ジェム5個|復活しますか？|無償分から先に消費されます|【有償分】|8|→|10|【無償分】|0|→|3|" },
        { 0, 7, 10, "を消費して|ジェム5個|復活しますか？|無償分から先に消費されます|【有償分】|10|→|10|【無償分】|2|→|7|" },
    };
    const engine::RefPtr<BattleAvatar> avatar(BattleAvatar::create(2001, false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const engine::RefPtr<HeldItems> items = HeldItems::make(c.items, c.free, c.paid);
        BattleRevivalScene* popup = BattleRevivalScene::addNowScene(scene, nullptr, avatar.get(), items.get(), nullptr);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(texts(popup->getConsumeView()), c.shown);
        // No button is pressed here, so the popup is taken off by name, before this pass releases
        // the items it was given.
        scene->removeChildByName(BattleRevivalScene::LAYER_NAME);
    }
}

TEST_F(BattleBattlePopupsTest, NoOnTheRevivalAsksToRetireAndEitherAnswerClosesBoth)
{
    const engine::RefPtr<BattleAvatar> avatar(BattleAvatar::create(2001, false));
    const engine::RefPtr<HeldItems> items = HeldItems::make(3, 0, 0);
    const engine::RefPtr<BattleRoom> raid = room(kRaidFlg);
    // Both answers must close the confirmation and the revival below it. They differ only in the
    // Retire event, and neither may run the revival callback.
    for (const bool retire : { false, true }) {
        SCOPED_TRACE(retire);
        heard.clear();
        int revived = 0;
        BattleRevivalScene* revival
            = BattleRevivalScene::addNowScene(scene, raid.get(), avatar.get(), items.get(), [&] { ++revived; });
        step(20);
        press(revival->getFrame()->getNoButton());
        EXPECT_EQ(shown<BattleRevivalScene>(), revival) << "it stays open below";
        BattleRetireScene* confirmation = shown<BattleRetireScene>();
        ASSERT_NE(confirmation, nullptr);
        EXPECT_EQ(confirmation->getNote()->getString(), "※イベントPTと報酬は獲得できません");
        EXPECT_EQ(opened(), 2);
        step(20);
        press(retire ? confirmation->getFrame()->getYesButton() : confirmation->getFrame()->getNoButton());
        EXPECT_EQ(opened(), 0);
        EXPECT_EQ(heard, retire ? std::vector<std::string> { "Retire" } : std::vector<std::string> {});
        EXPECT_EQ(revived, 0);
    }

    // The back key asks too, and a second one answers "いいえ".
    BattleRevivalScene::addNowScene(scene, raid.get(), avatar.get(), items.get(), nullptr);
    step(20);
    // The key is followed by a step before the result is checked, here and for the second press.
    backKey();
    step();
    EXPECT_NE(shown<BattleRetireScene>(), nullptr);
    backKey();
    step();
    EXPECT_EQ(opened(), 0);
    // `heard` was not cleared after the loop and still holds the Retire of its last pass. One more
    // from the back key would make two entries and fail this check.
    EXPECT_TRUE(heard.empty() || heard == std::vector<std::string> { "Retire" });

    // "はい" runs the caller's revival and closes.
    int revived = 0;
    BattleRevivalScene* revival
        = BattleRevivalScene::addNowScene(scene, raid.get(), avatar.get(), items.get(), [&] { ++revived; });
    step(20);
    press(revival->getFrame()->getYesButton());
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(opened(), 0);
}

TEST_F(BattleBattlePopupsTest, TheRescueRequestKeepsEarlierTargetsAndSendsOnlyWithANewOne)
{
    // `earlier` and `sent` are sets of kind bits; `ticks` are the entries pressed, in order. Where
    // sending stays disabled `sent` is not compared, since the callback must not run at all.
    struct Case {
        std::uint8_t earlier;
        std::vector<Target> ticks;
        bool sendEnabled;
        std::uint8_t sent;
    };
    // Pressing guild twice unticks it, which leaves nothing to send. With friends already asked
    // (1), the popup needs a new tick first; adding guild (4) then sends 1 | 4 = 5, so the earlier
    // bit is sent again with the new one.
    const Case cases[] = {
        { 0, {}, false, 0 },
        { 0, { Target::Guild }, true, 4 },
        { 0, { Target::Guild, Target::Guild }, false, 0 },
        { 0, { Target::Partner, Target::Other }, true, 2 | 8 },
        // Friends asked before: ticked and fixed; the new guild bit joins it.
        { 1, {}, false, 0 },
        { 1, { Target::Guild }, true, 1 | 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.earlier) << " +" << c.ticks.size());
        // The source must be in place before the popup is added, because the friend entry is
        // checked for its tick and lock right after that.
        BattleHelpRequestScene::setRequestedKindSource([&c] { return c.earlier; });
        std::vector<int> received;
        BattleHelpRequestScene* popup = BattleHelpRequestScene::addNowScene(
            scene, "room", [&](std::uint8_t bits) { received.push_back(bits); });
        ASSERT_NE(popup, nullptr);
        engine::Node* root = popup->getLayout()->getChildByTag(BattleHelpRequestScene::kRootTag);
        auto* friends = dynamic_cast<engine::ui::Widget*>(root->getChildByTag(2));
        ASSERT_NE(friends, nullptr);
        EXPECT_EQ(popup->isChecked(Target::Friend), c.earlier == 1);
        EXPECT_EQ(friends->isEnabled(), c.earlier != 1) << "an earlier request cannot be withdrawn";
        auto* check = dynamic_cast<engine::Sprite*>(friends->getChildByTag(3));
        ASSERT_NE(check, nullptr);
        EXPECT_NE(check->getTexture()->getName().find(c.earlier == 1 ? "CheckOn.png" : "CheckOff.png"), std::string::npos);
        step(20);
        // An entry's tag is its target's value times two plus two: value 0 gives tag 2, the friend
        // entry looked up above, and value 2 gives tag 6.
        for (const Target target : c.ticks)
            press(root->getChildByTag(static_cast<int>(target) * 2 + 2));
        auto* send = dynamic_cast<engine::ui::Widget*>(root->getChildByTag(BattleHelpRequestScene::kSendTag));
        EXPECT_EQ(send->isEnabled(), c.sendEnabled);
        if (c.sendEnabled) {
            press(send);
            EXPECT_EQ(received, (std::vector<int> { c.sent }));
        } else {
            // With sending disabled, cancel is the way out; it must close the popup without
            // calling back.
            press(root->getChildByTag(BattleHelpRequestScene::kCancelTag));
            EXPECT_TRUE(received.empty());
        }
        EXPECT_EQ(opened(), 0);
    }
}

TEST_F(BattleBattlePopupsTest, TheRescueNoticesSayWhatTheServerAnsweredAndClose)
{
    BattlePopupLayer* success = BattleHelpRequestSuccessScene::addNowScene(scene);
    ASSERT_NE(success, nullptr);
    EXPECT_NE(texts(success->getFrame()).find("救援要請を送りました"), std::string::npos);
    EXPECT_EQ(success->getFrame()->getContentSize().width, 300);
    BattlePopupLayer* failure = BattleHelpRequestFailureScene::addNowScene(scene);
    EXPECT_NE(texts(failure->getFrame()).find("参加人数が上限に達しているため\n救援要請を送ることができません"),
        std::string::npos);
    // Unlike two retire popups, the two notices do not replace each other.
    EXPECT_EQ(opened(), 2);
    step(20);
    PopupBase* frame = failure->getFrame();
    // The failure notice is closed by its close button if it has one, else by its yes button. The
    // back key after it must then reach the success notice below.
    press(frame->getCloseButton() ? frame->getCloseButton() : frame->getYesButton());
    backKey();
    step();
    EXPECT_EQ(opened(), 0);
}

} // namespace
