/*
 * Checks the parser that turns the dev server's JSON port file into hosts, ports, a TLS switch and
 * paths. One full sample text is parsed as it is, edited for a server without TLS, and written to
 * disk for the loading case, while a table of broken texts pins the reason given for each refusal.
 * parse works on text alone; load puts the file's path in front of the reason that parse gives.
 */
#include "app/ServerPortFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The port file as devserver/lib/app.js writes it, trimmed to what matters.
const char* kPortFile = R"({
  "pid": 4242, "host": "127.0.0.1", "tls": true,
  "api": { "host": "127.0.0.1:41000", "port": 41000, "scheme": "https" },
  "download": { "host": "127.0.0.1:41001", "port": 41001, "scheme": "https" },
  "realtime": { "host": "127.0.0.1", "port": 41002, "url": "http://127.0.0.1:41002" },
  "ca_file": "/state/tls/ca.pem",
  "public_key_dir": "/state/client",
  "control_url": "http://127.0.0.1:41003/_control/",
  "codes": { "success": 1 }
})";

TEST(ServerPortFileTest, ReadsTheHostsTheCaFileAndTheKeyDirectory)
{
    std::string error;
    auto ports = host::ServerPortFile::parse(kPortFile, &error);
    ASSERT_TRUE(ports) << error;
    EXPECT_EQ(ports->apiHost, "127.0.0.1:41000");
    EXPECT_EQ(ports->downloadHost, "127.0.0.1:41001");
    EXPECT_EQ(ports->realtimeHost, "127.0.0.1");
    EXPECT_EQ(ports->realtimePort, 41002);
    EXPECT_TRUE(ports->tls);
    EXPECT_EQ(ports->caFile, "/state/tls/ca.pem");
    EXPECT_EQ(ports->publicKeyDir, "/state/client");
    EXPECT_EQ(ports->controlUrl, "http://127.0.0.1:41003/_control/");
}

TEST(ServerPortFileTest, WithoutTlsTheCaFileIsNull)
{
    std::string text = kPortFile;
    // The counts are the lengths of the searched texts, 11 here and 19 below with its quotes. If
    // the sample is reworded so that find returns npos, replace throws.
    text.replace(text.find("\"tls\": true"), 11, "\"tls\": false");
    text.replace(text.find("\"/state/tls/ca.pem\""), 19, "null");
    auto ports = host::ServerPortFile::parse(text, nullptr);
    ASSERT_TRUE(ports);
    EXPECT_FALSE(ports->tls);
    // A JSON null comes out as an empty string, and with TLS off that is no error.
    EXPECT_TRUE(ports->caFile.empty());
}

// The reason is a fragment looked for inside the message, so the wording around it may change
// freely.
struct BadPortFile {
    const char* json;
    const char* reason;
};

class ServerPortFileBadTest : public testing::TestWithParam<BadPortFile> { };

TEST_P(ServerPortFileBadTest, IsRefusedWithAReason)
{
    std::string error;
    EXPECT_FALSE(host::ServerPortFile::parse(GetParam().json, &error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The outer braces are left out so that a row can add further members after the hosts by joining
// literals.
#define HOSTS R"("api": {"host": "a:1"}, "download": {"host": "d:2"}, "realtime": {"host": "r", "port": 3})"

// The rows get further through the checks as they go, which pins their order: "{}" lacks
// everything yet is refused for api.host. A number and an empty string both count as no text, and
// 70000 is above the highest port, 65535. A null ca_file is refused with TLS on; with TLS off its
// absence passes and the next complaint is public_key_dir.
INSTANTIATE_TEST_SUITE_P(Table, ServerPortFileBadTest,
    testing::Values(BadPortFile { "", "not JSON" }, BadPortFile { "{", "not JSON" },
        BadPortFile { "[1]", "not a JSON object" }, BadPortFile { "{}", "no text api.host" },
        BadPortFile { R"({"api": {"host": 5}})", "no text api.host" },
        BadPortFile { R"({"api": {"host": ""}})", "no text api.host" },
        BadPortFile { R"({"api": {"host": "a:1"}})", "no text download.host" },
        BadPortFile { R"({"api": {"host": "a:1"}, "download": {"host": "d:2"}})", "no text realtime.host" },
        BadPortFile { R"({"api": {"host": "a:1"}, "download": {"host": "d:2"}, "realtime": {"host": "r"}})",
            "no port number realtime.port" },
        BadPortFile {
            R"({"api": {"host": "a:1"}, "download": {"host": "d:2"}, "realtime": {"host": "r", "port": 70000}})",
            "no port number realtime.port" },
        BadPortFile { "{" HOSTS "}", "no true or false tls" },
        BadPortFile { "{" HOSTS R"(, "tls": true, "ca_file": null})", "no text ca_file" },
        BadPortFile { "{" HOSTS R"(, "tls": false})", "no text public_key_dir" }));

TEST(ServerPortFileTest, LoadNamesTheFileInErrors)
{
    support::TempDir dir("ports");
    std::string error;
    EXPECT_FALSE(host::ServerPortFile::load(dir.path() + "none.json", &error));
    EXPECT_NE(error.find("none.json: cannot open the port file"), std::string::npos) << error;

    std::string path = dir.path() + "ports.json";
    std::ofstream(path) << "{\"api\": 1}";
    EXPECT_FALSE(host::ServerPortFile::load(path, &error));
    // Comparing the whole string shows that the message of the failed load before it was replaced,
    // not added to.
    EXPECT_EQ(error, path + ": no text api.host");

    // The temporary stream closes at the end of the statement, so the text is on disk before load
    // opens it; opening also drops the old content.
    std::ofstream(path) << kPortFile;
    auto ports = host::ServerPortFile::load(path, &error);
    ASSERT_TRUE(ports) << error;
    EXPECT_EQ(ports->realtimePort, 41002);
}

} // namespace
