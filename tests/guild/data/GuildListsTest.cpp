// The guild lists: the non-member guild lists keyed by position, which must
// never be written outside the list or leave an empty slot whatever keys
// the server sends, and the master's player lists with their orders and
// removal.

#include "guild/GuildTestEnv.h"

using namespace guildtest;

namespace {

class GuildListsTest : public GuildTest {
protected:
    // Keeps list order and length, so one comparison shows a wrong order, a lost guild and an
    // extra slot alike.
    static std::vector<std::uint32_t> guildIds(const BaseGuildNotEntryData& list)
    {
        std::vector<std::uint32_t> ids;
        for (const auto& guild : list.getData())
            ids.push_back(guild.guild_id);
        return ids;
    }
    static std::vector<std::uint32_t> avatarIds(const BaseGuildEntryData& list)
    {
        std::vector<std::uint32_t> ids;
        for (const auto& player : list.getData())
            ids.push_back(player.avatar_id);
        return ids;
    }
};

TEST_F(GuildListsTest, GuildsTakeThePlacesOfTheirKeysAndHostileKeysLeaveNoHoleOrStrayWrite)
{
    struct Case {
        const char* what;
        const char* answer;
        std::vector<std::uint32_t> ids;
    };
    // Key "9" in a map of two lies beyond the count, so that guild moves up to the next place.
    // 99999999999 is above 4294967295 and is refused rather than cut down to some other position.
    // " 1" with its leading space is no number either, which leaves "1" as the one guild, moved to
    // the front. In the row of values that are no maps, the guild at "3" likewise ends up first.
    const Case cases[] = {
        { "keys out of order land at their places", R"({"2": {"guild_id": 3}, "0": {"guild_id": 1}, "1": {"guild_id": 2}})",
            { 1, 2, 3 } },
        { "an empty map empties the list", R"({})", {} },
        { "a key beyond the count takes the next place", R"({"0": {"guild_id": 1}, "9": {"guild_id": 9}})", { 1, 9 } },
        { "a key far beyond 32 bits is no place", R"({"0": {"guild_id": 1}, "99999999999": {"guild_id": 8}})", { 1 } },
        { "keys that are no numbers", R"({"-1": {"guild_id": 7}, "x": {"guild_id": 8}, " 1": {"guild_id": 6},
            "1": {"guild_id": 2}})", { 2 } },
        { "values that are no maps", R"({"0": 5, "1": "guild", "2": null, "3": {"guild_id": 4}})", { 4 } },
        { "a list sent as an array", R"({"list": [{"guild_id": 1}, {"guild_id": 2}]})", { 1, 2 } },
    };
    // All cases share this singleton, so each also checks that setAllData replaces the former list
    // instead of adding to it.
    GuildNotEntryInviteData* invites = GuildNotEntryInviteData::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VariantMap answer = json(c.answer);
        // json returns the map of an object, so the array travels under a key. getMap gives it
        // back as a map whose entries load in array order.
        if (answer.contains("list"))
            answer = ServerResponse::getMap(answer, "list");
        invites->setAllData(answer);
        EXPECT_EQ(guildIds(*invites), c.ids);
        EXPECT_EQ(invites->getInviteCnt(), c.ids.size());
        EXPECT_EQ(invites->isData(), !c.ids.empty());
    }

    // The login sets the count alone.
    invites->setInviteCnt(4);
    // The two guilds of the last case are still there: the count is a value of its own and may
    // differ from the list until setAllData brings them together again.
    EXPECT_EQ(invites->getDataNum(), 2u);
    EXPECT_EQ(invites->getInviteCnt(), 4u);
}

