/*
 * Runs screen changes frame by frame and checks when the next scene is built, which input gets
 * through meanwhile and what stays behind. The scene builder, the back key handlers and a probe
 * layer all write to one shared log, and the tests compare its entries. A typical test starts an
 * old screen, asks for a transition, steps until the log shows the wanted entry, then probes with
 * a tap and the back key. The transition keeps its blocker and flags in static members, which
 * teardown resets for the next test.
 */
#include "SceneFixture.h"

#include "engine/Layer.h"
#include "ui/MyTransition.h"

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A screen layer that notes each finished entry with the iris flag of then.
class ProbeScreen final : public engine::Layer {
public:
    // The layer only borrows the log, which has to outlive it.
    static ProbeScreen* create(Log* log)
    {
        auto* layer = new ProbeScreen();
        layer->m_log = log;
        return engine::autoreleaseIfInitialised(layer, layer->init());
    }
    void onEnterTransitionDidFinish() override
    {
        Layer::onEnterTransitionDidFinish();
        // The flag is read at the moment of the call. A finished step that is run twice thus
        // leaves two different entries, "finished closed" under the cover and "finished open"
        // after it.
        m_log->push_back(std::string("finished ") + (MyTransition::_transitionEndFlg ? "open" : "closed"));
    }

private:
    Log* m_log { nullptr };
};

class MyTransitionTest : public uitest::SceneFixture {
protected:
    // These members are static and would carry over into the next test, for example as a flag
    // still saying that a transition is running.
    void TearDown() override
    {
        SceneFixture::TearDown();
        MyTransition::_keyBase = nullptr;
        MyTransition::_transitionEndFlg = true;
        MyTransition::_createRunTransitionFlg = false;
    }

