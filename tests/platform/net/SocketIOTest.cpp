/*
 * Runs the Socket.IO client against a real server process, or against ports that refuse or stay
 * silent, and compares the callbacks it makes with an exact log. Calls go out from the test's
 * thread, the network work happens on a service thread, and callbacks wait until the test pumps
 * the main loop. That gap lets a test bind handlers after connect returns, yet before the first
 * event is delivered. The client's service, its dispatcher, the connect timeout and the extra CA
 * setting are shared by the whole process, so the fixture puts them back after each test.
 */
#include "net/NetWaitCounter.h"
#include "net/SocketIO.h"

#include "engine/Director.h"
#include "settings/Settings.h"
#include "support/ChildProcess.h"
#include "support/LoopbackTcp.h"
#include "support/MainLoopPump.h"
#include "support/TempDir.h"
#include "support/TestCertificate.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using net::SIOClient;
using net::SIODelegate;
using net::SocketIO;

namespace {

// The reference server: the socket.io package of devserver/, driven by
// peers/sio_server.js, on a free port that it prints first.
class SioServer {
public:
    // Blocks until the child has printed its port, so a constructed SioServer can be connected to
    // at once. If the constructor throws, m_process is already built and is therefore still
    // destroyed.
    explicit SioServer(std::vector<std::string> options = {})
        : m_process(command(std::move(options)))
    {
        auto line = m_process.readLine(15s);
        if (!line)
            throw std::runtime_error("the Socket.IO peer did not start (is devserver/node_modules installed?)");
        m_port = std::stoi(*line);
    }

    int port() const { return m_port; }
    // The namespace is appended as it stands, so it needs its own leading slash; an empty one
    // gives a bare host and port, which selects the main namespace.
    std::string address(const std::string& nsp) const { return "127.0.0.1:" + std::to_string(m_port) + nsp; }
    support::ChildProcess& process() { return m_process; }

    // Waits for a line of the server's log that starts with the text.
    std::optional<std::string> waitFor(const std::string& prefix, std::chrono::milliseconds timeout = 5s)
    {
        // Lines already collected are searched first, so an entry logged before this call is found
        // as well.
        for (const auto& line : m_process.lines()) {
            if (line.starts_with(prefix))
                return line;
        }
        return m_process.waitForLine([&](const std::string& line) { return line.starts_with(prefix); }, timeout);
    }

private:
    // Static because it runs in the constructor's initializer list, before there is a complete
    // object to use. The module path comes right after the script, and the server's options follow
    // it.
    static std::vector<std::string> command(std::vector<std::string> options)
    {
        std::string module = support::sourceDir() + "/devserver/node_modules/socket.io";
        if (!std::filesystem::exists(module))
            throw std::runtime_error(module + " is missing: run tools/node-deps.sh");
        std::vector<std::string> argv { "node", support::sourceDir() + "/tests/platform/net/peers/sio_server.js", module };
        argv.insert(argv.end(), options.begin(), options.end());
        return argv;
    }

    support::ChildProcess m_process;
    int m_port = 0;
};

// Records the delegate's callbacks and the events of bound handlers, in one
// log; thread-safe, and notes any callback off the main thread.
class Recorder : public SIODelegate {
public:
    // The text before the colon tells the kinds of callback apart, so one ordered list can show
    // both what arrived and in which order.
    void onConnect(SIOClient*) override { add("connect"); }
    void onMessage(SIOClient*, const std::string& text) override { add("message:" + text); }
    void onClose(SIOClient*) override { add("close"); }
    void onError(SIOClient*, const std::string& text) override { add("error:" + text); }

    // The returned function holds a raw pointer to this recorder, so the recorder must outlive any
    // client that can still call it.
    SIOClient::EventHandler handler()
    {
        return [this](SIOClient*, const std::string& text) { add("event:" + text); };
    }

    void add(const std::string& entry)
    {
        std::lock_guard lock(m_mutex);
        // One stray call is enough to set the flag, and it stays set for the recorder's lifetime.
        if (std::this_thread::get_id() != m_mainThread)
            m_offMainThread = true;
        m_log.push_back(entry);
    }

    std::vector<std::string> log() const
    {
        std::lock_guard lock(m_mutex);
        return m_log;
    }