TEST_F(GuildListsTest, AGuildRecordReadsItsKeysItsCommentsLineBreaksAndItsMembers)
{
    GuildNotEntryRequestSearchData* search = GuildNotEntryRequestSearchData::getInstance();
    // guild_lv comes as text and must read as a number. The server writes a line break as #n,
    // which the record turns into a real one.
    search->setAllData(json(R"({"0": {"guild_id": 5, "guild_name": "Moss", "guild_chat_flg": 2, "guild_lv": "12",
        "guild_gym_lv": 1, "guild_cafe_lv": 2, "guild_training_lv": 3, "guild_spiritual_lv": 4,
        "guild_comment": "よろしく#nね", "battle_total_medal": 3, "battle_now_kill_cnt": 8,
        "guild_master_avatar_appear_data": {"hair": 3},
        "guild_member_data": {"0": {"avatar_id": 1, "guild_regist_date": "2026-01-01 00:00:00"},
            "1": {"avatar_id": 2, "guild_master_flg": 1}}}})"));
    ASSERT_EQ(search->getDataNum(), 1u);
    const BaseGuildNotEntryData::Data guild = search->getData()[0];
    EXPECT_EQ(guild.guild_name, "Moss");
    EXPECT_EQ(guild.guild_lv, 12u);
    EXPECT_EQ(guild.guild_comment, "よろしく\nね");
    // Four different values, so two levels read from each other's keys would show.
    EXPECT_EQ((std::vector<int> { guild.guild_gym_lv, guild.guild_cafe_lv, guild.guild_training_lv,
                  guild.guild_spiritual_lv }),
        (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_EQ(guild.battle_now_kill_cnt, 8u);
    ASSERT_EQ(guild.guild_member_data.size(), 2u);
    // Avatar 2 was sent second, under key "1"; its guild_master_flg moves it ahead of avatar 1.
    EXPECT_EQ(guild.guild_member_data[0].avatar_id, 2u) << "the master first";
}

TEST_F(GuildListsTest, ThePlayerListsSortByRegistrationOrLoginAndRemoveTheFirstOfAPair)
{
    // Unlike the guild lists, these maps need no numeric keys: the sort decides the order. Dates
    // are compared as text, latest first, so "2026-01-02 10:00:00" goes before "2026-01-02" and
    // both before "2026-01-01". "d" is no map and is skipped.
    const VariantMap answer = json(R"({
        "a": {"own_id": 1, "avatar_id": 11, "regist_date": "2026-01-02", "user_last_login_date": "2026-01-05 00:00:00"},
        "b": {"own_id": 2, "avatar_id": 12, "regist_date": "2026-01-02 10:00:00", "user_last_login_date": "2026-01-01 00:00:00"},
        "c": {"own_id": 3, "avatar_id": 13, "regist_date": "2026-01-01", "user_last_login_date": "2026-01-09 00:00:00",
              "user_comment": "hi", "guild_chat_stance_id": 2},
        "d": "no player"})");
    GuildEntryRequestData* requests = GuildEntryRequestData::getInstance();
    requests->setAllData(answer, BaseGuildEntryData::RegistDate);
    EXPECT_EQ(avatarIds(*requests), (std::vector<std::uint32_t> { 12, 11, 13 }))
        << "the longer of two texts with a common start first";
    // The same answer loaded again replaces the list. The logins of 9, 5 and 1 January give 13,
    // 11, 12.
    requests->setAllData(answer, BaseGuildEntryData::LastLogin);
    EXPECT_EQ(avatarIds(*requests), (std::vector<std::uint32_t> { 13, 11, 12 }));
    EXPECT_EQ(requests->getData()[0].user_comment, "hi");
    EXPECT_EQ(requests->getData()[0].guild_chat_stance_id, 2);
    requests->setAllData(answer, BaseGuildEntryData::Answer);
    EXPECT_EQ(requests->getDataNum(), 3u);

    GuildEntryInviteData* invites = GuildEntryInviteData::getInstance();
    // Two entries share own id 1 and avatar 11 and differ in regist_date alone, which shows
    // afterwards which of them was removed.
    invites->setAllData(json(R"({"0": {"own_id": 1, "avatar_id": 11, "regist_date": "2"},
        "1": {"own_id": 1, "avatar_id": 11, "regist_date": "1"}, "2": {"own_id": 2, "avatar_id": 12, "regist_date": "0"}})"),
        BaseGuildEntryData::RegistDate);
    // The two lists pair up by position: (1, 11) and (5, 55), while own id 2 has no partner. The
    // first pair removes the first match in list order, the twin dated "2"; the second pair
    // matches nobody. Avatar 12 stays, although its own id is named, because both ids must match.
    invites->deleteOwnIdData({ 1, 5, 2 }, { 11, 55 });
    ASSERT_EQ(invites->getDataNum(), 2u) << "one of the twins; the unknown pair and the unpaired id change nothing";
    EXPECT_EQ(invites->getData()[0].regist_date, "1");
    EXPECT_EQ(invites->getData()[1].avatar_id, 12u);
}

} // namespace
