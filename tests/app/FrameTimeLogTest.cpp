/*
 * Feeds hand-picked times to a FrameTimeLog and checks both ways it reports them: the numbers of
 * summary() and the text of lines(). Whole frames go in through addFrame and drawing times through
 * addDrawn, and the two are counted apart. Times are given in seconds and printed in milliseconds,
 * so 0.258 comes back as "258.0 ms".
 */
#include "app/FrameTimeLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::FrameTimeLog;

TEST(FrameTimeLogTest, ListsTheSlowFramesWithTheirScenesInTheRunsOrder)
{
    FrameTimeLog log;
    log.addFrame(0.010, 0.0, "TitleScene");
    log.addFrame(0.258, 1.0, "BattleScene");
    log.addFrame(0.100, 2.0, "BattleScene"); // at the limit: not over it
    log.addFrame(0.141, 3.0, "LoginScene");
    const FrameTimeLog::Summary summary = log.summary();
    EXPECT_EQ(summary.frames, 4u);
    ASSERT_EQ(summary.slowFrames.size(), 2u);
    EXPECT_EQ(summary.slowFrames[0].scene, "BattleScene");
    EXPECT_EQ(summary.slowFrames[1].scene, "LoginScene");
    EXPECT_DOUBLE_EQ(summary.slowFrames[1].at, 3.0);
    EXPECT_EQ(summary.longestFrame.scene, "BattleScene");

    const std::vector<std::string> lines = log.lines();
    // One line for the totals, one for each of the two slow frames, and the drawn line, which is
    // there even when nothing was drawn.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "frames: 4, 2 over 100.0 ms, the longest 258.0 ms in BattleScene");
    EXPECT_EQ(lines[1], "slow frame 258.0 ms at 1.00 s in BattleScene");
    EXPECT_EQ(lines[2], "slow frame 141.0 ms at 3.00 s in LoginScene");
    EXPECT_EQ(lines[3], "drawn frames: none");
}

TEST(FrameTimeLogTest, DrawnPercentilesAreByNearestRankOverallAndPerScene)
{
    struct Case {
        int frames;
        double median; // ms, frame k (1-based) taking k ms
        double percentile99;
    };
    // Frame k takes k ms, so the expected value is the rank itself: the share of the frames,
    // rounded up. With 101 frames the median is rank 51 (50.5 up) and the 99th percentile rank 100
    // (99.99 up).
    for (const Case& c :
        { Case { 1, 1, 1 }, Case { 2, 1, 2 }, Case { 100, 50, 99 }, Case { 200, 100, 198 }, Case { 101, 51, 100 } }) {
        FrameTimeLog log;
        // Given in falling order: the percentiles come from the times, not the order.
        for (int k = c.frames; k >= 1; --k)
            log.addDrawn(k / 1000.0, k, k % 2 ? "odd" : "even");
        const FrameTimeLog::Summary summary = log.summary();
        EXPECT_EQ(summary.drawn, std::size_t(c.frames)) << c.frames;
        EXPECT_DOUBLE_EQ(summary.drawnMedian * 1000, c.median) << c.frames;
        EXPECT_DOUBLE_EQ(summary.drawn99.seconds * 1000, c.percentile99) << c.frames;
        // The scene alternates with k, so it shows which frame the percentile was taken from: 198
        // ms must be "even", 99 ms "odd".
        EXPECT_EQ(summary.drawn99.scene, int(c.percentile99) % 2 ? "odd" : "even") << c.frames;
        EXPECT_DOUBLE_EQ(summary.drawnLongest.seconds * 1000, c.frames) << c.frames;
    }

    FrameTimeLog log;
    // The lobby gets 1 to 80 ms and the battle 81 to 100 ms. Ranks count within a scene: the
    // battle's median is the 10th of its 20 frames, 90 ms, and the lobby's 99th percentile is rank
    // 80 (79.2 up).
    for (int k = 1; k <= 100; ++k)
        log.addDrawn(k / 1000.0, k, k <= 80 ? "LobbyScene" : "BattleScene");
    const FrameTimeLog::Summary summary = log.summary();
    ASSERT_EQ(summary.scenes.size(), 2u);
    EXPECT_EQ(summary.scenes[0].scene, "LobbyScene");
    EXPECT_EQ(summary.scenes[0].frames, 80u);
    EXPECT_DOUBLE_EQ(summary.scenes[0].median * 1000, 40);
    EXPECT_DOUBLE_EQ(summary.scenes[0].percentile90 * 1000, 72);
    EXPECT_DOUBLE_EQ(summary.scenes[0].percentile99 * 1000, 80);
    EXPECT_EQ(summary.scenes[1].scene, "BattleScene");
    EXPECT_DOUBLE_EQ(summary.scenes[1].median * 1000, 90);
    EXPECT_DOUBLE_EQ(summary.scenes[1].longest * 1000, 100);
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1],
        "drawn frames: 100, median 50.0 ms, 99th percentile 99.0 ms in BattleScene, the longest 100.0 "
        "ms in BattleScene");
    EXPECT_EQ(lines[2],
        "drawn in LobbyScene: 80 frames, median 40.0 ms, 90th percentile 72.0 ms, 99th percentile 80.0 ms, the longest "
        "80.0 ms");
}

TEST(FrameTimeLogTest, AnEmptyRunSaysNothing)
{
    EXPECT_TRUE(FrameTimeLog().lines().empty());
}

} // namespace
