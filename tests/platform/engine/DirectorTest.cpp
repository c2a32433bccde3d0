/*
 * Steps a director frame by frame and checks how it switches scenes, drains work posted to the
 * main thread, pauses and ends. The tests make a request, call step() and then compare the running
 * scene, the stack or a log, so the order of events counts as much as the result. A scene request
 * changes the running scene only inside a later mainLoop, which is why a step stands between
 * asking and checking. Probe nodes write the life-cycle part of the log, while callbacks local to
 * a test write the rest. FadeThrough stands in for a transition, and a few small scenes act while
 * they are being entered.
 */
#include "EngineTest.h"

#include "engine/ActionManager.h"
#include "engine/Camera.h"
#include "engine/Layer.h"
#include "engine/Scheduler.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <atomic>
#include <thread>

using namespace engine;
using enginetest::EngineTest;
using enginetest::ProbeNode;

namespace {

class DirectorTest : public EngineTest {
protected:
    // A scene whose only layer logs its life cycle under `name`.
    Scene* probeScene(const std::string& name)
    {
        Scene* scene = Scene::create();
        // The scene already holds its default camera, so the probe becomes child 1. Tests that
        // need the probe read getChildren()[1].
        scene->addChild(ProbeNode::create(&log, name));
        return scene;
    }
    // Probes keep a bare pointer to this vector. As a fixture member it outlives TearDown, so a
    // probe that logs while the director is deleted still writes to a live vector.
    std::vector<std::string> log;
};

TEST_F(DirectorTest, FixedHeightKeepsTheDesignHeightAndWidensTheWidth)
{
    View* view = director()->getView();
    // The height fixes the scale: 1136 / 568 = 2, so the 640 pixel wide window shows 640 / 2 = 320
    // points. The size in pixels below is this size times the content scale, 320 x 2 by 568 x 2.
    EXPECT_EQ(director()->getWinSize(), Size(320, 568));
    EXPECT_EQ(director()->getVisibleSize(), Size(320, 568));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO);
    EXPECT_EQ(director()->getWinSizeInPixels(), Size(640, 1136));
    EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 2);

    view->setFrameSize(2048, 2732); // a tablet: 425.8 points wide, rounded up
    EXPECT_EQ(director()->getVisibleSize(), Size(426, 568));
    // 2732 / 568 is about 4.81, and 2048 pixels divided by that give the 425.8 points. The height
    // alone sets the scale, and the width follows from it.
    EXPECT_FLOAT_EQ(view->getScaleY(), 2732.0f / 568);
    // Here rounding up matters again: 1080 x 568 / 1920 = 319.5 points, which must come out as
    // 320.
    view->setFrameSize(1080, 1920);
    EXPECT_EQ(director()->getVisibleSize(), Size(320, 568));
}

TEST_F(DirectorTest, EverySceneHasItsDefaultCameraAsChildZero)
{
    Scene* scene = Scene::create();
    Layer* screen = Layer::create();
    scene->addChild(screen);
    // Two children after a single addChild: create() has already put the camera in, so it holds
    // index 0 before a caller can add anything.
    ASSERT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_EQ(scene->getChildren()[0], scene->getDefaultCamera());
    EXPECT_EQ(scene->getChildren()[1], screen);
    // An exact comparison, with z at about 491.1. The same float division has to be done on both
    // sides, as a rounding difference in the last bit would fail it.
    EXPECT_EQ(scene->getDefaultCamera()->getPosition3D().z, 568 / 1.1566f);

    director()->runWithScene(scene);
    step();
    // The static getter follows the running scene, so it is read only after the step that enters
    // the scene.
    EXPECT_EQ(Camera::getDefaultCamera(), scene->getDefaultCamera());
}

