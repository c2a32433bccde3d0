/*
 * Builds short-lived nodes from stored reward answers: writeData puts an answer into the file, and
 * create() runs init(), which reads the file again and turns its map entries into records or
 * reward models. A node therefore shows the file as it was when the node was created, and a later
 * write needs a new create() to be seen. The reward state is worked out from the records on each
 * call instead of being stored.
 */
#include "partner/data/PartnerBattleRewardStates.h"

#include "guild/data/GuildAnswerRead.h"

#include "data/FileAsync.h"
#include "reward/data/RewardOperation.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint32_t kAnyIndex = std::numeric_limits<std::uint32_t>::max();

// Each entry of the stored map whose value is a map, in key order.
template <typename Visit> void forStoredEntries(const char* file, Visit&& visit)
{
    // Kept in a local for the whole loop, since the entries are used through pointers to their
    // maps.
    const VariantMap stored = FileAsync::getInstance()->readValueMap(file, true);
    for (const GuildKeyedEntry& entry : guildKeyedEntries(stored, 0, kAnyIndex))
        visit(*entry.map);
}

} // namespace

UserPartnerBattleRewardData* UserPartnerBattleRewardData::create()
{
    auto* data = new UserPartnerBattleRewardData();
    return engine::autoreleaseIfInitialised(data, data->init());
}

bool UserPartnerBattleRewardData::writeData(const VariantMap& map) { return guildStore(kFile, map); }

VariantMap UserPartnerBattleRewardData::readData() { return FileAsync::getInstance()->readValueMap(kFile, true); }

bool UserPartnerBattleRewardData::init()
{
    if (!engine::Node::init())
        return false;
    forStoredEntries(kFile, [this](const VariantMap& map) {
        if (UserPartnerBattleRewardDataBase* record = UserPartnerBattleRewardDataBase::create(map)) {
            // m_records holds plain pointers and takes no reference itself. Each record is made a
            // child of this node in the same step, so both must be changed together. An entry for
            // which create() gives null is in neither.
            addChild(record);
            m_records.push_back(record);
        }
    });
    return true;
}

std::uint8_t UserPartnerBattleRewardData::getRewardState(std::uint8_t kind, std::uint32_t id) const
{
    for (const UserPartnerBattleRewardDataBase* record : m_records) {
        // Both id and kind must match, as one id may occur under several kinds. A flg of 0 gives
        // Receivable and any other value Received. Receivable is itself 0, so a zeroed state does
        // not mean NotAchieved.
        if (record->getId() == id && record->getRewardKind() == kind)
            return record->getFlg() != 0 ? Received : Receivable;
    }
    return NotAchieved;
}

std::map<std::uint32_t, std::uint8_t> UserPartnerBattleRewardData::getRewardState(
    std::uint8_t kind, const std::vector<std::uint8_t>& ids) const
{
    std::map<std::uint32_t, std::uint8_t> states;
    // A repeated id writes the same key again, so the result can be smaller than ids.
    for (const std::uint8_t id : ids)
        states[id] = getRewardState(kind, id);
    return states;
}

bool UserPartnerBattleRewardData::isReceivable(std::uint8_t kind) const
{
    return std::any_of(m_records.begin(), m_records.end(), [kind](const UserPartnerBattleRewardDataBase* record) {
        // Looks at the records directly, without a list of ids; with no records the answer is
        // false.
        return record->getRewardKind() == kind && record->getFlg() == 0;
    });
}

UserPartnerBattleRewardResultData* UserPartnerBattleRewardResultData::create()
{
    auto* data = new UserPartnerBattleRewardResultData();
    return engine::autoreleaseIfInitialised(data, data->init());
}

bool UserPartnerBattleRewardResultData::writeData(const VariantMap& map) { return guildStore(kFile, map); }

VariantMap UserPartnerBattleRewardResultData::readData()
{
    return FileAsync::getInstance()->readValueMap(kFile, true);
}

bool UserPartnerBattleRewardResultData::init()
{
    if (!engine::Node::init())
        return false;
    forStoredEntries(kFile, [this](const VariantMap& map) { m_rewards.push_back(RewardOperation::getRewardModel(map)); });
    return true;
}
