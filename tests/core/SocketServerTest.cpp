// Sockets against the stand-in game server (devserver/) through the
// platform's real Socket.IO client: the handshake with queued emits, the
// account fields, reconnection, pieces out of order, forged tags, the
// heartbeat kept and cut, the watchdog's retry and a namespace controller.
// What the server saw is read from its control surface.

#include "SocketTestSupport.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "core/Socket.h"
#include "core/SocketConnectTimeView.h"
#include "core/SocketManager.h"
#include "data/UserData.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "net/HttpClient.h"
#include "net/NetWaitCounter.h"
#include "settings/Settings.h"
#include "support/DevServer.h"
#include "support/MainLoopPump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using namespace sockettest;
using NS = SocketNameSpace;

namespace {

constexpr const char* kUserAgent = "VelmoraSocketTest/1.0";
constexpr float kFrame = 1.0f / 60;

// The server of this test process, started on first use (its first start
// makes keys and certificates) and stopped when the process ends.
struct SharedServer {
    // Null when the start failed; startError then holds the reason that SetUp prints.
    std::unique_ptr<support::DevServer> server;
    std::string startError;
};

SharedServer& sharedServer()
{
    // A local static is initialised once, so a failed start is remembered too: later tests fail at
    // once with the same message and do not try again.
    static SharedServer shared = [] {
        SharedServer started;
        started.server = support::DevServer::tryStart(started.startError);
        return started;
    }();
    return shared;
}

// Runs real connections against the shared server. The main loop has to be stepped for anything to
// arrive, so the tests wait by pumping frames, either until a condition holds or for a stretch of
// game time when they want to show that nothing more happens.
class SocketServerTest : public SocketFixture {
protected:
    void SetUp() override
    {
        s_server = sharedServer().server.get();
        ASSERT_TRUE(s_server) << sharedServer().startError;
        SocketFixture::SetUp();
        // The server's key in front of the test pair's.
        engine::FileUtils::getInstance()->addSearchPath(s_server->publicKeyDir(), true);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::RealtimeHost, s_server->realtimeHost()));
        ASSERT_TRUE(
            settings::Settings::set(settings::Setting::RealtimePort, std::to_string(s_server->realtimePort())));
        UserData* user = UserData::getInstance();
        // These numbers and the user agent come back as texts in the echoes, "1001" and "2002",
        // where the tests compare them.
        user->setOwnId(1001);
        user->setAvatarId(2002);
        user->setUserAgent(kUserAgent);
        // The server outlives the single test, so it is reset before each one. The body "{}" is
        // there to make the request a POST.
        ASSERT_TRUE(control("reset", "{}"));
    }
    void TearDown() override
    {
        // The sockets go while m_listener and m_echoes, which their handlers use, still exist;
        // members are destroyed only after TearDown.
        SocketManager::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        net::HttpClient::destroyInstance();
        SocketFixture::TearDown();
    }

    // A request to the control surface; the answer's JSON, nothing on failure.
    static std::optional<VariantMap> control(const std::string& path, const std::string& body = {})
    {
        net::HttpRequest request;
        request.url = s_server->controlUrl() + path;
        // The body alone picks the method, so a command without arguments still has to pass "{}".
        request.method = body.empty() ? net::HttpMethod::Get : net::HttpMethod::Post;
        request.headers = { "Content-Type: application/json" };
        request.body = body;
        std::optional<net::HttpResponse> response;
        request.onComplete = [&response](const net::HttpResponse& r) { response = r; };
        net::HttpClient::getInstance()->send(std::move(request));
        // The client answers through a callback, so the main loop is pumped here until it has run,
        // for ten seconds at most. To the caller the request looks synchronous.
        support::pumpUntil([&] { return response.has_value(); }, 10s);
        Variant parsed;
        // No answer, a status other than 200, text that is not JSON and JSON that is not an object
        // all end as nothing.
        if (!response || response->statusCode != 200 || !RapidJsonEx::parseJson(response->bodyText(), parsed)
            || !parsed.isMap())
            return std::nullopt;
        return parsed.getMap();
    }

    // The events the server received on a namespace after the sequence
    // number, in order, heartbeats left out; optionally their payloads.
    static std::vector<std::string> eventsIn(const std::string& nameSpace, int since = 0,
        std::vector<VariantMap>* payloads = nullptr)
    {
        std::vector<std::string> events;
        const auto answer = control("log?kind=socket&namespace=" + nameSpace + "&since=" + std::to_string(since));
        if (!answer)
            return events;
        const VariantMap entries = ServerResponse::getMap(*answer, "entries");
        // The JSON array arrives as a map with the keys "0", "1" and so on. Counting the index up
        // keeps the log's order, whatever order the map itself has.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const VariantMap entry = ServerResponse::getMap(entries, std::to_string(i));
            const std::string event = ServerResponse::getString(entry, "event", "");
            // The log holds both directions; "in" is what the server received.
            if (ServerResponse::getString(entry, "direction", "") != "in" || event == "onMyHeartbeat")
                continue;
            events.push_back(event);
            if (payloads)
                payloads->push_back(ServerResponse::getMap(entry, "payload"));
        }
        return events;
    }
    static int lastLogEntry()
    {
        // The result serves as a mark: passed as "since" it leaves out all that was logged up to
        // now. It is 0, meaning the whole log, when there is no answer.
        const auto answer = control("log?kind=socket");
        return answer ? ServerResponse::getIVal(*answer, "last", 0) : 0;
    }
    static std::size_t sessionsOf(const std::string& nameSpace)
    {
        std::size_t count = 0;
        if (const auto answer = control("sockets")) {
            const VariantMap sockets = ServerResponse::getMap(*answer, "sockets");
            // The comparison adds 1 for a session on this namespace and 0 for any other.
            for (std::size_t i = 0; i < sockets.size(); ++i)
                count += ServerResponse::getString(ServerResponse::getMap(sockets, std::to_string(i)), "namespace", "")
                    == nameSpace;
        }
        return count;
    }

    // Steps frames of 1/60 s with a little sleep until the predicate holds.
    static bool waitFor(const std::function<bool()>& predicate, float gameSeconds = 120)
    {
        // The predicate is asked once more after the last frame, so a condition met right at the
        // limit still counts.
        return pumpGameTime(gameSeconds, predicate, kFrame, true) || predicate();
    }

    // Registers a handler for "devEcho", which the server sends back with the verified payload.
    Socket* echoSocket(NS nameSpace)
    {
        // The look-up registers the socket if needed, so this also works as the first use of a
        // namespace.
        Socket* socket = SocketManager::getInstance()->getSocket(nameSpace);
        socket->on("devEcho", [this](Socket*, const VariantMap& message) { m_echoes.push_back(message); });
        return socket;
    }

    static support::DevServer* s_server;
    RecordingListener m_listener;
    std::vector<VariantMap> m_echoes;
};

