// The ready download without a server: the single variant's queued answers,
// the switch to single play, and the counting of members missing from the
// server's member lists.

#include "battle/engine/BattleRoom.h"
#include "battle/requests/BattleReadyDownload.h"

#include "data/Define.h"
#include "data/UserData.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the ready-download controller with no server behind it. A room holding just the player
// gives a Single controller, and a room with more members a Multi one. Single answers wait in a
// queue that the main loop empties, so the tests step frames by hand and record the callbacks as
// letters in a string. The last test feeds member lists instead and reads back who is present,
// missing or gone. The user data and defines are filled before a controller is created.
constexpr std::uint32_t kOwn = 2001;

class BattleReadyDownloadTest : public testing::Test {
protected:
    void SetUp() override
    {
        UserData::getInstance()->setAvatarId(kOwn);
        // A room of one plays alone unless it is a raid that others may join.
        DefineUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", 40 }, { "DEF_QUEST_FLG_RAID", 3 } });
        m_scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_scene.get());
        // One frame passes here so that the frames a test counts begin after the scene has been
        // started.
        frame();
    }
    void TearDown() override
    {
        // The test's own reference to the scene goes first, then the director, and the pool is
        // emptied once both have let go.
        m_scene = nullptr;
        engine::Director::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        UserData::delInstance();
        DefineUtil::delInstance();
    }

    static void frame() { engine::Director::getInstance()->mainLoop(1.0f / 60); }

    static engine::RefPtr<BattleRoom> room(const std::vector<std::uint32_t>& entrants)
    {
        engine::RefPtr<BattleRoom> made(
            BattleRoom::create(VariantMap { { "room_name", "room1" }, { "host_id", static_cast<std::int32_t>(kOwn) } }));
        made->setEntrant(entrants);
        return made;
    }

    // The controller joins the scene because its queued answers are delivered by the scene's
    // frames; the caller must run one to hear anything.
    engine::RefPtr<BattleReadyDownload> controller(BattleRoom* forRoom)
    {
        engine::RefPtr<BattleReadyDownload> made(BattleReadyDownload::create(forRoom));
        m_scene->addChild(made.get());
        return made;
    }

    engine::RefPtr<engine::Scene> m_scene;
};

TEST_F(BattleReadyDownloadTest, AloneEveryProgressQuestionIsAnsweredOnALaterFrameOneAFrame)
{
    const auto alone = room({ kOwn });
    const auto ready = controller(alone.get());
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->getConnectKind(), BattleReadyDownload::Kind::Single);
    std::string heard;
    ready->setJoinEndCallback([&] { heard += "j"; });
    ready->setProgressCallback([&](std::uint32_t avatarId, std::uint8_t progress) {
        heard += "p" + std::to_string(avatarId) + ":" + std::to_string(progress);
    });
    // Connecting queues the join end and each progress question queues one answer, so three frames
    // give j, p0:0 and p0:0.
    ready->connect(m_scene.get());
    ready->emitRequestProgress();
    ready->emitRequestProgress();
    ready->emitResponseProgress(50);
    ready->emitRequestPeriodEnd(32);
    EXPECT_EQ(heard, "") << "nothing runs inside the calls";
    frame();
    EXPECT_EQ(heard, "j");
    frame();
    EXPECT_EQ(heard, "jp0:0");
    frame();
    EXPECT_EQ(heard, "jp0:0p0:0");
    // A fourth frame adds nothing: the progress of 50 sent above does not come back through the
    // progress callback.
    frame();
    EXPECT_EQ(heard, "jp0:0p0:0");

    // Already single: nothing changes, and a connected controller queues no join end.
    ready->setToSingle();
    frame();
    EXPECT_EQ(heard, "jp0:0p0:0");
}

TEST_F(BattleReadyDownloadTest, AMultiControllerTurnedSingleBeforeConnectingDeliversItsJoinEndNextFrame)
{
    const auto together = room({ kOwn, 3002 });
    const auto ready = controller(together.get());
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->getConnectKind(), BattleReadyDownload::Kind::Multi);
    std::string heard;
    ready->setJoinEndCallback([&] { heard += "j"; });
    ready->setProgressCallback([&](std::uint32_t, std::uint8_t) { heard += "p"; });
    // The switch itself queues the join end, although connect was never called, and the callback
    // still waits for the next frame.
    ready->setToSingle();
    EXPECT_EQ(ready->getConnectKind(), BattleReadyDownload::Kind::Single);
    frame();
    EXPECT_EQ(heard, "j");
    ready->emitRequestProgress();
    frame();
    EXPECT_EQ(heard, "jp") << "progress questions are answered locally";
}

TEST_F(BattleReadyDownloadTest, MembersAreGoneAfterFiveListsInARowThatLackThem)
{
    const auto together = room({ kOwn, 3002, 4003 });
    const auto ready = controller(together.get());
    ready->setEntrant({ kOwn, 3002, 4003 });

    // 3002 misses two lists, is named again (its misses go), then misses five.
    ready->setEntrant({ kOwn, 4003 });
    ready->setEntrant({ kOwn, 4003 });
    // The at call throws when there is no entry, so this also shows that 3002 is being counted.
    EXPECT_EQ(ready->getMissCount().at(3002), 2);
    ready->setEntrant({ kOwn, 3002, 4003 });
    // Being named removes the entry instead of setting it to 0, so the later misses start again
    // from one.
    EXPECT_EQ(ready->getMissCount().count(3002), 0u) << "a member named again is present";
    ready->setEntrant({ kOwn, 3002, 4003 });
    EXPECT_TRUE(ready->getLeave().empty());
    for (int list = 1; list <= 4; ++list)
        ready->setEntrant({ kOwn, 4003 });
    EXPECT_TRUE(ready->getLeave().empty()) << "four missed lists are not yet gone";
    ready->setEntrant({ kOwn, 4003 });
    // The fifth miss in a row moves 3002 from the entrants to the leavers; the earlier two do not
    // add to it.
    EXPECT_EQ(ready->getLeave(), std::vector<std::uint32_t> { 3002 });
    EXPECT_EQ(ready->getEntrant(), (std::vector<std::uint32_t> { kOwn, 4003 }));

    // A list that names it again takes it back.
    ready->setEntrant({ kOwn, 3002, 4003 });
    EXPECT_TRUE(ready->getLeave().empty());
    EXPECT_TRUE(ready->getMissCount().empty());

    // The player's own avatar never misses; a gone member is not counted on.
    for (int list = 0; list < 6; ++list)
        ready->setEntrant({ 4003 });
    // Six lists lack both the player and 3002. The fifth makes 3002 leave, and the sixth must not
    // enter it a second time.
    EXPECT_EQ(ready->getLeave(), std::vector<std::uint32_t> { 3002 });
    // Neither call changes anything: the player gets no miss count, and 3002, already gone, stays
    // listed once.
    ready->leaveEntrant(kOwn);
    ready->leaveEntrant(3002);
    EXPECT_EQ(ready->getMissCount().count(kOwn), 0u);
    EXPECT_EQ(ready->getLeave(), std::vector<std::uint32_t> { 3002 });
}

} // namespace
