/*
 * Checks MyScene as it enters and leaves the director's stage: its overlays, music, touch and key
 * locks, chat log, image cache and tap effects. A test makes a scene, runs it, then pushes, pops
 * or replaces scenes through helpers that also step a frame, because a replaced or popped scene
 * changes only at that step. What the screens and key callbacks report goes into a shared log that
 * is compared as a whole. MySceneManager carries flags from one scene to the next, so a test sets
 * a flag before it puts up the scene meant to obey it.
 */
#include "SceneFixture.h"

#include "engine/Camera.h"
#include "engine/Sprite.h"
#include "ui/AnimBase.h"
#include "ui/TouchCheckNode.h"
#include "ui/TouchTrajectoryView.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class MySceneTest : public uitest::SceneFixture {
protected:
    // The step at the end puts the popup on the stage before it is returned, so callers can send
    // it keys or ask the manager about it at once.
    MyScene* pushPopup(const std::string& name = "popup")
    {
        MyScene* popup = MyScene::create();
        addScreen(popup, name);
        director()->pushScene(popup);
        step();
        return popup;
    }
    static void popPopup()
    {
        director()->popScene();
        step();
    }
    // Steps right after the request. A test that has to look at the state between the request and
    // the change calls the director itself.
    static void replaceRoot(MyScene* scene)
    {
        director()->replaceRootScene(scene);
        step();
    }
};

TEST_F(MySceneTest, TheOverlayChildrenAndTheirOrders)
{
    // The scene is only created here, never run, so the overlays must be there from creation and
    // not from entering the stage.
    MyScene* scene = MyScene::create();
    struct Case {
        int z;
        const char* kind;
        bool overlayGlobalZ;
    };
    // The local orders rise by one from 0xF001 to 0xF004. The first three also have a global order
    // of 4294967296, which is 2 to the power of 32 and exact in a float; the key handler stays at
    // 0.
    std::vector<Case> expected = { { 0xF001, "Layer", true }, { 0xF002, "TouchCheckNode", true },
        { 0xF003, "TouchTrajectoryView", true }, { 0xF004, "KeyBoardBase", false } };
    const auto& children = scene->getChildren();
    // The child in slot 0 is not an overlay, so four expected overlays make five children and
    // overlay i sits at i + 1.
    ASSERT_EQ(children.size(), 1 + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        engine::Node* child = children[i + 1];
        EXPECT_EQ(child->getLocalZOrder(), expected[i].z);
        EXPECT_NE(child->dump().find(expected[i].kind), std::string::npos) << child->dump();
        EXPECT_EQ(child->getGlobalZOrder(), expected[i].overlayGlobalZ ? 4294967296.0f : 0.0f);
        // The children of an overlay must carry its global order as well. One left at 0 would be
        // sorted among the ordinary nodes of the screen instead of with its overlay.
        for (engine::Node* grandChild : child->getChildren())
            EXPECT_EQ(grandChild->getGlobalZOrder(), child->getGlobalZOrder());
    }
    EXPECT_EQ(children[2]->getContentSize(), scene->getContentSize());
    EXPECT_EQ(scene->getKeyHandler()->getPriority(), 0);
    EXPECT_FALSE(scene->isKeyLocked());
    EXPECT_FALSE(scene->isTouchDisabled());
    EXPECT_EQ(children[1]->getChildByName(TouchNode::kName) != nullptr, true);
}

