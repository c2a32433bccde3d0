/*
 * Builds select texts and keeps their rows under the exact text, so the same query spelled
 * differently runs twice.
 */
#include "data/QueryCache.h"

std::string QueryCache::selectText(
    const std::string& table, const std::string& where, const std::string& order, const std::string& limit)
{
    std::string sql = "select * from " + table;
    if (!where.empty())
        sql += " where " + where;
    if (!order.empty())
        sql += " order by " + order;
    if (!limit.empty())
        sql += " limit " + limit;
    return sql;
}

const Database::Rows& QueryCache::select(const std::string& sql)
{
    const auto found = m_rows.find(sql);
    if (found != m_rows.end())
        return found->second;
    ++m_runs;
    Database* database = Database::getInstance();
    // An empty result is kept too, so a select made without a database stays empty until clear.
    return m_rows[sql] = database ? database->selectQuery(sql) : Database::Rows {};
}
