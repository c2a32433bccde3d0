// The guild entry's requests against the stand-in server, with two players
// taking turns on the one server: A founds a guild that B finds and joins;
// join requests, invitations and leaving reach the records; the guild error
// codes push the guild notice instead of the shared error popup; hostile
// answers leave the records empty, never half-filled.

#include "data/DataFlowServerFixture.h"

#include "guild/GuildStartup.h"
#include "guild/data/GuildBattleRewardStates.h"
#include "guild/data/GuildBattleStores.h"
#include "guild/data/GuildEquipmentData.h"
#include "guild/data/GuildLogData.h"
#include "guild/data/GuildMainData.h"
#include "guild/data/GuildNotEntryData.h"
#include "guild/data/GuildRequestData.h"
#include "guild/data/GuildSupportData.h"
#include "guild/data/UserGuild.h"
#include "guild/data/UserGuildTallies.h"
#include "guild/requests/GuildBattleConnects.h"
#include "guild/requests/GuildDownloadConnect.h"
#include "guild/requests/GuildFormConnect.h"
#include "guild/requests/GuildLogConnects.h"
#include "guild/requests/GuildManageConnects.h"
#include "guild/requests/GuildNotEntryConnects.h"
#include "guild/requests/GuildNotEntrySearchConnect.h"
#include "guild/requests/GuildPlayerConnects.h"
#include "guild/requests/GuildPushSettingConnect.h"
#include "guild/requests/GuildSupportConnects.h"
#include "guild/requests/GuildTradeConnects.h"
#include "guild/requests/GuildUserStanceConnect.h"
#include "guild/screens/GuildErrorPopup.h"
#include "quest/data/CpuSelectData.h"
#include "quest/requests/QuestKindDownloadTable.h"
#include "room/screens/RoomBgBase.h"
#include "support/FixtureCodes.h"

#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "data/UserSetting.h"
#include "ui/PopupError.h"

#include "engine/Director.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// A player is the pair of both ids. The account's ownId can be shared, as kB and kC show with
// 1002, so avatarId is what tells two players apart and what selects the database in playAs.
struct Player {
    std::uint32_t ownId;
    std::uint32_t avatarId;
};
constexpr Player kA { 1001, 2001 };
constexpr Player kB { 1002, 2002 };
// The second avatar of B's account: a player of its own in the guilds.
constexpr Player kC { 1002, 2003 };

// The desired-stance screen's side of the mix-in: what it was told.
class StanceProbe final : public GuildUserStanceConnect {
public:
    // Appending instead of assigning makes a second callback visible: code 40 gives e40, and an
    // error followed by a success would give e40s.
    void onErrorUpdate(const std::int16_t& code) override { seen += "e" + std::to_string(code); }
    void onFinishedUpdate() override { seen += "s"; }
    std::string seen;
};

// The tests drive the real request classes through run() and then look at the record singletons
// and at the parameters the server received. Records live on between requests and between players
// within one test, and TearDown drops those it names.
class GuildRequestsServerTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the steps after it work on what it prepares. Each
        // test then starts as A, and a test that needs another player has to call playAs itself.
        DataFlowServerFixture::SetUp();
        loadCodes();
        playAs(kA);
    }
    void TearDown() override
    {
        // These records are singletons and would otherwise carry one test's guild, lists and logs
        // into the next. The base fixture is taken down last, after the records are gone.
        UserGuild::delInstance();
        UserGuildTrade::delInstance();
        GuildMainData::delInstance();
        GuildNotEntryInviteData::delInstance();
        GuildNotEntryRequestData::delInstance();
        GuildNotEntryRequestSearchData::delInstance();
        GuildEntryInviteData::delInstance();
        GuildEntryRequestData::delInstance();
        GuildEntryInviteSearchData::delInstance();
        GuildLogInfoData::delInstance();
        GuildLogThankData::delInstance();
        UserGuildThank::delInstance();
        DataFlowServerFixture::TearDown();
    }

    // The client as this player; the records are the player's own.
    static void playAs(const Player& player)
    {
        // This switches the ids and the database and touches no guild record itself, so a test
        // that needs the new player's state runs download() afterwards.
        UserData::getInstance()->setOwnId(player.ownId);
        UserData::getInstance()->setAvatarId(player.avatarId);
        Database::delInstance();
        // Each avatar has a database of its own, which is why a table made for one player has to
        // be made again for another. A failed ASSERT leaves this helper but not the calling test.
        ASSERT_TRUE(Database::createInstance(static_cast<int>(player.avatarId)));
    }

    // Runs the request until it ends: "s" success, "g" the guild notice (its
    // code kept), "e" the shared error popup (closed by giving up).
    std::string run(ConnectBase* request)
    {
        // The callbacks append to this local by reference, so the request has to be finished by
        // the time run() returns. The letters add up in order, and a test that expects exactly s
        // also rules out a popup after the success.
        std::string seen;
        request->setEndRemoveFlg(true);
        request->setOnFinishedUpdate([&] { seen += "s"; });
        // No test expects an x, so an error callback that fires shows up as a mismatch, for
        // example xe in place of e.
        request->setOnErr([&] { seen += "x"; });
        screen()->addChild(request);
        request->connect();
        // A success ends the wait through its letter, a failure through the popup that appears,
        // since no error callback is expected. EXPECT is used because ASSERT needs a function that
        // returns void.
        EXPECT_TRUE(waitFor([&] { return !seen.empty() || topPopup<PopupError>() || topPopup<GuildErrorPopup>(); }));
        // Running on for two steps before looking at the popups also catches one that appears
        // right after the success callback.
        step(2);
        if (auto* notice = topPopup<GuildErrorPopup>()) {
            seen += "g";
            // The code is read while the notice is still on top, because popping its scene may
            // destroy it.
            m_noticeCode = notice->getCode();
            engine::Director::getInstance()->popScene();
            step(2);
        }
        // Tested separately and not as an else, so a shared popup found beneath the guild notice
        // is closed and reported too, giving ge.
        if (topPopup<PopupError>()) {
            seen += "e";
            engine::Director::getInstance()->popScene();
            step(2);
        }
        return seen;
    }

    // Loads the guild state of the player set by playAs. Many tests call it after a change so that
    // they check what the server has kept and not just what the last answer wrote.
    std::string download()
    {
        return run(GuildDownloadConnect::create());
    }

    // Works for any request class that has create() and setGuildId(), which covers asking to join,
    // withdrawing and both replies to an invitation.
    template <class Request> std::string byId(std::uint32_t guildId)
    {
        Request* request = Request::create();
        request->setGuildId(guildId);
        return run(request);
    }

    // A founds a guild named name and downloads it.
    void foundAsA(const char* name)
    {
        // Always switches to A first, so the caller's current player does not matter, and A stays
        // the player afterwards.
        playAs(kA);
        GuildFormConnect* form = GuildFormConnect::create();
        form->setGuildName(name);
        ASSERT_EQ(run(form), "s");
        // The master's role is checked against the downloaded records, so founding has to be
        // followed by a download. As in playAs, a failed ASSERT here returns to the test, which
        // carries on.
        ASSERT_EQ(download(), "s");
        ASSERT_TRUE(GuildMainData::getInstance()->isGuildMaster());
    }

    // Sends a request that names one player by both ids. The setters have different names in each
    // class, so the branch is chosen at compile time; the branches not taken are discarded, and a
    // class needs just its own pair. A class not listed must have the setDelete setters or it does
    // not compile.
    template <class Request> std::string pick(const Player& player)
    {
        Request* request = Request::create();
        if constexpr (std::is_same_v<Request, GuildExpulsionConnect>) {
            request->setExpulsionOwnId(player.ownId);
            request->setExpulsionAvatarId(player.avatarId);
        } else if constexpr (std::is_same_v<Request, GuildMasterChangeConnect>) {
            request->setNewMasterOwnId(player.ownId);
            request->setNewMasterAvatarId(player.avatarId);
        } else if constexpr (std::is_same_v<Request, GuildConsentConnect>) {
            request->setConsentOwnId(player.ownId);
            request->setConsentAvatarId(player.avatarId);
        } else {
            request->setDeleteOwnId(player.ownId);
            request->setDeleteAvatarId(player.avatarId);
        }
        return run(request);
    }

    // The two lists run in parallel: the ids at the same position name one player. They are passed
    // on as given, so a test can send mismatched pairs or empty lists.
    std::string invite(const std::vector<std::uint32_t>& ownIds, const std::vector<std::uint32_t>& avatarIds)
    {
        GuildInviteSetConnect* request = GuildInviteSetConnect::create();
        request->setInviteOwnIdData(ownIds);
        request->setInviteAvatarIdData(avatarIds);
        return run(request);
    }

    // The id is passed as typed text and not as a number, which lets a test send characters such
    // as a quote.
    std::string searchId(const std::string& text)
    {
        GuildIdSearchConnect* request = GuildIdSearchConnect::create();
        request->setAvatarIdString(text);
        return run(request);
    }

    // Shared by the news and the thanks log, whose requests take the same page number and flag.
    template <class Request> std::string page(std::uint32_t now, std::uint8_t flag)
    {
        Request* request = Request::create();
        request->setNowPage(now);
        request->setPageFlg(flag);
        return run(request);
    }

    // thankId is the letter's u_id, as the checks on the downloaded page show.
    std::string nice(std::uint32_t thankId)
    {
        GuildLogThankNiceConnect* request = GuildLogThankNiceConnect::create();
        request->setThankId(thankId);
        return run(request);
    }

    // run() sets this when a guild notice appears and does not clear it, so its value means
    // something just after a run that returned g.
    std::int16_t m_noticeCode { 0 };
};

