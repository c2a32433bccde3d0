/*
 * Drives an animation node, built from a small JSON file, through simulated time and checks its
 * playback, reports and parts. The fixture writes the file and its PNGs under a temporary resource
 * root, and hero() shows the node in the running scene under id 7. Time passes through step(), by
 * default in updates of 1/60 s, so a frame at 30 fps takes two updates and the step counts follow
 * from that. Results are read from the listener's log, which holds the reports, and from the
 * node's own history, which also records plays, pauses, flips, speeds and replacements.
 */
#include "AnimTestSupport.h"

#include "engine/Scheduler.h"

#include <gtest/gtest.h>

using anim::AnimCache;
using anim::AnimNode;
using animtest::AnimTest;

namespace {

// attack: timeline frames 0-5, wait 6-8, win 9-18.
const char* kHero = R"({
  "size": [200, 100],
  "fps": 30,
  "sections": [
    { "label": "attack", "frames": 6,
      "events": [ { "name": "atk_hit_dmg", "frame": 2 }, { "name": "atk_hit_eff", "frame": 0 } ] },
    { "label": "wait", "frames": 3 },
    { "label": "win", "frames": 10 }
  ],
  "parts": [
    { "name": "body.png", "position": [100, 50] },
    { "name": "arm.png", "image": "arm_default.png", "z": 1,
      "keys": [ { "frame": 0, "position": [0, 0], "opacity": 255 }, { "frame": 4, "position": [40, 20], "opacity": 0 } ] },
    { "name": "shadow.png", "z": -1 }
  ]
})";

class AnimNodeTest : public AnimTest {
protected:
    // The base class goes first because it switches the resource root and purges the file caches.
    // No shadow.png is written, which makes that part the one with a missing image.
    void SetUp() override
    {
        AnimTest::SetUp();
        write("Hero/Hero.sam", kHero);
        image("Hero/body.png", 40, 60);
        image("Hero/arm_default.png", 10, 30);
        image("Hero/other.png", 20, 20);
        image("Parts/icon.png", 8, 4);
    }
    AnimNode* hero() { return show("Hero/Hero.sam"); }

    // Copies the history into a vector so that it compares with a Log. The two iterators come from
    // two calls, which needs getHistory to return a reference to one container.
    std::vector<std::string> history(AnimNode* node) const
    {
        return { node->getHistory().begin(), node->getHistory().end() };
    }
};

using Log = std::vector<std::string>;

// Runs a function once, in its first update.
class FrameHook : public engine::Node {
public:
    static FrameHook* create(std::function<void()> function)
    {
        auto* node = new FrameHook();
        node->m_function = std::move(function);
        return engine::autoreleaseIfInitialised(node, node->init());
    }
    // The member is emptied before the call, so a later update finds nothing to run. The function
    // lives on in the local variable, even if it destroys this node.
    void update(float) override
    {
        if (auto function = std::exchange(m_function, nullptr))
            function();
    }

private:
    std::function<void()> m_function;
};

TEST_F(AnimNodeTest, CreatesFromAFileWithItsSizeSectionsAndParts)
{
    AnimNode* node = hero();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getId(), 7);
    EXPECT_EQ(node->getListener(), &listener);
    EXPECT_EQ(node->getContentSize(), engine::Size(200, 100));
    EXPECT_EQ(node->getMotionPath(), "Hero/");
    EXPECT_EQ(node->getFilePath(), "Hero/Hero.sam");
    EXPECT_EQ(node->getSectionLabels(), (Log { "attack", "wait", "win" }));
    EXPECT_TRUE(node->hasSection("wait"));
    EXPECT_FALSE(node->hasSection("Wait"));
    // Parts come in the order of the file, not by z: shadow.png has z -1 and is still last.
    EXPECT_EQ(node->getPartNames(), (Log { "body.png", "arm.png", "shadow.png" }));
    // Until a section is chosen the label is empty and the frame is -1, as 0 would be a section's
    // first frame.
    EXPECT_EQ(node->getCurrentSection(), "");
    EXPECT_FALSE(node->isPlaying());
    EXPECT_EQ(node->getCurrentFrame(), -1);
}

