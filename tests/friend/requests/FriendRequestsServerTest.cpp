// The friend requests against the stand-in server, with two players on
// devices of their own: one finds the other by id and asks, the other
// accepts, both lists show the other, and the first greets; the refusals'
// roads (the end popup, the not-found popup, the limit codes reported to
// the waiting screen) and hostile answers that leave the lists empty.

#include "profile/ProfileServerTestEnv.h"

#include "friend/FriendTestSupport.h"

#include "friend/data/FriendApply.h"
#include "friend/data/FriendGreetData.h"
#include "friend/data/FriendGreetSetting.h"
#include "friend/data/UserFriend.h"
#include "friend/requests/FriendApplyConnect.h"
#include "friend/requests/FriendDownloadConnect.h"
#include "friend/requests/FriendGreetConnect.h"
#include "friend/requests/FriendListConnect.h"
#include "friend/requests/FriendSearchConnect.h"
#include "friend/screens/FriendApplyEndPopup.h"

#include "support/ClientDirector.h"

#include "avatar/data/AvatarData.h"
#include "data/DefineCode.h"
#include "quest/data/CpuSelectData.h"
#include "ui/MyScene.h"

#include "engine/ui/Text.h"

using namespace profiletest;
using namespace battle_requests_test;

using friendtest::avatarIds;

namespace {

// Sends real friend requests to the test server and checks three things for each: the fields that
// went out, the way the request ended, and what the friend singletons hold afterwards. A request
// is driven by run, or started on a waiting object whose Outcome is polled by waitFor until it has
// ended. Both players live in one process and their answers land in the same singletons, so a list
// belongs to whoever was answered last. Tests of odd answers queue them with script before the
// request starts.
constexpr std::uint32_t kOtherOwn = 1002;
constexpr std::uint32_t kOtherAvatar = 2002;

using friendtest::GreetRequest;
using friendtest::ListRequest;

// Walks the tree depth first and stops at the first label whose text matches exactly; other kinds
// of node are only passed through. The node must not be null, since its children are read without
// a check.
bool holdsText(engine::Node* node, const std::string& text)
{
    if (auto* label = dynamic_cast<engine::ui::Text*>(node); label && label->getString() == text)
        return true;
    for (engine::Node* child : node->getChildren())
        if (holdsText(child, text))
            return true;
    return false;
}

class FriendRequestsServerTest : public ProfileServerTestEnv {
protected:
    void TearDown() override
    {
        // The friend lists are dropped while the base environment is still up, and its own
        // TearDown comes after.
        friendtest::dropFriendData();
        ProfileServerTestEnv::TearDown();
    }

    // Builds the request without sending it; the caller passes it to run. Both setters take lists,
    // and here each list holds one id, so the two lists match by position.
    FriendApplyConnect* apply(std::uint32_t ownId, std::uint32_t avatarId)
    {
        auto* request = FriendApplyConnect::create();
        request->setFriendOwnIdData({ ownId });
        request->setFriendAvatarIdData({ avatarId });
        request->setSceneKind(1);
        return request;
    }

    // Two frames let a pushed or popped scene take effect before a test looks at the director
    // again.
    static void settle()
    {
        for (int frame = 0; frame < 2; ++frame)
            engine::Director::getInstance()->mainLoop(1.0f / 60);
    }

    // The endpoint's next answer.
    static void script(const std::string& path, const std::string& answer)
    {
        // The path is put in quotes but the answer is spliced in raw, so it must be valid JSON by
        // itself: {"code":1} ends up as the value of "answer", an object and not a text.
        addFault(R"({"path":")" + path + R"(","fault":"answer","answer":)" + answer + "}");
    }

