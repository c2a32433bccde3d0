#include "engine/Director.h"

#include <mutex>
#include <vector>

namespace engine {

struct Director::Impl {
    std::mutex queueMutex;
    std::vector<std::function<void()>> queue;
};

namespace {
Director* s_director = nullptr;
}

Director* Director::getInstance()
{
    if (!s_director)
        s_director = new Director();
    return s_director;
}

void Director::delInstance()
{
    delete s_director;
    s_director = nullptr;
}

Director::Director()
    : m_impl(std::make_unique<Impl>())
{
}

Director::~Director() = default;

void Director::performOnMainThread(std::function<void()> function)
{
    std::lock_guard lock(m_impl->queueMutex);
    m_impl->queue.push_back(std::move(function));
}

void Director::mainLoop(float)
{
    std::vector<std::function<void()>> pending;
    {
        std::lock_guard lock(m_impl->queueMutex);
        pending.swap(m_impl->queue);
    }
    for (auto& function : pending)
        function();
}

} // namespace engine