    MyScene* startScreen()
    {
        MyScene* screen = runMyScene(MyScene::create(), "old");
        screen->setCallBackAndroidBackKey([this] { log.push_back("back old"); });
        return screen;
    }
    // A builder that logs when it runs and makes a screen called "new".
    MyTransition::SceneBuilder builder(MyScene* (*make)() = &MyScene::create)
    {
        // The transition calls this some frames later, so it captures the function pointer by
        // value and reaches log and built through the fixture. "build" is logged before the scene
        // is made, which marks the frame of the call itself.
        return [this, make]() -> engine::Scene* {
            log.push_back("build");
            MyScene* scene = make();
            addScreen(scene, "new");
            scene->addChild(ProbeScreen::create(&log));
            scene->setCallBackAndroidBackKey([this] { log.push_back("back new"); });
            built = scene;
            return scene;
        };
    }
    // Steps frames until the log holds the entry; the frames it took.
    int framesUntil(const std::string& entry, int limit = 120)
    {
        // The log is read before each step: an entry already there gives 0, one written by the
        // third step gives 3. Callers that expect the entry must check for -1, and clear the log
        // first if an earlier round may have left the same text.
        for (int frames = 0; frames < limit; ++frames) {
            if (std::find(log.begin(), log.end(), entry) != log.end())
                return frames;
            step();
        }
        return -1;
    }
    bool inLog(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
    // Uses up a frame on each call, so repeated probing also moves a running transition on.
    void probeInput()
    {
        tap(centre);
        backKey();
        step();
    }

    MyScene* built { nullptr };
};

TEST_F(MyTransitionTest, AFadeBuildsBehindTheBlackAndBlocksTouchesAndTheBackKey)
{
    startScreen();
    // A second scene on the stack shows that the fade replaces the whole stack: the depth is 1
    // afterwards, not 2.
    director()->pushScene(MyScene::create());
    step();
    MyTransition::fadeReplace(builder());
    step(17);
    EXPECT_FALSE(inLog("build"));
    // Together with the 17 frames above this places the build in frames 18 to 20.
    int frames = framesUntil("build");
    EXPECT_GE(frames, 0);
    EXPECT_LE(frames, 3);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    // The new scene is already on the stack in the frame it is built, but becomes the running one
    // only with the next step, the one inside probeInput.
    EXPECT_EQ(director()->getSceneAt(0), built);
    EXPECT_NE(director()->getRunningScene(), built);

    probeInput();
    EXPECT_EQ(director()->getRunningScene(), built);
    log.clear();
    // Fourteen frames of taps and back keys while the cover clears; neither the old nor the new
    // screen may answer one.
    for (int i = 0; i < 14; ++i)
        probeInput();
    EXPECT_TRUE(log.empty()) << log.front();
    step(10);
    EXPECT_EQ(MyTransition::_keyBase, nullptr);
    probeInput();
    EXPECT_EQ(log, Log({ "tap new", "back new" }));
    // The cover is gone: only the scene's own children remain on top.
    for (engine::Node* child : built->getChildren())
        EXPECT_NE(child->getGlobalZOrder(), MyTransition::kFadeGlobalZ);
}

// An answer may land in the frame its popup's button pops the popup: the
// transition covers the screen in front, so it still replaces it.
TEST_F(MyTransitionTest, ATransitionAskedForInThePopupsLastFrameStillReplaces)
{
    for (const bool fade : { true, false }) {
        SCOPED_TRACE(fade ? "fade" : "iris");
        // Without this the "build" of the first round would end the second round's wait at once.
        log.clear();
        built = nullptr;
        startScreen();
        director()->pushScene(MyScene::create());
        step();
        // No step follows the pop, so the transition is asked for while the popped scene is still
        // the running one.
        director()->popScene();
        if (fade)
            MyTransition::fadeReplace(builder());
        else
            MyTransition::closeReplace(builder());
        EXPECT_GE(framesUntil("build"), 0);
        step(40);
        EXPECT_EQ(director()->getRunningScene(), built);
        EXPECT_EQ(MyTransition::_keyBase, nullptr);
    }
}

TEST_F(MyTransitionTest, AHandlerAboveZeroStillAnswersDuringAFade)
{
    MyScene* old = startScreen();
    // With priority 98 this handler stands above the fade's blocker. Its entry is the only one
    // expected, so the key does not go on to the old screen.
    KeyBoardBase* frame = KeyBoardBase::create(98);
    frame->setCallBackAndroidBackKey([this] { log.push_back("back frame"); });
    old->addChild(frame);
    MyTransition::fadeReplace(builder());
    step(5);
    backKey();
    EXPECT_EQ(log, Log({ "back frame" }));
}

TEST_F(MyTransitionTest, AnIrisCloseAsksForTheDefaultMusicAndLeavesTheBackKeyToTheScreen)
{
    startScreen();
    log.clear();
    MyTransition::closeReplace(builder(&MyScene::createWithDefaultBgmQuest));
    EXPECT_TRUE(MySceneManager::getInstance()->getPlayDefaultBgmFlg());
    step(5);
    // The tap is swallowed while the iris closes, but the back key still reaches the old screen,
    // unlike in a fade.
    probeInput();
    EXPECT_EQ(log, Log({ "back old" }));
    step(20);
    EXPECT_TRUE(inLog("build"));
    // Building the scene does not start its music yet. It starts a frame later, when the scene is
    // the running one.
    EXPECT_EQ(nowBgm(), "");
    step();
    EXPECT_EQ(nowBgm(), "Bgm/Quest/Quest.ogg");
    EXPECT_EQ(director()->getRunningScene(), built);
    log.clear();
    step();
    probeInput();
    EXPECT_EQ(log, Log({ "tap new", "back new" }));
}

TEST_F(MyTransitionTest, AnIrisOpenReplacesAfterItsHalf)
{
    startScreen();
    MyTransition::openReplace(builder());
    EXPECT_TRUE(MySceneManager::getInstance()->getPlayDefaultBgmFlg());
    step(24);
    EXPECT_FALSE(inLog("build"));
    // The 24 frames above and up to 3 here place the build in frames 25 to 27.
    int frames = framesUntil("build");
    EXPECT_GE(frames, 0);
    EXPECT_LE(frames, 3);
}

TEST_F(MyTransitionTest, OpenAndCloseRunsTheFinishedStepAgainOnceTheIrisIsOpen)
{
    startScreen();
    log.clear();
    MyTransition::openAndCloseReplace(builder(), false);
    EXPECT_FALSE(MyTransition::_transitionEndFlg);
    ASSERT_GE(framesUntil("finished closed"), 0);
    EXPECT_FALSE(inLog("finished open"));
    // Closed over the new scene: taps are blocked.
    probeInput();
    EXPECT_FALSE(inLog("tap new"));
    // Counted from this call, so the iris stays over the new scene for at least 20 more frames
    // after the probe.
    ASSERT_GE(framesUntil("finished open"), 20);
    EXPECT_TRUE(MyTransition::_transitionEndFlg);
    EXPECT_EQ(std::count(log.begin(), log.end(), "finished open"), 1);
    log.clear();
    step();
    probeInput();
    EXPECT_EQ(log, Log({ "tap new", "back new" }));
    for (engine::Node* child : built->getChildren())
        EXPECT_NE(child->getGlobalZOrder(), MyTransition::kIrisGlobalZ);
}

TEST_F(MyTransitionTest, OpenAndCloseWithTrueLeavesOutTheExtraStep)
{
    startScreen();
    log.clear();
    MyTransition::openAndCloseReplace(builder(), true);
    // The argument is kept in this flag. The transition still ends with its end flag set, but the
    // probe gets no second entry.
    EXPECT_TRUE(MyTransition::_createRunTransitionFlg);
    ASSERT_GE(framesUntil("finished closed"), 0);
    step(40);
    EXPECT_TRUE(MyTransition::_transitionEndFlg);
    EXPECT_EQ(std::count(log.begin(), log.end(), "finished closed"), 1);
    EXPECT_FALSE(inLog("finished open"));
}

TEST_F(MyTransitionTest, ABuilderWithoutASceneLeavesTheScreenUsable)
{
    struct Case {
        const char* name;
        void (*run)(const MyTransition::SceneBuilder&);
    };
    // The table holds plain function pointers. The last function takes a second argument, so a
    // lambda without captures, which converts to such a pointer, supplies it.
    const std::vector<Case> cases = {
        { "fade", &MyTransition::fadeReplace },
        { "close", &MyTransition::closeReplace },
        { "open", &MyTransition::openReplace },
        { "openAndClose", [](const MyTransition::SceneBuilder& b) { MyTransition::openAndCloseReplace(b, false); } },
    };
    MyScene* old = startScreen();
    for (const Case& c : cases) {
        // Counted anew for each case, because the same screen serves all four and keeps what the
        // fade left on it.
        const std::size_t children = old->getChildrenCount();
        c.run([] { return static_cast<engine::Scene*>(nullptr); });
        step(40);
        log.clear();
        probeInput();
        EXPECT_EQ(log, Log({ "tap old", "back old" })) << c.name;
        EXPECT_EQ(director()->getRunningScene(), old);
        // The cover is gone; a fade leaves its disabled blocker behind, out of the stack.
        EXPECT_LE(old->getChildrenCount(), children + (std::string(c.name) == "fade" ? 1 : 0)) << c.name;
        MyTransition::_transitionEndFlg = true;
    }
}

TEST_F(MyTransitionTest, AFadeStartedDuringAFadeLeavesNoBlockerOnTheStack)
{
    startScreen();
    MyTransition::fadeReplace(builder());
    step(5);
    // The first fade is five frames in and has built nothing yet. Both fades share the one static
    // blocker pointer, so the second must not lose track of the first one's blocker.
    MyTransition::fadeReplace(builder());
    step(80);
    EXPECT_EQ(MyTransition::_keyBase, nullptr);
    log.clear();
    probeInput();
    EXPECT_EQ(log, Log({ "tap new", "back new" }));
}

} // namespace
