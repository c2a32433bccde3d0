#pragma once

// The process-wide pool of occurrences, made on the first
// BattleOccurredEffect::create with a capacity of 10 (15 objects at once,
// more on demand). Occurrences outlive subjects and are reused.
//
// Threads: main thread only (the pool's own lock guards handing out).

#include "battle/engine/BattleOccurredEffect.h"
#include "battle/view/ObjectPool.h"

#include "engine/RefPtr.h"

class BattleOccurredPool final {
public:
    static BattleOccurredPool* getInstance();
    static void delInstance();

    void init();
    void final();
    // A free occurrence, initialised, or nullptr.
    BattleOccurredEffect* getEffect();
    ObjectPool<BattleOccurredEffect>* getPool() const { return m_pool.get(); }

private:
    BattleOccurredPool() = default;

    engine::RefPtr<ObjectPool<BattleOccurredEffect>> m_pool;
};
