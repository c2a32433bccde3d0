// The battle preload's steps build the field: the character layer over the
// preload's world, then, through it, the layers of every wave's enemies.

#include "battle/flow/BattlePreload.h"

#include "battle/view/BattleRigTestEnv.h"

#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleShare.h"
#include "battle/requests/BattleUtil.h"
#include "battle/view/BattleAvatarLayerManager.h"
#include "battle/view/BattleCharacterLayer.h"
#include "battle/view/BattleEnemyLayer.h"
#include "battle/view/BattleEnemyLayerManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using namespace battlerig;

// Runs a whole preload from a hand-made download and looks up the enemy layers through the
// finished character layer. The download goes into BattleUtil before the preload starts, and
// frames are stepped until the finish callback fires. The view makers and the battle singletons
// belong to the process, so TearDown clears them for the next test.
class BattlePreloadFieldTest : public BattleRigTestEnv {
protected:
    void SetUp() override
    {
        BattleRigTestEnv::SetUp();
        useMonsters();
    }
    void TearDown() override
    {
        BattlePreload::setViewMakers({});
        BattleShare::delInstance();
        BattleUtil::delInstance();
        BattleSetting::delInstance();
        BattleRigTestEnv::TearDown();
    }
};

TEST_F(BattlePreloadFieldTest, ThePreloadBuildsTheFieldAndEveryWavesEnemyLayers)
{
    // The character layer has to be installed before start, since the preload is asked for that
    // view at the end.
    BattleCharacterLayer::install();
    VariantMap users;
    // The guard flag is the id modulo 2, so 30 gets 0 and 31 gets 1 on the same line.
    for (int id : { 30, 31 })
        users[std::to_string(id)] = VariantMap { { "avatar_id", id }, { "sort_id", id },
            { "status", VariantMap { { "hp_max", 100 }, { "line", 1 }, { "guard", id % 2 } } } };
    VariantMap waves;
    // Enemy ids come from wave and position: wave 1 holds 1001 and 1002, wave 2 holds 2001 and
    // 2002. The lookup below rebuilds them as wave * 1000 + n.
    for (int wave : { 1, 2 }) {
        VariantMap members;
        for (int n : { 0, 1 })
            members[std::to_string(n)] = VariantMap { { "enemy_id", wave * 1000 + n + 1 }, { "hp_max", 100 },
                { "anim_type", 1 }, { "size_id", 1 }, { "kind", 1 }, { "motion_id", 1 } };
        waves[std::to_string(wave)] = VariantMap { { "view_wave", wave }, { "data", members } };
    }
    ASSERT_TRUE(BattleUtil::getInstance()->setBattleMap(VariantMap { { "quest_data", VariantMap {} },
        { "user_battle_data", users }, { "enemy_data", waves }, { "useful_item_data", VariantMap {} } }));
    const engine::RefPtr<BattlePreload> preload = BattlePreload::create();
    scene->addChild(preload.get());
    bool finished = false;
    preload->setFinishCallback([&finished] { finished = true; });
    const engine::RefPtr<BattleRoom> room = BattleRoom::create(VariantMap { { "host_id", 30 } });
    preload->start(room.get());
    // Real time has to pass as well as frames: 3000 sleeps of 200 microseconds give background
    // work at least 0.6 s. A preload that never ends fails the assertion below instead of hanging.
    for (int frame = 0; frame < 3000 && !finished; ++frame) {
        step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(finished);
    auto* field = dynamic_cast<BattleCharacterLayer*>(preload->getBattleCharaLayer());
    ASSERT_NE(field, nullptr);
    // Both waves are checked right after the preload, so the layers of wave 2 must not wait for
    // wave 1 to be beaten.
    for (std::uint8_t wave : { 1, 2 })
        for (std::uint32_t n : { 1u, 2u })
            EXPECT_NE(field->getEnemyLayers()->getWaveLayer(wave, wave * 1000u + n), nullptr) << int(wave) << "/" << n;
    // Avatars of this download carry no weapon, so no rig and no layer.
    EXPECT_TRUE(field->getAvatarLayers()->getAllLayer().empty());
}

} // namespace
