/*
 * Tests the tag skill's widgets: a gauge that turns a tap into an input event, a bar for the
 * group's HP, and a cut-in that ends by telling its hit. The views follow events on the group or
 * the model, which the tests send themselves. A tap goes through only when the gauge is armed and
 * unlocked and the battle accepts it, and firing disarms the gauge until a further event. The
 * cut-in runs over many frames, so its tests move clock and scene together with advance().
 */
#include "guardian_battle/view/GuardianBattleViewTestEnv.h"

#include "guardian_battle/staging/GuardianBattleTagSkillAnim.h"
#include "guardian_battle/staging/GuardianBattleTagSkillGage.h"
#include "guardian_battle/view/GuardianBattleTagHpView.h"
#include "guardian_battle/view/GuardianBattleTagSkillGageView.h"
#include "guardian_battle/view/GuardianBattleTagSkillView.h"

#include "battle/view/BattleStagingSummonEffect.h"
#include "ui/AnimBase.h"

#include "engine/ClippingNode.h"
#include "engine/Sprite.h"

#include "guardian_battle/engine/GuardianBattleEvent.h"

namespace {

class GuardianBattleTagGaugeTest : public gbviewtest::GuardianBattleViewTest {
protected:
    void SetUp() override
    {
        GuardianBattleViewTest::SetUp();
        startBattle();
        gauge = GuardianBattleTagSkillGageView::create(1, group(1));
        ASSERT_TRUE(gauge);
        gauge->setPosition(160, 100);
        scene->addChild(gauge);
        taps = std::make_unique<gbtest::EventLog>(gauge, std::vector<std::string> { GuardianBattleTagSkillGageView::kInputTagSkill });
        fill();
    }
    void TearDown() override
    {
        taps.reset();
        GuardianBattleViewTest::TearDown();
    }
    // A full gauge that entry 1 may press.
    void fill()
    {
        // The points go in before the event, so a listener that reads the group on kTagPtSet finds
        // them full. The asserts pin down what a tap needs, so a test that expects no event cannot
        // pass just because the group was not ready.
        group(1)->setTagPt(GuardianBattleGroup::kTagPtMax);
        group(1)->emitListener(GuardianBattleEvent::kTagPtSet);
        ASSERT_EQ(group(1)->getTagPtPar(), 100);
        ASSERT_TRUE(group(1)->getEnableTagSkill(1));
        ASSERT_TRUE(group(1)->getEnableInput());
    }
    std::size_t fired() const { return taps->count(GuardianBattleTagSkillGageView::kInputTagSkill); }

