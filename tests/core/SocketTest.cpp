// The socket's own logic against a peer that never answers: the receive path
// (pieces, envelope, handlers), the handshake states, the heartbeat's timers
// in game time and the watchdog's place in the screen. What goes out on the
// wire is checked against the stand-in server (SocketServerTest).

#include "SocketTestSupport.h"

#include "core/RapidJsonEx.h"
#include "core/Socket.h"
#include "core/SocketConnectTimeView.h"
#include "core/SocketManager.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "net/InputLimits.h"
#include "settings/Settings.h"
#include "support/LoopbackTcp.h"
#include "support/MainLoopPump.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace sockettest;
using NS = SocketNameSpace;

namespace {

// Looks at direct children only, so a watchdog nested deeper is not counted. Each cast adds 0 or
// 1.
std::size_t watchdogsIn(const engine::Node* parent)
{
    std::size_t count = 0;
    for (const engine::Node* child : parent->getChildren())
        count += dynamic_cast<const SocketConnectTimeView*>(child) != nullptr;
    return count;
}

// Sockets from probeSocket() sit in the registry under NS::Lobby, the default of
// connectedSocket(), so the heartbeat tests ask for that namespace. The handler captures this and
// the socket points to m_listener; both stay valid because TearDown drops the registry before the
// members are destroyed.
class SocketTest : public SocketFixture {
protected:
    // Registers "probe", whose messages land in m_received.
    Socket* probeSocket()
    {
        Socket* socket = connectedSocket(&m_listener);
        socket->on("probe", [this](Socket*, const VariantMap& message) { m_received.push_back(message); });
        return socket;
    }

    RecordingListener m_listener;
    std::vector<VariantMap> m_received;
};

TEST_F(SocketTest, PiecesJoinInIdOrderUnderTheirKey)
{
    const std::string sealed = sealedJson(R"({"text":"ペイロード","n":7})");
    // The cut falls in the middle of one JSON object, so neither half parses alone and only First
    // followed by Second gives the envelope back.
    const std::size_t half = sealed.size() / 2;
    enum class Part { First, Second, Whole, Garbage };
    auto textOf = [&](Part part) -> std::string {
        switch (part) {
        case Part::First: return sealed.substr(0, half);
        case Part::Second: return sealed.substr(half);
        case Part::Whole: return sealed;
        case Part::Garbage: return "{\"data\":";
        }
        return {};
    };
    struct Step {
        std::int64_t id;
        std::int64_t max;
        Part part;
        std::string key = "k";
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        // Index, from 0, of the step that completes the message. Any step after it is expected to
        // leave the count at one.
        int deliveredAtStep; // -1: never
    };
    // Ids and max count by their low eight bits: 257 - 256 = 1, -255 + 256 = 1 and 258 - 256 = 2,
    // so those rows act like the plain two-piece message. With a repeated id, two pieces have come
    // after step 1 but only one distinct id, so nothing is joined yet. Where the join is not JSON,
    // both ids are there after step 1 and the pieces are kept; step 2 replaces id 0 and the join
    // parses.
    const Case cases[] {
        { "ids 1 then 0 join as 0 then 1", { { 1, 2, Part::Second }, { 0, 2, Part::First } }, 1 },
        { "max 0 is whole at once", { { 0, 0, Part::Whole } }, 0 },
        { "max 1 is whole at once, whatever the id", { { 9, 1, Part::Whole } }, 0 },
        { "a repeated id replaces the first and completes nothing",
            { { 0, 2, Part::Garbage }, { 0, 2, Part::First }, { 1, 2, Part::Second } }, 2 },
        { "id 257 is id 1", { { 257, 2, Part::Second }, { 0, 2, Part::First } }, 1 },
        { "id -255 is id 1", { { -255, 2, Part::Second }, { 0, 2, Part::First } }, 1 },
        { "max 258 is max 2", { { 0, 258, Part::First }, { 1, 258, Part::Second } }, 1 },
        { "a join that is not JSON waits for a further piece",
            { { 0, 2, Part::Garbage }, { 1, 2, Part::Second }, { 0, 2, Part::First } }, 2 },
        { "keys do not mix", { { 0, 2, Part::First, "a" }, { 1, 2, Part::Second, "b" } }, -1 },
        { "a piece short of max waits", { { 0, 3, Part::First }, { 1, 3, Part::Second } }, -1 },
    };
    for (const Case& c : cases) {
        // Rows share the key "k", so each gets a new registry and socket; a piece left waiting by
        // one row could otherwise count towards the next.
        SocketManager::delInstance();
        m_received.clear();
        Socket* socket = probeSocket();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            socket->emitReceive(nullptr, eventText("probe", pieceJson(step.key, step.id, step.max, textOf(step.part))));
            // With deliveredAtStep 1 the expected sizes are 0 after step 0 and 1 from step 1 on;
            // with -1 the size stays 0. The ASSERT also keeps m_received[0] below from being read
            // in an empty vector.
            const bool delivered = c.deliveredAtStep >= 0 && static_cast<int>(i) >= c.deliveredAtStep;
            ASSERT_EQ(m_received.size(), delivered ? 1u : 0u) << c.what << ", step " << i;
        }
        if (c.deliveredAtStep >= 0) {
            // Whole maps are compared, so the payload may gain method_name and nothing else, such
            // as a member of the piece or the envelope.
            EXPECT_EQ(m_received[0],
                (VariantMap { { "text", "ペイロード" }, { "n", 7 }, { "method_name", "probe" } }))
                << c.what;
        }
    }
}

