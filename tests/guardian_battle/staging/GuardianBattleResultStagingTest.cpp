// The guardian battle result's level gauge, count-up values and treasure
// chests over the package: one experience point a frame, "onRankUp" at each
// level gained with the bar emptied, "end" where it stops; the maximum level
// and a level the map lacks show "-" and a full bar; chests without a reward
// picture stay closed and are not waited for.

#include "guardian_battle/staging/GuardianBattleResultRankExp.h"
#include "guardian_battle/staging/GuardianBattleResultTreasure.h"
#include "guardian_battle/staging/GuardianBattleResultValue.h"

#include "guardian/data/UserGuardian.h"

#include "core/MyListener.h"
#include "ui/KitTest.h"

#include "engine/RefPtr.h"

#include <string>
#include <vector>

namespace {

// Builds a guardian whose level spans the experience from start to next. With exp 105, start 100
// and next 110 the bar is (105 - 100) / (110 - 100) = 0.5 full and 5 points are left.
engine::RefPtr<UserGuardian> guardian(int lv, int lvMax, int exp, int start, int next)
{
    engine::RefPtr<UserGuardian> made(UserGuardian::create());
    made->setData(VariantMap { { "u_id", 5001 }, { "lv", lv }, { "lv_max", lvMax }, { "exp", exp }, { "start_exp", start },
        { "next_exp", next } });
    return made;
}

// The event log ties the helpers together: gauge() installs callbacks that append to it,
// framesToEnd() steps until its last entry is an end, and the tests compare the whole list to
// check the order too.
class GuardianBattleResultStagingTest : public kittest::KitTest {
protected:
    // The gauge in the scene with its events written into the log.
    GuardianBattleResultRankExp* gauge(std::uint32_t target, UserGuardian* before, const GuardianBattleResultRankExp::Guardians& gained)
    {
        GuardianBattleResultRankExp* made = GuardianBattleResultRankExp::create(target, before, gained);
        EXPECT_TRUE(made);
        if (!made)
            return nullptr;
        scene->addChild(made);
        MyListener* listener = MyListener::create(made);
        // The level and fill are read inside the callback, so the log holds what the bar showed at
        // that moment and not after later points.
        listener->setCallBack(GuardianBattleResultRankExp::kRankUp, [this, made] {
            events.push_back("rank " + std::to_string(made->getLv()) + " fill " + std::to_string(made->getFill()));
        });
        listener->setCallBack(GuardianBattleResultRankExp::kEnd, [this, made] {
            events.push_back("end at " + std::to_string(made->getShownExp()));
        });
        // As a child of the gauge, the listener leaves the scene together with the gauge its
        // callbacks point to.
        made->addChild(listener);
        return made;
    }
    // Frames until "end", at most the limit.
    int framesToEnd(int limit)
    {
        // Steps before it looks, so the result counts the frame that sent the end and is never 0.
        // An end sent without any frame has to be checked apart, as the cases with 0 frames do.
        for (int frame = 1; frame <= limit; ++frame) {
            step();
            // Compares the start of the text only, since the entry goes on with the experience
            // reached.
            if (!events.empty() && events.back().rfind("end", 0) == 0)
                return frame;
        }
        return -1;
    }
    std::vector<std::string> events;
};

TEST_F(GuardianBattleResultStagingTest, TwoLevelsGainedFillOnePointAFrameAndEmptyTheBarAtEach)
{
    engine::RefPtr<UserGuardian> before = guardian(5, 10, 105, 100, 110);
    // The map is keyed by level. From 105 the bar reaches 110 (level 6) and 120 (level 7), then
    // stops at 125, which is 5 of the 15 points between 120 and 135 and leaves 10 to the next
    // level.
    GuardianBattleResultRankExp* bar = gauge(125, before.get(), { { 6, guardian(6, 10, 110, 110, 120) }, { 7, guardian(7, 10, 120, 120, 135) } });
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getLvText(), "5");
    EXPECT_EQ(bar->getNextExpText(), "5");
    EXPECT_FLOAT_EQ(bar->getFill(), 0.5f);
    bar->playStartGauge();
    EXPECT_EQ(framesToEnd(100), 21); // 20 points, then the frame that stops
    EXPECT_EQ(events, (std::vector<std::string> { "rank 6 fill " + std::to_string(0.0f), "rank 7 fill " + std::to_string(0.0f), "end at 125" }));
    EXPECT_EQ(bar->getLvText(), "7");
    EXPECT_EQ(bar->getNextExpText(), "10");
    EXPECT_FLOAT_EQ(bar->getFill(), 5.0f / 15.0f);
}

