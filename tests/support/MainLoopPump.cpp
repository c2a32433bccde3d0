#include "support/MainLoopPump.h"

#include "engine/Director.h"

#include <thread>

namespace support {

bool pumpUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout, float dt)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    auto* director = engine::Director::getInstance();
    for (;;) {
        if (predicate())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        director->mainLoop(dt);
        if (predicate())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void pumpFor(std::chrono::milliseconds duration, float dt)
{
    pumpUntil([] { return false; }, duration, dt);
}

} // namespace support
