// Integration tests against the stand-in game server (devserver/): the
// fixture itself, the signed envelope over HTTPS through the platform's HTTP
// client, and a namespace's handshake and chunked events through the
// platform's Socket.IO client. Each test starts its own server on free ports
// with its own state directory.

#include "support/DevServer.h"
#include "support/Envelope.h"
#include "support/MainLoopPump.h"
#include "support/TempDir.h"

#include "device/RsaPublicKey.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "net/HttpClient.h"
#include "net/SocketIO.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <signal.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

using namespace std::chrono_literals;

namespace {

using settings::Setting;
using settings::Settings;

// Sent in the HTTP header, in the account fields of the message and with the socket connection, so
// the three agree.
constexpr const char* kUserAgent = "VelmoraIntegrationTest/1.0";

// Malformed text does not throw: the document stays null, so callers test IsObject before they
// look up a member. The strings are copied into the document, which does not need the text
// afterwards.
rapidjson::Document parseJson(const std::string& text)
{
    rapidjson::Document document;
    document.Parse(text.c_str());
    return document;
}

// Gives a marker such as "<missing h>" instead of failing, so a comparison further on fails with
// the name of the absent member. IsObject has to come first, because HasMember may only be asked
// of an object.
std::string stringMember(const rapidjson::Value& object, const char* name)
{
    if (!object.IsObject() || !object.HasMember(name) || !object[name].IsString())
        return "<missing " + std::string(name) + ">";
    return object[name].GetString();
}

// A JSON object of text members, with the account fields every client
// message carries.
std::string accountJson(std::vector<std::pair<std::string, std::string>> extra = {})
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    std::vector<std::pair<std::string, std::string>> members { { "own_id", "1001" }, { "avatar_id", "2002" },
        { "user_agent", kUserAgent } };
    // Appended without a look for repeats: an extra "own_id" would be written as a second member
    // of that name. Values are always JSON strings, so version 3 goes out as "3".
    members.insert(members.end(), extra.begin(), extra.end());
    for (const auto& [name, value] : members) {
        writer.Key(name.c_str());
        writer.String(value.c_str());
    }
    writer.EndObject();
    return buffer.GetString();
}

class DevServerTest : public testing::Test {
protected:
    // The search paths belong to the whole process and start() adds to them, so they are saved
    // here and put back in TearDown.
    void SetUp() override { m_searchPaths = engine::FileUtils::getInstance()->getSearchPaths(); }

    void TearDown() override
    {
        // The network workers hold the director, so they go first.
        m_socket.reset();
        // The clients are shut down while the server still runs; the server goes last, once
        // nothing is connected to it.
        net::HttpClient::destroyInstance();
        net::SocketIO::shutdown();
        engine::Director::delInstance();
        // The setting is shared by the whole process, so this server's CA file must not carry over
        // into the next test.
        Settings::set(Setting::ExtraCaFile, "");
        engine::FileUtils::getInstance()->setSearchPaths(m_searchPaths);
        m_server.reset();
    }

    // Starts the server and points the client at it, as the host does with
    // the port file: the CA file is trusted and "public_key.der" is found
    // through the search paths.
    void start(std::vector<std::string> arguments = {})
    {
        // The DevServer has to exist before anything below, since the CA file, key directory and
        // key path are all asked of it.
        m_server = std::make_unique<support::DevServer>(std::move(arguments));
        ASSERT_TRUE(m_server->tls()) << "the server fell back to plain HTTP (is openssl missing?)";
        Settings::set(Setting::ExtraCaFile, m_server->caFile());
        engine::FileUtils::getInstance()->addSearchPath(m_server->publicKeyDir());
        std::string keyPath = engine::FileUtils::getInstance()->fullPathForFilename("public_key.der");
        // Another "public_key.der" found earlier on the search paths would win. This comparison
        // stops the test there, before every signature check fails for a reason that is hard to
        // see.
        ASSERT_EQ(keyPath, m_server->publicKeyDer());
        std::string error;
        m_key = device::RsaPublicKey::loadFromFile(keyPath, &error);
        ASSERT_TRUE(m_key) << error;
    }

    // A faults file for --faults, which the server reads as it starts.
    std::string writeFaults(const std::string& json)
    {
        // Joined without a separator, so it relies on the temporary directory's path ending in a
        // slash.
        std::string path = m_temp.path() + "faults.json";
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before start() is called with its path.
        std::ofstream(path) << json;
        return path;
    }