    bool has(const std::string& entry) const
    {
        // Works on a copy from log(), which takes the lock itself. Locking here too would
        // deadlock, because std::mutex is not recursive.
        auto entries = log();
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    }

    bool hasPrefix(const std::string& prefix) const
    {
        auto entries = log();
        return std::any_of(entries.begin(), entries.end(), [&](const std::string& e) { return e.starts_with(prefix); });
    }

    // Returns the first match by value, or an empty string when nothing matches, so a comparison
    // with the expected text then fails.
    std::string find(const std::string& prefix) const
    {
        for (const auto& e : log()) {
            if (e.starts_with(prefix))
                return e;
        }
        return {};
    }

    bool offMainThread() const
    {
        std::lock_guard lock(m_mutex);
        return m_offMainThread;
    }

    std::thread::id mainThread() const { return m_mainThread; }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_log;
    bool m_offMainThread = false;
    // Taken when the recorder is constructed, so it must be created on the thread that later pumps
    // the main loop.
    std::thread::id m_mainThread = std::this_thread::get_id();
};

// Holds the recorder and client that most tests use, and undoes the process-wide changes a test
// has made. Tests that need a shorter timeout, another dispatcher or a CA file can therefore set
// it without restoring it.
class SocketIOTest : public testing::Test {
protected:
    void TearDown() override
    {
        // The client goes first and the service is stopped next, before the shared settings are
        // put back. The single frame at the end lets callbacks that are still queued run while
        // m_recorder exists; left over, they would run during the next test.
        m_client.reset();
        SocketIO::shutdown();
        SocketIO::setCallbackDispatcher({});
        SocketIO::setConnectTimeout(20s);
        settings::Settings::set(settings::Setting::ExtraCaFile, "");
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    }

    // Connects with the recorder and the usual handlers, and waits for "welcome".
    void connectAndWelcome(SioServer& server, const std::string& nsp = "/lobby")
    {
        // Binding after connect loses nothing: callbacks are delivered by the main loop, which
        // does not run until pumpUntil below.
        m_client = SocketIO::connect(server.address(nsp), &m_recorder, "VelmoraTest/1.0", true);
        ASSERT_TRUE(m_client);
        m_client->on("welcome", m_recorder.handler());
        ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.hasPrefix("event:{\"name\":\"welcome\""); }))
            << testing::PrintToString(m_recorder.log());
    }

    // Declared before m_client, so it is destroyed after it; the client holds a pointer to this
    // recorder.
    Recorder m_recorder;
    std::shared_ptr<SIOClient> m_client;
};

TEST_F(SocketIOTest, ConnectsToANamespaceAndReceivesAnEvent)
{
    SioServer server;
    connectAndWelcome(server);
    // Comparing the whole log also proves that onConnect came before the event and that nothing
    // else was reported.
    EXPECT_EQ(m_recorder.log(),
        (std::vector<std::string> { "connect", R"(event:{"name":"welcome","args":["hello"]})" }));
    EXPECT_TRUE(m_client->isConnected());
    EXPECT_EQ(m_client->getNamespace(), "/lobby");
    EXPECT_FALSE(m_recorder.offMainThread());
    auto line = server.waitFor("connect /lobby");
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, "connect /lobby \"VelmoraTest/1.0\"");
}

TEST_F(SocketIOTest, ConnectsToTheMainNamespace)
{
    SioServer server;
    // The client turns the missing namespace into "/". The space at the end of the expected server
    // line matters, since without it "connect /lobby" would match too.
    connectAndWelcome(server, "");
    EXPECT_EQ(m_client->getNamespace(), "/");
    EXPECT_TRUE(server.waitFor("connect / "));
}

// The arguments keep their JSON types: the number stays a number, and the object and the nested
// array are not turned into strings.
TEST_F(SocketIOTest, EventWithSeveralArgumentsKeepsThemAsAJsonArray)
{
    SioServer server;
    connectAndWelcome(server);
    m_client->on("multi", m_recorder.handler());
    m_client->emit("multi", "");
    ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.hasPrefix("event:{\"name\":\"multi\""); }));
    EXPECT_EQ(m_recorder.find("event:{\"name\":\"multi\""),
        R"(event:{"name":"multi","args":["a",1,{"k":"v"},[true,null]]})");
}

