// The battle connections against the stand-in server: a multi-play
// connection on a device's own battleMain socket (its connect, a room
// command that leaves once, the revive it sends, hostile messages, the cut
// socket), and the single-play revive through the API host.

#include "BattleReceivedLog.h"
#include "BattleServerFixture.h"

#include "battle/engine/BattleConnect.h"
#include "battle/engine/BattleConnectMulti.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleUsefulItem.h"

#include "core/MyListener.h"
#include "data/Define.h"
#include "data/DefineBattle.h"

#include "support/FixtureCodes.h"
#include "support/MainLoopPump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace battletest;

namespace {

class BattleConnectionsServerTest : public BattleServerFixture {
protected:
    void SetUp() override
    {
        BattleServerFixture::SetUp();
        DefineUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", 5 }, { "DEF_QUEST_FLG_RAID", 2 } });
        m_room = BattleRoom::create(VariantMap { { "room_name", "room8" }, { "host_id", 2002 } });
        BattleConnect::getInstance()->setQuestStartCheck([] { return true; });
        m_log = std::make_unique<BattleReceivedLog>();
    }
    void releaseClients() override
    {
        // The multi-play test makes the connection a child of m_layer, so it has to leave the
        // layer before the pointer is cleared. The channel test leaves m_connection null and
        // detaches its connection itself.
        if (m_connection)
            m_connection->removeFromParent();
        m_connection = nullptr;
        m_room = nullptr;
        m_listener = nullptr;
        m_log = nullptr;
        // The singletons go last, once the connection, room and listener are released. Deleting
        // them keeps the quest start check and the defines of one test out of the next.
        BattleConnect::delInstance();
        DefineUtil::delInstance();
        DefineBattleUtil::delInstance();
    }

    // Counts exact matches on the event name in what the server received on the namespace. It is
    // static so that the waitFor lambdas can call it without capturing the fixture.
    static int count(const std::string& nameSpace, const std::string& event)
    {
        const auto events = received(nameSpace);
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.first == event; }));
    }
    std::vector<std::string> onMethods() const { return m_log->onMethods(); }

    engine::RefPtr<BattleRoom> m_room;
    std::unique_ptr<BattleReceivedLog> m_log;
    engine::RefPtr<BattleConnectBase> m_connection;
    engine::RefPtr<MyListener> m_listener;
};

