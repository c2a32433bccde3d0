// The rig base: runs to a target and home, the callers waiting for home,
// the tap, the anchor points and the guard marks.

#include "battle/view/BattleSubjectAnim.h"

#include "battle/engine/BattleShare.h"
#include "battle/view/BattleStagingDefence.h"

#include "BattleRigTestEnv.h"

#include "ui/TouchNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace battlerig;

// Records the motions and flips the base asks for.
class TestRig final : public BattleSubjectAnim {
public:
    // The private constructor leaves create as the one way to make a rig, so a rig that did not
    // pass init is not handed to a test as ready. The result is autoreleased: a test that wants to
    // keep it holds it in a RefPtr or hangs it under a parent.
    static TestRig* create(BattleSubject* subject)
    {
        auto* rig = new TestRig();
        return engine::autoreleaseIfInitialised(rig, rig->init(subject));
    }
    void playBattleMotionRun() override { log.push_back("run"); }
    void playBattleMotionWait() override { log.push_back("wait"); }
    void setFlipUsual() override { log.push_back("usual"); }
    void setFlipRight() override { log.push_back("right"); }
    void setFlipLeft() override { log.push_back("left"); }
    // The overrides above write here and do not call the base, so the list holds the base's
    // requests in the order it made them and no real animation plays. Positions still come from
    // the base's own moves.
    std::vector<std::string> log;

private:
    TestRig() = default;
};

class BattleSubjectAnimTest : public kittest::KitTest {
protected:
    // The rig starts at home: its position and its neutral point are both (40, 100). Its size of
    // 100 by 200 is what the anchor point numbers further down are worked out from.
    void SetUp() override
    {
        KitTest::SetUp();
        avatar = BattleAvatar::create(5, false);
        rig = TestRig::create(avatar.get());
        rig->setContentSize(engine::Size(100, 200));
        rig->setPosition(40, 100);
        rig->setNeutralPos(engine::Vec2(40, 100));
        engine::Node* layer = engine::Node::create();
        scene->addChild(layer);
        layer->addChild(rig.get());
        // The moves advance in the rig's own update, so without this step() would not carry it
        // anywhere.
        rig->scheduleUpdate();
    }
    void TearDown() override
    {
        // The staging hooks are static and outlive a test, while the lambdas of the guard mark
        // test capture its locals by reference. They are dropped here so that no later rig calls
        // into a finished test.
        BattleSubjectAnim::setDefenceStaging(nullptr, nullptr);
        // The fresh log replaces the listening one while the root emitter still exists; the
        // emitter is deleted further down.
        bus = BusLog();
        rig = nullptr;
        avatar = nullptr;
        engine::AutoreleasePool::getInstance()->clear();
        BattleRootEmitter::delInstance();
        KitTest::TearDown();
    }
    // Away from home, as after an approach.
    void sendAway()
    {
        rig->runAfterApproach(nullptr, other());
        // 20 frames are about 0.33 s, past the 0.25 s an approach takes, so the rig has stopped
        // and counts as away from home. The log is then emptied, so a test sees just what the way
        // back asks for.
        step(20);
        rig->log.clear();
    }
    // A rig in a layer 200 points to the right: rigs face by their layers.
    TestRig* other()
    {
        // Made on the first call and kept, so sendAway and a test body in the same test get the
        // same target.
        if (!m_other) {
            engine::Node* layer = engine::Node::create();
            layer->setPosition(200, 0);
            scene->addChild(layer);
            m_other = TestRig::create(avatar.get());
            m_other->setPosition(40, 100);
            layer->addChild(m_other.get());
        }
        return m_other.get();
    }

    engine::RefPtr<BattleAvatar> avatar;
    engine::RefPtr<TestRig> rig;
    BusLog bus;

private:
    engine::RefPtr<TestRig> m_other;
};