    // The other player's device: its account and database for each turn.
    static support::ClientDirector otherDevice()
    {
        // The first function enters the other player's turn and the second restores the host.
        // Account and database change together in both, since a player's answers are saved in the
        // database that is open.
        return support::ClientDirector(
            [] {
                as(kOtherOwn, kOtherAvatar);
                Database::createInstance(kOtherAvatar);
            },
            [] {
                as(kHostOwn, kHostAvatar);
                Database::createInstance(kHostAvatar);
            });
    }
};

TEST_F(FriendRequestsServerTest, OnePlayerFindsAndAsksTheOtherWhoAcceptsThenIsGreeted)
{
    auto* search = FriendSearchConnect::create();
    search->setAvatarIdString("2002");
    ASSERT_TRUE(run(search));
    EXPECT_EQ(ServerResponse::getString(sent(FriendSearchConnect::kPath).at(0), "search_avatar_id", ""), "2002");
    ASSERT_EQ(FriendApply::getInstance()->getList().size(), 1u);
    EXPECT_TRUE(FriendApply::getInstance()->checkApply());

    ASSERT_TRUE(run(apply(kOtherOwn, kOtherAvatar)));
    // sent lists the requests of one path in order, so index 0 is the first asking, before the
    // repeated one below. A list of one id goes out as the bare number.
    const VariantMap asked = sent(FriendApplyConnect::kPath).at(0);
    EXPECT_EQ(ServerResponse::getString(asked, "friend_own_id_data", ""), "1002");
    EXPECT_EQ(ServerResponse::getString(asked, "friend_avatar_id_data", ""), "2002");
    // Asking again: the server's code ends in the end popup, not the error popup.
    EXPECT_FALSE(run(apply(kOtherOwn, kOtherAvatar)));
    EXPECT_EQ(runningName(), "FriendApplyEndPopup");
    // The popup is taken off by hand so that the following steps run on the scene beneath it.
    engine::Director::getInstance()->popScene();
    settle();

    support::ClientDirector other = otherDevice();
    std::vector<std::uint32_t> pending;
    std::vector<std::uint32_t> theirFriends;
    // Declared outside the turn because the answer arrives later, during waitFor, when the
    // function that started the request has long returned.
    ListRequest consent;
    bool downloaded = false;
    other.run([&] {
        // The other player's database is new and has no table for saved files yet.
        ASSERT_TRUE(
            Database::getInstance()->execQuery("create table simple_table (file_name text primary key, data text)"));
        engine::Scene* device = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(device);
        auto* download = FriendDownloadConnect::create();
        // The callback writes to locals by reference, so they have to live until waitFor returns.
        // The pending list is copied at the moment the download finishes, before a later answer
        // can replace it.
        download->setOnFinishedUpdate([&] {
            downloaded = true;
            pending = avatarIds(UserFriendApply::getInstance()->getList());
        });
        device->addChild(download);
        download->connect();
    });
    ASSERT_TRUE(waitFor([&] { return downloaded; }));
    EXPECT_EQ(pending, (std::vector<std::uint32_t> { kHostAvatar }));
    EXPECT_FALSE(FriendGreetSetting::getInstance()->getList().empty());
    // A first argument of 0 accepts just the player named by the two ids and goes out as all_flg
    // 0.
    other.run([&] { consent.startConsent(0, kHostOwn, kHostAvatar); });
    ASSERT_TRUE(waitFor([&] { return consent.outcome.ended(); }));
    ASSERT_EQ(consent.outcome.finished, 1);
    theirFriends = avatarIds(UserFriend::getInstance()->getList());
    EXPECT_EQ(theirFriends, (std::vector<std::uint32_t> { kHostAvatar }));
    EXPECT_TRUE(UserFriendApply::getInstance()->getList().empty());
    // One request was accepted and none failed, so the counts are 1 and 0.
    EXPECT_EQ(UserFriendApply::getInstance()->getFriendCnt(), 1);
    EXPECT_EQ(UserFriendApply::getInstance()->getNotFriendCnt(), 0);
    const VariantMap consented = sent(FriendListConnect::kConsentPath).at(0);
    EXPECT_EQ(ServerResponse::getString(consented, "all_flg", ""), "0");
    EXPECT_EQ(ServerResponse::getString(consented, "friend_avatar_id", ""), "2001");

    // The host downloads its own lists now, and they replace the other player's in the shared
    // singletons.
    ASSERT_TRUE(run(FriendDownloadConnect::create()));
    ASSERT_EQ(avatarIds(UserFriend::getInstance()->getList()), (std::vector<std::uint32_t> { kOtherAvatar }));
    EXPECT_FALSE(UserFriend::getInstance()->checkAllGreet());

    GreetRequest greet;
    // The last argument 1 greets all friends at once. The ids are then 0 and are sent as 0, and
    // message 1 is the text.
    greet.startGreet(1, 0, 0, 1);
    ASSERT_TRUE(waitFor([&] { return greet.outcome.ended(); }));
    ASSERT_EQ(greet.outcome.finished, 1);
    const VariantMap greeted = sent(FriendGreetConnect::kPath).at(0);
    EXPECT_EQ(ServerResponse::getString(greeted, "all_greet_flg", ""), "1");
    EXPECT_EQ(ServerResponse::getString(greeted, "friend_avatar_id", ""), "0");
    // One friend was greeted for 10 points. The avatar's saved friend_pt, checked below, is the
    // balance of 40 and not the gain.
    EXPECT_EQ(FriendGreetData::getInstance()->getList()->getGreetCnt(), 1);
    EXPECT_EQ(FriendGreetData::getInstance()->getList()->getGetPoint(), 10);
    EXPECT_TRUE(UserFriend::getInstance()->checkAllGreet());
    EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAvatarData(kHostAvatar), "friend_pt", 0), 40);

    // Releasing the only friend leaves the host's list empty.
    ListRequest release;
    release.startRelease(kOtherOwn, kOtherAvatar);
    ASSERT_TRUE(waitFor([&] { return release.outcome.ended(); }));
    EXPECT_TRUE(UserFriend::getInstance()->getList().empty());
}

