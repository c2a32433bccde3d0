#pragma once

// So far the least of the letter backgrounds: the list of backgrounds newly
// unlocked by a story read ("ULBUDa.plist"), which the quest list checks to
// decide whether to show its reward screen. The backgrounds themselves come
// with the letter feature.
//
// Threads: main thread only.

#include "core/Variant.h"

class UserLetterBg final {
public:
    static constexpr const char* kUnlockFile = "ULBUDa.plist";

    // Replaces the stored list whole; false when it was not stored.
    static bool writeUnlockData(const VariantMap& map);
    // The stored list; empty when none is stored.
    static VariantMap readUnlockData();
    static bool deleteUnlockData();

private:
    UserLetterBg() = delete;
};
