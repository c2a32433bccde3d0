#pragma once

// Shared helpers of the device-layer tests: waiting for what the Java thread
// hands back to the main loop, and spelling a text argument.

#include "support/MainLoopPump.h"

#include <chrono>
#include <functional>
#include <string>

namespace devicetest {

// Steps frames until the condition holds; false when it never does. The Java
// thread can be slow under the sanitizers, hence the generous ten seconds.
inline bool pumpUntil(const std::function<bool()>& condition)
{
    return support::pumpUntil(condition, std::chrono::seconds(10));
}

// A text argument spelled as JavaArgs hold it, a std::string, so that the
// expected argument lists read like the calls.
inline std::string text(const char* s)
{
    return s;
}

} // namespace devicetest