TEST_F(FriendRequestsServerTest, AnIdNobodyHasEndsInTheNotFoundPopup)
{
    // An id without a player, an empty text and a text with letters all end in the same popup.
    for (const char* typed : { "424242", "", "12ab" }) {
        SCOPED_TRACE(typed);
        // The request takes itself off its screen when it ends, because of setEndRemoveFlg. The
        // RefPtr keeps it alive so that its parent can still be read afterwards.
        const engine::RefPtr<FriendSearchConnect> search(FriendSearchConnect::create());
        search->setAvatarIdString(typed);
        search->setEndRemoveFlg(true);
        EXPECT_FALSE(run(search.get()));
        EXPECT_EQ(runningName(), "FriendSearchNotIdPopup");
        EXPECT_EQ(search->getParent(), nullptr) << "the request left its screen";
        engine::Director::getInstance()->popToRootScene();
        settle();
    }
}

TEST_F(FriendRequestsServerTest, LimitCodesAndRefusalsReachTheWaitingScreenAndWriteNothing)
{
    // One friend is put in beforehand. The scripted error carries an empty friend_data, so a list
    // still of size 1 proves that the lists of an error answer are not applied.
    UserFriend::getInstance()->setList(VariantMap { { "0", VariantMap { { "status_data",
        VariantMap { { "own_id", 1009 }, { "avatar_id", 2009 } } } } } });
    const std::int16_t myMax = DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_MY_MAX;
    script(FriendListConnect::kConsentPath, R"({"code":)" + std::to_string(myMax) + R"(,"friend_data":{}})");
    ListRequest consent;
    consent.startConsent(0, kOtherOwn, kOtherAvatar);
    ASSERT_TRUE(waitFor([&] { return consent.outcome.ended(); }));
    EXPECT_EQ(consent.outcome.errors, (std::vector<std::int16_t> { myMax }));
    EXPECT_EQ(UserFriend::getInstance()->getList().size(), 1u) << "an error answer writes nothing";

    ListRequest reject;
    // Rejects all requests at once, with 0 for both ids. ended() is true with no errors, so the
    // request must have finished normally.
    reject.startReject(1, 0, 0);
    ASSERT_TRUE(waitFor([&] { return reject.outcome.ended(); }));
    EXPECT_EQ(reject.outcome.errors.size(), 0u) << "refusing nothing pending is no error";
    const VariantMap rejected = sent(FriendListConnect::kRejectPath).at(0);
    EXPECT_EQ(ServerResponse::getString(rejected, "all_flg", ""), "1");
    EXPECT_EQ(ServerResponse::getString(rejected, "friend_own_id", ""), "0");

    GreetRequest greet;
    // No message has id 99. The refusal is reported exactly once and no outcome record is made, so
    // the pointer stays null.
    greet.startGreet(99, kOtherOwn, kOtherAvatar, 0);
    ASSERT_TRUE(waitFor([&] { return greet.outcome.ended(); }));
    ASSERT_EQ(greet.outcome.errors.size(), 1u) << "an unknown message is refused";
    EXPECT_EQ(FriendGreetData::getInstance()->getList(), nullptr);
}

