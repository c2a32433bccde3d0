#pragma once

// The warehouse slots, from the answers' "equipment_repository" (entries of
// "slot_id", "max" and "name", plus "release_slot" mapping slot numbers to
// the avatar rank that opens each). Slots 1 to DEF_EQUIPMENT_REPOSITORY_MAX
// always exist, named "倉庫<n>" until the server names them; a slot is open
// when its capacity is not 0. An answer without the section keeps the slots.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"
#include "core/Variant.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct UserEquipmentRepositoryData {
    std::string name;
    std::uint8_t slot_id = 0;
    std::int32_t max = 0;
    std::int16_t release_rank = 0;
};

class UserEquipmentRepository final : public AnswerMapStore<UserEquipmentRepository> {
public:
    static constexpr const char* kAnswerKey = "equipment_repository";
    using Slots = std::map<std::uint8_t, UserEquipmentRepositoryData>;

    // Rebuilds the slots from the server's map.
    void setData(const VariantMap& map);
    bool getRepositoryUnlockFlg() const;
    std::uint8_t getReleaseRepository() const;
    // The first slot up to the maximum that is neither open nor opens by
    // rank (the one a purchase opens); 0 when none.
    std::uint8_t getReleaseSettlementRepository() const;
    // In slot order: the open slots, those that open by rank, and the first
    // slot that does neither.
    std::vector<UserEquipmentRepositoryData> getUserEquipmentRepositoryListData() const;
    Slots getUserEquipmentRepositoryData() const { return m_slots; }

    // How a row of the warehouse list shows a slot.
    enum class RowKind : std::uint8_t {
        Bought, // open, bought
        Purchase, // neither open nor opened by rank: the offer to buy it
        RankOpened, // opened at a rank
        RankLocked, // opens at a rank not reached yet
    };
    static RowKind rowKind(const UserEquipmentRepositoryData& slot);
    // The warehouse tutorial's list, whatever the player owns: the list's
    // first four rows (an empty record where it has fewer) named "倉庫1" to
    // "倉庫4", the first holding 100 and the others closed; keyed by row.
    static std::map<std::uint8_t, UserEquipmentRepositoryData> demonstrationList(
        const std::vector<UserEquipmentRepositoryData>& list);
    // A slot name the player may give: 1 to 10 characters.
    static constexpr std::size_t kNameMin = 1;
    static constexpr std::size_t kNameMax = 10;
    static bool isNameLengthValid(const std::string& name);

private:
    friend class AnswerMapStore<UserEquipmentRepository>;
    UserEquipmentRepository();
    void store(const VariantMap& map);

    Slots m_slots;
};