TEST_F(GuildRequestsServerTest, aFoundsAGuildThatBFindsAndJoinsAtOnce)
{
    GuildFormConnect* form = GuildFormConnect::create();
    form->setGuildName("Oak\"s");
    EXPECT_EQ(run(form), "s");
    // The quote in the name is escaped for sending, so the server receives a backslash before it,
    // while the record checked below holds the plain name again.
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildFormConnect::kPath), "guild_name", ""), "Oak\\\"s");
    EXPECT_EQ(download(), "s");
    ASSERT_TRUE(UserGuild::getInstance()->isEntryGuild());
    // Kept in a local because the record will be refilled once B takes over.
    const std::uint32_t guildId = UserGuild::getInstance()->getData().guild_id;
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_name, "Oak\"s");
    EXPECT_TRUE(GuildMainData::getInstance()->isGuildMaster());

    playAs(kB);
    // B's stores of the guild room and the companions live in its database's simple table.
    ASSERT_TRUE(Database::getInstance()->execQuery("create table simple_table (file_name text primary key, data text)"));
    // No stance is set on this search, and the check below wants each of the four sent as 0. The
    // fallback ? would reveal a key that was left out altogether.
    GuildNotEntrySearchConnect* search = GuildNotEntrySearchConnect::create();
    search->setGuildName("Oak");
    EXPECT_EQ(run(search), "s");
    const VariantMap sent = postedParams(GuildNotEntrySearchConnect::kPath);
    for (const char* key : { "battle_stance_id", "chat_stance_id", "equipment_stance_id", "recruitment_stance_id" })
        EXPECT_EQ(ServerResponse::getString(sent, key, "?"), "0") << key;
    ASSERT_EQ(GuildNotEntryRequestSearchData::getInstance()->getDataNum(), 1u);
    EXPECT_EQ(GuildNotEntryRequestSearchData::getInstance()->getData()[0].guild_id, guildId);

    EXPECT_EQ(byId<GuildNotEntryRequestSetConnect>(guildId), "s");
    // Type 1 means B was taken in at once, so no request is left waiting in the list; the manual
    // case in the next test gives 2.
    EXPECT_EQ(GuildNotEntryRequestSearchData::getInstance()->getRecruitmentType(), 1);
    EXPECT_FALSE(GuildNotEntryRequestData::getInstance()->isData());
    // The joining answer is not relied on for membership: the guild id, the role and the count of
    // two members are read after a download.
    EXPECT_EQ(download(), "s");
    EXPECT_EQ(UserGuild::getInstance()->getData().guild_id, guildId);
    EXPECT_FALSE(GuildMainData::getInstance()->isGuildMaster());
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_member_now, 2u);
    // A is B's guild quest companion; the guild room's season is stored.
    support::loadFixtureGeneral();
    // Taken by value, so the constants stay usable after the instance is deleted further down.
    const Define d = DefineUtil::getDefine();
    engine::RefPtr<CpuSelectData> companions(CpuSelectData::create(d.DEF_QUEST_KIND_GUILD, {}));
    ASSERT_TRUE(companions);
    // ASSERT and not EXPECT, because the following lines index the first companion and would read
    // past an empty list.
    ASSERT_EQ(companions->getCpuSelectData(d.DEF_SPECIALTY_VANGUARD).size(), 1u);
    EXPECT_EQ(companions->getCpuSelectData(d.DEF_SPECIALTY_VANGUARD)[0]->getAvatarId(), kA.avatarId);
    EXPECT_EQ(companions->getCpuSelectData(d.DEF_SPECIALTY_VANGUARD)[0]->getCpuIconKind(), d.DEF_QUEST_CPU_ICON_KIND_GUILD);
    const std::vector<RoomBgBaseSetting> seasons = RoomBgGuild::getSeasonData();
    ASSERT_EQ(seasons.size(), 1u);
    EXPECT_EQ(seasons[0].imgId, 1u);
    DefineUtil::delInstance();

    // The room's lookup of A finds the guild; leaving brings B back to no guild.
    GuildNotEntrySearchGuildConnect* lookup = GuildNotEntrySearchGuildConnect::create();
    lookup->setSearchAvatarId(kA.avatarId);
    EXPECT_EQ(run(lookup), "s");
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildNotEntrySearchGuildConnect::kPath), "search_avatar_id", ""), "2001");
    ASSERT_EQ(GuildNotEntryRequestSearchData::getInstance()->getDataNum(), 1u);
    // Remembered before leaving, so that the check at the end proves the leave date has moved
    // forward and is not just set.
    const std::int32_t lastLeft = UserGuild::getInstance()->getData().leave_date;
    // Leaving is followed by a download, and it is the downloaded record that must show no guild
    // and the new leave date.
    EXPECT_EQ(run(GuildWithdrawalConnect::create()), "s");
    EXPECT_EQ(download(), "s");
    EXPECT_FALSE(UserGuild::getInstance()->isEntryGuild());
    EXPECT_GT(UserGuild::getInstance()->getData().leave_date, lastLeft) << "the waiting period begins now";
}

