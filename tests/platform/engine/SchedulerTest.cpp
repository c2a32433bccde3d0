/*
 * Checks the scheduler by counting frames: step(n) runs n frames of 1/60 s unless a frame time is
 * given, so 30 steps are half a second. Callbacks are found by their target together with a key,
 * which is a string or a member function, and a target has one pause state shared by its
 * callbacks. Nodes schedule for themselves and wait until they are on the running scene, while
 * other targets go through the scheduler directly. Many tests stop one frame short of the due time
 * and then take one more, to pin the exact frame.
 */
#include "EngineTest.h"

#include "engine/Scheduler.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class SchedulerTest : public EngineTest {
protected:
    Scheduler* scheduler() { return director()->getScheduler(); }
};

TEST_F(SchedulerTest, AZeroDelayFiresOnTheNextFrameNeverInTheCurrentOne)
{
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0, "between frames");
    EXPECT_TRUE(node->isScheduled("between frames"));
    step();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(node->isScheduled("between frames"));

    // Scheduled during a frame's updates: not in that frame's timers.
    int frame = 0, firedInFrame = 0;
    // The update counts the frame before that frame's timers run. A timer set in frame 1 would see
    // 1 if it fired at once; it sees 2 because it waits for the next frame.
    scheduler()->scheduleUpdate(&frame, 0, false, [&](float) {
        if (++frame == 1)
            node->scheduleOnce([&](float) { firedInFrame = frame; }, 0, "inside");
    });
    step(3);
    EXPECT_EQ(firedInFrame, 2);
    // The target is the address of a local variable, and the callback captures locals too, so it
    // must be taken out before the test returns.
    scheduler()->unscheduleUpdate(&frame);
}

TEST_F(SchedulerTest, DelaysIntervalsAndRepeatsCountInFrames)
{
    Scene* scene = runScene();
    std::vector<float> calls;
    // The numbers are the interval, the repeats and the first delay: calls come at frames 30, 36
    // and 42, that is 0.5 s and then every 0.1 s. Repeats come on top of the first call, and the
    // key is dropped after the last.
    scene->schedule([&](float dt) { calls.push_back(dt); }, 0.1f, 2, 0.5f, "progress");
    step(29);
    EXPECT_TRUE(calls.empty());
    step(); // 0.5 s
    ASSERT_EQ(calls.size(), 1u);
    step(6);
    EXPECT_EQ(calls.size(), 2u);
    step(6);
    EXPECT_EQ(calls.size(), 3u); // the first call and two repeats
    EXPECT_FALSE(scene->isScheduled("progress"));

    // Interval 0: every frame, with the frame's time.
    std::vector<float> every;
    scene->schedule([&](float dt) { every.push_back(dt); }, "every");
    step(3);
    EXPECT_EQ(every, (std::vector<float>(3, 1.0f / 60)));
}

TEST_F(SchedulerTest, AnIntervalShorterThanTheFrameFiresSeveralTimes)
{
    Scene* scene = runScene();
    int ticks = 0;
    // A long frame is split into whole intervals, each call getting the interval and not the
    // frame's time: 0.1 / 0.01 = 10 calls.
    scene->schedule([&](float dt) {
        EXPECT_FLOAT_EQ(dt, 0.01f);
        ++ticks;
    }, 0.01f, "fast");
    step(1, 0.1f);
    EXPECT_EQ(ticks, 10);
    // Half an interval fires nothing but is kept, so the next half completes it and gives call 11.
    step(1, 0.005f);
    EXPECT_EQ(ticks, 10);
    step(1, 0.005f);
    EXPECT_EQ(ticks, 11);
}

TEST_F(SchedulerTest, ReschedulingAPendingKeyReplacesTheCallbackAndRestartsTheDelay)
{
    Scene* scene = runScene();
    std::string fired;
    scene->scheduleOnce([&](float) { fired += "old"; }, 1, "get_room_avatar");
    step(30);
    // This comes at frame 30 and needs 60 frames of its own, so it is due at frame 90, not at 60
    // as the first one was.
    scene->scheduleOnce([&](float) { fired += "new"; }, 1, "get_room_avatar");
    step(30); // the first delay is over, but it restarted
    EXPECT_EQ(fired, "");
    step(29);
    EXPECT_EQ(fired, "");
    step();
    EXPECT_EQ(fired, "new");
    step(120);
    EXPECT_EQ(fired, "new");
}

TEST_F(SchedulerTest, UnscheduleByKeyAndAll)
{
    Scene* scene = runScene();
    int a = 0, b = 0, updates = 0;
    struct Ticker final : Node {
        int* count = nullptr;
        void update(float) override { ++*count; }
    };
    // Made with plain new, the node owns one reference; autorelease passes it to the pool, and the
    // scene's keeps the node alive after the frame.
    auto* ticker = new Ticker();
    ticker->count = &updates;
    ticker->autorelease();
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    ticker->schedule([&](float) { ++a; }, "a");
    ticker->schedule([&](float) { ++b; }, "b");
    step();
    ticker->unschedule("a");
    step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // This stops the per-frame update as well as the keyed callbacks: updates stays at 2, from the
    // two frames before.
    ticker->unscheduleAllCallbacks();
    step();
    EXPECT_EQ(b, 2);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(ticker->isScheduled("b"));
}

