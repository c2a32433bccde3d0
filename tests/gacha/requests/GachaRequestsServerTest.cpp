// The start, draw and exchange requests against the stand-in server: what
// they send, what they store, that a draw and an exchange resent after a
// lost answer land once, and that hostile answers store nothing half-way.

#include "data/DataFlowServerFixture.h"

#include "gacha/data/GachaCheckString.h"
#include "gacha/data/GachaCommonData.h"
#include "gacha/data/GachaData.h"
#include "gacha/data/GachaFooter.h"
#include "gacha/data/GachaManager.h"
#include "gacha/data/RecycleTrade.h"
#include "gacha/requests/EventGachaResetConnect.h"
#include "gacha/requests/GachaContentsDownloadConnect.h"
#include "gacha/requests/GachaRunConnect.h"
#include "gacha/requests/GachaStartConnect.h"
#include "gacha/requests/RecycleTradeConfConnect.h"
#include "gacha/screens/EventGachaResetScene.h"
#include "gacha/screens/GachaConfirmPopScene.h"
#include "gacha/screens/GachaPriceErrPop.h"
#include "gacha/screens/GachaRunScene.h"
#include "gacha/screens/GachaScene.h"

#include "avatar/data/AvatarData.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/FileAsync.h"
#include "data/UserData.h"
#include "event/data/UserSpecialEventChip.h"
#include "reward/data/UserItem.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"

#include "device/CallRecorder.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

namespace {

constexpr std::uint32_t kOwnId = 1001;
// Also the number the local database is opened with and the key under which the server lists this
// avatar's grants.
constexpr std::uint32_t kAvatarId = 2001;

// The hooks of a run screen or an exchange screen, as letters: s finished,
// u error (with its code), t period over, r data changed.
template <class Mixin> class Recording final : public Mixin {
public:
    void onErrorUpdate(const std::int16_t& code) override
    {
        // Letters are appended, not set, so the string keeps the order of the hooks, and a hook
        // reached twice reads "uu" and fails a comparison with "u".
        seen += "u";
        lastCode = code;
    }
    void onErrorTime() override { seen += "t"; }
    void onErrorReload() override { seen += "r"; }
    void onFinishedUpdate() override { seen += "s"; }
    std::string seen;
    // Written by onErrorUpdate alone. It stays 0 after the other hooks, so a 0 here means
    // something only together with a "u" in seen.
    std::int16_t lastCode { 0 };
};
using RecordingDraw = Recording<GachaRunConnect>;
using RecordingTrade = Recording<RecycleTradeConfConnect>;

// Records just the error and the finish of a reset, under the same member names as Recording, so
// that ended() and resendUntilAnswered() accept it too.
class RecordingReset final : public EventGachaResetConnect {
public:
    void onErrorUpdate(const std::int16_t& code) override
    {
        seen += "u";
        lastCode = code;
    }
    void onFinishedUpdate() override { seen += "s"; }
    std::string seen;
    std::int16_t lastCode { 0 };
};

// Item 5 is the ticket in these tests. The count is the client's own, which a test sets with
// setAllData and an answer may then replace.
std::int32_t ticketsHeld()
{
    return UserItem::getInstance()->getNum(5);
}

class GachaRequestsServerTest : public datatest::DataFlowServerFixture {
protected:
    // The base fixture comes first. The avatar id is set before the database is opened under the
    // same number, and the table is made before a test stores anything.
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        UserData::getInstance()->setOwnId(kOwnId);
        UserData::getInstance()->setAvatarId(kAvatarId);
        Database* database = Database::createInstance(static_cast<int>(kAvatarId));
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
        ServerResponse::setOnReconnectPopup(
            [this](std::function<void()> onYes, std::function<void()>) { m_resend = std::move(onYes); });
    }
    // The kept yes is dropped before the singletons, and the base fixture goes last, the reverse
    // of SetUp. Without the delInstance calls the footer, chips and items of one test would still
    // be there in the next.
    void TearDown() override
    {
        m_resend = nullptr;
        GachaFooter::delInstance();
        UserSpecialEventChip::delInstance();
        UserItem::delInstance();
        DataFlowServerFixture::TearDown();
    }

    // The start request until it ends: "s" success, "e" the error popup (closed).
    std::string start()
    {
        // The callback writes to this local by reference, so the request has to end before the
        // function returns; the wait below sees to that. Both the callback and the remove flag are
        // set before connect().
        std::string seen;
        GachaStartConnect* request = GachaStartConnect::create();
        request->setOnFinishedUpdate([&] { seen += "s"; });
        request->setEndRemoveFlg(true);
        screen()->addChild(request);
        request->connect();
        // A refusal reaches no callback set here, so the popup is the only sign of it and has to
        // be part of the condition, or the wait would run out.
        EXPECT_TRUE(waitFor([&] { return !seen.empty() || topPopup<PopupError>(); }));
        step(3);
        // The popup is closed here because a second start() in the same test would otherwise find
        // it on top and end its wait before its own answer came.
        if (topPopup<PopupError>()) {
            seen += "e";
            engine::Director::getInstance()->popScene();
            step(2);
        }
        return seen;
    }

    // The contents request of the gacha until it ends: "s" finished, "c" the
    // error popup's cancel reached onErr.
    std::string contents(std::int32_t gachaId, std::int32_t type)
    {
        // Both callbacks capture this local, so they may run only while this function does. They
        // are set before connect(), and the request is already on the screen by then.
        std::string seen;
        GachaContentsDownloadConnect* request = GachaContentsDownloadConnect::create();
        request->setGachaId(gachaId);
        request->setContentsType(type);
        request->setEndRemoveFlg(true);
        screen()->addChild(request);
        request->setOnErr([&] { seen += "c"; });
        request->setOnFinishedUpdate([&] { seen += "s"; });
        request->connect();
        EXPECT_TRUE(waitFor([&] { return !seen.empty() || topPopup<PopupError>(); }));
        step(3);
        // The popup alone adds no letter. Its No button is pressed through callbackNo, and only if
        // that reaches onErr does "c" appear, so the way back is tested along with the refusal.
        if (auto* popup = topPopup<PopupError>()) {
            popup->callbackNo(nullptr);
            step(3);
        }
        EXPECT_EQ(childOf<GachaContentsDownloadConnect>(screen()), nullptr) << "the request leaves its screen";
        return seen;
    }

