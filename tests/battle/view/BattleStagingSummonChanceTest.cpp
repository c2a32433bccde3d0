// The summon prompts: the chance call-out's timer and the countdown's digits.

#include "battle/view/BattleStagingSummonChance.h"

#include "battle/engine/BattleSetting.h"

#include "ui/KitTest.h"

#include "anim/AnimNode.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the two summon prompts against a wait time set in BattleSetting and checks when they hide
// and what they show. The tests set the wait time before playStart, then drive the clock by
// calling update themselves. runCountdown does this frame by frame and collects the digits from
// the node's image name. The setting singleton is deleted after each test, so a wait time doesn't
// reach the next one.
class BattleStagingSummonChanceTest : public kittest::KitTest {
protected:
    void TearDown() override
    {
        BattleSetting::delInstance();
        KitTest::TearDown();
    }
    static void setWaitTime(int frames)
    {
        // The value counts frames at 60 a second, so 120 means 2 s.
        BattleSetting::getInstance()->setData(VariantMap { { "guardian_summon", VariantMap { { "wait_time", frames } } } });
    }
    // Frames of the avatar layer's tick until the countdown ends (at most
    // limit), with the digits it showed.
    std::vector<int> runCountdown(BattleStagingSummonCount* count, int limit = 2000)
    {
        std::vector<int> shown;
        // The loop normally ends when the countdown hides itself; the limit keeps one that never
        // ends from hanging the test.
        for (int frame = 0; frame < limit && count->isVisible(); ++frame) {
            const std::string image =
                count->getAnimNode()->getPartImage("Battle/GardianCount/GardianCount_52x86.png");
            // The name ends in a digit and ".png", so the digit is the fifth character from the
            // end. With no image, -1 enters the list and fails the comparison.
            const int digit = image.empty() ? -1 : image[image.size() - 5] - '0';
            if (shown.empty() || shown.back() != digit)
                shown.push_back(digit);
            count->update(1.0f / 60);
            step();
        }
        return shown;
    }
};

TEST_F(BattleStagingSummonChanceTest, TheChanceStopsWhenItsTimeIsUpUnlessKept)
{
    setWaitTime(120); // 2 s
    engine::RefPtr<BattleStagingSummonChance> chance = BattleStagingSummonChance::create();
    ASSERT_NE(chance, nullptr);
    scene->addChild(chance.get());
    EXPECT_FALSE(chance->isVisible());
    chance->playStart();
    EXPECT_TRUE(chance->isVisible());
    EXPECT_FLOAT_EQ(chance->getTimeLeft(), 2.0f);
    chance->update(1.5f);
    chance->playStart(); // shown: not restarted
    // 2.0 - 1.5 leaves 0.5; a restart would have set it back to 2.0.
    EXPECT_FLOAT_EQ(chance->getTimeLeft(), 0.5f);
    // More than the 0.5 s left, yet the time stops at 0 and doesn't become negative.
    chance->update(0.6f);
    EXPECT_FALSE(chance->isVisible());
    EXPECT_FLOAT_EQ(chance->getTimeLeft(), 0.0f);

    // Despite its name this call changes state: from here on running out of time no longer hides
    // the prompt, while stop still does.
    chance->isDisableStop();
    chance->playStart();
    chance->update(3.0f);
    EXPECT_TRUE(chance->isVisible()); // kept for the lesson
    chance->stop();
    EXPECT_FALSE(chance->isVisible());
}

TEST_F(BattleStagingSummonChanceTest, TheCountdownShowsTheWholeSecondsUpToNine)
{
    struct Case {
        int frames;
        std::vector<int> digits;
    };
    // Whole seconds are rounded down: 150 frames are 2.5 s and start at 2, and 59 frames give no
    // digit at all.
    const Case cases[] = {
        { 600, { 9, 8, 7, 6, 5, 4, 3, 2, 1 } }, // 10 s is shown from 9
        { 150, { 2, 1 } },
        { 59, {} },
    };
    for (const Case& c : cases) {
        setWaitTime(c.frames);
        engine::RefPtr<BattleStagingSummonCount> count = BattleStagingSummonCount::create();
        ASSERT_NE(count, nullptr);
        scene->addChild(count.get());
        int ends = 0;
        count->setEndCallback([&ends] { ++ends; });
        count->playStart();
        std::vector<int> shown = runCountdown(count.get());
        EXPECT_EQ(shown, c.digits) << c.frames;
        EXPECT_EQ(ends, 1) << c.frames; // also at once when there is no digit
        EXPECT_FALSE(count->isVisible());
        count->stop(); // ended already: hidden again, no second end
        EXPECT_EQ(ends, 1);
        // Takes the finished countdown off the scene before the next case adds its own.
        count->removeFromParent();
    }
}

TEST_F(BattleStagingSummonChanceTest, AStopEndsTheCountdownOneFrameLaterAndAStartWhileShownRestartsNothing)
{
    setWaitTime(300);
    engine::RefPtr<BattleStagingSummonCount> count = BattleStagingSummonCount::create();
    scene->addChild(count.get());
    int ends = 0;
    count->setEndCallback([&ends] { ++ends; });
    count->playStart();
    EXPECT_EQ(count->getCount(), 5);
    step(10);
    count->playStart();
    EXPECT_EQ(count->getCount(), 5);
    count->stop();
    // The count drops to 0 at once, but hiding and the end callback wait for the next update.
    EXPECT_EQ(count->getCount(), 0);
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(ends, 0);
    count->update(1.0f / 60);
    EXPECT_FALSE(count->isVisible());
    EXPECT_EQ(ends, 1);
    // Further updates after the end must not call back again.
    count->update(1.0f / 60);
    step(60);
    EXPECT_EQ(ends, 1);
}

} // namespace
