#pragma once

// The per-avatar encrypted local database.
//
// Every avatar has its own SQLCipher file, writable directory +
// "sysFiles/DB_<avatar id>.db", keyed with the database key setting
// (settings::Setting::DatabaseKey; its default is the 11-character build
// setting). Every operation opens the file afresh, keys it, registers the
// json() function (data/SqlJson.h), runs its statements and closes the
// connection before it returns: no connection outlives one operation.
// Writes run in a transaction of their own; selected rows come back as
// VariantMaps. The table update_check keeps the version bookkeeping of the
// server's tables; createInit re-creates the flagged tables from the
// downloaded SQL and posts "createTable". Events go out on the database's
// own event bus (it is a MyEmitter; listeners subscribe with MyListener).
// The singleton is off (every operation does nothing and answers false,
// empty or nothing) until createInstance gives it an avatar id.
//
// Resources: a connection is a Database::Connection (closed by its
// destructor, which rolls back an open transaction); statements are
// finalised by their owner likewise. No path leaks either.
//
// Values from outside (table names, keys, texts of the server or the
// player) never become SQL text here: the bookkeeping operations bind them
// as parameters, and the overloads of execQuery and selectQuery that take a
// VariantVector let callers do the same. escapeString is for callers that
// build SQL literals. The SQL text given to execQuery (one or more
// statements, such as the server's table SQL) is run as it is.
//
// Choices made here (each has a test in tests/data/DatabaseTest.cpp):
// - An SQL text holding a NUL byte is refused whole (execQuery false,
//   selectQuery empty): SQLite would silently drop everything after it.
// - An empty key setting is refused (openDB answers null): SQLCipher would
//   otherwise write the file unencrypted.
// - selectQuery reads every column (the original's signed 8-bit column
//   index would stop at 127), and an integer column outside the signed
//   32-bit range becomes a double (exact up to 2^53) instead of being cut to
//   32 bits. Text columns keep all their bytes, NUL bytes included.
// - update_check is created with declared type text instead of the
//   original's "string": "string" gives the columns NUMERIC affinity, under
//   which SQLite turns the update key "0012" into the integer 12,
//   "00000000000000" into 0 and a 23-digit key into a rounded real, so a
//   stored key would no longer match the server's and the table would be
//   downloaded at every login.
// - setNewUpdateCheck, createUpdateCheckTable and createInit answer whether
//   they did their work (the original: always true, the enabled flag,
//   nothing). Its callers ignore the answers, so nothing changes for them.
// - createInit runs the bookkeeping updates with the table name bound, and
//   runs each table's SQL file as a script of its own, all inside one
//   transaction: the whole re-creation commits together or not at all, as
//   in the original's single batch, but a file that ends inside a comment or a
//   string can no longer swallow the statements after it. When the
//   re-creation fails (or a flagged file exists but cannot be read),
//   "createTable" is posted with an empty map: its listeners must not take
//   tables as re-created that were not.
// - resetDataBase also removes the file's journal ("-journal", "-wal",
//   "-shm"), which SQLite would otherwise replay into the next file of that
//   name, and answers whether the database file is gone.
// - A listener of "chabgeDatabase" that switches or destroys the database
//   while handling it keeps the state it left (createInstance then does not
//   switch on a database it no longer owns).
// Kept as the original had it, after checking the callers:
// - "chabgeDatabase" is posted before the switch goes on (a listener that
//   queries the database while handling it gets empty results; no listener
//   of any piece reads the database there).
// - deleteTable does nothing and answers true (nothing calls it).
//
// Threads: main thread only (there is no lock and no connection cache).

#include "core/MyEmitter.h"
#include "core/Variant.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

class Database final : public MyEmitter {
public:
    // One row of update_check.
    struct UpdateCheckStruct {
        std::string table_name;
        std::string update_key;
        bool recreate_flg = false;
        bool reset_flg = false;
        std::string reset_key;

        friend bool operator==(const UpdateCheckStruct&, const UpdateCheckStruct&) = default;
    };

