/*
 * Pins the text of the battle log's lines and the way they reach the file. The describe functions
 * turn one event into a string, and an open writer appends such strings, with "# " put before a
 * note. Creating a writer keeps what the file already holds and gives null if it cannot be opened.
 */
#include "guardian_battle/engine/GuardianBattleLogWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using Log = GuardianBattleLogWriter;

// The road compares these lines between clients: their text is the contract.
TEST(GuardianBattleLogWriterTest, linesNameTheCountActorSkillTargetsAndChange)
{
    // The count may be below zero, and a skill without targets still ends in "targets=", so a line
    // keeps its fields.
    const struct {
        std::string line;
        const char* want;
    } cases[] = {
        { Log::describeSkillRun(58, 7, 2, 3, { 3, 4 }), "t=58 skill run=7 actor=2 skill=3 targets=3,4" },
        { Log::describeSkillRun(-2, 1, 1, 0, {}), "t=-2 skill run=1 actor=1 skill=0 targets=" },
        { Log::describeHp(40, 3, 0, -812, 9), "t=40 hp entry=3 hp=0 change=-812 run=9" },
        { Log::describeHp(40, 1, 950, 120, 0), "t=40 hp entry=1 hp=950 change=120 run=0" },
        { Log::describeTagSkill(12, 2, 31), "t=12 tag skill group=2 run=31" },
        { Log::describeResult(0, 1), "t=0 result flg=1" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.line, c.want);
}

TEST(GuardianBattleLogWriterTest, appendsEachLineAtOnceAndAnUnopenableFileGivesNone)
{
    const std::filesystem::path path
        = std::filesystem::temp_directory_path() / ("gb_log_" + std::to_string(::getpid()) + ".log");
    std::filesystem::remove(path);
    {
        // This stream is a temporary and closes at the end of the statement, so its text is in the
        // file before the writer opens it.
        std::ofstream(path) << "earlier battle\n";
        const std::unique_ptr<Log> log = Log::create(path.string());
        ASSERT_TRUE(log);
        log->writeNote("host from here");
        log->writeLine(Log::describeResult(3, 2));
        // Readable before the writer closes: a killed process keeps it.
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        EXPECT_EQ(text.str(), "earlier battle\n# host from here\nt=3 result flg=2\n");
    }
    std::filesystem::remove(path);
    EXPECT_FALSE(Log::create((std::filesystem::temp_directory_path() / "no-such-dir" / "x.log").string()));
}

} // namespace
