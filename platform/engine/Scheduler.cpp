/*
 * Runs per-frame callbacks and keyed timers grouped by target. A TargetEntry owns a target's
 * timers and update and exists only while it has one of them; m_updates holds the same update
 * entries again, sorted by priority. Callbacks may schedule, unschedule or pause anything while
 * update runs, so update walks copies of the lists, and whatever is taken out is also marked
 * cancelled or removed so that the copies skip it. startFrame has to advance m_frame before each
 * update, because new entries wait for the next frame number.
 */
#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {

// Frame times are sums of float steps; a deadline met within this margin
// counts as met, so that sixty steps of 1/60 s reach a one-second delay.
constexpr double kTimeTolerance = 1e-5;

} // namespace

// One keyed timer. owner is a plain pointer and can dangle once the timer is cancelled, so
// cancelled is tested before owner is followed. elapsed holds the time not yet spent on a call.
struct Scheduler::Timer {
    Callback callback;
    TargetEntry* owner { nullptr };
    std::string key;
    double interval { 0 };
    double delay { 0 };
    bool useDelay { false };
    bool forever { false };
    unsigned repeat { 0 };
    unsigned timesExecuted { 0 };
    double elapsed { 0 };
    std::uint64_t firstFrame { 0 };
    bool cancelled { false };
};

// The per-frame callback of a target. As with Timer, owner may only be followed while cancelled is
// false.
struct Scheduler::UpdateEntry {
    Callback callback;
    TargetEntry* owner { nullptr };
    int priority { 0 };
    std::uint64_t firstFrame { 0 };
    bool cancelled { false };
};

struct Scheduler::TargetEntry {
    void* target { nullptr };
    bool paused { false };
    bool removed { false };
    std::vector<std::shared_ptr<Timer>> timers;
    std::shared_ptr<UpdateEntry> update;
};

Scheduler::TargetEntry* Scheduler::findTarget(const void* target) const
{
    auto found = m_targetsByPointer.find(target);
    return found == m_targetsByPointer.end() ? nullptr : found->second.get();
}

// paused counts only when the entry is created; a target that already has one keeps its own pause
// state.
Scheduler::TargetEntry& Scheduler::targetFor(void* target, bool paused)
{
    if (TargetEntry* entry = findTarget(target))
        return *entry;
    auto entry = std::make_shared<TargetEntry>();
    entry->target = target;
    entry->paused = paused;
    m_targets.push_back(entry);
    m_targetsByPointer.emplace(target, entry);
    return *entry;
}

