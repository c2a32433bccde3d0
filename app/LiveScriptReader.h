#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Follows a script file that another program appends to while the host runs
// (a test's orchestrator sending taps when it sees a scene in the log).
//
// Each poll costs one stat while nothing changed. New complete lines come out
// numbered as lines of the file; a line without its newline yet waits. One
// poll reads at most kMaxPollBytes, so a huge file cannot stall a frame; the
// rest comes in later polls. The file need not exist at the start.
//
// The file can change under it, and each such change is one problem:
// - it shrinks: following goes on from its new end (lines that began before
//   it are counted, not read again);
// - it vanishes, or another file takes its name: the file then there is new,
//   and is read from its first line;
// - a line longer than kMaxPollBytes is skipped.
//
// Threads: main thread.
class LiveScriptReader final {
public:
    struct Line {
        std::size_t number { 0 };
        std::string text;
    };
    struct Poll {
        std::vector<Line> lines;
        // "PATH: what happened" or "PATH:N: what happened", one line each.
        std::vector<std::string> problems;
        // Lines among the problems that were skipped (too long).
        std::size_t skippedLines { 0 };
    };

    static constexpr std::size_t kMaxPollBytes = 64 * 1024;

    explicit LiveScriptReader(std::string path);

    Poll poll();

    const std::string& path() const { return m_path; }

private:
    // Forgets what was read: the next file there is read from its start,
    // lines before `skipUntil` counted but not read.
    void restart(std::uint64_t skipUntil);
    void readNew(std::uint64_t size, Poll& poll);

    std::string m_path;
    bool m_seen { false };
    bool m_gone { false };
    bool m_notAFile { false };
    bool m_unreadable { false };
    std::uint64_t m_device { 0 };
    std::uint64_t m_inode { 0 };
    // The size at the last poll, and the end of the last complete line read.
    std::uint64_t m_size { 0 };
    std::uint64_t m_offset { 0 };
    std::uint64_t m_skipUntil { 0 };
    std::size_t m_lineNumber { 0 };
    // Inside a line too long to read, until its newline.
    bool m_discarding { false };
};

} // namespace host
