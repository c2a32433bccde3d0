#include "data/DownloadCreateFileConnect.h"

#include "core/Connect.h"
#include "core/File.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/DownloadClientDatabaseConnect.h"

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
    std::vector<std::string> downloads;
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
            // createInit; its owner finds the reset flag set.
            std::string quoted = "\"";
            for (const char c : name) {
                quoted += c;
                if (c == '"')
                    quoted += '"';
            }
            quoted += '"';
            // A delete that failed on a table that is there keeps the old
            // reset key, so the next check empties it again; booking the new
            // key would keep the old rows under it for good.
            if (!database->execQuery("DELETE FROM " + quoted + ";") && database->isExistsTable(name)) {
                std::fprintf(stderr, "table check: a table could not be emptied; its reset waits\n");
                continue;
            }
            database->setNewUpdateCheck(name, updateKey, resetKey);
            continue;
        }
        // Written before the SQL arrives: should the download fail, the next
        // check finds the file missing and asks again.
        database->setNewUpdateCheck(name, updateKey, resetKey);
        if (exists)
            File::dropFile(path, false);
        downloads.push_back(name);
    }
    // The download node becomes this node's child.
    setEndRemoveFlg(false);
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
