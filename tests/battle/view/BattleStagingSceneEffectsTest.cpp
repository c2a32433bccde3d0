// The small stagings of the battle screen and of the enemies' special
// actions: the pulse effect and the special-action banner, the energy ball,
// the event points, the player-wait strip and the stamps.

#include "battle/view/BattleStagingEnemySpAction.h"
#include "battle/view/BattleStagingEnergyBall.h"
#include "battle/view/BattleStagingGetEventPoint.h"
#include "battle/view/BattleStagingPlayerWait.h"
#include "battle/view/BattleStagingStamp.h"
#include "battle/view/ObjectPool.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"

#include "ui/KitTest.h"

#include "anim/AnimNode.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plays the small battle stagings on a test scene and checks their sections, images, visibility
// and whether they stay on their parent when done. Some come from an ObjectPool and others from
// create, and the tests add them to the scene before playing them. endSection skips through an
// animation without waiting for its length, while step is used where real time matters, as in the
// ball's flight and the strip's delay. The emitter singleton is deleted after each test, so
// listeners don't carry over to the next one.
class BattleStagingSceneEffectsTest : public kittest::KitTest {
protected:
    void TearDown() override
    {
        BattleRootEmitter::delInstance();
        KitTest::TearDown();
    }
    // Ends the section now, as its time would, then lets the next frame run.
    static void endSection(AnimBase* node)
    {
        // A frame runs first, so that a section requested just before is under way when it is
        // ended.
        step();
        node->getAnimNode()->endSectionNow();
        step();
    }
    // The sections the runtime was asked to play, in order.
    static std::vector<std::string> played(const anim::AnimNode* node)
    {
        std::vector<std::string> plays;
        // Keeps the records that begin with "play " and cuts off those five characters: "play
        // start loop" becomes "start loop". Records of other kinds are skipped.
        for (const std::string& record : node->getHistory())
            if (record.rfind("play ", 0) == 0)
                plays.push_back(record.substr(5));
        return plays;
    }
};

TEST_F(BattleStagingSceneEffectsTest, AStoppedPulseStaysHiddenOnItsRigAndStartsAgainFromItsBeginning)
{
    // A pool created with 0 still hands out an object. The RefPtr keeps the pool for the whole
    // test, while the pulse is in use.
    engine::RefPtr<ObjectPool<BattleStagingEnemyPulse>> pool = ObjectPool<BattleStagingEnemyPulse>::create(0);
    BattleStagingEnemyPulse* pulse = pool->getObject();
    ASSERT_NE(pulse, nullptr);
    scene->addChild(pulse);
    EXPECT_EQ(pulse->getUseCount(), 1);
    pulse->playStart();
    endSection(pulse);
    EXPECT_EQ(pulse->getCurrentSection(), "start") << "it loops";
    // Stopping hides the pulse and sets its remove flag but leaves it on its parent, so the same
    // object can be started again.
    pulse->playStop();
    step(40);
    EXPECT_FALSE(pulse->isVisible());
    EXPECT_TRUE(pulse->getRemoveFlg());
    EXPECT_EQ(pulse->getParent(), scene) << "paused, no section end takes it off";

    // With the history emptied, the list below holds the plays of the restart alone.
    pulse->getAnimNode()->clearHistory();
    pulse->playStart();
    EXPECT_TRUE(pulse->isVisible());
    EXPECT_FALSE(pulse->getRemoveFlg());
    step();
    // One fresh looping play is expected. Merely resuming the paused animation would leave this
    // list empty.
    EXPECT_EQ(played(pulse->getAnimNode()), (std::vector<std::string> { "start loop" }));
}

TEST_F(BattleStagingSceneEffectsTest, TheBannerPlaysItsRepeatTwiceHidesAndKeepsTheLastActionsImage)
{
    engine::RefPtr<ObjectPool<BattleStagingEnemySpAction>> pool = ObjectPool<BattleStagingEnemySpAction>::create(0);
    BattleStagingEnemySpAction* banner = pool->getObject();
    ASSERT_NE(banner, nullptr);
    scene->addChild(banner);
    EXPECT_FALSE(banner->isVisible());
    // The placeholder that is painted with the picture of the current action.
    const char* part = "EnemyAction_168x103_2.png";

    banner->playBurst();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->getAnimNode()->getPartImage(part), "Flash/Battle/EnemyAction/EnemyActionBurst.png");
    // The section is checked before it is ended, so the first pass sees the state right after
    // playBurst and the fourth ends "burst_end", which hides the banner.
    for (const char* section : { "burst_start", "burst_repeat", "burst_repeat", "burst_end" }) {
        EXPECT_EQ(banner->getCurrentSection(), section);
        endSection(banner);
    }
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(banner->getParent(), scene) << "it waits on the rig for the next special action";

    // A second play before the first ended restarts with the new action.
    banner->playStamp();
    // Moves the stamp action past its first section, so that the pulse cuts into a banner in
    // mid-play.
    endSection(banner);
    banner->playPulse();
    step();
    // The new action starts from its own first section; the rest of the stamp's sections are
    // dropped.
    EXPECT_EQ(banner->getCurrentSection(), "denpa_start");
    EXPECT_EQ(banner->getAnimNode()->getPartImage(part), "Flash/Battle/EnemyAction/EnemyActionPulse.png");
}

