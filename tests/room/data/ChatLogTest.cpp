// The chat log store: parsing of server entries (hostile ones too), u_id
// order, the kinds it never stores, one entry per u_id, and the block notice.

#include "room/ChatTestEnv.h"

#include "core/ServerResponse.h"
#include "room/data/ChatLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace chattest;

namespace {

// Needs nothing of its own: ChatTestEnv drops the ChatLog instance before and after each test, so
// lists never carry over.
class ChatLogTest : public ChatTestEnv { };

// Reduces a list to its ids, so that order and count can be compared in one step.
std::vector<std::uint32_t> uids(const ChatLog::List& list)
{
    std::vector<std::uint32_t> out;
    for (const ChatLogData& entry : list)
        out.push_back(entry.u_id);
    return out;
}

// The smallest entry the store can order and tell apart. Every other field is left to the parser's
// defaults.
VariantMap entry(std::int32_t uid, const std::string& message = "")
{
    return VariantMap { { "u_id", uid }, { "message", message } };
}

// The id is given as text and lies above the signed 32-bit limit of 2147483647, so it must be read
// as unsigned. Numbers and numeric text are both accepted, and a trailing #n becomes a line feed
// too.
TEST_F(ChatLogTest, AnEntryParsesEveryFieldAndTurnsHashNIntoLineFeeds)
{
    const ChatLogData data = ChatLog::parseData(VariantMap { { "u_id", "4000000000" }, { "own_id", 1001 },
        { "avatar_id", static_cast<std::int32_t>(kOwnAvatar) }, { "message", "おはよう#nみんな#n" },
        { "stamp_id", 7 }, { "stamp_img_id", "8" }, { "system_flg", "1" }, { "delete_flg", 0 },
        { "write_date", "2026-12-28 00:10:00" }, { "img_post_data", VariantMap { { "hair", 3 } } }, { "bonus", 2 } });
    EXPECT_EQ(data.u_id, 4000000000u);
    EXPECT_EQ(data.own_id, 1001u);
    EXPECT_EQ(data.message, "おはよう\nみんな\n");
    EXPECT_EQ(data.stamp_id, 7u);
    EXPECT_EQ(data.stamp_img_id, 8u);
    EXPECT_TRUE(data.system_flg);
    EXPECT_FALSE(data.delete_flg);
    EXPECT_EQ(data.write_date, "2026-12-28 00:10:00");
    EXPECT_EQ(ServerResponse::getIVal(data.img_post_data, "hair", 0), 3);
    EXPECT_TRUE(data.bonus);
    // The entry carries the ids that installChatWorld sets for the own player, 1001 and 2002,
    // which makes it the player's own message.
    EXPECT_TRUE(data.my_message_flg);
}

// Each case names the fields it spoils; those left out must take their defaults. An id of -5 wraps
// to 4294967296 - 5 = 4294967291. A flag is set only by a positive number, so -1 and "yes" are
// false and 3 is true. A "#" without the n stays as it is.
TEST_F(ChatLogTest, HostileEntriesParseToDefaultsWithoutHarm)
{
    struct Case {
        const char* name;
        VariantMap entry;
        std::uint32_t uid;
        bool systemFlg;
        std::string message;
    };
    const std::vector<Case> cases {
        { "empty", VariantMap {}, 0, false, "" },
        { "negative flag", VariantMap { { "system_flg", -1 }, { "u_id", -5 } }, 4294967291u, false, "" },
        { "text flag", VariantMap { { "system_flg", "yes" } }, 0, false, "" },
        { "wrong types", VariantMap { { "u_id", VariantMap {} }, { "message", 12 }, { "img_post_data", "x" } }, 0,
            false, "12" },
        { "lone hash", VariantMap { { "message", "#" }, { "system_flg", 3 } }, 0, true, "#" },
    };
    for (const Case& c : cases) {
        const ChatLogData data = ChatLog::parseData(c.entry);
        EXPECT_EQ(data.u_id, c.uid) << c.name;
        EXPECT_EQ(data.system_flg, c.systemFlg) << c.name;
        EXPECT_EQ(data.message, c.message) << c.name;
        EXPECT_TRUE(data.img_post_data.empty()) << c.name;
        EXPECT_FALSE(data.my_message_flg) << c.name;
    }
}

// Lists are separated by kind and room together: the same kind with room 56, or room 55 with
// another kind, is empty. Ids 9, 3, 5 come back as 3, 5, 9, and a later 4 is put between 3 and 5
// instead of at the end.
TEST_F(ChatLogTest, LogsAreKeptPerKindAndRoomInUidOrder)
{
    ChatLog* log = ChatLog::getInstance();
    log->setChatLog(kGuild, 55, VariantMap { { "a", entry(9) }, { "b", entry(3) }, { "c", entry(5) } });
    EXPECT_EQ(uids(log->getChatLog(kGuild, 55)), (std::vector<std::uint32_t> { 3, 5, 9 }));
    log->addChatLog(kGuild, 55, entry(4));
    EXPECT_EQ(uids(log->getChatLog(kGuild, 55)), (std::vector<std::uint32_t> { 3, 4, 5, 9 }));
    EXPECT_TRUE(log->getChatLog(kGuild, 56).empty());
    EXPECT_TRUE(log->getChatLog(kLobby, 55).empty());

    // A new load replaces the room's list.
    log->setChatLog(kGuild, 55, VariantMap { { "0", entry(20) } });
    EXPECT_EQ(uids(log->getChatLog(kGuild, 55)), (std::vector<std::uint32_t> { 20 }));
    log->setChatLog(kGuild, 55, VariantMap {});
    EXPECT_TRUE(log->getChatLog(kGuild, 55).empty());
}

TEST_F(ChatLogTest, TheBattleKindsAreNeverStored)
{
    ChatLog* log = ChatLog::getInstance();
    // Tries all three ways of writing: a map of entries, a single entry and a ready-made list.
    // Each must refuse these kinds, or a later read would find an entry.
    for (const std::uint8_t kind : { kBattle, kGuardianBattle }) {
        log->setChatLog(kind, 1, VariantMap { { "0", entry(1) } });
        log->addChatLog(kind, 1, entry(2));
        log->setChatLog(kind, 1, ChatLog::List { ChatLog::parseData(entry(3)) });
        EXPECT_TRUE(log->getChatLog(kind, 1).empty()) << int(kind);
        EXPECT_TRUE(ChatLog::isNotWrite(kind));
    }
    EXPECT_FALSE(ChatLog::isNotWrite(kLobby));
}

// A message can be both in the loaded history and in a live event. The u_id decides, and the
// stored entry wins, so the text stays "first".
TEST_F(ChatLogTest, AMessageInTheLoadedLogThatArrivesAgainIsListedOnce)
{
    ChatLog* log = ChatLog::getInstance();
    log->setChatLog(kLobby, 1, VariantMap { { "0", entry(7, "first") } });
    log->addChatLog(kLobby, 1, entry(7, "again"));
    log->addChatLog(kLobby, 1, entry(8, "next"));
    const ChatLog::List list = log->getChatLog(kLobby, 1);
    ASSERT_EQ(uids(list), (std::vector<std::uint32_t> { 7, 8 }));
    EXPECT_EQ(list[0].message, "first");
    // Entries without an id cannot be told apart and all stay.
    log->addChatLog(kLobby, 1, VariantMap {});
    log->addChatLog(kLobby, 1, VariantMap {});
    // The two listed messages plus two entries with id 0, which is exempt from the duplicate
    // check.
    EXPECT_EQ(log->getChatLog(kLobby, 1).size(), 4u);
}

// With false, the second line names the screen on which to unblock, taken from the kind; with
// true, it points to the options at the top right instead. A kind without a name leaves the
// brackets empty, as the lobby shows.
TEST_F(ChatLogTest, TheBlockNoticeHasTwoSystemLines)
{
    const ChatLog::List pane = ChatLog::readChatBlockLog(kPartner, false);
    ASSERT_EQ(pane.size(), 2u);
    EXPECT_EQ(pane[0].message, "ブロックしているため、\nチャットを表示できません");
    EXPECT_EQ(pane[1].message, "解除は[パートナー]→\n[専用チャット]から");
    EXPECT_TRUE(pane[0].system_flg && pane[1].system_flg);
    // The lines carry ids 1 and 2, which keeps them in reading order wherever entries are sorted
    // by u_id.
    EXPECT_EQ(uids(pane), (std::vector<std::uint32_t> { 1, 2 }));
    EXPECT_EQ(ChatLog::readChatBlockLog(kGuild, false)[1].message, "解除は[ギルド]→\n[専用チャット]から");
    EXPECT_EQ(ChatLog::readChatBlockLog(kLobby, false)[1].message, "解除は[]→\n[専用チャット]から");
    EXPECT_EQ(ChatLog::readChatBlockLog(kFriend, true)[1].message, "解除は右上のオプション\nから行ってください");
}

} // namespace
