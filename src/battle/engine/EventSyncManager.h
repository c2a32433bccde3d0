#pragma once

// Barriers by key, in two maps: a volatile barrier goes when it fires, a
// permanent one re-arms. A report whose key has no barrier yet is stacked
// and replayed when a barrier under that key is made; stacked names that
// fire nothing stay for a later barrier of the other map.
//
// Lookups for the forwarding operations try the volatile map first.
//
// Threads: main thread only; no locks.

#include "battle/engine/EventSync.h"

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <map>
#include <string>
#include <vector>

class EventSyncManager : public engine::Ref {
public:
    using SyncMap = std::map<std::string, engine::RefPtr<EventSync>>;

    ENGINE_CREATE_FUNC(EventSyncManager)
    virtual bool init();

    virtual void setEventVolatility(const std::string& key, EventSync::Timing timing,
        const std::vector<std::string>& subjects, const EventSync::Callback& callback);
    virtual void setEventPermanence(const std::string& key, EventSync::Timing timing,
        const std::vector<std::string>& subjects, const EventSync::Callback& callback);
    virtual void setEventSubject(const std::string& key, const std::vector<std::string>& subjects);
    virtual void addEventSubject(const std::string& key, const std::string& name);
    virtual void removeEventSubject(const std::string& key, const std::string& name);
    virtual bool isSubjectFired(const std::string& key, const std::string& name);
    // Reports to both barriers of key; without one the name is stacked and
    // the answer is false.
    virtual bool eventFire(const std::string& key, const std::string& name);
    virtual void eventExtinct(const std::string& key, const std::string& name);
    virtual bool isExistsEvent(const std::string& key);
    virtual bool removeEvent(const std::string& key);
    virtual bool removeEventVolatility(const std::string& key);
    virtual bool removeEventPermanence(const std::string& key);
    // Stores a barrier under key (replacing one there) and replays the
    // stacked reports of key to it.
    virtual void setEvent(SyncMap& map, const std::string& key, EventSync* sync);
    virtual void setEvent(SyncMap& map, const std::string& key, EventSync::Timing timing,
        const std::vector<std::string>& subjects, const EventSync::Callback& callback);
    // A report to the volatile barrier, removed when it fires.
    virtual bool eventFireVolatility(const std::string& key, const std::string& name);
    virtual bool eventFirePermanence(const std::string& key, const std::string& name);

    const std::map<std::string, std::vector<std::string>>& getStacked() const { return m_stacked; }

protected:
    EventSyncManager() = default;

    SyncMap& getPermanent() { return m_permanent; }

private:
    EventSync* find(const std::string& key);

    SyncMap m_volatile;
    SyncMap m_permanent;
    std::map<std::string, std::vector<std::string>> m_stacked;
};
