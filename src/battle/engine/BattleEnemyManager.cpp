#include "battle/engine/BattleEnemyManager.h"

#include "battle/engine/BattleQuest.h"
#include "battle/engine/BattleValueRead.h"

#include "core/ServerResponse.h"

#include <cstdlib>
#include <iterator>
#include <string>

BattleEnemyManager* BattleEnemyManager::create(const VariantMap& waves, BattleQuest* quest, BattleRoom* room)
{
    auto* manager = new BattleEnemyManager();
    return engine::autoreleaseIfInitialised(manager, manager->init(waves, quest, room));
}

bool BattleEnemyManager::init(const VariantMap& waves, BattleQuest* quest, BattleRoom* room)
{
    if (!BattleSubjectManager::init())
        return false;
    m_quest = quest;
    m_waves.clear();
    for (const auto& [key, value] : waves) {
        if (!value.isMap())
            continue;
        char* end = nullptr;
        const long waveId = std::strtol(key.c_str(), &end, 10);
        // A wave id is a decimal key of 1 to 65535.
        if (end == key.c_str() || *end != '\0' || waveId <= 0 || waveId > 0xFFFF)
            continue;
        const VariantMap& record = value.getMap();
        BattleEnemyWave wave;
        wave.viewWave = battleread::u8(record, "view_wave");
        wave.rare = ServerResponse::getIVal(record, "rare", 0) > 0;
        for (const auto& [enemyKey, enemyRecord] : ServerResponse::getMap(record, "enemy")) {
            if (!enemyRecord.isMap())
                continue;
            BattleEnemy* enemy = BattleEnemy::create(enemyRecord.getMap(), quest, room);
            if (enemy == nullptr)
                continue;
            addChild(enemy);
            wave.enemies[enemy->getSubjectId()] = enemy;
        }
        m_waves[static_cast<std::uint16_t>(waveId)] = std::move(wave);
    }
    m_nowWave = m_waves.end();
    m_battleEnemies.clear();
    return true;
}

void BattleEnemyManager::setBeginEnemy()
{
    m_nowWave = m_waves.begin();
    for (const auto& [id, enemy] : m_battleEnemies)
        removeSubject(id);
    m_battleEnemies.clear();
    if (m_nowWave == m_waves.end())
        return;
    m_battleEnemies = m_nowWave->second.enemies;
    for (const auto& [id, enemy] : m_battleEnemies)
        addSubject(enemy.get());
}

bool BattleEnemyManager::setNextEnemy()
{
    if (m_nowWave == m_waves.end() || std::next(m_nowWave) == m_waves.end())
        return false;
    for (const auto& [id, enemy] : m_battleEnemies)
        removeSubject(id);
    ++m_nowWave;
    m_battleEnemies = m_nowWave->second.enemies;
    for (const auto& [id, enemy] : m_battleEnemies)
        addSubject(enemy.get());
    return true;
}

void BattleEnemyManager::update(float dt)
{
    const EnemyMap enemies = m_battleEnemies;
    for (const auto& [id, enemy] : enemies)
        if (enemy->getNowHp() > 0)
            enemy->updateCommon(dt);
}

void BattleEnemyManager::updateHost(float dt)
{
    const EnemyMap enemies = m_battleEnemies;
    for (const auto& [id, enemy] : enemies)
        if (enemy->getNowHp() > 0)
            enemy->updateMyself(dt);
}

BattleEnemy* BattleEnemyManager::getBattleEnemy(std::uint32_t enemyId) const
{
    const auto it = m_battleEnemies.find(enemyId);
    return it == m_battleEnemies.end() ? nullptr : it->second.get();
}

bool BattleEnemyManager::existsRareWave() const
{
    for (const auto& [id, wave] : m_waves)
        if (wave.rare)
            return true;
    return false;
}

bool BattleEnemyManager::isNowEnd() const { return m_nowWave != m_waves.end() && std::next(m_nowWave) == m_waves.end(); }

bool BattleEnemyManager::isNextRare() const
{
    return m_nowWave != m_waves.end() && std::next(m_nowWave) != m_waves.end() && std::next(m_nowWave)->second.rare;
}

std::uint16_t BattleEnemyManager::getNowWaveId() const { return m_nowWave == m_waves.end() ? 0 : m_nowWave->first; }

const BattleEnemyWave* BattleEnemyManager::getNowWaveData() const
{
    return m_nowWave == m_waves.end() ? nullptr : &m_nowWave->second;
}

VariantMap BattleEnemyManager::getSnapshot() const
{
    VariantMap snapshot;
    for (const auto& [id, enemy] : m_battleEnemies)
        snapshot[std::to_string(id)] = enemy->getSnapshot();
    return snapshot;
}

void BattleEnemyManager::overwriteSnapshot(const VariantMap& snapshot)
{
    for (const auto& [key, value] : snapshot) {
        if (!value.isMap())
            continue;
        BattleEnemy* enemy = getBattleEnemy(static_cast<std::uint32_t>(std::strtoul(key.c_str(), nullptr, 10)));
        if (enemy != nullptr)
            enemy->overwriteSnapshot(value.getMap());
    }
}

void BattleEnemyManager::preload(const std::function<void()>& done)
{
    if (done)
        done();
}
