// The start download screen against the stand-in server: as the host of a
// room of two matched on the real-time host (the other player a second
// device), the battle request, the 33 steps one a frame, the players'
// progress texts and the battle opening once, only after both ends; with the
// room's connection played by the test, a guest's request by room name sent
// once and the notice of a player who left.

#include "GuardianBattleScreenTestEnv.h"
#include "../net/GuardianBattleRoomServerTestEnv.h"

#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/net/GuardianBattleDownloadModel.h"
#include "guardian_battle/net/GuardianBattleSockets.h"
#include "guardian_battle/screens/GuardianBattleDownloadView.h"

#include "data/Define.h"
#include "data/WaitDownloadModel.h"
#include "ui/MyScene.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace battle_requests_test;

namespace {

// The room's connection as the test plays it.
class ScriptedSocket final : public GuardianBattleSocket {
public:
    // The socket comes back autoreleased, so the fixture keeps it in a RefPtr for as long as the
    // test runs.
    static ScriptedSocket* create()
    {
        auto* socket = new ScriptedSocket();
        return engine::autoreleaseIfInitialised(socket, socket->init());
    }
    void connectSocket(engine::Node*) override { }
    void disconnectSocket() override { }
    // Nothing leaves the process: the event and a copy of its payload are kept in call order.
    void emit(const std::string& event, const VariantMap& map) override { sent.emplace_back(event, map); }
    // One handler is held per event, so registering an event again replaces the earlier handler.
    void on(const std::string& event, const SocketHandler& handler) override { handlers[event] = handler; }
    void clearEvent() override { handlers.clear(); }
    // A message from the room.
    void deliver(const std::string& event, const VariantMap& map)
    {
        // Delivering an event the screen has not registered fails the test. The assertion returns
        // from this method only, so the test body carries on after it.
        const auto found = handlers.find(event);
        ASSERT_NE(found, handlers.end()) << event;
        // The handler is copied before the call, because it may itself call on() or clearEvent(),
        // which would destroy the stored function while it runs.
        const SocketHandler handler = found->second;
        // There is no real connection to pass on, so handlers run here with a null Socket.
        handler(nullptr, map);
    }
    std::vector<std::pair<std::string, VariantMap>> sent;
    std::map<std::string, SocketHandler> handlers;

protected:
    Socket* findSocket(bool) override { return nullptr; }
    void destroySocket() override { }
};

// Each test gets a scripted socket and a scene builder that counts battle openings. A test that
// needs the real-time host takes it itself and sets m_realtime, so that TearDown releases it.
class GuardianBattleDownloadViewServerTest : public gbscreens::GuardianBattleScreenTestEnv {
protected:
    void SetUp() override
    {
        GuardianBattleScreenTestEnv::SetUp();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_ATTR_FIRE", 1 }, { "DEF_ATTR_WATER", 2 },
            { "DEF_ATTR_WOOD", 3 }, { "DEF_ATTR_SHINE", 4 }, { "DEF_ATTR_DARK", 5 } });
        // The builder counts the request and returns no scene, so the download screen stays in
        // place and a second opening would show as a count of 2. It captures the fixture, so it
        // must not outlive it.
        GuardianBattleDownloadController::setBattleSceneBuilder([this](GuardianBattleMainModel*) -> engine::Scene* {
            ++battles;
            return nullptr;
        });
        socket = ScriptedSocket::create();
    }
    void TearDown() override
    {
        // The builder goes first since it refers to this fixture. The host is released only after
        // the socket reference and the pushed scenes have gone, and the base teardown follows.
        GuardianBattleDownloadController::setBattleSceneBuilder(nullptr);
        socket = nullptr;
        engine::Director::getInstance()->popToRootScene();
        if (m_realtime)
            releaseRealtimeHost();
        GuardianBattleScreenTestEnv::TearDown();
        DefineUtil::delInstance();
    }
    // Ids follow from the slot, except for the own player, who gets the host account's ids. With
    // own slot 0, a member in slot 3 gets 1103 as the first id and 2103 as the second.
    static GuardianBattleDownloadRoomMatchData room(bool host, std::int8_t ownSlot, std::map<std::int8_t, std::string> names)
    {
        GuardianBattleDownloadRoomMatchData match;
        for (const auto& [slot, name] : names) {
            const bool own = slot == ownSlot;
            match.members[slot] = { own ? static_cast<std::int32_t>(kHostOwn) : 1100 + slot,
                own ? static_cast<std::int32_t>(kHostAvatar) : 2100 + slot, name };
        }
        match.grade = 1;
        match.ownSlot = ownSlot;
        match.hostFlg = host;
        return match;
    }
    GuardianBattleDownloadView* open(const GuardianBattleDownloadRoomMatchData& match)
    {
        return openAsRoot<GuardianBattleDownloadView>(GuardianBattleDownloadView::scene(socket.get(), match));
    }

    engine::RefPtr<ScriptedSocket> socket;
    int battles { 0 };
    bool m_realtime { false };
};

