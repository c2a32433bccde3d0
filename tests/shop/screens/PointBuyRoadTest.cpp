// The stone purchase road against the stand-in server: the pack list and
// its rows, the limit check, the confirmation, the purchase run through the
// simulated store whose receipt goes to the settlement server, the result
// popups, the list's refresh, and the shortfall popup. A receipt the server
// refuses is never reported as bought; one whose answer was lost is never
// reported as failed, and its stones come once.

#include "data/DataFlowServerFixture.h"

#include "shop/data/FirstLimitedBuyModel.h"
#include "shop/data/PaymentCampaign.h"
#include "shop/data/PointBuyModel.h"
#include "shop/data/StoreService.h"
#include "shop/screens/PointBuyCheckPopup.h"
#include "shop/screens/PointBuyEndPopup.h"
#include "shop/screens/PointBuyListConnectScene.h"
#include "shop/screens/PointBuyListScene.h"
#include "shop/screens/PointBuyNotBoughtPopup.h"
#include "shop/screens/PointBuyWarningPopup.h"
#include "shop/screens/ShopScreens.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/PopViewScene.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"
#include "ui/PopupBase.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "device/CallRecorder.h"
#include "device/JavaLayer.h"
#include "device/SettlementPoster.h"
#include "device/SimulatedStore.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using device::SimulatedStore;

// Walks a purchase from the pack list to the stored stones. Selecting a row runs the limit check
// and the confirmation, the waiting screen starts the simulated store, and the store's receipt is
// posted to the settlement server. The result is then compared in three places: the client's
// stored avatar, the server's ledger and the popup on screen. The paths part by the answer: a
// grant adds stones, a refusal adds none, and a lost answer leaves the receipt with the store to
// be posted again. The shared helpers stop with the store's flow pending, so each test decides how
// it ends.
constexpr std::uint32_t kAvatar = 2002;
// Requests to this path are counted to tell a receipt posted once from one posted again.
constexpr const char* kApplyPoint = "settlement/googleplay/apply_point.php";
// Past the confirmation's wait before the store posts the receipt again.
constexpr int kRetryFrames = static_cast<int>(PointBuyConfirmingPopup::kRetryDelay * 60) + 30;