TEST_F(GuildRequestsServerTest, aManualRequestWaitsUntilWithdrawnAndInvitationsAreAnswered)
{
    // Guild 71, named Moss, admits by hand: the answer's type 2 means the request waits, and the
    // list that comes with it holds that one guild.
    EXPECT_EQ(byId<GuildNotEntryRequestSetConnect>(71), "s");
    EXPECT_EQ(GuildNotEntryRequestSearchData::getInstance()->getRecruitmentType(), 2);
    ASSERT_EQ(GuildNotEntryRequestData::getInstance()->getDataNum(), 1u);
    EXPECT_EQ(GuildNotEntryRequestData::getInstance()->getData()[0].guild_name, "Moss");
    // The withdrawal's own answer empties the list; no download is needed in between.
    EXPECT_EQ(byId<GuildNotEntryDeleteConnect>(71), "s");
    EXPECT_FALSE(GuildNotEntryRequestData::getInstance()->isData());
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildNotEntryDeleteConnect::kPath), "guild_id", ""), "71");

    playAs(kB);
    EXPECT_EQ(download(), "s");
    // The server starts with an invitation from Moss to B, which the test declines first and then
    // tries to accept.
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
    // An empty name is refused with code 11, and the eleven characters below with code 13. Both
    // bring up the guild notice, so run() gives g.
    EXPECT_EQ(run(empty), "g");
    EXPECT_EQ(m_noticeCode, 11);
    GuildNotEntrySearchConnect* tooLong = GuildNotEntrySearchConnect::create();
    tooLong->setGuildName("elevenchars");
    EXPECT_EQ(run(tooLong), "g");
    EXPECT_EQ(m_noticeCode, 13);
    // No guild has this id, and the join request is refused with 41. The same id is accepted by
    // the withdrawal at the end, which has nothing to remove and succeeds.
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
    // A marker row in the outsiders' list. A downloads as master, so the request rows belong to
    // the master's list, and the marker must still be there afterwards.
    GuildNotEntryRequestData::getInstance()->setData({ BaseGuildNotEntryData::Data {} });
    ASSERT_EQ(download(), "s");
    EXPECT_TRUE(GuildMainData::getInstance()->isGuildMaster());
    EXPECT_EQ(GuildNotEntryRequestData::getInstance()->getDataNum(), 1u) << "the outsiders' list is not the master's";
    EXPECT_FALSE(GuildEntryRequestData::getInstance()->isData());
}

TEST_F(GuildRequestsServerTest, aShortDownloadKeepsWhatThePlayerHoldsAndEmptiesItsLists)
{
    foundAsA("Keep");
    // The records are filled by hand with values the answer will not mention, so whatever is left
    // of them afterwards was kept and not downloaded again.
    GuildEquipmentData::getInstance()->setData(VariantMap { { "gym_lv", 3 } });
    GuildSupportData::getInstance()->setAllData(VariantMap { { "0", VariantMap { { "support_id", 7 } } } });
    UserGuildTrade::getInstance()->setAllData(
        VariantMap { { "0", VariantMap { { "trade_kind", 1 }, { "id", 4 }, { "cnt", 2 } } } });
    const VariantMap row { { "0", VariantMap { { "avatar_id", 2002 } } } };
    // One row in each of the master's lists. Unlike the records above, these must be gone after
    // the short answer, since a missing list means an empty one.
    GuildEntryInviteData::getInstance()->setAllData(row, BaseGuildEntryData::RegistDate);
    GuildEntryRequestData::getInstance()->setAllData(row, BaseGuildEntryData::RegistDate);

    control("POST", "reset", "{}");
    // A success code and nothing else: each section is missing. Had a missing section been treated
    // as an empty map, the membership checked below would be lost.
    scriptAnswer(GuildDownloadConnect::kPath, R"({"code":1})");
    ASSERT_EQ(download(), "s");
    EXPECT_TRUE(UserGuild::getInstance()->isEntryGuild()) << "a member is not shown as guildless";
    EXPECT_TRUE(GuildMainData::getInstance()->isGuildMaster());
    EXPECT_EQ(GuildEquipmentData::getInstance()->getData().gym_lv, 3u);
    EXPECT_EQ(GuildSupportData::getInstance()->getData(), std::vector<std::uint32_t> { 7 });
    EXPECT_EQ(UserGuildTrade::getInstance()->getCnt(1, 4), 2u);
    EXPECT_FALSE(GuildEntryInviteData::getInstance()->isData()) << "a list the answer lacks has nothing in it";
    EXPECT_FALSE(GuildEntryRequestData::getInstance()->isData());

    // The same short answers of the supports' and the exchange's own downloads.
    control("POST", "reset", "{}");
    // Here too a missing section must not be read as an empty one, so support 7 and the count of 2
    // from above have to survive both downloads.
    scriptAnswer(GuildSupportDownloadConnect::kPath, R"({"code":1})");
    scriptAnswer(GuildTradeDownloadConnect::kPath, R"({"code":1})");
    ASSERT_EQ(run(GuildSupportDownloadConnect::create()), "s");
    ASSERT_EQ(run(GuildTradeDownloadConnect::create()), "s");
    EXPECT_EQ(GuildSupportData::getInstance()->getData(), std::vector<std::uint32_t> { 7 });
    EXPECT_EQ(UserGuildTrade::getInstance()->getCnt(1, 4), 2u);
}

