/*
 * Routes reports to barriers by key and keeps those that come before their barrier. eventFire
 * either stacks a name or hands it to the barrier in each map; setEvent stores a new barrier and
 * then replays the stacked names through the same two firing methods. Callbacks run inside these
 * calls and may change the maps, so the firing methods hold a reference to their barrier while it
 * runs.
 */
#include "battle/engine/EventSyncManager.h"

namespace {

EventSync* lookup(const EventSyncManager::SyncMap& map, const std::string& key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get();
}

} // namespace

bool EventSyncManager::init()
{
    m_volatile.clear();
    m_permanent.clear();
    m_stacked.clear();
    return true;
}

void EventSyncManager::setEventVolatility(const std::string& key, EventSync::Timing timing,
    const std::vector<std::string>& subjects, const EventSync::Callback& callback)
{
    setEvent(m_volatile, key, timing, subjects, callback);
}

void EventSyncManager::setEventPermanence(const std::string& key, EventSync::Timing timing,
    const std::vector<std::string>& subjects, const EventSync::Callback& callback)
{
    setEvent(m_permanent, key, timing, subjects, callback);
}

void EventSyncManager::setEvent(SyncMap& map, const std::string& key, EventSync::Timing timing,
    const std::vector<std::string>& subjects, const EventSync::Callback& callback)
{
    setEvent(map, key, EventSync::create(key, timing, subjects, callback));
}

void EventSyncManager::setEvent(SyncMap& map, const std::string& key, EventSync* sync)
{
    if (sync == nullptr)
        return;
    // emplace leaves an existing entry alone, so the old barrier has to go first.
    map.erase(key);
    map.emplace(key, sync);
    const auto stacked = m_stacked.find(key);
    if (stacked == m_stacked.end())
        return;
    // A copy: a callback may stack further reports under the same key.
    const std::vector<std::string> names = stacked->second;
    const bool isVolatile = &map == &m_volatile;
    bool fired = false;
    // The replay does not stop at a firing. With a volatile Someone barrier and stacked names a
    // and b, both subjects, a fires and removes it, b then finds no barrier, and the whole list is
    // dropped below; a permanent one would fire twice.
    for (const std::string& name : names) {
        if (isVolatile ? eventFireVolatility(key, name) : eventFirePermanence(key, name))
            fired = true;
    }
    if (fired)
        m_stacked.erase(key);
}

EventSync* EventSyncManager::find(const std::string& key)
{
    // A volatile barrier hides a permanent one with the same key from the subject changes and from
    // isSubjectFired.
    if (EventSync* sync = lookup(m_volatile, key))
        return sync;
    return lookup(m_permanent, key);
}

void EventSyncManager::setEventSubject(const std::string& key, const std::vector<std::string>& subjects)
{
    if (EventSync* sync = find(key))
        sync->setSubject(subjects);
}

void EventSyncManager::addEventSubject(const std::string& key, const std::string& name)
{
    if (EventSync* sync = find(key))
        sync->addSubject(name);
}

void EventSyncManager::removeEventSubject(const std::string& key, const std::string& name)
{
    if (EventSync* sync = find(key))
        sync->removeSubject(name);
}

bool EventSyncManager::isSubjectFired(const std::string& key, const std::string& name)
{
    EventSync* sync = find(key);
    return sync != nullptr && sync->isFired(name);
}

bool EventSyncManager::eventFire(const std::string& key, const std::string& name)
{
    if (!isExistsEvent(key)) {
        m_stacked[key].push_back(name);
        return false;
    }
    // Both calls are made before the results are joined; a direct || would skip the permanent
    // barrier whenever the volatile one fired.
    const bool volatileFired = eventFireVolatility(key, name);
    const bool permanentFired = eventFirePermanence(key, name);
    return volatileFired || permanentFired;
}

bool EventSyncManager::eventFireVolatility(const std::string& key, const std::string& name)
{
    // Held across the report: the callback may replace or remove the entry.
    engine::RefPtr<EventSync> sync = lookup(m_volatile, key);
    if (!sync || !sync->fire(name))
        return false;
    // The callback may have set a new barrier under this key, so the entry goes only if it is
    // still the one that fired.
    const auto it = m_volatile.find(key);
    if (it != m_volatile.end() && it->second == sync)
        m_volatile.erase(it);
    return true;
}

bool EventSyncManager::eventFirePermanence(const std::string& key, const std::string& name)
{
    engine::RefPtr<EventSync> sync = lookup(m_permanent, key);
    return sync && sync->fire(name);
}

void EventSyncManager::eventExtinct(const std::string& key, const std::string& name)
{
    // Unlike the subject changes, this reaches both maps, as eventFire does when it reports a
    // name.
    if (EventSync* sync = lookup(m_volatile, key))
        sync->extinct(name);
    if (EventSync* sync = lookup(m_permanent, key))
        sync->extinct(name);
}

bool EventSyncManager::isExistsEvent(const std::string& key)
{
    return m_volatile.count(key) != 0 || m_permanent.count(key) != 0;
}

bool EventSyncManager::removeEvent(const std::string& key)
{
    // Both removals run whatever the first one answers. Stacked reports of the key stay.
    const bool fromVolatile = removeEventVolatility(key);
    const bool fromPermanent = removeEventPermanence(key);
    return fromVolatile || fromPermanent;
}

bool EventSyncManager::removeEventVolatility(const std::string& key) { return m_volatile.erase(key) != 0; }

bool EventSyncManager::removeEventPermanence(const std::string& key) { return m_permanent.erase(key) != 0; }
