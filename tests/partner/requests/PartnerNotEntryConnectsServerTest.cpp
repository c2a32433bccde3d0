// The unpartnered player's requests against the stand-in server, two
// players taking turns on the one server: A finds B by id, name or stances
// and asks him, withdraws and asks again; B refuses, is asked again and
// consents, and both download one pair. The partner codes push the partner
// notice in place of the shared error popup; the guardians a consent's
// answer carries go to the player's own list; hostile answers leave the
// lists empty, never half-filled.

#include "partner/PartnerServerTestEnv.h"

#include "partner/data/PartnerMainData.h"
#include "partner/data/PartnerNotEntryData.h"
#include "partner/data/UserPartner.h"
#include "partner/requests/PartnerDownloadConnect.h"
#include "partner/requests/PartnerNotEntryConnects.h"
#include "partner/screens/PartnerErrorPopup.h"

#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/UserData.h"
#include "support/FixtureCodes.h"
#include "support/WorldTables.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using partnertest::Player;
constexpr Player kA = partnertest::kSingle;
constexpr Player kB = partnertest::kOther;

class PartnerNotEntryConnectsServerTest : public partnertest::PartnerServerTest {
protected:
    std::string searchUser(const std::string& id, const std::string& name, std::uint8_t hours = 0)
    {
        PartnerNotEntryUserSearchConnect* search = PartnerNotEntryUserSearchConnect::create();
        search->setAvatarIdString(id);
        search->setUserNameString(name);
        search->setUsualLoginTime(hours);
        return run(search);
    }

    template <class Request> std::string about(const Player& other)
    {
        Request* request = Request::create();
        request->setOpponentOwnID(other.ownId);
        request->setOpponentAvatarId(other.avatarId);
        return run(request);
    }

    static std::vector<std::uint32_t> ids(const BasePartnerNotEntryData& list)
    {
        std::vector<std::uint32_t> found;
        for (const auto& entry : list.getData())
            found.push_back(entry.avatar_id);
        return found;
    }
    static std::vector<std::uint32_t> invitations() { return ids(*PartnerNotEntryInviteData::getInstance()); }
    static std::vector<std::uint32_t> sent() { return ids(*PartnerNotEntryRequestData::getInstance()); }
    static std::vector<std::uint32_t> found() { return ids(*PartnerNotEntryRequestSearchData::getInstance()); }

};

TEST_F(PartnerNotEntryConnectsServerTest, TheSearchesSendTheirFieldsAndFillTheResults)
{
    // The id goes as typed, the name escaped once: the server reads it back whole.
    EXPECT_EQ(searchUser("", "a\"b\\c/"), "s");
    const VariantMap sent = postedParams(PartnerNotEntryUserSearchConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "search_user_name", ""), "a\\\"b\\\\c\\/");
    EXPECT_EQ(ServerResponse::getString(sent, "search_avatar_id", "?"), "");
    EXPECT_EQ(ServerResponse::getString(sent, "search_usual_login_time", ""), "0");
    EXPECT_TRUE(found().empty());

    EXPECT_EQ(searchUser("", "コケ", 2), "s");
    EXPECT_EQ(found(), std::vector<std::uint32_t> { kB.avatarId });
    EXPECT_EQ(ServerResponse::getString(postedParams(PartnerNotEntryUserSearchConnect::kPath, 1), "search_usual_login_time", ""), "2");
    EXPECT_EQ(PartnerNotEntryRequestSearchData::getInstance()->getData().front().comment, "よろしく\nお願いします");

    // An id of nobody single: the partner notice of the name kind, the results kept.
    EXPECT_EQ(searchUser("2002", ""), "p");
    EXPECT_EQ(m_notice, (std::pair<std::int16_t, std::uint8_t> { 14, PartnerErrorPopup::PlayerName }));
    EXPECT_EQ(found(), std::vector<std::uint32_t> { kB.avatarId });

    PartnerNotEntryStanceSearchConnect* stances = PartnerNotEntryStanceSearchConnect::create();
    stances->setBattleStanceId(3);
    EXPECT_EQ(run(stances), "s");
    const VariantMap stanceSent = postedParams(PartnerNotEntryStanceSearchConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(stanceSent, "search_battle_stance_id", ""), "3");
    EXPECT_EQ(ServerResponse::getString(stanceSent, "search_chat_stance_id", ""), "0");
    EXPECT_EQ(found(), std::vector<std::uint32_t> { kB.avatarId });

    // A player with a partner is told so.
    playAs(partnertest::kPaired);
    EXPECT_EQ(searchUser("", ""), "p");
    EXPECT_EQ(m_notice.first, 63);
}