TEST_F(AnimNodeTest, AMissingOrMalformedFileGivesNoNode)
{
    EXPECT_EQ(AnimNode::create("Nothing/Nothing.sam", 1, &listener), nullptr);
    // The JSON breaks off inside its object, so no node may come of the size that was already
    // readable.
    write("Bad/Bad.sam", "{ \"size\": [1, 1], ");
    EXPECT_EQ(AnimNode::create("Bad/Bad.sam", 1, &listener), nullptr);
    write("Empty/Empty.sam", "");
    EXPECT_EQ(AnimNode::create("Empty/Empty.sam", 1, nullptr), nullptr);
    EXPECT_EQ(AnimNode::create("", 1, nullptr), nullptr);
    // Failed loads must leave no entry in the cache.
    EXPECT_EQ(AnimCache::getInstance()->size(), 0u);
}

TEST_F(AnimNodeTest, FrameQueries)
{
    AnimNode* node = hero();
    EXPECT_EQ(node->getTotalFrames(), 19);
    EXPECT_EQ(node->getFrameRate(), 30);
    EXPECT_EQ(node->getSectionFrameCount("attack"), 6);
    EXPECT_EQ(node->getSectionFrameCount("win"), 10);
    EXPECT_EQ(node->getSectionFrameCount("none"), 0);
    EXPECT_EQ(node->getSectionStartFrame("wait"), 6);
    EXPECT_EQ(node->getSectionEndFrame("wait"), 8);
    EXPECT_EQ(node->getSectionStartFrame("none"), -1);
    EXPECT_EQ(node->getSectionEndFrame("none"), -1);
    // Distances are differences of timeline frames. With attack at 0 to 5 and win at 9 to 18, end
    // to start is 9 - 5 = 4 and end to end 18 - 5 = 13. Going backwards gives a negative number.
    EXPECT_EQ(node->getFramesStartToStart("attack", "win"), 9);
    EXPECT_EQ(node->getFramesStartToEnd("attack", "win"), 18);
    EXPECT_EQ(node->getFramesEndToStart("attack", "win"), 4);
    EXPECT_EQ(node->getFramesEndToEnd("attack", "win"), 13);
    EXPECT_EQ(node->getFramesStartToStart("win", "attack"), -9);
    // From first to last frame is one less than the frame count: 8 - 6 = 2 for three frames.
    EXPECT_EQ(node->getFramesStartToEnd("wait", "wait"), 2);
    // An unknown label gives 0, which is also the distance from a start to itself; hasSection
    // tells the two apart.
    EXPECT_EQ(node->getFramesStartToStart("attack", "none"), 0);
}

TEST_F(AnimNodeTest, ASectionEndsAfterExactlyItsFrameCount)
{
    AnimNode* node = hero();
    ASSERT_TRUE(node->playSection("attack", false));
    EXPECT_TRUE(node->isPlaying());
    EXPECT_EQ(node->getCurrentSection(), "attack");
    // 6 frames at 30 fps: 0.2 s, 12 updates of 1/60 s.
    step(11);
    // 11 updates are 5.5 frames: the last frame is showing, but its time is not up yet.
    EXPECT_EQ(node->getCurrentFrame(), 5);
    EXPECT_TRUE(node->isPlaying());
    EXPECT_EQ(std::count(listener.log.begin(), listener.log.end(), "end 7 attack"), 0);
    step();
    EXPECT_EQ(listener.log.back(), "end 7 attack");
    EXPECT_FALSE(node->isPlaying());
    // An ended section stays chosen and holds its last frame; the index does not run on to 6.
    EXPECT_EQ(node->getCurrentSection(), "attack");
    EXPECT_EQ(node->getCurrentFrame(), 5);
    step(30);
    EXPECT_EQ(std::count(listener.log.begin(), listener.log.end(), "end 7 attack"), 1);
}

