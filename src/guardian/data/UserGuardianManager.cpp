/*
 * Writes the avatar's guardians to one database table and hands them out as UserGuardian records.
 * On the way in, rows become SQL value lists through makeInsertStr, makeValues and execWithRows;
 * on the way out, buildRecord turns selected rows into records. Two stores serve the retained
 * reads and are emptied separately: m_queryCache holds the id lists of earlier selects,
 * m_retainStack the records built for them. setData, replaceAllData and removeData empty the first
 * but leave kept records as they are, so new values show in retained reads only after
 * retainStackAllPop. init has to succeed before a retained read, since retainedRecords counts on
 * the stack being there.
 */
#include "guardian/data/UserGuardianManager.h"

#include "guardian/data/UserGuardian.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"

#include "core/RetainStack.h"
#include "data/Database.h"
#include "data/FileAsync.h"

namespace {

// How makeInsertStr turns a column into SQL. OwnId and AvatarId take the manager's own members, so
// whatever a row says under those keys is ignored.
enum class Column { Integer, Text, Json, OwnId, AvatarId };

struct ColumnSource {
    const char* key; // the row's key
    Column kind;
};

// The table's columns in order; the server's evolution keys are spelt
// "evolution_", the table's columns read back "evoliution_".
constexpr ColumnSource kColumns[] = {
    { "u_id", Column::Integer },
    { "own_id", Column::OwnId },
    { "avatar_id", Column::AvatarId },
    { "img_id", Column::Integer },
    { "motivation", Column::Integer },
    { "emotionally", Column::Integer },
    { "main_flg", Column::Integer },
    { "favorite_flg", Column::Integer },
    { "treasure_flg", Column::Integer },
    { "scout_flg", Column::Integer },
    { "exp", Column::Integer },
    { "start_exp", Column::Integer },
    { "next_exp", Column::Integer },
    { "aiType", Column::Integer },
    { "grade", Column::Integer },
    { "motivation_id", Column::Integer },
    { "present_flg", Column::Integer },
    { "guardian_id", Column::Integer },
    { "personality_id", Column::Integer },
    { "name", Column::Text },
    { "attr_id", Column::Integer },
    { "rare_id", Column::Integer },
    { "tribe_id", Column::Integer },
    { "lv", Column::Integer },
    { "hp", Column::Integer },
    { "atk", Column::Integer },
    { "sp", Column::Integer },
    { "skill_learn", Column::Integer },
    { "lv_max", Column::Integer },
    { "evolution_rank", Column::Integer },
    { "evolution_group", Column::Integer },
    { "evolution_material", Column::Text },
    { "detail", Column::Text },
    { "default_lock", Column::Integer },
    { "skill_id_1_json", Column::Json },
    { "skill_id_2_json", Column::Json },
    { "skill_id_3_json", Column::Json },
    { "skill_id_4_json", Column::Json },
    { "skill_id_5_json", Column::Json },
    { "evolution_group_data_json", Column::Json },
    { "purchase_flg", Column::Integer },
};
// Guards the number of entries alone. Values are inserted by position, so two swapped entries
// would pass here and still put values in the wrong columns.
static_assert(sizeof kColumns / sizeof kColumns[0] == 41);

// The columns that hold JSON text and are read back as maps.
constexpr const char* kJsonColumns[]
    = { "skill_id_1", "skill_id_2", "skill_id_3", "skill_id_4", "skill_id_5", "evolution_group_data" };

// A text that is not JSON as a missing one: the database refuses json() of it.
std::string checkedJsonLiteral(const VariantMap& row, const char* key)
{
    // Only whether the parse succeeds matters; the parsed value is dropped. An empty text skips
    // the parse and goes to makeJsonStr, which has its own form for a missing one.
    Variant parsed;
    const std::string text = ServerResponse::getString(row, key, "");
    return text.empty() || RapidJsonEx::parseJson(text, parsed) ? RapidJsonEx::makeJsonStr(row, key) : "''";
}

} // namespace

// The table name is set back to the default here, so a setTableName call has to come after init to
// last.
bool UserGuardianManager::init(std::uint32_t ownId, std::uint32_t avatarId)
{
    if (!Node::init()) {
        return false;
    }
    m_ownId = ownId;
    m_avatarId = avatarId;
    m_tableName = kTableName;
    m_retainStack = RetainStack::create();
    if (!m_retainStack)
        return false;
    // As a child the stack lives as long as the manager, and the records it keeps go with it at
    // the latest.
    addChild(m_retainStack);
    m_enterCacheDelFlg = true;
    return true;
}

