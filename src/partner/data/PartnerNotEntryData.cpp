/*
 * Parses lists of other players, orders them by last login and makes the texts shown for a row.
 * The invitation, request and search lists share this parsing but are separate objects, so filling
 * one leaves the others alone. The invitation list also keeps a count, which can be set without
 * any entries being present.
 */
#include "partner/data/PartnerNotEntryData.h"

#include "guild/data/GuildAnswerRead.h"
#include "guild/data/StanceName.h"

#include "avatar/data/AvatarAppearance.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "core/Str.h"
#include "data/Define.h"

#include <algorithm>

BasePartnerNotEntryData::Data BasePartnerNotEntryData::setData(const VariantMap& map)
{
    Data data;
    data.own_id = guildWord(map, "own_id");
    data.avatar_id = guildWord(map, "avatar_id");
    data.user_name = ServerResponse::getString(map, "user_name", "");
    data.user_rank = guildByte(map, "user_rank");
    data.user_total_point = ServerResponse::getIVal(map, "user_total_point", 0);
    data.user_hp = ServerResponse::getIVal(map, "user_hp", 0);
    data.user_sp = ServerResponse::getIVal(map, "user_sp", 0);
    data.user_atk = ServerResponse::getIVal(map, "user_atk", 0);
    data.user_def = ServerResponse::getIVal(map, "user_def", 0);
    data.avatar_appear_data = AvatarAppearance::setData(ServerResponse::getMap(map, "avatar_appear_data"));
    data.battle_stance_id = guildByte(map, "battle_stance_id");
    data.chat_stance_id = guildByte(map, "chat_stance_id");
    data.comment = guildComment(map, "comment");
    data.user_usual_login_time = guildByte(map, "user_usual_login_time");
    data.user_last_login_date = guildDate(map, "user_last_login_date");
    return data;
}

void BasePartnerNotEntryData::setAllData(const VariantMap& map)
{
    m_list.clear();
    for (const auto& [key, value] : map) {
        if (const VariantMap* entry = value.getMapIf())
            m_list.push_back(setData(*entry));
    }
    // Players with the same login date keep the order in which the map gave them.
    std::stable_sort(m_list.begin(), m_list.end(), LastLoginDateSortDesc);
}

std::string BasePartnerNotEntryData::getLastLoginAgoString(std::int32_t lastLogin)
{
    // Taken in 64 bits so that the difference of two 32-bit times cannot overflow. The limits
    // below are strict and the divisions round down: 90000 seconds read as 1 day, exactly 86400 as
    // 24 hours and exactly 3600 as 60 minutes.
    const std::int64_t elapsed = std::int64_t { ServerTime::getInstance()->getNow() } - lastLogin;
    if (elapsed > 86400)
        return std::to_string(elapsed / 86400) + "日前";
    if (elapsed > 3600)
        return std::to_string(elapsed / 3600) + "時間前";
    // A clock behind the server's date reads as just now.
    return std::to_string(std::max<std::int64_t>(elapsed, 0) / 60) + "分前";
}

std::string BasePartnerNotEntryData::getShortComment(const std::string& comment)
{
    // The limit is 52 rather than 50 because the two characters of "……" count too: a comment of 53
    // is cut to 50 plus 2, while one of 51 or 52 fits the same width uncut.
    if (Str::getStringNum(comment) <= 52)
        return comment;
    return Str::splitLenStr(comment, 50).front() + "……";
}

std::string BasePartnerNotEntryData::getUsualLoginTimeString(std::uint8_t loginTime)
{
    if (loginTime == DefineUtil::getDefine().DEF_LOGIN_TIME_NONE)
        return "未設定";
    return StanceName::getLoginTimeName(loginTime);
}

void PartnerNotEntryInviteData::setAllData(const VariantMap& map)
{
    BasePartnerNotEntryData::setAllData(map);
    // Counted after the base has replaced the list, or it would give the previous number. It
    // overwrites a count set earlier through setInviteCnt.
    m_count = static_cast<std::uint32_t>(getDataNum());
}
