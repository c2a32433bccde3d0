#pragma once

// A staging effect that lives in a pool: busy while it is in the running
// scene (its entry raises the pool use, its exit lowers it).
//
// Threads: main thread only.

#include "battle/view/PoolObjectBase.h"

#include <functional>

namespace engine {
class Node;
}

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

// For a staging the battle waits for and has no free effect of: what the
// effect's end would report runs on the host's next frame instead, outside
// the battle event that asked for the staging.
void runInsteadOfStaging(engine::Node& host, std::function<void()> reports);
