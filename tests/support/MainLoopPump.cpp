#include "support/MainLoopPump.h"

#include "support/ClientDirector.h"

#include "engine/Director.h"

#include <algorithm>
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
    for (;;) {
        if (predicate())
            return true;
        const auto now = Clock::now();
        if (now >= deadline)
            return false;
        if (nextFrame > now)
            std::this_thread::sleep_until(std::min(nextFrame, deadline));
        nextFrame += frame;
        stepFrame(dt);
        if (predicate())
            return true;
    }
}

void pumpFor(std::chrono::milliseconds duration, float dt)
{
    pumpUntil([] { return false; }, duration, dt);
}

} // namespace support
