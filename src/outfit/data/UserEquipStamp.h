#pragma once

// The player's equipment card placements: per card and line the equipment
// uids of the cells in order (0 for an empty cell). A line the data holds is
// unlocked. The login's equipment download sends them under "user_stamp",
// the requests that move equipment under "user_equip_stamp"; every write
// replaces the whole data. Kept in memory only, until the process ends.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class UserEquipStamp final {
public:
    // line number -> uids in cell order
    using Lines = std::map<std::uint8_t, std::vector<std::uint32_t>>;

    static UserEquipStamp* getInstance();
    static void delInstance();

    // Clears every card, then appends each row's "slot_u_id_1" .. "_5" to
    // its card ("stamp_card_id") and line ("line"). A row that is no map, or
    // whose card or line is no byte, is left out; a uid that is no unsigned
    // 32-bit number reads 0.
    void setAllData(const VariantMap& map);
    // The cell number ((line - 1) x 5 + position) of the first cell holding
    // the uid, cards and lines ascending; 0 when none does.
    std::uint8_t getStampInstallationSearch(std::uint32_t uid) const;
    // The card holds the line and its first five cells are all filled.
    bool getStampCompleteFlg(std::uint8_t cardId, std::uint8_t line) const;
    // Empty for a card the data lacks.
    Lines getStampSlotData(std::uint8_t cardId) const;

private:
    UserEquipStamp() = default;
    friend struct std::default_delete<UserEquipStamp>;

    std::map<std::uint8_t, Lines> m_cards;
};
