// Two devices in one lobby room against the stand-in server, each with its
// own socket and account: this device's walking room and a second device's
// bare protocol client see each other enter, walk and leave.

#include "support/AccountSocket.h"
#include "room/RoomTestEnv.h"

#include "core/CryptoEx.h"
#include "core/ServerResponse.h"
#include "core/SocketConnectTimeView.h"
#include "room/requests/RoomSocket.h"
#include "room/screens/RoomBgBase.h"
#include "room/screens/RoomCommon.h"

#include "engine/AutoreleasePool.h"
#include "net/SocketIO.h"
#include "settings/Settings.h"
#include "support/ConnectServerFixture.h"
#include "support/MainLoopPump.h"

#include <gtest/gtest.h>

namespace {

using namespace roomtest;
using support::AccountSocket;
using settings::Setting;
using settings::Settings;

constexpr std::uint32_t kPeerOwn = 1002;
constexpr std::uint32_t kPeerAvatar = 3003;

// The suite's stand-in server, shared with the HTTP client's fixture.
struct ServerAccess final : coretest::ConnectServerFixture {
    using ConnectServerFixture::control;
    using ConnectServerFixture::server;
    using ConnectServerFixture::startServer;
    using ConnectServerFixture::TearDownTestSuite;
    using ConnectServerFixture::waitFor;
    void TestBody() override { }
};

// The second device: the room protocol alone, on a socket of its own.
class PeerRoom final : public RoomSocket {
public:
    engine::Vec2 getAvatarPos() override { return pos; }
    std::uint8_t getAvatarMotion() override { return 0; }
    void onRoomSocketReady() override { ++ready; }
    void onRoomEntryAvatar(std::uint32_t, std::uint32_t avatarId, const std::string& name, std::uint16_t,
        std::uint32_t, AvatarAppear*, std::uint8_t, const VariantMap&, std::uint8_t, std::uint8_t,
        const std::string&, std::uint8_t, std::uint8_t, const engine::Vec2& at, std::uint8_t) override
    {
        entered.emplace_back(avatarId, name);
        enteredAt = at;
    }
    void onRoomUpdateAvatarPos(std::uint32_t avatarId, const engine::Vec2& at, std::uint8_t flip) override
    {
        walks.push_back({ avatarId, at, flip });
    }
    void onLeaveRoom(std::uint32_t avatarId) override { left.push_back(avatarId); }
    void onRoomGetFriendPoint(std::uint32_t avatarId, std::uint16_t points) override { gains.emplace_back(avatarId, points); }

    struct Walk {
        std::uint32_t avatarId;
        engine::Vec2 to;
        std::uint8_t flip;
    };
    engine::Vec2 pos { 300, 350 };
    int ready { 0 };
    std::vector<std::pair<std::uint32_t, std::string>> entered;
    engine::Vec2 enteredAt;
    std::vector<Walk> walks;
    std::vector<std::uint32_t> left;
    std::vector<std::pair<std::uint32_t, std::uint16_t>> gains;

protected:
    Socket* findSocket(SocketNameSpace nameSpace) override
    {
        if (!m_socket)
            m_socket = AccountSocket::create(nameSpace, kPeerOwn, kPeerAvatar);
        return m_socket.get();
    }
    bool hasSocket(SocketNameSpace) override { return m_socket != nullptr; }
    void dropSocket(SocketNameSpace) override { m_socket = nullptr; }

private:
    engine::RefPtr<Socket> m_socket;
};

class RoomSocketServerTest : public RoomTestEnv {
protected:
    static void SetUpTestSuite() { ServerAccess::startServer({}); }
    static void TearDownTestSuite() { ServerAccess::TearDownTestSuite(); }

    void SetUp() override
    {
        RoomTestEnv::SetUp();
        m_savedHost = Settings::get(Setting::RealtimeHost);
        m_savedPort = Settings::get(Setting::RealtimePort);
        files()->addSearchPath(ServerAccess::server().publicKeyDir(), true);
        ASSERT_TRUE(Settings::set(Setting::RealtimeHost, ServerAccess::server().realtimeHost()));
        ASSERT_TRUE(Settings::set(Setting::RealtimePort, std::to_string(ServerAccess::server().realtimePort())));
        UserData::getInstance()->setUserAgent("VelmoraRoomTest/1.0");
        ASSERT_TRUE(ServerResponse::getBool(ServerAccess::control("POST", "reset", "{}"), "ok", false));
    }

    void TearDown() override
    {
        SocketManager::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        net::SocketIO::shutdown();
        Settings::set(Setting::RealtimeHost, m_savedHost);
        Settings::set(Setting::RealtimePort, m_savedPort);
        RoomTestEnv::TearDown();
    }

    static bool waitFor(const std::function<bool()>& predicate) { return ServerAccess::waitFor(predicate); }
    // How often the server heard the event on the namespace since the reset.
    static int heard(const std::string& event)
    {
        const VariantMap entries
            = ServerResponse::getMap(ServerAccess::control("GET", "log?kind=socket&namespace=lobby"), "entries");
        int count = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const VariantMap entry = ServerResponse::getMap(entries, std::to_string(i));
            if (ServerResponse::getString(entry, "direction", "") == "in"
                && ServerResponse::getString(entry, "event", "") == event)
                ++count;
        }
        return count;
    }

private:
    std::string m_savedHost;
    std::string m_savedPort;
};

