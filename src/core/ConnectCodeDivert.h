#pragma once

// A request whose answer code has a screen of its own (a period that ended,
// say) in place of the shared error popup: the wait layer goes, the request
// leaves its parent when it removes itself when done, and the action runs.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>

class ConnectBase;

class ConnectCodeDivert final {
public:
    // True when code is the diverted one (never for a diverted code of 0,
    // which the constants leave unset); then the action has run.
    static bool divert(ConnectBase& request, std::int16_t code, std::int16_t diverted, const std::function<void()>& action);

private:
    ConnectCodeDivert() = delete;
};
