// The table synchronisation and the master download through the real
// request machinery, against the stand-in server's table world.

#include "DataFlowServerFixture.h"

#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/DownloadClientDatabaseConnect.h"
#include "data/DownloadCreateFileConnect.h"
#include "data/MasterGetConnect.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace datatest {
namespace {

// The stand-in world's tables (devserver/fixtures/client_database/tables.json), in its order.
constexpr const char* kWorldTableList = "simple_table,master_item,master_quest,avatar_motion_master,user_present,quest_data,quest_stage_data,"
                                        "quest_area_data,quest_world_data,guild_quest_data,guild_battle_quest_data,"
                                        "partner_quest_data,partner_battle_quest_data,regular_event_quest_data,"
                                        "special_event_extra_quest_data,special_event_area_aggression_quest_data,"
                                        "special_event_quest_stage_data,special_event_quest_area_data,"
                                        "special_event_raid_quest_data,special_event_difficulty_multi_quest_data,user_guardian,"
                                        "user_equip,user_equip_deposit,other_equip,user_present_logs,user_partner_present,"
                                        "user_partner_present_logs,user_mission,mission_complete_reward,user_chat_stamp,"
                                        "user_chat_stamp_preset,user_favorite_chat_stamp";
// The number of names in kWorldTableList, and so the rows update_check holds after a full booking.
// Change both together.
constexpr std::size_t kWorldTableCount = 32;

// Drives a table check from request to rebuilt tables. DownloadCreateFileConnect asks the server
// for each table's keys and books them in update_check; tables that are new or lack their file are
// then fetched through DownloadClientDatabaseConnect into SQL files. The success callback comes
// last, and createInit builds the tables from those files. The tests share m_database and read
// flagsSeen, the bookkeeping as the callback found it. The last test covers MasterGetConnect,
// which hands its answer to a callback instead.
class TableSyncServerTest : public DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        // Comes after the base SetUp and before any request, since the tests depend on how answer
        // codes are judged.
        loadCodes();
        m_database = Database::createInstance(1);
        ASSERT_NE(m_database, nullptr);
        // The bookkeeping table has to exist before the first check can read or book anything.
        ASSERT_TRUE(m_database->createUpdateCheckTable());
    }

    // One check as the login runs it; the callback records the flags it
    // finds and runs createInit. Answers whether the callback ran.
    bool sync(bool expectCallback = true)
    {
        auto* check = DownloadCreateFileConnect::create();
        // Holds the request through the waits and past removeFromParent, even if its parent lets
        // go of it earlier.
        const engine::RefPtr<DownloadCreateFileConnect> keep(check);
        check->setConnectLayerFlg(0);
        bool called = false;
        check->setOnSuccessCallback([&] {
            called = true;
            // Copied before createInit, which works from these flags; a copy taken afterwards
            // could not show what the check itself had set.
            flagsSeen = m_database->getUpdateCheck();
            m_database->createInit();
        });
        screen()->addChild(check);
        check->connect();
        // A refused answer is recognised by its error popup. Waiting for the callback instead
        // would just run into the timeout.
        if (!expectCallback) {
            EXPECT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; }));
            check->removeFromParent();
            return called;
        }
        // The result is not checked here; after a timeout called is still false, and the caller's
        // assertion reports it.
        waitFor([&] { return called; });
        step(2);
        check->removeFromParent();
        return called;
    }
    std::size_t rows(const std::string& table)
    {
        // The table name is joined into the SQL as it is, so pass plain, fixed names.
        return m_database->selectQuery("SELECT * FROM " + table + ";").size();
    }
    bool sqlFile(const std::string& table) const
    {
        return std::filesystem::exists(writable() + DownloadCreateFileConnect::getSqlPath(table));
    }
    static std::string tableList(std::size_t index)
    {
        // The index counts logged get_table requests from 0, so tableList(1) is what the second
        // download asked for.
        return ServerResponse::getString(postedParams(DownloadClientDatabaseConnect::kPath, index), "table_list", "");
    }
    // Counts download requests, not tables: one request can ask for all 32.
    static std::size_t getTables() { return httpLog(DownloadClientDatabaseConnect::kPath).size(); }

    Database* m_database { nullptr };
    // Keeps the snapshot of an earlier sync if the callback does not run, so read it after a sync
    // that succeeded.
    std::map<std::string, Database::UpdateCheckStruct> flagsSeen;
};

