/*
 * Reads a guild answer into the own guild's record and member list and derives from them the texts
 * and answers the screens ask for. The record and the members are filled separately by their base
 * classes; setAllData runs both and then brings the chat's guild in line. The list without the
 * master is a cache, emptied by setAllMemberData and built by the first getter that needs it.
 */
#include "guild/data/GuildMainData.h"

#include "guild/data/GuildAnswerRead.h"

#include "avatar/data/AvatarAppearance.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "data/UserData.h"

#include <algorithm>

// Writes only the shared part of a record, through a reference to the base, so the own guild's and
// the outsiders' records are filled by the same code and their additional fields stay untouched.
void GuildSummary::read(GuildSummary& summary, const VariantMap& map)
{
    summary.guild_id = guildWord(map, "guild_id");
    summary.guild_master_avatar_id = guildWord(map, "guild_master_avatar_id");
    summary.guild_name = ServerResponse::getString(map, "guild_name", "");
    summary.guild_recruitment_type = guildByte(map, "guild_recruitment_type");
    summary.guild_master_name = ServerResponse::getString(map, "guild_master_name", "");
    summary.guild_member_now = guildWord(map, "guild_member_now");
    summary.guild_member_max = guildWord(map, "guild_member_max");
    summary.guild_lv = guildWord(map, "guild_lv");
    summary.guild_league = guildByte(map, "guild_league");
    summary.guild_battle_stance_id = guildByte(map, "guild_battle_stance_id");
    summary.guild_chat_stance_id = guildByte(map, "guild_chat_stance_id");
    summary.guild_equipment_stance_id = guildByte(map, "guild_equipment_stance_id");
    summary.guild_recruitment_stance_id = guildByte(map, "guild_recruitment_stance_id");
    summary.guild_chat_flg = guildByte(map, "guild_chat_flg");
    summary.guild_total_gc = guildWord(map, "guild_total_gc");
    summary.guild_gym_lv = guildByte(map, "guild_gym_lv");
    summary.guild_cafe_lv = guildByte(map, "guild_cafe_lv");
    summary.guild_training_lv = guildByte(map, "guild_training_lv");
    summary.guild_spiritual_lv = guildByte(map, "guild_spiritual_lv");
    summary.guild_comment = guildComment(map, "guild_comment");
}

void BaseGuildMainData::setData(const VariantMap& map)
{
    Data data;
    GuildSummary::read(data, map);
    // A missing or empty avatar map leaves the pointer null. As the record is a new one, the
    // previous guild's master avatar cannot linger.
    if (const VariantMap* master = ServerResponse::findMap(map, "guild_master_avatar_data"); master && !master->empty())
        data.guild_master_avatar_data = engine::RefPtr<UserAvatar>(UserAvatar::create(*master));
    // The flag becomes a count of 0 or 1: a flag of 5 still gives 1.
    m_newCnt = ServerResponse::getIVal(map, "new_flg", 0) != 0 ? 1 : 0;
    m_data = std::move(data);
}

BaseGuildMemberData::MemberData BaseGuildMemberData::readMember(const VariantMap& map)
{
    MemberData member;
    member.own_id = guildWord(map, "own_id");
    member.avatar_id = guildWord(map, "avatar_id");
    member.user_last_login_date = guildDate(map, "user_last_login_date");
    member.user_name = ServerResponse::getString(map, "user_name", "");
    member.user_rank = guildByte(map, "user_rank");
    member.user_avatar_appear_data = AvatarAppearance::setData(ServerResponse::getMap(map, "user_avatar_appear_data"));
    member.total_gc = guildWord(map, "total_gc");
    member.guild_regist_date = guildDate(map, "guild_regist_date");
    member.guild_master_flg = ServerResponse::getBool(map, "guild_master_flg", false);
    member.battle_total_gp = guildWord(map, "battle_total_gp");
    member.battle_rank = guildWord(map, "battle_rank");
    member.battle_total_kill_cnt = guildWord(map, "battle_total_kill_cnt");
    member.total_point = guildWord(map, "total_point");
    return member;
}

