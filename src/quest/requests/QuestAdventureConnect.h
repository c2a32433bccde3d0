#pragma once

// "adv/read_adv.php": a story quest's story has been read. Building the
// parameters records the quest as the entered one (the return after it
// reads that record). The answer brings the kind's quests afresh
// ("quest_data", written only when it holds any), the letter backgrounds
// the read unlocked, the rewards the next quest list plays and the
// resources to fetch; a missing section of those three reads as an empty
// one, a malformed one leaves its store as it was.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "data/DataAnswerFields.h"
#include "letter/data/LetterAnswerFields.h"
#include "quest/data/QuestAnswerFields.h"
#include "quest/requests/QuestIdConnect.h"

#include <array>

#include <cstdint>

class QuestAdventureConnect final : public QuestIdConnect {
public:
    static constexpr const char* kPath = "adv/read_adv.php";
    // An empty quest list would empty the kind's quest table.
    static constexpr std::array<AnswerFieldRegistry::Field, 4> kAnswerFields {
        AnswerFieldRegistry::filled(QuestAnswerFields::kQuests),
        AnswerFieldRegistry::Field(LetterAnswerFields::kUnlockedBackgrounds).orEmpty(),
        AnswerFieldRegistry::Field(QuestAnswerFields::kRewardAnimation).orEmpty(),
        AnswerFieldRegistry::Field(DataAnswerFields::kResources).orEmpty() };

    ENGINE_CREATE_FUNC(QuestAdventureConnect)

    bool init() override { return initWithPath(kPath); }
    // "quest_kind", "quest_id", "adv_kind", "adv_id" and the main quest's
    // last chosen "difficulty".
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    std::uint8_t getAdvKind() const { return m_advKind; }
    void setAdvKind(std::uint8_t kind) { m_advKind = kind; }
    std::uint32_t getAdvId() const { return m_advId; }
    void setAdvId(std::uint32_t id) { m_advId = id; }

private:
    QuestAdventureConnect() = default;
    const char* getDumpKind() const override { return "QuestAdventureConnect"; }

    std::uint8_t m_advKind { 0 };
    std::uint32_t m_advId { 0 };
};
