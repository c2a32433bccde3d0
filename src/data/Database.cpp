#include "data/Database.h"

#include "core/Connect.h"
#include "core/File.h"
#include "core/RapidJsonEx.h"
#include "core/Str.h"
#include "data/SqlJson.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "net/NetWaitCounter.h"
#include "settings/Settings.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <string_view>
#include <vector>

Database* Database::_instance = nullptr;

namespace {

constexpr std::string_view kJournalSuffixes[] = { "-journal", "-wal", "-shm" };

// Bumped by every createInstance and delInstance, so that createInstance
// notices a listener of "chabgeDatabase" that replaced or destroyed the
// singleton meanwhile.
std::uint64_t g_instanceGeneration = 0;

// Declared type text, not "string": "string" gives NUMERIC affinity, under
// which SQLite would turn the update key "0012" into the integer 12 and the
// stored key would no longer match the server's.
constexpr const char* kCreateUpdateCheckSql = "create table if not exists update_check("
                                              "table_name text primary key,"
                                              "update_key text,"
                                              "recreate_flg bool,"
                                              "reset_flg bool,"
                                              "reset_key text"
                                              ")";

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

bool hasNul(std::string_view sql)
{
    return std::memchr(sql.data(), '\0', sql.size()) != nullptr;
}

void wipe(std::string& secret)
{
    volatile char* p = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i) {
        p[i] = 0;
    }
    secret.clear();
}

// Prepares the statement that starts at pos (before end) and moves pos past
// it. A stretch of only white space and comments gives a null statement.
// The text must end with its terminating NUL at end (a std::string's): the
// length handed to SQLite counts it, so SQLite does not copy the rest of the
// text for every statement (which made a batch of 50 000 statements take
// quadratic time).
bool prepareNext(sqlite3* db, const char*& pos, const char* end, Statement& out)
{
    out.reset();
    const std::ptrdiff_t length = end - pos;
    if (length <= 0 || length >= INT_MAX) {
        return length <= 0;
    }
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, pos, static_cast<int>(length) + 1, &raw, &tail);
    out.reset(raw);
    if (rc != SQLITE_OK) {
        return false;
    }
    pos = tail != nullptr && tail > pos && tail <= end ? tail : end;
    return true;
}

// Steps until the statement is done; rows are passed over.
bool runToEnd(sqlite3_stmt* statement)
{
    while (true) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            continue;
        }
        return rc == SQLITE_DONE;
    }
}

// Every statement of the text, in order, stopping at the first error.
bool runScript(sqlite3* db, const std::string& sql)
{
    if (hasNul(sql)) {
        return false;
    }
    const char* pos = sql.data();
    const char* const end = pos + sql.size();
    while (pos < end) {
        Statement statement;
        if (!prepareNext(db, pos, end, statement)) {
            return false;
        }
        if (statement && !runToEnd(statement.get())) {
            return false;
        }
    }
    return true;
}