TEST_F(GuildRequestsServerTest, theDownloadsListsFollowTheRoleItsOwnGuildRecordGives)
{
    // The avatar id 2002 is B's, so the guild record makes B the master. If the lists were written
    // before that record, B would still count as an outsider and the rows would land in the
    // GuildNotEntry records, which are checked to be empty.
    playAs(kB);
    // B, in no guild so far, is the master of the guild this answer names:
    // its lists are the master's, read after the guild record.
    scriptAnswer(GuildDownloadConnect::kPath, R"({"code":1,"user_guild":{"guild_id":"9"},
        "guild_data":{"guild_id":"9","guild_master_avatar_id":"2002"},
        "guild_invite_data":{"0":{"avatar_id":"2001"}},"guild_request_data":{"0":{"avatar_id":"2003"}}})");
    ASSERT_EQ(download(), "s");
    EXPECT_EQ(GuildEntryInviteData::getInstance()->getDataNum(), 1u);
    EXPECT_EQ(GuildEntryRequestData::getInstance()->getDataNum(), 1u);
    EXPECT_FALSE(GuildNotEntryInviteData::getInstance()->isData());
    EXPECT_FALSE(GuildNotEntryRequestData::getInstance()->isData());
}

TEST_F(GuildRequestsServerTest, shortBattleAnswersKeepThePlayersTotalsAndRewardStates)
{
    // The reward states are written to the player's database, so this table has to exist before
    // writeData is called.
    ASSERT_TRUE(
        Database::getInstance()->execQuery("create table simple_table (file_name text primary key, data text)"));
    // The first member is total_gp, the 900 looked for at the end.
    UserGuildBattle::getInstance()->setData(UserGuildBattle::Data { 900, 4 });
    // The ranking gets a row so that the check for an empty map proves the answer cleared it. The
    // totals and the reward states are treated the other way and outlast an answer that lacks
    // them.
    GuildBattleRanking::writeSection(VariantMap { { "0", VariantMap { { "guild_id", 3 } } } });
    ASSERT_TRUE(UserGuildBattleRewardData::writeData(VariantMap { { "1", VariantMap { { "state", 1 } } } }));
    scriptAnswer(GuildBattleDownloadConnect::kPath, R"({"code":1})");
    scriptAnswer(GuildBattleRewardDownloadConnect::kPath, R"({"code":1})");
    ASSERT_EQ(run(GuildBattleDownloadConnect::create()), "s");
    ASSERT_EQ(run(GuildBattleRewardDownloadConnect::create()), "s");
    EXPECT_EQ(UserGuildBattle::getInstance()->getData().total_gp, 900u);
    EXPECT_TRUE(GuildBattleRanking::getInstance()->getMap().empty()) << "the top list is the answer's whole";
    EXPECT_EQ(UserGuildBattleRewardData::readData().size(), 1u);
}

TEST_F(GuildRequestsServerTest, aGuildQuestsWaitingRoomRefreshesTheGuildState)
{
    // Installing the guild's start-up registers the builders that create() looks up by quest kind.
    GuildStartup::install();
    ConnectBase* request = QuestKindDownloadTable::create(QuestKindDownloadTable::Data::Guild);
    // This request is looked at but never run, so the RefPtr has to hold it. The other one is
    // handed to run(), which adds it to the screen.
    const engine::RefPtr<ConnectBase> battle(QuestKindDownloadTable::create(QuestKindDownloadTable::Data::GuildBattle));
    // The table outlives the test, so the builders are taken out before the first ASSERT that
    // could end the test early.
    QuestKindDownloadTable::setBuilder(QuestKindDownloadTable::Data::Guild, nullptr);
    QuestKindDownloadTable::setBuilder(QuestKindDownloadTable::Data::GuildBattle, nullptr);
    EXPECT_TRUE(dynamic_cast<GuildBattleDownloadConnect*>(battle.get())) << "a battle quest's room also refreshes the battle";
    ASSERT_TRUE(dynamic_cast<GuildDownloadConnect*>(request));
    EXPECT_EQ(run(request), "s");
    // Exactly one download went out, so the waiting room's request does not fetch the guild state
    // twice.
    EXPECT_EQ(httpLog(GuildDownloadConnect::kPath).size(), 1u);
    EXPECT_EQ(GuildNotEntryInviteData::getInstance()->getDataNum(), 0u) << "A is invited by no guild";
}

TEST_F(GuildRequestsServerTest, hostileDownloadsLeaveEveryRecordEmpty)
{
    // Sections that are missing, of the wrong type, or maps with unusable contents. The third
    // names A's avatar 2001 as master of guild 0, which must not make A a master. The fourth uses
    // row keys outside the unsigned 32-bit range: 4294967296 is one above its maximum and -1 lies
    // below it.
    const char* const answers[] = {
        R"({"code":1})",
        R"({"code":1,"user_guild":"7","guild_data":7,"guild_invite_data":[1,2],"guild_request_data":null})",
        R"({"code":1,"user_guild":{"guild_id":"x"},"guild_data":{"guild_id":0,"guild_master_avatar_id":2001}})",
        R"({"code":1,"user_guild":{},"guild_invite_data":{"0":"a","4294967296":{},"-1":{}},"guild_request_data":{"x":{}}})",
        R"({"code":1,"guild_bg":[],"resource_data":"","cpu_guild_select_data":1,"guild_quest_data":{"0":7}})",
    };
    // The answers share one test and its records, so a value that slipped in from one of them
    // would also show in the rounds after it.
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
    // In each answer the list is missing, is text, or has rows that hold no guild. 513 is 2 * 256
    // + 1, a type beyond 8 bits whose low byte is 1.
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
        // Type 2 would tell the player that a request is waiting, although the list is empty.
        EXPECT_NE(GuildNotEntryRequestSearchData::getInstance()->getRecruitmentType(), 2);
    }
}

