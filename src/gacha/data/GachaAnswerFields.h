#pragma once

// Installs the writers of the gachas' records (core/AnswerFieldRegistry): the
// footer, the gacha list and the cautions shared by every gacha.

#include <string_view>

class GachaAnswerFields final {
public:
    static constexpr std::string_view kFooter = "gacha_footer_data";
    // The whole list, which replaces the cached one.
    static constexpr std::string_view kList = "gacha_data";
    static constexpr std::string_view kCommon = "gacha_common_data";

    static void install();

private:
    GachaAnswerFields() = delete;
};
