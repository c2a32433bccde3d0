#include "data/DownloadCreateFileConnect.h"

#include "core/Connect.h"
#include "core/File.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/DownloadClientDatabaseConnect.h"

#include "engine/RefPtr.h"

#include <algorithm>
#include <cstdio>
#include <vector>

bool DownloadCreateFileConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

std::string DownloadCreateFileConnect::getSqlPath(const std::string& tableName)
{
    return std::string(kWriteDir) + "/" + tableName + ".sql";
}

bool DownloadCreateFileConnect::isSafeTableName(const std::string& tableName)
{
    if (tableName.empty() || tableName.find('/') != std::string::npos) {
        return false;
    }
    return Connect::isSafeRelativePath(getSqlPath(tableName));
}

void DownloadCreateFileConnect::onConnectSuccess(VariantMap& answer)
{
    const VariantMap tables = ServerResponse::getMap(answer, "file_check_second");
    Database* database = Database::getInstance();
    const std::map<std::string, Database::UpdateCheckStruct> local = database->getUpdateCheck();
    // Every table's writes go in one transaction on the database's writer
    // thread, each table's in a group of its own, so one that fails leaves
    // the others written as if each had its own transaction.
    std::vector<Database::StatementGroup> writes;
    std::vector<std::string> downloads;
    std::vector<std::string> stale; // SQL files of the tables to download again
    for (const auto& [name, entry] : tables) {
        if (!isSafeTableName(name) || !entry.isMap()) {
            std::fprintf(stderr, "table check: entry skipped (unsafe name or no map)\n");
            continue;
        }
        const std::string path = getSqlPath(name);
        const bool exists = File::fileExists(path, false);
        const std::string updateKey = ServerResponse::getString(entry.getMap(), "update_key", "");
        const std::string resetKey = ServerResponse::getString(entry.getMap(), "reset_key", "");
        const auto row = local.find(name);
        if (row != local.end() && row->second.update_key == updateKey && exists) {
            if (row->second.reset_key == resetKey)
                continue;
            // Emptied now and set up again from its SQL file at the next
            // createInit; its owner finds the reset flag set. A delete that
            // fails on a table that is there undoes its group, keeping the old
            // reset key, so the next check empties it again; booking the new
            // key would keep the old rows under it for good. A table that is
            // not there has nothing to empty.
            Database::StatementGroup group;
            if (database->isExistsTable(name)) {
                std::string quoted = "\"";
                for (const char c : name) {
                    quoted += c;
                    if (c == '"')
                        quoted += '"';
                }
                quoted += '"';
                group.push_back({ "DELETE FROM " + quoted + ";", {} });
            }
            group.push_back(Database::newUpdateCheckStatement(name, updateKey, resetKey));
            writes.push_back(std::move(group));
            continue;
        }
        // Booked before the SQL arrives: should the download fail, the next
        // check finds the file missing and asks again.
        writes.push_back({ Database::newUpdateCheckStatement(name, updateKey, resetKey) });
        if (exists)
            stale.push_back(path);
        downloads.push_back(name);
    }
    // The download node becomes this node's child.
    setEndRemoveFlg(false);
    if (writes.empty()) {
        continueWith(downloads);
        return;
    }
    const engine::RefPtr<DownloadCreateFileConnect> keep(this);
    database->execGroupsBackground(std::move(writes),
        [keep, downloads = std::move(downloads), stale = std::move(stale)](std::vector<bool> ran) {
            if (std::find(ran.begin(), ran.end(), false) != ran.end())
                std::fprintf(stderr, "table check: a table's bookkeeping was not written; the next check asks again\n");
            for (const std::string& path : stale)
                File::dropFile(path, false);
            keep->continueWith(downloads);
        });
}

void DownloadCreateFileConnect::continueWith(const std::vector<std::string>& downloads)
{
    if (downloads.empty()) {
        if (m_onSuccess)
            m_onSuccess();
        return;
    }
    DownloadClientDatabaseConnect* download = DownloadClientDatabaseConnect::create();
    if (!download)
        return;
    download->setTableList(downloads);
    download->setConnectLayerFlg(0);
    download->setEndRemoveFlg(false);
    addChild(download);
    download->setOnSuccessCallback(m_onSuccess);
    download->connect();
}
