// The local database: its switch and events, statements, transactions, rows,
// table versions, re-creation and reset, and the connection it keeps.

#include "support/DatabaseTestEnv.h"

#include "data/Database.h"

#include "settings/Settings.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <dirent.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

using support::DatabaseEventRecorder;
using support::runSqlcipher;

// Test fixture on top of the shared database environment. A test calls Database::createInstance to
// choose an avatar, keeps the returned pointer across later switches because the singleton is
// reused, and checks results through queries, recorded events or the files under writable(). The
// two helpers give the place where createInit looks for a table's SQL and the list of tables in
// the current file.
class DatabaseTest : public support::DatabaseTestEnv {
protected:
    // The table name goes into the path as it is, so a test can also put a directory there.
    // createInit finds the text only if it is written here before the call.
    std::string sqlPath(const std::string& table) const { return writable() + "client_database/" + table + ".sql"; }

    // Reads SQLite's own catalogue. Each row maps column name to value, and the order by makes the
    // result comparable with a fixed list.
    static std::vector<std::string> tableNames(Database* database)
    {
        std::vector<std::string> names;
        for (const VariantMap& row : database->selectQuery("select name from sqlite_master where type = 'table' order by name")) {
            names.push_back(row.at("name").getString());
        }
        return names;
    }
};

// Counts the entries of /proc/self/fd. The count includes "." and ".." and the descriptor that
// opendir itself holds, so a single result means little; only the difference between two calls
// does. It is 0 if the folder cannot be opened.
std::size_t openFileDescriptors()
{
    std::size_t count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir) != nullptr) {
            ++count;
        }
        closedir(dir);
    }
    return count;
}

// --- The switch ---

TEST_F(DatabaseTest, NoSingletonBeforeCreateInstanceAndAfterDelInstance)
{
    // getInstance only looks the singleton up. If it created one, this first check and the last
    // one would both fail.
    EXPECT_EQ(Database::getInstance(), nullptr);
    Database* database = Database::createInstance(5);
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(Database::getInstance(), database);
    Database::delInstance();
    EXPECT_EQ(Database::getInstance(), nullptr);
}

// Zero still creates the singleton but answers null, so a caller that wants the object while it is
// off has to ask getInstance for it. With no avatar chosen, both file names stay empty.
TEST_F(DatabaseTest, CreateInstanceWithZeroAnswersNullAndLeavesTheSingletonOff)
{
    EXPECT_EQ(Database::createInstance(0), nullptr);
    Database* database = Database::getInstance();
    ASSERT_NE(database, nullptr);
    EXPECT_FALSE(database->isEnabled());
    EXPECT_EQ(database->getFileName(), "");
    EXPECT_EQ(database->getFilePath(), "");
}

// Each operation has its own way to say no: false, an empty result, an empty optional or a default
// struct. None of them may create a file, which the empty sysFiles folder shows at the end.
TEST_F(DatabaseTest, EveryOperationDoesNothingWhileOff)
{
    Database::createInstance(0);
    Database* database = Database::getInstance();
    // Events are matched by their exact text, so the names here must be spelled as the database
    // posts them. With another spelling the recorder would stay empty and the check on it would
    // prove nothing.
    DatabaseEventRecorder recorder(database, { "createTable", "chabgeDatabase" });

    EXPECT_FALSE(database->openDB());
    EXPECT_FALSE(database->openDBAndStartTransaction());
    EXPECT_FALSE(database->execQuery("create table t(a)"));
    // The empty braces choose the overload with bound parameters, so this is a different path from
    // the line before.
    EXPECT_FALSE(database->execQuery("create table t(a)", {}));
    EXPECT_TRUE(database->selectQuery("select 1 as one").empty());
    EXPECT_FALSE(database->trySelectQuery("select 1 as one").has_value());
    EXPECT_FALSE(database->isExistsTable("update_check"));
    EXPECT_FALSE(database->createUpdateCheckTable());
    EXPECT_TRUE(database->getUpdateCheck().empty());
    // For a single table the negative answer is a default-constructed struct, the same as for a
    // name that has no row.
    EXPECT_EQ(database->getUpdateCheck("user_equip"), Database::UpdateCheckStruct());
    EXPECT_FALSE(database->setNewUpdateCheck("user_equip", "k", "r"));
    EXPECT_FALSE(database->resetUpdateCheckResetFlg("user_equip"));
    EXPECT_FALSE(database->deleteUpdateCheckAll());
    EXPECT_FALSE(database->createInit());
    EXPECT_TRUE(recorder.events().empty()); // createInit posts nothing while off
    // Nothing was written anywhere.
    EXPECT_TRUE(std::filesystem::is_empty(writable() + "sysFiles"));
}

TEST_F(DatabaseTest, CreateInstancePointsAtTheAvatarsFileAndAnnouncesItBeforeSwitchingOn)
{
    // The singleton has to exist before the announcement so that a recorder can be attached to it;
    // createInstance(0) gives one without posting the event.
    Database::createInstance(0);
    Database* database = Database::getInstance();
    std::vector<std::string> seen;
    // This handler runs inside createInstance(12345). What it collects fixes the order of steps:
    // the file name is already the new one, but the switch is still off and a select gives 0 rows.
    DatabaseEventRecorder recorder(database, { "chabgeDatabase" }, [&](const std::string&, const VariantMap&) {
        // Still off while the event is handled.
        seen.push_back(database->isEnabled() ? "on" : "off");
        seen.push_back(std::to_string(database->selectQuery("select 1 as one").size()));
        seen.push_back(database->getFileName());
    });

    // The same pointer comes back, so pointers taken while the database was off stay valid after
    // it is switched on.
    EXPECT_EQ(Database::createInstance(12345), database);
    ASSERT_EQ(recorder.events().size(), 1u);
    EXPECT_EQ(recorder.events()[0].second, (VariantMap { { "db_avatar_id", 12345 } }));
    EXPECT_EQ(seen, (std::vector<std::string> { "off", "0", "sysFiles/DB_12345.db" }));
    EXPECT_TRUE(database->isEnabled());
    EXPECT_EQ(database->getFileName(), "sysFiles/DB_12345.db");
    EXPECT_EQ(database->getFilePath(), writable() + "sysFiles/DB_12345.db");

    // Switching off posts nothing and keeps the singleton.
    EXPECT_EQ(Database::createInstance(0), nullptr);
    // The count of events stays at 1 below: only choosing an avatar is announced, not switching
    // off.
    EXPECT_EQ(Database::getInstance(), database);
    EXPECT_FALSE(database->isEnabled());
    EXPECT_EQ(recorder.events().size(), 1u);
}