// A client waits on the network while it connects and until the server's
// first event, while what it emitted
// is not yet on the wire, and from an emit until the next event reaches it;
// the end closes every wait once the connection is down.
TEST_F(SocketIOTest, ConnectingAndAwaitingAnAnswerAreOpenWaitsOnTheNetwork)
{
    SioServer server;
    // The counter is shared by the process, so the checks compare with its value at the start
    // instead of with zero.
    const int before = net::NetWaitCounter::open();
    auto settled = [&] { return support::pumpUntil([&] { return net::NetWaitCounter::open() == before; }); };
    m_client = SocketIO::connect(server.address("/lobby"), &m_recorder, "VelmoraTest/1.0", true);
    // Nothing has been pumped yet, so this shows that connect opens the wait itself, before it
    // returns.
    EXPECT_EQ(net::NetWaitCounter::open(), before + 1);
    m_client->on("welcome", m_recorder.handler());
    m_client->on("echo", m_recorder.handler());
    ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.hasPrefix("event:{\"name\":\"welcome\""); }));
    EXPECT_EQ(net::NetWaitCounter::open(), before);
    m_client->emit("echo", "one");
    m_client->emit("echo", "two");
    // An exact count would depend on how far the service thread has got with the two emits, so the
    // check asks for more than the baseline.
    EXPECT_GT(net::NetWaitCounter::open(), before);
    ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.hasPrefix("event:{\"name\":\"echo\""); }));
    // The first echo may arrive while the second is still on its way, so the count is pumped down
    // to the baseline rather than checked at once.
    EXPECT_TRUE(settled());
    m_client->emit("echo", "three");
    EXPECT_GT(net::NetWaitCounter::open(), before);
    EXPECT_EQ(net::NetWaitCounter::transfers(), 0) << "a socket's waits are no transfers";
    m_client->disconnect();
    EXPECT_GT(net::NetWaitCounter::open(), before) << "the close is on its way";
    EXPECT_TRUE(settled());

    // A connection that fails must give its wait back as well: the count goes up by one here and
    // returns to the baseline after the error.
    auto refused = SocketIO::connect("127.0.0.1:1/lobby", &m_recorder, "", true);
    EXPECT_EQ(net::NetWaitCounter::open(), before + 1);
    ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.hasPrefix("error:"); }));
    EXPECT_TRUE(settled());
}

TEST_F(SocketIOTest, EmittedTextIsEchoedBack)
{
    SioServer server;
    connectAndWelcome(server);
    m_client->on("echo", m_recorder.handler());
    // Holds a two-byte UTF-8 letter, quotes, a backslash and a newline. The letter must come back
    // as the same bytes, while the others are escaped once by JSON, so the received text shows one
    // added level of backslashes.
    const std::string text = "h\xc3\xa9llo \"quoted\" \\ {\"key\":\"0\",\"id\":0}\n";
    m_client->emit("echo", text);
    ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.hasPrefix("event:{\"name\":\"echo\""); }));
    EXPECT_EQ(m_recorder.find("event:{\"name\":\"echo\""),
        "event:{\"name\":\"echo\",\"args\":[\"h\xc3\xa9llo \\\"quoted\\\" \\\\ {\\\"key\\\":\\\"0\\\",\\\"id\\\":0}\\n\"]}");
    // The server's log shows the argument as it arrived there, so a mistake made in both
    // directions, which would cancel out in the echo, is still caught.
    auto line = server.waitFor("event /lobby echo");
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, "event /lobby echo [\"h\xc3\xa9llo \\\"quoted\\\" \\\\ {\\\"key\\\":\\\"0\\\",\\\"id\\\":0}\\n\"]");
}

