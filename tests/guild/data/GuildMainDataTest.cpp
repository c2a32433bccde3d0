// The own guild and its members: the record's keys, the member order, the
// list without the master, the guild chat's name holder, the master test
// and the time since a member's last login.

#include "guild/GuildTestEnv.h"

using namespace guildtest;

namespace {

class GuildMainDataTest : public GuildTest { };

TEST_F(GuildMainDataTest, AGuildMapFillsTheRecordTheMembersAndTheChatsName)
{
    GuildMainData* guild = GuildMainData::getInstance();
    // One call fills the guild, its members and the chat's singleton, so all three are checked
    // from this single map. The entry "3" is no map and adds no member.
    guild->setAllData(json(R"({"guild_id": 71, "guild_name": "Moss", "guild_master_avatar_id": 2001,
        "guild_master_avatar_data": {"avatar_id": 2001, "avatar_name": "アオイ"}, "guild_member_now": 3,
        "guild_league": 3, "guild_chat_flg": 1, "guild_spiritual_lv": 4, "guild_comment": "a#nb#n#n", "new_flg": 1,
        "guild_member_data": {
            "0": {"avatar_id": 11, "guild_regist_date": "2026-01-01 00:00:10", "guild_master_flg": 1, "total_gc": 5},
            "1": {"avatar_id": 12, "guild_regist_date": "2026-01-01 00:00:30"},
            "2": {"avatar_id": 13, "guild_regist_date": "2026-01-01 00:00:20"},
            "3": "no member"}})"));
    const BaseGuildMainData::Data data = guild->getData();
    EXPECT_EQ(data.guild_name, "Moss");
    EXPECT_EQ(data.guild_comment, "a\nb\n\n");
    EXPECT_EQ(data.guild_spiritual_lv, 4);
    ASSERT_TRUE(data.guild_master_avatar_data);
    EXPECT_EQ(guild->getNewCnt(), 1u);
    // Decided by guild_master_avatar_id against the own avatar 2001, not by the members' flags:
    // the member flagged as master here is avatar 11.
    EXPECT_TRUE(guild->isGuildMaster());
    // True while there is someone besides the master; the guild of one below answers false.
    EXPECT_TRUE(guild->isMember());

    std::vector<std::uint32_t> order;
    for (const auto& member : guild->getMemberData())
        order.push_back(member.avatar_id);
    // Avatar 11 joined first and would come last by date, but its master flag puts it in front.
    // The others follow with the latest first: second 30 before second 20.
    EXPECT_EQ(order, (std::vector<std::uint32_t> { 11, 12, 13 })) << "the master, then the latest joined";
    EXPECT_EQ(guild->getMemberData()[0].total_gc, 5u);
    // Built from the sorted members, so avatar 12 leads here too.
    ASSERT_EQ(guild->getExceptionMasterDataNum(), 2u);
    EXPECT_EQ(guild->getExceptionMasterData()[0].avatar_id, 12u);
    EXPECT_EQ(GuildChatData::getInstance()->getData().guild_id, 71u);
    EXPECT_EQ(GuildChatData::getInstance()->getData().guild_name, "Moss");

    // A guild of one: the list without the master follows the new members.
    guild->setAllData(json(R"({"guild_id": 72, "guild_name": "Fern", "guild_master_avatar_id": 9, "guild_member_now": 1,
        "guild_member_data": {"0": {"avatar_id": 9, "guild_master_flg": true}}})"));
    // The own avatar is still 2001 and the master is now 9. The flag sent as true instead of 1
    // marks the master as well, which leaves the list without the master empty.
    EXPECT_FALSE(guild->isGuildMaster());
    EXPECT_FALSE(guild->isMember());
    EXPECT_FALSE(guild->isExceptionMasterData());
    EXPECT_FALSE(guild->getData().guild_master_avatar_data) << "the old master's avatar goes";
    EXPECT_EQ(guild->getNewCnt(), 0u);
    EXPECT_EQ(GuildChatData::getInstance()->getData().guild_name, "Fern");

    // No guild: everything empties, the chat's holder too, and nobody is its master.
    UserData::getInstance()->setAvatarId(0);
    guild->setAllData(VariantMap {});
    // Keys missing from the map reset their fields, so nothing of guild 72 survives an empty
    // answer.
    EXPECT_EQ(guild->getData().guild_id, 0u);
    EXPECT_EQ(guild->getMemberDataNum(), 0u);
    EXPECT_FALSE(guild->isGuildMaster()) << "avatar 0 and master 0 make no master";
    EXPECT_EQ(GuildChatData::getInstance()->getData().guild_name, "");
}

TEST_F(GuildMainDataTest, TheLastLoginReadsInDaysHoursOrMinutes)
{
    const std::int32_t now = 1800000000;
    serverAt(now);
    struct Case {
        std::int32_t ago;
        const char* text;
    };
    // The limits are strict: exactly 86400 seconds still reads as 24 hours and one second more as
    // 86401 / 86400 = 1 day; likewise 3600 gives 60 minutes and 3601 one hour. Division rounds
    // down, so 59 seconds are 0 minutes. A login 120 seconds ahead of the server clock also reads
    // 0, not a negative time. The first entry names Case because bare braces give the loop no
    // type.
    for (const Case c : { Case { 86401, "最終プレイ:1日前" }, { 86400, "最終プレイ:24時間前" },
             { 3601, "最終プレイ:1時間前" }, { 3600, "最終プレイ:60分前" }, { 59, "最終プレイ:0分前" },
             { -120, "最終プレイ:0分前" } }) {
        EXPECT_EQ(BaseGuildMemberData::getLastLoginString(now - c.ago), c.text) << c.ago;
    }
}

} // namespace
