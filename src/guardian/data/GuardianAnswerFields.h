#pragma once

// Installs the writers of the owned guardians (core/AnswerFieldRegistry):
// the rows an answer adds, "appli_update_data"'s too, the login's whole list,
// the expedition slots and today's expedition offer.

#include <string_view>

class GuardianAnswerFields final {
public:
    // The login's whole list, which replaces the stored one.
    static constexpr std::string_view kAllGuardians = "guardian_data";
    static constexpr std::string_view kTreasure = "user_guardian_treasure";
    // The slots as an expedition request's answer sends them: the whole
    // list, so a missing or broken one means that no slot is taken.
    static constexpr std::string_view kExpeditionSlots = "user_guardian_treasure:expedition";
    // Today's offer, whole in the expedition download: missing or broken, none.
    static constexpr std::string_view kTodayTreasure = "today_guardian_treasure";
    // The rows an answer adds, written through the list the screens share,
    // so that the records they hold show the new values.
    static constexpr std::string_view kSharedGuardians = "user_guardian:shared";

    static void install();

private:
    GuardianAnswerFields() = delete;
};