// Sets up one avatar holding 60 stones and the simulated store wired to the settlement server. The
// expected totals in the tests start from that 60.
class PointBuyRoadTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        // The purchase run signs the account ids with the server's public key.
        engine::FileUtils::getInstance()->addSearchPath(server().publicKeyDir(), true);
        loadCodes();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_NAME_REAL_MONEY", "ジュエル" } });
        // The two ids differ on purpose, 1002 for the owner and 2002 for the avatar, so that
        // taking one for the other would show.
        UserData::getInstance()->setOwnId(kAvatar - 1000);
        UserData::getInstance()->setAvatarId(kAvatar);
        Database* database = Database::createInstance(kAvatar);
        ASSERT_TRUE(database);
        // The avatar's data is kept as named texts, and the primary key on the name allows one row
        // for each.
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
        // 50 paid and 10 free stones; the screens show their sum.
        AvatarData::writeAvatarData(VariantMap { { "avatar_id", kAvatar }, { "purchase_point", 50 },
                                                 { "give_point", 10 } });
        // A bare scene with the lobby's name, so that leaving the list can be checked without
        // building the real lobby.
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [] {
            engine::Scene* lobby = engine::Scene::create();
            lobby->setName("LobbyScene");
            return lobby;
        });
        SimulatedStore::getInstance()->reset();
        // Set after the reset, so it holds whatever the reset clears. It carries the store's
        // receipts to the server.
        SimulatedStore::getInstance()->setSettlementHandler(device::SettlementPoster::handler());
        device::CallRecorder::getInstance()->clear();
        // Drops the campaign left by an earlier test, so the list reads it from the server's
        // answer.
        PaymentCampaign::delInstance();
    }
    void TearDown() override
    {
        // Waits for the store's thread first and then steps, so results it handed over are dealt
        // with while the store, the service and the database still exist.
        device::JavaLayer::getInstance()->waitForJavaThread();
        step(2);
        SimulatedStore::getInstance()->reset();
        qiv::StoreService::destroyInstance();
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        // The scenes go before the database, so none of them is left running without it.
        engine::Director::getInstance()->popToRootScene();
        step(2);
        Database::delInstance();
        DataFlowServerFixture::TearDown();
    }

    // Searches depth first and returns the first match in child order. Among several rows with the
    // same name that is the first row's node. The starting node itself is not tested, and null
    // means nothing was found.
    static engine::Node* findNamed(engine::Node* node, const std::string& name)
    {
        for (engine::Node* child : node->getChildren()) {
            if (child->getName() == name)
                return child;
            if (engine::Node* found = findNamed(child, name))
                return found;
        }
        return nullptr;
    }
    static std::size_t depth() { return engine::Director::getInstance()->getSceneStackDepth(); }
    // Counts the node itself as well as everything below it.
    static int masksIn(const engine::Node* node)
    {
        int count = node->getName() == PopViewScene::kMaskName ? 1 : 0;
        for (const engine::Node* child : node->getChildren())
            count += masksIn(child);
        return count;
    }
    // Builds the avatar anew from the stored data, so it shows what was saved and not what a
    // screen displays. -1 tells a missing avatar from one with no stones.
    static std::int64_t stones()
    {
        const UserAvatar* avatar = UserAvatar::createWithNowAvatar();
        return avatar ? static_cast<std::int64_t>(avatar->getPoint()) : -1;
    }

    // The label named "message" on the running screen, empty when none.
    static std::string messageOnScreen()
    {
        auto* label = dynamic_cast<engine::Label*>(findNamed(runningScene(), "message"));
        return label ? label->getString() : std::string();
    }
    // The avatar's paid and free stones in the server's ledger; -1 before it holds them.
    static std::int64_t stonesOnServer()
    {
        const VariantMap wallet = ServerResponse::getMap(
            ServerResponse::getMap(control("GET", "stones"), "wallets"), std::to_string(kAvatar));
        if (wallet.empty())
            return -1;
        // The first value is widened before the addition, so the sum is taken in 64 bits.
        return std::int64_t { ServerResponse::getIVal(wallet, "purchase_point", 0) }
            + ServerResponse::getIVal(wallet, "give_point", 0);
    }
    // The stone purchases the server's grants ledger holds for the avatar, by order id.
    static std::vector<std::string> settledOrders()
    {
        std::vector<std::string> orders;
        for (const auto& [key, entry] : ServerResponse::getMap(
                 ServerResponse::getMap(control("GET", "grants"), "grants"), std::to_string(kAvatar))) {
            // The ledger also lists grants from other sources. Only settlements count as
            // purchases, so the size of the result tells how often receipts were booked.
            if (ServerResponse::getString(entry.getMap(), "source", "") == "settlement")
                orders.push_back(ServerResponse::getString(entry.getMap(), "id", ""));
        }
        return orders;
    }

    // Pushes the list and waits for its rows.
    PointBuyListScene* openList()
    {
        PointBuyListScene* list = nullptr;
        MyScene* scene = PointBuyListScene::scene(&list);
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a pointer. The null check below does the leaving.
        EXPECT_TRUE(scene && list);
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        // The table is missing until the server's list has arrived, so its presence marks the end
        // of the request.
        EXPECT_TRUE(waitFor([&] { return list->getTable() != nullptr; }));
        step(30);
        return list;
    }

    static std::vector<std::int32_t> rowNumbers(const PointBuyListScene* list)
    {
        std::vector<std::int32_t> numbers;
        for (const SettlementData& pack : list->getRows())
            numbers.push_back(pack.no);
        return numbers;
    }

    // Gives the position on screen, which differs from the pack number because the first-limited
    // pack is moved up. A pack that is not listed gives -1.
    static int rowOf(const PointBuyListScene* list, std::int32_t no)
    {
        for (std::size_t i = 0; i < list->getRows().size(); ++i) {
            if (list->getRows()[i].no == no)
                return static_cast<int>(i);
        }
        return -1;
    }

    // Taps the row, answers the confirmation and waits for the store's flow.
    void buy(PointBuyListScene* list, std::int32_t no)
    {
        // Ends with the store's flow open and undecided; the caller then completes or cancels it.
        // A failed ASSERT inside returns from this helper only.
        list->callbackSelect(rowOf(list, no));
        ASSERT_TRUE(waitFor([] { return topPopup<PointBuyWarningPopup>() != nullptr; }));
        step(20);
        // Yes replaces the question with the waiting screen, which starts the store by itself
        // after a delay.
        topPopup<PointBuyWarningPopup>()->callbackYes(nullptr);
        ASSERT_TRUE(waitFor([] { return topPopup<PointBuyListConnectScene>() != nullptr; }));
        // The waiting layer's mask dims the list once; a second mask of the
        // screen darkened it, and every popup over it, twice.
        EXPECT_EQ(masksIn(engine::Director::getInstance()->getRunningScene()), 1);
        // 30 frames are half a second, so the store must not be open yet. The 60 that follow bring
        // it to a second and a half, past the delay.
        step(30);
        EXPECT_FALSE(SimulatedStore::getInstance()->hasPendingFlow()) << "not before a second";
        step(60);
        ASSERT_TRUE(waitFor([] { return SimulatedStore::getInstance()->hasPendingFlow(); }));
    }
};