TEST_F(AnimNodeTest, ALoopingSectionReportsEveryLoop)
{
    AnimNode* node = hero();
    node->playSection("wait", true);
    // 3 frames at 30 fps: 6 updates a loop.
    step(17);
    // Ends fall on updates 6 and 12, and the third is due on update 18.
    EXPECT_EQ(listener.log, (Log { "end 7 wait", "end 7 wait" }));
    step();
    EXPECT_EQ(listener.log.size(), 3u);
    EXPECT_TRUE(node->isPlaying());
    EXPECT_TRUE(node->isLooping());
    EXPECT_EQ(node->getCurrentFrame(), 0);
    // One long frame spans several loops.
    listener.log.clear();
    step(1, 0.5f);
    // 0.5 s holds five loops of 0.1 s, reported one by one. The jump began on a loop boundary, so
    // it lands on frame 0 again.
    EXPECT_EQ(listener.log.size(), 5u);
    EXPECT_EQ(node->getCurrentFrame(), 0);
}

// The file lists the event of frame 2 before that of frame 0, so this also checks that reports
// follow the frames and not the file.
TEST_F(AnimNodeTest, TimeEventsArriveAtTheirFramesBeforeTheEnd)
{
    AnimNode* node = hero();
    node->playSection("attack", true);
    step();
    EXPECT_EQ(listener.log, (Log { "event 7 attack atk_hit_eff" }));
    // Frame 2 is reached 2/30 s after the start: in the 4th update.
    step(2);
    EXPECT_EQ(listener.log.size(), 1u);
    step();
    EXPECT_EQ(listener.log.back(), "event 7 attack atk_hit_dmg");
    step(8);
    // The loop ends, and frame 0 of the next loop is reached at that moment.
    EXPECT_EQ(listener.log,
        (Log { "event 7 attack atk_hit_eff", "event 7 attack atk_hit_dmg", "end 7 attack",
            "event 7 attack atk_hit_eff" }));
}

TEST_F(AnimNodeTest, PlayCountsTimeFromTheNextFrame)
{
    AnimNode* node = hero();
    // Played from an update that runs before the node's own in the same frame.
    auto* starter = FrameHook::create([node] { node->playSection("wait", false); });
    scene->addChild(starter);
    starter->scheduleUpdateWithPriority(-1);
    // Priority -1 puts the starter ahead of the node's update in this step. The step's time must
    // not count for the new section; otherwise the end would come on the fifth update after it,
    // not the sixth.
    step();
    EXPECT_EQ(node->getCurrentSection(), "wait");
    EXPECT_EQ(node->getHistory().size(), 1u);
    step(5);
    EXPECT_TRUE(listener.log.empty());
    step();
    EXPECT_EQ(listener.log, (Log { "end 7 wait" }));
}

TEST_F(AnimNodeTest, TheListenerMayPlayTheNextSectionFromTheEnd)
{
    AnimNode* node = hero();
    // The end is reported from inside the node's update, so this play is nested in it. When the
    // listener returns, that update must not treat the new section as ended.
    listener.onEnd = [node](int, const std::string& label) {
        if (label == "attack")
            node->playSection("wait", false);
    };
    node->playSection("attack", false);
    step(12);
    EXPECT_EQ(node->getCurrentSection(), "wait");
    EXPECT_TRUE(node->isPlaying());
    step(5);
    EXPECT_EQ(listener.log.back(), "end 7 attack");
    step();
    EXPECT_EQ(listener.log.back(), "end 7 wait");
    // The end is recorded before the listener is told, hence "end attack" stands before "play
    // wait".
    EXPECT_EQ(history(node),
        (Log { "play attack", "event attack atk_hit_eff", "event attack atk_hit_dmg", "end attack", "play wait",
            "end wait" }));
}

TEST_F(AnimNodeTest, TheListenerMayRemoveTheNodeInAReport)
{
    AnimNode* node = hero();
    // The node is removed while its own update is reporting, which can drop the last reference to
    // it. The update must cope with that and not go on to the event of frame 2 or the end. The
    // test does not use the pointer after the step either.
    listener.onEvent = [node](int, const std::string&, const std::string&) { node->removeFromParent(); };
    node->playSection("attack", false);
    step(20);
    EXPECT_EQ(listener.log, (Log { "event 7 attack atk_hit_eff" }));
}

