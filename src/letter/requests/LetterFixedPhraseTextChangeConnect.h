#pragma once

// Rewrites a fixed phrase's text ("letter/fixed_phrase_text_change.php":
// "slot_id", the text with each line break as "#n", JSON-escaped); the
// answer's "letter_fixed_data" replaces the stored phrases. A refused text
// (its words, or its length: none, under, over) removes the request and
// shows the input error notice with the text's limits; any other failure
// the communication-error popup, whose close only removes the request
// (the error callback is not run).
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <cstdint>
#include <string>

class LetterFixedPhraseTextChangeConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "letter/fixed_phrase_text_change.php";
    static constexpr const char* kLabel = "定型文";

    static LetterFixedPhraseTextChangeConnect* create();
    bool init() override;

    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    void onConnectErr(std::int16_t code) override;

    std::uint8_t getSlotId() const { return m_slotId; }
    void setSlotId(std::uint8_t slotId) { m_slotId = slotId; }
    const std::string& getText() const { return m_text; }
    void setText(const std::string& text) { m_text = text; }

protected:
    const char* getDumpKind() const override { return "LetterFixedPhraseTextChangeConnect"; }

private:
    LetterFixedPhraseTextChangeConnect() = default;

    std::uint8_t m_slotId { 0 };
    std::string m_text;
};
