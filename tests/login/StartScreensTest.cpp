// The splash, the title and the server notices on the package's files.

#include "login/lobby/LobbyHooks.h"
#include "login/screens/InitScene.h"
#include "login/screens/ServerNoticeScene.h"
#include "login/screens/ServerNoticeVersionUpScene.h"
#include "login/screens/TitleAnim.h"
#include "login/screens/TitleScene.h"
#include "quest/data/QuestRoomInviteDataBase.h"
#include "tutorial/TutorialController.h"
#include "ui/AnimBase.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "LobbyTestEnv.h"

#include "core/ObjCMyStd.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "device/CallRecorder.h"

#include "anim/AnimNode.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::Vec2;

// Runs the start screens frame by frame, without a login behind them. The title is the real one,
// while the login screen is an empty scene whose builder counts its calls, so a test can tell how
// often the title started it. Tests replace the running scene, step until the change has taken
// place, find the layer by its name and then tap, press the back key or read its state.
class StartScreensTest : public lobbytest::LobbyTestEnv {
protected:
    void SetUp() override
    {
        LobbyTestEnv::SetUp();
        runScreen();
        SceneTable::setBuilder(SceneTable::Screen::Title, [] { return TitleScene::scene(); });
        SceneTable::setBuilder(SceneTable::Screen::Login, [this] {
            ++m_logins;
            return engine::Scene::create();
        });
    }
    void TearDown() override
    {
        // Builders may capture the fixture, as the login's does, or a test's local counter, so
        // none may outlive the test. The loop clears every screen, including those a single test
        // has set.
        for (int s = 0; s < static_cast<int>(SceneTable::Screen::Count); ++s)
            SceneTable::setBuilder(static_cast<SceneTable::Screen>(s), nullptr);
        LobbyTestEnv::TearDown();
        ResourceManager::delInstance();
        UserData::delInstance();
    }
    // The ASSERT leaves just this helper when the write fails. The test goes on with the failure
    // recorded.
    static void writeRecord(const char* name, const engine::ValueMap& map)
    {
        auto* files = engine::FileUtils::getInstance();
        ASSERT_TRUE(files->writeToFile(map, files->getWritablePath() + name));
    }
    // Null when no scene runs, when the scene has no child of that name or when the child is of
    // another type, so callers check the result before using it.
    template <class T> static T* layerOfRunning(const char* name)
    {
        engine::Scene* running = director()->getRunningScene();
        return running ? dynamic_cast<T*>(running->getChildByName(name)) : nullptr;
    }
    InitScene* runSplash()
    {
        director()->replaceScene(InitScene::scene());
        // The scene is not looked up directly after replaceScene(), since the exchange happens
        // while the director steps.
        step(2);
        return layerOfRunning<InitScene>(InitScene::kLayerName);
    }
    // Steps until the splash reaches the section (at most five seconds).
    static bool stepUntilSection(InitScene* splash, int section)
    {
        // Takes no step when the section is already reached. If the splash has gone past it, the
        // 300 frames run out and the result is false, so sections have to be asked for in rising
        // order.
        for (int frame = 0; frame < 300 && splash->getSection() != section; ++frame)
            step();
        return splash->getSection() == section;
    }

    int m_logins { 0 };
};

TEST_F(StartScreensTest, ASplashTapMovesOnOnlyFromTheHoldingSections)
{
    InitScene* splash = runSplash();
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->getSection(), 1);
    // A tap in 3 leads to 4 and a tap in 6 to 7, while in 1, 2, 4 and 5 the section stays. After
    // the tap in 3 the next pass finds section 4 at once.
    for (int section : { 1, 2, 3, 4, 5, 6 }) {
        SCOPED_TRACE(section);
        ASSERT_TRUE(stepUntilSection(splash, section));
        splash->callbackTouch();
        const bool holding = section == 3 || section == 6;
        // A holding section ends at the tap; 6 then fades to the title.
        EXPECT_EQ(splash->getSection(), holding ? section + 1 : section);
    }
    EXPECT_TRUE(titleRuns());
}

