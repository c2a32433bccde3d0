// The value-map store through its facade FileAsync: names on the fixed list
// are rows of simple_table, other names plist files.

#include "support/DatabaseTestEnv.h"

#include "core/File.h"
#include "core/RapidJsonEx.h"
#include "data/Database.h"
#include "data/FileAsync.h"
#include "data/ValueMapStore.h"

#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/RecordFileWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// Whether the path is on disk once the records being flushed have landed.
bool onDisk(const std::string& path)
{
    // A write can be reported as done while its record is still on the way to the disk, so a look
    // at the directory without this wait could miss the file.
    engine::RecordFileWriter::getInstance()->waitUnder("");
    return std::filesystem::exists(path);
}

// Gives the tests a database with simple_table in it, a view of its rows, and a search for plist
// files. The name alone decides where a map goes. A listed name becomes a JSON row and needs an
// open database that has the table; another name becomes a plist file, in sysFiles/ when the flag
// is true and directly in the writable directory when it is false.
class ValueMapStoreTest : public support::DatabaseTestEnv {
protected:
    // The avatar's database after its first table synchronisation.
    Database* syncedDatabase(int avatarId = 21)
    {
        Database* database = Database::createInstance(avatarId);
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and so cannot
        // stand in a function that returns a pointer.
        EXPECT_TRUE(createSimpleTable(database));
        return database;
    }

    static Database::Rows rows(Database* database)
    {
        // The rows are sorted so that comparing them with a written-out list does not depend on
        // the order of insertion.
        return database->selectQuery("select file_name, data from simple_table order by file_name");
    }

    bool anyPlistFile(const std::string& name) const
    {
        // Both directories are searched, because the flag of a write chooses between them.
        return onDisk(writable() + name) || onDisk(writable() + "sysFiles/" + name);
    }
};

// --- The list ---

TEST_F(ValueMapStoreTest, TheListHas121NamesMatchedByteForByte)
{
    // Changing the list moves records: a name added to it is looked up in simple_table from then
    // on, and a plist file stored under it before is no longer read.
    EXPECT_EQ(kMapSipleTableFile.size(), 121u);
    EXPECT_EQ(kMapSipleTableFile.front(), "DOVDa.plist");
    EXPECT_EQ(kMapSipleTableFile.back(), "GFSD.plist");
    for (std::string_view name : kMapSipleTableFile) {
        EXPECT_TRUE(ValueMapStore::isDatabaseName(name)) << name;
    }
    // Other case, a blank before or after, a missing ending, a leading directory and a filled-in
    // number each make a different name; nothing is trimmed or normalised before the comparison.
    for (const char* name : { "qda.plist", "QDa.plist ", " QDa.plist", "QDa", "sysFiles/QDa.plist", "QSELDDa3.plist",
             "CDVDa.plist", "AADa.plist", "ULBUDa.plist", "" }) {
        EXPECT_FALSE(ValueMapStore::isDatabaseName(name)) << name;
    }
    // %d is plain text here: the list holds the template itself, not the names that can be formed
    // from it.
    EXPECT_TRUE(ValueMapStore::isDatabaseName("QSELDDa%d.plist"));
    // The length of 10 keeps the NUL byte after the nine characters of the name. A comparison that
    // stopped at the NUL would take this for the listed name.
    EXPECT_FALSE(ValueMapStore::isDatabaseName(std::string("QDa.plist\0", 10)));
}

// --- Database-backed names ---

TEST_F(ValueMapStoreTest, AListedNameIsOneJsonRowOfSimpleTable)
{
    Database* database = syncedDatabase();
    FileAsync* store = FileAsync::getInstance();
    EXPECT_TRUE(store->writeValueMap("QDa.plist", { { "a", 1 } }, true));
    EXPECT_EQ(rows(database), (Database::Rows { { { "file_name", "QDa.plist" }, { "data", "{\"a\":1}" } } }));
    EXPECT_FALSE(anyPlistFile("QDa.plist"));

    // Written again: replaced.
    EXPECT_TRUE(store->writeValueMap("QDa.plist", { { "a", 2 }, { "b", "x" } }, false));
    // The second write replaces the row instead of adding one. It passed false where the first
    // passed true, and still reached the same row.
    EXPECT_EQ(rows(database).size(), 1u);
    EXPECT_EQ(store->readValueMap("QDa.plist", true), (VariantMap { { "a", 2 }, { "b", "x" } }));
    EXPECT_TRUE(store->fileExists("QDa.plist", false)); // the flag has no effect on listed names
}