TEST_F(SchedulerTest, EachRunningNodeGetsOneUpdatePerFrameByPriority)
{
    Scene* scene = runScene();
    std::vector<std::string> order;
    struct Updater final : Node {
        std::vector<std::string>* order = nullptr;
        void update(float) override { order->push_back(getName()); }
    };
    auto make = [&](const std::string& name, int priority) {
        auto* node = new Updater();
        node->order = &order;
        node->setName(name);
        node->autorelease();
        scene->addChild(node);
        node->scheduleUpdateWithPriority(priority);
        node->scheduleUpdate(); // a second request changes nothing
    };
    make("zero", 0);
    make("late", 5);
    make("early", -5);
    make("zero2", 0);
    step();
    // Lower priorities run first, and equal ones in the order they were asked for. The second
    // request added no entry and did not move "early" or "late" to another priority.
    EXPECT_EQ(order, (std::vector<std::string> { "early", "zero", "zero2", "late" }));
}

TEST_F(SchedulerTest, NodeSchedulesWaitForTheStageButOtherTargetsRunAlways)
{
    runScene();
    // A node never attached: its own schedules are paused.
    Node* detached = Node::create();
    // Without a parent, the node would be destroyed when the pool drains at the end of the first
    // frame.
    detached->retain();
    int nodeTicks = 0;
    detached->schedule([&](float) { ++nodeTicks; }, "connectEnd");
    // A plain object, or a node scheduling through the scheduler directly
    // (a socket's heartbeat), runs whenever the scheduler runs.
    int plainObject = 0, heartbeats = 0, directTicks = 0;
    scheduler()->schedule([&](float) { ++heartbeats; }, &plainObject, 3.0f, false, "sendMyHeartbeat");
    // The false asks for an unpaused start, but the target already has a paused entry from the
    // node's own schedule, and that state wins.
    scheduler()->schedule([&](float) { ++directTicks; }, detached, 0, false, "direct");
    step(60 * 3);
    EXPECT_EQ(nodeTicks, 0);
    EXPECT_EQ(heartbeats, 1);
    EXPECT_EQ(directTicks, 0) << "one pause state per target: the node's";

    // Attached later, the node's schedules start.
    director()->getRunningScene()->addChild(detached);
    // Entering the scene lifts the pause for the whole target, so both callbacks, having no
    // interval, fire in this frame.
    step();
    EXPECT_EQ(nodeTicks, 1);
    EXPECT_EQ(directTicks, 1);
    detached->release();
    scheduler()->unscheduleAllForTarget(&plainObject);
}

TEST_F(SchedulerTest, ANeverAttachedTargetSchedulingFirstThroughTheSchedulerRuns)
{
    runScene();
    Node* socket = Node::create();
    socket->retain();
    int ticks = 0;
    // Here no schedule of the node's own came first, so the false decides the target's pause state
    // and the callback runs though the node is on no scene.
    scheduler()->schedule([&](float) { ++ticks; }, socket, 0, false, "sendMyHeartbeat");
    step(2);
    EXPECT_EQ(ticks, 2);
    socket->release();
}

TEST_F(SchedulerTest, TheTimeScaleScalesEveryScheduledTime)
{
    Scene* scene = runScene();
    int fired = 0;
    float seen = 0;
    scene->scheduleOnce([&](float) { ++fired; }, 1, "once");
    scene->schedule([&](float dt) { seen = dt; }, "every");
    // Scaled frames count 2/60 s: 29 of them make about 0.97 s and the 30th reaches the 1 s delay.
    // The director's own frame time stays unscaled.
    scheduler()->setTimeScale(2);
    step(29);
    EXPECT_EQ(fired, 0);
    step();
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(seen, 2.0f / 60);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 1.0f / 60);
    scheduler()->setTimeScale(1);
}

class Player final : public Node {
public:
    ENGINE_CREATE_FUNC(Player)
    void finishedPlay(float) { ++finished; }
    // Schedules itself under the key that is just firing, so the scheduler must not drop the new
    // request when it finishes the old one. With a delay of 0 it runs in frames 1, 2 and 3, then
    // stops.
    void again(float)
    {
        ++again_;
        if (again_ < 3)
            scheduleOnce(&Player::again, 0);
    }
    int finished = 0;
    int again_ = 0;
};

TEST_F(SchedulerTest, MemberFunctionsAreTheirOwnKeysAndMayRescheduleThemselves)
{
    Scene* scene = runScene();
    Player* player = Player::create();
    scene->addChild(player);
    player->scheduleOnce(&Player::finishedPlay, 0.5f);
    EXPECT_TRUE(player->isScheduled(&Player::finishedPlay));
    player->scheduleOnce(&Player::again, 0);
    step(30);
    EXPECT_EQ(player->finished, 1);
    EXPECT_EQ(player->again_, 3);
    EXPECT_FALSE(player->isScheduled(&Player::again));
}

TEST_F(SchedulerTest, PausingATargetStopsItsTimeAndResumingGoesOn)
{
    Scene* scene = runScene();
    int fired = 0;
    scene->scheduleOnce([&](float) { ++fired; }, 0.5f, "later");
    step(15);
    // 15 frames have counted so far. The 60 paused ones add nothing, so 15 more are needed to
    // reach 30, or 0.5 s: the 14 below are one short.
    scene->pause();
    step(60);
    EXPECT_EQ(fired, 0);
    scene->resume();
    step(14);
    EXPECT_EQ(fired, 0);
    step();
    EXPECT_EQ(fired, 1);
}

} // namespace
