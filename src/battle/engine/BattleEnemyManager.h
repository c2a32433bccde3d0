#pragma once

// The enemy side of a quest battle, grouped in waves. The least the battle
// world needs so far: the waves built from the battle data, the current
// wave and its enemies as the side's subjects, the frame steps (decisions
// on the host only), the wave queries, snapshots and the preload. Barriers,
// scene events, downs, rare drops and the raid boss's HP come with the
// enemy records.
//
// Threads: main thread only.

#include "battle/engine/BattleEnemy.h"
#include "battle/engine/BattleSubjectManager.h"

#include "core/Variant.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>

class BattleQuest;
class BattleRoom;

struct BattleEnemyWave {
    std::map<std::uint32_t, engine::RefPtr<BattleEnemy>> enemies;
    std::uint8_t viewWave { 0 };
    bool rare { false };
};

class BattleEnemyManager final : public BattleSubjectManager {
public:
    using EnemyMap = std::map<std::uint32_t, engine::RefPtr<BattleEnemy>>;

    // From {wave id: {"view_wave", "rare", "enemy": {key: enemy record}}};
    // records that build no enemy are left out.
    static BattleEnemyManager* create(const VariantMap& waves, BattleQuest* quest, BattleRoom* room);
    bool init(const VariantMap& waves, BattleQuest* quest, BattleRoom* room);
    using BattleSubjectManager::init;

    // Every client: the living enemies' shared steps.
    void update(float dt) override;
    // The host only: their decisions.
    void updateHost(float dt);

    // The first wave becomes the current one.
    void setBeginEnemy();
    // The next wave; false after the last.
    bool setNextEnemy();
    BattleEnemy* getBattleEnemy(std::uint32_t enemyId) const;
    const EnemyMap& getBattleEnemy() const { return m_battleEnemies; }
    bool existsRareWave() const;
    bool isNowEnd() const;
    bool isNextRare() const;
    bool isNextBoss() const { return false; }
    // 0 before the first wave.
    std::uint16_t getNowWaveId() const;
    const BattleEnemyWave* getNowWaveData() const;

    // {enemy id: enemy snapshot} of the current wave.
    VariantMap getSnapshot() const;
    void overwriteSnapshot(const VariantMap& snapshot);
    void preload(const std::function<void()>& done);

private:
    BattleEnemyManager() = default;

    engine::RefPtr<BattleQuest> m_quest;
    std::map<std::uint16_t, BattleEnemyWave> m_waves;
    std::map<std::uint16_t, BattleEnemyWave>::const_iterator m_nowWave { m_waves.end() };
    EnemyMap m_battleEnemies;
};
