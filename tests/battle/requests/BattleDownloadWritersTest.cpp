// Where the battle downloads' answer fields go: every field has the writer
// its feature installed, and the battle download lands them in its order,
// the quest progress under the entered quest's kind, skipping what the
// answer lacks.

#include "battle/requests/BattleBreakConnect.h"
#include "battle/requests/BattleDownloadConnect.h"
#include "battle/requests/BattleDownloadSetting.h"
#include "battle/requests/BattleUtil.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/FileAsync.h"
#include "quest/data/BaseQuestData.h"
#include "startup/GameStartup.h"

#include "support/DatabaseTestEnv.h"

#include "engine/AutoreleasePool.h"

#include "support/AnswerFieldLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how a battle download passes the parts of an answer to the writers registered by field
// name. One test installs the real writers and looks for each listed field. The other puts
// recorders in the battle download's writers, stores an entered quest and hands a built answer
// straight to the callback, so it sends no request. The registry is shared, which is why teardown
// installs the real writers again.
class SilentDownload final : public BattleDownloadConnect {
public:
    void onErrorBattleDownload(std::int16_t) override { ++errors; }
    void onFinishBattleDownload() override { ++finished; }
    int errors = 0;
    int finished = 0;
};

class BattleDownloadWritersTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        DatabaseTestEnv::SetUp();
        // The entered quest is a value map of the avatar's database.
        Database* database = Database::createInstance(2001);
        ASSERT_TRUE(database);
        // The second test stores its entered quest in this database, so the table has to exist
        // before writeQuestData runs.
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
    }
    void TearDown() override
    {
        // The recorders hold references to a finished test's local vectors, so a later download
        // must not find them still registered.
        GameStartup::install(); // the real writers back
        BattleUtil::delInstance();
        Database::delInstance();
        FileAsync::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        DatabaseTestEnv::TearDown();
    }
};

TEST_F(BattleDownloadWritersTest, EveryFieldOfEveryDownloadHasTheWriterItsFeatureInstalled)
{
    GameStartup::install();
    support::expectWritersInstalled({
        { "battle download", BattleDownloadConnect::kAnswerFields },
        { "settings", BattleDownloadSetting::kAnswerFields },
        { "break-off", BattleBreakConnect::kAnswerFields },
    });
}

TEST_F(BattleDownloadWritersTest, TheDownloadLandsItsFieldsInOrderUnderTheEnteredKindAndSkipsTheAbsent)
{
    std::vector<std::string> written;
    std::vector<std::uint8_t> kinds;
    for (const AnswerFieldRegistry::Field& field : BattleDownloadConnect::kAnswerFields) {
        const std::string name(field.writerName());
        // The name is copied because it changes with each pass of the loop; the two vectors are
        // shared by all recorders.
        AnswerFieldRegistry::setWriter(name, [&, name](const VariantMap&, const AnswerFieldRegistry::Context& context) {
            written.push_back(name);
            kinds.push_back(context.questKind);
        });
    }
    BattleDownloadConnect::writeQuestData(true, 4, 401);
    // The answer below names no kind, so the 4 that the recorders see has to come from this stored
    // entry.
    ASSERT_EQ(ServerResponse::getIVal(BaseQuestData::readEntryQuestData(), "quest_kind", 0), 4);
    VariantMap answer { { "quest_data", VariantMap {} }, { "user_battle_data", VariantMap {} },
        { "enemy_data", VariantMap {} }, { "useful_item_data", VariantMap {} },
        { "avatar_data", VariantMap { { "avatar_id", "2001" } } } };
    // Given in another order than they land; the friend requests left out.
    for (const char* field : { "resource_data", "user_help_request_data", "cpu_guild_select_data", "cpu_select_data",
             "friend_data", "user_quest_data" })
        answer[field] = VariantMap { { "0", VariantMap {} } };

    SilentDownload download;
    download.callbackBattleDownload(answer);

    EXPECT_EQ(download.finished, 1);
    // This is the exact reverse of the order in which the loop above adds the fields, so following
    // insertion order would fail here.
    EXPECT_EQ(written,
        (std::vector<std::string> { "user_quest_data", "friend_data", "cpu_select_data", "cpu_guild_select_data",
            "user_help_request_data", "resource_data" }));
    // Sized from the written list: six writer calls must give six kinds, each 4.
    EXPECT_EQ(kinds, std::vector<std::uint8_t>(written.size(), 4));
}

} // namespace