TEST_F(PointBuyRoadTest, TheListPutsTheFirstLimitedPackFirstAndKeepsPacksThatShareALowByte)
{
    PointBuyListScene* list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(postedParams("settlement/get_settlement_list.php").count("own_id"), 1u);
    // Pack 4 comes first as the first-limited one, the others by rising number. 257 is 256 + 1, so
    // numbers cut to a byte would make it collide with pack 1 and one of them would be lost.
    EXPECT_EQ(rowNumbers(list), (std::vector<std::int32_t> { 4, 1, 2, 3, 257 }));
    EXPECT_EQ(FirstLimitedBuyModel::getFirstLimitedBuyData(), "4");
    // The sum of 50 paid and 10 free stones.
    EXPECT_EQ(list->getStoneLabel()->getString(), "60");

    // With a plate of 50 a plain row is 60 high and the campaign's row 76, which leaves room for
    // its banner.
    const float plate = 50;
    for (const SettlementData& pack : list->getRows()) {
        SCOPED_TRACE(pack.no);
        // Pack 3 carries the campaign and its banner.
        EXPECT_FLOAT_EQ(PointBuyListScene::rowHeight(pack, plate), pack.no == 3 ? plate + 26 : plate + 10);
    }
    // The first row carries the first-limited mark, the campaign's row its banner with the detail split at ":".
    EXPECT_TRUE(findNamed(list->getTable(), "firstLimited"));
    // Returns a word for a missing label instead of failing on null, so the comparison itself
    // reports what was absent.
    const auto label = [list](const char* name) {
        auto* found = dynamic_cast<engine::Label*>(findNamed(list->getTable(), name));
        return found ? found->getString() : std::string("none");
    };
    EXPECT_EQ(label("detailHead"), "おまけ増量");
    EXPECT_EQ(label("detailTail"), "1月末まで");
}

TEST_F(PointBuyRoadTest, RowsFollowTheFirstLimitedIdAndABonusOfZeroShowsAFullWidthSpace)
{
    SettlementMap packs;
    for (const std::int32_t no : { 9, 2, 5 })
        packs[no] = SettlementData { no, "p" + std::to_string(no), 100, 10, no == 5 ? 0 : 3 };
    const auto order = [](const std::vector<SettlementData>& rows) {
        std::vector<std::int32_t> numbers;
        for (const SettlementData& pack : rows)
            numbers.push_back(pack.no);
        return numbers;
    };
    // The id named as first-limited moves to the front and the rest stay sorted. An empty id, or
    // 7, which no pack has, leaves the plain order 2, 5, 9.
    EXPECT_EQ(order(PointBuyListScene::makeRowList(packs, "9")), (std::vector<std::int32_t> { 9, 2, 5 }));
    EXPECT_EQ(order(PointBuyListScene::makeRowList(packs, "")), (std::vector<std::int32_t> { 2, 5, 9 }));
    EXPECT_EQ(order(PointBuyListScene::makeRowList(packs, "7")), (std::vector<std::int32_t> { 2, 5, 9 }));
    // The id is compared as text with the written number, so "05" does not match pack 5. If it
    // did, 5 would lead the list.
    EXPECT_EQ(order(PointBuyListScene::makeRowList(packs, "05")), (std::vector<std::int32_t> { 2, 5, 9 }))
        << "the number written in decimal, no other spelling";
}

TEST_F(PointBuyRoadTest, HostilePackListsKeepWhatIsWholeAndNeverStopTheList)
{
    struct Case {
        const char* name;
        const char* answer;
        std::vector<std::int32_t> rows;
    };
    // A key must be a whole number that fits 32 bits, and its entry must be a map. So "x", "1e3"
    // and 99999999999 drop out, while -3 and 2147483647 stay. Pack 5 is kept although its price is
    // a text and its count is negative: a bad field does not cost the row.
    const Case cases[] = {
        { "no list", R"({"code": 1})", {} },
        { "an empty object", R"({"code": 1, "settlement_list": {}})", {} },
        { "a list that is text", R"({"code": 1, "settlement_list": "packs"})", {} },
        { "names that are no integers, entries that are no maps",
            R"({"code": 1, "settlement_list": {"x": {"no": 1}, "2": 7, "": {"no": 3}, "1e3": {"no": 4},
                "5": {"no": 5, "pr": "lots", "pt": -9}}})",
            { 5 } },
        { "negative and huge keys", R"({"code": 1, "settlement_list": {"-3": {"no": -3}, "99999999999": {"no": 1},
                "2147483647": {"no": 2147483647}}})",
            { -3, 2147483647 } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        scriptAnswer("settlement/get_settlement_list.php", test.answer);
        PointBuyListScene* list = openList();
        // The list is waited for even when it has no rows, since the table must be built for an
        // empty answer too.
        ASSERT_TRUE(list);
        EXPECT_EQ(rowNumbers(list), test.rows);
        // Clears the stack, so that each case opens a list of its own and asks the server again.
        engine::Director::getInstance()->popToRootScene();
        step(2);
    }
}

