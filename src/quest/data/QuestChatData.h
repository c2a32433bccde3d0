#pragma once

// Whose waiting room the player is in: the organizer's avatar id, by which
// the waiting room's chat and the departure check address the room's chat.
// The waiting room writes 0 when it is built and the host once it knows it.
//
// Threads: main thread only.

#include <cstdint>

class QuestChatData final {
public:
    static constexpr const char* kFileName = "QWCDa.plist";

    // Replaces the stored id; the store's answer.
    static bool writeData(std::uint32_t avatarId);
    // 0 when none is stored.
    static std::uint32_t readOrganizerAvatarId();

private:
    QuestChatData() = delete;
};
