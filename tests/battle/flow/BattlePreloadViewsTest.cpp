// The preload with the makers of the start-up wiring: the own avatar's
// energy panel and command layer over the visible screen, and the battle
// direction of the downloaded quest.

#include "battle/flow/BattlePreload.h"

#include "battle/view/BattleCommandLayer.h"
#include "battle/view/BattleObjectEnergy.h"
#include "battle/view/BattleStagingDirection.h"

#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleShare.h"
#include "battle/requests/BattleUtil.h"

#include "startup/GameStartup.h"

#include "ui/KitTest.h"

#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "data/UserData.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// Runs the preload with the makers that GameStartup installs and compares the built views with the
// preload's own world and quest. The two tests differ in the avatar id put into UserData, which
// decides whether the panel and the command layer exist. Install, avatar id and battle map all
// come before run, which starts the preload and steps it to its end.
class BattlePreloadViewsTest : public kittest::KitTest {
protected:
    void TearDown() override
    {
        // Takes the start-up's makers out again, so that later tests begin without any.
        BattlePreload::setViewMakers({});
        KitTest::TearDown();
        BattleShare::delInstance();
        BattleUtil::delInstance();
        BattleRootEmitter::delInstance();
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
        UserData::delInstance();
    }
    // A download of a quest of 4 waves with the own avatar 21 and its partner.
    static VariantMap download()
    {
        VariantMap users;
        for (int id : { 21, 22 })
            users[std::to_string(id)] = VariantMap { { "avatar_id", id }, { "own_id", id + 1000 }, { "sort_id", id },
                { "status", VariantMap { { "hp_max", 100 }, { "sp_max", 100 }, { "line", 1 }, { "guard", id - 21 } } } };
        return VariantMap { { "quest_data", VariantMap { { "wave", 4 } } }, { "user_battle_data", users },
            { "enemy_data", VariantMap {} }, { "useful_item_data", VariantMap {} } };
    }
    static void run(BattlePreload* preload, BattleRoom* room)
    {
        bool finished = false;
        // The callback is set before start, because the first step already runs inside start.
        preload->setFinishCallback([&finished] { finished = true; });
        preload->start(room);
        // Bounded at 3000 frames, so a preload that gets stuck ends as a failed assertion and not
        // as an endless loop.
        for (int frame = 0; frame < 3000 && !finished; ++frame) {
            step();
            // The effect images load in the background.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Being fatal only to this helper, a failure here is recorded while the calling test goes
        // on to its own checks.
        ASSERT_TRUE(finished);
    }
};

TEST_F(BattlePreloadViewsTest, TheStartUpMakersBuildTheOwnAvatarsPanelCommandLayerAndTheDirection)
{
    GameStartup::install();
    // Avatar 21 is both the player's own and the room's host here; the next test separates the
    // two.
    UserData::getInstance()->setAvatarId(21);
    ASSERT_TRUE(BattleUtil::getInstance()->setBattleMap(download()));
    const engine::RefPtr<BattlePreload> preload = BattlePreload::create();
    scene->addChild(preload.get());
    const engine::RefPtr<BattleRoom> room = BattleRoom::create(VariantMap { { "host_id", 21 } });
    run(preload.get(), room.get());

    auto* energy = dynamic_cast<BattleObjectEnergy*>(preload->getEnergyView());
    auto* command = dynamic_cast<BattleCommandLayer*>(preload->getBattleCommand());
    auto* direction = dynamic_cast<BattleStagingDirection*>(preload->getDirection());
    // A missing view and a view of the wrong type both come out of the casts as null, so these
    // stop the test before the pointers are used.
    ASSERT_NE(energy, nullptr);
    ASSERT_NE(command, nullptr);
    ASSERT_NE(direction, nullptr);
    // The command layer must hold the very avatar object of the preload's world, not another one
    // with the same id.
    BattleAvatar* own = preload->getBattleChara()->getMyAvatar();
    EXPECT_EQ(command->getAvatar(), own);
    EXPECT_EQ(command->getContentSize(), director()->getVisibleSize());
    EXPECT_EQ(direction->getQuest(), preload->getQuest());
    EXPECT_EQ(direction->getWorld(), preload->getBattleChara());
}

TEST_F(BattlePreloadViewsTest, WithoutTheOwnAvatarThePanelAndTheCommandLayerAreNone)
{
    GameStartup::install();
    // The download holds 21 and 22 only, so no own avatar is found. The host stays 21, which shows
    // that the views follow the player's id and not the host's.
    UserData::getInstance()->setAvatarId(99);
    ASSERT_TRUE(BattleUtil::getInstance()->setBattleMap(download()));
    const engine::RefPtr<BattlePreload> preload = BattlePreload::create();
    scene->addChild(preload.get());
    const engine::RefPtr<BattleRoom> room = BattleRoom::create(VariantMap { { "host_id", 21 } });
    run(preload.get(), room.get());
    EXPECT_EQ(preload->getEnergyView(), nullptr);
    EXPECT_EQ(preload->getBattleCommand(), nullptr);
    // The direction needs no own avatar, so it is still built, and the preload still finishes
    // without the other two views.
    EXPECT_NE(preload->getDirection(), nullptr);
}

} // namespace