support::DevServer* SocketServerTest::s_server = nullptr;

// The sequence numbers prove order and number at once: each emit must come back at its own index,
// and the server's log must show it once.
TEST_F(SocketServerTest, QueuedEmitsLeaveOnceInOrderAfterTheHandshake)
{
    Socket* socket = echoSocket(NS::Lobby);
    socket->setParentNode(layer());
    socket->emit("devEcho", VariantMap { { "seq", 0 } });
    // An emit that brings its own "own_id" keeps it; the account's value is filled in only where
    // the message has none, as the check on seq 1 shows.
    socket->emit("devEcho", VariantMap { { "seq", 1 }, { "own_id", "77" } });
    socket->emit("devEcho", VariantMap { { "seq", 2 } });
    socket->connect(&m_listener);
    ASSERT_TRUE(waitFor([&] { return m_echoes.size() == 3; })) << m_echoes.size();
    EXPECT_EQ(m_listener.connects, 1);
    EXPECT_TRUE(socket->isConnectEnd());
    EXPECT_EQ(layer()->getChildrenCount(), 0u) << "the watchdog stays after the handshake";
    socket->emit("devEcho", VariantMap { { "seq", 3 } });
    ASSERT_TRUE(waitFor([&] { return m_echoes.size() == 4; }));

    for (int seq = 0; seq < 4; ++seq) {
        const VariantMap& echo = m_echoes[static_cast<std::size_t>(seq)];
        EXPECT_EQ(ServerResponse::getIVal(echo, "seq", -1), seq);
        EXPECT_EQ(ServerResponse::getString(echo, "own_id", ""), seq == 1 ? "77" : "1001");
        EXPECT_EQ(ServerResponse::getString(echo, "avatar_id", ""), "2002");
        EXPECT_EQ(ServerResponse::getString(echo, "user_agent", ""), kUserAgent);
        EXPECT_EQ(ServerResponse::getString(echo, "method_name", ""), "devEcho");
    }
    // All "devEcho" entries stand behind "finishedInitID", so no queued emit left while the
    // handshake was still running.
    EXPECT_EQ(eventsIn("lobby"), (std::vector<std::string> { "connect", "responseInitID", "finishedInitID", "devEcho",
                                     "devEcho", "devEcho", "devEcho" }));

    // The server closes the connection; connecting again runs a new
    // handshake, and the emits queued before the first one stay sent.
    const int mark = lastLogEntry();
    ASSERT_TRUE(control("disconnect", R"({"namespace":"lobby"})"));
    ASSERT_TRUE(waitFor([&] { return m_listener.closes == 1; }));
    EXPECT_FALSE(socket->isConnected());
    // The close lets go of the listener, so the next connect has to be given it again.
    EXPECT_EQ(socket->getListener(), nullptr);
    socket->on("devEcho", [this](Socket*, const VariantMap& message) { m_echoes.push_back(message); });
    socket->connect(&m_listener);
    ASSERT_TRUE(waitFor([&] { return m_listener.connects == 2; }));
    socket->emit("devEcho", VariantMap { { "seq", 9 } });
    ASSERT_TRUE(waitFor([&] { return m_echoes.size() == 5; }));
    EXPECT_EQ(ServerResponse::getIVal(m_echoes[4], "seq", -1), 9);
    const auto after = eventsIn("lobby", mark);
    // Only seq 9 was emitted after the mark. Had the three queued emits been sent again, the count
    // would be 4.
    EXPECT_EQ(std::count(after.begin(), after.end(), "devEcho"), 1) << "queued emits were sent again";
    EXPECT_EQ(std::count(after.begin(), after.end(), "finishedInitID"), 1);
}

