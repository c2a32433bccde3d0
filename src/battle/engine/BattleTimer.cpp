/*
 * Adds up stretches of server time in one shared instance, which the static functions create when
 * first needed. setBegin marks the start of a segment and setEnd moves its length into the total.
 * A second setBegin without a setEnd restarts the segment, and the seconds before it are not
 * counted.
 */
#include "battle/engine/BattleTimer.h"

#include "core/ServerTime.h"

#include <limits>

namespace {

BattleTimer* s_instance = nullptr;

} // namespace

BattleTimer* BattleTimer::getInstance()
{
    if (s_instance == nullptr)
        s_instance = new BattleTimer();
    return s_instance;
}

void BattleTimer::delInstance()
{
    delete s_instance;
    // Cleared so that the next getInstance builds a new timer; the total is lost with the old one.
    s_instance = nullptr;
}

void BattleTimer::reset()
{
    BattleTimer* timer = getInstance();
    timer->m_begin = 0;
    timer->m_total = 0;
    timer->m_running = false;
}

void BattleTimer::setBegin()
{
    BattleTimer* timer = getInstance();
    timer->m_begin = ServerTime::getInstance()->getNow();
    timer->m_running = true;
}

int BattleTimer::getElapsedTime()
{
    const BattleTimer* timer = getInstance();
    // A flag, not begin == 0: outside a segment "now − 0" would be the whole
    // server time.
    if (!timer->m_running)
        return 0;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(ServerTime::getInstance()->getNow()) - timer->m_begin);
}

int BattleTimer::setEnd()
{
    // Read before the flag is cleared, otherwise getElapsedTime would answer 0 and the segment
    // would be lost.
    const int elapsed = getElapsedTime();
    BattleTimer* timer = getInstance();
    timer->m_begin = 0;
    timer->m_running = false;
    timer->m_total = static_cast<std::int32_t>(static_cast<std::int64_t>(timer->m_total) + elapsed);
    return elapsed;
}

int BattleTimer::getTotalElapsedTime()
{
    return static_cast<std::int32_t>(static_cast<std::int64_t>(getElapsedTime()) + getInstance()->m_total);
}

std::uint32_t BattleTimer::getTotalElapsedFrames()
{
    // 90 seconds give 5400 frames. A negative time, possible if the server clock steps back, ends
    // as 0 below.
    const float frames = static_cast<float>(getTotalElapsedTime()) * 60.0f;
    if (frames <= 0.0f)
        return 0;
    // 2^31 is the first float past INT32_MAX; the plain (int) would overflow.
    if (frames >= 2147483648.0f)
        return static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(frames));
}
