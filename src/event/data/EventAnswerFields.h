#pragma once

// Installs the writers of the events' records (core/AnswerFieldRegistry): the
// special events, their summary and the weekly ranking's results.

#include <string_view>

class EventAnswerFields final {
public:
    static constexpr std::string_view kSpecialEventSimple = "special_event_simple";
    static constexpr std::string_view kWeekRankingResult = "user_week_ranking_result";
    static constexpr std::string_view kWeekRankingPantheonResult = "user_week_ranking_pantheon_result";

    static void install();

private:
    EventAnswerFields() = delete;
};
