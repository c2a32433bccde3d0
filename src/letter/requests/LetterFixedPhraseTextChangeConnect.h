#pragma once

// Rewrites a fixed phrase's text ("letter/fixed_phrase_text_change.php":
// "slot_id", the text with each line break as "#n", JSON-escaped); the
// answer's "letter_fixed_data" replaces the stored phrases. A refused text
// removes the request and shows the notice of unusable words (back to the
// list) or, refused for its length (none, under, over), the notice of the
// text's limits (back to the confirmation); any other failure
// the communication-error popup, whose close only removes the request
// (the error callback is not run).
//
// Threads: main thread only.

#include "letter/requests/LetterFixedPhraseConnectBase.h"

#include <string>

class LetterFixedPhraseTextChangeConnect final : public LetterFixedPhraseConnectBase {
public:
    static constexpr const char* kPath = "letter/fixed_phrase_text_change.php";

    static LetterFixedPhraseTextChangeConnect* create();
    bool init() override;

    VariantMap makePostData() override;
    void onConnectErr(std::int16_t code) override;

    const std::string& getText() const { return m_text; }
    void setText(const std::string& text) { m_text = text; }

protected:
    const char* getDumpKind() const override { return "LetterFixedPhraseTextChangeConnect"; }

private:
    LetterFixedPhraseTextChangeConnect() = default;

    std::string m_text;
};