TEST_F(MySceneTest, MusicFilesAndTheRuleOfEachCreator)
{
    struct Case {
        MyScene::SetBgm bgm;
        const char* path;
    };
    // None and Inherit both give an empty path, so the path alone does not say whether to stop the
    // music or let it play on; callers need the rule itself. The value cast from 8 gives an empty
    // path too.
    for (Case c : { Case { MyScene::SetBgm::None, "" }, Case { MyScene::SetBgm::Inherit, "" },
             Case { MyScene::SetBgm::Basic, "Bgm/General/Basic.ogg" }, Case { MyScene::SetBgm::Gacha, "Bgm/Gacha/Gacha.ogg" },
             Case { MyScene::SetBgm::Quest, "Bgm/Quest/Quest.ogg" }, Case { MyScene::SetBgm::Result, "Bgm/General/Result.ogg" },
             Case { MyScene::SetBgm::Title, "Bgm/Title/Title.ogg" },
             Case { MyScene::SetBgm::Guardian, "Bgm/Guardian/Guardian.ogg" },
             Case { static_cast<MyScene::SetBgm>(8), "" } })
        EXPECT_EQ(MyScene::getBgmPath(c.bgm), c.path);

    struct Creator {
        MyScene* scene;
        MyScene::SetBgm bgm;
        MyScene::SetBgm defaultBgm;
    };
    using B = MyScene::SetBgm;
    // The first rule applies to an ordinary entry, the second when the default music was asked
    // for. Most creators inherit and differ only in the default. createWithDefaultBgmNone has None
    // for both, so it stops the music even without the flag, and createPlain takes its own rule
    // and has no default.
    for (Creator c : { Creator { MyScene::create(), B::Inherit, B::Basic },
             Creator { MyScene::createWithDefaultBgmNone(), B::None, B::None },
             Creator { MyScene::createWithDefaultBgmInherit(), B::Inherit, B::Inherit },
             Creator { MyScene::createWithDefaultBgmGacha(), B::Inherit, B::Gacha },
             Creator { MyScene::createWithDefaultBgmQuest(), B::Inherit, B::Quest },
             Creator { MyScene::createWithDefaultBgmResult(), B::Inherit, B::Result },
             Creator { MyScene::createWithDefaultBgmTitle(), B::Inherit, B::Title },
             Creator { MyScene::createWithDefaultBgmGuardian(), B::Inherit, B::Guardian },
             Creator { MyScene::createPlain(B::Title), B::Title, B::None } }) {
        EXPECT_EQ(c.scene->getBgm(), c.bgm);
        EXPECT_EQ(c.scene->getDefaultBgm(), c.defaultBgm);
    }
}

TEST_F(MySceneTest, APopupKeepsTheMusicAndAScreenChangeThatAskedPlaysTheDefault)
{
    runMyScene(MyScene::createPlain(MyScene::SetBgm::Title));
    EXPECT_EQ(nowBgm(), "Bgm/Title/Title.ogg");

    // The popup inherits and the flag is not set, so neither opening nor closing it may change the
    // track.
    pushPopup();
    popPopup();
    EXPECT_EQ(nowBgm(), "Bgm/Title/Title.ogg");

    // Without the flag a new screen inherits the music.
    replaceRoot(MyScene::createWithDefaultBgmQuest());
    EXPECT_EQ(nowBgm(), "Bgm/Title/Title.ogg");

    // The flag asks the next screen to play its default. It is used up by that entry, as the last
    // check on it shows.
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    MyScene* quest = MyScene::createWithDefaultBgmQuest();
    // The director is called directly, without the helper's step, so that the next check can see
    // the old track still playing until the frame is stepped.
    director()->replaceRootScene(quest);
    EXPECT_EQ(nowBgm(), "Bgm/Title/Title.ogg");
    step();
    EXPECT_EQ(nowBgm(), "Bgm/Quest/Quest.ogg");
    EXPECT_FALSE(MySceneManager::getInstance()->getPlayDefaultBgmFlg());

    // A second finished entry changes nothing: the rule is now inherit.
    SoundManager::getInstance()->playBgm("Bgm/Marker.ogg", true);
    quest->onEnterTransitionDidFinish();
    EXPECT_EQ(nowBgm(), "Bgm/Marker.ogg");
}

TEST_F(MySceneTest, NoneStopsAndAnInheritDefaultPlaysNothingButClearsTheFlag)
{
    // Something must be playing first, or the empty track name after the scene's entry would not
    // prove that None stopped it.
    SoundManager::getInstance()->playBgm("Bgm/Marker.ogg", true);
    runMyScene(MyScene::createWithDefaultBgmNone());
    EXPECT_EQ(nowBgm(), "");
    SoundManager::getInstance()->playBgm("Bgm/Marker.ogg", true);
    // The flag must be cleared even though an Inherit default starts no music. Left set, it would
    // make a later screen play its default without having been asked.
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    replaceRoot(MyScene::createWithDefaultBgmInherit());
    EXPECT_EQ(nowBgm(), "Bgm/Marker.ogg");
    EXPECT_FALSE(MySceneManager::getInstance()->getPlayDefaultBgmFlg());
}

