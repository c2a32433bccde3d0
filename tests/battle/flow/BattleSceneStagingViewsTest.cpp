// The battle scene with the start-up's staging views over a preloaded
// battle: a dropping enemy's box from the battle's own pool to the wave
// strip, and an all-target summon's hit, each ending in the report the
// battle waits for.

#include "battle/flow/BattlePreload.h"
#include "battle/flow/BattleScene.h"

#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleConnect.h"
#include "battle/engine/BattleConnectBase.h"
#include "battle/engine/BattleEnemy.h"
#include "battle/engine/BattleEnemyManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleShare.h"
#include "battle/engine/BattleAvatar.h"
#include "battle/requests/BattleUtil.h"
#include "battle/view/BattleStagingDirection.h"
#include "battle/view/BattleStagingSummonEffect.h"
#include "battle/view/BattleStagingTreasure.h"

#include "ui/KitTest.h"

#include "startup/GameStartup.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "data/Define.h"
#include "data/DefineBattle.h"
#include "data/UserData.h"

#include "engine/RefPtr.h"

#include "anim/AnimNode.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace ev = BattleEventName;

// The id serves as the key of the battle map's player, the user's avatar, the room's host and its
// one entrant. These must agree for the scene to find its own avatar.
constexpr std::uint32_t kOwnAvatar = 2001;
// Used both as the guardian's tribe_id in the map and as DEF_GUARDIAN_TRIBE_DOG, so the guardian
// counts as a dog whatever number stands here.
constexpr int kDogTribe = 2;

// The own avatar with a dog guardian (an all-target summoner) against one
// wave of an enemy that drops a reward of rarity 1.
VariantMap battleMap()
{
    const VariantMap enemy { { "enemy_id", "501" }, { "anim_type", "1" }, { "attr_id", "1" }, { "size_id", "1" },
        { "hp_max", "120" }, { "hp", "120" }, { "atk", "30" }, { "def", "10" }, { "cool_time", "100000" },
        { "ai_type", "6" }, { "drop", "1" } };
    // own_id matches the id that SetUp gives UserData, and avatar_id matches the map key this
    // entry is stored under.
    const VariantMap own { { "avatar_id", static_cast<int>(kOwnAvatar) }, { "own_id", 1001 }, { "sort_id", 1 },
        { "status", VariantMap { { "hp_max", 100 }, { "sp_max", 100 }, { "line", 1 }, { "guard", 0 } } },
        { "guardian", VariantMap { { "guardian_id", 301 }, { "attr_id", 1 }, { "tribe_id", kDogTribe } } } };
    // wave_num and the keys of enemy_data have to match: one wave, so one key "1". The inner key
    // "0" is the enemy's place within that wave.
    return VariantMap {
        { "quest_data", VariantMap { { "quest_id", "101" }, { "quest_kind", "1" }, { "quest_flg", 1 }, { "wave_num", "1" } } },
        { "user_battle_data", VariantMap { { std::to_string(kOwnAvatar), own } } },
        { "enemy_data",
            VariantMap { { "1",
                VariantMap { { "rare", "0" }, { "view_wave", "1" }, { "data", VariantMap { { "0", enemy } } } } } } },
        { "useful_item_data", VariantMap {} } };
}

// Adds nothing to the base but its creation, so the battle gets a connection while the tests emit
// the reports themselves.
class SilentConnect final : public BattleConnectBase {
public:
    // The result is autoreleased, so a caller that wants to keep it must hold a reference of its
    // own.
    static SilentConnect* create(BattleRoom* room)
    {
        auto* connect = new SilentConnect();
        return engine::autoreleaseIfInitialised(connect, connect->init(room));
    }
};

// Searches depth first: a child is tested before its own descendants, and those before the child's
// next sibling. The parent itself is not tested, and null means that nothing below it matches.
template <typename T> T* findBelow(engine::Node* parent)
{
    for (engine::Node* child : parent->getChildren()) {
        if (auto* typed = dynamic_cast<T*>(child))
            return typed;
        if (T* deeper = findBelow<T>(child))
            return deeper;
    }
    return nullptr;
}