    // POSTs the body to an API endpoint over HTTPS and waits for the answer.
    net::HttpResponse post(const std::string& pathAndQuery, const std::string& body)
    {
        // The callback writes into these locals, so the method stays here and pumps the main loop
        // until the answer has come or 20 s are over. After a timeout the failure is recorded and
        // the result is still the default one, which callers catch through succeeded.
        bool done = false;
        net::HttpResponse result;
        net::HttpRequest request;
        request.url = m_server->apiBaseUrl() + pathAndQuery;
        request.method = net::HttpMethod::Post;
        request.headers = { std::string("User-Agent: ") + kUserAgent, "Content-Type: application/json; charset=utf-8" };
        request.body = body;
        request.onComplete = [&](const net::HttpResponse& response) {
            result = response;
            done = true;
        };
        net::HttpClient::getInstance()->send(std::move(request));
        EXPECT_TRUE(support::pumpUntil([&] { return done; }, 20s)) << "no answer from " << pathAndQuery;
        return result;
    }

    // Declared before the server and so destroyed after it; a faults file stays in place for as
    // long as the server could read it.
    support::TempDir m_temp { "devserver-test" };
    std::unique_ptr<support::DevServer> m_server;
    // Set by start(). Sealing requests, opening answers and the socket recorder all use this key,
    // so nothing can be posted or connected before start().
    std::unique_ptr<device::RsaPublicKey> m_key;
    // Kept in this base, though only the socket tests fill it, so that TearDown can drop it before
    // the network is shut down.
    std::shared_ptr<net::SIOClient> m_socket;
    std::vector<std::string> m_searchPaths;
};

TEST_F(DevServerTest, TheFixtureReadsThePortFileAndStopsTheServer)
{
    start();
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
    EXPECT_EQ(m_server->apiHost().rfind("127.0.0.1:", 0), 0u) << m_server->apiHost();
    EXPECT_EQ(m_server->downloadHost().rfind("127.0.0.1:", 0), 0u) << m_server->downloadHost();
    EXPECT_NE(m_server->apiHost(), m_server->downloadHost());
    EXPECT_EQ(m_server->realtimeHost(), "127.0.0.1");
    EXPECT_GT(m_server->realtimePort(), 0);
    EXPECT_EQ(m_server->apiBaseUrl(), "https://" + m_server->apiHost() + "/app/");
    EXPECT_TRUE(std::filesystem::is_regular_file(m_server->caFile()));
    EXPECT_EQ(m_server->code("success"), 1);
    EXPECT_EQ(m_server->code("bad_request"), 900);
    // 256 bytes is the block of a 2048-bit RSA key.
    EXPECT_EQ(m_key->blockSize(), 256);

    // Both are copied out now, because the object that knows them is gone after the reset.
    pid_t pid = m_server->process().pid();
    std::string work = m_server->workDir();
    // Signal 0 is not delivered; kill only reports whether the process exists.
    ASSERT_EQ(::kill(pid, 0), 0);
    m_server.reset();
    EXPECT_EQ(::kill(pid, 0), -1);
    // ESRCH means that no such process is left. A child that had ended but had not been waited for
    // would still be found, so this also shows that the server was reaped.
    EXPECT_EQ(errno, ESRCH);
    EXPECT_FALSE(std::filesystem::exists(work));
}

TEST_F(DevServerTest, TwoServersRunSideBySideOnTheirOwnPortsAndKeys)
{
    start();
    // A local, so this server stops at the end of the test body, before TearDown stops the first.
    // The client stays pointed at the first one.
    support::DevServer other;
    EXPECT_NE(other.apiHost(), m_server->apiHost());
    EXPECT_NE(other.realtimePort(), m_server->realtimePort());
    EXPECT_NE(other.publicKeyDir(), m_server->publicKeyDir());
}

