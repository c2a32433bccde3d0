#pragma once

// What the matching room hands to the start download: the members by slot
// (0 to 3, entry id = slot + 1), the grade, this client's slot and whether it
// is the room's host.

#include <cstdint>
#include <map>
#include <string>

struct GuardianBattleDownloadRoomMatchData {
    struct Member {
        std::int32_t ownId { 0 };
        std::int32_t avatarId { 0 };
        std::string ownName;
    };
    std::map<std::int8_t, Member> members;
    std::int8_t grade { 0 };
    std::int8_t ownSlot { 0 };
    bool hostFlg { false };
};
