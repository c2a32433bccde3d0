#pragma once

#include <gtest/gtest.h>

#include <string>

namespace support {

// In a ctest shard (a test program run whole, a share of its tests, shuffled),
// the end of the run names every failing test with the commands that run it
// alone and that run the shard again in the same order. VELMORA_CTEST_SHARD
// holds the shard's ctest name; without it the listener stays silent.
class ShardReport final : public testing::EmptyTestEventListener {
public:
    ShardReport(std::string shard, std::string program);
    void OnTestIterationStart(const testing::UnitTest& unitTest, int iteration) override;
    void OnTestProgramEnd(const testing::UnitTest& unitTest) override;

    // What OnTestProgramEnd prints for one failing test.
    static std::string hintFor(const std::string& shard, const std::string& program, const std::string& test,
        int seed);
    // `text` as a ctest regex that matches it alone.
    static std::string exactRegex(const std::string& text);

private:
    std::string m_shard;
    std::string m_program;
    // The seed of the run's order: gtest moves on to the next one at the run's end.
    int m_seed { 0 };
};

} // namespace support