TEST_F(DevServerTest, AGoodRequestIsAnsweredAndItsAnswerVerifies)
{
    start();
    std::string json = accountJson({ { "version", "3" }, { "greeting", "hello server" } });
    net::HttpResponse response = post("test/echo.php?3", support::sealRequest(json, *m_key));
    ASSERT_TRUE(response.succeeded) << response.error;
    EXPECT_EQ(response.statusCode, 200);

    // The two flags are separate findings: wellFormed covers the shape of the envelope, verified
    // its signature. Without the first there is no payload worth reading.
    support::OpenedEnvelope answer = support::openEnvelope(response.bodyText(), *m_key);
    ASSERT_TRUE(answer.wellFormed) << response.bodyText();
    EXPECT_TRUE(answer.verified);
    auto document = parseJson(answer.json);
    ASSERT_TRUE(document.IsObject()) << answer.json;
    ASSERT_TRUE(document.HasMember("code") && document["code"].IsInt()) << answer.json;
    EXPECT_EQ(document["code"].GetInt(), m_server->code("success"));
    ASSERT_TRUE(document.HasMember("params")) << answer.json;
    EXPECT_EQ(stringMember(document["params"], "greeting"), "hello server");
    EXPECT_EQ(stringMember(document["params"], "own_id"), "1001");
    EXPECT_NE(answer.json.find("3"), std::string::npos);

    // The signature covers the data: a changed answer no longer verifies.
    auto envelope = parseJson(response.bodyText());
    // Works on a copy and swaps five letters for five, so the payload stays valid JSON of the same
    // length. The word has to be present, since replace throws when find returns npos.
    std::string forged = support::base64Encode(std::string(answer.json).replace(answer.json.find("hello"), 5, "HELLO"));
    std::string forgedBody = "{\"data\":\"" + forged + "\",\"h\":\"" + stringMember(envelope, "h") + "\"}";
    support::OpenedEnvelope tampered = support::openEnvelope(forgedBody, *m_key);
    // The altered answer still has both members and good Base64, so the signature alone is what
    // fails.
    EXPECT_TRUE(tampered.wellFormed);
    EXPECT_FALSE(tampered.verified);
}

TEST_F(DevServerTest, TamperedRequestsAreRefusedWithTheBadRequestCode)
{
    start();
    std::string json = accountJson({ { "version", "3" } });
    // The sealed request is taken apart into its data and its tag, so that each case can spoil one
    // of them and keep the other.
    auto sealed = parseJson(support::sealRequest(json, *m_key));
    std::string data = stringMember(sealed, "data");
    std::string tag = stringMember(sealed, "h");

    // Other data under the tag of the first; a tag changed in its middle;
    // data that is not Base64.
    std::string otherData = support::base64Encode(accountJson({ { "version", "4" } }));
    std::string changedTag = tag;
    // Picks a letter that surely differs: an 'A' becomes 'B', anything else becomes 'A'. Both
    // belong to the Base64 alphabet and the length stays, so the tag still decodes. In the middle
    // every bit of a character counts, while the last one before padding may carry unused bits.
    changedTag[changedTag.size() / 2] = changedTag[changedTag.size() / 2] == 'A' ? 'B' : 'A';
    struct Case {
        std::string body;
        const char* reason;
    };
    std::vector<Case> cases {
        { "{\"data\":\"" + otherData + "\",\"h\":\"" + tag + "\"}", "digest_mismatch" },
        { "{\"data\":\"" + data + "\",\"h\":\"" + changedTag + "\"}", "bad_tag" },
        { "{\"data\":\"not base64!\",\"h\":\"" + tag + "\"}", "bad_base64" },
        { "{\"data\":\"" + data + "\"}", "missing_tag" },
    };
    for (const Case& c : cases) {
        // Puts the case's reason into each failure message of this pass, as the checks are the
        // same for all cases.
        SCOPED_TRACE(c.reason);
        net::HttpResponse response = post("test/echo.php?3", c.body);
        // Refusals are ordinary sealed answers with HTTP 200.
        ASSERT_TRUE(response.succeeded) << response.error;
        support::OpenedEnvelope answer = support::openEnvelope(response.bodyText(), *m_key);
        ASSERT_TRUE(answer.wellFormed) << response.bodyText();
        // A refusal is signed like any other answer, so the client can tell that it comes from the
        // server.
        EXPECT_TRUE(answer.verified);
        auto document = parseJson(answer.json);
        ASSERT_TRUE(document.IsObject() && document.HasMember("code")) << answer.json;
        EXPECT_EQ(document["code"].GetInt(), m_server->code("bad_request")) << answer.json;
        EXPECT_EQ(stringMember(document, "error"), c.reason) << answer.json;
    }

    // The untouched request still goes through.
    net::HttpResponse good = post("test/echo.php?3", "{\"data\":\"" + data + "\",\"h\":\"" + tag + "\"}");
    // The same data and tag that the cases took apart are accepted together, so the refusals came
    // from the changes and not from a bad original.
    auto document = parseJson(support::openEnvelope(good.bodyText(), *m_key).json);
    ASSERT_TRUE(document.IsObject() && document.HasMember("code"));
    EXPECT_EQ(document["code"].GetInt(), m_server->code("success"));
}