// Has to follow each removal of a timer or update. The caller must not touch entry afterwards, as
// it may be gone.
void Scheduler::removeTargetIfEmpty(TargetEntry& entry)
{
    if (!entry.timers.empty() || entry.update)
        return;
    // The copy of m_targets in update may still hold this entry, and the flag makes it pass over
    // it.
    entry.removed = true;
    const void* target = entry.target;
    std::erase_if(m_targets, [&](const std::shared_ptr<TargetEntry>& e) { return e.get() == &entry; });
    m_targetsByPointer.erase(target); // may destroy `entry`
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay,
    bool paused, const std::string& key)
{
    TargetEntry& entry = targetFor(target, paused);
    auto timer = std::make_shared<Timer>();
    timer->callback = callback;
    timer->owner = &entry;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    // Without a delay the first call waits one interval. With an interval of 0.5, a delay of 0
    // calls at 0.5 s and 1 s, and a delay of 2 calls at 2 s and 2.5 s.
    timer->useDelay = delay > 0;
    timer->repeat = repeat;
    timer->forever = repeat == REPEAT_FOREVER;
    // A timer scheduled in frame 7 first counts in frame 8, so time that passed before it was
    // scheduled is not charged to it.
    timer->firstFrame = m_frame + 1;

    auto pending = std::find_if(entry.timers.begin(), entry.timers.end(),
        [&](const std::shared_ptr<Timer>& t) { return t->key == key; });
    // The new timer takes the old one's place in the order. The old one is marked because a
    // running update may still hold it in its copy.
    if (pending != entry.timers.end()) {
        (*pending)->cancelled = true;
        *pending = timer;
        return;
    }
    entry.timers.push_back(timer);
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, bool paused, const std::string& key)
{
    schedule(callback, target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::unschedule(const std::string& key, const void* target)
{
    TargetEntry* entry = findTarget(target);
    if (!entry)
        return;
    auto pending = std::find_if(entry->timers.begin(), entry->timers.end(),
        [&](const std::shared_ptr<Timer>& t) { return t->key == key; });
    if (pending == entry->timers.end())
        return;
    (*pending)->cancelled = true;
    entry->timers.erase(pending);
    removeTargetIfEmpty(*entry);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    TargetEntry* entry = findTarget(target);
    if (!entry)
        return false;
    return std::any_of(
        entry->timers.begin(), entry->timers.end(), [&](const std::shared_ptr<Timer>& t) { return t->key == key; });
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, const Callback& callback)
{
    TargetEntry& entry = targetFor(target, paused);
    if (entry.update)
        return;
    auto update = std::make_shared<UpdateEntry>();
    update->callback = callback;
    update->owner = &entry;
    update->priority = priority;
    update->firstFrame = m_frame + 1;
    entry.update = update;
    // upper_bound puts the entry behind those of equal priority: a new 0 among -1, 0, 0, 5 lands
    // just before the 5.
    auto position = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
        [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    m_updates.insert(position, update);
}

void Scheduler::unscheduleUpdate(const void* target)
{
    TargetEntry* entry = findTarget(target);
    if (!entry || !entry->update)
        return;
    // Marked first for the copy a running update walks. That copy also keeps the callback alive if
    // it is unscheduling itself.
    entry->update->cancelled = true;
    std::erase(m_updates, entry->update);
    entry->update.reset();
    removeTargetIfEmpty(*entry);
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    TargetEntry* entry = findTarget(target);
    if (!entry)
        return;
    for (const auto& timer : entry->timers)
        timer->cancelled = true;
    entry->timers.clear();
    if (entry->update) {
        entry->update->cancelled = true;
        std::erase(m_updates, entry->update);
        entry->update.reset();
    }
    removeTargetIfEmpty(*entry);
}

void Scheduler::unscheduleAll()
{
    // The pointers are collected first because unscheduleAllForTarget erases from m_targets, which
    // would break a loop over it.
    std::vector<const void*> targets;
    for (const auto& entry : m_targets)
        targets.push_back(entry->target);
    for (const void* target : targets)
        unscheduleAllForTarget(target);
}

void Scheduler::pauseTarget(const void* target)
{
    if (TargetEntry* entry = findTarget(target))
        entry->paused = true;
}

void Scheduler::resumeTarget(const void* target)
{
    if (TargetEntry* entry = findTarget(target))
        entry->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const
{
    TargetEntry* entry = findTarget(target);
    return entry && entry->paused;
}

// Retires a timer that has made its last call. runTimer can still read the timer afterwards, since
// update's copy holds a reference to it.
void Scheduler::finishTimer(Timer& timer)
{
    if (timer.cancelled)
        return;
    TargetEntry* entry = timer.owner;
    timer.cancelled = true;
    std::erase_if(entry->timers, [&](const std::shared_ptr<Timer>& t) { return t.get() == &timer; });
    removeTargetIfEmpty(*entry);
}

// Adds dt to the timer's time and makes the calls that are due, carrying the rest over. With
// interval 0.1 and dt 0.25 it calls twice and keeps 0.05 for the next frame.
void Scheduler::runTimer(Timer& timer, double dt)
{
    auto fire = [&](double passed) {
        timer.callback(static_cast<float>(passed));
        ++timer.timesExecuted;
        // repeat excludes the first call, so repeat 2 ends after the third. The callback may have
        // cancelled the timer itself, in which case nothing is left to finish.
        if (!timer.cancelled && !timer.forever && timer.timesExecuted > timer.repeat)
            finishTimer(timer);
    };

    timer.elapsed += dt;
    if (timer.useDelay) {
        if (timer.elapsed + kTimeTolerance < timer.delay)
            return;
        // Time beyond the delay counts towards the first interval. With delay 1, interval 0.5 and
        // 1.5 s elapsed, both the delayed call and one interval call are made now.
        timer.elapsed -= timer.delay;
        timer.useDelay = false;
        fire(timer.delay);
        if (timer.cancelled)
            return;
    }
    // A zero interval takes all the time there is, so one pass of the loop uses it up.
    double interval = timer.interval > 0 ? timer.interval : timer.elapsed;
    while (timer.elapsed + kTimeTolerance >= interval) {
        timer.elapsed -= interval;
        fire(interval);
        // Stopping at zero or below keeps a zero interval from looping forever. A call made
        // slightly early within the tolerance leaves elapsed just below zero, and the next
        // interval makes up for it.
        if (timer.cancelled || timer.owner->paused || timer.elapsed <= 0)
            return;
    }
}

void Scheduler::update(float dt)
{
    double scaled = static_cast<double>(dt) * m_timeScale;

    std::vector<std::shared_ptr<UpdateEntry>> updates = m_updates;
    for (const auto& update : updates) {
        // cancelled comes first because the owner of a cancelled entry may no longer exist.
        if (update->cancelled || update->owner->paused || update->firstFrame > m_frame)
            continue;
        update->callback(static_cast<float>(scaled));
    }

    // The shared pointers in this copy keep each entry valid even if a callback removes its
    // target. A target added during the loop is not in the copy.
    std::vector<std::shared_ptr<TargetEntry>> targets = m_targets;
    for (const auto& entry : targets) {
        if (entry->removed)
            continue;
        std::vector<std::shared_ptr<Timer>> timers = entry->timers;
        for (const auto& timer : timers) {
            // Tested before each timer, since the previous callback may have paused or removed the
            // target.
            if (entry->removed || entry->paused)
                break;
            if (timer->cancelled || timer->firstFrame > m_frame)
                continue;
            runTimer(*timer, scaled);
        }
    }
}

} // namespace engine
