#pragma once

// The enemy side of a quest battle, grouped in waves. It builds every enemy
// of every wave from the battle data at once, makes one wave the current
// one (its enemies that are still up are the side's subjects), keeps the
// two barriers by which the battle learns that a wave's enemies have all
// appeared or all gone, starts and ends the enemies' clocks on the scene
// events, runs their frame steps (the decisions on the host only), sends a
// raid boss's HP, drops downed enemies and announces rare drops. It also
// tells the preload which skill resources to load and the shared staging
// store how many pooled effects the enemies can show at once.
//
// Threads: main thread only.

#include "battle/engine/BattleEnemy.h"
#include "battle/engine/BattleSubjectManager.h"

#include "battle/view/ShareEffect.h"

#include "core/Variant.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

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

    // From {wave id: {"rare", "view_wave", "data": {number: enemy record}}};
    // an enemy's id is number + wave id × 1000 + 1. Entries that are not
    // decimal keys over maps, and records that build no enemy, are left out.
    static BattleEnemyManager* create(const VariantMap& waves, BattleQuest* quest, BattleRoom* room);
    bool init(const VariantMap& waves, BattleQuest* quest, BattleRoom* room);
    using BattleSubjectManager::init;

    std::uint8_t getThemselves() const override { return 2; }
    // Every client: the shared steps of the current wave's living enemies.
    void update(float dt);
    // The host only: their own steps (decisions, specials) and a raid
    // boss's HP every 4 s of the last wave.
    void updateHost(float dt);

    // The first wave.
    void setBeginEnemy();
    // The following wave; false, and nothing changes, after the last.
    bool setNextEnemy();
    // That wave; an unknown id gives the first.
    void setNowEnemy(std::uint16_t waveId);
    // The current wave's enemies become the side's, and the two barriers
    // are set over their ids.
    void setBattleEnemy();

    // A current wave exists and no wave has the next id.
    bool isNowEnd() const;
    bool isNextRare() const;
    // The next id is the last wave's.
    bool isNextBoss() const;
    bool existsRareWave() const;
    // 0 without a current wave.
    std::uint16_t getNowWaveId() const;
    // nullptr without a current wave.
    const BattleEnemyWave* getNowWaveData() const;
    const EnemyMap& getBattleEnemy() const { return m_battleEnemies; }
    BattleEnemy* getBattleEnemy(std::uint32_t enemyId) const;
    const std::vector<engine::RefPtr<BattleEnemy>>& getAllEnemy() const { return m_allEnemies; }
    std::uint8_t getMaxViewEnemy() const { return m_maxViewEnemy; }

    // The nearest battle enemy after or before id whose HP is not 0.
    BattleSubject* getSubjectDown(std::uint32_t id) const override;
    BattleSubject* getSubjectUp(std::uint32_t id) const override;

    // Every wave's skills, then their attribute sounds; done at the end.
    void preload(const std::function<void()>& done);
    // The largest number of each pooled effect one wave can show.
    UseShareEffectMap getUseShareEffectMap() const;

private:
    BattleEnemyManager() = default;

    void initListenerEvent();
    void callbackDownEnd(const VariantMap& payload);
    void callbackBattle();
    void callbackRetire();
    void callbackSceneRestart();

    engine::RefPtr<BattleQuest> m_quest;
    std::map<std::uint16_t, BattleEnemyWave> m_waves;
    std::map<std::uint16_t, BattleEnemyWave>::const_iterator m_nowWave { m_waves.end() };
    EnemyMap m_battleEnemies;
    float m_bossHpTimer { 0.0f };
    std::vector<engine::RefPtr<BattleEnemy>> m_allEnemies;
    std::uint8_t m_maxViewEnemy { 0 };
};