TEST_F(GuildRequestsServerTest, aInvitesBWhoConsentsCAsksAConsentsThenExpelsBAndHandsTheMasterToC)
{
    foundAsA("Oak");
    const std::uint32_t guildId = GuildMainData::getInstance()->getData().guild_id;
    ASSERT_EQ(searchId("2002"), "s");
    // This pointer is used until late in the test. That works because playAs does not delete the
    // record; TearDown does.
    GuildEntryInviteSearchData* search = GuildEntryInviteSearchData::getInstance();
    EXPECT_EQ(search->getSearchType(), GuildEntryInviteSearchData::AvatarId);
    EXPECT_EQ(search->getSearchAvatarIdString(), "2002");
    // B becomes row 0 of the search. The refused second invitation further down is reported
    // against this same row.
    ASSERT_EQ(search->getDataNum(), 1u);
    EXPECT_EQ(search->getData()[0].own_id, kB.ownId);
    // The invitation's answer fills the master's list of invited players at once, and an empty
    // error list means no row failed.
    ASSERT_EQ(invite({ kB.ownId }, { kB.avatarId }), "s");
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildInviteSetConnect::kPath), "invite_avatar_id_data", ""), "2002");
    ASSERT_EQ(GuildEntryInviteData::getInstance()->getDataNum(), 1u);
    EXPECT_TRUE(search->getErrorIndexData().empty());
    // Requests now wait for the master.
    GuildUpdateRecruitmentTypeConnect* manual = GuildUpdateRecruitmentTypeConnect::create();
    // A's new guild takes players in directly, so without this change C's request would join at
    // once and there would be nothing to consent to.
    manual->setRecruitmentType(2);
    ASSERT_EQ(run(manual), "s");
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_recruitment_type, 2);

    playAs(kB);
    ASSERT_EQ(download(), "s");
    ASSERT_EQ(GuildNotEntryInviteData::getInstance()->getDataNum(), 2u) << "Moss invited B before";
    // B holds two invitations, from Moss and from A's guild; the id decides which one is accepted.
    ASSERT_EQ(byId<GuildNotEntryInviteConsentConnect>(guildId), "s");
    // C has the same own id as B and differs in the avatar alone, so the checks from here on also
    // show that the server and the records tell players apart by avatar.
    playAs(kC);
    ASSERT_EQ(byId<GuildNotEntryRequestSetConnect>(guildId), "s");
    ASSERT_EQ(GuildNotEntryRequestData::getInstance()->getDataNum(), 1u) << "the request waits";

    playAs(kA);
    // A's records date from before B joined. The download brings the second member and C's waiting
    // request.
    ASSERT_EQ(download(), "s");
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_member_now, 2u);
    ASSERT_EQ(GuildEntryRequestData::getInstance()->getDataNum(), 1u);
    EXPECT_EQ(GuildEntryRequestData::getInstance()->getData()[0].avatar_id, kC.avatarId);
    ASSERT_EQ(pick<GuildConsentConnect>(kC), "s");
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildConsentConnect::kPath), "consent_avatar_id", ""), "2003");
    // The consent's own answer refreshes both the member count and the request list, so no
    // download stands between the call and these checks.
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_member_now, 3u);
    EXPECT_FALSE(GuildEntryRequestData::getInstance()->isData());
    // B is a member now: inviting B again fails on B's row of the search.
    ASSERT_EQ(invite({ kB.ownId }, { kB.avatarId }), "s");
    // The server counts rows from 1 and the record from 0, so B's first row is reported as index
    // 0.
    EXPECT_EQ(search->getErrorIndexData(), std::vector<std::uint32_t> { 0 });

    ASSERT_EQ(pick<GuildExpulsionConnect>(kB), "s");
    // Down from three to two, again from the answer itself. The loop then makes sure it was B who
    // went and not C.
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_member_now, 2u);
    for (const auto& member : GuildMainData::getInstance()->getMemberData())
        EXPECT_NE(member.avatar_id, kB.avatarId);
    EXPECT_EQ(pick<GuildExpulsionConnect>(kB), "e") << "B is no member any more";
    // This hands over the role but leaves A in the guild. After the download A is a plain member,
    // and so disbanding is refused.
    ASSERT_EQ(pick<GuildMasterChangeConnect>(kC), "s");
    ASSERT_EQ(download(), "s");
    EXPECT_FALSE(GuildMainData::getInstance()->isGuildMaster());
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_master_avatar_id, kC.avatarId);
    EXPECT_EQ(run(GuildBreakupConnect::create()), "e") << "no longer the master";

    // B learns of the expulsion through a download of its own, which must no longer report a
    // guild.
    playAs(kB);
    ASSERT_EQ(download(), "s");
    EXPECT_FALSE(UserGuild::getInstance()->isEntryGuild());
}

