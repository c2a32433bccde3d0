/*
 * Keeps a per-tip view counter in SQL and bridges the time before its table exists. A view goes
 * into m_recorded and, if the table is there, into the database; the listener set up in init()
 * replays the list once the table is reported. The reading methods share one query helper, which
 * yields an empty map both without the table and without matching rows.
 */
#include "data/TipsModel.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "data/Database.h"

#include <string>

TipsModel::~TipsModel()
{
    // Balances the retain in init(); the pointer stays null when the database was missing or
    // disabled there.
    if (m_listener)
        m_listener->release();
}

bool TipsModel::init()
{
    if (!Node::init())
        return false;
    Database* database = Database::getInstance();
    if (database && database->isEnabled()) {
        m_listener = MyListener::create(database);
        m_listener->retain();
        m_listener->setCallBack(Database::kCreateTableEvent, std::function<void(VariantMap)>([this](VariantMap created) {
            if (!created.count(kTableName))
                return;
            // The list is moved out before the loop because addTipsViewData appends to m_recorded:
            // looping over the member itself would invalidate the iterators.
            const std::vector<std::pair<int, int>> recorded = std::move(m_recorded);
            m_recorded.clear();
            for (const auto& [kind, infoId] : recorded)
                addTipsViewData(kind, infoId);
            // Drops the entries that the replaying calls have just appended again.
            m_recorded.clear();
        }));
    }
    return true;
}

bool TipsModel::tableExists()
{
    Database* database = Database::getInstance();
    return database && database->isEnabled() && database->isExistsTable(kTableName);
}

void TipsModel::addTipsViewData(int kind, int infoId)
{
    // Recorded before the table check, so that a view made too early is still there for the
    // replay.
    m_recorded.emplace_back(kind, infoId);
    if (!tableExists())
        return;
    const std::string table = kTableName;
    const std::string id = std::to_string(infoId);
    // The insert creates a missing row at 0 and the update then counts: the first view gives 0 to
    // 1, the second 1 to 2, later ones stay at 2. This relies on the table refusing a second row
    // for the same tip.
    Database::getInstance()->execQuery("insert or ignore into " + table + " values (" + id + ","
        + std::to_string(kind) + ",0);update " + table
        + " set view_flg= case when view_flg=0 then 1 else 2 end where info_id = " + id);
}

void TipsModel::resetTipsViewData(int kind)
{
    if (!tableExists())
        return;
    const std::string table = kTableName;
    const std::string value = std::to_string(kind);
    // The delete must come first: lowering first would turn every 2 into 1 and delete those rows
    // too. A tip at 2 thus survives one reset as 1 and goes at the next, unless viewed again.
    Database::getInstance()->execQuery("delete from " + table + " where view_flg = 1 and info_kind = " + value
        + ";update " + table + " set view_flg = view_flg-1 where info_kind = " + value);
}

VariantMap TipsModel::select(const std::string& where)
{
    VariantMap out;
    if (!tableExists())
        return out;
    std::string query = "select * from ";
    query += kTableName;
    query += " where ";
    query += where;
    for (const VariantMap& row : Database::getInstance()->selectQuery(query)) {
        out[std::to_string(ServerResponse::getIVal(row, "info_id", 0))] = ServerResponse::getIVal(row, "view_flg", 0);
    }
    return out;
}

VariantMap TipsModel::getTipsViewData(int kind)
{
    return select("info_kind=" + std::to_string(kind));
}

VariantMap TipsModel::getTipsViewDataDefault()
{
    return select("info_kind!=" + std::to_string(kKindIntroduction));
}