// A request sent as the handshake ends is a wait on the network (the host's
// fast mode keeps to the clock while one is open) until its answer, though
// the handshake's last answer, "onSetMyHeartbeat", comes first; a request
// that no answer follows stops being one once a heartbeat sent after it is
// answered.
TEST_F(SocketServerTest, ARequestIsAwaitedUntilItsAnswerOrALaterHeartbeatsAnswer)
{
    // Holding the answer back for 1500 ms makes the handshake's last answer arrive first, which
    // must not end the wait for "devEcho".
    ASSERT_TRUE(control("fault", R"({"namespace":"chatInvite","event":"devEcho","fault":"delay","delay_ms":1500})"));
    // The counter is not this socket's own, so the checks compare with its value at the start and
    // not with zero.
    const int before = net::NetWaitCounter::open();
    // Frames as the host's fast mode steps them: on the clock while a wait
    // is open, else as fast as they run (the heartbeat's cut would come
    // sooner than the held answer).
    int framesUncounted = 0;
    const auto stepFastUntil = [&](const std::function<bool()>& done) {
        for (int frame = 0; frame < 600; ++frame) {
            // Read before the frame runs, because the frame itself may open or end a wait; it
            // decides both the count and the sleep below.
            const bool awaited = net::NetWaitCounter::open() > before;
            engine::Director::getInstance()->mainLoop(kFrame);
            if (done())
                return true;
            // Counts only from the end of the handshake, and only frames that leave the loop still
            // waiting for the answer; the frame that brings it has already returned.
            if (!awaited && m_listener.connects == 1)
                ++framesUncounted;
            std::this_thread::sleep_for(awaited ? 17ms : 1ms);
        }
        return false;
    };
    Socket* socket = echoSocket(NS::ChatInvite);
    // Emitted before connect, so it waits in the queue and leaves just as the handshake ends, the
    // moment this test is about.
    socket->emit("devEcho", VariantMap { { "seq", 1 } });
    socket->connect(&m_listener);
    ASSERT_TRUE(stepFastUntil([&] { return !m_echoes.empty(); }));
    EXPECT_EQ(framesUncounted, 0) << "frames while the answer was awaited and no wait was open";
    EXPECT_TRUE(waitFor([&] { return net::NetWaitCounter::open() == before; }, 1));

    socket->emit("noAnswerComes");
    // The wait opens within emit itself, before another frame has run.
    EXPECT_GT(net::NetWaitCounter::open(), before);
    EXPECT_TRUE(waitFor([&] { return net::NetWaitCounter::open() == before; }, 10))
        << "the answer to the next heartbeat ends the wait";
    EXPECT_TRUE(m_listener.errors.empty());

    // Opens a wait once more, so that the socket is ended while one is pending and the counter has
    // to come back without an answer.
    socket->emit("noAnswerComes");
    SocketManager::getInstance()->destructSocket(NS::ChatInvite);
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_TRUE(waitFor([&] { return net::NetWaitCounter::open() == before; }, 5)) << "the end ends every wait";
}

