/*
 * Stores the login's experience tables and answers level, gauge and power-up questions. Nothing is
 * kept in memory here: getExpData() parses the stored map anew at each call, and getExpLevel() and
 * getExpRatio() each start from such a copy. readLevels() turns one stored map into sorted levels,
 * and getExpLevel() counts on that ascending order. getExpPoint() needs no table; it works from
 * the materials, the base item's attribute and the Define rates.
 */
#include "equip/data/EquipmentExpTable.h"

#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/FileAsync.h"

#include "engine/RefPtr.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// atoi's reading of a key; strtol keeps an overlong one defined.
long keyNumber(const std::string& key)
{
    return std::strtol(key.c_str(), nullptr, 10);
}

std::uint64_t levelExp(const EquipmentExpTable::Levels& levels, std::uint16_t lv)
{
    const auto found = levels.find(lv);
    return found == levels.end() ? 0 : found->second;
}

// A float that is negative or no number gives 0, one beyond the range the largest value.
std::uint32_t toUnsigned(float value)
{
    if (!(value > 0))
        return 0;
    // The bound is 2^32, which a float holds exactly; the largest 32-bit value, 4294967295, has no
    // float of its own.
    if (value >= 4294967296.0f)
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(value);
}

} // namespace

bool EquipmentExpTable::writeData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFile, map, true);
}

VariantMap EquipmentExpTable::readData()
{
    return FileAsync::getInstance()->readValueMap(kFile, true);
}

EquipmentExpTable::Levels EquipmentExpTable::readLevels(const VariantMap& levels, const char* keyPrefix)
{
    const std::string prefix = keyPrefix;
    Levels out;
    for (const auto& [key, value] : levels) {
        // With the prefix "intimacy_lv_up_", the key "intimacy_lv_up_3" gives level 3, and the
        // bare prefix is skipped. An empty prefix takes every key except the empty one.
        if (key.compare(0, prefix.size(), prefix) != 0 || key.size() == prefix.size())
            continue;
        const auto lv = static_cast<std::uint16_t>(keyNumber(key.substr(prefix.size())));
        // Widened from a signed 32-bit reading, as the server's values are.
        out[lv] = static_cast<std::uint64_t>(static_cast<std::int64_t>(ServerResponse::getIVal(value, 0)));
    }
    return out;
}

std::map<std::uint8_t, EquipmentExpTable::Levels> EquipmentExpTable::getExpData()
{
    std::map<std::uint8_t, Levels> tables;
    for (const auto& [key, levels] : readData())
        tables[static_cast<std::uint8_t>(keyNumber(key))] = readLevels(ServerResponse::getMap(levels), "");
    return tables;
}

EquipmentExpTable::Levels EquipmentExpTable::getExpData(std::uint8_t tableId)
{
    auto tables = getExpData();
    const auto found = tables.find(tableId);
    return found == tables.end() ? Levels {} : found->second;
}

// Walks the levels upward and stops at the first whose total is still above exp. With {1: 100, 2:
// 300}, exp 99 gives level 1, exp 100 gives 2, and 300 or more gives 3, one past the last key. No
// maximum level is applied here.
std::uint16_t EquipmentExpTableOperation::getExpLevel(std::uint32_t exp, std::uint8_t tableId)
{
    std::uint16_t lv = 1;
    for (const auto& [level, needed] : EquipmentExpTable::getExpData(tableId)) {
        if (needed > exp)
            break;
        lv = static_cast<std::uint16_t>(level + 1);
    }
    return lv;
}

float EquipmentExpTableOperation::getExpRatio(std::uint16_t lv, std::uint16_t lvMax, float exp, std::uint8_t tableId)
{
    if (lv == lvMax)
        return 0;
    const EquipmentExpTable::Levels levels = EquipmentExpTable::getExpData(tableId);
    const auto top = static_cast<std::int64_t>(levelExp(levels, lv));
    // With {1: 100, 2: 300}, level 2 and exp 150, the width is 300 - 100 = 200 and the ratio 150 /
    // 200 = 0.75. Signed arithmetic lets a table that falls from one level to the next show as a
    // negative width, which the check below catches.
    const std::int64_t width = lv <= 1 ? top : top - static_cast<std::int64_t>(levelExp(levels, static_cast<std::uint16_t>(lv - 1)));
    if (width <= 0)
        return 0;
    const float ratio = (static_cast<float>(top) - exp) / static_cast<float>(width);
    if (!(ratio >= 0 && ratio <= 1))
        return 0;
    return ratio;
}