TEST_F(SocketIOTest, EmitsBeforeTheConnectionLeaveInOrderOnceConnected)
{
    SioServer server;
    m_client = SocketIO::connect(server.address("/lobby"), &m_recorder, "ua", true);
    m_client->on("echo", m_recorder.handler());
    // The main loop has not run since connect, so these calls come before onConnect is delivered
    // and the client has to keep them in order until it can send.
    m_client->emit("echo", "one");
    m_client->emit("echo", "two");
    m_client->emit("echo", "three");
    // Waits for the last echo alone; the full comparison below then catches one that is missing,
    // doubled or out of order.
    ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.has(R"(event:{"name":"echo","args":["three"]})"); }));
    auto log = m_recorder.log();
    std::vector<std::string> echoes;
    for (const auto& e : log) {
        if (e.starts_with("event:{\"name\":\"echo\""))
            echoes.push_back(e);
    }
    EXPECT_EQ(echoes,
        (std::vector<std::string> { R"(event:{"name":"echo","args":["one"]})", R"(event:{"name":"echo","args":["two"]})",
            R"(event:{"name":"echo","args":["three"]})" }));
    EXPECT_EQ(log.front(), "connect");
}

TEST_F(SocketIOTest, PlainMessageReachesTheDelegate)
{
    SioServer server;
    connectAndWelcome(server);
    // The server's answer arrives through onMessage with the bare text, not through a bound
    // handler with the JSON form of an event.
    m_client->emit("send", "plain text");
    ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.has("message:plain text"); }));
}

TEST_F(SocketIOTest, EventsWithoutAHandlerAreDropped)
{
    SioServer server;
    connectAndWelcome(server);
    m_client->emit("echo", "nobody listens");
    ASSERT_TRUE(server.waitFor("event /lobby echo"));
    // The second event serves as a marker. It is sent after the server has logged the first, so
    // once its answer is delivered, the unhandled echo has had its turn and must have left no
    // entry.
    m_client->on("multi", m_recorder.handler());
    m_client->emit("multi", "");
    ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.hasPrefix("event:{\"name\":\"multi\""); }));
    EXPECT_FALSE(m_recorder.hasPrefix("event:{\"name\":\"echo\""));
}

TEST_F(SocketIOTest, AnAcknowledgementAskedForByTheServerIsSent)
{
    SioServer server;
    connectAndWelcome(server);
    m_client->on("withAck", m_recorder.handler());
    m_client->emit("askAck", "");
    auto line = server.waitFor("acked /lobby");
    ASSERT_TRUE(line);
    // The empty array shows that the acknowledgement carries no arguments, although a handler is
    // bound to the event.
    EXPECT_EQ(*line, "acked /lobby []");
    EXPECT_TRUE(support::pumpUntil([&] { return m_recorder.has(R"(event:{"name":"withAck","args":["x"]})"); }));
}

TEST_F(SocketIOTest, ServerSideDisconnectFiresTheDisconnectEventThenOnClose)
{
    SioServer server;
    connectAndWelcome(server);
    m_client->on("disconnect", m_recorder.handler());
    // The server answers this by disconnecting the namespace, which the client reports as "io
    // server disconnect", a different reason from a lost transport.
    m_client->emit("kick", "");
    ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.has("close"); }));
    EXPECT_EQ(m_recorder.log(),
        (std::vector<std::string> { "connect", R"(event:{"name":"welcome","args":["hello"]})",
            R"(event:{"name":"disconnect","args":["io server disconnect"]})", "close" }));
    EXPECT_FALSE(m_client->isConnected());
    EXPECT_TRUE(server.waitFor("disconnect /lobby server namespace disconnect"));
    // Nothing after the close; emits are dropped.
    m_client->emit("echo", "late");
    // Gives a wrongly sent echo, or a second close, time to show up before the log is checked.
    support::pumpFor(200ms);
    EXPECT_EQ(m_recorder.log().back(), "close");
}

TEST_F(SocketIOTest, ClientSideDisconnectIsSilentAndReachesTheServer)
{
    SioServer server;
    connectAndWelcome(server);
    m_client->on("disconnect", m_recorder.handler());
    m_client->on("echo", m_recorder.handler());
    m_client->emit("echo", "last words");
    m_client->disconnect();
    // The state changes at once on the calling thread, while the packets are still on their way
    // out.
    EXPECT_FALSE(m_client->isConnected());
    // The emit made before the disconnect still leaves, before the DISCONNECT.
    auto echo = server.waitFor("event /lobby echo");
    ASSERT_TRUE(echo);
    EXPECT_EQ(*echo, "event /lobby echo [\"last words\"]");
    EXPECT_TRUE(server.waitFor("disconnect /lobby client namespace disconnect"));
    // The server has handled the echo, so its answer may be coming back. The log must stay as it
    // was, although handlers are bound for both "echo" and "disconnect".
    support::pumpFor(300ms);
    EXPECT_EQ(m_recorder.log(), (std::vector<std::string> { "connect", R"(event:{"name":"welcome","args":["hello"]})" }));
    m_client->emit("echo", "ignored");
    m_client->disconnect(); // twice is fine
}

