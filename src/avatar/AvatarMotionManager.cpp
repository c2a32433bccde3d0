/*
 * Stores server rows in a local database table and answers lookups from it, holding no rows in the
 * singleton itself. Each method that touches the table goes through tableDatabase first, so a
 * missing table turns a write into nothing and a read into 0. updateMaster checks all rows in
 * memory before it builds any SQL, then hands the whole change over in one call.
 */
#include "avatar/AvatarMotionManager.h"

#include "core/ServerResponse.h"
#include "data/Database.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace {

AvatarMotionManager* s_instance = nullptr;

// SQLCipher builds may bind as few as 999 values in one statement; rows go
// in batches of 800 values.
constexpr std::size_t kRowsPerStatement = 200;
constexpr const char* kColumns[] = { "u_id", "weapon_kind", "motion_kind", "name" };

// Looked up anew on each call and not remembered, so a table created later is found without
// recreating the manager.
Database* tableDatabase()
{
    Database* database = Database::getInstance();
    if (!database || !database->isExistsTable(AvatarMotionManager::kTableName))
        return nullptr;
    return database;
}

// The whole text as a decimal 32-bit integer, nothing else.
std::optional<std::int32_t> integerText(const std::string& text)
{
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and takes no plus sign, and ptr must reach the end: "12" and "-3"
    // pass, while " 12", "12a" and "3000000000" (out of range) give nothing.
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::string insertStatement(std::size_t rows)
{
    // The column order must match kColumns, because the values are bound by position.
    std::string sql = std::string("insert or replace into ") + AvatarMotionManager::kTableName
        + " (u_id, weapon_kind, motion_kind, name) values ";
    for (std::size_t i = 0; i < rows; ++i)
        sql += i == 0 ? "(?, ?, ?, ?)" : ", (?, ?, ?, ?)";
    return sql;
}

} // namespace

AvatarMotionManager* AvatarMotionManager::getInstance()
{
    if (!s_instance)
        s_instance = new AvatarMotionManager();
    return s_instance;
}

void AvatarMotionManager::delInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void AvatarMotionManager::updateMaster(const VariantMap& rows)
{
    Database* database = tableDatabase();
    if (!database)
        return;

    std::vector<VariantVector> values;
    for (const auto& entry : rows) {
        const VariantMap row = ServerResponse::getMap(entry.second);
        VariantVector one;
        for (const char* column : kColumns) {
            std::optional<std::int32_t> value = integerText(ServerResponse::getString(row, column, ""));
            if (!value)
                break;
            one.emplace_back(*value);
        }
        // A column that did not parse ended the loop early; dropping the short row keeps the
        // parameters of later rows from shifting.
        if (one.size() == std::size(kColumns))
            values.push_back(std::move(one));
    }
    if (values.empty())
        return;

    std::vector<Database::BoundStatement> statements;
    // The delete must come first, or it would wipe the new rows. With 450 usable rows, inserts of
    // 200, 200 and 50 follow.
    statements.emplace_back(std::string("delete from ") + kTableName, VariantVector());
    for (std::size_t first = 0; first < values.size(); first += kRowsPerStatement) {
        const std::size_t count = std::min(kRowsPerStatement, values.size() - first);
        VariantVector parameters;
        for (std::size_t i = first; i < first + count; ++i)
            parameters.insert(parameters.end(), values[i].begin(), values[i].end());
        statements.emplace_back(insertStatement(count), std::move(parameters));
    }
    database->execQueries(statements);
}

int AvatarMotionManager::getFileId(std::uint8_t weaponKind, std::uint8_t motionKind) const
{
    Database* database = tableDatabase();
    if (!database)
        return 0;
    // The query sets no order, so if several rows match the pair, which one comes first is up to
    // the database.
    const Database::Rows rows = database->selectQuery(
        std::string("select name from ") + kTableName + " where weapon_kind = ? and motion_kind = ?",
        VariantVector { Variant(static_cast<int>(weaponKind)), Variant(static_cast<int>(motionKind)) });
    if (rows.empty())
        return 0;
    return ServerResponse::getIVal(rows.front(), "name", 0);
}

int AvatarMotionManager::getTableCount() const
{
    Database* database = tableDatabase();
    if (!database)
        return 0;
    const Database::Rows rows = database->selectQuery(std::string("select count(u_id) as cnt from ") + kTableName);
    if (rows.empty())
        return 0;
    return ServerResponse::getIVal(rows.front(), "cnt", 0);
}
