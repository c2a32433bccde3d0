#pragma once

// Installs the handlers of the common update fields that the reward stores
// keep: the cleared-mission count, the login bonus, the present count and the
// owned items, and the writers of the owned and the shared items, the
// missions, the two present boxes and the login bonus's check date
// (core/AnswerFieldRegistry).

#include <string_view>

class RewardAnswerFields final {
public:
    static constexpr std::string_view kGlobalItem = "global_item";
    static constexpr std::string_view kMissions = "user_mission";
    // A box's presents and its receipt log: the own box's under the keys'
    // own writers, the partner box's, sent under the same keys, under these.
    static constexpr std::string_view kPresents = "user_present";
    static constexpr std::string_view kPresentLogs = "user_present_logs";
    static constexpr std::string_view kPartnerPresents = "user_present:partner";
    static constexpr std::string_view kPartnerPresentLogs = "user_present_logs:partner";
    // The day of the last login bonus check, as text.
    static constexpr std::string_view kLastLoginDate = "last_login_date";

    static void install();

private:
    RewardAnswerFields() = delete;
};
