#include "app/FrameLoop.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

using host::FrameLoop;

// A director with an empty scene, stepped by a loop on a fake clock: sleeping
// moves the clock, and a frame may take extra time (m_frameCost).
class FrameLoopTest : public testing::Test {
protected:
    void SetUp() override
    {
        director()->runWithScene(engine::Scene::create());
        director()->getScheduler()->scheduleUpdate(this, 0, false, [this](float dt) {
            m_dts.push_back(dt);
            m_now += m_frameCost;
            if (m_onUpdate)
                m_onUpdate();
        });
        m_loop.setClock([this] { return m_now; });
        m_loop.setSleep([this](double seconds) {
            ASSERT_GT(seconds, 0);
            m_slept += seconds;
            m_now += seconds;
        });
    }
    void TearDown() override
    {
        director()->getScheduler()->unscheduleUpdate(this);
        engine::Director::delInstance();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }

    double m_now { 1000 };
    double m_frameCost { 0 };
    double m_slept { 0 };
    std::vector<float> m_dts;
    std::function<void()> m_onUpdate;
    FrameLoop m_loop { *director() };
};

TEST_F(FrameLoopTest, RunsTheGivenNumberOfFramesAtSixtyAFrameASecond)
{
    EXPECT_EQ(m_loop.run({ std::nullopt, 90 }), FrameLoop::StopReason::Length);
    EXPECT_EQ(m_loop.framesRun(), 90u);
    EXPECT_EQ(director()->getTotalFrames(), 90u);
    EXPECT_NEAR(m_loop.elapsed(), 1.5, 1e-9);
    EXPECT_NEAR(m_slept, 1.5, 1e-9);
    ASSERT_EQ(m_dts.size(), 90u);
    for (float dt : m_dts)
        EXPECT_NEAR(dt, 1.0 / 60, 1e-6);
}

TEST_F(FrameLoopTest, RunsForTheGivenSeconds)
{
    EXPECT_EQ(m_loop.run({ 2.0, std::nullopt }), FrameLoop::StopReason::Length);
    EXPECT_EQ(m_loop.framesRun(), 120u);
    EXPECT_NEAR(m_loop.elapsed(), 2.0, 1e-9);
}

TEST_F(FrameLoopTest, StepsTheRealElapsedTimeOfSlowFrames)
{
    m_frameCost = 0.05; // each frame takes 50 ms: no sleeping, 50 ms steps
    m_loop.run({ std::nullopt, 20 });
    ASSERT_GT(m_dts.size(), 5u);
    for (std::size_t i = 1; i < m_dts.size(); ++i)
        EXPECT_NEAR(m_dts[i], 0.05, 1e-6) << i;
    EXPECT_NEAR(m_loop.elapsed(), 1.0 / 60 + 19 * 0.05, 1e-6);
}

TEST_F(FrameLoopTest, AFrameThatIsABitLateIsCaughtUpWithoutSleeping)
{
    int frame = 0;
    // The third update takes 40 ms, 2.4 frames' worth.
    m_onUpdate = [&] { m_now += ++frame == 3 ? 0.04 : 0; };
    m_loop.run({ std::nullopt, 12 });
    // The frames after it come at once until the schedule is met again, so
    // after 12 frames the loop is back on the 60 Hz grid.
    EXPECT_NEAR(m_loop.elapsed(), 12.0 / 60, 1e-9);
}

TEST_F(FrameLoopTest, FarBehindTheScheduleStartsAgainFromNow)
{
    int frame = 0;
    m_onUpdate = [&] { m_now += ++frame == 3 ? 1.0 : 0; };
    m_loop.run({ std::nullopt, 10 });
    ASSERT_EQ(m_dts.size(), 10u);
    // A stall steps at most kMaxStep...
    EXPECT_NEAR(m_dts[3], FrameLoop::kMaxStep, 1e-6);
    // ...and the frames after it are paced again, not a burst of zero steps.
    for (std::size_t i = 4; i < m_dts.size(); ++i)
        EXPECT_NEAR(m_dts[i], 1.0 / 60, 1e-6) << i;
}

