// The battle download scene against the stand-in server: a host alone in
// its room goes through the real requests (tips, entrants, settings, the
// battle constants, the host download, resources), the preload builds the
// world from the answer, and the screen hands the battle over; a host and a
// guest's device keep in step over battleDownload and share a period end.

#include "battle/flow/BattleDownloadScene.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattlePreload.h"

#include "battle/requests/BattleRequestsServerEnv.h"

#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattlePlayerCheckManager.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleShare.h"
#include "battle/requests/BattleUtil.h"

#include "battle/requests/BattleReadyDownload.h"
#include "support/AccountSocket.h"
#include "support/ClientDirector.h"

#include "quest/data/QuestAvatarData.h"
#include "quest/screens/QuestPeriodEndPopup.h"
#include "reward/data/UserItem.h"

#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"


#include <string>

using namespace battle_requests_test;

namespace {

// Generous: a loaded machine runs the two downloads' frames slowly.
constexpr std::chrono::seconds kLoaded { 30 };

// The host's screen with its requests scripted: only the join is real.
class JoiningDownloadScene final : public BattleDownloadScene {
public:
    static JoiningDownloadScene* create(BattleRoom* room)
    {
        auto* scene = new JoiningDownloadScene();
        return engine::autoreleaseIfInitialised(scene, scene->init(room, {}, nullptr));
    }

protected:
    void runSection(std::uint8_t section) override
    {
        switch (section) {
        case kJoin:
            BattleDownloadScene::runSection(section);
            break;
        case kEntrant:
            onFinishedBattleDownloadEntrant({ kHostAvatar, kGuestAvatar });
            break;
        case kSetting:
        case kDefine:
            nextSectionImmediate();
            break;
        default:
            break;
        }
    }

private:
    JoiningDownloadScene() = default;
};

class BattleDownloadSceneServerTest : public BattleRequestsServerEnv {
protected:
    void SetUp() override
    {
        BattleRequestsServerEnv::SetUp();
        useRealtimeHost();
    }
    void TearDown() override
    {
        releaseRealtimeHost();
        // Back to the start-up's hand-over, which later tests of the process meet.
        BattleScene::install();
        dropBattleState();
        BattleRequestsServerEnv::TearDown();
    }
};

TEST_F(BattleDownloadSceneServerTest, AHostAloneDownloadsItsBattleAndHandsItToTheBattleScene)
{
    engine::RefPtr<BattleRoom> room = makeRoom();
    ASSERT_TRUE(room);
    ASSERT_TRUE(room->getHostFlg());
    BattleRoom* handedRoom = nullptr;
    BattlePreload* handedPreload = nullptr;
    BattleDownloadScene::setBattleSceneBuilder(
        [&](BattleRoom* battleRoom, BattlePreload* preload, BattlePlayerCheckManager*) -> engine::Scene* {
            handedRoom = battleRoom;
            handedPreload = preload;
            return engine::Scene::create();
        });
    BattleDownloadScene* download = BattleDownloadScene::create(room.get(), {}, nullptr);
    ASSERT_NE(download, nullptr);
    scene()->addChild(download);

    ASSERT_TRUE(waitFor([&] { return handedRoom != nullptr; }, std::chrono::seconds(30)))
        << "stopped in section " << static_cast<int>(download->getEffectiveSection());
    EXPECT_EQ(handedRoom, room.get());
    ASSERT_NE(handedPreload, nullptr);
    EXPECT_NE(handedPreload->getBattleChara(), nullptr);
    EXPECT_EQ(sent("battle/get_entrant.php").size(), 1u);
    EXPECT_EQ(ServerResponse::getString(sent("battle/get_entrant.php").front(), "room_name", ""), room->getRoomName());
    EXPECT_EQ(sent("battle/get_setting.php").size(), 1u);
    EXPECT_EQ(sent("battle/download_host.php").size(), 1u);
    EXPECT_TRUE(sent("battle/download_guest.php").empty());
}

TEST_F(BattleDownloadSceneServerTest, AHostWaitsForItsGuestOverTheSocketAndSharesAPeriodEnd)
{
    const auto made = makeRoom();
    ASSERT_TRUE(made);
    auto memberRoom = [&] {
        engine::RefPtr<BattleRoom> room(BattleRoom::create(VariantMap { { "room_name", made->getRoomName() },
            { "host_id", static_cast<std::int32_t>(kHostAvatar) }, { "quest_kind", "1" }, { "quest_id", "101" } }));
        room->setEntrant({ kHostAvatar, kGuestAvatar });
        return room;
    };
    // The guest's device, with a director of its own: its protocol end on a
    // socket of its own.
    engine::RefPtr<BattleReadyDownload> guest;
    std::uint8_t guestProgress = 3;
    int periodEnd = -1;
    support::ClientDirector guestDevice([] { as(kGuestOwn, kGuestAvatar); }, [] { as(kHostOwn, kHostAvatar); });
    guestDevice.run([&] {
        engine::Scene* guestScene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(guestScene);
        const engine::RefPtr<BattleRoom> guestRoom = memberRoom();
        guest = BattleReadyDownload::create(guestRoom.get());
        ASSERT_NE(guest, nullptr);
        guest->setSocket(support::AccountSocket::create(guest->getNameSpace(), kGuestOwn, kGuestAvatar));
        guestScene->addChild(guest.get());
        guest->setProgressRequestCallback([&] { guest->emitResponseProgress(guestProgress); });
        guest->setPeriodEndCallback([&](std::uint8_t code) { periodEnd = code; });
        guest->connect(guestScene);
    });
    ASSERT_NE(guest, nullptr);

    const engine::RefPtr<BattleRoom> hostRoom = memberRoom();
    JoiningDownloadScene* host = JoiningDownloadScene::create(hostRoom.get());
    ASSERT_NE(host, nullptr);
    scene()->addChild(host);
    ASSERT_TRUE(waitFor([&] { return host->getSection() == BattleDownloadScene::kWaitEntrants; }, kLoaded))
        << "in section " << static_cast<int>(host->getEffectiveSection());
    // The guest is behind: the host waits. Its next ask (on a phone, each
    // presence poll's answer makes one; this host has no presence) hears that
    // the guest caught up.
    ASSERT_TRUE(waitFor([&] { return host->getProgressMap().count(kGuestAvatar) != 0; }, kLoaded));
    EXPECT_EQ(host->getSection(), BattleDownloadScene::kWaitEntrants);
    guestProgress = 6;
    host->emitGetProgress();
    ASSERT_TRUE(waitFor([&] { return host->getSection() == BattleDownloadScene::kBattleData; }, kLoaded));

    // The host's download is refused for the battle's period: the guest
    // hears it, and the host shows the period-end popup.
    const std::int16_t code = DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_BATTLE_PERIOD_END;
    host->onErrorBattleDownload(code);
    ASSERT_TRUE(waitFor([&] { return periodEnd >= 0; }, kLoaded));
    EXPECT_EQ(periodEnd, code);
    ASSERT_TRUE(waitFor([&] {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        for (engine::Node* child : running->getChildren())
            if (dynamic_cast<QuestPeriodEndPopup*>(child))
                return true;
        return false;
    }, kLoaded));
}

} // namespace
