#pragma once

// Installs the writers of the owned guardians (core/AnswerFieldRegistry):
// the rows an answer adds, "appli_update_data"'s too, the login's whole list
// and the treasure slots.

#include <string_view>

class GuardianAnswerFields final {
public:
    // The login's whole list, which replaces the stored one.
    static constexpr std::string_view kAllGuardians = "guardian_data";
    static constexpr std::string_view kTreasure = "user_guardian_treasure";

    static void install();

private:
    GuardianAnswerFields() = delete;
};