    // True when a hook was reached or the reconnect popup was asked for, so a caller that cares
    // which has to look at seen: empty means the popup. The template parameter hides the class of
    // the same name and fits anything with a seen member.
    template <class Recording> bool ended(const Recording& recording)
    {
        return waitFor([&] { return !recording.seen.empty() || m_resend; });
    }

    // Takes the reconnect popup's yes until a hook is reached (at most
    // three times); the hooks seen, "" when the popup never came.
    template <class Recording> std::string resendUntilAnswered(Recording& recording)
    {
        // Kept apart from seen so that an answer which came without the popup returns "". A test
        // whose fault did not strike then fails instead of passing on an ordinary first answer.
        bool popupSeen = false;
        for (int resends = 0; resends <= 3; ++resends) {
            // Leaves the loop when the wait ran out or a hook was reached; what remains is the
            // popup waiting for its yes.
            if (!ended(recording) || !recording.seen.empty())
                break;
            popupSeen = true;
            // The yes is moved out and the member cleared before the call, because a resend that
            // is lost again stores a new yes there. Clearing it afterwards could wipe that one,
            // and a moved-from function is not sure to be empty.
            std::function<void()> resend = std::move(m_resend);
            m_resend = nullptr;
            resend();
        }
        return popupSeen ? recording.seen : std::string();
    }

    // Builds an order as the confirm screen would have it, with the check string of the stored
    // record's single or multi block. The record has to be in the cache, so start() comes first;
    // built after a draw, the order carries the newer string.
    static GachaConnectData order(std::uint32_t gachaId, bool multi, std::uint32_t ticketId = 0)
    {
        const engine::RefPtr<GachaData> gacha(GachaData::createWithFile(gachaId));
        GachaConnectData data;
        data.gachaId = gachaId;
        data.multiFlg = multi;
        data.checkStr = multi ? gacha->getMulti().checkStr : gacha->getOnce().checkStr;
        data.ticketId = ticketId;
        // An arbitrary but recognisable value; the draw test looks for the same 12.5 in the
        // result.
        data.scrollOffset = 12.5f;
        return data;
    }

    // Asks the server, not the client, what it granted this avatar and keeps the entries of one
    // source, such as "gacha/11". This is how a test tells one draw from two when the client saw
    // only one answer.
    static std::vector<VariantMap> grantsOf(const std::string& source)
    {
        std::vector<VariantMap> found;
        const VariantMap grants = ServerResponse::getMap(control("GET", "grants"), "grants");
        for (const auto& [key, entry] : ServerResponse::getMap(grants, std::to_string(kAvatarId)))
            if (ServerResponse::getString(entry.getMap(), "source", "") == source)
                found.push_back(entry.getMap());
        return found;
    }

    // The yes of the last reconnect popup, empty while none was asked for. Tests that go on after
    // a popup clear it, as a leftover would make the next ended() return before its answer.
    std::function<void()> m_resend;
};

TEST_F(GachaRequestsServerTest, TheStartSendsTheKeptCheckStringsAndStoresWhatChanged)
{
    EXPECT_EQ(start(), "s");
    // Nothing is kept before the first start, so the map goes out empty.
    EXPECT_TRUE(ServerResponse::getMap(postedParams(GachaStartConnect::kPath), "chk").empty());
    // The ids stay in the order of the answer and are not sorted: 5, the event gacha, comes last.
    EXPECT_EQ(GachaManager::getGachaIdVector(), (std::vector<std::uint32_t> { 11, 12, 13, 5 }));
    EXPECT_EQ(engine::RefPtr<GachaData>(GachaData::createWithFile(12))->getGachaName(), "ピックアップガチャ");
    EXPECT_EQ(engine::RefPtr<GachaCommonData>(GachaCommonData::createWithFile())->getCautionTitle(4),
        "イベントBOXガチャについて");
    EXPECT_EQ(engine::RefPtr<RecycleTrade>(RecycleTrade::createWithFile())->getRecycleTradeMap().size(), 2u);
    EXPECT_EQ(UserSpecialEventChip::getInstance()->getUserChipList().at(5), 350u);
    EXPECT_EQ(GachaFooter::getInstance()->getCnt(), 3u);
    EXPECT_TRUE(GachaFooter::getInstance()->isLimit());
    const VariantMap checks = GachaCheckString::read();
    // One string for each of the four gachas, one for gacha_common and one for recycle_trade.
    EXPECT_EQ(checks.size(), 6u);

    // The second start sends them all and the server finds everything current.
    GachaCheckString::write([&] {
        VariantMap stale = checks;
        stale.erase("gacha5");
        return stale;
    }());
    EXPECT_EQ(start(), "s");
    // The index counts the posts to this path from 0, so 1 is the second start. It sends five
    // strings, the six kept less the one erased.
    const VariantMap sent = ServerResponse::getMap(postedParams(GachaStartConnect::kPath, 1), "chk");
    EXPECT_EQ(sent.size(), 5u) << "a gacha without a check string is asked for in full";
    EXPECT_FALSE(sent.contains("gacha5"));
    EXPECT_EQ(ServerResponse::getString(sent, "recycle_trade", ""), "rt-1");
    // The answer brought gacha5 back with its string and left the others alone, so the kept set
    // equals the one after the first start.
    EXPECT_EQ(GachaCheckString::read(), checks);
    EXPECT_EQ(engine::RefPtr<GachaData>(GachaData::createWithFile(5))->getGachaName(), "イベントBOXガチャ");
}

