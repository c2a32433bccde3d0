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

private:
    friend class AnswerMapStore<UserEquipmentRepository>;
    UserEquipmentRepository();
    void store(const VariantMap& map);

    Slots m_slots;
};
