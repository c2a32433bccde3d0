// The countdown label: its formats, its threshold colours and the count
// itself with its callbacks.

#include "ui/KitTest.h"

#include "ui/NamedColor.h"
#include "ui/TimeAction.h"

#include "engine/Label.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Color4B;

class TimeActionTest : public kittest::KitTest {
protected:
    TimeAction* make(const std::string& format, std::int32_t seconds)
    {
        TimeAction* timeAction = TimeAction::createTimeAction(format, seconds, 20, NamedColor::WHITE_4B);
        scene->addChild(timeAction);
        return timeAction;
    }
    static std::string text(const TimeAction* timeAction) { return timeAction->getLabel()->getString(); }
    // Whole seconds after a start, measured from half a second in, so that
    // the float sum of frame times never lands on a step.
    static void seconds(int count) { step(60 * count); }
};

TEST_F(TimeActionTest, TheFormatsShowTheRemainingSeconds)
{
    struct Case {
        const char* format;
        std::int32_t seconds;
        const char* shown;
    };
    const std::vector<Case> cases {
        { TimeAction::kFormatHIS, 3725, "01:02:05" },
        { TimeAction::kFormatIS, 3725, "02:05" },
        { TimeAction::kFormatS, 3725, "3725" },
        { TimeAction::kFormatSStr, 3725, "3725秒" },
        // Hours wrap at a day, minutes drop the hours.
        { TimeAction::kFormatHIS, 90000, "01:00:00" },
        { TimeAction::kFormatIS, 90000, "00:00" },
        { TimeAction::kFormatHIS, 59, "00:00:59" },
        // Matched by content, not by the constant's address.
        { "%02d:%02d", 61, "01:01" },
        // Not one of the four: nothing shown.
        { "%d:%d", 61, "" },
        { "", 61, "" },
        // A negative time counts as zero.
        { TimeAction::kFormatS, -5, "0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.seconds));
        TimeAction* timeAction = make(c.format, c.seconds);
        EXPECT_EQ(text(timeAction), "") << "empty until the first tick";
        timeAction->action(false);
        EXPECT_EQ(text(timeAction), c.shown);
    }
}

TEST_F(TimeActionTest, TheColourIsThatOfTheSmallestThresholdAtOrAboveTheTime)
{
    const Color4B transparent(0, 0, 0, 0);
    struct Case {
        std::int32_t seconds;
        Color4B color;
    };
    for (const Case& c : std::vector<Case> { { 61, transparent }, { 60, NamedColor::BLACK_4B },
             { 10, NamedColor::BLACK_4B }, { 9, NamedColor::RED_4B }, { 0, NamedColor::RED_4B } }) {
        SCOPED_TRACE(c.seconds);
        TimeAction* timeAction = make(TimeAction::kFormatS, c.seconds);
        timeAction->setColorData({ { 9, NamedColor::RED_4B }, { 60, NamedColor::BLACK_4B } });
        timeAction->action(false);
        EXPECT_EQ(timeAction->getLabel()->getTextColor(), c.color);
    }
    // Without a map the colour given at creation stays.
    TimeAction* plain = make(TimeAction::kFormatS, 5);
    plain->action(false);
    EXPECT_EQ(plain->getLabel()->getTextColor(), NamedColor::WHITE_4B);
}

TEST_F(TimeActionTest, TheCountStepsEverySecondAndEndsOnceAtZero)
{
    TimeAction* timeAction = make(TimeAction::kFormatS, 2);
    timeAction->setActionCallback(
        [this](TimeAction* t) { log.push_back("step " + std::to_string(t->getTimeLimit())); });
    timeAction->setEndCallback([this](TimeAction* t) { log.push_back("end " + text(t)); });
    timeAction->action(true);
    EXPECT_EQ(text(timeAction), "2");
    step(30);
    seconds(1);
    EXPECT_EQ(text(timeAction), "1");
    EXPECT_EQ(log, (std::vector<std::string> { "step 1" }));
    seconds(1);
    // The end comes first, then the step that reached zero.
    EXPECT_EQ(log, (std::vector<std::string> { "step 1", "end 0", "step 0" }));
    EXPECT_TRUE(timeAction->isStopped());
    // Later seconds neither count below zero nor call again.
    seconds(3);
    EXPECT_EQ(timeAction->getTimeLimit(), 0);
    EXPECT_EQ(text(timeAction), "0");
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TimeActionTest, AStopHoldsTheCountAndARestartWaitsForItsFirstStep)
{
    TimeAction* timeAction = make(TimeAction::kFormatIS, 100);
    timeAction->action(true);
    step(30);
    seconds(2);
    EXPECT_EQ(text(timeAction), "01:38");
    timeAction->action(false);
    seconds(3);
    EXPECT_EQ(timeAction->getTimeLimit(), 98);
    // The time changed while stopped shows only at the first step.
    timeAction->setTimeLimit(50);
    timeAction->action(true);
    EXPECT_EQ(text(timeAction), "01:38");
    seconds(1);
    EXPECT_EQ(text(timeAction), "00:49");
    // A text set directly lasts until the next step.
    timeAction->changeStr("--:--");
    EXPECT_EQ(text(timeAction), "--:--");
    timeAction->addTimeLimit(-60);
    seconds(1);
    EXPECT_EQ(text(timeAction), "00:00");
    EXPECT_TRUE(timeAction->isStopped());
}

TEST_F(TimeActionTest, ExtremeTimesNeitherOverflowNorWrap)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    TimeAction* high = make(TimeAction::kFormatS, kMax);
    high->addTimeLimit(kMax);
    EXPECT_EQ(high->getTimeLimit(), kMax);
    high->addTimeLimit(kMin);
    EXPECT_EQ(high->getTimeLimit(), -1);
    high->setTimeLimit(kMin);
    high->addTimeLimit(-1);
    EXPECT_EQ(high->getTimeLimit(), kMin);
    // Started while the lowest time was set between ticks: the step ends
    // the count at zero.
    TimeAction* low = make(TimeAction::kFormatHIS, 10);
    low->setEndCallback([this](TimeAction*) { log.push_back("end"); });
    low->action(true);
    low->setTimeLimit(kMin);
    step(30);
    seconds(1);
    EXPECT_EQ(text(low), "00:00:00");
    EXPECT_EQ(low->getTimeLimit(), 0);
    EXPECT_EQ(log, (std::vector<std::string> { "end" }));
}

} // namespace