TEST_F(GachaRequestsServerTest, ADrawResentAfterALostAnswerGetsTheFirstResultAndChargesOnce)
{
    ASSERT_EQ(start(), "s");
    // Drops whatever the start recorded, so that the count of tracked events below belongs to the
    // draw alone.
    device::CallRecorder::getInstance()->clear();
    // Two answers are lost: the HTTP client itself sends a request again
    // once when a reused connection closes without an answer, so either
    // that resend or the player's meets the second cut.
    addFault(R"({"path":"gacha/gacha_run.php","fault":"cut","count":2})");
    RecordingDraw draw;
    draw.gachaRunConf(order(11, true));
    EXPECT_EQ(resendUntilAnswered(draw), "s");
    const auto log = httpLog(GachaRunConnect::kPath);
    // Two posts that were cut and the one that was answered.
    ASSERT_EQ(log.size(), 3u);
    // Entry 0 is the draw as first sent. The later posts must equal it in full, check strings
    // included, and must not be rebuilt from newer state.
    for (const VariantMap& entry : log)
        EXPECT_EQ(ServerResponse::getMap(entry, "params"), ServerResponse::getMap(log[0], "params"));
    EXPECT_EQ(grantsOf("gacha/11").size(), 1u) << "one draw on the server";
    const GachaRunResult& result = draw.getGachaRunResult();
    EXPECT_EQ(result.gachaId, 11u);
    EXPECT_EQ(result.multiFlg, 1);
    EXPECT_EQ(result.hitItems.size(), 11u);
    EXPECT_FLOAT_EQ(result.scrollOffset, 12.5f);
    EXPECT_TRUE(result.presentItems.empty());
    // The stones went once: 60 less 50.
    const VariantMap avatar = AvatarData::readAvatarData(kAvatarId);
    // The two kinds of stones are added up, so the test does not depend on which was spent first.
    // A missing key counts as -1 rather than 0, which would look like an empty purse.
    EXPECT_EQ(ServerResponse::getIVal(avatar, "give_point", -1) + ServerResponse::getIVal(avatar, "purchase_point", -1), 10);
    // The drawn gacha came back with new check strings, and its key too.
    EXPECT_EQ(engine::RefPtr<GachaData>(GachaData::createWithFile(11))->getMulti().checkStr, "g11-multi-1");
    // Two strings changed: "g11-multi-1" belongs to the block and travels in an order, while
    // "v11-2" belongs to the whole record and travels in chk.
    EXPECT_EQ(ServerResponse::getString(GachaCheckString::read(), "gacha11", ""), "v11-2");
    const auto events = device::CallRecorder::getInstance()->callsTo("tapjoy::Tapjoy", "trackEvent");
    // Three posts but one tracked event: it belongs to the draw that ended and not to the sending.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].text().find("\"normal_gacha\""), std::string::npos);
    EXPECT_NE(events[0].text().find("\"11\""), std::string::npos) << "the hit count";
}

// The run screen's retry after a refused answer sends the order again as it
// was, and the draw lands once.
TEST_F(GachaRequestsServerTest, TheRunScreensRetryPostsTheSameOrderAndTheStonesGoOnce)
{
    ASSERT_EQ(start(), "s");
    // The script serves one post. The retry gets the server's real answer, which is why a grant
    // can appear further down.
    scriptAnswer(GachaRunConnect::kPath, R"({"code":4242})");
    MyScene* run = GachaRunScene::scene(order(11, false));
    ASSERT_TRUE(run);
    engine::Director* director = engine::Director::getInstance();
    // Taken before the push, so the run screen makes it depth + 1 and the error popup above it
    // depth + 2.
    const std::size_t depth = director->getSceneStackDepth();
    director->pushScene(run);
    auto* layer = dynamic_cast<GachaRunScene*>(run->getChildByTag(GachaRunScene::kLayerTag));
    ASSERT_TRUE(layer);
    ASSERT_TRUE(waitFor([&] { return director->getSceneStackDepth() == depth + 2; })) << "the refusal's error popup";
    // Closes the popup without using its buttons; the retry is then started by calling the
    // screen's reConnect directly.
    director->popScene();
    layer->reConnect();
    // The grant shows that the server has drawn, which can be before the client has read the
    // answer. The result is therefore waited for separately below.
    ASSERT_TRUE(waitFor([&] { return grantsOf("gacha/11").size() == 1; }));
    const auto log = httpLog(GachaRunConnect::kPath);
    // The refused post and its retry. Equal parameters show that the screen kept its order through
    // the refusal.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(ServerResponse::getMap(log[1], "params"), ServerResponse::getMap(log[0], "params"));
    ASSERT_TRUE(waitFor([&] { return layer->getGachaRunResult().hitItems.size() == 1; }));
    // The stones went once: 60 less 5.
    const VariantMap avatar = AvatarData::readAvatarData(kAvatarId);
    EXPECT_EQ(ServerResponse::getIVal(avatar, "give_point", -1) + ServerResponse::getIVal(avatar, "purchase_point", -1), 55);
}

// A ticket the player lacks opens the same notice as lacking recycle points,
// with the layout's words and the recycle points the server gave him.
TEST_F(GachaRequestsServerTest, ATicketShortfallShowsTheRecyclePointBalance)
{
    ASSERT_EQ(start(), "s");
    // A draw in stones brings the avatar's holdings; the server's own figure is in its answer.
    RecordingDraw stone;
    stone.gachaRunConf(order(11, false));
    ASSERT_TRUE(ended(stone));
    const std::vector<VariantMap> draws = httpLog(GachaRunConnect::kPath);
    ASSERT_FALSE(draws.empty());
    // The figure is read from the answer the server logged, so the test holds no fixed balance.
    // The -1 for a missing key is caught by the check that follows, as is a 0, which could pass
    // for a text that was not filled in.
    const std::int32_t held = ServerResponse::getIVal(
        ServerResponse::getMap(ServerResponse::getMap(draws.back(), "answer"), "avatar_data"), "recycle_pt", -1);
    ASSERT_GT(held, 0);
    // Sets the tickets to 0 on the client only. With a price of one ticket the check falls short
    // by one and no draw is posted.
    UserItem::getInstance()->setAllData(VariantMap { { "0", VariantMap { { "item_id", 5 }, { "num", 0 } } } });
    // Walks down the tags from the popup's node. A path that ends nowhere, or at something other
    // than a text, gives "(none)", so a changed layout shows up as a failed comparison and not as
    // a crash.
    const auto textAt = [](GachaPtErrPop* popup, std::initializer_list<int> tags) {
        auto* text = dynamic_cast<engine::ui::Text*>(engine::layout::getChildByTagPath(popup->getPopupNode(), tags));
        return text ? text->getString() : std::string("(none)");
    };
    const engine::RefPtr<GachaData> gacha(GachaData::createWithFile(12)); // one ticket a draw
    ASSERT_TRUE(gacha);
    // False means the draw may not go on; the notice has been opened by the same call, and the
    // steps after it let it reach the top of the stack.
    EXPECT_FALSE(GachaConfirmPopScene::pointCheckPop(gacha.get(), false, 0));
    step(2);
    auto* popup = topPopup<GachaPtErrPop>();
    ASSERT_TRUE(popup) << "the shortfall notice";
    const std::vector<std::string> shown { textAt(popup, { GachaPtErrPop::kFrameTag, GachaPtErrPop::kCaptionTag }),
        textAt(popup, { GachaPtErrPop::kFrameTag, GachaPtErrPop::kHeldTag, GachaPtErrPop::kHeldTextTag }) };
    EXPECT_EQ(shown, (std::vector<std::string> { "所持リサイクルポイント", std::to_string(held) }));
}

