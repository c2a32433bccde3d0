#pragma once

#include "core/DeviceClock.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace host {

// The host's end of a conductor: the road script that runs several hosts on
// one game time. The host steps only the frames granted to it, and reports
// when it has stepped them all; the conductor grants the next frame to every
// host together once all have reported, and holds the grants to the clock
// while a host waits on the network. Lines on one file descriptor (a socket
// the conductor owns), apart from the scene log:
//
//   conductor -> host  "grant N T"  the host may step until it has run N
//                                   frames; T is the shared clock (Unix
//                                   seconds) at the host's next frame
//   host -> conductor  "done N W"   N frames run, all granted; W is 1 while a
//                                   wait on the network is open, else 0
//
// The first grant (N = 0) comes before the launch and sets the clock.
//
// Threads: main thread.
class ConductorChannel final {
public:
    explicit ConductorChannel(int fd)
        : m_fd(fd)
    {
    }

    // Waits for the next grant line; false when the conductor is gone, sent
    // a line that is no grant, or the stop flag was set.
    bool readGrant(const std::atomic<bool>* stop);
    // True at once while frames granted are left; else reports the frames
    // run and waits for a grant beyond them.
    bool awaitFrame(std::uint64_t framesRun, bool onTheClock, const std::atomic<bool>* stop);

    std::uint64_t granted() const { return m_granted; }
    // The shared clock at the frame after `framesRun` frames.
    double timeAt(std::uint64_t framesRun) const;
    const std::string& error() const { return m_error; }

private:
    bool readLine(std::string* line, const std::atomic<bool>* stop);

    int m_fd;
    std::uint64_t m_granted { 0 };
    // The clock given with the last grant, and the frame it was given for.
    double m_grantTime { 0 };
    std::uint64_t m_grantFrame { 0 };
    std::string m_pending;
    std::string m_error;
};

// The device's wall clock on the conductor's shared time, so that what the
// game times on the device clock (a guardian battle's count) runs at the
// pace of its frames, alike on every host. Its zone is the system's.
//
// Threads: set on the main thread, read from any.
class ConductedDeviceClock final : public DeviceClock {
public:
    explicit ConductedDeviceClock(double start);

    void set(double seconds) { m_seconds.store(seconds, std::memory_order_release); }

    WallTime now() const override;
    // Microseconds of the shared clock since the start.
    std::int64_t processorTicks() const override;
    LocalTime toLocal(std::int64_t t) const override { return m_zone.toLocal(t); }
    std::int64_t fromLocal(const std::tm& fields) const override { return m_zone.fromLocal(fields); }

private:
    const DeviceClock& m_zone;
    const double m_start;
    std::atomic<double> m_seconds;
};

} // namespace host
