/*
 * Stores the card master as one map and parses it afresh for each query. Parsing goes through
 * forEachCardLine, which checks the ids, and readConditions, which starts each row from five
 * zeroed cells and overwrites them. As nothing is cached, getEquipStampConditionsData reads and
 * parses the whole master for a single line, so a caller that needs several lines does better with
 * the full table.
 */
#include "outfit/data/EquipStampData.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include <optional>

namespace {

std::optional<std::uint8_t> readByte(const VariantMap& row, const std::string& key)
{
    const std::int32_t value = ServerResponse::getIVal(row, key, 0);
    // The range is checked before narrowing; otherwise 257 would wrap to 1 and pass for another
    // card, line or condition.
    if (value < 0 || value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

EquipStampConditionsData emptyConditions()
{
    EquipStampConditionsData data;
    for (std::uint8_t cell = 1; cell <= EquipStampData::kCellsPerLine; ++cell) {
        data.rarity[cell] = 0;
        data.equipKind[cell] = 0;
        data.kind[cell] = 0;
        data.lv[cell] = 0;
    }
    return data;
}

} // namespace

bool EquipStampData::writeData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFileName, map, true);
}

VariantMap EquipStampData::readData()
{
    return FileAsync::getInstance()->readValueMap(kFileName, true);
}

void EquipStampData::forEachCardLine(const VariantMap& map, const RowVisitor& visit)
{
    for (const auto& [key, value] : map) {
        if (!value.isMap())
            continue;
        const VariantMap& row = value.getMap();
        const std::optional<std::uint8_t> card = readByte(row, "stamp_card_id");
        const std::optional<std::uint8_t> line = readByte(row, "line");
        if (card && line)
            visit(*card, *line, row);
    }
}

EquipStampData::ConditionsTable EquipStampData::readConditions(const VariantMap& master)
{
    ConditionsTable table;
    forEachCardLine(master, [&table](std::uint8_t card, std::uint8_t line, const VariantMap& row) {
        EquipStampConditionsData data = emptyConditions();
        data.abilityDetail = ServerResponse::getString(row, "ability_detail", "");
        for (std::uint8_t cell = 1; cell <= kCellsPerLine; ++cell) {
            // The row's keys are numbered from 1 like the cells, so cell 3 reads
            // "conditions_rarity_3" and its siblings.
            const std::string n = std::to_string(cell);
            data.rarity[cell] = readByte(row, "conditions_rarity_" + n).value_or(0);
            data.equipKind[cell] = readByte(row, "conditions_equip_kind_" + n).value_or(0);
            data.kind[cell] = readByte(row, "conditions_kind_" + n).value_or(0);
            // The level is not limited to a byte: 300 stays 300 here, while a rarity of 300
            // becomes 0.
            data.lv[cell] = ServerResponse::getIVal(row, "conditions_lv_" + n, 0);
        }
        table[card][line] = data;
    });
    return table;
}

EquipStampData::ConditionsTable EquipStampData::getEquipStampConditionsAllData() { return readConditions(readData()); }

EquipStampConditionsData EquipStampData::getEquipStampConditionsData(std::uint8_t cardId, std::uint8_t line)
{
    const ConditionsTable table = getEquipStampConditionsAllData();
    const auto card = table.find(cardId);
    if (card == table.end())
        return emptyConditions();
    const auto found = card->second.find(line);
    // Returned by value, since the table it was found in ends with this call.
    return found == card->second.end() ? emptyConditions() : found->second;
}