TEST_F(FriendRequestsServerTest, HostileListsInASuccessEmptyTheListsWithoutACrash)
{
    // All three answers have code 1 and so take the success road: the first lacks the lists, the
    // second has values of the wrong type, and the third has containers with bad entries.
    const char* const answers[] = {
        R"({"code":1})",
        R"({"code":1,"friend_data":"x","friend_apply_data":7,"greet_msg_data":null})",
        R"({"code":1,"friend_data":[1,2],"friend_apply_data":{"0":"x","1":{"status_data":5}},"greet_msg_data":{"0":{}}})",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        // A record is put in before each answer, so an empty list afterwards shows that the answer
        // replaced it.
        UserFriend::getInstance()->setList(VariantMap { { "0", VariantMap {} } });
        script(FriendDownloadConnect::kPath, answer);
        ASSERT_TRUE(run(FriendDownloadConnect::create()));
        EXPECT_TRUE(UserFriend::getInstance()->getList().empty());
        // At most one, not none: in the third answer the request entry "1" is a map with a bad
        // status and may still become a record of default values, as may the empty greeting entry.
        EXPECT_LE(UserFriendApply::getInstance()->getList().size(), 1u);
        EXPECT_LE(FriendGreetSetting::getInstance()->getList().size(), 1u);
    }
}