TEST_F(BattleSubjectAnimTest, AnApproachFollowsItsTargetAndEndsAfterTheMoveTime)
{
    TestRig* target = other();
    int done = 0;
    rig->runAfterApproach([&done] { ++done; }, target);
    // Both rigs stand at x 40 in their own layers, but the target's layer is shifted by 200, so it
    // is at 240 on the scene and the rig turns right. Comparing local positions would give no
    // direction at all.
    EXPECT_EQ(rig->log, (std::vector<std::string> { "right", "run" }));
    EXPECT_EQ(rig->getPositionState(), 2);
    // 14 frames are about 0.233 s, just short of the 0.25 s, so the callback must still be
    // waiting. The target meanwhile walks 14 * 3 = 42 points, from 40 to 82 in its layer.
    for (int frame = 0; frame < 14; ++frame) {
        target->setPosition(target->getPosition().x + 3, 100); // it walks on
        step();
    }
    EXPECT_EQ(done, 0);
    const float before = rig->getPosition().x;
    EXPECT_GT(before, 40.0f);
    step(2);
    EXPECT_EQ(done, 1); // after 0.25 s, arrived or not
    // Adding the layer's 200 turns the target's x into scene terms: 82 + 200 = 282. The rig is
    // still short of that, which shows that time ends the approach, not arrival.
    EXPECT_LT(rig->getPosition().x, target->getPosition().x + 200);
    step(10);
    EXPECT_EQ(done, 1);

    // Without a target: next frame, not at once; an empty callback is nothing.
    rig->runAfterApproach([&done] { ++done; }, nullptr);
    // Neither a callback nor a target: the call must pass quietly and leave the count to the call
    // before it.
    rig->runAfterApproach(nullptr, nullptr);
    EXPECT_EQ(done, 1);
    step();
    EXPECT_EQ(done, 2);
}

TEST_F(BattleSubjectAnimTest, CallersWaitingForHomeShareOneWalkAndRunInOrder)
{
    sendAway();
    std::vector<int> order;
    rig->runAfterBack([&order] { order.push_back(1); });
    // The second caller joins the walk already under way. A restarted walk would show as a second
    // "left", "run" pair in the log.
    rig->runAfterBack([&order] { order.push_back(2); });
    EXPECT_EQ(rig->log, (std::vector<std::string> { "left", "run" })); // one walk, towards home
    EXPECT_TRUE(rig->isReturning());
    // 10 frames are about 0.17 s, so the rig is still on its way and nobody may be called yet; the
    // next 10 take it past the end.
    step(10);
    EXPECT_TRUE(order.empty());
    step(10);
    EXPECT_EQ(order, (std::vector<int> { 1, 2 }));
    // The walk ends exactly on the neutral point, not near it, and the state goes from 2 (away)
    // back to 1 (home).
    EXPECT_EQ(rig->getPosition(), rig->getNeutralPos());
    EXPECT_EQ(rig->getPositionState(), 1);
    EXPECT_EQ(rig->log.back(), "usual");

    // At home: each caller of one frame runs on the next.
    rig->runAfterBack([&order] { order.push_back(3); });
    rig->runAfterBack([&order] { order.push_back(4); });
    EXPECT_EQ(order.size(), 2u);
    step();
    EXPECT_EQ(order, (std::vector<int> { 1, 2, 3, 4 }));
}

TEST_F(BattleSubjectAnimTest, ACancelWaitsForHomeOnlyAfterAnApproach)
{
    int done = 0;
    rig->runAfterCancel([&done] { ++done; });
    EXPECT_EQ(done, 1); // never moved: at once
    sendAway();
    // The same call now waits, because the approach left the rig away from home; before it, the
    // callback ran inside the call.
    rig->runAfterCancel([&done] { ++done; });
    EXPECT_EQ(done, 1);
    step(20);
    EXPECT_EQ(done, 2);

    // The revival goes home too, then waits and takes taps again.
    avatar->callbackAppearEnd(nullptr, {});
    int taps = 0;
    rig->setTouch();
    rig->setTouchFunc([&taps] { ++taps; });
    // Switches the taps off by hand, so that the tap after setRevival can count only if the
    // revival switched them on again. The ignored tap does not use up the touch function.
    rig->getTouchNode()->setEnabled(false);
    tap(centreOf(rig.get()));
    EXPECT_EQ(taps, 0);
    rig->setRevival();
    EXPECT_EQ(rig->log.back(), "wait");
    tap(centreOf(rig.get()));
    EXPECT_EQ(taps, 1);
}

