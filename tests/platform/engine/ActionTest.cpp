/*
 * Runs actions on nodes, steps a known number of frames and compares the node's state with values
 * worked out by hand. A frame is 1/60 s, so a duration of 0.1 s takes 6 frames and 0.5 s takes 30;
 * the step counts follow from that. Most tests use the fixture's node, which sits in a running
 * scene because actions do not advance on a node outside one. Actions and nodes are reference
 * counted, so a test that reads one after it has ended or been removed retains it first.
 */
#include "EngineTest.h"

#include "engine/ActionManager.h"
#include "engine/Scheduler.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <cmath>

using namespace engine;
using enginetest::EngineTest;

namespace {

// The base SetUp has to come first, as runScene() relies on the engine it prepares. The fixture
// holds plain pointers without retaining them: the node lives on as a child of the scene.
class ActionTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// Positions are sums and products of float frame times, so they are compared within a thousandth
// and not exactly.
void expectNear(const Vec2& actual, const Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(ActionTest, IntervalActionsReachTheirEndAfterTheirDuration)
{
    node->setPosition(10, 10);
    node->setOpacity(0);
    node->runAction(MoveTo::create(0.5f, Vec2(40, 70)));
    node->runAction(ScaleTo::create(0.5f, 2, 3));
    node->runAction(RotateBy::create(0.5f, 720));
    node->runAction(FadeTo::create(0.5f, 120));
    node->runAction(TintTo::create(0.5f, 0, 128, 255));
    // 15 frames are 0.25 s, half the duration: x is 10 + 30 * 0.5 = 25, y is 10 + 60 * 0.5 = 40,
    // and the x scale is 1 + 1 * 0.5 = 1.5.
    step(15);
    expectNear(node->getPosition(), Vec2(25, 40));
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
    step(15);
    expectNear(node->getPosition(), Vec2(40, 70));
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    // A full turn is not folded back to 0: the angle stays at 720.
    EXPECT_FLOAT_EQ(node->getRotation(), 720);
    EXPECT_EQ(node->getOpacity(), 120);
    EXPECT_EQ(node->getColor(), Color3B(0, 128, 255));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RelativeActionsStartFromTheStateAtTheirStart)
{
    node->setScale(2);
    node->setRotation(350);
    node->setColor(Color3B(100, 100, 100));
    node->runAction(MoveBy::create(0.25f, Vec2(5, -5)));
    node->runAction(MoveBy::create(0.25f, Vec2(1, 1))); // moves add up
    node->runAction(ScaleBy::create(0.25f, 1.5f));
    node->runAction(RotateTo::create(0.25f, 10)); // the short way: +20
    node->runAction(TintBy::create(0.25f, 50, -50, 0));
    // 8 of 15 frames bring the angle to about 350 + 20 * 8 / 15 = 360.7. Going the long way round
    // would have taken it below 350.
    step(8);
    EXPECT_GT(node->getRotation(), 350);
    step(7);
    // Both moves ran at once and each added its own share: (5, -5) + (1, 1) = (6, -4). The scale
    // is multiplied, 2 * 1.5 = 3, and the rotation ends at 350 + 20 = 370, the same direction as
    // 10.
    expectNear(node->getPosition(), Vec2(6, -4));
    EXPECT_FLOAT_EQ(node->getScale(), 3);
    EXPECT_FLOAT_EQ(node->getRotation(), 370);
    EXPECT_EQ(node->getColor(), Color3B(150, 50, 100));
}

TEST_F(ActionTest, RotationsIn3D)
{
    // Each sets all three angles, so they run one after the other.
    node->runAction(Sequence::create(
        RotateTo::create(0.2f, Vec3(0, 90, 0)), RotateBy::create(0.2f, Vec3(630, 0, 0)), nullptr));
    step(12);
    EXPECT_EQ(node->getRotation3D(), Vec3(0, 90, 0));
    // The second rotation starts from where the first one ended, so y keeps its 90, and 630 is
    // stored as it is without being reduced to one turn.
    step(12);
    EXPECT_EQ(node->getRotation3D(), Vec3(630, 90, 0));
    // A 2D rotation leaves the x and y angles alone.
    node->runAction(RotateBy::create(0.1f, 30));
    step(6);
    EXPECT_EQ(node->getRotation3D(), Vec3(630, 90, 30));
}

TEST_F(ActionTest, FadeInAndOutGoFromTheCurrentOpacity)
{
    node->setOpacity(50);
    node->runAction(FadeIn::create(0.1f));
    step(6);
    EXPECT_EQ(node->getOpacity(), 255);
    node->runAction(Sequence::create(FadeOut::create(0.1f), nullptr));
    // Halfway from 255 to 0 is 127.5, which an integer opacity cannot hold, hence the tolerance of
    // 1.
    step(3);
    EXPECT_NEAR(node->getOpacity(), 127, 1);
    step(3);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, JumpsHopAndLandOnTheOffset)
{
    // Two hops in 0.4 s give each 0.2 s, or 12 frames: the top at frame 6, the ground at frame 12,
    // the end at frame 24.
    node->runAction(JumpBy::create(0.4f, Vec2(0, 0), 5, 2));
    step(6); // a quarter: the top of the first hop
    EXPECT_NEAR(node->getPositionY(), 5, 1e-3);
    step(6);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    step(12);
    expectNear(node->getPosition(), Vec2::ZERO);
    node->runAction(JumpTo::create(0.5f, Vec2(30, 0), 5, 2));
    step(30);
    expectNear(node->getPosition(), Vec2(30, 0));
}

TEST_F(ActionTest, BlinkTogglesVisibilityAndRestoresIt)
{
    node->runAction(Blink::create(0.2f, 1));
    // One blink of 0.2 s switches at frame 6. The checks fall on frames 3, 7 and 13, to either
    // side of the switch and one frame past the end, so rounding of frame times cannot tip them.
    step(3); // first half: hidden
    EXPECT_FALSE(node->isVisible());
    step(4); // second half: shown
    EXPECT_TRUE(node->isVisible());
    step(6);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, AZeroDelayAndInstantSequencesCompleteOnTheNextFrame)
{
    int calls = 0;
    node->runAction(Sequence::create(DelayTime::create(0), CallFunc::create([&] { ++calls; }), nullptr));
    EXPECT_EQ(calls, 0);
    step();
    EXPECT_EQ(calls, 1);

    // Two instant actions in a row both run on the next action step.
    std::vector<int> order;
    // Without the closing nullptr used above; both ways of writing a sequence are accepted.
    node->runAction(Sequence::create(
        CallFunc::create([&] { order.push_back(1); }), CallFunc::create([&] { order.push_back(2); })));
    EXPECT_TRUE(order.empty());
    step();
    EXPECT_EQ(order, (std::vector<int> { 1, 2 }));

    // Added during a frame (here by a timer): stepped from the next frame.
    int inFrame = 0, frame = 0;
    node->schedule([&](float) { ++frame; }, "count");
    node->scheduleOnce(
        [&](float) { node->runAction(CallFunc::create([&] { inFrame = frame; })); }, 0, "start");
    step(3);
    // The callback copies the frame counter at the moment it runs. A 1 would mean that the action
    // ran in the very frame that added it; 2 is the frame after.
    EXPECT_EQ(inFrame, 2);
}

TEST_F(ActionTest, InstantActionsChangeTheNode)
{
    Node* child = Node::create();
    scene->addChild(child);
    Node* seen = nullptr;
    child->runAction(Sequence::create(Hide::create(), Place::create(Vec2(7, 8)),
        CallFuncN::create([&](Node* n) { seen = n; }), DelayTime::create(0.1f), Show::create(), RemoveSelf::create()));
    // Instant actions take no time, so hiding, placing and the callback all happen in this one
    // step, and the sequence then waits in its delay.
    step();
    EXPECT_FALSE(child->isVisible());
    expectNear(child->getPosition(), Vec2(7, 8));
    EXPECT_EQ(seen, child);
    // RemoveSelf takes the child out of the scene and with it the parent's reference; this one
    // keeps the child alive for the checks that follow.
    child->retain();
    step(6);
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest)
{
    int ended = 0;
    node->runAction(Sequence::create(Spawn::create(MoveBy::create(0.1f, Vec2(10, 0)), ScaleTo::create(0.2f, 2)),
        CallFunc::create([&] { ++ended; })));
    step(6);
    // After 0.1 s the move is complete but the scaling is only halfway, so the callback behind the
    // Spawn has to wait for another 6 frames.
    expectNear(node->getPosition(), Vec2(10, 0));
    EXPECT_EQ(ended, 0);
    step(6);
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_EQ(ended, 1);
}

TEST_F(ActionTest, RepeatAndRepeatForever)
{
    int calls = 0;
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })), 3));
    step(6);
    EXPECT_EQ(calls, 1);
    // The rounds end at frames 6, 12 and 18. By now 36 frames have passed and the count has stayed
    // at 3.
    step(30);
    EXPECT_EQ(calls, 3);

    node->setPosition(0, 0);
    node->runAction(RepeatForever::create(MoveBy::create(0.5f, Vec2(10, 0))));
    // Four seconds hold eight rounds of 0.5 s, each adding 10 to x, so no distance is lost where
    // one round passes into the next.
    step(60 * 4);
    expectNear(node->getPosition(), Vec2(80, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    // A count this large is allowed; only the first rounds are ever seen.
    node->runAction(Repeat::create(MoveBy::create(0.1f, Vec2(0, 1)), 4294967295u));
    step(12);
    EXPECT_NEAR(node->getPositionY(), 2, 1e-3);
}

TEST_F(ActionTest, EasingsShapeTime)
{
    node->runAction(EaseIn::create(MoveTo::create(1, Vec2(100, 0)), 2));
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(EaseOut::create(MoveTo::create(1, Vec2(100, 0)), 2));
    step(30);
    // Halfway through, EaseIn with rate 2 turns 0.5 into 0.5 squared = 0.25, and EaseOut turns it
    // into the square root, about 0.707. Both still map 1 to 1, so the end point is unchanged.
    EXPECT_NEAR(node->getPositionX(), 25, 0.1);
    EXPECT_NEAR(other->getPositionX(), 100 * std::sqrt(0.5f), 0.1);
    step(30);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
}

TEST_F(ActionTest, TaggedActionsCanBeFoundAndStopped)
{
    Action* move = MoveBy::create(1, Vec2(100, 0));
    move->setTag(100);
    node->runAction(move);
    Action* other = node->runAction(FadeOut::create(1));
    // A tag can be set before an action is run, as with move, or afterwards through the pointer
    // that runAction returns.
    other->setTag(2);
    EXPECT_EQ(node->getActionByTag(100), move);
    EXPECT_EQ(node->getActionByTag(101), nullptr);
    step(30);
    node->stopActionByTag(100);
    EXPECT_EQ(node->getActionByTag(100), nullptr);
    float stoppedAt = node->getPositionX();
    // The fade has not finished by now, so stopAllActions below still finds something to stop.
    step(10);
    EXPECT_FLOAT_EQ(node->getPositionX(), stoppedAt);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsRunOnlyWhileTheirNodeIsRunning)
{
    Node* offStage = Node::create();
    offStage->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    // 10 frames would be more than the action's 6, yet nothing moves: the action is held, not used
    // up.
    step(10);
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 0);
    scene->addChild(offStage);
    step();
    // Its time starts once the node is in the scene, and one frame of six gives 10 / 6, about
    // 1.67.
    EXPECT_NEAR(offStage->getPositionX(), 10.0f / 6, 1e-3);

    // Removal with clean-up stops them.
    offStage->retain();
    offStage->removeFromParent();
    EXPECT_EQ(offStage->getNumberOfRunningActions(), 0u);
    offStage->release();
}

