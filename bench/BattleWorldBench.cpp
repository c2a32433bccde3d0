// One frame of a quest battle's world: four avatars (the own one and three
// computer-controlled, whose decisions this client takes as host) against
// five enemies, every action going through the message channel with the
// relay looped back in the process, as a battle played alone does: the
// host's notice, its own acknowledgement, the full message with the world's
// snapshot, and the application of the action from its seed. Each frame
// also ends the actions started on the frame before, as the view does when
// their staging is over, so every subject acts about once a second.
// Goal: under 0.2 ms a frame.
//
// Release build (no sanitizer):
//   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_BENCH=ON
//   cmake --build build/rel --target bench_BattleWorldBench
//   build/rel/bench/bench_BattleWorldBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleConnect.h"
#include "battle/engine/BattleConnectBase.h"
#include "battle/engine/BattleEquipment.h"
#include "battle/engine/BattleEquipmentManager.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/GroundWiring.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"
#include "settings/Settings.h"

#include "support/BenchDir.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr std::uint8_t kVanguard = 31;
constexpr std::uint8_t kRearguard = 32;
constexpr std::uint8_t kWeapon = 61;

// Every send comes back to this client's own queue under the current time
// key, with the account of the sender.
class LoopConnect final : public BattleConnectBase {
public:
    static LoopConnect* create(BattleRoom* room)
    {
        auto* connection = new LoopConnect();
        return engine::autoreleaseIfInitialised(connection, connection->init(room));
    }
    void connect(engine::Node*) override { }
    void emitAll(const std::string&, const VariantMap& payload) override { loop(payload); }
    void emitBroadcast(const std::string&, const VariantMap& payload) override { loop(payload); }
    void emitIndividual(const std::string&, const VariantMap& payload, std::uint32_t) override { loop(payload); }
    void emitEvent(const std::string&, const VariantMap& payload) override { loop(payload); }

private:
    LoopConnect() = default;
    void loop(VariantMap payload)
    {
        if (payload.count("avatar_id") == 0)
            payload["avatar_id"] = std::to_string(UserData::getInstance()->getAvatarId());
        const std::string key = getTimeKey();
        payload[BattleConnect::TimeKey] = key;
        setCallbackQueue(key, [payload]() { BattleConnect::getInstance()->callbackReceiveSocket(payload); });
    }
};

VariantMap avatarRecord(std::int32_t id, std::uint8_t line, bool rear, bool npc)
{
    return VariantMap { { "avatar_id", id }, { "sort_id", id },
        { "status",
            VariantMap { { "hp_max", 1000 }, { "sp_max", 100 }, { "line", line }, { "guard", rear ? 1 : 0 },
                { "npc_flg", npc ? 1 : 0 } } } };
}

class BattleWorld {
public:
    BattleWorld()
    {
        settings::Settings::set(settings::Setting::WritableDir, m_dir.path());
        // Core reaches the player's stores and the screens as at launch.
        GroundWiring::install();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_SPECIALTY_VANGUARD", kVanguard },
            { "DEF_SPECIALTY_REARGUARD", kRearguard }, { "DEF_SPECIALTY_HEAL", 33 },
            { "DEF_EQUIPMENT_WEAPON", kWeapon }, { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", 5 },
            { "DEF_QUEST_FLG_RAID", 3 } });
        UserData::getInstance()->setAvatarId(10);
        m_room = BattleRoom::create(VariantMap { { "room_name", "bench" }, { "host_id", 10 } });
        m_room->setEntrant({ 10 });
        VariantMap enemies;
        for (std::int32_t number = 0; number < 5; ++number)
            enemies[std::to_string(number)] = VariantMap { { "enemy_id", 501 + number },
                { "cool_time", 60 + (501 + number) % 7 }, { "hp_max", 100000 }, { "atk", 80 } };
        m_world = BattleCharacter::create(nullptr, m_room.get(),
            VariantMap { { "10", avatarRecord(10, 1, false, false) }, { "20", avatarRecord(20, 1, true, true) },
                { "30", avatarRecord(30, 2, false, true) }, { "40", avatarRecord(40, 2, true, true) } },
            VariantMap { { "1", VariantMap { { "view_wave", 1 }, { "data", enemies } } } });
        for (const auto& [id, avatar] : m_world->getAvatarManager()->getAll()) {
            BattleEquipmentManager* equipment = BattleEquipmentManager::create();
            BattleEquipment::Data weapon;
            weapon.equipKind = kWeapon;
            weapon.slotId = 1;
            weapon.specialty = avatar->getGuard() ? kRearguard : kVanguard;
            weapon.atk = 120;
            weapon.atkCooltime = 60;
            equipment->addEquipment(BattleEquipment::create(weapon));
            avatar->setEquipment(equipment);
        }
        m_controller = engine::Node::create();
        BattleConnect* channel = BattleConnect::getInstance();
        channel->setConnectFactory([](BattleRoom* room) -> BattleConnectBase* { return LoopConnect::create(room); });
        channel->setQuestStartCheck([]() { return true; });
        channel->createConnect(m_room.get(), m_world.get(), m_controller.get());
        m_world->setActionAppliedCallback([this](const BattleCharacter::AppliedAction&) { ++m_applied; });
        // Running as in the battle scene: the hit lists its subjects hold stay busy for their pool.
        m_world->onEnter();
        BattleRootEmitter::getInstance()->emitListener("SceneQuestStart", 32 | 128, 0);
        BattleRootEmitter::getInstance()->emitListener("SceneBattle", 32 | 64 | 128, 0);
    }
    ~BattleWorld()
    {
        m_world->onExit();
        m_controller->removeAllChildren();
        m_controller = nullptr;
        m_world = nullptr;
        m_room = nullptr;
        BattleConnect::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        BattleRootEmitter::delInstance();
    }

    void frame()
    {
        // The view's part: the actions started last frame end now.
        for (const auto& [id, avatar] : m_world->getAvatarManager()->getAll())
            if (avatar->getNowState() != SubjectState::None)
                BattleRootEmitter::getInstance()->emitListener("SubjectActionEnd", 32, id);
        for (const auto& [id, enemy] : m_world->getEnemyManager()->getBattleEnemy())
            if (enemy->getNowState() != SubjectState::None)
                BattleRootEmitter::getInstance()->emitListener("SubjectActionEnd", 64, id);
        BattleConnect::getInstance()->getConnect()->update(kFrame);
        m_world->update(kFrame);
        m_world->updateAlways(kFrame);
    }
    std::uint64_t applied() const { return m_applied; }

private:
    BenchDir m_dir { "battle-world" };
    engine::RefPtr<BattleRoom> m_room;
    engine::RefPtr<BattleCharacter> m_world;
    engine::RefPtr<engine::Node> m_controller;
    std::uint64_t m_applied { 0 };
};

void BM_BattleWorldFrame(benchmark::State& state)
{
    BattleWorld world;
    // Past the first second, when every subject has started acting.
    for (int i = 0; i < 120; ++i)
        world.frame();
    const std::uint64_t before = world.applied();
    for (auto _ : state)
        world.frame();
    state.counters["actions_per_frame"] = benchmark::Counter(
        static_cast<double>(world.applied() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BattleWorldFrame)->Unit(benchmark::kMicrosecond);

} // namespace
