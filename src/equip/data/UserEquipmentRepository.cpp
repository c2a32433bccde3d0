/*
 * Keeps the warehouse slots by number and answers which are open, which can be bought next and
 * which rows a list shows. setData rebuilds the whole slot map from defaults and lays the given
 * map over it, so nothing survives from an earlier answer. A slot's state rests on two numbers: a
 * nonzero max means open, a nonzero release_rank means that it is tied to a rank. The queries
 * combine these two.
 */
#include "equip/data/UserEquipmentRepository.h"

#include "core/ServerResponse.h"
#include "core/Str.h"
#include "data/Define.h"

#include <cstdlib>

namespace {

bool isOpen(const UserEquipmentRepositoryData& slot)
{
    return slot.max != 0;
}

bool hasRank(const UserEquipmentRepositoryData& slot)
{
    return slot.release_rank != 0;
}

} // namespace

UserEquipmentRepository::UserEquipmentRepository()
{
    // Fills in the default slots, so the queries have slots to work on before the first store.
    setData(VariantMap {});
}

void UserEquipmentRepository::store(const VariantMap& map)
{
    AnswerMapStore<UserEquipmentRepository>::store(map);
    setData(map);
}

void UserEquipmentRepository::setData(const VariantMap& map)
{
    m_slots.clear();
    const std::uint8_t last = DefineUtil::getDefine().DEF_EQUIPMENT_REPOSITORY_MAX;
    // The counter is wider than the slot number on purpose: an eight-bit one could never pass a
    // last slot of 255.
    for (unsigned slot = 1; slot <= last; ++slot)
        m_slots[static_cast<std::uint8_t>(slot)].name = "倉庫" + std::to_string(slot);
    for (const auto& [key, value] : map) {
        const VariantMap entry = ServerResponse::getMap(value);
        if (key == "release_slot") {
            for (const auto& [number, rank] : entry) {
                const auto slot = static_cast<std::uint8_t>(std::strtol(number.c_str(), nullptr, 10));
                // Creates the slot when its number lies above the configured last one, which is
                // why the name may still be empty. Only the name and rank are touched, so
                // "release_slot" may come before or after the slot's own entry.
                UserEquipmentRepositoryData& data = m_slots[slot];
                if (data.name.empty())
                    data.name = "倉庫" + std::to_string(slot);
                data.release_rank = static_cast<std::int16_t>(ServerResponse::getIVal(rank, 0));
            }
            continue;
        }
        const auto slot = static_cast<std::uint8_t>(ServerResponse::getIVal(entry, "slot_id", 0));
        UserEquipmentRepositoryData& data = m_slots[slot];
        data.slot_id = slot;
        data.max = ServerResponse::getIVal(entry, "max", 0);
        data.name = ServerResponse::getString(entry, "name", "");
    }
}

bool UserEquipmentRepository::getRepositoryUnlockFlg() const
{
    return getReleaseRepository() > 0;
}

std::uint8_t UserEquipmentRepository::getReleaseRepository() const
{
    unsigned open = 0;
    for (const auto& [number, slot] : m_slots)
        open += isOpen(slot) ? 1 : 0;
    return static_cast<std::uint8_t>(open);
}

std::uint8_t UserEquipmentRepository::getReleaseSettlementRepository() const
{
    const std::uint8_t last = DefineUtil::getDefine().DEF_EQUIPMENT_REPOSITORY_MAX;
    // Finds the lowest slot that is neither open nor tied to a rank, or 0 when there is none. With
    // 1 open, 2 waiting for a rank and 3 neither, the answer is 3.
    for (unsigned number = 1; number <= last; ++number) {
        const auto found = m_slots.find(static_cast<std::uint8_t>(number));
        if (found == m_slots.end() || (!isOpen(found->second) && !hasRank(found->second)))
            return static_cast<std::uint8_t>(number);
    }
    return 0;
}

std::vector<UserEquipmentRepositoryData> UserEquipmentRepository::getUserEquipmentRepositoryListData() const
{
    std::vector<UserEquipmentRepositoryData> list;
    bool purchasable = false;
    for (const auto& [number, slot] : m_slots) {
        if (isOpen(slot) || hasRank(slot)) {
            list.push_back(slot);
        } else if (!purchasable) {
            // Only the first slot that is neither open nor tied to a rank gets a row; later ones
            // are left out, while open and rank slots after it still appear.
            purchasable = true;
            list.push_back(slot);
        }
    }
    return list;
}

UserEquipmentRepository::RowKind UserEquipmentRepository::rowKind(const UserEquipmentRepositoryData& slot)
{
    // Rank is tested first, so an open slot with a rank is RankOpened and not Bought.
    if (hasRank(slot))
        return isOpen(slot) ? RowKind::RankOpened : RowKind::RankLocked;
    return isOpen(slot) ? RowKind::Bought : RowKind::Purchase;
}

std::map<std::uint8_t, UserEquipmentRepositoryData> UserEquipmentRepository::demonstrationList(
    const std::vector<UserEquipmentRepositoryData>& list)
{
    std::map<std::uint8_t, UserEquipmentRepositoryData> rows;
    for (std::uint8_t number = 1; number <= 4; ++number) {
        // Numbers start at 1 and list indexes at 0. A list shorter than four is filled up with
        // blank slots.
        UserEquipmentRepositoryData row = number <= list.size() ? list[number - 1] : UserEquipmentRepositoryData {};
        row.name = "倉庫" + std::to_string(number);
        // Overrides the real state so that slot 1 shows as open and the other three as closed;
        // slot_id and release_rank stay as they came.
        row.max = number == 1 ? 100 : 0;
        rows[number] = row;
    }
    return rows;
}

bool UserEquipmentRepository::isNameLengthValid(const std::string& name)
{
    const std::size_t length = Str::getStringNum(name);
    // Both bounds are allowed lengths, measured by Str::getStringNum and not by the byte size.
    return length >= kNameMin && length <= kNameMax;
}