// The fast mode: fixed steps with no sleep, game time for the limit and the
// hooks; while the network is awaited each frame keeps its interval on the
// clock, so a time-out counted in frames never passes sooner than the clock.
TEST_F(FrameLoopTest, TheFastModeStepsFixedFramesAndKeepsToTheClockWhileTheNetworkIsAwaited)
{
    bool awaited = false;
    std::vector<double> hookTimes;
    m_loop.setFast(true);
    m_loop.setRealTimeWhile([&] { return awaited; });
    m_loop.setBeforeFrame([&](double elapsed) { hookTimes.push_back(elapsed); });
    m_frameCost = 0.001;
    // Frames 31 to 60 wait on the network; every frame is slow or fast, the step is the same.
    m_onUpdate = [&] { awaited = m_dts.size() >= 30 && m_dts.size() < 60; };
    const double start = m_now;
    EXPECT_EQ(m_loop.run({ 2.0, std::nullopt }), FrameLoop::StopReason::Length);
    EXPECT_EQ(m_loop.framesRun(), 120u);
    EXPECT_NEAR(m_loop.elapsed(), 2.0, 1e-9);
    ASSERT_EQ(m_dts.size(), 120u);
    for (float dt : m_dts)
        EXPECT_NEAR(dt, 1.0 / 60, 1e-6);
    ASSERT_EQ(hookTimes.size(), 120u);
    EXPECT_NEAR(hookTimes[59], 1.0, 1e-9);
    EXPECT_EQ(m_loop.framesOnTheClock(), 30u);
    // 90 frames at their own cost, 30 paced to the interval: half a second in all.
    EXPECT_NEAR(m_slept, 30 * (1.0 / 60 - 0.001), 1e-6);
    EXPECT_NEAR(m_now - start, 90 * 0.001 + 30.0 / 60, 1e-6);
    EXPECT_NEAR(m_loop.wallSeconds(), m_now - start, 1e-6);
}

// The conductor holds the clock: the loop steps what is granted, tells each
// grant whether the network is awaited, and never sleeps itself.
TEST_F(FrameLoopTest, AConductedRunStepsOnlyTheGrantedFramesAndLeavesTheClockToTheConductor)
{
    bool awaited = false;
    std::vector<bool> asked;
    m_loop.setFast(true);
    m_loop.setRealTimeWhile([&] { return awaited; });
    m_loop.setGrant([&](bool onTheClock) {
        asked.push_back(onTheClock);
        return asked.size() <= 30;
    });
    m_onUpdate = [&] { awaited = m_dts.size() >= 10 && m_dts.size() < 20; };
    EXPECT_EQ(m_loop.run({ std::nullopt, 100 }), FrameLoop::StopReason::ConductorEnded);
    EXPECT_EQ(m_loop.framesRun(), 30u);
    EXPECT_EQ(m_slept, 0);
    EXPECT_EQ(m_loop.framesOnTheClock(), 10u);
    ASSERT_EQ(asked.size(), 31u);
    for (std::size_t i = 0; i < asked.size(); ++i)
        EXPECT_EQ(asked[i], i >= 10 && i < 20) << "grant " << i;

    // A stop while the grant is awaited is a stop, not the conductor's end.
    std::atomic<bool> stop { false };
    m_loop.setStopFlag(&stop);
    m_loop.setGrant([&](bool) {
        stop = true;
        return false;
    });
    EXPECT_EQ(m_loop.run({ std::nullopt, 100 }), FrameLoop::StopReason::Stopped);
}

TEST_F(FrameLoopTest, TheFastModeStillStopsOnTheFlagAndTheFrameLimit)
{
    std::atomic<bool> stop { false };
    m_loop.setFast(true);
    m_loop.setStopFlag(&stop);
    m_onUpdate = [&] { stop = m_dts.size() == 7; };
    EXPECT_EQ(m_loop.run({ std::nullopt, 100 }), FrameLoop::StopReason::Stopped);
    EXPECT_EQ(m_loop.framesRun(), 7u);
    EXPECT_EQ(m_slept, 0);
    stop = false;
    m_onUpdate = nullptr;
    EXPECT_EQ(m_loop.run({ std::nullopt, 5 }), FrameLoop::StopReason::Length);
    EXPECT_EQ(m_loop.framesRun(), 5u);
}

