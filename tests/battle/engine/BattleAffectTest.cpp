/*
 * Checks the pooled records of single hits, the managers that group them and play them in turn,
 * and the markers shared by the two sides. Affects and managers come from pools whose search goes
 * on from a remembered position and takes the next object with a use count of 0. Creating an
 * affect does not take a use of it; handing it to a manager does, and clearing the manager or
 * taking it out of the scene gives the use back. An affect that no manager holds can therefore be
 * handed out again, reset, while someone still points to it.
 */
#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleAffectPool.h"
#include "battle/engine/BattleShare.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

class BattleAffectTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        BattleAffectPool::delInstance();
        BattleShare::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        engine::Director::delInstance();
        // The second clear releases whatever the director's deletion left in the autorelease pool.
        engine::AutoreleasePool::getInstance()->clear();
    }

    static ObjectPool<BattleAffect>* affects() { return BattleAffectPool::getInstance()->getAffectPool(); }
};

TEST_F(BattleAffectTest, PoolsStartAtFifteenAndTenAndGrowWhenAllAreHeld)
{
    EXPECT_EQ(affects()->getObjectCount(), 15u);
    EXPECT_EQ(BattleAffectPool::getInstance()->getManagerPool()->getObjectCount(), 10u);

    engine::RefPtr<BattleAffectManager> manager = BattleAffectManager::create();
    // Each affect is given to the manager at once; left unheld, it would stay free and the pool
    // would have no reason to grow.
    for (int i = 0; i < 15; ++i) {
        BattleAffect* affect = BattleAffect::create();
        ASSERT_EQ(affect, affects()->getObjectAt(i)); // in turn from the front
        manager->setData(affect);
    }
    // All 15 are in use now, so the pool adds exactly one object and returns it.
    BattleAffect* sixteenth = BattleAffect::create();
    EXPECT_EQ(affects()->getObjectCount(), 16u);
    ASSERT_EQ(sixteenth, affects()->getObjectAt(15));
    // Taken but not held: the search starts at the new end and finds it again.
    EXPECT_EQ(BattleAffect::create(), sixteenth);
    manager->setData(sixteenth);

    // Clearing frees every affect; the search wraps to the front.
    manager->clear();
    for (std::size_t i = 0; i < affects()->getObjectCount(); ++i)
        EXPECT_EQ(affects()->getObjectAt(i)->getUseCount(), 0) << i;
    EXPECT_EQ(manager->getAffectNum(), 0);
    EXPECT_EQ(BattleAffect::create(), affects()->getObjectAt(0));
    // The 16th object stays in the pool after the clear, and reuse adds no further one.
    EXPECT_EQ(affects()->getObjectCount(), 16u);
}

TEST_F(BattleAffectTest, ATakenAffectIsReinitialised)
{
    BattleAffect* affect = BattleAffect::create();
    // Every value set here differs from its default, so the checks below can tell a reset from a
    // field left alone.
    affect->setTargetId(7);
    affect->setCorrectionFlg(0x81);
    affect->setEffectKind(SubjectEffect::Heal);
    affect->setTargetKind(SubjectTarget::Ally);
    affect->setFocusKind(SubjectFocus::Sp);
    affect->setStagingEffect(SubjectStagingEffect::Recover);
    affect->setParam(50);
    // Nobody took a use of it, so once the search has come round it is
    // handed out again, as new.
    BattleAffect* again = nullptr;
    // The first 14 calls go through the other objects of the pool, and the 15th comes back to the
    // first.
    for (int i = 0; i < 15; ++i)
        again = BattleAffect::create();
    ASSERT_EQ(again, affect);
    EXPECT_EQ(affect->getTargetId(), 0u);
    EXPECT_EQ(affect->getCorrectionFlg(), 0);
    EXPECT_EQ(affect->getParam(), 0u); // what a missed hit keeps
    EXPECT_EQ(affect->getEffectKind(), SubjectEffect::Damage);
    EXPECT_EQ(affect->getTargetKind(), SubjectTarget::None);
    EXPECT_EQ(affect->getFocusKind(), SubjectFocus::Hp);
    EXPECT_EQ(affect->getStagingEffect(), SubjectStagingEffect::None);
}

TEST_F(BattleAffectTest, AnAmountThatLandsIsAtLeastOneAndTruncated)
{
    constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
    // Fractions are cut, not rounded: 1.99 stays 1 and 2.5 becomes 2. Zero, negative amounts and
    // NaN are raised to 1, and everything from the 32-bit maximum upwards is held at that maximum.
    const std::pair<double, std::uint32_t> cases[] = {
        { 0.0, 1 }, { 0.4, 1 }, { 1.0, 1 }, { 1.99, 1 }, { 2.5, 2 }, { 123456.9, 123456 },
        // Outside the 32-bit range the conversion would be undefined.
        { -3.0, 1 }, { std::nan(""), 1 }, { 4294967295.0, kMax }, { 5e9, kMax },
        { std::numeric_limits<double>::infinity(), kMax },
    };
    BattleAffect* affect = BattleAffect::create();
    for (const auto& [amount, stored] : cases) {
        affect->setParam(amount);
        EXPECT_EQ(affect->getParam(), stored) << amount;
    }
}