TEST_F(GuardianBattleDownloadViewServerTest, HostRunsTheStepsOneAFrameReportsAndOpensTheBattleOnlyAfterBothEnds)
{
    // A room of two matched on the real-time host: this client the host, the other a second device.
    useRealtimeHost();
    // Set straight after the host is taken, so that a failed assertion further down still leads to
    // its release in TearDown.
    m_realtime = true;
    engine::RefPtr<GuardianBattleSocket> hostSocket(GuardianBattleSocket::create());
    engine::RefPtr<gbnet::DeviceReadySocket> guestSocket(gbnet::DeviceReadySocket::create(kGuestOwn, kGuestAvatar));
    ASSERT_TRUE(hostSocket && guestSocket);
    bool matched = false;
    bool guestToldToStart = false;
    const VariantMap entry { { "grade", 1 }, { "img_id", 1 }, { "tribe_id", 1 }, { "own_name", "p" } };
    hostSocket->connectSocket(scene());
    guestSocket->connectSocket(scene());
    // Both handlers are in place before either side enters, so no message can arrive unheard.
    hostSocket->on("roomMatch", [&](Socket*, const VariantMap&) { matched = true; });
    guestSocket->on("gestDownloadStart", [&](Socket*, const VariantMap&) { guestToldToStart = true; });
    hostSocket->emit("entry_matching_room", entry);
    // The guest enters only once the host's entry has been received. That fixes the order of
    // entry, which the slots 0 and 1 written into the match below rely on.
    ASSERT_TRUE(waitFor([&] { return received("guardianBattleReady").size() >= 1; }));
    guestSocket->emit("entry_matching_room", entry);
    ASSERT_TRUE(waitFor([&] { return received("guardianBattleReady").size() >= 2; }));
    hostSocket->emit("count_process", VariantMap { { "count", 0 } });
    ASSERT_TRUE(waitFor([&] { return matched; }));

    GuardianBattleDownloadRoomMatchData match;
    match.members[0] = { static_cast<std::int32_t>(kHostOwn), static_cast<std::int32_t>(kHostAvatar), "p1" };
    match.members[1] = { static_cast<std::int32_t>(kGuestOwn), static_cast<std::int32_t>(kGuestAvatar), "p2" };
    match.grade = 1;
    match.ownSlot = 0;
    match.hostFlg = true;
    GuardianBattleDownloadView* view
        = openAsRoot<GuardianBattleDownloadView>(GuardianBattleDownloadView::scene(hostSocket.get(), match));
    ASSERT_TRUE(view);
    // The players' section texts as the screen's log hears them.
    std::vector<std::string> playerTexts;
    // The callback already set is kept and called from the new one, so the test listens in without
    // cutting off the screen's own handling.
    const auto logged = view->getPlayersModel()->getOnSetSectionName();
    view->getPlayersModel()->setOnSetSectionName([&playerTexts, logged](const std::string& name) {
        if (!name.empty())
            playerTexts.push_back(name);
        if (logged)
            logged(name);
    });
    const auto shown = [&playerTexts](const std::string& text) {
        return std::find(playerTexts.begin(), playerTexts.end(), text) != playerTexts.end();
    };
    // The steps stay empty until the screen has prepared them. By then the battle request must
    // have gone out exactly once.
    ASSERT_TRUE(waitFor([&] { return !view->getPreloadSteps().empty(); }, std::chrono::seconds(30)));
    EXPECT_EQ(sent(GuardianBattleDownloadController::kReadyPath).size(), 1u);

    // From the first step on, the section named is the step's, and each frame starts at most the next.
    const std::vector<std::string> names = { "start", "a", "1", "b", "c", "8", "d", "e", "f", "2", "g", "h", "i", "3",
        "j", "k", "9", "l", "m", "7", "n", "o", "p", "q", "5", "r", "s", "t", "6", "u", "v", "4", "img..." };
    // This has to stop the test on a mismatch, since the loop below indexes the steps by the
    // length of names.
    ASSERT_EQ(view->getPreloadSteps().size(), GuardianBattleDownloadView::kStepCount);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(view->getPreloadSteps()[i].first, names[i]);
    std::vector<int> seen;
    // The wait's condition doubles as a sampler: on each check it notes the step index if it has
    // changed, and it ends when the guest is told to start.
    ASSERT_TRUE(waitFor([&] {
        if (seen.empty() || seen.back() != view->getStepIndex())
            seen.push_back(view->getStepIndex());
        // Index 0 is left out as not yet started, and 33 because it lies past the last name. At
        // index 9, for example, the section must read "d_2".
        if (view->getStepIndex() > 0 && view->getStepIndex() < 33) {
            EXPECT_EQ(view->getPreloadModel()->getSectionName(), "d_" + names[static_cast<std::size_t>(view->getStepIndex())]);
        }
        return guestToldToStart;
    }, std::chrono::seconds(30)));
    // Two steps run between checks would leave a gap: 4, 5, 6 passes, while 4, 6 fails.
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], seen[i - 1] + 1) << "step " << seen[i];
    EXPECT_EQ(seen.back(), 33);
    EXPECT_FLOAT_EQ(view->getPreloadModel()->getNowPercentage(), 1.0f);

    // The own report comes back through the room; the other player is still at 0.
    ASSERT_TRUE(waitFor([&] { return shown("3:300%"); }));
    EXPECT_FALSE(shown("3:400%"));
    EXPECT_EQ(battles, 0);
    guestSocket->emit("send_data", VariantMap { { "entry_id", 1 }, { "num", 100 }, { "get_func", "getOtherDownloadNum" } });
    ASSERT_TRUE(waitFor([&] { return shown("3:400%"); }));
    EXPECT_FLOAT_EQ(view->getPlayersModel()->getNowPercentage(), 1.0f);
    // The received messages are searched as a whole, so it does not matter what else arrived
    // before or after all_download_end.
    ASSERT_TRUE(waitFor([&] {
        for (const auto& [event, payload] : received("guardianBattleReady"))
            if (event == "all_download_end")
                return true;
        return false;
    }));
    // The room has ended; the battle waits for the screen's own end, then opens once.
    EXPECT_EQ(battles, 0);
    EXPECT_TRUE(waitFor([&] { return battles > 0; }, std::chrono::seconds(10)));
    // Forty more frames give a second opening the chance to show itself.
    step(40);
    EXPECT_EQ(battles, 1);
    guestSocket->cut();
}