TEST_F(DevServerTest, AnAnswerWithABadTagDoesNotVerify)
{
    std::string faults = writeFaults(R"([{"host": "api", "path": "test/echo.php", "fault": "bad_tag"}])");
    // The faults file must be written first, since its path is an argument of the server's start.
    start({ "--faults", faults });
    net::HttpResponse response = post("test/echo.php?3", support::sealRequest(accountJson(), *m_key));
    // The fault touches only the tag: the HTTP exchange itself succeeds.
    ASSERT_TRUE(response.succeeded) << response.error;
    support::OpenedEnvelope answer = support::openEnvelope(response.bodyText(), *m_key);
    ASSERT_TRUE(answer.wellFormed);
    EXPECT_FALSE(answer.verified);
    // The payload is readable although its signature is wrong. Opening an envelope does not
    // withhold the data, so callers must look at verified themselves.
    EXPECT_NE(answer.json.find("\"code\":1"), std::string::npos) << answer.json;
}

// Joins the pieces of server events by key, in id order, and opens each
// whole message. Runs on the main thread (the client's callbacks do).
class SocketRecorder : public net::SIODelegate {
public:
    struct Message {
        std::string event;
        std::string json;
        bool verified { false };
        int pieces { 0 };
        std::vector<int> arrival; // piece ids in the order they came
        std::size_t longestPiece { 0 };
    };

    // Keeps a reference to the key, not a copy, so the key must outlive the recorder.
    explicit SocketRecorder(const device::RsaPublicKey& key)
        : m_key(key)
    {
    }

    void onConnect(net::SIOClient*) override { m_connected = true; }
    void onError(net::SIOClient*, const std::string& text) override { m_errors.push_back(text); }
    void onClose(net::SIOClient*) override { m_closed = true; }

    void listen(net::SIOClient& client, const std::string& event)
    {
        // The handler holds this recorder's address, so the recorder has to live as long as the
        // client can still call it.
        client.on(event, [this](net::SIOClient*, const std::string& text) { takePiece(text); });
    }

    // The n-th (from 0) whole message of the event, once it has come.
    const Message* message(const std::string& event, std::size_t n = 0) const
    {
        // Points into m_messages, whose elements may move when another message arrives, so ask
        // again after pumping the loop instead of keeping the pointer.
        std::size_t seen = 0;
        for (const Message& m : m_messages) {
            // seen rises only for messages of this event, because && skips the right side
            // otherwise. With A, B, A received, n = 1 for A gives the third entry.
            if (m.event == event && seen++ == n)
                return &m;
        }
        return nullptr;
    }

    bool m_connected { false };
    bool m_closed { false };
    std::vector<std::string> m_errors;
    std::vector<std::string> m_malformed;

private:
    // A message still being collected. The map sorts the pieces by id, while arrival keeps the
    // order in which they came.
    struct Partial {
        std::string event;
        int max { 0 };
        std::map<int, std::string> pieces;
        std::vector<int> arrival;
    };