void UserGuardianManager::onEnter()
{
    // Only the id lists are dropped here. Guardians that already have a kept record come back with
    // that same record, even when their row has changed.
    Node::onEnter();
    if (m_enterCacheDelFlg)
        cacheClear();
}

std::string UserGuardianManager::makeInsertStr(const VariantMap& row) const { return makeInsertStr(row, false); }

// Walks kColumns in order, so the text matches the table's layout without naming columns. With
// u_id 7, owner 12 and avatar 3 it starts "(7,12,3,".
std::string UserGuardianManager::makeInsertStr(const VariantMap& row, bool checkJson) const
{
    // Zero stands for "no guardian" throughout this class, so such a row gives an empty text,
    // which makeValues takes as the sign to skip it.
    if (ServerResponse::getIVal(row, "u_id", 0) == 0) {
        return {};
    }
    std::string text = "(";
    for (const ColumnSource& column : kColumns) {
        // The opening bracket alone has length 1, so the first column gets no comma and the later
        // ones do.
        if (text.size() > 1) {
            text += ",";
        }
        switch (column.kind) {
        case Column::Integer:
            text += std::to_string(ServerResponse::getIVal(row, column.key, 0));
            break;
        case Column::Text:
            // The surrounding quotes are added here, so the escaped text is expected without them.
            text += "'" + Database::escapeString(ServerResponse::getString(row, column.key, "")) + "'";
            break;
        case Column::Json:
            text += checkJson ? checkedJsonLiteral(row, column.key) : RapidJsonEx::makeJsonStr(row, column.key);
            break;
        case Column::OwnId:
            text += std::to_string(m_ownId);
            break;
        case Column::AvatarId:
            text += std::to_string(m_avatarId);
            break;
        }
    }
    return text + ")";
}

// Joins the row texts for one insert. Rows with u_id 7, 0 and 9 give "(7,...),(9,...)": the comma
// depends on what has been collected so far, so a skipped row leaves no gap. An empty result means
// that no row could be used.
std::string UserGuardianManager::makeValues(const VariantMap& map, bool checkJson) const
{
    std::string values;
    for (const auto& [key, value] : map) {
        const std::string row = makeInsertStr(ServerResponse::getMap(value), checkJson);
        if (row.empty()) {
            continue;
        }
        if (!values.empty()) {
            values += ",";
        }
        values += row;
    }
    return values;
}

// sqlOf is a callback because the statement may have to be built twice, from the plain values and
// then from the checked ones. It returns an empty text to call the write off, and then nothing is
// sent to the database.
bool UserGuardianManager::execWithRows(const VariantMap& map, const std::function<std::string(const std::string&)>& sqlOf) const
{
    Database* database = Database::getInstance();
    const std::string values = makeValues(map, false);
    const std::string sql = sqlOf(values);
    if (!database || sql.empty())
        return false;
    if (database->execQuery(sql))
        return true;
    // One JSON text that is not JSON fails the whole statement: once more with
    // such texts stored as missing ones, so that a broken column costs its
    // guardian that column and not the answer every row. Checked only after a
    // refusal: a login list of thousands of guardians is not parsed twice.
    const std::string checked = makeValues(map, true);
    // Equal texts mean that no JSON column was to blame, and the same statement would only be
    // refused again.
    return checked != values && database->execQuery(sqlOf(checked));
}

bool UserGuardianManager::setData(const VariantMap& map)
{
    const bool written = execWithRows(map, [this](const std::string& values) {
        return values.empty() ? std::string() : "insert or replace into " + m_tableName + " values " + values;
    });
    // Cleared after a refused write as well; the cost is one more read of the ids.
    cacheClear();
    return written;
}

bool UserGuardianManager::replaceAllData(const VariantMap& map)
{
    const bool written = execWithRows(map, [this, &map](const std::string& values) {
        // Tells a broken list from an empty one. Entries without a usable row give an empty
        // statement and leave the table alone, while a truly empty map goes on to the delete by
        // itself.
        if (values.empty() && !map.empty())
            return std::string();
        std::string sql = "delete from " + m_tableName + getDefaultWhere() + ";";
        if (!values.empty())
            sql += " insert or replace into " + m_tableName + " values " + values + ";";
        return sql;
    });
    cacheClear();
    return written;
}