TEST_F(StartScreensTest, TheSplashHasNoMusicAndItsVoiceWaitsForTheVoiceSection)
{
    director()->replaceScene(InitScene::scene());
    step();
    auto* scene = dynamic_cast<MyScene*>(director()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getDefaultBgm(), MyScene::SetBgm::None);
    auto* splash = layerOfRunning<InitScene>(InitScene::kLayerName);
    ASSERT_NE(splash, nullptr);
    EXPECT_NE(std::find(InitScene::kVoices.begin(), InitScene::kVoices.end(), splash->getVoice()),
        InitScene::kVoices.end());
    // Without this flag a voice that was never scheduled would pass, because the check inside the
    // loop would not run at all.
    bool scheduled = false;
    for (int frame = 0; frame < 300 && splash->getSection() < 3; ++frame) {
        // Looked at before each step, so a schedule that lives for a few frames is still seen. It
        // has to appear while the section is 2, ahead of the voice section 3.
        if (splash->getLogo()->isScheduled(InitScene::kVoiceKey)) {
            EXPECT_EQ(splash->getSection(), 2);
            scheduled = true;
        }
        step();
    }
    EXPECT_TRUE(scheduled);
}

TEST_F(StartScreensTest, TheSplashDropsOnlyAnInvitationWhoseEntryWasTaken)
{
    // An invitation without an entry record survives the splash. Once entry_flg is stored as well,
    // the next splash removes both records.
    writeRecord(QuestRoomInviteDataBase::kFileName, { { "qk", engine::Value("1") } });
    runSplash();
    EXPECT_TRUE(QuestRoomInviteDataBase::isRoomInviteData());

    writeRecord(QuestRoomInviteDataBase::kEntryFileName, { { "entry_flg", engine::Value("1") } });
    runSplash();
    EXPECT_FALSE(QuestRoomInviteDataBase::isRoomInviteData());
    EXPECT_FALSE(QuestRoomInviteDataBase::isRoomInviteEntryData());
}

TEST_F(StartScreensTest, AnInvitationRecordThatIsNoMapHoldsNoInvitation)
{
    auto* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + QuestRoomInviteDataBase::kFileName;
    // Among these are text that is no property list, a dict without entries, an array that merely
    // contains qk and a dict cut off after its key. Each has to read as no invitation.
    const char* cases[] = {
        "",
        "not a property list",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>qk</string></array></plist>",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>qk</key>",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(files->writeStringToFile(text, path));
        EXPECT_FALSE(QuestRoomInviteDataBase::isRoomInviteData());
    }
    // The broken text of the last case is still on disk. Dropping has to remove the file even
    // though it holds no invitation.
    EXPECT_TRUE(QuestRoomInviteDataBase::dropRoomInviteData());
    EXPECT_FALSE(files->isFileExist(path));
    // Nothing stored is nothing to drop.
    EXPECT_TRUE(QuestRoomInviteDataBase::dropRoomInviteData());
}

TEST_F(StartScreensTest, TheIdLabelGroupsTheAvatarIdInThrees)
{
    // Groups are counted from the left, so 1234567 becomes 123 456 7 and not 1 234 567. An id of 0
    // shows dashes.
    const std::pair<std::uint32_t, const char*> cases[] = {
        { 0, "ID : ---" },
        { 7, "ID : 7" },
        { 123456, "ID : 123 456" },
        { 1234567, "ID : 123 456 7" },
    };
    for (const auto& [id, text] : cases)
        EXPECT_EQ(TitleScene::idText(id), text) << id;
}

TEST_F(StartScreensTest, TheVersionStandsALineUnderTheIdWithoutTouchingIt)
{
    director()->replaceScene(TitleScene::scene());
    step();
    auto* title = layerOfRunning<TitleScene>(TitleScene::kLayerName);
    ASSERT_TRUE(title);
    auto* id = dynamic_cast<engine::Label*>(title->getChildByName(TitleScene::kIdLabelName));
    auto* version = dynamic_cast<engine::Label*>(title->getChildByName(TitleScene::kVersionLabelName));
    ASSERT_TRUE(id && version);
    const engine::Rect idBox = id->getBoundingBox();
    const engine::Rect versionBox = version->getBoundingBox();
    // The y axis points up, so the version's upper edge may reach at most the id's lower edge.
    // Half a unit allows for rounding.
    EXPECT_LE(versionBox.getMaxY(), idBox.getMinY() + 0.5f);
    // The two positions lie exactly one height of the id label apart, which makes the version the
    // next line.
    EXPECT_NEAR(id->getPositionY() - version->getPositionY(), id->getContentSize().height, 0.5f);
}

