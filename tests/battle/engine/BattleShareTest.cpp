// The shared staging pools of a battle, sized from the two sides' use maps.

#include "battle/engine/BattleShare.h"

#include "battle/view/BattleStagingBurst.h"
#include "battle/view/BattleStagingDefence.h"
#include "battle/view/BattleStagingEffectAllSkill.h"
#include "battle/view/BattleStagingEffectHit.h"

#include "ui/KitTest.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

class BattleShareTest : public kittest::KitTest {
protected:
    void TearDown() override
    {
        // The factory is static and outlives a test, and one test gives it a lambda that holds a
        // reference to a local counter. It is cleared first so that nothing can call it later.
        BattleShare::setTargetFactory(nullptr);
        BattleShare::delInstance();
        KitTest::TearDown();
    }
};

// An empty optional means that the kind gets no pool, which differs from the capacity 0 of Value.
// AttrHit adds the sides, 3 + 2 = 5, and wraps at a byte, 200 + 100 - 256 = 44. AllBow takes the
// larger, 3. StatusEnergyUp and SummonSingle heed side a alone, BurstEffect side e alone.
TEST_F(BattleShareTest, CapacityBySummedLargerOfAndOneSidedKinds)
{
    struct Case {
        ShareEffect kind;
        std::uint8_t a, e;
        std::optional<std::uint8_t> capacity;
    };
    const Case cases[] = {
        { ShareEffect::Value, 0, 0, 0 },
        { ShareEffect::AttrHit, 3, 2, 5 },
        { ShareEffect::AttrHit, 0, 0, std::nullopt },
        { ShareEffect::AttrHit, 200, 100, 44 }, // summed in 8 bits
        { ShareEffect::AllBow, 3, 2, 3 },
        { ShareEffect::AllBow, 0, 4, 4 },
        { ShareEffect::StatusEnergyUp, 3, 2, 3 },
        { ShareEffect::StatusEnergyUp, 0, 2, std::nullopt },
        { ShareEffect::SummonSingle, 0, 2, std::nullopt },
        { ShareEffect::BurstEffect, 3, 2, 2 },
        { ShareEffect::BurstEffect, 3, 0, std::nullopt },
        { ShareEffect::None, 3, 3, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleShare::getCapacity(c.kind, c.a, c.e), c.capacity) << int(c.kind) << " " << int(c.a);
}

TEST_F(BattleShareTest, PoolsAreMadeForTheKindsTheSidesAskFor)
{
    BattleShare* share = BattleShare::getInstance();
    share->init({ { ShareEffect::AttrHit, 3 }, { ShareEffect::AllSwordStrong, 1 } },
        { { ShareEffect::AttrHit, 2 }, { ShareEffect::AllSwordStrong, 2 } });
    ObjectPool<BattleStagingEffectAttrHit>* hits = share->getPool<BattleStagingEffectAttrHit>(ShareEffect::AttrHit);
    ASSERT_NE(hits, nullptr);
    // These pools hold five objects more than their capacity: the sum 3 + 2 gives 10 here, the
    // larger of 1 and 2 gives 7 below.
    EXPECT_EQ(hits->getObjectCount(), 10u);
    auto* strong = share->getPool<BattleStagingEffectAllSwordStrong>(ShareEffect::AllSwordStrong);
    ASSERT_NE(strong, nullptr);
    EXPECT_EQ(strong->getObjectCount(), 7u);
    EXPECT_EQ(share->getPool<BattleStagingEffectRecover>(ShareEffect::Recover), nullptr);
    // A pool is asked for with its own class only.
    EXPECT_EQ(share->getPool<BattleStagingEffectRecover>(ShareEffect::AttrHit), nullptr);
    EXPECT_NE(hits->getObject(), nullptr);

    // A pool a view still holds is emptied at the teardown.
    engine::RefPtr<ObjectPool<BattleStagingEffectAttrHit>> held(hits);
    // The reference in held keeps the pool itself alive, so a count of 0 shows that delInstance
    // empties it and does not wait for the last holder.
    BattleShare::delInstance();
    EXPECT_EQ(held->getObjectCount(), 0u);
    EXPECT_EQ(BattleShare::getInstance()->getPool<BattleStagingEffectAttrHit>(ShareEffect::AttrHit), nullptr);
}

TEST_F(BattleShareTest, TheBurstAndGuardPoolsAreOneSidedAndBothMarkersComeFromTheFactory)
{
    int made = 0;
    BattleShare::setTargetFactory([&made]() -> engine::Node* {
        ++made;
        return engine::Node::create();
    });
    BattleShare* share = BattleShare::getInstance();
    share->init({ { ShareEffect::Defence, 3 }, { ShareEffect::BurstEffect, 4 } },
        { { ShareEffect::Defence, 2 }, { ShareEffect::BurstEffect, 2 } });
    ObjectPool<BattleStagingDefence>* guards = share->getPool<BattleStagingDefence>(ShareEffect::Defence);
    ASSERT_NE(guards, nullptr);
    EXPECT_EQ(guards->getObjectCount(), 8u); // the avatars' 3
    ObjectPool<BattleStagingBurstEffect>* bursts = share->getPool<BattleStagingBurstEffect>(ShareEffect::BurstEffect);
    ASSERT_NE(bursts, nullptr);
    EXPECT_EQ(bursts->getObjectCount(), 7u); // the enemies' 2

    // One marker for each side. Each later init with the factory set calls it twice again, even
    // without a world, so three of them bring the count to 6 further down.
    EXPECT_EQ(made, 2);
    engine::Node* avatars = share->getShareTarget(1);
    ASSERT_NE(avatars, nullptr);
    EXPECT_NE(share->getShareTarget(2), avatars);
    // Every side but the avatars' gets the enemies' marker.
    EXPECT_EQ(share->getShareTarget(0), share->getShareTarget(2));
    EXPECT_EQ(share->getShareTarget(7), share->getShareTarget(2));

    // Each side's own kind counted only by the other side gets no pool.
    share->init({ { ShareEffect::BurstEffect, 4 } }, { { ShareEffect::Defence, 2 } });
    // The new init also drops the pools of the former one; otherwise the guards and bursts made
    // above would still be found.
    EXPECT_EQ(share->getPool<BattleStagingDefence>(ShareEffect::Defence), nullptr);
    EXPECT_EQ(share->getPool<BattleStagingBurstEffect>(ShareEffect::BurstEffect), nullptr);

    // The cast names the overload that takes a character. A null one asks for no pools, but the
    // two markers are still made.
    share->init(static_cast<BattleCharacter*>(nullptr)); // no world: nothing asked for
    EXPECT_EQ(share->getPool<BattleStagingDefence>(ShareEffect::Defence), nullptr);
    EXPECT_EQ(made, 6);

    BattleShare::setTargetFactory(nullptr);
    share->init({}, {});
    // Without a factory init leaves both markers null and does not keep the former ones, so a
    // caller of getShareTarget must expect null.
    EXPECT_EQ(share->getShareTarget(1), nullptr);
    EXPECT_EQ(share->getShareTarget(2), nullptr);
}

} // namespace