TEST_F(BattleAffectTest, ManagerGroupsHitsAndPlaysThemInTurn)
{
    engine::RefPtr<BattleAffectManager> manager = BattleAffectManager::create();
    std::vector<BattleAffect*> hits;
    for (int i = 0; i < 3; ++i) {
        hits.push_back(BattleAffect::create());
        hits.back()->setParam(10 * (i + 1));
        // The amounts are 10, 20 and 30; the first two go to group 0, the third to group 1.
        manager->setData(i == 2 ? 1 : 0, hits.back());
    }
    // A null affect is ignored and opens no group.
    manager->setData(nullptr);
    EXPECT_EQ(manager->getAffectNum(), 2); // groups, not hits

    manager->setBeginAffect();
    BattleAffectManager::Group first = manager->getNowAffect();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].get(), hits[0]);
    EXPECT_EQ(first[1].get(), hits[1]);
    manager->setNextAffect();
    BattleAffectManager::Group second = manager->getNowAffect();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].get(), hits[2]);
    manager->setNextAffect();
    // Past the last group the manager returns an empty group, which is how a caller sees that
    // playback is over.
    EXPECT_TRUE(manager->getNowAffect().empty());

    // An enhancement that drives an amount to 0 leaves it 1.
    manager->setEnhance(0.04f);
    // 10 x 0.04 = 0.4, which is stored as 1. The groups have all been played by now, so an
    // enhancement reaches every hit whatever the playback position.
    EXPECT_EQ(hits[0]->getParam(), 1u);
    // An enhancement works on the stored whole amount, so fractions lost earlier do not come back:
    // 1 x 1.5 = 1.5 is cut to 1 again.
    manager->setEnhance(1.5f);
    EXPECT_EQ(hits[0]->getParam(), 1u);
    EXPECT_EQ(hits[1]->getParam(), 1u); // 20 x 0.04 = 0.8 -> 1, then 1.5 -> 1
    EXPECT_EQ(hits[2]->getParam(), 1u);
    hits[2]->setParam(30);
    manager->setEnhance(1.5f);
    EXPECT_EQ(hits[2]->getParam(), 45u);
}

TEST_F(BattleAffectTest, AGroupHoldsAtMost256HitsAndDropsTheRestUnheld)
{
    engine::RefPtr<BattleAffectManager> manager = BattleAffectManager::create();
    // Each hit is held as soon as it is made, so the pool has to grow far beyond its first 15.
    for (int i = 0; i < 256; ++i)
        manager->setData(BattleAffect::create());
    BattleAffect* extra = BattleAffect::create();
    manager->setData(extra);
    // A new manager already points at its first group, so setBeginAffect is not needed before
    // reading it.
    EXPECT_EQ(manager->getNowAffect().size(), 256u);
    // No use was taken of the dropped hit, so it does not leak from the pool but stays free to be
    // handed out.
    EXPECT_EQ(extra->getUseCount(), 0);
}

TEST_F(BattleAffectTest, AManagerIsHeldWhileInTheSceneAndFreesItsHitsWhenItLeaves)
{
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene.get());
    // The scene handed to the director only runs after a pass of the main loop, and the manager
    // must be added to a running scene to enter it.
    engine::Director::getInstance()->mainLoop(0.0f);
    ASSERT_TRUE(scene->isRunning());

    BattleAffectManager* manager = BattleAffectManager::create();
    manager->setAffectAction(SubjectAction::UsualAttack);
    BattleAffect* hit = BattleAffect::create();
    manager->setData(hit);
    EXPECT_EQ(hit->getUseCount(), 1);
    scene->addChild(manager);
    // Entering the scene takes the use that keeps the pool from handing this manager out a second
    // time.
    EXPECT_EQ(manager->getUseCount(), 1);
    EXPECT_NE(BattleAffectManager::create(), manager);

    // Leaving the scene gives that use back and also clears the manager, which in turn frees its
    // hits.
    manager->removeFromParent();
    EXPECT_EQ(manager->getUseCount(), 0);
    EXPECT_EQ(hit->getUseCount(), 0);
    EXPECT_EQ(manager->getAffectNum(), 0);
    engine::AutoreleasePool::getInstance()->clear();
    // The pool kept both; the next manager is this one again, as new,
    // once the search has come round to it.
    BattleAffectManager* again = nullptr;
    // The manager pool holds 10, so 11 calls are enough for a full round from any position.
    for (int i = 0; i < 11 && again != manager; ++i)
        again = BattleAffectManager::create();
    EXPECT_EQ(again, manager);
    EXPECT_EQ(manager->getAffectAction(), SubjectAction::None);
}

TEST_F(BattleAffectTest, ShareStartsEmptyAndLetsItsMarkersGo)
{
    BattleShare* share = BattleShare::getInstance();
    EXPECT_EQ(share->getShareTarget(1), nullptr);
    EXPECT_EQ(share->getShareTarget(2), nullptr);
    engine::RefPtr<engine::Node> marker = engine::Node::create();
    share->setShareTarget(2, marker.get());
    // Sides 2 and 3 share one slot, so setting the same marker twice still leaves a single
    // reference to it, as the count after delInstance shows.
    share->setShareTarget(3, marker.get());
    EXPECT_EQ(share->getShareTarget(2), marker.get());
    EXPECT_EQ(share->getShareTarget(1), nullptr);
    EXPECT_EQ(share->getShareTarget(3), marker.get()); // every side but the avatars' reads the enemies' marker
    const unsigned held = marker->getReferenceCount();
    BattleShare::delInstance();
    EXPECT_EQ(marker->getReferenceCount(), held - 1);
    EXPECT_EQ(BattleShare::getInstance()->getShareTarget(2), nullptr);
}

} // namespace
