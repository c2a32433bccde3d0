#pragma once

// The enemy side's layers: the base's map of the current wave's layers,
// and the layers of every wave, built before the battle starts and kept
// alive here until the manager goes.
//
// Threads: main thread only.

#include "battle/view/BattleSubjectLayerManager.h"

class BattleEnemyLayer;
class BattleEnemyManager;

class BattleEnemyLayerManager final : public BattleSubjectLayerManager {
public:
    using WaveLayers = std::map<std::uint8_t, std::map<std::uint32_t, engine::RefPtr<BattleEnemyLayer>>>;

    static BattleEnemyLayerManager* create(BattleEnemyManager* manager);

    // A layer stored before under (wave, id) is let go.
    void setWaveLayer(std::uint8_t wave, std::uint32_t id, BattleEnemyLayer* layer);
    // nullptr when the wave or the id has none; asking adds no wave.
    BattleEnemyLayer* getWaveLayer(std::uint8_t wave, std::uint32_t id) const;
    const WaveLayers& getWaveLayers() const { return m_waveLayers; }

private:
    BattleEnemyLayerManager();
    ~BattleEnemyLayerManager() override;
    using BattleSubjectLayerManager::init;
    bool init(BattleEnemyManager* manager);

    WaveLayers m_waveLayers;
};
