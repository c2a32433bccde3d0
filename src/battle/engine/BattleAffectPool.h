#pragma once

// The pools of affects (15 at first) and affect managers (10 at first) of
// one battle; both grow on demand. The battle controller's destructor calls
// delInstance, so every battle starts with fresh pools.
//
// Threads: getAffect and getManager may be called from any thread (the
// pools lock); getInstance, final and delInstance belong to the main thread.

#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleAffectManager.h"
#include "battle/view/ObjectPool.h"

#include "engine/RefPtr.h"

class BattleAffectPool final {
public:
    // Made on first use; nullptr when it cannot be allocated.
    static BattleAffectPool* getInstance();
    // final, then the singleton is gone.
    static void delInstance();

    // A free object, initialised, or nullptr.
    BattleAffect* getAffect();
    BattleAffectManager* getManager();
    // Empties both pools and lets them go.
    void final();

    ObjectPool<BattleAffect>* getAffectPool() const { return m_affects.get(); }
    ObjectPool<BattleAffectManager>* getManagerPool() const { return m_managers.get(); }

private:
    BattleAffectPool() = default;
    void init();

    engine::RefPtr<ObjectPool<BattleAffect>> m_affects;
    engine::RefPtr<ObjectPool<BattleAffectManager>> m_managers;
};