// The listener calls createInstance(0) from within createInstance(7). The outer call must look at
// the state again after posting the event; if it simply switched on, it would undo the listener's
// decision.
TEST_F(DatabaseTest, AListenerThatSwitchesTheDatabaseOffWhileAnnouncedKeepsItOff)
{
    Database::createInstance(0);
    Database* database = Database::getInstance();
    DatabaseEventRecorder recorder(
        database, { "chabgeDatabase" }, [](const std::string&, const VariantMap&) { Database::createInstance(0); });
    EXPECT_EQ(Database::createInstance(7), nullptr);
    EXPECT_FALSE(database->isEnabled());
}

// Here the object is destroyed while its own createInstance call is still running. After the event
// the outer call may not touch the old object and has to answer null instead of a dangling
// pointer.
TEST_F(DatabaseTest, AListenerThatDestroysTheDatabaseWhileAnnouncedLeavesNone)
{
    Database::createInstance(0);
    Database* database = Database::getInstance();
    // Allocated by hand so that the recorder outlives the database and is deleted at a chosen
    // point, after the singleton is gone.
    auto* recorder = new DatabaseEventRecorder(
        database, { "chabgeDatabase" }, [](const std::string&, const VariantMap&) { Database::delInstance(); });
    EXPECT_EQ(Database::createInstance(7), nullptr);
    EXPECT_EQ(Database::getInstance(), nullptr);
    delete recorder; // its listener was reset when the database went
}

TEST_F(DatabaseTest, SwitchingAvatarsSwitchesFiles)
{
    // The pointer is used through all three switches; only the file behind it changes.
    Database* database = Database::createInstance(1);
    ASSERT_TRUE(database->execQuery("create table only_one(a)"));
    Database::createInstance(2);
    // A lookup is the only operation run on avatar 2, and yet DB_2.db is expected to exist below,
    // so a mere question is enough to create the file.
    EXPECT_FALSE(database->isExistsTable("only_one"));
    Database::createInstance(1);
    EXPECT_TRUE(database->isExistsTable("only_one"));
    EXPECT_TRUE(std::filesystem::exists(writable() + "sysFiles/DB_1.db"));
    EXPECT_TRUE(std::filesystem::exists(writable() + "sysFiles/DB_2.db"));
}

// --- Statements and transactions ---

TEST_F(DatabaseTest, ExecQueryRunsEveryStatementInOneTransaction)
{
    Database* database = Database::createInstance(3);
    // Without bound parameters one text may hold several statements. Compare the bound form, which
    // takes just one.
    EXPECT_TRUE(database->execQuery("create table t(a integer); insert into t values (1); insert into t values (2);"));
    EXPECT_EQ(database->selectQuery("select a from t order by a"),
        (Database::Rows { { { "a", 1 } }, { { "a", 2 } } }));
}

// The first statement of each text is valid on its own, so only a rollback explains why its effect
// is missing. SQLite's transactions cover table creation as well, which is why table u disappears
// along with the failed text.
TEST_F(DatabaseTest, ExecQueryWithTwoStatementsWhereTheLatterFailsCommitsNeither)
{
    Database* database = Database::createInstance(3);
    ASSERT_TRUE(database->execQuery("create table t(a integer)"));
    EXPECT_FALSE(database->execQuery("insert into t values (1); insert into no_such_table values (2);"));
    EXPECT_TRUE(database->selectQuery("select a from t").empty());
    EXPECT_FALSE(database->execQuery("create table u(a); this is not sql;"));
    EXPECT_FALSE(database->isExistsTable("u"));
}

// A missing table is reported as a failed write; execQuery does not create it on demand.
TEST_F(DatabaseTest, WritingIntoATableThatDoesNotExistYetAnswersFalse)
{
    Database* database = Database::createInstance(3);
    EXPECT_FALSE(database->execQuery("insert or replace into simple_table values ('QDa.plist', '{}')"));
}

TEST_F(DatabaseTest, AnSqlTextWithANulByteIsRefusedWhole)
{
    Database* database = Database::createInstance(3);
    ASSERT_TRUE(database->execQuery("create table t(a)"));
    // The explicit length 40 carries the string past the inner NUL, which comes after 25
    // characters, up to and including the literal's own terminator. Without it the std::string
    // would end at the first NUL and the test would run a harmless insert.
    const std::string withNul = std::string("insert into t values (1);\0drop table t;", 40);
    // SQLite stops reading a text at a NUL, so passing it on would run the insert alone and report
    // success. The empty table below shows that not even the first statement ran.
    EXPECT_FALSE(database->execQuery(withNul));
    EXPECT_TRUE(database->isExistsTable("t"));
    EXPECT_TRUE(database->selectQuery("select a from t").empty());
    // 13 characters and one trailing NUL: the text is refused even when nothing follows the NUL.
    EXPECT_FALSE(database->trySelectQuery(std::string("select 1 as a\0", 14)).has_value());
}

TEST_F(DatabaseTest, BoundParametersKeepEveryKindAndEveryByte)
{
    Database* database = Database::createInstance(3);
    // The columns have no declared type, so SQLite applies no conversion and keeps the storage
    // class each value was bound with.
    ASSERT_TRUE(database->execQuery("create table t(n, b, i, f, d, s, z)"));
    // Seven bytes with a quote, a NUL and two bytes that are not valid UTF-8. They come back whole
    // only if the value is bound and read with its length and not as a C string.
    const std::string bytes = std::string("a'b\0c\xff\xfe", 7);
    ASSERT_TRUE(database->execQuery("insert into t values (?, ?, ?, ?, ?, ?, ?)",
        { Variant(), Variant(true), Variant(std::int32_t(-7)), Variant(1.5f), Variant(0.25), Variant(bytes),
            Variant(std::uint8_t(200)) }));
    auto rows = database->selectQuery("select * from t");
    ASSERT_EQ(rows.size(), 1u);
    const VariantMap& row = rows[0];
    // An empty Variant is stored as NULL, and a NULL column has no entry in the row. Callers must
    // check contains before at.
    EXPECT_FALSE(row.contains("n"));
    // SQLite has no boolean type, so true returns as the integer 1. The 8-bit 200 below returns as
    // a plain integer too.
    EXPECT_EQ(row.at("b"), Variant(1));
    EXPECT_EQ(row.at("i"), Variant(-7));
    EXPECT_EQ(row.at("f"), Variant(1.5f));
    // A double goes in and the equal float comes out; 0.25 is exact in both, so the comparison
    // loses nothing.
    EXPECT_EQ(row.at("d"), Variant(0.25f));
    EXPECT_EQ(row.at("s"), Variant(bytes));
    EXPECT_EQ(row.at("z"), Variant(200));
}

