// The local chat files: block tests per kind, the default kind, the avatar
// cache (own avatar, hostile payloads) and the fixed phrases.

#include "room/ChatTestEnv.h"

#include "data/FileAsync.h"
#include "room/data/ChatUtil.h"
#include "room/data/ChatWordData.h"

#include <gtest/gtest.h>

using namespace chattest;

namespace {

// Adds nothing to the environment; it gives these tests a suite of their own, in which block
// entries, avatars and phrases are written as maps and read back through the static helpers.
class ChatUtilTest : public ChatTestEnv { };

TEST_F(ChatUtilTest, ABlockedRoomBlocksItsParentAndRoomOfItsKindOnly)
{
    // The entry key "x" plays no part in the lookup, and an id matches whether stored as text or
    // as a number.
    ChatUtil::writeBlockFlg(VariantMap { { std::to_string(kGuild),
        VariantMap { { "x", VariantMap { { "parent_id", "120" }, { "room_id", 55 } } },
            // A malformed entry blocks nothing.
            { "y", "text" } } } });
    EXPECT_TRUE(ChatUtil::getParentIdBlockFlg(kGuild, 120));
    EXPECT_TRUE(ChatUtil::getRoomIdBlockFlg(kGuild, 55));
    EXPECT_FALSE(ChatUtil::getParentIdBlockFlg(kGuild, 55));
    // Id 0 must not count as blocked, not even through the malformed entry, which has no ids to
    // read.
    EXPECT_FALSE(ChatUtil::getRoomIdBlockFlg(kGuild, 0));
    EXPECT_FALSE(ChatUtil::getParentIdBlockFlg(kGuild, 0));
    EXPECT_FALSE(ChatUtil::getParentIdBlockFlg(kPartner, 120));
    EXPECT_FALSE(ChatUtil::getRoomIdBlockFlg(kFriend, 55));

    // Writing replaces the whole map, so an empty one lifts all blocks.
    ChatUtil::writeBlockFlg(VariantMap {});
    EXPECT_FALSE(ChatUtil::getRoomIdBlockFlg(kGuild, 55));
}

TEST_F(ChatUtilTest, TheDefaultKindIsTheLobbyUntilOneIsStored)
{
    EXPECT_EQ(ChatUtil::getActiveChat(), kLobby);
    // The kind is stored as text under "0"; "14" is the guild chat's number.
    FileAsync::getInstance()->writeValueMap(ChatUtil::kActiveChatFile, VariantMap { { "0", "14" } }, true);
    EXPECT_EQ(ChatUtil::getActiveChat(), kGuild);
}

TEST_F(ChatUtilTest, TheAvatarCacheKeepsLoadedAvatarsAndRefusesPayloadsWithoutId)
{
    EXPECT_TRUE(ChatUtil::checkChatAvatarData(kOwnAvatar)) << "the own avatar needs no cache";
    EXPECT_FALSE(ChatUtil::checkChatAvatarData(3003));
    // An avatar that is not cached has this placeholder as its name, and gets it back once its
    // entry is cleared.
    EXPECT_EQ(ChatUtil::getAvatarName(3003), "---");

    EXPECT_TRUE(ChatUtil::writeChatAvatarData(VariantMap { { "avatar_id", 3003 }, { "avatar_name", "ミナ" },
        { "appear_data", VariantMap { { "hair", 5 } } } }));
    EXPECT_TRUE(ChatUtil::checkChatAvatarData(3003));
    EXPECT_EQ(ChatUtil::getAvatarName(3003), "ミナ");
    // A later answer replaces the entry.
    EXPECT_TRUE(ChatUtil::writeChatAvatarData(VariantMap { { "avatar_id", "3003" }, { "avatar_name", "ミナ2" } }));
    EXPECT_EQ(ChatUtil::getAvatarName(3003), "ミナ2");

    // No row yields an id: it is missing, not a number, or a map. A refused payload must not leave
    // an entry under 0 either.
    for (const VariantMap& hostile : { VariantMap {}, VariantMap { { "avatar_id", "abc" } },
             VariantMap { { "avatar_id", VariantMap {} }, { "avatar_name", "x" } } })
        EXPECT_FALSE(ChatUtil::writeChatAvatarData(hostile));
    EXPECT_FALSE(ChatUtil::checkChatAvatarData(0));

    ChatUtil::clearChatAvatarData(3003);
    EXPECT_FALSE(ChatUtil::checkChatAvatarData(3003));
    EXPECT_EQ(ChatUtil::getAvatarName(3003), "---");
}

TEST_F(ChatUtilTest, TheNiceLineAndPickerSizes)
{
    EXPECT_EQ(ChatUtil::getMsgNice("リオ"), "リオさんナイス！");
    EXPECT_EQ(ChatUtil::getChatStampLayerSize().width, 300.0f);
    EXPECT_EQ(ChatUtil::getChatFixedWordLayerSize().height, 170.0f);
    EXPECT_EQ(ChatUtil::getChatAvatarThumSize().width, 57.0f);
}

TEST_F(ChatUtilTest, PhrasesAreListedByIdAndOneIdKeepsOneText)
{
    // Records "0" and "2" share id 3 and the later text wins, so four records leave two phrases.
    // They are looked up by chat_word_id, not by their position.
    ChatWordData::writeData(VariantMap { { "0", VariantMap { { "chat_word_id", 3 }, { "word", "よろしく" } } },
        { "1", VariantMap { { "chat_word_id", "1" }, { "word", "こんにちは" } } },
        { "2", VariantMap { { "chat_word_id", 3 }, { "word", "ありがとう" } } }, { "3", "broken" } });
    const auto words = ChatWordData::readData();
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words.at(1), "こんにちは");
    EXPECT_EQ(words.at(3), "ありがとう");
    EXPECT_FALSE(words.contains(0)) << "an entry that is no map adds no empty phrase";
}

} // namespace