// The values are plain ids, not rows as in setData. Values 4 and 9 end in "and u_id in(4,9)",
// behind the owner and avatar condition, so rows of another avatar stay.
bool UserGuardianManager::removeData(const VariantMap& map)
{
    std::string ids;
    for (const auto& [key, value] : map) {
        if (!ids.empty())
            ids += ",";
        ids += std::to_string(ServerResponse::getIVal(value, 0));
    }
    Database* database = Database::getInstance();
    bool removed = false;
    if (!ids.empty() && database)
        removed = database->execQuery("delete from " + m_tableName + getDefaultWhere() + " and u_id in(" + ids + ")");
    cacheClear();
    return removed;
}

bool UserGuardianManager::releaseUserGuardianAll()
{
    Database* database = Database::getInstance();
    return database && database->execQuery("delete from " + m_tableName + getDefaultWhere());
}

std::string UserGuardianManager::getDefaultWhere() const
{
    // Starts with a space and always holds a complete condition, so callers can append " and ..."
    // directly.
    return " where own_id=" + std::to_string(m_ownId) + " and avatar_id=" + std::to_string(m_avatarId);
}

// The condition is joined as it stands. One with an "or" at its top level must bring its own
// brackets, or it would reach past this avatar's rows.
std::string UserGuardianManager::makeTail(const std::string& where, const std::string& order, const std::string& limit) const
{
    std::string tail = getDefaultWhere();
    if (!where.empty())
        tail += " and " + where;
    if (!order.empty())
        tail += " order by " + order;
    if (!limit.empty())
        tail += " limit " + limit;
    return tail;
}

std::vector<UserGuardian*> UserGuardianManager::getVector(
    const std::string& where, const std::string& order, const std::string& limit, bool retain)
{
    // The finished text contains the owner and avatar ids, so lists cached for one avatar are not
    // found again after setOwnId or setAvatarId.
    const std::string tail = makeTail(where, order, limit);
    const std::string sql = "select * from " + m_tableName + tail;

    std::vector<UserGuardian*> guardians;
    // Without retain, neither the cache nor the stack is touched: the rows are read anew and get
    // new records, separate from kept ones of the same ids.
    if (!retain) {
        Rows rows;
        if (Database* database = Database::getInstance())
            rows = database->selectQuery(sql);
        for (VariantMap& row : rows)
            if (UserGuardian* guardian = buildRecord(row, false))
                guardians.push_back(guardian);
        return guardians;
    }

    // Records kept on the retain stack are used unchanged, so a list of
    // thousands whose records are all kept needs their ids alone: the whole
    // rows are read only for the ids without a record.
    auto cached = m_queryCache.find(sql);
    // The cache key is the "select *" text, though the query actually run fetches only the ids. An
    // empty answer is cached too and stays until cacheClear.
    if (cached == m_queryCache.end()) {
        Rows ids;
        if (Database* database = Database::getInstance())
            ids = database->selectQuery("select u_id from " + m_tableName + tail);
        cached = m_queryCache.emplace(sql, std::move(ids)).first;
    }
    // The cached rows are passed by reference, so the changes retainedRecords makes to them stay
    // in the cache.
    return retainedRecords(cached->second, false);
}

// Builds rows holding nothing but an id, the same form the query cache uses, so both go through
// retainedRecords. Holes are kept so that a null stands at the position of the id it belongs to.
std::vector<UserGuardian*> UserGuardianManager::getRetainedData(const std::vector<std::uint32_t>& uids)
{
    Rows rows;
    rows.reserve(uids.size());
    for (std::uint32_t uid : uids)
        rows.push_back(VariantMap { { "u_id", static_cast<std::int64_t>(uid) } });
    return retainedRecords(rows, true);
}

UserGuardian* UserGuardianManager::getKeptData(std::uint32_t uid) const
{
    return m_retainStack ? dynamic_cast<UserGuardian*>(m_retainStack->get(std::to_string(uid))) : nullptr;
}

