// The guild entry's requests against the stand-in server, with two players
// taking turns on the one server: A founds a guild that B finds and joins;
// join requests, invitations and leaving reach the records; the guild error
// codes push the guild notice instead of the shared error popup; hostile
// answers leave the records empty, never half-filled.

#include "data/DataFlowServerFixture.h"

#include "guild/data/GuildMainData.h"
#include "guild/data/GuildNotEntryData.h"
#include "guild/data/GuildRequestData.h"
#include "guild/data/UserGuild.h"
#include "guild/data/UserGuildTallies.h"
#include "guild/requests/GuildDownloadConnect.h"
#include "guild/requests/GuildFormConnect.h"
#include "guild/requests/GuildNotEntryConnects.h"
#include "guild/requests/GuildNotEntrySearchConnect.h"
#include "guild/screens/GuildErrorPopup.h"
#include "quest/requests/QuestKindDownloadTable.h"
#include "startup/GuildSources.h"

#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/UserData.h"
#include "ui/PopupError.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Player {
    std::uint32_t ownId;
    std::uint32_t avatarId;
};
constexpr Player kA { 1001, 2001 };
constexpr Player kB { 1002, 2002 };

class GuildRequestsServerTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        playAs(kA);
    }
    void TearDown() override
    {
        UserGuild::delInstance();
        UserGuildTrade::delInstance();
        GuildMainData::delInstance();
        GuildNotEntryInviteData::delInstance();
        GuildNotEntryRequestData::delInstance();
        GuildNotEntryRequestSearchData::delInstance();
        GuildEntryInviteData::delInstance();
        GuildEntryRequestData::delInstance();
        DataFlowServerFixture::TearDown();
    }

    // The client as this player; the records are the player's own.
    static void playAs(const Player& player)
    {
        UserData::getInstance()->setOwnId(player.ownId);
        UserData::getInstance()->setAvatarId(player.avatarId);
        Database::delInstance();
        ASSERT_TRUE(Database::createInstance(static_cast<int>(player.avatarId)));
    }

    // Runs the request until it ends: "s" success, "g" the guild notice (its
    // code kept), "e" the shared error popup (closed by giving up).
    std::string run(ConnectBase* request)
    {
        std::string seen;
        request->setEndRemoveFlg(true);
        request->setOnFinishedUpdate([&] { seen += "s"; });
        request->setOnErr([&] { seen += "x"; });
        screen()->addChild(request);
        request->connect();
        EXPECT_TRUE(waitFor([&] { return !seen.empty() || topPopup<PopupError>() || topPopup<GuildErrorPopup>(); }));
        step(2);
        if (auto* notice = topPopup<GuildErrorPopup>()) {
            seen += "g";
            m_noticeCode = notice->getCode();
            engine::Director::getInstance()->popScene();
            step(2);
        }
        if (topPopup<PopupError>()) {
            seen += "e";
            engine::Director::getInstance()->popScene();
            step(2);
        }
        return seen;
    }

    std::string download()
    {
        return run(GuildDownloadConnect::create());
    }

    template <class Request> std::string byId(std::uint32_t guildId)
    {
        Request* request = Request::create();
        request->setGuildId(guildId);
        return run(request);
    }

    std::int16_t m_noticeCode { 0 };
};

