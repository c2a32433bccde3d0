// What the data services rely on of the chat-stamp store: its own bookkeeping
// table, created through Database::execQuery when missing.

#include "support/DatabaseTestEnv.h"

#include "data/Database.h"
#include "room/data/ChatStampManager.h"

#include <gtest/gtest.h>

namespace {

class ChatStampManagerTest : public support::DatabaseTestEnv { };

TEST_F(ChatStampManagerTest, AFreshDatabaseGetsTheTableWithItsRowOfZeros)
{
    Database* database = Database::createInstance(71);
    ASSERT_FALSE(database->isExistsTable("user_chat_stamp_manage"));
    EXPECT_TRUE(ChatStampManager::createNoExistsManageData());
    EXPECT_EQ(database->selectQuery("select * from user_chat_stamp_manage"),
        (Database::Rows { { { "preset_data_update", "00000000000000" },
            { "user_chat_stamp_update", "00000000000000" } } }));
}

TEST_F(ChatStampManagerTest, AnExistingTableIsLeftAsItIs)
{
    Database* database = Database::createInstance(71);
    ASSERT_TRUE(ChatStampManager::createNoExistsManageData());
    ASSERT_TRUE(database->execQuery("update user_chat_stamp_manage set user_chat_stamp_update = ?",
        { Variant("20240102030405") }));
    EXPECT_TRUE(ChatStampManager::createNoExistsManageData());
    auto rows = database->selectQuery("select user_chat_stamp_update from user_chat_stamp_manage");
    EXPECT_EQ(rows, (Database::Rows { { { "user_chat_stamp_update", "20240102030405" } } }));
}

TEST_F(ChatStampManagerTest, WithoutADatabaseNothingIsCreated)
{
    EXPECT_FALSE(ChatStampManager::createNoExistsManageData());
    Database::createInstance(0);
    EXPECT_FALSE(ChatStampManager::createNoExistsManageData());
}

} // namespace
