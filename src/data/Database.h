#pragma once

// The per-avatar encrypted local database: one SQLCipher file per avatar,
// writable directory + "sysFiles/DB_<avatar id>.db", keyed with the
// DatabaseKey setting. Writes run in a transaction of their own; selected
// rows come back as VariantMaps; values from outside are bound as
// parameters, never put into SQL text. update_check keeps the versions of
// the server's tables and createInit re-creates the flagged ones. Events go
// out on the database's own bus. Off (every operation does nothing and
// answers false, empty or nothing) until createInstance gives it an avatar.
// The folder's README holds the design and the behaviours kept on purpose.
//
// Threads: the statements and table operations may run on any thread (they
// take the kept connection's lock); createInstance, delInstance, the
// batches and the background writes belong to the main thread. The background writes run
// one at a time, in order, on the database's own writer thread, so a write
// and its disk syncs never hold a frame; switching or destroying the
// database first lets the queued writes finish.

#include "core/MyEmitter.h"
#include "core/Variant.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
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
    // Its emitter's events: the avatar's file opened, tables re-created.
    static constexpr const char* kChangeDatabaseEvent = "chabgeDatabase";
    static constexpr const char* kCreateTableEvent = "createTable";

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
    // Opens, keys and prepares a connection of the caller's own (the
    // operations below use the kept one); null when off or on failure.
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
    // One statement and the values of its "?" parameters.
    struct BoundStatement {
        std::string sql;
        VariantVector parameters;
    };
    // The statements in order, all in one transaction: true when every one
    // ran and the commit succeeded; on a failure nothing of the call is
    // committed, so a table replaced by a delete and its inserts is either
    // replaced whole or left as it was.
    bool execQueries(const std::vector<BoundStatement>& statements);
    // Groups of statements in one transaction, each group in a savepoint of
    // its own: a group that fails is undone alone and the others go on, as
    // if each had run in a transaction of its own, for the price of one
    // commit. One entry per group, true where it ran; every entry false when
    // the transaction could not begin or commit (nothing written then).
    using StatementGroup = std::vector<BoundStatement>;
    std::vector<bool> execGroups(const std::vector<StatementGroup>& groups);
    // execGroups on the writer thread; done gets its answer on the main
    // thread in a later frame (also when the database is destroyed or
    // switched meanwhile: the write finishes first).
    void execGroupsBackground(std::vector<StatementGroup> groups, std::function<void(std::vector<bool>)> done);
    // Runs the work on the writer thread, after the writes queued before it,
    // and then done on the main thread in a later frame; awaited as a
    // transfer meanwhile. Without a writer thread the work runs here.
    void runBackground(std::function<void()> work, std::function<void()> done);
    // Runs work here with every write it makes inside one transaction,
    // each write in a savepoint of its own: one that fails answers false
    // and is undone alone, as it would be in its own transaction, and reads
    // see what the work wrote. The commit and its disk syncs then run on the
    // writer thread, and done gets on the main thread in a later frame
    // whether everything the work's writes answered true for was committed
    // (false: the transaction was lost or its commit failed, and nothing of
    // it stays). Until then operations of other threads, and those of this
    // one after the work, wait for the commit. Queued background writes run
    // before the work; those queued by the work run after the commit.
    void writeBatch(const std::function<void()>& work, std::function<void(bool)> done);
    // Waits until every background write has run.
    void waitBackground();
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
    // The statement that setNewUpdateCheck runs, for a caller's own batch.
    static BoundStatement newUpdateCheckStatement(
        const std::string& tableName, const std::string& updateKey, const std::string& resetKey);
    bool resetUpdateCheckResetFlg(const std::string& tableName);
    bool deleteUpdateCheckAll();

    // Runs the downloaded SQL of every table whose recreate_flg is set
    // ("client_database/<table>.sql" under the writable directory; a missing
    // file counts as empty), clearing the flags, all in one transaction, then
    // posts "createTable" with each re-created table mapped to true. Off:
    // nothing, no event, false. True when the re-creation committed (or there
    // was nothing to do).
    bool createInit();
    // The same on the writer thread, after the writes queued before it (so
    // its transaction and syncs hold no frame); the event and done's answer
    // follow on the main thread in a later frame.
    void createInitBackground(std::function<void(bool)> done);

    // Deletes the downloaded table SQL ("client_database" under the writable
    // directory) and the avatar's file "sysFiles/DB_<id>.db" with its
    // journal, closing the kept connection first. The singleton keeps its
    // file name and switch. True when the database file is gone.
    bool resetDataBase(int avatarId);
    // Removes the database files ("sysFiles/DB_<id>.db" with its journals)
    // of every avatar but the kept one (0 keeps none): those of an account
    // that is gone from this device. A journal goes before its database, so
    // a kill between never leaves a journal that a later database of the
    // name would take up. The number of databases removed.
    static int removeOtherAvatarsFiles(int keptAvatarId);

    ~Database() override;