    struct ConnectionCloser {
        void operator()(sqlite3* db) const noexcept;
    };
    // An open, keyed connection; closing it (destructor or closeDB) rolls
    // back a transaction that is still open.
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
    using Rows = std::vector<VariantMap>;

    static constexpr const char* kUpdateCheckTable = "update_check";
    static constexpr const char* kClientDatabaseDir = "client_database";

    // Creates the singleton when there is none (off). With an avatar id other
    // than 0: selects the avatar's file, posts "chabgeDatabase"
    // {"db_avatar_id": id}, switches on and answers the singleton. With 0:
    // switches off, forgets the file name and answers null.
    static Database* createInstance(int avatarId);
    static Database* getInstance();
    static void delInstance();

    // "sysFiles/DB_<id>.db"; empty while off.
    const std::string& getFileName() const { return m_fileName; }
    bool isEnabled() const { return m_enabled; }
    // The file's full path; empty while off.
    std::string getFilePath() const;

    // --- Connections ---
    // Opens, keys and prepares a connection; null when off or on failure.
    Connection openDB() const;
    // openDB() and "BEGIN;"; null when either fails.
    Connection openDBAndStartTransaction() const;
    // "COMMIT;" then closeDB. False when either fails; the connection is
    // released in every case (rolled back when the commit failed).
    static bool commitTransactionAndCloseDB(Connection connection);
    // True when the connection closed cleanly.
    static bool closeDB(Connection connection);

    // --- Statements ---
    // Runs every statement of the text in order, in one transaction of its
    // own; true when all ran and the commit succeeded. On a failure nothing
    // of the call is committed.
    bool execQuery(const std::string& sql);
    // One statement with its "?" parameters bound to the values (none ->
    // NULL, byte, integer and boolean -> integer, float and double -> real,
    // string -> text with all its bytes; a container fails the call), in a
    // transaction of its own. The count of values must match the statement's.
    bool execQuery(const std::string& sql, const VariantVector& parameters);
    // The rows of the (first) statement of the text: integer columns as
    // integers, real columns as floats, text columns as texts, keyed by column
    // name; NULL and blob columns add no entry. Empty when off or on failure.
    Rows selectQuery(const std::string& sql);
    Rows selectQuery(const std::string& sql, const VariantVector& parameters);
    // The same, but nothing on failure, so that an empty result can be told
    // from an error.
    std::optional<Rows> trySelectQuery(const std::string& sql, const VariantVector& parameters = {});

    bool isExistsTable(const std::string& tableName);
    // Every "'" doubled, for callers that build SQL literals.
    static std::string escapeString(const std::string& text);
    // Does nothing and answers true (nothing calls it).
    bool deleteTable(const std::string& tableName);

    // --- Table versions (update_check) ---
    // Creates update_check when it is missing; true when it exists afterwards.
    bool createUpdateCheckTable();
    // Every row, by table name.
    std::map<std::string, UpdateCheckStruct> getUpdateCheck();
    // The row of the table; an empty struct when there is none or when off.
    UpdateCheckStruct getUpdateCheck(const std::string& tableName);
    // Inserts or replaces the table's row with the keys and both flags set;
    // true when it was written.
    bool setNewUpdateCheck(const std::string& tableName, const std::string& updateKey, const std::string& resetKey);
    bool resetUpdateCheckResetFlg(const std::string& tableName);
    bool deleteUpdateCheckAll();

    // Runs the downloaded SQL of every table whose recreate_flg is set
    // ("client_database/<table>.sql" under the writable directory; a missing
    // file counts as empty), clearing the flags, all in one transaction, then
    // posts "createTable" with each re-created table mapped to true. Off:
    // nothing, no event, false. True when the re-creation committed (or there
    // was nothing to do).
    bool createInit();

    // Deletes the downloaded table SQL ("client_database" under the writable
    // directory) and the avatar's file "sysFiles/DB_<id>.db" with its
    // journal. The singleton keeps its file name and switch. True when the
    // database file is gone.
    bool resetDataBase(int avatarId);

    ~Database() override;

private:
    Database();

    static std::string fileNameFor(int avatarId);

    static Database* _instance;

    std::string m_fileName;
    bool m_enabled { false };
};
