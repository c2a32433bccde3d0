/*
 * Runs a scene log against a live director and compares the lines it passes to its callback with
 * the expected text. Tests change the scene stack through the director, then call step, which runs
 * a frame and lets the log look at the result; the lines gather in the fixture's vector. Scenes
 * are numbered from 1 as they appear, so #2 is the second scene whatever its type. The log is
 * attached before the first scene runs and detached before the director is deleted.
 */
#include "app/SceneLog.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PopupScene final : public engine::Scene {
public:
    ENGINE_CREATE_FUNC(PopupScene)
};

class SceneLogTest : public testing::Test {
protected:
    void SetUp() override { m_log.attach(*director()); }
    void TearDown() override
    {
        // The log was attached to this director, so it lets go while the director still exists.
        // The next test gets a fresh director and a fresh log, whose numbering starts at 1 again.
        m_log.detach();
        engine::Director::delInstance();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    // Observing after the loop lets the log see a change even in a frame that ran no updates, as
    // while the director is paused. Further frames add no line unless the stack changes.
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            director()->mainLoop(1.0f / 60);
            m_log.observe(*director());
        }
    }

    std::vector<std::string> m_lines;
    // Declared after m_lines, so it is destroyed first: its callback captures this and has a
    // vector to write to for as long as the log exists.
    host::SceneLog m_log { [this](const std::string& line) { m_lines.push_back(line); } };
};

TEST_F(SceneLogTest, LogsRunPushPopReplaceAndEnd)
{
    engine::Scene* root = engine::Scene::create();
    root->setName("title");
    director()->runWithScene(root);
    step(3);
    director()->pushScene(PopupScene::create());
    step(2);
    director()->popScene();
    step();
    director()->replaceScene(engine::Scene::create());
    step();
    director()->popScene();
    step(2);
    std::vector<std::string> expected {
        "run engine::Scene#1 \"title\" (stack 1)",
        "push (anonymous namespace)::PopupScene#2 over engine::Scene#1 \"title\" (stack 2)",
        "pop (anonymous namespace)::PopupScene#2, back to engine::Scene#1 \"title\" (stack 1)",
        "replace engine::Scene#1 \"title\" with engine::Scene#3 (stack 1)",
        "end (no running scene)",
    };
    EXPECT_EQ(m_lines, expected);
}

TEST_F(SceneLogTest, SeveralPopsInOneHandlerAreOneLine)
{
    director()->runWithScene(engine::Scene::create());
    step();
    director()->pushScene(PopupScene::create());
    step();
    director()->pushScene(PopupScene::create());
    step();
    // Both pops come before the next frame, so the stack goes from 3 straight to 1. One line names
    // the old top, #3, and counts the other scene, #2, as "1 below it".
    director()->popScene();
    director()->popScene();
    step();
    ASSERT_EQ(m_lines.size(), 4u);
    EXPECT_EQ(
        m_lines[2], "push (anonymous namespace)::PopupScene#3 over (anonymous namespace)::PopupScene#2 (stack 3)");
    EXPECT_EQ(m_lines[3], "pop (anonymous namespace)::PopupScene#3 and 1 below it, back to engine::Scene#1 (stack 1)");
}

TEST_F(SceneLogTest, PopToRootThenReplaceIsAReplacement)
{
    director()->runWithScene(engine::Scene::create());
    step();
    director()->pushScene(PopupScene::create());
    step();
    // The depth falls from 2 to 1, yet the new top is a scene not seen before, so a replacement is
    // expected and not a pop.
    director()->replaceRootScene(engine::Scene::create());
    step();
    ASSERT_EQ(m_lines.size(), 3u);
    EXPECT_EQ(m_lines[2], "replace (anonymous namespace)::PopupScene#2 with engine::Scene#3 (stack 1)");
}