private:
    // The keyed connection that the operations share, with what it was
    // opened on: it serves only while the file at the path is still the one
    // it opened and the key setting has not changed.
    struct KeptConnection {
        Connection db;
        std::string path;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::string key; // wiped when the connection is dropped
    };

    Database();

    static std::string fileNameFor(int avatarId);
    // The kept connection, reopened when it no longer fits; null when off or
    // when the file cannot be opened with the key. Call with m_lock held.
    sqlite3* keptConnection();
    // Runs work(connection, failure) on the kept connection under m_lock;
    // the work sets failure to the SQLite code of what went wrong. When that
    // says the file under a reused connection changed (another file's bytes
    // copied into it), the connection is dropped and the work runs once more
    // on a fresh one.
    template <typename Work>
    auto onKeptConnection(Work&& work);
    void dropKeptConnection();
    void writerLoop();
    void queueBackground(std::function<void()> work, std::function<void()> done, bool first);
    // Until no batch holds the connection, or the open one is this thread's.
    void waitForBatch(std::unique_lock<std::mutex>& lock);
    // Whether this operation belongs to the open batch on this connection;
    // marks the batch lost when its transaction is gone. m_lock held.
    bool inOpenBatch(sqlite3* db);
    // Commits the batch of the serial when it has not ended yet and ends it;
    // true when all of it was committed. m_lock not held.
    bool endBatch(std::uint64_t serial);
    // A batch left open by the work (a switch or a wait on the writer inside
    // it) is committed here at once, so that nothing waits on it.
    void settleOwnBatch();

    static Database* _instance;

    // What createInit did: whether it ran at all (and announces), whether it
    // committed, and the tables it re-created.
    struct Recreation {
        bool announce { false };
        bool ok { false };
        VariantMap tables;
    };
    Recreation recreateFlaggedTables();

    std::string m_fileName;
    bool m_enabled { false };
    std::mutex m_lock;
    KeptConnection m_kept;
    std::uint64_t m_keptGeneration { 0 }; // bumped whenever the kept connection goes

    // The batch of writeBatch, guarded by m_lock: open while its work runs
    // on its thread, committing until the writer thread has committed it.
    struct Batch {
        enum class State { None, Open, Committing } state { State::None };
        std::uint64_t serial { 0 };
        std::thread::id thread;
        bool began { false }; // its BEGIN ran on the kept connection of the generation
        std::uint64_t generation { 0 };
        bool lost { false };
        std::shared_ptr<bool> committed;
    };
    Batch m_batch;
    std::uint64_t m_batchSerial { 0 };
    std::condition_variable m_batchEnded;

    // The writer thread's queue; m_writerLock guards the three after it.
    std::mutex m_writerLock;
    std::condition_variable m_writerWake;
    std::condition_variable m_writerIdle;
    std::deque<std::function<void()>> m_writes;
    bool m_writing { false };
    bool m_writerStop { false };
    std::thread m_writer;
};
