#include "guild/requests/GuildUserStanceConnect.h"

#include "guild/data/GuildAnswerRead.h"
#include "guild/data/UserGuild.h"

#include <string>
#include <string_view>

namespace {

void takeByte(const VariantMap& answer, std::string_view key, std::uint8_t& field)
{
    auto it = answer.find(key);
    if (it != answer.end() && it->second.isNumber())
        field = guildByte(answer, key);
}

// Writes the answered stances into the guild state, whoever asked.
void takeStances(const VariantMap& answer)
{
    UserGuild::Data data = UserGuild::getInstance()->getData();
    takeByte(answer, "invite_flg", data.invite_flg);
    takeByte(answer, "battle_stance_id", data.battle_stance_id);
    takeByte(answer, "chat_stance_id", data.chat_stance_id);
    takeByte(answer, "equipment_stance_id", data.equipment_stance_id);
    UserGuild::getInstance()->setData(data);
}

} // namespace

void GuildUserStanceConnect::startUpdateStance(
    std::uint8_t inviteFlg, std::uint8_t battleStanceId, std::uint8_t chatStanceId, std::uint8_t equipmentStanceId)
{
    sendStance({ kPath,
        VariantMap { { "invite_flg", std::to_string(inviteFlg) }, { "battle_stance_id", std::to_string(battleStanceId) },
            { "chat_stance_id", std::to_string(chatStanceId) },
            { "equipment_stance_id", std::to_string(equipmentStanceId) } },
        takeStances, kRetryKey });
}
