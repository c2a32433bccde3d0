/*
 * Sends requests through the HttpClient singleton to servers on the loopback and checks the
 * answer, the error text and what the server saw. A request goes out with send, its transfer runs
 * on another thread, and its completion runs on the main thread while the test pumps frames. The
 * fixture's run joins these steps and returns the response, or nothing after a time-out. Tests
 * that have to act in mid-transfer call send themselves. The client is destroyed after each test,
 * so connections, time-outs and queued completions do not pass to the next one.
 */
#include "net/HttpClient.h"
#include "net/NetWaitCounter.h"
#include "net/InputLimits.h"

#include "HttpTestServer.h"
#include "engine/Director.h"
#include "settings/Settings.h"
#include "support/LoopbackTcp.h"
#include "support/MainLoopPump.h"
#include "support/TempDir.h"
#include "support/TestCertificate.h"

#include <gtest/gtest.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace std::chrono_literals;
using net::HttpClient;
using net::HttpMethod;
using net::HttpRequest;
using net::HttpResponse;
using settings::Setting;
using settings::Settings;

namespace {

class HttpClientTest : public testing::Test {
protected:
    void TearDown() override
    {
        // Has to come before the frame below: completions may refer to locals of the test body,
        // which are gone by now, and destroying the client keeps queued ones from running.
        HttpClient::destroyInstance();
        engine::Director::getInstance()->mainLoop(1.0f / 60); // drop whatever is still queued
        // The setting is global, so an extra certificate left in it would change what later tests
        // trust.
        Settings::set(Setting::ExtraCaFile, "");
    }

    // Sends and pumps the main loop until the completion ran (or 5 s).
    std::optional<HttpResponse> run(HttpRequest request, std::chrono::milliseconds timeout = 5s)
    {
        std::optional<HttpResponse> result;
        // Replaces a completion the caller may have put into the request; a test that needs its
        // own calls send directly.
        request.onComplete = [&](const HttpResponse& response) {
            m_callbackThread = std::this_thread::get_id();
            result = response;
        };
        HttpClient::getInstance()->send(std::move(request));
        // The completion needs a frame, and none has run yet, so even an answer that came at once
        // must still be waiting here.
        EXPECT_FALSE(result) << "completion ran inside send";
        // The outcome of the wait is not looked at: on a time-out the result stays empty, which
        // callers check first.
        support::pumpUntil([&] { return result.has_value(); }, timeout);
        return result;
    }

    // Leaves the method at its default, which the server sees as GET.
    static HttpRequest get(const std::string& url)
    {
        HttpRequest request;
        request.url = url;
        return request;
    }

    static HttpRequest post(const std::string& url, std::string body = {})
    {
        HttpRequest request = get(url);
        request.method = HttpMethod::Post;
        request.body = std::move(body);
        return request;
    }

    // Sends a POST and expects it to succeed.
    void postSucceeds(const std::string& url, const std::string& body = {})
    {
        // A failed ASSERT leaves only this helper, not the test that called it. The body goes into
        // the messages so that one of several calls can be recognised.
        auto response = run(post(url, body));
        ASSERT_TRUE(response) << body;
        EXPECT_TRUE(response->succeeded) << body << ": " << response->error;
    }

    // The thread the latest completion ran on, noted by run.
    std::thread::id m_callbackThread;
};

TEST_F(HttpClientTest, DefaultTimeOutsAndSetters)
{
    // Relies on a client with its defaults, which the TearDown of the test before provides.
    auto* client = HttpClient::getInstance();
    EXPECT_EQ(client->getTimeoutForConnect(), 30s);
    EXPECT_EQ(client->getTimeoutForRead(), 60s);
    client->setTimeoutForConnect(60s);
    client->setTimeoutForRead(120s);
    EXPECT_EQ(client->getTimeoutForConnect(), 60s);
    EXPECT_EQ(client->getTimeoutForRead(), 120s);
}

TEST_F(HttpClientTest, GetSendsHeadersAndCompletesOnTheMainThread)
{
    nettest::HttpTestServer server;
    server.routes().Get("/hello", [](const httplib::Request& request, httplib::Response& response) {
        // Puts what arrived at the server into the answer, so one comparison covers both headers
        // and the method.
        response.set_content("agent=" + request.get_header_value("User-Agent") + " x=" + request.get_header_value("X-Test")
                + " method=" + request.method,
            "text/plain");
    });
    server.start();

    // The query is not part of the route, but it has to come back unchanged in the response's url.
    auto request = get(server.url("/hello?3"));
    request.headers = { "User-Agent: VelmoraTest/1.0", "X-Test: yes" };
    request.tag = "hello";
    auto response = run(std::move(request));
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->succeeded);
    EXPECT_EQ(response->statusCode, 200);
    EXPECT_EQ(response->bodyText(), "agent=VelmoraTest/1.0 x=yes method=GET");
    EXPECT_EQ(response->error, "");
    EXPECT_EQ(response->tag, "hello");
    EXPECT_EQ(response->url, server.url("/hello?3"));
    EXPECT_EQ(m_callbackThread, std::this_thread::get_id());
}

