// The unread bookkeeping: first sight, server counts, blocked parents, the
// general and invitation counts, marking read and pruning.

#include "room/ChatTestEnv.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"
#include "room/data/ChatUnreadData.h"
#include "room/data/ChatUtil.h"

#include <gtest/gtest.h>

#include <string>

using namespace chattest;

namespace {

// Checks how unread counts follow from stored ids. New ids, read ids and server counts share one
// shape, kind to parent to number, which the helpers build and read. The tests write those files
// and then ask a newly created ChatUnreadData, so the order of writes and queries matters: a query
// at first sight stores a read id itself.
class ChatUnreadDataTest : public ChatTestEnv {
protected:
    static VariantMap ids(std::uint8_t kind, std::uint32_t parent, std::uint32_t id)
    {
        // Keys and value are all text, so ids(kGuild, 7, 120) holds "7" with "120" under the guild
        // kind.
        return VariantMap { { std::to_string(kind), VariantMap { { std::to_string(parent), std::to_string(id) } } } };
    }
    static std::uint32_t stored(const VariantMap& file, std::uint8_t kind, std::uint32_t parent)
    {
        // A parent without an entry reads as 0, which a test cannot tell from a stored 0.
        return static_cast<std::uint32_t>(ServerResponse::getIVal(
            ServerResponse::getMap(file, std::to_string(kind)), std::to_string(parent), 0));
    }
    static void parents(std::uint32_t guild, std::uint32_t partner, std::vector<std::uint32_t> friends, std::uint32_t toChat)
    {
        // The values are captured by copy because the source is called after this helper has
        // returned; references to its parameters would dangle.
        ChatUnreadData::setParentsSource([=] {
            return ChatUnreadData::Parents { guild, partner, friends, toChat };
        });
    }
};

TEST_F(ChatUnreadDataTest, AGuildChatSeenFirstStartsReadThenFollowsTheServersCount)
{
    // No read id exists yet, so the first query takes 120 as already read. That query has to come
    // before the check of the stored read id.
    ChatUnreadData::writeNewIdData(ids(kGuild, 7, 120));
    EXPECT_EQ(ChatUnreadData::create()->getGuildNoreadDataCnt(7), 0u);
    EXPECT_EQ(stored(ChatUnreadData::readReadIdData(), kGuild, 7), 120u);

    // The ids now differ by 125 - 120 = 5, but the server's count of 3 takes precedence.
    ChatUnreadData::writeNewIdData(ids(kGuild, 7, 125));
    ChatUnreadData::writeUnreadCountData(ids(kGuild, 7, 3));
    EXPECT_EQ(ChatUnreadData::create()->getGuildNoreadDataCnt(7), 3u);
    EXPECT_EQ(ChatUnreadData::create()->getGuildNoreadDataCnt(8), 0u) << "no new id for that guild";

    // Without a server count the ids' difference counts.
    ChatUnreadData::writeUnreadCountData(VariantMap {});
    EXPECT_EQ(ChatUnreadData::create()->getGuildNoreadDataCnt(7), 5u);
    // Equal ids count nothing whatever the server says.
    ChatUnreadData::writeNewIdData(ids(kGuild, 7, 120));
    ChatUnreadData::writeUnreadCountData(ids(kGuild, 7, 9));
    EXPECT_EQ(ChatUnreadData::create()->getGuildNoreadDataCnt(7), 0u);
    // A read id past the new one (a stale or hostile report) is no huge count.
    ChatUnreadData::writeNewIdData(ids(kGuild, 7, 100));
    ChatUnreadData::writeUnreadCountData(VariantMap {});
    // Subtracting 120 from 100 in unsigned 32-bit arithmetic would wrap to more than four billion;
    // the count has to stop at 0.
    EXPECT_EQ(ChatUnreadData::create()->getGuildNoreadDataCnt(7), 0u);
}

TEST_F(ChatUnreadDataTest, FriendsCountPerFriendAndABlockedFriendCountsNothing)
{
    VariantMap newIds = ids(kFriend, 3003, 10);
    newIds[std::to_string(kFriend)] = VariantMap { { "3003", 10 }, { "4004", 20 } };
    ChatUnreadData::writeNewIdData(newIds);
    // Friend 3003 has no server count, so 10 - 8 = 2 applies. Friend 4004 differs by 5, but the
    // server's 4 wins. The query without a friend id adds them up to 6.
    ChatUnreadData::writeReadIdData(VariantMap { { std::to_string(kFriend), VariantMap { { "3003", 8 }, { "4004", 15 } } } });
    ChatUnreadData::writeUnreadCountData(ids(kFriend, 4004, 4));
    EXPECT_EQ(ChatUnreadData::create()->getFriendNoreadDataCnt(3003), 2u);
    EXPECT_EQ(ChatUnreadData::create()->getFriendNoreadDataCnt(4004), 4u);
    EXPECT_EQ(ChatUnreadData::create()->getFriendNoreadDataCnt(), 6u);

    // New ids, read ids and counts stay as they were; the block entry alone takes 4004 to 0 and
    // the total from 6 to 2.
    ChatUtil::writeBlockFlg(VariantMap { { std::to_string(kFriend),
        VariantMap { { "0", VariantMap { { "parent_id", 4004 }, { "room_id", 300 } } } } } });
    EXPECT_EQ(ChatUnreadData::create()->getFriendNoreadDataCnt(4004), 0u);
    EXPECT_EQ(ChatUnreadData::create()->getFriendNoreadDataCnt(), 2u);
}

TEST_F(ChatUnreadDataTest, GeneralAndInvitationChatsShowOneUnreadAtFirstSight)
{
    EXPECT_EQ(ChatUnreadData::create()->getNoreadDataGeneralCnt(kLobby), 0u);
    // Unlike a guild chat, a general chat seen first stores the new id minus one as read: 50 gives
    // 49 and one unread line.
    ChatUnreadData::writeGeneralNewIdData(50);
    EXPECT_EQ(ChatUnreadData::create()->getNoreadDataGeneralCnt(kLobby), 1u);
    EXPECT_EQ(ChatUnreadData::readGeneralReadIdData(), 49u);
    // 53 - 49 = 4. The waiting room is asked here and the lobby above, yet both use the same pair
    // of general ids.
    ChatUnreadData::writeGeneralNewIdData(53);
    EXPECT_EQ(ChatUnreadData::create()->getNoreadDataGeneralCnt(kBattleWait), 4u);

    ChatUnreadData::writeInviteNewIdData(9);
    EXPECT_EQ(ChatUnreadData::create()->getNoreadDataInviteCnt(), 1u);
    EXPECT_EQ(ChatUnreadData::readInviteReadIdData(), 8u);
    // Marking read raises the read id to the new one, 9 for invitations and 53 for the general
    // chats.
    EXPECT_TRUE(ChatUnreadData::create()->setRead(kInvite));
    EXPECT_EQ(ChatUnreadData::create()->getNoreadDataInviteCnt(), 0u);
    EXPECT_TRUE(ChatUnreadData::create()->setRead(kLobby));
    EXPECT_EQ(ChatUnreadData::readGeneralReadIdData(), 53u);
}

TEST_F(ChatUnreadDataTest, SetReadStoresTheNewIdOfTheCurrentParent)
{
    ChatUnreadData::writeNewIdData(ids(kGuild, 7, 30));
    ChatUnreadData::writeReadIdData(ids(kGuild, 7, 20));
    // setRead is given a kind and no parent, so the source has to name guild 7 before the call.
    parents(7, 0, {}, 0);
    EXPECT_TRUE(ChatUnreadData::create()->setRead(kGuild));
    EXPECT_EQ(stored(ChatUnreadData::readReadIdData(), kGuild, 7), 30u);

    // The friend kind with no friend to chat with writes nothing.
    const VariantMap before = ChatUnreadData::readReadIdData();
    EXPECT_FALSE(ChatUnreadData::create()->setRead(kFriend));
    EXPECT_EQ(ChatUnreadData::readReadIdData(), before);

    // A message in the friend chat shown moves its new id and marks it read.
    VariantMap friends = ChatUnreadData::readNewIdData();
    friends[std::to_string(kFriend)] = VariantMap { { "3003", "5" } };
    ChatUnreadData::writeNewIdData(friends);
    ChatUnreadData::writeReadIdData(VariantMap { { std::to_string(kFriend), VariantMap { { "3003", "5" } } } });
    // The last value names the friend whose chat is shown; it decides which entry moves from 5 to
    // 6.
    parents(7, 0, { 3003 }, 3003);
    EXPECT_TRUE(ChatUnreadData::setNewIdAtFriendAndSetRead(kFriend, 6));
    EXPECT_EQ(stored(ChatUnreadData::readNewIdData(), kFriend, 3003), 6u);
    EXPECT_EQ(stored(ChatUnreadData::readReadIdData(), kFriend, 3003), 6u);
    // The same call with the guild kind is refused.
    EXPECT_FALSE(ChatUnreadData::setNewIdAtFriendAndSetRead(kGuild, 6));
}

TEST_F(ChatUnreadDataTest, PruningKeepsTheCurrentParentsAndForgetsTheGeneralIds)
{
    VariantMap newIds { { std::to_string(kGuild), VariantMap { { "7", 30 }, { "8", 40 } } },
        { std::to_string(kFriend), VariantMap { { "3003", 1 }, { "4004", 2 }, { "5005", 3 }, { "6006", 4 } } } };
    ChatUnreadData::writeNewIdData(newIds);
    ChatUnreadData::writeReadIdData(newIds);
    ChatUnreadData::writeGeneralNewIdData(5);
    ChatUnreadData::writeGeneralReadIdData(4);
    ChatUnreadData::writeInviteNewIdData(5);
    ChatUnreadData::writeInviteReadIdData(4);
    // Guild 8 and three friends are current, so guild 7 and friend 6006 have to disappear from
    // both files.
    parents(8, 0, { 3003, 4004, 5005 }, 0);
    ChatUnreadData::shapingFileData();
    // Ids written as numbers come back as text, hence "40" here for the 40 above.
    const VariantMap expected { { std::to_string(kGuild), VariantMap { { "8", "40" } } },
        { std::to_string(kFriend), VariantMap { { "3003", "1" }, { "4004", "2" }, { "5005", "3" } } } };
    EXPECT_EQ(ChatUnreadData::readNewIdData(), expected);
    EXPECT_EQ(ChatUnreadData::readReadIdData(), expected);
    FileAsync* files = FileAsync::getInstance();
    for (const std::string& name : { ChatUnreadData::generalNewIdFile(), ChatUnreadData::generalReadIdFile(),
             ChatUnreadData::inviteNewIdFile(), ChatUnreadData::inviteReadIdFile() })
        EXPECT_FALSE(files->fileExists(name, true)) << name;

    // With none of the current parents in them the files stay.
    parents(99, 0, {}, 0);
    ChatUnreadData::shapingFileData();
    EXPECT_EQ(ChatUnreadData::readNewIdData(), expected);
}

TEST_F(ChatUnreadDataTest, FilesArePerAvatar)
{
    // The avatar id is part of the file name, so switching to 2003 reads another file and finds no
    // id, which gives 0.
    EXPECT_EQ(ChatUnreadData::newIdFile(), "CNIDa2002.plist");
    ChatUnreadData::writeGeneralNewIdData(50);
    UserData::getInstance()->setAvatarId(2003);
    EXPECT_EQ(ChatUnreadData::readGeneralNewIdData(), 0u);
}

} // namespace
