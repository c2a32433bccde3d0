// Stance labels, picker lists and icons, and the league plate, each read
// from the current constant record.

#include "guild/GuildTestEnv.h"

#include "guild/data/GuildUtilLeague.h"
#include "guild/data/StanceName.h"

using namespace guildtest;

namespace {

class StanceNameTest : public GuildTest { };

TEST_F(StanceNameTest, LabelsFollowTheConstantsAndUnknownValuesReadEmpty)
{
    const Define d = DefineUtil::getDefine();
    // The stored value picks the label, not a position in the picker: 2 means wanted and 0 not
    // wanted.
    EXPECT_EQ(StanceName::getName(StanceName::Invite, 2), "希望する");
    EXPECT_EQ(StanceName::getName(StanceName::Invite, 0), "希望しない");
    EXPECT_EQ(StanceName::getName(StanceName::Battle, d.DEF_BATTLE_STANCE_FIRMLY_ID), "がっつり参加");
    EXPECT_EQ(StanceName::getChatName(d.DEF_CHAT_STANCE_SILENCE_ID), "無言もOK");
    EXPECT_EQ(StanceName::getLoginTimeName(d.DEF_LOGIN_TIME_20_0), "20:00〜0:00");
    // Neither the value 200 nor the kind 6 has a label, and both must give empty text rather than
    // a neighbour's.
    EXPECT_EQ(StanceName::getBattleName(200), "");
    EXPECT_EQ(StanceName::getName(6, 0), "");

    // The flag leaves out the leading "not set" entry: true gives the five real choices, false
    // puts that entry in front and makes six.
    EXPECT_EQ(StanceName::getNameData(StanceName::Equipment, true),
        (std::vector<std::string> { "ジム重視", "食堂重視", "修行場重視", "ルモ力室重視", "バランスよく" }));
    EXPECT_EQ(StanceName::getEquipmentNameData(false).front(), "設定しない");
    EXPECT_EQ(StanceName::getEquipmentNameData(false).size(), 6u);
    // A kind may lack a picker list or an icon; callers then get an empty result.
    EXPECT_TRUE(StanceName::getNameData(StanceName::Invite, false).empty());
    EXPECT_EQ(StanceName::getIconPath(StanceName::Recruitment), "Parts/Guild/GuildListStanceSkill.png");
    EXPECT_EQ(StanceName::getIconPath(StanceName::LoginTime), "");

    // The lists keep their order whatever values the server gives.
    ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral(
        VariantMap { { "DEF_CHAT_STANCE_NONE_ID", 9 }, { "DEF_CHAT_STANCE_SILENCE_ID", 7 } }));
    // With 9 for "none" and 7 for "silence", a list sorted by value would no longer begin with
    // "none". Positions are fixed, while getChatName looks the label up by the new value 7.
    EXPECT_EQ(StanceName::getChatNameData(false).front(), "設定しない");
    EXPECT_EQ(StanceName::getChatName(7), "無言もOK");
}

TEST_F(StanceNameTest, TheLeaguePlateTakesTheFirstEqualConstant)
{
    const Define d = DefineUtil::getDefine();
    EXPECT_EQ(GuildUtilLeague::getLeagueSpritePath(d.DEF_GUILD_LEAGUE_A_ID), "Parts/Guild/GuildLeagueA.png");
    // A value equal to no league constant falls back to the plain plate, so there is still a path
    // to load.
    EXPECT_EQ(GuildUtilLeague::getLeagueSpritePath(200), "Parts/Guild/GuildLeague.png");
    ASSERT_NO_FATAL_FAILURE(
        support::loadFixtureGeneral(VariantMap { { "DEF_GUILD_LEAGUE_S_ID", 1 }, { "DEF_GUILD_LEAGUE_SS_ID", 1 } }));
    // S and SS both equal 1 here, and SS wins because it is compared before S. Changing the order
    // of the comparisons would change the plate.
    EXPECT_EQ(GuildUtilLeague::getLeagueSpritePath(1), "Parts/Guild/GuildLeagueSS.png");
}

} // namespace
