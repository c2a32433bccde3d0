#pragma once

// The letter tutorial's model addressee ("tutorial_friend" of the letter
// download, kept as the value map "TLFDa.plist"). So far only its store;
// the lesson's screens read it.
//
// Threads: main thread only.

#include "core/Variant.h"

class TutorialLetterFriend final {
public:
    static constexpr const char* kFile = "TLFDa.plist";

    // Replaces the stored map whole; false when it was not stored.
    static bool writeData(const VariantMap& map);
    // Empty when nothing is stored.
    static VariantMap readData();

private:
    TutorialLetterFriend() = delete;
};
