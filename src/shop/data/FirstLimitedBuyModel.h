#pragma once

// The player's first-limited offer: the "user_first_limited_buy_data" map as
// received, stored as "FLBMDa.plist". Its "first_limited_id" is the pack
// number, in decimal, that the player may still buy once; empty for none.
// Every write posts "updateModelFirstLimitedBuyData".
//
// Threads: main thread only.

#include "core/Variant.h"

#include <string>

class FirstLimitedBuyModel final {
public:
    static constexpr const char* kFile = "FLBMDa.plist";
    static constexpr const char* kUpdateEvent = "updateModelFirstLimitedBuyData";

    static void writeData(const VariantMap& map);
    static std::string getFirstLimitedBuyData();

private:
    FirstLimitedBuyModel() = delete;
};
