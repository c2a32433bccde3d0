/*
 * Keeps the one partner record and derives the remaining waiting time from it. A map replaces the
 * record and then announces it, while the time left is worked out from the server clock on each
 * call.
 */
#include "partner/data/UserPartner.h"

#include "guild/data/GuildAnswerRead.h"

#include "core/ServerTime.h"
#include "data/Define.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <memory>

namespace {
std::unique_ptr<UserPartner>& instance()
{
    static std::unique_ptr<UserPartner> held;
    return held;
}
} // namespace

UserPartner* UserPartner::getInstance()
{
    if (!instance())
        instance().reset(new UserPartner());
    return instance().get();
}

// Pointers obtained earlier dangle after this; the next getInstance starts from an empty record.
void UserPartner::delInstance() { instance().reset(); }

void UserPartner::setData(const VariantMap& map)
{
    Data data;
    data.partner_id = guildWord(map, "partner_id");
    data.now_pc = guildWord(map, "now_pc");
    data.invite_flg = guildByte(map, "invite_flg");
    data.battle_stance_id = guildByte(map, "battle_stance_id");
    data.chat_stance_id = guildByte(map, "chat_stance_id");
    data.leave_date = guildDate(map, "leave_date");
    data.teaser_recovery_date = guildDate(map, "teaser_recovery_date");
    // Stored before the post, so a listener calling getData sees the new record too.
    m_data = data;
    kUpdateEvent.post(&m_data);
}

std::int32_t UserPartner::getRemainPenaltyTime() const
{
    // Widened before adding, so a late date cannot overflow 32 bits. Leaving at 1000 with a wait
    // of 600 leaves 400 at 1200 and, clamped, 0 at 1700.
    const std::int64_t end
        = std::int64_t { m_data.leave_date } + DefineUtil::getDefine().DEF_PARTNER_PENALTY_LEAVE_DATE;
    const std::int64_t left = end - ServerTime::getInstance()->getNow();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, INT32_MAX));
}

std::string UserPartner::getRemainPenaltyTimeString() const { return guildWaitText(getRemainPenaltyTime()); }