TEST_F(DatabaseTest, BoundStatementsRefuseMismatchedCountsContainersAndSecondStatements)
{
    Database* database = Database::createInstance(3);
    ASSERT_TRUE(database->execQuery("create table t(a)"));
    // SQLite itself treats a parameter without a value as NULL and would insert a row, so the
    // count has to be compared before the statement runs.
    EXPECT_FALSE(database->execQuery("insert into t values (?)", {}));
    EXPECT_FALSE(database->execQuery("insert into t values (?)", { Variant(1), Variant(2) }));
    // A map has no SQLite storage class, so it cannot be bound and the statement is refused.
    EXPECT_FALSE(database->execQuery("insert into t values (?)", { Variant(VariantMap { { "a", 1 } }) }));
    // Only one statement is accepted in the bound form. The check that t still exists shows that
    // the text after the semicolon was not run either.
    EXPECT_FALSE(database->execQuery("insert into t values (?); drop table t;", { Variant(1) }));
    EXPECT_TRUE(database->isExistsTable("t"));
    EXPECT_TRUE(database->selectQuery("select a from t").empty());
    EXPECT_FALSE(database->trySelectQuery("select ? as a", {}).has_value());
    // Only a real second statement is refused; a closing semicolon and a comment after it are
    // allowed.
    EXPECT_TRUE(database->execQuery("insert into t values (?); -- a comment after it", { Variant(1) }));
}

TEST_F(DatabaseTest, SeveralBoundStatementsCommitTogetherOrNotAtAll)
{
    Database* database = Database::createInstance(3);
    // The check constraint lets a statement that is well formed and correctly bound fail while it
    // runs, as 50 does below.
    ASSERT_TRUE(database->execQuery("create table t(a integer check (a < 10))"));
    ASSERT_TRUE(database->execQuery("insert into t values (1)"));
    // Each statement carries its own parameters, and the inserts see the delete before them: row 1
    // goes, rows 2 and 3 come.
    EXPECT_TRUE(database->execQueries({ { "delete from t", {} }, { "insert into t values (?), (?)", { 2, 3 } } }));
    EXPECT_EQ(database->selectQuery("select a from t order by a"),
        (Database::Rows { { { "a", 2 } }, { { "a", 3 } } }));
    // A later statement fails: the delete before it is rolled back too.
    const Database::BoundStatement nul { std::string("delete from t\0", 14), {} };
    // The three lists fail at different stages: a constraint broken while running, a missing
    // parameter, and a text with a NUL. Each starts with a valid delete, so a count of 2
    // afterwards means the delete was undone.
    for (const std::vector<Database::BoundStatement>& failing : std::vector<std::vector<Database::BoundStatement>> {
             { { "delete from t", {} }, { "insert into t values (?)", { 50 } } },
             { { "delete from t", {} }, { "insert into t values (?)", {} } },
             { { "delete from t", {} }, nul } }) {
        EXPECT_FALSE(database->execQueries(failing));
        EXPECT_EQ(database->selectQuery("select a from t").size(), 2u);
    }
    // A list of statements follows the switch like every single operation above and answers false.
    Database::createInstance(0);
    EXPECT_FALSE(database->execQueries({ { "delete from t", {} } }));
}

// --- Rows ---

TEST_F(DatabaseTest, SelectQueryRowsAsTheyAreStored)
{
    Database* database = Database::createInstance(3);
    // One column for each of SQLite's storage classes: integer, real, text, null and blob.
    ASSERT_TRUE(database->execQuery("create table t(i integer, r real, s text, n, b blob);"
                                    "insert into t values (42, 0.1, 'text', null, x'0102');"));
    auto rows = database->selectQuery("select * from t");
    ASSERT_EQ(rows.size(), 1u);
    // NULL and blob columns add no entry; a REAL 0.1 is the float nearest 0.1.
    EXPECT_EQ(rows[0], (VariantMap { { "i", 42 }, { "r", 0.1f }, { "s", "text" } }));
    // The kind is checked apart from the value, so a REAL column has to come back as a float.
    EXPECT_TRUE(rows[0].at("r").isFloat());
}

TEST_F(DatabaseTest, LargeIntegersAndHugeRealsAreNotCut)
{
    Database* database = Database::createInstance(3);
    auto rows = database->selectQuery("select 3000000000 as big, -2147483648 as low, 1e300 as huge");
    ASSERT_EQ(rows.size(), 1u);
    // 3000000000 is above the 32-bit maximum of 2147483647, so it comes back as a double, which
    // holds it exactly, and not as a wrapped integer.
    EXPECT_EQ(rows[0].at("big"), Variant(3000000000.0));
    // The smallest 32-bit value still fits and stays an integer. It is written as a subtraction
    // because 2147483648 without its sign does not fit an int.
    EXPECT_EQ(rows[0].at("low"), Variant(std::int32_t(-2147483647 - 1)));
    // A float ends near 3.4e38, so 1e300 must stay a double or it would turn into infinity.
    EXPECT_EQ(rows[0].at("huge"), Variant(1e300));
}

TEST_F(DatabaseTest, SelectQueryReadsRowsOfMoreThan127Columns)
{
    Database* database = Database::createInstance(3);
    std::string sql = "select ";
    for (int i = 0; i < 200; ++i) {
        // Builds "0 as c0, 1 as c1" and so on up to c199; only the first column goes without a
        // comma. A column index kept in a signed 8-bit type would break after 127.
        sql += (i ? ", " : "") + std::to_string(i) + " as c" + std::to_string(i);
    }
    auto rows = database->selectQuery(sql);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].size(), 200u);
    EXPECT_EQ(rows[0].at("c199"), Variant(199));
}

// selectQuery gives the same empty result for a failure and for no rows. trySelectQuery separates
// them: an empty optional for a text that cannot be prepared or is empty, and an empty Rows for a
// valid select that matches nothing.
TEST_F(DatabaseTest, ASelectThatCannotBePreparedGivesNothing)
{
    Database* database = Database::createInstance(3);
    EXPECT_TRUE(database->selectQuery("select * from missing").empty());
    EXPECT_FALSE(database->trySelectQuery("select * from missing").has_value());
    EXPECT_FALSE(database->trySelectQuery("").has_value());
    EXPECT_EQ(database->trySelectQuery("select 1 as a where 0"), Database::Rows());
}

TEST_F(DatabaseTest, IsExistsTable)
{
    Database* database = Database::createInstance(3);
    EXPECT_FALSE(database->isExistsTable("t"));
    ASSERT_TRUE(database->execQuery("create table t(a); create view v as select 1;"));
    EXPECT_TRUE(database->isExistsTable("t"));
    EXPECT_FALSE(database->isExistsTable("v")); // a view is no table
    // The name is compared as a plain value. Pasted unescaped into the query, the quote would end
    // the literal and the condition '1'='1' would make the answer true.
    EXPECT_FALSE(database->isExistsTable("t' or '1'='1"));
}

