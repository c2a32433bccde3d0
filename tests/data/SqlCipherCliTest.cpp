// The database is a real SQLCipher file keyed with the database key setting:
// the sqlcipher command line tool cannot read it without the key, and shows
// its rows with it.

#include "support/DatabaseTestEnv.h"

#include "data/Database.h"
#include "data/FileAsync.h"

#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using support::runSqlcipher;

// Passes one database file between the program and the sqlcipher tool, in both directions. The
// first three tests let the program write a row and then run SQL scripts on the file's path,
// judging exit status and output. The last lets the tool create the table and reads the row back
// through FileAsync.
class SqlCipherCliTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        support::DatabaseTestEnv::SetUp();
        // A missing tool fails the test instead of skipping it, and the fatal failure in SetUp
        // keeps the test body from running.
        if (std::system("command -v sqlcipher >/dev/null 2>&1") != 0) {
            GTEST_FAIL() << "the sqlcipher command line tool is missing (Debian package sqlcipher)";
        }
    }

    // A database written by the program: a value map in simple_table.
    std::string writtenDatabase()
    {
        // Has to come before the write, as writeValueMap is handed no database.
        Database* database = Database::createInstance(51);
        EXPECT_TRUE(createSimpleTable(database));
        EXPECT_TRUE(FileAsync::getInstance()->writeValueMap("QDa.plist", { { "secret", "visible with the key" } }, true));
        return database->getFilePath();
    }
};

TEST_F(SqlCipherCliTest, WithoutTheKeyTheFileCannotBeRead)
{
    const std::string path = writtenDatabase();
    for (const char* script : { "select * from simple_table;\n", "select count(*) from sqlite_master;\n",
             ".tables\n", "PRAGMA key = 'wrongkey123';\nselect * from simple_table;\n" }) {
        const auto result = runSqlcipher(path, script, writable());
        EXPECT_NE(result.status, 0) << script;
        EXPECT_NE(result.output.find("is not a database"), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find("visible with the key"), std::string::npos);
    }
}

TEST_F(SqlCipherCliTest, WithTheKeyTheRowsAreShown)
{
    const std::string path = writtenDatabase();
    const std::string key = settings::Settings::get(settings::Setting::DatabaseKey);
    ASSERT_EQ(key.size(), 11u);
    // The key is pasted between single quotes, so a key containing a quote would end the SQL
    // literal early.
    const auto result = runSqlcipher(
        path, "PRAGMA key = '" + key + "';\nselect file_name, data from simple_table;\n", writable());
    EXPECT_EQ(result.status, 0) << result.output;
    // Compares the whole output: columns joined by "|", the map stored as compact JSON, and one
    // newline per row.
    EXPECT_EQ(result.output, "QDa.plist|{\"secret\":\"visible with the key\"}\n");
}

TEST_F(SqlCipherCliTest, TheKeyIsTheSettingsKey)
{
    // Must precede writtenDatabase(), which creates the database that is to use this key.
    ASSERT_TRUE(settings::Settings::set(settings::Setting::DatabaseKey, "a1b2c3d4e5f"));
    const std::string path = writtenDatabase();
    const auto withSetting
        = runSqlcipher(path, "PRAGMA key = 'a1b2c3d4e5f';\nselect file_name from simple_table;\n", writable());
    EXPECT_EQ(withSetting.status, 0) << withSetting.output;
    EXPECT_EQ(withSetting.output, "QDa.plist\n");
}

TEST_F(SqlCipherCliTest, AFileWrittenByTheToolWithTheKeyIsReadByTheProgram)
{
    const std::string key = settings::Settings::get(settings::Setting::DatabaseKey);
    // Supplies the path and the instance to read through; the table is left out because the
    // script's own create table would fail if it existed.
    Database* database = Database::createInstance(52);
    const auto result = runSqlcipher(database->getFilePath(),
        "PRAGMA key = '" + key + "';\ncreate table simple_table (file_name text primary key, data text);\n"
        "insert into simple_table values ('ESDa.plist', '{\"from\":\"the tool\"}');\n",
        writable());
    ASSERT_EQ(result.status, 0) << result.output;
    // The row arrived from another process after the instance was created, and its JSON text must
    // parse back into an equal map.
    EXPECT_EQ(FileAsync::getInstance()->readValueMap("ESDa.plist", true), (VariantMap { { "from", "the tool" } }));
}

} // namespace
