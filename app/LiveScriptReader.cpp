/*
 * Follows a growing file by its size and identity. poll() compares a fresh stat with the values of
 * the last poll, calls restart() when the file is no longer the one it knew, and lets readNew()
 * take the bytes past m_offset. That offset only moves over whole lines or over parts of a line
 * too long to read, so an unfinished last line is read again by later polls until its newline is
 * there.
 */
#include "app/LiveScriptReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace host {

LiveScriptReader::LiveScriptReader(std::string path)
    : m_path(std::move(path))
{
}

// The offset goes back to 0 even when old lines are to be skipped, because they must be read to be
// counted. After a shrink from 100 to 40 bytes, restart(40) makes lines that begin at bytes 0 to
// 39 only raise the number, and a line beginning at byte 40 comes out.
void LiveScriptReader::restart(std::uint64_t skipUntil)
{
    m_size = 0;
    m_offset = 0;
    m_skipUntil = skipUntil;
    m_lineNumber = 0;
    m_discarding = false;
}

LiveScriptReader::Poll LiveScriptReader::poll()
{
    Poll poll;
    struct stat info { };
    const bool present = ::stat(m_path.c_str(), &info) == 0;
    if (!present || !S_ISREG(info.st_mode)) {
        // The flags still hold the last poll's state here, so a lasting condition is told once.
        if (present && !m_notAFile)
            poll.problems.push_back(m_path + ": the live script is not a file");
        else if (!present && m_seen && !m_gone)
            poll.problems.push_back(m_path + ": the live script is gone; a new one is read from its first line");
        m_notAFile = present;
        // A file that never existed is not gone, only awaited.
        m_gone = m_seen;
        restart(0);
        return poll;
    }
    m_notAFile = false;
    const auto device = static_cast<std::uint64_t>(info.st_dev);
    const auto inode = static_cast<std::uint64_t>(info.st_ino);
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (m_seen && !m_gone && (device != m_device || inode != m_inode)) {
        poll.problems.push_back(m_path + ": another file took the live script's name; it is read from its first line");
        restart(0);
    } else if (size < m_size) {
        poll.problems.push_back(m_path + ": the live script shrank from " + std::to_string(m_size) + " to "
            + std::to_string(size) + " bytes; following it from its new end");
        restart(size);
    }
    m_seen = true;
    m_gone = false;
    m_device = device;
    m_inode = inode;
    m_size = size;
    if (size > m_offset)
        readNew(size, poll);
    return poll;
}

void LiveScriptReader::readNew(std::uint64_t size, Poll& poll)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(m_path.c_str(), "rb"), &std::fclose);
    // Gone since the stat: the next poll says so.
    if (!file && errno == ENOENT)
        return;
    // Bounded before the cast, so the chunk never exceeds kMaxPollBytes.
    std::string chunk(static_cast<std::size_t>(std::min<std::uint64_t>(size - m_offset, kMaxPollBytes)), '\0');
    if (!file || std::fseek(file.get(), static_cast<long>(m_offset), SEEK_SET) != 0) {
        if (!m_unreadable)
            poll.problems.push_back(m_path + ": cannot read the live script (" + std::strerror(errno) + ")");
        m_unreadable = true;
        return;
    }
    m_unreadable = false;
    // Fewer bytes when it shrank since the stat; the next poll sees that.
    chunk.resize(std::fread(chunk.data(), 1, chunk.size(), file.get()));

    std::size_t start = 0;
    for (std::size_t newline; (newline = chunk.find('\n', start)) != std::string::npos; start = newline + 1) {
        if (m_discarding) {
            // The rest of a line already counted and reported.
            m_discarding = false;
            continue;
        }
        ++m_lineNumber;
        if (m_offset + start >= m_skipUntil)
            poll.lines.push_back({ m_lineNumber, chunk.substr(start, newline - start) });
    }
    // With start above 0 a partial line at the chunk's end is no problem: the next poll begins at
    // it.
    if (start == 0 && (m_discarding || chunk.size() == kMaxPollBytes)) {
        // No newline in a whole poll's bytes: the line cannot be read whole.
        if (!m_discarding) {
            ++m_lineNumber;
            if (m_offset >= m_skipUntil) {
                ++poll.skippedLines;
                poll.problems.push_back(m_path + ":" + std::to_string(m_lineNumber) + ": the line is longer than "
                    + std::to_string(kMaxPollBytes) + " bytes; skipped");
            }
            m_discarding = true;
        }
        start = chunk.size();
    }
    m_offset += start;
}

} // namespace host