    void takePiece(const std::string& text)
    {
        // {"name": event, "args": ["{\"key\":...,\"id\":...,\"max\":...,\"str\":...}"]}
        auto packet = parseJson(text);
        // The order of the tests matters: each makes the next one legal, such as Empty only on an
        // array and [0] only on one that is not empty.
        if (!packet.IsObject() || !packet.HasMember("args") || !packet["args"].IsArray() || packet["args"].Empty()
            || !packet["args"][0].IsString()) {
            m_malformed.push_back(text);
            return;
        }
        // The first argument is itself JSON inside a string, so it needs a second parse.
        auto piece = parseJson(packet["args"][0].GetString());
        if (!piece.IsObject() || !piece.HasMember("key") || !piece["key"].IsString() || !piece.HasMember("id")
            || !piece["id"].IsInt() || !piece.HasMember("max") || !piece["max"].IsInt() || !piece.HasMember("str")
            || !piece["str"].IsString()) {
            m_malformed.push_back(text);
            return;
        }
        // The first piece of a key creates its entry. Messages whose pieces are mixed on the wire
        // stay apart, since each has its own key.
        Partial& partial = m_partials[piece["key"].GetString()];
        partial.event = stringMember(packet, "name");
        partial.max = piece["max"].GetInt();
        // A repeated id replaces the earlier text and does not raise the size, though arrival
        // lists it twice.
        partial.pieces[piece["id"].GetInt()] = piece["str"].GetString();
        partial.arrival.push_back(piece["id"].GetInt());
        // Counts distinct ids: with a max of 3, ids 2 and 0 are not enough and id 1 completes the
        // message, in whatever order they come.
        if (static_cast<int>(partial.pieces.size()) < partial.max)
            return;

        Message message;
        message.event = partial.event;
        message.pieces = partial.max;
        message.arrival = partial.arrival;
        std::string joined;
        // The map runs from the lowest id up, so pieces that arrived as 2, 1, 0 are joined as 0,
        // 1, 2.
        for (const auto& [id, str] : partial.pieces) {
            joined += str;
            message.longestPiece = std::max(message.longestPiece, str.size());
        }
        // A piece is only a slice of the envelope's text, so nothing can be decoded or verified
        // until all of them are joined.
        support::OpenedEnvelope opened = support::openEnvelope(joined, m_key);
        message.json = opened.json;
        message.verified = opened.wellFormed && opened.verified;
        m_messages.push_back(std::move(message));
        // Erased last, because partial refers to this entry. A later message may then use the same
        // key from a clean start.
        m_partials.erase(piece["key"].GetString());
    }

    const device::RsaPublicKey& m_key;
    std::map<std::string, Partial> m_partials;
    std::vector<Message> m_messages;
};

// The recorder outlives the client: the base's TearDown drops the client
// before this fixture's members go.
class DevServerSocketTest : public DevServerTest {
protected:
    SocketRecorder& connect(const std::string& nsp)
    {
        m_recorder = std::make_unique<SocketRecorder>(*m_key);
        std::string address = m_server->realtimeHost() + ":" + std::to_string(m_server->realtimePort()) + "/" + nsp;
        m_socket = net::SocketIO::connect(address, m_recorder.get(), kUserAgent, true);
        // The listeners are added before the main loop is pumped again. Callbacks run on that
        // loop, so not even the server's first event can slip past them.
        for (const char* event : { "onSocketInitID", "onSocketFinishedInitID", "onSetMyHeartbeat", "devEcho" })
            m_recorder->listen(*m_socket, event);
        return *m_recorder;
    }

    // The namespace handshake in the order devserver/lib/realtime.js speaks it.
    void handshake(SocketRecorder& recorder)
    {
        // Each wait looks at all messages recorded so far, so one that has already come satisfies
        // it at once. A test may therefore wait for the first event itself and call this
        // afterwards.
        ASSERT_TRUE(support::pumpUntil([&] { return recorder.message("onSocketInitID") != nullptr; }, 20s))
            << "no onSocketInitID";
        const auto* init = recorder.message("onSocketInitID");
        EXPECT_TRUE(init->verified);
        auto initJson = parseJson(init->json);
        EXPECT_TRUE(initJson.IsObject() && initJson.HasMember("socket_id")) << init->json;

        // Each reply is sent only after the server's event before it has arrived, because the
        // server takes the steps in turn.
        m_socket->emit("responseInitID", support::sealRequest(accountJson(), *m_key));
        ASSERT_TRUE(support::pumpUntil([&] { return recorder.message("onSocketFinishedInitID") != nullptr; }, 20s))
            << "no onSocketFinishedInitID";
        EXPECT_TRUE(recorder.message("onSocketFinishedInitID")->verified);

        m_socket->emit("finishedInitID", support::sealRequest(accountJson(), *m_key));
        ASSERT_TRUE(support::pumpUntil([&] { return recorder.message("onSetMyHeartbeat") != nullptr; }, 20s))
            << "no onSetMyHeartbeat";
        const auto* heartbeat = recorder.message("onSetMyHeartbeat");
        EXPECT_TRUE(heartbeat->verified);
        // Compared as exact text, so spacing and member order count too.
        EXPECT_EQ(heartbeat->json, "{\"ms\":3000}");
    }

    std::unique_ptr<SocketRecorder> m_recorder;
};

