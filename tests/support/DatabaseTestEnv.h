#pragma once

// Shared by the tests of the local database and the value-map store: a
// fresh writable directory (with its "sysFiles/") per test, the singletons
// torn down afterwards, a recorder of the database's events (a MyListener on
// the database), and a helper that runs the sqlcipher command line tool.

#include "support/TempDir.h"

#include "data/Database.h"
#include "data/FileAsync.h"

#include "engine/UserDefault.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "settings/Settings.h"

#include "core/MyListener.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace support {

class DatabaseTestEnv : public testing::Test {
protected:
    void SetUp() override
    {
        m_previousWritable = settings::Settings::get(settings::Setting::WritableDir);
        m_previousKey = settings::Settings::get(settings::Setting::DatabaseKey);
        m_dir = std::make_unique<TempDir>("db");
        ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, m_dir->path()));
        std::filesystem::create_directories(m_dir->path() + "sysFiles");
        engine::FileUtils::getInstance()->purgeCachedEntries();
        // The user defaults live in the writable folder: read them from the new one.
        engine::UserDefault::delInstance();
    }

    void TearDown() override
    {
        Database::delInstance();
        FileAsync::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        settings::Settings::set(settings::Setting::DatabaseKey, m_previousKey);
        settings::Settings::set(settings::Setting::WritableDir, m_previousWritable);
        engine::FileUtils::getInstance()->purgeCachedEntries();
        // Not left writing into the folder that goes now.
        engine::UserDefault::delInstance();
        m_dir.reset();
    }

    const std::string& writable() const { return m_dir->path(); }

    // simple_table as the server's table SQL creates it.
    static bool createSimpleTable(Database* database)
    {
        return database->execQuery("create table simple_table (file_name text primary key, data text)");
    }

    static void writeText(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary);
        out << text;
    }

private:
    std::unique_ptr<TempDir> m_dir;
    std::string m_previousWritable;
    std::string m_previousKey;
};

// Records the events of the database singleton (those of the given names)
// and may run an action inside each callback.
class DatabaseEventRecorder final {
public:
    using Action = std::function<void(const std::string& name, const VariantMap& payload)>;

    DatabaseEventRecorder(Database* database, std::vector<std::string> names, Action action = nullptr)
        : m_action(std::move(action))
        , m_listener(MyListener::create(database))
    {
        for (const std::string& name : names) {
            m_listener->setCallBack(name, MyListener::Callback([this, name](MyEmitter*, const VariantMap& payload) {
                heard(name, payload);
            }));
        }
    }

    DatabaseEventRecorder(const DatabaseEventRecorder&) = delete;
    DatabaseEventRecorder& operator=(const DatabaseEventRecorder&) = delete;

    const std::vector<std::pair<std::string, VariantMap>>& events() const { return m_events; }

private:
    void heard(const std::string& name, const VariantMap& payload)
    {
        m_events.emplace_back(name, payload);
        if (m_action) {
            m_action(name, payload);
        }
    }

    Action m_action;
    std::vector<std::pair<std::string, VariantMap>> m_events;
    engine::RefPtr<MyListener> m_listener;
};

// The sqlcipher command line tool on a database file: the script goes in
// through a file on standard input (so that a key never appears on a
// command line). Standard output and error together, and the exit status.
struct CliResult {
    std::string output;
    int status = -1;
};

inline CliResult runSqlcipher(const std::string& databasePath, const std::string& script, const std::string& scratchDir)
{
    const std::string scriptPath = scratchDir + "cli-script.sql";
    {
        std::ofstream out(scriptPath, std::ios::binary);
        out << script;
    }
    const std::string command = "sqlcipher -batch '" + databasePath + "' < '" + scriptPath + "' 2>&1";
    CliResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.output.append(buffer, n);
    }
    result.status = pclose(pipe);
    std::filesystem::remove(scriptPath);
    return result;
}

} // namespace support
