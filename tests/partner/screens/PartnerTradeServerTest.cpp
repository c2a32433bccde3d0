// The partner exchange against the stand-in server, as the pair's request
// member: the tabs by period (the limited tab falls back to equipment), the
// rows' lines, one confirmation for two quick taps, the coins' shortage, a
// trade resent after a cut that counts and spends once, a gift to the
// partner's box (each reported to the analytics once), a period the server
// found ended, and hostile answers that store nothing half-way (nor report a
// reward without a name).

#include "partner/PartnerServerTestEnv.h"

#include "partner/data/PartnerTradeData.h"
#include "partner/data/UserPartner.h"
#include "partner/requests/PartnerDownloadConnect.h"
#include "partner/requests/PartnerTradeConnects.h"
#include "partner/screens/PartnerTradePopups.h"
#include "partner/screens/PartnerTradeScene.h"

#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "data/Define.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"
#include "ui/SelectTabLayer.h"

#include "device/CallRecorder.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/View.h"
#include "support/ReconnectYes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

namespace {

using partnertest::kPaired;

// Builds on the fixture that can resend after a cut and adds the trade's own outcome, the grants
// in both boxes and the analytics calls. Tests run a request directly or drive it through the
// screen, then compare the client's state with the server's log.
class PartnerTradeServerTest : public partnertest::PartnerResendServerTest {
protected:
    void SetUp() override
    {
        PartnerResendServerTest::SetUp();
        playAs(kPaired);
        // Fixes the client's idea of server time to noon in Japan, so that nothing read from it
        // depends on the day the tests run.
        ServerTime::getInstance()->setServerTime(DateTime::toUnixTime("2026-12-21 12:00:00", DateTime::TimeDiff::Japan));
    }
    void TearDown() override
    {
        // The screens are taken down before the records they show are deleted.
        if (engine::Scene* running = runningScene())
            running->removeAllChildren();
        UserPartnerTrade::delInstance();
        ServerTime::delInstance();
        PartnerResendServerTest::TearDown();
    }
    // Makes the scene the root, runs two frames and returns the screen inside it, or null. It uses
    // EXPECT because ASSERT can't be used in a function that returns a value; the null return does
    // the stopping, so callers must check it.
    template <class Screen> Screen* show(MyScene* scene)
    {
        EXPECT_TRUE(scene);
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->replaceRootScene(scene);
        step(2);
        return childOf<Screen>(runningScene());
    }
    // The request run to its end as the shared runner does, "p" the period's end.
    std::string run(ConnectBase* request)
    {
        // The hook is given every request that is sent, downloads too, hence the cast. The outcome
        // is a string of letters: "s" for success, "e" for an error, "p" for an ended period.
        return runResending(request, [](ConnectBase* sent, std::string& seen) {
            if (auto* trade = dynamic_cast<PartnerTradeConnect*>(sent))
                trade->setOnPeriodEnd([&seen] { seen += "p"; });
        });
    }
    // One trade without the screen. With the present flag set, the reward goes to the partner and
    // the gift price is charged.
    std::string trade(std::uint32_t id, std::uint8_t kind, bool present)
    {
        PartnerTradeConnect* request = PartnerTradeConnect::create();
        request->setPartnerTradeId(id);
        request->setTradeKind(kind);
        request->setPresentFlg(present);
        return run(request);
    }
    // Asks the server, not the client, how many rewards from a trade an avatar has received.
    // Grants from other sources are left out, and an avatar without an entry counts 0.
    static std::size_t granted(const char* avatar)
    {
        const VariantMap grants = ServerResponse::getMap(control("GET", "grants"), "grants");
        const auto found = grants.find(avatar);
        std::size_t count = 0;
        if (found != grants.end() && found->second.isVector())
            for (const Variant& grant : found->second.getVector())
                count += ServerResponse::getString(ServerResponse::getMap(grant), "source", "") == "partner/entry/trade";
        return count;
    }
    static std::uint32_t coins() { return UserPartner::getInstance()->getData().now_pc; }
    // The exchanges the analytics heard of.
    static std::size_t reported()
    {
        // Each recorded call adds one at most. The quotes are part of the search, so a longer name
        // that merely contains the words is not counted.
        std::size_t count = 0;
        for (const device::RecordedCall& call : device::CallRecorder::getInstance()->callsTo("trackEvent"))
            count += call.text().find("\"partner_trade\"") != std::string::npos;
        return count;
    }
    static std::string runningName() { return runningScene() ? runningScene()->getName() : ""; }
    static bool treeHasText(engine::Node* node, const std::string& text)
    {
        // Screens draw their text with two unrelated classes, so both are searched. The whole
        // string has to match, line breaks included.
        return findBelow<engine::Label>(node, [&](engine::Label* label) { return label->getString() == text; })
            || findBelow<engine::ui::Text>(node, [&](engine::ui::Text* label) { return label->getString() == text; });
    }
    static Define define() { return DefineUtil::getDefine(); }
};

TEST_F(PartnerTradeServerTest, ATradeResentAfterACutCountsOnceAndAGiftGoesToThePartnersBox)
{
    const Define d = define();
    // Two downloads are needed: the first brings the coins, the second the counters and the
    // catalogue.
    ASSERT_EQ(run(PartnerDownloadConnect::create()), "s");
    ASSERT_EQ(run(PartnerTradeDownloadConnect::create()), "s");
    // Offer 300 was already taken once before the test; the hostile answers' test relies on the
    // same count.
    EXPECT_EQ(UserPartnerTrade::getInstance()->getCnt(d.DEF_TRADE_KIND_ITEM, 300).cnt, 1);
    // Drops the calls made so far, so that the report counts below start from this trade.
    device::CallRecorder::getInstance()->clear();
    addFault(R"({"path":"partner/entry/trade.php","fault":"cut"})");
    {
        // Answers yes to the reconnect question for as long as it lives. The block keeps it to
        // this one trade, so a question during the later ones would not be answered unnoticed.
        const support::ReconnectYes yes;
        // Only the end is compared, because the cut may leave its own letters before the final
        // success.
        ASSERT_TRUE(trade(6, d.DEF_TRADE_KIND_EQUIP, false).ends_with("s"));
        EXPECT_EQ(yes.shown(), 1) << "the player was asked once";
    }
    std::vector<std::string> results;
    for (const VariantMap& entry : httpLog(PartnerTradeConnect::kPath))
        results.push_back(ServerResponse::getString(entry, "result", ""));
    EXPECT_EQ(results, (std::vector<std::string> { "cut", "answered" })) << "resent once after the cut";
    // The server saw the trade twice. The counter, the coins and the grant must each have moved
    // once.
    EXPECT_EQ(UserPartnerTrade::getInstance()->getCnt(d.DEF_TRADE_KIND_EQUIP, 6).cnt, 1);
    EXPECT_EQ(coins(), 1100u) << "1200 less 100, once";
    EXPECT_EQ(granted("2002"), 1u);
    EXPECT_EQ(UserPartnerTrade::getInstance()->getRewardData().reward_name, "装備ゴールド");
    EXPECT_EQ(reported(), 1u);

    ASSERT_EQ(trade(6, d.DEF_TRADE_KIND_EQUIP, true), "s");
    // Index 2 is the third post on this path: the cut one, its resend, then this gift.
    EXPECT_EQ(ServerResponse::getString(postedParams(PartnerTradeConnect::kPath, 2), "present_flg", ""), "1");
    // Gifts have a counter of their own beside the one for trades for oneself.
    EXPECT_EQ(UserPartnerTrade::getInstance()->getCnt(d.DEF_TRADE_KIND_EQUIP, 6).present_cnt, 1);
    // The gift price of this offer is 50, not 100: 1100 less 50 leaves 1050.
    EXPECT_EQ(coins(), 1050u);
    // The gift arrives under the partner's avatar, where the trade for oneself went to 2002.
    EXPECT_EQ(granted("3003"), 1u) << "the partner's box";
    EXPECT_EQ(UserPartnerTrade::getInstance()->getRewardData().reward_present_flg, 1);
    EXPECT_EQ(reported(), 2u);

    // The outcome is "p" alone, with no "s", and the coins stay as they were.
    EXPECT_EQ(trade(7, d.DEF_TRADE_KIND_LIMIT, false), "p") << "an ended period";
    EXPECT_EQ(coins(), 1050u);
}

TEST_F(PartnerTradeServerTest, HostileAnswersStoreNothingHalfWay)
{
    const Define d = define();
    ASSERT_EQ(run(PartnerTradeDownloadConnect::create()), "s");
    // In turn: the fields missing, fields of the wrong type, and maps whose values are negative,
    // not numbers or far beyond an integer's range.
    const char* const downloads[] = {
        R"({"code":1})",
        R"({"code":1,"user_partner_trade_data":"x","partner_trade_master_data":7})",
        R"({"code":1,"user_partner_trade_data":{"0":{"trade_kind":-1,"id":"many","cnt":1e30}},"partner_trade_master_data":{"0":"x","1":{"partner_trade_id":-5,"stock":-3,"price":1e40}}})",
    };
    for (const char* answer : downloads) {
        SCOPED_TRACE(answer);
        scriptAnswer(PartnerTradeDownloadConnect::kPath, answer);
        // Code 1 makes each of these a success to the runner, so the damage has to be caught where
        // the data is read.
        ASSERT_EQ(run(PartnerTradeDownloadConnect::create()), "s");
        // Built from whatever the download left stored. It must still come into being, and must
        // not claim an open limited offer.
        const engine::RefPtr<PartnerTradeMasterData> catalogue(PartnerTradeMasterData::create());
        ASSERT_TRUE(catalogue);
        EXPECT_FALSE(catalogue->isLimitOpen());
    }
    // An ordinary download puts the real counters back, so that the trades below have something to
    // lose.
    ASSERT_EQ(run(PartnerTradeDownloadConnect::create()), "s");
    // Sets the coins by hand to a known amount; none of the answers below holds a usable partner
    // record that could change it.
    UserPartner::getInstance()->setData(VariantMap { { "now_pc", 1200 } });
    const char* const trades[] = {
        R"({"code":1,"user_partner_trade_data":"x","user_partner":[],"reward_data":5})",
        R"({"code":1,"reward_data":{"reward_name":7,"reward_num":-9}})",
        R"({"code":1})",
    };
    for (const char* answer : trades) {
        SCOPED_TRACE(answer);
        // Cleared for each answer, so a report from the one before can't be counted again.
        device::CallRecorder::getInstance()->clear();
        scriptAnswer(PartnerTradeConnect::kPath, answer);
        ASSERT_EQ(trade(6, d.DEF_TRADE_KIND_EQUIP, false), "s");
        // Only the second answer has a reward_name. It is the number 7 and not a string, yet it is
        // enough for one report; the first has a 5 for its whole reward and the third has no
        // reward.
        EXPECT_EQ(reported(), std::string_view(answer).find("reward_name") != std::string_view::npos ? 1u : 0u)
            << "reported only with a reward's name";
        EXPECT_EQ(UserPartnerTrade::getInstance()->getCnt(d.DEF_TRADE_KIND_ITEM, 300).cnt, 1) << "the counters kept";
        EXPECT_EQ(coins(), 1200u) << "the partner state kept";
    }
    // Unlike the answers above, this one fails by its code, so the outcome is an error and not a
    // success with little in it.
    scriptAnswer(PartnerTradeConnect::kPath, R"({"code":4242})");
    EXPECT_EQ(trade(6, d.DEF_TRADE_KIND_EQUIP, false), "e") << "a code the client does not know";
}

TEST_F(PartnerTradeServerTest, TheScreenFallsBackToEquipmentAndOpensOneConfirmationForTwoTaps)
{
    const Define d = define();
    ASSERT_EQ(run(PartnerDownloadConnect::create()), "s");
    auto* screen = show<PartnerTradeScene>(PartnerTradeScene::scene(d.DEF_TRADE_KIND_LIMIT, true));
    ASSERT_TRUE(screen);
    // Opened with true, the screen gets its table only after a while. The scenes opened with false
    // below work from the catalogue already held and are read at once.
    ASSERT_TRUE(waitFor([&] { return screen->getTable() != nullptr; }));
    EXPECT_EQ(screen->getKind(), d.DEF_TRADE_KIND_LIMIT);
    ASSERT_EQ(screen->getShown().size(), 1u) << "the ended offer is left out";
    EXPECT_EQ(screen->getTabState(d.DEF_TRADE_KIND_EQUIP), SelectTabLayer::kStateSelectable);
    // Taps the item tab, whose offer 300 has the counter checked in the first test: 3 allowed less
    // 1 taken leaves 2.
    screen->callbackItem();
    EXPECT_EQ(screen->getTabState(d.DEF_TRADE_KIND_ITEM), SelectTabLayer::kStateSelected);
    EXPECT_TRUE(treeHasText(screen, "あと2回交換できます")) << "offer 300: 1 of 3 taken";
    EXPECT_TRUE(treeHasText(screen, "交換できません")) << "offer 300 is for oneself only";

    // Without an open limited offer the limited tab gives way to equipment.
    ASSERT_TRUE(PartnerTradeMasterData::writeData(VariantMap { { "0",
        VariantMap { { "partner_trade_id", 6 }, { "trade_kind", d.DEF_TRADE_KIND_EQUIP }, { "price", 100 },
            { "present_price", 50 }, { "reward_data", VariantMap { { "reward_id", 3 }, { "reward_name", "G" } } } } } }));
    // The written catalogue holds a single equipment offer. The limited tab asked for therefore
    // can't open, and the item tab is disabled as well for want of offers.
    screen = show<PartnerTradeScene>(PartnerTradeScene::scene(d.DEF_TRADE_KIND_LIMIT, false));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getKind(), d.DEF_TRADE_KIND_EQUIP);
    EXPECT_EQ(screen->getTabState(d.DEF_TRADE_KIND_LIMIT), SelectTabLayer::kStateDisabled);
    EXPECT_EQ(screen->getTabState(d.DEF_TRADE_KIND_EQUIP), SelectTabLayer::kStateSelected);
    EXPECT_EQ(screen->getTabState(d.DEF_TRADE_KIND_ITEM), SelectTabLayer::kStateDisabled);