TEST_F(BattleStagingSceneEffectsTest, TheEnergyBallFliesToItsTargetLeavesTheSceneAndThenCallsBack)
{
    // Both rounds share the pool, so the second fetch happens after the first ball has been given
    // back.
    engine::RefPtr<ObjectPool<BattleStagingEnergyBall>> pool = ObjectPool<BattleStagingEnergyBall>::create(0);
    // The round without a callback checks that the ball still ends and returns to its pool when
    // there is nobody to tell.
    for (const bool withCallback : { true, false }) {
        BattleStagingEnergyBall* ball = pool->getObject();
        ASSERT_NE(ball, nullptr);
        ball->setPosition(300, 500);
        scene->addChild(ball, 199);
        int arrived = 0;
        engine::Node* parentAtArrival = nullptr;
        // The lambda is wrapped in Arrived because a lambda and nullptr have no common type for
        // the conditional; nullptr then converts to an empty callback. The captured locals outlive
        // the call, which comes within this round.
        ball->playStart(engine::Vec2(160, 80), withCallback ? BattleStagingEnergyBall::Arrived([&] {
            ++arrived;
            parentAtArrival = ball->getParent();
        })
                                                            : nullptr);
        EXPECT_TRUE(ball->isVisible());
        EXPECT_EQ(ball->getCurrentSection(), "start");
        endSection(ball);
        EXPECT_EQ(ball->getCurrentSection(), "repeat");
        // At 60 frames a second the flight takes 15 frames, so 20 leave a small margin.
        step(20); // the 0.25 s flight
        EXPECT_EQ(ball->getPosition(), engine::Vec2(160, 80));
        EXPECT_EQ(ball->getCurrentSection(), "end");
        // Reaching the target is not yet the arrival for the caller: the callback waits until the
        // "end" section is over.
        EXPECT_EQ(arrived, 0);
        endSection(ball);
        EXPECT_EQ(ball->getParent(), nullptr);
        EXPECT_TRUE(ball->isFree()) << "back in its pool";
        EXPECT_EQ(arrived, withCallback ? 1 : 0);
        if (withCallback) {
            EXPECT_TRUE(parentAtArrival == scene || parentAtArrival == nullptr);
        }
    }
}

