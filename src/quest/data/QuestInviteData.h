#pragma once

// The participation condition the host last set on an invitation (a range
// of player ranks and whether it applies), offered again on the next one.
//
// Threads: main thread only.

#include <cstdint>

struct QuestInviteModel {
    std::uint16_t min_rank { 0 };
    std::uint16_t max_rank { 0 };
    bool enable { false };
};

class QuestInviteData final {
public:
    static constexpr const char* kFileName = "QIPCDa.plist";

    // 0, 0 and off when nothing is stored; a stored rank outside 16 bits reads 0.
    static QuestInviteModel readQuestInviteParticipationConditions();
    // The three values as decimal texts; the store's answer.
    static bool writeQuestInviteParticipationConditions(const QuestInviteModel& model);

private:
    QuestInviteData() = delete;
};
