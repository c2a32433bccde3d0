/*
 * Rebuilds the event records from the latest answer and keeps track of the current one by its id
 * and quest kind. setList forgets the old choice, creates the records and lets
 * getOpenEventKindData choose; getNowEventKindData later looks the choice up by both numbers and
 * does not ask whether it is still open.
 */
#include "event/data/SpecialEventData.h"

#include "event/data/SpecialEventBase.h"
#include "event/data/SpecialEventKindData.h"

#include "core/ServerResponse.h"

#include <algorithm>

SpecialEventBase* SpecialEventData::setList(const VariantMap& map)
{
    clear();
    store(map);
    // Reset before the choice below, since a quest kind left from the old records would make
    // getOpenEventKindData turn down an event of another kind.
    m_specialEventId = 0;
    m_questKind = 0;
    for (const auto& [key, entry] : map) {
        if (!entry.isMap())
            continue;
        if (SpecialEventBase* event = createSpecialEventKindData(key, entry.getMap()))
            m_events.emplace_back(event);
    }
    return getOpenEventKindData();
}

void SpecialEventData::clear() { m_events.clear(); }

SpecialEventBase* SpecialEventData::getOpenEventKindData()
{
    const auto open = std::find_if(m_events.begin(), m_events.end(),
        [](const engine::RefPtr<SpecialEventBase>& event) { return event->isOpen(); });
    if (open == m_events.end())
        return nullptr;
    SpecialEventBase* event = open->get();
    if (m_questKind != 0 && m_questKind != event->getQuestKind())
        return nullptr;
    // The whole id: an event of id 256 or more is found as any other.
    m_specialEventId = event->getSpecialEventId();
    m_questKind = event->getQuestKind();
    return event;
}

SpecialEventBase* SpecialEventData::getNowEventKindData() const
{
    if (m_specialEventId == 0 || m_questKind == 0)
        return nullptr;
    for (const engine::RefPtr<SpecialEventBase>& event : m_events) {
        if (event->getSpecialEventId() == m_specialEventId && event->getQuestKind() == m_questKind)
            return event.get();
    }
    return nullptr;
}