bool bindAll(sqlite3_stmt* statement, const VariantVector& parameters)
{
    if (sqlite3_bind_parameter_count(statement) != static_cast<int>(parameters.size())) {
        return false;
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const Variant& value = parameters[i];
        const int index = static_cast<int>(i) + 1;
        int rc = SQLITE_MISUSE;
        switch (value.getType()) {
        case Variant::Type::None:
            rc = sqlite3_bind_null(statement, index);
            break;
        case Variant::Type::Byte:
            rc = sqlite3_bind_int64(statement, index, value.getByte());
            break;
        case Variant::Type::Integer:
            rc = sqlite3_bind_int64(statement, index, value.getInt());
            break;
        case Variant::Type::Boolean:
            rc = sqlite3_bind_int64(statement, index, value.getBool() ? 1 : 0);
            break;
        case Variant::Type::Float:
            rc = sqlite3_bind_double(statement, index, static_cast<double>(value.getFloat()));
            break;
        case Variant::Type::Double:
            rc = sqlite3_bind_double(statement, index, value.getDouble());
            break;
        case Variant::Type::String: {
            const std::string& text = value.getString();
            rc = sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case Variant::Type::Vector:
        case Variant::Type::Map:
        case Variant::Type::IntKeyMap:
            return false;
        }
        if (rc != SQLITE_OK) {
            return false;
        }
    }
    return true;
}

// Prepares exactly one statement (white space and comments may follow it)
// and binds the values.
bool prepareBound(sqlite3* db, const std::string& sql, const VariantVector& parameters, Statement& out)
{
    if (hasNul(sql)) {
        return false;
    }
    const char* pos = sql.data();
    const char* const end = pos + sql.size();
    if (!prepareNext(db, pos, end, out) || !out) {
        return false;
    }
    Statement rest;
    if (!prepareNext(db, pos, end, rest) || rest) {
        out.reset();
        return false; // a second statement: the values belong to which?
    }
    if (!bindAll(out.get(), parameters)) {
        out.reset();
        return false;
    }
    return true;
}

bool runBound(sqlite3* db, const std::string& sql, const VariantVector& parameters)
{
    Statement statement;
    return prepareBound(db, sql, parameters, statement) && runToEnd(statement.get());
}

void rollback(sqlite3* db)
{
    // Fails harmlessly when SQLite has already rolled the transaction back.
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
}

Variant columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        // An integer when it fits in 32 bits, otherwise a double.
        return Variant(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT: {
        const double value = sqlite3_column_double(statement, column);
        if (std::isfinite(value) && std::fabs(value) > static_cast<double>(FLT_MAX)) {
            return Variant(value); // no float holds it
        }
        return Variant(static_cast<float>(value));
    }
    case SQLITE_TEXT: {
        const unsigned char* text = sqlite3_column_text(statement, column);
        const int length = sqlite3_column_bytes(statement, column);
        if (text == nullptr) {
            return Variant(std::string());
        }
        return Variant(std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
    }
    default:
        return Variant(); // NULL and blobs add no entry
    }
}

std::optional<Database::Rows> readRows(sqlite3_stmt* statement)
{
    Database::Rows rows;
    const int columns = sqlite3_column_count(statement);
    // A row is built whole from its columns in one allocation; names that
    // repeat (or are empty) take the slower way, where the last one counts.
    std::vector<std::string_view> names;
    std::vector<Variant> values;
    names.reserve(static_cast<std::size_t>(columns));
    values.reserve(static_cast<std::size_t>(columns));
    while (true) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) {
            return rows;
        }
        if (rc != SQLITE_ROW) {
            return std::nullopt;
        }
        names.clear();
        values.clear();
        for (int column = 0; column < columns; ++column) {
            Variant value = columnValue(statement, column);
            const char* name = sqlite3_column_name(statement, column);
            if (value.isNone() || name == nullptr) {
                continue;
            }
            names.emplace_back(name);
            values.push_back(std::move(value));
        }
        VariantMap row;
        if (!row.assignUnique(names.data(), values.data(), names.size())) {
            row.reserve(names.size());
            for (std::size_t i = 0; i < names.size(); ++i) {
                row.insert_or_assign(std::string(names[i]), std::move(values[i]));
            }
        }
        rows.push_back(std::move(row));
    }
}

std::string textOf(const VariantMap& row, std::string_view key)
{
    auto it = row.find(key);
    return it == row.end() ? std::string() : getKey(it->second);
}

// Non-zero is true.
bool flagOf(const VariantMap& row, std::string_view key)
{
    auto it = row.find(key);
    if (it == row.end()) {
        return false;
    }
    const Variant& value = it->second;
    switch (value.getType()) {
    case Variant::Type::Integer:
        return value.getInt() != 0;
    case Variant::Type::Float:
        return value.getFloat() != 0.0f;
    case Variant::Type::Double:
        return value.getDouble() != 0.0;
    case Variant::Type::String:
        return std::strtod(value.getString().c_str(), nullptr) != 0.0;
    default:
        return false;
    }
}

Database::UpdateCheckStruct updateCheckOf(const VariantMap& row)
{
    Database::UpdateCheckStruct result;
    result.table_name = textOf(row, "table_name");
    result.update_key = textOf(row, "update_key");
    result.recreate_flg = flagOf(row, "recreate_flg");
    result.reset_flg = flagOf(row, "reset_flg");
    result.reset_key = textOf(row, "reset_key");
    return result;
}

enum class SqlFile { Read, Missing, Unreadable };

// A table's downloaded SQL file.
SqlFile readSqlFile(const std::string& path, std::string& out)
{
    out.clear();
    if (hasNul(path)) {
        return SqlFile::Missing; // no file can have that name
    }
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return SqlFile::Missing;
    }
    if (error || status.type() != std::filesystem::file_type::regular) {
        return SqlFile::Unreadable;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return SqlFile::Unreadable;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? SqlFile::Unreadable : SqlFile::Read;
}

