/*
 * Turns run time into script time; when skipping, a frame's length is subtracted one call later,
 * once known.
 */
#include "app/ScriptClock.h"

namespace host {

double ScriptClock::advance(double elapsed, bool transferOpen)
{
    if (m_skipsTransfers && m_started && m_lastFrameWaited && elapsed > m_lastElapsed)
        m_skipped += elapsed - m_lastElapsed;
    m_started = true;
    m_lastElapsed = elapsed;
    m_lastFrameWaited = transferOpen;
    m_now = elapsed - m_skipped;
    return m_now;
}

} // namespace host