// Looks at direct children only and wants the exact z order, so a view of the right type on
// another layer is not counted.
template <typename T> std::vector<T*> childrenOf(engine::Node* parent, int z)
{
    std::vector<T*> found;
    for (engine::Node* child : parent->getChildren())
        if (auto* typed = dynamic_cast<T*>(child); typed && child->getLocalZOrder() == z)
            found.push_back(typed);
    return found;
}

// SetUp brings a preloaded battle onto the running scene, a test emits the event that starts a
// staging, and hear() notes the report with which the staging ends.
class BattleSceneStagingViewsTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        GameStartup::install();
        UserData::getInstance()->setOwnId(1001);
        UserData::getInstance()->setAvatarId(kOwnAvatar);
        DefineUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_RARE_N", 1 }, { "DEF_GUARDIAN_TRIBE_DOG", kDogTribe }, { "DEF_WEAPON_KIND_SWORD", 1 } });
        DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_ENEMY_ANIM_TYPE_ENEMY", 1 } });
        // Set before the battle is built, so that a connection made from here on comes from this
        // factory.
        BattleConnect::getInstance()->setConnectFactory([](BattleRoom* room) { return SilentConnect::create(room); });
        ASSERT_TRUE(BattleUtil::getInstance()->setBattleMap(battleMap()));
        m_room = BattleRoom::create(VariantMap { { "room_name", "room9" }, { "host_id", static_cast<int>(kOwnAvatar) },
            { "quest_kind", "1" }, { "quest_flg", 1 } });
        m_room->setEntrant({ kOwnAvatar });
        engine::RefPtr<BattlePreload> preload = BattlePreload::create();
        scene->addChild(preload.get());
        bool finished = false;
        preload->setFinishCallback([&] { finished = true; });
        preload->start(m_room.get());
        // The loop steps frames until the callback sets the flag. The short sleep gives work off
        // the main thread real time to finish, and the bound of 3000 frames turns a stuck preload
        // into a failure instead of a hang.
        for (int frame = 0; frame < 3000 && !finished; ++frame) {
            step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // A fatal failure here skips the test body but not TearDown, which therefore has to cope
        // with a battle that was never created.
        ASSERT_TRUE(finished);
        // The scene is built from the preload while that is still in the tree. Only afterwards is
        // the preload taken out, with the local reference keeping it alive until SetUp returns.
        m_battle = BattleScene::create(false, m_room.get(), preload.get(), nullptr);
        ASSERT_TRUE(m_battle);
        preload->removeFromParent();
        scene->addChild(m_battle.get());
        step();
    }
    void TearDown() override
    {
        // The listeners go first: their callbacks write into this fixture, and they hang on
        // emitters of the root emitter that is deleted below.
        m_listeners.clear();
        if (m_battle) {
            m_battle->closeAllPopup();
            m_battle->removeFromParent();
        }
        m_battle = nullptr;
        m_room = nullptr;
        // One frame runs with the battle out of the tree before the singletons it works with are
        // deleted.
        step();
        KitTest::TearDown();
        BattleConnect::delInstance();
        BattleShare::delInstance();
        BattleUtil::delInstance();
        BattleSetting::delInstance();
        BattleRootEmitter::delInstance();
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
        DefineUtil::delInstance();
        DefineBattleUtil::delInstance();
    }
    // Notes an event as "filter:event subject_id", such as "4:AvatarSummonEnd 7" for subject 7. A
    // payload without the id leaves the part after the space empty. The callback keeps the event's
    // pointer, so pass a name that outlives the listener.
    void hear(std::uint16_t filter, const char* event)
    {
        engine::RefPtr<MyListener> listener = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(filter, 0));
        listener->setCallBack(event, MyListener::Callback([this, filter, event](MyEmitter*, const VariantMap& payload) {
            m_heard.push_back(std::to_string(filter) + ":" + event + " "
                + ServerResponse::getString(payload, "subject_id", ""));
        }));
        // The local reference ends with this method, so the list keeps the listener alive for the
        // rest of the test.
        m_listeners.push_back(listener);
    }

    engine::RefPtr<BattleRoom> m_room;
    engine::RefPtr<BattleScene> m_battle;
    std::vector<std::string> m_heard;

