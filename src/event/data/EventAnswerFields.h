#pragma once

// Installs the writers of the events' records (core/AnswerFieldRegistry): the
// special events and the weekly ranking's results.

#include <string_view>

class EventAnswerFields final {
public:
    static constexpr std::string_view kWeekRankingResult = "user_week_ranking_result";
    static constexpr std::string_view kWeekRankingPantheonResult = "user_week_ranking_pantheon_result";
    // The raid battle's open help requests, as a download or a message brings them.
    static constexpr std::string_view kRaidHelpRequests = "user_help_request_data";

    static void install();

private:
    EventAnswerFields() = delete;
};