TEST_F(BattleConnectionsServerTest, MultiPlayConnectsOnceSendsARoomCommandOnceAndFallsBackWhenCut)
{
    m_room->setEntrant({ kOwnAvatar, 2002 });
    // The raw pointer gives access to socket(), while m_connection keeps the same object for
    // releaseClients.
    DeviceConnect* connection = DeviceConnect::create(m_room.get(), kOwnId, kOwnAvatar, m_layer.get());
    m_connection = connection;
    m_layer->addChild(connection);
    connection->connect(m_layer.get());
    ASSERT_TRUE(waitFor([this] { return !m_log->received.empty(); }));
    // A second onConnect on the same socket, called by hand. The log must still hold a single
    // "onConnect" after the pause, so a repeated handshake is not reported twice.
    connection->onConnect(connection->socket());
    support::pumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(onMethods(), (std::vector<std::string> { "onConnect" }));

    connection->emitEvent("enterRoom", VariantMap { { "room_name", "room8" }, { "bc3", "enterRoom" } });
    int revived = 0;
    connection->connectConsumeRevive(301, [&] { ++revived; }, nullptr);
    // Nothing pumps the loop between the call and this check, so over a connected socket the
    // success callback runs inside connectConsumeRevive itself.
    EXPECT_EQ(revived, 1) << "the server gives no answer to a revive";
    ASSERT_TRUE(waitFor([] { return count("battleMain", "enterRoom") == 1; }));
    // The wait above ends at the first arrival and could not see a repeat. A resend within these
    // 300 ms would raise the count to 2.
    support::pumpFor(std::chrono::milliseconds(300));
    EXPECT_EQ(count("battleMain", "enterRoom"), 1);
    const auto events = received("battleMain");
    const auto revive = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.first == "consumeRevive"; });
    ASSERT_NE(revive, events.end());
    EXPECT_EQ(ServerResponse::getString(revive->second, "item_id", ""), "301");
    // The call passed just the item id; the connection adds the room name and user agent. The
    // default "" makes a missing field fail the comparison.
    EXPECT_EQ(ServerResponse::getString(revive->second, "room_name", ""), "room8");
    EXPECT_EQ(ServerResponse::getString(revive->second, "user_agent", ""), "VelmoraBattleTest/1.0");

    // Messages of peers are queued by their time key, whatever it holds.
    for (const char* payload : { R"({"bc4":"_4"})", R"({"bc4":"_4","bc2":12})", R"({"bc4":"_4","bc2":{"x":1}})",
             R"({"bc4":"_4","bc2":"-5"})", R"({"bc4":"_4","bc2":"99999999999999999999"})" })
        serverSends("battleMain", "_4", payload);
    // After the connection and the relay's answer to the room entry.
    ASSERT_TRUE(waitFor([this] { return m_log->received.size() == 7; })) << m_log->received.size();
    // Seven entries: "onConnect", the answer to the room entry and the five payloads. Their bc2 is
    // absent, a number, an object, negative, and a twenty-digit value above the unsigned 64-bit
    // maximum, yet each one is delivered as "_4" and none is dropped.
    EXPECT_EQ(onMethods(),
        (std::vector<std::string> { "onConnect", "onSocketFinishedEnteringRoom", "_4", "_4", "_4", "_4", "_4" }));

    int asked = 0;
    // The listener must be in place before the cut, or the request for single play could pass
    // unheard.
    m_listener = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(4, 0));
    m_listener->setCallBack(BattleEventName::ToSinglePlay, std::function<void()>([&] { ++asked; }));
    control("POST", "disconnect", R"({"namespace":"battleMain"})");
    ASSERT_TRUE(waitFor([&] { return asked == 1; }));
    // More frames after the first request, to show that one cut socket asks for single play just
    // once.
    support::pumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(asked, 1);
}

TEST_F(BattleConnectionsServerTest, ASinglePlayReviveRunsOnlyOnTheServersSuccess)
{
    support::loadFixtureCodes();
    m_room->setEntrant({ kOwnAvatar });
    // The base create picks the kind from the room: with a single entrant it gives a single-play
    // connection, as the next line checks.
    m_connection = BattleConnectBase::create(m_room.get());
    ASSERT_EQ(m_connection->getKind(), BattleConnectBase::Kind::Single);
    std::vector<std::string> outcomes;
    // Sends one revive and waits until exactly one more outcome is in, so the requests never
    // overlap and outcomes keeps the order of the calls. ASSERT_TRUE leaves just this lambda, so
    // after a timeout the test goes on to the comparison of all outcomes.
    const auto spend = [&](std::uint32_t item) {
        const std::size_t before = outcomes.size();
        m_connection->connectConsumeRevive(
            item, [&] { outcomes.emplace_back("revived"); }, [&] { outcomes.emplace_back("refused"); });
        ASSERT_TRUE(waitFor([&] { return outcomes.size() == before + 1; })) << item;
    };
    spend(302);
    // The stock is spent, an item that is no item, and a server that fails.
    spend(302);
    // No item: the points pay once, then fall short.
    spend(0);
    spend(0);
    // Set after the first four requests so that it strikes the last one.
    addFault(R"({"host":"api","path":"battle/consume_revive.php","fault":"http500"})");
    spend(301);
    // In call order: 302 pays, 302 is used up, 0 pays with points, 0 lacks points, and 301 meets
    // the HTTP 500. A server failure ends in the same refusal callback as a spent stock.
    EXPECT_EQ(outcomes, (std::vector<std::string> { "revived", "refused", "revived", "refused", "refused" }));
    const auto log = httpLog("battle/consume_revive.php");
    // All five requests reached the server, the refused ones too, so the refusals are the server's
    // answers and not a check in the client. The assertion also guards the log[0] access below.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(log[0], "params"), "item_id", ""), "302");
}

