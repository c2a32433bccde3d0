#pragma once

#include "engine/Geometry.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;
class View;

// Owns the frame loop, the scene stack and the engine's managers. Time moves
// only when mainLoop(dt) is stepped, by exactly dt. One frame, in order:
// 1. apply the scene change the last frame asked for; 2. run what was
// posted to the main thread before the frame began (what is posted from
// step 1 on waits for the next frame); 3. apply the change those functions
// asked for (unless the scene entered at step 1 asked for one: both show
// from the next frame); 4. per-frame updates; 5. keyed timers; 6. actions; 7. drain the
// autorelease pool. A scene asked for is thus entered before an answer that
// came meanwhile can replace it, however fast that answer came. Steps 4 to 6
// use dt times the time scale and are skipped while paused; nothing runs
// while the animation is stopped. Schedules and actions started during a
// frame count time from the next one.
//
// Threads: performOnMainThread from any thread once the director exists
// (its queue has its own mutex); everything else on the main thread. A worker
// that may outlive the director posts through mainThreadPost instead: what it
// posts after the director is gone is dropped.
class Director final {
public:
    static Director* getInstance();
    // Ends the running scene, cleans every scene up and drops the director.
    static void delInstance();
    static bool hasInstance();
    // A process that stands for several clients (a test of two devices)
    // gives each a director of its own, and so its own scene stack, schedules,
    // actions and events: makes `director` the one getInstance answers and
    // answers the one it was, which lives on. With nullptr the next
    // getInstance makes a fresh one. What is scheduled, run, entered or
    // released belongs to the director current at that moment, so a client's
    // scenes are touched only while its director is current. Main thread only.
    static Director* exchangeInstance(Director* director);

    // View and screen. Without a view every size is zero.
    void setView(View* view);
    View* getView() const;
    // The design resolution as the view's policy adjusts it, in points.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setContentScaleFactor(float scale) { m_contentScaleFactor = scale; }
    float getContentScaleFactor() const { return m_contentScaleFactor; }
    // Between UI points (y down from the top) and world points (y up).
    Vec2 convertToGL(const Vec2& uiPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;

    // Scene stack. Requests change the stack at once but the running scene
    // only at the next frame's step 1, or at step 3 for a request made by a
    // posted function, so a callback that asks for a pop still runs while
    // its popup is the running scene, and requests add up
    // (two pops pop two; pop to root then replace is one change, the root
    // never entered again). At that step the old scene gets
    // onExitTransitionDidStart and onExit, then cleanup when it left the
    // stack (a covered scene stays paused with its schedules and actions);
    // scenes that left without running get cleanup; the new one gets onEnter
    // then onEnterTransitionDidFinish. A transition scene takes over the exit
    // of the scene it covers and the entry of the one that replaces it.
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    // Popping the last scene ends the director.
    void popScene();
    void popToRootScene() { popToSceneStackLevel(1); }
    // Keeps the bottom `level` scenes; level 0 ends the director.
    void popToSceneStackLevel(int level);
    // Replaces the top scene; the scenes below it stay.
    void replaceScene(Scene* scene);
    // Drops every pushed scene and replaces the root: popToRootScene and
    // replaceScene as one request.
    void replaceRootScene(Scene* scene);
    // The scene that runs now: a requested change shows from the next frame.
    Scene* getRunningScene() const;
    // The stack as requested so far, index 0 at the bottom.
    std::size_t getSceneStackDepth() const;
    Scene* getSceneAt(std::size_t index) const;
    // Whether the scene being left is dropped (rather than covered); valid
    // while a scene change is applied, for transition scenes.
    bool isSendCleanupToScene() const { return m_sendCleanupToScene; }
    // Called each time another scene has become the running one (after its
    // onEnter), also when two changes are applied in one frame.
    void setOnRunningSceneChanged(std::function<void()> callback);

    // Queues a function for the start of the next frame, in call order.
    void performOnMainThread(std::function<void()> function);
    using MainThreadPost = std::function<void(std::function<void()>)>;
    // Posts to this director's queue while it lives; take it on the main thread.
    MainThreadPost mainThreadPost() const;
    // Blocks until something is posted for the main thread or the time-out
    // passes; true when something waits. A loop with nothing else to do
    // waits here instead of stepping empty frames.
    bool waitForMainThreadWork(std::chrono::steady_clock::duration timeout);

    // Advances one frame by exactly dt seconds.
    void mainLoop(float dt);
    // The dt of the frame being run (or last run), without the time scale.
    float getDeltaTime() const { return m_deltaTime; }
    std::uint64_t getTotalFrames() const { return m_totalFrames; }
    void setAnimationInterval(float interval) { m_animationInterval = interval; }
    float getAnimationInterval() const { return m_animationInterval; }
    void startAnimation() { m_animating = true; }
    void stopAnimation() { m_animating = false; }
    bool isAnimating() const { return m_animating; }
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    // At the start of the next frame the running scene exits, every scene is
    // cleaned up and the loop stops for good.
    void end() { m_endRequested = true; }
    bool isEnded() const { return m_ended; }

    // Drops cached data that nothing uses: unused sprite frames, then unused
    // textures, the cached fonts and the file lookup cache.
    void purgeCachedData();

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    ~Director();

private:
    Director();
    std::vector<std::function<void()>> takeMainThreadQueue();
    void applySceneChange();
    void dropFromStack(std::size_t keep);
    void purge();

    struct Impl;
    std::unique_ptr<Impl> m_impl;

    float m_contentScaleFactor { 1 };
    float m_deltaTime { 0 };
    float m_animationInterval { 1.0f / 60 };
    std::uint64_t m_totalFrames { 0 };
    bool m_animating { true };
    bool m_paused { false };
    bool m_endRequested { false };
    bool m_ended { false };
    bool m_sendCleanupToScene { false };
};

} // namespace engine