TEST_F(TableSyncServerTest, UnknownTablesAreDownloadedFlaggedAndBuiltAndACurrentSetAsksNothing)
{
    ASSERT_TRUE(sync());
    ASSERT_EQ(getTables(), 1u);
    // All the tables travel in one request, comma-separated in the server's order.
    EXPECT_EQ(tableList(0), kWorldTableList);
    for (const char* table : { "master_item", "master_quest", "user_present" }) {
        SCOPED_TRACE(table);
        // Both flags are still up inside the callback, as createInit has not run yet.
        EXPECT_TRUE(flagsSeen[table].recreate_flg);
        EXPECT_TRUE(flagsSeen[table].reset_flg);
        EXPECT_TRUE(sqlFile(table));
    }
    // The key is kept as text; as a number it would lose its leading zeros and no longer equal the
    // server's.
    EXPECT_EQ(flagsSeen["user_present"].update_key, "0012");
    // These rows come from the downloaded SQL, which createInit ran inside the callback.
    EXPECT_EQ(rows("master_item"), 2u);
    EXPECT_EQ(rows("master_quest"), 1u);

    // Everything current: no download, the callback runs from the check.
    for (const char* table : { "master_item", "master_quest", "user_present" })
        m_database->resetUpdateCheckResetFlg(table);
    // The reset flags were taken down by hand above, so a raised flag now could only come from
    // this second check.
    ASSERT_TRUE(sync());
    EXPECT_EQ(getTables(), 1u);
    EXPECT_FALSE(flagsSeen["master_item"].recreate_flg);
    EXPECT_FALSE(flagsSeen["master_item"].reset_flg);
}

TEST_F(TableSyncServerTest, AMissingFileIsFetchedAgainAndANewResetKeyEmptiesWithoutDownload)
{
    ASSERT_TRUE(sync());
    // The booked key stays current, so this shows that a matching key is not enough: the file must
    // exist too.
    std::filesystem::remove(writable() + DownloadCreateFileConnect::getSqlPath("master_quest"));
    ASSERT_TRUE(sync());
    ASSERT_EQ(getTables(), 2u);
    EXPECT_EQ(tableList(1), "master_quest");
    // Still one row: building the table a second time does not double its content.
    EXPECT_EQ(rows("master_quest"), 1u);

    // master_item's reset tag differs from the server's; local rows beyond the SQL.
    m_database->setNewUpdateCheck("master_item", "20261201000000", "old");
    // Builds the table and then lowers the reset flag, so the next check starts from a settled
    // state in which only the reset key "old" differs.
    m_database->createInit();
    m_database->resetUpdateCheckResetFlg("master_item");
    // Gives three different counts to tell apart: 3 before the check, 0 after the reset, 2 after
    // the rebuild from the file.
    ASSERT_TRUE(m_database->execQuery("INSERT INTO master_item VALUES (3, '地図', 3);"));
    ASSERT_EQ(rows("master_item"), 3u);
    m_database->setNewUpdateCheck("local_only", "k", "r");
    // sync() is not used because its callback runs createInit, which would refill the table before
    // the empty state could be counted.
    auto* check = DownloadCreateFileConnect::create();
    const engine::RefPtr<DownloadCreateFileConnect> keep(check);
    // A start value that cannot be mistaken for the expected 0 if the callback never sets it.
    std::size_t rowsInCallback = 99;
    bool called = false;
    check->setOnSuccessCallback([&] {
        called = true;
        rowsInCallback = rows("master_item");
        flagsSeen = m_database->getUpdateCheck();
    });
    screen()->addChild(check);
    check->connect();
    ASSERT_TRUE(waitFor([&] { return called; }));
    // The check empties the table before it calls back, not later in createInit.
    EXPECT_EQ(rowsInCallback, 0u);
    EXPECT_TRUE(flagsSeen["master_item"].recreate_flg);
    EXPECT_TRUE(flagsSeen["master_item"].reset_flg);
    // The server's reset key has replaced "old", so the next check will not reset again.
    EXPECT_EQ(flagsSeen["master_item"].reset_key, "0");
    // No third download: the update key matches and the file is on disk, so the rebuild can use
    // that file.
    EXPECT_EQ(getTables(), 2u);
    EXPECT_EQ(flagsSeen["local_only"].update_key, "k"); // not on the server: left alone
    ASSERT_TRUE(m_database->createInit());
    // The two rows of the SQL file are back, and the local row 3 is gone.
    EXPECT_EQ(rows("master_item"), 2u);
    check->removeFromParent();
}