TEST_F(ActionTest, TheTimeScaleAppliesToActions)
{
    director()->getScheduler()->setTimeScale(2);
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    // 30 frames are 0.5 s, which the scale of 2 turns into the full second of the move.
    step(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    // The scheduler belongs to the director and not to this test, so the scale is put back.
    director()->getScheduler()->setTimeScale(1);
}

TEST_F(ActionTest, SpeedAndTargetedActions)
{
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(Speed::create(MoveBy::create(1, Vec2(10, 0)), 2));
    node->runAction(TargetedAction::create(other, MoveBy::create(0.5f, Vec2(0, 10))));
    // Both end after 30 frames: Speed fits a one-second move into half the time, and
    // TargetedAction runs on node but moves other.
    step(30);
    expectNear(node->getPosition(), Vec2(10, 0));
    expectNear(other->getPosition(), Vec2(0, 10));
}

// Follows a fraction of the way to a goal, as camera moves do.
class MoveHalfway final : public ActionInterval {
public:
    static MoveHalfway* create(float duration, const Vec2& goal)
    {
        auto* action = new MoveHalfway();
        action->m_goal = goal;
        return autoreleaseIfInitialised(action, action->initWithDuration(duration));
    }
    // The base call comes first because it sets the target that update() fetches. The start
    // position is read here and not in create(), so the action sets out from wherever the node is
    // when it begins.
    void startWithTarget(Node* target) override
    {
        ActionInterval::startWithTarget(target);
        m_start = target->getPosition();
    }
    // Works the position out afresh from start and goal, so rounding does not add up over the
    // frames and t = 1 lands on the goal. Unlike two MoveBy actions, it overwrites moves made by
    // others.
    void update(float t) override
    {
        seen.push_back(t);
        getTarget()->setPosition(m_start + (m_goal - m_start) * t);
    }
    std::vector<float> seen;

private:
    Vec2 m_start;
    Vec2 m_goal;
};

TEST_F(ActionTest, CustomIntervalActionsGetTheElapsedFraction)
{
    MoveHalfway* action = MoveHalfway::create(0.05f, Vec2(30, 0));
    node->runAction(action);
    // The action is finished after three frames and its manager lets go of it, while seen is still
    // to be read.
    action->retain();
    step(3);
    ASSERT_EQ(action->seen.size(), 3u);
    // The first frame already counts in full: the fractions run 1/3, 2/3, 1, with no update at 0.
    EXPECT_NEAR(action->seen[0], 1.0f / 3, 1e-3);
    EXPECT_FLOAT_EQ(action->seen[2], 1);
    expectNear(node->getPosition(), Vec2(30, 0));
    action->release();

    // Stepped by hand, outside the manager.
    MoveHalfway* byHand = MoveHalfway::create(1, Vec2(0, 10));
    Node* spark = Node::create();
    // No frames are run here, so the target needs no scene. step() takes seconds: 0.5 leaves the
    // action half done, and another 0.5 completes the duration of 1.
    byHand->startWithTarget(spark);
    byHand->step(0.5f);
    EXPECT_FALSE(byHand->isDone());
    byHand->step(0.5f);
    EXPECT_TRUE(byHand->isDone());
    expectNear(spark->getPosition(), Vec2(0, 10));
}

} // namespace
