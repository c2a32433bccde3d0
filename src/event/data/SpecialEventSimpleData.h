#pragma once

// The stored summary of the running special event ("SESDa.plist", the
// tutorial's first download's "special_event_simple"), which tells without a
// download whether an event is being held.
//
// Threads: main thread only.

#include "core/Variant.h"

class SpecialEventSimpleData final {
public:
    static constexpr const char* kFile = "SESDa.plist";

    static bool writeValueMap(const VariantMap& map);
    static VariantMap readValueMap();
    // Whether the stored event's period or trade period holds now; false
    // without a summary.
    static bool checkSpecialEventHolding();

private:
    SpecialEventSimpleData() = delete;
};