TEST_F(GuildRequestsServerTest, theMasterChangesTheGuildsProfileAndAloneDisbandsIt)
{
    foundAsA("Elm");
    GuildNameChangeConnect* name = GuildNameChangeConnect::create();
    // The quote checks the escaping both ways: the server gets a backslash before it, and the
    // record holds the name as typed.
    name->setGuildName("E\"lm");
    ASSERT_EQ(run(name), "s");
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildNameChangeConnect::kPath), "guild_name", ""), "E\\\"lm");
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_name, "E\"lm");
    GuildCommentChangeConnect* comment = GuildCommentChangeConnect::create();
    // A comment may span lines; the break has to come back unchanged from the answer and again
    // from the later download.
    comment->setGuildComment("hi\nall");
    ASSERT_EQ(run(comment), "s");
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_comment, "hi\nall");
    GuildUpdateChatConnect* chat = GuildUpdateChatConnect::create();
    chat->setChatFlg(0);
    ASSERT_EQ(run(chat), "s");
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_chat_flg, 0);
    GuildUpdateStanceConnect* stance = GuildUpdateStanceConnect::create();
    // Four different numbers, so two stances mixed up on the way to the server or back would fail
    // a check.
    stance->setBattleStanceId(1);
    stance->setChatStanceId(2);
    stance->setEquipmentStanceId(3);
    stance->setRecruitmentStanceId(4);
    ASSERT_EQ(run(stance), "s");
    const auto data = GuildMainData::getInstance()->getData();
    EXPECT_EQ(data.guild_battle_stance_id, 1);
    EXPECT_EQ(data.guild_chat_stance_id, 2);
    EXPECT_EQ(data.guild_equipment_stance_id, 3);
    EXPECT_EQ(data.guild_recruitment_stance_id, 4);
    // Until here the values came from the answers to the changes. The download replaces them with
    // what the server has stored.
    ASSERT_EQ(download(), "s");
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_name, "E\"lm") << "the server keeps them";
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_comment, "hi\nall");

    // A rejected text shows the guild notice and changes nothing.
    GuildNameChangeConnect* empty = GuildNameChangeConnect::create();
    EXPECT_EQ(run(empty), "g");
    EXPECT_EQ(m_noticeCode, 11);
    GuildCommentChangeConnect* tooLong = GuildCommentChangeConnect::create();
    // Sixty-one characters are too long for a comment and give code 13, the same as a guild name
    // that is too long.
    tooLong->setGuildComment(std::string(61, 'a'));
    EXPECT_EQ(run(tooLong), "g");
    EXPECT_EQ(m_noticeCode, 13);
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_name, "E\"lm");

    // A is the guild's sole member as well as its master here, and the download afterwards finds
    // no guild any more.
    ASSERT_EQ(run(GuildBreakupConnect::create()), "s");
    ASSERT_EQ(download(), "s");
    EXPECT_FALSE(UserGuild::getInstance()->isEntryGuild());
    playAs(kB);
    GuildNameChangeConnect* outsider = GuildNameChangeConnect::create();
    // The name is a valid one, so the refusal with code 40 is due to the player and not to the
    // text.
    outsider->setGuildName("Mine");
    EXPECT_EQ(run(outsider), "g") << "only a master renames";
    EXPECT_EQ(m_noticeCode, 40);
}

TEST_F(GuildRequestsServerTest, searchesForPlayersKeepTheirConditionsAndEscapeTheTypedId)
{
    foundAsA("Yew");
    // The quote goes out with a backslash, but the record keeps the typed text for showing it
    // again. No avatar matches it, so the result is empty and the request still succeeds.
    ASSERT_EQ(searchId("20\"02"), "s");
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildIdSearchConnect::kPath), "search_avatar_id", ""), "20\\\"02");
    EXPECT_EQ(GuildEntryInviteSearchData::getInstance()->getSearchAvatarIdString(), "20\"02");
    EXPECT_FALSE(GuildEntryInviteSearchData::getInstance()->isData());
    GuildStanceSearchConnect* stances = GuildStanceSearchConnect::create();
    // Just one stance is set, to 0, and players without a guild are still found, B's two avatars
    // among them.
    stances->setChatStanceId(0);
    ASSERT_EQ(run(stances), "s");
    GuildEntryInviteSearchData* search = GuildEntryInviteSearchData::getInstance();
    EXPECT_EQ(search->getSearchType(), GuildEntryInviteSearchData::Stance);
    EXPECT_GE(search->getDataNum(), 2u) << "B's two avatars are in no guild";
    // The pairs are 1002 with 2002, which is B, and 1001 with 2003, where the avatar belongs to
    // 1002. The first is invited and the second is reported as an error row.
    ASSERT_EQ(invite({ kB.ownId, kA.ownId }, { kB.avatarId, kB.avatarId + 1 }), "s");
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildInviteSetConnect::kPath), "invite_own_id_data", ""), "1002,1001");
    EXPECT_EQ(GuildEntryInviteData::getInstance()->getDataNum(), 1u) << "a mismatched own id invites nobody";
    EXPECT_EQ(search->getErrorIndexData().size(), 1u);
    ASSERT_EQ(pick<GuildInviteDeleteConnect>(kB), "s");
    EXPECT_FALSE(GuildEntryInviteData::getInstance()->isData());
    // Empty lists are sent all the same. Index 1 picks the second invitation request of this test,
    // and the fallback ? tells an empty value from a missing key.
    ASSERT_EQ(invite({}, {}), "s");
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildInviteSetConnect::kPath, 1), "invite_own_id_data", "?"), "");
}