// A server that starts messages and never completes them: what waits stays
// within the limits, the message that waited longest goes first, and a
// message completed afterwards still arrives.
TEST_F(SocketTest, PiecesOfMessagesThatNeverCompleteStayBounded)
{
    const std::string sealed = sealedJson(R"({"n":1})");
    const std::size_t half = sealed.size() / 2;
    // Made by hand: the JSON writer would take longer than the socket.
    auto rawPiece = [](const std::string& key, int id, int max, std::size_t bytes) {
        // The piece is JSON inside a JSON string, so its quotes need a backslash, which the raw
        // literals carry as written. The filler and the keys used here need no escaping.
        return R"({"name":"probe","args":["{\"key\":\")" + key + R"(\",\"id\":)" + std::to_string(id)
            + R"(,\"max\":)" + std::to_string(max) + R"(,\"str\":\")" + std::string(bytes, 'x') + R"(\"}"]})";
    };
    // Eight pieces of this size fit the byte limit and a ninth passes it, so the loops of nine
    // below force a drop.
    const std::size_t big = net::limits::kSocketWaitingBytes / 8;
    struct Case {
        const char* what;
        std::function<void(Socket*)> flood;
    };
    const Case cases[] {
        { "ever new keys",
            [](Socket* socket) {
                // Each string is a single byte, so it is mainly the number of waiting messages
                // that grows. With id 0 of max 2 none of them completes.
                for (int i = 0; i < 10000; ++i)
                    socket->emitReceive(nullptr, eventText("probe", pieceJson("k" + std::to_string(i), 0, 2, "{")));
            } },
        { "ever more pieces of one key",
            [&](Socket* socket) {
                // Nine pieces of 255 complete nothing, and together they pass the limit under one
                // key, so dropping the other messages is not enough.
                for (int id = 0; id < 9; ++id)
                    socket->emitReceive(nullptr, rawPiece("one", id, 255, big));
            } },
        { "pieces of many keys that pass the bytes",
            [&](Socket* socket) {
                for (int i = 0; i < 9; ++i)
                    socket->emitReceive(nullptr, rawPiece("b" + std::to_string(i), 0, 2, big));
            } },
        { "one piece beyond the bytes",
            [&](Socket* socket) {
                // Larger than the limit by itself, so no dropping of older messages can make room
                // for it.
                socket->emitReceive(nullptr, rawPiece("huge", 0, 2, net::limits::kSocketWaitingBytes + 1));
            } },
    };
    for (const Case& c : cases) {
        SocketManager::delInstance();
        m_received.clear();
        Socket* socket = probeSocket();
        // The first half of a message that will be completed, and one that
        // waits longest of all.
        socket->emitReceive(nullptr, eventText("probe", pieceJson("first", 0, 2, sealed.substr(0, half))));
        c.flood(socket);
        const SocketPieceJoiner& waiting = socket->getWaitingPieces();
        EXPECT_LE(waiting.messageCount(), net::limits::kSocketWaitingMessages) << c.what;
        EXPECT_LE(waiting.byteCount(), net::limits::kSocketWaitingBytes) << c.what;
        // Shows that the flood really reached a limit; without a drop the two checks above would
        // prove little.
        EXPECT_GT(waiting.droppedCount(), 0u) << c.what;
        // The message that waited longest was dropped: its second half completes nothing.
        socket->emitReceive(nullptr, eventText("probe", pieceJson("first", 1, 2, sealed.substr(half))));
        // Had the first half been kept, {"n":1} would have arrived here. Instead id 1 starts a new
        // message that waits for an id 0 that is gone.
        EXPECT_TRUE(m_received.empty()) << c.what;
        // A fresh key, with the halves in reverse order, shows that joining still works after the
        // drops.
        socket->emitReceive(nullptr, eventText("probe", pieceJson("late", 1, 2, sealed.substr(half))));
        socket->emitReceive(nullptr, eventText("probe", pieceJson("late", 0, 2, sealed.substr(0, half))));
        ASSERT_EQ(m_received.size(), 1u) << c.what;
        EXPECT_EQ(m_received[0], (VariantMap { { "n", 1 }, { "method_name", "probe" } })) << c.what;
    }
}

