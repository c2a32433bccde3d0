/*
 * Plays a small animation file through AnimBase and checks what reaches the inner anim::AnimNode
 * that it wraps. Fixture helpers put a node in the test scene, read the runtime's history back as
 * a list of sections, and build callbacks that write to a shared log. Time advances frame by
 * frame, so the playback checks rest on counting: one frame of waiting after playMotion, then six
 * frames for each of s1, s2 and s3. The last tests swap sprite images by file, cached frame,
 * texture or sheet and read the state of the parts in the inner node.
 */
#include "KitTest.h"

#include "ui/AnimBase.h"

#include "data/ResourceManager.h"

#include "anim/AnimNode.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Log = std::vector<std::string>;
constexpr const char* kCombo = "Anim/Combo/Combo.sam";

class AnimBaseTest : public kittest::KitTest {
protected:
    void TearDown() override
    {
        ResourceManager::delInstance();
        KitTest::TearDown();
    }

    // Returns null and leaves the scene alone when the file fails to load. Otherwise the node has
    // a combined motion named combo that chains s1, s2 and s3, and the scene owns it, so a test
    // that removes the node must not use the pointer afterwards without a reference of its own.
    AnimBase* show(float scale = 2, int id = 5)
    {
        AnimBase* node = AnimBase::create(kCombo, scale, id, nullptr);
        if (node) {
            node->setCombolabel("combo", { "s1", "s2", "s3" });
            scene->addChild(node);
        }
        return node;
    }
    // The sections the runtime was asked to play, in order.
    static Log plays(const AnimBase* node)
    {
        // Cuts the five characters of the prefix, so "play s1" becomes "s1". A section that the
        // runtime loops by itself keeps its suffix and reads "s1 loop", which tells it apart from
        // AnimBase asking for the section again.
        Log out;
        for (const std::string& line : node->getAnimNode()->getHistory())
            if (line.rfind("play ", 0) == 0)
                out.push_back(line.substr(5));
        return out;
    }
    AnimBase::AnimCallback record(const std::string& what)
    {
        // An entry joins both words, as in "end s1". The lambda holds the fixture's this pointer,
        // so it is valid only while the test lives.
        return [this, what](engine::Node*, std::string label) { log.push_back(what + " " + label); };
    }
};