TEST_F(BattleConnectionsServerTest, TheChannelRevivesTheAvatarOnlyWhenTheItemWasSpent)
{
    support::loadFixtureCodes();
    // An avatar with the whole stock of revive items.
    UserData::getInstance()->setAvatarId(2005);
    // Replaces the room from SetUp, because host and entrant must now be avatar 2005.
    m_room = BattleRoom::create(VariantMap { { "room_name", "room9" }, { "host_id", 2005 } });
    m_room->setEntrant({ 2005 });
    // The connection belongs to BattleConnect here and not to m_connection, which is why the test
    // removes it from the layer at its end.
    BattleConnect::getInstance()->createConnect(m_room.get(), nullptr, m_layer.get());
    ASSERT_EQ(BattleConnect::getInstance()->getConnect()->getKind(), BattleConnectBase::Kind::Single);
    std::vector<std::string> revived;
    // A successful revive shows up as an event on this emitter and not through a callback;
    // connectConsumeRevive takes a callback for the refusal alone.
    m_listener = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(1, 0));
    m_listener->setCallBack(BattleEventName::ConnectReviveAvatar,
        [&](VariantMap payload) { revived.push_back(ServerResponse::getString(payload, "revive_avatar_id", "")); });
    DefineBattleUtil::getInstance()->setDefineContents(
        VariantMap { { "DEF_BATTLE_REVIVE_CONSUME_ITEM", 1 }, { "DEF_BATTLE_REVIVE_CONSUME_REAL_MONEY", 5 } });
    // One revive item (kind and detail kind as the defines hold them).
    engine::RefPtr<BattleUsefulItemManager> items(BattleUsefulItemManager::create(VariantMap { { "0",
        VariantMap { { "item_id", 302 }, { "kind", DefineUtil::getDefine().DEF_ITEM_KIND_CONSUMED_ITEM },
            { "detail_kind", DefineUtil::getDefine().DEF_CONSUMED_ITEM_KIND_REVIVE }, { "num", 1 } } } }));
    int refused = 0;
    // 2006 is the avatar to revive, while the client plays as 2005. The event must carry the id
    // passed here.
    BattleConnect::getInstance()->connectConsumeRevive(items.get(), 2006, [&] { ++refused; });
    ASSERT_TRUE(waitFor([&] { return revived.size() == 1; }));
    EXPECT_EQ(revived.front(), "2006");
    // The manager held one item with num 1, so after the successful revive it has none left to
    // offer.
    EXPECT_EQ(items->getConsumeItemRevive(), nullptr) << "the client spent its item with the server";
    // Without an item the server's points pay once (3 free + 4 bought, price 5).
    BattleConnect::getInstance()->connectConsumeRevive(items.get(), 2006, [&] { ++refused; });
    ASSERT_TRUE(waitFor([&] { return revived.size() == 2; }));
    // The first payment left 3 + 4 - 5 = 2 points, less than the price of 5, so this one is
    // refused.
    BattleConnect::getInstance()->connectConsumeRevive(items.get(), 2006, [&] { ++refused; });
    ASSERT_TRUE(waitFor([&] { return refused == 1; })) << "the points fall short";
    // The refused call must not emit the revive event, so the list stays at two.
    EXPECT_EQ(revived.size(), 2u);
    std::vector<std::string> sent;
    for (const VariantMap& entry : httpLog("battle/consume_revive.php"))
        sent.push_back(ServerResponse::getString(ServerResponse::getMap(entry, "params"), "item_id", ""));
    // The channel takes the item id from the manager: 302 while it has the item, then 0, which
    // asks the server to take points.
    EXPECT_EQ(sent, (std::vector<std::string> { "302", "0", "0" }));
    BattleConnect::getInstance()->getConnect()->removeFromParent();
}

} // namespace