// Needs no instance. Each quote is doubled without regard to its neighbours, so an already escaped
// text is escaped again: two quotes become four. Apply it exactly once to a value.
TEST_F(DatabaseTest, EscapeStringDoublesQuotes)
{
    EXPECT_EQ(Database::escapeString("it's 'quoted'"), "it''s ''quoted''");
    EXPECT_EQ(Database::escapeString(""), "");
    EXPECT_EQ(Database::escapeString("''"), "''''");
}

// True does not mean that the table is gone: t still exists afterwards. Callers cannot use this
// method to free a name or to empty a table.
TEST_F(DatabaseTest, DeleteTableDoesNothingAndAnswersTrue)
{
    Database* database = Database::createInstance(3);
    ASSERT_TRUE(database->execQuery("create table t(a)"));
    EXPECT_TRUE(database->deleteTable("t"));
    EXPECT_TRUE(database->isExistsTable("t"));
}

// --- Table versions ---

TEST_F(DatabaseTest, CreateUpdateCheckTableCreatesItOnce)
{
    Database* database = Database::createInstance(3);
    EXPECT_TRUE(database->createUpdateCheckTable());
    EXPECT_TRUE(database->isExistsTable("update_check"));
    // The row is there to show that the second createUpdateCheckTable keeps what the table holds
    // instead of making it anew.
    ASSERT_TRUE(database->setNewUpdateCheck("a", "k", "r"));
    EXPECT_TRUE(database->createUpdateCheckTable());
    EXPECT_EQ(database->getUpdateCheck().size(), 1u);
    EXPECT_EQ(tableNames(database), (std::vector<std::string> { "update_check" }));
}

TEST_F(DatabaseTest, CreateUpdateCheckTableAnswersFalseWhenTheFileCannotBeOpened)
{
    // SQLite creates a missing file but not a missing folder, so with sysFiles gone the open has
    // to fail.
    std::filesystem::remove_all(writable() + "sysFiles");
    Database* database = Database::createInstance(3);
    EXPECT_FALSE(database->createUpdateCheckTable());
}

TEST_F(DatabaseTest, SetNewUpdateCheckThenGetUpdateCheck)
{
    Database* database = Database::createInstance(3);
    ASSERT_TRUE(database->createUpdateCheckTable());
    // A new entry starts with both flags set: recreate_flg asks createInit to run the table's SQL,
    // and reset_flg stays for the module that owns the table.
    EXPECT_TRUE(database->setNewUpdateCheck("user_equip", "k2", "r1"));
    EXPECT_EQ(database->getUpdateCheck("user_equip"),
        (Database::UpdateCheckStruct { "user_equip", "k2", true, true, "r1" }));
    EXPECT_EQ(database->getUpdateCheck("user_item"), Database::UpdateCheckStruct());

    // Replaced, not added.
    EXPECT_TRUE(database->setNewUpdateCheck("user_equip", "k3", "r2"));
    // The table name identifies the row, so writing it again replaces both keys and leaves one
    // row.
    EXPECT_EQ(database->getUpdateCheck().size(), 1u);
    EXPECT_EQ(database->getUpdateCheck("user_equip").update_key, "k3");

    // Clears reset_flg alone. The struct below still has recreate_flg true and the keys of the
    // last write.
    EXPECT_TRUE(database->resetUpdateCheckResetFlg("user_equip"));
    EXPECT_EQ(database->getUpdateCheck("user_equip"),
        (Database::UpdateCheckStruct { "user_equip", "k3", true, false, "r2" }));
}

TEST_F(DatabaseTest, SetNewUpdateCheckAnswersFalseWhenTheRowCannotBeWritten)
{
    // setNewUpdateCheck does not create its table, so createUpdateCheckTable has to run first.
    Database* database = Database::createInstance(3);
    // update_check does not exist yet.
    EXPECT_FALSE(database->setNewUpdateCheck("user_equip", "k2", "r1"));
}

TEST_F(DatabaseTest, TableNamesAndKeysWithQuotesAreStoredAndMatchedUnchanged)
{
    Database* database = Database::createInstance(3);
    ASSERT_TRUE(database->createUpdateCheckTable());
    // Both kinds of quotes are used, and the keys contain single and doubled ones. Escaping too
    // little would break the statement, and escaping twice would store extra quotes.
    const std::string name = "it's \"a\" table";
    ASSERT_TRUE(database->setNewUpdateCheck(name, "k'2", "r''1"));
    EXPECT_EQ(database->getUpdateCheck(name), (Database::UpdateCheckStruct { name, "k'2", true, true, "r''1" }));
    EXPECT_TRUE(database->resetUpdateCheckResetFlg(name));
    EXPECT_FALSE(database->getUpdateCheck(name).reset_flg);
    // The map is keyed by the unchanged name as well.
    EXPECT_EQ(database->getUpdateCheck().count(name), 1u);
}

TEST_F(DatabaseTest, KeysThatLookLikeNumbersStayTexts)
{
    Database* database = Database::createInstance(3);
    ASSERT_TRUE(database->createUpdateCheckTable());
    // As numbers these texts would change: "0012" would become 12, "1e5" would become 100000, " 7"
    // would lose its space, and the 23 digits would be rounded. Storing under the same name
    // replaces the row each time, so every key is read back alone.
    for (const std::string key : { "0012", "00000000000000", "12345678901234567890123", "1e5", " 7", "-0" }) {
        ASSERT_TRUE(database->setNewUpdateCheck("t", key, key));
        const auto row = database->getUpdateCheck("t");
        EXPECT_EQ(row.update_key, key);
        EXPECT_EQ(row.reset_key, key);
    }
    // The same holds for the name column: a name made of digits must still be found and returned
    // as text.
    ASSERT_TRUE(database->setNewUpdateCheck("123", "k", "r"));
    EXPECT_EQ(database->getUpdateCheck("123").table_name, "123");
}

TEST_F(DatabaseTest, GetUpdateCheckIsOrderedByTableName)
{
    Database* database = Database::createInstance(3);
    ASSERT_TRUE(database->createUpdateCheckTable());
    // Written in an order that is not alphabetical, so the sorted result cannot come from the
    // order of insertion.
    for (const char* name : { "user_item", "master_a", "user_equip" }) {
        ASSERT_TRUE(database->setNewUpdateCheck(name, "k", "r"));
    }
    std::vector<std::string> names;
    for (const auto& [name, row] : database->getUpdateCheck()) {
        EXPECT_EQ(name, row.table_name);
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string> { "master_a", "user_equip", "user_item" }));
    EXPECT_TRUE(database->deleteUpdateCheckAll());
    EXPECT_TRUE(database->getUpdateCheck().empty());
}

// --- Re-creation ---