TEST_F(ValueMapStoreTest, AListedNameNeverWrittenReadsEmptyAndDoesNotExist)
{
    syncedDatabase();
    FileAsync* store = FileAsync::getInstance();
    // A missing record and a stored empty map read alike, so a caller who has to tell them apart
    // needs fileExists.
    EXPECT_TRUE(store->readValueMap("ESDa.plist", true).empty());
    EXPECT_FALSE(store->fileExists("ESDa.plist", true));
    EXPECT_FALSE(ValueMapStore::fileExists("ESDa.plist", true));
}

TEST_F(ValueMapStoreTest, TheNumberedNameIsAFileTheTemplateARow)
{
    Database* database = syncedDatabase();
    FileAsync* store = FileAsync::getInstance();
    ASSERT_TRUE(store->writeValueMap("QSELDDa3.plist", { { "n", 3 } }, true));
    ASSERT_TRUE(store->writeValueMap("QSELDDa%d.plist", { { "n", 0 } }, true));
    // The filled-in name is not on the list, so it becomes a file even while a database with
    // simple_table is open.
    EXPECT_TRUE(onDisk(writable() + "sysFiles/QSELDDa3.plist"));
    EXPECT_EQ(rows(database), (Database::Rows { { { "file_name", "QSELDDa%d.plist" }, { "data", "{\"n\":0}" } } }));
    EXPECT_EQ(store->readValueMap("QSELDDa3.plist", true), (VariantMap { { "n", 3 } }));
}

TEST_F(ValueMapStoreTest, TextsWithQuotesAreReadBackUnchangedFromSimpleTable)
{
    syncedDatabase();
    FileAsync* store = FileAsync::getInstance();
    // Pasted unescaped into an SQL text, these quotes would end the literal. Reading back an equal
    // map shows that keys and values, nested ones too, reach the table as data.
    const VariantMap map { { "it's", "a 'quoted' \"text\"" }, { "sql", "'); drop table simple_table; --" },
        { "nested", VariantMap { { "'", "''" } } } };
    ASSERT_TRUE(store->writeValueMap("GuSorLiDa.plist", map, true));
    EXPECT_EQ(store->readValueMap("GuSorLiDa.plist", true), map);
}

TEST_F(ValueMapStoreTest, DroppingANameThatIsNotStoredDoesNothingAndAnswersTrue)
{
    Database* database = syncedDatabase();
    FileAsync* store = FileAsync::getInstance();
    ASSERT_TRUE(store->writeValueMap("QDa.plist", { { "a", 1 } }, true));
    // True means that the name is not stored afterwards, not that something was removed. That
    // holds for a listed name without a row and, on the next line, for a file that does not exist.
    EXPECT_TRUE(store->dropFile("QGDa.plist", true));
    EXPECT_TRUE(store->dropFile("NotStored.plist", true));
    EXPECT_EQ(rows(database).size(), 1u);

    EXPECT_TRUE(store->dropFile("QDa.plist", true));
    EXPECT_TRUE(rows(database).empty());
    EXPECT_FALSE(store->fileExists("QDa.plist", true));
}

TEST_F(ValueMapStoreTest, BeforeTheFirstTableSynchronisationWritesAnswerFalse)
{
    Database::createInstance(21); // no simple_table yet
    FileAsync* store = FileAsync::getInstance();
    EXPECT_FALSE(store->writeValueMap("QDa.plist", { { "a", 1 } }, true));
    EXPECT_FALSE(ValueMapStore::writeValueMap("QDa.plist", { { "a", 1 } }, true));
    EXPECT_TRUE(store->readValueMap("QDa.plist", true).empty());
    EXPECT_FALSE(store->fileExists("QDa.plist", true));
    // Unlike dropping a name that has no row, this answers false: without simple_table the delete
    // itself cannot run.
    EXPECT_FALSE(ValueMapStore::dropFile("QDa.plist", true));
    EXPECT_FALSE(anyPlistFile("QDa.plist")); // not silently put elsewhere either
}