TEST_F(SocketTest, TheEventNameIsTheMethodNameAndAVerifiedEmptyPayloadCounts)
{
    Socket* socket = probeSocket();
    // The payload's own method_name loses to the event's name: "forged" goes in and "probe" comes
    // out. The second message seals an empty object and is still delivered, unlike the bare {}
    // among the malformed inputs, which has no tag.
    socket->emitReceive(nullptr, messageText("probe", VariantMap { { "method_name", "forged" } }, "a"));
    socket->emitReceive(nullptr, messageText("probe", VariantMap(), "b"));
    ASSERT_EQ(m_received.size(), 2u);
    EXPECT_EQ(m_received[0], (VariantMap { { "method_name", "probe" } }));
    EXPECT_EQ(m_received[1], (VariantMap { { "method_name", "probe" } }));
}

TEST_F(SocketTest, MalformedOrUnverifiedMessagesReachNoHandler)
{
    Socket* socket = probeSocket();
    const std::string good = sealedJson(R"({"a":1})");
    VariantMap tampered;
    {
        Variant parsed;
        ASSERT_TRUE(RapidJsonEx::parseJson(good, parsed));
        tampered = parsed.getMap();
        // The tag stays as it was while the data becomes another well-formed payload, so only the
        // check of the tag can turn this input down.
        tampered["data"] = "eyJhIjoyfQ=="; // Base64 of {"a":2}
    }
    // Every envelope travels whole under the key "x", the good message at the end included. A
    // refused text left waiting under that key would show up in that last delivery.
    auto whole = [](const std::string& name, const std::string& envelope) {
        return eventText(name, pieceJson("x", 0, 1, envelope));
    };
    // The brackets match, so this is well-formed JSON and it is the depth of 5000 that is put to
    // the test.
    std::string deep(5000, '[');
    deep += std::string(5000, ']');
    // The inputs work roughly from the outside in: the event text, the piece in its first
    // argument, then the joined envelope with its data and tag.
    const std::vector<std::pair<const char*, std::string>> inputs {
        { "empty text", "" },
        { "null", "null" },
        { "an array", "[]" },
        { "no name", "{}" },
        { "not JSON", "probe" },
        { "a cut-off object", R"({"name":"probe","args":[")" },
        { "no args", R"({"name":"probe"})" },
        { "args a number", R"({"name":"probe","args":5})" },
        { "args empty", R"({"name":"probe","args":[]})" },
        { "first argument a number", R"({"name":"probe","args":[5]})" },
        { "first argument an object", R"({"name":"probe","args":[{"key":"k","id":0,"max":1,"str":"{}"}]})" },
        { "first argument not JSON", eventText("probe", "piece") },
        { "piece an array", eventText("probe", "[1,2]") },
        { "piece nested too deep", eventText("probe", deep) },
        { "name a number", R"({"name":5,"args":[""]})" },
        { "an event without a handler", whole("other", good) },
        { "str a number", eventText("probe", R"({"key":"n","id":0,"max":1,"str":5})") },
        { "joined text an array", whole("probe", "[1]") },
        { "joined text an empty object", whole("probe", "{}") },
        { "joined text a bare number", whole("probe", "42") },
        { "no tag", whole("probe", R"({"data":"eyJhIjoxfQ=="})") },
        { "empty tag", whole("probe", R"({"data":"eyJhIjoxfQ==","h":""})") },
        { "data not Base64", whole("probe", R"({"data":"%%%","h":"AAAA"})") },
        { "tag not Base64", whole("probe", R"({"data":"eyJhIjoxfQ==","h":"*"})") },
        { "members of the wrong type", whole("probe", R"({"data":1,"h":2})") },
        { "signed by another key", whole("probe", sealedJson(R"({"a":1})", true)) },
        { "data swapped under the tag", whole("probe", RapidJsonEx::createJson(tampered)) },
    };
    for (const auto& [what, text] : inputs) {
        socket->emitReceive(nullptr, text);
        EXPECT_TRUE(m_received.empty()) << what;
        // Emptied even after a failed check, so that a wrong delivery is reported for its own
        // input and not for those after it.
        m_received.clear();
    }
    // The socket still works, and nothing left behind mixes into the next message.
    socket->emitReceive(nullptr, whole("probe", good));
    ASSERT_EQ(m_received.size(), 1u);
    EXPECT_EQ(m_received[0], (VariantMap { { "a", 1 }, { "method_name", "probe" } }));
}