TEST_F(TableSyncServerTest, AResetWhoseDeleteFailsIsAskedAgainAndKeepsItsOldKey)
{
    ASSERT_TRUE(sync());
    m_database->setNewUpdateCheck("master_item", "20261201000000", "old");
    m_database->createInit();
    m_database->resetUpdateCheckResetFlg("master_item");
    // The table refuses to be emptied this time.
    ASSERT_TRUE(m_database->execQuery(
        "CREATE TRIGGER keep BEFORE DELETE ON master_item BEGIN SELECT RAISE(ABORT, 'kept'); END;"));
    // Unlike sync(), this callback leaves createInit out; a rebuild would hide whether the rows
    // were deleted.
    const auto check = [&] {
        auto* request = DownloadCreateFileConnect::create();
        const engine::RefPtr<DownloadCreateFileConnect> keep(request);
        bool called = false;
        request->setOnSuccessCallback([&] { called = true; });
        screen()->addChild(request);
        request->connect();
        EXPECT_TRUE(waitFor([&] { return called; }));
        request->removeFromParent();
    };
    check();
    // The new key may be booked only once the rows are gone. Had "0" been stored after the failed
    // delete, the next check would find equal keys and the reset would be lost.
    EXPECT_EQ(m_database->getUpdateCheck()["master_item"].reset_key, "old");
    EXPECT_EQ(rows("master_item"), 2u);

    ASSERT_TRUE(m_database->execQuery("DROP TRIGGER keep;"));
    // "old" still differs from the server's "0", so this check tries the reset again, and now the
    // delete goes through.
    check();
    EXPECT_EQ(m_database->getUpdateCheck()["master_item"].reset_key, "0");
    EXPECT_EQ(rows("master_item"), 0u);
}