// Opens and keys the file; the key is wiped before this returns.
Database::Connection openKeyed(const std::string& path, std::string& key)
{
    if (path.empty() || key.empty() || key.size() > INT_MAX) {
        wipe(key);
        return Database::Connection(); // never a file without encryption
    }
    sqlite3* raw = nullptr;
    // No connection is used by two threads at once (the kept one only under
    // the database's lock, a transaction's own by its caller): SQLite's own
    // lock on every call, a dozen for each value read, is not needed.
    const int opened = sqlite3_open_v2(
        path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    Database::Connection db(raw);
    if (opened != SQLITE_OK) {
        wipe(key);
        return Database::Connection();
    }
    const int keyed = sqlite3_key(db.get(), key.data(), static_cast<int>(key.size()));
    wipe(key);
    if (keyed != SQLITE_OK) {
        return Database::Connection();
    }
    // sqlite3_key does not check the key: reading the schema does (a wrong
    // key or a file that is no database fails here). On a new, empty file
    // it reads nothing.
    if (sqlite3_exec(db.get(), "select count(*) from sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return Database::Connection();
    }
    if (!sqljson::registerFunctions(db.get())) {
        return Database::Connection();
    }
    return db;
}

// Whether a failure says the file under the connection is no longer the one
// it keyed (its salt or pages changed, it was moved or removed), rather than
// that the statement was wrong.
bool fileChanged(int code)
{
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
        return true;
    default:
        return false;
    }
}

// Records why the work failed (before a rollback overwrites it) and answers
// false.
bool failed(sqlite3* db, int& failure)
{
    failure = sqlite3_extended_errcode(db);
    return false;
}

// BEGIN, the work, COMMIT; rolled back when the work or the commit fails.
// Inside a batch's transaction the same in a savepoint: undone alone.
template <typename Work>
bool inTransaction(sqlite3* db, int& failure, Work&& work)
{
    if (!sqlite3_get_autocommit(db)) {
        if (sqlite3_exec(db, "SAVEPOINT op;", nullptr, nullptr, nullptr) != SQLITE_OK) {
            return failed(db, failure);
        }
        if (!work(db) || sqlite3_exec(db, "RELEASE op;", nullptr, nullptr, nullptr) != SQLITE_OK) {
            failed(db, failure);
            // Both fail harmlessly when SQLite has rolled the whole transaction back.
            sqlite3_exec(db, "ROLLBACK TO op;", nullptr, nullptr, nullptr);
            sqlite3_exec(db, "RELEASE op;", nullptr, nullptr, nullptr);
            return false;
        }
        return true;
    }
    if (sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failed(db, failure);
    }
    if (!work(db) || sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        failed(db, failure);
        rollback(db);
        return false;
    }
    return true;
}

} // namespace

void Database::ConnectionCloser::operator()(sqlite3* db) const noexcept
{
    // Rolls back an open transaction; the handle is freed once its last
    // statement is finalised (there is none left by then).
    sqlite3_close_v2(db);
}

Database::Database()
{
    init();
}

Database::~Database()
{
    settleOwnBatch();
    waitBackground();
    {
        std::lock_guard writer(m_writerLock);
        m_writerStop = true;
    }
    m_writerWake.notify_one();
    if (m_writer.joinable()) {
        m_writer.join();
    }
    std::lock_guard lock(m_lock);
    dropKeptConnection();
}

std::string Database::fileNameFor(int avatarId)
{
    return "sysFiles/DB_" + std::to_string(avatarId) + ".db";
}

Database* Database::createInstance(int avatarId)
{
    ++g_instanceGeneration;
    if (_instance == nullptr) {
        _instance = new Database();
    }
    // A queued write belongs to the file it was queued for.
    _instance->settleOwnBatch();
    _instance->waitBackground();
    if (avatarId == 0) {
        std::lock_guard lock(_instance->m_lock);
        _instance->dropKeptConnection();
        _instance->m_fileName.clear();
        _instance->m_enabled = false;
        return nullptr;
    }
    Database* const database = _instance;
    {
        std::lock_guard lock(database->m_lock);
        database->dropKeptConnection();
    }
    database->m_fileName = fileNameFor(avatarId);
    VariantMap payload;
    payload["db_avatar_id"] = avatarId;
    const std::uint64_t generation = g_instanceGeneration;
    database->emitListener(Database::kChangeDatabaseEvent, payload);
    if (generation != g_instanceGeneration) {
        // A listener destroyed or switched the database while handling the
        // event: its choice stands.
        return _instance != nullptr && _instance->m_enabled ? _instance : nullptr;
    }
    database->m_enabled = true;
    return database;
}

