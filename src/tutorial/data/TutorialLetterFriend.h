#pragma once

// The letter tutorial's model addressee ("tutorial_friend" of the letter
// download, kept as the value map "TLFDa.plist", replaced whole by each
// download) and the friend record the letter screens show for it. The
// appearance is read from the map's "appear_data", where the server and the
// letter screens keep it.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"
#include "core/Variant.h"

#include <cstdint>
#include <string>

struct TutorialFriendModel {
    std::string name;
    std::int32_t totalPoint = 0;
    std::int32_t lastLogin = 0;
    std::int32_t rank = 0;
    AvatarAppearanceData appearance;
    std::int32_t useItemId = 0;
};

class TutorialLetterFriend final {
public:
    static constexpr const char* kFile = "TLFDa.plist";

    // Replaces the stored map whole; false when it was not stored.
    static bool writeData(const VariantMap& map);
    // Empty when nothing is stored.
    static VariantMap readData();
    // The stored friend; an empty name, zeros and the appearance reader's
    // defaults before any letter download.
    static TutorialFriendModel getTutorialFriendModel();

private:
    TutorialLetterFriend() = delete;
};
