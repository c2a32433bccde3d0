/*
 * Keeps one clock object, created on demand, which answers the device time shifted by the last
 * server time received.
 */
#include "core/ServerTime.h"

#include "core/DeviceClock.h"

namespace {

ServerTime* s_instance = nullptr;

} // namespace

ServerTime* ServerTime::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new ServerTime();
        s_instance->init();
    }
    return s_instance;
}

void ServerTime::delInstance()
{
    if (s_instance == nullptr) {
        return;
    }
    ServerTime* instance = s_instance;
    // Cleared before the release, so the pointer never refers to a released object.
    s_instance = nullptr;
    instance->release();
}

void ServerTime::setServerTime(std::int32_t serverTime)
{
    m_baseServerTime = serverTime;
    m_arrivalTime = static_cast<std::int32_t>(DeviceClock::get().seconds());
}

std::int32_t ServerTime::getNow() const
{
    const std::int64_t deviceNow = static_cast<std::int32_t>(DeviceClock::get().seconds());
    // Base 1000 received at device time 400 gives 1060 at device time 460.
    return static_cast<std::int32_t>(deviceNow - m_arrivalTime + m_baseServerTime);
}