TEST_F(ValueMapStoreTest, WithoutADatabaseListedNamesAreNotStored)
{
    FileAsync* store = FileAsync::getInstance();
    EXPECT_FALSE(store->writeValueMap("QDa.plist", { { "a", 1 } }, true));
    // The second way of having no database: an instance asked for with id 0. The write before it
    // ran without createInstance having been called in this test.
    Database::createInstance(0);
    EXPECT_FALSE(store->writeValueMap("QDa.plist", { { "a", 1 } }, true));
    EXPECT_TRUE(store->readValueMap("QDa.plist", true).empty());
}

TEST_F(ValueMapStoreTest, ListedRecordsFollowTheAvatar)
{
    syncedDatabase(31);
    FileAsync* store = FileAsync::getInstance();
    ASSERT_TRUE(store->writeValueMap("QDa.plist", { { "who", 31 } }, true));
    // Makes the database of avatar 32 the current one. Its table is its own, so the record of 31
    // is not seen.
    syncedDatabase(32);
    EXPECT_TRUE(store->readValueMap("QDa.plist", true).empty());
    ASSERT_TRUE(store->writeValueMap("QDa.plist", { { "who", 32 } }, true));
    // Going back needs no new table: the rows written for 31 are still in its database.
    Database::createInstance(31);
    EXPECT_EQ(store->readValueMap("QDa.plist", true), (VariantMap { { "who", 31 } }));
}

TEST_F(ValueMapStoreTest, ARowThatIsNoJsonObjectReadsEmpty)
{
    Database* database = syncedDatabase();
    // Three kinds of bad content: valid JSON that is an array, text that is no JSON, and a null
    // column.
    ASSERT_TRUE(database->execQuery("insert into simple_table values ('QDa.plist', json('[1,2]'));"
                                    "insert into simple_table values ('QGDa.plist', 'not json');"
                                    "insert into simple_table values ('QTDa.plist', null);"));
    FileAsync* store = FileAsync::getInstance();
    EXPECT_TRUE(store->readValueMap("QDa.plist", true).empty());
    EXPECT_TRUE(store->readValueMap("QGDa.plist", true).empty());
    EXPECT_TRUE(store->readValueMap("QTDa.plist", true).empty());
    // Existence is a matter of the row and not of its content, so a null column still counts as
    // existing.
    EXPECT_TRUE(store->fileExists("QTDa.plist", true));
}

TEST_F(ValueMapStoreTest, EveryKindSurvivesARow)
{
    syncedDatabase();
    // 3000000000 lies above 2147483647, the largest signed 32-bit integer, so it is given as a
    // double and has to come back as one.
    const VariantMap map { { "i", 7 }, { "neg", -7 }, { "d", 2.5 }, { "s", "text" },
        { "m", VariantMap { { "x", VariantMap { { "y", 1 } } } } }, { "big", 3000000000.0 } };
    ASSERT_TRUE(ValueMapStore::writeValueMap("TDa.plist", map, true));
    EXPECT_EQ(ValueMapStore::readValueMap("TDa.plist", true), map);
}

TEST_F(ValueMapStoreTest, ARowHoldsWhatTheProgramsJsonWriterWrites)
{
    Database* database = syncedDatabase();
    const VariantMap written { { "byte", std::uint8_t(7) }, { "float", 0.1f }, { "flag", true },
        { "list", VariantVector { 1, "two" } } };
    ASSERT_TRUE(ValueMapStore::writeValueMap("TDa.plist", written, true));
    const auto stored = database->selectQuery("select data from simple_table");
    ASSERT_EQ(stored.size(), 1u);
    // Ties the stored text to RapidJsonEx::createJson, so a change in that writer changes what
    // rows hold.
    EXPECT_EQ(stored[0].at("data"), Variant(RapidJsonEx::createJson(written)));
    // A JSON row does not keep each type. The byte comes back as an int, the float as a double,
    // true as an empty text, and the vector as a map with the keys "0" and "1". Code that reads
    // listed records must not count on a bool or a vector.
    const VariantMap read { { "byte", 7 }, { "float", 0.1 }, { "flag", "" },
        { "list", VariantMap { { "0", 1 }, { "1", "two" } } } };
    EXPECT_EQ(ValueMapStore::readValueMap("TDa.plist", true), read);
}

