/*
 * Works out the card screens' texts, list condition, sort preset and row layout from the arguments
 * and the Define values, keeping no state. Cell lookups go through cellOf, so a cell missing from
 * a condition map counts as 0. rowCount and rowPage have to agree on the layout: five places to a
 * row, the remove cell taking the first place of row 0.
 */
#include "outfit/data/EquipStampRules.h"

#include "data/Define.h"

namespace {

template <class Map> auto cellOf(const Map& map, std::uint8_t cell) -> typename Map::mapped_type
{
    const auto found = map.find(cell);
    return found == map.end() ? typename Map::mapped_type {} : found->second;
}

} // namespace

std::string EquipStampRules::lineText(std::uint8_t line, bool unlocked, const std::string& bonus)
{
    if (unlocked)
        return bonus;
    return std::to_string(line > 0 ? line - 1 : 0) + "列目を揃えると解放されます";
}

std::string EquipStampRules::unlockRule(std::uint8_t line)
{
    if (line <= 1)
        return "初期解放";
    return std::to_string(line - 1) + "列目を揃えると解放";
}

std::string EquipStampRules::conditionWhere(const EquipStampConditionsData& line, std::uint8_t cell)
{
    const Define d = DefineUtil::getDefine();
    const std::uint8_t kind = cellOf(line.equipKind, cell);
    const std::uint8_t sub = cellOf(line.kind, cell);
    std::string where = "equip_kind = " + std::to_string(kind) + " and rare_id = "
        + std::to_string(cellOf(line.rarity, cell)) + " and lv >= " + std::to_string(cellOf(line.lv, cell));
    if (sub != 0 && (kind == d.DEF_EQUIPMENT_ACCESSORY || kind == d.DEF_EQUIPMENT_WEAPON))
        where += " and kind = " + std::to_string(sub);
    return where;
}

std::uint8_t EquipStampRules::presetKind(const EquipStampConditionsData& line, std::uint8_t cell, std::uint8_t current)
{
    const Define d = DefineUtil::getDefine();
    const std::uint8_t kind = cellOf(line.equipKind, cell);
    const std::uint8_t sub = cellOf(line.kind, cell);
    if (kind == d.DEF_EQUIPMENT_WEAPON) {
        const std::uint8_t weapons[] = { d.DEF_WEAPON_KIND_SWORD, d.DEF_WEAPON_KIND_SPEAR, d.DEF_WEAPON_KIND_AXE,
            d.DEF_WEAPON_KIND_BOW, d.DEF_WEAPON_KIND_GUN, d.DEF_WEAPON_KIND_THROW, d.DEF_WEAPON_KIND_CANE,
            d.DEF_WEAPON_KIND_MUSICAL, d.DEF_WEAPON_KIND_MEDICINE };
        // The preset is the position in the array plus one, so reordering the array changes the
        // result. A sub-kind of 0 matches no weapon and leaves current as it is.
        for (std::uint8_t i = 0; i < std::size(weapons); ++i) {
            if (sub != 0 && sub == weapons[i])
                return static_cast<std::uint8_t>(i + 1);
        }
        return current;
    }
    if (kind == d.DEF_EQUIPMENT_CLOTHES)
        return 10;
    if (kind == d.DEF_EQUIPMENT_ACCESSORY)
        return 11;
    return current;
}

std::size_t EquipStampRules::rowCount(std::int32_t items, bool filled)
{
    const std::size_t shown = static_cast<std::size_t>(items > 0 ? items : 0) + (filled ? 1 : 0);
    // Rounds up: 9 items and the remove cell make 10 places and 2 rows, 10 items and the remove
    // cell make 3, and nothing to show makes 0.
    return (shown + 4) / 5;
}

EquipStampRules::RowPage EquipStampRules::rowPage(std::size_t row, bool filled)
{
    RowPage page;
    if (filled && row == 0) {
        page.removeCell = true;
        page.count = 4;
        page.firstX = 98;
    } else {
        // Behind the remove cell row 0 shows only four items, so row 1 starts at item 4 and row 2
        // at item 9. The count stays 5 even for a last row with fewer items left.
        page.offset = filled ? 5 * row - 1 : 5 * row;
        page.count = 5;
    }
    return page;
}
