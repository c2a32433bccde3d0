// json(), which Debian's SQLCipher lacks: registered on every connection
// that Database opens, validating with RapidJSON and minifying as SQLite's.

#include "support/DatabaseTestEnv.h"

#include "core/RapidJsonEx.h"
#include "data/Database.h"
#include "data/SqlJson.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Checks json() from two sides. The table cases and the depth test call sqljson::minify directly,
// where nullopt stands for a refused text. The SqlJsonFunction tests reach the same behaviour
// through SQL on a Database, where a refusal shows as a failed statement. Those tests cover the
// kinds of argument json() takes, a row written and read back, and a stored row that has to
// survive refused writes.
struct MinifyCase {
    const char* name;
    std::string input;
    // nullopt demands a refusal, which is a different result from an accepted text that happens to
    // be empty.
    std::optional<std::string> expected;
};

class SqlJsonMinify : public testing::TestWithParam<MinifyCase> { };

TEST_P(SqlJsonMinify, AsSqliteDoes)
{
    // Comparing the optionals fails on a wrong verdict as well as on wrong text.
    EXPECT_EQ(sqljson::minify(GetParam().input), GetParam().expected);
}

// The name field becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores. nulAfter passes its length, 3, because a string built from the bare literal would
// stop at the NUL and become the valid text {}. hugeExponent is accepted: its ten fraction digits
// take the exponent from -2147483639 to -2147483649, one below the smallest 32-bit int, and the
// text must still come through as written.
INSTANTIATE_TEST_SUITE_P(Cases, SqlJsonMinify,
    testing::Values(
        // Well-formed: white space between tokens goes, tokens stay as written.
        MinifyCase { "object", "{ \"a\" : 1 ,\n\t\"b\" : [ 1 , 2 ] }\r\n", "{\"a\":1,\"b\":[1,2]}" },
        MinifyCase { "programsOwnForm", "{\"f\":1.500000,\"t\":\"\",\"v\":{\"0\":1}}",
            "{\"f\":1.500000,\"t\":\"\",\"v\":{\"0\":1}}" },
        MinifyCase { "spacesInsideStrings", "{ \"a b\" : \" x  y \" }", "{\"a b\":\" x  y \"}" },
        MinifyCase { "escapesKept", R"({"a":"q\"uo\\te\/ \u00e9 \n"})", R"({"a":"q\"uo\\te\/ \u00e9 \n"})" },
        MinifyCase { "escapedQuoteBeforeSpace", R"([ "\\" , "\"" ])", R"(["\\","\""])" },
        MinifyCase { "numbersAsWritten", "[ 1e5 , -0.0 , 12345678901234567890123 , 1E-2 ]",
            "[1e5,-0.0,12345678901234567890123,1E-2]" },
        MinifyCase { "scalarRoots", " \"text\" ", "\"text\"" }, MinifyCase { "nullRoot", "null", "null" },
        MinifyCase { "invalidUtf8Kept", "{\"a\":\"\xff\xfe\xc3\"}", "{\"a\":\"\xff\xfe\xc3\"}" },
        MinifyCase { "escapedNul", R"({"a":"\u0000"})", R"({"a":"\u0000"})" },
        // Malformed.
        MinifyCase { "empty", "", std::nullopt }, MinifyCase { "blank", " \n ", std::nullopt },
        MinifyCase { "truncated", "{\"a\":", std::nullopt }, MinifyCase { "trailing", "{} x", std::nullopt },
        MinifyCase { "two", "{}{}", std::nullopt }, MinifyCase { "singleQuotes", "{'a':1}", std::nullopt },
        MinifyCase { "trailingComma", "[1,]", std::nullopt }, MinifyCase { "leadingZero", "[01]", std::nullopt },
        MinifyCase { "nan", "[NaN]", std::nullopt }, MinifyCase { "comment", "[1] // c", std::nullopt },
        MinifyCase { "rawControl", "[\"a\tb\"]", std::nullopt }, MinifyCase { "badEscape", R"(["\x"])", std::nullopt },
        MinifyCase { "rawNul", std::string("{\"a\":\"\0\"}", 8), std::nullopt },
        MinifyCase { "nulAfter", std::string("{}\0", 3), std::nullopt },
        MinifyCase { "hugeExponent", "[0.0000000001e-2147483639]", "[0.0000000001e-2147483639]" },
        // Beyond the double range: refused, as RapidJsonEx::parseJson refuses it.
        MinifyCase { "beyondDouble", "[1e400]", std::nullopt }),
    [](const testing::TestParamInfo<MinifyCase>& info) { return std::string(info.param.name); });

