// UserEquipmentManager: the where and order texts made from a list's
// sort-setting file (written by the sort menu). Only integers from the
// server's constants and the file's choices go into the texts.

#include "equip/data/UserEquipmentManager.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/FileAsync.h"

#include <vector>

namespace {

VariantMap readSetting(const std::string& settingFile)
{
    // Reads through FileAsync on each call; only settings keeps the result.
    return FileAsync::getInstance()->readValueMap(settingFile, true);
}

bool chosen(const VariantMap& setting, const std::string& key)
{
    // A key the file does not have reads 0 and so counts as not chosen.
    return ServerResponse::getIVal(setting, key, 0) != 0;
}

// No parts give an empty text, which callers use to leave a condition out. Parts "1" and "3" with
// "," give "1,3", with no separator at either end.
std::string join(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty())
            text += separator;
        text += part;
    }
    return text;
}

// The numbers from first to last whose "<prefix><number>" is chosen, as decimal texts.
std::vector<std::string> chosenRange(const VariantMap& setting, const char* prefix, int first, int last)
{
    std::vector<std::string> numbers;
    for (int number = first; number <= last; ++number) {
        if (chosen(setting, prefix + std::to_string(number)))
            numbers.push_back(std::to_string(number));
    }
    return numbers;
}

} // namespace

// Both types use the same list of kinds, once with "in" and once with "not in", so they split the
// items between them. A kind added to the list moves from one side to the other. Any other type
// gives an empty text, which means no condition.
std::string UserEquipmentManager::makeWhereStringWrap(std::uint8_t type)
{
    const Define define = DefineUtil::getDefine();
    const std::string kinds = join({ std::to_string(define.DEF_EQUIPMENT_WEAPON), std::to_string(define.DEF_EQUIPMENT_CLOTHES),
                                       std::to_string(define.DEF_EQUIPMENT_ACCESSORY), std::to_string(define.DEF_EQUIPMENT_SPECIAL) },
        ",");
    if (type == Equipment)
        return "equip_kind in (" + kinds + ")";
    if (type == Foppery)
        return "equip_kind not in (" + kinds + ")";
    return std::string();
}

// The reference points into the settings cache and ends with cacheClear. Until then a file
// rewritten by the sort menu is not read again here, and an empty result is kept as well.
const VariantMap& UserEquipmentManager::settings(const std::string& settingFile)
{
    const auto found = m_settingsCache.find(settingFile);
    if (found != m_settingsCache.end())
        return found->second;
    return m_settingsCache[settingFile] = readSetting(settingFile);
}

std::string UserEquipmentManager::sortDataEquipOrder(const std::string& settingFile)
{
    const VariantMap& setting = settings(settingFile);
    // These defaults serve an empty or absent file: they give "u_id" ascending. A file that has
    // other keys but not these two reads 0 for both, which ends as "u_id desc".
    std::uint8_t item = 1;
    std::uint8_t order = 7;
    if (!setting.empty()) {
        item = static_cast<std::uint8_t>(ServerResponse::getIVal(setting, "select_item", 0));
        order = static_cast<std::uint8_t>(ServerResponse::getIVal(setting, "select_order", 0));
    }
    static const char* const kColumns[] = { "u_id", "rare_id", "lv", "atk", "def", "cost" };
    // The sort menu writes 1 to 6; anything else orders as acquired.
    if (item < 1 || item > 6)
        item = 1;
    std::string text = kColumns[item - 1];
    // Only 7 means ascending; every other value sorts descending. Item 4 with order 1 gives "atk
    // desc, sort_id desc, u_id".
    if (order != 7)
        text += " desc";
    // Many items can share a rarity or level, so the uid comes last to settle ties; without it,
    // pages cut by a limit could repeat or miss items. For item 1 the uid is already the sort
    // column.
    if (item != 1)
        text += ", sort_id desc, u_id";
    return text;
}

std::string UserEquipmentManager::filterDataEquipWhere(const std::string& settingFile)
{
    const Define define = DefineUtil::getDefine();
    // A static method cannot reach the manager's settings cache, so the file is read here on each
    // call.
    const VariantMap setting = readSetting(settingFile);
    std::vector<std::string> pairs;
    // Both weapons and special materials are told apart by the "kind" column, so each number is
    // tied to its equip_kind; a bare "kind=" would match the other group too.
    for (const std::string& weapon :
        chosenRange(setting, "equip_kind_weapon_", define.DEF_WEAPON_KIND_SWORD, define.DEF_WEAPON_KIND_MEDICINE))
        pairs.push_back("(equip_kind=" + std::to_string(define.DEF_EQUIPMENT_WEAPON) + " and kind=" + weapon + ")");
    if (chosen(setting, "equip_kind_clothes"))
        pairs.push_back("(equip_kind=" + std::to_string(define.DEF_EQUIPMENT_CLOTHES) + ")");
    if (chosen(setting, "equip_kind_acc"))
        pairs.push_back("(equip_kind=" + std::to_string(define.DEF_EQUIPMENT_ACCESSORY) + ")");
    // Special materials are equipment kind 8 in these files.
    for (const std::string& special : chosenRange(setting, "equip_kind_special_material_",
             define.DEF_EQUIP_SPECIAL_KIND_POWERUP_MATERIAL, define.DEF_EQUIP_SPECIAL_KIND_LIMIT_OVER_MATERIAL))
        pairs.push_back("(equip_kind=8 and kind=" + special + ")");
    const std::vector<std::string> attributes
        = chosenRange(setting, "equip_attr_", define.DEF_ATTR_FIRE, define.DEF_ATTR_DARK);
    const std::vector<std::string> rarities = chosenRange(setting, "equip_rarity_", define.DEF_RARE_N, define.DEF_RARE_UR);
    std::vector<std::string> conditions;
    // The outer brackets are needed because "and" binds tighter than "or" in SQL: without them, "A
    // or B and C" would let every A through whatever its rarity.
    if (!pairs.empty())
        conditions.push_back("(" + join(pairs, " or ") + ")");
    if (!attributes.empty())
        conditions.push_back("attr_id in (" + join(attributes, ",") + ")");
    if (!rarities.empty())
        conditions.push_back("rare_id in (" + join(rarities, ",") + ")");
    // Choices within a group widen the result and groups narrow each other. With nothing chosen
    // the text is empty and filters nothing.
    return join(conditions, " and ");
}

