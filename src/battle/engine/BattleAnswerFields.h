#pragma once

// Installs the writer of the battle's own record that a download's answer
// carries (core/AnswerFieldRegistry): the balance values of the next battle.

#include <string_view>

class BattleAnswerFields final {
public:
    static constexpr std::string_view kSetting = "setting";

    static void install();

private:
    BattleAnswerFields() = delete;
};