TEST(SqlJsonDepth, NestingDeeperThanTheProgramsReaderIsRefused)
{
    // Taken from the reader's own constant, so the test follows a changed limit.
    const int limit = RapidJsonEx::kMaxDepth;
    const std::string ok = std::string(static_cast<std::size_t>(limit), '[') + std::string(static_cast<std::size_t>(limit), ']');
    // One more bracket on each side keeps the text balanced, which leaves the depth as the reason
    // for refusal.
    const std::string deep
        = std::string(static_cast<std::size_t>(limit + 1), '[') + std::string(static_cast<std::size_t>(limit + 1), ']');
    EXPECT_EQ(sqljson::minify(ok), ok);
    EXPECT_EQ(sqljson::minify(deep), std::nullopt);
    // Far deeper: no stack overflow.
    const std::string deeper = std::string(1000000, '[');
    // These brackets are never closed, so the text is malformed too; what this adds is that the
    // call returns at all.
    EXPECT_EQ(sqljson::minify(deeper), std::nullopt);
}

class SqlJsonFunction : public support::DatabaseTestEnv { };

TEST_F(SqlJsonFunction, EveryConnectionHasJson)
{
    Database* database = Database::createInstance(8);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(database->selectQuery("select json(' { \"a\" : [ 1 , 2 ] } ') as j"),
            (Database::Rows { { { "j", "{\"a\":[1,2]}" } } }));
    }
    // Goes past Database's query methods to the raw handle, which shows that json() comes with the
    // opened connection and not with selectQuery.
    Database::Connection db = database->openDB();
    ASSERT_TRUE(db);
    EXPECT_EQ(sqlite3_exec(db.get(), "select json('{}');", nullptr, nullptr, nullptr), SQLITE_OK);
}

TEST_F(SqlJsonFunction, NullNumbersAndBlobs)
{
    Database* database = Database::createInstance(8);
    auto rows = database->selectQuery("select json(null) as n, json(5) as i, json(1.5) as r, typeof(json(null)) as t");
    ASSERT_EQ(rows.size(), 1u);
    // Column n is absent from the expected row: a NULL column gets no entry in the map. That is
    // why typeof is selected as well, since its text "null" proves that json(null) gave NULL.
    EXPECT_EQ(rows[0], (VariantMap { { "i", "5" }, { "r", "1.5" }, { "t", "null" } }));
    // The blob's two bytes spell {}, which would pass as text, so it is the blob type that is
    // refused.
    EXPECT_FALSE(database->trySelectQuery("select json(x'7b7d') as b").has_value());
    // json() takes exactly one argument here; a second one makes the statement fail.
    EXPECT_FALSE(database->trySelectQuery("select json('{}', 1) as two").has_value());
}

TEST_F(SqlJsonFunction, ARowWrittenThroughJsonIsReadBack)
{
    Database* database = Database::createInstance(8);
    ASSERT_TRUE(createSimpleTable(database));
    // The doubled quote is SQL's escape for one apostrophe, so json() receives it's and the stored
    // text holds a single quote.
    ASSERT_TRUE(database->execQuery(
        "insert or replace into simple_table values ('QDa.plist', json('{ \"a\" : 1, \"s\" : \"it''s\" }'))"));
    EXPECT_EQ(database->selectQuery("select data from simple_table where file_name = 'QDa.plist'"),
        (Database::Rows { { { "data", "{\"a\":1,\"s\":\"it's\"}" } } }));
}

TEST_F(SqlJsonFunction, AnInvalidTextIsRefusedAndNothingIsStored)
{
    Database* database = Database::createInstance(8);
    ASSERT_TRUE(createSimpleTable(database));
    ASSERT_TRUE(database->execQuery("insert into simple_table values ('QDa.plist', json('{\"a\":1}'))"));
    // "or replace" settles key conflicts but does not swallow an error raised by a function, so
    // the statement fails before the old row is replaced.
    EXPECT_FALSE(database->execQuery("insert or replace into simple_table values ('QDa.plist', json('{\"a\":'))"));
    // The same refusal with the text bound as a parameter instead of written into the SQL.
    EXPECT_FALSE(database->execQuery("insert or replace into simple_table values (?, json(?))",
        { Variant("QDa.plist"), Variant("not json") }));
    EXPECT_FALSE(database->trySelectQuery("select json('[1,') as j").has_value());
    // The earlier row is untouched.
    EXPECT_EQ(database->selectQuery("select data from simple_table"), (Database::Rows { { { "data", "{\"a\":1}" } } }));
}

} // namespace