// A table whose booking cannot be written is still fetched, the others are
// booked and built, and the next check asks for it again.
TEST_F(TableSyncServerTest, ABookingThatFailsLeavesTheOthersAndIsAskedAgain)
{
    // Refuses the bookkeeping row of one table and lets the other 31 through.
    ASSERT_TRUE(m_database->execQuery("CREATE TRIGGER refuse BEFORE INSERT ON update_check"
                                      " WHEN NEW.table_name = 'master_quest' BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    ASSERT_TRUE(sync());
    EXPECT_EQ(tableList(0), kWorldTableList);
    // count is used because operator[] would add the missing entry and spoil the size compared
    // next.
    EXPECT_EQ(flagsSeen.count("master_quest"), 0u);
    EXPECT_EQ(flagsSeen.size(), kWorldTableCount - 1);
    EXPECT_EQ(rows("master_item"), 2u);
    // Its SQL was asked for with the rest, yet without a row in update_check createInit does not
    // build the table.
    EXPECT_FALSE(m_database->isExistsTable("master_quest"));

    ASSERT_TRUE(m_database->execQuery("DROP TRIGGER refuse;"));
    ASSERT_TRUE(sync());
    ASSERT_EQ(getTables(), 2u);
    // A table without a booking counts as unknown, so it alone is asked for again.
    EXPECT_EQ(tableList(1), "master_quest");
    EXPECT_EQ(rows("master_quest"), 1u);
}

// Hostile check answers: only safe names with map entries are booked and
// fetched; nothing lands outside "client_database/".
TEST_F(TableSyncServerTest, HostileTableChecksBookNothingUnsafe)
{
    struct Case {
        const char* answer;
        bool callback;
        std::size_t booked; // rows of update_check afterwards
        std::size_t fetches; // get_table requests
    };
    // Answers without a usable map still succeed and book nothing. Where "code" appears twice, the
    // later 4000 is expected to decide. In the last answer the path-like and empty names and the
    // entry that is a number drop out, which leaves master_item: one booking, one fetch.
    const Case cases[] = {
        { R"({"code": 1})", true, 0, 0 },
        { R"({"code": 1, "file_check_second": 5})", true, 0, 0 },
        { R"({"code": 1, "file_check_second": "master_item"})", true, 0, 0 },
        { R"({"code": 1, "file_check_second": {}})", true, 0, 0 },
        { R"({"code": 902, "file_check_second": {"master_item": {"update_key": "1", "reset_key": "0"}}})", false, 0,
            0 },
        { R"({"code": 1, "file_check_second": {"master_item": {"update_key": "1", "reset_key": "0"}}, "code": 4000})",
            false, 0, 0 },
        { R"({"code": 1, "file_check_second": {"../evil": {"update_key": "1", "reset_key": "0"},
            "a/b": {"update_key": "1"}, "": {"update_key": "1"}, "..\\evil": {"update_key": "1"},
            "/abs": {"update_key": "1"}, "master_quest": 7, "master_item": {"update_key": 12, "reset_key": -1}}})",
            true, 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The cases share one database, so rows left by the previous case would count towards this
        // one.
        m_database->deleteUpdateCheckAll();
        // Resets the server before the answer is scripted, so that the case starts with its own
        // script and request count.
        control("POST", "reset", "{}");
        scriptAnswer(DownloadCreateFileConnect::kPath, c.answer);
        EXPECT_EQ(sync(c.callback), c.callback);
        EXPECT_EQ(m_database->getUpdateCheck().size(), c.booked);
        EXPECT_EQ(getTables(), c.fetches);
        EXPECT_FALSE(std::filesystem::exists(writable() + "evil.sql"));
        EXPECT_FALSE(std::filesystem::exists(writable() + "client_database/a"));
        // A refused answer leaves its popup scene on top. Unless it is popped, the next case that
        // expects a refusal would find the old popup and stop waiting at once.
        while (runningScene() && topPopup<PopupError>()) {
            engine::Director::getInstance()->popScene();
            step();
        }
    }
    // Reads what the last case booked, so that case must stay last: the number 12 was stored as
    // the text "12".
    EXPECT_EQ(m_database->getUpdateCheck("master_item").update_key, "12");
}

