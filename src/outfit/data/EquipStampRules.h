#pragma once

// The card screens' rules that need no screen: what a line of the card
// says, the where text of a cell's equipment list, the sort menu's preset
// for a cell, and which items a row of that list shows.
//
// Threads: main thread only.

#include "outfit/data/EquipStampData.h"

#include <cstdint>
#include <string>

class EquipStampRules final {
public:
    // A line's text on the card: the bonus when unlocked (complete or not),
    // else the rule that unlocks it.
    static std::string lineText(std::uint8_t line, bool unlocked, const std::string& bonus);
    // The detail popup's unlock rule: "初期解放" for line 1.
    static std::string unlockRule(std::uint8_t line);
    // "equip_kind = K and rare_id = R and lv >= L", with " and kind = S"
    // for a weapon or accessory cell whose sub-kind is set.
    static std::string conditionWhere(const EquipStampConditionsData& line, std::uint8_t cell);
    // The sort menu's preset kind for a cell (a weapon kind 1 to 9, clothes
    // 10, accessories 11); current when the cell has none.
    static std::uint8_t presetKind(const EquipStampConditionsData& line, std::uint8_t cell, std::uint8_t current);

    // The rows of a cell's list: the matching items, and the remove cell
    // first when the cell holds one.
    static std::size_t rowCount(std::int32_t items, bool filled);
    struct RowPage {
        bool removeCell = false;
        std::size_t offset = 0;
        std::size_t count = 0;
        float firstX = 34;
    };
    static RowPage rowPage(std::size_t row, bool filled);

private:
    EquipStampRules() = delete;
};