TEST_F(StartScreensTest, TheTitleTakesTapsFromItsLogoReadyOnAndStartsTheLoginOnce)
{
    director()->replaceScene(TitleScene::scene());
    step(2);
    auto* title = layerOfRunning<TitleScene>(TitleScene::kLayerName);
    ASSERT_NE(title, nullptr);
    // The fade is instant here; the logo's ready call comes 0.75 s after it starts.
    step(30);
    // About 32 frames have passed, a little over half a second at 60 frames a second, so the
    // logo's ready call is still to come.
    EXPECT_FALSE(title->isTapEnabled());
    tap(centre());
    step(2);
    EXPECT_EQ(m_logins, 0);
    step(30);
    // At least 64 frames have passed by now, which is more than one second and thus beyond the
    // 0.75 s.
    ASSERT_TRUE(title->isTapEnabled());
    // Two taps follow each other while the title is still there. The second must not start another
    // login.
    tap(centre(), 2);
    tap(centre(), 3);
    step(60);
    EXPECT_EQ(m_logins, 1);
}

TEST_F(StartScreensTest, TheMenuButtonSwallowsItsTapAndOpensTheSupportMenu)
{
    int menus = 0;
    // The builder counts into a local variable by reference. TearDown clears the builder, so it is
    // not called after the test.
    SceneTable::setBuilder(SceneTable::Screen::SupportMenu, [&menus] {
        ++menus;
        return MyScene::create();
    });
    director()->replaceScene(TitleScene::scene());
    step(80);
    auto* title = layerOfRunning<TitleScene>(TitleScene::kLayerName);
    ASSERT_NE(title, nullptr);
    // Taps on the title already count here. Without this check, zero logins at the end could
    // simply mean that the title was not ready yet.
    ASSERT_TRUE(title->isTapEnabled());
    pressButton(title->getMenuButton());
    step(40);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(m_logins, 0);
}

TEST_F(StartScreensTest, TheTitlesBackKeyAsksBeforeQuitting)
{
    director()->replaceScene(TitleScene::scene());
    step(3);
    backKey();
    step(20);
    // The question is a scene of its own pushed over the title, hence a depth of 2. Answering no
    // pops it and leaves the same title in place.
    ASSERT_EQ(director()->getSceneStackDepth(), 2u);
    PopupBase* frame = frameOf(director()->getRunningScene());
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(labelOf(frame, "ゲームを終了しますか？"), nullptr);
    pressButton(frame->getNoButton());
    step(3);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    EXPECT_NE(layerOfRunning<TitleScene>(TitleScene::kLayerName), nullptr);
}

TEST_F(StartScreensTest, ATutorialRunThatCameBackToTheTitleEndsThereAndLeavesItsKeysLive)
{
    TutorialController::getInstance()->initSet(0);
    // Confirms that the tutorial run really locks the keys, since otherwise the unlocked state
    // below would prove nothing.
    ASSERT_TRUE(MySceneManager::getInstance()->getKeyLockFlg());
    director()->replaceScene(TitleScene::scene());
    step(3);
    EXPECT_FALSE(TutorialController::hasInstance());
    EXPECT_FALSE(MySceneManager::getInstance()->getKeyLockFlg());
    // The flag alone is not enough: the key has to open the quit question again, seen as a second
    // scene on the stack.
    backKey();
    step(20);
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
}

TEST_F(StartScreensTest, ATitleForANoticePushesItOnceAndDoesNotRestartAfterThePop)
{
    struct Case {
        bool mainte;
        bool ban;
        const char* notice;
    };
    // When both flags are set, the maintenance notice comes first and the ban notice is not pushed
    // on top of it.
    const Case cases[] = {
        { true, false, ServerNoticeMainteScene::kLayerName },
        { false, true, ServerNoticeBanScene::kLayerName },
        { true, true, ServerNoticeMainteScene::kLayerName },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        director()->replaceScene(TitleScene::scene(c.mainte, c.ban));
        step(3);
        ASSERT_EQ(director()->getSceneStackDepth(), 2u);
        engine::Scene* notice = director()->getRunningScene();
        ASSERT_NE(notice->getChildByName(c.notice), nullptr);
        // Popping makes the title the running scene a second time. It has to notice that it has
        // already started, or it would push the notice again and play its opening anew.
        director()->popScene();
        step(3);
        auto* title = layerOfRunning<TitleScene>(TitleScene::kLayerName);
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->getStartedFlg());
        // Taken after the pop and compared three frames later: the same section shows that the
        // animation was not started over, and a depth of 1 that no second notice came.
        const std::string section = title->getTitleAnim()->getCurrentSection();
        step(3);
        EXPECT_EQ(director()->getSceneStackDepth(), 1u);
        EXPECT_EQ(title->getTitleAnim()->getCurrentSection(), section);
    }
}