private:
    std::vector<engine::RefPtr<MyListener>> m_listeners;
};

TEST_F(BattleSceneStagingViewsTest, AWavesBannerShowsTheWaveNumber)
{
    BattleStagingDirection* direction = findBelow<BattleStagingDirection>(m_battle.get());
    ASSERT_NE(direction, nullptr);
    anim::AnimNode* banner = direction->getAnimNode();
    ASSERT_NE(banner, nullptr);
    // The event is handled within the emit, so the banner can be checked without stepping a frame.
    BattleRootEmitter::getInstance()->emitListener(ev::SceneWaveReady, 2, 0);
    EXPECT_TRUE(direction->isVisible());
    // Wave 1: the units slot shows the digit, the tens slot its own picture.
    EXPECT_FALSE(banner->isPartReplaced("Direction_52x86.png"));
    ASSERT_TRUE(banner->isPartReplaced("Direction_52x86_2.png"));
    // The picture's last digit is the wave number, so wave 1 takes BattleTension1.png.
    EXPECT_EQ(banner->getPartImage("Direction_52x86_2.png"), "Num/BattleTension/BattleTension1.png");
}

TEST_F(BattleSceneStagingViewsTest, ADroppingEnemysBoxFliesFromThePoolAndItsEndLetsTheEnemyGo)
{
    // The wave stands, as its start would set it.
    BattleEnemyManager* manager = m_battle->getBattleChara()->getEnemyManager();
    // Without this the manager has no standing enemy to drop anything, and the id below could not
    // be read from the map's first entry.
    manager->setBeginEnemy();
    const auto& enemies = manager->getBattleEnemy();
    ASSERT_EQ(enemies.size(), 1u);
    const std::uint32_t enemyId = enemies.begin()->first;
    // Listening has to begin before the drop is emitted, or a report sent too early would go
    // unnoticed.
    hear(64, ev::SubjectDisappear);
    BattleRootEmitter::getInstance()->emitListener(
        ev::EnemyDrop, VariantMap { { "subject_id", static_cast<int>(enemyId) } }, 2, 0);
    const std::vector<BattleStagingTreasure*> boxes = childrenOf<BattleStagingTreasure>(m_battle.get(), 199);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(m_heard.empty()); // not before the box has arrived
    step(150);
    // Comparing the whole list proves three things at once: the report came, it came once, and it
    // named the enemy that dropped the box.
    EXPECT_EQ(m_heard, std::vector<std::string> { "64:SubjectDisappear " + std::to_string(enemyId) });
    // The box has left the scene by now, so reading it through this plain pointer relies on its
    // pool still holding it.
    EXPECT_EQ(boxes[0]->getParent(), nullptr);
}

TEST_F(BattleSceneStagingViewsTest, AnAllTargetSummonPlaysOnTheSceneAndEndsTheSummon)
{
    hear(4, ev::AvatarSummonEnd);
    const std::uint32_t own = m_battle->getBattleChara()->getMyAvatar()->getSubjectId();
    BattleRootEmitter::getInstance()->emitListener(
        ev::AvatarSummonEffectAll, VariantMap { { "subject_id", static_cast<int>(own) } }, 2, 0);
    // The effect hangs directly on the battle scene at z 21 as soon as the event is emitted,
    // before a frame has run.
    ASSERT_EQ(childrenOf<BattleStagingSummonEffectAll>(m_battle.get(), 21).size(), 1u);
    // At 60 frames a second this is 1.5 s, enough for the effect to play to its end and report.
    step(90);
    EXPECT_EQ(m_heard, std::vector<std::string> { "4:AvatarSummonEnd " + std::to_string(own) });
}

} // namespace
