#pragma once

#include <chrono>
#include <functional>

namespace support {

// One frame of the test's process: the current director's, then one of every
// second device's (ClientDirector).
void stepFrame(float dt = 1.0f / 60);

// Steps frames until the predicate holds or the wall-clock time-out passes
// with at least as many frames run as the time-out holds at 60 a second;
// the predicate is checked before the first frame and after each one. Answers
// whether it held. The frames keep the pace of the wall clock: each game
// second takes at least a second, so no time-out of the game (a popup that
// closes itself, a member list that is late) can run out while the test
// waits for the server, however slowly a loaded machine answers. A test that
// means to see such a time-out steps its frames itself; one whose wait must
// see none at all gives dt 0: the frames deliver and handle what comes from
// outside while the game's clock stands still.
bool pumpUntil(const std::function<bool()>& predicate,
    std::chrono::milliseconds timeout = std::chrono::seconds(5), float dt = 1.0f / 60);

// Steps frames at that pace for the given wall-clock time (to see that
// something does not happen).
void pumpFor(std::chrono::milliseconds duration, float dt = 1.0f / 60);

} // namespace support
