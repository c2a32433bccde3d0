/*
 * Turns item maps into SQL value lists for the equipment tables and moves equipment maps between
 * memory and the device's files. Row changes go through a manager made for the call; only the
 * replacement of the whole owned table puts its statements together here. A warehouse change first
 * goes to the slot's manager, whose full content then overwrites the slot's file. Overloads
 * without an avatar id ask UserData for the current one at the time of the call.
 */
#include "equip/data/EquipmentData.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/FileAsync.h"
#include "data/UserData.h"
#include "equip/data/UserEquipmentDepositManager.h"
#include "equip/data/UserEquipmentManager.h"

#include <charconv>
#include <iterator>

#include <cstdlib>

namespace {

// Keys named here are written as quoted, escaped text. A key that is in neither this list nor
// isJson goes through the integer reader, so a new text column has to be added here or its text is
// lost.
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
constexpr std::size_t kColumnCount = std::size(kColumns);
// Rows are inserted by position, so the list must match the table column for column. The fixed
// count stops the build when a key is added or dropped without a look at the table and at the
// ranges used below.
static_assert(kColumnCount == 45);

// json() refuses a text that is no JSON and so the whole statement: such a
// text (a missing one too) goes in as NULL, which reads back as no sub-record.
std::string jsonValue(const VariantMap& item, const char* key)
{
    const std::string text = ServerResponse::getString(item, key, "");
    // Parsed only to test the text; what gets stored is the original text, escaped, not a
    // rewritten form.
    Variant parsed;
    if (text.empty() || !RapidJsonEx::parseJson(text, parsed))
        return "NULL";
    return "json('" + Database::escapeString(text) + "')";
}

// Writes the columns from first up to but not including end. Every column yields something even
// when the item lacks its key (0, '' or NULL), so the number of values is fixed: for an item with
// u_id 7 and equip_id 12 only, the range 0 to 3 gives "7,12,0".
std::string values(const VariantMap& item, std::size_t first, std::size_t end)
{
    std::string text;
    for (std::size_t column = first; column < end; ++column) {
        const char* key = kColumns[column];
        // An empty text marks the first column. This works because each branch below appends at
        // least two quotes, a digit or NULL.
        if (!text.empty())
            text += ",";
        if (isJson(key))
            text += jsonValue(item, key);
        else if (isText(key))
            text += "'" + Database::escapeString(ServerResponse::getString(item, key, "")) + "'";
        else
            text += std::to_string(ServerResponse::getIVal(item, key, 0));
    }
    return text;
}

std::uint32_t nowAvatar()
{
    return UserData::getInstance()->getAvatarId();
}

bool rewriteDepositFile(UserEquipmentDepositManager* manager, std::uint8_t slotId, std::uint32_t avatarId)
{
    return manager && EquipmentData::writeUserEquipmentDeposit(slotId, avatarId, manager->asValueMap());
}

} // namespace

std::string EquipmentData::getBaseValMap(const VariantMap& item)
{
    return values(item, 0, kColumnCount);
}

// Takes indexes 1 to 43 of the column list, which makes 43 values. The range relies on u_id
// staying first and purchase_flg staying last.
std::string EquipmentData::getOtherValMap(const VariantMap& item)
{
    // From "equip_id" to "def_exceed_add": no uid, no purchase flag.
    return values(item, 1, kColumnCount - 1);
}

bool EquipmentData::writeUserEquipment(const VariantMap& map)
{
    UserEquipmentManager* manager = UserEquipmentManager::createWithNowAvatar();
    Database* database = Database::getInstance();
    if (!manager || !database)
        return false;
    // The delete has to come before the insert in the list, or it would remove the new rows as
    // well.
    std::vector<Database::BoundStatement> statements { { std::string("delete from ") + kUserEquipTable, {} } };
    const std::string insert = manager->makeInsertMultiple(map);
    // A map that yields no insert still runs the delete, so writing an empty map empties the
    // table.
    if (!insert.empty())
        statements.push_back({ insert, {} });
    return database->execQueries(statements);
}

bool EquipmentData::addWriteUserEquipment(const VariantMap& map)
{
    UserEquipmentManager* manager = UserEquipmentManager::createWithNowAvatar();
    return manager && manager->setDataMultiple(map);
}

bool EquipmentData::removeWriteUserEquipment(const VariantMap& map)
{
    UserEquipmentManager* manager = UserEquipmentManager::createWithNowAvatar();
    return manager && manager->eraseData(map);
}

VariantMap EquipmentData::readUserEquipment()
{
    return readUserEquipment(nowAvatar());
}

// The id does not select anything: the rows come from the database that is open, which is the
// current avatar's.
VariantMap EquipmentData::readUserEquipment(std::uint32_t /*avatarId*/)
{
    VariantMap rows;
    Database* database = Database::getInstance();
    if (!database)
        return rows;
    // The keys count up from "0" as text, and as text "10" sorts before "2". A caller that needs
    // the row order should count through the keys instead of relying on the map's order.
    int index = 0;
    for (const VariantMap& row : database->selectQuery(std::string("select * from ") + kUserEquipTable))
        rows[std::to_string(index++)] = UserEquipmentManager::correctionData(row);
    return rows;
}