TEST_F(SceneLogTest, SeesAChangeBeforeGameCodeAsksForTheNext)
{
    // A popup that closes itself in its first update: the frame that shows it
    // still logs it as pushed, then the pop follows.
    director()->runWithScene(engine::Scene::create());
    step();
    PopupScene* popup = PopupScene::create();
    director()->pushScene(popup);
    director()->getScheduler()->scheduleUpdate(
        popup, 0, false, [](float) { engine::Director::getInstance()->popScene(); });
    director()->mainLoop(1.0f / 60); // no observe after this frame: only the scheduler's look
    // Ends the popup's update after its one pop, so that the step below cannot pop the root as
    // well.
    director()->getScheduler()->unscheduleUpdate(popup);
    step();
    ASSERT_EQ(m_lines.size(), 3u);
    EXPECT_EQ(m_lines[1], "push (anonymous namespace)::PopupScene#2 over engine::Scene#1 (stack 2)");
    EXPECT_EQ(m_lines[2], "pop (anonymous namespace)::PopupScene#2, back to engine::Scene#1 (stack 1)");
}

TEST_F(SceneLogTest, AScreenReplacedByAnAnswerBeforeItsFirstFrameIsStillLogged)
{
    // However fast the loading screen's answer comes, the log is the same.
    director()->runWithScene(engine::Scene::create());
    step();
    // The number of the scene on screen when a round starts. Each round adds two scenes, the
    // loading one and the answer's: the first goes from #1 through #2 to #3, so the second starts
    // at 3 and expects #4 and #5.
    int scene = 1;
    for (const bool answerFirst : { false, true }) {
        SCOPED_TRACE(answerFirst ? "answer before the first frame" : "answer a frame later");
        m_lines.clear();
        director()->replaceScene(PopupScene::create());
        auto answer = [] { engine::Director::getInstance()->replaceScene(engine::Scene::create()); };
        if (answerFirst)
            director()->performOnMainThread(answer);
        step();
        if (!answerFirst)
            director()->performOnMainThread(answer);
        step();
        const std::string loading = "(anonymous namespace)::PopupScene#" + std::to_string(scene + 1);
        EXPECT_EQ(m_lines,
            (std::vector<std::string> {
                "replace engine::Scene#" + std::to_string(scene) + " with " + loading + " (stack 1)",
                "replace " + loading + " with engine::Scene#" + std::to_string(scene + 2) + " (stack 1)" }));
        scene += 2;
    }
}

TEST_F(SceneLogTest, ChangesWhileThePausedDirectorSkipsUpdatesAreSeenAfterTheFrame)
{
    director()->runWithScene(engine::Scene::create());
    step();
    director()->pause();
    director()->pushScene(PopupScene::create());
    step();
    ASSERT_EQ(m_lines.size(), 2u);
    EXPECT_EQ(m_lines[1], "push (anonymous namespace)::PopupScene#2 over engine::Scene#1 (stack 2)");
}

TEST_F(SceneLogTest, NothingIsLoggedWhileTheSceneStays)
{
    director()->runWithScene(engine::Scene::create());
    step(30);
    EXPECT_EQ(m_lines.size(), 1u);
}

} // namespace

// A screen that pushes its waiting scene and, when the answer comes within the
// same frame, its popup: both pushes are logged, in order.
TEST_F(SceneLogTest, AReplacementThenAPushInOneFrameAreEachLogged)
{
    director()->runWithScene(engine::Scene::create());
    step();
    director()->pushScene(PopupScene::create());
    step();
    director()->replaceScene(PopupScene::create());
    director()->pushScene(PopupScene::create());
    step();
    const std::vector<std::string> expected {
        "run engine::Scene#1 (stack 1)",
        "push (anonymous namespace)::PopupScene#2 over engine::Scene#1 (stack 2)",
        "replace (anonymous namespace)::PopupScene#2 with (anonymous namespace)::PopupScene#3 (stack 2)",
        "push (anonymous namespace)::PopupScene#4 over (anonymous namespace)::PopupScene#3 (stack 3)",
    };
    EXPECT_EQ(m_lines, expected);
}

TEST_F(SceneLogTest, SeveralPushesInOneFrameAreEachLogged)
{
    director()->runWithScene(engine::Scene::create());
    step();
    director()->pushScene(PopupScene::create());
    director()->pushScene(PopupScene::create());
    step();
    const std::vector<std::string> expected {
        "run engine::Scene#1 (stack 1)",
        "push (anonymous namespace)::PopupScene#2 over engine::Scene#1 (stack 2)",
        "push (anonymous namespace)::PopupScene#3 over (anonymous namespace)::PopupScene#2 (stack 3)",
    };
    EXPECT_EQ(m_lines, expected);
}