TEST_F(BattleSubjectAnimTest, TheCentreApproachRunsToTheAreasCentreAndFacesBack)
{
    // The centre is (100 + 200 / 2, 0 + 300 / 2) = (200, 150), to the right of the rig's x of 40,
    // hence "right" first. On arrival the usual facing returns, though the state stays 2 as after
    // any approach.
    rig->setCenterPos(engine::Rect(100, 0, 200, 300));
    int done = 0;
    rig->runAfterCenterApproach([&done] { ++done; });
    EXPECT_EQ(rig->log, (std::vector<std::string> { "right", "run" }));
    step(20);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(rig->getPosition().x, 200.0f);
    EXPECT_FLOAT_EQ(rig->getPosition().y, 150.0f);
    EXPECT_EQ(rig->log.back(), "usual");
    EXPECT_EQ(rig->getPositionState(), 2);
}

TEST_F(BattleSubjectAnimTest, ATapNamesTheSubjectOnceItHasAppeared)
{
    bus.listen(32, 0, { "SubjectTarget" });
    rig->setTouch();
    TouchNode* touch = rig->getTouchNode();
    rig->setTouch();
    EXPECT_EQ(rig->getTouchNode(), touch); // once
    tap(centreOf(rig.get()));
    EXPECT_TRUE(bus.heard.empty()); // not appeared yet

    avatar->callbackAppearEnd(nullptr, {});
    int once = 0;
    // A touch function serves one tap and takes the place of the bus report for it. The next tap
    // finds none and is reported as SubjectTarget with the avatar's id, 5.
    rig->setTouchFunc([&once] { ++once; });
    tap(centreOf(rig.get()));
    EXPECT_EQ(once, 1);
    EXPECT_TRUE(bus.heard.empty());
    tap(centreOf(rig.get()));
    EXPECT_EQ(once, 1);
    ASSERT_EQ(bus.names(), std::vector<std::string> { "SubjectTarget@32/0" });
    EXPECT_EQ(bus.values("SubjectTarget@32/0", "subject_id"), std::vector<std::string> { "5" });
    EXPECT_EQ(bus.values("SubjectTarget@32/0", "themselves"), std::vector<std::string> { "0" });
    // This log is not the rig's own list of motions, which is reached as rig->log.
    EXPECT_TRUE(log.empty()); // no touch sound
}

TEST_F(BattleSubjectAnimTest, NodesHangAtTheirPointsAndNumbersStepRight)
{
    engine::RefPtr<engine::Node> icon = engine::Node::create();
    icon->setContentSize(engine::Size(20, 40));
    // (50, 100) is the middle of the 100 by 200 rig. The heights 180 and 220 below are the rig's
    // 200 less and plus half of the icon's 40.
    EXPECT_EQ(rig->getPointActionEffect(icon.get()), engine::Vec2(50, 100));
    EXPECT_EQ(rig->getPointStatusEffect(icon.get()), engine::Vec2(50, 100));
    EXPECT_EQ(rig->getPointStatusIcon(icon.get()), engine::Vec2(0, 190));
    EXPECT_EQ(rig->getPointStatusIconGrant(icon.get()), engine::Vec2(50, 180));
    EXPECT_EQ(rig->getPointCommentBalloon(icon.get()), engine::Vec2(50, 220));
    EXPECT_EQ(rig->getPointEnemySpAction(icon.get()), engine::Vec2(50, 220));

    // (previous x, expected x): 15 to the right while below 90 of the 100.
    const std::pair<float, float> cases[] = { { 30, 45 }, { 74, 89 }, { 75, 30 }, { 90, 30 } };
    // From 74 the step gives 89, still below 90, so it stands and keeps the previous y of 77. From
    // 75 it gives exactly 90, which is already too far, so the number restarts at (30, 110).
    for (const auto& [previousX, expected] : cases) {
        engine::RefPtr<engine::Node> previous = engine::Node::create();
        previous->setPosition(previousX, 77);
        const engine::Vec2 point = rig->getPointEffectValue(icon.get(), previous.get());
        EXPECT_FLOAT_EQ(point.x, expected) << previousX;
        EXPECT_FLOAT_EQ(point.y, expected == 30 ? 110.0f : 77.0f) << previousX;
    }
    EXPECT_FLOAT_EQ(rig->getPointEffectValue(icon.get(), nullptr).x, 30.0f);
    // Near the screen's right edge (320): back to the start.
    rig->setPosition(270, 100);
    engine::RefPtr<engine::Node> previous = engine::Node::create();
    previous->setPosition(30, 77);
    // A previous x of 30 gave 45 in the cases above; here the rig's place on the screen alone
    // sends it back to 30.
    EXPECT_FLOAT_EQ(rig->getPointEffectValue(icon.get(), previous.get()).x, 30.0f);
}

