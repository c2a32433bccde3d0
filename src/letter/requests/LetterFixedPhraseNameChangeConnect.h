#pragma once

// Renames a fixed phrase ("letter/fixed_phrase_name_change.php": "slot_id",
// the name JSON-escaped); the answer's "letter_fixed_data" replaces the
// stored phrases. A name the server refuses for its words gets the notice
// of unusable words, which leads back to the list (the request's waiting
// layer goes, the request stays); any other failure the communication-error
// popup with its retry.
//
// Threads: main thread only.

#include "letter/requests/LetterFixedPhraseConnectBase.h"

#include <string>

class LetterFixedPhraseNameChangeConnect final : public LetterFixedPhraseConnectBase {
public:
    static constexpr const char* kPath = "letter/fixed_phrase_name_change.php";

    static LetterFixedPhraseNameChangeConnect* create();
    bool init() override;

    VariantMap makePostData() override;
    void onConnectErr(std::int16_t code) override;

    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

protected:
    const char* getDumpKind() const override { return "LetterFixedPhraseNameChangeConnect"; }

private:
    LetterFixedPhraseNameChangeConnect() = default;

    std::string m_name;
};
