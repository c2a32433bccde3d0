// The summon hits: the damage moments and the end they report on the bus.

#include "battle/view/BattleStagingSummonEffect.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleShare.h"

#include "ui/KitTest.h"
#include "BattleRigTestEnv.h"
#include "SubjectLayerTestKit.h"

#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace subjectlayertest;
namespace event = BattleEventName;

class BattleStagingSummonEffectTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The summoner's own channel, the avatars' and the section controller's.
        bus.listen(32, kId, { event::AvatarSummonEnd });
        bus.listen(32, 0, { event::AvatarSummonDamage });
        bus.listen(4, 0, { event::AvatarSummonEnd });
        BattleShare::getInstance()->init({ { ShareEffect::SummonSingle, 1 }, { ShareEffect::SummonAll, 1 } }, {});
    }
    void TearDown() override
    {
        bus = battlerig::BusLog();
        summoner = nullptr;
        BattleShare::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        BattleRootEmitter::delInstance();
        KitTest::TearDown();
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
    }
    template <typename Effect> Effect* fetch(ShareEffect kind)
    {
        auto* pool = BattleShare::getInstance()->getPool<Effect>(kind);
        Effect* effect = pool != nullptr ? pool->getObject() : nullptr;
        if (effect != nullptr)
            scene->addChild(effect);
        return effect;
    }

    battlerig::BusLog bus;
    engine::RefPtr<TestSubject> summoner { TestSubject::create(1) };
};

TEST_F(BattleStagingSummonEffectTest, ASingleTargetEffectReportsSixDamagesAndThenTheEnd)
{
    auto* effect = fetch<BattleStagingSummonEffectSingle>(ShareEffect::SummonSingle);
    ASSERT_NE(effect, nullptr);
    effect->playStart(summoner.get());
    step(120);
    const std::vector<std::string> damage(6, "AvatarSummonDamage@32/0");
    std::vector<std::string> expected = damage;
    expected.push_back("AvatarSummonEnd@32/7"); // the summoner's own listeners first
    expected.push_back("AvatarSummonEnd@4/0");
    EXPECT_EQ(bus.names(), expected);
    EXPECT_EQ(bus.values("AvatarSummonDamage@32/0", "subject_id"), std::vector<std::string>(6, "7"));
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_TRUE(effect->isFree());
    EXPECT_EQ(effect->getSummonSubject(), nullptr);
}

// The enemy's rig that carries a summon hit may be removed before the hit's
// last burst: what the effect had left to report still comes, on the next
// frame, so the hits land and the summoner acts again.
TEST_F(BattleStagingSummonEffectTest, AnEffectTakenOffBeforeItsEndStillReportsTheRestAndTheEnd)
{
    engine::Node* rig = engine::Node::create();
    scene->addChild(rig);
    auto* single = BattleShare::getInstance()->getPool<BattleStagingSummonEffectSingle>(ShareEffect::SummonSingle)
                       ->getObject();
    ASSERT_NE(single, nullptr);
    rig->addChild(single);
    single->playStart(summoner.get());
    for (int frame = 0; frame < 120 && bus.heard.size() < 2; ++frame)
        step();
    ASSERT_EQ(bus.names(), std::vector<std::string>(2, "AvatarSummonDamage@32/0"));
    rig->removeFromParent();
    EXPECT_EQ(bus.heard.size(), 2u) << "not inside the removal";
    EXPECT_EQ(single->getSummonSubject(), nullptr);
    step();
    std::vector<std::string> expected(6, "AvatarSummonDamage@32/0");
    expected.push_back("AvatarSummonEnd@32/7");
    expected.push_back("AvatarSummonEnd@4/0");
    EXPECT_EQ(bus.names(), expected);
    step(120);
    EXPECT_EQ(bus.names(), expected) << "once";

    // The all-target explosion, taken off before its one damage moment.
    bus.heard.clear();
    auto* all = fetch<BattleStagingSummonEffectAll>(ShareEffect::SummonAll);
    ASSERT_NE(all, nullptr);
    all->playStart(summoner.get());
    step(2);
    all->removeFromParent();
    step();
    EXPECT_EQ(bus.names(),
        (std::vector<std::string> { "AvatarSummonDamage@32/0", "AvatarSummonEnd@32/7", "AvatarSummonEnd@4/0" }));
    EXPECT_TRUE(all->isFree());
}

TEST_F(BattleStagingSummonEffectTest, AnAllTargetEffectReportsOneDamageAndTheEndTogether)
{
    auto* effect = fetch<BattleStagingSummonEffectAll>(ShareEffect::SummonAll);
    ASSERT_NE(effect, nullptr);
    effect->playStart(summoner.get());
    step(10);
    EXPECT_TRUE(bus.heard.empty()); // nothing before the end of "start"
    step(60);
    EXPECT_EQ(bus.names(),
        (std::vector<std::string> { "AvatarSummonDamage@32/0", "AvatarSummonEnd@32/7", "AvatarSummonEnd@4/0" }));
    EXPECT_TRUE(effect->isFree());
}

TEST_F(BattleStagingSummonEffectTest, WithoutASubjectTheEffectsPlayAndSendNothing)
{
    auto* single = fetch<BattleStagingSummonEffectSingle>(ShareEffect::SummonSingle);
    auto* all = fetch<BattleStagingSummonEffectAll>(ShareEffect::SummonAll);
    single->playStart();
    all->playStart();
    EXPECT_TRUE(single->isVisible());
    EXPECT_TRUE(all->isVisible());
    step(120);
    EXPECT_TRUE(bus.heard.empty());
    EXPECT_EQ(single->getParent(), nullptr);
    EXPECT_EQ(all->getParent(), nullptr);

    // The guardian battle makes its own, outside the pools.
    engine::RefPtr<BattleStagingSummonEffectAll> own = BattleStagingSummonEffectAll::create();
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->isVisible());
}

// The battle scene's all-target hit: from the pool onto the scene, and
// without a pool the same reports a frame later, so the summoner acts again.
TEST_F(BattleStagingSummonEffectTest, TheSceneTakesTheAllTargetEffectFromThePoolAndWithoutOneStillHearsTheEnd)
{
    const std::vector<std::string> reports { "AvatarSummonDamage@32/0", "AvatarSummonEnd@32/7", "AvatarSummonEnd@4/0" };
    BattleStagingSummonEffectAll::playOn(*scene, summoner.get(), engine::Vec2(200, 300));
    BattleStagingSummonEffectAll* shown = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* effect = dynamic_cast<BattleStagingSummonEffectAll*>(child))
            shown = effect;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getLocalZOrder(), 21);
    EXPECT_EQ(shown->getPosition(), engine::Vec2(200, 300));
    EXPECT_EQ(shown->getSummonSubject(), summoner.get());
    step(70);
    EXPECT_EQ(bus.names(), reports);

    bus.heard.clear();
    BattleShare::getInstance()->init(UseShareEffectMap {}, UseShareEffectMap {});
    BattleStagingSummonEffectAll::playOn(*scene, summoner.get(), engine::Vec2(200, 300));
    BattleStagingSummonEffectAll::playOn(*scene, nullptr, engine::Vec2(200, 300));
    EXPECT_TRUE(bus.heard.empty()); // not inside the event that asked for it
    step();
    EXPECT_EQ(bus.names(), reports);
    step(5);
    EXPECT_EQ(bus.names().size(), reports.size());
}

} // namespace