TEST_F(GachaRequestsServerTest, DrawsSendTheirKindsParameters)
{
    ASSERT_EQ(start(), "s");
    RecordingDraw stone;
    stone.gachaRunConf(order(11, false));
    ASSERT_TRUE(ended(stone));
    EXPECT_EQ(stone.seen, "s");
    VariantMap sent = postedParams(GachaRunConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "gacha_id", ""), "11");
    EXPECT_EQ(ServerResponse::getString(sent, "multi_flg", ""), "0");
    // A draw in stones sends ticket_id as an empty string, a ticket draw sends it as a number, and
    // an event draw leaves it out. The three draws of this test pin down those forms, types
    // included.
    ASSERT_TRUE(sent.contains("ticket_id"));
    EXPECT_TRUE(sent.at("ticket_id").isString());
    EXPECT_EQ(sent.at("ticket_id").getString(), "");
    const VariantMap chk = ServerResponse::getMap(sent, "chk");
    // The four gacha strings only. A draw's answer renews gachas, so the strings of the common
    // data and the line-up stay at home, unlike in a start.
    EXPECT_EQ(chk.size(), 4u);
    EXPECT_FALSE(chk.contains("gacha_common"));
    EXPECT_FALSE(chk.contains("recycle_trade"));

    UserItem::getInstance()->setAllData(VariantMap { { "0", VariantMap { { "item_id", 5 }, { "num", 2 } } } });
    RecordingDraw ticket;
    ticket.gachaRunConf(order(12, false, 5));
    ASSERT_TRUE(ended(ticket));
    EXPECT_EQ(ticket.seen, "s");
    sent = postedParams(GachaRunConnect::kPath, 1);
    ASSERT_TRUE(sent.contains("ticket_id"));
    EXPECT_EQ(ServerResponse::getIVal(sent, "ticket_id", 0), 5);
    EXPECT_FALSE(sent.at("ticket_id").isString());
    // The two set above less the one this draw cost.
    EXPECT_EQ(ticketsHeld(), 1);

    // The stone and ticket draws were tracked too; without this the count at the end would not be
    // the event draw's own.
    device::CallRecorder::getInstance()->clear();
    RecordingDraw event;
    event.gachaRunConf(order(5, false));
    ASSERT_TRUE(ended(event));
    EXPECT_EQ(event.seen, "s");
    sent = postedParams(GachaRunConnect::kEventPath);
    // An event gacha goes out with bit 0x40000000 set: 1073741824 + 5 = 1073741829. The result
    // further down has the plain 5 again.
    EXPECT_EQ(ServerResponse::getString(sent, "gacha_id", ""), "1073741829");
    EXPECT_FALSE(sent.contains("ticket_id"));
    EXPECT_EQ(event.getGachaRunResult().gachaId, 5u);
    // 350 chips after the start less 100 for one draw.
    EXPECT_EQ(UserSpecialEventChip::getInstance()->getUserChipList().at(5), 250u);
    auto* box = dynamic_cast<EventGachaData*>(engine::RefPtr<GachaData>(GachaData::createWithFile(5)).get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getRestSum(), 2);
    const auto events = device::CallRecorder::getInstance()->callsTo("tapjoy::Tapjoy", "trackEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].text().find("\"event_gacha\""), std::string::npos);
}

TEST_F(GachaRequestsServerTest, RefusedDrawsReachTheirHooksWithTheServersCodeAndTouchNothing)
{
    ASSERT_EQ(start(), "s");
    UserItem::getInstance()->setAllData(VariantMap { { "0", VariantMap { { "item_id", 5 }, { "num", 2 } } } });
    // The stored record and the strings as they were before the refusals, compared again after
    // each case.
    const VariantMap stored = FileAsync::getInstance()->readValueMap(GachaData::getFilePath(11), true);
    const VariantMap checks = GachaCheckString::read();
    // hooks holds the letters expected in seen. code is compared only when they are "u", so the 0
    // in the other rows is a filler.
    struct Case {
        const char* answer;
        const char* hooks;
        std::int16_t code;
    };
    // time_err wins when relode_err is set as well, and 1 counts as true while "no" and 0 do not.
    // A code that is no number arrives as 0. The empty user_item in several rows would wipe the
    // tickets if a refusal were stored.
    const Case cases[] = {
        { R"({"code":15,"time_err":true,"relode_err":true,"user_item":{}})", "t", 0 },
        { R"({"code":15,"time_err":1})", "t", 0 },
        { R"({"code":900,"relode_err":true,"user_item":{}})", "r", 0 },
        { R"({"code":4242,"user_item":{},"gacha_data":{"gacha_id":11}})", "u", 4242 },
        { R"({"code":"x"})", "u", 0 },
        { R"({"code":4243,"time_err":"no","relode_err":0})", "u", 4243 },
    };
    for (const Case& refusal : cases) {
        SCOPED_TRACE(refusal.answer);
        scriptAnswer(GachaRunConnect::kPath, refusal.answer);
        RecordingDraw draw;
        draw.gachaRunConf(order(11, false));
        ASSERT_TRUE(ended(draw));
        // A yes left over from one case would make the next ended() return at once.
        m_resend = nullptr;
        EXPECT_EQ(draw.seen, refusal.hooks);
        if (std::string(refusal.hooks) == "u") {
            EXPECT_EQ(draw.lastCode, refusal.code) << "the server's code, not -1";
        }
        EXPECT_EQ(ticketsHeld(), 2);
        EXPECT_EQ(FileAsync::getInstance()->readValueMap(GachaData::getFilePath(11), true), stored);
        EXPECT_EQ(GachaCheckString::read(), checks);
    }
}

