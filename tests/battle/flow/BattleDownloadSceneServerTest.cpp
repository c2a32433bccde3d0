// The battle download scene against the stand-in server: a host alone in
// its room goes through the real requests (tips, entrants, settings, the
// battle constants, the host download, resources), the preload builds the
// world from the answer, and the screen hands the battle over.

#include "battle/flow/BattleDownloadScene.h"
#include "battle/flow/BattlePreload.h"

#include "battle/requests/BattleRequestsServerEnv.h"

#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattlePlayerCheckManager.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleShare.h"
#include "battle/requests/BattleUtil.h"

#include "quest/data/QuestAvatarData.h"
#include "reward/data/UserItem.h"

#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"

#include <string>

using namespace battle_requests_test;

namespace {

class BattleDownloadSceneServerTest : public BattleRequestsServerEnv {
protected:
    void TearDown() override
    {
        BattleDownloadScene::setBattleSceneBuilder(nullptr);
        BattleUtil::delInstance();
        BattleSetting::delInstance();
        BattleShare::delInstance();
        UserItem::delInstance();
        BattleRootEmitter::delInstance();
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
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

} // namespace