TEST_F(FriendRequestsServerTest, TheEndPopupClosesForEveryKindAndShowsAPanelOnlyForAKnownCandidate)
{
    const DefineCode codes = DefineCodeUtil::getDefine();
    // checkErrorCode tells which codes belong to this popup: a request already pending does, a
    // success does not, although makeMessage has a text for it.
    EXPECT_TRUE(FriendApplyEndPopup::checkErrorCode(codes.DEF_RETURN_CODE_ERROR_APPLYING));
    EXPECT_FALSE(FriendApplyEndPopup::checkErrorCode(codes.DEF_RETURN_CODE_SUCCESS));
    EXPECT_EQ(FriendApplyEndPopup::makeMessage(codes.DEF_RETURN_CODE_SUCCESS), "申請しました");
    FriendApply::getInstance()->setList(VariantMap { { "0", VariantMap { { "status_data",
        VariantMap { { "own_id", 1002 }, { "avatar_id", 2002 }, { "name", "ユキ" } } } } } });
    engine::Director* director = engine::Director::getInstance();
    // Kind 0 (a room of another kind) closes as the others do.
    for (const std::uint8_t kind : { 0, 1, 4, 9 }) {
        SCOPED_TRACE(int(kind));
        // Taken before two scenes are pushed, the blank one and the popup. Closing has to remove
        // both for the depth to come back to this value.
        const std::size_t depth = director->getSceneStackDepth();
        director->pushScene(engine::Scene::create()); // the request popup under it
        settle();
        // The avatar id is 2002 both times and only the own id differs. The name therefore shows
        // for 1002 alone, since a candidate is found by both ids. The 1002 popup is just
        // inspected, and the 1003 one is pushed and closed.
        for (const std::uint32_t own : { 1002u, 1003u }) {
            MyScene* popup = FriendApplyEndPopup::scene(kind, codes.DEF_RETURN_CODE_ERROR_ALREADY_FRIEND, { own }, { 2002 });
            ASSERT_NE(popup, nullptr);
            auto* layer = dynamic_cast<FriendApplyEndPopup*>(popup->getChildByTag(PopupBaseScene::kSceneTag));
            ASSERT_NE(layer, nullptr);
            EXPECT_EQ(holdsText(layer, "ユキ"), own == 1002u) << own;
            if (own == 1003u) {
                director->pushScene(popup);
                settle();
                // Both taps come before a frame has run, as a quick double tap would. If the
                // second one popped as well, the depth would end up lower than at the start.
                layer->callbackClose(nullptr);
                layer->callbackClose(nullptr); // a second tap pops nothing more
                settle();
            }
        }
        EXPECT_EQ(director->getSceneStackDepth(), depth);
    }
}

} // namespace

// A consent's answer lands whole in its order: the lists, the counts of what
// it made (a count it lacks is 0, the low 8 bits kept) and the companions,
// which stay when the answer has none.
TEST_F(FriendRequestsServerTest, AConsentWritesItsListsCountsAndCompanionsAndKeepsTheCompanionsItLacks)
{
    // The count 258 keeps its low 8 bits, 258 - 256 = 2, while 1 stays 1. The empty
    // friend_apply_data clears the pending requests.
    script(FriendListConnect::kConsentPath, R"({"code":1,"friend_data":{"0":{"status_data":{"avatar_id":31}}},
        "friend_apply_data":[],"friend_cnt":258,"not_friend_cnt":1,"cpu_select_data":{"1":{"avatar_id":9}}})");
    ListRequest first;
    first.startConsent(1, 0, 0);
    ASSERT_TRUE(waitFor([&] { return first.outcome.ended(); }));
    ASSERT_EQ(first.outcome.finished, 1);
    EXPECT_EQ(UserFriend::getInstance()->getList().size(), 1u);
    EXPECT_TRUE(UserFriendApply::getInstance()->getList().empty());
    EXPECT_EQ(UserFriendApply::getInstance()->getFriendCnt(), 2);
    EXPECT_EQ(UserFriendApply::getInstance()->getNotFriendCnt(), 1);
    EXPECT_EQ(CpuSelectData::readCpuData().count("1"), 1u);

    // Sent after an answer that left one friend, the counts 2 and 1 and a companion, so each value
    // checked below shows whether it was overwritten or kept. The count "x" is no number and reads
    // 0, like the missing one.
    script(FriendListConnect::kConsentPath, R"({"code":1,"friend_cnt":"x"})");
    ListRequest second;
    second.startConsent(1, 0, 0);
    ASSERT_TRUE(waitFor([&] { return second.outcome.ended(); }));
    ASSERT_EQ(second.outcome.finished, 1);
    EXPECT_TRUE(UserFriend::getInstance()->getList().empty()) << "the answer's list is the whole of it";
    EXPECT_EQ(UserFriendApply::getInstance()->getFriendCnt(), 0);
    EXPECT_EQ(UserFriendApply::getInstance()->getNotFriendCnt(), 0);
    // Unlike the friend list, a missing cpu_select_data does not clear what was saved: companion
    // "1" of the first answer is still there.
    EXPECT_EQ(CpuSelectData::readCpuData().count("1"), 1u) << "the companions kept";
}