TEST_F(GuardianBattleDownloadViewServerTest, GuestWhoseRoomNameCameFirstAsksForTheRoomsBattleOnceWhenItsTipsEnd)
{
    // The own player is in slot 1 and not the host, so the screen has to wait for a room name
    // before it can ask for the battle.
    GuardianBattleDownloadView* view = open(room(false, 1, { { 0, "p1" }, { 1, "p2" } }));
    ASSERT_TRUE(view);
    // Before the tips have ended nothing is asked for.
    socket->deliver("gestDownloadStart", VariantMap { { "room_name", "no-such-room" } });
    EXPECT_TRUE(sent(GuardianBattleDownloadController::kReadyCachePath).empty());
    // No further message is delivered during this wait, so the request must come from the name the
    // screen kept from the early delivery.
    ASSERT_TRUE(waitFor([&] { return !sent(GuardianBattleDownloadController::kReadyCachePath).empty(); }));
    // A repeated message and a repeated onNext() are the two ways a second request could be set
    // off.
    socket->deliver("gestDownloadStart", VariantMap { { "room_name", "no-such-room" } });
    view->onNext();
    step(30);
    const auto asked = sent(GuardianBattleDownloadController::kReadyCachePath);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(ServerResponse::getString(asked[0], "room_name", ""), "no-such-room");
    // The host's request path must stay unused by a guest.
    EXPECT_TRUE(sent(GuardianBattleDownloadController::kReadyPath).empty());
}

TEST_F(GuardianBattleDownloadViewServerTest, APlayerWhoLeftIsNamedInANoticeThatGoesAway)
{
    GuardianBattleDownloadView* view = open(room(false, 0, { { 0, "p1" }, { 3, "fourth" } }));
    ASSERT_TRUE(view);
    EXPECT_EQ(GuardianBattleDownloadView::progressSectionName(2, 250), "2:250%");
    // Own id 1103 is 1100 + 3, the member in slot 3. The notice's name counts from one, hence
    // "pop4".
    socket->deliver("disconnect_any_player", VariantMap { { "own_id", 1103 } });
    engine::Node* notice = view->getChildByName("pop4");
    ASSERT_TRUE(notice);
    EXPECT_TRUE(hasLabel(notice, "fourthとの接続が切れました"));
    // A player who left counts as finished, so the others do not wait for a report that cannot
    // come.
    EXPECT_EQ(view->getDownloadModel()->getDownloadNum(3), GuardianBattleDownloadModel::kFinished);
    // Someone who is not in the room changes nothing.
    socket->deliver("disconnect_any_player", VariantMap { { "own_id", 999 } });
    // An unknown id must not fall back to slot 0, whose notice would be "pop1".
    EXPECT_EQ(view->getChildByName("pop1"), nullptr);
    step(150);
    EXPECT_EQ(view->getChildByName("pop4"), nullptr);
}

} // namespace