// A request is a wait on the network from its send until its transfer is
// over and its completion handed to the main thread, failed or not.
TEST_F(HttpClientTest, ARequestInFlightIsAnOpenWaitOnTheNetwork)
{
    nettest::HttpTestServer server;
    server.routes().Get("/slow", [](const httplib::Request&, httplib::Response& response) {
        // Keeps the request open long enough for the checks right after send to find it under way.
        std::this_thread::sleep_for(200ms);
        response.set_content("late", "text/plain");
    });
    server.start();
    // The counts belong to the process and not to this client, so the test compares with the
    // values at its start instead of with zero.
    const int before = net::NetWaitCounter::open();
    const int transfersBefore = net::NetWaitCounter::transfers();
    std::optional<int> openInCompletion;
    auto request = get(server.url("/slow"));
    request.onComplete = [&](const HttpResponse&) { openInCompletion = net::NetWaitCounter::open(); };
    HttpClient::getInstance()->send(std::move(request));
    // Counted by send itself: no frame has run in between.
    EXPECT_EQ(net::NetWaitCounter::open(), before + 1);
    EXPECT_EQ(net::NetWaitCounter::transfers(), transfersBefore + 1) << "an HTTP answer is a transfer";
    ASSERT_TRUE(support::pumpUntil([&] { return openInCompletion.has_value(); }, 5s));
    // The wait is already over when the completion runs, so code in a completion does not see its
    // own request as open.
    EXPECT_EQ(*openInCompletion, before);
    EXPECT_EQ(net::NetWaitCounter::open(), before);
    EXPECT_EQ(net::NetWaitCounter::transfers(), transfersBefore);

    // A refused connection takes the failure path, which has to bring the count down just the
    // same.
    auto refused = run(get("http://127.0.0.1:1/nothing-listens"));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->succeeded);
    EXPECT_EQ(net::NetWaitCounter::open(), before);
}

TEST_F(HttpClientTest, PostSendsHeadersAndBinaryBody)
{
    nettest::HttpTestServer server;
    server.routes().Post("/app/echo", [](const httplib::Request& request, httplib::Response& response) {
        response.set_header("X-Content-Type", request.get_header_value("Content-Type"));
        response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "application/octet-stream");
    });
    server.start();

    HttpRequest request;
    request.url = server.url("/app/echo?1");
    request.method = HttpMethod::Post;
    request.headers = { "User-Agent: VelmoraTest/1.0", "Content-Type: application/json; charset=utf-8" };
    // 12 characters of JSON and three raw bytes make 15. The length is spelled out because the
    // zero byte would end a plain literal early.
    request.body = std::string("{\"data\":\"x\"}\0\x01\xff", 15);
    auto response = run(std::move(request));
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->succeeded) << response->error;
    EXPECT_EQ(response->statusCode, 200);
    // 31 characters of content type, the bar and the 15 bytes of the body make 47, so a body cut
    // at its zero byte does not pass.
    EXPECT_EQ(response->bodyText(), std::string("application/json; charset=utf-8|{\"data\":\"x\"}\0\x01\xff", 47));
}

