// The step runner: steps one after another, "done" advancing from the next
// frame, the end callback, and the runner leaving the scene it joined.

#include "core/WaterfallFunction.h"

#include "platform/engine/EngineTest.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class WaterfallFunctionTest : public enginetest::EngineTest {
protected:
    // A step that logs its name and keeps its "done" for the test to call.
    WaterfallFunction::Step logged(const std::string& name)
    {
        return [this, name](WaterfallFunction::Done done) {
            log.push_back(name);
            dones.push_back(std::move(done));
        };
    }

    // A runner already in a screen node of the running scene.
    WaterfallFunction* runnerInAScreen(engine::Node*& screen)
    {
        engine::Scene* scene = runScene(); // steps a frame: make the nodes after it
        screen = engine::Node::create();
        scene->addChild(screen);
        WaterfallFunction* runner = WaterfallFunction::create();
        screen->addChild(runner);
        return runner;
    }

    std::vector<std::string> log;
    std::vector<WaterfallFunction::Done> dones;
};

TEST_F(WaterfallFunctionTest, WithoutStepsTheEndRunsFromStartAndTheRunnerLeavesTheScene)
{
    engine::Scene* scene = runScene();
    WaterfallFunction* runner = WaterfallFunction::create();
    const engine::RefPtr<WaterfallFunction> watch(runner);
    bool ended = false;
    runner->start([&] {
        ended = true;
        EXPECT_EQ(runner->getParent(), scene); // still attached while the end runs
    });
    EXPECT_TRUE(ended);
    EXPECT_TRUE(runner->getRemovable());
    EXPECT_EQ(runner->getParent(), nullptr);
}

TEST_F(WaterfallFunctionTest, DoneInsideTheStepAdvancesOnTheNextFrameAndOnlyOnce)
{
    runScene();
    WaterfallFunction* runner = WaterfallFunction::create();
    runner->pushFunction(
        [this](WaterfallFunction::Done done) {
            log.push_back("a");
            done();
            done(); // a second call before the next frame changes nothing
        },
        "a");
    runner->pushFunction(logged("b"), "b");
    runner->pushFunction(logged("c"), "c");
    int ends = 0;
    runner->start([&] { ++ends; });
    EXPECT_EQ(log, (std::vector<std::string> { "a" }));
    step();
    EXPECT_EQ(log, (std::vector<std::string> { "a", "b" }));
    step(5);
    EXPECT_EQ(log, (std::vector<std::string> { "a", "b" }));
    ASSERT_EQ(dones.size(), 1u);
    dones[0]();
    dones[0]();
    EXPECT_EQ(log.size(), 2u); // not inside the call
    step();
    EXPECT_EQ(log, (std::vector<std::string> { "a", "b", "c" }));
    // The "done" of a step that has handed over is stale.
    dones[0]();
    step(3);
    EXPECT_EQ(ends, 0);
    dones[1]();
    step();
    EXPECT_EQ(ends, 1);
    dones[1]();
    step(3);
    EXPECT_EQ(ends, 1);
}

TEST_F(WaterfallFunctionTest, ProgressIsTheIndexOverTheCount)
{
    runScene();
    WaterfallFunction* runner = WaterfallFunction::create();
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        runner->pushFunction(
            [&, runner](WaterfallFunction::Done done) {
                seen.push_back(runner->getProgress());
                done();
            },
            std::to_string(i));
    }
    bool ended = false;
    runner->start([&] { ended = true; });
    step(10);
    EXPECT_TRUE(ended);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_FLOAT_EQ(seen[0], 0.0f);
    EXPECT_FLOAT_EQ(seen[2], 0.4f);
    EXPECT_FLOAT_EQ(seen[4], 0.8f);
}

