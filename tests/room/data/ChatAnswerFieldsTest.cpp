// The login chat download's members reach their stores through the login's
// chat step; a member that is missing or no map leaves its store as it was.

#include "room/ChatTestEnv.h"

#include "login/requests/LoginUsualWriters.h"
#include "room/data/ChatOfficialManager.h"
#include "room/data/ChatStampManager.h"
#include "room/data/ChatWordData.h"
#include "support/WorldTables.h"

#include <gtest/gtest.h>

namespace {

// Goes through the login's own section writer instead of calling the stores, so the member names
// of the answer are tested along with the stores.
void writeLoginChat(const VariantMap& answer)
{
    LoginUsualWriters::write(LoginUsual::LoginUsualSection::Chat, answer, 0);
}

class ChatAnswerFieldsTest : public chattest::ChatTestEnv {
protected:
    void SetUp() override
    {
        chattest::ChatTestEnv::SetUp();
        // The stamp members are written to these tables, so they must exist before the first
        // writeLoginChat.
        ASSERT_TRUE(Database::getInstance()->execQuery(support::chatStampTablesSql()));
    }
    void TearDown() override
    {
        // Both managers keep loaded data in memory and ChatTestEnv does not drop them, so it is
        // done here, before the database goes.
        ChatStampManager::delInstance();
        ChatOfficialManager::delInstance();
        chattest::ChatTestEnv::TearDown();
    }
};

// One answer feeds three stores: stamps, words and official entries. Stamp 4 appears as owned, as
// a preset and as a favourite on page 2 slot 1.
TEST_F(ChatAnswerFieldsTest, TheLoginChatDownloadFillsEveryStore)
{
    writeLoginChat({ { "all_chat_stamp", VariantMap { { "0", VariantMap { { "chat_stamp_id", 4 } } } } },
        { "chat_init_stamp", VariantMap { { "0", VariantMap { { "chat_stamp_id", 4 }, { "sort_id", 1 } } } } },
        { "favorite_chat_stamp",
            VariantMap { { "0", VariantMap { { "page", 2 }, { "slot", 1 }, { "chat_stamp_id", 4 } } } } },
        { "stamp_update_date", "20261227000000" },
        { "chat_word_data", VariantMap { { "0", VariantMap { { "chat_word_id", 1 }, { "word", "やあ" } } } } },
        { "chat_official_data", VariantMap { { "0", VariantMap { { "chat_official_id", 9 } } } } } });
    ChatStampManager* stamps = ChatStampManager::getInstance();
    EXPECT_TRUE(stamps->existsUserChatStampFromId(4));
    EXPECT_TRUE(stamps->getFavoriteSlotStamp(2, 1));
    // The answer's stamp_update_date ends up as the date of the presets, not of the owned stamps.
    EXPECT_EQ(stamps->getManageData().at("preset_data_update"), Variant("20261227000000"));
    EXPECT_EQ(ChatWordData::readData().at(1), "やあ");
    ASSERT_EQ(ChatOfficialManager::getInstance()->getChatOfficialData().size(), 1u);
}

TEST_F(ChatAnswerFieldsTest, HostileMembersLeaveTheStoresAsTheyWere)
{
    // Filled with good data first, so that "left as it was" is checked against something that
    // could be lost.
    writeLoginChat({ { "all_chat_stamp", VariantMap { { "0", VariantMap { { "chat_stamp_id", 4 } } } } },
        { "chat_word_data", VariantMap { { "0", VariantMap { { "chat_word_id", 1 }, { "word", "やあ" } } } } } });
    const VariantMap cases[] = {
        {},
        { { "all_chat_stamp", "x" }, { "chat_word_data", 5 }, { "stamp_update_date", 7 } },
        { { "all_chat_stamp", VariantVector {} }, { "chat_official_data", "none" } },
    };
    // The cases run one after another on the same stores: no members at all, plain values, then a
    // list in place of a map. Stamp 4 and the one word must outlast all three.
    for (const VariantMap& answer : cases) {
        writeLoginChat(answer);
        EXPECT_TRUE(ChatStampManager::getInstance()->existsUserChatStampFromId(4));
        EXPECT_EQ(ChatWordData::readData().size(), 1u);
        EXPECT_EQ(ChatStampManager::getInstance()->getManageData().at("user_chat_stamp_update"),
            Variant(ChatStampManager::kInitialUpdateDate));
    }
}

} // namespace