// A server that closes a kept-alive connection when a request comes on it:
// GETs go on over the same connection, a POST goes out once on it, and
// libcurl's resend on a new connection is refused: the server may have
// acted on the first, so the failure is the caller's to retry.
TEST_F(HttpClientTest, APostIsNeverResentByTheTransport)
{
    std::atomic<int> gets { 0 };
    std::atomic<int> posts { 0 };
    support::TcpListener server([&](support::TcpListener&, int fd) {
        // One handler serves every request on its connection; returning is what closes it.
        while (true) {
            const std::string head = support::TcpListener::readRequestHead(fd);
            // rfind from position 0 can match only at the very start, so this is a prefix test.
            if (head.rfind("GET ", 0) == 0) {
                ++gets;
                if (!support::TcpListener::writeAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"))
                    return;
                continue;
            }
            if (head.rfind("POST ", 0) == 0)
                ++posts;
            return; // closed with no answer
        }
    });
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/app/x";
    // The first GET opens the connection and the second shows that it is kept, so the POST goes
    // out on a connection already used, which is where a transport may resend by itself.
    for (int i = 0; i < 2; ++i) {
        auto response = run(get(url));
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->succeeded) << response->error;
    }
    EXPECT_EQ(server.accepted(), 1) << "the GETs share one connection";

    auto response = run(post(url, "{\"data\":\"x\"}"));
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->succeeded);
    // No status line came back for the POST, so the status stays 0.
    EXPECT_EQ(response->statusCode, 0);
    EXPECT_EQ(response->error, "connection lost before the answer; not sent again");
    // A resend would arrive on a new connection, handled by the same code, and raise this to 2.
    EXPECT_EQ(posts.load(), 1) << "the POST went out once";
    EXPECT_EQ(gets.load(), 2);
}

namespace {

// Reads the body that follows a request head with a Content-Length.
std::string readBody(int fd, const std::string& head)
{
    // 16 is the length of "Content-Length: ". stoul stops at the line end after the digits, and a
    // head without the field gives an empty body. The name is matched with exactly this spelling.
    const auto at = head.find("Content-Length: ");
    std::string body(at == std::string::npos ? 0 : std::stoul(head.substr(at + 16)), '\0');
    std::size_t got = 0;
    while (got < body.size()) {
        // recv may hand over less than was asked for, so the loop goes on from where it stopped.
        // Counting starts at the first byte after the head, which relies on readRequestHead
        // leaving the body in the socket. A close or an error part-way gives an empty string.
        const ssize_t n = ::recv(fd, body.data() + got, body.size() - got, 0);
        if (n <= 0)
            return {};
        got += static_cast<std::size_t>(n);
    }
    return body;
}

} // namespace

