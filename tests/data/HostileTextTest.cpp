// Hostile texts (quotes, NUL bytes, very long strings, invalid UTF-8, SQL
// fragments) as table names, keys, record names and values never change
// what the SQL does: they are stored and matched unchanged, or refused, and
// nothing else in the database changes.

#include "support/DatabaseTestEnv.h"

#include "core/RapidJsonEx.h"
#include "data/Database.h"
#include "data/FileAsync.h"
#include "data/ValueMapStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Every test below loops over the whole set, so a text added here must hold in each of them: one
// with a NUL must be refused as a value and as an escaped literal, and none may be "sentinel", a
// record name on the list or a complete JSON value.
std::vector<std::string> hostileTexts()
{
    // The texts with a NUL give their length, since a std::string made from a plain literal ends
    // at the first NUL: without the 10, the first of them would be just "nul". The run of quotes
    // tests size as well: 1 << 20 is 1048576 quotes, which an SQL literal has to hold doubled, as
    // 2097152 characters.
    return {
        "'",
        "''",
        "it's",
        "x'); drop table update_check; --",
        "x\"; drop table update_check; --",
        "'; delete from simple_table where '1'='1",
        "a' || (select count(*) from sqlite_master) || 'b",
        std::string("nul\0inside", 10),
        std::string("\0", 1),
        std::string("'\0'); drop table update_check; --", 34),
        "\xff\xfe\xfd invalid utf-8 \xc3\x28 \xed\xa0\x80",
        "\xc0\xaf overlong slash",
        "?1 ?2 :name @x $y",
        "-- comment",
        "/* open comment",
        "\\ back\\slash \\'",
        "\n\r\t\b\f control",
        "\xe3\x81\x82\xe3\x81\x84 kana and emoji \xf0\x9f\x98\x80",
        std::string(1 << 20, '\''),
        std::string(300000, 'x') + "'); drop table update_check; --",
    };
}

// Labels a failed check without printing the whole text: the run of quotes shows as 40 of them and
// "(1048576 bytes)".
std::string describe(const std::string& text)
{
    std::string out;
    // Read as unsigned char, since bytes from 0x80 up would be negative where char is signed.
    for (unsigned char c : text.substr(0, 40)) {
        out += (c >= 0x20 && c < 0x7f) ? std::string(1, static_cast<char>(c)) : "\\x" + std::to_string(c);
    }
    return out + " (" + std::to_string(text.size()) + " bytes)";
}

class HostileTextTest : public support::DatabaseTestEnv {
protected:
    // Checks with EXPECT, as the ASSERT macros return without a value and so do not compile in a
    // function that returns a pointer.
    Database* database()
    {
        Database* db = Database::createInstance(41);
        EXPECT_TRUE(db->createUpdateCheckTable());
        EXPECT_TRUE(createSimpleTable(db));
        EXPECT_TRUE(db->setNewUpdateCheck("sentinel", "sk", "sr"));
        // json() stores its text without extra spaces; this one has none, so expectUntouched can
        // compare it character for character.
        EXPECT_TRUE(db->execQuery("insert into simple_table values ('QDa.plist', json('{\"kept\":1}'))"));
        return db;
    }

    // What must stay as it was whatever a text does.
    static void expectUntouched(Database* db, const std::string& label)
    {
        EXPECT_TRUE(db->isExistsTable("update_check")) << label;
        EXPECT_TRUE(db->isExistsTable("simple_table")) << label;
        // Both flags are expected to be still true, so a flag reset that reached more rows than
        // the one it named shows up here.
        EXPECT_EQ(db->getUpdateCheck("sentinel"), (Database::UpdateCheckStruct { "sentinel", "sk", true, true, "sr" }))
            << label;
        EXPECT_EQ(db->selectQuery("select data from simple_table where file_name = 'QDa.plist'"),
            (Database::Rows { { { "data", "{\"kept\":1}" } } }))
            << label;
    }
};

TEST_F(HostileTextTest, AsTableNamesAndKeysOfUpdateCheck)
{
    Database* db = database();
    for (const std::string& text : hostileTexts()) {
        const std::string label = describe(text);
        ASSERT_TRUE(db->setNewUpdateCheck(text, text, text)) << label;
        EXPECT_EQ(db->getUpdateCheck(text), (Database::UpdateCheckStruct { text, text, true, true, text })) << label;
        EXPECT_TRUE(db->getUpdateCheck().contains(text)) << label;
        EXPECT_TRUE(db->resetUpdateCheckResetFlg(text)) << label;
        EXPECT_FALSE(db->getUpdateCheck(text).reset_flg) << label;
        // The text names a row, not a table. A quote that broke out of the lookup and made its
        // condition true would turn this answer around.
        EXPECT_FALSE(db->isExistsTable(text)) << label;
        expectUntouched(db, label);
        // The text is bound to the ?, so the clean-up matches it exactly without any escaping.
        ASSERT_TRUE(db->execQuery("delete from update_check where table_name = ?", { Variant(text) })) << label;
    }
    // Only the sentinel is left. A row stored under a shortened or altered name would have escaped
    // the deletes above and would raise the count.
    EXPECT_EQ(db->getUpdateCheck().size(), 1u);
}