TEST_F(GachaRequestsServerTest, HostileSuccessAnswersKeepWhatTheyDoNotCarry)
{
    ASSERT_EQ(start(), "s");
    UserItem::getInstance()->setAllData(VariantMap { { "0", VariantMap { { "item_id", 5 }, { "num", 2 } } } });
    const VariantMap stored = FileAsync::getInstance()->readValueMap(GachaData::getFilePath(11), true);
    // All have code 1, so the draw counts as done whatever the sections look like. They cover
    // sections that are absent, of the wrong type or null, a gacha that only says chk_ok, and one
    // whose id is not a number and whose name must not reach the file.
    const char* const answers[] = {
        R"({"code":1})",
        R"({"code":1,"user_item":"none","gacha_data":7,"gacha_run_result":[],"event_chip":"x","chk_data":3})",
        R"({"code":1,"user_item":null,"gacha_data":{"chk_ok":1,"gacha_id":11},"avatar_data":"x"})",
        R"({"code":1,"gacha_data":{"gacha_id":"x","name":"bad"},"gacha_run_result":{"hit_items":"x","present_items":5}})",
        R"({"code":1,"gacha_run_result":{"hit_items":{"0":{"reward_num":-5},"1":7,"x":{}},"price_kind":1e30}})",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        scriptAnswer(GachaRunConnect::kPath, answer);
        RecordingDraw draw;
        draw.gachaRunConf(order(11, false));
        ASSERT_TRUE(ended(draw));
        EXPECT_EQ(draw.seen, "s");
        // Covers both an absent user_item and one that is a string or null: neither may be taken
        // for an empty list, which would remove the tickets.
        EXPECT_EQ(ticketsHeld(), 2) << "an answer without owned items keeps them";
        EXPECT_EQ(FileAsync::getInstance()->readValueMap(GachaData::getFilePath(11), true), stored);
        // The last answer has three hit items, one with a negative number, one that is a plain 7
        // and one under the key "x"; at most one of them may become a hit.
        EXPECT_LE(draw.getGachaRunResult().hitItems.size(), 1u);
        EXPECT_TRUE(draw.getGachaRunResult().presentItems.empty());
    }
    // A numeric check string is kept as its decimal text.
    scriptAnswer(GachaRunConnect::kPath, R"({"code":1,"chk_data":{"gacha11":123456}})");
    RecordingDraw numbered;
    numbered.gachaRunConf(order(11, false));
    ASSERT_TRUE(ended(numbered));
    EXPECT_EQ(ServerResponse::getString(GachaCheckString::read(), "gacha11", ""), "123456");
}

// A draw's answer with a holding out of its range (it would wrap in the
// avatar's store) reads as a malformed one: the reconnect popup, and nothing
// of the answer stored, the owned items and the drawn gacha neither.
TEST_F(GachaRequestsServerTest, DrawAnswersWithHoldingsOutOfRangeStoreNothing)
{
    ASSERT_EQ(start(), "s");
    UserItem::getInstance()->setAllData(VariantMap { { "0", VariantMap { { "item_id", 5 }, { "num", 2 } } } });
    // Taken after the start, which is what filled the avatar's store and the gacha file, so an
    // equal copy later means that the refused answer left no trace.
    const VariantMap avatar = AvatarData::readAvatarData(kAvatarId);
    const VariantMap gacha = FileAsync::getInstance()->readValueMap(GachaData::getFilePath(11), true);
    const char* const keys[] = { "purchase_point", "give_point", "money", "friend_pt", "recycle_pt" };
    // Below zero, one above the largest signed 32-bit number, 2 to the power 32 (which would wrap
    // to 0), a fraction, and things that are no number at all, among them a text with a space
    // between its digits.
    const char* const values[] = { "-1", "-50", "2147483648", "4294967296", "-1e300", "0.5", "\"x\"", "\"1 0\"", "[]" };
    // Walks the five keys while the loop walks the nine values. Value 0, "-1", goes with
    // purchase_point, value 5, "0.5", with purchase_point again, and value 8, "[]", with friend_pt
    // since 8 % 5 = 3.
    std::size_t next = 0;
    for (const char* value : values) {
        // The item count of 9 and the new name are valid in themselves. They stand before the bad
        // holding, so storing section by section would change the tickets or the gacha file and
        // fail below.
        const std::string answer = std::string(R"({"code":1,"user_item":{"0":{"item_id":5,"num":9}},)")
            + R"("gacha_data":{"gacha_id":11,"name":"changed"},"avatar_data":{")" + keys[next++ % std::size(keys)] + "\":"
            + value + "}}";
        SCOPED_TRACE(answer);
        scriptAnswer(GachaRunConnect::kPath, answer);
        // Cleared on every round, since the popup is the expected outcome here and the yes of the
        // previous value would pass for the one awaited.
        m_resend = nullptr;
        RecordingDraw draw;
        draw.gachaRunConf(order(11, false));
        ASSERT_TRUE(ended(draw));
        // No hook at all, not even the error one: the request stays open behind the popup, as it
        // does when an answer is lost.
        EXPECT_EQ(draw.seen, "");
        EXPECT_TRUE(m_resend) << "the reconnect popup";
        EXPECT_EQ(ticketsHeld(), 2);
        EXPECT_EQ(AvatarData::readAvatarData(kAvatarId), avatar);
        EXPECT_EQ(FileAsync::getInstance()->readValueMap(GachaData::getFilePath(11), true), gacha);
    }
}

// The footer carries the chips of its own event: they land after the
// answer's and win for an event listed in both.
TEST_F(GachaRequestsServerTest, TheFootersChipsLandAfterTheAnswersAndWin)
{
    // Event 5 is in both lists, with 100 in the answer's and 200 in the footer's; event 6 is in
    // the answer's alone.
    scriptAnswer(GachaStartConnect::kPath,
        R"({"code":1,"event_chip":{"5":100,"6":40},
            "gacha_footer_data":{"limit_flg":1,"special_event_id":5,"event_chip":{"5":200}}})");
    ASSERT_EQ(start(), "s");
    const auto chips = UserSpecialEventChip::getInstance()->getUserChipList();
    // Replaced, not added up, which would give 300. The 40 of event 6 shows that the footer's list
    // is laid over the answer's and does not take its place.
    EXPECT_EQ(chips.at(5), 200u);
    EXPECT_EQ(chips.at(6), 40u);
}