// POSTs one after another take the kept connection (a new one costs the
// TCP and TLS round trips again); one that the server closed after its
// answer is left before anything goes out on it, and the POST goes on a
// new connection, once.
TEST_F(HttpClientTest, PostsKeepTheirConnectionButNotOneTheServerClosed)
{
    // The bodies are added on the listener's thread and read by the test, hence the mutex.
    std::mutex mutex;
    std::vector<std::string> bodies;
    support::TcpListener server([&](support::TcpListener&, int fd) {
        while (true) {
            const std::string head = support::TcpListener::readRequestHead(fd);
            if (head.rfind("POST ", 0) != 0)
                return;
            const std::string body = readBody(fd, head);
            {
                std::lock_guard lock(mutex);
                bodies.push_back(body);
            }
            // The answer to "last" says nothing of the close that follows, so the client can learn
            // of it only from the socket.
            if (!support::TcpListener::writeAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok") || body == "last")
                return; // answered, then closed
        }
    });
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/app/x";
    postSucceeds(url, "a");
    postSucceeds(url, "b");
    postSucceeds(url, "last");
    EXPECT_EQ(server.accepted(), 1) << "one kept connection";
    // The close is on the wire; the kept connection is checked when taken.
    std::this_thread::sleep_for(100ms);
    // Goes out on a second connection. Had it been written to the closed one first, it would have
    // failed as in the test above.
    postSucceeds(url, "c");
    EXPECT_EQ(server.accepted(), 2);
    std::lock_guard lock(mutex);
    // Four entries for four POSTs: neither the change of connection nor a resend doubled one.
    EXPECT_EQ(bodies, (std::vector<std::string> { "a", "b", "last", "c" })) << "each POST once";
}

namespace {

// This thread, and the threads and commands it starts, in a network
// namespace of their own with only the loopback, where packets may be
// dropped with nftables. Needs root and nft: usable() says whether it came.
class OwnNetworkGuard final {
public:
    // Keeps a handle on the present namespace before leaving it, since the way back depends on it.
    // unshare moves only the calling thread; threads started later inherit the new namespace,
    // while those already running stay where they were.
    OwnNetworkGuard()
    {
        m_previous = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        // Any failure here leaves the thread in its old namespace with both flags false, and the
        // destructor then has at most the handle to close.
        if (m_previous < 0 || std::system("command -v nft >/dev/null 2>&1") != 0 || ::unshare(CLONE_NEWNET) != 0)
            return;
        m_entered = true;
        // The loopback of a new namespace is down until it is brought up. The chain has no rule
        // yet, so packets pass until a test adds one. The first command that fails skips the rest
        // and leaves the guard unusable.
        m_usable = run("ip link set lo up") && run("nft add table inet t") && run("nft add chain inet t out '{ type filter hook output priority 0; }'");
    }
    // Goes back whenever the namespace was entered, also when the setup after it failed; the
    // handle is closed only after it has been used.
    ~OwnNetworkGuard()
    {
        if (m_entered)
            ::setns(m_previous, CLONE_NEWNET);
        if (m_previous >= 0)
            ::close(m_previous);
    }
    bool usable() const { return m_usable; }
    // True only for exit status 0; the command's output is thrown away.
    static bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }
    // Packets of the rule's counter so far.
    static int dropped()
    {
        // Reads the counter from the text of the listing: "counter packets 3 bytes 180 drop" gives
        // 3. The first "packets " counts, so the chain should hold one counting rule. No pipe or
        // no rule yet gives 0.
        FILE* pipe = ::popen("nft list chain inet t out", "r");
        std::string text;
        char buffer[512];
        while (pipe && std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        if (pipe)
            ::pclose(pipe);
        const auto at = text.find("packets ");
        return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 8);
    }

private:
    // -1 until the handle is open, which is how the destructor knows whether to close it.
    int m_previous = -1;
    // Kept apart from m_usable because the namespace can be entered and the commands after it
    // still fail.
    bool m_entered = false;
    bool m_usable = false;
};

// The client's port as the server sees it, in host byte order. If the call fails, the zeroed
// address gives 0.
int peerPort(int fd)
{
    sockaddr_in address {};
    socklen_t length = sizeof address;
    ::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

} // namespace

// The server closes a kept connection while the link to it is cut, as a
// server closes an idle one: the POST sent on it never reached the server
// (its TCP acknowledged none of it), so it goes out again on a new
// connection, and the server has it once.
TEST_F(HttpClientTest, APostTheServerNeverHadGoesOutAgainOnANewConnection)
{
    HttpClient::destroyInstance(); // its thread starts again in the namespace
    // Comes before the listener so that the listener's thread starts inside the namespace, and so
    // that the listener is destroyed before this thread goes back.
    OwnNetworkGuard network;
    if (!network.usable())
        GTEST_SKIP() << "needs root and nft for a network namespace of its own";
    std::mutex mutex;
    std::vector<std::string> bodies;
    // 0 means that no connection has come yet. The first one stores its port here, which marks
    // later ones as not the first and tells the drop rule which connection to cut.
    std::atomic<int> firstClientPort { 0 };
    std::atomic<bool> closeFirst { false };
    support::TcpListener server([&](support::TcpListener& listener, int fd) {
        const bool first = firstClientPort.load() == 0;
        if (first)
            firstClientPort = peerPort(fd);
        while (true) {
            const std::string head = support::TcpListener::readRequestHead(fd);
            if (head.rfind("POST ", 0) != 0)
                return;
            {
                std::lock_guard lock(mutex);
                bodies.push_back(readBody(fd, head));
            }
            if (!support::TcpListener::writeAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"))
                return;
            // After one answer the first connection is not read any more. The 10 ms steps let
            // either the test's flag or the listener's stop end the wait.
            if (first) {
                // Idle, until it is closed under the cut.
                while (!closeFirst && !listener.waitForStop(10ms)) { }
                return;
            }
        }
    });
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/app/x";
    postSucceeds(url, "a");

    // The kept connection's packets to the server are dropped from now on.
    ASSERT_TRUE(OwnNetworkGuard::run("nft add rule inet t out tcp sport " + std::to_string(firstClientPort.load())
        + " tcp dport " + std::to_string(server.port()) + " counter drop"));
    std::optional<HttpResponse> second;
    HttpRequest request = post(url, "b");
    request.onComplete = [&](const HttpResponse& response) { second = response; };
    // Sent directly, because run would wait for the completion while the test still has to close
    // the connection.
    HttpClient::getInstance()->send(std::move(request));
    // The close must come after the POST has run into the cut. If it came first, the client would
    // find the connection closed and not use it, which is the case of another test.
    support::pumpUntil([] { return OwnNetworkGuard::dropped() > 0; }, 5s);
    ASSERT_GT(OwnNetworkGuard::dropped(), 0) << "the POST went out on the kept connection";
    // The rule drops packets from client to server only, so the server's close still reaches the
    // client, while the client's data stays unacknowledged.
    closeFirst = true;
    support::pumpUntil([&] { return second.has_value(); }, 5s);

    ASSERT_TRUE(second);
    EXPECT_TRUE(second->succeeded) << second->error;
    EXPECT_EQ(server.accepted(), 2);
    std::lock_guard lock(mutex);
    // "b" is there once: the copy on the first connection was dropped on the way, and the one on
    // the second arrived.
    EXPECT_EQ(bodies, (std::vector<std::string> { "a", "b" })) << "each POST once";
}

// A new connection to a host met before resumes its TLS session (one round
// trip less), under the same trust only: the certificate check that a
// resumed session skips was made under it.
TEST_F(HttpClientTest, NewConnectionsResumeTheTlsSession)
{
    support::TempDir dir("tls");
    auto certificate = support::makeTestCertificate(dir.path());
    nettest::HttpTestServer server(certificate.certificateFile, certificate.keyFile);
    std::mutex mutex;
    std::vector<bool> resumed;
    server.routes().Post("/app/x", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        // The server tells whether this connection's handshake took up an earlier session; the
        // client's response does not show it.
        resumed.push_back(SSL_session_reused(const_cast<SSL*>(request.ssl)) == 1);
        response.set_content("ok", "text/plain");
    });
    server.start(); // a connection for each request

    // The test's certificate is not among the system's, so it has to be trusted first. The setting
    // stays the same for all three requests, because a session is resumed under the same trust
    // only.
    ASSERT_TRUE(Settings::set(Setting::ExtraCaFile, certificate.certificateFile));
    for (int i = 0; i < 3; ++i)
        postSucceeds(server.url("/app/x"));
    std::lock_guard lock(mutex);
    // The first connection has no session to resume; the next two take up one from before.
    EXPECT_EQ(resumed, (std::vector<bool> { false, true, true }));
}

TEST_F(HttpClientTest, PostWithEmptyBodyAndLargeBody)
{
    nettest::HttpTestServer server;
    server.routes().Post("/size", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(std::to_string(request.body.size()), "text/plain");
    });
    server.start();

    // A POST without a body still has to be a complete request: the server must see a length of 0
    // and not wait for more.
    HttpRequest empty;
    empty.url = server.url("/size");
    empty.method = HttpMethod::Post;
    auto response = run(std::move(empty));
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->succeeded) << response->error;
    EXPECT_EQ(response->bodyText(), "0");

    HttpRequest large;
    large.url = server.url("/size");
    large.method = HttpMethod::Post;
    large.headers = { "Content-Type: application/octet-stream" }; // the test server limits form bodies to 8 KiB
    // 3145728 bytes have to be sent in many pieces; the server answers with the number it
    // received.
    large.body.assign(3 * 1024 * 1024, 'z');
    response = run(std::move(large));
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->succeeded) << response->error;
    EXPECT_EQ(response->bodyText(), std::to_string(3 * 1024 * 1024));
}

