#include "guardian/data/UserGuardianManager.h"

#include "guardian/data/UserGuardian.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"

#include "data/Database.h"

namespace {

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
static_assert(sizeof kColumns / sizeof kColumns[0] == 41);

} // namespace

bool UserGuardianManager::init(std::uint32_t ownId, std::uint32_t avatarId)
{
    if (!Node::init()) {
        return false;
    }
    m_ownId = ownId;
    m_avatarId = avatarId;
    m_tableName = kTableName;
    return true;
}

std::string UserGuardianManager::makeInsertStr(const VariantMap& row) const
{
    if (ServerResponse::getIVal(row, "u_id", 0) == 0) {
        return {};
    }
    std::string text = "(";
    for (const ColumnSource& column : kColumns) {
        if (text.size() > 1) {
            text += ",";
        }
        switch (column.kind) {
        case Column::Integer:
            text += std::to_string(ServerResponse::getIVal(row, column.key, 0));
            break;
        case Column::Text:
            text += "'" + Database::escapeString(ServerResponse::getString(row, column.key, "")) + "'";
            break;
        case Column::Json:
            text += RapidJsonEx::makeJsonStr(row, column.key);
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

std::string UserGuardianManager::makeValues(const VariantMap& map) const
{
    std::string values;
    for (const auto& [key, value] : map) {
        const std::string row = makeInsertStr(ServerResponse::getMap(value));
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

bool UserGuardianManager::setData(const VariantMap& map)
{
    const std::string values = makeValues(map);
    Database* database = Database::getInstance();
    if (values.empty() || !database) {
        return false;
    }
    return database->execQuery("insert or replace into " + m_tableName + " values " + values);
}

bool UserGuardianManager::replaceAllData(const VariantMap& map)
{
    Database* database = Database::getInstance();
    if (!database) {
        return false;
    }
    const std::string values = makeValues(map);
    std::string sql = "delete from " + m_tableName + ";";
    if (!values.empty()) {
        sql += " insert or replace into " + m_tableName + " values " + values + ";";
    }
    return database->execQuery(sql);
}

UserGuardian* UserGuardianManager::getMainData()
{
    Database* database = Database::getInstance();
    if (!database || !database->isExistsTable(m_tableName))
        return nullptr;
    const Database::Rows rows = database->selectQuery(
        "select * from " + m_tableName + " where main_flg = 1 and avatar_id = ? limit 1", VariantVector { static_cast<std::int64_t>(m_avatarId) });
    if (rows.empty())
        return nullptr;
    UserGuardian* guardian = UserGuardian::create();
    guardian->setData(rows.front());
    return guardian;
}