TEST_F(RoomSocketServerTest, TwoDevicesInOneLobbyRoomSeeEachOtherEnterWalkAndLeave)
{
    const engine::Rect field(0, 0, visible().width, visible().height - 220);
    engine::RefPtr<RoomCommon> room = RoomCommon::create(SocketNameSpace::Lobby, field, 0);
    ASSERT_NE(room, nullptr);
    scene->addChild(room.get());
    room->enableTouch(room.get(), room.get(), false);
    room->connectStart();
    room->viewStart();
    ASSERT_TRUE(waitFor([&] { return room->getRoomName() == "lobby_25"; }));
    EXPECT_EQ(UserData::getInstance()->getLobbyId(), 25u);
    EXPECT_EQ(UserData::getInstance()->getInviteRoomId(), 6u);
    room->connectStart();
    support::pumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(heard("getRoomId"), 1) << "a connected room does not join again";

    // The peer enters: this room shows it after the login queue, the peer
    // learns of this room's avatar where it stands.
    PeerRoom peer;
    peer.setSocketNameSpace(SocketNameSpace::Lobby);
    peer.connectRoom(scene);
    // Queued from the frame it arrives, however long the peer's own news takes.
    ASSERT_TRUE(waitFor([&] { return room->findAvatar(kPeerAvatar) != nullptr; }));
    RoomAvatar* other = room->findAvatar(kPeerAvatar);
    EXPECT_FALSE(other->isVisible()) << "queued";
    ASSERT_TRUE(waitFor([&] { return peer.entered.size() == 1; }));
    EXPECT_EQ(other->getAvatarName(), "レン");
    EXPECT_EQ(other->getGuildName(), "星見会");
    EXPECT_EQ(other->getPosition(), engine::Vec2(300, 350));
    EXPECT_NE(room->findGuardian(kPeerAvatar), nullptr);
    EXPECT_TRUE(waitFor([&] { return other->isVisible(); }));
    EXPECT_EQ(peer.entered[0], (std::pair<std::uint32_t, std::string>(kOwnAvatar, "ミナ")));
    EXPECT_EQ(peer.enteredAt, room->getMyAvatar()->getPosition());

    // The peer walks; this room's figure follows its walk to the end.
    peer.emitUpdatePos({ 350, 300 }, 1);
    ASSERT_TRUE(waitFor([&] { return other->getPosition() == engine::Vec2(349, 300); }))
        << other->getPositionX() << " " << other->getPositionY() << ": the turn to face left steps one point back";
    EXPECT_TRUE(other->isFlipX());

    // This room's avatar walks on a tap; the peer hears the destination.
    // Below every figure: a touch on one is its own, not the field's.
    // The destination as the field stands at the tap: the field then scrolls
    // after the walking avatar, as far as the frames have come.
    const engine::Vec2 target { 250, 60 };
    const engine::Vec2 destination = room->getBg()->convertToNodeSpace(target)
        + engine::Vec2(0, room->getMyAvatar()->getContentSize().height / 2);
    tap(target);
    ASSERT_TRUE(waitFor([&] { return peer.walks.size() == 1; }));
    EXPECT_EQ(peer.walks[0].avatarId, kOwnAvatar);
    EXPECT_NEAR(peer.walks[0].to.x, destination.x, 1e-3);
    EXPECT_NEAR(peer.walks[0].to.y, destination.y, 1e-3);
    EXPECT_EQ(peer.walks[0].flip, room->getMyAvatar()->isFlipX() ? 1 : 0);

    // The peer dances; this room's figure dances and its guardian cheers.
    peer.emitUpdateMotion(RoomAvatar::Dance1);
    ASSERT_TRUE(waitFor([&] { return other->getNowPlayMotion() == RoomAvatar::Dance1; }));

    // A Nice to the peer: the greeter's points reach both devices, this
    // one's stored total too (the stand-in's avatars hold 30 friend coins from
    // their login).
    room->emitSendNice(kPeerOwn, kPeerAvatar);
    ASSERT_TRUE(waitFor([&] { return peer.gains.size() == 1; }));
    EXPECT_EQ(peer.gains[0], (std::pair<std::uint32_t, std::uint16_t>(kOwnAvatar, 10)));
    ASSERT_TRUE(waitFor([&] { return ServerResponse::getIVal(AvatarData::readAvatarData(), "friend_pt", 0) == 30 + 10; }))
        << "set to the server's total";

    // The peer leaves: its figure logs out and goes, its guardian with it.
    std::vector<std::uint32_t> departures;
    room->setOnLeaveRoomCallback([&](std::uint32_t id) { departures.push_back(id); });
    peer.disconnectRoom();
    ASSERT_TRUE(waitFor([&] { return !room->findAvatar(kPeerAvatar); }));
    EXPECT_EQ(departures, (std::vector<std::uint32_t> { kPeerAvatar }));
    EXPECT_EQ(room->findGuardian(kPeerAvatar), nullptr);

    // Back again, and now this room goes: the peer sees it leave.
    peer.connectRoom(scene);
    ASSERT_TRUE(waitFor([&] { return room->findAvatar(kPeerAvatar) != nullptr && peer.entered.size() == 2; }));
    room->removeFromParent();
    room = nullptr;
    ASSERT_TRUE(waitFor([&] { return peer.left.size() == 1; }));
    EXPECT_EQ(peer.left[0], kOwnAvatar);
    peer.disconnectRoom();
}

} // namespace