TEST_F(PointBuyRoadTest, AFailedListOffersItsRetryAndGivingUpLeavesForTheLobby)
{
    scriptAnswer("settlement/get_settlement_list.php", R"({"code": 902})");
    PointBuyListScene* list = nullptr;
    // Pushed by hand because the shared helper waits for a table, and a failed answer never brings
    // one.
    engine::Director::getInstance()->pushScene(PointBuyListScene::scene(&list));
    ASSERT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; }));
    EXPECT_EQ(list->getTable(), nullptr);
    step(20);
    topPopup<PopupError>()->callbackNo(nullptr);
    // A depth of 1 shows that the lobby replaced the list and its error popup rather than being
    // stacked on them.
    ASSERT_TRUE(waitFor([] { return depth() == 1 && runningScene()->getName() == "LobbyScene"; }));
}

TEST_F(PointBuyRoadTest, TheLimitOverCodeShowsItsOwnPopupAndTheListStays)
{
    PointBuyListScene* list = openList();
    ASSERT_TRUE(list);
    // Scripted before the tap, because selecting a row sends the limit check straight away.
    scriptAnswer("settlement/settlement_limit_check.php", R"({"code": 73})");
    // A tap on the first row's plate: the first-limited pack.
    engine::Node* plate = findNamed(list->getTable(), "plate");
    ASSERT_TRUE(plate);
    // The first plate found belongs to row 0. This goes through the real touch, where other tests
    // call the selection directly.
    press(plate);
    EXPECT_EQ(list->getSelectIndex(), 0);
    ASSERT_TRUE(waitFor([] { return topPopup<PointBuyLimitOverPopup>() != nullptr; }));
    step(20);
    EXPECT_EQ(postedParams("settlement/settlement_limit_check.php").count("settlement_id"), 1u);
    EXPECT_EQ(ServerResponse::getString(postedParams("settlement/settlement_limit_check.php"), "settlement_id", ""),
        "velmora.stone.first");
    // Code 73 has its own popup, so the general error with its retry must not appear as well.
    EXPECT_EQ(topPopup<PopupError>(), nullptr);
    // The root scene, the list and the popup.
    EXPECT_EQ(depth(), 3u);
    topPopup<PointBuyLimitOverPopup>()->callbackClose(nullptr);
    step(3);
    EXPECT_EQ(depth(), 2u) << "the list stays";
    EXPECT_FALSE(topPopup<PointBuyWarningPopup>());
}

TEST_F(PointBuyRoadTest, TheGrownFrameKeepsItsTitleOnTopAndItsButtonsApartOnTheScreen)
{
    PointBuyListScene* list = openList();
    ASSERT_TRUE(list);
    auto* frame = dynamic_cast<PopupBase*>(list->getPopupNode());
    ASSERT_TRUE(frame && frame->getBase() && frame->getHeadTitle());
    engine::Node* base = frame->getBase();
    const engine::Size size = base->getContentSize();
    EXPECT_FLOAT_EQ(frame->getHeadTitle()->getPositionY(), size.height - 26) << "the title 26 under the grown top";

    // Bounding boxes are given in the parent's coordinates. For a missing node the check fails and
    // an empty box is returned, so the lines below do not read through null.
    const auto box = [base](const char* name) {
        engine::Node* node = findNamed(base, name);
        EXPECT_TRUE(node) << name;
        return node ? node->getBoundingBox() : engine::Rect();
    };
    const engine::Rect close = box("yButton");
    const engine::Rect legal = box("tradingText");
    const engine::Rect rows = box("listFrame");
    // The y axis points upwards, so "under" means that one box's highest edge is no higher than
    // the next one's lowest. From the bottom the order is legal button, close button, list, title.
    EXPECT_LE(legal.getMaxY(), close.getMinY()) << "the legal button under the close button";
    EXPECT_LE(close.getMaxY(), rows.getMinY()) << "the close button under the list";
    EXPECT_LT(rows.getMaxY(), frame->getHeadTitle()->getBoundingBox().getMinY());

    // The frame's own corners are turned into world positions, because the visible size is
    // measured there and not in the frame's coordinates.
    const engine::Vec2 bottom = base->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 top = base->convertToWorldSpace(engine::Vec2(size.width, size.height));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_GE(bottom.y, 0);
    EXPECT_LE(top.y, visible.height);
}