TEST_F(DirectorTest, SceneChangesTakeEffectAtTheStartOfTheNextFrame)
{
    Scene* first = probeScene("first");
    director()->runWithScene(first);
    // runWithScene() merely records the request. Code that runs before the next frame must expect
    // a null running scene.
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    step();
    EXPECT_EQ(director()->getRunningScene(), first);
    // Entering without a transition finishes the transition at once.
    EXPECT_EQ(log, (std::vector<std::string> { "first.enter", "first.enterDone" }));

    Scene* popup = probeScene("popup");
    director()->pushScene(popup);
    EXPECT_EQ(director()->getRunningScene(), first);
    // The stack and the running scene move at different times: the push counts in the depth at
    // once, while the covered scene goes on running until the frame begins.
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
    step();
    EXPECT_EQ(director()->getRunningScene(), popup);

    // The handler that pops still runs while the popup is the running scene.
    director()->popScene();
    EXPECT_EQ(director()->getRunningScene(), popup);
    log.clear();
    step();
    EXPECT_EQ(director()->getRunningScene(), first);
    // The popup leaves the stack and is therefore cleaned up. The first scene was only covered, so
    // it is entered again as the same object, with no cleanup of its own in between.
    EXPECT_EQ(log,
        (std::vector<std::string> {
            "popup.exitStart", "popup.exit", "popup.cleanup", "first.enter", "first.enterDone" }));
}

TEST_F(DirectorTest, ACoveredScenePausesUntilItIsPoppedAgain)
{
    Scene* screen = probeScene("screen");
    director()->runWithScene(screen);
    step();
    Node* node = screen->getChildren()[1];
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    // 60 points in one second is 1 point per frame of 1/60 s, so the x position counts the frames
    // the action has really run.
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    step(); // one tick, one sixtieth of the move
    ASSERT_EQ(ticks, 1);

    log.clear();
    director()->pushScene(Scene::create());
    bool handBack = false;
    // Scheduled after the push was asked for but before it takes effect, so the node is still
    // running here. The change comes first in the next frame and pauses the node before the zero
    // delay can fire.
    node->scheduleOnce([&](float) { handBack = true; }, 0, "hand back");
    step(10);
    // There is no cleanup line. Being covered must leave timers and actions in place, since
    // cleanup would drop them and nothing could resume after the pop.
    EXPECT_EQ(log, (std::vector<std::string> { "screen.exitStart", "screen.exit" }));
    EXPECT_FALSE(node->isRunning());
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(handBack);
    // Ten covered frames add nothing: the move stays at the 1 point it had reached.
    EXPECT_NEAR(node->getPositionX(), 1, 1e-3);

    log.clear();
    director()->popScene();
    step();
    // One step is enough both to enter the scene and to run its timers and actions. That is why
    // the waiting callback fires, the ticks go from 1 to 2 and the move goes from 1 to 2 points in
    // this same frame.
    EXPECT_EQ(log, (std::vector<std::string> { "screen.enter", "screen.enterDone" }));
    EXPECT_TRUE(handBack);
    EXPECT_EQ(ticks, 2);
    EXPECT_NEAR(node->getPositionX(), 2, 1e-3);
}

TEST_F(DirectorTest, PopToRootThenReplaceIsOneChangeThatNeverReentersTheRoot)
{
    director()->runWithScene(probeScene("root"));
    step();
    director()->pushScene(probeScene("a"));
    step();
    director()->pushScene(probeScene("b"));
    step();
    log.clear();

    Scene* next = probeScene("next");
    // Both calls come before a frame. The first leaves root as the only entry and the second swaps
    // that entry for next, so root is never the scene to enter when the frame starts.
    director()->popToRootScene();
    director()->replaceScene(next);
    step();
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    // "a" and "root" were covered and had exited already, so they get a cleanup alone. "b" was
    // running and needs its two exit steps before its cleanup.
    EXPECT_EQ(log,
        (std::vector<std::string> { "a.cleanup", "root.cleanup", "b.exitStart", "b.exit", "b.cleanup", "next.enter",
            "next.enterDone" }));

    log.clear();
    director()->pushScene(probeScene("c"));
    step();
    Scene* last = probeScene("last");
    // Made while "c" covers "next". Both must go, leaving the new scene at index 0, which is the
    // bottom of the stack.
    director()->replaceRootScene(last);
    step();
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    EXPECT_EQ(director()->getSceneAt(0), last);
}