// While a tap is held the scene's overlays keep their orders over the screen
// (a popup made during the tap takes the layer after the camera for the screen).
TEST_F(MySceneTest, AHeldTapLeavesTheOverlaysOverTheScreen)
{
    MyScene* scene = runMyScene(MyScene::create());
    // Collects the children whose global order is not 0, in the order of the child list. The key
    // handler and the screen have 0 and stay out, so a reordering of the list shows up in the
    // result.
    const auto overlays = [scene] {
        std::vector<int> orders;
        for (engine::Node* child : scene->getChildren())
            if (child->getGlobalZOrder() != 0)
                orders.push_back(child->getLocalZOrder());
        return orders;
    };
    const std::vector<int> expected { 0xF001, 0xF002, 0xF003 };
    ASSERT_EQ(overlays(), expected);
    // The touch is left open so that the orders can be checked while the finger is down, and again
    // after the release.
    touchBegan(1, centre);
    EXPECT_EQ(overlays(), expected);
    const auto& children = scene->getChildren();
    const auto camera
        = std::find(children.begin(), children.end(), static_cast<engine::Node*>(scene->getDefaultCamera()));
    // The second half runs only if the camera was found, so the iterator is not moved past the
    // end, and the next child can then be read.
    ASSERT_TRUE(camera != children.end() && camera + 1 != children.end());
    EXPECT_EQ((*(camera + 1))->getGlobalZOrder(), 0.0f) << "the screen, not an overlay, follows the camera";
    touchEnded(1, centre);
    EXPECT_EQ(overlays(), expected);
    EXPECT_EQ(log, Log({ "tap screen" }));
}

TEST_F(MySceneTest, ATapThatBeginsInTheFrameOfAReleaseReachesNoButton)
{
    MyScene* scene = runMyScene(MyScene::create());
    tap(centre);
    EXPECT_TRUE(scene->isTouchDisabled());
    // No frame has passed since the first release, so touches are still disabled and this tap
    // leaves the log at one entry. The step below enables them again, and the third tap arrives.
    tap(centre, 2);
    EXPECT_EQ(log, Log({ "tap screen" }));
    step();
    EXPECT_FALSE(scene->isTouchDisabled());
    tap(centre);
    EXPECT_EQ(log, Log({ "tap screen", "tap screen" }));
}

TEST_F(MySceneTest, TheKeyLockFlagLocksEveryNewSceneUntilItsKeysAreEnabled)
{
    // Set before the scene is made, because the flag acts on new scenes.
    MySceneManager::getInstance()->setKeyLockFlg(true);
    MyScene* scene = runMyScene(MyScene::create());
    scene->setCallBackAndroidBackKey([this] { log.push_back("back"); });
    ASSERT_TRUE(scene->isKeyLocked());
    // The lock adds one more child on top of the list, at 0xF005, just above the key handler's
    // 0xF004.
    EXPECT_EQ(scene->getChildren().back()->getLocalZOrder(), 0xF005);
    backKey();
    EXPECT_TRUE(log.empty());

    scene->setKeyEnabled(true);
    backKey();
    EXPECT_EQ(log, Log({ "back" }));
    // Locking twice must not add a second lock: the key manager still holds two entries after both
    // calls.
    scene->setKeyEnabled(false);
    scene->setKeyEnabled(false);
    EXPECT_EQ(KeyBoardBaseManager::getInstance()->getEntries().size(), 2u);
    backKey();
    EXPECT_EQ(log, Log({ "back" }));

    // With the callback gone and the keys enabled again, the back key adds nothing to the log.
    // This tells a missing callback apart from a lock.
    scene->delKeyCallBack(engine::KeyCode::Back);
    scene->setKeyEnabled(true);
    backKey();
    EXPECT_EQ(log, Log({ "back" }));
}

