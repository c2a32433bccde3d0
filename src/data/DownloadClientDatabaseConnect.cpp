/*
 * Asks for a list of tables by name, then turns the answer into SQL files and a finishing step
 * that reports success and removes the node. With a database both steps go to its background
 * runner; without one they run here, in the same order. The table list has to be set before the
 * request, since it fills the post data and later filters the answer.
 */
#include "data/DownloadClientDatabaseConnect.h"

#include "core/File.h"
#include "data/Database.h"
#include "data/DownloadCreateFileConnect.h"

#include "engine/AtomicFileWriter.h"
#include "engine/RefPtr.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

bool DownloadClientDatabaseConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    m_tableList.clear();
    return true;
}

VariantMap DownloadClientDatabaseConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    std::string joined;
    for (const std::string& name : m_tableList) {
        if (!joined.empty())
            joined += ',';
        joined += name;
    }
    params["table_list"] = Variant(joined);
    return params;
}

void DownloadClientDatabaseConnect::onConnectSuccess(VariantMap& answer)
{
    std::vector<std::pair<std::string, std::string>> files; // name, SQL
    // An answer without a "table_data" map leaves the list empty, yet the success callback still
    // runs.
    const auto found = answer.find("table_data");
    if (found != answer.end() && found->second.isMap()) {
        for (const auto& [name, sql] : found->second.getMap()) {
            const bool asked = std::find(m_tableList.begin(), m_tableList.end(), name) != m_tableList.end();
            if (!asked || !sql.isString() || !DownloadCreateFileConnect::isSafeTableName(name)) {
                std::fprintf(stderr, "table download: entry skipped (not asked, unsafe name or no text)\n");
                continue;
            }
            // The first element is the full path from getSqlPath, not the bare table name.
            files.emplace_back(DownloadCreateFileConnect::getSqlPath(name), sql.getString());
        }
    }
    // The reference held by finish keeps this node alive until the callback has run, even if its
    // parent lets go of it earlier.
    const engine::RefPtr<DownloadClientDatabaseConnect> keep(this);
    auto finish = [keep] {
        if (keep->m_onSuccess)
            keep->m_onSuccess();
        keep->runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::RemoveSelf::create()));
    };
    // The files reach the disk together, with one flush, on the database's
    // writer thread: after the bookkeeping queued before them and before the
    // re-creation that reads them. A file that fails is missing at the next
    // check, which asks for it again.
    auto write = [files = std::move(files)] {
        engine::AtomicFileBatch batch;
        for (const auto& [path, text] : files)
            File::writeBinary(path, text.data(), text.size(), batch);
        batch.commit();
    };
    // Both closures are moved from only inside this branch, which returns, so they are still whole
    // for the direct calls below.
    if (Database* database = Database::getInstance()) {
        database->runBackground(std::move(write), std::move(finish));
        return;
    }
    write();
    finish();
}
