#pragma once

// The battle's store of staging objects shared by every avatar and enemy
// view: a target marker for each side, made by the installed target factory
// (the target marker's view installs it; without it there are none), and one
// effect pool per pooled staging kind, sized for this battle from what the
// two sides may show at once. A kind whose staging class is not built yet
// gets no pool, as a kind the battle does not need. The battle controller
// and the result screen call delInstance when the battle is over.
//
// Threads: main thread only (each pool locks its own getObject).

#include "battle/view/ObjectPool.h"
#include "battle/view/ShareEffect.h"

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class BattleCharacter;

class BattleShare final {
public:
    static BattleShare* getInstance();
    // final, then the singleton is gone.
    static void delInstance();

    // Makes one target marker. nullptr leaves that side without one.
    using TargetFactory = std::function<engine::Node*()>;
    static void setTargetFactory(TargetFactory factory);

    // Makes the two side markers (avatars first) and the pools of the kinds
    // the two sides' use maps ask for, each filled with its capacity + 5
    // objects; markers and pools made before are dropped.
    void init(const UseShareEffectMap& avatars, const UseShareEffectMap& enemies);
    // The same with the use maps of the world's two managers (a missing
    // manager asks for nothing).
    void init(BattleCharacter* world);
    // Lets every held object go.
    void final();

    // The avatars' marker for side 1, the enemies' for any other side;
    // nullptr while none is set.
    engine::Node* getShareTarget(std::uint8_t themselves) const;
    void setShareTarget(std::uint8_t themselves, engine::Node* target);

    // The pool of kind holding objects of T; nullptr when the battle has no
    // pool of that kind (or it holds another class).
    template <typename T> ObjectPool<T>* getPool(ShareEffect kind) const
    {
        const auto index = static_cast<std::size_t>(kind);
        return index < m_pools.size() ? dynamic_cast<ObjectPool<T>*>(m_pools[index].get()) : nullptr;
    }
    // The capacity of kind's pool for the avatars' count a and the enemies'
    // count e (sums in 8 bits); none when the kind gets no pool.
    static std::optional<std::uint8_t> getCapacity(ShareEffect kind, std::uint8_t a, std::uint8_t e);

private:
    BattleShare() = default;

    engine::RefPtr<engine::Node> m_avatarTarget;
    engine::RefPtr<engine::Node> m_enemyTarget;
    std::array<engine::RefPtr<ObjectPoolBase>, static_cast<std::size_t>(ShareEffect::None) + 1> m_pools;
};