TEST_F(PartnerNotEntryConnectsServerTest, ARequestIsWithdrawnRefusedAndConsentedToAndThePairForms)
{
    EXPECT_EQ(about<PartnerNotEntryRequestAndInviteSetConnect>(kB), "s");
    const VariantMap sentParams = postedParams(PartnerNotEntryRequestAndInviteSetConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sentParams, "opponent_own_id", ""), "1101");
    EXPECT_EQ(ServerResponse::getString(sentParams, "opponent_avatar_id", ""), "2101");
    EXPECT_EQ(sent(), std::vector<std::uint32_t> { kB.avatarId });
    EXPECT_EQ(invitations(), std::vector<std::uint32_t> { kB.avatarId });
    EXPECT_EQ(PartnerNotEntryInviteData::getInstance()->getInviteCnt(), 1u);

    EXPECT_EQ(about<PartnerNotEntryRequestDeleteConnect>(kB), "s");
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(invitations(), std::vector<std::uint32_t> { kB.avatarId });
    EXPECT_EQ(about<PartnerNotEntryRequestAndInviteSetConnect>(kB), "s");

    // B refuses A's request; consenting to it afterwards is refused.
    playAs(kB);
    EXPECT_EQ(about<PartnerNotEntryInviteDeleteConnect>(kA), "s");
    EXPECT_TRUE(invitations().empty());
    EXPECT_EQ(about<PartnerNotEntryInviteConsentConnect>(kA), "p");
    EXPECT_EQ(m_notice, (std::pair<std::int16_t, std::uint8_t> { 62, PartnerErrorPopup::Player }));

    // A consents to B's request: both download the one pair.
    playAs(kA);
    EXPECT_EQ(about<PartnerNotEntryInviteConsentConnect>(kB), "s");
    EXPECT_TRUE(invitations().empty());
    EXPECT_EQ(PartnerNotEntryInviteData::getInstance()->getInviteCnt(), 0u);
    EXPECT_EQ(run(PartnerDownloadConnect::create()), "s");
    ASSERT_TRUE(UserPartner::getInstance()->isEntryPartner());
    const std::uint32_t pair = UserPartner::getInstance()->getData().partner_id;
    EXPECT_EQ(PartnerMainData::getInstance()->getData().request_user.avatar_id, kB.avatarId);
    EXPECT_EQ(PartnerMainData::getInstance()->getData().invite_user.avatar_id, kA.avatarId);
    playAs(kB);
    EXPECT_EQ(run(PartnerDownloadConnect::create()), "s");
    EXPECT_EQ(UserPartner::getInstance()->getData().partner_id, pair);

    // With a partner now, a request is the partner notice; the refusal has
    // no notice of its own and takes the shared popup.
    playAs(kA);
    EXPECT_EQ(about<PartnerNotEntryRequestAndInviteSetConnect>(Player { 1003, 3003 }), "p");
    EXPECT_EQ(m_notice.first, 63);
    EXPECT_EQ(about<PartnerNotEntryInviteDeleteConnect>(Player { 1, 9 }), "e");
}