TEST_F(SocketTest, TheHandshakeFinishesOnceAndTakesTheWatchdogAway)
{
    Socket* socket = SocketManager::getInstance()->getSocket(NS::ChatGuild);
    // Set before connect(), which puts the watchdog into this node.
    socket->setParentNode(layer());
    socket->connect(&m_listener);
    EXPECT_EQ(socket->getUrl(),
        "127.0.0.1:" + settings::Settings::get(settings::Setting::RealtimePort) + "/chatGuild");
    EXPECT_EQ(socket->getName(), "chatGuild");
    EXPECT_EQ(socket->getListener(), &m_listener);
    EXPECT_EQ(watchdogsIn(layer()), 1u);
    EXPECT_FALSE(socket->isConnected());

    // isConnected() turns true with this message and not with connect(). The listener hears
    // nothing until the second message, which also turns isConnectEnd() true.
    socket->emitReceive(nullptr, messageText("onSocketInitID", VariantMap { { "socket_id", "s" } }, "i"));
    EXPECT_TRUE(socket->isConnected());
    EXPECT_FALSE(socket->isConnectEnd());
    EXPECT_EQ(m_listener.connects, 0);

    socket->emitReceive(nullptr, messageText("onSocketFinishedInitID", VariantMap(), "f1"));
    EXPECT_TRUE(socket->isConnectEnd());
    EXPECT_EQ(m_listener.connects, 1);
    EXPECT_EQ(watchdogsIn(layer()), 0u);

    // The new key makes this a complete message of its own and not a repeated piece, and it still
    // must not call onConnect() again.
    socket->emitReceive(nullptr, messageText("onSocketFinishedInitID", VariantMap(), "f2"));
    EXPECT_EQ(m_listener.connects, 1);
    // Connecting again once finished changes nothing: no new watchdog.
    socket->connect(&m_listener);
    EXPECT_TRUE(socket->isConnectEnd());
    EXPECT_EQ(watchdogsIn(layer()), 0u);

    // The first call answers that it ended a connection, the second that there was none left to
    // end.
    EXPECT_TRUE(socket->disconnect());
    EXPECT_FALSE(socket->isConnected());
    EXPECT_FALSE(socket->disconnect());
}

