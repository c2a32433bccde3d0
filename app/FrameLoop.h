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
// The fast mode steps every frame by exactly one interval, without sleeping,
// and counts the run's time in those frames (game time): the seconds limit,
// the hooks' time and the script's times are then game time. While the
// real-time condition holds (a wait on the network is open), each frame
// waits out its interval on the clock after the one before, so that the game
// sees no more time pass than the clock does while it waits for an answer.
//
// A conducted run (setGrant) asks the grant before each fast frame, telling
// it whether the real-time condition holds, and does not wait on the clock
// itself: the conductor that grants the frames keeps every host it runs on
// the clock while one of them waits.
//
// Threads: main thread; the stop flag may be set from a signal handler.
class FrameLoop final {
public:
    using Clock = std::function<double()>; // seconds, monotonic
    using Sleep = std::function<void(double)>; // seconds
    using FrameHook = std::function<void(double)>; // seconds since the start
    using Condition = std::function<bool()>;
    // Blocks until the next frame may be stepped; false: it may not (the run ends).
    using Grant = std::function<bool(bool onTheClock)>;

    enum class StopReason { Length, DirectorEnded, Stopped, WindowClosed, ConductorEnded };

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
    // The fast mode, and when it keeps to the clock (unset: never).
    void setFast(bool fast) { m_fast = fast; }
    void setRealTimeWhile(Condition condition) { m_realTimeWhile = std::move(condition); }
    // Fast mode: the frames are granted one by one (unset: all are).
    void setGrant(Grant grant) { m_grant = std::move(grant); }
    // A further end of the run's length, asked before each frame (a limit
    // counted on another clock than the run's).
    void setLengthReached(Condition condition) { m_lengthReached = std::move(condition); }
    // Ends the run before the next frame, and any later run: the window was closed.
    void requestClose() { m_closeRequested = true; }

    StopReason run(const Length& length);

    std::uint64_t framesRun() const { return m_frames; }
    // Fast mode: the frames that waited on the clock, and the wall-clock
    // seconds the run took.
    std::uint64_t framesOnTheClock() const { return m_framesOnTheClock; }
    double wallSeconds() const { return m_wallSeconds; }
    // Seconds from the start to the last frame.
    double elapsed() const { return m_elapsed; }

private:
    StopReason runFast(const Length& length);
    // One frame: the hooks around the director's step.
    void step(double elapsed, double dt);
    // The reason to end before the next frame, if any.
    std::optional<StopReason> stopBeforeFrame(const Length& length) const;

    engine::Director& m_director;
    Clock m_clock;
    Sleep m_sleep;
    const std::atomic<bool>* m_stop { nullptr };
    FrameHook m_beforeFrame;
    FrameHook m_afterFrame;
    bool m_fast { false };
    Condition m_realTimeWhile;
    Grant m_grant;
    Condition m_lengthReached;
    std::uint64_t m_frames { 0 };
    std::uint64_t m_framesOnTheClock { 0 };
    double m_elapsed { 0 };
    double m_wallSeconds { 0 };
    bool m_closeRequested { false };
};

const char* toString(FrameLoop::StopReason reason);

} // namespace host
