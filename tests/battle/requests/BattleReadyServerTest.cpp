// The two pre-battle protocols with two clients in one room, each with its
// own socket and account, through the stand-in server: the ready download's
// progress exchange, and the waiting room from joining to the departure and
// the dissolution; then a table of hostile server messages.

#include "support/AccountSocket.h"
#include "battle/requests/BattleRequestsServerEnv.h"

#include "battle/requests/BattleReadyDownload.h"
#include "battle/requests/BattleReadyWaiting.h"

#include "core/SharedEvents.h"
#include "core/SocketManager.h"
#include "quest/data/QuestAvatarData.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "net/SocketIO.h"
#include "support/MainLoopPump.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace battle_requests_test;

namespace {

class BattleReadyServerTest : public BattleRequestsServerEnv {
protected:
    void SetUp() override
    {
        // The base comes first because the real-time settings are read from the server it starts,
        // and the controllers need its scene.
        BattleRequestsServerEnv::SetUp();
        useRealtimeHost();
    }

    void TearDown() override
    {
        // This has to precede the base teardown, which drops the scene whose children are removed
        // here. The kept rooms go after the controllers that were created from them.
        releaseRealtimeHost();
        m_keep.clear();
        BattleRequestsServerEnv::TearDown();
    }

    // The room as each member's device builds it from the made room.
    engine::RefPtr<BattleRoom> memberRoom(const BattleRoom& made)
    {
        engine::RefPtr<BattleRoom> room(BattleRoom::create(VariantMap { { "room_name", made.getRoomName() },
            { "host_id", static_cast<std::int32_t>(kHostAvatar) }, { "quest_kind", "1" }, { "quest_id", "101" } }));
        // Two entrants are set by hand, whatever the made room holds, so that a controller built
        // on this room is Multi.
        room->setEntrant({ kHostAvatar, kGuestAvatar });
        // Callers pass on a raw pointer taken from a temporary reference, so the fixture holds one
        // of its own until teardown.
        m_keep.push_back(room);
        return room;
    }

    // Adds the controller to the scene; the guest's gets a socket of its own.
    template <typename Controller>
    Controller* place(Controller* controller, bool guest)
    {
        EXPECT_NE(controller, nullptr);
        // The current account in UserData is the host's, so the guest's ids travel with its own
        // socket, which must be set before connecting.
        if (guest)
            controller->setSocket(support::AccountSocket::create(controller->getNameSpace(), kGuestOwn, kGuestAvatar));
        scene()->addChild(controller);
        return controller;
    }

    // The client events of the namespace the server received, oldest first.
    std::vector<VariantMap> received(const std::string& nameSpace, const std::string& event)
    {
        // Keyed by sequence number, the map sorts the events whatever order the log lists them in.
        std::map<std::int32_t, VariantMap> bySequence;
        const VariantMap log = control("GET", "log?kind=socket&namespace=" + nameSpace);
        for (const auto& [index, entry] : ServerResponse::getIntMap(log, "entries")) {
            const VariantMap map = ServerResponse::getMap(entry);
            // The direction test leaves out what the server itself sent, so a relayed event is not
            // counted as a client's.
            if (ServerResponse::getString(map, "event", "") == event && ServerResponse::getString(map, "direction", "") == "in")
                bySequence[ServerResponse::getIVal(map, "seq", 0)] = ServerResponse::getMap(map, "payload");
        }
        std::vector<VariantMap> out;
        for (const auto& [sequence, payload] : bySequence)
            out.push_back(payload);
        return out;
    }

    void serverEmit(const std::string& nameSpace, const std::string& event, const std::string& payload)
    {
        // The payload is pasted in unquoted and must be JSON already; the two names are not
        // escaped, so they must hold no quotes.
        control("POST", "emit", R"({"namespace":")" + nameSpace + R"(","event":")" + event + R"(","payload":)" + payload + "}");
    }

