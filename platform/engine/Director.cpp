/*
 * Runs the frame loop and moves scenes through a stack whose changes are only recorded when asked
 * for. Requests edit the stack, put removed scenes in a separate list and set a pending flag;
 * applySceneChange later compares the stack's top with the running scene and sends the exit,
 * cleanup and enter calls. Functions from other threads arrive through a queue with its own lock
 * and are taken in one batch per frame. Ending goes through purge, which empties scenes, managers
 * and queue while the director can still be found.
 */
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Font.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/View.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace engine {

// Shared with the posts handed to workers, which may outlive the director.
struct MainThreadQueue {
    std::mutex mutex;
    std::condition_variable posted;
    std::vector<std::function<void()>> functions;
    bool closed { false };

    // Once the queue is closed the function is discarded silently. The waiting thread is notified
    // after the lock is released, so it doesn't wake only to block on the mutex.
    void post(std::function<void()> function)
    {
        {
            std::lock_guard lock(mutex);
            if (closed)
                return;
            functions.push_back(std::move(function));
        }
        posted.notify_one();
    }
};

struct Director::Impl {
    std::shared_ptr<MainThreadQueue> queue { std::make_shared<MainThreadQueue>() };

    Scheduler scheduler;
    ActionManager actionManager;
    EventDispatcher eventDispatcher;
    RefPtr<View> view;

    std::vector<RefPtr<Scene>> stack;
    // Can differ from the top of the stack between a request and the frame that applies it.
    RefPtr<Scene> running;
    // Scenes taken off the stack since the last applied change.
    std::vector<RefPtr<Scene>> dropped;
    bool changePending { false };
    std::function<void()> onRunningSceneChanged;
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
    if (!s_director)
        return;
    Director* director = s_director;
    // Purging comes before the pointer is cleared because the scenes' exit and cleanup callbacks
    // may ask for the director; with no instance set, getInstance would create a second one.
    director->purge();
    // Objects released from here on see no director.
    s_director = nullptr;
    delete director;
}

bool Director::hasInstance()
{
    return s_director != nullptr;
}

Director* Director::exchangeInstance(Director* director)
{
    Director* previous = s_director;
    s_director = director;
    return previous;
}

Director::Director()
    : m_impl(std::make_unique<Impl>())
{
}

Director::~Director()
{
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(m_impl->queue->mutex);
        // Closing and emptying happen under one lock, so no post can slip in between them and stay
        // in the queue.
        m_impl->queue->closed = true;
        dropped.swap(m_impl->queue->functions);
    }
    // `dropped` goes here, outside the lock: its captures may post again.
}

void Director::purgeCachedData()
{
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    TextureCache::getInstance()->removeUnusedTextures();
    Font::purgeCache();
    FileUtils::getInstance()->purgeCachedEntries();
}

Scheduler* Director::getScheduler() const
{
    return &m_impl->scheduler;
}

ActionManager* Director::getActionManager() const
{
    return &m_impl->actionManager;
}

EventDispatcher* Director::getEventDispatcher() const
{
    return &m_impl->eventDispatcher;
}

// View and screen.

void Director::setView(View* view)
{
    m_impl->view = view;
}

View* Director::getView() const
{
    return m_impl->view.get();
}

