// The guardians' effects by key and the battle's banner, on the package's
// animations and the director's frames.

#include "guardian_battle/staging/GuardianBattleDirectionAnim.h"
#include "guardian_battle/staging/GuardianBattleEffectAnimOperation.h"
#include "guardian_battle/staging/LvUpAnim.h"

#include "ui/KitTest.h"

#include "battle/view/BattleStagingEffectHit.h"
#include "battle/view/BattleStagingSummonEffect.h"

#include "core/SoundManager.h"

#include "anim/AnimNode.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

// Holds effects and banners by RefPtr while the scene plays them, so that a node can still be
// asked for its parent after it has taken itself off.
class GuardianBattleEffectTest : public kittest::KitTest {
protected:
    void TearDown() override
    {
        KitTest::TearDown();
        // The sound manager is a singleton, deleted here so that its state does not reach the next
        // test.
        SoundManager::delInstance();
    }
    // Frames until the node has left its parent, at most `limit`.
    static int framesUntilGone(engine::Node* node, int limit = 600)
    {
        // A missing parent is the sign of removal. A result equal to the limit means the node was
        // still there, which is why callers compare with less than 600.
        int frames = 0;
        while (node->getParent() && frames < limit) {
            step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(GuardianBattleEffectTest, eachKeyMakesItsEffectAlreadyPlayingAndOthersNone)
{
    using Check = std::function<bool(AnimBase*)>;
    // One key, the kind with the attribute, and the check that recognises the effect made for it:
    // by class where it has its own, by animation file for status down.
    struct Case {
        std::uint8_t kind;
        std::uint8_t attrId;
        const char* what;
        Check is;
    };
    // The two rows of kind 1 differ in the attribute alone: 3 is kept as it is, while 0 must come
    // out as kNoAttr.
    const Case cases[] = {
        { 1, 3, "attribute hit of the attribute",
            [](AnimBase* e) {
                auto* hit = dynamic_cast<GuardianBattleStagingEffectAttrHit*>(e);
                return hit && hit->getAttr() == 3;
            } },
        { 1, 0, "attribute hit without attribute",
            [](AnimBase* e) {
                auto* hit = dynamic_cast<GuardianBattleStagingEffectAttrHit*>(e);
                return hit && hit->getAttr() == BattleStagingEffectAttrBase::kNoAttr;
            } },
        { 2, 4, "recovery", [](AnimBase* e) { return dynamic_cast<GuardianBattleStagingEffectRecover*>(e) != nullptr; } },
        { 3, 0, "the burst over all", [](AnimBase* e) { return dynamic_cast<BattleStagingSummonEffectAll*>(e) != nullptr; } },
        { 4, 0, "status down",
            [](AnimBase* e) { return e->getFilePath() == GuardianBattleEffectAnimOperation::kStatusDownFile; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RefPtr<AnimBase> effect = GuardianBattleEffectAnimOperation::makeEffect(c.kind, c.attrId);
        ASSERT_TRUE(effect);
        EXPECT_TRUE(c.is(effect.get()));
        EXPECT_TRUE(effect->isVisible());
        scene->addChild(effect.get());
        // One frame is enough to show the start section, although the test never calls a play
        // method on the effect.
        step();
        EXPECT_EQ(effect->getCurrentSection(), "start") << "playing without being asked";
        EXPECT_TRUE(effect->getAnimNode()->isPlaying());
        EXPECT_LT(framesUntilGone(effect.get()), 600) << "leaves the scene at its end";
    }
    // 0 and 5 are the neighbours of the valid kinds 1 to 4, and 255 is the largest value the
    // parameter's type can hold. Each must give a null effect.
    for (const int kind : { 0, 5, 255 })
        EXPECT_FALSE(GuardianBattleEffectAnimOperation::makeEffect(static_cast<std::uint8_t>(kind), 1)) << kind;
}

TEST_F(GuardianBattleEffectTest, theBannerPlaysEachSectionForItsLengthAndCallsBackOnce)
{
    for (const char* section : { GuardianBattleDirectionAnim::kStart, GuardianBattleDirectionAnim::kTimeUp,
             GuardianBattleDirectionAnim::kWin, GuardianBattleDirectionAnim::kDraw, GuardianBattleDirectionAnim::kGameOver }) {
        SCOPED_TRACE(section);
        // A new banner for each section, because the end callback has the previous one removed
        // from the scene.
        engine::RefPtr<GuardianBattleDirectionAnim> banner = GuardianBattleDirectionAnim::create(2, 0, nullptr);
        ASSERT_TRUE(banner);
        scene->addChild(banner.get());
        const int frames = banner->getMotionFrame(section);
        ASSERT_GT(frames, 0);
        // Counts callbacks rather than setting a flag, so a second call would show as 2.
        int ends = 0;
        banner->playMotion(section, AnimBase::Once, AnimBase::AnimCallback(), [&](engine::Node*, std::string label) {
            ++ends;
            EXPECT_EQ(label, section);
            banner->setRemoveFlg(true);
        });
        // A section of n frames at 30 frames a second, on frames of 1/60 s,
        // after the one frame every motion waits.
        const int updates = frames * 2 + 1;
        for (int i = 0; i < updates - 1; ++i)
            step();
        EXPECT_EQ(ends, 0) << "not before its time";
        step();
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(banner->getParent()) << "the end's remove flag takes it off";
        // Half a second more, in which a repeated callback would raise the count.
        step(30);
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(GuardianBattleEffectTest, theLevelUpBannersTwoMotionsEachPlayTheirRiseThenRest)
{
    // A combined motion and the two sections it must run through in order: the rise first, then
    // the rest.
    struct Case {
        const char* motion;
        const char* rise;
        const char* rest;
    };
    for (const Case c : { Case { LvUpAnim::kComboLvUp, LvUpAnim::kLvUp, LvUpAnim::kLvUpStop },
             Case { LvUpAnim::kComboGradeUp, LvUpAnim::kGradeUp, LvUpAnim::kGradeUpStop } }) {
        SCOPED_TRACE(c.motion);
        engine::RefPtr<LvUpAnim> banner = LvUpAnim::create(2);
        ASSERT_TRUE(banner);
        scene->addChild(banner.get());
        banner->playMotion(c.motion, AnimBase::Once, AnimBase::AnimCallback());
        // The first frame is the one every motion waits and the second is inside the rise, so the
        // rise is the current section by now.
        step(2);
        EXPECT_EQ(banner->getCurrentSection(), c.rise);
        // Together with the two steps above this makes 2n + 2 updates for a rise of n frames, one
        // more than the 2n + 1 it lasts. The rest section must therefore have taken over.
        step(banner->getMotionFrame(c.rise) * 2);
        EXPECT_EQ(banner->getCurrentSection(), c.rest);
        // The motion is not run to its end here, so the banner is taken off by hand before the
        // next case adds its own.
        banner->removeFromParent();
    }
}

} // namespace