// The close stops the heartbeat; nothing of the closed connection (its
// "stopMyHeartbeat" above all) may leave on the next one, whose heartbeat
// must keep running.
TEST_F(SocketServerTest, NothingOfAClosedConnectionLeavesOnTheNextOne)
{
    Socket* socket = echoSocket(NS::Lobby);
    socket->connect(&m_listener);
    ASSERT_TRUE(waitFor([&] { return m_listener.connects == 1; }));
    // The server's interval arrives right after the handshake.
    pumpGameTime(1, {}, kFrame, true);
    ASSERT_TRUE(control("disconnect", R"({"namespace":"lobby"})"));
    ASSERT_TRUE(waitFor([&] { return m_listener.closes == 1; }));
    // Taken after the close, so the log read from here on belongs to the second connection alone.
    const int mark = lastLogEntry();
    socket->connect(&m_listener);
    ASSERT_TRUE(waitFor([&] { return m_listener.connects == 2; }));
    // Twelve seconds are longer than the roughly eight after which a silent connection is cut, so
    // a heartbeat that had stopped would show up as an error.
    pumpGameTime(12, {}, kFrame, true);
    EXPECT_TRUE(m_listener.errors.empty()) << testing::PrintToString(m_listener.errors);
    EXPECT_TRUE(SocketManager::getInstance()->isExistsSocket(NS::Lobby));
    // An exact list: a leftover "stopMyHeartbeat" from the first connection would appear here as
    // an extra entry.
    EXPECT_EQ(eventsIn("lobby", mark), (std::vector<std::string> { "connect", "responseInitID", "finishedInitID" }));
}

TEST_F(SocketServerTest, AListenerWhoseCloseKeepsTheSocketListedOutlivesIt)
{
    struct KeepingListener final : SocketListener {
        // Only counts and leaves the socket in the registry, so the socket is still there when the
        // test ends it by hand.
        void onClose(Socket*) override { ++closes; }
        int closes { 0 };
    };
    {
        KeepingListener listener;
        Socket* socket = echoSocket(NS::Lobby);
        socket->connect(&listener);
        ASSERT_TRUE(waitFor([&] { return socket->isConnectEnd(); }));
        ASSERT_TRUE(control("disconnect", R"({"namespace":"lobby"})"));
        ASSERT_TRUE(waitFor([&] { return listener.closes == 1; }));
        EXPECT_EQ(socket->getListener(), nullptr);
        // The socket is ended while the listener is still in scope, but it has already forgotten
        // it: the end must work without one.
        SocketManager::getInstance()->destructSocket(NS::Lobby);
        engine::AutoreleasePool::getInstance()->clear();
    }
    EXPECT_FALSE(SocketManager::getInstance()->isExistsSocket(NS::Lobby));
}