TEST_F(DirectorTest, SeveralPopsInOneHandlerPopAsManyScenes)
{
    Scene* root = probeScene("root");
    director()->runWithScene(root);
    step();
    director()->pushScene(probeScene("a"));
    step();
    director()->pushScene(probeScene("b"));
    step();
    // Each pop has to work on the stack the previous one left, not on the running scene, which is
    // still "b" for both. The depth goes 3, 2, 1.
    director()->popScene();
    director()->popScene();
    step();
    EXPECT_EQ(director()->getRunningScene(), root);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

TEST_F(DirectorTest, ReplacingTheTopKeepsThePushedScenesBelow)
{
    Scene* root = probeScene("root");
    director()->runWithScene(root);
    step();
    director()->pushScene(probeScene("a"));
    step();
    log.clear();
    Scene* b = probeScene("b");
    director()->replaceScene(b);
    step();
    // Root does not appear: it stays covered while the scene above it is exchanged. The pop below
    // shows that it can still be run.
    EXPECT_EQ(log, (std::vector<std::string> { "a.exitStart", "a.exit", "a.cleanup", "b.enter", "b.enterDone" }));
    EXPECT_EQ(director()->getSceneAt(0), root);
    director()->popScene();
    step();
    EXPECT_EQ(director()->getRunningScene(), root);
}

// A transition in the shape later ones take: it enters the new scene itself,
// runs an action, then replaces itself with the new scene.
class FadeThrough final : public Scene {
public:
    // Needs a running scene at the time of the call, because that scene is taken as the outgoing
    // one and retained at once.
    static FadeThrough* create(Scene* in)
    {
        auto* scene = new FadeThrough();
        scene->m_in = in;
        // Both scenes are retained until the destructor. The outgoing one loses its place on the
        // stack when the transition replaces it, yet onExit() still has to call it.
        in->retain();
        scene->m_out = Director::getInstance()->getRunningScene();
        scene->m_out->retain();
        return autoreleaseIfInitialised(scene, scene->init());
    }
    // Tells the director to leave the two scenes' remaining steps to this one. In the test below
    // the old scene gets only exitStart when the transition takes over, and its exit comes from
    // onExit() here.
    bool isTransition() const override { return true; }
    void onEnter() override
    {
        Scene::onEnter();
        // Read now, while the answer is about the outgoing scene. By the time of onExit() the
        // director is carrying out the next change, the one to m_in.
        m_cleanupOut = Director::getInstance()->isSendCleanupToScene();
        m_out->onExitTransitionDidStart();
        m_in->onEnter();
        // m_in has been entered above, so the switch at the end must not enter it a second time.
        // The test's second log shows that it gets only enterDone.
        runAction(Sequence::create(
            DelayTime::create(0.1f), CallFunc::create([this] { Director::getInstance()->replaceScene(m_in); })));
    }
    void onExit() override
    {
        // The order here is the order in the log: the old scene exits and is cleaned up before the
        // new one hears that its transition is over.
        Scene::onExit();
        m_out->onExit();
        // Conditional because a scene that is merely covered has to keep its timers and actions
        // for its return.
        if (m_cleanupOut)
            m_out->cleanup();
        m_in->onEnterTransitionDidFinish();
    }
    ~FadeThrough() override
    {
        m_in->release();
        m_out->release();
    }

private:
    Scene* m_in { nullptr };
    Scene* m_out { nullptr };
    bool m_cleanupOut { false };
};

TEST_F(DirectorTest, ATransitionSceneTakesOverTheSwitchBetweenTwoScenes)
{
    director()->runWithScene(probeScene("old"));
    step();
    log.clear();
    Scene* next = probeScene("new");
    director()->replaceScene(FadeThrough::create(next));
    step();
    EXPECT_EQ(log, (std::vector<std::string> { "old.exitStart", "new.enter" }));
    log.clear();
    step(7); // 0.1 s, then the replacement applies at the next frame
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_EQ(log, (std::vector<std::string> { "old.exit", "old.cleanup", "new.enterDone" }));
}

class EnteringScene final : public Scene {
public:
    static EnteringScene* create(std::vector<std::string>* order)
    {
        auto* scene = new EnteringScene();
        scene->m_order = order;
        return autoreleaseIfInitialised(scene, scene->init());
    }
    void onEnter() override
    {
        Scene::onEnter();
        m_order->push_back("scene");
    }

private:
    std::vector<std::string>* m_order { nullptr };
};

TEST_F(DirectorTest, OneFrameRunsItsStepsInTheDocumentedOrder)
{
    std::vector<std::string> order;
    // Autoreleasing a token leaves the pool with its only reference, so its destructor marks the
    // moment the pool is emptied.
    class Token final : public Ref {
    public:
        explicit Token(std::vector<std::string>* order)
            : m_order(order)
        {
        }
        ~Token() override { m_order->push_back("pool"); }

    private:
        std::vector<std::string>* m_order;
    };

    // Only the address matters: it is the key under which both callbacks are scheduled and later
    // removed.
    int target = 0;
    Scheduler* scheduler = director()->getScheduler();
    scheduler->scheduleUpdate(&target, 0, false, [&](float) { order.push_back("update"); });
    scheduler->schedule([&](float) { order.push_back("timer"); }, &target, 0, false, "timer");
    Node* actor = Node::create();
    // Handed to the manager directly, the action runs in the first frame although the actor
    // belongs to no scene.
    director()->getActionManager()->addAction(
        RepeatForever::create(Sequence::create(CallFunc::create([&] { order.push_back("action"); }), DelayTime::create(0))),
        actor, false);
    director()->performOnMainThread([&] {
        order.push_back("queue");
        (new Token(&order))->autorelease();
    });
    // Asked for last, yet "scene" comes first in the log. The order is that of the frame's steps,
    // not that of these registrations.
    director()->runWithScene(EnteringScene::create(&order));

    step();
    EXPECT_EQ(order, (std::vector<std::string> { "scene", "queue", "update", "timer", "action", "pool" }));
    // The callbacks refer to locals by reference and the key is a local's address, so they are
    // removed before those go out of scope.
    scheduler->unscheduleAllForTarget(&target);
}

TEST_F(DirectorTest, ASceneAskedForIsEnteredBeforeAnAnswerThatCameMeanwhileReplacesIt)
{
    // A loading screen whose request is answered before its first frame.
    director()->runWithScene(probeScene("title"));
    step();
    int changes = 0;
    director()->setOnRunningSceneChanged([&] { ++changes; });
    director()->replaceScene(probeScene("loading"));
    // Posted after the replacement was asked for and run in the same frame. Loading is entered
    // first, the queue then runs with loading as the running scene, and the change to home is
    // applied before the frame ends.
    director()->performOnMainThread([&] {
        log.push_back("answer, running " + director()->getRunningScene()->getChildren()[1]->getName());
        director()->replaceScene(probeScene("home"));
    });
    log.clear();
    step();
    EXPECT_EQ(log,
        (std::vector<std::string> { "title.exitStart", "title.exit", "title.cleanup", "loading.enter",
            "loading.enterDone", "answer, running loading", "loading.exitStart", "loading.exit", "loading.cleanup",
            "home.enter", "home.enterDone" }));
    // One frame counts two changes, title to loading and loading to home. The callback fires for
    // each change, not once per frame.
    EXPECT_EQ(changes, 2);
    // An answer with no change pending still has its change shown in its frame.
    director()->performOnMainThread([&] { director()->replaceScene(probeScene("next")); });
    log.clear();
    step();
    EXPECT_EQ(log.back(), "next.enterDone");
    EXPECT_EQ(changes, 3);
    // A scene that asks for a change as it is entered still runs for a frame,
    // with an answer's change waiting behind it.
    class AskingScene final : public Scene {
    public:
        ENGINE_CREATE_FUNC(AskingScene)
        void onEnter() override
        {
            Scene::onEnter();
            Director::getInstance()->pushScene(Scene::create());
        }
    };
    Scene* asking = AskingScene::create();
    director()->replaceScene(asking);
    director()->performOnMainThread([&] { log.push_back("answer"); });
    step();
    EXPECT_EQ(director()->getRunningScene(), asking);
    step();
    EXPECT_NE(director()->getRunningScene(), asking);
    // Three so far, plus one for entering the asking scene and one for the scene it pushed, which
    // came a frame later.
    EXPECT_EQ(changes, 5);
    // What a scene posts as it is entered (an answer to the request it
    // sends, however fast) runs from the next frame.
    class SendingScene final : public Scene {
    public:
        ENGINE_CREATE_FUNC(SendingScene)
        void onEnter() override
        {
            Scene::onEnter();
            Director::getInstance()->performOnMainThread(
                [] { Director::getInstance()->replaceScene(Scene::create()); });
        }
    };
    Scene* sending = SendingScene::create();
    director()->replaceScene(sending);
    step();
    EXPECT_EQ(director()->getRunningScene(), sending);
    step();
    EXPECT_NE(director()->getRunningScene(), sending);
    // Again two more, in two frames: the sending scene itself, then the replacement it posted on
    // being entered.
    EXPECT_EQ(changes, 7);
    // The callback captures a local by reference, and the director lives on until TearDown.
    // Clearing it keeps the director from calling into a variable that is gone.
    director()->setOnRunningSceneChanged(nullptr);
}

TEST_F(DirectorTest, TheMainThreadQueueKeepsOrderAcrossThreads)
{
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            director()->performOnMainThread([&seen, i] { seen.push_back(i); });
    });
    // Joining first puts all 100 posts in the queue ahead of the one below, so the order no longer
    // depends on thread timing.
    worker.join();
    director()->performOnMainThread([&] {
        // Queued while draining: waits for the next frame.
        director()->performOnMainThread([&] { seen.push_back(-1); });
    });
    step();
    // Exactly 100: the nested post did not run in the drain that queued it. If it did, a callback
    // that posts itself again could keep a frame from ending.
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(seen[static_cast<std::size_t>(i)], i);
    step();
    EXPECT_EQ(seen.back(), -1);
}

