#pragma once

// The letter backgrounds ("letter_bg_data", kept as "ULBDa.plist") and the
// backgrounds newly unlocked by a story read ("unlock_adv_bg", the plist file
// "ULBUDa.plist", which the quest list checks before its reward screen). A
// screen adds a store as its child; the store decodes the stored map once,
// at creation.
//
// Threads: main thread only.

#include "core/Variant.h"
#include "letter/data/LetterData.h"
#include "letter/data/LetterStores.h"

#include <vector>

class UserLetterBg final : public LetterStore<UserLetterBg, std::vector<LetterBgData>> {
public:
    static constexpr const char* kFile = "ULBDa.plist";
    static constexpr const char* kUnlockFile = "ULBUDa.plist";

    ENGINE_CREATE_FUNC(UserLetterBg)
    using LetterStore::getData;

    // Each replaces, reads or drops the unlock list whole.
    static bool writeUnlockData(const VariantMap& map);
    static VariantMap readUnlockData();
    static bool deleteUnlockData();

    // One background per "adv_bg_id", larger sort id first; an entry that is
    // no map is left out. Also reads the unlock list.
    static std::vector<LetterBgData> getData(const VariantMap& map);

private:
    UserLetterBg() = default;
    const char* getDumpKind() const override { return "UserLetterBg"; }
};
