/*
 * Checks how HostOptions::parse turns command-line arguments into options, or into no options and
 * a reason. Accepted arguments are compared field by field, next to the defaults that an empty
 * command line leaves. Refused ones are rows of a table that one parameterized test runs through,
 * each with the message it must give. Flags that belong to the settings are only collected here,
 * as text. The usage text is searched for the names of flags and settings.
 */
#include "app/HostOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests that expect options leave `error` null; the table of refusals passes a string to read
// the reason from. The views point into string literals, which outlive the call.
std::optional<host::HostOptions> parse(std::vector<std::string_view> arguments, std::string* error = nullptr)
{
    return host::HostOptions::parse(arguments, error);
}

TEST(HostOptionsTest, NoArgumentsRunsUntilStopped)
{
    auto options = parse({});
    ASSERT_TRUE(options);
    // A run length that was not given has no value at all, which is different from zero: the table
    // below refuses "--seconds=0" and "--frames=0".
    EXPECT_FALSE(options->seconds);
    EXPECT_FALSE(options->frames);
    EXPECT_FALSE(options->dumpTree);
    EXPECT_FALSE(options->help);
    EXPECT_TRUE(options->scriptPath.empty());
    EXPECT_TRUE(options->portFile.empty());
    EXPECT_TRUE(options->settingArguments.empty());
}

TEST(HostOptionsTest, ReadsEveryFlag)
{
    auto options = parse({ "--seconds=2.5", "--script=a/b.txt", "--live-script=/tmp/live.txt", "--dump-tree",
        "--port-file=/tmp/p.json", "--api-host=127.0.0.1:9", "--writable-dir=/tmp/w" });
    // ASSERT, not EXPECT: the lines below dereference the optional, which is undefined when it is
    // empty, so the test has to end here.
    ASSERT_TRUE(options);
    EXPECT_DOUBLE_EQ(*options->seconds, 2.5);
    EXPECT_EQ(options->scriptPath, "a/b.txt");
    EXPECT_EQ(options->liveScriptPath, "/tmp/live.txt");
    EXPECT_TRUE(parse({})->liveScriptPath.empty());
    EXPECT_TRUE(options->dumpTree);
    EXPECT_EQ(options->portFile, "/tmp/p.json");
    // The settings' flags are kept whole, dashes and name included, and in the order given, while
    // the host's own flags around them are taken out into fields.
    EXPECT_EQ(
        options->settingArguments, (std::vector<std::string> { "--api-host=127.0.0.1:9", "--writable-dir=/tmp/w" }));

    // Parsed apart from "--seconds" above, because a command line with both lengths is refused
    // ("not both" in the table).
    auto frames = parse({ "--frames=120" });
    ASSERT_TRUE(frames);
    EXPECT_EQ(*frames->frames, 120u);

    EXPECT_TRUE(parse({ "--help" })->help);
    EXPECT_TRUE(parse({ "-h" })->help);

    auto pictures = parse({ "--screenshot=start.png", "--screenshot-every=30", "--screenshot-dir=out/shots", "--window",
        "--screen-pictures=out/screens" });
    ASSERT_TRUE(pictures);
    EXPECT_EQ(pictures->screenshotPath, "start.png");
    EXPECT_EQ(pictures->screenshotEvery, 30u);
    EXPECT_EQ(pictures->screenshotDir, "out/shots");
    EXPECT_TRUE(pictures->window);
    EXPECT_EQ(pictures->screenPicturesDir, "out/screens");
    EXPECT_TRUE(parse({})->screenPicturesDir.empty());
    // This folder has a name by default, unlike the one for screen pictures just above, which
    // stays empty until its flag names it.
    EXPECT_EQ(parse({})->screenshotDir, "screenshots");
    EXPECT_FALSE(parse({})->window);
    EXPECT_TRUE(parse({ "--fast" })->fast);
    EXPECT_EQ(parse({ "--random-seed=2002" })->randomSeed, 2002u);
    EXPECT_FALSE(parse({})->randomSeed);
    EXPECT_FALSE(parse({})->fast);
    // Descriptor 3 is the first one after standard input, output and error; the table refuses 1.
    EXPECT_EQ(parse({ "--conducted=3" })->conductedFd, 3);
    EXPECT_TRUE(parse({ "--conducted=3" })->fast) << "a conducted host steps game time";
    EXPECT_FALSE(parse({})->conductedFd);
    EXPECT_TRUE(parse({ "--script-skips-transfers" })->scriptSkipsTransfers);
    // "--fast" is given alone here and in the checks below to show that it does not switch on the
    // other flags.
    EXPECT_FALSE(parse({ "--fast" })->scriptSkipsTransfers);
    EXPECT_TRUE(parse({ "--log-touches" })->logTouches);
    EXPECT_FALSE(parse({ "--fast" })->logTouches);
    EXPECT_TRUE(parse({ "--draw-every-frame" })->drawEveryFrame);
    EXPECT_FALSE(parse({ "--fast" })->drawEveryFrame);
    auto checked = parse({ "--screen-check=host.lobbyRoad", "--screen-check-exceptions=tests/app/table.txt" });
    ASSERT_TRUE(checked);
    EXPECT_TRUE(checked->screenCheck);
    EXPECT_EQ(checked->screenCheckRoad, "host.lobbyRoad");
    EXPECT_EQ(checked->screenCheckExceptions, "tests/app/table.txt");
    // The road's name may be left out but not left empty: the bare flag gives "run", while
    // "--screen-check=" is refused in the table.
    EXPECT_EQ(parse({ "--screen-check" })->screenCheckRoad, "run");
    EXPECT_FALSE(parse({})->screenCheck);

    // The link keeps its own "=" and "&".
    EXPECT_EQ(parse({ "--open-url=drastune-velmora-app://quest?qk=1&rn=a_b&lk=" })->openUrl,
        "drastune-velmora-app://quest?qk=1&rn=a_b&lk=");
    EXPECT_EQ(parse({})->openUrl, "");
}

