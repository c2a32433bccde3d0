#pragma once

// "battle/get_quest_data.php": the player's quests of one kind afresh, after
// a period end. The answer's "user_quest_data" replaces the kind's quests of
// the avatar in use, "regular_event_stage" the regular events and
// "special_event_data" the running special events; a section that is
// missing, or no map, leaves its store as it was (an absent quest list
// would otherwise empty the kind's table).
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "event/data/SpecialEventData.h"
#include "quest/data/QuestAnswerFields.h"
#include "quest/requests/QuestIdConnect.h"

#include <array>

class QuestGetDataConnect final : public QuestIdConnect {
public:
    static constexpr const char* kPath = "battle/get_quest_data.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 3> kAnswerFields { QuestAnswerFields::kUserQuests,
        QuestAnswerFields::kRegularEventStages, SpecialEventData::kAnswerKey };

    ENGINE_CREATE_FUNC(QuestGetDataConnect)

    bool init() override { return initWithPath(kPath); }
    void onConnectSuccess(VariantMap& answer) override;

private:
    QuestGetDataConnect() = default;
    const char* getDumpKind() const override { return "QuestGetDataConnect"; }
};