Size Director::getWinSize() const
{
    return m_impl->view ? m_impl->view->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getWinSizeInPixels() const
{
    return getWinSize() * m_contentScaleFactor;
}

Size Director::getVisibleSize() const
{
    return m_impl->view ? m_impl->view->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const
{
    return m_impl->view ? m_impl->view->getVisibleOrigin() : Vec2::ZERO;
}

// Flips y against the design height, so with a height of 640 a y of 100 becomes 540. convertToUI
// does the same sum, which makes each the inverse of the other.
Vec2 Director::convertToGL(const Vec2& uiPoint) const
{
    return { uiPoint.x, getWinSize().height - uiPoint.y };
}

Vec2 Director::convertToUI(const Vec2& glPoint) const
{
    return { glPoint.x, getWinSize().height - glPoint.y };
}

// Scene stack.

void Director::runWithScene(Scene* scene)
{
    pushScene(scene);
    startAnimation();
}

void Director::pushScene(Scene* scene)
{
    if (!scene)
        return;
    m_impl->stack.emplace_back(scene);
    m_impl->changePending = true;
}

void Director::popScene()
{
    if (m_impl->stack.empty())
        return;
    if (m_impl->stack.size() == 1) {
        end();
        return;
    }
    dropFromStack(m_impl->stack.size() - 1);
}

void Director::popToSceneStackLevel(int level)
{
    if (level <= 0) {
        end();
        return;
    }
    // A level at or above the current depth changes nothing. With four scenes, level 2 removes the
    // ones at index 2 and 3.
    if (static_cast<std::size_t>(level) >= m_impl->stack.size())
        return;
    dropFromStack(static_cast<std::size_t>(level));
}

// Removed scenes are kept referenced in the dropped list until the next applied change, so they
// are still alive to receive their cleanup. The argument must not exceed the depth, or resize
// would add null scenes.
void Director::dropFromStack(std::size_t keep)
{
    auto& stack = m_impl->stack;
    for (std::size_t i = keep; i < stack.size(); ++i)
        m_impl->dropped.push_back(stack[i]);
    stack.resize(keep);
    m_impl->changePending = true;
}

void Director::replaceScene(Scene* scene)
{
    if (!scene)
        return;
    if (m_impl->stack.empty()) {
        pushScene(scene);
        return;
    }
    dropFromStack(m_impl->stack.size() - 1);
    // The pending flag was already set by dropFromStack. Replacing a scene with itself works too:
    // the dropped list keeps it alive, and applySceneChange finds it on the stack again and leaves
    // it running.
    m_impl->stack.emplace_back(scene);
}

void Director::replaceRootScene(Scene* scene)
{
    if (!scene)
        return;
    dropFromStack(0);
    m_impl->stack.emplace_back(scene);
}

Scene* Director::getRunningScene() const
{
    return m_impl->running.get();
}

std::size_t Director::getSceneStackDepth() const
{
    return m_impl->stack.size();
}

Scene* Director::getSceneAt(std::size_t index) const
{
    return index < m_impl->stack.size() ? m_impl->stack[index].get() : nullptr;
}

void Director::applySceneChange()
{
    if (!m_impl->changePending)
        return;
    // Cleared before any callback runs, so a request made by a scene during its exit or entry
    // counts as a new change and isn't lost.
    m_impl->changePending = false;
    auto& stack = m_impl->stack;
    // Being in the dropped list isn't enough for cleanup, since the same scene may have been
    // pushed again before the change was applied.
    auto onStack = [&](const Scene* scene) {
        return std::any_of(stack.begin(), stack.end(), [&](const RefPtr<Scene>& s) { return s.get() == scene; });
    };

    // These references keep both scenes alive through their callbacks, whatever those do to the
    // stack.
    RefPtr<Scene> old = m_impl->running;
    RefPtr<Scene> incoming = stack.empty() ? nullptr : stack.back();
    std::vector<RefPtr<Scene>> dropped;
    dropped.swap(m_impl->dropped);

    // Scenes that left the stack while covered are never entered again.
    for (const RefPtr<Scene>& scene : dropped) {
        if (scene != old && !onStack(scene.get()))
            scene->cleanup();
    }
    // Pushing a scene and popping it within one frame ends here: the pushed scene has been cleaned
    // up without ever being entered, and the running one notices nothing.
    if (incoming == old)
        return;

    // Set before the incoming scene is entered, because a transition reads it through
    // isSendCleanupToScene to learn whether the old scene is to be cleaned up.
    m_sendCleanupToScene = old && !onStack(old.get());
    bool incomingIsTransition = incoming && incoming->isTransition();
    if (old && !incomingIsTransition) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (m_sendCleanupToScene)
            old->cleanup();
    }
    m_impl->running = incoming;
    // Entry is skipped after a transition, which has already entered the scene it leads to.
    if (incoming && !(old && old->isTransition())) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
    m_sendCleanupToScene = false;
    if (m_impl->onRunningSceneChanged)
        m_impl->onRunningSceneChanged();
}

void Director::setOnRunningSceneChanged(std::function<void()> callback)
{
    m_impl->onRunningSceneChanged = std::move(callback);
}

void Director::purge()
{
    RefPtr<Scene> running = m_impl->running;
    if (running && running->isRunning()) {
        running->onExitTransitionDidStart();
        running->onExit();
    }
    if (running)
        running->cleanup();
    // Gathers the stacked scenes and those dropped but not yet handled, so that covered scenes and
    // scenes never entered get their cleanup as well. The running one is skipped in the loop,
    // having had its own above.
    std::vector<RefPtr<Scene>> scenes;
    scenes.swap(m_impl->stack);
    scenes.insert(scenes.end(), m_impl->dropped.begin(), m_impl->dropped.end());
    m_impl->dropped.clear();
    for (const RefPtr<Scene>& scene : scenes) {
        if (scene != running)
            scene->cleanup();
    }
    m_impl->running = nullptr;
    m_impl->changePending = false;
    // The last references held here go before the managers are emptied, so whatever the scenes
    // schedule or register while being destroyed is removed as well.
    running = nullptr;
    scenes.clear();

    m_impl->scheduler.unscheduleAll();
    m_impl->actionManager.removeAllActions();
    m_impl->eventDispatcher.removeAllEventListeners();
    // Releasing may autorelease more; a few rounds settle it.
    for (int round = 0; round < 8 && AutoreleasePool::getInstance()->getObjectCount() > 0; ++round)
        AutoreleasePool::getInstance()->clear();
    // Declared outside the locked block so that the functions are destroyed after the mutex is
    // released; a capture that posts from its destructor would otherwise lock it twice.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(m_impl->queue->mutex);
        dropped.swap(m_impl->queue->functions);
    }
}

