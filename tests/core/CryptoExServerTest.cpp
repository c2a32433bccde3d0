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
#include "support/ChildProcess.h"
#include "support/MainLoopPump.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

using namespace std::chrono_literals;
using settings::Setting;
using settings::Settings;

namespace {

// The stand-in server on free ports with a fresh state folder, for the whole
// test suite (its set-up makes keys and certificates).
class DevServer final {
public:
    DevServer()
        : m_dir("core-devserver")
        , m_process({ "node", support::sourceDir() + "/devserver/server.js", "--free-ports", "--port-file",
              m_dir.path() + "ports.json", "--state-dir", m_dir.path() + "state" })
    {
        m_ready
            = m_process.waitForLine([](const std::string& line) { return line.starts_with("devserver ready"); }, 60s)
                  .has_value();
        std::ifstream file(m_dir.path() + "ports.json");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        Variant parsed;
        m_ready = m_ready && RapidJsonEx::parseJson(text, parsed) && parsed.isMap();
        if (m_ready) {
            m_ports = parsed.getMap();
        }
    }

    bool ready() const { return m_ready; }
    bool tls() const { return m_ports.contains("tls") && m_ports.at("tls").getBool(); }
    std::string text(const std::string& key) const { return ServerResponse::getString(m_ports, key, ""); }
    std::string apiBase() const
    {
        return ServerResponse::getString(ServerResponse::getMap(m_ports, "api"), "base_url", "");
    }

private:
    support::TempDir m_dir;
    support::ChildProcess m_process;
    bool m_ready { false };
    VariantMap m_ports;
};

class CryptoExServerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { s_server = new DevServer(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_server->ready()) << "the stand-in server did not start (run tools/node-deps.sh)";
        m_savedPaths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->addSearchPath(s_server->text("public_key_dir"), true);
        ASSERT_TRUE(std::filesystem::exists(s_server->text("public_key_der")));
        if (s_server->tls()) {
            ASSERT_TRUE(Settings::set(Setting::ExtraCaFile, s_server->text("ca_file")));
        }
        m_crypto = CryptoEx::create();
        ASSERT_TRUE(m_crypto) << "the server's public key did not load";
    }
    void TearDown() override
    {
        m_crypto = nullptr;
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
        request.url = s_server->apiBase() + path + "?1";
        request.method = net::HttpMethod::Post;
        request.headers = { "Content-Type: application/json; charset=utf-8" };
        request.body = body;
        std::optional<net::HttpResponse> result;
        request.onComplete = [&](const net::HttpResponse& response) { result = response; };
        net::HttpClient::getInstance()->send(std::move(request));
        support::pumpUntil([&] { return result.has_value(); }, 20s);
        return result;
    }

    // The received body as the envelope map it holds.
    static VariantMap envelopeOf(const net::HttpResponse& response)
    {
        Variant parsed;
        if (!RapidJsonEx::parseJson(response.bodyText(), parsed) || !parsed.isMap()) {
            return {};
        }
        return parsed.getMap();
    }

    static DevServer* s_server;
    std::vector<std::string> m_savedPaths;
    engine::RefPtr<CryptoEx> m_crypto;
};

DevServer* CryptoExServerTest::s_server = nullptr;

TEST_F(CryptoExServerTest, ASealedRequestIsEchoedInASealedAnswer)
{
    VariantMap params;
    params.emplace("greeting", "こんにちは \"quoted\"");
    params.emplace("count", 3);
    params.emplace("list", VariantVector { "a", "b" });
    const auto response = post("test/echo.php", m_crypto->createRSAJson(params));
    ASSERT_TRUE(response);
    ASSERT_EQ(response->statusCode, 200) << response->error;

    const VariantMap answer = m_crypto->createOriginalValueMap(envelopeOf(*response));
    EXPECT_EQ(ServerResponse::getIVal(answer, "code", -1), 1);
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
    params.emplace("_answer", VariantMap { { "code", 1 }, { "items", VariantVector { 1, 2, 3 } } });
    const auto response = post("test/echo.php", m_crypto->createRSAJson(params));
    ASSERT_TRUE(response);
    const VariantMap answer = m_crypto->createOriginalValueMap(envelopeOf(*response));
    const VariantMap items = ServerResponse::getMap(answer, "items");
    EXPECT_EQ(items, (VariantMap { { "0", 1 }, { "1", 2 }, { "2", 3 } }));
}

TEST_F(CryptoExServerTest, TheServerRefusesATamperedRequest)
{
    VariantMap sealed = m_crypto->createRSAValueMap(VariantMap { { "a", 1 } });
    // Another request's data under this tag.
    sealed["data"] = m_crypto->createRSAValueMap(VariantMap { { "a", 2 } }).at("data");
    const auto response = post("test/echo.php", RapidJsonEx::createJson(sealed));
    ASSERT_TRUE(response);
    const VariantMap answer = m_crypto->createOriginalValueMap(envelopeOf(*response));
    EXPECT_EQ(ServerResponse::getIVal(answer, "code", -1), 900);
    EXPECT_EQ(ServerResponse::getString(answer, "error", ""), "digest_mismatch");
}

TEST_F(CryptoExServerTest, ATamperedAnswerOpensToTheEmptyMap)
{
    const auto response = post("test/echo.php", m_crypto->createRSAJson(VariantMap { { "a", 1 } }));
    ASSERT_TRUE(response);
    VariantMap envelope = envelopeOf(*response);
    ASSERT_FALSE(m_crypto->createOriginalValueMap(envelope).empty());
    const std::string json = R"({"code":1,"params":{"a":2}})";
    envelope["data"] = CryptoEx::base64Encode(json.data(), json.size());
    EXPECT_EQ(m_crypto->createOriginalValueMap(envelope), VariantMap());
}

} // namespace
