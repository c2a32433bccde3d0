// The friend exchange's requests against the stand-in server, with two
// players on devices of their own: B's greeting gives A friend coins, which
// A invests (an investment resent after a cut spends once; the stage's goal
// grants its reward); the tutorial's keys; an ended period; stage keys kept
// whole; an answer without a result shows no earlier reward; hostile answers
// that store nothing half-way.

#include "profile/ProfileServerTestEnv.h"

#include "friend/FriendTestSupport.h"
#include "friend/data/FriendTradeData.h"
#include "friend/requests/FriendApplyConnect.h"
#include "friend/requests/FriendGreetConnect.h"
#include "friend/requests/FriendListConnect.h"
#include "friend/requests/FriendTradeConnects.h"
#include "friend/screens/FriendTradeInvestmentPopups.h"

#include "support/ClientDirector.h"

#include "avatar/data/AvatarData.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "tutorial/data/UserTutorialData.h"

#include "data/FileAsync.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "support/ReconnectYes.h"

#include <functional>

using namespace profiletest;
using namespace battle_requests_test;

namespace {

// Sends real exchange requests to the test server and then reads back what the client kept in
// UserFriendTrade, FriendTradeSetting, FriendTradeResult and the avatar record. The fixture's
// invest and tutorial build a request and hand it to run, while addFault queues a scripted outcome
// for a path before the request that should meet it. The three data objects are shared singletons,
// so TearDown deletes them to keep one test's progress out of the next. The last test sends
// nothing: it fills the same singletons by hand and checks which popup, layout or amount follows
// from them.
constexpr std::uint32_t kOtherOwn = 1002;
constexpr std::uint32_t kOtherAvatar = 2002;

using friendtest::GreetRequest;
using friendtest::ListRequest;

class FriendTradeServerTest : public ProfileServerTestEnv {
protected:
    void SetUp() override
    {
        // The base set-up comes first so that the statement below runs on the database it leaves
        // current. "if not exists" lets the statement pass whether or not the table is there
        // already.
        ProfileServerTestEnv::SetUp();
        ASSERT_TRUE(Database::getInstance()->execQuery("create table if not exists simple_table (file_name text primary key, data text)"));
    }
    void TearDown() override
    {
        // The singletons go before the base class takes its environment down. Each delInstance
        // makes a later getInstance start from an empty object, so a reward or a goal left here
        // cannot satisfy a check in another test.
        friendtest::dropFriendData();
        UserFriendTrade::delInstance();
        FriendTradeSetting::delInstance();
        FriendTradeResult::delInstance();
        ProfileServerTestEnv::TearDown();
    }
    // The first callback takes on the other player's ids and opens his database, the second puts
    // the host's back. Ids and database must change together, or one player's answers would be
    // written into the other's records.
    static support::ClientDirector otherDevice()
    {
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
    // Runs one investment and returns whether the request succeeded. With periodEnded given, the
    // request also gets a handler for an ended period. The handler holds the bare pointer, so the
    // caller's bool must outlive the run.
    bool invest(std::uint32_t amount, bool* periodEnded = nullptr)
    {
        FriendTradeConnect* request = FriendTradeConnect::create();
        request->setInvestment(amount);
        if (periodEnded) {
            // The period's popup takes the request off its screen.
            request->setEndRemoveFlg(true);
            request->setOnPeriodEnd([periodEnded] { *periodEnded = true; });
        }
        return run(request);
    }
    bool tutorial(std::uint64_t flag)
    {
        FriendTradeTutorialConnect* request = FriendTradeTutorialConnect::create();
        request->setFlgId(flag);
        return run(request);
    }
    // Reads the stored avatar record anew at each call, so it shows what an answer really wrote.
    // The default of -1 keeps a missing field apart from a true balance of 0.
    static std::int32_t coins() { return ServerResponse::getIVal(AvatarData::readAvatarData(kHostAvatar), "friend_pt", -1); }
    // Dereferences the list unchecked, so something must have filled it first: a download, an
    // answer with progress, or setList. The tests call this again after each answer instead of
    // holding the reference across a request.
    static const UserFriendTradeBase& progress() { return *UserFriendTrade::getInstance()->getList(); }
    static Define define() { return DefineUtil::getDefine(); }
};

TEST_F(FriendTradeServerTest, BsGreetingGivesACoinsWhichAInvestsOnceAfterACut)
{
    // A greeting needs a friendship, so the steps are ordered: the host applies, the other player
    // consents, and then he greets. The own ids and avatar ids are two parallel lists, paired by
    // position.
    auto* apply = FriendApplyConnect::create();
    apply->setFriendOwnIdData({ kOtherOwn });
    apply->setFriendAvatarIdData({ kOtherAvatar });
    apply->setSceneKind(1);
    ASSERT_TRUE(run(apply));
    support::ClientDirector other = otherDevice();
    // Both requests are declared outside the lambdas because they are started inside other.run but
    // end during the later waitFor, when the lambda has already returned.
    ListRequest consent;
    GreetRequest greet;
    other.run([&] {
        ASSERT_TRUE(Database::getInstance()->execQuery("create table simple_table (file_name text primary key, data text)"));
        consent.startConsent(0, kHostOwn, kHostAvatar);
    });
    ASSERT_TRUE(waitFor([&] { return consent.outcome.ended(); }));
    // The greeting starts after the consent has ended, since until then the server does not hold
    // the two as friends.
    other.run([&] { greet.startGreet(1, kHostOwn, kHostAvatar, 0); });
    ASSERT_TRUE(waitFor([&] { return greet.outcome.ended(); }));
    ASSERT_EQ(greet.outcome.finished, 1);

    // One download fills both the player's progress and the period's settings, which is why both
    // lists are asserted before they are read.
    ASSERT_TRUE(run(FriendTradeDownloadConnect::create()));
    ASSERT_TRUE(UserFriendTrade::getInstance()->getList());
    EXPECT_EQ(progress().getInvestmentMax(), 100u);
    ASSERT_TRUE(FriendTradeSetting::getInstance()->getList());
    EXPECT_EQ(FriendTradeSetting::getInstance()->getList()->getInvestmentData().size(), 3u);
    EXPECT_EQ(FriendTradeSetting::getInstance()->getList()->getRewardCautionMsg(),
        "報酬は期間ごとに変わります\n期間が終わると投資は消えます");
    // A held 30 coins; B's greeting gave 10 more, all of them put in.
    addFault(R"({"path":"friend/investment.php","fault":"cut"})");
    {
        // Must be alive while invest runs, because it answers the question the cut brings up. The
        // inner block ends its life right after the count is checked.
        const support::ReconnectYes yes;
        ASSERT_TRUE(invest(40));
        EXPECT_EQ(yes.shown(), 1) << "the player was asked once";
    }
    std::vector<std::string> results;
    // The log holds one entry per attempt, in order, so a resend shows as a second entry even
    // though the player invested once.
    for (const VariantMap& entry : httpLog(FriendTradeConnect::kPath))
        results.push_back(ServerResponse::getString(entry, "result", ""));
    EXPECT_EQ(results, (std::vector<std::string> { "cut", "answered" })) << "resent once after the cut";
    EXPECT_EQ(progress().getInvestment(), 40u);
    EXPECT_EQ(coins(), 0) << "30 + 10 less 40, once";
    // 40 of the 100 needed are in, so the answer carries no reward and the id stays 0.
    EXPECT_EQ(FriendTradeResult::getInstance()->getRewardData().reward_id, 0u) << "the goal not reached";
    // The request also reports the progress the client held before it: nothing was invested yet,
    // hence "0".
    EXPECT_EQ(ServerResponse::getString(sent(FriendTradeConnect::kPath).at(0), "investment_before", ""), "0");
}

TEST_F(FriendTradeServerTest, TheTutorialsKeysGrantOnceAndTheGoalGrantsItsReward)
{
    const Define d = define();
    ASSERT_TRUE(tutorial(d.DEF_TUTORIAL_EACH_FRIEND_TRADE1));
    // The avatar starts with 30 coins and the first key grants 1000, so 1030.
    EXPECT_EQ(coins(), 1030);
    EXPECT_TRUE(UserTutorialData::getEachFlgFromFile(d.DEF_TUTORIAL_EACH_FRIEND_TRADE1));
    // create() builds the list from the rewards the last answer stored. It is therefore called
    // again after the second key below, where a size of 1 also shows that the first reward was
    // replaced and not added to.
    engine::RefPtr<UserTutorialFriendReward> rewards(UserTutorialFriendReward::create());
    ASSERT_EQ(rewards->getRewardData().size(), 1u);
    EXPECT_EQ(rewards->getRewardData()[0].reward_num, 1000u);
    // The second key invests 100 of the 1030 coins, leaving 930. That meets the first goal of 100,
    // so the next goal, 300, becomes the maximum.
    ASSERT_TRUE(tutorial(d.DEF_TUTORIAL_EACH_FRIEND_TRADE2));
    EXPECT_EQ(coins(), 930) << "the tutorial's 100 put in";
    EXPECT_EQ(progress().getInvestmentMax(), 300u) << "the first stage's goal reached";
    rewards = UserTutorialFriendReward::create();
    ASSERT_EQ(rewards->getRewardData().size(), 1u);
    EXPECT_EQ(rewards->getRewardData()[0].reward_name, "1000ゴールド");
    EXPECT_EQ(ServerResponse::getString(sent(FriendTradeTutorialConnect::kPath).at(1), "flg_id", ""),
        std::to_string(d.DEF_TUTORIAL_EACH_FRIEND_TRADE2));

    // The 930 coins cover this, and 300 is exactly the second goal, so the result holds that
    // stage's reward. The next step needs this reward in place to show that it gets cleared.
    ASSERT_TRUE(invest(300));
    EXPECT_EQ(FriendTradeResult::getInstance()->getRewardData().reward_name, "3000ゴールド");
    EXPECT_FALSE(FriendTradeResult::getInstance()->getResetFlg());
    // An answer without a result granted nothing: no earlier reward shows.
    addFault(R"({"path":"friend/investment.php","fault":"answer","answer":{"code":1,"user_friend_trade_data":{"investment":5,"investment_max":600}}})");
    ASSERT_TRUE(invest(5));
    EXPECT_EQ(FriendTradeResult::getInstance()->getRewardData().reward_id, 0u);
    EXPECT_EQ(progress().getInvestment(), 5u);

    bool ended = false;
    addFault(R"({"path":"friend/investment.php","fault":"answer","answer":{"code":15}})");
    // The scripted answer has a code and no data. The run counts as failed, the handler sets the
    // flag, and the progress keeps the 5 from the answer before.
    EXPECT_FALSE(invest(5, &ended));
    EXPECT_TRUE(ended) << "an ended period has its own popup";
    EXPECT_EQ(progress().getInvestment(), 5u);
}

TEST_F(FriendTradeServerTest, StageKeysStayWholeAndHostileAnswersStoreNothingHalfWay)
{
    // Two of the five entries are usable. "x" is no number, "-1" is negative, and the value of "2"
    // is a map where a number belongs. Cut to eight bits, 300 would become 300 - 256 = 44 and
    // overwrite the stage that is really 44, so the keys must keep their full width.
    FriendTradeSetting::getInstance()->setList(VariantMap { { "investment_data",
        VariantMap { { "44", 100 }, { "300", 500 }, { "x", 7 }, { "-1", 3 }, { "2", VariantMap {} } } } });
    const auto goals = FriendTradeSetting::getInstance()->getList()->getInvestmentData();
    EXPECT_EQ(goals, (std::map<std::uint32_t, std::uint32_t> { { 44, 100 }, { 300, 500 } }))
        << "300 is not stage 44";

    // The answers go wrong at three depths: both parts absent, both parts of the wrong type, and
    // proper containers whose inner values are negative, too large or text.
    const char* const downloads[] = {
        R"({"code":1})",
        R"({"code":1,"setting_data":"x","user_friend_trade_data":7})",
        R"({"code":1,"setting_data":{"start_date":5,"end_date":"nonsense","thum_id_data":{"0":"x"},"investment_data":{"0":-5,"1":1e30},"reward_data":{"0":{"0":7}},"caution_data":[]},"user_friend_trade_data":{"investment":-3,"investment_max":"many","reward":"x"}})",
    };
    for (const char* answer : downloads) {
        SCOPED_TRACE(answer);
        addFault(std::string(R"({"path":"friend/download_trade.php","fault":"answer","answer":)") + answer + "}");
        ASSERT_TRUE(run(FriendTradeDownloadConnect::create()));
        // Even the first answer, which brings neither part, must leave an object behind, because
        // the screens and progress() read through these pointers.
        ASSERT_TRUE(UserFriendTrade::getInstance()->getList());
        ASSERT_TRUE(FriendTradeSetting::getInstance()->getList());
        // The remaining amount is unsigned. If it were a plain difference with more invested than
        // the goal, it would wrap to a huge number, which this comparison would catch.
        EXPECT_LE(progress().getRemaining(), progress().getInvestmentMax());
        // The result is ignored on purpose: the call has to return even when the thumbnail list is
        // absent or holds "x" instead of an id.
        FriendTradeSetting::getInstance()->getList()->getRandomThumIdData();
    }
    // A regular download puts the goal back to 100, the value that the investment answers below
    // must leave alone.
    ASSERT_TRUE(run(FriendTradeDownloadConnect::create()));
    const char* const investments[] = {
        R"({"code":1,"user_friend_trade_data":"x","result_data":5,"avatar_data":[]})",
        R"({"code":1,"result_data":{"reward_data":"x","reset_flg":"yes"}})",
    };
    for (const char* answer : investments) {
        SCOPED_TRACE(answer);
        addFault(std::string(R"({"path":"friend/investment.php","fault":"answer","answer":)") + answer + "}");
        ASSERT_TRUE(invest(10));
        // Neither answer holds usable progress, so the goal from the download stays. The malformed
        // reward must read as no reward, not as a half-filled one.
        EXPECT_EQ(progress().getInvestmentMax(), 100u) << "the progress kept";
        EXPECT_EQ(FriendTradeResult::getInstance()->getRewardData().reward_id, 0u);
    }
    addFault(R"({"path":"friend/investment.php","fault":"answer","answer":{"code":4242}})");
    EXPECT_FALSE(invest(10)) << "a code the client does not know";

    const Define d = define();
    // A regular first key comes first so that there is something to damage: its flag is set and
    // the coins stand at 30 + 1000 = 1030.
    ASSERT_TRUE(tutorial(d.DEF_TUTORIAL_EACH_FRIEND_TRADE1));
    const char* const tutorials[] = {
        R"({"code":1})",
        R"({"code":1,"user_avatar_tutorial":"x","user_friend_trade_data":[],"avatar_data":5,"reward_data":"x"})",
        R"({"code":1,"reward_data":{"0":"x","7":{"reward_id":"many","reward_num":-1},"-1":{}}})",
    };
    for (const char* answer : tutorials) {
        SCOPED_TRACE(answer);
        addFault(std::string(R"({"path":"friend/tutorial_conf.php","fault":"answer","answer":)") + answer + "}");
        // The scripted answer stands in for the second key's regular one, so its effects must be
        // absent too: the coins stay at 1030 instead of 930, and the goal at 100 instead of 300.
        ASSERT_TRUE(tutorial(d.DEF_TUTORIAL_EACH_FRIEND_TRADE2));
        EXPECT_TRUE(UserTutorialData::getEachFlgFromFile(d.DEF_TUTORIAL_EACH_FRIEND_TRADE1)) << "the progress kept";
        EXPECT_EQ(coins(), 1030) << "the avatar kept";
        EXPECT_EQ(progress().getInvestmentMax(), 100u) << "the exchange progress kept";
        const engine::RefPtr<UserTutorialFriendReward> rewards(UserTutorialFriendReward::create());
        // In the last answer "0" holds text and "-1" is no valid index, which leaves the entry "7"
        // as the one that may be kept.
        EXPECT_LE(rewards->getRewardData().size(), 1u);
    }
}

TEST_F(FriendTradeServerTest, ThePopupsFollowTheCoinsTheGoalTheResultAndTheTutorialsRewards)
{
    const Define d = define();
    ASSERT_TRUE(UserTutorialData::writeData(VariantMap { { "tutorial_each_flg",
        static_cast<std::int32_t>(d.DEF_TUTORIAL_EACH_FRIEND_TRADE1 | d.DEF_TUTORIAL_EACH_FRIEND_TRADE2 | d.DEF_TUTORIAL_EACH_FRIEND_TRADE3) } }));
    // The most a player can put in is the smaller of his coins and what the goal still lacks, and
    // not below zero. With 95 coins and 300 lacking it is 95, with 500 coins and 460 of 500 in it
    // is 40, and with 600 of 500 in it is 0, where an unsigned difference would wrap.
    struct Case {
        std::int32_t coins;
        std::uint32_t investment;
        std::uint32_t goal;
        std::uint32_t most;
    } const cases[] = { { 95, 200, 500, 95 }, { 0, 200, 500, 0 }, { 500, 460, 500, 40 }, { 500, 600, 500, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // Reads the whole record, changes the coins and writes it back, so the avatar's other
        // fields survive each case.
        VariantMap avatar = AvatarData::readAvatarData();
        avatar["friend_pt"] = c.coins;
        ASSERT_TRUE(AvatarData::writeAvatarData(avatar));
        UserFriendTrade::getInstance()->setList(VariantMap { { "investment", c.investment }, { "investment_max", c.goal } });
        EXPECT_EQ(FriendTradeInvestmentSelectPopup::most(), c.most);
    }

    // Looks exactly three levels below the scene for a node with the popup's name prefix and
    // returns its full name. A null scene or no match gives an empty string, which fails the
    // comparison instead of crashing.
    const auto shownLayout = [](MyScene* scene) {
        std::string name;
        if (scene)
            for (engine::Node* child : scene->getChildren())
                for (engine::Node* inner : child->getChildren())
                    for (engine::Node* body : inner->getChildren())
                        if (body->getName().rfind("TitlePopupInvestment", 0) == 0)
                            name = body->getName();
        return name;
    };
    UserFriendTrade::getInstance()->setList(VariantMap { { "investment", 60 }, { "investment_max", 100 } });
    FriendTradeResult::getInstance()->clear();
    // This scene is not handed to the director, so the RefPtr is what keeps it alive while its
    // nodes are read.
    engine::RefPtr<MyScene> end(FriendTradeInvestmentEndPopup::scene(10));
    EXPECT_EQ(shownLayout(end.get()), "TitlePopupInvestmentEnd") << "no reward: the coins put in";
    // A reward together with the reset flag selects the layout that announces both. The result is
    // read when the scene is built, so it has to be set before scene() is called.
    FriendTradeResult::getInstance()->setList(VariantMap { { "reward_data", VariantMap { { "reward_id", 3 }, { "reward_name", "G" } } }, { "reset_flg", 1 } });
    end = FriendTradeInvestmentEndPopup::scene(10);
    EXPECT_EQ(shownLayout(end.get()), "TitlePopupInvestmentGetItemResetEnd");

    // Writes n rewards with amounts counting up from 100, so three give 100, 101 and 102. Each
    // call replaces the stored list, which lets the steps below go from 3 to 1 to 0.
    const auto rewards = [](int n) {
        VariantMap map;
        for (int i = 0; i < n; ++i)
            map[std::to_string(i)] = VariantMap { { "reward_id", 5 }, { "reward_num", 100 + i } };
        ASSERT_TRUE(UserTutorialFriendReward::writeTutorialRewardData(map));
    };
    rewards(3);
    MyScene* popupScene = FriendTradeTutorialRewardPopup::scene();
    ASSERT_TRUE(popupScene);
    auto* popup = dynamic_cast<FriendTradeTutorialRewardPopup*>(popupScene->getChildByTag(PopupBaseScene::kSceneTag));
    ASSERT_TRUE(popup);
    // The opening state depends on the number of stored rewards: three open on the gift, one goes
    // straight to the item, and none goes straight to leaving.
    EXPECT_EQ(popup->getState(), FriendTradeTutorialRewardPopup::State::Gift);
    // The gift's two lines stand four fifths of the font's line apart, not of its size.
    std::function<engine::Label*(engine::Node*)> giftText = [&](engine::Node* node) -> engine::Label* {
        // Matches the whole text, so it finds the label for the first reward, whose amount is 100.
        // The search is depth first and stops at the first hit.
        if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == "100フレンドコイン\nを獲得しました")
            return label;
        for (engine::Node* child : node->getChildren())
            if (engine::Label* found = giftText(child))
                return found;
        return nullptr;
    };
    engine::Label* gift = giftText(popup);
    ASSERT_NE(gift, nullptr);
    EXPECT_FLOAT_EQ(gift->getLineHeight(), gift->getDefaultLineHeight() * 0.8f);
    popup->changeState(FriendTradeTutorialRewardPopup::State::GetItem);
    EXPECT_EQ(popup->getState(), FriendTradeTutorialRewardPopup::State::GetItem) << "the third is never shown";
    rewards(1);
    popupScene = FriendTradeTutorialRewardPopup::scene();
    popup = dynamic_cast<FriendTradeTutorialRewardPopup*>(popupScene->getChildByTag(PopupBaseScene::kSceneTag));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getState(), FriendTradeTutorialRewardPopup::State::GetItem);
    rewards(0);
    popupScene = FriendTradeTutorialRewardPopup::scene();
    popup = dynamic_cast<FriendTradeTutorialRewardPopup*>(popupScene->getChildByTag(PopupBaseScene::kSceneTag));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getState(), FriendTradeTutorialRewardPopup::State::Leave);
}

} // namespace
