#pragma once

// What the player has seen of the weekly ranking: the theme limit of the
// last ranking answer ("WRADa.plist", so the access event goes out once a
// period) and the reward screen's caution texts ("WRRCDa.plist", the
// answer's "caution_data" as received).
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <string>
#include <utility>

class WeekRanking final {
public:
    static constexpr const char* kAccessFile = "WRADa.plist";
    static constexpr const char* kCautionFile = "WRRCDa.plist";

    // The stored limit; 0 when none is stored.
    static std::int64_t getWeekRankingAccessData();
    static bool writeWeekRankingAccessData(std::int32_t limit);
    static bool writeWeekRankingCautionData(const VariantMap& map);
    // The title and message of the stored map's inner "caution_data"; both
    // empty when it has none. Backslash-n in the message is a line break.
    static std::pair<std::string, std::string> getWeekRankingCautionData();

private:
    WeekRanking() = delete;
};