TEST_F(GachaRequestsServerTest, StartAnswersWithoutASectionLeaveNoEmptyCopyBehindAKeptCheckString)
{
    ASSERT_EQ(start(), "s");
    const VariantMap lineUp = FileAsync::getInstance()->readValueMap(RecycleTrade::kFileName, true);
    // With an empty line-up the later comparison would hold even if the copy had been lost.
    ASSERT_FALSE(lineUp.empty());
    // Gacha 11 is reported as unchanged, the line-up has the wrong type, and gacha_common gets a
    // new string without the data that belongs to it.
    scriptAnswer(GachaStartConnect::kPath,
        R"({"code":1,"gacha_data":{"0":{"gacha_id":11,"chk_ok":1}},"recycle_trade_data":"x",
            "chk_data":{"gacha_common":"common-2"}})");
    EXPECT_EQ(start(), "s");
    const VariantMap checks = GachaCheckString::read();
    // A string tells the server that the client has that version. Kept without its data, it would
    // let the server answer "unchanged" from then on, and the data would not arrive.
    EXPECT_FALSE(checks.contains("recycle_trade"));
    EXPECT_FALSE(checks.contains("gacha_common"));
    EXPECT_EQ(FileAsync::getInstance()->readValueMap(RecycleTrade::kFileName, true), lineUp) << "the copy stays";
    // The answer's list decides what is on offer, even when its entry holds nothing but chk_ok.
    // Gacha 12 is gone from it, and its string goes too.
    EXPECT_EQ(GachaManager::getGachaIdVector(), (std::vector<std::uint32_t> { 11 }));
    EXPECT_FALSE(checks.contains("gacha12"));

    // The next start asks for both in full and stores them.
    EXPECT_EQ(start(), "s");
    // Index 2 is the third start of this test; the second was the scripted one.
    const VariantMap sent = ServerResponse::getMap(postedParams(GachaStartConnect::kPath, 2), "chk");
    EXPECT_FALSE(sent.contains("recycle_trade"));
    EXPECT_FALSE(sent.contains("gacha_common"));
    EXPECT_TRUE(GachaCheckString::read().contains("recycle_trade"));
    EXPECT_EQ(GachaManager::getGachaIdVector().size(), 4u);

    // No gacha list empties the cache; hostile members store nothing.
    const char* const answers[] = {
        R"({"code":1})",
        R"({"code":1,"gacha_data":"x","gacha_footer_data":7,"event_chip":[1],"gacha_common_data":null})",
        R"({"code":1,"gacha_data":{"0":{"gacha_id":-1,"kind":1},"1":"x","2":{"gacha_id":4294967296}}})",
    };
    // Each answer ends as a success with an empty list. In the last one no entry is usable: -1 is
    // below the range of an id, "x" is no map, and 4294967296 is one past the largest 32-bit id.
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        scriptAnswer(GachaStartConnect::kPath, answer);
        EXPECT_EQ(start(), "s");
        EXPECT_TRUE(GachaManager::getGachaIdVector().empty());
        // The 3 comes from the last full start: an answer without footer data, or with a 7 in its
        // place, leaves the footer as it was.
        EXPECT_EQ(GachaFooter::getInstance()->getCnt(), 3u);
    }
    scriptAnswer(GachaStartConnect::kPath, R"({"code":4242})");
    EXPECT_EQ(start(), "e");
}

TEST_F(GachaRequestsServerTest, AnExchangeLandsOnceAndItsAnswerKeepsWhatItLacks)
{
    ASSERT_EQ(start(), "s");
    // Two cuts, as in the draw test, so that the client's own resend cannot hide the loss and the
    // popup really comes.
    addFault(R"({"path":"recycle_trade/trade_conf.php","fault":"cut","count":2})");
    RecordingTrade trade;
    trade.init(0);
    trade.recycleTradeConf(1);
    EXPECT_EQ(resendUntilAnswered(trade), "s");
    EXPECT_EQ(grantsOf("recycle_trade").size(), 1u);
    const VariantMap sent = postedParams(RecycleTradeConfConnect::kPath);
    // The argument 1 picks the offer in the line-up, while the post names it by its own id, 301,
    // and as text. A number in its place would fail the type check.
    EXPECT_TRUE(sent.at("u_id").isString());
    EXPECT_EQ(sent.at("u_id").getString(), "301");
    EXPECT_EQ(trade.getResultReward().reward_name, "ガチャチケット");
    EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAvatarData(kAvatarId), "recycle_pt", 0), 200);
    EXPECT_EQ(ticketsHeld(), 3);
    // Read back from the file, so the line-up in the answer was stored and not merely shown.
    EXPECT_EQ(engine::RefPtr<RecycleTrade>(RecycleTrade::createWithFile())->getRecycleTradeData(1)->getUserStock(), 2);

    // An answer without the line-up keeps the copy and forgets its check string.
    const VariantMap lineUp = FileAsync::getInstance()->readValueMap(RecycleTrade::kFileName, true);
    // Both the reward update and the result have the wrong type, yet the exchange counts as done;
    // the ticket count below must stay at 3.
    scriptAnswer(RecycleTradeConfConnect::kPath, R"({"code":1,"reward_update":"x","result_reward_data":7})");
    RecordingTrade bare;
    bare.recycleTradeConf(2);
    ASSERT_TRUE(ended(bare));
    EXPECT_EQ(bare.seen, "s");
    EXPECT_EQ(FileAsync::getInstance()->readValueMap(RecycleTrade::kFileName, true), lineUp);
    EXPECT_FALSE(GachaCheckString::read().contains("recycle_trade"));
    EXPECT_EQ(ticketsHeld(), 3);

    // Refusals: their hooks, the server's code; an offer not in the line-up sends nothing.
    const std::pair<const char*, const char*> refusals[] = {
        { R"({"code":15,"time_err":true})", "t" }, { R"({"code":900,"relode_err":1})", "r" }, { R"({"code":77})", "u" } };
    for (const auto& [answer, hooks] : refusals) {
        SCOPED_TRACE(answer);
        scriptAnswer(RecycleTradeConfConnect::kPath, answer);
        RecordingTrade refused;
        refused.recycleTradeConf(2);
        ASSERT_TRUE(ended(refused));
        EXPECT_EQ(refused.seen, hooks);
    }
    RecordingTrade unknown;
    unknown.recycleTradeConf(9);
    // No wait is needed: the hook is reached inside the call, because no request goes out.
    EXPECT_EQ(unknown.seen, "u");
    EXPECT_EQ(unknown.lastCode, RecycleTradeConfConnect::kCodeNotSent);
    // Three posts for the first exchange (two cut, one answered), one for the answer without a
    // line-up and three refusals make 7. The unknown offer adds none.
    EXPECT_EQ(httpLog(RecycleTradeConfConnect::kPath).size(), 7u);
}

