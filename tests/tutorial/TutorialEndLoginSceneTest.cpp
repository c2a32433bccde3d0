// The database steps of the beginning tutorial's end login: switch to the
// avatar, make sure update_check exists, and re-create the flagged tables when
// the table check succeeds.

#include "support/DatabaseTestEnv.h"

#include "data/Database.h"
#include "tutorial/screens/TutorialEndLoginScene.h"

#include <gtest/gtest.h>

namespace {

class TutorialEndLoginSceneTest : public support::DatabaseTestEnv { };

TEST_F(TutorialEndLoginSceneTest, OpensTheAvatarsDatabaseWithItsVersionTable)
{
    Database* database = TutorialEndLoginScene::openAvatarDatabase(81);
    ASSERT_NE(database, nullptr);
    EXPECT_TRUE(database->isEnabled());
    EXPECT_EQ(database->getFileName(), "sysFiles/DB_81.db");
    EXPECT_TRUE(database->isExistsTable("update_check"));
    EXPECT_EQ(TutorialEndLoginScene::openAvatarDatabase(0), nullptr);
}

TEST_F(TutorialEndLoginSceneTest, TheTableChecksSuccessRecreatesTheFlaggedTables)
{
    Database* database = TutorialEndLoginScene::openAvatarDatabase(81);
    ASSERT_NE(database, nullptr);
    // What the table check leaves behind.
    ASSERT_TRUE(database->setNewUpdateCheck("simple_table", "k1", "r1"));
    writeText(writable() + "client_database/simple_table.sql",
        "create table simple_table (file_name text primary key, data text);");
    EXPECT_TRUE(TutorialEndLoginScene::onTableCheckSuccess());
    EXPECT_TRUE(database->isExistsTable("simple_table"));
    EXPECT_FALSE(database->getUpdateCheck("simple_table").recreate_flg);
}

TEST_F(TutorialEndLoginSceneTest, NoDatabaseNoRecreation)
{
    EXPECT_FALSE(TutorialEndLoginScene::onTableCheckSuccess());
}

} // namespace
