/*
 * Rebuilds the player's reward records and the last receipt's rewards from their stores, one node
 * or model per stored row. The static writers change only the store, so an answer must be written
 * before create for a model to show it, and a model made earlier keeps what it read. State
 * questions are answered by walking the loaded records, without going back to the store.
 */
#include "guild/data/GuildBattleRewardStates.h"

#include "guild/data/GuildAnswerRead.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"
#include "reward/data/RewardOperation.h"

#include <limits>

namespace {

// As the upper key bound this admits every 32-bit position, so no row is dropped for its index.
constexpr std::uint32_t kAnyIndex = std::numeric_limits<std::uint32_t>::max();

} // namespace

UserGuildBattleRewardDataBase* UserGuildBattleRewardDataBase::create(const VariantMap& map)
{
    auto* record = new UserGuildBattleRewardDataBase();
    return engine::autoreleaseIfInitialised(record, record->init(map));
}

bool UserGuildBattleRewardDataBase::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    // Kind and flag keep only their low 8 bits, so they have to lie within 0 to 255; a flg of 256
    // would be kept as 0 and count as not received.
    m_rewardKind = static_cast<std::uint8_t>(ServerResponse::getIVal(map, "reward_kind", 0));
    m_id = static_cast<std::uint32_t>(ServerResponse::getIVal(map, "id", 0));
    m_flg = static_cast<std::uint8_t>(ServerResponse::getIVal(map, "flg", 0));
    return true;
}

UserGuildBattleRewardData* UserGuildBattleRewardData::create()
{
    auto* data = new UserGuildBattleRewardData();
    return engine::autoreleaseIfInitialised(data, data->init());
}

bool UserGuildBattleRewardData::writeData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFile, map, true);
}

VariantMap UserGuildBattleRewardData::readData() { return FileAsync::getInstance()->readValueMap(kFile, true); }

bool UserGuildBattleRewardData::init()
{
    if (!engine::Node::init())
        return false;
    // The map is held in a local because the entries lead to rows inside it, and it has to outlive
    // the whole loop.
    const VariantMap stored = readData();
    for (const GuildKeyedEntry& entry : guildKeyedEntries(stored, 0, kAnyIndex)) {
        if (UserGuildBattleRewardDataBase* record = UserGuildBattleRewardDataBase::create(*entry.map)) {
            // The list below holds plain pointers; being children of this node is what keeps the
            // autoreleased records alive as long as it.
            addChild(record);
            m_records.push_back(record);
        }
    }
    return true;
}

std::uint8_t UserGuildBattleRewardData::getRewardState(std::uint8_t kind, std::uint32_t id) const
{
    for (const UserGuildBattleRewardDataBase* record : m_records) {
        // A record with flg 0 gives Receivable, one with flg 1 or 7 gives Received. The id is
        // compared at full 32-bit width, so record 261 is not taken for id 5.
        if (record->getId() == id && record->getRewardKind() == kind)
            return record->getFlg() != 0 ? Received : Receivable;
    }
    return NotAchieved;
}

std::map<std::uint32_t, std::uint8_t> UserGuildBattleRewardData::getRewardState(
    std::uint8_t kind, const std::vector<std::uint8_t>& ids) const
{
    std::map<std::uint32_t, std::uint8_t> states;
    for (const std::uint8_t id : ids)
        states[id] = getRewardState(kind, id);
    return states;
}

bool UserGuildBattleRewardData::isReceivable(std::uint8_t kind) const
{
    // Unlike getRewardState, this does not stop at the first record of an id: a received record
    // followed by an open one of the same kind still gives true.
    for (const UserGuildBattleRewardDataBase* record : m_records) {
        if (record->getRewardKind() == kind && record->getFlg() == 0)
            return true;
    }
    return false;
}

UserGuildBattleRewardResultData* UserGuildBattleRewardResultData::create()
{
    auto* data = new UserGuildBattleRewardResultData();
    return engine::autoreleaseIfInitialised(data, data->init());
}

bool UserGuildBattleRewardResultData::writeData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFile, map, true);
}

VariantMap UserGuildBattleRewardResultData::readData()
{
    return FileAsync::getInstance()->readValueMap(kFile, true);
}

bool UserGuildBattleRewardResultData::init()
{
    if (!engine::Node::init())
        return false;
    const VariantMap stored = readData();
    // The rewards are kept as values rather than nodes, so no children are added here.
    for (const GuildKeyedEntry& entry : guildKeyedEntries(stored, 0, kAnyIndex))
        m_rewards.push_back(RewardOperation::getRewardModel(*entry.map));
    return true;
}
