#pragma once

// The player's desired stances as a mix-in of the desired-stance screen
// ("guild/not_entry/user_stance_conf.php"): the invitation wish and the
// battle, chat and facility stances, each in decimal. A success writes the
// answer's values into the guild state (a value the answer lacks stays as it
// was) and posts no update. Sent, told and offered again as every
// desired-stance change is (guild/data/UserStanceConnect).
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "guild/data/GuildAnswerFields.h"
#include "guild/data/UserStanceConnect.h"

#include <array>
#include <cstdint>

class GuildUserStanceConnect : public UserStanceConnect {
public:
    static constexpr const char* kPath = "guild/not_entry/user_stance_conf.php";
    // The scheduler key of the error popup still to come.
    static constexpr const char* kRetryKey = "guild_stance_retry";
    using Field = AnswerFieldRegistry::Field;
    static constexpr std::array<Field, 4> kAnswerFields { Field(GuildAnswerFields::kInviteFlg),
        Field(GuildAnswerFields::kBattleStance), Field(GuildAnswerFields::kChatStance),
        Field(GuildAnswerFields::kEquipmentStance) };

    void startUpdateStance(std::uint8_t inviteFlg, std::uint8_t battleStanceId, std::uint8_t chatStanceId,
        std::uint8_t equipmentStanceId);
};