TEST_F(SocketServerTest, PiecesOutOfOrderJoinAndAForgedTagIsDropped)
{
    // Both faults name the same event and are used up in turn: the first answer comes in shuffled
    // pieces, the second with a forged tag and the third untouched. Hence the echoes are seq 0 and
    // seq 2.
    ASSERT_TRUE(control("fault", R"([
        {"namespace":"chatLobby","event":"devEcho","fault":"pieces_out_of_order","piece_size":40},
        {"namespace":"chatLobby","event":"devEcho","fault":"bad_tag"}])"));
    Socket* socket = echoSocket(NS::ChatLobby);
    socket->connect(&m_listener);
    ASSERT_TRUE(waitFor([&] { return socket->isConnectEnd(); }));
    // With a piece size of 40, a text of 500 characters spreads the answer over many pieces, so
    // their order matters.
    const std::string longText(500, 'x');
    for (int seq = 0; seq < 3; ++seq)
        socket->emit("devEcho", VariantMap { { "seq", seq }, { "text", longText } });
    ASSERT_TRUE(waitFor([&] { return m_echoes.size() == 2; }));
    // Another half second gives a wrongly accepted answer time to arrive before the count is
    // checked again.
    pumpGameTime(0.5f, {}, kFrame, true);
    ASSERT_EQ(m_echoes.size(), 2u);
    EXPECT_EQ(ServerResponse::getIVal(m_echoes[0], "seq", -1), 0);
    EXPECT_EQ(ServerResponse::getString(m_echoes[0], "text", ""), longText);
    EXPECT_EQ(ServerResponse::getIVal(m_echoes[1], "seq", -1), 2);
    // A forged message is dropped without a word: the listener hears of no error and the
    // connection goes on, as seq 2 shows.
    EXPECT_TRUE(m_listener.errors.empty());
}

TEST_F(SocketServerTest, TheServersAnswersKeepTheHeartbeatAndTheRegistryClosesTheConnection)
{
    Socket* socket = SocketManager::getInstance()->getSocket(NS::GuardianBattleMain);
    socket->connect(&m_listener);
    ASSERT_TRUE(waitFor([&] { return m_listener.connects == 1; }));
    const int mark = lastLogEntry();
    // Thirty seconds span the cut of a silent connection more than three times over, so the
    // connection lasts only if the answers keep renewing it.
    pumpGameTime(30, {}, kFrame, true);
    EXPECT_TRUE(m_listener.errors.empty());
    EXPECT_TRUE(SocketManager::getInstance()->isExistsSocket(NS::GuardianBattleMain));
    // The log is read directly because eventsIn() leaves out the heartbeats and the server's own
    // messages, the very entries counted here.
    const auto answer = control("log?kind=socket&namespace=guardianBattleMain&since=" + std::to_string(mark));
    ASSERT_TRUE(answer);
    // Ten each way would make 20 entries; 18 allows for one heartbeat missing at either end.
    EXPECT_GE(ServerResponse::getMap(*answer, "entries").size(), 18u) << "about ten heartbeats each way";

    ASSERT_EQ(sessionsOf("guardianBattleMain"), 1u);
    SocketManager::getInstance()->destructSocket(NS::GuardianBattleMain);
    engine::AutoreleasePool::getInstance()->clear();
    // Asked of the server, because an entry gone from the registry does not show that the
    // connection itself was closed.
    EXPECT_TRUE(waitFor([&] { return sessionsOf("guardianBattleMain") == 0; }, 10));
}

TEST_F(SocketServerTest, ASilentServerIsCutAboutEightSecondsAfterTheHandshake)
{
    // The fault silences only the heartbeat, so the handshake still ends and the count can start
    // from there.
    ASSERT_TRUE(control("fault", R"({"namespace":"battleMain","fault":"silent_heartbeat"})"));
    Socket* socket = SocketManager::getInstance()->getSocket(NS::BattleMain);
    socket->connect(&m_listener);
    ASSERT_TRUE(waitFor([&] { return m_listener.connects == 1; }));
    int frames = 0;
    ASSERT_TRUE(waitFor([&] {
        // The predicate's calls are counted as frames, which measures game time and not the clock:
        // 7.9 to 10.5 seconds are 474 to 630 frames.
        ++frames;
        return !m_listener.errors.empty();
    }, 20));
    const float seconds = static_cast<float>(frames) * kFrame;
    EXPECT_GE(seconds, 7.9f);
    EXPECT_LE(seconds, 10.5f);
    EXPECT_EQ(m_listener.errors, (std::vector<std::string> { "timeout" }));
    EXPECT_FALSE(SocketManager::getInstance()->isExistsSocket(NS::BattleMain));
    EXPECT_TRUE(waitFor([&] { return sessionsOf("battleMain") == 0; }, 10));
}