TEST_F(SocketIOTest, RefusedConnectionReportsAnErrorOnly)
{
    support::RefusingPort port;
    m_client = SocketIO::connect("127.0.0.1:" + std::to_string(port.port()) + "/lobby", &m_recorder, "ua", true);
    ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.hasPrefix("error:"); }));
    support::pumpFor(100ms);
    auto log = m_recorder.log();
    // Exactly one entry: a connection that never opened reports its error without a close after
    // it.
    ASSERT_EQ(log.size(), 1u) << testing::PrintToString(log);
    EXPECT_NE(log[0].find("refused"), std::string::npos) << log[0];
    EXPECT_FALSE(m_client->isConnected());
}

TEST_F(SocketIOTest, UnknownNamespaceReportsTheServersError)
{
    SioServer server;
    // The transport connects here and the refusal comes from the server as a packet, so the error
    // is the server's own text. Neither onConnect nor onClose may be called.
    m_client = SocketIO::connect(server.address("/nowhere"), &m_recorder, "ua", true);
    ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.hasPrefix("error:"); }));
    support::pumpFor(100ms);
    EXPECT_EQ(m_recorder.log(), std::vector<std::string> { "error:Invalid namespace" });
}

TEST_F(SocketIOTest, NamespaceMiddlewareRefusalReportsItsMessage)
{
    SioServer server;
    // Unlike an unknown namespace, this one exists and its middleware turns the client away; the
    // message given there must arrive unchanged.
    m_client = SocketIO::connect(server.address("/guarded"), &m_recorder, "ua", true);
    ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.hasPrefix("error:"); }));
    support::pumpFor(100ms);
    EXPECT_EQ(m_recorder.log(), std::vector<std::string> { "error:not allowed" });
}

TEST_F(SocketIOTest, BadAddressReportsAnErrorAndStillGivesAClient)
{
    // "http" is not a port number, so parsing fails before any network work. The failure still
    // arrives as a callback, so callers need no null check, and the calls at the end show that
    // emit and disconnect do no harm on such a client.
    m_client = SocketIO::connect("127.0.0.1:http/lobby", &m_recorder, "ua", true);
    ASSERT_TRUE(m_client);
    ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.hasPrefix("error:"); }));
    EXPECT_NE(m_recorder.log()[0].find("bad address"), std::string::npos);
    m_client->emit("x", "y");
    m_client->disconnect();
}

TEST_F(SocketIOTest, StaysConnectedAcrossManyPingIntervals)
{
    // Eight pings or so; the window (750 ms) leaves room for a loaded machine.
    SioServer server({ "--ping-interval=250", "--ping-timeout=500" });
    connectAndWelcome(server);
    support::pumpFor(2000ms);
    EXPECT_TRUE(m_client->isConnected());
    // isConnected alone could be out of date, so a round trip proves that the connection still
    // carries data.
    m_client->on("echo", m_recorder.handler());
    m_client->emit("echo", "still here");
    ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.has(R"(event:{"name":"echo","args":["still here"]})"); }));
    EXPECT_FALSE(m_recorder.hasPrefix("error:"));
    EXPECT_FALSE(m_recorder.has("close"));
}

