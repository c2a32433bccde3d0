// Two devices meet in a waiting room through the stand-in server, each with
// its own sockets, account and director: this device makes the room through
// the make-room screen and holds it in the real waiting room; a second device
// joins it by a search and runs a waiting room of its own. Both see each
// other, the guest readies up, the host's start passes the server's check,
// and both leave for the battle download: from a main quest's room found by
// a free search, and from the partner battle's room of a pair, which its
// other member finds by the pair's id and whose rule both draw alike.

#include "quest/QuestMatchingTestSupport.h"
#include "quest/QuestRoomSockets.h"
#include "quest/QuestWaitingRoomFigures.h"

#include "avatar/data/AvatarData.h"
#include "battle/engine/BattlePlayerCheckManager.h"
#include "battle/engine/BattleRoom.h"
#include "battle/requests/BattleReadyWaiting.h"
#include "core/Connect.h"
#include "core/ConnectBaseEx.h"
#include "core/SocketManager.h"
#include "data/ResourceManager.h"
#include "data/ResourceSimple.h"
#include "quest/requests/QuestMatchingCheckDepartureScene.h"
#include "quest/requests/QuestMatchingMakeRoomScene.h"
#include "quest/requests/QuestMatchingSearchRoom.h"
#include "quest/screens/DeparturesCaveatScene.h"
#include "quest/screens/QuestStartWaitMenu.h"
#include "quest/screens/QuestStartingWaitScene.h"
#include "settings/Settings.h"
#include "support/AccountSocket.h"
#include "support/ClientDirector.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/ui/Button.h"
#include "ui/Layout.h"
#include "ui/TouchWidget.h"
#include "net/SocketIO.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace questtest;

