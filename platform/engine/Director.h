#pragma once

#include <functional>
#include <memory>

namespace engine {

// Owns the frame loop. Time moves only when mainLoop is stepped.
//
// Threads: performOnMainThread may be called from any thread; everything else
// runs on the main thread. The queue is guarded by its own mutex.
class Director final {
public:
    static Director* getInstance();
    static void delInstance();

    // Queues a function for the start of the next frame, in call order.
    void performOnMainThread(std::function<void()> function);

    // Advances one frame by exactly dt seconds.
    void mainLoop(float dt);

    ~Director();

private:
    Director();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