    std::vector<engine::RefPtr<BattleRoom>> m_keep;
};

// Capital letters in the record are the host's callbacks and small ones the guest's. An
// undisturbed exchange adds J and j in either order, then q, P40 and E32.
TEST_F(BattleReadyServerTest, TwoMembersExchangeTheirProgressAndThePeriodEnd)
{
    const auto made = makeRoom();
    ASSERT_TRUE(made);
    auto* host = place(BattleReadyDownload::create(memberRoom(*made).get()), false);
    auto* guest = place(BattleReadyDownload::create(memberRoom(*made).get()), true);
    ASSERT_EQ(host->getConnectKind(), BattleReadyDownload::Kind::Multi);
    std::string heard;
    std::vector<std::uint32_t> progressFrom;
    host->setJoinEndCallback([&] { heard += "J"; });
    guest->setJoinEndCallback([&] { heard += "j"; });
    guest->setProgressRequestCallback([&] { heard += "q"; });
    host->setProgressCallback([&](std::uint32_t avatarId, std::uint8_t progress) {
        heard += "P" + std::to_string(progress);
        progressFrom.push_back(avatarId);
    });
    host->setPeriodEndCallback([&](std::uint8_t code) { heard += "E" + std::to_string(code); });

    host->emitRequestProgress();
    host->connect(scene());
    guest->connect(scene());
    // Both joins are awaited before the log is read and before the next emit, since an emit before
    // the handshake goes nowhere.
    ASSERT_TRUE(waitFor([&] { return heard.find('J') != std::string::npos && heard.find('j') != std::string::npos; }));
    EXPECT_TRUE(host->isConnected());
    // The log is read before the next request is sent, as that one would fill it.
    EXPECT_TRUE(received("battleDownload", "requestProgress").empty()) << "an emit before the handshake is dropped";

    host->emitRequestProgress();
    ASSERT_TRUE(waitFor([&] { return heard.find('q') != std::string::npos; }));
    guest->emitResponseProgress(40);
    ASSERT_TRUE(waitFor([&] { return heard.find("P40") != std::string::npos; }));
    EXPECT_EQ(progressFrom, std::vector<std::uint32_t> { kGuestAvatar });
    guest->emitRequestPeriodEnd(32);
    ASSERT_TRUE(waitFor([&] { return heard.find("E32") != std::string::npos; }));
    const auto joins = received("battleDownload", "joinRoom");
    ASSERT_EQ(joins.size(), 2u);
    // Either member may have joined first, but both rooms carry the same name, so the first entry
    // will do.
    EXPECT_EQ(ServerResponse::getString(joins[0], "room_name", ""), made->getRoomName());

    // Hostile peers: a progress beyond 8 bits is held at 255, a code beyond
    // them is dropped, and a missing field reads 0.
    serverEmit("battleDownload", "onSocketResponseProgress", R"({"avatar_id":"3002","progress":"300"})");
    // The other end of the range: -4 is reported as 0, and with no avatar_id the sender reads 0
    // too.
    serverEmit("battleDownload", "onSocketResponseProgress", R"({"progress":"-4"})");
    // 288 is 256 + 32, so keeping just the low eight bits would turn it into the code 32 used
    // above.
    serverEmit("battleDownload", "onSocketResponsePeriodEnd", R"({"code":"288"})");
    serverEmit("battleDownload", "onSocketResponsePeriodEnd", R"({"code":"x"})");
    // The code x reads as 0. It is the last of the four messages, so its E0 tells that the earlier
    // ones have been handled.
    ASSERT_TRUE(waitFor([&] { return heard.find("E0") != std::string::npos; }));
    EXPECT_NE(heard.find("P255"), std::string::npos);
    EXPECT_NE(heard.find("P0"), std::string::npos);
    EXPECT_EQ(heard.find("E32E32"), std::string::npos);
    EXPECT_EQ(progressFrom.back(), 0u);
}

// Follows one room through its whole life. The host records R or r for a member and A or a for
// everyone; the guest records k for the key, S for the start, s for the room state and D for the
// dissolution.
TEST_F(BattleReadyServerTest, TwoMembersWaitReadyShareTheKeyDepartAndDissolve)
{
    const auto made = makeRoom();
    ASSERT_TRUE(made);
    auto* host = place(BattleReadyWaiting::create(memberRoom(*made).get()), false);
    auto* guest = place(BattleReadyWaiting::create(memberRoom(*made).get()), true);
    std::vector<std::uint8_t> orders;
    std::string heard;
    std::string askedSocket;
    VariantMap guestSawAvatar;
    VariantMap hostStart;
    host->setJoinCallback([&](std::uint8_t order, std::uint32_t) { orders.push_back(order); });
    guest->setJoinCallback([&](std::uint8_t order, std::uint32_t) { orders.push_back(order); });
    host->setReadyCallback([&](std::uint32_t avatarId, bool ready) {
        // R needs both the guest's id and a true flag; a wrong sender or a false flag gives r.
        heard += (avatarId == kGuestAvatar && ready) ? "R" : "r";
    });
    host->setAllReadyCallback([&](bool ready) { heard += ready ? "A" : "a"; });
    guest->setSharePassCallback([&](const std::string& pass) { heard += "k" + pass; });
    host->setAvatarRequestCallback([&](const std::string& socketId) { askedSocket = socketId; });
    guest->setAvatarCallback([&](const VariantMap& message) { guestSawAvatar = message; });
    host->setStartCallback([&](const VariantMap& message) { hostStart = message; });
    guest->setStartCallback([&](const VariantMap&) { heard += "S"; });
    guest->setRoomStateCheckCallback([&](std::uint8_t state) { heard += "s" + std::to_string(state); });
    guest->setDissolutionCallback([&] { heard += "D"; });
    int started = 0;
    // Both controllers share this dispatcher because they run in one process, so one departure is
    // counted twice.
    auto* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        SharedEvents::kQuestStartedEvent.name(), [&](engine::EventCustom*) { ++started; });

