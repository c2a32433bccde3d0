/*
 * Sizes, builds and releases the effect pools and the two side markers that the battle's views
 * share. A skill's needs arrive as a count per kind for each side; init turns each pair of counts
 * into a capacity and lets the matching row of the maker table build the pool. Markers and pools
 * then stay until final, or until the next init replaces them. The factory sits beside the
 * instance rather than in it, so it survives delInstance and has to be installed before init for
 * markers to appear.
 */
#include "battle/engine/BattleShare.h"

#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleEnemyManager.h"

#include "battle/view/BattleStagingBurst.h"
#include "battle/view/BattleStagingDefence.h"
#include "battle/view/BattleStagingEffectAllSkill.h"
#include "battle/view/BattleStagingEffectHit.h"
#include "battle/view/BattleStagingEffectStatus.h"
#include "battle/view/BattleStagingEffectValue.h"
#include "battle/view/BattleStagingEnemySpAction.h"
#include "battle/view/BattleStagingEnergyBall.h"
#include "battle/view/BattleStagingStamp.h"
#include "battle/view/BattleStagingStatusIcon.h"
#include "battle/view/BattleStagingSummonEffect.h"
#include "battle/view/BattleStagingTreasure.h"

#include "ui/CommentBalloon.h"

#include <algorithm>
#include <utility>