TEST_F(AnimNodeTest, PausingAtALoopEndWaitsAWholeLoopAfterTheResume)
{
    AnimNode* node = hero();
    listener.onEnd = [node](int, const std::string&) { node->pauseAnimation(); };
    node->playSection("wait", true);
    step(6);
    EXPECT_EQ(listener.log, (Log { "end 7 wait" }));
    EXPECT_TRUE(node->isAnimationPaused());
    // The next loop has already begun when the end is reported, so the pause holds its frame 0
    // with none of its 6 updates used up.
    EXPECT_EQ(node->getCurrentFrame(), 0);
    listener.onEnd = nullptr;
    node->resumeAnimation();
    step(5);
    EXPECT_EQ(listener.log.size(), 1u);
    step();
    EXPECT_EQ(listener.log.size(), 2u);
}

TEST_F(AnimNodeTest, PauseStopsTimeAndResumeGoesOn)
{
    AnimNode* node = hero();
    node->playSection("attack", false);
    step(6);
    node->pauseAnimation();
    EXPECT_TRUE(node->isAnimationPaused());
    EXPECT_FALSE(node->isPlaying());
    int frame = node->getCurrentFrame();
    step(30);
    EXPECT_EQ(node->getCurrentFrame(), frame);
    EXPECT_EQ(listener.log.back(), "event 7 attack atk_hit_dmg");
    node->resumeAnimation();
    EXPECT_TRUE(node->isPlaying());
    // 6 of the 12 updates of attack ran before the pause, so the end needs 6 more; the 30 paused
    // ones add nothing.
    step(5);
    EXPECT_EQ(listener.log.back(), "event 7 attack atk_hit_dmg");
    step();
    EXPECT_EQ(listener.log.back(), "end 7 attack");
}

TEST_F(AnimNodeTest, ShowingAFirstFramePausesThere)
{
    AnimNode* node = hero();
    ASSERT_TRUE(node->showSectionFirstFrame("win"));
    EXPECT_EQ(node->getCurrentSection(), "win");
    EXPECT_EQ(node->getCurrentFrame(), 0);
    EXPECT_TRUE(node->isAnimationPaused());
    EXPECT_FALSE(node->isPlaying());
    step(60);
    EXPECT_EQ(node->getCurrentFrame(), 0);
    EXPECT_TRUE(listener.log.empty());
    node->resumeAnimation();
    // The 10 frames of win take 20 updates, counted from the resume.
    step(20);
    EXPECT_EQ(listener.log, (Log { "end 7 win" }));
    // An unknown label is refused without touching the state, so win stays the current section.
    EXPECT_FALSE(node->showSectionFirstFrame("none"));
    EXPECT_FALSE(node->playSection("none", true));
    EXPECT_EQ(node->getCurrentSection(), "win");
}

TEST_F(AnimNodeTest, PlayClearsThePause)
{
    AnimNode* node = hero();
    // The pause belongs to the node and can be set before a section plays, so playing has to clear
    // it or the section would stand still.
    node->pauseAnimation();
    node->playSection("wait", false);
    EXPECT_FALSE(node->isAnimationPaused());
    step(6);
    EXPECT_EQ(listener.log, (Log { "end 7 wait" }));
}