TEST_F(GachaRequestsServerTest, ABannerShowsItsPlaceholderUntilItsPackArrivesFromTheApiHostsRoot)
{
    // The placeholder is 282 by 94 pixels, a banner 300 by 100.
    engine::RefPtr<engine::Sprite> banner(GachaManager::getGachaBannerImg(11));
    ASSERT_TRUE(banner);
    // The size while the placeholder is shown. It is the yardstick for the rest of the test, so it
    // has to be read before any step lets the pack arrive.
    const engine::Size placeholder = banner->getTextureRect().size;
    ASSERT_GT(placeholder.width, 0);
    // The same sprite changes its texture when the pack is there, so whoever holds it need not ask
    // again.
    ASSERT_TRUE(waitFor([&] { return banner->getTextureRect().size.width != placeholder.width; }));
    // Compares proportions and not pixels, so a texture scale common to both images cancels out.
    // Unscaled, 300 * 282 equals 282 * 300.
    EXPECT_FLOAT_EQ(banner->getTextureRect().size.width * 282, placeholder.width * 300);
    EXPECT_FLOAT_EQ(banner->getTextureRect().size.height * 94, placeholder.height * 100);
    const auto log = httpLog("img/gacha/banner/11.zip");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(ServerResponse::getString(log[0], "host", ""), "api");
    // Once it is there, the banner comes at once and nothing more is fetched.
    const engine::RefPtr<engine::Sprite> again(GachaManager::getGachaBannerImg(11));
    // Checked without a wait or a step in between: a sprite that began as the placeholder would
    // still have the smaller width.
    ASSERT_TRUE(again);
    EXPECT_FLOAT_EQ(again->getTextureRect().size.width, banner->getTextureRect().size.width);
    EXPECT_EQ(httpLog("img/gacha/banner/11.zip").size(), 1u);

    // An unknown banner stays the placeholder.
    const engine::RefPtr<engine::Sprite> unknown(GachaManager::getGachaBannerImg(77));
    // The log shows only that the request was made. The steps after it give the failed answer time
    // to be handled before the size is looked at.
    ASSERT_TRUE(waitFor([&] { return httpLog("img/gacha/banner/77.zip").size() == 1; }));
    step(5);
    EXPECT_FLOAT_EQ(unknown->getTextureRect().size.width, placeholder.width);
}

} // namespace

TEST_F(GachaRequestsServerTest, TheContentsRequestSendsTheKindsIdAndStoresTheList)
{
    ASSERT_EQ(start(), "s");
    EXPECT_EQ(contents(11, 1), "s");
    VariantMap sent = postedParams(GachaContentsDownloadConnect::kPath);
    EXPECT_EQ(ServerResponse::getIVal(sent, "gacha_id", 0), 11);
    EXPECT_FALSE(sent.contains("event_flg"));
    const GachaData::GachaList list = engine::RefPtr<GachaData>(GachaData::createWithFile(11))->getGachaList();
    ASSERT_EQ(list.size(), 3u);
    // The outer key is the rarity's number, the inner one the place in its list. The rate stays
    // text, so it is shown as the server wrote it and not as a rounded number.
    EXPECT_EQ(list.at(3).at(0).gacha_rate, "33.3");
    // The path is written out and not taken from getFilePathGachaList, so a change of the name
    // fails here; lists already stored under the old one would no longer be found. The id is in
    // both the folder and the file name.
    EXPECT_TRUE(FileAsync::getInstance()->fileExists("Ahcag11/GaChDaLi11.plist", true));

    EXPECT_EQ(contents(5, GachaContentsDownloadConnect::kEventContentsType), "s");
    sent = postedParams(GachaContentsDownloadConnect::kPath, 1);
    // The same bit an event draw sets, here beside an event_flg of 1: 5 goes out as 1073741829.
    EXPECT_EQ(ServerResponse::getIVal(sent, "gacha_id", 0), 5 | 0x40000000);
    EXPECT_EQ(ServerResponse::getIVal(sent, "event_flg", 0), 1);
    EXPECT_EQ(engine::RefPtr<GachaData>(GachaData::createWithFile(5))->getGachaList().at(1).size(), 2u);

    // An id that already has the bit goes with it cleared.
    const engine::RefPtr<GachaContentsDownloadConnect> flipped(GachaContentsDownloadConnect::create());
    flipped->setGachaId(7 | 0x40000000);
    // Type 4 toggles the bit and does not just set it. The types tried in the loop below pass the
    // id on as it is, bit included, and add no event_flg.
    flipped->setContentsType(4);
    EXPECT_EQ(ServerResponse::getIVal(flipped->makePostData(), "gacha_id", 0), 7);
    for (const std::int32_t type : { 0, 1, 2, 3, 5 }) {
        flipped->setContentsType(type);
        const VariantMap params = flipped->makePostData();
        EXPECT_EQ(ServerResponse::getIVal(params, "gacha_id", 0), 7 | 0x40000000) << type;
        EXPECT_FALSE(params.contains("event_flg")) << type;
    }

    // A refusal pops the way back through onErr and stores nothing.
    scriptAnswer(GachaContentsDownloadConnect::kPath, R"({"code":4242,"gacha_contents":{"1":[{"reward_name":"x"}]}})");
    // The refusal carries a list of its own, so a request that stored before looking at the code
    // would leave a file.
    EXPECT_EQ(contents(12, 2), "c");
    EXPECT_FALSE(FileAsync::getInstance()->fileExists(GachaData::getFilePathGachaList(12), true));
}

// An answer that carries no list leaves no file, so the next opening asks
// again instead of showing an empty list for good.
TEST_F(GachaRequestsServerTest, AContentsAnswerWithoutAListLeavesNoEmptyFile)
{
    ASSERT_EQ(start(), "s");
    // The list is absent, empty, a string, null, or an array where a map belongs. The last holds a
    // readable entry, but without the map's keys there is nothing to file it under.
    const char* const answers[] = {
        R"({"code":1})",
        R"({"code":1,"gacha_contents":{}})",
        R"({"code":1,"gacha_contents":"x"})",
        R"({"code":1,"gacha_contents":null})",
        R"({"code":1,"gacha_contents":[[{"reward_name":"x"}]]})",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        scriptAnswer(GachaContentsDownloadConnect::kPath, answer);
        // These end as finished, not as errors, so the screen gets its callback; only the missing
        // file tells that no list came.
        EXPECT_EQ(contents(12, 2), "s");
        EXPECT_FALSE(FileAsync::getInstance()->fileExists(GachaData::getFilePathGachaList(12), true));
        EXPECT_TRUE(engine::RefPtr<GachaData>(GachaData::createWithFile(12))->getGachaList().empty());
    }
    // Hostile entries inside a list are read safely.
    scriptAnswer(GachaContentsDownloadConnect::kPath,
        R"({"code":1,"gacha_contents":{"x":7,"2":"y","3":[5,{"gacha_rate":9,"gacha_rest_num":"z"}],"999":[{}]}})");
    EXPECT_EQ(contents(12, 2), "s");
    // Odd entries do not count as no list: the map has members, so it is stored and sorted out on
    // reading.
    EXPECT_TRUE(FileAsync::getInstance()->fileExists(GachaData::getFilePathGachaList(12), true));
    const GachaData::GachaList list = engine::RefPtr<GachaData>(GachaData::createWithFile(12))->getGachaList();
    // The answer has four keys, x, 2, 3 and 999, so at least one has to be dropped.
    EXPECT_LE(list.size(), 3u);
    // The real answer comes next time.
    EXPECT_EQ(contents(11, 1), "s");
    EXPECT_EQ(engine::RefPtr<GachaData>(GachaData::createWithFile(11))->getGachaList().size(), 3u);
}

