#pragma once

// One barrier of a multiplayer battle: a named point that waits until some,
// most or all of its expected reporters (player or subject ids as decimal
// texts) have reported, then calls back with its key and re-arms. Reports from
// names that are not subjects yet wait in "early" until setSubject makes them
// subjects.
//
// Rules, with n subjects and f of them fired: someone f ≠ 0; majority
// f > n / 2 (integer division); all f = n exactly.
//
// Threads: main thread only; callbacks run inside the report or subject
// change that fired them.

#include "engine/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class EventSync : public engine::Ref {
public:
    enum class Timing : std::uint8_t { Someone = 0, Majority = 1, All = 2 };
    using Callback = std::function<void(const std::string& eventKey)>;

    static EventSync* create(const std::string& key, Timing timing, const std::vector<std::string>& subjects,
        const Callback& callback);

    virtual void setSubject(const std::vector<std::string>& subjects);
    virtual void addSubject(const std::string& name);
    virtual void removeSubject(const std::string& name);
    virtual bool isFired(const std::string& name);
    // Evaluates the rule; when it holds, calls back, empties fired and
    // answers true.
    virtual bool fire();
    // A report: a subject not yet fired joins fired and the rule is
    // evaluated; any other name joins early. Answers whether it fired.
    virtual bool fire(const std::string& name);
    // Takes name out of fired, with no evaluation.
    virtual void extinct(const std::string& name);
    virtual bool init();
    virtual bool init(const std::string& key, Timing timing, const std::vector<std::string>& subjects,
        const Callback& callback);
    virtual bool checkFireSomeOne();
    virtual bool checkFireMajority();
    virtual bool checkFireAll();
    virtual std::string getEventKey();
    virtual Timing getTiming();
    virtual std::vector<std::string> getSubjects();
    virtual Callback getCallback();

    // Reports since the last firing, in order; reports of non-subjects, in order.
    const std::vector<std::string>& getFired() const { return m_fired; }
    const std::vector<std::string>& getEarly() const { return m_early; }

protected:
    EventSync() = default;

private:
    bool isSubject(const std::string& name) const;

    std::vector<std::string> m_fired;
    std::vector<std::string> m_early;
    bool (EventSync::*m_check)() { nullptr };
    std::string m_eventKey;
    Timing m_timing { Timing::Someone };
    std::vector<std::string> m_subjects;
    Callback m_callback;
};