namespace {

using support::AccountSocket;

constexpr std::uint32_t kGuestOwn = kGuest - 1000;

// The second device's presence check, on a socket of its own.
class GuestPlayerCheck final : public BattlePlayerCheckManager {
public:
    static GuestPlayerCheck* create(BattleRoom* room)
    {
        auto* manager = new GuestPlayerCheck();
        return engine::autoreleaseIfInitialised(manager, manager->init(room));
    }

protected:
    Socket* findSocket() override
    {
        if (!m_socket)
            m_socket = AccountSocket::create(SocketNameSpace::BattlePlayerCheck, kGuestOwn, kGuest);
        return m_socket.get();
    }

private:
    engine::RefPtr<Socket> m_socket;
};

// The second device's waiting room: its protocol, presence and walks on its
// own sockets; its chat stays unconnected (the chat has its own tests); its
// departure is recorded (the battle download has its own tests).
class GuestWaitScene final : public QuestStartingWaitScene {
public:
    static GuestWaitScene* create(BattleRoom* room)
    {
        auto* scene = new GuestWaitScene();
        return engine::autoreleaseIfInitialised(scene, scene->init(room, false));
    }
    int departures { 0 };

protected:
    BattlePlayerCheckManager* createPlayerCheckManager(BattleRoom* room) override { return GuestPlayerCheck::create(room); }
    BattleReadyWaiting* createWaitingSocket(BattleRoom* room) override
    {
        BattleReadyWaiting* waiting = BattleReadyWaiting::create(room);
        m_socket = AccountSocket::create(SocketNameSpace::BattleWait, kGuestOwn, kGuest);
        waiting->setSocket(m_socket.get());
        return waiting;
    }
    void reconnectChat() override { }
    void replaceWithBattleDownload() override { ++departures; }
    Socket* findSocket(SocketNameSpace) override { return m_socket.get(); }
    bool hasSocket(SocketNameSpace) override { return m_socket != nullptr; }
    void dropSocket(SocketNameSpace) override { }

private:
    engine::RefPtr<Socket> m_socket;
};

class QuestStartingWaitServerTest : public QuestRoadFixture {
protected:
    void SetUp() override
    {
        QuestRoadFixture::SetUp();
        m_sockets.open(server(), "VelmoraWaitTest/1.0");
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_MAIN", kMain },
            { "DEF_QUEST_KIND_PARTNER", kPartner }, { "DEF_QUEST_KIND_PARTNER_BATTLE", kPartnerBattle },
            { "DEF_QUEST_CHECK_DEPARTURE_STATE_START", 1 }, { "DEF_BATTLE_ROOM_STATE_START_READY", 2 },
            { "DEF_CHAT_ROOM_KIND_NONE", 0 }, { "DEF_CHAT_ROOM_KIND_BATTLE_WAIT", kBattleWaitChat } });
        giveWaitingRoomFigures(kHost, "アオイ");
    }

    void TearDown() override
    {
        if (m_guestDevice) {
            m_guestDevice->run([&] { m_guest = nullptr; });
            m_guestDevice.reset();
        }
        if (engine::Scene* running = runningScene())
            running->removeAllChildren();
        m_sockets.close();
        QuestRoadFixture::TearDown();
    }

    static QuestStartingWaitScene* hostScene()
    {
        return childOf<QuestStartingWaitScene>(runningScene());
    }

    // The second device, on an empty screen of its own; while it runs, the
    // process is that avatar.
    support::ClientDirector& guestDevice()
    {
        if (!m_guestDevice) {
            m_guestDevice = std::make_unique<support::ClientDirector>([] { asAvatar(kGuest); }, [] { asAvatar(kHost); });
            m_guestDevice->run([] { engine::Director::getInstance()->runWithScene(MyScene::create()); });
            m_guestDevice->step();
        }
        return *m_guestDevice;
    }

    // The second device finds the open room as a search of that kind and id
    // does (0: a free join); its room.
    engine::RefPtr<BattleRoom> guestJoins(std::uint8_t kind, std::uint32_t searchId)
    {
        VariantMap roomData;
        bool done = false;
        guestDevice().run([&] {
            ConnectBaseEx* search = ConnectBaseEx::create();
            search->setUrl(QuestMatchingSearchRoom::kPath);
            search->setMakePostData(VariantMap { { "room_name", "" }, { "quest_kind", std::to_string(kind) },
                { "room_key", "" }, { "search_id", std::to_string(searchId) }, { "friend_flg", "0" } });
            search->setOnSuccessFinishedUpdate([&](VariantMap& answer) {
                roomData = ServerResponse::getMap(answer, "room_data");
                done = true;
            });
            engine::Director::getInstance()->getRunningScene()->addChild(search);
            search->connect();
        });
        engine::RefPtr<BattleRoom> room;
        if (waitFor([&] { return done; }))
            guestDevice().run([&] { room = BattleRoom::create(roomData); });
        return room;
    }

    // The second device's waiting room on its own screen, built from its own
    // stored avatar.
    GuestWaitScene* guestScene(BattleRoom* room)
    {
        GuestWaitScene* guest = nullptr;
        guestDevice().run([&] {
            writeAvatar(kGuest, "ミナ");
            guest = GuestWaitScene::create(room);
            writeAvatar(kHost, "アオイ");
            if (guest)
                engine::Director::getInstance()->getRunningScene()->addChild(guest);
            m_guest = guest;
        });
        return guest;
    }

    static void writeAvatar(std::uint32_t avatarId, const std::string& name)
    {
        ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_id", static_cast<std::int32_t>(avatarId) },
            { "avatar_name", name }, { "rank", 12 }, { "hp", 100 }, { "atk", 50 }, { "sp", 30 }, { "def", 20 } }));
    }

    // The host's room made through the make-room screen, and the second
    // device joined in it (after the fault, when one is given) and drawn by
    // the host.
    void meet(engine::RefPtr<QuestStartingWaitScene>& host, GuestWaitScene*& guest, const char* faultBeforeJoin = nullptr)
    {
        asAvatar(kHost);
        push(QuestMatchingMakeRoomScene::scene(kMain, 101, 0));
        ASSERT_TRUE(rootIs(QuestStartingWaitScene::kLayerName));
        host = hostScene();
        ASSERT_TRUE(waitFor([&] { return host && host->isJoined(); }));
        if (faultBeforeJoin)
            addFault(faultBeforeJoin);
        const engine::RefPtr<BattleRoom> joined = guestJoins(kMain, 0);
        ASSERT_TRUE(joined);
        guest = guestScene(joined.get());
        ASSERT_NE(guest, nullptr);
        ASSERT_TRUE(waitFor([&] { return guest->isJoined(); }));
    }

    // The ready states the server heard from the guest, oldest first (the host
    // sends "ready" only to clear every mark, with "all_flg").
    static std::vector<std::string> guestReadySent()
    {
        std::vector<std::string> sent;
        for (const auto& [event, payload] : received("battleWait"))
            if (event == "ready" && ServerResponse::getString(payload, "all_flg", "0") != "1")
                sent.push_back(ServerResponse::getString(payload, "ready", "?"));
        return sent;
    }

    // What the server answered the host's departure checks, oldest first.
    static std::vector<int> allReadyAnswered()
    {
        std::vector<int> answers;
        for (const VariantMap& entry : httpLog(QuestMatchingCheckDepartureScene::kPath))
            answers.push_back(ServerResponse::getIVal(ServerResponse::getMap(entry, "answer"), "all_ready", -1));
        return answers;
    }

    engine::RefPtr<GuestWaitScene> m_guest;
    std::unique_ptr<support::ClientDirector> m_guestDevice;