namespace {

// Owned by getInstance and delInstance; no lock guards it, in keeping with the main-thread rule.
BattleShare* s_instance = nullptr;
BattleShare::TargetFactory s_targetFactory;

constexpr std::uint8_t kAvatarSide = 1;
constexpr std::uint8_t kEnemySide = 2;

// Gives each staging class a function of one common type, so that a plain table can hold makers
// for unrelated classes.
template <typename T> ObjectPoolBase* makePool(std::uint8_t capacity) { return ObjectPool<T>::create(capacity); }

using PoolMaker = ObjectPoolBase* (*)(std::uint8_t);

// The pooled kinds whose staging classes stand, with their pool makers.
const std::pair<ShareEffect, PoolMaker> kMakers[] = {
    { ShareEffect::Value, &makePool<BattleStagingEffectValue> },
    { ShareEffect::NormalHit, &makePool<BattleStagingEffectNormalHit> },
    { ShareEffect::ArrowHit, &makePool<BattleStagingEffectArrowHit> },
    { ShareEffect::AttrHit, &makePool<BattleStagingEffectAttrHit> },
    { ShareEffect::Recover, &makePool<BattleStagingEffectRecover> },
    { ShareEffect::Absorb, &makePool<BattleStagingEffectAbsorb> },
    { ShareEffect::Release, &makePool<BattleStagingEffectRelease> },
    { ShareEffect::SkillHit, &makePool<BattleStagingEffectSkillHit> },
    { ShareEffect::Scope, &makePool<BattleStagingEffectScope> },
    { ShareEffect::FiveBowSet, &makePool<BattleStagingEffect5BowSet> },
    { ShareEffect::FiveGunSet, &makePool<BattleStagingEffect5GunSet> },
    { ShareEffect::FiveThrowSet, &makePool<BattleStagingEffect5ThrowSet> },
    { ShareEffect::FiveCaneSet, &makePool<BattleStagingEffect5CaneSet> },
    { ShareEffect::FiveMusicalSet, &makePool<BattleStagingEffect5MusicalSet> },
    { ShareEffect::FiveMedicineSet, &makePool<BattleStagingEffect5MedicineSet> },
    { ShareEffect::StatusUp, &makePool<BattleStagingEffectStatusUp> },
    { ShareEffect::StatusDown, &makePool<BattleStagingEffectStatusDown> },
    { ShareEffect::StatusCharge, &makePool<BattleStagingEffectStatusCharge> },
    { ShareEffect::StatusHate, &makePool<BattleStagingEffectStatusHate> },
    { ShareEffect::StatusEnergyUp, &makePool<BattleStagingEffectStatusEnergyUp> },
    { ShareEffect::StatusIcon, &makePool<BattleStagingStatusIcon> },
    { ShareEffect::StatusIconGrant, &makePool<BattleStagingStatusIconGrant> },
    { ShareEffect::AllSword, &makePool<BattleStagingEffectAllSword> },
    { ShareEffect::AllSwordStrong, &makePool<BattleStagingEffectAllSwordStrong> },
    { ShareEffect::AllSpear, &makePool<BattleStagingEffectAllSpear> },
    { ShareEffect::AllSpearStrong, &makePool<BattleStagingEffectAllSpearStrong> },
    { ShareEffect::AllAxe, &makePool<BattleStagingEffectAllAxe> },
    { ShareEffect::AllAxeStrong, &makePool<BattleStagingEffectAllAxeStrong> },
    { ShareEffect::AllBow, &makePool<BattleStagingEffectAllBow> },
    { ShareEffect::AllBowStrong, &makePool<BattleStagingEffectAllBowStrong> },
    { ShareEffect::AllGun, &makePool<BattleStagingEffectAllGun> },
    { ShareEffect::AllGunStrong, &makePool<BattleStagingEffectAllGunStrong> },
    { ShareEffect::AllThrow, &makePool<BattleStagingEffectAllThrow> },
    { ShareEffect::AllThrowStrong, &makePool<BattleStagingEffectAllThrowStrong> },
    { ShareEffect::AllCane, &makePool<BattleStagingEffectAllCane> },
    { ShareEffect::AllCaneStrong, &makePool<BattleStagingEffectAllCaneStrong> },
    { ShareEffect::AllMusical, &makePool<BattleStagingEffectAllMusical> },
    { ShareEffect::AllMusicalStrong, &makePool<BattleStagingEffectAllMusicalStrong> },
    { ShareEffect::AllMedicine, &makePool<BattleStagingEffectAllMedicine> },
    { ShareEffect::AllMedicineStrong, &makePool<BattleStagingEffectAllMedicineStrong> },
    { ShareEffect::SummonSingle, &makePool<BattleStagingSummonEffectSingle> },
    { ShareEffect::SummonAll, &makePool<BattleStagingSummonEffectAll> },
    { ShareEffect::BurstEffect, &makePool<BattleStagingBurstEffect> },
    { ShareEffect::Defence, &makePool<BattleStagingDefence> },
    { ShareEffect::EnemyPulse, &makePool<BattleStagingEnemyPulse> },
    { ShareEffect::Stamp, &makePool<BattleStagingStamp> },
    { ShareEffect::EnemySpAction, &makePool<BattleStagingEnemySpAction> },
    { ShareEffect::EnergyBall, &makePool<BattleStagingEnergyBall> },
    { ShareEffect::Treasure, &makePool<BattleStagingTreasure> },
    { ShareEffect::CommentBalloon, &makePool<CommentBalloon> },
};

// Looks up without inserting: a kind that a side does not mention counts as 0.
std::uint8_t countOf(const UseShareEffectMap& map, ShareEffect kind)
{
    const auto it = map.find(kind);
    return it != map.end() ? it->second : 0;
}

} // namespace

// The rules go by the number of the enum value, so inserting or reordering a ShareEffect moves
// kinds to another rule. With a = 3 and e = 2, kind 5 gets 5 places, kind 19 gets 3, kind 25 gets
// 3 and kind 42 gets 2.
std::optional<std::uint8_t> BattleShare::getCapacity(ShareEffect kind, std::uint8_t a, std::uint8_t e)
{
    const auto k = static_cast<int>(kind);
    // Wraps at 256: 200 and 100 give 44. The tests below look at a and e themselves, not at this
    // sum.
    const auto sum = static_cast<std::uint8_t>(a + e);
    // Kind 0 gets a pool even when both counts are 0; the answer is then a capacity of 0, not an
    // empty optional.
    if (k == 0)
        return sum;
    if (k >= 1 && k <= 18)
        return a != 0 || e != 0 ? std::optional<std::uint8_t>(sum) : std::nullopt;
    // Here the avatars' count alone decides, and the enemies' count is ignored.
    if (k == 19 || k == 40 || k == 41 || k == 43 || k == 46 || k == 48 || k == 49)
        return a != 0 ? std::optional<std::uint8_t>(a) : std::nullopt;
    // The larger side is enough for these kinds: counts of 3 and 2 share 3 places.
    if (k >= 20 && k <= 39)
        return a != 0 || e != 0 ? std::optional<std::uint8_t>(std::max(a, e)) : std::nullopt;
    // The reverse case: only the enemies' count matters.
    if (k == 42 || k == 44 || k == 45 || k == 47)
        return e != 0 ? std::optional<std::uint8_t>(e) : std::nullopt;
    return std::nullopt;
}