std::vector<UserGuardian*> UserGuardianManager::retainedRecords(Rows& rows, bool keepHoles)
{
    std::vector<UserGuardian*> guardians;
    guardians.reserve(rows.size());
    // Has to run before the loop: a row without a kept record can only be built once its other
    // columns have been read.
    fillRowsWithoutRecords(rows);
    for (VariantMap& row : rows) {
        const std::string key = std::to_string(ServerResponse::getIVal(row, "u_id", 0));
        if (auto* kept = dynamic_cast<UserGuardian*>(m_retainStack->get(key))) {
            guardians.push_back(kept);
            continue;
        }
        UserGuardian* guardian = nullptr;
        // More than one entry marks a whole row; an id alone means that fillRowsWithoutRecords
        // found nothing for it.
        if (row.size() > 1) {
            // The kept record stands for the row from now on: should the
            // stack let it go, its row is read again.
            VariantMap whole = std::exchange(row, VariantMap { { "u_id", row.at("u_id") } });
            guardian = buildRecord(whole, true);
        }
        // else its row went from the table meanwhile
        if (guardian || keepHoles)
            guardians.push_back(guardian);
    }
    return guardians;
}

// Collects the ids first and reads them with a single select, so a long list costs one query
// rather than one per guardian. When each row is whole or has a kept record, the database is not
// asked at all.
void UserGuardianManager::fillRowsWithoutRecords(Rows& rows)
{
    std::string missing;
    for (const VariantMap& row : rows) {
        const std::int32_t uid = ServerResponse::getIVal(row, "u_id", 0);
        if (row.size() > 1 || m_retainStack->get(std::to_string(uid)))
            continue;
        if (!missing.empty())
            missing += ",";
        missing += std::to_string(uid);
    }
    Database* database = Database::getInstance();
    if (missing.empty() || !database)
        return;
    Rows whole = database->selectQuery(
        "select * from " + m_tableName + getDefaultWhere() + " and u_id in(" + missing + ")");
    // Points into whole, which must not grow or shrink from here on. The select promises no order,
    // hence the lookup by id.
    std::unordered_map<std::int32_t, VariantMap*> byUid;
    byUid.reserve(whole.size());
    for (VariantMap& row : whole)
        byUid.emplace(ServerResponse::getIVal(row, "u_id", 0), &row);
    for (VariantMap& row : rows) {
        if (row.size() > 1)
            continue;
        // An id the table no longer holds is not found here, and its row keeps the id alone.
        const auto found = byUid.find(ServerResponse::getIVal(row, "u_id", 0));
        if (found != byUid.end())
            row = std::move(*found->second);
    }
}

// The row is changed on the way: JSON columns that parse are replaced by their parsed values, and
// one that does not keeps its text.
UserGuardian* UserGuardianManager::buildRecord(VariantMap& row, bool retain)
{
    UserGuardian* guardian = UserGuardian::create();
    if (!guardian)
        return nullptr;
    // Must come before setData, which is given the row with these columns already parsed.
    for (const char* column : kJsonColumns) {
        Variant parsed;
        if (RapidJsonEx::parseJson(ServerResponse::getString(row, column, ""), parsed))
            row[column] = parsed;
    }
    guardian->setData(row);
    guardian->setParentManagre(this);
    // Stored under the decimal text of u_id, the key getKeptData and retainedRecords look up.
    if (retain)
        m_retainStack->push(guardian, std::to_string(ServerResponse::getIVal(row, "u_id", 0)));
    return guardian;
}

UserGuardian* UserGuardianManager::getData(std::uint32_t uid, bool retain)
{
    if (uid == 0)
        return nullptr;
    const std::vector<UserGuardian*> found = getVector("u_id = " + std::to_string(uid), "", "", retain);
    return found.empty() ? nullptr : found.front();
}

// The column itself is the condition, so a row counts as main when main_flg is not 0. The table
// decides, not the flags in kept records: after setMain this still gives the table's main guardian
// until the rows are rewritten.
UserGuardian* UserGuardianManager::getMainData()
{
    const std::vector<UserGuardian*> found = getVector("main_flg", "", "", true);
    return found.empty() ? nullptr : found.front();
}

std::uint32_t UserGuardianManager::getMainUid()
{
    const UserGuardian* main = getMainData();
    return main ? main->getUId() : 0;
}

// The old flags are cleared before the new one is set, so choosing the table's own main guardian
// again leaves it marked. With 5 as main in the table, setMain(7) and then setMain(9) clears 5
// both times, clears 7 through m_chosenMainUid and marks 9. An id without a row, or 0, leaves none
// marked.
void UserGuardianManager::setMain(std::uint32_t uid)
{
    if (UserGuardian* main = getMainData())
        main->setMainFlg(0);
    // The table still names its main guardian until the request's answer
    // rewrites the rows: the one an earlier call chose is cleared as well, so
    // that two choices in a row leave one main guardian.
    if (m_chosenMainUid != 0 && m_chosenMainUid != uid) {
        if (UserGuardian* earlier = getData(m_chosenMainUid, true))
            earlier->setMainFlg(0);
    }
    m_chosenMainUid = 0;
    if (UserGuardian* chosen = getData(uid, true)) {
        chosen->setMainFlg(1);
        m_chosenMainUid = uid;
    }
}