private:
    QuestRoomSockets m_sockets;
};

// A room's kind and quest, and the id its second member searches by.
struct MeetingRoom {
    const char* name;
    std::uint8_t kind;
    std::uint32_t quest;
    std::uint32_t searchId;
};

void PrintTo(const MeetingRoom& room, std::ostream* out)
{
    *out << room.name;
}

class QuestStartingWaitMeetingTest : public QuestStartingWaitServerTest,
                                     public ::testing::WithParamInterface<MeetingRoom> { };

// The partner battle's quest, and the pair that both avatars form.
constexpr std::uint32_t kPartnerBattleQuest = 501;
constexpr std::uint32_t kPair = 7001;

INSTANTIATE_TEST_SUITE_P(Rooms, QuestStartingWaitMeetingTest,
    ::testing::Values(MeetingRoom { "MainQuestByFreeSearch", kMain, 101, 0 },
        MeetingRoom { "PartnerBattleByThePairsId", kPartnerBattle, kPartnerBattleQuest, kPair }),
    [](const ::testing::TestParamInfo<MeetingRoom>& info) { return std::string(info.param.name); });

TEST_P(QuestStartingWaitMeetingTest, TwoDevicesMeetReadyUpAndBothLeaveForTheBattleDownload)
{
    const MeetingRoom& meeting = GetParam();
    asAvatar(kHost);
    push(QuestMatchingMakeRoomScene::scene(meeting.kind, meeting.quest, 0));
    ASSERT_TRUE(rootIs(QuestStartingWaitScene::kLayerName));
    engine::RefPtr<QuestStartingWaitScene> host(hostScene());
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(waitFor([&] { return host->isJoined(); }));
    EXPECT_EQ(host->getRoom()->getOrderId(kHost), 1);

    const engine::RefPtr<BattleRoom> joined = guestJoins(meeting.kind, meeting.searchId);
    ASSERT_TRUE(joined);
    EXPECT_FALSE(joined->getHostFlg());
    EXPECT_EQ(joined->getRoomName(), host->getRoom()->getRoomName());
    GuestWaitScene* guest = guestScene(joined.get());
    ASSERT_NE(guest, nullptr);
    ASSERT_TRUE(waitFor([&] { return guest->isJoined(); }));
    EXPECT_EQ(joined->getOrderId(kGuest), 2);

    // Each draws the other from the data the server asked the other for.
    ASSERT_TRUE(waitFor([&] { return host->findAvatar(kGuest) && guest->findAvatar(kHost); }));
    EXPECT_TRUE(host->getRoom()->isEntrant(kGuest));
    EXPECT_TRUE(joined->isEntrant(kHost));
    EXPECT_FALSE(host->findAvatar(kGuest)->getReadyFlg());

    guestDevice().run([&] { guest->callbackReady(); });
    ASSERT_TRUE(waitFor([&] { return host->findAvatar(kGuest)->getReadyFlg(); }));
    EXPECT_TRUE(guest->isOwnReady());
    ASSERT_TRUE(waitFor([&] { return guest->getMenu()->getPushBattleStart()->isEnabled(); })) << "the echo came back";

    // The room became ready: nothing to take back.
    EXPECT_TRUE(httpLog("battle/matching/unset_start.php").empty());
    // Two presses, one check: the start is in progress until it is answered.
    host->callbackStart();
    host->callbackStart();
    ASSERT_TRUE(waitFor([&] { return guest->isDeparting(); }));
    EXPECT_EQ(httpLog(QuestMatchingCheckDepartureScene::kPath).size(), 1u);
    ASSERT_TRUE(waitFor([&] { return guest->departures == 1; }));
    EXPECT_TRUE(guest->getCompanions().empty());
    // A partner battle's rule is drawn once, by the server, for both.
    if (meeting.kind == kPartnerBattle) {
        EXPECT_NE(joined->getQuestRule(), 0);
        EXPECT_EQ(joined->getQuestRule(), host->getRoom()->getQuestRule());
    } else {
        EXPECT_EQ(joined->getQuestRule(), 0);
    }
    const auto waitEvents = received("battleWait");
    const auto count = [&](const char* event) {
        return std::count_if(waitEvents.begin(), waitEvents.end(), [&](const auto& entry) { return entry.first == event; });
    };
    EXPECT_EQ(count("waitEnd"), 1);
    EXPECT_EQ(count("getQuestRule"), meeting.kind == kPartnerBattle ? 1 : 0);
    // The host fades to the battle download, which asks for the entrants.
    ASSERT_TRUE(waitFor([] { return !httpLog("battle/get_entrant.php").empty(); }));
    EXPECT_EQ(guest->departures, 1);
}

