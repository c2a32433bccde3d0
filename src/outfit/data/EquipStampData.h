#pragma once

// The equipment card master: per card and line the bonus text and the five
// cell conditions, as the login's equipment download sends it under
// "stamp_data", kept unchanged in the value-map store ("EStDa.plist", a name
// the store keeps in the avatar's database). The card screens read it.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

// The conditions of one card line: its bonus text and, for cells 1 to 5
// (every map holds the five), the rarity, equipment kind, sub-kind (0 for
// any) and lowest level an item must have.
struct EquipStampConditionsData {
    std::string abilityDetail;
    std::map<std::uint8_t, std::uint8_t> rarity;
    std::map<std::uint8_t, std::uint8_t> equipKind;
    std::map<std::uint8_t, std::uint8_t> kind;
    std::map<std::uint8_t, std::int32_t> lv;
};

class EquipStampData final {
public:
    static constexpr const char* kFileName = "EStDa.plist";
    static constexpr std::uint8_t kCellsPerLine = 5;

    // Card id to line to conditions.
    using ConditionsTable = std::map<std::uint8_t, std::map<std::uint8_t, EquipStampConditionsData>>;

    // Each row of a card map (the master or the placements) with its card
    // ("stamp_card_id") and line ("line"), in the map's order; a row that is
    // no map, or whose card or line is no byte, is skipped.
    using RowVisitor = std::function<void(std::uint8_t card, std::uint8_t line, const VariantMap& row)>;
    static void forEachCardLine(const VariantMap& map, const RowVisitor& visit);

    static bool writeData(const VariantMap& map);
    // Empty when none is stored.
    static VariantMap readData();
    // Built from the stored master each time, rows in the map's order (a
    // later row of a card and line replaces an earlier one). A row that is
    // no map, or whose card or line is no byte, is left out; a condition
    // outside a byte reads as 0, which no item meets.
    static ConditionsTable getEquipStampConditionsAllData();
    static ConditionsTable readConditions(const VariantMap& master);
    // The line's conditions; empty conditions (all five cells 0) for a card
    // or line the master lacks.
    static EquipStampConditionsData getEquipStampConditionsData(std::uint8_t cardId, std::uint8_t line);

private:
    EquipStampData() = delete;
};