TEST_F(PointBuyRoadTest, NoClosesTheConfirmationAndNothingIsBoughtOrRefreshed)
{
    PointBuyListScene* list = openList();
    ASSERT_TRUE(list);
    list->callbackSelect(rowOf(list, 2));
    ASSERT_TRUE(waitFor([] { return topPopup<PointBuyWarningPopup>() != nullptr; }));
    step(20);
    topPopup<PointBuyWarningPopup>()->callbackNo(nullptr);
    // A second and a half, longer than the delay before the store opens, so a purchase started by
    // mistake would be seen below.
    step(90);
    EXPECT_EQ(depth(), 2u);
    // The one request is the list's opening; a refresh would make it two.
    EXPECT_EQ(httpLog("settlement/get_settlement_list.php").size(), 1u);
    EXPECT_FALSE(SimulatedStore::getInstance()->hasPendingFlow());
}

TEST_F(PointBuyRoadTest, APurchaseStoresTheNewStonesReportsItOnceAndTheListRefreshes)
{
    PointBuyListScene* list = openList();
    ASSERT_TRUE(list);
    buy(list, 2);
    // The record of the chosen pack is already filled while the store's flow is still open.
    EXPECT_EQ(PointBuyModel::getData().productId, "velmora.stone.30");
    EXPECT_EQ(PointBuyModel::getData().price, 600);
    ASSERT_TRUE(SimulatedStore::getInstance()->completePurchase());
    ASSERT_TRUE(waitFor([] { return topPopup<PointBuyEndPopup>() != nullptr; }));
    EXPECT_EQ(stones(), 90) << "50 paid and 10 free, then 25 and 5";
    PointBuyEndPopup* end = topPopup<PointBuyEndPopup>();
    const auto text = [end](const char* name) {
        auto* label = dynamic_cast<engine::Label*>(findNamed(end, name));
        return label ? label->getString() : std::string("none");
    };
    EXPECT_EQ(text("before"), "60");
    EXPECT_EQ(text("after"), "90");
    engine::Node* plate = findNamed(end, "plate");
    engine::Node* close = findNamed(end, "yButton");
    ASSERT_TRUE(plate && close);
    // Their boxes can be compared only when both have the same parent, so this is made sure of
    // first.
    ASSERT_EQ(plate->getParent(), close->getParent());
    EXPECT_GE(plate->getBoundingBox().getMinY(), close->getBoundingBox().getMaxY()) << "the holdings plate clears 閉じる";
    // Narrowed to one class, this counts Tapjoy's call alone. The count by method name further
    // down takes in both trackers and gives 2.
    EXPECT_EQ(device::CallRecorder::getInstance()->callsTo("tapjoy::Tapjoy", "trackPurchase").size(), 1u);
    const std::vector<device::RecordedCall> facebook = device::CallRecorder::getInstance()->callsTo("logPurchase");
    ASSERT_EQ(facebook.size(), 1u);
    // The price is passed as a floating-point number, 600.0, followed by the product id.
    EXPECT_EQ(facebook[0].args, (device::JavaArgs { 600.0, std::string("velmora.stone.30") }));
    EXPECT_EQ(device::CallRecorder::getInstance()->callsTo("trackPurchase").size(), 2u) << "Tapjoy and AppsFlyer";

    step(20);
    end->callbackClose(nullptr);
    // Closing the result takes the waiting screen with it, which leaves the root and the list.
    ASSERT_TRUE(waitFor([] { return depth() == 2; }));
    // One request from the opening and one from the refresh. The label is checked only after that
    // second answer.
    ASSERT_TRUE(waitFor([] { return httpLog("settlement/get_settlement_list.php").size() == 2; }));
    step(30);
    EXPECT_EQ(list->getStoneLabel()->getString(), "90");
}