TEST(HostOptionsTest, TheLastOfARepeatedFlagWins)
{
    // A repeated flag is no error, whether it holds a number or a path; the later value replaces
    // the earlier one.
    auto options = parse({ "--seconds=1", "--seconds=3", "--port-file=a", "--port-file=b" });
    ASSERT_TRUE(options);
    EXPECT_DOUBLE_EQ(*options->seconds, 3);
    EXPECT_EQ(options->portFile, "b");
}

TEST(HostOptionsTest, SettingValuesAreCheckedWhenApplied)
{
    // The settings check their own values later (a short database key is the
    // host's "refusesBadSetting" test); parsing only collects them.
    auto options = parse({ "--database-key=short" });
    ASSERT_TRUE(options);
    EXPECT_EQ(options->settingArguments.size(), 1u);
}

// One row of the table: a command line that must be refused, and a piece of the reason to find.
struct BadArguments {
    std::vector<std::string_view> arguments;
    // Searched for inside the message, not compared with all of it, so a fragment such as "not
    // both" is enough.
    const char* error;
};

// Adds nothing to the base; it ties the row type to the TEST_P below and to the table that
// supplies its rows.
class HostOptionsBadTest : public testing::TestWithParam<BadArguments> { };

TEST_P(HostOptionsBadTest, IsRefusedWithAReason)
{
    std::string error;
    // EXPECT lets the test go on after a failure, so the next line still prints the message that
    // parse left in `error`.
    EXPECT_FALSE(parse(GetParam().arguments, &error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << "error: " << error;
}

// Most flags appear both bare and with a value that is wrong for them. Numbers must be used up to
// their last character ("2s", "1.5" for a count), be finite, and fit: 4294967296 is 2^32, one more
// than 32 unsigned bits hold, and the long "--frames" value is past 64 bits. "--bogus" is an
// unknown flag, but "seconds=2" and "-x" lack the two dashes and are called unexpected arguments.
// A settings flag without a value is refused already here, though a given value is not judged
// until later.
INSTANTIATE_TEST_SUITE_P(Table, HostOptionsBadTest,
    testing::Values(BadArguments { { "--bogus" }, "unknown flag --bogus" },
        BadArguments { { "--screen-check=" }, "--screen-check names its road" },
        BadArguments { { "--screen-check-exceptions=" }, "--screen-check-exceptions needs a file" },
        BadArguments { { "--bogus=1" }, "unknown flag --bogus" },
        BadArguments { { "seconds=2" }, "unexpected argument \"seconds=2\"" },
        BadArguments { { "-x" }, "unexpected argument" },
        BadArguments { { "--seconds" }, "--seconds needs a positive number" },
        BadArguments { { "--seconds=" }, "--seconds needs a positive number" },
        BadArguments { { "--seconds=0" }, "--seconds needs a positive number" },
        BadArguments { { "--seconds=-1" }, "--seconds needs a positive number" },
        BadArguments { { "--seconds=2s" }, "--seconds needs a positive number" },
        BadArguments { { "--seconds=inf" }, "--seconds needs a positive number" },
        BadArguments { { "--seconds=nan" }, "--seconds needs a positive number" },
        BadArguments { { "--frames=0" }, "--frames needs a positive whole number" },
        BadArguments { { "--frames=1.5" }, "--frames needs a positive whole number" },
        BadArguments { { "--frames=-3" }, "--frames needs a positive whole number" },
        BadArguments { { "--frames=99999999999999999999999" }, "--frames needs a positive whole number" },
        BadArguments { { "--frames" }, "--frames needs a positive whole number" },
        BadArguments { { "--seconds=1", "--frames=2" }, "not both" },
        BadArguments { { "--script" }, "--script needs a file" },
        BadArguments { { "--script=" }, "--script needs a file" },
        BadArguments { { "--live-script" }, "--live-script needs a file" },
        BadArguments { { "--live-script=" }, "--live-script needs a file" },
        BadArguments { { "--port-file" }, "--port-file needs a file" },
        BadArguments { { "--dump-tree=yes" }, "--dump-tree takes no value" },
        BadArguments { { "--api-host" }, "--api-host needs a value" },
        BadArguments { { "--screenshot" }, "--screenshot needs a file" },
        BadArguments { { "--screenshot=" }, "--screenshot needs a file" },
        BadArguments { { "--screenshot-every=0" }, "--screenshot-every needs a positive whole number" },
        BadArguments { { "--screenshot-every=1.5" }, "--screenshot-every needs a positive whole number" },
        BadArguments { { "--screenshot-every" }, "--screenshot-every needs a positive whole number" },
        BadArguments { { "--screenshot-dir=" }, "--screenshot-dir needs a folder" },
        BadArguments { { "--screen-pictures" }, "--screen-pictures needs a folder" },
        BadArguments { { "--screen-pictures=" }, "--screen-pictures needs a folder" },
        BadArguments { { "--window=1" }, "--window takes no value" },
        BadArguments { { "--fast=1" }, "--fast takes no value" },
        BadArguments { { "--conducted=1" }, "--conducted needs the conductor's file descriptor" },
        BadArguments { { "--conducted" }, "--conducted needs the conductor's file descriptor" },
        BadArguments { { "--log-touches=1" }, "--log-touches takes no value" },
        BadArguments { { "--script-skips-transfers=1" }, "--script-skips-transfers takes no value" },
        BadArguments { { "--random-seed=0" }, "--random-seed needs a whole number" },
        BadArguments { { "--random-seed=4294967296" }, "--random-seed needs a whole number" },
        BadArguments { { "--random-seed" }, "--random-seed needs a whole number" },
        BadArguments { { "--open-url" }, "--open-url needs a link" },
        BadArguments { { "--open-url=" }, "--open-url needs a link" }));

TEST(HostOptionsTest, UsageNamesTheFlagsAndEverySetting)
{
    std::string usage = host::usageText();
    // A sample, not the full list: a flag missing from this loop is not checked. The last two
    // names come from the settings, not from the host's own flags.
    for (const char* flag : { "--seconds=N", "--frames=N", "--script=PATH", "--live-script=PATH",
             "--screen-pictures=DIR", "--dump-tree", "--script-skips-transfers", "--log-touches", "--port-file=PATH", "--api-host=VALUE", "VELMORA_WRITABLE_DIR" })
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

} // namespace