Database* Database::getInstance()
{
    return _instance;
}

void Database::delInstance()
{
    ++g_instanceGeneration;
    delete std::exchange(_instance, nullptr);
}

std::string Database::getFilePath() const
{
    if (!m_enabled || m_fileName.empty()) {
        return std::string();
    }
    return engine::FileUtils::getInstance()->getWritablePath() + m_fileName;
}

// --- Connections ---

Database::Connection Database::openDB() const
{
    if (!m_enabled) {
        return Connection();
    }
    std::string key = settings::Settings::get(settings::Setting::DatabaseKey);
    return openKeyed(getFilePath(), key);
}

void Database::dropKeptConnection()
{
    ++m_keptGeneration; // an open batch's transaction goes with it
    closeDB(std::move(m_kept.db));
    wipe(m_kept.key);
    m_kept = KeptConnection();
}

sqlite3* Database::keptConnection()
{
    if (!m_enabled) {
        dropKeptConnection();
        return nullptr;
    }
    std::string path = getFilePath();
    std::string key = settings::Settings::get(settings::Setting::DatabaseKey);
    // The file at the path, when there is one: a connection serves only the
    // file it opened (one removed or renamed over stays open underneath it).
    struct stat file { };
    const bool present = ::stat(path.c_str(), &file) == 0;
    if (m_kept.db && present && m_kept.path == path && m_kept.key == key
        && m_kept.device == static_cast<std::uint64_t>(file.st_dev)
        && m_kept.inode == static_cast<std::uint64_t>(file.st_ino)) {
        wipe(key);
        return m_kept.db.get();
    }
    dropKeptConnection();
    std::string keyed = key;
    Connection db = openKeyed(path, key);
    if (!db || ::stat(path.c_str(), &file) != 0) {
        wipe(keyed);
        return nullptr;
    }
    m_kept.db = std::move(db);
    m_kept.path = std::move(path);
    m_kept.device = static_cast<std::uint64_t>(file.st_dev);
    m_kept.inode = static_cast<std::uint64_t>(file.st_ino);
    m_kept.key = std::move(keyed);
    return m_kept.db.get();
}

template <typename Work>
auto Database::onKeptConnection(Work&& work)
{
    using Result = decltype(work(static_cast<sqlite3*>(nullptr), std::declval<int&>()));
    std::unique_lock lock(m_lock);
    waitForBatch(lock);
    const bool reused = static_cast<bool>(m_kept.db);
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = keptConnection();
        if (db == nullptr) {
            if (m_batch.state == Batch::State::Open && m_batch.began) {
                m_batch.lost = true;
            }
            return Result();
        }
        const bool batched = inOpenBatch(db);
        int failure = SQLITE_OK;
        Result result = work(db, failure);
        if (batched) {
            inOpenBatch(db); // SQLite may have rolled it all back on an I/O error
        } else if (!sqlite3_get_autocommit(db)) {
            rollback(db); // never leave a transaction open on a shared connection
        }
        if (result || !fileChanged(failure)) {
            return result;
        }
        dropKeptConnection();
        if (!reused) {
            return result; // a fresh connection failed: another one would too
        }
    }
    return Result();
}

