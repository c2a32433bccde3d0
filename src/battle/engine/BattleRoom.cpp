/*
 * Tracks who sits in which seat of a battle room, with two maps that mirror each other: m_entrant
 * from seat to avatar and m_entrantOrder from avatar to seat. Real seats count from 1; 0 is a
 * provisional place. Joins go through joinEntrant, which keeps the maps in step, and a departure
 * renumbers the rest through setEntrant. Avatars turned into NPCs, and those who left during the
 * download or after a failure, are kept in separate lists.
 */
#include "battle/engine/BattleRoom.h"

#include "battle/data/BattleValueRead.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/UserData.h"

#include <algorithm>

namespace {

using battleread::u16;
using battleread::u32;
using battleread::u8;

bool contains(const BattleRoom::IdList& list, std::uint32_t avatarId)
{
    return std::find(list.begin(), list.end(), avatarId) != list.end();
}

std::uint32_t ownAvatarId() { return UserData::getInstance()->getAvatarId(); }

} // namespace

BattleRoom* BattleRoom::create(const VariantMap& data)
{
    auto* room = new BattleRoom();
    return engine::autoreleaseIfInitialised(room, room->init(data));
}

bool BattleRoom::init(const VariantMap& data)
{
    m_roomName = ServerResponse::getString(data, "room_name", "");
    m_roomKey = ServerResponse::getString(data, "room_key", "");
    m_questKind = u8(data, "quest_kind");
    m_questName = ServerResponse::getString(data, "quest_name", "");
    m_questId = u32(data, "quest_id");
    m_questFlg = u8(data, "quest_flg");
    m_questLv = u16(data, "quest_lv");
    m_bgId = u32(data, "bg_id");
    // Through the setter, so that the host flag is worked out along with the id.
    setHostId(u32(data, "host_id"));
    m_entryNum = u8(data, "entry_num");
    m_difficulty = u8(data, "difficulty");
    m_maxEntryNum = u8(data, "max_entry_num");
    m_entrant.clear();
    m_entrantOrder.clear();
    m_toNpc.clear();
    m_questRule = 0;
    m_randomBoost = 0;
    m_toSinglePlay = false;
    return true;
}

void BattleRoom::setHostId(std::uint32_t avatarId)
{
    m_hostId = avatarId;
    m_hostFlg = avatarId == ownAvatarId();
}

// 0 means either an unknown avatar or one in the provisional place.
std::uint8_t BattleRoom::getOrderId(std::uint32_t avatarId) const
{
    const auto it = m_entrantOrder.find(avatarId);
    return it == m_entrantOrder.end() ? 0 : it->second;
}

// Seats 1 and 2 form pair 1, seats 3 and 4 pair 2. Order 0 gives (0 + 1) / 2 = 0, no pair.
std::uint8_t BattleRoom::getPairId(std::uint32_t avatarId) const
{
    return static_cast<std::uint8_t>((getOrderId(avatarId) + 1) / 2);
}

std::map<std::uint32_t, std::uint8_t> BattleRoom::getPairId() const
{
    std::map<std::uint32_t, std::uint8_t> pairs;
    for (const auto& [avatarId, order] : m_entrantOrder) {
        if (order != 0)
            pairs[avatarId] = static_cast<std::uint8_t>((order + 1) / 2);
    }
    return pairs;
}

// True only for a real seat on which both maps agree. A provisional holder doesn't count, which
// lets joinEntrant give it a seat later.
bool BattleRoom::isEntrant(std::uint32_t avatarId) const
{
    const std::uint8_t order = getOrderId(avatarId);
    if (order == 0)
        return false;
    const auto it = m_entrant.find(order);
    return it != m_entrant.end() && it->second == avatarId;
}

bool BattleRoom::isJoinLimit() const { return m_entrant.size() >= m_entryNum; }

bool BattleRoom::joinEntrant(std::uint8_t order, std::uint32_t avatarId)
{
    if (isToNpc(avatarId) || isEntrant(avatarId))
        return false;
    // A seat taken over drops its former holder's order, so that the two
    // maps keep reading each other back.
    const auto seat = m_entrant.find(order);
    if (seat != m_entrant.end() && seat->second != avatarId)
        m_entrantOrder.erase(seat->second);
    m_entrant[order] = avatarId;
    m_entrantOrder[avatarId] = order;
    // An avatar that moves from the provisional place to a real seat must not stay in both, or the
    // size read by isJoinLimit and isSinglePlay would count it twice.
    const auto provisional = m_entrant.find(0);
    if (order != 0 && provisional != m_entrant.end() && provisional->second == avatarId)
        m_entrant.erase(provisional);
    return true;
}

