/*
 * Points the client's settings at a development server shared by the suite, and gives each test a
 * reset server and new client singletons. Tests steer the server through its control URL in two
 * ways: control sends through the client's own HttpClient and steps the main loop until the answer
 * comes, while the "Held" functions use curl directly and block this thread, so the loop stands
 * still. SetUp saves the paths and hosts that it changes and TearDown puts them back.
 */
#include "support/ConnectServerFixture.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"

#include "data/UserData.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "net/HttpClient.h"
#include "settings/Settings.h"
#include "support/FailedRunKeeper.h"
#include "support/MainLoopPump.h"

#include <curl/curl.h>

#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

using settings::Setting;
using settings::Settings;

namespace coretest {

// Owned by the suite from startServer to TearDownTestSuite; null when the start failed, with the
// reason in s_startError.
support::DevServer* ConnectServerFixture::s_server = nullptr;
std::string ConnectServerFixture::s_startError;

void ConnectServerFixture::SetUpTestSuite()
{
    startServer({});
}

void ConnectServerFixture::startServer(std::vector<std::string> arguments)
{
    // A suite's own SetUpTestSuite calls this in place of the base one, not after it: the pointer
    // is overwritten without deleting an earlier server.
    s_server = support::DevServer::tryStart(s_startError, std::move(arguments)).release();
}

void ConnectServerFixture::TearDownTestSuite()
{
    delete s_server;
    s_server = nullptr;
}

void ConnectServerFixture::SetUp()
{
    ASSERT_TRUE(s_server) << s_startError;
    // Saved before the first change below, as TearDown restores from these members.
    m_savedPaths = engine::FileUtils::getInstance()->getSearchPaths();
    m_savedApiHost = Settings::get(Setting::ApiHost);
    m_savedDownloadHost = Settings::get(Setting::DownloadHost);
    engine::FileUtils::getInstance()->addSearchPath(s_server->publicKeyDir(), true);
    ASSERT_TRUE(Settings::set(Setting::ApiHost, s_server->apiHost()));
    ASSERT_TRUE(Settings::set(Setting::DownloadHost, s_server->downloadHost()));
    ASSERT_TRUE(s_server->tls()) << "the client speaks only https";
    ASSERT_TRUE(Settings::set(Setting::ExtraCaFile, s_server->caFile()));
    // Each test meets the server's start world, whatever ran before it.
    ASSERT_EQ(ServerResponse::getBool(control("POST", "reset", R"({"state": true})"), "ok", false), true);
    // The reset above ran the main loop; dropping the singletons after it lets the test begin with
    // none of the state they held until then.
    Connect::delInstance();
    UserData::delInstance();
    ASSERT_EQ(Connect::getInstance()->getStatus(), Connect::ConnectStatus::Idle);
}

void ConnectServerFixture::TearDown()
{
    // The server's log of a failing test is gone with the next test's reset.
    if (HasFailure() && s_server) {
        // Read with the loop held, so that fetching the log delivers no late answer to the objects
        // the test has just finished with. An empty folder name means nothing is written.
        const std::string folder = support::failingRunFolder();
        if (const std::optional<std::string> log = controlTextHeld("log?since=0"); log && !folder.empty())
            std::ofstream(folder + "devserver-log.json", std::ios::binary) << *log;
    }
    Connect::delInstance();
    UserData::delInstance();
    Connect::setTimeouts(Connect::Timeouts());
    ServerResponse::setOnReconnectPopup(nullptr);
    ServerResponse::setOnCloseReplace(nullptr);
    net::HttpClient::destroyInstance();
    // One more frame and a pool clear let go of what the test left waiting, while the server's
    // settings are still in place.
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    engine::AutoreleasePool::getInstance()->clear();
    Settings::set(Setting::ExtraCaFile, "");
    Settings::set(Setting::ApiHost, m_savedApiHost);
    Settings::set(Setting::DownloadHost, m_savedDownloadHost);
    engine::FileUtils::getInstance()->setSearchPaths(m_savedPaths);
}

// A method other than "POST" is sent as GET. The empty map stands alike for no answer within 20
// seconds, text that is not JSON and JSON that is not an object, so callers check for a field such
// as "ok".
VariantMap ConnectServerFixture::control(const std::string& method, const std::string& path, const std::string& body)
{
    net::HttpRequest request;
    request.url = s_server->controlUrl() + path;
    request.method = method == "POST" ? net::HttpMethod::Post : net::HttpMethod::Get;
    request.headers = { "Content-Type: application/json" };
    request.body = body;
    // Shared with the request: an answer later than the wait lands here, not
    // in a frame that has returned.
    auto result = std::make_shared<std::optional<net::HttpResponse>>();
    request.onComplete = [result](const net::HttpResponse& response) { *result = response; };
    net::HttpClient::getInstance()->send(std::move(request));
    // Stepping the loop is what lets the answer arrive, and it also runs whatever else is due in
    // those frames.
    support::pumpUntil([&] { return result->has_value(); }, std::chrono::seconds(20));
    Variant parsed;
    if (!*result || !RapidJsonEx::parseJson((*result)->bodyText(), parsed) || !parsed.isMap()) {
        return {};
    }
    return parsed.getMap();
}

void ConnectServerFixture::addFault(const std::string& json)
{
    const VariantMap answer = control("POST", "fault", json);
    EXPECT_TRUE(ServerResponse::getBool(answer, "ok", false)) << json;
}

namespace {

// An answer without an "entries" list, the empty map of a failed request included, gives an empty
// result and not an error.
std::vector<VariantMap> logEntries(const VariantMap& answer)
{
    std::vector<VariantMap> entries;
    const auto found = answer.find("entries");
    if (found != answer.end() && found->second.isVector()) {
        for (const Variant& entry : found->second.getVector()) {
            entries.push_back(ServerResponse::getMap(entry));
        }
    }
    return entries;
}

// curl calls this once per piece of the body, so it appends. It must return the full byte count,
// since curl takes a smaller number as a write error and ends the transfer.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* out)
{
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

} // namespace

std::vector<VariantMap> ConnectServerFixture::httpLog(const std::string& path)
{
    return logEntries(control("GET", "log?since=0&kind=http&path=" + path));
}

// Only a failed transfer gives nothing: an HTTP error status still counts as an answer, and its
// body is returned.
std::optional<std::string> ConnectServerFixture::controlTextHeld(const std::string& path)
{
    CURL* handle = curl_easy_init();
    if (handle == nullptr)
        return std::nullopt;
    const std::string url = s_server->controlUrl() + path;
    std::string body;
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    // Checks the server's certificate against its own CA file, because this handle does not go
    // through the client's settings.
    curl_easy_setopt(handle, CURLOPT_CAINFO, s_server->caFile().c_str());
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, 20000L);
    // Keeps curl from using signals for its time-outs, which is unsuitable in a process with
    // several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &appendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    const CURLcode result = curl_easy_perform(handle);
    curl_easy_cleanup(handle);
    if (result != CURLE_OK)
        return std::nullopt;
    return body;
}

// An empty result can mean no entries or no usable answer, so a predicate that accepts an empty
// list may hold when the server did not reply.
std::vector<VariantMap> ConnectServerFixture::httpLogHeld(const std::string& path)
{
    const std::optional<std::string> body = controlTextHeld("log?since=0&kind=http&path=" + path);
    Variant parsed;
    if (!body || !RapidJsonEx::parseJson(*body, parsed) || !parsed.isMap())
        return {};
    return logEntries(parsed.getMap());
}

bool ConnectServerFixture::waitForLogHeld(
    const std::string& path, const std::function<bool(const std::vector<VariantMap>&)>& predicate)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!predicate(httpLogHeld(path))) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        // The pause spares the server a constant stream of log requests; each round reads the
        // whole log of the path again.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::vector<std::pair<std::string, VariantMap>> ConnectServerFixture::received(const std::string& nameSpace)
{
    std::vector<std::pair<std::string, VariantMap>> events;
    const VariantMap entries
        = ServerResponse::getMap(control("GET", "log?kind=socket&namespace=" + nameSpace), "entries");
    // Entries are looked up by position as text, "0", "1", "2", which keeps the log's order; going
    // through text keys in sorted order would put "10" before "2".
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const VariantMap entry = ServerResponse::getMap(entries, std::to_string(i));
        const std::string event = ServerResponse::getString(entry, "event", "");
        // Keeps what clients sent ("in") and drops connection, handshake and heartbeat traffic, so
        // that a test can compare the list with just the events it caused.
        if (ServerResponse::getString(entry, "direction", "") != "in" || event == "connect" || event == "disconnect"
            || event == "responseInitID" || event == "finishedInitID" || event == "onMyHeartbeat")
            continue;
        events.emplace_back(event, ServerResponse::getMap(entry, "payload"));
    }
    return events;
}

void ConnectServerFixture::serverSends(
    const std::string& nameSpace, const std::string& event, const std::string& payloadJson)
{
    // The parts are joined as they are, without escaping: the names must hold no quotes and the
    // payload must be valid JSON. "/a", "hi" and {"n":1} give
    // {"namespace":"/a","event":"hi","payload":{"n":1}}.
    const VariantMap answer = control("POST", "emit",
        R"({"namespace":")" + nameSpace + R"(","event":")" + event + R"(","payload":)" + payloadJson + "}");
    // A failed ASSERT returns from this function only; the calling test goes on unless it checks
    // for the failure itself.
    ASSERT_TRUE(ServerResponse::getBool(answer, "ok", false)) << event << " " << payloadJson;
}

bool ConnectServerFixture::waitFor(const std::function<bool()>& predicate, std::chrono::milliseconds timeout)
{
    return support::pumpUntil(predicate, timeout);
}

Connect::Callback ConnectServerFixture::counting()
{
    // The callback writes to this fixture, so it must not be called after the test object is gone.
    // A later call replaces the status seen by an earlier one.
    return [this](Connect* connect) {
        ++m_calls;
        m_seenStatus = connect->getStatus();
    };
}

} // namespace coretest
