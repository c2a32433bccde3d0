#pragma once

// So far the least of the running special events: the login's
// "special_event_data" as the server sent it, replaced whole by setList. The
// event feature's records replace it.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"

class SpecialEventData final : public AnswerMapStore<SpecialEventData> {
public:
    static constexpr const char* kAnswerKey = "special_event_data";

    void setList(const VariantMap& map) { store(map); }
    const VariantMap& getList() const { return getMap(); }

private:
    friend class AnswerMapStore<SpecialEventData>;
    SpecialEventData() = default;
};