TEST_F(DatabaseTest, CreateInitWithNoFlaggedTableRunsNothingAndPostsAnEmptyMap)
{
    Database* database = Database::createInstance(3);
    ASSERT_TRUE(database->createUpdateCheckTable());
    ASSERT_TRUE(database->setNewUpdateCheck("a", "k", "r"));
    // setNewUpdateCheck has just set recreate_flg, so it is cleared by hand here.
    ASSERT_TRUE(database->execQuery("update update_check set recreate_flg = 0"));
    // The SQL file is present all the same, to show that the flag decides and not the existence of
    // a file.
    writeText(sqlPath("a"), "create table a(x);");
    DatabaseEventRecorder recorder(database, { "createTable" });
    EXPECT_TRUE(database->createInit());
    // Having nothing to do is a success and is still announced, so listeners get exactly one event
    // with an empty map.
    ASSERT_EQ(recorder.events().size(), 1u);
    EXPECT_TRUE(recorder.events()[0].second.empty());
    EXPECT_FALSE(database->isExistsTable("a"));
}

TEST_F(DatabaseTest, CreateInitRunsTheFlaggedTablesSqlAndClearsTheirFlags)
{
    Database* database = Database::createInstance(3);
    ASSERT_TRUE(database->createUpdateCheckTable());
    // The names cover a file with several statements, a second table in the same run, a flagged
    // table without a file, and one whose flag is cleared below although its file exists.
    for (const char* name : { "user_equip", "master_item", "missing_file", "kept" }) {
        ASSERT_TRUE(database->setNewUpdateCheck(name, "k", "r"));
    }
    ASSERT_TRUE(database->execQuery("update update_check set recreate_flg = 0 where table_name = 'kept'"));
    // Starts by dropping the table, so it can run whether or not the table exists, and its last
    // statement has no semicolon, which must not lose the row for 'bow'.
    writeText(sqlPath("user_equip"),
        "DROP TABLE IF EXISTS user_equip;\nCREATE TABLE user_equip(id integer primary key, name text);\n"
        "INSERT INTO user_equip VALUES (1, 'sword');\nINSERT INTO user_equip VALUES (2, 'bow')");
    writeText(sqlPath("master_item"), "create table master_item(id); insert into master_item values (9);");
    writeText(sqlPath("kept"), "create table kept(id);");

    DatabaseEventRecorder recorder(database, { "createTable" });
    EXPECT_TRUE(database->createInit());

    EXPECT_EQ(database->selectQuery("select name from user_equip order by id"),
        (Database::Rows { { { "name", "sword" } }, { { "name", "bow" } } }));
    EXPECT_EQ(database->selectQuery("select id from master_item"), (Database::Rows { { { "id", 9 } } }));
    EXPECT_FALSE(database->isExistsTable("kept"));
    for (const auto& [name, row] : database->getUpdateCheck()) {
        EXPECT_FALSE(row.recreate_flg) << name;
        EXPECT_TRUE(row.reset_flg) << name; // the owning module clears it
    }
    ASSERT_EQ(recorder.events().size(), 1u);
    // missing_file is reported like the others and its flag is cleared: a flagged table with no
    // SQL file does not count as a failure.
    EXPECT_EQ(recorder.events()[0].second,
        (VariantMap { { "user_equip", true }, { "master_item", true }, { "missing_file", true } }));
}

TEST_F(DatabaseTest, CreateInitCommitsNothingWhenOneTablesSqlFails)
{
    Database* database = Database::createInstance(3);
    ASSERT_TRUE(database->createUpdateCheckTable());
    ASSERT_TRUE(database->setNewUpdateCheck("a_good", "k", "r"));
    ASSERT_TRUE(database->setNewUpdateCheck("b_bad", "k", "r"));
    writeText(sqlPath("a_good"), "create table a_good(x);");
    // The first statement is valid and the second fails, so b_bad needs a rollback within its own
    // text as well as for the table before it.
    writeText(sqlPath("b_bad"), "create table b_bad(x); insert into nowhere values (1);");

    DatabaseEventRecorder recorder(database, { "createTable" });
    EXPECT_FALSE(database->createInit());
    EXPECT_FALSE(database->isExistsTable("a_good"));
    EXPECT_FALSE(database->isExistsTable("b_bad"));
    // The flags are part of the same all-or-nothing step. If a_good's flag were cleared while its
    // table was rolled back, no later createInit would make the table.
    EXPECT_TRUE(database->getUpdateCheck("a_good").recreate_flg);
    EXPECT_TRUE(database->getUpdateCheck("b_bad").recreate_flg);
    // No table is announced as re-created.
    ASSERT_EQ(recorder.events().size(), 1u);
    EXPECT_TRUE(recorder.events()[0].second.empty());

    // The next createInit tries again.
    writeText(sqlPath("b_bad"), "create table b_bad(x);");
    // a_good's SQL is a bare create table, which fails if the table exists. Success here also
    // proves that the first attempt left nothing behind.
    EXPECT_TRUE(database->createInit());
    EXPECT_TRUE(database->isExistsTable("a_good"));
    EXPECT_TRUE(database->isExistsTable("b_bad"));
}

TEST_F(DatabaseTest, CreateInitFailsWhenAFlaggedFileExistsButCannotBeRead)
{
    Database* database = Database::createInstance(3);
    ASSERT_TRUE(database->createUpdateCheckTable());
    ASSERT_TRUE(database->setNewUpdateCheck("odd", "k", "r"));
    std::filesystem::create_directories(sqlPath("odd")); // a directory in the file's place
    DatabaseEventRecorder recorder(database, { "createTable" });
    // A path that exists but cannot be read is a failure, unlike a file that is simply not there.
    // The flag stays set, so a later createInit tries again.
    EXPECT_FALSE(database->createInit());
    EXPECT_TRUE(database->getUpdateCheck("odd").recreate_flg);
    ASSERT_EQ(recorder.events().size(), 1u);
    EXPECT_TRUE(recorder.events()[0].second.empty());
}

TEST_F(DatabaseTest, ATableFileEndingInsideACommentCannotSwallowTheNextTable)
{
    Database* database = Database::createInstance(3);
    ASSERT_TRUE(database->createUpdateCheckTable());
    ASSERT_TRUE(database->setNewUpdateCheck("a", "k", "r"));
    ASSERT_TRUE(database->setNewUpdateCheck("b", "k", "r"));
    // SQLite accepts a comment that runs to the end of the text. If the texts of a and b were
    // joined into one, b's create table would fall inside this comment and be skipped without an
    // error. Each text must therefore run on its own.
    writeText(sqlPath("a"), "create table a(x); /* an unterminated comment");
    writeText(sqlPath("b"), "create table b(y);");
    EXPECT_TRUE(database->createInit());
    EXPECT_TRUE(database->isExistsTable("a"));
    EXPECT_TRUE(database->isExistsTable("b"));
    EXPECT_FALSE(database->getUpdateCheck("b").recreate_flg);
}