TEST_F(SocketIOTest, ServerThatStopsPingingIsCutAfterThePingWindow)
{
    SioServer server({ "--ping-interval=200", "--ping-timeout=200" });
    connectAndWelcome(server);
    m_client->on("disconnect", m_recorder.handler());
    // A stopped process keeps its TCP connection open, so no socket error arrives and the missing
    // pings are the only sign. With these options the window is 200 + 200 = 400 ms.
    ASSERT_TRUE(server.process().signal(SIGSTOP));
    auto stopped = std::chrono::steady_clock::now();
    ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.has("close"); }, 5s)) << testing::PrintToString(m_recorder.log());
    auto took = std::chrono::steady_clock::now() - stopped;
    // Well above the 400 ms window, to allow for a slow machine, yet far below the default connect
    // timeout of 20 s.
    EXPECT_LT(took, 2s);
    // A lost connection reports the error first, then the "disconnect" event, then onClose. A
    // disconnect by the server, in contrast, gives no error.
    EXPECT_EQ(m_recorder.log(),
        (std::vector<std::string> { "connect", R"(event:{"name":"welcome","args":["hello"]})", "error:ping timeout",
            R"(event:{"name":"disconnect","args":["ping timeout"]})", "close" }));
    EXPECT_FALSE(m_client->isConnected());
}

TEST_F(SocketIOTest, ServerProcessEndingClosesTheClient)
{
    SioServer server;
    connectAndWelcome(server);
    m_client->on("disconnect", m_recorder.handler());
    server.process().kill();
    ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.has("close"); })) << testing::PrintToString(m_recorder.log());
    auto reason = m_recorder.find("event:{\"name\":\"disconnect\"");
    // The killed process's socket may end in an orderly close or in a reset, depending on timing,
    // and the client names the two differently.
    EXPECT_TRUE(reason == R"(event:{"name":"disconnect","args":["transport close"]})"
        || reason == R"(event:{"name":"disconnect","args":["transport error"]})")
        << reason;
}

TEST_F(SocketIOTest, ServerThatNeverAnswersTheHandshakeHitsTheConnectTimeOut)
{
    support::TcpListener silent; // TCP connects, nothing ever answers
    // Shortened so that the test need not wait out the default; TearDown sets 20 s again.
    SocketIO::setConnectTimeout(500ms);
    m_client = SocketIO::connect("127.0.0.1:" + std::to_string(silent.port()) + "/lobby", &m_recorder, "ua", true);
    ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.hasPrefix("error:"); }, 5s));
    EXPECT_EQ(m_recorder.log().size(), 1u);
}

TEST_F(SocketIOTest, DisconnectWhileConnectingIsSilent)
{
    support::TcpListener silent;
    m_client = SocketIO::connect("127.0.0.1:" + std::to_string(silent.port()) + "/lobby", &m_recorder, "ua", true);
    // Lets the service thread get into the handshake, so that the disconnect interrupts work
    // already begun.
    support::pumpFor(50ms);
    m_client->disconnect();
    m_client.reset();
    support::pumpFor(200ms);
    // Giving up one's own connection attempt is not a failure: neither an error nor a close is
    // reported.
    EXPECT_TRUE(m_recorder.log().empty());
}

TEST_F(SocketIOTest, DestroyingTheClientWithTrafficInFlightIsSafe)
{
    SioServer server;
    connectAndWelcome(server);
    m_client->on("echo", m_recorder.handler());
    for (int i = 0; i < 50; ++i)
        m_client->emit("echo", std::string(1000, 'x'));
    // The main loop is not pumped during this sleep, so callbacks for the destroyed client are
    // likely to be waiting in its queue.
    std::this_thread::sleep_for(20ms); // echoes arrive and queue up for the main thread
    auto before = m_recorder.log().size();
    m_client.reset();
    // The queued callbacks get their turn now, after the client has gone, and none of them may
    // reach the recorder.
    support::pumpFor(300ms);
    EXPECT_EQ(m_recorder.log().size(), before);
    // Destroying the client says goodbye just as disconnect() does, so the server logs the same
    // reason.
    EXPECT_TRUE(server.waitFor("disconnect /lobby client namespace disconnect"));
}

// A delegate that drops its own client from inside a callback.
class SelfDisconnecting : public SIODelegate {
public:
    // Holds the last reference to the client, so resetting it inside onConnect destroys the object
    // whose callback is running.
    std::shared_ptr<SIOClient> client;
    int connects = 0;
    int others = 0;
    void onConnect(SIOClient* c) override
    {
        ++connects;
        c->disconnect();
        client.reset(); // the last reference: the client goes while its callback runs
    }
    void onMessage(SIOClient*, const std::string&) override { ++others; }
    void onClose(SIOClient*) override { ++others; }
    void onError(SIOClient*, const std::string&) override { ++others; }
};

