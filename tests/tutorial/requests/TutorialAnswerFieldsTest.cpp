// Where the tutorial's answers go: every field of every request's list has
// the writer its feature installed, and the draw's answer replaces the owned
// equipment whole, adds its guardians, and keeps both when it lacks them.

#include "tutorial/battle/TutorialBattleDownloadScene.h"
#include "tutorial/requests/TutorialBeginUpdate.h"
#include "tutorial/requests/TutorialEquipLessonConnects.h"
#include "tutorial/requests/TutorialGachaConnects.h"
#include "tutorial/requests/TutorialGetResourceConnect.h"
#include "tutorial/requests/TutorialGuardianLessonConnects.h"
#include "tutorial/requests/TutorialInitDownload.h"
#include "tutorial/requests/TutorialMainQuestStartDownload.h"
#include "tutorial/data/TutorialSettingModel.h"
#include "tutorial/requests/TutorialSettingConnect.h"
#include "tutorial/tours/TutorialEachUpdate.h"

#include "avatar/data/AvatarData.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/UserData.h"
#include "equip/data/EquipmentData.h"

#include "support/AnswerFieldLists.h"
#include "support/DatabaseTestEnv.h"
#include "support/WorldTables.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// One id serves the user data, the database and the avatar row in the answer, so all three
// describe the same player.
constexpr std::uint32_t kAvatarId = 3101;

// Only the lists paired here are checked, so a new tutorial request needs its own entry with its
// name and kAnswerFields.
TEST(TutorialAnswerFieldsTest, EveryRequestsFieldsHaveTheWriterTheirFeatureInstalled)
{
    support::expectWritersInstalled({
        { "TutorialInitDownload", TutorialInitDownload::kAnswerFields },
        { "TutorialGetResourceConnect", TutorialGetResourceConnect::kAnswerFields },
        { "TutorialMainQuestStartDownload", TutorialMainQuestStartDownload::kAnswerFields },
        { "TutorialEquipPowerupStart", TutorialEquipPowerupStart::kAnswerFields },
        { "TutorialEquipPowerupConnect", TutorialEquipPowerupConnect::kAnswerFields },
        { "TutorialGachaStartConnect", TutorialGachaStartConnect::kAnswerFields },
        { "TutorialGachaRunConnect", TutorialGachaRunConnect::kAnswerFields },
        { "TutorialGuardianLessonAnswer", TutorialGuardianLessonAnswer::kAnswerFields },
        { "TutorialBeginUpdate", TutorialBeginUpdate::kAnswerFields },
        { "TutorialSettingConnect", TutorialSettingConnect::kAnswerFields },
        { "TutorialEachUpdate", TutorialEachUpdate::kAnswerFields },
        { "TutorialBattleDownloadScene", TutorialBattleDownloadScene::kAnswerFields },
    });
}

// Answers go straight into the request's success handler, and the results are read back from the
// database tables, so no connection is made.
class TutorialDrawAnswerTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        DatabaseTestEnv::SetUp();
        UserData::getInstance()->setAvatarId(kAvatarId);
        Database* database = Database::createInstance(static_cast<int>(kAvatarId));
        // A fatal failure in SetUp makes gtest skip the test body, so the queries there never run
        // without a database or its tables.
        ASSERT_TRUE(database);
        ASSERT_TRUE(createSimpleTable(database));
        for (const char* table : { "user_equip", "user_guardian" })
            ASSERT_TRUE(database->execQuery(support::worldTableSql(table))) << table;
    }

    // Being a set, the result ignores row order and hides duplicate u_ids; a row without a u_id
    // would show up as 0.
    static std::set<std::int64_t> uids(const char* table)
    {
        std::set<std::int64_t> found;
        for (const VariantMap& row : Database::getInstance()->selectQuery(std::string("select u_id from ") + table))
            found.insert(ServerResponse::getIVal(row, "u_id", 0));
        return found;
    }

    // Takes the answer by value because it adds the result map, without which a draw counts as
    // failed and stores nothing. The RefPtr keeps the request alive, as no scene owns it here.
    static void draw(VariantMap answer)
    {
        const engine::RefPtr<TutorialGachaRunConnect> request(TutorialGachaRunConnect::create());
        ASSERT_TRUE(request);
        answer["gacha_run_result"] = VariantMap {};
        request->onConnectSuccess(answer);
    }

    // Keys are the running index as text, taken before each insert: rows({ 11, 12 }) gives "0"
    // with u_id 11 and "1" with u_id 12.
    static VariantMap rows(std::initializer_list<int> ids)
    {
        VariantMap map;
        for (const int id : ids)
            map[std::to_string(map.size())] = VariantMap { { "u_id", id } };
        return map;
    }
};

TEST_F(TutorialDrawAnswerTest, TheDrawReplacesTheEquipmentAddsItsGuardiansAndKeepsWhatItLacks)
{
    // Neither 11 nor 12 is in the coming answer, so a writer that merged instead of replacing
    // would leave them behind and fail the check for { 13 }.
    ASSERT_TRUE(EquipmentData::addWriteUserEquipment(rows({ 11, 12 })));
    ASSERT_TRUE(Database::getInstance()->execQuery("insert into user_guardian (u_id) values (21)"));
    const VariantMap avatar { { "avatar_id", static_cast<std::int32_t>(kAvatarId) }, { "name", "draw" } };

    draw({ { "user_equipment", rows({ 13 }) }, { "avatar_data", avatar }, { "user_guardian", rows({ 22 }) } });
    EXPECT_EQ(uids("user_equip"), (std::set<std::int64_t> { 13 })) << "the lesson's equipment is the whole table";
    EXPECT_EQ(uids("user_guardian"), (std::set<std::int64_t> { 21, 22 })) << "a drawn guardian joins the own ones";
    EXPECT_EQ(AvatarData::readAvatarData(), avatar);

    // This answer holds nothing but the result map added by draw(). A writer that took a missing
    // field for an empty list would clear user_equip here, and the expected { 13 } would not be
    // found.
    draw({});
    EXPECT_EQ(uids("user_equip"), (std::set<std::int64_t> { 13 }));
    EXPECT_EQ(uids("user_guardian"), (std::set<std::int64_t> { 21, 22 }));
    // The avatar is compared as a whole map, so a lost or altered key would fail too.
    EXPECT_EQ(AvatarData::readAvatarData(), avatar);
}

} // namespace
