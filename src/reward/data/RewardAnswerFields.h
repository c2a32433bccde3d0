#pragma once

// Installs the handlers of the common update fields that the reward stores
// keep: the cleared-mission count, the login bonus, the present count and the
// owned items, and the writers of the owned and the shared items
// (core/AnswerFieldRegistry).

#include <string_view>

class RewardAnswerFields final {
public:
    static constexpr std::string_view kGlobalItem = "global_item";

    static void install();

private:
    RewardAnswerFields() = delete;
};