    // One coin short of the price of 100, but enough for the gift price of 50.
    UserPartner::getInstance()->setData(VariantMap { { "now_pc", 99 } });
    // Two taps in the same frame, first for oneself and then as a gift. The shortage at 100 coins
    // below shows that the first tap won, since the gift could have been paid for.
    screen->nextScene(0, false);
    screen->nextScene(0, true);
    step(2);
    // The screen and one popup above it; a second confirmation would make the depth 3.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 2u) << "one confirmation";
    auto* check = childOf<PartnerTradeCheckPopup>(runningScene());
    ASSERT_TRUE(check);
    EXPECT_EQ(check->getShown(), "shortage");
    EXPECT_TRUE(treeHasText(runningScene(), "必要PC数：100PC"));
    check->callbackClose();
    step(2);
    // Exactly the price: having just enough must not count as a shortage.
    UserPartner::getInstance()->setData(VariantMap { { "now_pc", 100 } });
    screen->nextScene(0, false);
    step(2);
    check = childOf<PartnerTradeCheckPopup>(runningScene());
    ASSERT_TRUE(check);
    EXPECT_EQ(check->getShown(), "check") << "100 coins for a price of 100";
}

// Two fingers on two offers: the second is refused as it begins, so it is not
// pressed and its release opens nothing; the first one's tap opens its
// confirmation.
TEST_F(PartnerTradeServerTest, ASecondOfferTouchedWhileOneIsHeldIsNotPressed)
{
    const Define d = define();
    ASSERT_EQ(run(PartnerDownloadConnect::create()), "s");
    // Enough for either offer, so coins play no part in which confirmation opens.
    UserPartner::getInstance()->setData(VariantMap { { "now_pc", 1000 } });
    auto* screen = show<PartnerTradeScene>(PartnerTradeScene::scene(d.DEF_TRADE_KIND_EQUIP, false));
    ASSERT_TRUE(screen && screen->getTable());
    // The cell tagged 0 is the first row; its two buttons, for oneself and as a gift, serve as the
    // two offers.
    engine::Node* cell = findBelow<engine::ui::TableViewCell>(
        screen->getTable(), [](engine::ui::TableViewCell* c) { return c->getTag() == 0; });
    ASSERT_TRUE(cell);
    engine::Node* item = cell->getChildByTag(PartnerTradeScene::kItemTag);
    engine::Node* gift = cell->getChildByTag(PartnerTradeScene::kPresentTag);
    ASSERT_TRUE(item && gift);
    engine::View* view = engine::Director::getInstance()->getView();
    // The view takes touches in screen coordinates, so the centre of the part goes from its own
    // space to the world and from there to the screen.
    const auto at = [view](engine::Node* part) {
        const engine::Size size = part->getContentSize();
        return view->convertWorldToScreen(part->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    };
    const engine::Vec2 first = at(item);
    const engine::Vec2 second = at(gift);
    // The touches enter through the view with ids of their own, so they take the engine's normal
    // way to the buttons instead of calling the screen directly.
    view->handleTouchBegan(1, first);
    view->handleTouchBegan(2, second);
    // A pressed offer is drawn at 1.2 times its size, which makes the scale the visible sign of
    // which touch was taken.
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(gift->getScale(), 1.0f) << "the second offer is not pressed";
    // The refused finger lifts first, while the other is still held. If its release were taken for
    // a tap, the confirmation would open here.
    view->handleTouchEnded(2, second);
    step(); // a release in the frame of another's is eaten by the scene's debounce
    view->handleTouchEnded(1, first);
    step(2);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 2u) << "one confirmation";
    auto* check = childOf<PartnerTradeCheckPopup>(runningScene());
    ASSERT_TRUE(check);
    check->callbackClose();
    step(2);

    // Once both are up, the next touch on an offer is taken.
    view->handleTouchBegan(3, second);
    // The same gift button that was refused before now reacts, so the refusal ended with the first
    // touch.
    EXPECT_FLOAT_EQ(gift->getScale(), 1.2f);
    view->handleTouchEnded(3, second);
    step(2);
    EXPECT_TRUE(childOf<PartnerTradeCheckPopup>(runningScene()));
}

