#pragma once

// Installs the handler of the unread-letter count that answers carry, and
// the writers of the inbox, the fixed phrases, the letters sent, the
// backgrounds owned and those a story has just unlocked
// (core/AnswerFieldRegistry).

#include <string_view>

class LetterAnswerFields final {
public:
    static constexpr std::string_view kInbox = "user_letter_inbox";
    static constexpr std::string_view kFixedPhrases = "letter_fixed_data";
    static constexpr std::string_view kOwnFixedPhrases = "letter_fixed_data:own";
    static constexpr std::string_view kSendHistory = "user_letter_send_history";
    static constexpr std::string_view kUnlockedBackgrounds = "unlock_adv_bg";
    static constexpr std::string_view kBackgrounds = "letter_bg_data";

    static void install();

private:
    LetterAnswerFields() = delete;
};
