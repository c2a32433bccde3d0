// The waiting room's matching requests against the stand-in server: locking,
// taking back the start and the departure check, their answers (hostile ones
// too) and their failures, which run the failure callback and no popup.

#include "battle/engine/BattleRoom.h"
#include "core/Connect.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "data/DefineCode.h"
#include "data/UserData.h"
#include "quest/requests/QuestMatchingCheckDepartureScene.h"
#include "quest/requests/QuestMatchingLockRoomScene.h"
#include "quest/requests/QuestMatchingUnsetStartReadyScene.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "support/ConnectServerFixture.h"
#include "support/MainLoopPump.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Three connect layers of the waiting room run here through full request and answer rounds on one
// bare scene. The fixture loads the return codes, sets the user and starts the scene; makeRoom()
// then gets a room hosted by this avatar, run() adds a layer and pumps until the layer has
// detached itself, and sent() reads back what was posted. The tests vary the answers with
// addFault() and the sender with setAvatarId(), which has to come after makeRoom() when the room
// should still belong to this host.
constexpr std::uint32_t kHost = 2002;

class QuestMatchingRoomLayerServerTest : public coretest::ConnectServerFixture {
protected:
    void SetUp() override
    {
        ConnectServerFixture::SetUp();
        Variant codes;
        ASSERT_TRUE(RapidJsonEx::parseJson(
            support::readFile(support::sourceDir() + "/devserver/fixtures/define/code.json"), codes));
        DefineCodeUtil::getInstance()->setDefineContents(codes.getMap());
        UserData::getInstance()->setOwnId(1001);
        UserData::getInstance()->setAvatarId(kHost);
        m_scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_scene.get());
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    }

    // Undoes SetUp() in reverse: the fixture's own reference to the scene goes before the
    // director, and the base fixture, on which the rest was built, goes last.
    void TearDown() override
    {
        m_scene = nullptr;
        engine::Director::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        DefineCodeUtil::delInstance();
        ConnectServerFixture::TearDown();
    }

    // A room made by the host through the server.
    engine::RefPtr<BattleRoom> makeRoom()
    {
        // The callback writes into this local, so the wait has to see the answer before the
        // function returns. Without an answer an empty map goes to create(), and the callers'
        // ASSERT_TRUE judges the result. The checks are EXPECT because gtest's ASSERT macros do
        // not compile in a function that returns a value.
        std::optional<VariantMap> answer;
        EXPECT_TRUE(Connect::getInstance()->connectPost("battle/matching/make_room.php",
            VariantMap { { "quest_kind", "1" }, { "quest_id", "101" }, { "difficulty", "0" } },
            [&](Connect* client) { answer = client->getJsonValueMap(); }));
        EXPECT_TRUE(waitFor([&] { return answer.has_value(); }));
        return engine::RefPtr<BattleRoom>(BattleRoom::create(ServerResponse::getMap(answer.value_or(VariantMap {}), "room_data")));
    }

    // Adds the layer to the running screen and waits until it has left it.
    void run(engine::Node* layer)
    {
        // The layer removes itself from the scene, which could drop its last reference; this one
        // keeps getParent() valid in the wait below.
        const engine::RefPtr<engine::Node> keep(layer);
        m_scene->addChild(layer, 0x7fffffff);
        EXPECT_TRUE(waitFor([&] { return layer->getParent() == nullptr; }));
        // Leaves time for a late second callback, so that a count of exactly one in the tests
        // means something.
        support::pumpFor(std::chrono::milliseconds(50));
    }

    std::vector<VariantMap> sent(const std::string& path)
    {
        std::vector<VariantMap> params;
        for (const VariantMap& entry : httpLog(path))
            params.push_back(ServerResponse::getMap(entry, "params"));
        return params;
    }

    engine::RefPtr<engine::Scene> m_scene;
};