// A loop with nothing to step (a download waiting on its transfers) sleeps in
// the wait, and a worker's post wakes it.
TEST_F(DirectorTest, WaitingForMainThreadWorkWakesOnAPostAndOtherwiseTimesOut)
{
    EXPECT_FALSE(director()->waitForMainThreadWork(std::chrono::milliseconds(1)));

    std::atomic<bool> waiting { false };
    std::thread worker([&] {
        while (!waiting.load())
            std::this_thread::yield();
        director()->performOnMainThread([] {});
    });
    // Set just before the wait, so the worker's post may land shortly before the wait begins or
    // during it. Both cases must return true.
    waiting = true;
    // A missed wake-up would sleep out the whole time-out and only then see
    // the post: woken means well before it.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(director()->waitForMainThreadWork(std::chrono::seconds(60)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(50));
    worker.join();
    step();
    // The frame has drained the queue, and with a time-out of zero the call answers without
    // sleeping.
    EXPECT_FALSE(director()->waitForMainThreadWork(std::chrono::milliseconds(0)));
}

// A download or socket worker can finish after the director went (at the end
// of the app or of a test); what it posts then must go nowhere.
TEST_F(DirectorTest, APostTakenFromADirectorThatWentDeliversNothing)
{
    int delivered = 0;
    // The handle is a value that can be kept and called after its director is deleted, from
    // another thread too.
    Director::MainThreadPost post = director()->mainThreadPost();
    post([&] { ++delivered; });
    step();
    EXPECT_EQ(delivered, 1);

    post([&] { ++delivered; }); // still queued when the director goes
    Director::delInstance();
    std::thread worker([&] { post([&] { ++delivered; }); });
    worker.join();
    director()->startAnimation(); // a fresh director
    step();
    // Still 1: neither the post queued in the old director nor the worker's late one reached the
    // new director, although that one has run a frame.
    EXPECT_EQ(delivered, 1);
}

