#pragma once

// The organiser of the current waiting-room chat: its avatar id, kept in
// "QWCDa.plist" under "organizerAvatarId" as decimal text. The waiting-room
// chat joins and reads its log under it.
//
// Threads: main thread only.

#include <cstdint>

class QuestChatData final {
public:
    static constexpr const char* kFile = "QWCDa.plist";

    // Replaces the file; the store's result.
    static bool writeData(std::uint32_t avatarId);
    // 0 when none is stored.
    static std::uint32_t readOrganizerAvatarId();

private:
    QuestChatData() = delete;
};