// Hostile table downloads: only the tables asked for, as texts, become files;
// the bookkeeping makes the next check ask again for what is missing.
TEST_F(TableSyncServerTest, HostileTableDownloadsWriteOnlyWhatWasAsked)
{
    struct Case {
        const char* answer;
        bool callback;
        bool itemFile; // master_item.sql written
    };
    // The check itself is answered normally here, so every table is asked for and just the
    // download is scripted. The text under "../../evil" would drop update_check if it were ever
    // run, and the row count in the loop would show it.
    const Case cases[] = {
        { R"({"code": 1})", true, false },
        { R"({"code": 1, "table_data": 5})", true, false },
        { R"({"code": 1, "table_data": {"master_item": 5, "master_quest": {}}})", true, false },
        { R"({"code": 1, "table_data": {"../../evil": "DROP TABLE update_check;", "not_asked": "SELECT 1;",
            "master_item": "CREATE TABLE master_item (item_id integer);"}})",
            true, true },
        { R"({"code": 902, "table_data": {"master_item": "CREATE TABLE master_item (item_id integer);"}})", false,
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        m_database->deleteUpdateCheckAll();
        // Removes the files of the previous case, which would otherwise pass for written ones and
        // keep their tables out of the request.
        std::filesystem::remove_all(writable() + "client_database");
        control("POST", "reset", "{}");
        scriptAnswer(DownloadClientDatabaseConnect::kPath, c.answer);
        EXPECT_EQ(sync(c.callback), c.callback);
        EXPECT_EQ(sqlFile("master_item"), c.itemFile);
        // No case supplies master_quest as text: it is either absent or a map, and neither may
        // become a file.
        EXPECT_FALSE(sqlFile("master_quest"));
        EXPECT_FALSE(sqlFile("not_asked"));
        EXPECT_FALSE(std::filesystem::exists(writable() + "../evil.sql"));
        EXPECT_FALSE(std::filesystem::exists(writable() + "evil.sql"));
        EXPECT_EQ(m_database->getUpdateCheck().size(), kWorldTableCount); // booked before the download
        while (runningScene() && topPopup<PopupError>()) {
            engine::Director::getInstance()->popScene();
            step();
        }
    }
    // The last download was refused: the next check asks again for every
    // table, none having its file.
    control("POST", "reset", "{}");
    // All the tables are booked with current keys, but a booking without its file is not enough,
    // so the full list goes out again.
    ASSERT_TRUE(sync());
    EXPECT_EQ(tableList(0), kWorldTableList);
}

TEST_F(TableSyncServerTest, TheMasterDownloadPostsNameAndPriIdAndHandsOnTheMaster)
{
    MasterGetConnect* request = MasterGetConnect::create("avatar_motion");
    request->setConnectLayerFlg(0);
    // With this set the request may leave its parent once it ends, so the pointer is not used
    // after the wait.
    request->setEndRemoveFlg(true);
    request->setDBInsert(true);
    std::vector<VariantMap> received;
    request->setOnSuccessCallback([&](const VariantMap& master) { received.push_back(master); });
    screen()->addChild(request);
    request->connect();
    ASSERT_TRUE(waitFor([&] { return received.size() == 1; }));
    const VariantMap posted = postedParams(MasterGetConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(posted, "master_name", ""), "avatar_motion");
    // No id was given to create, and "0" is posted in its place.
    EXPECT_EQ(ServerResponse::getString(posted, "pri_id", ""), "0");
    // The insert setting stays on the client and is not sent as a parameter.
    EXPECT_EQ(posted.count("db_insert"), 0u);
    EXPECT_EQ(received[0].size(), 2u);

    // A master that is absent, a number or a text still ends in the success callback, with an
    // empty map.
    const char* hostile[] = { R"({"code": 1})", R"({"code": 1, "master": 5})", R"({"code": 1, "master": "x"})" };
    for (const char* answer : hostile) {
        SCOPED_TRACE(answer);
        scriptAnswer(MasterGetConnect::kPath, answer);
        MasterGetConnect* again = MasterGetConnect::create("avatar_motion", 2);
        again->setEndRemoveFlg(true);
        again->setOnSuccessCallback([&](const VariantMap& master) { received.push_back(master); });
        screen()->addChild(again);
        // Read before connect, so that an answer cannot be counted before the comparison value is
        // taken.
        const std::size_t before = received.size();
        again->connect();
        ASSERT_TRUE(waitFor([&] { return received.size() == before + 1; }));
        EXPECT_TRUE(received.back().empty());
    }
    // Index 0 is the first request above, so 1 is the first of the repeated ones, made with id 2.
    EXPECT_EQ(ServerResponse::getString(postedParams(MasterGetConnect::kPath, 1), "pri_id", ""), "2");
}

} // namespace
} // namespace datatest
