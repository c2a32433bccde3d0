// The local database and the value-map store.
//
// - A value-map record (a data class's map of 20 entries) written and read
//   through the store (Database's kept keyed connection), beside the
//   reference: the same insert and select run by hand on one open keyed
//   connection. Goals: a write at most 1 ms, a read at most 0.1 ms.
// - The same record through a property-list file.
// - What opening costs: open and key alone (SQLCipher derives the key
//   lazily, at the first page it reads); open, key and read the schema
//   (the key derivation, PBKDF2 over 64 000 rounds, and the
//   first page decrypted: Database::openDB, which every operation paid
//   before the connection was kept); the same on a plain SQLite file.
// - createInit re-creating 50 tables of 1000 rows each from their SQL files
//   (DROP, CREATE and 1000 INSERT statements per file), and the same 50
//   texts run as one batch through execQuery.
//
// Build in Release and run with three repetitions:
//   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_BENCH=ON
//   cmake --build build/rel --target bench_DatabaseBench
//   build/rel/bench/bench_DatabaseBench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

#include "core/RapidJsonEx.h"
#include "data/Database.h"
#include "data/FileAsync.h"

#include "engine/FileUtils.h"
#include "settings/Settings.h"

#include <sqlite3.h>

#include "support/BenchDir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kAvatarId = 777;
constexpr int kTables = 50;
constexpr int kRowsPerTable = 1000;

// One writable directory for the whole program, with a database after its
// first table synchronisation.
class Environment {
public:
    Environment()
    {
        settings::Settings::set(settings::Setting::WritableDir, m_dir.path());
        std::filesystem::create_directories(m_dir.path() + "sysFiles");
        Database* database = Database::createInstance(kAvatarId);
        database->createUpdateCheckTable();
        database->execQuery("create table simple_table (file_name text primary key, data text)");
    }
    ~Environment()
    {
        Database::delInstance();
        FileAsync::delInstance();
    }
    const std::string& dir() const { return m_dir.path(); }

private:
    BenchDir m_dir { "dbbench" };
};

Environment& environment()
{
    static Environment env;
    return env;
}

// A record the size of a data class's map: 20 entries, texts and numbers,
// one nested map.
VariantMap record()
{
    VariantMap map;
    for (int i = 0; i < 16; ++i) {
        map["field_" + std::to_string(i)] = i * 1000 + 7;
    }
    map["name"] = "炎の剣 'Velmora Blade'";
    map["comment"] = "毎日ログインしています。\n気軽にフレンド申請してください。";
    map["update_date"] = "2026-01-02 03:04:05";
    map["sort"] = VariantMap { { "sort", 3 }, { "filter", 12 } };
    return map;
}

void BM_ValueMapWrite_Database(benchmark::State& state)
{
    environment();
    const VariantMap map = record();
    FileAsync* store = FileAsync::getInstance();
    for (auto _ : state) {
        if (!store->writeValueMap("QDa.plist", map, true)) {
            state.SkipWithError("write failed");
            break;
        }
    }
}
BENCHMARK(BM_ValueMapWrite_Database)->Unit(benchmark::kMillisecond);

void BM_ValueMapRead_Database(benchmark::State& state)
{
    environment();
    FileAsync* store = FileAsync::getInstance();
    store->writeValueMap("QDa.plist", record(), true);
    for (auto _ : state) {
        VariantMap map = store->readValueMap("QDa.plist", true);
        if (map.size() != 20) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_ValueMapRead_Database)->Unit(benchmark::kMicrosecond);

// The reference: one connection opened and keyed once, the store's insert
// and select run on it with their values bound.
class OpenConnection {
public:
    OpenConnection()
    {
        const std::string path = Database::getInstance()->getFilePath();
        const std::string key = settings::Settings::get(settings::Setting::DatabaseKey);
        sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_key(m_db, key.data(), static_cast<int>(key.size()));
        sqlite3_exec(m_db, "select count(*) from sqlite_master;", nullptr, nullptr, nullptr);
    }
    ~OpenConnection() { sqlite3_close(m_db); }
    OpenConnection(const OpenConnection&) = delete;
    OpenConnection& operator=(const OpenConnection&) = delete;

    bool insert(const std::string& name, const std::string& json)
    {
        if (sqlite3_exec(m_db, "BEGIN;", nullptr, nullptr, nullptr) != SQLITE_OK) {
            return false;
        }
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_db, "insert or replace into simple_table (file_name, data) values (?, ?)", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, json.data(), static_cast<int>(json.size()), SQLITE_TRANSIENT);
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_finalize(statement);
        return sqlite3_exec(m_db, done ? "COMMIT;" : "ROLLBACK;", nullptr, nullptr, nullptr) == SQLITE_OK && done;
    }

    std::string select(const std::string& name)
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_db, "select data from simple_table where file_name = ?", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        std::string data;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            data.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        }
        sqlite3_finalize(statement);
        return data;
    }

private:
    sqlite3* m_db = nullptr;
};

void BM_Reference_InsertOnOpenConnection(benchmark::State& state)
{
    environment();
    const std::string json = RapidJsonEx::createJson(record());
    OpenConnection connection;
    for (auto _ : state) {
        if (!connection.insert("QGDa.plist", json)) {
            state.SkipWithError("insert failed");
            break;
        }
    }
}
BENCHMARK(BM_Reference_InsertOnOpenConnection)->Unit(benchmark::kMillisecond);

