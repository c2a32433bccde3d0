// The shop's requests against the stand-in server: what they post, what they
// store, that a purchase resent after a lost answer charges once and that
// hostile answers store nothing half-way.

#include "data/DataFlowServerFixture.h"

#include "shop/data/FirstLimitedBuyModel.h"
#include "shop/data/PaymentCampaign.h"
#include "shop/data/ShopItem.h"
#include "shop/requests/ShopConnect.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/UserData.h"
#include "equip/data/UserEquipmentRepository.h"
#include "reward/data/UserItem.h"
#include "ui/ListenerManager.h"
#include "ui/PopupError.h"

#include "device/CallRecorder.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

namespace {

class ShopConnectServerTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        ServerResponse::setOnReconnectPopup(
            [this](std::function<void()> onYes, std::function<void()>) { m_resend = std::move(onYes); });
        device::CallRecorder::getInstance()->clear();
    }
    void TearDown() override
    {
        // Dropped before the stores and the base fixture go, so that no kept resend action
        // outlives them.
        m_resend = nullptr;
        Database::delInstance();
        UserItem::delInstance();
        ShopItem::delInstance();
        PaymentCampaign::delInstance();
        UserEquipmentRepository::delInstance();
        DataFlowServerFixture::TearDown();
    }

    // The avatar of the test, with the stones and items the stand-in seeds.
    void useAvatar(std::uint32_t ownId, std::uint32_t avatarId)
    {
        UserData::getInstance()->setOwnId(ownId);
        UserData::getInstance()->setAvatarId(avatarId);
        // Each avatar id opens its own database. The table is created only if absent, because some
        // tests call this helper again for the same avatar.
        Database* database = Database::createInstance(static_cast<int>(avatarId));
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery("create table if not exists simple_table (file_name text primary key, data text)"));
        // The two holdings add up: 50 bought and 10 given make the 60 stones the tests count from.
        AvatarData::writeAvatarData(VariantMap { { "avatar_id", static_cast<std::int32_t>(avatarId) },
                                                  { "purchase_point", 50 }, { "give_point", 10 } });
        UserItem::getInstance()->setAllData(VariantMap { { "0", VariantMap { { "item_id", 7 }, { "num", 3 } } } });
    }

    // Runs the request until it ends: "s" success, "e" the error popup
    // (closed), "r" the reconnect popup.
    std::string run(ConnectBase* request)
    {
        std::string seen;
        // Cleared so that a resend kept from an earlier run cannot end the wait below at once.
        m_resend = nullptr;
        // The callback refers to a local of this call. A request that may finish after run has
        // returned needs a new callback first, as the resend test installs.
        request->setOnFinishedUpdate([&] { seen += "s"; });
        screen()->addChild(request);
        request->connect();
        EXPECT_TRUE(waitFor([&] { return !seen.empty() || topPopup<PopupError>() || m_resend; }));
        // A few more frames let a second outcome show itself, so a request that both succeeds and
        // asks to reconnect reads "sr" and not "s".
        step(3);
        if (m_resend)
            seen += "r";
        if (topPopup<PopupError>()) {
            seen += "e";
            // The popup is taken off the stack, or the next run would find it on top and report an
            // error of its own.
            engine::Director::getInstance()->popScene();
            step(2);
        }
        return seen;
    }

    // Builds the avatar anew from the stored data on each call, so it shows what was written. No
    // avatar gives -1, which cannot be taken for an empty balance.
    static std::int64_t stones()
    {
        const engine::RefPtr<UserAvatar> avatar { UserAvatar::createWithNowAvatar() };
        return avatar ? static_cast<std::int64_t>(avatar->getPoint()) : -1;
    }
    // Searches the text of each recorded call, whatever its target, and counts a call once even if
    // the name occurs in it twice.
    static int itemBuyEvents()
    {
        int n = 0;
        for (const auto& call : device::CallRecorder::getInstance()->calls())
            n += call.text().find("item_buy") != std::string::npos ? 1 : 0;
        return n;
    }
    // The index counts the posts to this path from 0. A post without a key gives an empty text,
    // which fails the length checks.
    static std::string sentKey(const std::string& path, std::size_t index)
    {
        return ServerResponse::getString(postedParams(path, index), ShopChargeConnect::kRequestKey, "");
    }

    std::function<void()> m_resend;
};

