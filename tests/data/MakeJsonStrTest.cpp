// RapidJsonEx::makeJsonStr: an SQL value for the database.

#include "support/DatabaseTestEnv.h"

#include "core/RapidJsonEx.h"
#include "data/Database.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An empty value must not become json(''), since the empty text is not JSON and the statement
// around it would fail. A bool or a map under the key counts as empty too, just like a missing
// key.
TEST(MakeJsonStr, EmptyOrMissingGivesTheEmptySqlText)
{
    EXPECT_EQ(RapidJsonEx::makeJsonStr({}, "data"), "''");
    EXPECT_EQ(RapidJsonEx::makeJsonStr({ { "data", "" } }, "data"), "''");
    EXPECT_EQ(RapidJsonEx::makeJsonStr({ { "data", true } }, "data"), "''");
    EXPECT_EQ(RapidJsonEx::makeJsonStr({ { "data", VariantMap { { "a", 1 } } } }, "data"), "''");
    EXPECT_EQ(RapidJsonEx::makeJsonStr({ { "other", "{}" } }, "data"), "''");
}

// Only the apostrophe is doubled, for the SQL literal; the double quotes belong to the JSON and
// stay. Numbers become text first, fractions with six decimals. 1.5 and -0.25 are exact in binary,
// so no rounding shows.
TEST(MakeJsonStr, TheTextEscapedInsideJson)
{
    EXPECT_EQ(RapidJsonEx::makeJsonStr({ { "data", "{\"a\":\"it's\"}" } }, "data"), "json('{\"a\":\"it''s\"}')");
    EXPECT_EQ(RapidJsonEx::makeJsonStr({ { "data", 5 } }, "data"), "json('5')");
    EXPECT_EQ(RapidJsonEx::makeJsonStr({ { "data", std::uint8_t(9) } }, "data"), "json('9')");
    EXPECT_EQ(RapidJsonEx::makeJsonStr({ { "data", 1.5f } }, "data"), "json('1.500000')");
    EXPECT_EQ(RapidJsonEx::makeJsonStr({ { "data", -0.25 } }, "data"), "json('-0.250000')");
}

class MakeJsonStrSql : public support::DatabaseTestEnv { };

TEST_F(MakeJsonStrSql, TheValueIsStoredThroughJson)
{
    Database* database = Database::createInstance(61);
    ASSERT_TRUE(createSimpleTable(database));
    // The spaces around the name and the colon are there to be lost: json() stores the compact
    // form, which the check below expects.
    const VariantMap answer { { "data", "{ \"name\" : \"O'Neil\" }" } };
    ASSERT_TRUE(database->execQuery(
        "insert into simple_table values ('QDa.plist', " + RapidJsonEx::makeJsonStr(answer, "data") + ")"));
    EXPECT_EQ(database->selectQuery("select data from simple_table"),
        (Database::Rows { { { "data", "{\"name\":\"O'Neil\"}" } } }));
    // An empty value stores the empty text.
    ASSERT_TRUE(database->execQuery(
        "insert into simple_table values ('QGDa.plist', " + RapidJsonEx::makeJsonStr({}, "data") + ")"));
    // Two rows exist by now, so this select needs the where that the one above could do without.
    EXPECT_EQ(database->selectQuery("select data from simple_table where file_name = 'QGDa.plist'"),
        (Database::Rows { { { "data", "" } } }));
}

} // namespace
