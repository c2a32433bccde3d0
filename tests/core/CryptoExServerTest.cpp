// The envelope against the stand-in game server (devserver/): a request that
// this program seals is accepted there, and the server's sealed answer opens
// here, with the server's own key pair.

#include "core/CryptoEx.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "net/HttpClient.h"
#include "settings/Settings.h"
#include "support/DevServer.h"
#include "support/MainLoopPump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

using namespace std::chrono_literals;
using settings::Setting;
using settings::Settings;

namespace {

// Needs a running server, so each test makes a real HTTP round trip: m_crypto seals a body, post()
// sends it to test/echo.php, envelopeOf() parses the reply and m_crypto opens it. The server is
// shared by the suite, while the search paths, the CA setting and the CryptoEx object are set up
// anew for each test.
class CryptoExServerTest : public testing::Test {
protected:
    // One server for the suite: its first start makes keys and certificates.
    static void SetUpTestSuite()
    {
        // release() gives the server to the raw static pointer, and TearDownTestSuite deletes it.
        // A failed start leaves null here, and SetUp then reports s_startError.
        s_server = support::DevServer::tryStart(s_startError).release();
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so the tests use s_server and m_crypto
        // without checking them again. TearDown still runs.
        ASSERT_TRUE(s_server) << s_startError;
        m_savedPaths = engine::FileUtils::getInstance()->getSearchPaths();
        // The server's key folder must be in front before CryptoEx::create() looks for the key
        // file. With another key the server could not decrypt the tags, nor would its signatures
        // verify here.
        engine::FileUtils::getInstance()->addSearchPath(s_server->publicKeyDir(), true);
        ASSERT_TRUE(std::filesystem::exists(s_server->publicKeyDer()));
        if (s_server->tls()) {
            ASSERT_TRUE(Settings::set(Setting::ExtraCaFile, s_server->caFile()));
        }
        m_crypto = CryptoEx::create();
        ASSERT_TRUE(m_crypto) << "the server's public key did not load";
    }
    void TearDown() override
    {
        m_crypto = nullptr;
        // The client goes before the last frame is run, and the pool is cleared after that frame,
        // so objects released late by either step do not stay for the next test.
        net::HttpClient::destroyInstance();
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        engine::AutoreleasePool::getInstance()->clear();
        Settings::set(Setting::ExtraCaFile, "");
        engine::FileUtils::getInstance()->setSearchPaths(m_savedPaths);
    }

    // POSTs the body to the API host's endpoint and answers the received body.
    std::optional<net::HttpResponse> post(const std::string& path, const std::string& body)
    {
        net::HttpRequest request;
        // The text after the question mark comes back in the answer as "query", which the echo
        // test compares with "1".
        request.url = s_server->apiBaseUrl() + path + "?1";
        request.method = net::HttpMethod::Post;
        request.headers = { "Content-Type: application/json; charset=utf-8" };
        request.body = body;
        // Shared with the request: an answer later than the wait lands here.
        auto result = std::make_shared<std::optional<net::HttpResponse>>();
        // The lambda holds its own share of the result, so it does not depend on this stack frame,
        // which may be gone when a late answer arrives.
        request.onComplete = [result](const net::HttpResponse& response) { *result = response; };
        net::HttpClient::getInstance()->send(std::move(request));
        // Returns as soon as an answer is there, or after 20 seconds without one. In the second
        // case the optional is empty, so callers must test it before they dereference it.
        support::pumpUntil([&] { return result->has_value(); }, 20s);
        return *result;
    }

    // The received body as the envelope map it holds.
    static VariantMap envelopeOf(const net::HttpResponse& response)
    {
        Variant parsed;
        if (!RapidJsonEx::parseJson(response.bodyText(), parsed) || !parsed.isMap()) {
            // A body that is not a JSON object gives the empty envelope. That opens to the empty
            // map, so the test fails at its own check of the code and not here.
            return {};
        }
        return parsed.getMap();
    }

