#pragma once

// The co-op lesson's report as finished, which its skips and its end send:
// the lesson's flag to the server, then the way out whatever the outcome.
// After a given-up retry the error popup is still the running scene, so the
// way out waits for the next frame of the owner, which runs once the owner
// is in front again.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>

namespace engine {
class Node;
}

namespace CoopLessonReport {

// The lesson's flag (DEF_TUTORIAL_EACH_COOP_BATTLE).
std::uint64_t lessonFlag();

// The report, a child of the owner until its answer; leave runs once.
void send(engine::Node* owner, std::function<void()> leave);

} // namespace CoopLessonReport
