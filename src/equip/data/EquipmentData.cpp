#include "equip/data/EquipmentData.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"

#include "data/Database.h"
#include "data/FileAsync.h"
#include "data/UserData.h"

#include <cstdlib>

namespace {

// Which keys are texts and JSON texts; every other key is an integer.
bool isText(std::string_view key)
{
    return key == "name" || key == "detail";
}

bool isJson(std::string_view key)
{
    return key == "skill_json" || key == "ability_json" || key == "awakening_json";
}

// The item keys of the table's columns in order. The server's awakening
// values are keyed "awaking_", the table's columns read back "awakening_".
constexpr const char* kColumns[] = {
    "u_id", "equip_id", "img_id", "sort_id", "equip_kind", "name", "detail", "motion_id", "kind", "attr_id",
    "rare_id", "specialty", "color", "group_id", "skill_id", "cost", "exp_table", "atk", "def", "skill_lv",
    "awakening_id_1", "awakening_id_2", "skill_json", "ability_json", "awakening_json", "lv", "lv_max",
    "base_atk", "base_def", "awaking_atk", "awaking_def", "awaking_hp", "awaking_sp", "exp", "exceed",
    "intimacy_lv", "intimacy_exp", "favorite_flg", "atk_up", "atk_exceed_up", "atk_exceed_add", "def_up",
    "def_exceed_up", "def_exceed_add", "purchase_flg",
};
static_assert(sizeof kColumns / sizeof kColumns[0] == 45);

} // namespace

std::string EquipmentData::getBaseValMap(const VariantMap& item)
{
    std::string text;
    for (const char* key : kColumns) {
        if (!text.empty()) {
            text += ",";
        }
        if (isJson(key)) {
            text += RapidJsonEx::makeJsonStr(item, key);
        } else if (isText(key)) {
            text += "'" + Database::escapeString(ServerResponse::getString(item, key, "")) + "'";
        } else {
            text += std::to_string(ServerResponse::getIVal(item, key, 0));
        }
    }
    return text;
}

bool EquipmentData::addWriteUserEquipment(const VariantMap& map)
{
    return addWriteUserEquipment(UserData::getInstance()->getAvatarId(), map);
}

bool EquipmentData::addWriteUserEquipment(std::uint32_t /*avatarId*/, const VariantMap& map)
{
    std::string values;
    for (const auto& [key, value] : map) {
        const VariantMap item = ServerResponse::getMap(value);
        if (ServerResponse::getIVal(item, "u_id", 0) == 0) {
            continue;
        }
        if (!values.empty()) {
            values += ",";
        }
        values += "(" + getBaseValMap(item) + ")";
    }
    if (values.empty()) {
        return true;
    }
    Database* database = Database::getInstance();
    return database && database->execQuery(std::string("insert or replace into ") + kUserEquipTable + " values " + values);
}

std::string EquipmentData::getAvatarEquipFile(std::uint32_t avatarId)
{
    return "AEDa" + std::to_string(avatarId) + ".plist";
}

bool EquipmentData::writeAvatarEquip(std::uint32_t avatarId, const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(getAvatarEquipFile(avatarId), map, true);
}

VariantMap EquipmentData::readAvatarEquip(std::uint32_t avatarId)
{
    return FileAsync::getInstance()->readValueMap(getAvatarEquipFile(avatarId), true);
}

bool EquipmentData::dropFopperyUpdateFile()
{
    return FileAsync::getInstance()->dropFile(kFopperyUpdateFile, true);
}

EquipmentData::FopperyUpdate EquipmentData::readFopperyUpdateFile()
{
    FopperyUpdate changes;
    for (const auto& [key, value] : FileAsync::getInstance()->readValueMap(kFopperyUpdateFile, true)) {
        char* end = nullptr;
        const long slot = std::strtol(key.c_str(), &end, 10);
        if (key.empty() || *end != '\0' || slot < 0 || slot > 0xFFFF || (!value.isInt() && !value.isString()))
            continue;
        changes[static_cast<std::uint16_t>(slot)] = ServerResponse::getIVal(value, 0);
    }
    return changes;
}