// Seats follow the list order. A refused avatar, such as an NPC or a repeated id, still uses up
// its number: if the second of three is refused, the third gets seat 3.
void BattleRoom::setEntrant(const IdList& avatarIds)
{
    m_entrant.clear();
    m_entrantOrder.clear();
    std::uint8_t order = 0;
    for (const std::uint32_t avatarId : avatarIds)
        joinEntrant(++order, avatarId);
}

bool BattleRoom::leaveEntrant(std::uint32_t avatarId)
{
    const auto it = m_entrantOrder.find(avatarId);
    if (it == m_entrantOrder.end())
        return false;
    const auto seat = m_entrant.find(it->second);
    if (seat != m_entrant.end() && seat->second == avatarId)
        m_entrant.erase(seat);
    m_entrantOrder.erase(it);
    // Copied out first because setEntrant clears the map. The rest close up in seat order: if seat
    // 2 of 3 leaves, seat 3 becomes 2 and its holder moves from pair 2 to pair 1.
    IdList rest;
    for (const auto& entry : m_entrant)
        rest.push_back(entry.second);
    setEntrant(rest);
    return true;
}

// Ignores avatars who aren't in the room. While an avatar is in the NPC list, joinEntrant refuses
// it.
void BattleRoom::setToNpc(std::uint32_t avatarId)
{
    if (m_entrantOrder.count(avatarId) == 0 || isToNpc(avatarId))
        return;
    leaveEntrant(avatarId);
    m_toNpc.push_back(avatarId);
}

bool BattleRoom::isToNpc(std::uint32_t avatarId) const { return contains(m_toNpc, avatarId); }

void BattleRoom::setToSinglePlay(bool flag)
{
    m_toSinglePlay = flag;
    if (!flag)
        return;
    const std::uint32_t own = ownAvatarId();
    // Erases in place rather than through leaveEntrant, which would rebuild the map under this
    // loop and renumber: the own avatar keeps its seat, even seat 3.
    for (auto it = m_entrant.begin(); it != m_entrant.end();) {
        if (it->second == own) {
            ++it;
            continue;
        }
        m_toNpc.push_back(it->second);
        m_entrantOrder.erase(it->second);
        it = m_entrant.erase(it);
    }
    setHostId(own);
}

// Judged by the number of seats taken, not by m_toSinglePlay. A special-event raid with the raid
// flag isn't single play even with one entrant.
bool BattleRoom::isSinglePlay() const
{
    if (m_entrant.size() >= 2)
        return false;
    const Define define = DefineUtil::getDefine();
    return !(m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID && m_questFlg == define.DEF_QUEST_FLG_RAID);
}

void BattleRoom::addDownloadSceneLeaves(std::uint32_t avatarId)
{
    if (contains(m_downloadLeaves, avatarId))
        return;
    m_downloadLeaves.push_back(avatarId);
    m_downloadLeavesAll.push_back(avatarId);
}

// The id stays in m_downloadLeavesAll, so isDownloadSceneLeavesEnd still answers true for it
// afterwards.
void BattleRoom::eraseDownloadSceneLeaves(std::uint32_t avatarId)
{
    const auto it = std::find(m_downloadLeaves.begin(), m_downloadLeaves.end(), avatarId);
    if (it != m_downloadLeaves.end())
        m_downloadLeaves.erase(it);
}

bool BattleRoom::isDownloadSceneLeavesEnd(std::uint32_t avatarId) const
{
    return contains(m_downloadLeavesAll, avatarId);
}

void BattleRoom::addFailureLeaves(std::uint32_t avatarId)
{
    if (!contains(m_failureLeaves, avatarId))
        m_failureLeaves.push_back(avatarId);
}

bool BattleRoom::isFailureLeaves(std::uint32_t avatarId) const { return contains(m_failureLeaves, avatarId); }