TEST_F(SocketTest, ASilentServerIsCutIntervalPlusFiveSecondsAfterItSetTheHeartbeat)
{
    Socket* socket = probeSocket();
    handshake(socket);
    socket->emitReceive(nullptr, messageText("onSetMyHeartbeat", VariantMap { { "ms", 3000 } }, "hb"));
    // An eighth of a second is exact in binary, so the frame times add up without rounding. The
    // cut is due at 3 + 5 = 8 s: 63 frames reach 7.875 s without it and the 64th brings it.
    constexpr float dt = 0.125f;
    pumpGameTime(7.875f, {}, dt);
    EXPECT_TRUE(m_listener.errors.empty());
    EXPECT_TRUE(SocketManager::getInstance()->isExistsSocket(NS::Lobby));
    pumpGameTime(dt, {}, dt);
    EXPECT_EQ(m_listener.errors, (std::vector<std::string> { "timeout" }));
    EXPECT_FALSE(SocketManager::getInstance()->isExistsSocket(NS::Lobby));
    // The cut happens once: later frames report no second timeout. The registry has let the socket
    // go, so its pointer is not used from here on.
    pumpGameTime(20, {}, dt);
    EXPECT_EQ(m_listener.errors.size(), 1u);
}

TEST_F(SocketTest, ServerAnswersKeepTheHeartbeatAliveUntilTheyStop)
{
    Socket* socket = probeSocket();
    handshake(socket);
    socket->emitReceive(nullptr, messageText("onSetMyHeartbeat", VariantMap { { "ms", 3000 } }, "hb"));
    constexpr float dt = 0.125f;
    // Twenty rounds of 3 s make 60 s, far beyond the 8 s a silent server gets. Each answer arrives
    // within the 5 s that the one before it allows.
    for (int answer = 0; answer < 20; ++answer) {
        pumpGameTime(3, {}, dt);
        socket->emitReceive(
            nullptr, messageText("onMyHeartbeat", VariantMap { { "ms", 3000 } }, "a" + std::to_string(answer)));
    }
    ASSERT_TRUE(m_listener.errors.empty());
    // After the last answer the cut waits interval + 2 s.
    pumpGameTime(4.875f, {}, dt);
    EXPECT_TRUE(m_listener.errors.empty());
    // This frame completes 4.875 + 0.125 = 5 s since the last answer, the 3 s interval plus 2 s.
    pumpGameTime(dt, {}, dt);
    EXPECT_EQ(m_listener.errors, (std::vector<std::string> { "timeout" }));
    EXPECT_FALSE(SocketManager::getInstance()->isExistsSocket(NS::Lobby));
}

TEST_F(SocketTest, AHeartbeatIntervalThatIsNotAboveZeroIsIgnored)
{
    // If interval plus 5 s were applied to them, 0 would cut after 5 s and -3000 after 2 s, both
    // well inside the 60 s pumped below. The empty Variant stands for a message without "ms".
    const std::vector<Variant> intervals { 0, -3000, "abc", Variant() };
    Socket* socket = probeSocket();
    handshake(socket);
    int key = 0;
    for (const Variant& interval : intervals) {
        VariantMap payload;
        if (!interval.isNone())
            payload.emplace("ms", interval);
        socket->emitReceive(nullptr, messageText("onSetMyHeartbeat", payload, "hb" + std::to_string(key++)));
    }
    pumpGameTime(60, {}, 0.5f);
    EXPECT_TRUE(m_listener.errors.empty());
    EXPECT_TRUE(SocketManager::getInstance()->isExistsSocket(NS::Lobby));
}

TEST_F(SocketTest, ClearEventKeepsOnlyTheHandshakeAndStopsTheHeartbeat)
{
    Socket* socket = probeSocket();
    handshake(socket);
    socket->emitReceive(nullptr, messageText("onSetMyHeartbeat", VariantMap { { "ms", 3000 } }, "hb"));
    // The heartbeat is running at this point and its cut would be due at 8 s, so 30 s without an
    // error show that the timer went along with the handlers. The finished handshake is not
    // undone.
    socket->clearEvent();
    socket->emitReceive(nullptr, messageText("probe", VariantMap { { "a", 1 } }, "p"));
    EXPECT_TRUE(m_received.empty());
    pumpGameTime(30, {}, 0.5f);
    EXPECT_TRUE(m_listener.errors.empty());
    EXPECT_TRUE(socket->isConnectEnd());
}

