// A failing test's folders, the stand-in server's log and the failing run's
// report are kept aside, the newest few; a passing test keeps nothing. The
// tests that fail on purpose run only as children of the checks below.

#include "support/ChildProcess.h"
#include "support/ConnectServerFixture.h"
#include "support/TempDir.h"
#include "support/WritableDir.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Only the variable's presence counts, not its value. runChild sets it, so in an ordinary run the
// child tests skip themselves.
bool asChild() { return std::getenv("VELMORA_FAILING_ON_PURPOSE") != nullptr; }

// Leaves one file in the test's temporary folder and one in the writable directory, because the
// keeper gathers the two separately: the first is moved, the second copied at the test's end.
void leaveMarks(const support::TempDir& own)
{
    std::ofstream(own.path() + "mark.txt") << "own folder";
    std::ofstream(support::writablePath() + "mark.txt") << "writable folder";
}

TEST(FailedRunKeeperChild, failsOnPurpose)
{
    if (!asChild())
        GTEST_SKIP() << "runs as a child of FailedRunKeeperTest";
    support::TempDir own("own");
    leaveMarks(own);
    // The failure is recorded while `own` still exists: its folder can be kept only if gtest
    // already counts the running test as failed when keepIfFailing is asked.
    ADD_FAILURE() << "failing on purpose";
}

// Leaves the same marks as the failing test, so only the result differs between the two.
TEST(FailedRunKeeperChild, passes)
{
    if (!asChild())
        GTEST_SKIP() << "runs as a child of FailedRunKeeperTest";
    support::TempDir own("own");
    leaveMarks(own);
}

// A class of its own gives these tests their own suite name, under which the suite's kept folder
// is looked up below.
class FailedRunKeeperServerChild : public coretest::ConnectServerFixture { };

TEST_F(FailedRunKeeperServerChild, failsOnPurposeAfterARequest)
{
    if (!asChild())
        GTEST_SKIP() << "runs as a child of FailedRunKeeperTest";
    CURL* handle = curl_easy_init();
    ASSERT_NE(handle, nullptr);
    // The script name serves as a marker that the parent test searches for in the kept server log.
    const std::string url = server().apiHttpBaseUrl() + "kept_run_probe.php";
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, 20000L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Drops the body. Returning the full byte count tells libcurl that all was taken; a smaller
    // one would abort the transfer. The plus sign turns the lambda into the plain function pointer
    // that a variadic call needs.
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, +[](char*, std::size_t size, std::size_t count, void*) {
        return size * count;
    });
    const CURLcode result = curl_easy_perform(handle);
    // Freed before the assertion, which would return from the test on failure.
    curl_easy_cleanup(handle);
    ASSERT_EQ(result, CURLE_OK);
    ADD_FAILURE() << "failing on purpose";
}

std::string selfPath() { return fs::read_symlink("/proc/self/exe").string(); }

// Runs this program's test as a child keeping its runs under `base`; its exit status.
int runChild(const std::string& base, const std::string& test)
{
    // `base` must end with a slash. The report's stem, "child", becomes the name its kept runs are
    // filed under. One shard with index 0 replaces any sharding inherited from the parent's
    // environment, which could otherwise leave out the single test chosen by the filter.
    support::ChildProcess child({ selfPath(), "--gtest_filter=" + test },
        { "VELMORA_FAILING_ON_PURPOSE=1", "VELMORA_KEEP_FAILED_RUNS_IN=" + base,
            "GTEST_OUTPUT=xml:" + base + "reports/child.xml", "GTEST_TOTAL_SHARDS=1", "GTEST_SHARD_INDEX=0",
            "VELMORA_CTEST_SHARD=" });
    // Output is read and dropped until readLine gives nothing, and only then is the exit status
    // collected; -1 stands for none within the limit.
    while (child.readLine(std::chrono::seconds(120))) {
    }
    return child.wait(std::chrono::seconds(60)).value_or(-1);
}

