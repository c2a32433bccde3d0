#pragma once

// The rate block of a gacha's rate screen, read from the gacha's rate text:
// entries separated by ",", each a decimal rarity id, ":" and a rate,
// optionally ":" and a changed rate (rates are decimals without the percent
// sign: "4:3,3:12,2:85" or "4:3:6,3:12"). The lines come highest rarity
// first. The text comes from the server: an entry without a whole rarity id
// of -128 .. 127 or without a rate is left out.
//
// Threads: any.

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
    // A line whose changed rate is "0" is not listed; a changed rate replaces
    // the rate.
    static Shown show(const GachaRareRateData& line);

private:
    GachaRareRate() = delete;
};