TEST_F(WaterfallFunctionTest, ARunnerAlreadyInAScreenStaysThereAndLivesUntilItsEnd)
{
    engine::Node* screen = nullptr;
    WaterfallFunction* runner = runnerInAScreen(screen);
    runner->pushFunction(logged("only"), "only");
    bool ended = false;
    runner->start([&] { ended = true; });
    EXPECT_FALSE(runner->getRemovable());
    dones.at(0)();
    step();
    EXPECT_TRUE(ended);
    EXPECT_EQ(runner->getParent(), screen);
    EXPECT_EQ(runner->getReferenceCount(), 1u); // the screen's reference only
}

TEST_F(WaterfallFunctionTest, AStartedRunnerOutsideAnyTreeKeepsItselfAliveAndStillSteps)
{
    // No running scene: nothing holds the runner but itself.
    WaterfallFunction* runner = WaterfallFunction::create();
    runner->pushFunction(logged("a"), "a");
    runner->pushFunction(logged("b"), "b");
    bool ended = false;
    runner->start([&] { ended = true; });
    engine::AutoreleasePool::getInstance()->clear();
    dones.at(0)();
    step();
    EXPECT_EQ(log, (std::vector<std::string> { "a", "b" }));
    dones.at(1)();
    step();
    EXPECT_TRUE(ended);
}

TEST_F(WaterfallFunctionTest, ARunnerWhoseScreenLeavesMidStepLetsGoOfItself)
{
    // The step waits for what the screen held (a preload gone with it) and
    // never calls done: the runner must not stay for good.
    enum class Way { ScreenRemoved, SceneReplaced };
    for (const Way way : { Way::ScreenRemoved, Way::SceneReplaced }) {
        SCOPED_TRACE(way == Way::ScreenRemoved ? "screen removed" : "scene replaced");
        engine::Scene* scene = runScene();
        engine::Node* screen = engine::Node::create();
        scene->addChild(screen);
        WaterfallFunction* runner = WaterfallFunction::create();
        if (way == Way::ScreenRemoved)
            screen->addChild(runner);
        auto token = std::make_shared<int>(0);
        const std::weak_ptr<int> held = token;
        runner->pushFunction([token, this](WaterfallFunction::Done done) { dones.push_back(std::move(done)); }, "a");
        runner->pushFunction(logged("b"), "b");
        token.reset();
        bool ended = false;
        runner->start([&] { ended = true; });
        step(2);
        ASSERT_FALSE(held.expired());
        if (way == Way::ScreenRemoved)
            screen->removeFromParent();
        else
            director()->replaceScene(engine::Scene::create());
        step(2);
        EXPECT_TRUE(held.expired());
        dones.at(0)(); // a late answer finds the runner gone
        step(2);
        EXPECT_FALSE(ended);
        EXPECT_TRUE(log.empty());
        dones.clear();
    }
}

TEST_F(WaterfallFunctionTest, AScreenCoveredByAPushedSceneGoesOnAfterThePop)
{
    engine::Node* screen = nullptr;
    WaterfallFunction* runner = runnerInAScreen(screen);
    runner->pushFunction(logged("a"), "a");
    runner->pushFunction(logged("b"), "b");
    bool ended = false;
    runner->start([&] { ended = true; });
    director()->pushScene(engine::Scene::create());
    step(2);
    dones.at(0)();
    step(2);
    director()->popScene();
    step(2);
    ASSERT_EQ(log, (std::vector<std::string> { "a", "b" }));
    dones.at(1)();
    step();
    EXPECT_TRUE(ended);
}

TEST_F(WaterfallFunctionTest, EmptyStepsAndStepsPastTheIndexRangeAreRefused)
{
    WaterfallFunction* runner = WaterfallFunction::create();
    EXPECT_FALSE(runner->pushFunction(nullptr, "empty"));
    for (std::size_t i = 0; i < WaterfallFunction::kMaxSteps; ++i)
        ASSERT_TRUE(runner->pushFunction([](WaterfallFunction::Done) {}, "s"));
    EXPECT_FALSE(runner->pushFunction([](WaterfallFunction::Done) {}, "one too many"));
    EXPECT_EQ(runner->getStepCount(), WaterfallFunction::kMaxSteps);
}

} // namespace
