#pragma once

// Installs the writer of the guardian battles' record (core/AnswerFieldRegistry):
// the player's battle performance.

#include <string_view>

class GuardianBattleAnswerFields final {
public:
    static constexpr std::string_view kPerf = "user_guardian_battle_perf";

    static void install();

private:
    GuardianBattleAnswerFields() = delete;
};
