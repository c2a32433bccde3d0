#pragma once

// What selling items brings (gold and recycle points, from the server's
// constants), and which items the sale list lets the player pick.
//
// Threads: main thread only.

#include <cstdint>
#include <vector>

class UserEquipment;

// The gold one item brings: the rarity's base plus a step per level above 1.
std::int32_t EQUIP_SALE_MONEY(std::uint8_t rarity, std::uint16_t level);
// The recycle points one item brings by its rarity and how it was obtained;
// special equipment and rarity N bring none.
std::int32_t EQUIP_SALE_RECYCLE_PT(std::uint8_t rarity, std::uint8_t equipKind, std::uint8_t purchaseFlg);

class EquipSaleValue final {
public:
    struct Totals {
        std::int64_t gold = 0;
        std::int64_t recyclePoint = 0;
    };
    static Totals totals(const std::vector<UserEquipment*>& items);
    // An item of rarity R or above among them asks once more before the sale.
    static bool needsReminder(const std::vector<UserEquipment*>& items);

    // Where an item of the sale list is in use, and how the list stands.
    struct Use {
        std::uint8_t wornSlot = 0; // 0 when not worn
        std::uint8_t equipKind = 0;
        bool inOutfit = false;
        bool favourite = false;
        bool selected = false;
    };
    // The main weapon and main clothes, a part the outfit shows (on the
    // outfit-part list), a favourite, and any unchosen item once the
    // selection is full cannot be picked.
    static bool isSellable(const Use& use, bool outfitList, bool selectionFull);
    // The thumbnail's mark: the worn slot, else -1 on a card, else -2 in the
    // outfit, else 0.
    static std::int8_t markOf(std::uint8_t wornSlot, std::uint8_t cardCell, bool inOutfit);

private:
    EquipSaleValue() = delete;
};
