#pragma once

// The check before a draw: whether the player holds what the tapped price
// button costs, and the draw order it hands on when so. The amount is the
// block's price value; a draw is allowed when it is at most the holding of
// the block's currency. Local data only; no request.
//
// Threads: main thread only.

#include "gacha/data/GachaRunResult.h"

#include <cstdint>

class GachaData;
struct GachaDataEach;

// What the player holds of each currency a draw may cost.
struct GachaHoldings {
    std::int64_t stone { 0 }; // paid and free stones
    std::int64_t recyclePoint { 0 };
    std::int64_t paidStone { 0 };
    std::int64_t ticket { 0 }; // of the block's ticket item
    std::int64_t chip { 0 }; // of an event gacha's special event, else 0
};

class GachaPriceCheck final {
public:
    // What the tap leads to.
    enum class Outcome : std::uint8_t {
        Confirm,
        StoneShortfall, // stones, paid and free or paid only
        PointShortfall, // recycle points or tickets
        ChipShortfall,
        Nothing, // a block without a currency: the tap starts nothing
    };

    // The holding compared for a price kind; 0 for a kind without a currency.
    static std::int64_t holdingOf(std::uint8_t priceKind, const GachaHoldings& holdings);
    static Outcome judge(const GachaDataEach& block, const GachaHoldings& holdings);
    // From the current avatar, the owned items and the event chips.
    static GachaHoldings collect(GachaData& gacha, const GachaDataEach& block);
    static GachaConnectData makeOrder(GachaData& gacha, bool multi, float scrollOffset);
    // The block a price button draws with.
    static GachaDataEach blockOf(const GachaData& gacha, bool multi);

private:
    GachaPriceCheck() = delete;
};
