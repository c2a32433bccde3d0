#include "support/DatabaseTestEnv.h"

#include <gtest/gtest.h>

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