TEST_F(StartScreensTest, TheFireworksFillTheirNineteenPlaceholders)
{
    TitleAnimFrontFire* fire = TitleAnimFrontFire::create();
    ASSERT_NE(fire, nullptr);
    anim::AnimNode* node = fire->getAnimNode();
    // The first placeholder carries no number of its own but takes picture 1. From the second on,
    // the suffix is the picture's number, up to 19.
    EXPECT_EQ(node->getPartImage("TopHanabiFront_256x256.png"), "Flash/General/Fireworks/1.png");
    EXPECT_EQ(node->getPartImage("TopHanabiFront_256x256_2.png"), "Flash/General/Fireworks/2.png");
    EXPECT_EQ(node->getPartImage("TopHanabiFront_256x256_19.png"), "Flash/General/Fireworks/19.png");
}

// The splash starts the title's part pictures decoding off the main thread,
// and the title built after it takes every one of them over.
TEST_F(StartScreensTest, TheSplashStartsTheTitlesPicturesDecodingAndTheTitleTakesThem)
{
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Pictures left from earlier tests would already be loaded and would hide a preload that does
    // nothing.
    cache->removeAllTextures();
    TitleAnim::preload();
    std::vector<std::string> images;
    for (const char* file : { TitleAnim::kFile, TitleAnimChara::kFile, TitleAnimLogo::kFile,
             "Title/TopHanabiFront/TopHanabiFront.sam", "Title/TopHanabiBack/TopHanabiBack.sam" }) {
        const std::vector<std::string> parts = anim::AnimNode::getImageFiles(file);
        // A file without parts would let both loops below pass without checking anything for it.
        EXPECT_FALSE(parts.empty()) << file;
        images.insert(images.end(), parts.begin(), parts.end());
    }
    // Decoding runs beside the test, so a picture may still be waiting or may already have become
    // a texture. Either is fine.
    for (const std::string& image : images)
        EXPECT_TRUE(cache->isPrefetched(image) || cache->getTextureForKey(image)) << image;
    const engine::RefPtr<TitleAnim> title(TitleAnim::create());
    ASSERT_TRUE(title);
    // A picture still marked as prefetched was decoded but not used by the title, which would mean
    // that the two lists of files differ.
    for (const std::string& image : images)
        EXPECT_FALSE(cache->isPrefetched(image)) << image << " left unclaimed";
}

TEST_F(StartScreensTest, TheNoticePagesLieOnTheApiHostAndCloseBackToTheTitle)
{
    EXPECT_EQ(serverNoticePageUrl(ServerNoticeMainteScene::kPage),
        "https://" + settings::Settings::get(settings::Setting::ApiHost) + "/webview/mainte/index.php");
    director()->replaceScene(TitleScene::scene(false, true));
    step(3);
    auto* ban = layerOfRunning<ServerNoticeBanScene>(ServerNoticeBanScene::kLayerName);
    ASSERT_NE(ban, nullptr);
    // The close is called directly in place of a press on the page's button. It pops the notice,
    // and the title beneath runs again.
    ban->callbackClose(nullptr);
    step(2);
    EXPECT_NE(layerOfRunning<TitleScene>(TitleScene::kLayerName), nullptr);
}

TEST_F(StartScreensTest, TheVersionUpNoticeKeepsTheMusicAndStaysAfterOpeningTheStore)
{
    MyScene* scene = ServerNoticeVersionUpScene::scene();
    // Unlike the splash, which sets no music, this notice inherits what is already playing.
    EXPECT_EQ(scene->getDefaultBgm(), MyScene::SetBgm::Inherit);
    director()->replaceScene(scene);
    step(3);
    auto* notice = layerOfRunning<ServerNoticeVersionUpScene>(ServerNoticeVersionUpScene::kLayerName);
    ASSERT_NE(notice, nullptr);
    // Cleared right before the call, so the single openURL counted below comes from the store
    // button's callback.
    device::CallRecorder::getInstance()->clear();
    notice->verUpCallback();
    step(2);
    EXPECT_EQ(device::CallRecorder::getInstance()->count("openURL"), 1u);
    // The same scene object still runs: opening the store neither closes the notice nor replaces
    // it.
    EXPECT_EQ(director()->getRunningScene(), scene);
}

} // namespace