// The guest's press on the button as its player makes it: a button that
// is off takes none (the touch path itself is the room's own tests').
static void pressAsGuest(support::ClientDirector& device, engine::ui::Button* button)
{
    device.run([&] {
        if (button->isEnabled())
            TouchWidget::getChildTouchWidget(button)->callbackWidgetTouch(button, engine::ui::Widget::TouchEventType::ENDED);
    });
}

// On a slow link the echo of the join's own state comes a while after the
// join; the guest's tap on the ready button in between is taken: the server
// holds the guest ready, its check answers the host all ready, and both leave.
TEST_F(QuestStartingWaitServerTest, AReadyTapBeforeTheJoinsEchoReachesTheServerAndTheRoomDeparts)
{
    engine::RefPtr<QuestStartingWaitScene> host;
    GuestWaitScene* guest = nullptr;
    // Every ready echo (and what the server sends after it) comes late.
    ASSERT_NO_FATAL_FAILURE(meet(host, guest,
        R"({"host": "realtime", "namespace": "battleWait", "event": "onSocketReady", "fault": "delay", "delay_ms": 1500, "count": -1})"));
    // The guest sends its state as it joins; the server hears it a moment later.
    ASSERT_TRUE(waitFor([] { return !guestReadySent().empty(); })) << "the join's own state went out";
    ASSERT_EQ(guestReadySent(), std::vector<std::string> { "0" });

    pressAsGuest(guestDevice(), guest->getMenu()->getPushBattleStart());
    EXPECT_TRUE(guest->isOwnReady()) << "the tap was taken";
    ASSERT_TRUE(waitFor([&] { return guestReadySent().size() == 2; })) << "the tap went out";
    EXPECT_EQ(guestReadySent(), (std::vector<std::string> { "0", "1" }));
    ASSERT_TRUE(waitFor([&] { return host->findAvatar(kGuest) && host->findAvatar(kGuest)->getReadyFlg(); }));

    host->callbackStart();
    ASSERT_TRUE(waitFor([&] { return guest->departures == 1; }));
    EXPECT_EQ(allReadyAnswered(), std::vector<int> { 1 });
    EXPECT_EQ(guestReadySent(), (std::vector<std::string> { "0", "1" })) << "nothing more";
}

