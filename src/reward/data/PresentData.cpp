/*
 * Replaces a present table from a server answer and reads it back as node records. Rows go in
 * through writeTable, which works on the database by table name alone and touches no PresentData
 * object. Reads go through the object's query cache, so after a write the old rows and count keep
 * coming until cacheClear. The rows may come from the cache, but the records are built anew on
 * each read and replace those of the read before.
 */
#include "reward/data/PresentData.h"

#include "core/DateTime.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/SqlJson.h"
#include "reward/data/RewardOperation.h"

#include "engine/Ref.h"

#include <utility>

namespace {

std::uint32_t readU32(const VariantMap& map, const char* key)
{
    // A negative number wraps here: -1 becomes 4294967295.
    return static_cast<std::uint32_t>(ServerResponse::getIVal(map, key, 0));
}

} // namespace

PresentDataBase* PresentDataBase::create(const VariantMap& row)
{
    auto* record = new PresentDataBase();
    return engine::autoreleaseIfInitialised(record, record->init(row));
}

bool PresentDataBase::init(const VariantMap& row)
{
    if (!engine::Node::init())
        return false;
    m_uId = readU32(row, "u_id");
    m_priId = readU32(row, "pri_id");
    m_lv = readU32(row, "lv");
    m_title = ServerResponse::getString(row, "title", "");
    m_msg = ServerResponse::getString(row, "msg", "");
    m_makeDate = DateTime::toUnixTime(ServerResponse::getString(row, "make_date", ""), DateTime::TimeDiff::Japan);
    Variant reward;
    // Both tests are needed: the text "null", which writeTable stores for an unreadable reward, is
    // valid JSON but no map, and leaves the default reward in place.
    if (RapidJsonEx::parseJson(ServerResponse::getString(row, "reward_data", ""), reward) && reward.getMapIf())
        m_reward = RewardOperation::getRewardModel(*reward.getMapIf());
    return true;
}

PresentData* PresentData::create(const std::string& tableName)
{
    auto* data = new PresentData();
    return engine::autoreleaseIfInitialised(data, data->init(tableName));
}

bool PresentData::init(const std::string& tableName)
{
    if (!engine::Node::init())
        return false;
    m_tableName = tableName;
    return true;
}

const std::vector<PresentDataBase*>& PresentData::getUiDDescPresentData()
{
    return getPresentData("", "u_id desc", "");
}

const std::vector<PresentDataBase*>& PresentData::getPresentData(
    const std::string& where, const std::string& order, const std::string& limit)
{
    // A copy: the records of this read may be asked for while they are made.
    const Database::Rows rows = m_queryCache.select(QueryCache::selectText(m_tableName, where, order, limit));
    // Ends the previous result before building the new one. The returned reference is to this same
    // list, so a caller still looping over an earlier result would see it change underneath.
    dropRecords();
    for (const VariantMap& row : rows) {
        if (PresentDataBase* record = PresentDataBase::create(row)) {
            // The table's child list holds the record; m_records has bare pointers that stay good
            // only while it does.
            addChild(record);
            m_records.push_back(record);
        }
    }
    return m_records;
}

std::uint32_t PresentData::getPresentCnt()
{
    // The alias has to match the key read below. The count is cached like other selects, so it
    // changes only after cacheClear.
    const std::vector<VariantMap>& rows = m_queryCache.select("select count(*) as cnt from " + m_tableName);
    return rows.empty() ? 0 : readU32(rows.front(), "cnt");
}

void PresentData::dropRecords()
{
    for (PresentDataBase* record : m_records)
        record->removeFromParent();
    m_records.clear();
}

void PresentData::cacheClear()
{
    m_queryCache.clear();
}

bool PresentData::writeTable(const std::string& tableName, const VariantMap& presents)
{
    Database* database = Database::getInstance();
    if (!database)
        return false;
    std::vector<Database::BoundStatement> statements;
    // The delete leads the batch, so an empty answer map empties the table.
    statements.push_back({ "delete from " + tableName, {} });
    const std::string insert = "insert or replace into " + tableName + " values (?,?,?,?,?,?,json(?))";
    for (const auto& [key, value] : presents) {
        const VariantMap* present = value.getMapIf();
        if (!present)
            continue;
        const std::int32_t uId = ServerResponse::getIVal(*present, "u_id", 0);
        // No identity the accept could send back.
        if (uId <= 0)
            continue;
        // A reward text that is no JSON would fail the whole write; the
        // present stays, with no reward, as a reader takes such a row.
        const std::string reward
            = sqljson::minify(ServerResponse::getString(*present, "reward_data_json", "")).value_or("null");
        // No column names are given, so the order of these seven values must match the table's
        // columns. With three presents, one of them with u_id 0, the batch is the delete and two
        // inserts.
        statements.push_back({ insert,
            { Variant(uId), Variant(ServerResponse::getIVal(*present, "pri_id", 0)),
                Variant(ServerResponse::getIVal(*present, "lv", 0)),
                Variant(ServerResponse::getString(*present, "title", "")),
                Variant(ServerResponse::getString(*present, "msg", "")),
                Variant(ServerResponse::getString(*present, "make_date", "")), Variant(reward) } });
    }
    return database->execQueries(statements);
}
