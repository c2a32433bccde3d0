/*
 * Stores the intimacy tables and computes the gauge share from them. Each getExpData() call parses
 * the stored map again through EquipmentExpTable::readLevels(), which strips kLevelPrefix from the
 * keys, and getExpRatio() works on the levels of the one rarity it picks out.
 */
#include "equip/data/EquipmentIntimacy.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/FileAsync.h"

#include <cstdlib>

bool EquipmentIntimacy::writeData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFile, map, true);
}

VariantMap EquipmentIntimacy::readData()
{
    return FileAsync::getInstance()->readValueMap(kFile, true);
}

std::map<std::uint8_t, EquipmentExpTable::Levels> EquipmentIntimacy::getExpData()
{
    std::map<std::uint8_t, EquipmentExpTable::Levels> tables;
    for (const auto& [key, levels] : readData()) {
        const auto rareId = static_cast<std::uint8_t>(std::strtol(key.c_str(), nullptr, 10));
        tables[rareId] = EquipmentExpTable::readLevels(ServerResponse::getMap(levels), kLevelPrefix);
    }
    return tables;
}

EquipmentExpTable::Levels EquipmentIntimacy::getExpData(std::uint8_t rareId)
{
    auto tables = getExpData();
    const auto found = tables.find(rareId);
    return found == tables.end() ? EquipmentExpTable::Levels {} : found->second;
}

float EquipmentIntimacyOperation::getExpRatio(std::uint8_t intimacyLv, std::uint32_t intimacyExp, std::uint8_t rareId)
{
    // Tested with >= and before the table is read, so a level beyond the maximum also gives 0.
    if (intimacyLv >= DefineUtil::getDefine().DEF_INTIMACY_LV_MAX)
        return 0;
    const EquipmentExpTable::Levels levels = EquipmentIntimacy::getExpData(rareId);
    auto at = [&levels](std::uint16_t lv) {
        const auto found = levels.find(lv);
        return found == levels.end() ? std::uint64_t { 0 } : found->second;
    };
    const std::uint64_t top = at(intimacyLv);
    // The step begins at the total of the level before, and level 1 begins at 0. With {1: 10, 2:
    // 30}, level 2 and experience 15 the share is (30 - 15) / (30 - 10) = 0.75.
    const std::uint64_t width = intimacyLv <= 1 ? top : top - at(static_cast<std::uint16_t>(intimacyLv - 1));
    if (width == 0)
        return 0;
    return static_cast<float>(top - intimacyExp) / static_cast<float>(width);
}