TEST_F(AnimNodeTest, SpeedFactorAndTimeScaleScaleTime)
{
    AnimNode* node = hero();
    // Double speed shrinks the 12 updates of attack to 6; half speed stretches the 6 of wait to
    // 12.
    node->setSpeedFactor(2);
    EXPECT_EQ(node->getSpeedFactor(), 2);
    node->playSection("attack", false);
    step(5);
    EXPECT_TRUE(node->isPlaying());
    step();
    EXPECT_EQ(listener.log.back(), "end 7 attack");

    node->setSpeedFactor(0.5f);
    node->playSection("wait", false);
    step(11);
    EXPECT_EQ(listener.log.back(), "end 7 attack");
    step();
    EXPECT_EQ(listener.log.back(), "end 7 wait");

    node->setSpeedFactor(1);
    director()->getScheduler()->setTimeScale(3);
    node->playSection("wait", false);
    step(2);
    EXPECT_EQ(listener.log.back(), "end 7 wait");
    // The last entry read the same before this run, so it is the count that proves a second end. A
    // time scale of 3 brings it after 6 / 3 = 2 updates.
    EXPECT_EQ(std::count(listener.log.begin(), listener.log.end(), "end 7 wait"), 2);
    director()->getScheduler()->setTimeScale(1);

    // A negative factor becomes 0: time can stand still but not run backwards.
    node->setSpeedFactor(-1);
    EXPECT_EQ(node->getSpeedFactor(), 0);
    // NaN compares false with 0 in either direction, so a check for negative values alone would
    // not catch it.
    node->setSpeedFactor(std::nanf(""));
    EXPECT_EQ(node->getSpeedFactor(), 0);
    EXPECT_EQ(history(node).back(), "speed 0");
}

TEST_F(AnimNodeTest, OnlyARunningNodeMoves)
{
    AnimNode* node = AnimNode::create("Hero/Hero.sam", 3, &listener);
    ASSERT_NE(node, nullptr);
    // No parent holds the node yet, and later it is removed and added again. This reference keeps
    // it alive in between and is given back at the end.
    node->retain();
    node->playSection("wait", true);
    step(30);
    EXPECT_TRUE(listener.log.empty());
    scene->addChild(node);
    step(6);
    EXPECT_EQ(listener.log, (Log { "end 3 wait" }));
    node->removeFromParent(); // with clean-up: its update goes
    step(30);
    scene->addChild(node); // entering again schedules it again
    step(6);
    EXPECT_EQ(listener.log, (Log { "end 3 wait", "end 3 wait" }));
    node->release();
}

TEST_F(AnimNodeTest, EndingASectionOnCommand)
{
    AnimNode* node = hero();
    node->playSection("attack", false);
    node->endSectionNow();
    // The reports come during the call, without an update: first the outstanding events in frame
    // order, then the end.
    EXPECT_EQ(listener.log, (Log { "event 7 attack atk_hit_eff", "event 7 attack atk_hit_dmg", "end 7 attack" }));
    EXPECT_FALSE(node->isPlaying());
    node->endSectionNow();
    EXPECT_EQ(listener.log.size(), 3u);
}

TEST_F(AnimNodeTest, FlipMirrorsTheStage)
{
    AnimNode* node = hero();
    node->setFlipX(true);
    EXPECT_TRUE(node->isFlipX());
    engine::Node* stage = node->getChildByName("stage");
    ASSERT_NE(stage, nullptr);
    // The mirror is a scale of -1 and a shift by the width, so x becomes 200 - x. Without the
    // shift the figure would lie between -200 and 0.
    EXPECT_EQ(stage->getScaleX(), -1);
    EXPECT_EQ(stage->getPositionX(), 200);
    // The body at x 100 of 200 stays in the middle; the world sees x mirrored.
    engine::Node* arm = node->getPartNode("arm.png");
    node->playSection("attack", false);
    step(9); // frame 4: the arm at (40, 20)
    // The flip sits on the stage, so the part's own position stays as keyed. Seen from the node, x
    // is 200 - 40 = 160.
    EXPECT_EQ(arm->getPosition(), engine::Vec2(40, 20));
    EXPECT_EQ(node->convertToNodeSpace(arm->convertToWorldSpaceAR(engine::Vec2::ZERO)), engine::Vec2(160, 20));
    node->setFlipX(false);
    EXPECT_EQ(stage->getScaleX(), 1);
    EXPECT_EQ(stage->getPositionX(), 0);
    EXPECT_EQ(history(node).front(), "flip 1");
}

