#pragma once

// What the two fixed phrase changes share: the slot, the parameters (the
// common flags cleared, "slot_id" and the class's text JSON-escaped) and the
// answer's "letter_fixed_data" replacing the stored phrases (an answer
// without them, or with phrases that are no map, keeps the stored ones).
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "letter/data/LetterAnswerFields.h"

#include <array>

#include <cstdint>
#include <string>

class LetterFixedPhraseConnectBase : public ConnectBase {
public:
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(LetterAnswerFields::kFixedPhrases).by(LetterAnswerFields::kOwnFixedPhrases)
    };
    void onConnectSuccess(VariantMap& answer) override;

    std::uint8_t getSlotId() const { return m_slotId; }
    void setSlotId(std::uint8_t slotId) { m_slotId = slotId; }

protected:
    LetterFixedPhraseConnectBase() = default;
    const char* getDumpKind() const override { return "LetterFixedPhraseConnectBase"; }
    VariantMap makePhraseParams(const char* key, const std::string& text) const;

private:
    std::uint8_t m_slotId { 0 };
};
