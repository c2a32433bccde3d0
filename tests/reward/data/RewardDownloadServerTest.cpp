// The packs of a reward list against the stand-in download host: the
// callback runs once, after the packs or after five seconds, whichever is
// first, and never for a destroyed screen.

#include "reward/data/RewardDownload.h"

#include "core/DeviceClock.h"
#include "data/Define.h"
#include "support/ConnectServerFixture.h"
#include "support/MainLoopPump.h"
#include "support/WritableDir.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// SetUp stores these numbers under the DEF_REWARD_KIND names, so the tests and the code they run
// agree on them. The 99 used below is none of them and stands for an unknown category.
constexpr int kEquipment = 21;
constexpr int kGuardian = 22;
constexpr int kItem = 23;
constexpr int kStamp = 24;
constexpr int kGold = 25;

// Goes through init with the long keys, as a server answer would, instead of setting the fields.
// The category becomes reward_id, not reward_kind.
RewardModel reward(int category, int image, int kind = 0, int weaponKind = 0)
{
    RewardModel model;
    model.init(VariantMap { { "reward_id", category }, { "reward_img_id", image }, { "reward_kind", kind },
        { "reward_weapon_kind", weaponKind } });
    return model;
}

class RewardDownloadServerTest : public coretest::ConnectServerFixture {
protected:
    // The base fixture comes first. The files and the ResourceSimple instance are then cleared, so
    // that no pack from an earlier test counts as already present, and the screen is put into a
    // running scene.
    void SetUp() override
    {
        ConnectServerFixture::SetUp();
        support::wipeWritable();
        m_clock.setNow(1'800'000'000);
        ResourceSimple::delInstance();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_REWARD_KIND_EQUIPMENT", kEquipment },
            { "DEF_REWARD_KIND_GUARDIAN", kGuardian }, { "DEF_REWARD_KIND_ITEM", kItem },
            { "DEF_REWARD_KIND_CHAT_STAMP", kStamp }, { "DEF_REWARD_KIND_GAME_MONEY", kGold } });
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        m_screen = engine::Node::create();
        scene->addChild(m_screen.get());
    }

    void TearDown() override
    {
        ResourceSimple::delInstance();
        // The fixture's own reference to the screen is dropped before the director is deleted.
        m_screen = nullptr;
        engine::Director::delInstance();
        DefineUtil::delInstance();
        support::wipeWritable();
        ConnectServerFixture::TearDown();
    }

    // Moves the engine on by count steps of 1/60 second without sleeping, so 300 frames are five
    // engine seconds but take far less real time.
    static void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine::Director::getInstance()->mainLoop(1.0f / 60);
    }

    ManualDeviceClock m_clock;
    // Has to be declared after m_clock: members are built in this order and destroyed in reverse,
    // so the clock it refers to outlives it.
    ScopedDeviceClock m_scoped { m_clock };
    engine::RefPtr<engine::Node> m_screen;
};

} // namespace

// Six rewards give four paths, in the order of the list: gold and the unknown 99 have no pack.
// Equipment uses reward_kind as its folder (64/900), a guardian its weapon kind (3/7), and items
// and stamps only the image id.
TEST_F(RewardDownloadServerTest, PacksOfEachCategory)
{
    const auto items = RewardDownload::getRewardUrlPaths({ reward(kEquipment, 900, 64), reward(kGuardian, 7, 0, 3),
        reward(kItem, 1), reward(kStamp, 5), reward(kGold, 1), reward(99, 1) });
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].second, "img/avatar/64/900.zip");
    EXPECT_EQ(items[1].second, "img/guardian/3/7.zip");
    EXPECT_EQ(items[2].second, "img/item/thum/1.zip");
    EXPECT_EQ(items[3].second, "img/chat_stamp/5.zip");
}

TEST_F(RewardDownloadServerTest, RunsOnceWhenThePacksArriveFirst)
{
    int calls = 0;
    RewardDownload::rewardDownloadAllCallback({ reward(kItem, 1), reward(kItem, 2) }, m_screen.get(), [&] { ++calls; });
    // The five seconds stand still while the packs come, however slowly.
    ASSERT_TRUE(support::pumpUntil([&] { return calls > 0; }, std::chrono::seconds(60), 0));
    // The callback waits for the whole list, so the second item's picture must be on disk by the
    // time it has run.
    EXPECT_TRUE(support::existsInWritable("img/item/thum/2/2.png"));
    // Six engine seconds, to get past the five-second limit.
    frames(6 * 60);
    EXPECT_EQ(calls, 1) << "the timeout must not run it again";
}

TEST_F(RewardDownloadServerTest, RunsOnceWhenTheTimeoutComesFirst)
{
    // The host holds the pack back for 800 real milliseconds, while the frames below pass five
    // engine seconds without sleeping, so the timeout comes first.
    addFault(R"({"host": "download", "path": "img/item/thum/3.zip", "fault": "delay", "delay_ms": 800})");
    int calls = 0;
    RewardDownload::rewardDownloadAllCallback({ reward(kItem, 3) }, m_screen.get(), [&] { ++calls; });
    // 299 frames are about 4.98 seconds and 301 are about 5.02. The frame of slack on either side
    // absorbs the rounding of the added 1/60 steps.
    frames(299);
    EXPECT_EQ(calls, 0);
    frames(2);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(waitFor([] { return !ResourceSimple::getInstance()->isLoading(); }));
    // Two more frames after loading ends give a second call, if one were pending, the chance to
    // run.
    frames(2);
    EXPECT_EQ(calls, 1) << "late packs must not run it a second time";

    // Rewards without packs wait for the timeout alone.
    RewardDownload::rewardDownloadAllCallback({ reward(kGold, 1) }, m_screen.get(), [&] { ++calls; });
    // One run of the timeout takes the shared counter from 1 to 2.
    frames(301);
    EXPECT_EQ(calls, 2);
}

TEST_F(RewardDownloadServerTest, NothingRunsForADestroyedScreen)
{
    int calls = 0;
    RewardDownload::rewardDownloadAllCallback({ reward(kItem, 1) }, m_screen.get(), [&] { ++calls; });
    m_screen->removeFromParent();
    // Both the scene and this member hold the screen; it is destroyed only when the second
    // reference goes, so removeFromParent alone would not test a destroyed screen.
    m_screen = nullptr;
    ASSERT_TRUE(waitFor([] { return !ResourceSimple::getInstance()->isLoading(); }));
    frames(6 * 60);
    EXPECT_EQ(calls, 0);
    // A null screen is accepted, and the callback does not run within the call.
    RewardDownload::rewardDownloadAllCallback({ reward(kItem, 1) }, nullptr, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
}