TEST_F(HttpClientTest, ServerErrorIsNotASuccessButKeepsStatusAndBody)
{
    nettest::HttpTestServer server;
    server.routes().Post("/fail", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content("boom", "text/plain");
    });
    server.start();

    HttpRequest request;
    request.url = server.url("/fail");
    request.method = HttpMethod::Post;
    request.body = "{}";
    auto response = run(std::move(request));
    ASSERT_TRUE(response);
    // The exchange itself went through, but the status makes it a failure. Status and body are
    // kept so that the caller can read what the server said.
    EXPECT_FALSE(response->succeeded);
    EXPECT_EQ(response->statusCode, 500);
    EXPECT_EQ(response->bodyText(), "boom");
    EXPECT_EQ(response->error, "HTTP 500");
}

TEST_F(HttpClientTest, BodyCutOffIsAnError)
{
    support::TcpListener peer([](support::TcpListener&, int fd) {
        support::TcpListener::readRequestHead(fd);
        support::TcpListener::writeAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
        // returning closes the connection 90 bytes short
    });
    auto response = run(get("http://127.0.0.1:" + std::to_string(peer.port()) + "/cut"));
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->succeeded);
    // The status line arrived before the cut, so the status reads 200 all the same: callers have
    // to go by succeeded and not by the status.
    EXPECT_EQ(response->statusCode, 200);
    EXPECT_NE(response->error, "");
}