TEST_F(DatabaseTest, CreateInitWithoutUpdateCheckAnswersFalseAndAnnouncesNothing)
{
    Database* database = Database::createInstance(3);
    DatabaseEventRecorder recorder(database, { "createTable" });
    EXPECT_FALSE(database->createInit());
    // One event is still posted, with an empty map. That differs from a database that is switched
    // off, where createInit posts none.
    ASSERT_EQ(recorder.events().size(), 1u);
    EXPECT_TRUE(recorder.events()[0].second.empty());
}

TEST_F(DatabaseTest, CreateInitRunsNoFileOutsideItsFolderWhateverTheTableName)
{
    Database* database = Database::createInstance(3);
    ASSERT_TRUE(database->createUpdateCheckTable());
    // SQL files that a table name reaching out of client_database would run.
    writeText(writable() + "outside.sql", "create table pwned(x);");
    writeText(writable() + "sysFiles/outside.sql", "create table pwned(x);");
    // Relative climbs, a climb through a subfolder, absolute paths, backslashes, an empty name and
    // a trailing slash. The name with a NUL would read as "good" if it were cut there; its length
    // 19 includes the literal's terminator. "../outside" would lead from client_database to the
    // first file written above.
    const std::vector<std::string> hostile { "../outside", "../sysFiles/outside", "..", "a/../../outside",
        writable() + "outside", "/etc/passwd", "a\\..\\..\\outside", std::string("good\0../../outside", 19), "",
        "dir/" };
    for (const std::string& name : hostile) {
        ASSERT_TRUE(database->setNewUpdateCheck(name, "k", "r")) << name;
    }
    ASSERT_TRUE(database->setNewUpdateCheck("good", "k", "r"));
    writeText(sqlPath("good"), "create table good(x);");

    DatabaseEventRecorder recorder(database, { "createTable" });
    // Names that cannot be used are passed over without failing the run, so the ordinary table
    // beside them is still created. The event then lists only "good".
    EXPECT_TRUE(database->createInit());
    EXPECT_FALSE(database->isExistsTable("pwned"));
    EXPECT_TRUE(database->isExistsTable("good"));
    ASSERT_EQ(recorder.events().size(), 1u);
    EXPECT_EQ(recorder.events()[0].second, (VariantMap { { "good", true } }));
    for (const std::string& name : hostile) {
        EXPECT_TRUE(database->getUpdateCheck(name).recreate_flg) << name; // skipped, still flagged
    }
}

// --- Reset ---

TEST_F(DatabaseTest, ResetDataBaseDeletesTheFileItsJournalAndTheDownloadedSql)
{
    Database* database = Database::createInstance(3);
    ASSERT_TRUE(database->execQuery("create table t(a)"));
    writeText(sqlPath("t"), "create table t(a);");
    // The journal must go together with its database. SQLite finds a journal by the database's
    // name and may roll it back into a new file of that name.
    writeText(writable() + "sysFiles/DB_3.db-journal", "stale");
    // Avatar 4 becomes the current one, so the reset below concerns a file that is not in use.
    Database::createInstance(4);
    ASSERT_TRUE(database->execQuery("create table other(a)"));

    EXPECT_TRUE(database->resetDataBase(3));
    EXPECT_FALSE(std::filesystem::exists(writable() + "sysFiles/DB_3.db"));
    EXPECT_FALSE(std::filesystem::exists(writable() + "sysFiles/DB_3.db-journal"));
    // The whole folder of downloaded SQL goes, not just the files of one avatar; the path holds no
    // avatar id.
    EXPECT_FALSE(std::filesystem::exists(writable() + "client_database"));
    EXPECT_TRUE(std::filesystem::exists(writable() + "sysFiles/DB_4.db"));
    // The singleton keeps its file and switch.
    EXPECT_TRUE(database->isEnabled());
    EXPECT_EQ(database->getFileName(), "sysFiles/DB_4.db");
    EXPECT_TRUE(database->isExistsTable("other"));
    EXPECT_TRUE(database->resetDataBase(99)); // nothing there: gone all the same
}

