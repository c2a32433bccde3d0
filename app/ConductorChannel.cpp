/*
 * Talks a line protocol over one descriptor to step a host in lockstep with its conductor. When
 * the granted frames are used up, awaitFrame writes a "done" report and blocks in readGrant, which
 * takes a line from readLine and parses it. The accepted count, its clock and the frame it belongs
 * to stay in the object, and timeAt extrapolates from them. A failed wait returns false and leaves
 * its reason in m_error. ConductedDeviceClock is separate: it turns a seconds value stored from
 * outside into wall time and ticks.
 */
#include "app/ConductorChannel.h"

#include "app/FrameLoop.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace host {
namespace {

// How often a wait for a grant looks at the stop flag.
constexpr int kStopPollMilliseconds = 100;
// A grant line is short; a longer one is no grant.
constexpr std::size_t kMaxLine = 256;

bool writeAll(int fd, const std::string& text)
{
    // A stream may take part of the text at once, so the loop goes on from the first unsent byte.
    std::size_t sent = 0;
    while (sent < text.size()) {
        // A conductor gone is an error to report, not a SIGPIPE that ends the host.
        ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        // send works on sockets alone; a pipe or a file answers ENOTSOCK and takes the same bytes
        // through write.
        if (n < 0 && errno == ENOTSOCK)
            n = ::write(fd, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR)
            continue;
        // The conductor may hand over a non-blocking socket.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Polling for room avoids spinning on a full buffer. Its result is not needed, since
            // the next send tells whether the descriptor is usable.
            pollfd writable { fd, POLLOUT, 0 };
            ::poll(&writable, 1, kStopPollMilliseconds);
            continue;
        }
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

// Bytes after the newline stay in m_pending, so two lines that arrive in one read are served by
// two calls, the second without touching the descriptor.
bool ConductorChannel::readLine(std::string* line, const std::atomic<bool>* stop)
{
    for (;;) {
        const std::size_t end = m_pending.find('\n');
        if (end != std::string::npos) {
            *line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return true;
        }
        // Reached when no newline is buffered. At most 256 bytes pass this check and one read adds
        // up to 256 more, so m_pending stays within 512.
        if (m_pending.size() > kMaxLine) {
            m_error = "the conductor sent a line too long to be a grant";
            return false;
        }
        if (stop && stop->load()) {
            m_error = "stopped";
            return false;
        }
        pollfd waiting { m_fd, POLLIN, 0 };
        const int ready = ::poll(&waiting, 1, kStopPollMilliseconds);
        if (ready < 0 && errno != EINTR) {
            m_error = "the conductor's channel failed";
            return false;
        }
        // A timeout or an interrupted poll goes round again, which is how the stop flag gets
        // looked at during a long wait.
        if (ready <= 0)
            continue;
        char buffer[kMaxLine];
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n <= 0) {
            m_error = "the conductor closed its channel";
            return false;
        }
        m_pending.append(buffer, static_cast<std::size_t>(n));
    }
}

bool ConductorChannel::readGrant(const std::atomic<bool>* stop)
{
    std::string line;
    if (!readLine(&line, stop))
        return false;
    // "grant N T": a count that does not go back, and a finite clock.
    std::uint64_t frames = 0;
    double time = 0;
    const char* p = line.data();
    const char* end = line.data() + line.size();
    bool good = line.starts_with("grant ");
    if (good) {
        p += 6;
        auto counted = std::from_chars(p, end, frames);
        // For "grant 12 0.5" the count stops at the space and the time must then end exactly at
        // the line's end, so trailing characters spoil the grant. from_chars also accepts "inf"
        // and "nan", hence the isfinite test.
        good = counted.ec == std::errc() && counted.ptr < end && *counted.ptr == ' ';
        if (good) {
            auto timed = std::from_chars(counted.ptr + 1, end, time);
            good = timed.ec == std::errc() && timed.ptr == end && std::isfinite(time) && frames >= m_granted;
        }
    }
    if (!good) {
        m_error = "the conductor sent \"" + line + "\", no grant";
        return false;
    }
    // Stored only once the whole line has passed, so a bad line leaves the previous grant in
    // force.
    m_granted = frames;
    m_grantTime = time;
    return true;
}

bool ConductorChannel::awaitFrame(std::uint64_t framesRun, bool onTheClock, const std::atomic<bool>* stop)
{
    // With 3 granted, framesRun 2 returns here; framesRun 3 reports "done 3" and needs a grant of
    // at least 4.
    if (framesRun < m_granted)
        return true;
    char report[64];
    std::snprintf(report, sizeof report, "done %" PRIu64 " %d\n", framesRun, onTheClock ? 1 : 0);
    if (!writeAll(m_fd, report)) {
        m_error = "the conductor's channel is closed";
        return false;
    }
    // A grant repeating the old count is valid and updates the clock, but does not end the wait.
    while (m_granted <= framesRun) {
        if (!readGrant(stop))
            return false;
        m_grantFrame = framesRun;
    }
    return true;
}

double ConductorChannel::timeAt(std::uint64_t framesRun) const
{
    // The comparison also keeps the unsigned subtraction from wrapping. With time 100 granted at
    // frame 10, frame 12 gives 100 + 2/60.
    const double ahead = framesRun > m_grantFrame ? static_cast<double>(framesRun - m_grantFrame) : 0;
    return m_grantTime + ahead * FrameLoop::kInterval;
}

ConductedDeviceClock::ConductedDeviceClock(double start)
    : m_zone(DeviceClock::get())
    , m_start(start)
    , m_seconds(start)
{
}

DeviceClock::WallTime ConductedDeviceClock::now() const
{
    const double seconds = m_seconds.load(std::memory_order_acquire);
    // floor rather than truncation keeps the microseconds non-negative before 1970: -0.25 becomes
    // second -1 and 750000. The clamp below covers a fraction that rounds up to 1.0, as a tiny
    // negative value does.
    const double whole = std::floor(seconds);
    const auto micro = static_cast<std::int32_t>((seconds - whole) * 1e6);
    return { static_cast<std::int64_t>(whole), std::min(micro, 999999) };
}

std::int64_t ConductedDeviceClock::processorTicks() const
{
    const double since = m_seconds.load(std::memory_order_acquire) - m_start;
    return static_cast<std::int64_t>(since * static_cast<double>(kProcessorTicksPerSecond));
}

} // namespace host