TEST_F(GachaRequestsServerTest, ABoxResetResentAfterALostAnswerAppliesOnce)
{
    ASSERT_EQ(start(), "s");
    // Takes one item out of the box first; with a full box the reset would change nothing that
    // could be seen.
    RecordingDraw draw;
    draw.gachaRunConf(order(5, false));
    ASSERT_TRUE(ended(draw));
    ASSERT_EQ(draw.seen, "s");
    addFault(R"({"path":"event_gacha/gacha_reset.php","fault":"cut","count":2})");
    RecordingReset reset;
    reset.setResetGacha(engine::RefPtr<GachaData>(GachaData::createWithFile(5)).get());
    reset.runReset();
    EXPECT_EQ(resendUntilAnswered(reset), "s");
    const auto log = httpLog(EventGachaResetConnect::kPath);
    ASSERT_EQ(log.size(), 3u);
    const VariantMap params = ServerResponse::getMap(log[0], "params");
    EXPECT_EQ(ServerResponse::getString(params, "gacha_id", ""), "1073741829");
    EXPECT_EQ(ServerResponse::getString(params, "check_str", ""), "g5-once-1");
    // The resends must repeat the first post exactly, gacha id and check string included.
    for (const VariantMap& entry : log)
        EXPECT_EQ(ServerResponse::getMap(entry, "params"), params);
    // The answer's box is not kept; the next start brings it full.
    auto box = [] { return engine::RefPtr<GachaData>(GachaData::createWithFile(5)); };
    // The box of 3 less the one drawn. Reading 3 already at this point would mean that the reset's
    // answer had been stored.
    EXPECT_EQ(dynamic_cast<EventGachaData*>(box().get())->getRestSum(), 2);
    ASSERT_EQ(start(), "s");
    EXPECT_EQ(dynamic_cast<EventGachaData*>(box().get())->getRestSum(), 3);

    // Refusals reach onErrorUpdate with the server's code; no record sends nothing.
    scriptAnswer(EventGachaResetConnect::kPath, R"({"code":4242,"event_gacha_data":{}})");
    RecordingReset refused;
    refused.setResetGacha(box().get());
    refused.runReset();
    ASSERT_TRUE(ended(refused));
    EXPECT_EQ(refused.seen, "u");
    EXPECT_EQ(refused.lastCode, 4242);
    RecordingReset none;
    // No gacha was set, so the hook is reached before runReset returns and can be checked without
    // waiting.
    none.runReset();
    EXPECT_EQ(none.seen, "u");
    EXPECT_EQ(none.lastCode, EventGachaResetConnect::kCodeNotSent);
}

// The reset screen: the notice after a reset, a retry after a refusal, and
// the way back that leaves a fresh event tab alone on the stack.
TEST_F(GachaRequestsServerTest, TheResetScreenNotifiesRetriesAndLeavesTheEventTabAlone)
{
    ASSERT_EQ(start(), "s");
    engine::Director* director = engine::Director::getInstance();
    auto runningName = [director] { return director->getRunningScene()->getName(); };
    // Scripted before the screen is pushed, so that its first request meets the refusal and the
    // retry gets the real answer.
    scriptAnswer(EventGachaResetConnect::kPath, R"({"code":4242})");
    // An extra scene under the reset screen, so that the way back has more than one scene to clear
    // and the depth of 1 at the end says something.
    director->pushScene(MyScene::create());
    MyScene* scene = EventGachaResetScene::scene(engine::RefPtr<GachaData>(GachaData::createWithFile(5)).get());
    ASSERT_TRUE(scene);
    auto* layer = dynamic_cast<EventGachaResetScene*>(scene->getChildByTag(EventGachaResetScene::kLayerTag));
    ASSERT_TRUE(layer);
    director->pushScene(scene);
    ASSERT_TRUE(waitFor([&] { return topPopup<PopupError>(); })) << "the refusal's error popup, above the screen";
    // The popup is on top at depth - 1, so depth - 2 is the scene directly below it: the reset
    // screen is still there and can retry.
    EXPECT_EQ(director->getSceneAt(director->getSceneStackDepth() - 2), scene);
    // The wait display stays through the refusal and goes only when the retry has succeeded, as
    // the check after the notice shows.
    EXPECT_TRUE(layer->getChildByTag(EventGachaResetScene::kWaitTag));
    director->popScene();
    step(2);
    // Sends the second post. The popup has been popped before, so the notice comes up directly
    // over the reset screen.
    layer->reConnect();
    ASSERT_TRUE(waitFor([&] { return runningName() == "EventGachaResetNotice"; }));
    EXPECT_FALSE(layer->getChildByTag(EventGachaResetScene::kWaitTag));
    EXPECT_EQ(httpLog(EventGachaResetConnect::kPath).size(), 2u);

    EventGachaResetScene::backToEventTab();
    ASSERT_TRUE(waitFor([&] { return runningName() == "GachaScene"; }));
    // Depth 1 leaves the new screen alone, so no back step can lead to the old tab with its
    // outdated box.
    EXPECT_EQ(director->getSceneStackDepth(), 1u) << "nothing of the old screens beneath";
    // One start was posted at the top of this test and the second comes from the new screen
    // itself, which is how the refilled box reaches the client.
    ASSERT_TRUE(waitFor([] { return httpLog(GachaStartConnect::kPath).size() == 2; })) << "the list downloaded again";
    MyScene* top = dynamic_cast<MyScene*>(director->getRunningScene());
    GachaScene* gachaTop = nullptr;
    // Finds the gacha layer by its type among the scene's children, then checks that it opened on
    // the event tab and not on another kind.
    for (engine::Node* child : top->getChildren())
        if (auto* found = dynamic_cast<GachaScene*>(child))
            gachaTop = found;
    ASSERT_TRUE(gachaTop);
    EXPECT_EQ(gachaTop->getKind(), GachaKind::EventBox);
}
