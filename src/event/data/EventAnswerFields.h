#pragma once

// Installs the writers of the events' records (core/AnswerFieldRegistry): the
// special events, their summary, the raid's help requests, trade counts and
// standing, the event chips and the weekly ranking's results and notice.

#include <string_view>

class EventAnswerFields final {
public:
    static constexpr std::string_view kSpecialEventSimple = "special_event_simple";
    static constexpr std::string_view kWeekRankingResult = "user_week_ranking_result";
    static constexpr std::string_view kWeekRankingPantheonResult = "user_week_ranking_pantheon_result";
    // The ranking's notice; the key means other notices elsewhere.
    static constexpr std::string_view kCaution = "caution_data";
    static constexpr std::string_view kWeekRankingCaution = "caution_data:week_ranking";
    // The raid's help requests: replaced whole, or merged by room name.
    static constexpr std::string_view kHelpRequests = "help_request_data";
    static constexpr std::string_view kHelpRequestsMerged = "help_request_data:merge";
    static constexpr std::string_view kTradeCounts = "user_special_event_trade_data";
    // The current event's own standing; a trade's answer is the raid's.
    static constexpr std::string_view kEventUser = "user_special_event_data";
    static constexpr std::string_view kRaidStanding = "user_special_event_data:raid";
    // Whether the trade's reward went to the present box.
    static constexpr std::string_view kPresentBox = "present_box_flg";
    static constexpr std::string_view kEventChip = "event_chip";
    // The raid battle's open help requests, as a download or a message brings them.
    static constexpr std::string_view kRaidHelpRequests = "user_help_request_data";

    static void install();

private:
    EventAnswerFields() = delete;
};
