/*
 * Drives the live script reader against a real file in a temporary directory, changing the file
 * between polls and checking which lines, line numbers and problems each poll gives. The reader
 * keeps its place from one poll to the next, so the order of file changes and polls within a test
 * is part of what is tested. The cases run from plain appending, through truncation, removal and
 * replacement, to more data than one poll may return.
 */
#include "app/LiveScriptReader.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using host::LiveScriptReader;

class LiveScriptReaderTest : public testing::Test {
protected:
    // The stream is a temporary, so it is flushed and closed before the next statement polls.
    // Append mode also creates the file when it is missing.
    void append(const std::string& text) { std::ofstream(m_path, std::ios::binary | std::ios::app) << text; }
    // Truncation keeps the same file under the name, which the reader reports as shrinking rather
    // than as a replacement.
    void rewrite(const std::string& text) { std::ofstream(m_path, std::ios::binary | std::ios::trunc) << text; }
    // The lines of one poll as "N:TEXT"; its problems in m_problems.
    std::vector<std::string> poll()
    {
        LiveScriptReader::Poll poll = m_reader.poll();
        // Replaced on each poll, not gathered, so a check sees the latest poll's problems alone.
        m_problems = std::move(poll.problems);
        m_skipped = poll.skippedLines;
        std::vector<std::string> lines;
        for (const auto& line : poll.lines)
            lines.push_back(std::to_string(line.number) + ":" + line.text);
        return lines;
    }
    using Lines = std::vector<std::string>;

    // Declaration order matters: the path is built from the directory, and the reader from the
    // path.
    support::TempDir m_dir { "live" };
    std::string m_path { m_dir.path() + "live.txt" };
    LiveScriptReader m_reader { m_path };
    std::vector<std::string> m_problems;
    std::size_t m_skipped { 0 };
};

TEST_F(LiveScriptReaderTest, ReadsCompleteLinesAsTheyAreAppended)
{
    // Nothing has created the file yet; a script that has not appeared is no problem.
    EXPECT_EQ(poll(), Lines {});
    EXPECT_TRUE(m_problems.empty());
    append("0 tap 1 2\n\n1 ke");
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(poll(), (Lines { "1:0 tap 1 2", "2:" }));
    // The line without its newline waits for it.
    EXPECT_EQ(poll(), Lines {});
    append("y back\r\n2 shot a");
    // Only "\n" ends a line; the "\r" stays in the text.
    EXPECT_EQ(poll(), Lines { "3:1 key back\r" });
    append("\n");
    EXPECT_EQ(poll(), Lines { "4:2 shot a" });
    EXPECT_TRUE(m_problems.empty());
}

TEST_F(LiveScriptReaderTest, AShrunkFileIsFollowedFromItsNewEnd)
{
    append("a\nb\nc\n");
    EXPECT_EQ(poll().size(), 3u);
    // Rewritten shorter: what is there now came before the new end.
    rewrite("x\ny");
    EXPECT_EQ(poll(), Lines {});
    EXPECT_EQ(m_problems,
        std::vector<std::string> {
            m_path + ": the live script shrank from 6 to 3 bytes; following it from its new end" });
    append("z\nw\n");
    EXPECT_EQ(poll(), Lines { "3:w" });
    EXPECT_TRUE(m_problems.empty());
    rewrite("");
    EXPECT_EQ(poll(), Lines {});
    EXPECT_EQ(m_problems.size(), 1u);
    append("v\n");
    // An empty file's end is also the start of a line, so here the first line appended is read
    // whole.
    EXPECT_EQ(poll(), Lines { "1:v" });
}

TEST_F(LiveScriptReaderTest, AFileThatVanishesOrIsReplacedIsReadAgainFromItsStart)
{
    append("a\nb\n");
    EXPECT_EQ(poll().size(), 2u);
    std::filesystem::remove(m_path);
    EXPECT_EQ(poll(), Lines {});
    EXPECT_EQ(m_problems,
        std::vector<std::string> { m_path + ": the live script is gone; a new one is read from its first line" });
    // Said once, not every frame.
    EXPECT_EQ(poll(), Lines {});
    EXPECT_TRUE(m_problems.empty());
    append("c\n");
    EXPECT_EQ(poll(), Lines { "1:c" });

    // Another file moved onto the name, longer than the old one.
    std::ofstream(m_dir.path() + "next.txt") << "d\ne\nf\n";
    // The new file has 6 bytes against the old one's 2, so size alone could not show the change.
    std::filesystem::rename(m_dir.path() + "next.txt", m_path);
    EXPECT_EQ(poll(), (Lines { "1:d", "2:e", "3:f" }));
    EXPECT_EQ(m_problems.size(), 1u);
    EXPECT_NE(m_problems[0].find("another file took the live script's name"), std::string::npos) << m_problems[0];

    std::filesystem::remove(m_path);
    std::filesystem::create_directory(m_path);
    EXPECT_EQ(poll(), Lines {});
    EXPECT_EQ(m_problems, std::vector<std::string> { m_path + ": the live script is not a file" });
    EXPECT_EQ(poll(), Lines {});
    EXPECT_TRUE(m_problems.empty());
}

TEST_F(LiveScriptReaderTest, OnePollReadsABoundedAmountAndSkipsOverlongLines)
{
    // Over three polls' worth of short lines, then one line no poll can hold.
    std::string lines;
    std::size_t count = 0;
    while (lines.size() < 3 * LiveScriptReader::kMaxPollBytes)
        lines += "0 key " + std::to_string(++count) + "\n";
    append(lines + std::string(LiveScriptReader::kMaxPollBytes + 10, 'x') + "\n0 key back\n");

    std::vector<std::string> seen;
    std::vector<std::string> problems;
    std::size_t skipped = 0;
    // A fixed number of rounds, since a poll without lines need not mean the end. The data is a
    // little over four polls' worth.
    for (int i = 0; i < 10; ++i) {
        auto polled = poll();
        std::size_t bytes = 0;
        // Counts the text after the first colon plus its newline: "1:0 key 1" gives 9 - 1 - 1 + 1
        // = 8.
        for (const auto& line : polled)
            bytes += line.size() - line.find(':') - 1 + 1;
        EXPECT_LE(bytes, LiveScriptReader::kMaxPollBytes);
        seen.insert(seen.end(), polled.begin(), polled.end());
        problems.insert(problems.end(), m_problems.begin(), m_problems.end());
        skipped += m_skipped;
    }
    // The overlong line yields no entry but still uses up number count + 1, so the last line is
    // count + 2.
    ASSERT_EQ(seen.size(), count + 1);
    EXPECT_EQ(seen[0], "1:0 key 1");
    EXPECT_EQ(seen[count - 1], std::to_string(count) + ":0 key " + std::to_string(count));
    EXPECT_EQ(seen[count], std::to_string(count + 2) + ":0 key back");
    EXPECT_EQ(skipped, 1u);
    EXPECT_EQ(problems,
        std::vector<std::string> {
            m_path + ":" + std::to_string(count + 1) + ": the line is longer than 65536 bytes; skipped" });
}

} // namespace
