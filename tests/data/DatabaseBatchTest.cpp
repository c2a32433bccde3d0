#include "support/DatabaseTestEnv.h"
#include "support/MainLoopPump.h"
#include "support/SqliteSyncCounter.h"

#include "core/ServerResponse.h"
#include "data/ValueMapStore.h"

#include "net/NetWaitCounter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace {

class DatabaseBatchTest : public support::DatabaseTestEnv { };

} // namespace

TEST_F(DatabaseBatchTest, StatementsRunWholeOrNotAtAll)
{
    Database* database = Database::createInstance(7);
    ASSERT_TRUE(database);
    ASSERT_TRUE(database->execQuery("create table t (id integer primary key, name text)"));
    ASSERT_TRUE(database->execQueries({ { "insert into t values (?, ?)", { Variant(1), Variant("a'b") } },
        { "insert into t values (?, ?)", { Variant(2), Variant("c") } } }));
    ASSERT_EQ(database->selectQuery("select * from t").size(), 2u);

    // The delete is undone with the insert that fails after it.
    const std::vector<Database::BoundStatement> failing = {
        { "delete from t", {} },
        { "insert into t values (?, ?)", { Variant(3), Variant("d") } },
        { "insert into missing values (?)", { Variant(4) } },
    };
    EXPECT_FALSE(database->execQueries(failing));
    const Database::Rows rows = database->selectQuery("select name from t order by id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("name").getString(), "a'b");

    EXPECT_FALSE(database->execQueries({ { std::string("select 1\0", 9), {} } })) << "a NUL in the text";
    EXPECT_FALSE(database->execQueries({ { "insert into t values (?, ?)", { Variant(5) } } })) << "too few values";
    EXPECT_TRUE(database->execQueries({}));
}

// Groups share one commit, but a failing group is undone alone, as if each
// had its own transaction.
TEST_F(DatabaseBatchTest, AFailingGroupIsUndoneAlone)
{
    Database* database = Database::createInstance(7);
    ASSERT_TRUE(database);
    ASSERT_TRUE(database->execQuery("create table t (id integer primary key, name text)"));
    const std::vector<Database::StatementGroup> groups = {
        { { "insert into t values (1, 'a')", {} } },
        { { "insert into t values (2, 'b')", {} }, { "insert into missing values (3)", {} } },
        { { "insert into t values (4, 'd')", {} } },
    };
    EXPECT_EQ(database->execGroups(groups), (std::vector<bool> { true, false, true }));
    const Database::Rows rows = database->selectQuery("select id from t order by id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("id").getInt(), 1);
    EXPECT_EQ(rows[1].at("id").getInt(), 4);
}

// Background writes run in order and answer on the main thread; switching
// or destroying the database lets the queued ones finish first.
TEST_F(DatabaseBatchTest, BackgroundWritesAnswerInOrderAndFinishBeforeTheDatabaseGoes)
{
    Database* database = Database::createInstance(7);
    ASSERT_TRUE(database);
    ASSERT_TRUE(database->execQuery("create table t (id integer primary key)"));
    std::vector<std::vector<bool>> answers;
    for (int id : { 1, 1, 2 })
        database->execGroupsBackground({ { { "insert into t values (?)", { Variant(id) } } } },
            [&answers](std::vector<bool> ran) { answers.push_back(std::move(ran)); });
    EXPECT_TRUE(answers.empty()) << "answered in a later frame";
    EXPECT_EQ(net::NetWaitCounter::transfers(), 3) << "awaited as transfers are, so a fast host keeps to the clock";
    ASSERT_TRUE(support::pumpUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers, (std::vector<std::vector<bool>> { { true }, { false }, { true } }));
    EXPECT_EQ(net::NetWaitCounter::transfers(), 0) << "no longer awaited once answered";

    database->execGroupsBackground({ { { "insert into t values (3)", {} } } }, nullptr);
    Database::delInstance();
    database = Database::createInstance(7);
    ASSERT_TRUE(database);
    EXPECT_EQ(database->selectQuery("select id from t").size(), 3u);

    database->execGroupsBackground({ { { "insert into t values (4)", {} } } }, nullptr);
    ASSERT_TRUE(Database::createInstance(8));
    ASSERT_TRUE(Database::createInstance(7));
    EXPECT_EQ(database->selectQuery("select id from t").size(), 4u) << "written into the file it was queued for";
}

// The re-creation on the writer thread ends as createInit does, answering
// and announcing on the main thread in a later frame; a failure keeps the
// flag and announces no table, as createInit's does.
TEST_F(DatabaseBatchTest, TheBackgroundReCreationEndsAsCreateInitDoes)
{
    Database* database = Database::createInstance(7);
    ASSERT_TRUE(database);
    ASSERT_TRUE(database->createUpdateCheckTable());
    const std::string dir = writable() + "client_database/";
    writeText(dir + "good.sql", "create table good(x); insert into good values (1);");
    std::filesystem::create_directories(dir + "odd.sql"); // unreadable: a directory in the file's place

    struct Case {
        const char* table;
        bool ok;
        VariantMap announced;
    };
    const Case cases[] = {
        { "good", true, { { "good", true } } },
        { "odd", false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        ASSERT_TRUE(database->deleteUpdateCheckAll());
        ASSERT_TRUE(database->setNewUpdateCheck(c.table, "k", "r"));
        support::DatabaseEventRecorder recorder(database, { "createTable" });
        std::optional<bool> answer;
        database->createInitBackground([&answer](bool ok) { answer = ok; });
        EXPECT_FALSE(answer) << "answered in a later frame";
        EXPECT_EQ(net::NetWaitCounter::transfers(), 1) << "awaited as a transfer";
        ASSERT_TRUE(support::pumpUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.ok);
        EXPECT_EQ(net::NetWaitCounter::transfers(), 0);
        ASSERT_EQ(recorder.events().size(), 1u);
        EXPECT_EQ(recorder.events()[0].second, c.announced);
        EXPECT_EQ(database->getUpdateCheck(c.table).recreate_flg, !c.ok);
    }
    EXPECT_EQ(database->selectQuery("select x from good"), (Database::Rows { { { "x", 1 } } }));

    // Off: no event, false, still in a later frame.
    Database::createInstance(0);
    std::optional<bool> answer;
    Database::getInstance()->createInitBackground([&answer](bool ok) { answer = ok; });
    ASSERT_TRUE(support::pumpUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
}

// A batch's writes share one transaction whose commit and syncs are the
// writer thread's: reads inside it and right after it see its rows, a write
// that fails is undone alone and answers false, and a commit that fails (a
// reader of another connection holds the file) leaves the rows of before.
TEST_F(DatabaseBatchTest, ABatchCommitsOnTheWriterThreadOrLeavesTheRowsOfBefore)
{
    Database* database = Database::createInstance(7);
    ASSERT_TRUE(database);
    ASSERT_TRUE(createSimpleTable(database));
    ASSERT_TRUE(ValueMapStore::writeValueMap("QDa.plist", { { "v", 0 } }, true));
    support::SqliteSyncCounter counter;
    ASSERT_TRUE(Database::createInstance(7)) << "the kept connection opened again, under the counter";

    struct Case {
        const char* name;
        bool readerHolds;
        bool committed;
    };
    const Case cases[] = {
        { "committed", false, true },
        { "commit refused", true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Database::Connection reader;
        if (c.readerHolds) {
            reader = database->openDB();
            ASSERT_TRUE(reader);
            ASSERT_EQ(sqlite3_exec(reader.get(), "BEGIN; select count(*) from simple_table;", nullptr, nullptr, nullptr),
                SQLITE_OK);
        }
        const int before = ValueMapStore::readValueMap("QDa.plist", true).at("v").getInt();
        const int written = before + 1;
        counter.take();
        std::vector<bool> answers;
        std::optional<bool> committed;
        database->writeBatch(
            [&] {
                answers.push_back(ValueMapStore::writeValueMap("QDa.plist", { { "v", written } }, true));
                answers.push_back(ValueMapStore::writeValueMap("QLDDa.plist", { { "v", written } }, true));
                answers.push_back(database->execQuery("insert into missing values (1)"));
                EXPECT_EQ(ValueMapStore::readValueMap("QDa.plist", true).at("v").getInt(), written)
                    << "read inside the batch";
            },
            [&](bool ok) { committed = ok; });
        EXPECT_EQ(answers, (std::vector<bool> { true, true, false }));
        EXPECT_FALSE(committed) << "answered in a later frame";
        // Right after the work, its commit perhaps still queued: the read
        // waits for it.
        const int expected = c.committed ? written : before;
        EXPECT_EQ(ServerResponse::getIVal(ValueMapStore::readValueMap("QLDDa.plist", true), "v", 0), expected);
        ASSERT_TRUE(support::pumpUntil([&] { return committed.has_value(); }));
        EXPECT_EQ(*committed, c.committed);
        reader.reset();
        EXPECT_EQ(ValueMapStore::readValueMap("QDa.plist", true).at("v").getInt(), expected);
        const support::SqliteSyncCounter::Counts counts = counter.take();
        EXPECT_EQ(counts.journals, 1) << "one transaction";
        EXPECT_EQ(counts.mainSyncs, 0);
        EXPECT_EQ(counts.otherSyncs > 0, c.committed);
    }
}
