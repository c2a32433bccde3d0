#pragma once

// A staging effect that lives in a pool: busy while it is in the running
// scene (its entry raises the pool use, its exit lowers it).
//
// Threads: main thread only.

#include "battle/view/PoolObjectBase.h"

template <typename Leaf, typename Base> class BattlePooledStagingEffect : public Base, public PoolObjectBase<Leaf> {
public:
    using Base::init;

    void onEnter() override
    {
        Base::onEnter();
        this->onPoolEnter();
    }
    void onExit() override
    {
        this->onPoolExit();
        Base::onExit();
    }

protected:
    BattlePooledStagingEffect() = default;
};