TEST_F(AnimNodeTest, PartsFollowTheirKeys)
{
    AnimNode* node = hero();
    engine::Node* arm = node->getPartNode("arm.png");
    engine::Node* body = node->getPartNode("body.png");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(body->getPosition(), engine::Vec2(100, 50));
    EXPECT_EQ(body->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(arm->getLocalZOrder(), 1);
    node->playSection("attack", false);
    step(2); // frame 1
    EXPECT_EQ(node->getCurrentFrame(), 1);
    // Frame 1 is a quarter of the way from the key at 0 to the key at 4: 40 / 4 = 10, 20 / 4 = 5,
    // and an opacity of 255 * 3 / 4 = 191.25, cut to 191.
    EXPECT_EQ(arm->getPosition(), engine::Vec2(10, 5));
    EXPECT_EQ(arm->getOpacity(), 191);
    step(4); // frame 3
    EXPECT_EQ(arm->getPosition(), engine::Vec2(30, 15));
    step(6); // the end: frame 5 holds the last key
    EXPECT_EQ(arm->getPosition(), engine::Vec2(40, 20));
    EXPECT_EQ(arm->getOpacity(), 0);
    EXPECT_EQ(body->getPosition(), engine::Vec2(100, 50));
}

TEST_F(AnimNodeTest, PartsShowTheirDefaultImages)
{
    AnimNode* node = hero();
    EXPECT_EQ(node->getPartImage("body.png"), "Hero/body.png");
    EXPECT_EQ(node->getPartSource("body.png"), AnimNode::PartSource::File);
    EXPECT_EQ(node->getPartImage("arm.png"), "Hero/arm_default.png");
    EXPECT_EQ(node->getPartImage("shadow.png"), "shadow.png");
    EXPECT_EQ(node->getPartSource("shadow.png"), AnimNode::PartSource::Missing);
    EXPECT_EQ(node->getPartImage("none.png"), "");
    EXPECT_FALSE(node->isPartReplaced("body.png"));
    // The map includes the missing image and is sorted by part name, unlike getPartNames.
    EXPECT_EQ(node->getPartImages(),
        (std::map<std::string, std::string> {
            { "arm.png", "Hero/arm_default.png" }, { "body.png", "Hero/body.png" }, { "shadow.png", "shadow.png" } }));
}

TEST_F(AnimNodeTest, PartsAreNamedBareOrWithTheMotionPath)
{
    AnimNode* node = hero();
    EXPECT_TRUE(node->hasPart("body.png"));
    EXPECT_TRUE(node->hasPart("Hero/body.png"));
    EXPECT_FALSE(node->hasPart("Other/body.png"));
    // The path alone leaves an empty part name, which matches nothing.
    EXPECT_FALSE(node->hasPart("Hero/"));
    EXPECT_FALSE(node->hasPart("none.png"));
    EXPECT_EQ(node->getPartNode("Hero/arm.png"), node->getPartNode("arm.png"));
}

TEST_F(AnimNodeTest, ReplacingAPartTriesTheMotionPathThenTheBareName)
{
    AnimNode* node = hero();
    EXPECT_TRUE(node->replacePart("Hero/body.png", "other.png"));
    EXPECT_EQ(node->getPartImage("body.png"), "Hero/other.png");
    EXPECT_TRUE(node->isPartReplaced("body.png"));
    // Hero/Parts/icon.png does not exist, so the name is used as it stands.
    EXPECT_TRUE(node->replacePart("arm.png", "Parts/icon.png"));
    EXPECT_EQ(node->getPartImage("arm.png"), "Parts/icon.png");
    EXPECT_EQ(node->getPartSource("arm.png"), AnimNode::PartSource::File);
    // Neither a file nor a frame: nothing changes.
    EXPECT_FALSE(node->replacePart("arm.png", "Parts/none.png"));
    // A failed replacement keeps the earlier one and does not fall back to the default image.
    EXPECT_EQ(node->getPartImage("arm.png"), "Parts/icon.png");
    EXPECT_FALSE(node->replacePart("none.png", "other.png"));
    EXPECT_FALSE(node->replacePart("arm.png", ""));
    // A later replacement wins.
    EXPECT_TRUE(node->replacePart("arm.png", "other.png"));
    EXPECT_EQ(node->getPartImage("arm.png"), "Hero/other.png");
}

TEST_F(AnimNodeTest, DotHidesAPartUntilRestored)
{
    AnimNode* node = hero();
    engine::Node* body = node->getPartNode("body.png");
    // No Dot.png is written: the name itself means hiding the part, so it is kept as given and not
    // resolved to a file.
    EXPECT_TRUE(node->replacePart("body.png", "Dot.png"));
    EXPECT_EQ(node->getPartSource("body.png"), AnimNode::PartSource::Hidden);
    EXPECT_EQ(node->getPartImage("body.png"), "Dot.png");
    EXPECT_FALSE(body->isVisible());
    EXPECT_TRUE(node->replacePart("arm.png", "Parts/General/Dot.png"));
    EXPECT_FALSE(node->getPartNode("arm.png")->isVisible());
    EXPECT_TRUE(node->restorePart("Hero/body.png"));
    EXPECT_TRUE(body->isVisible());
    EXPECT_EQ(node->getPartImage("body.png"), "Hero/body.png");
    EXPECT_FALSE(node->isPartReplaced("body.png"));
    EXPECT_FALSE(node->restorePart("none.png"));
}

TEST_F(AnimNodeTest, RestoringAllPartsAndTheHistory)
{
    AnimNode* node = hero();
    node->replacePart("body.png", "other.png");
    node->replacePart("arm.png", "Dot.png");
    node->pauseAnimation();
    node->restoreAllParts();
    EXPECT_EQ(node->getPartImage("body.png"), "Hero/body.png");
    EXPECT_EQ(node->getPartImage("arm.png"), "Hero/arm_default.png");
    EXPECT_TRUE(node->getPartNode("arm.png")->isVisible());
    // Replacements are recorded under the resolved name. Restoring adds one entry per replaced
    // part, so shadow.png has none.
    EXPECT_EQ(history(node),
        (Log { "replace body.png Hero/other.png", "replace arm.png Dot.png", "pause", "restore body.png",
            "restore arm.png" }));
}

TEST_F(AnimNodeTest, ReplacementsWhilePausedShow)
{
    AnimNode* node = hero();
    // This leaves the node paused, so the replacement has to take effect without playback moving
    // on.
    node->showSectionFirstFrame("win");
    EXPECT_TRUE(node->replacePart("body.png", "other.png"));
    EXPECT_EQ(node->getPartImage("body.png"), "Hero/other.png");
}

TEST_F(AnimNodeTest, TheDumpTellsTheState)
{
    AnimNode* node = hero();
    node->setName("hero");
    node->playSection("wait", true);
    node->setFlipX(true);
    std::string dump = node->dump();
    // Fragments are searched for, so other fields may surround them. The whole dump is printed on
    // a failure.
    EXPECT_NE(dump.find("AnimNode name=\"hero\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("file=\"Hero/Hero.sam\" section=\"wait\" frame=0 playing=true loop=true flipX=true"),
        std::string::npos)
        << dump;
}

TEST_F(AnimNodeTest, FilesUnderTheWritableDirectoryAreFound)
{
    std::string writable = files()->getWritablePath();
    // This directory comes from the file utilities and not from the fixture's root, so the test
    // removes Down itself.
    animtest::put(writable + "Down/Down.sam", kHero);
    drawtest::writeFile(writable + "Down/body.png", drawtest::makePng(4, 4));
    AnimNode* node = show("Down/Down.sam");
    ASSERT_NE(node, nullptr);
    // The motion path follows from where the file lies, so the same JSON now finds its images
    // under Down/.
    EXPECT_EQ(node->getPartImage("body.png"), "Down/body.png");
    EXPECT_TRUE(node->replacePart("arm.png", "body.png"));
    EXPECT_EQ(node->getPartImage("arm.png"), "Down/body.png");
    std::filesystem::remove_all(writable + "Down");
}

} // namespace
