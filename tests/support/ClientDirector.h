#pragma once

#include <functional>

namespace engine {
class Director;
}

namespace support {

// A second device in the test's process: a director of its own (so its own
// scene stack, schedules, actions and touches) beside the test's, with a view
// of the same frame and design size. Its popups, timers and scene changes
// reach only its own scenes, as on a phone of its own.
//
// The test's frames (pumpUntil, pumpFor, stepFrame) step every live client
// after the test's own director, one frame each. Anything of the client is
// built, touched and dropped inside run() (or its own frames): what a node
// schedules or unschedules goes to the director current at the time. A turn
// begins and ends as a frame does, releasing what waits in the autorelease
// pool, so that each object goes under its own director. `enter`
// and `leave` run around each of its turns, where a test switches what the
// process holds per player (the avatar it sends as). Main thread only; the
// destructor ends the client's director, cleaning its scenes up, in a turn.
class ClientDirector final {
public:
    explicit ClientDirector(std::function<void()> enter = {}, std::function<void()> leave = {});
    ~ClientDirector();
    ClientDirector(const ClientDirector&) = delete;
    ClientDirector& operator=(const ClientDirector&) = delete;

    // Runs `work` as this client, its director current.
    void run(const std::function<void()>& work);
    // One frame of this client.
    void step(float dt = 1.0f / 60);
    engine::Director* director() const { return m_director; }

    // One frame of every live client, in the order they were made.
    static void stepAll(float dt);

private:
    engine::Director* m_director { nullptr };
    std::function<void()> m_enter;
    std::function<void()> m_leave;
    bool m_inTurn { false };
};

} // namespace support