TEST_F(ValueMapStoreTest, AMapThatWouldNotReadBackWholeIsRefusedAndTheStoredOneStays)
{
    syncedDatabase();
    ASSERT_TRUE(ValueMapStore::writeValueMap("QDa.plist", { { "kept", 1 } }, true));
    // The cases are a NUL in a text, a NUL in a key, an empty key, and a NUL inside a vector
    // within a nested map. The explicit lengths keep the NULs in: "cut", the NUL and "here" make 8
    // bytes.
    const VariantMap refused[] = {
        { { "text", std::string("cut\0here", 8) } },
        { { std::string("k\0ey", 4), 1 } },
        { { "", 1 } },
        { { "deep", VariantMap { { "list", VariantVector { std::string("\0", 1) } } } } },
    };
    for (const VariantMap& map : refused) {
        EXPECT_FALSE(ValueMapStore::writeValueMap("QDa.plist", map, true));
        EXPECT_FALSE(FileAsync::getInstance()->writeValueMap("QDa.plist", map, true));
    }
    // The check comes before the row is touched: after eight refused writes the first map is still
    // whole.
    EXPECT_EQ(ValueMapStore::readValueMap("QDa.plist", true), (VariantMap { { "kept", 1 } }));
    // The plist form keeps them.
    ASSERT_TRUE(ValueMapStore::writeValueMap("Bytes.plist", refused[0], true));
    EXPECT_EQ(ValueMapStore::readValueMap("Bytes.plist", true), refused[0]);
}

// --- File-backed names ---

TEST_F(ValueMapStoreTest, OtherNamesArePlistFilesInTheWritableDirectory)
{
    FileAsync* store = FileAsync::getInstance(); // no database needed
    const VariantMap map { { "compel_dl_version", "12" }, { "n", 5 }, { "m", VariantMap { { "k", true } } } };
    ASSERT_TRUE(store->writeValueMap("CDVDa.plist", map, true));
    ASSERT_TRUE(store->writeValueMap("Top.plist", { { "a", 1 } }, false));
    EXPECT_TRUE(onDisk(writable() + "sysFiles/CDVDa.plist"));
    EXPECT_FALSE(onDisk(writable() + "CDVDa.plist"));
    EXPECT_TRUE(onDisk(writable() + "Top.plist"));

    // The engine's property-list form.
    const std::string xml = engine::FileUtils::getInstance()->getStringFromFile(writable() + "sysFiles/CDVDa.plist");
    EXPECT_NE(xml.find("<plist version=\"1.0\">"), std::string::npos);
    EXPECT_EQ(engine::plist::parseMap(xml).at("compel_dl_version").asString(), "12");

    EXPECT_EQ(store->readValueMap("CDVDa.plist", true), map);
    // The flag is part of where a file is found: with false the search is in the writable
    // directory itself, so reader and writer have to pass the same one.
    EXPECT_TRUE(store->readValueMap("CDVDa.plist", false).empty());
    EXPECT_TRUE(store->fileExists("CDVDa.plist", true));
    EXPECT_FALSE(store->fileExists("CDVDa.plist", false));
}