TEST_F(SocketIOTest, ClientReleasedInsideItsOwnCallbackIsSafe)
{
    SioServer server;
    SelfDisconnecting delegate;
    delegate.client = SocketIO::connect(server.address("/lobby"), &delegate, "ua", true);
    // The main loop has not run yet, so onConnect cannot have reset delegate.client before this
    // line uses it.
    delegate.client->on("welcome", [&](SIOClient*, const std::string&) { ++delegate.others; });
    ASSERT_TRUE(support::pumpUntil([&] { return delegate.connects == 1; }));
    EXPECT_FALSE(delegate.client);
    support::pumpFor(200ms);
    // Neither the welcome event nor a close may follow the client's release, even if the event was
    // already queued.
    EXPECT_EQ(delegate.others, 0);
    EXPECT_TRUE(server.waitFor("disconnect /lobby"));
}

TEST_F(SocketIOTest, HandlersMayRebindAndEmitFromInsideAHandler)
{
    SioServer server;
    m_client = SocketIO::connect(server.address("/lobby"), &m_recorder, "ua", true);
    m_client->on("welcome", [&](SIOClient* client, const std::string&) {
        // This replaces the handler that is running. The next lines still use the lambda's
        // captures, so the client must keep the running function alive until it returns.
        client->on("welcome", {});
        client->on("echo", m_recorder.handler());
        client->emit("echo", "from a handler");
    });
    ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.has(R"(event:{"name":"echo","args":["from a handler"]})"); }));
}

TEST_F(SocketIOTest, ShutdownCutsEverythingSilentlyAndTheServiceRestarts)
{
    SioServer server;
    connectAndWelcome(server);
    auto before = m_recorder.log();
    SocketIO::shutdown();
    // "transport close" shows that shutdown drops the connection without a disconnect packet;
    // disconnect() would be logged as "client namespace disconnect".
    EXPECT_TRUE(server.waitFor("disconnect /lobby transport close"));
    support::pumpFor(200ms);
    EXPECT_EQ(m_recorder.log(), before);

    Recorder second;
    // No call is needed to start the service again; connecting does it. This client is declared
    // after its recorder and so is destroyed before it.
    auto again = SocketIO::connect(server.address("/lobby"), &second, "ua", true);
    again->on("welcome", second.handler());
    ASSERT_TRUE(support::pumpUntil([&] { return second.has(R"(event:{"name":"welcome","args":["hello"]})"); }));
}

// Delivered at once on the service thread, the server's first event can come
// before the test's thread has bound its handler after connect returns: the
// handler is bound as the connection opens, before the next message is read.
class BindingRecorder final : public Recorder {
public:
    void onConnect(SIOClient* client) override
    {
        // Binds first and records second, so the handler is in place before a waiting test can see
        // the "connect" entry.
        client->on("welcome", handler());
        Recorder::onConnect(client);
    }
};

TEST_F(SocketIOTest, TestDispatcherDeliversOnTheServiceThread)
{
    SioServer server;
    BindingRecorder recorder;
    // Runs the callback at once on the calling thread instead of queuing it for the main loop.
    SocketIO::setCallbackDispatcher([](std::function<void()> function) { function(); });
    m_client = SocketIO::connect(server.address("/lobby"), &recorder, "ua", true);
    auto deadline = std::chrono::steady_clock::now() + 5s;
    // Polls instead of pumping, so an event that shows up here cannot have come through the main
    // loop.
    while (!recorder.hasPrefix("event:") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms); // no frame is stepped
    EXPECT_EQ(recorder.log(), (std::vector<std::string> { "connect", R"(event:{"name":"welcome","args":["hello"]})" }));
    EXPECT_TRUE(recorder.offMainThread());
    m_client->disconnect();
    // The service stops before the recorder it calls goes.
    m_client.reset();
    // TearDown would be too late for this, as the local recorder is destroyed when the test body
    // ends.
    SocketIO::shutdown();
}