    GuardianBattleTagSkillGageView* gauge = nullptr;
    std::unique_ptr<gbtest::EventLog> taps;
};

TEST_F(GuardianBattleTagGaugeTest, TwoQuickTapsFireOnceAndTheNextGaugeEventArmsItAgain)
{
    EXPECT_EQ(gauge->getGage()->getShownPercent(), 100);
    // No event comes between these two taps, so the second finds the gauge disarmed by the first.
    // Below, one arming event precedes each further tap, and the count climbs 1, 2, 3.
    tap(centreOf(gauge));
    tap(centreOf(gauge));
    EXPECT_EQ(fired(), 1u);
    EXPECT_FALSE(gauge->getArmed());
    group(1)->emitListener(GuardianBattleEvent::kTagFlgSet, VariantMap { { "flg", 2 } });
    EXPECT_TRUE(gauge->getGage()->getHalfFlg()) << "one member pressed, the partner not yet";
    tap(centreOf(gauge));
    EXPECT_EQ(fired(), 2u);
    model()->emitListener(GuardianBattleEvent::kTagEnabledReset);
    tap(centreOf(gauge));
    EXPECT_EQ(fired(), 3u);
    // The test leaves the points alone here: the reset event itself brings the shown percent to 0,
    // and the emptied gauge still counts as armed.
    group(1)->emitListener(GuardianBattleEvent::kTagFlgReset);
    EXPECT_EQ(gauge->getGage()->getShownPercent(), 0);
    EXPECT_TRUE(gauge->getArmed());
}

TEST_F(GuardianBattleTagGaugeTest, ATapThatTheBattleRefusesDoesNothingAndLeavesTheGaugeArmed)
{
    const std::vector<std::pair<std::string, std::function<void(bool)>>> refusals {
        { "stop flag 1", [this](bool on) { model()->setStopFlg(on ? GuardianBattleMainModel::kStopTagSkill : GuardianBattleMainModel::kStopNone, false); } },
        { "input refused", [this](bool on) { group(1)->setEnableInput(!on); } },
    };
    for (const auto& [name, refuse] : refusals) {
        refuse(true);
        tap(centreOf(gauge));
        EXPECT_EQ(fired(), 0u) << name;
        // A refused tap must not use up the armed state, or the gauge would stay dead after the
        // refusal ends until some other event came.
        EXPECT_TRUE(gauge->getArmed()) << name;
        refuse(false);
    }
    model()->setStopFlg(GuardianBattleMainModel::kStopInput, false);
    tap(centreOf(gauge));
    EXPECT_EQ(fired(), 1u) << "the input stop lets a tag tap through";
}

TEST_F(GuardianBattleTagGaugeTest, AFingerThatSlidesOffBeforeLiftingFiresNothing)
{
    const engine::Vec2 centre = centreOf(gauge);
    touchBegan(1, centre);
    // A whole width from the centre is half a width past the edge: 80 against 40 for a width of
    // 80. The lift is back on the centre, so it is the leaving that spoils the touch, not the
    // place of the lift.
    touchMoved(1, centre + engine::Vec2(gauge->getContentSize().width, 0));
    touchEnded(1, centre);
    step();
    EXPECT_EQ(fired(), 0u);
    tap(centre);
    EXPECT_EQ(fired(), 1u);
}

TEST_F(GuardianBattleTagGaugeTest, ALockedGaugeStaysSilentWhateverArmsItUntilItIsUnlocked)
{
    gauge->setLock(true);
    EXPECT_FALSE(gauge->getArmed());
    ASSERT_TRUE(gauge->getGage()->getChildByName(GuardianBattleTagSkillGageView::kLockImgName));
    const std::vector<std::function<void()>> arming {
        [this] { group(1)->emitListener(GuardianBattleEvent::kTagFlgSet, VariantMap { { "flg", 1 } }); },
        [this] { group(1)->emitListener(GuardianBattleEvent::kTagFlgReset); },
        [this] { model()->emitListener(GuardianBattleEvent::kTagEnabledReset); },
        [this] {
            group(1)->setTagPt(0);
            group(1)->emitListener(GuardianBattleEvent::kTagPtSet);
        },
    };
    for (const auto& arm : arming) {
        arm();
        // Being armed and being locked are separate states. Some of the events empty the gauge, so
        // it is filled again before each tap; with the gauge full and armed, the lock is what has
        // to stop the tap.
        fill();
        EXPECT_TRUE(gauge->getArmed());
        tap(centreOf(gauge));
    }
    EXPECT_EQ(fired(), 0u);
    gauge->setLock(false);
    EXPECT_FALSE(gauge->getGage()->getChildByName(GuardianBattleTagSkillGageView::kLockImgName)->isVisible());
    tap(centreOf(gauge));
    EXPECT_EQ(fired(), 1u);
}

TEST_F(GuardianBattleTagGaugeTest, AWaitingSignNeedsAFullGauge)
{
    group(1)->setTagPt(0);
    group(1)->emitListener(GuardianBattleEvent::kTagPtSet);
    // The same flag value turns the half sign on over a full gauge in the first test; with 0
    // points it must stay off.
    group(1)->emitListener(GuardianBattleEvent::kTagFlgSet, VariantMap { { "flg", 2 } });
    EXPECT_FALSE(gauge->getGage()->getHalfFlg());
}

} // namespace