    host->emitReady();
    host->connect(scene());
    ASSERT_TRUE(waitFor([&] { return orders.size() == 1; }));
    // The guest connects after the host has its number, which fixes the join orders as 1 and then
    // 2.
    guest->connect(scene());
    ASSERT_TRUE(waitFor([&] { return orders.size() == 2; }));
    EXPECT_EQ(orders, (std::vector<std::uint8_t> { 1, 2 }));
    EXPECT_TRUE(received("battleWait", "ready").empty()) << "an emit before the handshake is dropped";

    guest->emitReady();
    // The guest's word alone makes everyone ready here: the host's earlier emit was dropped and it
    // sends no other.
    ASSERT_TRUE(waitFor([&] { return heard.find("RA") != std::string::npos; }));
    host->emitAllNotReady();
    ASSERT_TRUE(waitFor([&] { return heard.find("RAra") != std::string::npos; }));
    // Withdrawing everyone's readiness uses the same ready event; the all_flg field and a ready of
    // 0 set it apart from the guest's own message.
    const auto readies = received("battleWait", "ready");
    ASSERT_EQ(readies.size(), 2u);
    EXPECT_FALSE(readies[0].contains("all_flg"));
    EXPECT_EQ(ServerResponse::getString(readies[1], "all_flg", ""), "1");
    EXPECT_EQ(ServerResponse::getString(readies[1], "ready", ""), "0");

    host->emitSharePassword("12345");
    ASSERT_TRUE(waitFor([&] { return heard.find("k12345") != std::string::npos; }));
    // The host is told the socket of whoever asks and addresses its answer to that socket, so the
    // id has to arrive before the host can reply.
    guest->emitRequestAvatarData(kHostAvatar);
    ASSERT_TRUE(waitFor([&] { return !askedSocket.empty(); }));
    host->emitSendAvatarData(askedSocket, engine::Vec2(12.5f, -3), 4);
    ASSERT_TRUE(waitFor([&] { return !guestSawAvatar.empty(); }));
    EXPECT_EQ(ServerResponse::getString(guestSawAvatar, "avatar_id", ""), std::to_string(kHostAvatar));
    // The position travels as text with six decimals, so 12.5 arrives as 12.500000.
    EXPECT_EQ(ServerResponse::getString(guestSawAvatar, "pos_x", ""), "12.500000");

