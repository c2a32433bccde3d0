/*
 * Drives the director frame by frame until a reason to end appears. run resets the counters and
 * either follows a wall-clock schedule or hands over to runFast, which advances game time by a
 * fixed interval. Both ask stopBeforeFrame ahead of a frame and pass through step, which wraps the
 * director's main loop in the hooks.
 */
#include "app/FrameLoop.h"

#include "engine/Director.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace host {

FrameLoop::FrameLoop(engine::Director& director)
    : m_director(director)
    , m_clock([] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); })
    , m_sleep([](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); })
{
}

std::optional<FrameLoop::StopReason> FrameLoop::stopBeforeFrame(const Length& length) const
{
    // The order decides which reason is reported when several hold at once: a stop signal comes
    // before the rest.
    if (m_stop && m_stop->load())
        return StopReason::Stopped;
    if (m_closeRequested)
        return StopReason::WindowClosed;
    if (m_director.isEnded())
        return StopReason::DirectorEnded;
    if (length.frames && m_frames >= *length.frames)
        return StopReason::Length;
    if (m_lengthReached && m_lengthReached())
        return StopReason::Length;
    return std::nullopt;
}

void FrameLoop::step(double elapsed, double dt)
{
    m_elapsed = elapsed;
    if (m_beforeFrame)
        m_beforeFrame(m_elapsed);
    m_director.mainLoop(static_cast<float>(dt));
    // Counted after the main loop, so beforeFrame sees the number of finished frames and
    // afterFrame sees this one included.
    ++m_frames;
    if (m_afterFrame)
        m_afterFrame(m_elapsed);
}

FrameLoop::StopReason FrameLoop::runFast(const Length& length)
{
    const double start = m_clock();
    double previous = start;
    m_framesOnTheClock = 0;
    for (;;) {
        m_wallSeconds = m_clock() - start;
        if (auto reason = stopBeforeFrame(length))
            return *reason;
        // Computed from the frame count instead of summed, so rounding errors do not build up.
        // With a limit of 1 second, frame 60 lands on 1.0 and runs while frame 61 ends the run;
        // the small tolerance absorbs rounding.
        const double gameTime = static_cast<double>(m_frames + 1) * kInterval;
        if (length.seconds && gameTime > *length.seconds + 1e-9)
            return StopReason::Length;
        double now = m_clock();
        const bool onTheClock = m_realTimeWhile && m_realTimeWhile();
        if (onTheClock)
            ++m_framesOnTheClock;
        if (m_grant) {
            // A refused grant may come from the stop flag interrupting the wait, so the flag is
            // read again to report the right reason.
            if (!m_grant(onTheClock))
                return m_stop && m_stop->load() ? StopReason::Stopped : StopReason::ConductorEnded;
        } else if (onTheClock) {
            if (now < previous + kInterval) {
                m_sleep(previous + kInterval - now);
                // The max keeps time from going backwards if a supplied clock does not advance
                // through the sleep.
                now = std::max(m_clock(), now);
                if (m_stop && m_stop->load())
                    return StopReason::Stopped;
            }
        }
        previous = now;
        step(gameTime, kInterval);
    }
}

FrameLoop::StopReason FrameLoop::run(const Length& length)
{
    m_frames = 0;
    m_elapsed = 0;
    if (m_fast)
        return runFast(length);
    const double start = m_clock();
    double scheduleStart = start;
    std::uint64_t scheduleFrame = 0;
    double previous = start;

    for (;;) {
        if (auto reason = stopBeforeFrame(length))
            return *reason;

        // Due times are multiples from the schedule's start, so a sleep that overshoots does not
        // shift later frames.
        double due = scheduleStart + static_cast<double>(scheduleFrame + 1) * kInterval;
        if (length.seconds && due - start > *length.seconds + 1e-9)
            return StopReason::Length;
        double now = m_clock();
        if (now < due) {
            m_sleep(due - now);
            now = std::max(m_clock(), now);
        } else if (now - due > kMaxLateFrames * kInterval) {
            // This frame becomes the first of a new schedule.
            scheduleStart = now - kInterval;
            // With the start set one interval back and the count at zero, this frame counts as due
            // now and the next falls due one interval later.
            scheduleFrame = 0;
        }
        // Asked again because the flag may have been set during the sleep.
        if (m_stop && m_stop->load())
            return StopReason::Stopped;
        // Far behind the schedule (a slow frame): the time is up all the same.
        if (length.seconds && now - start > *length.seconds + kInterval)
            return StopReason::Length;
        ++scheduleFrame;

        // Only the director's step is capped. The hooks get the full time since the start, so
        // after a long stall the two advance by different amounts.
        double dt = std::min(now - previous, kMaxStep);
        previous = now;
        step(now - start, dt);
    }
}

const char* toString(FrameLoop::StopReason reason)
{
    switch (reason) {
    case FrameLoop::StopReason::Length:
        return "the run length was reached";
    case FrameLoop::StopReason::DirectorEnded:
        return "the director ended";
    case FrameLoop::StopReason::Stopped:
        return "stopped by a signal";
    case FrameLoop::StopReason::WindowClosed:
        return "the window was closed";
    case FrameLoop::StopReason::ConductorEnded:
        return "the conductor granted no more frames";
    }
    return "";
}

} // namespace host