float EquipmentExpTableOperation::getExpRatio(
    std::uint16_t lv, std::uint16_t lvMax, std::uint32_t exp, std::uint8_t tableId)
{
    return getExpRatio(lv, lvMax, static_cast<float>(exp), tableId);
}

// Each material adds floor((rate + (level - 1) ^ exponent) * factor). With rate 100, level 3,
// exponent 2 and factor 1.5 that is floor((100 + 4) * 1.5) = 156. The factor applies when the
// material shares the base item's attribute (0 without a base item), else it is 1.
std::uint32_t EquipmentExpTableOperation::getExpPoint(
    const UserEquipment* base, const std::vector<const UserEquipment*>& materials)
{
    const Define define = DefineUtil::getDefine();
    const std::map<std::uint8_t, std::int32_t> normal { { 1, define.DEF_EQUIP_POWERUP_EXP_RATE_N },
        { 2, define.DEF_EQUIP_POWERUP_EXP_RATE_R }, { 3, define.DEF_EQUIP_POWERUP_EXP_RATE_SR },
        { 4, define.DEF_EQUIP_POWERUP_EXP_RATE_UR } };
    const std::map<std::uint8_t, std::int32_t> special { { 1, define.DEF_EQUIP_POWERUP_EXP_RATE_N_SPECIAL },
        { 2, define.DEF_EQUIP_POWERUP_EXP_RATE_R_SPECIAL }, { 3, define.DEF_EQUIP_POWERUP_EXP_RATE_SR_SPECIAL },
        { 4, define.DEF_EQUIP_POWERUP_EXP_RATE_UR_SPECIAL } };
    const std::uint8_t baseAttr = base ? base->getAttrId() : 0;
    std::uint32_t sum = 0;
    for (const UserEquipment* material : materials) {
        if (material == nullptr)
            continue;
        const bool isSpecial = material->getEquipKind() == define.DEF_EQUIPMENT_SPECIAL;
        if (isSpecial && material->getKind() != define.DEF_EQUIP_SPECIAL_KIND_POWERUP_MATERIAL)
            continue;
        const auto& rates = isSpecial ? special : normal;
        const auto found = rates.find(material->getRareId());
        // A rarity outside 1 to 4 has rate 0, yet its level term still counts.
        const double rate = found == rates.end() ? 0 : found->second;
        const double attr = material->getAttrId() == baseAttr ? static_cast<double>(define.DEF_EQUIP_POWERUP_ATTR_CORRETCION) : 1.0;
        // The level is made signed before the subtraction, so level 0 gives -1. A fractional
        // exponent then makes pow() a NaN, which toUnsigned() counts as 0.
        const double levelTerm = std::pow(static_cast<double>(static_cast<std::int32_t>(material->getLv()) - 1),
            static_cast<double>(define.DEF_EQUIP_POWERUP_LV_CORRETCION));
        sum += toUnsigned(static_cast<float>(std::floor((rate + levelTerm) * attr)));
    }
    return sum;
}

std::uint32_t EquipmentExpTableOperation::getExpPoint(
    const UserEquipment* base, const std::vector<std::uint32_t>& materialUids)
{
    // Held to the end of the function, so the manager outlives the summing of the pointers taken
    // from it. A uid listed twice is summed twice.
    engine::RefPtr<UserEquipmentManager> owned(UserEquipmentManager::createWithNowAvatar());
    if (!owned)
        return 0;
    std::vector<const UserEquipment*> materials;
    for (const std::uint32_t uid : materialUids)
        materials.push_back(owned->getData(uid));
    return getExpPoint(base, materials);
}