TEST_F(ValueMapStoreTest, WhatThePlistFormCannotKeepReadsBackAsThePlistReaderGivesIt)
{
    IntKeyVariantMap byId { { 5, "five" } };
    const VariantMap written { { "byte", std::uint8_t(7) }, { "float", 0.5f }, { "bool", true },
        { "vector", VariantVector { 1, "two" } }, { "ids", byId }, { "none", Variant() } };
    ASSERT_TRUE(ValueMapStore::writeValueMap("Kinds.plist", written, true));
    // The plist form gives the byte as an int, the float as a double and the integer key 5 as
    // text. The null value is left out, so six entries become five. Unlike in a JSON row, the bool
    // and the vector keep their types.
    const VariantMap read { { "byte", 7 }, { "float", 0.5 }, { "bool", true }, { "vector", VariantVector { 1, "two" } },
        { "ids", VariantMap { { "5", "five" } } } };
    EXPECT_EQ(ValueMapStore::readValueMap("Kinds.plist", true), read);
}

TEST_F(ValueMapStoreTest, AFileThatCannotBeWrittenAnswersFalse)
{
    std::filesystem::remove_all(writable() + "sysFiles");
    // A write does not create a missing directory, so sysFiles/ has to exist before the first one.
    EXPECT_FALSE(FileAsync::getInstance()->writeValueMap("CDVDa.plist", { { "a", 1 } }, true));
    EXPECT_FALSE(FileAsync::getInstance()->writeValueMap("missing/dir.plist", { { "a", 1 } }, false));
}

TEST_F(ValueMapStoreTest, AFileNameWithANulByteIsRefusedAndReachesNoOtherFile)
{
    // Nine characters, the NUL and the six of ".other" make 16. System calls end a path at the
    // NUL, so such a name, if let through, would reach Cut.plist.
    const std::string name("Cut.plist\0.other", 16);
    EXPECT_FALSE(ValueMapStore::writeValueMap(name, { { "a", 1 } }, true));
    EXPECT_FALSE(onDisk(writable() + "sysFiles/Cut.plist"));
    ASSERT_TRUE(ValueMapStore::writeValueMap("Cut.plist", { { "a", 1 } }, true));
    EXPECT_TRUE(ValueMapStore::readValueMap(name, true).empty());
    EXPECT_FALSE(ValueMapStore::fileExists(name, true));
    // Nothing can be stored under such a name, so the drop counts as done, and the real Cut.plist
    // is left in place.
    EXPECT_TRUE(ValueMapStore::dropFile(name, true));
    EXPECT_TRUE(onDisk(writable() + "sysFiles/Cut.plist"));
}

TEST_F(ValueMapStoreTest, FileExistsLooksThroughTheSearchPathsToo)
{
    auto* files = engine::FileUtils::getInstance();
    // FileUtils is shared by the whole process, so the search paths are kept here and put back at
    // the end.
    const auto searchPaths = files->getSearchPaths();
    writeText(writable() + "resources/Packaged.plist", "<plist version=\"1.0\"><dict/></plist>");
    files->addSearchPath(writable() + "resources/");
    // A true answer therefore does not promise that readValueMap finds the file, since only this
    // check goes through the search paths.
    EXPECT_TRUE(FileAsync::getInstance()->fileExists("Packaged.plist", true));
    EXPECT_TRUE(FileAsync::getInstance()->readValueMap("Packaged.plist", true).empty()); // read: the full path only
    files->setSearchPaths(searchPaths);
}

TEST_F(ValueMapStoreTest, ADroppedFileNoLongerExistsEvenThroughTheEnginesCache)
{
    auto* files = engine::FileUtils::getInstance();
    const auto searchPaths = files->getSearchPaths();
    files->addSearchPath(writable()); // as the start-up adds it
    FileAsync* store = FileAsync::getInstance();
    ASSERT_TRUE(store->writeValueMap("Dropped.plist", { { "a", 1 } }, false));
    EXPECT_TRUE(store->fileExists("Dropped.plist", false)); // found, and cached, through the search path
    // The drop also has to clear the path that the engine remembered in the lookup above;
    // otherwise the next fileExists could still answer from that memory although the file is gone.
    EXPECT_TRUE(store->dropFile("Dropped.plist", false));
    EXPECT_FALSE(onDisk(writable() + "Dropped.plist"));
    EXPECT_FALSE(store->fileExists("Dropped.plist", false));
    EXPECT_TRUE(store->readValueMap("Dropped.plist", false).empty());
    files->setSearchPaths(searchPaths);
}