void BM_Reference_SelectOnOpenConnection(benchmark::State& state)
{
    environment();
    FileAsync::getInstance()->writeValueMap("QDa.plist", record(), true);
    OpenConnection connection;
    for (auto _ : state) {
        std::string data = connection.select("QDa.plist");
        if (data.empty()) {
            state.SkipWithError("select failed");
            break;
        }
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_Reference_SelectOnOpenConnection)->Unit(benchmark::kMicrosecond);

void BM_ValueMapWrite_Plist(benchmark::State& state)
{
    environment();
    const VariantMap map = record();
    FileAsync* store = FileAsync::getInstance();
    for (auto _ : state) {
        if (!store->writeValueMap("BenchDa.plist", map, true)) {
            state.SkipWithError("write failed");
            break;
        }
    }
}
BENCHMARK(BM_ValueMapWrite_Plist)->Unit(benchmark::kMicrosecond);

void BM_ValueMapRead_Plist(benchmark::State& state)
{
    environment();
    FileAsync* store = FileAsync::getInstance();
    store->writeValueMap("BenchDa.plist", record(), true);
    for (auto _ : state) {
        VariantMap map = store->readValueMap("BenchDa.plist", true);
        if (map.size() != 20) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_ValueMapRead_Plist)->Unit(benchmark::kMicrosecond);

// sqlite3_open_v2 + sqlite3_key + close, nothing read: no key derivation yet.
void BM_OpenAndKeyOnly(benchmark::State& state)
{
    environment();
    const std::string path = Database::getInstance()->getFilePath();
    const std::string key = settings::Settings::get(settings::Setting::DatabaseKey);
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_key(db, key.data(), static_cast<int>(key.size()));
        sqlite3_close(db);
    }
}
BENCHMARK(BM_OpenAndKeyOnly)->Unit(benchmark::kMicrosecond);

// Database::openDB (open, key, read the schema: the key derivation) + closeDB:
// what every operation cost before the connection was kept.
void BM_OpenKeyAndDerive(benchmark::State& state)
{
    environment();
    Database* database = Database::getInstance();
    for (auto _ : state) {
        if (!Database::closeDB(database->openDB())) {
            state.SkipWithError("open failed");
            break;
        }
    }
}
BENCHMARK(BM_OpenKeyAndDerive)->Unit(benchmark::kMillisecond);

// The same on a plain SQLite file: open, read the schema, close.
void BM_OpenPlainSqlite(benchmark::State& state)
{
    const std::string path = environment().dir() + "plain.db";
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(db, "create table if not exists t(a);", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "select count(*) from sqlite_master;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_OpenPlainSqlite)->Unit(benchmark::kMicrosecond);

// The SQL file of one table, as the server sends it.
std::string tableSql(int table)
{
    const std::string name = "master_bench_" + std::to_string(table);
    std::string sql = "DROP TABLE IF EXISTS " + name + ";\n";
    sql += "CREATE TABLE " + name
        + " (id integer primary key, name text, kind integer, rarity integer, rate real, comment text, update_date text);\n";
    char row[256];
    for (int i = 1; i <= kRowsPerTable; ++i) {
        std::snprintf(row, sizeof row,
            "INSERT INTO %s VALUES (%d, 'item %d of ''%d''', %d, %d, %d.%02d, 'a comment of some length, row %d', "
            "'2026-01-02 03:04:05');\n",
            name.c_str(), i, i, table, i % 9, 1 + i % 6, i % 100, i % 97, i);
        sql += row;
    }
    return sql;
}

void writeTableFiles()
{
    static bool written = false;
    if (written) {
        return;
    }
    const std::string dir = environment().dir() + "client_database/";
    std::filesystem::create_directories(dir);
    for (int table = 0; table < kTables; ++table) {
        std::ofstream(dir + "master_bench_" + std::to_string(table) + ".sql", std::ios::binary) << tableSql(table);
    }
    written = true;
}

void BM_CreateInit_50Tables1000Rows(benchmark::State& state)
{
    writeTableFiles();
    Database* database = Database::getInstance();
    for (int table = 0; table < kTables; ++table) {
        database->setNewUpdateCheck("master_bench_" + std::to_string(table), "k", "r");
    }
    for (auto _ : state) {
        state.PauseTiming();
        database->execQuery("update update_check set recreate_flg = 1 where table_name like 'master_bench_%'");
        state.ResumeTiming();
        if (!database->createInit()) {
            state.SkipWithError("createInit failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kTables * kRowsPerTable);
    database->deleteUpdateCheckAll();
}
BENCHMARK(BM_CreateInit_50Tables1000Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExecQuery_50Tables1000RowsAsOneBatch(benchmark::State& state)
{
    environment();
    std::string batch;
    for (int table = 0; table < kTables; ++table) {
        batch += tableSql(table);
    }
    Database* database = Database::getInstance();
    for (auto _ : state) {
        if (!database->execQuery(batch)) {
            state.SkipWithError("execQuery failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kTables * kRowsPerTable);
}
BENCHMARK(BM_ExecQuery_50Tables1000RowsAsOneBatch)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