TEST_F(PartnerTradeServerTest, ATradeFromItsConfirmationEndsOnTheSameTabAndAnEndedPeriodDownloadsAgain)
{
    const Define d = define();
    ASSERT_EQ(run(PartnerDownloadConnect::create()), "s");
    auto* screen = show<PartnerTradeScene>(PartnerTradeScene::scene(d.DEF_TRADE_KIND_EQUIP, false));
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->getShown().size(), 1u);
    // The true asks for a gift, which is why the question names the partner.
    screen->nextScene(0, true);
    step(2);
    auto* check = childOf<PartnerTradeCheckPopup>(runningScene());
    ASSERT_TRUE(check);
    EXPECT_TRUE(treeHasText(runningScene(), "レンに\nプレゼントしますか？"));
    // Yes twice before any frame has run. The log must show a single trade, or the pair would pay
    // twice.
    check->callbackYes();
    check->callbackYes();
    ASSERT_TRUE(waitFor([] { return runningName() == "PartnerTradePopupEnd"; }));
    EXPECT_EQ(httpLog(PartnerTradeConnect::kPath).size(), 1u) << "one trade per question";
    EXPECT_TRUE(treeHasText(runningScene(), "パートナーBOXに送りました"));
    EXPECT_TRUE(treeHasText(runningScene(), "あと1回交換できます")) << "a gift stock of 2, one given";
    childOf<PartnerTradePopupEnd>(runningScene())->callBackClose();
    // The depth shows that the popups are gone and the name that the exchange is back.
    ASSERT_TRUE(waitFor([] { return engine::Director::getInstance()->getSceneStackDepth() == 1u
                                 && runningName() == "PartnerTradeScene"; }));
    // Fetched anew instead of keeping the earlier pointer, since the exchange may have been
    // rebuilt on the way back.
    screen = childOf<PartnerTradeScene>(runningScene());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getKind(), d.DEF_TRADE_KIND_EQUIP);

    // Code 15 is the server's answer for a period that has ended; it leads to the period popup
    // instead of the general error one.
    addFault(R"({"path":"partner/entry/trade.php","fault":"answer","answer":{"code":15}})");
    screen->nextScene(0, false);
    step(2);
    check = childOf<PartnerTradeCheckPopup>(runningScene());
    ASSERT_TRUE(check);
    check->callbackYes();
    ASSERT_TRUE(waitFor([] { return runningName() == "PartnerTradePeriodPopup"; }));
    childOf<PartnerTradePeriodPopup>(runningScene())->callbackClose();
    // The first download of this test: opening the screen with false asked for none, so the one
    // logged comes from closing the period popup.
    ASSERT_TRUE(waitFor([] { return httpLog(PartnerTradeDownloadConnect::kPath).size() == 1u
                                 && engine::Director::getInstance()->getSceneStackDepth() == 1u; }));
    EXPECT_EQ(runningName(), "PartnerTradeScene");
    // The gift counted under present_cnt and the refused trade counted nowhere, so the count for
    // oneself is still 0.
    EXPECT_EQ(UserPartnerTrade::getInstance()->getCnt(d.DEF_TRADE_KIND_EQUIP, 6).cnt, 0);
}

} // namespace
