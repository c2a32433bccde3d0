/*
 * Owns the battle's one pool of affects and one pool of affect managers behind a singleton.
 * getInstance builds both on first use, and delInstance empties them before deleting the object,
 * after which the next getInstance starts anew.
 */
#include "battle/engine/BattleAffectPool.h"

#include <new>

namespace {

BattleAffectPool* s_instance = nullptr;

constexpr unsigned char kAffectCapacity = 10;
constexpr unsigned char kManagerCapacity = 5;

} // namespace

BattleAffectPool* BattleAffectPool::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new (std::nothrow) BattleAffectPool();
        if (s_instance != nullptr)
            s_instance->init();
    }
    return s_instance;
}

void BattleAffectPool::delInstance()
{
    // The pools are emptied while the singleton still exists; s_instance is reset afterwards so
    // that getInstance does not return a deleted object.
    if (s_instance != nullptr)
        s_instance->final();
    delete s_instance;
    s_instance = nullptr;
}

void BattleAffectPool::init()
{
    m_affects = ObjectPool<BattleAffect>::create(kAffectCapacity);
    m_managers = ObjectPool<BattleAffectManager>::create(kManagerCapacity);
}

BattleAffect* BattleAffectPool::getAffect() { return m_affects ? m_affects->getObject() : nullptr; }

BattleAffectManager* BattleAffectPool::getManager() { return m_managers ? m_managers->getObject() : nullptr; }

void BattleAffectPool::final()
{
    if (m_affects)
        m_affects->final();
    if (m_managers)
        m_managers->final();
    m_affects = nullptr;
    m_managers = nullptr;
}
