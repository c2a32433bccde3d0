/*
 * Holds one process-wide flag under a mutex; setting it also leaves a record, resetting it does
 * not.
 */
#include "device/KeepAwake.h"

#include "device/CallRecorder.h"

#include <mutex>

namespace device {

namespace {

std::mutex s_mutex;
bool s_on = false;

} // namespace

void KeepAwake::setKeepScreenOn(bool on)
{
    {
        std::lock_guard lock(s_mutex);
        s_on = on;
    }
    // Repeated values are recorded too, and the mutex is released first.
    CallRecorder::getInstance()->record(RecordedCall { "device::KeepAwake", "setKeepScreenOn", "(Z)V", { on } });
}

bool KeepAwake::isKeepScreenOn()
{
    std::lock_guard lock(s_mutex);
    return s_on;
}

void KeepAwake::reset()
{
    std::lock_guard lock(s_mutex);
    s_on = false;
}

} // namespace device