// A server that sends a body without end, or declares one beyond the limit:
// the transfer fails with the limit named, and no body is kept.
TEST_F(HttpClientTest, ABodyBeyondTheLimitFailsAndIsNotKept)
{
    struct Case {
        const char* what;
        std::string head;
    };
    // The first case can be noticed only by counting what arrives. The second declares one byte
    // more than allowed, so its head alone already gives it away.
    const Case cases[] {
        { "endless, without a length", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" },
        { "a length beyond the limit",
            "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(net::limits::kBodyInMemoryBytes + 1) + "\r\n\r\n" },
    };
    for (const Case& c : cases) {
        std::atomic<std::size_t> sent { 0 };
        support::TcpListener peer([&](support::TcpListener&, int fd) {
            support::TcpListener::readRequestHead(fd);
            const std::string chunk(1024 * 1024, 'x');
            if (!support::TcpListener::writeAll(fd, c.head))
                return;
            // Until the client lets go, or four times the limit.
            while (sent < 4 * net::limits::kBodyInMemoryBytes && support::TcpListener::writeAll(fd, chunk))
                sent += chunk.size();
        });
        // Up to the whole limit has to come in before the endless case fails, hence 60 s instead
        // of the usual 5.
        auto response = run(get("http://127.0.0.1:" + std::to_string(peer.port()) + "/endless"), 60s);
        ASSERT_TRUE(response) << c.what;
        EXPECT_FALSE(response->succeeded) << c.what;
        EXPECT_EQ(response->error, "body larger than " + std::to_string(net::limits::kBodyInMemoryBytes) + " bytes")
            << c.what;
        // What had arrived before the limit is dropped too, so no caller can take a partial body
        // for a whole one.
        EXPECT_TRUE(response->body.empty()) << c.what;
        // Data in the socket buffers counts as sent, so the bound lies well above the limit
        // itself.
        EXPECT_LT(sent, 4 * net::limits::kBodyInMemoryBytes) << c.what << ": the client kept reading";
    }
}

TEST_F(HttpClientTest, RefusedConnectionIsAnError)
{
    support::RefusingPort port;
    auto response = run(get("http://127.0.0.1:" + std::to_string(port.port()) + "/"));
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->succeeded);
    // Nothing answered, so there is no HTTP status, and the error text is what tells the reason.
    EXPECT_EQ(response->statusCode, 0);
    EXPECT_NE(response->error, "");
}

TEST_F(HttpClientTest, ServerThatNeverAnswersHitsTheReadTimeOut)
{
    support::TcpListener silent; // accepts nothing: the request waits in the backlog
    // The kernel finishes the TCP handshake for a connection in the backlog, so connecting
    // succeeds and it is the read limit that runs out.
    HttpClient::getInstance()->setTimeoutForConnect(1s);
    HttpClient::getInstance()->setTimeoutForRead(1s);
    // The steady clock does not jump when the system time is set, which matters for the bounds
    // below.
    auto started = std::chrono::steady_clock::now();
    auto response = run(get("http://127.0.0.1:" + std::to_string(silent.port()) + "/"));
    auto took = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->succeeded);
    EXPECT_EQ(response->statusCode, 0);
    EXPECT_NE(response->error.find("read time-out"), std::string::npos) << response->error;
    // The lower bound allows for a timer that fires a little early; the upper one shows that the
    // set second was used and not the default of 60.
    EXPECT_GE(took, 900ms);
    EXPECT_LT(took, 4s);
}

TEST_F(HttpClientTest, ServerThatStallsMidBodyHitsTheReadTimeOut)
{
    support::TcpListener peer([](support::TcpListener& listener, int fd) {
        support::TcpListener::readRequestHead(fd);
        support::TcpListener::writeAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
        // Holding the connection open keeps this apart from a body that is cut off, which ends
        // with the close and not with the time-out.
        listener.waitForStop();
    });
    // Ten bytes arrive at once and then nothing, so the limit has to work after the answer has
    // begun, too.
    HttpClient::getInstance()->setTimeoutForRead(1s);
    auto started = std::chrono::steady_clock::now();
    auto response = run(get("http://127.0.0.1:" + std::to_string(peer.port()) + "/stall"));
    auto took = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->succeeded);
    EXPECT_NE(response->error.find("read time-out"), std::string::npos) << response->error;
    EXPECT_GE(took, 900ms);
    EXPECT_LT(took, 4s);
}

