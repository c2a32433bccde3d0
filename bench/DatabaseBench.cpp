// The local database and the value-map store.
//
// - A value-map record (a data class's map of 20 entries) written and read
//   through the database (open, key, statement, close for every operation,
//   as the store does it) and through a property-list file.
// - Where the database's time goes: opening and keying a connection alone,
//   without touching the file (SQLCipher derives the key lazily, at the
//   first page it reads), opening, keying and reading the schema (the key
//   derivation, PBKDF2 over 64000 rounds, and the first page decrypted:
//   this is Database::openDB), and the same on a plain SQLite file (no key
//   derivation) for comparison.
// - createInit re-creating 50 tables of 1000 rows each from their SQL files
//   (DROP, CREATE and 1000 INSERT statements per file), and the same 50
//   texts run as one batch through execQuery.
//
// Build in Release:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF
//   cmake --build build/bench --target bench_DatabaseBench && build/bench/bench/bench_DatabaseBench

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
BENCHMARK(BM_ValueMapRead_Database)->Unit(benchmark::kMillisecond);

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

// Database::openDB (open, key, read the schema: the key derivation) + closeDB.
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