std::string EquipmentData::getDepositFile(std::uint8_t slotId, std::uint32_t avatarId)
{
    // Slot 2 of avatar 15 gives "EDDa2_15.plist". to_string promotes the 8-bit slot to int, so it
    // comes out as digits and not as a character.
    return "EDDa" + std::to_string(slotId) + "_" + std::to_string(avatarId) + ".plist";
}

bool EquipmentData::addWriteUserEquipmentDeposit(std::uint8_t slotId, const VariantMap& map)
{
    return addWriteUserEquipmentDeposit(slotId, nowAvatar(), map);
}

bool EquipmentData::addWriteUserEquipmentDeposit(std::uint8_t slotId, std::uint32_t avatarId, const VariantMap& map)
{
    UserEquipmentDepositManager* manager = UserEquipmentDepositManager::create(slotId);
    const bool written = manager && manager->setDataMultiple(map);
    // The file is rewritten first in this expression so that it happens even when the rows were
    // refused; with the operands swapped, a false written would skip it. True needs both to
    // succeed.
    return rewriteDepositFile(manager, slotId, avatarId) && written;
}

bool EquipmentData::removeWriteUserEquipmentDeposit(std::uint8_t slotId, const VariantMap& map)
{
    return removeWriteUserEquipmentDeposit(slotId, nowAvatar(), map);
}

bool EquipmentData::removeWriteUserEquipmentDeposit(std::uint8_t slotId, std::uint32_t avatarId, const VariantMap& map)
{
    UserEquipmentDepositManager* manager = UserEquipmentDepositManager::create(slotId);
    const bool removed = manager && manager->eraseData(map);
    // Same order as in the add: the file is rewritten whatever eraseData answered, provided the
    // manager exists.
    return rewriteDepositFile(manager, slotId, avatarId) && removed;
}

bool EquipmentData::writeUserEquipmentDeposit(std::uint8_t slotId, const VariantMap& map)
{
    return writeUserEquipmentDeposit(slotId, nowAvatar(), map);
}

bool EquipmentData::writeUserEquipmentDeposit(std::uint8_t slotId, std::uint32_t avatarId, const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(getDepositFile(slotId, avatarId), map, true);
}

VariantMap EquipmentData::readUserEquipmentDeposit(std::uint8_t slotId)
{
    return readUserEquipmentDeposit(slotId, nowAvatar());
}

VariantMap EquipmentData::readUserEquipmentDeposit(std::uint8_t slotId, std::uint32_t avatarId)
{
    return FileAsync::getInstance()->readValueMap(getDepositFile(slotId, avatarId), true);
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

bool EquipmentData::getFopperyUpdateFile()
{
    return FileAsync::getInstance()->fileExists(kFopperyUpdateFile, true);
}

bool EquipmentData::dropFopperyUpdateFile()
{
    // False here means that nothing was waiting; past this check the answer is that of the
    // deletion itself.
    if (!getFopperyUpdateFile())
        return false;
    return FileAsync::getInstance()->dropFile(kFopperyUpdateFile, true);
}

bool EquipmentData::writeFopperyUpdateFile(const std::map<std::uint16_t, std::int32_t>& changes)
{
    VariantMap map;
    // Both numbers are stored as decimal text, since the reader looks slots up by to_string(slot):
    // slot 3 with id 1200 becomes "3" -> "1200". A slot left out of changes reads back as 0.
    for (const auto& [slot, equipId] : changes)
        map[std::to_string(slot)] = std::to_string(equipId);
    return FileAsync::getInstance()->writeValueMap(kFopperyUpdateFile, map, true);
}

std::map<std::uint16_t, std::int32_t> EquipmentData::readFopperyUpdateFile()
{
    const VariantMap stored = FileAsync::getInstance()->readValueMap(kFopperyUpdateFile, true);
    std::map<std::uint16_t, std::int32_t> changes;
    // Walks the fixed slot range instead of the stored keys, so the result has all nineteen
    // entries even from an empty map, and stored keys outside 0 to 18 are ignored.
    for (std::uint16_t slot = 0; slot <= 18; ++slot) {
        // The file holds decimal texts; anything else reads as 0 (no change).
        std::int32_t value = 0;
        const auto found = stored.find(std::to_string(slot));
        if (found != stored.end() && found->second.isInt()) {
            value = found->second.getInt();
        } else if (found != stored.end() && found->second.isString()) {
            const std::string& text = found->second.getString();
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The whole text must be a number. "12a" parses as 12 but stops before the end, so it
            // is reset to 0; an empty text, a leading space or a value too large for 32 bits also
            // ends as 0, while "-1" is accepted.
            if (error != std::errc() || end != text.data() + text.size())
                value = 0;
        }
        changes[slot] = value;
    }
    return changes;
}