TEST_F(PointBuyRoadTest, AReceiptTheServerRefusesIsNotBoughtAndAddsNothing)
{
    // Gives the store a folder for receipts that have not been answered, so the test can see
    // whether this one was kept.
    SimulatedStore::getInstance()->setPendingFolder(writable() + "billing");
    // The server replies with a refusal for one receipt. The purchase made later in the test is
    // therefore booked as usual.
    addFault(R"({"path":"settlement/googleplay/apply_point.php","fault":"answer","answer":{"code":71}})");
    PointBuyListScene* list = openList();
    ASSERT_TRUE(list);
    buy(list, 1);
    ASSERT_TRUE(SimulatedStore::getInstance()->completePurchase());
    ASSERT_TRUE(waitFor([] { return topPopup<PointBuyFailuredPopup>() != nullptr; }));
    EXPECT_EQ(messageOnScreen(), PointBuyFailuredPopup::kText);
    EXPECT_EQ(stones(), 60) << "the refused answer stores nothing";
    // A refusal is an answer too, so the store lets go of the receipt. Only a receipt without any
    // answer is kept.
    EXPECT_TRUE(SimulatedStore::getInstance()->pendingPurchases().empty()) << "the server answered for it";
    EXPECT_TRUE(device::CallRecorder::getInstance()->callsTo("logPurchase").empty());
    step(20);
    topPopup<PointBuyFailuredPopup>()->callbackClose(nullptr);
    ASSERT_TRUE(waitFor([] { return depth() == 2; })) << "the popup and the waiting screen go";

    step(30);
    buy(list, 1);
    ASSERT_TRUE(SimulatedStore::getInstance()->completePurchase());
    ASSERT_TRUE(waitFor([] { return topPopup<PointBuyEndPopup>() != nullptr; }));
    // Client and server are compared with each other, so a refused order booked on either side
    // alone would show.
    EXPECT_EQ(stones(), stonesOnServer());
    EXPECT_EQ(settledOrders().size(), 1u) << "the refused order added nothing";
}

// The answer to the receipt is lost after the server booked it: the player
// is told the purchase is being confirmed, never that it failed, and the
// store's next post of the same receipt brings the stones the server booked
// once.
TEST_F(PointBuyRoadTest, ALostAnswerIsBeingConfirmedAndTheReceiptPostedAgainBringsTheStonesOnce)
{
    SimulatedStore::getInstance()->setPendingFolder(writable() + "billing");
    // The connection is cut after the server has done its work, so the booking stands but the
    // client never hears of it.
    addFault(R"({"path":"settlement/googleplay/apply_point.php","fault":"cut","delay_ms":2000})");
    PointBuyListScene* list = openList();
    ASSERT_TRUE(list);
    // Copied out of the list's rows, so the sums below do not depend on a later refresh. A pack
    // that is not listed would turn -1 into a huge index, which at() rejects.
    const SettlementData pack = list->getRows().at(static_cast<std::size_t>(rowOf(list, 2)));
    buy(list, 2);
    ASSERT_TRUE(SimulatedStore::getInstance()->completePurchase());
    // Waits for both the posted receipt and a message on screen, since the message comes only
    // after the post has failed.
    ASSERT_TRUE(waitFor([] { return httpLog(kApplyPoint).size() == 1 && !messageOnScreen().empty(); }));
    step(5);
    EXPECT_EQ(runningScene()->getName(), "PointBuyConfirmingPopup");
    EXPECT_EQ(messageOnScreen(), PointBuyConfirmingPopup::kText);
    EXPECT_FALSE(topPopup<PointBuyFailuredPopup>());
    // The two sides disagree here by design: for pack 2 the server holds 60 + 25 + 5 = 90 while
    // the client still shows 60.
    EXPECT_EQ(stonesOnServer(), 60 + pack.pt + pack.bonus) << "the server booked the receipt";
    EXPECT_EQ(stones(), 60) << "the client has not heard of it yet";
    EXPECT_EQ(SimulatedStore::getInstance()->pendingPurchases().size(), 1u);

    // The store posts the kept receipt again while the player waits.
    step(kRetryFrames);
    ASSERT_TRUE(waitFor([] { return topPopup<PointBuyEndPopup>() != nullptr; }));
    // Posted twice but booked once. The server knows the order again and answers with the stones
    // it already gave.
    EXPECT_EQ(httpLog(kApplyPoint).size(), 2u);
    EXPECT_EQ(settledOrders().size(), 1u) << "booked once";
    EXPECT_EQ(stonesOnServer(), 60 + pack.pt + pack.bonus);
    EXPECT_EQ(stones(), stonesOnServer());
    auto* after = dynamic_cast<engine::Label*>(findNamed(runningScene(), "after"));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->getString(), std::to_string(stonesOnServer()));
    // It stands over the waiting screen's picture, not over the popup it replaced.
    std::vector<std::string> below;
    // The popup draws a captured picture of the screen beneath it. The capture's text lines tell
    // which screen that was.
    for (engine::Node* child : topPopup<PointBuyEndPopup>()->getChildren())
        if (auto* picture = dynamic_cast<engine::RenderTexture*>(child))
            below = picture->getTexture()->getCapture().lines;
    // Checked first, because none_of is true for an empty list and would pass without any picture.
    ASSERT_FALSE(below.empty());
    EXPECT_TRUE(std::none_of(below.begin(), below.end(),
        [](const std::string& line) { return line.find(PointBuyConfirmingPopup::kConfirmingTitle) != std::string::npos; }))
        << "the confirmation shows through";
    EXPECT_TRUE(SimulatedStore::getInstance()->pendingPurchases().empty());
    // The purchase is reported to tracking once, although its receipt went out twice.
    EXPECT_EQ(device::CallRecorder::getInstance()->callsTo("logPurchase").size(), 1u);
    step(20);
    topPopup<PointBuyEndPopup>()->callbackClose(nullptr);
    ASSERT_TRUE(waitFor([] { return depth() == 2; })) << "back to the list";
    ASSERT_TRUE(waitFor([] { return httpLog("settlement/get_settlement_list.php").size() == 2; }));
    step(30);
    EXPECT_EQ(list->getStoneLabel()->getString(), std::to_string(stonesOnServer()));
}

