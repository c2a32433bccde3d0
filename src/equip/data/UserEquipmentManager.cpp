/*
 * Turns query texts into retained records, and item maps into insert-or-replace statements, over
 * the table that initTable was given. Record reads from the table go through select, which caches
 * rows by their full statement text, then through correctionData, UserEquipment::create and keep.
 * The virtual addWhere and makeInsertStr let a subclass narrow the reads and extend the rows while
 * the rest stays shared. initTable has to succeed before any of this, because it sets both the
 * table name and the retain stack that keep pushes to.
 */
#include "equip/data/UserEquipmentManager.h"

#include "core/RapidJsonEx.h"
#include "core/RetainStack.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/Define.h"
#include "equip/data/AvatarEquip.h"
#include "equip/data/EquipmentData.h"

#include <new>

UserEquipmentManager* UserEquipmentManager::create()
{
    auto* manager = new (std::nothrow) UserEquipmentManager();
    return manager ? engine::autoreleaseIfInitialised(manager, manager->init()) : nullptr;
}

UserEquipmentManager* UserEquipmentManager::createWithNowAvatar()
{
    return create();
}

UserEquipment* UserEquipmentManager::getMainData(std::uint8_t equipKind)
{
    AvatarEquipManager* worn = AvatarEquipManager::createWithNowAvatar();
    AvatarEquip* main = worn ? worn->getData(equipKind, DefineUtil::getDefine().DEF_EQUIPMENT_MAIN_SLOT) : nullptr;
    UserEquipmentManager* owned = createWithNowAvatar();
    if (!owned)
        return UserEquipment::create(VariantMap {});
    // With nothing worn the lookup uses uid 0, which makeInsertStr gives no row, so getData falls
    // through to its empty record.
    return owned->getData(main ? main->getUId() : 0);
}

bool UserEquipmentManager::init()
{
    return initTable(EquipmentData::kUserEquipTable);
}

bool UserEquipmentManager::initTable(const std::string& tableName)
{
    if (!engine::Node::init())
        return false;
    m_retainStack = RetainStack::create();
    if (!m_retainStack)
        return false;
    // As a child, the stack shares the manager's lifetime; the member is only a raw pointer to it.
    addChild(m_retainStack);
    m_tableName = tableName;
    return true;
}

void UserEquipmentManager::onEnter()
{
    engine::Node::onEnter();
    // Each manager has caches of its own, and a write through another manager does not clear them.
    // Dropping them here makes the first reads after entering the scene run anew.
    cacheClear();
}

void UserEquipmentManager::cacheClear()
{
    m_queryCache.clear();
    m_settingsCache.clear();
}

// The answer is a reference into the query cache. Adding other statements leaves it valid, since a
// std::map does not move its elements, but cacheClear and therefore every write ends it.
const std::vector<VariantMap>& UserEquipmentManager::select(const std::string& sql)
{
    const auto found = m_queryCache.find(sql);
    if (found != m_queryCache.end())
        return found->second;
    ++m_queryRuns;
    Database* database = Database::getInstance();
    // An empty result is cached like any other, also when there is no database, so the same text
    // stays empty until the caches are cleared.
    return m_queryCache[sql] = database ? database->selectQuery(sql) : Database::Rows {};
}

// Passes null through, so callers can wrap a create call directly and test the result once.
UserEquipment* UserEquipmentManager::keep(UserEquipment* item)
{
    if (item)
        m_retainStack->push(item, std::to_string(item->getUId()));
    return item;
}

std::string UserEquipmentManager::selectTail(
    const std::string& where, const std::string& order, const std::string& limit) const
{
    // addWhere has to run before the order and limit are added, because a subclass appends a
    // condition that SQL accepts only in the where part. In the base, "lv>3", "u_id" and "10"
    // become " where lv>3 order by u_id limit 10".
    std::string tail = addWhere(where.empty() ? std::string() : " where " + where);
    if (!order.empty())
        tail += " order by " + order;
    if (!limit.empty())
        tail += " limit " + limit;
    return tail;
}

