/*
 * Copies the server's unlock record into a typed model and answers rank questions from it. setData
 * is the one way in: two tables pair answer keys with model fields for the states and ranks, and a
 * nested map fills the slot ranks. The getters read the model that the single instance holds, so
 * before the first setData they give 0.
 */
#include "tutorial/data/UserUnlockSystem.h"

#include "core/ServerResponse.h"
#include "data/Define.h"

#include <charconv>
#include <string>
#include <utility>

namespace {

using Model = UnlockSystemModel;

// Key and member pointer side by side let setData fill the fields in one loop; a new state needs
// its field and a row here.
constexpr std::pair<const char*, std::uint8_t Model::*> kStates[] { { "partner_state", &Model::partnerState },
    { "equip_stamp_state", &Model::equipStampState }, { "foppery_state", &Model::fopperyState },
    { "guild_state", &Model::guildState }, { "guardian_state", &Model::guardianState } };

constexpr std::pair<const char*, std::int16_t Model::*> kRanks[] { { "repository_unlock_lv", &Model::repositoryUnlockLv },
    { "partner_unlock_lv", &Model::partnerUnlockLv }, { "equip_stamp_unlock_lv", &Model::equipStampUnlockLv },
    { "foppery_unlock_lv", &Model::fopperyUnlockLv }, { "guild_unlock_lv", &Model::guildUnlockLv },
    { "guardian_unlock_lv", &Model::guardianUnlockLv }, { "user_rank_min", &Model::userRankMin },
    { "user_rank_max", &Model::userRankMax } };

// "slot_release_unlock_lv"'s keys: a key that is no number is slot 0, cut to 8 bits.
std::uint8_t slotNumber(const std::string& key)
{
    // from_chars leaves the 0 in place when it finds no number. It reads leading digits only, so
    // "3x" is slot 3, and the cast turns "300" into 44.
    long number = 0;
    std::from_chars(key.data(), key.data() + key.size(), number);
    return static_cast<std::uint8_t>(number);
}

// Writes just the slots named in the map: with slot 1 at 10 and slot 2 at 20, an answer naming
// slot 2 at 25 leaves slot 1 at 10. Ranks are cut to 8 bits.
void mergeSlots(std::map<std::uint8_t, std::uint8_t>& slots, const VariantMap& ranks)
{
    for (const auto& [key, rank] : ranks)
        slots[slotNumber(key)] = static_cast<std::uint8_t>(ServerResponse::getIVal(rank, 0));
}

} // namespace

std::unique_ptr<UserUnlockSystem>& UserUnlockSystem::instance()
{
    static std::unique_ptr<UserUnlockSystem> object;
    return object;
}

UserUnlockSystem* UserUnlockSystem::getInstance()
{
    if (!instance())
        instance().reset(new UserUnlockSystem());
    return instance().get();
}

void UserUnlockSystem::delInstance()
{
    // Also the way to forget slot ranks, which setData never clears; without it they would carry
    // over into the next record.
    instance().reset();
}

void UserUnlockSystem::setData(const VariantMap& map)
{
    // Holds the latest answer alone, so slot ranks merged from earlier answers are found in the
    // model and not in this map.
    m_map = map;
    for (const auto& [key, field] : kStates)
        m_model.*field = static_cast<std::uint8_t>(ServerResponse::getIVal(map, key, 0));
    for (const auto& [key, field] : kRanks)
        m_model.*field = static_cast<std::int16_t>(ServerResponse::getIVal(map, key, 0));

    const VariantMap* slots = ServerResponse::findMap(map, "slot_release_unlock_lv");
    // States and ranks are already replaced by now; an answer without slot ranks leaves the kept
    // ones alone.
    if (slots == nullptr)
        return;
    const auto& define = DefineUtil::getDefine();
    const std::pair<const char*, std::uint8_t> kinds[] { { "weapon", define.DEF_EQUIPMENT_WEAPON },
        { "clothes", define.DEF_EQUIPMENT_CLOTHES }, { "acc", define.DEF_EQUIPMENT_ACCESSORY } };
    // An equipment kind the answer leaves out is skipped, and its slots keep their ranks.
    for (const auto& [key, kind] : kinds)
        if (const VariantMap* ranks = ServerResponse::findMap(*slots, key))
            mergeSlots(m_model.slotUnlockLv[kind], *ranks);
}

int UserUnlockSystem::getUnlockRank(std::uint8_t kind) const
{
    switch (kind) {
    case 1:
        return m_model.guildUnlockLv;
    case 2:
        return m_model.partnerUnlockLv;
    case 3:
        return m_model.equipStampUnlockLv;
    case 4:
        return m_model.fopperyUnlockLv;
    case 5:
        return m_model.repositoryUnlockLv;
    case 6:
        return m_model.guardianUnlockLv;
    default:
        return 0;
    }
}

std::uint8_t UserUnlockSystem::getSlotUnlockRank(std::uint8_t equipKind, std::uint8_t slotId) const
{
    // Uses find so that a query adds no empty entries. A result of 0 can mean an unknown kind, an
    // unknown slot or a stored rank of 0.
    const auto kind = m_model.slotUnlockLv.find(equipKind);
    if (kind == m_model.slotUnlockLv.end())
        return 0;
    const auto slot = kind->second.find(slotId);
    return slot == kind->second.end() ? 0 : slot->second;
}