    // Two players and one entry with npc_id 7 and flag 1 make a list of three, in the order that
    // numbers the keys.
    host->emitWaitEnd({ engine::RefPtr<QuestAvatarData>(QuestAvatarData::create(kHostOwn, kHostAvatar, 0, 0)),
        engine::RefPtr<QuestAvatarData>(QuestAvatarData::create(kGuestOwn, kGuestAvatar, 0, 0)),
        engine::RefPtr<QuestAvatarData>(QuestAvatarData::create(0, 0, 7, 1)) });
    ASSERT_TRUE(waitFor([&] { return !hostStart.empty() && heard.find('S') != std::string::npos; }));
    EXPECT_EQ(started, 2) << "each member's controller dispatches questStarted";
    const VariantMap waitEnd = received("battleWait", "waitEnd").at(0);
    EXPECT_EQ(ServerResponse::getString(waitEnd, "npc_size", ""), "3");
    // Each list entry sends all four fields with its index at the end, from own_id0 to npc_flg2,
    // so the players carry npc fields as well.
    for (const char* key : { "own_id", "avatar_id", "npc_id", "npc_flg" }) {
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(waitEnd.contains(key + std::to_string(i))) << key << i;
    }
    EXPECT_EQ(ServerResponse::getString(waitEnd, "npc_id2", ""), "7");
    EXPECT_EQ(ServerResponse::getString(hostStart, "avatar_id1", ""), std::to_string(kGuestAvatar));