TEST_F(SocketIOTest, SecureWebSocketWithTheExtraCaFile)
{
    support::TempDir dir("wss");
    auto certificate = support::makeTestCertificate(dir.path());
    SioServer server({ "--tls-cert=" + certificate.certificateFile, "--tls-key=" + certificate.keyFile });
    // Trusting the server's own certificate file is what lets the TLS handshake succeed.
    ASSERT_TRUE(settings::Settings::set(settings::Setting::ExtraCaFile, certificate.certificateFile));
    m_client = SocketIO::connect("wss://localhost:" + std::to_string(server.port()) + "/lobby", &m_recorder, "ua", true);
    m_client->on("welcome", m_recorder.handler());
    m_client->on("echo", m_recorder.handler());
    m_client->emit("echo", "over TLS");
    ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.has(R"(event:{"name":"echo","args":["over TLS"]})"); }))
        << testing::PrintToString(m_recorder.log());
    EXPECT_EQ(m_recorder.log().front(), "connect");
}

// Connections share the store of trusted certificates; it must still follow
// the setting and the file as it reads at each connection.
TEST_F(SocketIOTest, TheExtraCaFileIsTrustedOnlyWhileSetAndAsItReadsNow)
{
    support::TempDir dir("wss");
    support::TempDir other("wss2");
    const auto first = support::makeTestCertificate(dir.path());
    const auto second = support::makeTestCertificate(other.path());
    SioServer firstServer({ "--tls-cert=" + first.certificateFile, "--tls-key=" + first.keyFile });
    SioServer secondServer({ "--tls-cert=" + second.certificateFile, "--tls-key=" + second.keyFile });
    // Makes one complete connection with its own recorder and tells whether it opened. An error
    // and a timeout both count as false. The shutdown forces the next call to start from a new
    // connection, so trust is decided again.
    const auto connects = [](SioServer& server) {
        Recorder recorder;
        auto client
            = SocketIO::connect("wss://localhost:" + std::to_string(server.port()) + "/lobby", &recorder, "ua", true);
        const bool ended = support::pumpUntil([&] { return recorder.has("connect") || recorder.hasPrefix("error:"); });
        const bool connected = ended && recorder.has("connect");
        client->disconnect();
        client.reset();
        // Nothing of this connection is left to call the recorder, nor to be reused.
        SocketIO::shutdown();
        return connected;
    };

    ASSERT_TRUE(settings::Settings::set(settings::Setting::ExtraCaFile, first.certificateFile));
    EXPECT_TRUE(connects(firstServer));
    EXPECT_FALSE(connects(secondServer)) << "another certificate is not trusted";

    ASSERT_TRUE(settings::Settings::set(settings::Setting::ExtraCaFile, ""));
    EXPECT_FALSE(connects(firstServer)) << "the file is trusted only while set";

    // The second certificate now at the first one's path.
    std::filesystem::copy_file(
        second.certificateFile, first.certificateFile, std::filesystem::copy_options::overwrite_existing);
    // The path is the one used in the first step, but its content has changed. A store remembered
    // by path alone would still trust the first certificate and fail both checks that follow.
    ASSERT_TRUE(settings::Settings::set(settings::Setting::ExtraCaFile, first.certificateFile));
    EXPECT_TRUE(connects(secondServer));
    EXPECT_FALSE(connects(firstServer)) << "the file as it reads now, not as it read before";

    // The setting still names this path, so the check also shows that the certificate read earlier
    // is not kept once its file has gone.
    std::filesystem::remove(first.certificateFile);
    EXPECT_FALSE(connects(secondServer)) << "a missing extra file trusts nothing of its own";
}

TEST_F(SocketIOTest, SecureWebSocketRejectsAnUntrustedCertificate)
{
    support::TempDir dir("wss");
    auto certificate = support::makeTestCertificate(dir.path());
    SioServer server({ "--tls-cert=" + certificate.certificateFile, "--tls-key=" + certificate.keyFile });
    m_client = SocketIO::connect("wss://127.0.0.1:" + std::to_string(server.port()) + "/lobby", &m_recorder, "ua", true);
    ASSERT_TRUE(support::pumpUntil([&] { return m_recorder.hasPrefix("error:"); }));
    auto log = m_recorder.log();
    ASSERT_EQ(log.size(), 1u);
    // The failure is reported once, marked as a TLS error, and the connection is never announced
    // as open.
    EXPECT_TRUE(log[0].starts_with("error:TLS: ")) << log[0];
}

} // namespace
