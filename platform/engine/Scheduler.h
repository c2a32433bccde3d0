#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Per-frame updates and keyed timers, by target: any object pointer. Nodes
// schedule through their own helpers and pause with the node; other objects
// (a socket's heartbeat) run whenever the scheduler runs. A target must
// unschedule itself before it goes (nodes do). Each update advances by dt
// times the time scale: per-frame updates first, by priority (lower first,
// then scheduling order), then the timers, target by target in the order
// they were first scheduled. An entry counts time from the next frame, so a
// zero delay never fires in the frame that scheduled it.
//
// Threads: main thread only.
class Scheduler final {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;

    // `repeat` counts the calls after the first (0: once); `delay` comes
    // before the first call, then `interval` between calls. A timer fires as
    // often as its interval fits the time passed (0: once a frame). A key
    // still pending for the target is replaced and its delay restarts.
    void schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay, bool paused,
        const std::string& key);
    void schedule(const Callback& callback, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // One per-frame update per target; scheduling it again changes nothing.
    void scheduleUpdate(void* target, int priority, bool paused, const Callback& callback);
    void unscheduleUpdate(const void* target);

    // Drops the timers and the update of a target, or of every target.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // A paused target's timers neither fire nor count time. A target has one
    // pause state, set by its first entry and kept while it has any; one
    // without entries has none to keep.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Scales every time the scheduler hands out, actions included (the
    // director applies it to the action manager too).
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // Called by the director: `startFrame` at the very start of a frame, then
    // `update` with the frame's unscaled dt.
    void startFrame() { ++m_frame; }
    void update(float dt);

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetEntry;

    TargetEntry* findTarget(const void* target) const;
    TargetEntry& targetFor(void* target, bool paused);
    void removeTargetIfEmpty(TargetEntry& entry);
    void runTimer(Timer& timer, double dt);
    void finishTimer(Timer& timer);

    std::vector<std::shared_ptr<TargetEntry>> m_targets;
    std::unordered_map<const void*, std::shared_ptr<TargetEntry>> m_targetsByPointer;
    std::vector<std::shared_ptr<UpdateEntry>> m_updates;
    float m_timeScale { 1 };
    std::uint64_t m_frame { 0 };
};

} // namespace engine