TEST_F(ShopConnectServerTest, APurchaseResentAfterALostAnswerChargesOnceAndKeepsItsKey)
{
    useAvatar(1002, 2002);
    // The fault cuts off the answer, not the request: the server has charged by the time the
    // client sees a failure.
    addFault(R"({"path":"shop/buy_item.php","fault":"cut"})");
    ShopBuyItemConnect* buy = ShopBuyItemConnect::create();
    buy->setItemId(31);
    EXPECT_EQ(run(buy), "r") << "the answer was lost after the server charged";
    ASSERT_TRUE(m_resend);
    std::string seen;
    buy->setOnFinishedUpdate([&] { seen += "s"; });
    // The member is emptied before the call, so that another lost answer would fill it anew.
    std::function<void()> resend = std::exchange(m_resend, nullptr);
    resend();
    EXPECT_TRUE(waitFor([&] { return !seen.empty(); }));
    step(2);

    ASSERT_EQ(httpLog(ShopBuyItemConnect::kPath).size(), 2u);
    EXPECT_EQ(ServerResponse::getString(postedParams(ShopBuyItemConnect::kPath), "item_id", ""), "31");
    EXPECT_EQ(sentKey(ShopBuyItemConnect::kPath, 0).size(), 32u);
    // The repeated key is what ties the second post to the first purchase. With a new key it would
    // be charged again, as the later purchase shows.
    EXPECT_EQ(sentKey(ShopBuyItemConnect::kPath, 1), sentKey(ShopBuyItemConnect::kPath, 0));
    // The balance is the server's: 60 less one price of 10.
    EXPECT_EQ(stones(), 50);
    // One purchase adds three of item 7 to the three seeded. Six therefore means it was granted
    // once; twice would give nine.
    EXPECT_EQ(UserItem::getInstance()->getNum(7), 6);
    EXPECT_EQ(itemBuyEvents(), 1);

    // A second purchase is a new key and is charged again.
    ShopBuyItemConnect* again = ShopBuyItemConnect::create();
    again->setItemId(31);
    EXPECT_EQ(run(again), "s");
    // Index 2 is the third post to the path, after the lost one and its resend.
    EXPECT_NE(sentKey(ShopBuyItemConnect::kPath, 2), sentKey(ShopBuyItemConnect::kPath, 0));
    // The second charge counts from the state after the first: 50 less 10 stones, and 6 plus 3
    // items.
    EXPECT_EQ(stones(), 40);
    EXPECT_EQ(UserItem::getInstance()->getNum(7), 9);
}

TEST_F(ShopConnectServerTest, ExtensionsPostTheirInputsAsTextAndTakeTheServersState)
{
    useAvatar(1002, 2003);
    ShopExtensionEquipmentRepositorySizeConnect* size = ShopExtensionEquipmentRepositorySizeConnect::create();
    size->setSlotId(1);
    EXPECT_EQ(run(size), "s");
    // The larger storage costs 50 of the 60 stones, which leaves too few for the extensions tried
    // further down.
    EXPECT_EQ(stones(), 10);
    EXPECT_EQ(UserEquipmentRepository::getInstance()->getUserEquipmentRepositoryData().at(1).max, 30);

    // The slot goes out as the text "3" (the server refuses a closed storage).
    ShopExtensionEquipmentRepositorySizeConnect* closed = ShopExtensionEquipmentRepositorySizeConnect::create();
    closed->setSlotId(3);
    EXPECT_EQ(run(closed), "e");
    // Index 1 is the refused request, as the successful one was the first post to this path.
    const VariantMap posted = postedParams(ShopExtensionEquipmentRepositorySizeConnect::kPath, 1);
    const auto slot = posted.find("slot_id");
    ASSERT_NE(slot, posted.end());
    // The type is checked apart from the value, so a slot sent as the number 3 does not pass.
    ASSERT_TRUE(slot->second.isString());
    EXPECT_EQ(slot->second.getString(), "3");
    EXPECT_EQ(stones(), 10) << "a refusal stores nothing";

    // Too few stones left: refused, nothing spent.
    EXPECT_EQ(run(ShopExtensionEquipmentConnect::create()), "e");
    EXPECT_EQ(run(ShopExtensionGuardianConnect::create()), "e");
    EXPECT_EQ(run(ShopExtensionEquipmentRepositoryConnect::create()), "e");
    EXPECT_EQ(stones(), 10);
    // A refused charge has still gone out with its 32-character key, for each kind of extension.
    for (const char* path : { ShopExtensionEquipmentConnect::kPath, ShopExtensionGuardianConnect::kPath,
             ShopExtensionEquipmentRepositoryConnect::kPath })
        EXPECT_EQ(sentKey(path, 0).size(), 32u) << path;
}

