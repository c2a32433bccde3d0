#pragma once

// The install-attribution SDK, reached through its Java bridge class: player
// milestones and paid-stone purchases. The event names are the ones the
// attribution service was set up with; the tutorial's milestones also go to
// FacebookSdk.
//
// Threads: main thread.

#include <string>

class AppsFlyer final {
public:
    static constexpr const char* kGotLoginBonus = "got_login_bonus";
    static constexpr const char* kStartedGuild = "started_guild";
    static constexpr const char* kEnteredGuild = "entered_guild";
    static constexpr const char* kClearedGuildQuest = "cleared_guild_quest";
    static constexpr const char* kClearedPartnerQuest = "cleared_partner_quest";
    static constexpr const char* kTutorialCreatedAvatar = "tutorial_created_avatar";
    static constexpr const char* kTutorialFinishedGuardianBattle = "tutorial_finished_guardian_battle";
    static constexpr const char* kTutorialRegisteredTransferId = "tutorial_registered_transfer_id";
    // Paid stones are sold in yen.
    static constexpr const char* kPurchaseCurrency = "JPY";

    static void trackEvent(const std::string& name);
    static void trackPurchase(double amount, const std::string& currency);

private:
    AppsFlyer() = delete;
};