TEST_F(DirectorTest, PauseStopsTimeAndStoppingTheAnimationStopsTheLoop)
{
    Scene* scene = runScene();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    bool queued = false;

    director()->pause();
    director()->performOnMainThread([&] { queued = true; });
    step(3);
    EXPECT_EQ(ticks, 0);
    // The queue is drained even while paused, whereas the scene's timers stand still. Posted work
    // must not count on time having moved.
    EXPECT_TRUE(queued);
    director()->resume();
    step();
    EXPECT_EQ(ticks, 1);

    director()->stopAnimation();
    queued = false;
    director()->performOnMainThread([&] { queued = true; });
    step(3);
    // Stopping goes further than pausing: mainLoop() no longer drains the queue. The post is kept
    // and runs in the first frame after the restart.
    EXPECT_FALSE(queued);
    director()->startAnimation();
    step();
    EXPECT_TRUE(queued);
    // One tick for the one frame since the restart. The three stopped frames are not made up for.
    EXPECT_EQ(ticks, 2);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 1.0f / 60);
    EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1.0f / 60);
}

TEST_F(DirectorTest, EndExitsTheRunningSceneAtTheNextFrame)
{
    director()->runWithScene(probeScene("only"));
    step();
    log.clear();
    director()->end();
    // end() is a request like a scene change, so the code that calls it finishes with the director
    // and its scene intact.
    EXPECT_FALSE(director()->isEnded());
    step();
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(log, (std::vector<std::string> { "only.exitStart", "only.exit", "only.cleanup" }));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

} // namespace