namespace {

class GuardianBattleTagGroupViewsTest : public gbviewtest::GuardianBattleViewTest {
protected:
    void SetUp() override
    {
        GuardianBattleViewTest::SetUp();
        startBattle();
    }
};

TEST_F(GuardianBattleTagGroupViewsTest, TheGroupBarEmptiesFromTheLeftToASliverAndIsGoneAtZero)
{
    GuarduanBattleTagHpView* bar = GuarduanBattleTagHpView::create(group(2));
    ASSERT_TRUE(bar);
    scene->addChild(bar);
    const float width = bar->getBar()->getContentSize().width;
    EXPECT_EQ(bar->getPer(), 100);
    EXPECT_FLOAT_EQ(bar->getClipping()->getPositionX(), width / 2);
    EXPECT_TRUE(bar->getBar()->isVisible());
    character(3)->setHp(50, 0);
    group(2)->emitListener(GuardianBattleEvent::kTagHpSet);
    EXPECT_EQ(bar->getPer(), 75);
    // The clipping window slides right and the bar inside it left by the same amount, so the
    // picture stands still while its left part is cut away. With a width of 104 and a sliver of 4,
    // 75 percent gives 100 * 0.25 = 25. The full travel stops a sliver short of the width, so at 0
    // percent the bar has to be hidden as well.
    const float slide = (width - GuarduanBattleTagHpView::kSliver) * 0.25f;
    EXPECT_FLOAT_EQ(bar->getClipping()->getPositionX(), width / 2 + slide);
    EXPECT_FLOAT_EQ(bar->getBar()->getPositionX(), -slide);
    character(3)->setHp(0, 0);
    character(4)->setHp(0, 0);
    group(2)->emitListener(GuardianBattleEvent::kTagHpSet);
    EXPECT_EQ(bar->getPer(), 0);
    EXPECT_FALSE(bar->getBar()->isVisible());
}

TEST_F(GuardianBattleTagGroupViewsTest, ACutInPlaysOnceAtATimeAndTellsItsHitBesideTheCentre)
{
    GuardianBattleTagSkillView* left = GuardianBattleTagSkillView::create(group(1), true);
    GuardianBattleTagSkillView* right = GuardianBattleTagSkillView::create(group(2), false);
    ASSERT_TRUE(left && right);
    for (GuardianBattleTagSkillView* view : { left, right }) {
        view->setContentSize(engine::Size(320, 568));
        scene->addChild(view);
    }
    gbtest::EventLog hits(left, { GuardianBattleTagSkillView::kHitTagSkill });
    group(1)->emitListener(GuardianBattleEvent::kRunTagSkill);
    ASSERT_TRUE(left->getPlaying());
    GuardianBattleTagSkillAnim* cutIn = left->getCutIn();
    ASSERT_TRUE(cutIn) << "the cut-in of the group's first two guardians";
    group(1)->emitListener(GuardianBattleEvent::kRunTagSkill);
    EXPECT_EQ(left->getCutIn(), cutIn) << "no second cut-in while one plays";
    // Each step is six frames, short enough to stop while the burst is still on screen. A step of
    // a second could run past it and find getHitEffect() already empty.
    while (left->getPlaying())
        advance(0.1f);
    ASSERT_TRUE(left->getHitEffect());
    EXPECT_TRUE(dynamic_cast<BattleStagingSummonEffectAll*>(left->getHitEffect())) << "the burst over all";
    // The burst sits 40 to the right of the centre (160, 284) and 80 above it, at (200, 364); the
    // other group's is mirrored to (120, 364).
    EXPECT_EQ(left->getHitEffect()->getPosition(), engine::Vec2(160 + 40, 284 + 80));
    advance(1.0f);
    EXPECT_EQ(hits.count(GuardianBattleTagSkillView::kHitTagSkill), 1u);
    EXPECT_FALSE(left->getHitEffect());

    group(2)->emitListener(GuardianBattleEvent::kRunTagSkill);
    while (right->getPlaying())
        advance(0.1f);
    ASSERT_TRUE(right->getHitEffect());
    EXPECT_EQ(right->getHitEffect()->getPosition(), engine::Vec2(160 - 40, 284 + 80));
}

TEST_F(GuardianBattleTagGroupViewsTest, AHitBurstThatCannotBeLoadedStillTellsTheHitOnce)
{
    GuardianBattleTagSkillView* view = GuardianBattleTagSkillView::create(group(1), true);
    ASSERT_TRUE(view);
    view->setContentSize(engine::Size(320, 568));
    scene->addChild(view);
    gbtest::EventLog hits(view, { GuardianBattleTagSkillView::kHitTagSkill });
    group(1)->emitListener(GuardianBattleEvent::kRunTagSkill);
    ASSERT_TRUE(view->getCutIn());
    // The burst's animation is no longer found once the cut-in is built.
    files()->setSearchPaths({ kittest::fixturesDir() });
    files()->purgeCachedEntries();
    // Each round is 0.1 second, so the cap is 600 * 0.1 = 60 seconds; a cut-in that never ends
    // fails the assert below instead of hanging the run.
    for (int frame = 0; frame < 600 && view->getPlaying(); ++frame)
        advance(0.1f);
    ASSERT_FALSE(view->getPlaying());
    EXPECT_FALSE(view->getHitEffect());
    EXPECT_EQ(hits.count(GuardianBattleTagSkillView::kHitTagSkill), 1u) << "the battle waits for it";
    // The hit was already told when the cut-in ended, with no burst to wait for. This extra second
    // shows that it is not told again.
    advance(1.0f);
    EXPECT_EQ(hits.count(GuardianBattleTagSkillView::kHitTagSkill), 1u);
}

} // namespace