TEST_F(GuildRequestsServerTest, hostileManagementAnswersKeepTheRecordsValuesAndRowsInRange)
{
    foundAsA("Ivy");
    // A copy, so it keeps the founded guild's values while the requests below work on the record.
    const auto before = GuildMainData::getInstance()->getData();
    // The first answer lacks the changed values and the second sends each as the wrong type, even
    // the recruitment type as text. Both succeed, so the record has to keep what it had.
    const char* const settings[] = {
        R"({"code":1})",
        R"({"code":1,"guild_name":7,"guild_comment":null,"recruitment_type":"2","chat_flg":[1],"battle_stance_id":{}})",
    };
    for (const char* answer : settings) {
        SCOPED_TRACE(answer);
        control("POST", "reset", "{}");
        for (const char* path : { GuildNameChangeConnect::kPath, GuildCommentChangeConnect::kPath, GuildUpdateRecruitmentTypeConnect::kPath,
                 GuildUpdateChatConnect::kPath, GuildUpdateStanceConnect::kPath })
            scriptAnswer(path, answer);
        // Nothing is set on these requests. A nameless change would normally be refused with 11,
        // but here the prepared answer decides.
        EXPECT_EQ(run(GuildNameChangeConnect::create()), "s");
        EXPECT_EQ(run(GuildCommentChangeConnect::create()), "s");
        EXPECT_EQ(run(GuildUpdateRecruitmentTypeConnect::create()), "s");
        EXPECT_EQ(run(GuildUpdateChatConnect::create()), "s");
        EXPECT_EQ(run(GuildUpdateStanceConnect::create()), "s");
        const auto after = GuildMainData::getInstance()->getData();
        EXPECT_EQ(after.guild_name, before.guild_name);
        EXPECT_EQ(after.guild_comment, before.guild_comment);
        EXPECT_EQ(after.guild_recruitment_type, before.guild_recruitment_type);
        EXPECT_EQ(after.guild_chat_flg, before.guild_chat_flg);
        EXPECT_EQ(after.guild_battle_stance_id, before.guild_battle_stance_id);
    }
    // Two candidate rows; only 1 and 2 name one of them.
    control("POST", "reset", "{}");
    scriptAnswer(GuildStanceSearchConnect::kPath, R"({"code":1,"search_data":{"0":{"avatar_id":5},"1":{"avatar_id":6}}})");
    ASSERT_EQ(run(GuildStanceSearchConnect::create()), "s");
    ASSERT_EQ(GuildEntryInviteSearchData::getInstance()->getDataNum(), 2u);
    // Error numbers count from 1 and are stored as row indices from 0: 2 and 1 become 1 and 0, in
    // the order they came. With two rows, 0, -1 and 3 name none, nor does 4294967296, which cut to
    // 32 bits would be 0. A list or a number written as text is accepted, a bare text is not.
    const struct {
        const char* errors;
        std::vector<std::uint32_t> rows;
    } cases[] = {
        { R"({"0":2,"1":1})", { 1, 0 } },
        { R"({"0":0,"1":-1,"2":3,"3":4294967296})", {} },
        { R"({"0":"x","1":null,"2":{}})", {} },
        { R"([2])", { 1 } },
        { R"("1")", {} },
        { R"({"0":"2"})", { 1 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errors);
        scriptAnswer(GuildInviteSetConnect::kPath, std::string(R"({"code":1,"guild_invite_data":{},"error_index_data":)") + c.errors + "}");
        // The two candidates from the search stay in place through the rounds, while the error
        // rows are replaced each time: the empty results follow rounds that had some.
        ASSERT_EQ(invite({ 1 }, { 5 }), "s");
        EXPECT_EQ(GuildEntryInviteSearchData::getInstance()->getErrorIndexData(), c.rows);
    }
    // An expulsion answer without a guild map keeps the own guild.
    scriptAnswer(GuildExpulsionConnect::kPath, R"({"code":1,"guild_data":"x","cpu_guild_select_data":5})");
    ASSERT_EQ(pick<GuildExpulsionConnect>(kB), "s");
    EXPECT_TRUE(GuildMainData::getInstance()->isGuildMaster());
}

TEST_F(GuildRequestsServerTest, theLogsPageTheirNewsAndLettersAndANiceClosesTheLetter)
{
    support::loadFixtureGeneral({});
    playAs(kB);
    // Accepting the invitation makes B a member of Moss, whose logs hold the entries read below.
    // It also adds the newest entry, B's own joining.
    ASSERT_EQ(byId<GuildNotEntryInviteConsentConnect>(71), "s");
    ASSERT_EQ(page<GuildLogInfoDownloadConnect>(1, 1), "s");
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildLogInfoDownloadConnect::kPath), "page_flg", ""), "1");
    GuildLogInfoData* news = GuildLogInfoData::getInstance();
    ASSERT_EQ(news->getData().size(), 3u);
    EXPECT_EQ(news->getData()[0].u_id, 100u) << "the newest first: B's joining";
    EXPECT_EQ(news->getNowPage(), 1u);
    EXPECT_EQ(news->getPageMax(), 1u);

    ASSERT_EQ(page<GuildLogThankDownloadConnect>(1, 2), "s");
    GuildLogThankData* thanks = GuildLogThankData::getInstance();
    // The newest letter comes first, so index 0 is letter 2 and index 1 is letter 1, the one that
    // gets the nice.
    ASSERT_EQ(thanks->getData().size(), 2u);
    EXPECT_EQ(thanks->getData()[0].u_id, 2u);
    EXPECT_FALSE(thanks->getData()[1].nice_closed);
    ASSERT_EQ(nice(1), "s");
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildLogThankNiceConnect::kPath), "thank_id", ""), "1");
    // The answer updates the one letter in the page already held: its count becomes 2 and it
    // closes, while letter 2 stays open.
    EXPECT_EQ(thanks->getData()[1].nice_cnt, 2u);
    EXPECT_TRUE(thanks->getData()[1].nice_closed);
    EXPECT_FALSE(thanks->getData()[0].nice_closed);
    EXPECT_EQ(nice(1), "e") << "one nice a letter";
    // A new page is built afresh, so the closing cannot come from the old rows; it has to be
    // worked out again for letter 1.
    ASSERT_EQ(page<GuildLogThankDownloadConnect>(1, 3), "s");
    EXPECT_TRUE(thanks->getData()[1].nice_closed) << "the answered letter stays closed on a new page";

    // A has not joined a guild in this test, and the log request ends in the shared popup.
    playAs(kA);
    EXPECT_EQ(page<GuildLogInfoDownloadConnect>(1, 1), "e") << "no guild, no log";
}

