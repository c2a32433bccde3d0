#pragma once

#include <atomic>

namespace net {

// Counts the waits on the network that are open in the process: HTTP and
// download transfers in flight, socket clients still connecting, and socket
// clients that sent something and have received nothing since (and the
// game's own background writes it waits on, counted as transfers). A host that
// steps the game faster than the clock goes back to the clock while any is
// open, so that a time-out the game measures in frames never fires sooner
// in wall time than it would at real time.
//
// HTTP and download transfers are also counted on their own: each ends by
// itself (an answer or a time-out), while a socket may wait for an answer
// that never comes, so only transfers can tell "the game is loading".
//
// Threads: any. A Hold is taken and released on whichever thread owns the
// waiting object; the counts are atomics.
class NetWaitCounter final {
public:
    enum class Kind { Other, Transfer };

    // One open wait, from construction to destruction (or release).
    class Hold final {
    public:
        explicit Hold(Kind kind = Kind::Other);
        ~Hold() { release(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        void release();

    private:
        Kind m_kind;
        bool m_held { true };
    };

    static int open() { return s_open.load(std::memory_order_acquire); }
    static int transfers() { return s_transfers.load(std::memory_order_acquire); }

private:
    NetWaitCounter() = delete;
    static inline std::atomic<int> s_open { 0 };
    static inline std::atomic<int> s_transfers { 0 };
};

inline NetWaitCounter::Hold::Hold(Kind kind)
    : m_kind(kind)
{
    s_open.fetch_add(1, std::memory_order_acq_rel);
    if (m_kind == Kind::Transfer)
        s_transfers.fetch_add(1, std::memory_order_acq_rel);
}

inline void NetWaitCounter::Hold::release()
{
    if (!m_held)
        return;
    m_held = false;
    if (m_kind == Kind::Transfer)
        s_transfers.fetch_sub(1, std::memory_order_acq_rel);
    s_open.fetch_sub(1, std::memory_order_acq_rel);
}

} // namespace net
