/*
 * Packs four small numbers as decimal strings and hands them to sendStance with the answer's
 * handler. The handler captures nothing, so it does not rely on this object when it runs.
 */
#include "guild/requests/GuildUserStanceConnect.h"

#include <string>

void GuildUserStanceConnect::startUpdateStance(
    std::uint8_t inviteFlg, std::uint8_t battleStanceId, std::uint8_t chatStanceId, std::uint8_t equipmentStanceId)
{
    sendStance({ kPath,
        VariantMap { { "invite_flg", std::to_string(inviteFlg) },
            { "battle_stance_id", std::to_string(battleStanceId) }, { "chat_stance_id", std::to_string(chatStanceId) },
            { "equipment_stance_id", std::to_string(equipmentStanceId) } },
        [](const VariantMap& answer) { AnswerFieldRegistry::write(kAnswerFields, answer, {}); }, kRetryKey });
}
