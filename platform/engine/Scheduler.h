#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Per-frame updates and keyed timers, by target. A target is any object
// pointer: nodes schedule through their own helpers, which pass "paused" while
// the node is not running and pause and resume with it; other objects (a
// socket's heartbeat) schedule here directly and run whenever the scheduler
// runs. A target must unschedule itself before it goes away; nodes do.
//
// Timing rules:
// - Each call to `update` advances every timer by dt times the time scale.
// - An entry counts time from the first frame that starts after it was
//   scheduled: a zero delay fires on the next frame, never in the current one.
// - A timer fires as often as its interval fits into the time that passed, so
//   an interval shorter than the frame fires several times in one frame; an
//   interval of 0 fires once every frame with the frame's dt.
// - Scheduling a key that is still pending for the same target replaces the
//   callback and starts the timer anew (its delay restarts): one entry per key.
// - A paused target's timers neither fire nor count time. A target has one
//   pause state, set by its first entry and kept while it has any.
//
// Within a frame: per-frame updates first, by priority (lower first, equal
// priorities in scheduling order), then the timers, target by target in the
// order the targets were first scheduled.
//
// Threads: main thread only.
class Scheduler final {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;

    // `repeat` counts the calls after the first (0: once); `delay` comes
    // before the first call, then `interval` between calls.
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

    // A target without any entry has no pause state to keep.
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
