#pragma once

// Installs the handler of the unread-letter count that answers carry, and
// the writers of the fixed phrases and the letters sent
// (core/AnswerFieldRegistry).

#include <string_view>

class LetterAnswerFields final {
public:
    static constexpr std::string_view kFixedPhrases = "letter_fixed_data";
    static constexpr std::string_view kSendHistory = "user_letter_send_history";

    static void install();

private:
    LetterAnswerFields() = delete;
};
