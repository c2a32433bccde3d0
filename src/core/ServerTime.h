#pragma once

// The server clock. Periods, countdowns, event windows and cool-downs are
// judged against the server's time, not the device's: the clock keeps the last
// server time received together with the device time at which it arrived, and
// answers the device clock plus that offset.
//
// Whoever receives a "server_time" hands it to setServerTime: the time request
// on "getServerTime" (ServerTimeConnect), the constant download and the
// account-transfer check of the login screens.
//
// The device clock is DeviceClock::get().seconds() (`time`), so tests move it
// with a ManualDeviceClock. Times are Unix seconds in signed 32-bit values,
// as everywhere in the program; the difference is taken in 64 bits and the
// answer wraps to 32 bits only past 2038, where every 32-bit time does.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>

class ServerTime final : public engine::Node {
public:
    // Created on first use.
    static ServerTime* getInstance();
    // The next getInstance starts again with both times 0.
    static void delInstance();

    // Keeps serverTime as the base server time and the device clock now as
    // its arrival time.
    void setServerTime(std::int32_t serverTime);
    // Device clock now − arrival time + base server time; before any
    // setServerTime the device clock itself. A change of the device clock
    // after setServerTime moves it by the same amount until the next one.
    std::int32_t getNow() const;
    std::int32_t getBaseServerTime() const { return m_baseServerTime; }

private:
    ServerTime() = default;

    std::int32_t m_baseServerTime { 0 };
    std::int32_t m_arrivalTime { 0 };
};