// Closed before any answer came, the purchase is settled by the kept
// receipt at the next start.
TEST_F(PointBuyRoadTest, APurchaseLeftUnconfirmedIsSettledByItsKeptReceiptAtTheNextStart)
{
    SimulatedStore::getInstance()->setPendingFolder(writable() + "billing");
    addFault(R"({"path":"settlement/googleplay/apply_point.php","fault":"cut"})");
    PointBuyListScene* list = openList();
    ASSERT_TRUE(list);
    buy(list, 1);
    ASSERT_TRUE(SimulatedStore::getInstance()->completePurchase());
    ASSERT_TRUE(waitFor([] { return runningScene()->getName() == "PointBuyConfirmingPopup"; }));
    step(20);
    topPopup<PointBuyConfirmingPopup>()->callbackClose(nullptr);
    ASSERT_TRUE(waitFor([] { return depth() == 2; })) << "the popup and the waiting screen go";
    // Waits as long as the popup would have needed for its next post. With the popup closed the
    // count must stay at 1.
    step(kRetryFrames);
    EXPECT_EQ(httpLog(kApplyPoint).size(), 1u) << "no screen waits: the store keeps the receipt";
    EXPECT_EQ(stones(), 60);

    // The next start: the store service anew, then the store's kept receipts.
    engine::Director::getInstance()->popToRootScene();
    step(2);
    // The order matters: the old service goes, installing sets up the shop again, and only then
    // are the kept receipts resumed, so that their results find someone to receive them.
    qiv::StoreService::destroyInstance();
    ShopScreens::install();
    SimulatedStore::getInstance()->resumePendingPurchases();
    ASSERT_TRUE(waitFor([] { return SimulatedStore::getInstance()->pendingPurchases().empty(); }));
    // A separate wait from the one above: the store dropping its receipt and the client storing
    // the new stones are two steps.
    ASSERT_TRUE(waitFor([] { return stones() != 60; }));
    EXPECT_EQ(stones(), stonesOnServer());
    EXPECT_EQ(httpLog(kApplyPoint).size(), 2u);
    EXPECT_EQ(settledOrders().size(), 1u) << "booked once";
}

TEST_F(PointBuyRoadTest, ACancelledFlowShowsTheFailurePopup)
{
    PointBuyListScene* list = openList();
    ASSERT_TRUE(list);
    buy(list, 1);
    // The store is cancelled, so no receipt exists and the server is never asked about one.
    ASSERT_TRUE(SimulatedStore::getInstance()->cancelPurchase());
    ASSERT_TRUE(waitFor([] { return topPopup<PointBuyFailuredPopup>() != nullptr; }));
    EXPECT_EQ(stones(), 60);
    EXPECT_EQ(PointBuyModel::getData().productId, "velmora.stone.5") << "the record of the purchase stays";
}