TEST_F(DevServerSocketTest, TheLobbyHandshakeAndAChunkedEventComeThroughTheClient)
{
    start({ "--piece-size", "100" });
    SocketRecorder& recorder = connect("lobby");

    // A tampered "responseInitID" is ignored: the handshake waits.
    ASSERT_TRUE(support::pumpUntil([&] { return recorder.message("onSocketInitID") != nullptr; }, 20s));
    EXPECT_TRUE(recorder.m_connected);
    const auto* init = recorder.message("onSocketInitID");
    EXPECT_TRUE(init->verified);
    // A sealed envelope is some 400 characters: in pieces of 100 it is several.
    EXPECT_GE(init->pieces, 4);
    EXPECT_LE(init->longestPiece, 100u);
    // The tag belongs to one payload and the data to another: both are sound in themselves, but
    // they do not match.
    auto sealed = parseJson(support::sealRequest(accountJson(), *m_key));
    std::string otherData = support::base64Encode(accountJson({ { "extra", "x" } }));
    m_socket->emit("responseInitID", "{\"data\":\"" + otherData + "\",\"h\":\"" + stringMember(sealed, "h") + "\"}");
    // That something does not happen can only be seen by giving it time. Half a second of pumping
    // would let an answer arrive.
    support::pumpFor(500ms);
    EXPECT_EQ(recorder.message("onSocketFinishedInitID"), nullptr);

    // Runs on the same connection, which shows that the bad reply neither closed it nor used up
    // the step.
    handshake(recorder);

    // devEcho answers with the verified payload, sealed and in pieces.
    std::string text(1500, 'v');
    // 1500 letters take 2000 characters in Base64 before anything else is added, so at 100 a piece
    // the echo must come in many parts.
    m_socket->emit("devEcho", support::sealRequest(accountJson({ { "text", text } }), *m_key));
    ASSERT_TRUE(support::pumpUntil([&] { return recorder.message("devEcho") != nullptr; }, 20s)) << "no devEcho";
    const auto* echo = recorder.message("devEcho");
    EXPECT_TRUE(echo->verified);
    EXPECT_GE(echo->pieces, 3);
    EXPECT_LE(echo->longestPiece, 100u);
    auto payload = parseJson(echo->json);
    ASSERT_TRUE(payload.IsObject()) << echo->json;
    EXPECT_EQ(stringMember(payload, "text"), text);
    EXPECT_EQ(stringMember(payload, "own_id"), "1001");
    EXPECT_TRUE(recorder.m_malformed.empty());
    // The message after << is evaluated only when the check fails, and then there is a first error
    // to show.
    EXPECT_TRUE(recorder.m_errors.empty()) << recorder.m_errors.front();
}

TEST_F(DevServerSocketTest, PiecesSentOutOfOrderJoinByTheirIds)
{
    // The fault names one event in one namespace, so the handshake before it is not reordered.
    std::string faults = writeFaults(
        R"([{"namespace": "chatLobby", "event": "devEcho", "fault": "pieces_out_of_order", "piece_size": 40}])");
    start({ "--faults", faults });
    SocketRecorder& recorder = connect("chatLobby");
    handshake(recorder);

    m_socket->emit("devEcho", support::sealRequest(accountJson({ { "text", "out of order" } }), *m_key));
    ASSERT_TRUE(support::pumpUntil([&] { return recorder.message("devEcho") != nullptr; }, 20s)) << "no devEcho";
    const auto* echo = recorder.message("devEcho");
    EXPECT_TRUE(echo->verified);
    // A single piece would have no order to test, and the comparison below would prove nothing.
    ASSERT_GE(echo->pieces, 2);
    EXPECT_LE(echo->longestPiece, 40u);
    // Builds the expected arrival, the highest id first: 3 pieces give 2, 1, 0. The message
    // verifies all the same, because it was joined by id.
    std::vector<int> lastToFirst;
    for (int id = echo->pieces - 1; id >= 0; --id)
        lastToFirst.push_back(id);
    EXPECT_EQ(echo->arrival, lastToFirst);
    EXPECT_EQ(stringMember(parseJson(echo->json), "text"), "out of order");
}

TEST_F(DevServerSocketTest, AnUnknownNamespaceIsRefused)
{
    start();
    SocketRecorder& recorder = connect("noSuchRoom");
    // Waits for the error and not for a connection, since a refused namespace never reports one.
    ASSERT_TRUE(support::pumpUntil([&] { return !recorder.m_errors.empty(); }, 20s));
    EXPECT_NE(recorder.m_errors.front().find("Invalid namespace"), std::string::npos) << recorder.m_errors.front();
    EXPECT_FALSE(recorder.m_connected);
}

} // namespace
