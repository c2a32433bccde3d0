#pragma once

// Installs the writers of the events' records (core/AnswerFieldRegistry): the
// special events, the weekly ranking's results and the raid battle's open
// help requests.

#include <string_view>

class EventAnswerFields final {
public:
    static constexpr std::string_view kWeekRankingResult = "user_week_ranking_result";
    static constexpr std::string_view kWeekRankingPantheonResult = "user_week_ranking_pantheon_result";
    static constexpr std::string_view kRaidHelpRequests = "user_help_request_data";

    static void install();

private:
    EventAnswerFields() = delete;
};
