#pragma once

// The room and quest an invitation is about, as the invitation popups keep them.

#include <cstdint>
#include <string>

struct QuestInviteRoom {
    std::uint8_t questKind { 0 };
    std::string questName;
    std::uint16_t questLevel { 0 };
    std::string roomName;
    // The lock key of a locked room; empty for an open one.
    std::string roomKey;
};
