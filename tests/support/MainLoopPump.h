#pragma once

#include <chrono>
#include <functional>

namespace support {

// Steps engine::Director::getInstance()->mainLoop(dt) until the predicate
// holds or the wall-clock time-out passes, sleeping about a millisecond
// between frames so that worker threads can progress. The predicate is checked
// before the first frame and after each one. Answers whether it held.
bool pumpUntil(const std::function<bool()>& predicate,
    std::chrono::milliseconds timeout = std::chrono::seconds(5), float dt = 1.0f / 60);

// Steps the main loop for the given wall-clock time (to see that something
// does not happen).
void pumpFor(std::chrono::milliseconds duration, float dt = 1.0f / 60);

} // namespace support