TEST_F(SocketServerTest, TheWatchdogsRetryFinishesAStalledHandshake)
{
    // The handshake stops at its last stage, so the socket is connected but never reaches its end:
    // isConnected() is true while isConnectEnd() stays false.
    ASSERT_TRUE(control("fault", R"({"namespace":"battleWait","fault":"withhold_handshake","stage":"finished"})"));
    int popups = 0;
    std::function<void()> yes;
    SocketConnectTimeView::setOnTimeoutPopup(
        [&](const SocketConnectTimeView::PopupTexts&, std::function<void()> onYes, std::function<void()>) {
            ++popups;
            // The answer is kept and not given at once, so the test can look at the stalled state
            // before it lets the retry run.
            yes = std::move(onYes);
            engine::Director::getInstance()->pushScene(engine::Scene::create());
        });
    Socket* socket = echoSocket(NS::BattleWait);
    socket->setParentNode(layer());
    socket->connect(&m_listener);
    // Emitted after connect but before the end of the handshake, so it is queued just like one
    // emitted before connect.
    socket->emit("devEcho", VariantMap { { "seq", 1 } });
    ASSERT_TRUE(waitFor([&] { return socket->isConnected(); }));
    ASSERT_TRUE(waitFor([&] { return popups == 1; }, 31));
    EXPECT_FALSE(socket->isConnectEnd());
    EXPECT_EQ(m_listener.connects, 0);

    answer(yes);
    ASSERT_TRUE(waitFor([&] { return m_listener.connects == 1; }));
    // The retry is reported as a reconnect, and onConnect comes only once, with the handshake that
    // finishes.
    EXPECT_EQ(m_listener.reconnects, 1);
    EXPECT_EQ(layer()->getChildrenCount(), 0u);
    // The queued emit left with the finished handshake, once.
    pumpGameTime(31, {}, kFrame, true);
    // The first popup came within 31 seconds; as many again without a second one show that the
    // watchdog ended with the handshake.
    EXPECT_EQ(popups, 1);
    const auto events = eventsIn("battleWait");
    // One "responseInitID" for each of the two connections, but a single "finishedInitID", since
    // the first handshake never got that far.
    EXPECT_EQ(std::count(events.begin(), events.end(), "responseInitID"), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "finishedInitID"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "devEcho"), 1);
    // The server learns of the stalled connection's close on its own time.
    EXPECT_TRUE(waitFor([&] { return sessionsOf("battleWait") == 1u; }, 10)) << "the stalled connection was left open";
}

TEST_F(SocketServerTest, AControllerAddsItsRoomNameAndRoutesTheAnswer)
{
    engine::RefPtr<TestController> controller(TestController::create(NS::ChatBattleWait, "room-7"));
    std::vector<std::pair<std::string, VariantMap>> heard;
    for (const char* name : { "onConnect", "devEcho" })
        controller->setCallback(name, [&heard, name](const VariantMap& m) { heard.emplace_back(name, m); });
    // A controller refuses an emit before the handshake and does not queue it, unlike the socket's
    // own emit; it never reaches the server.
    EXPECT_FALSE(controller->emit("devEcho"));
    controller->connect(layer());
    ASSERT_TRUE(waitFor([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard[0].first, "onConnect");
    EXPECT_TRUE(controller->emit("devEcho", VariantMap { { "text", "やあ" } }));
    // A "room_name" given by the caller wins over the controller's "room-7", just as a given
    // "own_id" wins over the account's.
    EXPECT_TRUE(controller->emit("devEcho", VariantMap { { "room_name", "other" } }));
    ASSERT_TRUE(waitFor([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard[1].first, "devEcho");
    EXPECT_EQ(ServerResponse::getString(heard[1].second, "text", ""), "やあ");
    EXPECT_EQ(ServerResponse::getString(heard[1].second, "room_name", ""), "room-7");
    EXPECT_EQ(ServerResponse::getString(heard[1].second, "own_id", ""), "1001");
    EXPECT_EQ(ServerResponse::getString(heard[2].second, "room_name", ""), "other");
    // Only the one message before the handshake was dropped.
    const auto events = eventsIn("chatBattleWait");
    EXPECT_EQ(std::count(events.begin(), events.end(), "devEcho"), 2);
}

} // namespace
