/*
 * Prints commands for repeating the failures of a sharded test run. The seed is noted when an
 * iteration starts, and at the program's end the listener walks all suites and prints a hint for
 * each failed test, with a separate line for failures outside the tests. Without a shard name, or
 * when everything passed, it prints nothing.
 */
#include "support/ShardReport.h"

#include "support/TempDir.h"

#include <cstdio>
#include <string_view>
#include <utility>

namespace support {

ShardReport::ShardReport(std::string shard, std::string program)
    : m_shard(std::move(shard))
    , m_program(std::move(program))
{
}

// Anchors the text and escapes regex characters: Suite.Case becomes ^Suite\.Case$, which no longer
// matches Suite.Case2.
std::string ShardReport::exactRegex(const std::string& text)
{
    std::string regex = "^";
    for (char c : text) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
            regex += '\\';
        regex += c;
    }
    return regex + "$";
}

// ctest takes the names as regexes, so they are escaped for -R, while the gtest filter gets the
// plain test name.
std::string ShardReport::hintFor(const std::string& shard, const std::string& program, const std::string& test,
    int seed)
{
    const std::string build = binaryDir();
    return "[ ALONE    ] " + test + ": ctest --test-dir " + build + " -R '" + exactRegex(test)
        + "' --output-on-failure\n" + "[ ALONE    ]   or: cd " + build + "/tests && " + program
        + " --gtest_filter='" + test + "'\n" + "[ ALONE    ]   this shard again in its order: GTEST_RANDOM_SEED="
        + std::to_string(seed) + " ctest --test-dir " + build + " -R '" + exactRegex(shard)
        + "' --output-on-failure\n";
}

void ShardReport::OnTestIterationStart(const testing::UnitTest& unitTest, int)
{
    m_seed = unitTest.random_seed();
}

void ShardReport::OnTestProgramEnd(const testing::UnitTest& unitTest)
{
    if (m_shard.empty() || unitTest.Passed())
        return;
    for (int i = 0; i < unitTest.total_test_suite_count(); ++i) {
        const testing::TestSuite* suite = unitTest.GetTestSuite(i);
        for (int j = 0; j < suite->total_test_count(); ++j) {
            const testing::TestInfo* info = suite->GetTestInfo(j);
            // Tests left out by the filter or belonging to another shard have should_run() false.
            if (!info->should_run() || !info->result()->Failed())
                continue;
            const std::string name = std::string(suite->name()) + "." + info->name();
            std::fputs(hintFor(m_shard, m_program, name, m_seed).c_str(), stdout);
        }
    }
    // Leaks and failures outside a test fail the shard without naming one.
    if (unitTest.ad_hoc_test_result().Failed())
        std::printf("[ ALONE    ] the shard failed outside its tests (see above); again in its order: "
                    "GTEST_RANDOM_SEED=%d ctest --test-dir %s -R '%s' --output-on-failure\n",
            m_seed, binaryDir().c_str(), exactRegex(m_shard).c_str());
    // Output mixes fputs and printf on stdout, which may be buffered when it is not a terminal;
    // the flush pushes all of it out.
    std::fflush(stdout);
}

} // namespace support
