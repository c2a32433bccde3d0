/*
 * Parses the pair's answer into two members and the pair's own fields, and tells which member is
 * the player. setAllData runs setData, which calls setPartnerUserData once for each side. Which
 * side is the player's is not stored: getAvatarKindData compares ids with UserData on each call,
 * so UserData must hold the current player by then.
 */
#include "partner/data/PartnerMainData.h"

#include "core/AnswerFieldRegistry.h"
#include "guild/data/GuildAnswerRead.h"

#include "avatar/data/AvatarAppearance.h"
#include "core/ServerResponse.h"
#include "data/UserData.h"

BasePartnerMainData::PartnerUserData BasePartnerMainData::setPartnerUserData(const VariantMap& map)
{
    PartnerUserData member;
    member.own_id = guildWord(map, "own_id");
    member.avatar_id = guildWord(map, "avatar_id");
    member.name = ServerResponse::getString(map, "name", "");
    member.user_rank = guildByte(map, "user_rank");
    member.user_last_login_date = guildDate(map, "user_last_login_date");
    member.total_point = ServerResponse::getIVal(map, "total_point", 0);
    member.appearance = AvatarAppearance::setData(ServerResponse::getMap(map, "avatar_appear_data"));
    member.equip_kind = guildByte(map, "equip_kind");
    member.equipment = AvatarEquipManager::create();
    // Equipment and guardian are separate objects that may fail to be created; the member is then
    // still returned with a null pointer, which readers have to test.
    if (member.equipment)
        member.equipment->setDataMultiple(ServerResponse::getMap(map, AnswerFieldRegistry::kAvatarEquipData));
    member.guardian = UserGuardian::create();
    if (member.guardian)
        member.guardian->setData(ServerResponse::getMap(map, "guardian_data"));
    return member;
}

BasePartnerMainData::Data BasePartnerMainData::setData(const VariantMap& map)
{
    Data data;
    // A missing side is parsed from an empty map. It still gets its own equipment and guardian
    // objects, so a non-null pointer does not show that the server sent that member.
    data.request_user = setPartnerUserData(ServerResponse::getMap(map, "request_user"));
    data.invite_user = setPartnerUserData(ServerResponse::getMap(map, "invite_user"));
    data.partner_id = guildWord(map, "partner_id");
    data.tag_name = ServerResponse::getString(map, "tag_name", "");
    data.own_id_leave_request = guildWord(map, "own_id_leave_request");
    data.avatar_id_leave_request = guildWord(map, "avatar_id_leave_request");
    data.leave_flg = guildByte(map, "leave_flg");
    data.regist_date = guildDate(map, "regist_date");
    data.request_leave_date = guildDate(map, "request_leave_date");
    return data;
}

void PartnerMainData::setAllData(const VariantMap& map)
{
    // Lets go of the old pair before the new objects are made; otherwise both pairs would exist
    // during the parse. Copies handed out earlier keep their objects alive.
    m_data = Data();
    m_data = BasePartnerMainData::setData(map);
}

BasePartnerMainData::PartnerUserData PartnerMainData::getAvatarKindData(std::uint8_t kind) const
{
    const UserData* user = UserData::getInstance();
    // Both ids must match. For a player with account 7 and avatar 3, a request_user of 7 and 3 is
    // Own and invite_user is Partner; with a request_user of 7 and 4 the two are swapped.
    const bool ownIsRequest
        = user->getOwnId() == m_data.request_user.own_id && user->getAvatarId() == m_data.request_user.avatar_id;
    const PartnerUserData& own = ownIsRequest ? m_data.request_user : m_data.invite_user;
    const PartnerUserData& partner = ownIsRequest ? m_data.invite_user : m_data.request_user;
    return kind == Own ? own : partner;
}