TEST_F(GuildRequestsServerTest, aFoundsAGuildThatBFindsAndJoinsAtOnce)
{
    GuildFormConnect* form = GuildFormConnect::create();
    form->setGuildName("Oak\"s");
    EXPECT_EQ(run(form), "s");
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildFormConnect::kPath), "guild_name", ""), "Oak\\\"s");
    EXPECT_EQ(download(), "s");
    ASSERT_TRUE(UserGuild::getInstance()->isEntryGuild());
    const std::uint32_t guildId = UserGuild::getInstance()->getData().guild_id;
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_name, "Oak\"s");
    EXPECT_TRUE(GuildMainData::getInstance()->isGuildMaster());

    playAs(kB);
    GuildNotEntrySearchConnect* search = GuildNotEntrySearchConnect::create();
    search->setGuildName("Oak");
    EXPECT_EQ(run(search), "s");
    const VariantMap sent = postedParams(GuildNotEntrySearchConnect::kPath);
    for (const char* key : { "battle_stance_id", "chat_stance_id", "equipment_stance_id", "recruitment_stance_id" })
        EXPECT_EQ(ServerResponse::getString(sent, key, "?"), "0") << key;
    ASSERT_EQ(GuildNotEntryRequestSearchData::getInstance()->getDataNum(), 1u);
    EXPECT_EQ(GuildNotEntryRequestSearchData::getInstance()->getData()[0].guild_id, guildId);

    EXPECT_EQ(byId<GuildNotEntryRequestSetConnect>(guildId), "s");
    EXPECT_EQ(GuildNotEntryRequestSearchData::getInstance()->getRecruitmentType(), 1);
    EXPECT_FALSE(GuildNotEntryRequestData::getInstance()->isData());
    EXPECT_EQ(download(), "s");
    EXPECT_EQ(UserGuild::getInstance()->getData().guild_id, guildId);
    EXPECT_FALSE(GuildMainData::getInstance()->isGuildMaster());
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_member_now, 2u);

    // The room's lookup of A finds the guild; leaving brings B back to no guild.
    GuildNotEntrySearchGuildConnect* lookup = GuildNotEntrySearchGuildConnect::create();
    lookup->setSearchAvatarId(kA.avatarId);
    EXPECT_EQ(run(lookup), "s");
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildNotEntrySearchGuildConnect::kPath), "search_avatar_id", ""), "2001");
    ASSERT_EQ(GuildNotEntryRequestSearchData::getInstance()->getDataNum(), 1u);
    const std::int32_t lastLeft = UserGuild::getInstance()->getData().leave_date;
    EXPECT_EQ(run(GuildWithdrawalConnect::create()), "s");
    EXPECT_EQ(download(), "s");
    EXPECT_FALSE(UserGuild::getInstance()->isEntryGuild());
    EXPECT_GT(UserGuild::getInstance()->getData().leave_date, lastLeft) << "the waiting period begins now";
}

TEST_F(GuildRequestsServerTest, aManualRequestWaitsUntilWithdrawnAndInvitationsAreAnswered)
{
    EXPECT_EQ(byId<GuildNotEntryRequestSetConnect>(71), "s");
    EXPECT_EQ(GuildNotEntryRequestSearchData::getInstance()->getRecruitmentType(), 2);
    ASSERT_EQ(GuildNotEntryRequestData::getInstance()->getDataNum(), 1u);
    EXPECT_EQ(GuildNotEntryRequestData::getInstance()->getData()[0].guild_name, "Moss");
    EXPECT_EQ(byId<GuildNotEntryDeleteConnect>(71), "s");
    EXPECT_FALSE(GuildNotEntryRequestData::getInstance()->isData());
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildNotEntryDeleteConnect::kPath), "guild_id", ""), "71");

    playAs(kB);
    EXPECT_EQ(download(), "s");
    ASSERT_EQ(GuildNotEntryInviteData::getInstance()->getDataNum(), 1u);
    EXPECT_EQ(byId<GuildNotEntryInviteDeleteConnect>(71), "s");
    EXPECT_FALSE(GuildNotEntryInviteData::getInstance()->isData());
    // No invitation left: the consent is refused.
    EXPECT_EQ(byId<GuildNotEntryInviteConsentConnect>(71), "e") << "no guild notice for the invitations";
    EXPECT_FALSE(UserGuild::getInstance()->isEntryGuild());
}

TEST_F(GuildRequestsServerTest, guildCodesShowTheGuildNoticeAndOthersTheSharedPopup)
{
    GuildFormConnect* empty = GuildFormConnect::create();
    EXPECT_EQ(run(empty), "g");
    EXPECT_EQ(m_noticeCode, 11);
    GuildNotEntrySearchConnect* tooLong = GuildNotEntrySearchConnect::create();
    tooLong->setGuildName("elevenchars");
    EXPECT_EQ(run(tooLong), "g");
    EXPECT_EQ(m_noticeCode, 13);
    EXPECT_EQ(byId<GuildNotEntryRequestSetConnect>(99999), "g");
    EXPECT_EQ(m_noticeCode, 41);
    EXPECT_EQ(run(GuildWithdrawalConnect::create()), "e") << "leaving without a guild: the shared popup";
    EXPECT_EQ(byId<GuildNotEntryDeleteConnect>(99999), "s") << "withdrawing nothing leaves the empty list";
}

