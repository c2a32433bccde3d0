#pragma once

// The status stagings over a subject: a status rise, a status fall, a taunt,
// a charge and the rise of the guardian energy (always followed by the
// status rise). Pooled like the hits, silent, and drawn at the animation's
// own size (the hits are drawn at half of it).
//
// Threads: main thread only.

#include "battle/view/BattlePooledStagingEffect.h"
#include "battle/view/BattleStagingEffectBase.h"

#include <functional>

// One pooled status effect: its animation and the images put on its sprites
// at every init.
template <typename Leaf> class BattleStagingEffectStatusLeaf
    : public BattlePooledStagingEffect<Leaf, BattleStagingEffectBase> {
public:
    using BattleStagingEffectBase::init;
    bool init() override;
    // The images of the sprites, 1 to n, into the texture cache; then done.
    static void preload(const std::function<void()>& done);

protected:
    BattleStagingEffectStatusLeaf() = default;
};

#define VELMORA_STATUS_LEAF(Name)                                                                                      \
    class Name final : public BattleStagingEffectStatusLeaf<Name> {                                                    \
    private:                                                                                                           \
        friend class PoolObjectBase<Name>;                                                                             \
        Name() = default;                                                                                              \
    };

VELMORA_STATUS_LEAF(BattleStagingEffectStatusUp)
VELMORA_STATUS_LEAF(BattleStagingEffectStatusDown)
VELMORA_STATUS_LEAF(BattleStagingEffectStatusHate)
VELMORA_STATUS_LEAF(BattleStagingEffectStatusCharge)
VELMORA_STATUS_LEAF(BattleStagingEffectStatusEnergyUp)

#undef VELMORA_STATUS_LEAF
