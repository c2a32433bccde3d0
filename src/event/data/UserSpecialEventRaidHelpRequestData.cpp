#include "event/data/UserSpecialEventRaidHelpRequestData.h"

#include "event/data/SpecialEventBase.h"

#include "avatar/data/AvatarAppearance.h"
#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "data/UserData.h"

#include <algorithm>

namespace {

std::int32_t readDate(const VariantMap& map, const char* key)
{
    const std::string text = ServerResponse::getString(map, key, "");
    return text.empty() ? 0 : DateTime::toUnixTime(text, DateTime::TimeDiff::Japan);
}

std::uint8_t readByte(const VariantMap& map, const char* key)
{
    return static_cast<std::uint8_t>(ServerResponse::getIVal(map, key, 0));
}

// Worked out in 64 bits and kept within 32.
std::int32_t remaining(std::int32_t from, std::uint16_t limit)
{
    const std::int64_t left = std::int64_t { from } + limit - ServerTime::getInstance()->getNow();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, INT32_MIN, INT32_MAX));
}

std::string roomOf(const Variant& entry)
{
    return entry.isMap() ? ServerResponse::getString(entry.getMap(), "room_name", "") : std::string();
}

} // namespace

UserSpecialEventRaidHelpRequestDataBase* UserSpecialEventRaidHelpRequestDataBase::create(const VariantMap& map)
{
    auto* request = new UserSpecialEventRaidHelpRequestDataBase();
    return engine::autoreleaseIfInitialised(request, request->init(map));
}

bool UserSpecialEventRaidHelpRequestDataBase::init(const VariantMap& map)
{
    m_roomName = ServerResponse::getString(map, "room_name", "");
    m_helpRequestKind = readByte(map, "help_request_kind");
    m_state = readByte(map, "state");
    m_avatarId = static_cast<std::uint32_t>(ServerResponse::getIVal(map, "avatar_id", 0));
    m_name = ServerResponse::getString(map, "name", "");
    m_rank = readByte(map, "rank");
    m_appearance = AvatarAppearance::setData(ServerResponse::getMap(map, "appear_data"));
    m_subjugationLv = ServerResponse::getIVal(map, "subjugation_lv", 0);
    m_hpNow = ServerResponse::getIVal(map, "hp_now", 0);
    m_hpMax = ServerResponse::getIVal(map, "hp_max", 0);
    m_joinNum = readByte(map, "join_num");
    m_timeLimitDate = readDate(map, "time_limit_date");
    m_updateDate = readDate(map, "update_date");
    return true;
}

bool UserSpecialEventRaidHelpRequestDataBase::isHelpRequestKindPartner() const
{
    return (DefineUtil::getDefine().DEF_QUEST_HELP_REQUEST_KIND_PARTNER & m_helpRequestKind) != 0;
}

bool UserSpecialEventRaidHelpRequestDataBase::isHelpRequestKindGuild() const
{
    return (DefineUtil::getDefine().DEF_QUEST_HELP_REQUEST_KIND_GUILD & m_helpRequestKind) != 0;
}

bool UserSpecialEventRaidHelpRequestDataBase::isHelpRequestKindFriend() const
{
    return (DefineUtil::getDefine().DEF_QUEST_HELP_REQUEST_KIND_FRIEND & m_helpRequestKind) != 0;
}

bool UserSpecialEventRaidHelpRequestDataBase::isHelpRequestKindOther() const
{
    return (DefineUtil::getDefine().DEF_QUEST_HELP_REQUEST_KIND_OTHER & m_helpRequestKind) != 0;
}

std::int32_t UserSpecialEventRaidHelpRequestDataBase::getTimeLimitDateRemainTime() const
{
    return remaining(m_timeLimitDate, DefineUtil::getDefine().DEF_QUEST_SPECIAL_EVENT_RAID_BATTLE_TIME_LIMIT);
}

std::int32_t UserSpecialEventRaidHelpRequestDataBase::getUpdateDateRemainTime() const
{
    return remaining(m_updateDate, DefineUtil::getDefine().DEF_QUEST_SPECIAL_EVENT_RAID_CHALLENG_TIME_LIMIT);
}

UserSpecialEventRaidHelpRequestData* UserSpecialEventRaidHelpRequestData::create()
{
    auto* list = new UserSpecialEventRaidHelpRequestData();
    return engine::autoreleaseIfInitialised(list, list->init());
}

bool UserSpecialEventRaidHelpRequestData::init()
{
    const VariantMap stored = FileAsync::getInstance()->readValueMap(kFile, true);
    for (const VariantMap* entry : placeListEntries(stored)) {
        if (entry)
            m_requests.emplace_back(UserSpecialEventRaidHelpRequestDataBase::create(*entry));
    }
    return true;
}

UserSpecialEventRaidHelpRequestDataBase* UserSpecialEventRaidHelpRequestData::getMyData() const
{
    const std::uint32_t own = UserData::getInstance()->getAvatarId();
    for (const auto& request : m_requests) {
        if (request->getAvatarId() == own)
            return request.get();
    }
    return nullptr;
}

UserSpecialEventRaidHelpRequestDataBase* UserSpecialEventRaidHelpRequestData::getData(const std::string& roomName) const
{
    for (const auto& request : m_requests) {
        if (request->getRoomName() == roomName)
            return request.get();
    }
    return nullptr;
}

bool UserSpecialEventRaidHelpRequestData::isJoinBattle() const
{
    const std::uint8_t none = DefineUtil::getDefine().DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_NONE;
    const auto involved = std::count_if(
        m_requests.begin(), m_requests.end(), [none](const auto& request) { return request->getState() != none; });
    return involved < DefineUtil::getDefine().DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_MAX;
}

bool UserSpecialEventRaidHelpRequestData::writeData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFile, map, true);
}

bool UserSpecialEventRaidHelpRequestData::updateWriteData(const VariantMap& map)
{
    VariantMap stored = FileAsync::getInstance()->readValueMap(kFile, true);
    if (stored.empty())
        return writeData(map);
    if (map.empty())
        return true;
    for (const auto& [key, entry] : map) {
        if (!entry.isMap())
            continue;
        const std::string room = roomOf(entry);
        for (auto& [storedKey, storedEntry] : stored) {
            if (roomOf(storedEntry) == room) {
                storedEntry = entry;
                break;
            }
        }
    }
    return writeData(stored);
}