std::string UserEquipmentManager::filterDataFopperyWhere(const std::string& settingFile)
{
    const Define define = DefineUtil::getDefine();
    const VariantMap setting = readSetting(settingFile);
    std::vector<std::string> kinds;
    const std::pair<const char*, std::uint8_t> kindKeys[] = {
        { "equip_kind_hair", define.DEF_EQUIPMENT_HAIR },
        { "equip_kind_eye", define.DEF_EQUIPMENT_EYE },
        { "equip_kind_eye_brow", define.DEF_EQUIPMENT_EYEBROW },
        { "equip_kind_mouth", define.DEF_EQUIPMENT_MOUTH },
    };
    for (const auto& [key, kind] : kindKeys) {
        if (chosen(setting, key))
            kinds.push_back(std::to_string(kind));
    }
    // Hair and eye colours share the "color_id" column, so each list of numbers is paired with its
    // kind. A hair colour chosen alone therefore admits hair items only.
    std::vector<std::string> colours;
    const std::vector<std::string> hair = chosenRange(setting, "equip_hair_color_", 1, define.DEF_HAIR_COLOR_MAX);
    if (!hair.empty())
        colours.push_back(" (equip_kind=" + std::to_string(define.DEF_EQUIPMENT_HAIR) + " and color_id in ("
            + join(hair, ",") + "))");
    const std::vector<std::string> eye = chosenRange(setting, "equip_eye_color_", 1, define.DEF_EYE_COLOR_MAX);
    if (!eye.empty())
        colours.push_back(
            " (equip_kind=" + std::to_string(define.DEF_EQUIPMENT_EYE) + " and color_id in (" + join(eye, ",") + "))");
    const std::vector<std::string> rarities = chosenRange(setting, "equip_rarity_", define.DEF_RARE_N, define.DEF_RARE_UR);
    std::vector<std::string> conditions;
    if (!kinds.empty())
        conditions.push_back("equip_kind in (" + join(kinds, ",") + ")");
    if (!rarities.empty())
        conditions.push_back("rare_id in (" + join(rarities, ",") + ")");
    // Hair and eye pairs are alternatives, bracketed as one condition so that the kind and rarity
    // conditions apply to both.
    if (!colours.empty())
        conditions.push_back("(" + join(colours, " or ") + ")");
    return join(conditions, " and ");
}

namespace {

// Neither text is bracketed here, so each has to hold together under "and": a where with a bare
// "or" must bring its own brackets. "rare_id in (3)" and "lv>1" give "rare_id in (3) and lv>1".
std::string withCallerWhere(const std::string& filter, const std::string& where)
{
    if (where.empty())
        return filter;
    return filter.empty() ? where : filter + " and " + where;
}

std::string filterFor(std::int32_t filterType, const std::string& settingFile)
{
    if (filterType == 2)
        return UserEquipmentManager::filterDataFopperyWhere(settingFile);
    if (filterType == 1)
        return UserEquipmentManager::filterDataEquipWhere(settingFile);
    // Any other type, including the 0 used for an empty file, leaves only the caller's own where.
    return std::string();
}

} // namespace

std::vector<UserEquipment*> UserEquipmentManager::getDataVectorWidthSettingFile(
    const std::string& settingFile, const std::string& where, const std::string& limit)
{
    const VariantMap setting = readSetting(settingFile);
    const std::int32_t filterType = setting.empty() ? 0 : ServerResponse::getIVal(setting, "filter_type", 0);
    // The order goes through the cached settings, unlike the filter, which is read from the file.
    const std::string order = sortDataEquipOrder(settingFile);
    return getDataVector(withCallerWhere(filterFor(filterType, settingFile), where), order, limit);
}

std::int32_t UserEquipmentManager::getDataSizeSettingFile(
    const std::string& settingFile, const std::string& where, const std::string& limit)
{
    const VariantMap& setting = settings(settingFile);
    const std::int32_t filterType = setting.empty() ? 0 : ServerResponse::getIVal(setting, "filter_type", 0);
    const std::string order = sortDataEquipOrder(settingFile);
    // Puts the where text together by the same steps as getDataVectorWidthSettingFile; a change to
    // the filtering there has to be made here too, or the count and the list part ways.
    return getDataSize(withCallerWhere(filterFor(filterType, settingFile), where), order, limit);
}