void BattleShare::setTargetFactory(TargetFactory factory) { s_targetFactory = std::move(factory); }

void BattleShare::init(const UseShareEffectMap& avatars, const UseShareEffectMap& enemies)
{
    // Assigning to the member drops the marker of an earlier init, also when no factory is
    // installed and the new value is nullptr.
    m_avatarTarget = s_targetFactory ? s_targetFactory() : nullptr;
    m_enemyTarget = s_targetFactory ? s_targetFactory() : nullptr;
    // The loop below writes only the slots of kinds that are wanted now, so a pool from an earlier
    // init would otherwise stay reachable through getPool.
    for (auto& pool : m_pools)
        pool = nullptr;
    for (const auto& [kind, make] : kMakers) {
        const std::optional<std::uint8_t> capacity = getCapacity(kind, countOf(avatars, kind), countOf(enemies, kind));
        // Tests whether there is a capacity, not whether it is above 0; a capacity of 0 still
        // makes a pool.
        if (capacity)
            m_pools[static_cast<std::size_t>(kind)] = make(*capacity);
    }
}

void BattleShare::init(BattleCharacter* world)
{
    // A null world is accepted and works like two sides that ask for nothing, which leaves kind 0
    // as the one pool made.
    BattleAvatarManager* avatars = world != nullptr ? world->getAvatarManager() : nullptr;
    BattleEnemyManager* enemies = world != nullptr ? world->getEnemyManager() : nullptr;
    init(avatars != nullptr ? avatars->getUseShareEffectMap() : UseShareEffectMap {},
        enemies != nullptr ? enemies->getUseShareEffectMap() : UseShareEffectMap {});
}

BattleShare* BattleShare::getInstance()
{
    if (s_instance == nullptr)
        s_instance = new BattleShare();
    return s_instance;
}

void BattleShare::delInstance()
{
    // final has to run before the delete: dropping the references alone would not empty a pool
    // that a view still holds.
    if (s_instance != nullptr)
        s_instance->final();
    delete s_instance;
    // Cleared so that the next getInstance makes a fresh store instead of returning a deleted one.
    s_instance = nullptr;
}

void BattleShare::final()
{
    m_avatarTarget = nullptr;
    m_enemyTarget = nullptr;
    // Emptied first, so that a view still holding a pool holds no effects.
    for (auto& pool : m_pools) {
        // Slots of kinds without a pool are null, and this also lets final run twice or before
        // init.
        if (pool)
            pool->final();
        pool = nullptr;
    }
}

// The pointer is lent: the store keeps its own reference, which a later init, setShareTarget or
// final gives up.
engine::Node* BattleShare::getShareTarget(std::uint8_t themselves) const
{
    // Every side but the avatars' (the neutral 0 too) gets the enemies' marker.
    return themselves == kAvatarSide ? m_avatarTarget.get() : m_enemyTarget.get();
}

// Unlike the getter, this ignores a side other than 1 or 2, so the neutral 0 cannot replace the
// enemies' marker. Passing nullptr removes the marker of that side.
void BattleShare::setShareTarget(std::uint8_t themselves, engine::Node* target)
{
    if (themselves == kAvatarSide)
        m_avatarTarget = target;
    else if (themselves == kEnemySide)
        m_enemyTarget = target;
}
