#pragma once

// The way from the gacha top, its list and the price check to the side
// screens: the contents (an event box's, else the featured rewards), the
// rates, the box reset and the shortfall notices of recycle points, tickets
// and event chips. Each screen gets a fresh record of the gacha.
//
// Threads: main thread only.

#include <cstdint>

class GachaData;

class GachaSideScreens final {
public:
    // The contents of the gacha: an event box's list, else its featured items.
    static void pushContents(const GachaData& gacha);
    static void pushRates(const GachaData& gacha);
    static void pushBoxReset(const GachaData& gacha);
    // Recycle points or tickets fell short: the notice with the recycle-point balance.
    static void pushPointShortfall(std::int64_t recyclePoint);
    static void pushChipShortfall();

private:
    GachaSideScreens() = delete;
};
