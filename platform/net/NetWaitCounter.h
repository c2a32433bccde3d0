#pragma once

#include <atomic>

namespace net {

// Counts the waits on the network that are open in the process: HTTP and
// download transfers in flight, socket clients still connecting, and socket
// clients that sent something and have received nothing since. A host that
// steps the game faster than the clock goes back to the clock while any is
// open, so that a time-out the game measures in frames never fires sooner
// in wall time than it would at real time.
//
// Threads: any. A Hold is taken and released on whichever thread owns the
// waiting object; the count is one atomic.
class NetWaitCounter final {
public:
    // One open wait, from construction to destruction (or release).
    class Hold final {
    public:
        Hold();
        ~Hold() { release(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        void release();

    private:
        bool m_held { true };
    };

    static int open() { return s_open.load(std::memory_order_acquire); }

private:
    NetWaitCounter() = delete;
    static inline std::atomic<int> s_open { 0 };
};

inline NetWaitCounter::Hold::Hold()
{
    s_open.fetch_add(1, std::memory_order_acq_rel);
}

inline void NetWaitCounter::Hold::release()
{
    if (!m_held)
        return;
    m_held = false;
    s_open.fetch_sub(1, std::memory_order_acq_rel);
}

} // namespace net