TEST_F(MySceneTest, TheBackKeyReachesOnlyTheTopSceneAndReturnsWhenThePopupCloses)
{
    MyScene* screen = runMyScene(MyScene::create());
    screen->setCallBackAndroidBackKey([this] { log.push_back("back screen"); });
    MyScene* popup = pushPopup();
    popup->setCallBackAndroidBackKey([this] { log.push_back("back popup"); });
    backKey();
    popPopup();
    backKey();
    EXPECT_EQ(log, Log({ "back popup", "back screen" }));

    // A popup without a back callback swallows the key all the same.
    pushPopup();
    backKey();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(MySceneTest, TheManagerFollowsTheSceneOnTheStage)
{
    MyScene* screen = runMyScene(MyScene::create());
    MySceneManager* manager = MySceneManager::getInstance();
    EXPECT_EQ(manager->getMyScene(), screen);
    MyScene* popup = pushPopup();
    EXPECT_EQ(manager->getMyScene(), popup);
    // Only the request is made here. The manager keeps the popup as its scene until the frame is
    // stepped, and then returns to the screen.
    director()->popScene();
    EXPECT_EQ(manager->getMyScene(), popup);
    step();
    EXPECT_EQ(manager->getMyScene(), screen);
    // Taking out a scene that is no longer the current one must leave the current one in place, so
    // a late removal of a closed popup does not empty the manager.
    manager->delMyScene(popup);
    EXPECT_EQ(manager->getMyScene(), screen);
}

TEST_F(MySceneTest, TheChatLogSurvivesPopupsAndEndsWithTheScreen)
{
    runMyScene(MyScene::create());
    // Called only to bring the log into being. The checks below use hasInstance, since getInstance
    // would make a new log and hide that the old one had ended.
    ChatLog::getInstance();
    pushPopup();
    EXPECT_TRUE(ChatLog::hasInstance());
    popPopup();
    EXPECT_TRUE(ChatLog::hasInstance());
    replaceRoot(MyScene::create());
    EXPECT_FALSE(ChatLog::hasInstance());
}

TEST_F(MySceneTest, EnteringDropsImagesNothingUsesUnlessOneSceneKeepsThem)
{
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Sprite* kept = engine::Sprite::create("Animations/Tap/Tap_39x37.png");
    ASSERT_NE(kept, nullptr);
    MyScene* scene = MyScene::create();
    // The sprite goes into the scene before the scene runs, so its texture is in use during the
    // clean-up on entry, while Unused.png is held by the cache alone. Two textures become one.
    scene->addChild(kept);
    ASSERT_NE(cache->addImage("Unused.png"), nullptr);
    ASSERT_EQ(cache->getTextureCount(), 2u);
    runMyScene(scene);
    ASSERT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->getTextureFilePath(kept->getTexture()), cache->getKeys()[0]);

    cache->addImage("Unused.png");
    // Switching the flag off spares the cache for one entry only; the scene that enters sets it
    // back to true. Both textures therefore survive this change, even the one whose sprite left
    // with the old scene.
    MySceneManager::getInstance()->setClearImageCacheFlg(false);
    replaceRoot(MyScene::create());
    EXPECT_EQ(cache->getTextureCount(), 2u);
    EXPECT_TRUE(MySceneManager::getInstance()->getClearImageCacheFlg());
    // With the flag back on, the next entry drops both, because no node uses either image any
    // more. A popup's entry clears the cache just as a screen's does.
    pushPopup();
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(MySceneTest, TapEffectSwitching)
{
    MyScene* scene = MyScene::create();
    scene->enableTapAnim(false);
    // Repeating a switch must do nothing: the second disabling finds no effect to remove, and the
    // second enabling further down keeps the same object.
    scene->enableTapAnim(false);
    EXPECT_EQ(scene->getTapEffect(), nullptr);
    scene->enableTapAnim(true);
    TouchTrajectoryView* effect = scene->getTapEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getLocalZOrder(), 0xF003);
    scene->enableTapAnim(true);
    EXPECT_EQ(scene->getTapEffect(), effect);
    std::size_t views = 0;
    // Counts how often the same view is in the child list, since adding it again would leave the
    // pointer unchanged.
    for (engine::Node* child : scene->getChildren())
        views += child == effect;
    EXPECT_EQ(views, 1u);
}

TEST_F(MySceneTest, ATouchBurstsAndTakesItsAnimationAwayWhenItEnds)
{
    MyScene* scene = runMyScene(MyScene::create());
    TouchTrajectoryView* effect = scene->getTapEffect();
    touchBegan(1, { 100, 200 });
    ASSERT_EQ(effect->getChildrenCount(), 1u);
    auto* burst = dynamic_cast<AnimBase*>(effect->getChildren()[0]);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getPosition(), engine::Vec2(100, 200));
    // The angle varies from burst to burst, so only its range from 1 to 360 can be checked.
    EXPECT_GE(burst->getRotation(), 1);
    EXPECT_LE(burst->getRotation(), 360);
    EXPECT_EQ(burst->getGlobalZOrder(), 4294967296.0f);
    touchEnded(1, { 100, 200 });
    // Twelve frames outlast the burst, which must then have removed itself from the effect;
    // otherwise each touch would leave a node behind.
    step(12);
    EXPECT_EQ(effect->getChildrenCount(), 0u);
}

