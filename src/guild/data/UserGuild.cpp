/*
 * Fills the player's guild record from an answer and works out, from leave_date and the server
 * clock at each call, how long the wait after leaving a guild still lasts.
 */
#include "guild/data/UserGuild.h"

#include "guild/data/GuildAnswerRead.h"

#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "data/Define.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

#include <algorithm>

void UserGuild::setData(const VariantMap& map)
{
    Data data;
    data.guild_id = guildWord(map, "guild_id");
    data.now_gc = guildWord(map, "now_gc");
    data.invite_flg = guildByte(map, "invite_flg");
    data.battle_stance_id = guildByte(map, "battle_stance_id");
    data.chat_stance_id = guildByte(map, "chat_stance_id");
    data.equipment_stance_id = guildByte(map, "equipment_stance_id");
    data.leave_date = guildDate(map, "leave_date");
    data.teaser_recovery_date = guildDate(map, "teaser_recovery_date");
    // Replaced before the post, because listeners get a pointer to m_data itself.
    m_data = data;
    kUpdateEvent.post(&m_data);
}

std::int32_t UserGuild::getRemainPenaltyTime() const
{
    // Widened to 64 bits before the addition, so a late date does not overflow. With leave_date
    // 1000, a waiting period of 3600 and a clock at 1600, 3000 seconds are left; from 4600 on the
    // clamp gives 0.
    const std::int64_t end
        = std::int64_t { m_data.leave_date } + DefineUtil::getDefine().DEF_GUILD_PENALTY_LEAVE_DATE;
    const std::int64_t left = end - ServerTime::getInstance()->getNow();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, INT32_MAX));
}

std::string UserGuild::getRemainPenaltyTimeString() const { return guildWaitText(getRemainPenaltyTime()); }
