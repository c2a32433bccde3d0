#pragma once

// The regular-event list request ("event/get_event_list.php"): the answer's
// event stages, the regular-event quests and the resources they need, for
// the current avatar. A section the answer lacks leaves its store as it was.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "data/DataAnswerFields.h"
#include "quest/data/QuestAnswerFields.h"

#include <array>

class EventListDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "event/get_event_list.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 3> kAnswerFields { QuestAnswerFields::kRegularEventStages,
        QuestAnswerFields::kRegularEventQuests, DataAnswerFields::kResources };

    static EventListDownloadConnect* create();
    bool init() override;

    void onConnectSuccess(VariantMap& answer) override;

protected:
    const char* getDumpKind() const override { return "EventListDownloadConnect"; }

private:
    EventListDownloadConnect() = default;
};
