#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {
class Director;
}

namespace host {

// Steps the director on the wall clock: about 60 frames a second, sleeping
// between frames, each frame advanced by the real time since the one before.
//
// Frame k is due at start + k * interval. The loop sleeps until it is due,
// reads the clock, calls beforeFrame (input), steps Director::mainLoop by the
// time since the previous frame, and calls afterFrame. A frame that comes too
// late does not make the next ones hurry: when the loop falls more than a few
// frames behind, the schedule starts again from now. A stall (a stopped
// process, a debugger) steps at most kMaxStep, so that timers do not fire a
// burst of times for time the game never saw.
//
// The run ends at the first of: the frame limit; the next frame falling due
// after the seconds limit (or the clock passing it by more than a frame); the
// director having ended; the stop flag set.
//
// Threads: main thread; the stop flag may be set from a signal handler.
class FrameLoop final {
public:
    using Clock = std::function<double()>; // seconds, monotonic
    using Sleep = std::function<void(double)>; // seconds
    using FrameHook = std::function<void(double)>; // seconds since the start

    enum class StopReason { Length, DirectorEnded, Stopped, WindowClosed };

    struct Length {
        std::optional<double> seconds;
        std::optional<std::uint64_t> frames;
    };

    static constexpr double kInterval = 1.0 / 60;
    static constexpr double kMaxStep = 0.25;
    static constexpr int kMaxLateFrames = 5;

    explicit FrameLoop(engine::Director& director);

    // The steady clock and a real sleep unless set (tests set both).
    void setClock(Clock clock) { m_clock = std::move(clock); }
    void setSleep(Sleep sleep) { m_sleep = std::move(sleep); }
    void setStopFlag(const std::atomic<bool>* stop) { m_stop = stop; }
    void setBeforeFrame(FrameHook hook) { m_beforeFrame = std::move(hook); }
    void setAfterFrame(FrameHook hook) { m_afterFrame = std::move(hook); }
    // Ends the run before the next frame, and any later run: the window was closed.
    void requestClose() { m_closeRequested = true; }

    StopReason run(const Length& length);

    std::uint64_t framesRun() const { return m_frames; }
    // Seconds from the start to the last frame.
    double elapsed() const { return m_elapsed; }

private:
    engine::Director& m_director;
    Clock m_clock;
    Sleep m_sleep;
    const std::atomic<bool>* m_stop { nullptr };
    FrameHook m_beforeFrame;
    FrameHook m_afterFrame;
    std::uint64_t m_frames { 0 };
    double m_elapsed { 0 };
    bool m_closeRequested { false };
};

const char* toString(FrameLoop::StopReason reason);

} // namespace host