std::vector<BaseGuildMemberData::MemberData> BaseGuildMemberData::readMembers(const VariantMap& map)
{
    std::vector<MemberData> members;
    for (const auto& [key, value] : map) {
        if (const VariantMap* entry = value.getMapIf())
            members.push_back(readMember(*entry));
    }
    // Stable, so that one answer always gives one order.
    std::stable_sort(members.begin(), members.end(), [](const MemberData& a, const MemberData& b) {
        // The flag decides before the date, so a master registered at 100 stands ahead of members
        // registered at 300 and 200, who follow in that order. Equal flags and dates compare as
        // equal, which the sort requires.
        if (a.guild_master_flg != b.guild_master_flg)
            return a.guild_master_flg;
        return a.guild_regist_date > b.guild_regist_date;
    });
    return members;
}

std::string BaseGuildMemberData::getLastLoginString(std::int32_t lastLogin)
{
    // Widened to 64 bits before subtracting, so that no pair of 32-bit times can overflow.
    const std::int64_t elapsed = std::int64_t { ServerTime::getInstance()->getNow() } - lastLogin;
    std::string ago;
    // Both limits belong to the smaller unit, and divisions round down: 3600 seconds read 60分前,
    // 3601 read 1時間前, 86400 read 24時間前 and 90000 read 1日前. A login later than the server clock
    // counts as 0 minutes.
    if (elapsed > 86400)
        ago = std::to_string(elapsed / 86400) + "日前";
    else if (elapsed <= 3600)
        ago = std::to_string(std::max<std::int64_t>(elapsed, 0) / 60) + "分前";
    else
        ago = std::to_string(elapsed / 3600) + "時間前";
    return "最終プレイ:" + ago;
}

void BaseGuildMemberData::setAllMemberData(const VariantMap& map)
{
    m_members = readMembers(map);
    m_exceptMaster.clear();
    // Without this reset the getters would go on returning the previous answer's members.
    m_exceptMasterBuilt = false;
}

void BaseGuildMemberData::setExceptionMasterData()
{
    // A flag rather than a test for emptiness: a guild of only its master has an empty list that
    // is nevertheless complete.
    if (m_exceptMasterBuilt)
        return;
    m_exceptMaster.clear();
    for (const MemberData& member : m_members) {
        if (!member.guild_master_flg)
            m_exceptMaster.push_back(member);
    }
    m_exceptMasterBuilt = true;
}

// Not const, like the two getters below, because the first call after a fill builds the list.
bool BaseGuildMemberData::isExceptionMasterData()
{
    setExceptionMasterData();
    return !m_exceptMaster.empty();
}

std::size_t BaseGuildMemberData::getExceptionMasterDataNum()
{
    setExceptionMasterData();
    return m_exceptMaster.size();
}

// Returns a copy, so the caller's list outlives the next fill.
std::vector<BaseGuildMemberData::MemberData> BaseGuildMemberData::getExceptionMasterData()
{
    setExceptionMasterData();
    return m_exceptMaster;
}


void GuildMainData::setAllData(const VariantMap& map)
{
    // Has to come before the chat step below, which takes the guild's id and name from the stored
    // record.
    setData(map);
    setAllMemberData(ServerResponse::getMap(map, "guild_member_data"));
    const Data data = getData();
    // Id 0 means no guild. The chat data is then removed, so that the room of a guild the player
    // has left is not kept.
    if (data.guild_id != 0)
        GuildChatData::getInstance()->setData({ data.guild_id, data.guild_name });
    else
        GuildChatData::delInstance();
}

// Goes by the master's avatar id in the record, not by the members' master flags, so it does not
// depend on the member list.
bool GuildMainData::isGuildMaster() const
{
    // Without a guild there is no master to be, whatever the ids read.
    const Data data = getData();
    return data.guild_id != 0 && UserData::getInstance()->getAvatarId() == data.guild_master_avatar_id;
}