TEST_F(GuildRequestsServerTest, hostileLogAnswersKeepOrderCountsAndClosing)
{
    support::loadFixtureGeneral({});
    const struct {
        const char* answer;
        // The expected order is by u_id, highest first. 4294967295 comes ahead of 3, which needs
        // an unsigned comparison, and a letter without an id counts as 0 and goes last.
        std::vector<std::uint32_t> ids;
        // A letter is closed when the player's own thanks name it, like letter 3, or when its
        // count is full: letter 1 with 70000 closes and letter 2 with 998 stays open.
        std::vector<bool> closed;
    } cases[] = {
        { R"({"code":1})", {}, {} },
        { R"({"code":1,"next_page":"x","guild_thank":{"0":7,"1":"a","2":null}})", {}, {} },
        { R"({"code":1,"guild_thank":{"0":{"u_id":3},"1":{"u_id":4294967295},"2":{}},"user_guild_thank":{"0":{"thank_id":3}}})",
            { 4294967295u, 3, 0 }, { false, true, false } },
        { R"({"code":1,"guild_thank":{"0":{"u_id":1,"nice_cnt":70000},"1":{"u_id":2,"nice_cnt":998}},"user_guild_thank":[5]})",
            { 2, 1 }, { false, true } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        scriptAnswer(GuildLogThankDownloadConnect::kPath, c.answer);
        ASSERT_EQ(page<GuildLogThankDownloadConnect>(1, 1), "s");
        const auto list = GuildLogThankData::getInstance()->getData();
        // Ends the test on a wrong size, so the loop cannot index past the end of either expected
        // list.
        ASSERT_EQ(list.size(), c.ids.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].u_id, c.ids[i]) << i;
            EXPECT_EQ(list[i].nice_closed, c.closed[i]) << i;
        }
    }
    // Still the page of the last case, where index 1 is letter 1. Its 70000 is held at 65535, the
    // 16-bit maximum; plain cutting would have left 4464.
    EXPECT_EQ(GuildLogThankData::getInstance()->getData()[1].nice_cnt, 65535u) << "a count beyond the field stays full";
    // A nice for a letter the page does not hold changes no count.
    scriptAnswer(GuildLogThankNiceConnect::kPath, R"({"code":1,"nice_data":{"u_id":9,"nice_cnt":5},"user_guild_thank":{}})");
    // The answer names letter 9, which is not on the page, so letter 2 at index 0 keeps its 998
    // instead of taking the 5.
    ASSERT_EQ(nice(9), "s");
    EXPECT_EQ(GuildLogThankData::getInstance()->getData()[0].nice_cnt, 998u);
    scriptAnswer(GuildLogThankNiceConnect::kPath, R"({"code":1,"nice_data":{"u_id":2,"nice_cnt":999},"user_guild_thank":{}})");
    ASSERT_EQ(nice(2), "s");
    // The player's thanks are empty in this answer, so it is the count of 999 alone that closes
    // the letter.
    EXPECT_TRUE(GuildLogThankData::getInstance()->getData()[0].nice_closed) << "full at the maximum";
}

TEST_F(GuildRequestsServerTest, thePushSettingsReachTheServerAndComeBackAsTheDevicesCopy)
{
    support::loadFixtureGeneral({});
    UserGuildPushSettingConnect* push = UserGuildPushSettingConnect::create();
    push->setGuildPushState(5);
    push->setGuildChatRecieveCycle(15);
    ASSERT_EQ(run(push), "s");
    const VariantMap sent = postedParams(UserGuildPushSettingConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "guild_push_state", ""), "5");
    EXPECT_EQ(ServerResponse::getString(sent, "guild_chat_recieve_cycle", ""), "15");
    // The model is the device's copy of the settings. It takes the values from the answer, and its
    // update mark must be off once the server has them.
    UserSettingModel* model = UserSetting::getInstance()->getSetting();
    EXPECT_EQ(model->getGuildPushState(), 5u);
    EXPECT_EQ(model->getGuildChatRecieveCycle(), 15u);
    EXPECT_FALSE(model->isUpdateGuildSetting());

    UserGuildPushSettingConnect* badCycle = UserGuildPushSettingConnect::create();
    badCycle->setGuildPushState(1);
    // The server refuses a cycle of 7, and a refused change leaves the device's 15 in place.
    badCycle->setGuildChatRecieveCycle(7);
    EXPECT_EQ(run(badCycle), "e");
    EXPECT_EQ(model->getGuildChatRecieveCycle(), 15u);
    scriptAnswer(UserGuildPushSettingConnect::kPath, R"({"code":1,"user_setting":"x"})");
    // This request sets nothing and its answer holds text where the settings belong. It counts as
    // a success, yet the copy keeps its 5.
    EXPECT_EQ(run(UserGuildPushSettingConnect::create()), "s");
    EXPECT_EQ(model->getGuildPushState(), 5u) << "an answer without the settings keeps the copy";
}

TEST_F(GuildRequestsServerTest, theDesiredStancesAreKeptEvenWhenTheScreenIsGone)
{
    // Held by pointer so that the test can destroy the probe while a request is still under way.
    auto probe = std::make_unique<StanceProbe>();
    // The arguments are the invite flag, then the battle, chat and equipment stances, as the
    // checks below show.
    probe->startUpdateStance(1, 2, 1, 3);
    ASSERT_TRUE(waitFor([&] { return !probe->seen.empty(); }));
    EXPECT_EQ(probe->seen, "s");
    const VariantMap sent = postedParams(GuildUserStanceConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "invite_flg", ""), "1");
    EXPECT_EQ(ServerResponse::getString(sent, "equipment_stance_id", ""), "3");
    UserGuild::Data data = UserGuild::getInstance()->getData();
    EXPECT_EQ(data.invite_flg, 1);
    EXPECT_EQ(data.battle_stance_id, 2);
    EXPECT_EQ(data.chat_stance_id, 1);
    EXPECT_EQ(data.equipment_stance_id, 3);

    probe->startUpdateStance(0, 4, 4, 4);
    // The probe goes before its answer is awaited. The answer must still reach UserGuild and must
    // not call back into the destroyed object.
    probe.reset();
    // With no probe left to ask, the wait watches the second request in the log and the chat
    // stance, which was 1 before and turns 4 when the answer is written.
    ASSERT_TRUE(waitFor([&] { return httpLog(GuildUserStanceConnect::kPath).size() == 2 && UserGuild::getInstance()->getData().chat_stance_id == 4; }));
    // The download refills the record from the server, so the 4 checked next is the stored wish
    // and not what the answer left behind.
    ASSERT_EQ(download(), "s");
    EXPECT_EQ(UserGuild::getInstance()->getData().battle_stance_id, 4) << "the server keeps the wish";

    const struct {
        const char* answer;
        const char* seen;
    } cases[] = {
        { R"({"code":1})", "s" },
        { R"({"code":1,"invite_flg":"1","battle_stance_id":null,"chat_stance_id":[2]})", "s" },
        { R"({"code":40,"battle_stance_id":9})", "e40" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        scriptAnswer(GuildUserStanceConnect::kPath, c.answer);
        StanceProbe one;
        // The request asks for 9, but the record follows the answer: values that are missing or of
        // the wrong type, even the flag sent as text, leave the earlier 4 and 0. The refusal with
        // code 40 does carry a 9 and must not write it either.
        one.startUpdateStance(1, 9, 9, 9);
        ASSERT_TRUE(waitFor([&] { return !one.seen.empty(); }));
        EXPECT_EQ(one.seen, c.seen);
        EXPECT_EQ(UserGuild::getInstance()->getData().battle_stance_id, 4);
        EXPECT_EQ(UserGuild::getInstance()->getData().invite_flg, 0);
    }
}

} // namespace