UserEquipment* UserEquipmentManager::getData(std::uint32_t uid)
{
    // addWhere expects the keyword " where " in its argument; selectTail puts it there for the
    // other reads, this call does so itself.
    const auto& rows = select("select * from " + m_tableName + addWhere(" where u_id=" + std::to_string(uid)));
    if (rows.empty())
        return UserEquipment::create(VariantMap {});
    return keep(UserEquipment::create(correctionData(rows.front())));
}

std::vector<UserEquipment*> UserEquipmentManager::getDataVector(
    const std::string& where, const std::string& order, const std::string& limit)
{
    std::vector<UserEquipment*> items;
    // The loop walks rows inside the query cache, so nothing in its body may clear the caches.
    for (const VariantMap& row : select("select * from " + m_tableName + selectTail(where, order, limit))) {
        if (UserEquipment* item = keep(UserEquipment::create(correctionData(row))))
            items.push_back(item);
    }
    return items;
}

// The result iterates by ascending uid whatever order says; order only decides which rows a limit
// lets through. Of several rows with one uid the last stays.
std::map<std::uint32_t, UserEquipment*> UserEquipmentManager::getDataMap(
    const std::string& where, const std::string& order, const std::string& limit)
{
    std::map<std::uint32_t, UserEquipment*> items;
    for (UserEquipment* item : getDataVector(where, order, limit))
        items[item->getUId()] = item;
    return items;
}

std::int32_t UserEquipmentManager::getDataSize(
    const std::string& where, const std::string& order, const std::string& limit)
{
    const auto& rows = select("select count(*) as cnt from " + m_tableName + selectTail(where, order, limit));
    return rows.empty() ? 0 : ServerResponse::getIVal(rows.front(), "cnt", 0);
}

std::vector<UserEquipment*> UserEquipmentManager::getDataWithKind(std::uint8_t equipKind)
{
    return getDataVector("equip_kind = " + std::to_string(equipKind), "", "");
}

std::vector<UserEquipment*> UserEquipmentManager::getDataWithKind(std::uint8_t equipKind, std::uint8_t kind)
{
    return getDataVector("equip_kind = " + std::to_string(equipKind) + " and kind=" + std::to_string(kind), "", "");
}

std::vector<UserEquipment*> UserEquipmentManager::getDataWithKindColor(std::uint8_t equipKind, std::uint8_t colorId)
{
    return getDataVector(
        "equip_kind = " + std::to_string(equipKind) + " and color_id=" + std::to_string(colorId), "", "");
}

std::uint8_t UserEquipmentManager::getWeaponKindImgSearch(std::uint32_t imgId)
{
    Database* database = Database::getInstance();
    if (!database)
        return 0;
    // This query goes round select, so the run has to be counted here. With no "order by", the
    // database decides which row comes first when several items share the image.
    ++m_queryRuns;
    const Database::Rows rows
        = database->selectQuery("select * from " + m_tableName + addWhere(" where img_id=" + std::to_string(imgId)));
    return rows.empty() ? 0 : static_cast<std::uint8_t>(ServerResponse::getIVal(rows.front(), "kind", 0));
}

std::vector<UserEquipment*> UserEquipmentManager::getDataWithAllSkin()
{
    const Define define = DefineUtil::getDefine();
    std::vector<UserEquipment*> skins;
    int number = 0;
    for (const std::uint8_t color : { define.DEF_SKIN_COLOR_USUAL, define.DEF_SKIN_COLOR_WHITE, define.DEF_SKIN_COLOR_BROWN }) {
        // Counted before the creation can fail, so each colour keeps its key: white is "skin2"
        // even when the usual colour gave no record.
        ++number;
        if (UserEquipment* skin = UserEquipment::createWithSkinColor(color)) {
            // Keys that no uid reads as.
            m_retainStack->push(skin, "skin" + std::to_string(number));
            skins.push_back(skin);
        }
    }
    return skins;
}