// A limit on another clock ends the run before the frame after it holds,
// in either mode, while the seconds limit still stands behind it.
TEST_F(FrameLoopTest, AFurtherLengthEndsTheRunBeforeTheNextFrame)
{
    for (bool fast : { false, true }) {
        SCOPED_TRACE(fast);
        m_dts.clear();
        m_loop.setFast(fast);
        m_loop.setLengthReached([this] { return m_dts.size() >= 4; });
        EXPECT_EQ(m_loop.run({ 10.0, std::nullopt }), FrameLoop::StopReason::Length);
        EXPECT_EQ(m_dts.size(), 4u);
        m_dts.clear();
        m_loop.setLengthReached([] { return false; });
        EXPECT_EQ(m_loop.run({ 0.1, std::nullopt }), FrameLoop::StopReason::Length);
        EXPECT_EQ(m_dts.size(), 6u);
    }
}

TEST_F(FrameLoopTest, TheSecondsLimitHoldsWhenFramesAreSlow)
{
    m_frameCost = 0.45;
    m_loop.run({ 2.0, std::nullopt });
    EXPECT_LE(m_loop.elapsed(), 2.0 + 1e-9);
    EXPECT_LE(m_loop.framesRun(), 6u);
}

TEST_F(FrameLoopTest, HooksSeeTheElapsedTimeAroundEachFrame)
{
    std::vector<std::pair<double, std::uint64_t>> before;
    std::vector<std::pair<double, std::uint64_t>> after;
    m_loop.setBeforeFrame([&](double elapsed) { before.emplace_back(elapsed, director()->getTotalFrames()); });
    m_loop.setAfterFrame([&](double elapsed) { after.emplace_back(elapsed, director()->getTotalFrames()); });
    m_loop.run({ std::nullopt, 3 });
    ASSERT_EQ(before.size(), 3u);
    ASSERT_EQ(after.size(), 3u);
    for (std::uint64_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(before[i].first, double(i + 1) / 60, 1e-9);
        EXPECT_EQ(before[i].second, i);
        EXPECT_EQ(after[i].first, before[i].first);
        EXPECT_EQ(after[i].second, i + 1);
    }
}

TEST_F(FrameLoopTest, StopsWhenTheDirectorEnds)
{
    int frame = 0;
    m_onUpdate = [&] {
        if (++frame == 5)
            director()->end();
    };
    EXPECT_EQ(m_loop.run({}), FrameLoop::StopReason::DirectorEnded);
    // The end takes effect in the frame after the request.
    EXPECT_EQ(m_loop.framesRun(), 6u);
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(FrameLoopTest, StopsWhenTheFlagIsSet)
{
    std::atomic<bool> stop { false };
    m_loop.setStopFlag(&stop);
    int frame = 0;
    m_onUpdate = [&] {
        if (++frame == 10)
            stop = true;
    };
    EXPECT_EQ(m_loop.run({}), FrameLoop::StopReason::Stopped);
    EXPECT_EQ(m_loop.framesRun(), 10u);

    stop = true;
    EXPECT_EQ(m_loop.run({ std::nullopt, 5 }), FrameLoop::StopReason::Stopped);
    EXPECT_EQ(m_loop.framesRun(), 0u);
}

TEST_F(FrameLoopTest, StopsBeforeTheNextFrameWhenTheWindowCloses)
{
    int frame = 0;
    m_loop.setBeforeFrame([&](double) {
        if (++frame == 3)
            m_loop.requestClose();
    });
    EXPECT_EQ(m_loop.run({}), FrameLoop::StopReason::WindowClosed);
    EXPECT_EQ(m_loop.framesRun(), 3u) << "the frame that saw the close still runs";
    EXPECT_STREQ(host::toString(FrameLoop::StopReason::WindowClosed), "the window was closed");
}

TEST(FrameLoopRealClockTest, SleepsBetweenFramesOnTheWallClock)
{
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    FrameLoop loop(*director);
    auto start = std::chrono::steady_clock::now();
    loop.run({ 0.25, std::nullopt });
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    engine::Director::delInstance();
    EXPECT_GE(took, 0.24);
    EXPECT_LT(took, 5.0);
    EXPECT_GE(loop.framesRun(), 1u);
    EXPECT_LE(loop.framesRun(), 15u);
}

} // namespace