TEST_F(HostileTextTest, AsValuesAndKeysOfARowInSimpleTable)
{
    Database* db = database();
    FileAsync* store = FileAsync::getInstance();
    for (const std::string& text : hostileTexts()) {
        const std::string label = describe(text);
        // The text stands as a value, as a key, and as both one level down, so each place where it
        // is written and read back is covered.
        const VariantMap map { { "value", text }, { text, "as a key" }, { "nested", VariantMap { { text, text } } } };
        if (text.find('\0') != std::string::npos) {
            // The program's reader would cut the text at the NUL: refused,
            // and the record stored before stays.
            ASSERT_TRUE(store->writeValueMap("QGDa.plist", { { "before", 1 } }, true)) << label;
            EXPECT_FALSE(store->writeValueMap("QGDa.plist", map, true)) << label;
            EXPECT_EQ(store->readValueMap("QGDa.plist", true), (VariantMap { { "before", 1 } })) << label;
        } else {
            ASSERT_TRUE(store->writeValueMap("QGDa.plist", map, true)) << label;
            EXPECT_EQ(store->readValueMap("QGDa.plist", true), map) << label;
        }
        expectUntouched(db, label);
    }
}

TEST_F(HostileTextTest, AsRecordNamesThatAreNotOnTheList)
{
    Database* db = database();
    for (const std::string& text : hostileTexts()) {
        const std::string label = describe(text);
        // Never a row: the name is not on the list.
        EXPECT_FALSE(ValueMapStore::isDatabaseName(text)) << label;
        // No result is checked here: what counts is that the rows in the database stay the same,
        // both now and in the count after the loop.
        ValueMapStore::writeValueMap(text, { { "a", 1 } }, true);
        ValueMapStore::dropFile(text, true);
        expectUntouched(db, label);
    }
    EXPECT_EQ(db->selectQuery("select count(*) as cnt from simple_table"), (Database::Rows { { { "cnt", 1 } } }));
}

TEST_F(HostileTextTest, AsLiteralsBuiltWithEscapeString)
{
    Database* db = database();
    for (const std::string& text : hostileTexts()) {
        const std::string label = describe(text);
        // For it's the statement has to read select 'it''s' as v, which gives back it's. A quote
        // left single would end the literal early and let the rest run as SQL.
        const std::string sql = "select '" + Database::escapeString(text) + "' as v";
        // An empty optional means the statement was refused, which an empty list of rows could not
        // be told apart from.
        auto rows = db->trySelectQuery(sql);
        if (text.find('\0') != std::string::npos) {
            EXPECT_FALSE(rows.has_value()) << label; // refused, never cut short
        } else {
            ASSERT_TRUE(rows.has_value()) << label;
            EXPECT_EQ(*rows, (Database::Rows { { { "v", text } } })) << label;
        }
        EXPECT_EQ(db->execQuery("insert into update_check (table_name) values ('" + Database::escapeString(text) + "')"),
            text.find('\0') == std::string::npos)
            << label;
        expectUntouched(db, label);
        // Removes everything but the sentinel instead of naming the text, so the row goes whatever
        // name it was stored under.
        db->execQuery("delete from update_check where table_name <> 'sentinel'");
    }
}

TEST_F(HostileTextTest, AsJsonValuesBuiltWithMakeJsonStr)
{
    Database* db = database();
    for (const std::string& text : hostileTexts()) {
        const std::string label = describe(text);
        // A value that is the JSON text of a string holding the hostile text.
        const VariantMap source { { "data", getJson(Variant(text)) } };
        const std::string value = RapidJsonEx::makeJsonStr(source, "data");
        ASSERT_TRUE(db->execQuery("insert or replace into simple_table values ('QTDa.plist', " + value + ")")) << label;
        // Stored as the JSON text, byte for byte.
        EXPECT_EQ(db->selectQuery("select data from simple_table where file_name = 'QTDa.plist'"),
            (Database::Rows { { { "data", getJson(Variant(text)) } } }))
            << label;

        // The raw text as a JSON value: stored when it is JSON, else refused.
        const std::string raw = RapidJsonEx::makeJsonStr({ { "data", text } }, "data");
        // json() raises an error on malformed text, which fails the whole insert, so the row
        // stored just above is not replaced.
        const bool stored = db->execQuery("insert or replace into simple_table values ('QTDa.plist', " + raw + ")");
        EXPECT_FALSE(stored) << label; // none of these texts is one JSON value
        expectUntouched(db, label);
    }
}

} // namespace