TEST_F(HttpClientTest, SlowButSteadyAnswerDoesNotTimeOut)
{
    support::TcpListener peer([](support::TcpListener& listener, int fd) {
        support::TcpListener::readRequestHead(fd);
        support::TcpListener::writeAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\n");
        // Six characters 250 ms apart take 1.5 s, more than twice the limit of 700 ms set below,
        // but no gap comes near it. So the limit is on silence and not on the length of the whole
        // transfer.
        for (char c : std::string("steady")) {
            // True when the listener is being stopped, which ends the handler instead of writing
            // on.
            if (listener.waitForStop(250ms))
                return;
            support::TcpListener::writeAll(fd, std::string(1, c));
        }
        // The client has to finish by the declared length, since the connection does not close
        // after the last character.
        listener.waitForStop();
    });
    HttpClient::getInstance()->setTimeoutForRead(700ms);
    auto response = run(get("http://127.0.0.1:" + std::to_string(peer.port()) + "/slow"));
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->succeeded) << response->error;
    EXPECT_EQ(response->bodyText(), "steady");
}

TEST_F(HttpClientTest, ManyRequestsAtOnce)
{
    nettest::HttpTestServer server;
    server.routes().Get(R"(/n/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.matches[1].str(), "text/plain");
    });
    server.start();

    constexpr int kCount = 20;
    // One slot for each request, made before the first send, so the vector does not move while
    // completions write to it. An empty optional means that no completion has come, which an empty
    // body could not show.
    std::vector<std::optional<std::string>> bodies(kCount);
    for (int i = 0; i < kCount; ++i) {
        auto request = get(server.url("/n/" + std::to_string(i)));
        // The index is captured by value, since the loop has moved on by the time the completion
        // runs.
        request.onComplete = [&bodies, i](const HttpResponse& response) { bodies[i] = response.bodyText(); };
        HttpClient::getInstance()->send(std::move(request));
    }
    // A failed request fills its slot as well, so the wait ends and the comparison below reports
    // it.
    ASSERT_TRUE(support::pumpUntil([&] {
        return std::all_of(bodies.begin(), bodies.end(), [](const auto& b) { return b.has_value(); });
    }));
    // The answers may come in any order; the slot ties each to its request.
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(bodies[i], std::to_string(i));
}

TEST_F(HttpClientTest, HttpsWithTheExtraCaFile)
{
    support::TempDir dir("tls");
    auto certificate = support::makeTestCertificate(dir.path());
    nettest::HttpTestServer server(certificate.certificateFile, certificate.keyFile);
    server.routes().Get("/secure", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secret", "text/plain");
    });
    server.start();

    ASSERT_TRUE(Settings::set(Setting::ExtraCaFile, certificate.certificateFile));
    // The name in the address is checked against the certificate, so the test certificate has to
    // hold for the numeric address and for the host name.
    for (const char* host : { "127.0.0.1", "localhost" }) {
        auto response = run(get(server.url("/secure", host)));
        ASSERT_TRUE(response) << host;
        EXPECT_TRUE(response->succeeded) << host << ": " << response->error;
        EXPECT_EQ(response->bodyText(), "secret") << host;
    }
}

