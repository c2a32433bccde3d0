/*
 * Holds enemy layers in a two-level map, wave first and then id, next to what the base class
 * keeps. setWaveLayer fills it and getWaveLayer reads it; init refuses a null manager before the
 * base sees it.
 */
#include "battle/view/BattleEnemyLayerManager.h"

#include "battle/engine/BattleEnemyManager.h"
#include "battle/view/BattleEnemyLayer.h"

BattleEnemyLayerManager::BattleEnemyLayerManager() = default;

BattleEnemyLayerManager::~BattleEnemyLayerManager() = default;

BattleEnemyLayerManager* BattleEnemyLayerManager::create(BattleEnemyManager* manager)
{
    auto* made = new BattleEnemyLayerManager();
    return engine::autoreleaseIfInitialised(made, made->init(manager));
}

bool BattleEnemyLayerManager::init(BattleEnemyManager* manager)
{
    if (!manager || !BattleSubjectLayerManager::init(manager))
        return false;
    m_waveLayers.clear();
    return true;
}

void BattleEnemyLayerManager::setWaveLayer(std::uint8_t wave, std::uint32_t id, BattleEnemyLayer* layer)
{
    // The first layer of a wave creates that wave's inner map here, so waves need no registering
    // beforehand.
    m_waveLayers[wave][id] = layer;
}

BattleEnemyLayer* BattleEnemyLayerManager::getWaveLayer(std::uint8_t wave, std::uint32_t id) const
{
    const auto layers = m_waveLayers.find(wave);
    if (layers == m_waveLayers.end())
        return nullptr;
    const auto layer = layers->second.find(id);
    return layer == layers->second.end() ? nullptr : layer->second.get();
}