TEST_F(MySceneTest, DraggingMakesTwoSparksEveryThirdMoveAndReusesFinishedOnes)
{
    MyScene* scene = runMyScene(MyScene::create());
    TouchTrajectoryView* effect = scene->getTapEffect();
    engine::Vec2 at { 50, 100 };
    touchBegan(1, at);
    for (int i = 1; i <= 6; ++i) {
        at.x += 10;
        touchMoved(1, at);
        // Integer division makes the steps: moves 1 and 2 expect 0 sparks, moves 3 to 5 expect 2,
        // and move 6 expects 4. Written as i * 2 / 3 it would already give 1 at move 2.
        EXPECT_EQ(effect->getSparkPoolSize(), static_cast<std::size_t>(i / 3 * 2)) << i;
    }
    EXPECT_EQ(effect->getRunningSparkCount(), 4u);
    for (engine::Node* child : effect->getChildren()) {
        if (auto* spark = dynamic_cast<engine::Sprite*>(child)) {
            EXPECT_TRUE(spark->isVisible());
            EXPECT_EQ(spark->getGlobalZOrder(), 4294967296.0f);
            EXPECT_GE(spark->getScale(), 0.2f);
            EXPECT_LE(spark->getScale(), 1.0f);
        }
    }
    // Long enough for all four sparks to finish. They are not removed but stay as hidden children,
    // ready to be used again.
    step(32);
    EXPECT_EQ(effect->getRunningSparkCount(), 0u);
    std::size_t hidden = 0;
    for (engine::Node* child : effect->getChildren()) {
        if (auto* spark = dynamic_cast<engine::Sprite*>(child)) {
            hidden += !spark->isVisible();
            // Behind the finger, which moved right: the goal is to its left.
            EXPECT_LT(spark->getPositionX(), at.x);
        }
    }
    EXPECT_EQ(hidden, 4u);

    // Three more moves call for two sparks. The pool stays at 4 while 2 are running, so finished
    // sparks were taken from it and no new ones were made.
    for (int i = 0; i < 3; ++i) {
        at.x += 10;
        touchMoved(1, at);
    }
    EXPECT_EQ(effect->getSparkPoolSize(), 4u);
    EXPECT_EQ(effect->getRunningSparkCount(), 2u);
    touchEnded(1, at);
}

} // namespace

namespace {

TEST_F(MySceneTest, TheSceneWalksItsOwnTreeFromTheRootDown)
{
    MyScene* scene = runMyScene(MyScene::create());
    const engine::Node* effect = scene->getTapEffect();
    std::vector<engine::Node*> visited;
    // The scene itself is visited first but is not its own child, so the effect is dropped at the
    // first other direct child. The check on getTapEffect makes that happen only once.
    MyScene::nodeChildrenRunFunc(scene, [&](engine::Node* node) {
        visited.push_back(node);
        // The walk goes over a copy of each child list: dropping the tap
        // effect while visiting a sibling before it is safe, and the effect
        // is still visited.
        if (node->getParent() == scene && node != effect && scene->getTapEffect())
            scene->enableTapAnim(false);
    });
    // Must stop the test if nothing was visited, because front() on an empty vector is undefined.
    ASSERT_FALSE(visited.empty());
    EXPECT_EQ(visited.front(), scene);
    EXPECT_EQ(scene->getTapEffect(), nullptr);
    // The old effect is only compared as a pointer here and not read, since the scene has already
    // let go of it.
    EXPECT_NE(std::find(visited.begin(), visited.end(), effect), visited.end());
    EXPECT_NE(std::find(visited.begin(), visited.end(), scene->getKeyHandler()), visited.end());
    // An empty function must be accepted; reaching the end of the test is the whole check.
    MyScene::nodeChildrenRunFunc(scene, nullptr);
}

} // namespace