TEST_F(QuestMatchingRoomLayerServerTest, LockingStoresTheKeyAndRunsTheCallbackOnce)
{
    const auto room = makeRoom();
    ASSERT_TRUE(room);
    ASSERT_FALSE(room->getRoomName().empty());
    int calls = 0;
    run(QuestMatchingLockRoomScene::create(room.get(), [&] { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(room->getRoomKey().size(), 5u);
    const auto params = sent(QuestMatchingLockRoomScene::kPath);
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(ServerResponse::getString(params[0], "room_name", ""), room->getRoomName());

    // An answer without a key stores an empty one.
    addFault(R"({"path":"battle/matching/lock_room.php","fault":"answer","answer":{"code":1}})");
    // The room still holds the five-character key from the first lock, so the empty key afterwards
    // proves an overwrite and not just an untouched field.
    run(QuestMatchingLockRoomScene::create(room.get(), [&] { ++calls; }));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(room->getRoomKey(), "");
}

TEST_F(QuestMatchingRoomLayerServerTest, TheDepartureCheckCallsTheDepartureOrTheShortageCallback)
{
    const auto room = makeRoom();
    ASSERT_TRUE(room);
    // The callbacks append a letter to which, so a double call reads "dd" and a call of both reads
    // "ds". A shortage of -1 cannot come from the std::uint8_t argument and therefore means that
    // the shortage callback never ran.
    struct Seen {
        std::string which;
        int shortage { -1 };
        bool allReady { false };
        std::vector<std::uint32_t> ready;
    };
    const auto check = [&](Seen& seen) {
        auto* layer = QuestMatchingCheckDepartureScene::create(
            room->getRoomName(),
            [&seen](bool allReady, const std::vector<std::uint32_t>& ready) {
                seen.which += "d";
                seen.allReady = allReady;
                seen.ready = ready;
            },
            [&seen](std::uint8_t shortage, bool allReady, const std::vector<std::uint32_t>& ready) {
                seen.which += "s";
                seen.shortage = shortage;
                seen.allReady = allReady;
                seen.ready = ready;
            });
        layer->setOnFailure([&seen](std::int16_t) { seen.which += "f"; });
        run(layer);
    };

    Seen alone;
    check(alone);
    EXPECT_EQ(alone.which, "d");
    EXPECT_TRUE(alone.allReady) << "the host alone is ready";
    EXPECT_TRUE(alone.ready.empty());

    struct Case {
        const char* answer;
        std::string which;
        int shortage;
        bool allReady;
        std::vector<std::uint32_t> ready;
    };
    // A shortage other than zero picks the shortage callback; a missing or unreadable one ("x")
    // picks the departure. Both -1 and 1e12 arrive as 255. Only 1 is seen to count as all ready
    // here, while 0, -4 and "yes" do not. The ready list may be an array or a map, and an element
    // that is no number becomes 0, so "5005", [1], 7 gives 5005, 0, 7.
    const std::vector<Case> cases {
        { R"({"code":1,"not_enough_member":2,"all_ready":1,"ready":["3003","4004"]})", "s", 2, true, { 3003, 4004 } },
        { R"({"code":1,"all_ready":0})", "d", -1, false, {} },
        { R"({"code":1})", "d", -1, false, {} },
        { R"({"code":1,"not_enough_member":"x","all_ready":"yes","ready":"3003"})", "d", -1, false, {} },
        { R"({"code":1,"all_ready":-4,"ready":{"0":"5005","1":[1],"2":7}})", "d", -1, false, { 5005, 0, 7 } },
        { R"({"code":1,"not_enough_member":-1,"ready":[]})", "s", 255, false, {} },
        { R"({"code":1,"not_enough_member":1e12})", "s", 255, false, {} },
    };
    for (const Case& c : cases) {
        // The answer is spliced in as raw JSON, so the server gets an object and not a quoted
        // string.
        addFault(std::string(R"({"path":"battle/matching/check_departure.php","fault":"answer","answer":)") + c.answer
            + "}");
        Seen seen;
        check(seen);
        EXPECT_EQ(seen.which, c.which) << c.answer;
        EXPECT_EQ(seen.shortage, c.shortage) << c.answer;
        EXPECT_EQ(seen.allReady, c.allReady) << c.answer;
        EXPECT_EQ(seen.ready, c.ready) << c.answer;
    }
}

TEST_F(QuestMatchingRoomLayerServerTest, AFailedRequestRunsTheFailureCallbackAndShowsNoPopup)
{
    std::vector<std::int16_t> failures;
    int successes = 0;
    auto* check = QuestMatchingCheckDepartureScene::create(
        "no such room", [&](bool, const std::vector<std::uint32_t>&) { ++successes; },
        [&](std::uint8_t, bool, const std::vector<std::uint32_t>&) { ++successes; });
    check->setOnFailure([&](std::int16_t failed) { failures.push_back(failed); });
    run(check);
    EXPECT_EQ(successes, 0);
    ASSERT_EQ(failures, (std::vector<std::int16_t> { DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_MATCHING_NOT_FOUND_ROOM }));
    // A popup would be a scene of its own on top, so the running scene must still be the
    // fixture's.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), m_scene.get()) << "no popup";

    // Another avatar's room: only its host may lock it, and the key stays.
    const auto room = makeRoom();
    ASSERT_TRUE(room);
    UserData::getInstance()->setAvatarId(3003);
    // A marker value: a failed lock that stored anything, even an empty key, would replace it.
    room->setRoomKey("keep");
    auto* lock = QuestMatchingLockRoomScene::create(room.get(), [&] { ++successes; });
    lock->setOnFailure([&](std::int16_t failed) { failures.push_back(failed); });
    run(lock);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_EQ(room->getRoomKey(), "keep");
}

TEST_F(QuestMatchingRoomLayerServerTest, TakingBackTheStartIsSentAtCreation)
{
    const auto room = makeRoom();
    ASSERT_TRUE(room);
    int calls = 0;
    // Held by reference because the layer has already left the scene when its parent is checked
    // after the callback.
    engine::RefPtr<QuestMatchingUnsetStartReadyScene> layer(
        QuestMatchingUnsetStartReadyScene::create(room.get(), [&] { ++calls; }));
    m_scene->addChild(layer.get());
    ASSERT_TRUE(waitFor([&] { return calls == 1; }));
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(sent(QuestMatchingUnsetStartReadyScene::kPath).size(), 1u);
    // Without a room there is nothing to name in the request, so create() gives no layer and
    // callers have to expect null.
    EXPECT_EQ(QuestMatchingUnsetStartReadyScene::create(nullptr, {}), nullptr);
}

} // namespace
