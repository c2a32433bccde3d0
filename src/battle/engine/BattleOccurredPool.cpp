/*
 * Builds the pool object on first request and tears it down in delInstance, after which the next
 * getInstance makes a fresh one.
 */
#include "battle/engine/BattleOccurredPool.h"

namespace {

BattleOccurredPool* s_instance = nullptr;

constexpr unsigned char kCapacity = 10;

} // namespace

BattleOccurredPool* BattleOccurredPool::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new BattleOccurredPool();
        s_instance->init();
    }
    return s_instance;
}

void BattleOccurredPool::delInstance()
{
    // final needs a live object, while delete accepts null, so a repeated call does nothing.
    if (s_instance != nullptr)
        s_instance->final();
    delete s_instance;
    s_instance = nullptr;
}

void BattleOccurredPool::init() { m_pool = ObjectPool<BattleOccurredEffect>::create(kCapacity); }

void BattleOccurredPool::final()
{
    if (m_pool)
        m_pool->final();
    m_pool = nullptr;
}

BattleOccurredEffect* BattleOccurredPool::getEffect() { return m_pool ? m_pool->getObject() : nullptr; }