Database::Connection Database::openDBAndStartTransaction() const
{
    Connection db = openDB();
    if (!db || sqlite3_exec(db.get(), "BEGIN;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return Connection();
    }
    return db;
}

bool Database::commitTransactionAndCloseDB(Connection connection)
{
    if (!connection) {
        return false;
    }
    if (sqlite3_exec(connection.get(), "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        rollback(connection.get());
        return false; // released (and rolled back) by the destructor
    }
    return closeDB(std::move(connection));
}

bool Database::closeDB(Connection connection)
{
    if (!connection) {
        return false;
    }
    sqlite3* raw = connection.release();
    if (sqlite3_close(raw) == SQLITE_OK) {
        return true;
    }
    sqlite3_close_v2(raw);
    return false;
}

// --- Statements ---

bool Database::execQuery(const std::string& sql)
{
    if (!m_enabled || hasNul(sql)) {
        return false;
    }
    return onKeptConnection([&sql](sqlite3* db, int& failure) {
        return inTransaction(db, failure, [&sql](sqlite3* db) { return runScript(db, sql); });
    });
}

bool Database::execQuery(const std::string& sql, const VariantVector& parameters)
{
    if (!m_enabled || hasNul(sql)) {
        return false;
    }
    return onKeptConnection([&](sqlite3* db, int& failure) {
        return inTransaction(db, failure, [&](sqlite3* db) { return runBound(db, sql, parameters); });
    });
}

bool Database::execQueries(const std::vector<BoundStatement>& statements)
{
    if (!m_enabled) {
        return false;
    }
    for (const BoundStatement& statement : statements) {
        if (hasNul(statement.sql)) {
            return false;
        }
    }
    return onKeptConnection([&](sqlite3* db, int& failure) {
        return inTransaction(db, failure, [&](sqlite3* db) {
            for (const BoundStatement& statement : statements) {
                if (!runBound(db, statement.sql, statement.parameters)) {
                    return false;
                }
            }
            return true;
        });
    });
}

std::vector<bool> Database::execGroups(const std::vector<StatementGroup>& groups)
{
    std::vector<bool> ran(groups.size(), false);
    if (!m_enabled || groups.empty()) {
        return ran;
    }
    const bool committed = onKeptConnection([&](sqlite3* db, int& failure) {
        std::fill(ran.begin(), ran.end(), false);
        return inTransaction(db, failure, [&](sqlite3* db) {
            for (std::size_t i = 0; i < groups.size(); ++i) {
                if (sqlite3_exec(db, "SAVEPOINT grp;", nullptr, nullptr, nullptr) != SQLITE_OK) {
                    return false;
                }
                bool ok = true;
                for (const BoundStatement& statement : groups[i]) {
                    if (hasNul(statement.sql) || !runBound(db, statement.sql, statement.parameters)) {
                        ok = false;
                        break;
                    }
                }
                if (!ok && sqlite3_exec(db, "ROLLBACK TO grp;", nullptr, nullptr, nullptr) != SQLITE_OK) {
                    return false; // the transaction itself is gone
                }
                if (sqlite3_exec(db, "RELEASE grp;", nullptr, nullptr, nullptr) != SQLITE_OK) {
                    return false;
                }
                ran[i] = ok;
            }
            return true;
        });
    });
    if (!committed) {
        std::fill(ran.begin(), ran.end(), false);
    }
    return ran;
}

void Database::execGroupsBackground(std::vector<StatementGroup> groups, std::function<void(std::vector<bool>)> done)
{
    auto ran = std::make_shared<std::vector<bool>>();
    runBackground([this, groups = std::move(groups), ran] { *ran = execGroups(groups); },
        done ? std::function<void()>([ran, done = std::move(done)] { done(std::move(*ran)); }) : nullptr);
}

void Database::runBackground(std::function<void()> work, std::function<void()> done)
{
    queueBackground(std::move(work), std::move(done), false);
}

void Database::waitForBatch(std::unique_lock<std::mutex>& lock)
{
    const std::thread::id self = std::this_thread::get_id();
    m_batchEnded.wait(lock, [this, self] {
        return m_batch.state == Batch::State::None || (m_batch.state == Batch::State::Open && m_batch.thread == self);
    });
}

bool Database::inOpenBatch(sqlite3* db)
{
    if (m_batch.state != Batch::State::Open || !m_batch.began || m_batch.lost) {
        return false;
    }
    if (m_batch.generation != m_keptGeneration || sqlite3_get_autocommit(db)) {
        m_batch.lost = true; // what it wrote so far is gone: the rest runs as usual
        return false;
    }
    return true;
}

void Database::writeBatch(const std::function<void()>& work, std::function<void(bool)> done)
{
    auto answer = [done = std::move(done)](const std::shared_ptr<bool>& committed) {
        return done ? std::function<void()>([done, committed] { done(*committed); }) : std::function<void()>();
    };
    {
        std::unique_lock lock(m_lock);
        if (m_batch.state == Batch::State::Open && m_batch.thread == std::this_thread::get_id()) {
            // Inside another batch's work: part of it, answered after its commit.
            const std::shared_ptr<bool> committed = m_batch.committed;
            lock.unlock();
            if (work) {
                work();
            }
            queueBackground([] { }, answer(committed), false);
            return;
        }
    }
    // A queued write waiting for the batch would keep its commit from the
    // writer thread for ever: they run first.
    waitBackground();
    std::uint64_t serial = 0;
    std::shared_ptr<bool> committed = std::make_shared<bool>(true);
    {
        std::unique_lock lock(m_lock);
        waitForBatch(lock);
        serial = ++m_batchSerial;
        m_batch = Batch();
        m_batch.state = Batch::State::Open;
        m_batch.serial = serial;
        m_batch.thread = std::this_thread::get_id();
        m_batch.committed = committed;
        // Off, or a connection that cannot begin: every write runs on its own.
        if (m_enabled) {
            if (sqlite3* db = keptConnection(); db && sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK) {
                m_batch.began = true;
                m_batch.generation = m_keptGeneration;
            }
        }
    }
    if (work) {
        work();
    }
    {
        std::lock_guard lock(m_lock);
        if (m_batch.serial == serial && m_batch.state == Batch::State::Open) {
            m_batch.state = Batch::State::Committing;
        }
    }
    queueBackground([this, serial] { endBatch(serial); }, answer(committed), true);
}

bool Database::endBatch(std::uint64_t serial)
{
    std::unique_lock lock(m_lock);
    if (m_batch.serial != serial || m_batch.state == Batch::State::None) {
        return true; // settled before
    }
    bool ok = !m_batch.lost;
    if (m_batch.began) {
        sqlite3* db = m_kept.db.get();
        if (db == nullptr || m_batch.generation != m_keptGeneration || sqlite3_get_autocommit(db)) {
            ok = false;
        } else if (sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
            rollback(db);
            ok = false;
        }
    }
    *m_batch.committed = ok;
    m_batch = Batch();
    lock.unlock();
    m_batchEnded.notify_all();
    return ok;
}

void Database::settleOwnBatch()
{
    std::uint64_t serial = 0;
    {
        std::lock_guard lock(m_lock);
        if (m_batch.state != Batch::State::Open || m_batch.thread != std::this_thread::get_id()) {
            return;
        }
        serial = m_batch.serial;
    }
    endBatch(serial);
}

void Database::queueBackground(std::function<void()> work, std::function<void()> done, bool first)
{
    engine::Director::MainThreadPost post = engine::Director::getInstance()->mainThreadPost();
    // The game waits on the work as on a transfer, until its answer has run:
    // a host that steps faster than the clock keeps to the clock meanwhile.
    auto wait = std::make_shared<net::NetWaitCounter::Hold>(net::NetWaitCounter::Kind::Transfer);
    auto job = [work = std::move(work), done = std::move(done), post = std::move(post), wait]() mutable {
        work();
        // Handed over whole: what the callback holds is released on the main thread.
        if (std::function<void()> callback = std::exchange(done, nullptr)) {
            post([callback = std::move(callback), wait = std::move(wait)]() {
                callback();
                wait->release();
            });
        }
    };
    wait.reset();
    std::unique_lock lock(m_writerLock);
    if (!m_writer.joinable()) {
        try {
            m_writer = std::thread([this] { writerLoop(); });
        } catch (const std::system_error&) {
            lock.unlock();
            std::fprintf(stderr, "[Database] writer thread not started; writing here\n");
            job();
            return;
        }
    }
    if (first) {
        m_writes.push_front(std::move(job));
    } else {
        m_writes.push_back(std::move(job));
    }
    lock.unlock();
    m_writerWake.notify_one();
}

void Database::waitBackground()
{
    settleOwnBatch();
    std::unique_lock lock(m_writerLock);
    m_writerIdle.wait(lock, [this] { return m_writes.empty() && !m_writing; });
}

void Database::writerLoop()
{
    std::unique_lock lock(m_writerLock);
    while (true) {
        m_writerWake.wait(lock, [this] { return !m_writes.empty() || m_writerStop; });
        if (m_writes.empty()) {
            return;
        }
        std::function<void()> job = std::move(m_writes.front());
        m_writes.pop_front();
        m_writing = true;
        lock.unlock();
        job();
        lock.lock();
        m_writing = false;
        if (m_writes.empty()) {
            m_writerIdle.notify_all();
        }
    }
}

Database::Rows Database::selectQuery(const std::string& sql)
{
    return trySelectQuery(sql).value_or(Rows());
}

Database::Rows Database::selectQuery(const std::string& sql, const VariantVector& parameters)
{
    return trySelectQuery(sql, parameters).value_or(Rows());
}

std::optional<Database::Rows> Database::trySelectQuery(const std::string& sql, const VariantVector& parameters)
{
    if (!m_enabled || hasNul(sql)) {
        return std::nullopt;
    }
    return onKeptConnection([&](sqlite3* db, int& failure) -> std::optional<Rows> {
        Statement statement;
        const char* pos = sql.data();
        if (parameters.empty()) {
            // Only the first statement of the text is prepared and run; a
            // "?" left without a value fails.
            if (!prepareNext(db, pos, pos + sql.size(), statement) || !statement
                || !bindAll(statement.get(), parameters)) {
                failed(db, failure);
                return std::nullopt;
            }
        } else if (!prepareBound(db, sql, parameters, statement)) {
            failed(db, failure);
            return std::nullopt;
        }
        std::optional<Rows> rows = readRows(statement.get());
        if (!rows) {
            failed(db, failure);
        }
        return rows;
    });
}

bool Database::isExistsTable(const std::string& tableName)
{
    auto rows = trySelectQuery(
        "select count(*) as cnt from sqlite_master where type = 'table' and name = ?", { Variant(tableName) });
    if (!rows || rows->empty()) {
        return false;
    }
    auto cnt = rows->front().find("cnt");
    return cnt != rows->front().end() && cnt->second.getInt() > 0;
}

std::string Database::escapeString(const std::string& text)
{
    return Str::strReplace(text, "'", "''");
}

bool Database::deleteTable(const std::string& /*tableName*/)
{
    return true;
}

// --- Table versions ---

bool Database::createUpdateCheckTable()
{
    if (!m_enabled) {
        return false;
    }
    if (isExistsTable(kUpdateCheckTable)) {
        return true;
    }
    return execQuery(kCreateUpdateCheckSql);
}

std::map<std::string, Database::UpdateCheckStruct> Database::getUpdateCheck()
{
    std::map<std::string, UpdateCheckStruct> result;
    for (const VariantMap& row : selectQuery("select *  from update_check")) {
        UpdateCheckStruct entry = updateCheckOf(row);
        std::string name = entry.table_name;
        result.insert_or_assign(std::move(name), std::move(entry));
    }
    return result;
}

Database::UpdateCheckStruct Database::getUpdateCheck(const std::string& tableName)
{
    if (!m_enabled) {
        return UpdateCheckStruct();
    }
    Rows rows = selectQuery("select * from update_check where table_name = ?", { Variant(tableName) });
    return rows.empty() ? UpdateCheckStruct() : updateCheckOf(rows.front());
}

Database::BoundStatement Database::newUpdateCheckStatement(
    const std::string& tableName, const std::string& updateKey, const std::string& resetKey)
{
    return { "insert or replace into update_check"
             " (table_name, update_key, reset_key, recreate_flg, reset_flg) values (?, ?, ?, 1, 1)",
        { Variant(tableName), Variant(updateKey), Variant(resetKey) } };
}

bool Database::setNewUpdateCheck(const std::string& tableName, const std::string& updateKey, const std::string& resetKey)
{
    const BoundStatement statement = newUpdateCheckStatement(tableName, updateKey, resetKey);
    return execQuery(statement.sql, statement.parameters);
}

bool Database::resetUpdateCheckResetFlg(const std::string& tableName)
{
    return execQuery("update update_check set reset_flg = 0 where table_name = ?", { Variant(tableName) });
}

bool Database::deleteUpdateCheckAll()
{
    return execQuery("delete from update_check");
}

bool Database::createInit()
{
    Recreation recreation = recreateFlaggedTables();
    if (recreation.announce) {
        emitListener(kCreateTableEvent, recreation.tables);
    }
    return recreation.ok;
}

void Database::createInitBackground(std::function<void(bool)> done)
{
    auto recreation = std::make_shared<Recreation>();
    runBackground([this, recreation] { *recreation = recreateFlaggedTables(); },
        [recreation, done = std::move(done)] {
            // The listeners are the database's of now: a switch waited for
            // this job, a destroyed database has none.
            if (Database* database = getInstance(); database && recreation->announce) {
                database->emitListener(Database::kCreateTableEvent, recreation->tables);
            }
            if (done) {
                done(recreation->ok);
            }
        });
}

Database::Recreation Database::recreateFlaggedTables()
{
    if (!m_enabled) {
        return {};
    }
    std::optional<Rows> rows = trySelectQuery("select *  from update_check");
    bool ok = rows.has_value();

    // Table name order, as getUpdateCheck() gives it.
    std::map<std::string, UpdateCheckStruct> flagged;
    if (rows) {
        for (const VariantMap& row : *rows) {
            UpdateCheckStruct entry = updateCheckOf(row);
            if (entry.recreate_flg) {
                std::string name = entry.table_name;
                flagged.insert_or_assign(std::move(name), std::move(entry));
            }
        }
    }

    VariantMap payload;
    if (ok && !flagged.empty()) {
        const std::string dir
            = engine::FileUtils::getInstance()->getWritablePath() + std::string(kClientDatabaseDir) + "/";
        std::vector<std::pair<std::string, std::string>> scripts;
        scripts.reserve(flagged.size());
        for (const auto& [name, entry] : flagged) {
            if (!Connect::isSafeRelativePath(name)) {
                // The name comes from the database and becomes a path: one
                // reaching outside the folder would run a file of anyone's
                // choosing. Its table stays flagged and is not announced.
                std::fprintf(stderr, "[Database] table name unfit for a file name skipped\n");
                continue;
            }
            std::string sql;
            if (readSqlFile(dir + name + ".sql", sql) == SqlFile::Unreadable) {
                ok = false; // its table would be taken as re-created
                break;
            }
            scripts.emplace_back(name, std::move(sql));
        }
        // One transaction: the whole re-creation commits or none of it; each
        // file runs as a script of its own, so one that ends inside a
        // comment or a string cannot swallow the next table's statements.
        if (ok) {
            ok = onKeptConnection([&scripts](sqlite3* db, int& failure) {
                return inTransaction(db, failure, [&scripts](sqlite3* db) {
                    for (const auto& [name, sql] : scripts) {
                        if (!runBound(db, "update update_check set recreate_flg = 0 where table_name = ?",
                                { Variant(name) })
                            || !runScript(db, sql)) {
                            return false;
                        }
                    }
                    return true;
                });
            });
        }
        if (ok) {
            for (const auto& script : scripts) {
                payload.insert_or_assign(script.first, Variant(true));
            }
        }
    }
    return { true, ok, std::move(payload) };
}

bool Database::resetDataBase(int avatarId)
{
    waitBackground(); // with a batch of this thread's settled
    {
        std::lock_guard lock(m_lock);
        dropKeptConnection();
    }
    // Through the local file store (File): the SQL folder, then the
    // database's journals and the file (not on the store's list, so a file).
    File::dropDirAll(kClientDatabaseDir);
    const std::string name = "DB_" + std::to_string(avatarId) + ".db";
    for (std::string_view suffix : kJournalSuffixes) {
        File::dropFile(name + std::string(suffix), true);
    }
    return File::dropFile(name, true);
}

int Database::removeOtherAvatarsFiles(int keptAvatarId)
{
    auto* files = engine::FileUtils::getInstance();
    const std::string folder = files->getWritablePath() + "sysFiles/";
    const std::string kept = keptAvatarId == 0 ? std::string() : "DB_" + std::to_string(keptAvatarId) + ".db";
    std::vector<std::string> databases;
    std::vector<std::string> journals;
    for (const std::string& path : files->listFiles(folder)) {
        const std::string name = path.substr(folder.size());
        const std::size_t end = name.find(".db");
        const bool ofAnAvatar = name.starts_with("DB_") && end != std::string::npos && end > 3
            && std::all_of(name.begin() + 3, name.begin() + static_cast<std::ptrdiff_t>(end),
                [](char c) { return c >= '0' && c <= '9'; });
        if (!ofAnAvatar || name.substr(0, end + 3) == kept) {
            continue;
        }
        const std::string suffix = name.substr(end + 3);
        if (suffix.empty()) {
            databases.push_back(path);
        } else if (std::find(std::begin(kJournalSuffixes), std::end(kJournalSuffixes), suffix)
            != std::end(kJournalSuffixes)) {
            journals.push_back(path); // a journal whose database went before goes too
        }
    }
    for (const std::string& journal : journals) {
        files->removeFile(journal);
    }
    int removed = 0;
    for (const std::string& database : databases) {
        removed += files->removeFile(database) ? 1 : 0;
    }
    return removed;
}
