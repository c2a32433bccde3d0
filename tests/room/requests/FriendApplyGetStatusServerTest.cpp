// The friend-request status that a room's avatar menu asks for, against
// the stand-in server: the ids go comma-joined, the players who may be asked
// replace the candidates, the request the start-up wiring gives the rooms
// asks for the menu's target and ends in the room's callback, and hostile
// answers leave nobody (no earlier candidate either) without crashing.

#include "data/DataFlowServerFixture.h"

#include "core/ConnectBase.h"
#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "friend/data/FriendApply.h"
#include "friend/requests/FriendApplyGetStatusConnect.h"
#include "room/screens/RoomMenuScenes.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FriendApplyGetStatusServerTest : public datatest::DataFlowServerFixture {
protected:
    void TearDown() override
    {
        FriendApply::delInstance();
        DataFlowServerFixture::TearDown();
    }

    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        UserData::getInstance()->setOwnId(1001);
        UserData::getInstance()->setAvatarId(2001);
    }

    // The server was asked once, for these players.
    void expectOneAskFor(const std::string& ownIds, const std::string& avatarIds)
    {
        const auto sent = httpLog(FriendApplyGetStatusConnect::kPath);
        ASSERT_EQ(sent.size(), 1u);
        const VariantMap params = ServerResponse::getMap(sent[0], "params");
        EXPECT_EQ(ServerResponse::getString(params, "friend_own_id_data", ""), ownIds);
        EXPECT_EQ(ServerResponse::getString(params, "friend_avatar_id_data", ""), avatarIds);
    }

    // Runs the request to its end; true when it succeeded.
    FriendApplyGetStatusConnect* ask(std::uint32_t ownId, std::uint32_t avatarId, bool& succeeded)
    {
        FriendApplyGetStatusConnect* request = FriendApplyGetStatusConnect::create();
        request->setFriendOwnIdData({ ownId });
        request->setFriendAvatarIdData({ avatarId });
        bool ended = false;
        succeeded = false;
        request->setOnFinishedUpdate([&] { ended = succeeded = true; });
        request->setOnErr([&] { ended = true; });
        screen()->addChild(request);
        request->connect();
        EXPECT_TRUE(waitFor([&] { return ended || request->getAnswer().contains("code"); }));
        step(2);
        return request;
    }
};

TEST_F(FriendApplyGetStatusServerTest, TheTargetIsAskedForAndKeptWhenARequestMayGoToIt)
{
    bool succeeded = false;
    ask(1002, 2003, succeeded);
    ASSERT_TRUE(succeeded);
    EXPECT_EQ(FriendApply::getInstance()->getMap().size(), 1u);
    expectOneAskFor("1002", "2003");

    ask(1002, 9999, succeeded);
    EXPECT_TRUE(succeeded);
    EXPECT_TRUE(FriendApply::getInstance()->getMap().empty()) << "an avatar the player does not own";
    EXPECT_EQ(FriendApplyGetStatusConnect::joinIds({ 1, 22, 333 }), "1,22,333");
    EXPECT_EQ(FriendApplyGetStatusConnect::joinIds({}), "");
}

TEST_F(FriendApplyGetStatusServerTest, TheRoomsRequestAsksForTheMenusTargetAndEndsInTheRoomsCallback)
{
    const auto& friendStatus = RoomMenuScenes::get().friendStatus;
    ASSERT_TRUE(friendStatus) << "the start-up wiring gives the rooms their request";
    bool done = false;
    bool failed = false;
    const engine::RefPtr<ConnectBase> request(friendStatus(1002, 2003, 2, [&] { done = true; }, [&] { failed = true; }));
    ASSERT_TRUE(request);
    screen()->addChild(request.get());
    request->connect();
    ASSERT_TRUE(waitFor([&] { return done || failed; }));
    EXPECT_TRUE(done);
    EXPECT_FALSE(failed);
    EXPECT_EQ(request->getParent(), nullptr) << "the ended request leaves the room";
    EXPECT_EQ(FriendApply::getInstance()->getMap().size(), 1u);
    expectOneAskFor("1002", "2003");
}

TEST_F(FriendApplyGetStatusServerTest, HostileAnswersKeepNobody)
{
    const char* const answers[] = {
        R"({"code":1})",
        R"({"code":1,"apply_data":"1002"})",
        R"({"code":1,"apply_data":7})",
        R"({"code":1,"apply_data":null})",
        R"({"code":1,"apply_data":{}})",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        control("POST", "reset", "{}");
        // Candidates of an earlier answer, which this one must not leave.
        FriendApply::writeAnswer({ { "apply_data", VariantMap { { "0", VariantMap { { "state", 0 } } } } } });
        addFault(std::string(R"({"path":"friend/get_status.php","fault":"answer","answer":)") + answer + "}");
        bool succeeded = false;
        ask(1002, 2003, succeeded);
        EXPECT_TRUE(succeeded);
        EXPECT_TRUE(FriendApply::getInstance()->getMap().empty());
    }
}

} // namespace