// Connections share the certificate store built for the extra file: a
// request without the setting must not trust it, and a new certificate
// written at the same path must be read.
TEST_F(HttpClientTest, TheExtraCaFileIsTrustedOnlyWhileSetAndAsItReadsNow)
{
    support::TempDir dir("tls");
    support::TempDir other("tls2");
    // Two directories, so that the certificates have different paths and the second does not
    // overwrite the first.
    const auto first = support::makeTestCertificate(dir.path());
    const auto second = support::makeTestCertificate(other.path());
    nettest::HttpTestServer firstServer(first.certificateFile, first.keyFile);
    nettest::HttpTestServer secondServer(second.certificateFile, second.keyFile);
    for (auto* server : { &firstServer, &secondServer }) {
        server->routes().Get("/secure", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("secret", "text/plain");
        });
        server->start();
    }
    // No response, a failed one and a wrong body all give false. The test server closes its
    // connection after an answer, so each call makes a new handshake and the trust is decided
    // anew.
    const auto succeeds = [&](nettest::HttpTestServer& server) {
        auto response = run(get(server.url("/secure")));
        return response && response->succeeded && response->bodyText() == "secret";
    };

    ASSERT_TRUE(Settings::set(Setting::ExtraCaFile, first.certificateFile));
    EXPECT_TRUE(succeeds(firstServer));
    EXPECT_FALSE(succeeds(secondServer)) << "another certificate is not trusted";

    // The store built for the first file may still be at hand, but it must not serve a request
    // made without the setting, nor may the session from the success above.
    ASSERT_TRUE(Settings::set(Setting::ExtraCaFile, ""));
    EXPECT_FALSE(succeeds(firstServer)) << "the file is trusted only while set";

    // The second certificate now at the first one's path.
    std::filesystem::copy_file(second.certificateFile, first.certificateFile,
        std::filesystem::copy_options::overwrite_existing);
    // The setting has the same value as the first time and only the content of the file differs,
    // so a store remembered by its path alone would fail the next two checks.
    ASSERT_TRUE(Settings::set(Setting::ExtraCaFile, first.certificateFile));
    EXPECT_TRUE(succeeds(secondServer));
    EXPECT_FALSE(succeeds(firstServer)) << "the file as it reads now, not as it read before";

    // The setting still names the path, but nothing is there to read, so even the certificate
    // accepted a moment ago is refused.
    std::filesystem::remove(first.certificateFile);
    EXPECT_FALSE(succeeds(secondServer)) << "a missing extra file trusts nothing of its own";
}

TEST_F(HttpClientTest, HttpsRejectsAnUntrustedCertificate)
{
    support::TempDir dir("tls");
    auto certificate = support::makeTestCertificate(dir.path());
    nettest::HttpTestServer server(certificate.certificateFile, certificate.keyFile);
    server.routes().Get("/secure", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secret", "text/plain");
    });
    server.start();

    // The extra file is not set here, since TearDown clears it, so the server's certificate has
    // nothing to vouch for it.
    auto response = run(get(server.url("/secure")));
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->succeeded);
    // The handshake fails before any HTTP is exchanged, hence no status and no body.
    EXPECT_EQ(response->statusCode, 0);
    EXPECT_TRUE(response->body.empty());
    EXPECT_NE(response->error.find("certificate"), std::string::npos) << response->error;
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsTransfersInFlight)
{
    std::atomic<int> served { 0 };
    support::TcpListener peer([&](support::TcpListener& listener, int fd) {
        support::TcpListener::readRequestHead(fd);
        ++served;
        listener.waitForStop();
    });
    bool called = false;
    auto request = get("http://127.0.0.1:" + std::to_string(peer.port()) + "/");
    request.onComplete = [&](const HttpResponse&) { called = true; };
    HttpClient::getInstance()->send(std::move(request));
    // Once the server has read the request, the transfer is surely under way, with an answer that
    // will not come.
    ASSERT_TRUE(support::pumpUntil([&] { return served.load() == 1; }));
    // The server still holds its connection open, so the destruction has to break off the transfer
    // and not wait for its end.
    HttpClient::destroyInstance();
    // Runs frames after the destruction, so a completion that was queued all the same would set
    // the flag.
    support::pumpFor(200ms);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, CompletionQueuedBeforeDestructionDoesNotRun)
{
    nettest::HttpTestServer server;
    server.routes().Get("/quick", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("quick", "text/plain");
    });
    server.start();

    bool called = false;
    auto request = get(server.url("/quick"));
    request.onComplete = [&](const HttpResponse&) { called = true; };
    HttpClient::getInstance()->send(std::move(request));
    // Let the transfer finish and queue its completion without stepping a frame.
    std::this_thread::sleep_for(500ms);
    // No frame has run since send, so the completion can only be waiting in the main thread's
    // queue. Destroying the client has to take the effect from it, although the transfer itself
    // succeeded.
    HttpClient::destroyInstance();
    support::pumpFor(100ms);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, UsableAgainAfterDestruction)
{
    nettest::HttpTestServer server;
    server.routes().Get("/again", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("again", "text/plain");
    });
    server.start();
    // Creates a client so that the next line has one to destroy; run then has to get a new one
    // with a working transfer thread.
    HttpClient::getInstance();
    HttpClient::destroyInstance();
    auto response = run(get(server.url("/again")));
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->succeeded) << response->error;
}

} // namespace