TEST_F(ShopConnectServerTest, TheListReplacesTheSaleTheCampaignsAndTheFirstLimitedOffer)
{
    useAvatar(1001, 2001);
    EXPECT_EQ(run(ShopListConnect::create()), "s");
    EXPECT_EQ(ShopItem::getInstance()->getShopData().size(), 2u);
    EXPECT_EQ(FirstLimitedBuyModel::getFirstLimitedBuyData(), "4");

    // Puts a campaign in the store first. The scripted answer has no campaign member, and the
    // check below shows that its absence empties the store.
    PaymentCampaign::getInstance()->setAllData(VariantMap { { "0", VariantMap { { "product_id", 3 } } } });
    int posted = 0;
    engine::RefPtr<ListenerManager> listeners { ListenerManager::create() };
    // Listens from here on, so the event of the first list is not counted and the second must post
    // exactly one.
    listeners->setListener(FirstLimitedBuyModel::kUpdateEvent, [&](engine::EventCustom*) { ++posted; });
    scriptAnswer(ShopListConnect::kPath, R"({"code":1,"shop_list":{}})");
    EXPECT_EQ(run(ShopListConnect::create()), "s");
    EXPECT_TRUE(ShopItem::getInstance()->getShopData().empty()) << "an empty list empties the sale";
    EXPECT_TRUE(PaymentCampaign::getInstance()->getBaseAllData().empty());
    EXPECT_EQ(FirstLimitedBuyModel::getFirstLimitedBuyData(), "");
    EXPECT_EQ(posted, 1);
}

TEST_F(ShopConnectServerTest, HostileListAnswersLeaveOnlyTheEntriesThatAreItems)
{
    useAvatar(1001, 2001);
    struct Case {
        const char* answer;
        std::size_t onSale;
    };
    // What decides is a readable item id and a sale that has not ended. Item 33 stays on sale
    // despite its negative price and unreadable dates, while item 34 is dropped because its end
    // lies in 2002.
    const Case cases[] = {
        { R"({"code":1,"shop_list":"31"})", 0 },
        // A list sent as an array reads by position, as every list does.
        { R"({"code":1,"shop_list":[{"item_id":31}]})", 1 },
        { R"({"code":1,"shop_list":{"0":"x","1":7,"2":null}})", 0 },
        // An entry without an item id is no entry.
        { R"({"code":1,"shop_list":{"0":{"item_id":"x","price":"ten"}},"payment_campaign_data":"1"})", 0 },
        { R"({"code":1,"shop_list":{"0":{"item_id":33,"price":-5,"start_date":"soon","end_date":"2999-99-99"}}})", 1 },
        { R"({"code":1,"shop_list":{"0":{"item_id":34,"start_date":"2001-01-01 00:00:00","end_date":"2002-01-01 00:00:00"}}})", 0 },
    };
    // The cases share one store, so each answer must also clear what the last one left: the single
    // item of the second case has to be gone after the third.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        scriptAnswer(ShopListConnect::kPath, c.answer);
        EXPECT_EQ(run(ShopListConnect::create()), "s");
        EXPECT_EQ(ShopItem::getInstance()->getShopData().size(), c.onSale);
        EXPECT_TRUE(PaymentCampaign::getInstance()->getBaseAllData().empty());
    }
}