TEST_F(SocketTest, AListOfHandlersRegistersEveryEntry)
{
    Socket* socket = probeSocket();
    std::vector<std::string> heard;
    std::vector<SocEventData> events;
    // The list runs past 256 entries, and the names sent below lie at its start, at index 255 and
    // at its end, so an index held in one byte would show.
    for (int i = 0; i < 300; ++i)
        events.push_back({ "e" + std::to_string(i), [&heard](Socket*, const VariantMap& m) {
                              heard.push_back(m.at("method_name").getString());
                          } });
    events.push_back({ "probe", nullptr }); // an empty handler keeps the one registered
    socket->on(events);
    for (const char* name : { "e0", "e255", "e299", "probe" })
        socket->emitReceive(nullptr, messageText(name, VariantMap(), name));
    // "probe" is missing here because it still goes to the handler from probeSocket(), which fills
    // m_received.
    EXPECT_EQ(heard, (std::vector<std::string> { "e0", "e255", "e299" }));
    EXPECT_EQ(m_received.size(), 1u);
}

TEST_F(SocketTest, NamespaceZeroNeverConnects)
{
    // Made directly and not by the registry, so this RefPtr keeps it alive. The listener passed in
    // is not taken up.
    engine::RefPtr<Socket> socket(Socket::create(&m_listener, NS::None));
    ASSERT_TRUE(socket);
    EXPECT_EQ(socket->getUrl(), "");
    EXPECT_EQ(socket->getListener(), nullptr);
    socket->setParentNode(layer());
    socket->on("probe", [this](Socket*, const VariantMap& m) { m_received.push_back(m); });
    EXPECT_FALSE(socket->isConnected());
    EXPECT_EQ(watchdogsIn(layer()), 0u);
    // Well formed and sealed, and a handler was offered for it, yet nothing is delivered for this
    // namespace.
    socket->emitReceive(nullptr, messageText("probe", VariantMap(), "p"));
    EXPECT_TRUE(m_received.empty());
}

TEST_F(SocketTest, AListenerThatGoesFirstIsForgotten)
{
    Socket* socket = nullptr;
    {
        RecordingListener shortLived;
        socket = connectedSocket(&shortLived);
        EXPECT_EQ(socket->getListener(), &shortLived);
    }
    EXPECT_EQ(socket->getListener(), nullptr);
    handshake(socket);
    // The cut is due at 1 + 5 = 6 s, inside the 10 s pumped, and has to remove the socket although
    // there is no listener left to tell.
    socket->emitReceive(nullptr, messageText("onSetMyHeartbeat", VariantMap { { "ms", 1000 } }, "hb"));
    pumpGameTime(10, {}, 0.5f);
    EXPECT_FALSE(SocketManager::getInstance()->isExistsSocket(NS::Lobby));
}

// A socket and the listeners that list it may end in any order; none keeps
// the other once it has gone (the sanitizers catch a dangling one).
TEST_F(SocketTest, ListenersAndSocketsEndInAnyOrder)
{
    enum class Step { ReplaceListener, ListenerLetsGo };
    for (Step step : { Step::ReplaceListener, Step::ListenerLetsGo }) {
        // Marks failures with the round: 0 is ReplaceListener, 1 is ListenerLetsGo.
        SCOPED_TRACE(static_cast<int>(step));
        // Declared outside the inner block so that it outlives both sockets of the round.
        RecordingListener replaced;
        {
            RecordingListener first;
            Socket* socket = connectedSocket(&first);
            if (step == Step::ReplaceListener) {
                socket->setListener(&replaced);
                EXPECT_EQ(socket->getListener(), &replaced);
            } else {
                first.removeListenSocket(socket);
                EXPECT_EQ(socket->getListener(), nullptr);
            }
            SocketManager::getInstance()->destructSocket(NS::Lobby);
            // Drops references still waiting in the pool, so that the socket ends while first is
            // alive. The destructor of first then runs after the socket it used to list has gone.
            engine::AutoreleasePool::getInstance()->clear();
        }
        // A socket that outlives the listener it had forgets it.
        RecordingListener* shortLived = new RecordingListener();
        Socket* socket = connectedSocket(shortLived);
        socket->setListener(&replaced);
        // Deleting the former listener must not reset the pointer, which already names the new
        // one.
        delete shortLived;
        EXPECT_EQ(socket->getListener(), &replaced);
        SocketManager::getInstance()->destructSocket(NS::Lobby);
        engine::AutoreleasePool::getInstance()->clear();
    }
}