TEST_F(GuardianBattleResultStagingTest, TheMaximumLevelAndAMissingLevelShowADashAndAFullBar)
{
    struct Case {
        const char* name;
        engine::RefPtr<UserGuardian> before;
        std::uint32_t target;
        GuardianBattleResultRankExp::Guardians gained;
        int frames; // 0: "end" at once
        std::vector<std::string> events;
        std::string nextText;
    };
    // At the maximum level the target of 60 is not followed: the value stays at 50 and the end
    // comes after one frame. With level 6 missing, 105 to 113 is 8 points plus the stopping frame,
    // so 9, and the bar stays full from 110 on. In the last case start and next are equal, so
    // there is no span to divide by and a full bar is expected.
    const std::vector<Case> cases {
        { "at the maximum, nothing to add", guardian(10, 10, 50, 40, 60), 50, {}, 0, { "end at 50" }, "-" },
        { "at the maximum, experience to add", guardian(10, 10, 50, 40, 60), 60, {}, 1, { "end at 50" }, "-" },
        { "the next level missing from the map", guardian(5, 10, 105, 100, 110), 113, {}, 9,
            { "rank 6 fill " + std::to_string(1.0f), "end at 113" }, "-" },
        { "a level without range", guardian(5, 10, 100, 100, 100), 100, {}, 0, { "end at 100" }, "0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log outlives a case. An end left from the previous one would make framesToEnd()
        // return after its first frame.
        events.clear();
        GuardianBattleResultRankExp* bar = gauge(c.target, c.before.get(), c.gained);
        ASSERT_TRUE(bar);
        bar->playStartGauge();
        // For 0 frames nothing is stepped: the log must already have an entry straight after
        // playStartGauge(), and an empty log gives -1, which fails.
        EXPECT_EQ(c.frames == 0 ? (events.empty() ? -1 : 0) : framesToEnd(50), c.frames);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(bar->getNextExpText(), c.nextText);
        EXPECT_FLOAT_EQ(bar->getFill(), 1.0f);
        bar->removeFromParent();
    }
}

TEST_F(GuardianBattleResultStagingTest, AValueCountsUpDigitByDigitAndThenSaysSo)
{
    GuardianBattleResultValue* value = GuardianBattleResultValue::create(305);
    ASSERT_TRUE(value);
    scene->addChild(value);
    int ended = 0;
    MyListener* listener = MyListener::create(value);
    listener->setCallBack(GuardianBattleResultValue::kEnd, [&ended] { ++ended; });
    value->addChild(listener);
    // Half a second in the scene without playStart() must not end anything, so the count-up does
    // not begin by being added.
    step(30);
    EXPECT_EQ(ended, 0);
    value->playStart();
    // One second covers all three digits of 305, and the end must have been sent exactly once by
    // then.
    step(60);
    EXPECT_EQ(ended, 1);
}

TEST_F(GuardianBattleResultStagingTest, ChestsWithoutAPictureAreNotWaitedForAndNoneOpenableSendsNoEnd)
{
    // Only the picture id varies between rewards; 0 stands for a reward without a picture.
    const auto reward = [](std::int64_t image) {
        RewardModel made;
        made.reward_id = 3;
        made.reward_num = 100;
        made.reward_img_id = image;
        made.reward_rare_id = 2;
        return made;
    };
    // The number of chests that playOpen() sets going, and how often the end event may arrive
    // afterwards.
    struct Case {
        const char* name;
        std::vector<RewardModel> rewards;
        int opening;
        int ends;
    };
    const std::vector<Case> cases {
        { "two of three with pictures", { reward(5), reward(0), reward(7) }, 2, 1 },
        { "none with a picture", { reward(0), reward(0) }, 0, 0 },
        { "no rewards", {}, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuardianBattleResultTreasure* chests = GuardianBattleResultTreasure::create(c.rewards);
        ASSERT_TRUE(chests);
        // The number of chests does not follow the rewards: it is 8 for three, two and no rewards
        // alike.
        EXPECT_EQ(chests->getChests().size(), 8u);
        scene->addChild(chests);
        int ends = 0;
        MyListener* listener = MyListener::create(chests);
        listener->setCallBack(GuardianBattleResultTreasure::kEnd, [&ends] { ++ends; });
        chests->addChild(listener);
        step(10);
        chests->playOpen();
        // Read before any further frame, so this is the number just started: 2 of the 3 rewards in
        // the first case.
        EXPECT_EQ(chests->getOpening(), c.opening);
        step(600);
        // The two opening chests share one end event, and where nothing opens no event is sent at
        // all. A caller waiting for the end has to allow for that.
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(chests->getOpening(), 0);
        chests->removeFromParent();
    }
}

} // namespace