// Each answer is a success with hostile members: what it does not carry as a
// map keeps its store, and a name that is empty or no text reports nothing.
TEST_F(ShopConnectServerTest, HostileBuyAnswersStoreNothingHalfWay)
{
    useAvatar(1001, 2001);
    struct Case {
        const char* answer;
        int items; // the owned count of item 7 after it
        std::int64_t stones;
        int events;
    };
    // A readable item map replaces the whole store. In the fourth case item 7 goes from 3 to 5; in
    // the fifth the map does not name it, so its count falls to 0 while the stones become 5 plus
    // 0. The same answer with 1e30 as the count changes neither.
    const Case cases[] = {
        { R"({"code":1})", 3, 60, 0 },
        { R"({"code":1,"user_item":"7","avatar_data":[1,2],"item_name":""})", 3, 60, 0 },
        { R"({"code":1,"user_item":7,"avatar_data":null,"item_name":{"a":1}})", 3, 60, 0 },
        { R"({"code":1,"user_item":{"0":{"item_id":7,"num":5}},"item_name":"時計セット"})", 5, 60, 1 },
        { R"({"code":1,"user_item":{"0":"x","1":{"item_id":-3,"num":12}},"avatar_data":{"avatar_id":2001,"purchase_point":5,"give_point":0}})", 0, 5, 0 },
        // A count beyond its store makes the whole answer unreadable.
        { R"({"code":1,"user_item":{"0":"x","1":{"item_id":-3,"num":1e30}},"avatar_data":{"avatar_id":2001,"purchase_point":5,"give_point":0}})", 3, 60, 0 },
        { R"({"code":4242,"user_item":{},"avatar_data":{"purchase_point":0}})", 3, 60, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Seeded again for each case, since the fourth and fifth answers really change the counts.
        useAvatar(1001, 2001);
        device::CallRecorder::getInstance()->clear();
        control("POST", "reset", "{}");
        scriptAnswer(ShopBuyItemConnect::kPath, c.answer);
        ShopBuyItemConnect* buy = ShopBuyItemConnect::create();
        buy->setItemId(31);
        // The letters are ignored on purpose: the cases do not all end alike, and only the stores
        // and the recorded events are compared.
        run(buy);
        EXPECT_EQ(UserItem::getInstance()->getNum(7), c.items);
        EXPECT_EQ(stones(), c.stones);
        EXPECT_EQ(itemBuyEvents(), c.events);
    }
}

// A holding out of its range (it would wrap in the avatar's store) makes the
// answer read as a malformed one: the reconnect popup, and nothing stored.
TEST_F(ShopConnectServerTest, ChargeAnswersWithHoldingsOutOfRangeStoreNothing)
{
    const char* const keys[] = { "purchase_point", "give_point", "money", "friend_pt", "recycle_pt" };
    // Values on or past the edges: 2147483648 is one more than a signed 32-bit number holds, and
    // 4294967295 would wrap to -1 in one. The rest are fractions, texts and other types.
    const char* const values[] = { "-1", "-2147483648", "2147483648", "4294967295", "1e20", "2.5", "\"abc\"", "\"-5\"",
        "true", "{}" };
    // Runs on across both loops, so the 20 rounds go through the five keys four times. "-1" is
    // tried as purchase_point in a purchase and as give_point in an extension, then "-2147483648"
    // as money and friend_pt.
    std::size_t next = 0;
    for (const char* value : values) {
        for (int kind = 0; kind < 2; ++kind) {
            const std::string key = keys[next++ % std::size(keys)];
            // The item part is valid and would raise item 7 to 9. That it stays at 3 shows that
            // one bad holding rejects the whole answer, not just its own member.
            const std::string answer = std::string(R"({"code":1,"user_item":{"0":{"item_id":7,"num":9}},"avatar_data":{"avatar_id":2001,")")
                + key + "\":" + value + "}}";
            SCOPED_TRACE(answer);
            useAvatar(1001, 2001);
            device::CallRecorder::getInstance()->clear();
            ConnectBase* request = nullptr;
            if (kind == 0) {
                scriptAnswer(ShopBuyItemConnect::kPath, answer);
                ShopBuyItemConnect* buy = ShopBuyItemConnect::create();
                buy->setItemId(31);
                request = buy;
            } else {
                scriptAnswer(ShopExtensionGuardianConnect::kPath, answer);
                request = ShopExtensionGuardianConnect::create();
            }
            EXPECT_EQ(run(request), "r");
            EXPECT_EQ(UserItem::getInstance()->getNum(7), 3);
            EXPECT_EQ(stones(), 60);
            EXPECT_EQ(itemBuyEvents(), 0);
            // The request ended without an accepted answer, so it is taken off the screen by hand
            // before the next round adds its own.
            request->removeFromParentAndCleanup(true);
        }
    }
    // A count the server sends as a decimal text is still a count.
    useAvatar(1001, 2001);
    // Being text is not what had "abc" and "-5" refused above: "40" is read as a number, and with
    // nothing given the balance is 40.
    scriptAnswer(ShopExtensionGuardianConnect::kPath, R"({"code":1,"avatar_data":{"avatar_id":2001,"purchase_point":"40","give_point":0}})");
    EXPECT_EQ(run(ShopExtensionGuardianConnect::create()), "s");
    EXPECT_EQ(stones(), 40);
}

TEST_F(ShopConnectServerTest, HostileStorageAnswersKeepTheStorages)
{
    useAvatar(1001, 2001);
    UserEquipmentRepository::getInstance()->setData(
        VariantMap { { "0", VariantMap { { "slot_id", 1 }, { "max", 20 }, { "name", "武器庫" } } } });
    // The third answer would set the maximum to 0 if its array were read by position, as the shop
    // list's is. Here an array is not taken and slot 1 keeps its 20.
    const char* const answers[] = {
        R"({"code":1})",
        R"({"code":1,"equipment_repository":"1"})",
        R"({"code":1,"equipment_repository":[{"slot_id":1,"max":0}]})",
        R"({"code":1,"equipment_repository":null,"avatar_data":"x"})",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        scriptAnswer(ShopExtensionEquipmentRepositoryConnect::kPath, answer);
        EXPECT_EQ(run(ShopExtensionEquipmentRepositoryConnect::create()), "s");
        // The storages are looked up by slot id, not by the position "0" they were set under, so
        // this also fails if the slot has vanished.
        EXPECT_EQ(UserEquipmentRepository::getInstance()->getUserEquipmentRepositoryData().at(1).max, 20);
        EXPECT_EQ(stones(), 60);
    }
}

} // namespace