TEST_F(SocketTest, AHandlerMayDropItsOwnSocket)
{
    Socket* socket = connectedSocket(&m_listener);
    int calls = 0;
    // destructSocket() runs while emitReceive() of the same socket is still on the stack, so the
    // socket has to last until that call returns. Afterwards only the registry is asked.
    socket->on("probe", [&calls](Socket* from, const VariantMap&) {
        ++calls;
        SocketManager::getInstance()->destructSocket(from);
    });
    socket->emitReceive(nullptr, messageText("probe", VariantMap(), "p"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(SocketManager::getInstance()->isExistsSocket(NS::Lobby));
}

TEST_F(SocketTest, TheRetryOfTheWatchdogAsksAgainWhenItFailsNotAfterAnotherWait)
{
    int popups = 0;
    // Kept outside the hook so that the test chooses when to answer; a new popup overwrites both.
    std::function<void()> yes;
    std::function<void()> no;
    SocketConnectTimeView::setOnTimeoutPopup([&](const SocketConnectTimeView::PopupTexts&, std::function<void()> onYes,
                                                 std::function<void()> onNo) {
        ++popups;
        yes = std::move(onYes);
        no = std::move(onNo);
        // Covers the scene that holds the layer, as a popup on the screen does; answer() pops it
        // again.
        engine::Director::getInstance()->pushScene(engine::Scene::create());
    });
    // The link is down: every attempt is refused at once.
    support::RefusingPort refusing;
    // Set before the socket is fetched and connected, because its address is made from the
    // settings. TearDown puts the earlier port back.
    settings::Settings::set(settings::Setting::RealtimePort, std::to_string(refusing.port()));
    Socket* socket = SocketManager::getInstance()->getSocket(NS::BattleWait);
    socket->setParentNode(layer());
    socket->connect(&m_listener);
    // The first attempt's failure waits for the question on the stage.
    ASSERT_TRUE(support::pumpUntil([this] { return !m_listener.errors.empty(); }, std::chrono::seconds(20), 0));
    EXPECT_EQ(popups, 0);
    pumpGameTime(29.5f, {}, 0.25f);
    EXPECT_EQ(popups, 0);
    pumpGameTime(0.5f, {}, 0.25f);
    EXPECT_EQ(popups, 1);
    // The popup covers the screen: no second one stacks on it.
    pumpGameTime(65, {}, 0.5f);
    EXPECT_EQ(popups, 1);

    answer(yes);
    EXPECT_EQ(watchdogsIn(layer()), 0u);
    // The retry runs on the next frame and adds no watchdog of its own; its
    // refusal asks again with the game's clock standing still.
    ASSERT_TRUE(support::pumpUntil([&] { return popups == 2; }, std::chrono::seconds(20), 0));
    EXPECT_EQ(m_listener.reconnects, 1);
    EXPECT_EQ(watchdogsIn(layer()), 0u);
    // The first attempt and the retry were both refused; more refusals may have come in by now,
    // hence no exact count.
    EXPECT_GE(m_listener.errors.size(), 2u);
    // Still up: the next refusal asks nothing more.
    pumpGameTime(40, {}, 0.5f, true);
    EXPECT_EQ(popups, 2);

    answer(no);
    // The title comes behind the iris (0.425 s).
    pumpGameTime(1.0f, {}, 0.25f);
    // Fetched after the pump, since the answer "no" replaces the running scene. It starts no
    // retry, so reconnects stays at 1.
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_TRUE(running);
    EXPECT_TRUE(running->getChildByName("TitleScene"));
    EXPECT_EQ(m_listener.reconnects, 1);
}

} // namespace
