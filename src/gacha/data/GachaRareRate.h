#pragma once

// The rate block of a gacha's rate screen, read from the gacha's rate text:
// entries separated by ",", each a decimal rarity id, ":" and a rate,
// optionally ":" and a changed rate (rates are decimals without the percent
// sign: "4:3,3:12,2:85" or "4:3:6,3:12"). The lines come highest rarity
// first. The text comes from the server: an entry without a whole rarity id
// of -128 .. 127 or without a rate is left out.
//
// Threads: any.

#include "gacha/data/GachaData.h"

#include "core/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

struct GachaRareRateData {
    std::int8_t rare { 0 };
    std::string rate; // with "％"
    std::string changeRate; // empty when absent
};

class GachaRareRate final {
public:
    static constexpr const char* kPercent = "％";

    struct Shown {
        bool listed { true };
        std::string value;
        // The changed rate's whole part is above the rate's.
        bool raised { false };
    };

    static std::vector<GachaRareRateData> makeRareRateList(const std::string& text);
    // An event box's block: per rarity, lowest first, "L/T" with L the
    // counts of the user gacha list at the rewards' keys and T the rewards'
    // box counts ("gacha_rate" read as a whole number); no percent sign. A
    // count that is no number or below 0 adds 0, a fraction its whole part.
    static std::vector<GachaRareRateData> makeBoxRareRateList(
        const GachaData::GachaList& list, const VariantMap& userGachaList);
    // "ガチャの残りを見る(<box number>回目)".
    static std::string boxRareRateTitle(std::int32_t boxNum);
    // A line whose changed rate is "0" is not listed; a changed rate replaces
    // the rate.
    static Shown show(const GachaRareRateData& line);

private:
    GachaRareRate() = delete;
};