// A folder that does not exist gives an empty list rather than an exception, so the checks can use
// it to show that nothing was kept.
std::vector<fs::path> runsOf(const std::string& base, const std::string& name)
{
    std::vector<fs::path> runs;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(base + "failed-runs/gtest." + name, ignored))
        runs.push_back(entry.path());
    return runs;
}

// The one folder below `dir` whose name starts so; empty if not exactly one.
fs::path onlyFolder(const fs::path& dir, const std::string& prefix)
{
    // Temporary folders are known here only by the start of their names, so a prefix is matched.
    // Unlike runsOf, a missing `dir` throws.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(entry.path());
    }
    return found.size() == 1 ? found.front() : fs::path();
}

TEST(FailedRunKeeperTest, aFailingTestsFoldersAndReportAreKeptTheNewestFew)
{
    support::TempDir base("kept-runs");
    // One more than the three runs kept per name, so the keeper has to prune.
    constexpr int kRuns = 4;
    for (int i = 0; i < kRuns; ++i)
        ASSERT_NE(runChild(base.path(), "FailedRunKeeperChild.failsOnPurpose"), 0);

    // The roads' keeper's bound of runs per name.
    const std::vector<fs::path> runs = runsOf(base.path(), "FailedRunKeeperChild.failsOnPurpose");
    EXPECT_EQ(runs.size(), 3u);
    for (const fs::path& run : runs) {
        SCOPED_TRACE(run.string());
        EXPECT_EQ(support::readFile((run / "writable" / "mark.txt").string()), "writable folder");
        const fs::path own = onlyFolder(run, "velmora-own-");
        ASSERT_FALSE(own.empty());
        EXPECT_EQ(support::readFile((own / "mark.txt").string()), "own folder");
        EXPECT_NE(support::readFile((run / "failure.txt").string()).find("failing on purpose"), std::string::npos);
    }
    const std::vector<fs::path> reports = runsOf(base.path(), "child");
    EXPECT_EQ(reports.size(), 3u);
    for (const fs::path& run : reports)
        EXPECT_NE(support::readFile((run / "report.xml").string()).find("failsOnPurpose"), std::string::npos);

    // A passing run keeps nothing more and leaves no gathering folder behind.
    ASSERT_EQ(runChild(base.path(), "FailedRunKeeperChild.passes"), 0);
    EXPECT_TRUE(runsOf(base.path(), "FailedRunKeeperChild.passes").empty());
    EXPECT_EQ(runsOf(base.path(), "child").size(), 3u);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(base.path()))
        left.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, and the comparison below needs one.
    std::sort(left.begin(), left.end());
    // Gathering folders are made directly under the base, so one left behind would appear here as
    // a further name. "reports" comes from the child's own XML output.
    EXPECT_EQ(left, (std::vector<std::string> { "failed-runs", "reports" }));
}

TEST(FailedRunKeeperTest, aFailingServerTestKeepsTheServersLogAndItsSuiteTheServersFolder)
{
    support::TempDir base("kept-runs");
    ASSERT_NE(runChild(base.path(), "FailedRunKeeperServerChild.failsOnPurposeAfterARequest"), 0);

    const std::vector<fs::path> runs = runsOf(base.path(), "FailedRunKeeperServerChild.failsOnPurposeAfterARequest");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NE(support::readFile((runs.front() / "devserver-log.json").string()).find("kept_run_probe.php"),
        std::string::npos);
    // The server's folder is expected under the suite's name, not the test's, as the fixture's
    // server outlasts the single test.
    const std::vector<fs::path> suite = runsOf(base.path(), "FailedRunKeeperServerChild");
    ASSERT_EQ(suite.size(), 1u);
    const fs::path server = onlyFolder(suite.front(), "velmora-devserver-");
    ASSERT_FALSE(server.empty());
    // DevServer passes "state" in its temporary directory as the server's state directory, so this
    // file shows that the contents were kept along with the folder.
    EXPECT_TRUE(fs::exists(server / "state" / "download_index.json"));
}

} // namespace
