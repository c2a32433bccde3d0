/*
 * Collects the reports for one barrier and calls back when its rule holds. init turns the timing
 * into a member function pointer; reports by subjects and subject changes lead to fire(), which
 * asks that pointer. Reports from other names wait in early, and setSubject is where they move
 * over. A firing empties only fired, so subjects, callback and early reports carry on into the
 * next round.
 */
#include "battle/engine/EventSync.h"

#include <algorithm>

namespace {

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

void appendOnce(std::vector<std::string>& names, const std::string& name)
{
    if (!contains(names, name))
        names.push_back(name);
}

} // namespace

EventSync* EventSync::create(const std::string& key, Timing timing, const std::vector<std::string>& subjects,
    const Callback& callback)
{
    auto* sync = new EventSync();
    return engine::autoreleaseIfInitialised(sync, sync->init(key, timing, subjects, callback));
}

// With no subjects each reported name lands in early, so this barrier cannot fire before
// setSubject or addSubject gives it subjects.
bool EventSync::init() { return init("", Timing::Someone, {}, {}); }

bool EventSync::init(const std::string& key, Timing timing, const std::vector<std::string>& subjects,
    const Callback& callback)
{
    m_eventKey = key;
    m_timing = timing;
    m_subjects = subjects;
    m_callback = callback;
    m_fired.clear();
    m_early.clear();
    switch (timing) {
    case Timing::Someone:
        m_check = &EventSync::checkFireSomeOne;
        break;
    case Timing::Majority:
        m_check = &EventSync::checkFireMajority;
        break;
    case Timing::All:
        m_check = &EventSync::checkFireAll;
        break;
    default:
        m_check = nullptr; // never fires
        break;
    }
    return true;
}

bool EventSync::isSubject(const std::string& name) const { return contains(m_subjects, name); }

// Sorts both lists anew under the new subjects. With fired {1, 2}, early {3} and new subjects {2,
// 3}, 1 goes to early and 3 to fired; an All barrier then has 2 of 2 and fires from here.
void EventSync::setSubject(const std::vector<std::string>& subjects)
{
    m_subjects = subjects;
    std::vector<std::string> stillFired;
    for (const std::string& name : m_fired) {
        if (isSubject(name))
            stillFired.push_back(name);
        else
            appendOnce(m_early, name);
    }
    m_fired = std::move(stillFired);
    std::vector<std::string> stillEarly;
    // fire(name) adds to early without looking for duplicates, so a name can stand here twice; it
    // must count once in fired, whose size the rules compare.
    for (const std::string& name : m_early) {
        if (isSubject(name))
            appendOnce(m_fired, name);
        else
            stillEarly.push_back(name);
    }
    m_early = std::move(stillEarly);
    fire();
}

void EventSync::addSubject(const std::string& name)
{
    if (isSubject(name))
        return;
    m_subjects.push_back(name);
    fire();
}

void EventSync::removeSubject(const std::string& name)
{
    const auto it = std::find(m_subjects.begin(), m_subjects.end(), name);
    if (it == m_subjects.end())
        return;
    m_subjects.erase(it);
    // One subject fewer can complete the rule: with All, 3 subjects and 2 of them fired, removing
    // the third leaves 2 of 2.
    fire();
}

bool EventSync::isFired(const std::string& name) { return contains(m_fired, name); }

bool EventSync::fire()
{
    if (m_check == nullptr || !(this->*m_check)())
        return false;
    // The callback may drop the last outside reference (its manager's
    // removeEvent); stay alive until fired is emptied.
    retain();
    if (m_callback)
        m_callback(m_eventKey);
    // Emptied after the call, so the callback can still ask which names reported.
    m_fired.clear();
    release();
    return true;
}

bool EventSync::fire(const std::string& name)
{
    if (!isSubject(name)) {
        m_early.push_back(name);
        return false;
    }
    if (isFired(name))
        return false;
    m_fired.push_back(name);
    return fire();
}

void EventSync::extinct(const std::string& name)
{
    const auto it = std::find(m_fired.begin(), m_fired.end(), name);
    if (it != m_fired.end())
        m_fired.erase(it);
}

bool EventSync::checkFireSomeOne() { return !m_fired.empty(); }

// Both 4 and 5 subjects need 3 reports, since either half comes to 2.
bool EventSync::checkFireMajority() { return m_fired.size() > m_subjects.size() / 2; }

bool EventSync::checkFireAll() { return m_fired.size() == m_subjects.size(); }

std::string EventSync::getEventKey() { return m_eventKey; }

EventSync::Timing EventSync::getTiming() { return m_timing; }

std::vector<std::string> EventSync::getSubjects() { return m_subjects; }

EventSync::Callback EventSync::getCallback() { return m_callback; }
