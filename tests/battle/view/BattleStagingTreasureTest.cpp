// The treasure drop: the box of the reward's grade or the boss box, the
// flight to the counter and the return to its pool.

#include "battle/view/BattleStagingTreasure.h"

#include "battle/engine/BattleShare.h"
#include "battle/view/ObjectPool.h"

#include "ui/KitTest.h"

#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "data/Define.h"

#include "anim/AnimNode.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::uint8_t kN = 1, kR = 2, kSR = 3, kUR = 4, kUnknown = 9;

class BattleStagingTreasureTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        DefineUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_RARE_N", kN }, { "DEF_RARE_R", kR }, { "DEF_RARE_SR", kSR }, { "DEF_RARE_UR", kUR } });
        pool = ObjectPool<BattleStagingTreasure>::create(0);
        box = pool->getObject();
        ASSERT_NE(box, nullptr);
        scene->addChild(box);
    }
    void TearDown() override
    {
        box = nullptr;
        pool = nullptr;
        KitTest::TearDown();
        BattleShare::delInstance();
        DefineUtil::delInstance();
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
    }
    std::string lid() const { return box->getAnimNode()->getPartImage("Battle/ItemDrop/ItemDrop_118x142_2.png"); }
    int boxReplacements() const
    {
        int count = 0;
        for (const std::string& line : box->getAnimNode()->getHistory())
            count += line.rfind("replace ItemDrop_118x142_2.png", 0) == 0 ? 1 : 0;
        return count;
    }

    engine::RefPtr<ObjectPool<BattleStagingTreasure>> pool;
    BattleStagingTreasure* box = nullptr;
};

TEST_F(BattleStagingTreasureTest, ADropFliesToItsPointCallsBackAndIsFreeAgain)
{
    box->setPosition(40, 60);
    int ends = 0;
    box->playStart(kN, engine::Vec2(300, 500), [&ends] { ++ends; });
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(lid(), "Parts/General/TreasureOverNormalRarity.png");
    step(90);
    EXPECT_EQ(box->getPosition(), engine::Vec2(300, 500));
    step(60);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_TRUE(box->isFree());
}

TEST_F(BattleStagingTreasureTest, TheBoxChangesOnlyWithItsGradeAndANormalDropNeverShowsTheBossBox)
{
    box->getAnimNode()->clearHistory();
    box->playStart(kSR, engine::Vec2(), nullptr);
    box->playStart(kUR, engine::Vec2(), nullptr); // the same grade
    EXPECT_EQ(boxReplacements(), 1);
    EXPECT_EQ(lid(), "Parts/General/TreasureOverHighRarity.png");
    box->playStart(kR, engine::Vec2(), nullptr);
    EXPECT_EQ(lid(), "Parts/General/TreasureOverMiddleRarity.png");

    box->playRareStart(engine::Vec2(), nullptr);
    EXPECT_EQ(lid(), "Parts/General/TreasureOverBoss.png");
    // A rarity of no grade after the boss box gets a normal box (the high
    // one), not the boss box left from before.
    box->playStart(kUnknown, engine::Vec2(), nullptr);
    EXPECT_EQ(lid(), "Parts/General/TreasureOverHighRarity.png");
    box->playRareStart(engine::Vec2(), nullptr);
    box->playStart(kR, engine::Vec2(), nullptr);
    EXPECT_EQ(lid(), "Parts/General/TreasureOverMiddleRarity.png");
}

// The battle scene's drop: a box of the battle's pool on the scene, and
// without a pool the end still comes, a frame later.
TEST_F(BattleStagingTreasureTest, TheSceneDropsABoxOfThePoolAndWithoutOneStillHearsTheEnd)
{
    engine::RefPtr<engine::Node> field = engine::Node::create();
    scene->addChild(field.get());
    BattleShare::getInstance()->init(UseShareEffectMap {}, UseShareEffectMap { { ShareEffect::Treasure, 1 } });
    int ends = 0;
    BattleStagingTreasure::playOn(*field, kN, true, engine::Vec2(40, 60), engine::Vec2(300, 500), [&ends] { ++ends; });
    ASSERT_EQ(field->getChildrenCount(), 1u);
    auto* dropped = dynamic_cast<BattleStagingTreasure*>(field->getChildren()[0]);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->getLocalZOrder(), 199);
    EXPECT_EQ(dropped->getPosition(), engine::Vec2(40, 60));
    EXPECT_EQ(dropped->getAnimNode()->getPartImage("Battle/ItemDrop/ItemDrop_118x142_2.png"),
        "Parts/General/TreasureOverBoss.png");
    step(150);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(dropped->getParent(), nullptr);

    BattleShare::delInstance();
    BattleStagingTreasure::playOn(*field, kN, false, engine::Vec2(), engine::Vec2(), [&ends] { ++ends; });
    BattleStagingTreasure::playOn(*field, kN, false, engine::Vec2(), engine::Vec2(), nullptr);
    EXPECT_EQ(ends, 1); // not inside the event that asked for it
    step();
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(field->getChildrenCount(), 0u);
}

} // namespace