// A start that the server answers not all ready, with a member's mark
// missing, asks the host whether to leave without it; "いいえ" takes the
// start back and leaves the room as it was, and a later start is checked
// again.
TEST_F(QuestStartingWaitServerTest, AStartAnsweredNotAllReadyAsksTheHostAndItsNoLeavesTheRoomUsable)
{
    engine::RefPtr<QuestStartingWaitScene> host;
    GuestWaitScene* guest = nullptr;
    ASSERT_NO_FATAL_FAILURE(meet(host, guest));
    ASSERT_TRUE(waitFor([&] { return guest->isJoined() && host->findAvatar(kGuest); }));
    ASSERT_TRUE(waitFor([&] { return !guestReadySent().empty(); }));

    host->callbackStart();
    ASSERT_TRUE(waitFor([&] { return childOf<DeparturesCaveatScene>(host.get()) != nullptr; }))
        << "the host is asked, not left on a silent screen";
    EXPECT_EQ(allReadyAnswered(), std::vector<int> { 0 });
    bool asked = false;
    Layout::nodeChildrenRunFunc(childOf<DeparturesCaveatScene>(host.get()), [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node))
            asked = asked || label->getString() == "タッグ全員の準備が";
    });
    EXPECT_TRUE(asked);
    childOf<DeparturesCaveatScene>(host.get())->callbackNo(nullptr);
    ASSERT_TRUE(waitFor([] { return !httpLog("battle/matching/unset_start.php").empty(); }));
    EXPECT_FALSE(host->isStartInProgress());
    EXPECT_EQ(host->getChildByTag(QuestStartingWaitScene::kModalTag), nullptr);
    EXPECT_TRUE(host->getMenu()->getPushBattleStart()->isEnabled());
    EXPECT_EQ(guest->departures, 0);

    host->callbackStart();
    ASSERT_TRUE(waitFor([&] { return allReadyAnswered().size() == 2; })) << "checked again";
}

TEST_F(QuestStartingWaitServerTest, AMemberWhoseSocketEndsLeavesTheHostsRoomAndIsExpelled)
{
    asAvatar(kHost);
    push(QuestMatchingMakeRoomScene::scene(kMain, 101, 0));
    ASSERT_TRUE(rootIs(QuestStartingWaitScene::kLayerName));
    QuestStartingWaitScene* host = hostScene();
    ASSERT_TRUE(waitFor([&] { return host && host->isJoined(); }));
    const engine::RefPtr<BattleRoom> joined = guestJoins(kMain, 0);
    ASSERT_TRUE(joined);
    GuestWaitScene* guest = guestScene(joined.get());
    ASSERT_NE(guest, nullptr);
    ASSERT_TRUE(waitFor([&] { return host->findAvatar(kGuest) != nullptr; }));
    // Both presences joined the room: a socket that never did leaves none, and
    // a host not yet in it hears no leave.
    const auto presenceJoined = [](std::uint32_t avatarId) {
        for (const auto& [event, payload] : received("battlePlayerCheck"))
            if (event == "sendEvent" && ServerResponse::getString(payload, "event_key", "") == "joinRoom"
                && ServerResponse::getString(payload, "avatar_id", "") == std::to_string(avatarId))
                return true;
        return false;
    };
    ASSERT_TRUE(waitFor([&] { return presenceJoined(kHost) && presenceJoined(kGuest); }));

    // The guest's presence socket goes: the relay names no sender, and the
    // member list asked for after the leave no longer holds the guest.
    guestDevice().run([&] { guest->getPlayerCheckManager()->disConnect(); });
    ASSERT_TRUE(waitFor([&] { return !host->getRoom()->isEntrant(kGuest); }));
    ASSERT_TRUE(waitFor([] {
        for (const auto& [event, payload] : received("battleWait"))
            if (event == "expelAvatar" && ServerResponse::getString(payload, "expel_avatar_id", "") == std::to_string(kGuest))
                return true;
        return false;
    }));
    EXPECT_FALSE(host->isDissolutionShown());
}

} // namespace