std::int32_t UserEquipmentManager::getDataSizeWithAllSkin() const
{
    return DefineUtil::getDefine().DEF_SKIN_COLOR_MAX;
}

VariantMap UserEquipmentManager::asValueMap()
{
    VariantMap map;
    int number = 0;
    // Going through getDataMap numbers the items by uid: uids 9 and 4 come out as "1" for 4 and
    // "2" for 9.
    for (const auto& [uid, item] : getDataMap("", "", ""))
        map[std::to_string(++number)] = item->asValueMap();
    return map;
}

bool UserEquipmentManager::write(const std::string& sql)
{
    Database* database = Database::getInstance();
    const bool written = database && database->execQuery(sql);
    // Clears after a failed statement too, so the next read shows what the table really holds.
    cacheClear();
    return written;
}

bool UserEquipmentManager::setData(const VariantMap& item)
{
    const std::string row = makeInsertStr(item);
    if (row.empty()) {
        cacheClear();
        return true;
    }
    return write("insert or replace into " + m_tableName + " values " + row);
}

bool UserEquipmentManager::setData(const UserEquipment* item)
{
    // asValueMap gives "atk" and "def" before awakening, so the map overload receives those and
    // not the totals that getAtk and getDef answer.
    return item ? setData(item->asValueMap()) : true;
}

std::string UserEquipmentManager::makeInsertMultiple(const VariantMap& items) const
{
    std::string rows;
    for (const auto& [key, value] : items) {
        const std::string row = makeInsertStr(ServerResponse::getMap(value));
        if (row.empty())
            continue;
        // The comma depends on the text so far and not on the position, because items without a
        // row are skipped: a skipped first item followed by two rows still gives "(..),(..)".
        if (!rows.empty())
            rows += ",";
        rows += row;
    }
    return rows.empty() ? std::string() : "insert or replace into " + m_tableName + " values " + rows;
}

bool UserEquipmentManager::setDataMultiple(const VariantMap& items)
{
    if (items.empty())
        return true;
    const std::string sql = makeInsertMultiple(items);
    if (sql.empty()) {
        cacheClear();
        return true;
    }
    return write(sql);
}

bool UserEquipmentManager::eraseData(std::uint32_t uid)
{
    return write("delete from " + m_tableName + " where u_id=" + std::to_string(uid));
}

bool UserEquipmentManager::eraseData(const VariantMap& uids)
{
    std::string list;
    for (const auto& [key, value] : uids) {
        // Only the values count, the keys are ignored. Values 12, none and 15 give the list
        // "12,15".
        if (value.isNone())
            continue;
        if (!list.empty())
            list += ",";
        list += std::to_string(ServerResponse::getIVal(value, 0));
    }
    if (list.empty()) {
        cacheClear();
        return true;
    }
    return write("delete from " + m_tableName + " where u_id in(" + list + ")");
}

std::string UserEquipmentManager::makeInsertStr(const VariantMap& item) const
{
    // Uid 0 marks the empty record that getData answers for a missing row, so storing that record
    // back adds nothing to the table.
    if (ServerResponse::getIVal(item, "u_id", 0) == 0)
        return std::string();
    return "(" + EquipmentData::getBaseValMap(item) + ")";
}

std::string UserEquipmentManager::addWhere(const std::string& where) const
{
    return where;
}

VariantMap UserEquipmentManager::correctionData(const VariantMap& row)
{
    // Works on a copy because the row belongs to the query cache. The JSON texts stay under their
    // column names and the parsed maps go under separate keys, so a repeated read parses them
    // again.
    VariantMap corrected = row;
    const std::pair<const char*, const char*> columns[]
        = { { "skill", "skill_data" }, { "ability", "ability_data" }, { "awakening", "awakening_data" } };
    for (const auto& [column, key] : columns) {
        Variant parsed;
        if (RapidJsonEx::parseJson(ServerResponse::getString(row, column, ""), parsed) && parsed.isMap())
            corrected[key] = parsed;
    }
    return corrected;
}
