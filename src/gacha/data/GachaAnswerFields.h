#pragma once

// Installs the writers of the gacha's records (core/AnswerFieldRegistry): the
// check strings, the offered gachas, the drawn one, the footer and the
// cautions shared by every gacha.

#include <string_view>

class GachaAnswerFields final {
public:
    static constexpr std::string_view kFooter = "gacha_footer_data";
    // Merged before anything else of the answer: the list re-reads them.
    static constexpr std::string_view kCheckStrings = "chk_data";
    // The offered gachas as a list; a draw's answer holds the drawn one alone.
    static constexpr std::string_view kGachas = "gacha_data";
    static constexpr std::string_view kDrawnGacha = "gacha_data:drawn";
    static constexpr std::string_view kCommon = "gacha_common_data";

    static void install();

private:
    GachaAnswerFields() = delete;
};
