#pragma once

// The results of the last weekly ranking that the lobby announces once: the
// place reached ("WRRDa.plist", key "rank") and the hall-of-fame entry
// ("WRPRDa.plist").
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>

class WeekRankingResultModel final {
public:
    static constexpr const char* kResultFile = "WRRDa.plist";
    static constexpr const char* kPantheonFile = "WRPRDa.plist";

    static bool writeWeekRankingResultData(const VariantMap& map);
    static bool writeWeekRankingPantheonResultData(const VariantMap& map);
    // The stored place; 0 when none is stored.
    static std::uint32_t getWeekRankingResultRank();
    // True when a hall-of-fame result is stored.
    static bool getWeekRankingPantheonResult();
    static void deleteWeekRankingResultData();
    static void deleteWeekRankingPantheonResultData();

private:
    WeekRankingResultModel() = delete;
};