TEST_F(AnimBaseTest, CreatesAnInnerNodeScaledByTheContentScale)
{
    AnimBase* node = show(2, 9);
    ASSERT_NE(node, nullptr);
    anim::AnimNode* inner = node->getAnimNode();
    EXPECT_EQ(node->getChildByTag(9), inner);
    EXPECT_EQ(inner->getListener(), node);
    // The file is 200 x 100; scale 2 at content scale 2 is 1.
    EXPECT_FLOAT_EQ(inner->getScale(), 1);
    EXPECT_EQ(inner->getPosition(), engine::Vec2(100, 50));
    EXPECT_EQ(inner->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_FALSE(inner->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(node->getContentSize(), engine::Size(200, 100));
    EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(node->getMotionPath(), "Anim/Combo/");
    EXPECT_EQ(node->getSectionLabels(), (Log { "s1", "s2", "s3", "idle" }));

    // Scale 1 over content scale 2 gives 0.5, so the size and the centre of the inner node halve
    // as well, to 100 x 50 and 50, 25.
    node->setAnimScale(1);
    EXPECT_FLOAT_EQ(inner->getScale(), 0.5f);
    EXPECT_EQ(inner->getPosition(), engine::Vec2(50, 25));
    EXPECT_EQ(node->getContentSize(), engine::Size(100, 50));

    // The ranges fit sections laid end to end. Counting from the first frame of s1 as 0, s1 covers
    // 0 to 2, s2 3 to 5, s3 6 to 8 and idle 9 to 38. S and E pick the start or end of each name:
    // s1 to s3 by starts is 6 - 0 = 6, and s1 to idle by ends is 38 - 2 = 36.
    EXPECT_EQ(node->getMotionFrame("idle"), 30);
    EXPECT_EQ(node->getMotionFrameRangeStoS("s1", "s3"), 6);
    EXPECT_EQ(node->getMotionFrameRangeEtoE("s1", "idle"), 36);
    EXPECT_EQ(node->getMotionFrameRangeStoE("s2", "s2"), 2);
    EXPECT_EQ(node->getMotionFrameRangeEtoS("s1", "s2"), 1);
}

TEST_F(AnimBaseTest, AFileTheRuntimeCannotLoadGivesNoNode)
{
    EXPECT_EQ(AnimBase::create("Anim/None/None.sam", 2, 1, nullptr), nullptr);
    EXPECT_EQ(AnimBase::create("", 2, 1, nullptr), nullptr);
}

TEST_F(AnimBaseTest, PlaybackStartsOnTheNextFrame)
{
    AnimBase* node = show();
    // The start callback runs inside playMotion itself, while the runtime stays paused until the
    // next step.
    node->playMotion("idle", false, record("start"));
    EXPECT_EQ(log, (Log { "start idle" }));
    EXPECT_TRUE(node->getAnimNode()->isAnimationPaused());
    step();
    EXPECT_FALSE(node->getAnimNode()->isAnimationPaused());
    EXPECT_EQ(node->getAnimNode()->getCurrentFrame(), 0);
    // Two steps advance one animation frame, which is why a section of three animation frames
    // takes six steps.
    step(2);
    EXPECT_EQ(node->getAnimNode()->getCurrentFrame(), 1);
}

TEST_F(AnimBaseTest, RepeatKindsOverACombinedMotion)
{
    struct Case {
        AnimBase::RepeatType repeat;
        Log played;
        bool stopped;
        long s3Ends;
    };
    // Sections end every six frames from frame 7 on. Within 40 frames s3 therefore ends at 19 for
    // Once, at 19 and 37 for RepeatAll, and at 19, 25, 31 and 37 for RepeatLast, which gives the
    // counts 1, 2 and 4.
    const Case cases[] = {
        { AnimBase::Once, { "s1", "s2", "s3" }, true, 1 },
        { AnimBase::RepeatAll, { "s1", "s2", "s3", "s1", "s2", "s3", "s1" }, false, 2 },
        { AnimBase::RepeatLast, { "s1", "s2", "s3", "s3", "s3", "s3", "s3" }, false, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.repeat));
        AnimBase* node = show();
        log.clear();
        node->playMotion("combo", c.repeat, record("start"), record("end"));
        // Each section lasts 6 frames after the first frame's wait: the
        // seventh starts in frame 37.
        step(40);
        EXPECT_EQ(plays(node), c.played);
        EXPECT_EQ(node->getCurrentSection(), c.stopped ? "" : c.played.back());
        EXPECT_EQ(node->getAnimNode()->isAnimationPaused(), c.stopped);
        // The start callback is keyed by the first section, the end by the last.
        long starts = std::count(log.begin(), log.end(), "start s1");
        long ends = std::count(log.begin(), log.end(), "end s3");
        EXPECT_EQ(starts, std::count(c.played.begin(), c.played.end(), "s1"));
        EXPECT_EQ(ends, c.s3Ends);
        if (c.stopped) {
            // Stopping dropped the callbacks: a replay of s3 by hand is silent.
            log.clear();
            node->getAnimNode()->playSection("s3", false);
            step(8);
            EXPECT_TRUE(log.empty());
        }
        node->removeFromParent();
    }
}

TEST_F(AnimBaseTest, ASingleSectionLoopsInTheRuntimeOrStopsAfterOnePlay)
{
    AnimBase* looping = show();
    looping->playMotion("s1", true, nullptr, record("end"));
    // Frame 19 is the end of the third round. The end callback fires for each round although the
    // runtime received a single play request.
    step(1 + 6 * 3);
    EXPECT_EQ(log, (Log { "end s1", "end s1", "end s1" }));
    EXPECT_EQ(plays(looping), (Log { "s1 loop" }));
    EXPECT_TRUE(looping->getAnimNode()->isPlaying());

    looping->removeFromParent();
    log.clear();
    AnimBase* once = show();
    once->playMotion("s2", false, nullptr, record("end"));
    step(1 + 6 * 3);
    EXPECT_EQ(log, (Log { "end s2" }));
    EXPECT_EQ(once->getCurrentSection(), "");
    EXPECT_TRUE(once->getAnimNode()->isAnimationPaused());
}

TEST_F(AnimBaseTest, AnEndCallbackThatMovesOnStopsTheHandler)
{
    AnimBase* node = show();
    AnimBase::CallbackMap ends;
    // At the end of s1, jump to s3: s2 never plays.
    ends["s1"] = [node](engine::Node*, std::string) { node->changeSection("combo", "s3"); };
    // The handler for the end of s1 has to notice that the callback moved the motion, and must not
    // advance it a second time.
    node->playMotion("combo", AnimBase::Once, AnimBase::CallbackMap(), ends);
    step(1 + 6 * 3);
    EXPECT_EQ(plays(node), (Log { "s1", "s3" }));

    // One that leaves the motion alone lets it advance.
    AnimBase* other = show();
    AnimBase::CallbackMap quiet;
    quiet["s1"] = record("end");
    other->playMotion("combo", AnimBase::Once, AnimBase::CallbackMap(), quiet);
    step(1 + 6 * 3);
    EXPECT_EQ(plays(other), (Log { "s1", "s2", "s3" }));

    // One that restarts the motion at the same index is not advanced again.
    AnimBase* restart = show();
    int restarts = 0;
    AnimBase::CallbackMap again;
    // The restart puts the motion back at index 0, the same index the handler saw before the
    // callback, so comparing indices alone would miss it and go on to s2. The counter limits this
    // to a single restart.
    again["s1"] = [restart, &restarts](engine::Node*, std::string) {
        if (++restarts == 1)
            restart->playMotion("combo", AnimBase::Once, AnimBase::CallbackMap(), AnimBase::CallbackMap());
    };
    restart->playMotion("combo", AnimBase::Once, AnimBase::CallbackMap(), again);
    // A second waiting frame follows the restart: 1 + 6 for the first s1, 1 to wait, then 18 for
    // the whole motion, 26 in all.
    step(1 + 6 + 1 + 6 * 3);
    EXPECT_EQ(plays(restart), (Log { "s1", "s1", "s2", "s3" }));
}

TEST_F(AnimBaseTest, TheRemoveFlagTakesTheNodeOutAtTheNextSectionEnd)
{
    AnimBase* node = show();
    node->playMotion("combo", AnimBase::RepeatAll, AnimBase::CallbackMap(), AnimBase::CallbackMap());
    node->setRemoveFlg(true);
    EXPECT_TRUE(node->getRemoveFlg());
    // Removal drops the scene's reference and the checks below still read the node, so this one
    // has to be taken before the step.
    engine::RefPtr<AnimBase> keep(node);
    step(1 + 6);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(plays(node), (Log { "s1" }));
    EXPECT_EQ(node->getCurrentSection(), "");
}

TEST_F(AnimBaseTest, CallbacksMayTakeTheNodeOutOfTheTree)
{
    // The scene holds the only reference: each callback drops it.
    AnimBase* byStart = show();
    // The callback runs within playMotion, so the node may be gone when the call returns; byStart
    // is not touched again.
    byStart->playMotion("s1", false, [](engine::Node* node, std::string) { node->removeFromParent(); });
    AnimBase* byEnd = show();
    AnimBase::CallbackMap ends { { "s1", [](engine::Node* node, std::string) { node->removeFromParent(); } } };
    byEnd->playMotion("combo", AnimBase::RepeatAll, AnimBase::CallbackMap(), ends);
    step(1 + 6 + 2);
    EXPECT_EQ(scene->getChildrenCount(), 1u); // the camera
}

TEST_F(AnimBaseTest, StartCallbacksAndMissingSections)
{
    AnimBase* node = show();
    // The missing section ends the motion instead of being skipped, so s1 behind it is not played
    // either.
    node->setCombolabel("ghost", { "missing", "s1" });
    node->playMotion("ghost", AnimBase::Once, record("start"));
    // The first section's start callback runs though the file lacks it.
    EXPECT_EQ(log, (Log { "start missing" }));
    step(20);
    EXPECT_TRUE(plays(node).empty());

    // An unknown name plays nothing and calls nothing.
    log.clear();
    node->playMotion("nothing", true, record("start"), record("end"));
    step(10);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(plays(node).empty());

    // changeSection outside the motion now playing is ignored.
    node->playMotion("combo", AnimBase::Once, AnimBase::CallbackMap(), AnimBase::CallbackMap());
    node->changeSection("combo", "idle");
    node->changeSection("unknown", "s1");
    step(2);
    EXPECT_EQ(plays(node), (Log { "s1" }));
}

TEST_F(AnimBaseTest, EmptyEntriesEndAtOnce)
{
    AnimBase* node = show();
    node->setCombolabel("gaps", { "s1", "", "", "s2" });
    node->playMotion("gaps", AnimBase::Once, AnimBase::CallbackMap(), AnimBase::CallbackMap());
    step(1 + 6 + 6);
    EXPECT_EQ(plays(node), (Log { "s1", "s2" }));

    // A repeating motion of nothing but gaps stops instead of spinning.
    node->setCombolabel("void", { "", "" });
    node->playMotion("void", AnimBase::RepeatAll, AnimBase::CallbackMap(), AnimBase::CallbackMap());
    // Calls the end handler by hand, without a step. Under RepeatAll, passing an empty entry leads
    // to the next one and then round again, so the handler needs a way out when a whole round
    // holds nothing to play.
    node->onAnimSectionEnd(0, "");
    EXPECT_EQ(node->getCurrentSection(), "");
}

TEST_F(AnimBaseTest, PauseMotionStopsEvenAPlayAskedInTheSameFrame)
{
    AnimBase* node = show();
    node->playMotion("idle", true, record("start"), record("end"));
    // The play request still waits for its frame here, so pausing has to cancel it too. The start
    // callback has already run and stays in the log, and the repeat kind falls back to Once though
    // a loop was asked for.
    node->pauseMotion();
    step(40);
    EXPECT_TRUE(node->getAnimNode()->isAnimationPaused());
    EXPECT_EQ(node->getCurrentSection(), "");
    EXPECT_EQ(node->getRepeatType(), AnimBase::Once);
    EXPECT_EQ(log, (Log { "start idle" }));
}

TEST_F(AnimBaseTest, DeletedCallbacksAreNotCalled)
{
    AnimBase* node = show();
    AnimBase::CallbackMap starts { { "s2", record("start") } };
    AnimBase::CallbackMap ends { { "s1", record("end") }, { "s2", record("end") } };
    node->playMotion("combo", AnimBase::Once, starts, ends);
    // Callbacks are dropped by section name while the motion is under way. s1 has not ended and s2
    // has not started, so neither entry is used; a name without a callback is accepted.
    node->delFuncEndCallback("s1");
    node->delFuncStartCallback("s2");
    node->delFuncStartCallback("never");
    step(1 + 6 * 3);
    EXPECT_EQ(log, (Log { "end s2" }));
}

TEST_F(AnimBaseTest, FlipAndSpeedForwardToTheRuntime)
{
    AnimBase* node = show();
    node->setFlipX(true);
    EXPECT_TRUE(node->isFlipX());
    EXPECT_TRUE(node->getAnimNode()->isFlipX());
    node->setSpeedFactor(2);
    EXPECT_FLOAT_EQ(node->getAnimNode()->getSpeedFactor(), 2);
    node->playMotion("s1", false, nullptr, record("end"));
    // Speed 2 cuts the six frames of s1 to three, after the same single waiting frame.
    step(1 + 3);
    EXPECT_EQ(log, (Log { "end s1" }));
    node->setPositionAnimNode(engine::Vec2(3, 4));
    // The float overload turns the inner node instead of moving it: the position stays at 3, 4 and
    // the rotation becomes 30.
    node->setPositionAnimNode(30.0f);
    EXPECT_EQ(node->getAnimNode()->getPosition(), engine::Vec2(3, 4));
    EXPECT_FLOAT_EQ(node->getAnimNode()->getRotation(), 30);
}

TEST_F(AnimBaseTest, ReplacesSpritesByFileOrFrameAndPutsThemBack)
{
    AnimBase* node = show();
    anim::AnimNode* inner = node->getAnimNode();
    // Both names are relative to the motion path, and the last argument is the resume flag.
    node->replaceSprite("body.png", "other.png", false);
    EXPECT_EQ(inner->getPartImage("body.png"), "Anim/Combo/other.png");
    node->resumeSprite("body.png");
    EXPECT_EQ(inner->getPartImage("body.png"), "Anim/Combo/body.png");

    // A frame of the cache named like the sprite counts as existing.
    auto* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFrame(engine::SpriteFrame::create("Anim/Combo/other.png", engine::Rect(0, 0, 5, 5)), "arm.png");
    node->replaceSprite(
        std::vector<AnimBase::ReplaceData> { { "arm.png", "other.png" }, { "leg.png", "other.png" } }, false);
    EXPECT_EQ(inner->getPartImage("arm.png"), "Anim/Combo/other.png");

    // Empty names restore only with the resume flag.
    node->replaceSprite("body.png", "other.png", false);
    node->replaceSprite(std::map<std::string, std::string> { { "body.png", "" } }, false);
    EXPECT_TRUE(inner->isPartReplaced("body.png"));
    node->replaceSprite("body.png", "", true);
    EXPECT_FALSE(inner->isPartReplaced("body.png"));
    node->resumeSprite(Log { "arm.png" });
    EXPECT_FALSE(inner->isPartReplaced("arm.png"));

    // A texture under a key; the map form keys by position.
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("Anim/Combo/other.png");
    ASSERT_NE(texture, nullptr);
    node->replaceSprite(std::map<std::string, engine::Texture2D*> { { "arm.png", texture }, { "body.png", texture } });
    // A std::map iterates in key order, so arm.png gets key 0 and body.png key 1.
    EXPECT_EQ(inner->getPartImage("arm.png"), "0");
    EXPECT_EQ(inner->getPartImage("body.png"), "1");
    EXPECT_EQ(inner->getPartSource("body.png"), anim::AnimNode::PartSource::Texture);
}

TEST_F(AnimBaseTest, SheetFormsNeedTheCatalogueToAddTheSheet)
{
    AnimBase* node = show();
    anim::AnimNode* inner = node->getAnimNode();
    auto* cache = engine::SpriteFrameCache::getInstance();

    // A sheet the catalogue cannot find replaces nothing.
    node->replaceSprite("body.png", "frame.png", "Sheets/Missing", true);
    EXPECT_FALSE(inner->isPartReplaced("body.png"));
    EXPECT_TRUE(node->getLoadedSheets().empty());

    node->replaceSprite("body.png", "frame.png", "Sheets/Pack", false);
    ASSERT_NE(cache->getSpriteFrameByName("frame.png"), nullptr);
    EXPECT_EQ(inner->getPartImage("body.png"), "frame.png");
    EXPECT_EQ(inner->getPartSource("body.png"), anim::AnimNode::PartSource::Frame);
    // A new picture the sheet lacks leaves the sprite, or with resume restores it.
    node->replaceSprite("body.png", "absent.png", "Sheets/Pack", false);
    EXPECT_TRUE(inner->isPartReplaced("body.png"));
    node->replaceSprite("body.png", "absent.png", "Sheets/Pack", true);
    EXPECT_FALSE(inner->isPartReplaced("body.png"));

    std::vector<AnimBase::ReplaceData> list { { "body.png", "frame.png" }, { "arm.png", "frame.png" } };
    node->replaceSprite(list, "Sheets/Pack", false);
    // Only sprites whose full name is a file: arm.png has no file of its own.
    EXPECT_EQ(inner->getPartImage("body.png"), "frame.png");
    EXPECT_FALSE(inner->isPartReplaced("arm.png"));
    // A sheet that cannot be added replaces nothing; the resume flag restores.
    node->replaceSprite(list, "Sheets/Missing", false);
    EXPECT_TRUE(inner->isPartReplaced("body.png"));
    node->replaceSprite(list, "Sheets/Missing", true);
    EXPECT_FALSE(inner->isPartReplaced("body.png"));
    // Four calls so far named a sheet that could be added, and each left an entry, even the two
    // whose picture the sheet lacks. The missing sheet left none.
    EXPECT_EQ(node->getLoadedSheets(), (Log { "Sheets/Pack", "Sheets/Pack", "Sheets/Pack", "Sheets/Pack" }));

    // Dropping unused frames: the sheet once; a frame a sprite still shows
    // stays until nothing holds it.
    node->replaceSprite("body.png", "frame.png", "Sheets/Pack", false);
    node->removeUnusedSpriteFrame();
    EXPECT_EQ(node->getLoadedSheets(), (Log { "Sheets/Pack" }));
    EXPECT_NE(cache->getSpriteFrameByName("frame.png"), nullptr);
    node->resumeSprite("body.png");
    step();
    node->removeUnusedSpriteFrame();
    EXPECT_EQ(cache->getSpriteFrameByName("frame.png"), nullptr);
}

} // namespace
