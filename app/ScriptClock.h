#pragma once

namespace host {

// The time a script's lines are played on. By default it is the run's time.
// A script that skips transfers leaves out the frames in which an HTTP answer,
// a download or a picture decoded in the background was awaited: a tap written for "2 s after the downloads"
// then keeps its place however long the downloads take, which in the fast
// mode (where waits run on the clock) varies with the machine's load.
//
// Threads: main thread.
class ScriptClock final {
public:
    explicit ScriptClock(bool skipsTransfers)
        : m_skipsTransfers(skipsTransfers)
    {
    }

    // The script time of a frame that starts at `elapsed` (the run's time),
    // given whether a transfer is open as it starts. A frame's time counts
    // by whether a transfer was open at its start, so the frame in which the
    // last answer comes is still left out.
    double advance(double elapsed, bool transferOpen);

    double now() const { return m_now; }
    double skipped() const { return m_skipped; }

private:
    bool m_skipsTransfers;
    bool m_started { false };
    bool m_lastFrameWaited { false };
    double m_lastElapsed { 0 };
    double m_skipped { 0 };
    double m_now { 0 };
};

} // namespace host