TEST_F(PartnerNotEntryConnectsServerTest, TheGuardiansAConsentAnswerCarriesGoToThePlayersOwnList)
{
    Database* database = Database::getInstance();
    ASSERT_TRUE(database->execQuery(support::worldTableSql("user_guardian")));
    const auto owned = [database] { return database->selectQuery("select u_id from user_guardian").size(); };
    scriptAnswer(PartnerNotEntryInviteConsentConnect::kPath,
        R"({"code":1,"partner_invite_data":{},"partner_request_data":{},"user_guardian":{"0":{"u_id":701,"guardian_id":7}}})");
    ASSERT_EQ(about<PartnerNotEntryInviteConsentConnect>(kB), "s");
    EXPECT_EQ(owned(), 1u);
    scriptAnswer(PartnerNotEntryInviteConsentConnect::kPath, R"({"code":1,"partner_invite_data":{},"partner_request_data":{}})");
    ASSERT_EQ(about<PartnerNotEntryInviteConsentConnect>(kB), "s");
    EXPECT_EQ(owned(), 1u) << "an answer without them leaves the list";
}

TEST_F(PartnerNotEntryConnectsServerTest, HostileAnswersLeaveTheListsEmptyOrRead)
{
    // Every list holds an entry first, so a list left alone would show.
    PartnerNotEntryInviteData::getInstance()->setAllData(VariantMap { { "0", VariantMap { { "avatar_id", 5 } } } });
    PartnerNotEntryRequestData::getInstance()->setAllData(VariantMap { { "0", VariantMap { { "avatar_id", 5 } } } });
    const char* const answers[] = {
        R"({"code":1})",
        R"({"code":1,"partner_invite_data":"x","partner_request_data":7})",
        R"({"code":1,"partner_invite_data":[],"partner_request_data":{"a":3,"b":null}})",
        R"({"code":1,"partner_invite_data":{"0":{"avatar_id":"x","own_id":-1,"user_rank":99999,"user_last_login_date":"zz"}},"partner_request_data":{}})",
        R"({"code":1,"partner_invite_data":{"0":{"avatar_id":1e30,"user_name":5,"avatar_appear_data":"q","comment":{}}},"partner_request_data":{}})",
        R"({"code":1,"partner_invite_data":{},"partner_request_data":{},"user_guardian":"x"})",
        R"({"code":1,"partner_invite_data":{},"partner_request_data":{},"user_guardian":{"0":{"guardian_id":"q"}}})",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        control("POST", "reset", "{}");
        scriptAnswer(PartnerNotEntryInviteConsentConnect::kPath, answer);
        ASSERT_EQ(about<PartnerNotEntryInviteConsentConnect>(kB), "s");
        EXPECT_TRUE(sent().empty());
        EXPECT_LE(invitations().size(), 1u);
        EXPECT_EQ(PartnerNotEntryInviteData::getInstance()->getInviteCnt(), invitations().size());
    }
    // Search results: missing, of the wrong type, or without map entries read as none.
    for (const char* answer : { R"({"code":1})", R"({"code":1,"search_data":"x"})", R"({"code":1,"search_data":{"0":1}})" }) {
        SCOPED_TRACE(answer);
        control("POST", "reset", "{}");
        scriptAnswer(PartnerNotEntryStanceSearchConnect::kPath, answer);
        ASSERT_EQ(run(PartnerNotEntryStanceSearchConnect::create()), "s");
        EXPECT_TRUE(found().empty());
    }
    // A code the client does not know is the shared popup; the lists stay.
    control("POST", "reset", "{}");
    EXPECT_EQ(about<PartnerNotEntryRequestAndInviteSetConnect>(kB), "s");
    scriptAnswer(PartnerNotEntryRequestDeleteConnect::kPath, R"({"code":4242,"partner_request_data":{}})");
    EXPECT_EQ(about<PartnerNotEntryRequestDeleteConnect>(kB), "e");
    EXPECT_EQ(sent(), std::vector<std::uint32_t> { kB.avatarId });
}

} // namespace