TEST_F(BattleStagingSceneEffectsTest, EventPointsShowTheirDigitsAndPlayTheSectionsOfTheirDigitCount)
{
    struct Case {
        std::uint32_t point;
        std::vector<std::string> images; // sprite 1 to 5
        // The digit count as text, used as the suffix of the section names.
        const char* digits;
    };
    const std::string dot = "Dot.png";
    auto num = [](const char* digit) { return std::string("Num/BattleTension/BattleTension") + digit + ".png"; };
    // Sprite 1 takes the lowest digit, so 12345 reads 5, 4, 3, 2, 1 from sprite 1 to 5. A gain of
    // 123456 is above 99999 and is shown as five nines, with the five-digit sections.
    const Case cases[] = {
        { 7, { num("7"), dot, dot, dot, dot }, "1" },
        { 12345, { num("5"), num("4"), num("3"), num("2"), num("1") }, "5" },
        // Five sprites: a larger gain shows the most they can.
        { 123456, { num("9"), num("9"), num("9"), num("9"), num("9") }, "5" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        BattleStagingGetEventPoint* points = BattleStagingGetEventPoint::create();
        ASSERT_NE(points, nullptr);
        // The tag allows a lookup through the scene at the end, when the pointer itself may no
        // longer be valid.
        scene->addChild(points, 200, 101);
        EXPECT_FALSE(points->isVisible());
        points->start(c.point);
        EXPECT_TRUE(points->isVisible());
        anim::AnimNode* node = points->getAnimNode();
        for (std::size_t k = 0; k < c.images.size(); ++k) {
            // The first sprite has no number and the second starts at 2: k = 0 gives
            // "GetEventPoint_52x86.png", k = 1 gives "GetEventPoint_52x86_2.png".
            const std::string sprite = "GetEventPoint_52x86" + (k == 0 ? std::string() : "_" + std::to_string(k + 1)) + ".png";
            // An unused place is hidden and not painted with a picture, so its source is checked
            // here and not its image.
            if (c.images[k] == dot)
                EXPECT_EQ(node->getPartSource(sprite), anim::AnimNode::PartSource::Hidden) << sprite;
            else
                EXPECT_EQ(node->getPartImage(sprite), c.images[k]) << sprite;
        }
        const std::string n = c.digits;
        for (const std::string& section : { "eventpt_start_" + n, "eventpt_repeat_" + n, "eventpt_end_" + n }) {
            // The next section begins with a frame, so one must run before the name is read.
            step();
            EXPECT_EQ(node->getCurrentSection(), section);
            node->endSectionNow();
        }
        step();
        EXPECT_EQ(scene->getChildByTag(101), nullptr) << "removed after its end section";
    }

    BattleStagingGetEventPoint* none = BattleStagingGetEventPoint::create();
    scene->addChild(none);
    // A gain of zero starts nothing: the node stays hidden and has no current section even after
    // some frames.
    none->start(0);
    step(5);
    EXPECT_FALSE(none->isVisible());
    EXPECT_EQ(none->getAnimNode()->getCurrentSection(), "");
}

TEST_F(BattleStagingSceneEffectsTest, ThePlayerWaitShowsAfterASecondWithItsDotsCyclingAndStopsOnTheAppearance)
{
    BattleStagingPlayerWait* strip = BattleStagingPlayerWait::create();
    ASSERT_NE(strip, nullptr);
    scene->addChild(strip);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(strip->getContentSize().height, 52);
    const std::string text = "他のプレイヤーを待っています";

    strip->playStart();
    // One frame short of a second; the single step after it completes the 60 and shows the strip.
    step(59);
    EXPECT_FALSE(strip->isVisible());
    step(1);
    ASSERT_TRUE(strip->isVisible());
    // The strip appears with all three dots. Every 30 frames the text moves on through none, one
    // and two, so four changes lead back to the first text.
    std::vector<std::string> shown { strip->getLabel()->getString() };
    for (int change = 0; change < 4; ++change) {
        step(30);
        shown.push_back(strip->getLabel()->getString());
    }
    EXPECT_EQ(shown, (std::vector<std::string> { text + "...", text, text + ".", text + "..", text + "..." }));

    // The strip reacts inside the emit call, so no step is needed before the check.
    BattleRootEmitter::getInstance()->emitListener(BattleEventName::SubjectAppearEndAll, 32, 0);
    EXPECT_FALSE(strip->isVisible());

    // Stopped within the second, it never shows.
    BattleStagingPlayerWait* early = BattleStagingPlayerWait::create();
    scene->addChild(early);
    early->playStart();
    // Stops at half a second; the 90 frames that follow run well past the moment it would have
    // appeared.
    step(30);
    early->playStop();
    step(90);
    EXPECT_FALSE(early->isVisible());
}

TEST_F(BattleStagingSceneEffectsTest, AStampRepeatsItsLastSectionAndOnlyTheChangeMotionCountsAsAChange)
{
    engine::RefPtr<ObjectPool<BattleStagingStamp>> pool = ObjectPool<BattleStagingStamp>::create(0);
    BattleStagingStamp* stamp = pool->getObject();
    ASSERT_NE(stamp, nullptr);
    scene->addChild(stamp);
    EXPECT_FALSE(stamp->isVisible());

    stamp->playStamp();
    endSection(stamp);
    endSection(stamp);
    // By the second section end the stamp is in its repeat, and this motion leaves isPlayChange
    // false.
    EXPECT_EQ(stamp->getCurrentSection(), "repeat_ban");
    EXPECT_FALSE(stamp->isPlayChange());

    // Starts over the running repeat, with no playEnd in between.
    stamp->playChange();
    step();
    EXPECT_EQ(stamp->getCurrentSection(), "start_change");
    EXPECT_TRUE(stamp->isPlayChange());
    endSection(stamp);
    endSection(stamp);
    EXPECT_EQ(stamp->getCurrentSection(), "repeat_change");
    EXPECT_TRUE(stamp->isPlayChange());

    // The end also clears the change state, which the repeating section had kept true.
    stamp->playEnd();
    step(60);
    EXPECT_FALSE(stamp->isVisible());
    EXPECT_FALSE(stamp->isPlayChange());
    EXPECT_EQ(stamp->getParent(), scene) << "it waits hidden on the rig";
}

} // namespace