    // The state is asked for after the departure, when the server answers 3.
    guest->emitRoomStateCheck();
    ASSERT_TRUE(waitFor([&] { return heard.find("s3") != std::string::npos; }));
    host->emitDissolutionRoom();
    ASSERT_TRUE(waitFor([&] { return heard.find('D') != std::string::npos; }));
    // The listener refers to the local counter, so it is taken off before the test returns.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

// Sends messages with missing, wrong or oversized values and checks what the callbacks receive.
// Each callback writes a short text, so one list covers several kinds of message.
TEST_F(BattleReadyServerTest, HostileWaitingRoomMessagesAreReadSafely)
{
    const auto made = makeRoom();
    ASSERT_TRUE(made);
    auto* host = place(BattleReadyWaiting::create(memberRoom(*made).get()), false);
    std::vector<std::string> seen;
    bool joined = false;
    // The first call is the controller's own join, which just opens the test; later ones are
    // recorded as messages.
    host->setJoinCallback([&](std::uint8_t order, std::uint32_t) {
        if (joined)
            seen.push_back("order" + std::to_string(order));
        joined = true;
    });
    host->setReadyCallback([&](std::uint32_t avatarId, bool ready) {
        seen.push_back("ready" + std::to_string(avatarId) + (ready ? "+" : "-"));
    });
    host->setNiceCallback([&](std::uint32_t, std::uint16_t points) { seen.push_back("nice" + std::to_string(points)); });
    host->setAvatarPosCallback([&](std::uint32_t, const engine::Vec2& at) {
        // Large values become a word because converting a float outside the range of int is
        // undefined. Smaller ones lose their fraction, so 3.5 is written as 3.
        const auto text = [](float v) {
            if (!std::isfinite(v))
                return std::string("nan");
            return std::abs(v) < 1e6f ? std::to_string(static_cast<int>(v)) : std::string("big");
        };
        seen.push_back("pos" + text(at.x) + "," + text(at.y));
    });
    int avatars = 0;
    host->setAvatarCallback([&](const VariantMap&) { ++avatars; });
    host->connect(scene());
    ASSERT_TRUE(waitFor([&] { return joined; }));

    struct Case {
        const char* event;
        const char* payload;
        std::string expect;
    };
    // The ready flag holds just for a number above 0, and text that is no number reads as 0. An
    // order of 260 keeps its low eight bits, 260 - 256 = 4, unlike a progress, which is held at
    // 255. A coordinate of 1e40 is more than a float can hold but still arrives finite.
    const std::vector<Case> cases {
        { "onSocketReady", R"({"avatar_id":"5","ready":"0"})", "ready5-" },
        { "onSocketReady", R"({"avatar_id":"5","ready":"-3"})", "ready5-" },
        { "onSocketReady", R"({"avatar_id":"5"})", "ready5-" },
        { "onSocketReady", R"({"avatar_id":"5","ready":"7"})", "ready5+" },
        { "onSocketReady", R"({"avatar_id":"many","ready":"yes"})", "ready0-" },
        { "onSocketSendNice", R"({"avatar_id":"5","get_friend_pt":"65535"})", "nice65535" },
        { "onSocketJoinRoom", R"({"order_id":"260"})", "order4" },
        { "onSocketUpdateAvatarPos", R"({"avatar_id":"5","pos_x":"1e40","pos_y":"nan"})", "posbig,0" },
        { "onSocketUpdateAvatarPos", R"({"avatar_id":"5","pos_x":"3.5","pos_y":"-2"})", "pos3,-2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + c.payload);
        // The first three rows all expect the same text, so the wait looks for a longer list and
        // not for the text itself.
        const std::size_t before = seen.size();
        serverEmit("battleWait", c.event, c.payload);
        ASSERT_TRUE(waitFor([&] { return seen.size() > before; }));
        EXPECT_EQ(seen.back(), c.expect);
    }
    // Friend points beyond what the popup counts are dropped, not wrapped:
    // the next message is the first one seen.
    for (const char* points : { "70000", "-5", "lots" }) {
        SCOPED_TRACE(points);
        const std::size_t before = seen.size();
        serverEmit("battleWait", "onSocketSendNice", std::string(R"({"avatar_id":"5","get_friend_pt":")") + points + "\"}");
        serverEmit("battleWait", "onSocketSendNice", R"({"avatar_id":"5","get_friend_pt":"12"})");
        ASSERT_TRUE(waitFor([&] { return seen.size() > before; }));
        // Exactly one new entry proves the drop. Wrapped to 16 bits, 70000 would have shown up
        // first as 4464 and -5 as 65531.
        EXPECT_EQ(seen.size(), before + 1);
        EXPECT_EQ(seen.back(), "nice12");
    }
    // An unknown method and an empty callback's message are dropped.
    serverEmit("battleWait", "onSocketNoSuchThing", "{}");
    serverEmit("battleWait", "onSocketSharePassword", R"({"pass":"1"})");

    // The room's avatar data asks for the avatar once, 1 s later, under one
    // key; a message that names no avatar asks for nothing.
    serverEmit("battleWait", "onSocketGetRoomAvatarData", "{}");
    serverEmit("battleWait", "onSocketGetRoomAvatarData", R"({"avatar_data":"x"})");
    // The avatar callback hears these messages even though they name no avatar, so its count tells
    // when both have been handled and the schedule can be checked.
    ASSERT_TRUE(waitFor([&] { return avatars == 2; }));
    EXPECT_FALSE(host->isScheduled(BattleReadyWaiting::kRoomAvatarKey));
    serverEmit("battleWait", "onSocketGetRoomAvatarData", R"({"avatar_data":{"avatar_id":"3002"}})");
    serverEmit("battleWait", "onSocketGetRoomAvatarData", R"({"avatar_data":{"avatar_id":"3002"}})");
    ASSERT_TRUE(waitFor([&] { return avatars == 4; }));
    // Checked straight after the fourth message, while the 1 s delay is still running.
    EXPECT_TRUE(host->isScheduled(BattleReadyWaiting::kRoomAvatarKey));
    // 1.5 s outlasts the delay, and the wait that follows allows for the request's way to the
    // server's log.
    support::pumpFor(std::chrono::milliseconds(1500));
    ASSERT_TRUE(waitFor([&] { return received("battleWait", "requestAvatarData").size() == 1; }));
    // A second request would need a moment to reach the log, so the count is taken again after
    // this pause.
    support::pumpFor(std::chrono::milliseconds(300));
    const auto requests = received("battleWait", "requestAvatarData");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(ServerResponse::getString(requests[0], "request_avatar_id", ""), "3002");
}

} // namespace