TEST_F(ValueMapStoreTest, FileWritesFromSeveralThreadsAreSerialised)
{
    std::vector<std::thread> threads;
    std::atomic<int> failures { 0 };
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 25; ++i) {
                // Each thread writes its own letter 4096 times, so the records are long and differ
                // from thread to thread while they share one file name.
                VariantMap map { { "thread", t }, { "i", i }, { "pad", std::string(4096, static_cast<char>('a' + t)) } };
                if (!ValueMapStore::writeValueMap("ReCaDa.plist", map, true)) {
                    ++failures;
                }
                const VariantMap read = ValueMapStore::readValueMap("ReCaDa.plist", true);
                // Another thread may write between this thread's write and its read, so whose map
                // comes back is open. What has to hold is that it is whole, with its three keys.
                if (read.size() != 3) {
                    ++failures; // a torn or missing file
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures.load(), 0);
}

TEST_F(ValueMapStoreTest, FilesValueMapOperationsAreTheStores)
{
    Database* database = syncedDatabase();
    ASSERT_TRUE(File::writeValueMap("QDa.plist", { { "a", 1 } }, true));
    ASSERT_TRUE(File::writeValueMap("Plain.plist", { { "b", 2 } }, true));
    EXPECT_EQ(rows(database).size(), 1u);
    EXPECT_TRUE(onDisk(writable() + "sysFiles/Plain.plist"));
    EXPECT_EQ(File::readValueMap("QDa.plist", true), (VariantMap { { "a", 1 } }));
    EXPECT_EQ(File::readValueMap("Plain.plist", true), (VariantMap { { "b", 2 } }));
    EXPECT_TRUE(File::fileExists("QDa.plist", true));
    EXPECT_TRUE(File::fileExists(std::string("Plain.plist"), true));
    // The cast selects the pointer form, which has to catch null itself, because building a
    // std::string from a null pointer is undefined.
    EXPECT_FALSE(File::fileExists(static_cast<const char*>(nullptr), true));
    EXPECT_TRUE(File::dropFile("QDa.plist", true));
    EXPECT_TRUE(File::dropFile("Plain.plist", true));
    EXPECT_FALSE(File::fileExists("QDa.plist", true));
    EXPECT_FALSE(File::fileExists("Plain.plist", true));
}

TEST_F(ValueMapStoreTest, FileBackedOperationsTakeFilesLockAndRowsDoNot)
{
    syncedDatabase();
    std::atomic<bool> fileDone { false };
    std::atomic<bool> rowDone { false };
    // While this thread holds the lock, a file-backed write on another thread has to wait.
    std::unique_lock lock(File::_mtx);
    std::thread fileWriter([&] {
        ValueMapStore::writeValueMap("Locked.plist", { { "a", 1 } }, true);
        fileDone = true;
    });
    // A row is written while the lock is held.
    rowDone = ValueMapStore::writeValueMap("QDa.plist", { { "a", 1 } }, true);
    // Gives the other thread time to reach the lock. If it starts late the test still passes,
    // because fileDone is false in that case too.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(rowDone.load());
    EXPECT_FALSE(fileDone.load());
    // The lock has to be released before join(): the writer is waiting for it, so joining first
    // would never return.
    lock.unlock();
    fileWriter.join();
    EXPECT_TRUE(fileDone.load());
    EXPECT_TRUE(onDisk(writable() + "sysFiles/Locked.plist"));
}

TEST_F(ValueMapStoreTest, FileAsyncIsOneNodeUntilDelInstance)
{
    FileAsync* first = FileAsync::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FileAsync::getInstance(), first);
    // The one reference belongs to the singleton itself. getInstance() adds none, so callers must
    // not release the pointer they get.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    // From here on the pointer first must not be used.
    FileAsync::delInstance();
    FileAsync::delInstance(); // twice is harmless
    // A new node is made on demand. Its address may happen to equal the old one, so the test asks
    // only for a non-null pointer.
    EXPECT_NE(FileAsync::getInstance(), nullptr);
}

} // namespace