// The map orders the guardians by id, whatever order the select gave.
std::map<std::uint32_t, UserGuardian*> UserGuardianManager::getAllData()
{
    std::map<std::uint32_t, UserGuardian*> all;
    for (UserGuardian* guardian : getVector("", "", "", true))
        all[guardian->getUId()] = guardian;
    return all;
}

// Read without retain on purpose: the same exclusions give the same select text, so a cached list
// would return the same guardian each time until the cache is cleared.
UserGuardian* UserGuardianManager::getRandom(const std::vector<std::uint32_t>& excludedUids, const std::string& order)
{
    std::string ids;
    for (std::uint32_t uid : excludedUids) {
        if (!ids.empty())
            ids += ",";
        ids += std::to_string(uid);
    }
    const std::vector<UserGuardian*> found = getVector(" u_id not in (" + ids + ") ", order, "1", false);
    return found.empty() ? nullptr : found.front();
}

UserGuardian* UserGuardianManager::getRandomGuardian(const std::vector<std::uint32_t>& excludedUids)
{
    return getRandom(excludedUids, " random() ");
}

// The flag sorts first and chance only decides among equal flags, so a guardian without it is
// drawn only when no flagged one is left after the exclusions.
UserGuardian* UserGuardianManager::getRandomGuardianPresentFirst(const std::vector<std::uint32_t>& excludedUids)
{
    return getRandom(excludedUids, " present_flg desc,random() ");
}

namespace {

struct SortSetting {
    std::uint16_t sort { 0 };
    std::uint16_t filter { 0 };
};

// Missing values read as 0, which makeSortOrder turns into newest id first and makeFilterWhere
// into no restriction.
SortSetting readSortSetting(const std::string& file)
{
    FileAsync* files = FileAsync::getInstance();
    const VariantMap stored = files ? files->readValueMap(file, false) : VariantMap {};
    return { static_cast<std::uint16_t>(ServerResponse::getIVal(stored, "sort", 0)),
        static_cast<std::uint16_t>(ServerResponse::getIVal(stored, "filter", 0)) };
}

} // namespace

// Without a file the caller's condition passes through with no order. Otherwise the filter comes
// first and the caller's condition is joined by "and", either part being left out when empty.
std::pair<std::string, std::string> UserGuardianManager::settingQuery(const std::string& file, const std::string& where)
{
    if (file.empty())
        return { where, "" };
    const SortSetting setting = readSortSetting(file);
    std::string condition = makeFilterWhere(setting.filter);
    if (!where.empty())
        condition = condition.empty() ? where : condition + " and " + where;
    return { condition, makeSortOrder(setting.sort) };
}

std::vector<UserGuardian*> UserGuardianManager::getDataVectorWithSettingFile(
    const std::string& file, const std::string& where, const std::string& limit, bool retain)
{
    const auto [condition, order] = settingQuery(file, where);
    // Without a setting file the records are retained even when the caller passes false.
    return getVector(condition, order, limit, file.empty() || retain);
}

// The ids of the rows a screen shows can go on to getRetainedData, which builds just those
// records. The extra columns are put into the select as given.
UserGuardianManager::Rows UserGuardianManager::getKeysWithSettingFile(
    const std::string& file, const std::string& where, const std::string& limit, const std::string& columns)
{
    Database* database = Database::getInstance();
    if (!database)
        return {};
    const auto [condition, order] = settingQuery(file, where);
    const std::string selected = columns.empty() ? "u_id" : "u_id," + columns;
    return database->selectQuery("select " + selected + " from " + m_tableName + makeTail(condition, order, limit));
}

std::string UserGuardianManager::getNowSortTypeName(const std::string& file)
{
    // Looks at the low byte only, as makeSortOrder does, so 0x104 and 0x004 get the same label
    // whatever their direction. Key 1 and unknown keys share the default, and the labels have to
    // stay in step with kColumnsByKey.
    switch (static_cast<std::int8_t>(readSortSetting(file).sort & 0xFF)) {
    case 2:
        return "レア度";
    case 3:
        return "レベル";
    case 4:
        return "攻撃";
    case 5:
        return "体力";
    case 6:
        return "気力";
    default:
        return "入手順";
    }
}

