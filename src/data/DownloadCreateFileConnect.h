#pragma once

// The table check ("client_database/check_table.php"): compares the server's
// version and reset tags of every table with update_check, empties and flags
// the tables whose reset tag changed, flags the tables whose version changed
// or whose SQL file is missing and downloads their SQL (a
// DownloadClientDatabaseConnect, as a child of this node), then calls the
// success callback. The caller's callback runs Database::createInit.
//
// Table names come from the server and become file names: a name that is
// not one safe path segment is skipped (no bookkeeping, no file, no request).
// An entry that is no map is skipped likewise.
//
// The bookkeeping is written on the database's writer thread, in one
// transaction; the stale SQL files are dropped, and the download or the
// callback follows, on the main thread once it is written.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <functional>
#include <string>
#include <vector>

class DownloadCreateFileConnect : public ConnectBase {
public:
    static constexpr const char* kPath = "client_database/check_table.php";
    // Under the writable directory: one SQL file per table, "<table>.sql".
    static constexpr const char* kWriteDir = "client_database";

    ENGINE_CREATE_FUNC(DownloadCreateFileConnect)
    bool init() override;

    void onConnectSuccess(VariantMap& answer) override;

    virtual const std::function<void()>& getOnSuccessCallback() const { return m_onSuccess; }
    virtual void setOnSuccessCallback(std::function<void()> callback) { m_onSuccess = std::move(callback); }

    // "client_database/<table>.sql".
    static std::string getSqlPath(const std::string& tableName);
    // A name that stays one file inside kWriteDir: not empty, no "/", and the
    // whole path passes Connect::isSafeRelativePath.
    static bool isSafeTableName(const std::string& tableName);

protected:
    DownloadCreateFileConnect() = default;
    const char* getDumpKind() const override { return "DownloadCreateFileConnect"; }

private:
    // The table downloads, or the callback when there are none.
    void continueWith(const std::vector<std::string>& downloads);

    std::function<void()> m_onSuccess;
};