    static support::DevServer* s_server;
    static std::string s_startError;
    std::vector<std::string> m_savedPaths;
    engine::RefPtr<CryptoEx> m_crypto;
};

support::DevServer* CryptoExServerTest::s_server = nullptr;
std::string CryptoExServerTest::s_startError;

TEST_F(CryptoExServerTest, ASealedRequestIsEchoedInASealedAnswer)
{
    VariantMap params;
    // Multi-byte text and quotes must survive JSON escaping, Base64 and the server's own parser
    // unchanged.
    params.emplace("greeting", "こんにちは \"quoted\"");
    params.emplace("count", 3);
    params.emplace("list", VariantVector { "a", "b" });
    const auto response = post("test/echo.php", m_crypto->createRSAJson(params));
    ASSERT_TRUE(response);
    ASSERT_EQ(response->statusCode, 200) << response->error;

    const VariantMap answer = m_crypto->createOriginalValueMap(envelopeOf(*response));
    // The defaults passed to the getters differ from the expected values, so a missing key cannot
    // pass as a match.
    EXPECT_EQ(ServerResponse::getIVal(answer, "code", -1), s_server->code("success"));
    EXPECT_EQ(ServerResponse::getString(answer, "query", ""), "1");
    const VariantMap echoed = ServerResponse::getMap(answer, "params");
    EXPECT_EQ(ServerResponse::getString(echoed, "greeting", ""), "こんにちは \"quoted\"");
    EXPECT_EQ(ServerResponse::getIVal(echoed, "count", 0), 3);
    // Lists travel as objects keyed "0", "1".
    EXPECT_EQ(ServerResponse::getMap(echoed, "list"), (VariantMap { { "0", "a" }, { "1", "b" } }));
}

TEST_F(CryptoExServerTest, ListsInTheAnswerReadAsMapsWithIndexKeys)
{
    VariantMap params;
    // The server uses the "_answer" map as its answer, which is why "items" is read from the top
    // level below and not from "params".
    params.emplace("_answer", VariantMap { { "code", 1 }, { "items", VariantVector { 1, 2, 3 } } });
    const auto response = post("test/echo.php", m_crypto->createRSAJson(params));
    ASSERT_TRUE(response);
    const VariantMap answer = m_crypto->createOriginalValueMap(envelopeOf(*response));
    const VariantMap items = ServerResponse::getMap(answer, "items");
    EXPECT_EQ(items, (VariantMap { { "0", 1 }, { "1", 2 }, { "2", 3 } }));
}

TEST_F(CryptoExServerTest, TheServerRefusesATamperedRequest)
{
    // The tag kept here encrypts the digest of {"a":1}, while the data put in below is {"a":2}.
    // Both halves are well formed, so the digest comparison is what fails.
    VariantMap sealed = m_crypto->createRSAValueMap(VariantMap { { "a", 1 } });
    // Another request's data under this tag.
    sealed["data"] = m_crypto->createRSAValueMap(VariantMap { { "a", 2 } }).at("data");
    const auto response = post("test/echo.php", RapidJsonEx::createJson(sealed));
    ASSERT_TRUE(response);
    // The refusal is itself a sealed answer and has to be opened like a successful one.
    const VariantMap answer = m_crypto->createOriginalValueMap(envelopeOf(*response));
    EXPECT_EQ(ServerResponse::getIVal(answer, "code", -1), s_server->code("bad_request"));
    EXPECT_EQ(ServerResponse::getString(answer, "error", ""), "digest_mismatch");
}

TEST_F(CryptoExServerTest, ATamperedAnswerOpensToTheEmptyMap)
{
    const auto response = post("test/echo.php", m_crypto->createRSAJson(VariantMap { { "a", 1 } }));
    ASSERT_TRUE(response);
    VariantMap envelope = envelopeOf(*response);
    // Proves that the untouched envelope opens, so the empty map below can come from nothing but
    // the replaced data.
    ASSERT_FALSE(m_crypto->createOriginalValueMap(envelope).empty());
    // Valid JSON in valid Base64, so neither parser has a reason to refuse it. The old signature
    // in "h" is what no longer fits.
    const std::string json = R"({"code":1,"params":{"a":2}})";
    envelope["data"] = CryptoEx::base64Encode(json.data(), json.size());
    EXPECT_EQ(m_crypto->createOriginalValueMap(envelope), VariantMap());
}

} // namespace
