/*
 * Keeps the hits of one action in numbered groups and plays them through a cursor. setData stores
 * an affect and takes a use of it, and clear gives that use back, so the two have to stay balanced
 * for the pool to get its affects again. getNowAffect reads the group at the cursor, while
 * getDamageToLand adds up from the cursor onwards.
 */
#include "battle/engine/BattleAffectManager.h"

#include "battle/engine/BattleAffectPool.h"

BattleAffectManager* BattleAffectManager::create()
{
    BattleAffectPool* pool = BattleAffectPool::getInstance();
    return pool != nullptr ? pool->getManager() : nullptr;
}

bool BattleAffectManager::init()
{
    if (!engine::Node::init())
        return false;
    PoolObjectBase<BattleAffectManager>::init();
    // A reused manager must not carry the last action's kind.
    m_action = SubjectAction::None;
    m_cursor = 0;
    m_waveEndCount = 0;
    clear();
    return true;
}

void BattleAffectManager::onEnter()
{
    engine::Node::onEnter();
    onPoolEnter();
}

// The affects are released before the manager reports its own exit to the pool, so it is already
// empty when it can be handed out again.
void BattleAffectManager::onExit()
{
    clear();
    onPoolExit();
    engine::Node::onExit();
}

void BattleAffectManager::setData(BattleAffect* affect) { setData(0, affect); }

void BattleAffectManager::setData(std::uint8_t group, BattleAffect* affect)
{
    if (affect == nullptr)
        return;
    Group& hits = m_groups[group];
    // Positions are one byte: a 257th hit of one group would land on a
    // taken position and is dropped without holding a use.
    if (hits.emplace(static_cast<std::uint8_t>(hits.size()), engine::RefPtr<BattleAffect>(affect)).second)
        affect->addUseCount();
}

BattleAffectManager::Group BattleAffectManager::getNowAffect() const
{
    const auto it = m_groups.find(m_cursor);
    return it != m_groups.end() ? it->second : Group {};
}

std::uint64_t BattleAffectManager::getDamageToLand(std::uint8_t side, std::uint32_t id) const
{
    std::uint64_t total = 0;
    // The group at the cursor still counts; its damage drops out of the sum only when
    // setNextAffect moves on.
    for (auto group = m_groups.lower_bound(m_cursor); group != m_groups.end(); ++group)
        for (const auto& [position, affect] : group->second)
            if (affect->getEffectKind() == SubjectEffect::Damage && affect->getFocusKind() == SubjectFocus::Hp
                && static_cast<std::uint8_t>(affect->getTargetKind()) == side && affect->getTargetId() == id)
                total += affect->getParam();
    return total;
}

void BattleAffectManager::clear()
{
    for (auto& [index, hits] : m_groups) {
        for (auto& [position, affect] : hits)
            affect->subUseCount();
    }
    m_groups.clear();
}

// Goes through setParam for the truncation and the lower limit: 15 with factor 1.5 becomes 22, and
// factor 0 leaves every hit at 1.
void BattleAffectManager::setEnhance(float factor)
{
    for (auto& [index, hits] : m_groups) {
        for (auto& [position, affect] : hits)
            affect->setParam(static_cast<float>(affect->getParam()) * factor);
    }
}