std::uint32_t UserGuardianManager::getSize()
{
    Database* database = Database::getInstance();
    if (!database)
        return 0;
    // The alias gives the count a key under which it can be read from the row.
    const Rows rows = database->selectQuery("select count(*) as cnt from " + m_tableName + getDefaultWhere());
    return rows.empty() ? 0 : static_cast<std::uint32_t>(ServerResponse::getIVal(rows.front(), "cnt", 0));
}

std::vector<std::int8_t> UserGuardianManager::getTribeIds()
{
    std::vector<std::int8_t> tribes;
    Database* database = Database::getInstance();
    if (!database)
        return tribes;
    const Rows rows = database->selectQuery(
        "select distinct tribe_id from " + m_tableName + getDefaultWhere() + " order by tribe_id");
    for (const auto& row : rows)
        tribes.push_back(static_cast<std::int8_t>(ServerResponse::getIVal(row, "tribe_id", 0)));
    return tribes;
}

// Gives the text after "order by": 3 becomes "lv desc,u_id", 0x103 becomes "lv,u_id" and 0x101
// becomes "u_id".
std::string UserGuardianManager::makeSortOrder(std::uint16_t sort)
{
    static const char* const kColumnsByKey[] = { nullptr, "u_id", "rare_id", "lv", "atk", "hp", "sp" };
    // Read as a signed byte, so 0xFF is -1 and falls under the range check below, as 0 does.
    const auto key = static_cast<std::int8_t>(sort & 0xFF);
    if (key < 1 || key > 6)
        return "u_id desc";
    std::string order = kColumnsByKey[key];
    if ((sort & 0x100) == 0)
        order += " desc";
    // Guardians of equal value follow in id order, which keeps the list the same from one read to
    // the next, also under a limit.
    if (key != 1)
        order += ",u_id";
    return order;
}

std::string UserGuardianManager::makeFilterWhere(std::uint16_t filter)
{
    // A shortcut: with all bits set, each group below would be skipped anyway.
    if (filter == 0 || filter == 0xFFFF)
        return "";
    struct Group {
        int shift;
        std::uint16_t all;
        const char* condition;
    };
    // Each entry cuts its own bits out of the filter. The ids count from 1, so id 1 is tested
    // against the lowest bit of its group.
    const Group groups[] = {
        { 0, 0x1F, "(1 << (attr_id-1)) & " },
        { 5, 0x0F, "(1<<(tribe_id-1)) & " },
        { 9, 0x0F, "(1<<(rare_id-1)) & " },
    };
    std::string where;
    for (const Group& group : groups) {
        const std::uint16_t mask = static_cast<std::uint16_t>((filter >> group.shift) & group.all);
        // A full group lets everything through, just as an empty one does, so neither adds a
        // condition. Filter 0x23 gives attribute mask 3 and tribe mask 1: attribute 2 passes, as
        // 1<<1 is 2 and 2 & 3 is not 0, while attribute 3 gives 4 & 3, which is 0.
        if (mask == 0 || mask == group.all)
            continue;
        if (!where.empty())
            where += " and ";
        where += group.condition + std::to_string(mask);
    }
    return where;
}

// The query cache stays. Its rows hold ids alone, so the next retained read finds no record for
// them and fetches the whole rows again.
void UserGuardianManager::retainStackAllPop()
{
    if (m_retainStack)
        m_retainStack->allPop();
    // Records built from here on carry the table's flags, so there is no earlier choice left for
    // setMain to undo.
    m_chosenMainUid = 0;
}

// The bounds rise and the first one not below the value wins, so each bound belongs to its own
// step: 20 gives 5, 21 gives 4 and 45 gives 3. A value above 100 matches none and gets 1, the
// best.
std::uint8_t UserGuardianManager::motivationToId(std::uint32_t motivation)
{
    static constexpr std::pair<std::uint32_t, std::uint8_t> kBounds[]
        = { { 20, 5 }, { 40, 4 }, { 60, 3 }, { 80, 2 }, { 100, 1 } };
    for (const auto& [bound, id] : kBounds) {
        if (bound >= motivation)
            return id;
    }
    return 1;
}