// Frame loop.

void Director::performOnMainThread(std::function<void()> function)
{
    m_impl->queue->post(std::move(function));
}

Director::MainThreadPost Director::mainThreadPost() const
{
    // Captures the shared queue and not the director, so the returned function stays valid after
    // the director is deleted.
    return [queue = m_impl->queue](std::function<void()> function) { queue->post(std::move(function)); };
}

bool Director::waitForMainThreadWork(std::chrono::steady_clock::duration timeout)
{
    std::unique_lock lock(m_impl->queue->mutex);
    // The condition is tested before waiting and after each wake-up, so work posted earlier
    // returns at once and a spurious wake-up isn't reported as work. Nothing is taken from the
    // queue.
    return m_impl->queue->posted.wait_for(lock, timeout, [&] { return !m_impl->queue->functions.empty(); });
}

std::vector<std::function<void()>> Director::takeMainThreadQueue()
{
    std::vector<std::function<void()>> pending;
    std::lock_guard lock(m_impl->queue->mutex);
    pending.swap(m_impl->queue->functions);
    return pending;
}

void Director::mainLoop(float dt)
{
    if (m_ended)
        return;
    // Checked before the animation flag, so a requested end still takes effect while the animation
    // is stopped.
    if (m_endRequested) {
        purge();
        m_ended = true;
        return;
    }
    if (!m_animating)
        return;

    m_deltaTime = dt;
    ++m_totalFrames;
    m_impl->scheduler.startFrame();
    m_impl->actionManager.startFrame();

    // Only what was posted before the frame began runs in it: an answer to a
    // request the entered scene sends comes in the next frame at the soonest.
    std::vector<std::function<void()>> posted = takeMainThreadQueue();
    applySceneChange();
    // What the scene just entered asked for shows from the next frame.
    const bool enteredSceneAsked = m_impl->changePending;
    for (auto& function : posted)
        function();
    if (!enteredSceneAsked)
        applySceneChange();
    // Pausing stops only the updates; scene changes and posted functions above still run.
    if (!m_paused) {
        m_impl->scheduler.update(dt);
        // The time scale is read after the scheduler has run, so a change made by a scheduled
        // function already applies to this frame's actions. A dt of 0.1 at scale 2 advances them
        // by 0.2.
        m_impl->actionManager.update(dt * m_impl->scheduler.getTimeScale());
    }
    AutoreleasePool::getInstance()->clear();
}

} // namespace engine