TEST_F(PointBuyRoadTest, PurchaseAnswersAreBoughtOnlyWhenWholeAndGranted)
{
    struct Case {
        const char* name;
        const char* answer;
        bool bought;
        std::int32_t added;
        std::uint8_t campaign;
    };
    // A missing code or campaign flag is accepted, but a code that is text is not. 4294967296 is
    // one more than a 32-bit unsigned number can hold. A single bad holding refuses the whole
    // answer, even next to a good count of added stones.
    const Case cases[] = {
        { "null", nullptr, false, 0, 0 },
        { "empty text", "", false, 0, 0 },
        { "no JSON", "<html>502</html>", false, 0, 0 },
        { "an array", R"([1, 2])", false, 0, 0 },
        { "an empty object", "{}", false, 0, 0 },
        { "a refused receipt", R"({"code": 71, "add_point": 5, "avatar_data": {"purchase_point": 9}})", false, 0, 0 },
        { "a code that is text", R"({"code": "ok", "add_point": 5, "avatar_data": {"purchase_point": 9}})", false, 0,
            0 },
        { "avatar data that is no map", R"({"add_point": 5, "avatar_data": "x"})", false, 0, 0 },
        { "negative stones", R"({"add_point": -5, "avatar_data": {"purchase_point": 9}})", false, 0, 0 },
        { "a holding below none", R"({"add_point": 5, "avatar_data": {"purchase_point": -1}})", false, 0, 0 },
        { "a holding beyond the highest", R"({"add_point": 5, "avatar_data": {"give_point": 4294967296}})", false, 0,
            0 },
        { "a holding that is no number", R"({"add_point": 5, "avatar_data": {"money": "lots"}})", false, 0, 0 },
        { "granted, without a code or campaign flag", R"({"add_point": 5, "avatar_data": {"purchase_point": 9}})",
            true, 5, 0 },
        { "granted, campaign", R"({"code": 1, "add_point": 50, "campaign_flg": 1, "avatar_data": {"a": 1}})", true, 50,
            1 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Reads the answer text without a screen or a request, so null can be passed in as well.
        const std::optional<PointBuyListConnectScene::Granted> granted = PointBuyListConnectScene::readAnswer(test.answer);
        // An ASSERT, so the fields are compared only once the outcome itself is as expected.
        ASSERT_EQ(granted.has_value(), test.bought);
        if (granted) {
            EXPECT_EQ(granted->addPoint, test.added);
            EXPECT_EQ(granted->campaignFlg, test.campaign);
        }
    }
}

TEST_F(PointBuyRoadTest, TheShortfallPopupClosesItselfOnceAPurchaseCoversTheNeed)
{
    PointBuyCheckPopup* check = nullptr;
    // The need is 80 and the avatar holds 60, so the popup is 20 short.
    engine::Director::getInstance()->pushScene(PointBuyCheckPopup::scene(80, &check));
    step(30);
    // Passed on to the list that the popup opens, which then closes itself after a purchase. The
    // list's own flag is checked below.
    check->setListCloseFlg(true);
    check->callbackBuy(nullptr);
    PointBuyListScene* list = nullptr;
    // The popup opens this list itself, so it is picked up from the top of the stack once its
    // table is there.
    ASSERT_TRUE(waitFor([&] {
        list = topPopup<PointBuyListScene>();
        return list && list->getTable();
    }));
    EXPECT_TRUE(list->getCloseAfterBuyFlg());
    step(30);
    buy(list, 1);
    ASSERT_TRUE(SimulatedStore::getInstance()->completePurchase());
    ASSERT_TRUE(waitFor([] { return topPopup<PointBuyEndPopup>() != nullptr; }));
    step(20);
    topPopup<PointBuyEndPopup>()->callbackClose(nullptr);
    ASSERT_TRUE(waitFor([&] { return topPopup<PointBuyCheckPopup>() != nullptr; })) << "the list closed itself";
    step(20);
    // Pack 1 adds 5 to the 60. That leaves the root and the shortfall popup, which must take up
    // the new count without being opened again.
    EXPECT_EQ(depth(), 2u) << "65 stones are short of 80: the popup stays";
    EXPECT_EQ(check->getShownPoint(), 65) << "and shows the new count";

    check->callbackBuy(nullptr);
    ASSERT_TRUE(waitFor([&] {
        list = topPopup<PointBuyListScene>();
        return list && list->getTable();
    }));
    step(30);
    // Pack 2 adds 30 to the 65, which passes the need of 80. After this purchase both the list and
    // the popup go, leaving the root alone.
    buy(list, 2);
    ASSERT_TRUE(SimulatedStore::getInstance()->completePurchase());
    ASSERT_TRUE(waitFor([] { return topPopup<PointBuyEndPopup>() != nullptr; }));
    step(20);
    topPopup<PointBuyEndPopup>()->callbackClose(nullptr);
    ASSERT_TRUE(waitFor([] { return depth() == 1; })) << "95 covers 80: the shortfall popup closes too";
}

} // namespace
