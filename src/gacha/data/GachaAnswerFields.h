#pragma once

// Installs the writer of the gacha footer's record (core/AnswerFieldRegistry).

#include <string_view>

class GachaAnswerFields final {
public:
    static constexpr std::string_view kFooter = "gacha_footer_data";

    static void install();

private:
    GachaAnswerFields() = delete;
};