// A new account's device keeps no database of an avatar it had before:
// each goes with its journals, and a journal whose database went before
// (a kill between the two) goes too; what is no avatar's database stays.
TEST_F(DatabaseTest, TheDatabasesOfAnAccountThatIsGoneAreRemovedWithTheirJournals)
{
    const std::string folder = writable() + "sysFiles/";
    // Two databases, DB_5 and DB_12, with their companions, and a journal of avatar 7 whose
    // database is missing.
    const std::vector<std::string> gone { "DB_5.db", "DB_5.db-journal", "DB_12.db", "DB_12.db-wal", "DB_12.db-shm",
        "DB_7.db-journal" };
    // The first two belong to the avatar that is kept. The others lack a number after DB_ or do
    // not end in exactly .db or one of the journal suffixes.
    const std::vector<std::string> kept { "DB_3.db", "DB_3.db-journal", "DB_.db", "DB_x1.db", "DB_5.db.bak",
        "DB_5.dbx", "notes.db" };
    for (const auto* names : { &gone, &kept })
        for (const std::string& name : *names)
            writeText(folder + name, "x");

    // The result counts databases, not files: six files go, but only DB_5.db and DB_12.db count.
    // The lone journal of avatar 7 is removed without being counted.
    EXPECT_EQ(Database::removeOtherAvatarsFiles(3), 2);
    for (const std::string& name : gone)
        EXPECT_FALSE(std::filesystem::exists(folder + name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(folder + name)) << name;

    EXPECT_EQ(Database::removeOtherAvatarsFiles(0), 1); // none kept: avatar 3's goes too
    EXPECT_FALSE(std::filesystem::exists(folder + "DB_3.db"));
    EXPECT_FALSE(std::filesystem::exists(folder + "DB_3.db-journal"));
}

// --- The kept connection ---

class KeptConnectionTest : public DatabaseTest {
protected:
    // Avatar 3's file holds t = "mine" and is in use; avatar 9's file (same
    // key) holds t = "other"; avatar 8's file, written with another key,
    // holds t = "foreign".
    void SetUp() override
    {
        // The base SetUp comes first because the writes below need its folder and settings. The
        // order of the rest matters too: the other key is set only while avatar 8's file is
        // written and put back before avatar 3's, which is written last so that its connection is
        // the one in use.
        DatabaseTest::SetUp();
        m_key = settings::Settings::get(settings::Setting::DatabaseKey);
        writeAvatar(9, "other");
        ASSERT_TRUE(settings::Settings::set(settings::Setting::DatabaseKey, "zyxwvutsrq9"));
        writeAvatar(8, "foreign");
        ASSERT_TRUE(settings::Settings::set(settings::Setting::DatabaseKey, m_key));
        writeAvatar(3, "mine");
        // Besides checking the data, this read uses the connection once more, so that each test
        // starts with one that has already read the file.
        ASSERT_EQ(rowsOfT(), (Database::Rows { { { "a", "mine" } } }));
    }

    // Uses a plain create table, so it needs a file without t. A failed ASSERT ends only this
    // helper and not the test that called it.
    void writeAvatar(int avatarId, const std::string& text)
    {
        Database* database = Database::createInstance(avatarId);
        ASSERT_TRUE(database->execQuery("create table t(a text)"));
        ASSERT_TRUE(database->execQuery("insert into t values (?)", { Variant(text) }));
    }

    // An empty optional means that the select could not run, for instance because t is missing or
    // the file cannot be read with the current key; an empty Rows would mean that t has no rows.
    static std::optional<Database::Rows> rowsOfT()
    {
        return Database::getInstance()->trySelectQuery("select a from t");
    }

public:
    // This and the helpers below are public because the tests call them from lambdas through a
    // KeptConnectionTest reference, which C++ does not allow for protected members from a derived
    // test class.
    std::string fileOf(int avatarId) const { return writable() + "sysFiles/DB_" + std::to_string(avatarId) + ".db"; }

    // Binary mode keeps each byte as it is. A file that cannot be opened gives an empty string.
    static std::string bytesOf(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Into the same file (its inode stays): what a copy over it does.
    static void overwriteInPlace(const std::string& path, const std::string& bytes)
    {
        struct stat before { };
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        {
            // Opening with trunc empties the existing file and does not make a new one. The inner
            // scope closes the stream, so all bytes are written before the second stat.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        struct stat after { };
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        // An unchanged inode is the point of this helper: a connection that compares only the
        // inode would miss the change.
        ASSERT_EQ(before.st_ino, after.st_ino);
    }

    std::string m_key;
};

TEST_F(KeptConnectionTest, AFileChangedBehindTheConnectionIsServedAsItNowIs)
{
    // One way of changing avatar 3's file from outside, with the rows expected from the next read.
    // An empty optional stands for a new file without a table t.
    struct Case {
        const char* what;
        std::function<void(KeptConnectionTest&)> change;
        std::optional<Database::Rows> rows; // of "select a from t" afterwards
    };
    const std::vector<Case> cases {
        { "deleted", [](KeptConnectionTest& test) { std::filesystem::remove(test.fileOf(3)); }, std::nullopt },
        { "another avatar's file renamed over it",
            [](KeptConnectionTest& test) { std::filesystem::rename(test.fileOf(9), test.fileOf(3)); },
            Database::Rows { { { "a", "other" } } } },
        { "another avatar's bytes copied into it",
            [](KeptConnectionTest& test) { overwriteInPlace(test.fileOf(3), bytesOf(test.fileOf(9))); },
            Database::Rows { { { "a", "other" } } } },
        { "reset", [](KeptConnectionTest&) { Database::getInstance()->resetDataBase(3); }, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // GoogleTest calls SetUp and TearDown once per test, so they are called by hand to give
        // each case fresh files and a connection that has been used. The first round merely
        // repeats the setup already done.
        TearDown();
        SetUp();
        c.change(*this);
        // "mine" must not appear in any case: it could come only from the old file or from pages
        // the connection still holds.
        EXPECT_EQ(rowsOfT(), c.rows);
        // Writes go to the file now at the path, which the tool reads with the key.
        ASSERT_TRUE(Database::getInstance()->execQuery("create table if not exists t(a text); insert into t values ('new');"));
        // The separate tool opens the path itself, so it shows what is really in the file and not
        // what the connection remembers.
        const auto cli = runSqlcipher(fileOf(3), "PRAGMA key = '" + m_key + "';\nselect a from t order by a;\n", writable());
        EXPECT_EQ(cli.status, 0) << cli.output;
        // Where another avatar's file took the place, its row stays and "new" sorts before it;
        // otherwise the table was made just now and holds "new" alone.
        EXPECT_EQ(cli.output, c.rows ? "new\nother\n" : "new\n");
    }
}

TEST_F(KeptConnectionTest, AFileOfAnotherKeyPutBehindTheConnectionIsRefusedAndLeftUnchanged)
{
    const std::vector<std::pair<const char*, std::function<void(KeptConnectionTest&)>>> changes {
        { "renamed over it", [](KeptConnectionTest& test) { std::filesystem::rename(test.fileOf(8), test.fileOf(3)); } },
        { "copied into it", [](KeptConnectionTest& test) { overwriteInPlace(test.fileOf(3), bytesOf(test.fileOf(8))); } },
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        TearDown();
        SetUp();
        // Read before the change, because the rename takes avatar 8's file away from its own path.
        const std::string foreign = bytesOf(fileOf(8));
        change(*this);
        Database* database = Database::getInstance();
        EXPECT_FALSE(rowsOfT().has_value());
        EXPECT_FALSE(database->execQuery("insert into t values ('mine again')"));
        EXPECT_FALSE(database->execQuery("insert into t values (?)", { Variant("mine again") }));
        // Even the call that normally creates a table must fail. A file that cannot be decrypted
        // is not to be replaced by a new one.
        EXPECT_FALSE(database->createUpdateCheckTable());
        // Comparing every byte shows that the refused operations wrote nothing into the file.
        EXPECT_EQ(bytesOf(fileOf(3)), foreign);
    }
}

TEST_F(KeptConnectionTest, TwoAvatarsInTurnEachReadAndWriteTheirOwnFile)
{
    // Three rounds return to each file after the other one was used, so a connection left on the
    // wrong file would be noticed.
    for (int round = 0; round < 3; ++round) {
        for (const auto& [avatar, text] : { std::pair { 3, "mine" }, std::pair { 9, "other" } }) {
            Database* database = Database::createInstance(avatar);
            ASSERT_TRUE(database->execQuery("insert into t values (?)", { Variant(text) }));
            // Counts the rows that are not this avatar's own text; one row written into the wrong
            // file would make it 1 or more.
            EXPECT_EQ(database->selectQuery("select count(*) as n from t where a <> ?", { Variant(text) }),
                (Database::Rows { { { "n", 0 } } }));
        }
    }
    for (const auto& [avatar, text] : { std::pair { 3, "mine" }, std::pair { 9, "other" } }) {
        const auto cli = runSqlcipher(fileOf(avatar), "PRAGMA key = '" + m_key + "';\nselect a, count(*) from t;\n", writable());
        // 4 rows: one from SetUp and one from each of the 3 rounds.
        EXPECT_EQ(cli.output, std::string(text) + "|4\n");
    }
}

TEST_F(KeptConnectionTest, WritesOfTheToolBetweenTwoOperationsAreSeen)
{
    // The tool is a separate process writing to the file while the connection is kept. The select
    // after it must notice the change and not answer from cached pages.
    const auto cli = runSqlcipher(fileOf(3), "PRAGMA key = '" + m_key + "';\ninsert into t values ('tool');\n", writable());
    ASSERT_EQ(cli.status, 0) << cli.output;
    EXPECT_EQ(Database::getInstance()->selectQuery("select a from t order by a"),
        (Database::Rows { { { "a", "mine" } }, { { "a", "tool" } } }));
}

TEST_F(KeptConnectionTest, OperationsFromSeveralThreadsEachRunWhole)
{
    Database* database = Database::getInstance();
    // Atomic because four threads may add to it. The threads only count failures, and the
    // expectation is checked after they have ended.
    std::atomic<int> failures { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop goes on changing it while the thread runs;
        // everything else outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                const std::string text = std::to_string(t) + "-" + std::to_string(i);
                // Two statements in one transaction: no other thread's statement may come between.
                if (!database->execQuery("insert into t values ('" + text + "'); insert into t values ('" + text + "');")
                    || database->selectQuery("select a from t where a = ?", { Variant(text) }).size() != 2) {
                    ++failures;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures.load(), 0);
    // 161 = 4 threads × 20 rounds × 2 rows, plus the one row from SetUp.
    EXPECT_EQ(database->selectQuery("select count(*) as n from t"), (Database::Rows { { { "n", 161 } } }));
}

// --- Keys ---

TEST_F(DatabaseTest, AFileWrittenWithOneKeyCannotBeOpenedWithAnother)
{
    ASSERT_TRUE(settings::Settings::set(settings::Setting::DatabaseKey, "abcdefghijk"));
    Database* database = Database::createInstance(3);
    ASSERT_TRUE(database->execQuery("create table t(a); insert into t values (1);"));
    ASSERT_TRUE(settings::Settings::set(settings::Setting::DatabaseKey, "zyxwvutsrq9"));
    // No createInstance call comes between the change of key and this one, so a connection opened
    // with the old key must not be reused: the key in the settings counts for each operation.
    EXPECT_FALSE(database->openDB());
    EXPECT_FALSE(database->execQuery("insert into t values (2)"));
    EXPECT_TRUE(database->selectQuery("select a from t").empty());
    EXPECT_FALSE(database->isExistsTable("t"));
    ASSERT_TRUE(settings::Settings::set(settings::Setting::DatabaseKey, "abcdefghijk"));
    // With the first key back, the file opens again and holds only row 1, so the refused insert
    // left no trace.
    EXPECT_EQ(database->selectQuery("select a from t"), (Database::Rows { { { "a", 1 } } }));
}

TEST_F(DatabaseTest, TheFileIsNotPlainSqlite)
{
    Database* database = Database::createInstance(3);
    ASSERT_TRUE(database->execQuery("create table t(a); insert into t values ('findable plain text');"));
    std::ifstream in(writable() + "sysFiles/DB_3.db", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file would pass all the checks below without showing anything.
    ASSERT_FALSE(bytes.empty());
    // An unencrypted SQLite database begins with these 16 bytes, the last of which is the NUL;
    // hence the explicit length.
    EXPECT_NE(bytes.substr(0, 16), std::string("SQLite format 3\0", 16));
    EXPECT_EQ(bytes.find("findable plain text"), std::string::npos);
    EXPECT_EQ(bytes.find("create table"), std::string::npos);
}

// --- Connections ---

TEST_F(DatabaseTest, ConnectionsAndTransactions)
{
    Database* database = Database::createInstance(3);
    Database::Connection db = database->openDBAndStartTransaction();
    ASSERT_TRUE(db);
    // SQLite reports 0 here while an explicit transaction is open and 1 when each statement
    // commits by itself.
    EXPECT_EQ(sqlite3_get_autocommit(db.get()), 0);
    ASSERT_EQ(sqlite3_exec(db.get(), "create table t(a);", nullptr, nullptr, nullptr), SQLITE_OK);
    // The connection is moved in, so the caller gives it up whether or not the commit succeeds.
    EXPECT_TRUE(Database::commitTransactionAndCloseDB(std::move(db)));
    EXPECT_TRUE(database->isExistsTable("t"));

    // A connection dropped with an open transaction rolls it back.
    {
        // The block ends without a commit, and the destructor alone has to undo the table and
        // release the connection.
        Database::Connection dropped = database->openDBAndStartTransaction();
        ASSERT_TRUE(dropped);
        ASSERT_EQ(sqlite3_exec(dropped.get(), "create table u(a);", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    EXPECT_FALSE(database->isExistsTable("u"));

    // COMMIT without a transaction fails; the connection is released.
    EXPECT_FALSE(Database::commitTransactionAndCloseDB(database->openDB()));
    // An empty connection is refused with false by both functions and needs no check by the
    // caller.
    EXPECT_FALSE(Database::commitTransactionAndCloseDB(Database::Connection()));
    EXPECT_TRUE(Database::closeDB(database->openDB()));
    EXPECT_FALSE(Database::closeDB(Database::Connection()));
}

TEST_F(DatabaseTest, FailingOperationsLeakNoConnectionStatementOrMemory)
{
    Database* database = Database::createInstance(3);
    ASSERT_TRUE(database->execQuery("create table t(a)"));
    // Each call leaves its operation at a different point: a bad second statement, a missing
    // table, a wrong parameter count, a value that cannot be bound, a commit with no transaction,
    // createInit without its table. The last two calls succeed, so recovery after the failures is
    // covered too.
    auto failures = [&] {
        database->execQuery("insert into t values (1); nonsense;");
        database->execQuery("insert into missing values (?)", { Variant(1) });
        database->execQuery("insert into t values (?)", {});
        database->selectQuery("select * from missing");
        database->selectQuery("select ? as a", { Variant(VariantVector()) });
        // This text prepares without error; the malformed JSON is found only while the statement
        // runs, so a prepared statement has to be released after a failed step.
        database->execQuery("insert into t values (json('{'))");
        Database::commitTransactionAndCloseDB(database->openDB());
        database->createInit();
        database->execQuery("insert into t values (1)");
        database->selectQuery("select a from t");
    };
    failures(); // warm-up: one-time allocations of SQLite and OpenSSL
    // Taken after the warm-up so that a connection which is kept on purpose is in both counts.
    const std::size_t descriptors = openFileDescriptors();
    sqlite3_int64 current = 0;
    sqlite3_int64 highwater = 0;
    // Reads the bytes SQLite holds at present for the whole process; the 0 leaves its high-water
    // mark as it is.
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &current, &highwater, 0);
    const sqlite3_int64 before = current;
    for (int i = 0; i < 20; ++i) {
        failures();
    }
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &current, &highwater, 0);
    // Twenty rounds must end at exactly the same number, so one statement or connection left
    // behind in any of them would show.
    EXPECT_EQ(current, before);
    EXPECT_EQ(openFileDescriptors(), descriptors);
}

} // namespace
