#pragma once

// The registry of the running special events: the records of the latest
// "special_event_data" (one entry a kind), and the current event that the
// event screens, the headers, the lobby and the quest screens ask for. Each
// setList replaces the records (a screen that keeps one past the call holds
// a reference to it) and forgets the current event; the first open record
// then becomes current, and later choices keep to its quest kind until the
// next setList.
//
// The section as the server sent it stays readable (getList), so the paths
// that receive it can be checked alike.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"
#include "event/data/SpecialEventBase.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <vector>

class SpecialEventData final : public AnswerMapStore<SpecialEventData> {
public:
    static constexpr const char* kAnswerKey = "special_event_data";

    // Rebuilds the records and answers the open event (see getOpenEventKindData).
    SpecialEventBase* setList(const VariantMap& map);
    void clear();

    const VariantMap& getList() const { return getMap(); }
    const std::vector<engine::RefPtr<SpecialEventBase>>& getEvents() const { return m_events; }

    // The first record whose period or trade period holds now, made current;
    // null when there is none, or when its quest kind is not the current
    // one (the current event then stays).
    SpecialEventBase* getOpenEventKindData();
    // The record of the current event; null when none is current.
    SpecialEventBase* getNowEventKindData() const;

    std::int32_t getSpecialEventId() const { return m_specialEventId; }
    std::uint8_t getQuestKind() const { return m_questKind; }

private:
    friend class AnswerMapStore<SpecialEventData>;
    SpecialEventData() = default;

    std::vector<engine::RefPtr<SpecialEventBase>> m_events;
    std::int32_t m_specialEventId { 0 };
    std::uint8_t m_questKind { 0 };
};