TEST_F(GuildRequestsServerTest, theMastersListsAreWrittenForTheMasterOnly)
{
    GuildFormConnect* form = GuildFormConnect::create();
    form->setGuildName("Ash");
    ASSERT_EQ(run(form), "s");
    GuildNotEntryRequestData::getInstance()->setData({ BaseGuildNotEntryData::Data {} });
    ASSERT_EQ(download(), "s");
    EXPECT_TRUE(GuildMainData::getInstance()->isGuildMaster());
    EXPECT_EQ(GuildNotEntryRequestData::getInstance()->getDataNum(), 1u) << "the outsiders' list is not the master's";
    EXPECT_FALSE(GuildEntryRequestData::getInstance()->isData());
}

TEST_F(GuildRequestsServerTest, aGuildQuestsWaitingRoomRefreshesTheGuildState)
{
    GuildSources::install();
    ConnectBase* request = QuestKindDownloadTable::create(QuestKindDownloadTable::Data::Guild);
    QuestKindDownloadTable::setBuilder(QuestKindDownloadTable::Data::Guild, nullptr);
    ASSERT_TRUE(dynamic_cast<GuildDownloadConnect*>(request));
    EXPECT_EQ(run(request), "s");
    EXPECT_EQ(httpLog(GuildDownloadConnect::kPath).size(), 1u);
    EXPECT_EQ(GuildNotEntryInviteData::getInstance()->getDataNum(), 0u) << "A is invited by no guild";
}

TEST_F(GuildRequestsServerTest, hostileDownloadsLeaveEveryRecordEmpty)
{
    const char* const answers[] = {
        R"({"code":1})",
        R"({"code":1,"user_guild":"7","guild_data":7,"guild_invite_data":[1,2],"guild_request_data":null})",
        R"({"code":1,"user_guild":{"guild_id":"x"},"guild_data":{"guild_id":0,"guild_master_avatar_id":2001}})",
        R"({"code":1,"user_guild":{},"guild_invite_data":{"0":"a","4294967296":{},"-1":{}},"guild_request_data":{"x":{}}})",
        R"({"code":1,"guild_bg":[],"resource_data":"","cpu_guild_select_data":1,"guild_quest_data":{"0":7}})",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        control("POST", "reset", "{}");
        scriptAnswer(GuildDownloadConnect::kPath, answer);
        ASSERT_EQ(download(), "s");
        EXPECT_FALSE(UserGuild::getInstance()->isEntryGuild());
        EXPECT_FALSE(GuildMainData::getInstance()->isGuildMaster());
        EXPECT_FALSE(GuildNotEntryInviteData::getInstance()->isData());
        EXPECT_FALSE(GuildNotEntryRequestData::getInstance()->isData());
    }
    // A failed download changes nothing.
    UserGuild::getInstance()->setData(UserGuild::Data { 5 });
    control("POST", "reset", "{}");
    scriptAnswer(GuildDownloadConnect::kPath, R"({"code":4242,"user_guild":{}})");
    EXPECT_EQ(download(), "e");
    EXPECT_EQ(UserGuild::getInstance()->getData().guild_id, 5u);
}

TEST_F(GuildRequestsServerTest, hostileRequestAnswersLeaveTheListsEmpty)
{
    const char* const answers[] = {
        R"({"code":1})",
        R"({"code":1,"recruitment_type":"1","guild_request_data":"x"})",
        R"({"code":1,"recruitment_type":513,"guild_request_data":{"9":7,"a":{}}})",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        control("POST", "reset", "{}");
        scriptAnswer(GuildNotEntryRequestSetConnect::kPath, answer);
        ASSERT_EQ(byId<GuildNotEntryRequestSetConnect>(71), "s");
        EXPECT_FALSE(GuildNotEntryRequestData::getInstance()->isData());
        EXPECT_NE(GuildNotEntryRequestSearchData::getInstance()->getRecruitmentType(), 2);
    }
}

} // namespace
