/*
 * Checks the settings table through its static calls: `get`, `set`, `reset`, `applyArgument`,
 * `loadEnvironment`, `info` and `describe`. Values start from the build's defaults and can then be
 * replaced by code, the command line or the environment; a refused value leaves the setting as it
 * was. The table is shared by the whole process, so the fixture puts it back after each test, and
 * tests that need the defaults call `reset` first.
 */
#include "settings/Settings.h"

#include "settings/BuildSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

using settings::Setting;
using settings::Settings;

namespace {

// Keeps the writable directory the process had before the test, so that a test may reset or change
// it freely.
class SettingsTest : public testing::Test {
protected:
    void SetUp() override { m_writable = Settings::get(Setting::WritableDir); }
    void TearDown() override
    {
        // The order matters: `reset` puts the writable directory back to its default too, so the
        // saved one has to be set after it.
        Settings::reset();
        Settings::set(Setting::WritableDir, m_writable);
    }

private:
    std::string m_writable;
};

TEST_F(SettingsTest, DefaultsComeFromTheBuild)
{
    Settings::reset();
    EXPECT_EQ(Settings::get(Setting::ApiHost), settings::build::kApiHost);
    EXPECT_EQ(Settings::get(Setting::DownloadHost), settings::build::kDownloadHost);
    EXPECT_EQ(Settings::get(Setting::RealtimeHost), settings::build::kRealtimeHost);
    EXPECT_EQ(Settings::get(Setting::AppVersion), settings::build::kAppVersion);
    // The keys are checked by length; 11 is also the length that the `DatabaseKey` cases below
    // accept.
    EXPECT_EQ(Settings::get(Setting::DatabaseKey).size(), 11u);
    EXPECT_EQ(Settings::get(Setting::OfferwallKey).size(), 60u);
    EXPECT_EQ(Settings::get(Setting::WritableDir).back(), '/');
}

TEST_F(SettingsTest, OverridesAreValidatedAndKeepTheOldValueOnFailure)
{
    struct Case {
        Setting id;
        const char* value;
        bool accepted;
    };
    // Each refused key but the short and long ones has the right 11 characters, so it fails for
    // its capitals or its quote alone. Ports run from 1 to 65535, and 99999999999 doesn't fit in
    // 32 bits, so a wrapped number mustn't pass. An empty value is accepted for `PushRegId` and
    // `BattleLogFile` but refused for the host, the port and the writable directory.
    const Case cases[] = {
        { Setting::DatabaseKey, "abcdefgh123", true },
        { Setting::DatabaseKey, "short", false },
        { Setting::DatabaseKey, "ABCDEFGH123", false },
        { Setting::DatabaseKey, "abcdefgh1234", false },
        { Setting::DatabaseKey, "abc'efgh123", false },
        { Setting::ApiHost, "game.example:8443", true },
        { Setting::ApiHost, "https://game.example", false },
        { Setting::ApiHost, "", false },
        { Setting::WritableDir, "", false },
        { Setting::RealtimePort, "4001", true },
        { Setting::RealtimePort, "65535", true },
        { Setting::RealtimePort, "0", false },
        { Setting::RealtimePort, "65536", false },
        { Setting::RealtimePort, "99999999999", false },
        { Setting::RealtimePort, "-1", false },
        { Setting::RealtimePort, "40 01", false },
        { Setting::RealtimePort, "", false },
        { Setting::PushRegId, "fcm:APA91b-x_1", true },
        { Setting::PushRegId, "", true },
        { Setting::PushRegId, "two words", false },
        { Setting::PushRegId, "line\nbreak", false },
        { Setting::PushRegId, "\xE3\x83\x88", false },
        { Setting::BattleLogFile, "/tmp/road/host1.battlelog", true },
        { Setting::BattleLogFile, "", true },
        { Setting::BattleLogFile, "logs/", false },
        { Setting::BattleLogFile, "a\nb", false },
    };
    for (const auto& c : cases) {
        // Without this, `before` would be the value an earlier row left: "abcdefgh123" instead of
        // the default when "short" is tried.
        Settings::reset();
        auto before = Settings::get(c.id);
        std::string error;
        EXPECT_EQ(Settings::set(c.id, c.value, &error), c.accepted) << c.value;
        EXPECT_EQ(Settings::get(c.id), c.accepted ? std::string(c.value) : before) << c.value;
        EXPECT_EQ(error.empty(), c.accepted) << c.value;
    }
}

TEST_F(SettingsTest, WritableDirAlwaysEndsWithASlash)
{
    ASSERT_TRUE(Settings::set(Setting::WritableDir, "/tmp/velmora-x"));
    EXPECT_EQ(Settings::get(Setting::WritableDir), "/tmp/velmora-x/");
}

TEST_F(SettingsTest, ResourceRootIsEmptyOrEndsWithASlash)
{
    Settings::reset();
    EXPECT_EQ(Settings::get(Setting::ResourceRoot), ""); // the current directory
    ASSERT_TRUE(Settings::set(Setting::ResourceRoot, "/opt/velmora/assets"));
    EXPECT_EQ(Settings::get(Setting::ResourceRoot), "/opt/velmora/assets/");
    // Empty stays empty: adding the slash here would turn the current directory into the file
    // system's root.
    ASSERT_TRUE(Settings::set(Setting::ResourceRoot, ""));
    EXPECT_EQ(Settings::get(Setting::ResourceRoot), "");
    EXPECT_EQ(Settings::applyArgument("--resource-root=res"), Settings::ArgumentResult::Applied);
    EXPECT_EQ(Settings::get(Setting::ResourceRoot), "res/");
    EXPECT_EQ(Settings::info(Setting::ResourceRoot).envName, "VELMORA_RESOURCE_ROOT");
}

// `Invalid` means a known name with a refused value; `NotASetting` covers an unknown name, a
// missing "=" and missing dashes.
TEST_F(SettingsTest, CommandLineArguments)
{
    using R = Settings::ArgumentResult;
    EXPECT_EQ(Settings::applyArgument("--api-host=10.0.0.1:9"), R::Applied);
    EXPECT_EQ(Settings::get(Setting::ApiHost), "10.0.0.1:9");
    EXPECT_EQ(Settings::applyArgument("--font-file="), R::Applied);
    EXPECT_EQ(Settings::get(Setting::FontFile), "");
    EXPECT_EQ(Settings::applyArgument("--database-key=bad"), R::Invalid);
    EXPECT_EQ(Settings::applyArgument("--no-such=1"), R::NotASetting);
    EXPECT_EQ(Settings::applyArgument("--api-host"), R::NotASetting);
    EXPECT_EQ(Settings::applyArgument("api-host=x"), R::NotASetting);
    EXPECT_EQ(Settings::applyArgument("--"), R::NotASetting);
}

TEST_F(SettingsTest, EnvironmentOverridesDefaults)
{
    ::setenv("VELMORA_DOWNLOAD_HOST", "dl.local:1", 1);
    ::setenv("VELMORA_DATABASE_KEY", "bad", 1);
    std::string error;
    // One bad variable doesn't stop the good one from loading. The variables are unset before the
    // checks, so a failed check can't leave them to later tests, and the settings must hold their
    // values without them.
    Settings::loadEnvironment(&error);
    ::unsetenv("VELMORA_DOWNLOAD_HOST");
    ::unsetenv("VELMORA_DATABASE_KEY");
    EXPECT_EQ(Settings::get(Setting::DownloadHost), "dl.local:1");
    EXPECT_EQ(Settings::get(Setting::DatabaseKey), settings::build::kDatabaseKey);
    EXPECT_NE(error.find("database-key"), std::string::npos);
}

TEST_F(SettingsTest, ExtraCaFileIsEmptyByDefaultAndComesFromTheEnvironment)
{
    Settings::reset();
    EXPECT_EQ(Settings::get(Setting::ExtraCaFile), "");
    EXPECT_EQ(Settings::info(Setting::ExtraCaFile).envName, "VELMORA_EXTRA_CA_FILE");
    ::setenv("VELMORA_EXTRA_CA_FILE", "/tmp/ca.pem", 1);
    Settings::loadEnvironment();
    ::unsetenv("VELMORA_EXTRA_CA_FILE");
    EXPECT_EQ(Settings::get(Setting::ExtraCaFile), "/tmp/ca.pem");
    // An argument applied after the environment replaces its value, and an empty one clears it.
    EXPECT_EQ(Settings::applyArgument("--extra-ca-file="), Settings::ArgumentResult::Applied);
    EXPECT_EQ(Settings::get(Setting::ExtraCaFile), "");
}

TEST_F(SettingsTest, SecretsAreNeverDescribedInTheClear)
{
    // The key repeats "k3y", so a description showing any five characters of it in a row would be
    // caught.
    ASSERT_TRUE(Settings::set(Setting::DatabaseKey, "k3yk3yk3yk3"));
    EXPECT_EQ(Settings::describe(Setting::DatabaseKey).find("k3y"), std::string::npos);
    EXPECT_EQ(Settings::describe(Setting::OfferwallKey).find(Settings::get(Setting::OfferwallKey)), std::string::npos);
    EXPECT_EQ(Settings::describe(Setting::ApiHost), Settings::get(Setting::ApiHost));
}

} // namespace
