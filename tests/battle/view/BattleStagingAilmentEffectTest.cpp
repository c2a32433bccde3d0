// The ailment mark and the burst aura.

#include "battle/view/BattleStagingAilmentEffect.h"

#include "ui/KitTest.h"

#include "data/DefineBattle.h"

#include "anim/AnimNode.h"

#include <gtest/gtest.h>

namespace {

// Plays the ailment mark and the burst aura on the kit scene and reads back their visibility,
// section and frame. The mark needs the four ailment codes, so SetUp puts 32 to 35 into the shared
// DefineBattleUtil instance. TearDown takes the scene side down first and deletes that instance
// last, so the next test starts without these codes.
class BattleStagingAilmentEffectTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        DefineBattleUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_BATTLE_AILMENT_POISON", 32 }, { "DEF_BATTLE_AILMENT_PARAILYSIS", 33 },
                { "DEF_BATTLE_AILMENT_DARKNESS", 34 }, { "DEF_BATTLE_AILMENT_SLOW", 35 } });
    }
    void TearDown() override
    {
        KitTest::TearDown();
        DefineBattleUtil::delInstance();
    }
};

TEST_F(BattleStagingAilmentEffectTest, EachAilmentLoopsItsMotionAndAnotherKindHidesTheMark)
{
    BattleStagingAilmentEffect* mark = BattleStagingAilmentEffect::create(1.0f);
    ASSERT_NE(mark, nullptr);
    scene->addChild(mark);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(mark->getAnimNode()->getPartImage("State_143x128_3.png"), "Flash/Battle/Effect/State/6.png");

    const std::pair<std::uint8_t, const char*> cases[] = { { 32, "poison_repeat" }, { 33, "paralysis_repeat" },
        { 34, "darkness_repeat" }, { 35, "slow_repeat" } };
    // One mark goes through all four kinds without being stopped between them, so each call must
    // also replace the loop before it. The list ends with 35, which is why the slow loop is the
    // one still running when kind 36 is tried.
    for (const auto& [kind, motion] : cases) {
        mark->playMotionAilment(kind);
        step(2);
        EXPECT_TRUE(mark->isVisible()) << motion;
        EXPECT_EQ(mark->getCurrentSection(), motion);
        EXPECT_TRUE(mark->getAnimNode()->isLooping()) << motion;
    }
    mark->playMotionAilment(36); // plays nothing: the slow loop goes on
    EXPECT_EQ(mark->getCurrentSection(), "slow_repeat");
    mark->pauseMotion(); // what the subject layer does for another kind
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(mark->getCurrentSection(), "");
}

TEST_F(BattleStagingAilmentEffectTest, TheAuraPlaysOnceAndRestartsFromItsBeginning)
{
    BattleStagingAura* aura = BattleStagingAura::create(1.0f);
    ASSERT_NE(aura, nullptr);
    scene->addChild(aura);
    EXPECT_FALSE(aura->isVisible());
    EXPECT_EQ(aura->getAnimNode()->getPartImage("Aura_400x364_4.png"), "Flash/General/Effect/Aura/4.png");
    aura->playStart();
    step(20);
    const int frame = aura->getAnimNode()->getCurrentFrame();
    // Being past frame 5 gives the comparison after the restart some meaning: two frames into a
    // fresh run must lie below this number.
    EXPECT_GT(frame, 5);
    aura->playStart();
    step(2);
    EXPECT_LT(aura->getAnimNode()->getCurrentFrame(), frame);
    EXPECT_TRUE(aura->isVisible());
    // Nothing stops the aura here; it has to hide itself when its single run is over.
    step(70);
    EXPECT_FALSE(aura->isVisible());
    EXPECT_FALSE(aura->getAnimNode()->isPlaying());
}

} // namespace
