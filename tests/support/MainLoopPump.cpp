#include "support/MainLoopPump.h"

#include "support/ClientDirector.h"

#include "engine/Director.h"

#include <algorithm>
#include <cstdint>
#include <thread>

namespace support {

void stepFrame(float dt)
{
    engine::Director::getInstance()->mainLoop(dt);
    ClientDirector::stepAll(dt);
}

bool pumpUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout, float dt)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto deadline = start + timeout;
    // Frames of no game time still leave the workers a millisecond.
    const auto frame = std::max<Clock::duration>(std::chrono::milliseconds(1),
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(std::max(dt, 0.0f))));
    // Frame n starts no earlier than n frames after the start: the game's
    // clock never runs ahead of the wall's, and catches up after a slow frame.
    auto nextFrame = start;
    // The time-out also counts frames: a loaded machine whose frames take
    // longer than their interval still gets the frames a wait of that length
    // has at real pace (the game's own timers run on frames), so a wait
    // fails for what the game did, not for how slowly the machine ran.
    const auto framesDue = static_cast<std::uint64_t>(timeout / std::chrono::milliseconds(1)) * 60 / 1000;
    std::uint64_t frames = 0;
    for (;;) {
        if (predicate())
            return true;
        const auto now = Clock::now();
        if (now >= deadline && frames >= framesDue)
            return false;
        if (nextFrame > now)
            std::this_thread::sleep_until(std::min(nextFrame, deadline));
        nextFrame += frame;
        stepFrame(dt);
        ++frames;
        if (predicate())
            return true;
    }
}

void pumpFor(std::chrono::milliseconds duration, float dt)
{
    pumpUntil([] { return false; }, duration, dt);
}

} // namespace support