TEST_F(BattleSubjectAnimTest, GuardMarksAreBorrowedOnceAndPlayedInPlace)
{
    std::vector<std::string> played;
    int fetched = 0;
    engine::RefPtr<engine::Node> mark = engine::Node::create();
    engine::RefPtr<engine::Node> elsewhere = engine::Node::create();
    // The mark begins under a foreign parent, so borrowing it has to move it over to the rig.
    elsewhere->addChild(mark.get());
    BattleSubjectAnim::setDefenceStaging(
        [&] {
            ++fetched;
            return mark.get();
        },
        [&](engine::Node* node, BattleSubjectAnim::DefenceMark what) {
            played.push_back(std::to_string(static_cast<int>(what)) + " " + std::to_string(int(node->getPosition().x))
                + "," + std::to_string(int(node->getPosition().y)));
        });
    rig->stopStagingStore(); // nothing borrowed yet
    rig->playStagingDefense();
    EXPECT_EQ(mark->getParent(), rig.get());
    EXPECT_EQ(mark->getLocalZOrder(), 230);
    // The rig keeps using its mark as long as it is still the mark's parent, so these three calls
    // play four marks in all with one fetch.
    rig->playStagingHalf();
    rig->playStagingStore();
    rig->stopStagingStore();
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(played, (std::vector<std::string> { "0 50,150", "1 25,110", "2 50,150", "3 50,150" }));

    // Taken by another rig meanwhile: fetched again.
    mark->removeFromParent();
    // Stopping does not borrow: with the mark gone from the rig there is nothing to stop, so
    // neither list nor count grows.
    rig->stopStagingStore();
    EXPECT_EQ(played.size(), 4u);
    rig->playStagingDefense();
    EXPECT_EQ(fetched, 2);

    // No pool: no mark, nothing played.
    BattleSubjectAnim::setDefenceStaging(nullptr, nullptr);
    // Takes the mark off the rig, so that the next play would have to fetch one and meets the
    // empty hook.
    mark->removeFromParent();
    rig->playStagingDefense();
    EXPECT_EQ(played.size(), 5u);
}

TEST_F(BattleSubjectAnimTest, TheInstalledGuardMarksComeFromTheBattlesPool)
{
    BattleStagingDefence::install();
    rig->playStagingDefense(); // no pool yet: nothing
    EXPECT_EQ(rig->getChildrenCount(), 0u);

    // The installed hook looks for the pool at each play, so a pool made after install() is found
    // as well.
    BattleShare::getInstance()->init({ { ShareEffect::Defence, 1 } }, {});
    rig->playStagingDefense();
    auto* mark = dynamic_cast<BattleStagingDefence*>(rig->getChildren().empty() ? nullptr : rig->getChildren().back());
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());
    step(70); // rises, holds and falls away in about a second
    EXPECT_FALSE(mark->isVisible());
    // The fixture's TearDown does not delete BattleShare, so the test that filled it does.
    BattleShare::delInstance();
}

} // namespace
