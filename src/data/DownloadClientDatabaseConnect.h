#pragma once

// The table download ("client_database/get_table.php"): asks for the SQL of
// the listed tables and writes each as "client_database/<table>.sql" under
// the writable directory (together, on the database's writer thread), then
// calls the success callback on the main thread and leaves its parent one
// frame later.
//
// Only the tables asked for are written, each only when its name is a safe
// file name and its SQL a text; anything else in the answer is left out (the
// next check asks for a table whose file is missing again).
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <functional>
#include <string>
#include <vector>

class DownloadClientDatabaseConnect : public ConnectBase {
public:
    static constexpr const char* kPath = "client_database/get_table.php";

    ENGINE_CREATE_FUNC(DownloadClientDatabaseConnect)
    bool init() override;

    // The common fields and "table_list", the names joined with ",".
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    virtual const std::function<void()>& getOnSuccessCallback() const { return m_onSuccess; }
    virtual void setOnSuccessCallback(std::function<void()> callback) { m_onSuccess = std::move(callback); }
    virtual const std::vector<std::string>& getTableList() const { return m_tableList; }
    virtual void setTableList(const std::vector<std::string>& tableList) { m_tableList = tableList; }

protected:
    DownloadClientDatabaseConnect() = default;
    const char* getDumpKind() const override { return "DownloadClientDatabaseConnect"; }

private:
    std::function<void()> m_onSuccess;
    std::vector<std::string> m_tableList;
};
