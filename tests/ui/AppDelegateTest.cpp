/*
 * Drives AppDelegate through launch, background, foreground and opened URLs, and checks the
 * effects on the engine's singletons. The fixture clears that shared state around each test, since
 * the Director, the sockets, the settings and the files on disk outlive a single AppDelegate.
 * Tests construct the application first, then launch it or call run, and step the main loop by
 * hand, because scene changes and URL effects take place in a frame and not in the call that asks
 * for them. An event log notes the order, the engine state and the thread of each custom event it
 * hears.
 */
#include "ui/AppDelegate.h"
#include "ui/CautionDisconnectEvent.h"

#include "avatar/AvatarThumCache.h"
#include "core/SocketManager.h"
#include "data/Database.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "data/UserSetting.h"
#include "login/screens/InitScene.h"
#include "login/screens/TitleScene.h"
#include "quest/data/QuestRoomInviteDataBase.h"

#include "device/CallRecorder.h"
#include "device/JavaLayer.h"
#include "device/JavaNames.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/View.h"

#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Director;
using engine::FileUtils;

constexpr const char* kResourceRoot = "/velmora-resources";

std::string writable()
{
    // Callers append names directly, so the path has to end in a slash.
    return FileUtils::getInstance()->getWritablePath();
}

std::string invitationPath()
{
    return writable() + QuestRoomInviteDataBase::kFileName;
}

// Records the custom events of the life cycle and the invitation store, with
// a note of the engine's state as each one is heard.
class EventLog final {
public:
    EventLog()
    {
        for (const char* name : { "appBackground", "getServerTime", "socketDisconnect", "footerRoomInviteAction",
                 "questRoomInviteAction" }) {
            // The lambda reads the Director at the moment the event arrives, so the noted state
            // shows at which point of a background or foreground move the event went out.
            m_listeners.push_back(Director::getInstance()->getEventDispatcher()->addCustomEventListener(name, [this, name](engine::EventCustom*) {
                Director* director = Director::getInstance();
                names.push_back(name);
                states.push_back(std::string(director->isAnimating() ? "animating" : "stopped") + ","
                    + (director->isPaused() ? "paused" : "running"));
                threads.push_back(std::this_thread::get_id());
            }));
        }
    }
    ~EventLog()
    {
        // The Director may have been deleted first. The listener pointers belong to its
        // dispatcher, and asking for the instance here would create a new one that does not know
        // them.
        if (!Director::hasInstance())
            return;
        for (engine::EventListenerCustom* listener : m_listeners)
            Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    }
    // A copy would remove the same listeners a second time, while the lambdas go on writing to the
    // first object.
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // The three lists grow together: the same index in each describes the same event.
    std::vector<std::string> names;
    std::vector<std::string> states;
    std::vector<std::thread::id> threads;

private:
    std::vector<engine::EventListenerCustom*> m_listeners;
};

class AppDelegateTest : public testing::Test {
protected:
    void SetUp() override
    {
        resetAll();
        // Put back in TearDown, since the settings outlive the test.
        m_savedResourceRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        settings::Settings::set(settings::Setting::ResourceRoot, kResourceRoot);
    }

    void TearDown() override
    {
        resetAll();
        settings::Settings::set(settings::Setting::ResourceRoot, m_savedResourceRoot);
    }

    // Runs around each test and at the top of each round in the table tests, so that a round
    // starts without scenes, sockets or a stored invitation from the one before.
    static void resetAll()
    {
        auto* layer = device::JavaLayer::getInstance();
        // Comes first: a URL still on its way on the Java thread could otherwise reach a native or
        // a Director that the lines below are taking down.
        layer->waitForJavaThread();
        layer->unregisterNative(device::java::kHandleOpenUrl);
        layer->unregisterNative(device::java::kGetDebugFlag);
        device::CallRecorder::getInstance()->clear();
        Director::delInstance();
        SocketManager::delInstance();
        Database::delInstance();
        UserSetting::delInstance();
        AvatarThumCache::delInstance();
        UserData::getInstance()->setLobbyId(0);
        FileUtils::getInstance()->setSearchPaths({});
        // The launch creates this directory only when it is missing, so leaving it would keep the
        // makeDirectory call from happening in a later test.
        FileUtils::getInstance()->removeDirectory(writable() + "sysFiles");
        FileUtils::getInstance()->removeFile(invitationPath());
    }

    static void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            Director::getInstance()->mainLoop(1.0f / 60);
    }

    // A launched application whose first scene runs.
    void launch()
    {
        // Needs a live AppDelegate, since getInstance returns null without one. On failure the
        // ASSERT leaves only this helper, not the calling test. The step follows because run puts
        // the first scene on the stack, but it becomes the running one only in the next frame.
        ASSERT_TRUE(engine::Application::getInstance()->run());
        step();
    }

    std::string m_savedResourceRoot;
};

TEST_F(AppDelegateTest, ItIsTheSharedApplicationWhileItLives)
{
    {
        // Construction alone makes the object the shared application and installs the URL native;
        // the end of this block clears the shared pointer again.
        AppDelegate app;
        EXPECT_EQ(engine::Application::getInstance(), &app);
        EXPECT_FALSE(app.getSocketCutFlg());
        EXPECT_TRUE(device::JavaLayer::getInstance()->hasNative(device::java::kHandleOpenUrl));
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

TEST_F(AppDelegateTest, ItAsksForAnRgba8888SurfaceWithDepth24AndStencil8)
{
    // The attributes are static and could still hold values from an earlier test. They are cleared
    // so that a match has to come from run.
    engine::Application::setGLContextAttrs({});
    AppDelegate app;
    ASSERT_TRUE(app.run());
    engine::GLContextAttrs expected;
    expected.redBits = expected.greenBits = expected.blueBits = expected.alphaBits = 8;
    expected.depthBits = 24;
    expected.stencilBits = 8;
    EXPECT_EQ(engine::Application::getGLContextAttrs(), expected);
}

TEST_F(AppDelegateTest, TheLaunchSetsUpTheViewScaleDesignSizeAndFrameInterval)
{
    AppDelegate app;
    // Set to another value so that the 1/60 checked below must come from the launch.
    Director::getInstance()->setAnimationInterval(1.0f / 30);
    ASSERT_EQ(Director::getInstance()->getView(), nullptr);
    ASSERT_TRUE(app.run());

    Director* director = Director::getInstance();
    engine::View* view = director->getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "My Game");
    EXPECT_EQ(director->getContentScaleFactor(), 2);
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
    // The default frame is 640x1136, the design at scale 2: nothing to widen.
    EXPECT_EQ(view->getDesignResolutionSize().width, 320);
    EXPECT_EQ(view->getDesignResolutionSize().height, 568);
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 60);
}

TEST_F(AppDelegateTest, TheLaunchKeepsAViewThatExistsAndFixesTheHeightOnIt)
{
    engine::View* view = engine::View::create("host");
    view->setFrameSize(768, 1024);
    Director::getInstance()->setView(view);
    AppDelegate app;
    ASSERT_TRUE(app.run());
    EXPECT_EQ(Director::getInstance()->getView(), view);
    EXPECT_EQ(view->getDesignResolutionSize().height, 568);
    // 4:3 frame: the width follows the aspect (768 / 1024 * 568, rounded up).
    EXPECT_EQ(view->getDesignResolutionSize().width, 426);
}

TEST_F(AppDelegateTest, TheLaunchAddsSixPlusNPlusTwoSearchPathsInOrder)
{
    AppDelegate app;
    ASSERT_TRUE(app.run());
    const std::string root = std::string(kResourceRoot) + "/";
    // Six directories under the resource root, eight under the writable resources directory, then
    // that directory itself and the writable root: 6 + 8 + 2 = 16. The comparison covers the order
    // too, with the resource root ahead of the writable paths.
    const std::vector<std::string> expected {
        root + "Animations/",
        root + "Images/",
        root + "Layouts/",
        root + "Sounds/",
        root + "Others/",
        root + "Fonts/",
        writable() + "resources/Animations/",
        writable() + "resources/Images/",
        writable() + "resources/Layouts/",
        writable() + "resources/Sounds/",
        writable() + "resources/img/",
        writable() + "resources/motion/",
        writable() + "resources/sound/",
        writable() + "resources/sysFiles/",
        writable() + "resources/",
        writable(),
    };
    EXPECT_EQ(FileUtils::getInstance()->getSearchPaths(), expected);
    EXPECT_EQ(expected.size(), 6 + ResourceManager::getZipDirExceptionPath().size() + 2);
}

TEST_F(AppDelegateTest, TheLaunchCreatesSysFilesThroughTheJavaSideOnlyWhenMissing)
{
    AppDelegate app;
    ASSERT_TRUE(app.run());
    EXPECT_TRUE(std::filesystem::is_directory(writable() + "sysFiles"));
    auto calls = device::CallRecorder::getInstance()->callsTo("makeDirectory");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(device::stringArgument(calls[0].args, 0), writable() + "sysFiles/");

    // Emptied so that the count below sees only the second attempt, made while the directory
    // exists.
    device::CallRecorder::getInstance()->clear();
    app.makeLocalFileDir();
    EXPECT_EQ(device::CallRecorder::getInstance()->count("makeDirectory"), 0u);
}

TEST_F(AppDelegateTest, TheLaunchLoadsTheSettingsAndLeavesTheDatabaseOff)
{
    // Stored before the launch, which has to read it. This test stores no sound effect volume, and
    // 5 is what the settings then answer.
    engine::UserDefault::getInstance()->setIntegerForKey("bgmVolume", 7);
    AppDelegate app;
    ASSERT_TRUE(app.run());
    EXPECT_EQ(UserSetting::getInstance()->getSetting()->getBgmVolume(), 7);
    EXPECT_EQ(UserSetting::getInstance()->getSetting()->getSeVolume(), 5);
    ASSERT_NE(Database::getInstance(), nullptr);
    EXPECT_FALSE(Database::getInstance()->isEnabled());
    EXPECT_TRUE(Database::getInstance()->getFileName().empty());
    engine::UserDefault::getInstance()->deleteValueForKey("bgmVolume");
}

TEST_F(AppDelegateTest, TheSplashRunsAfterOneFrame)
{
    AppDelegate app;
    ASSERT_TRUE(app.run());
    Director* director = Director::getInstance();
    // The stack already holds the splash, but no scene runs until the first frame.
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getSceneStackDepth(), 1u);
    step();
    engine::Scene* running = director->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_NE(dynamic_cast<InitScene*>(running->getChildByName(InitScene::kLayerName)), nullptr);
}

// --- Background and foreground ---

TEST_F(AppDelegateTest, BackgroundAndForegroundRunTheirStepsInOrder)
{
    AppDelegate app;
    launch();
    EventLog log;
    // A lobby id and a live avatar cache are set up here so that their removal by enterBackground
    // can be seen.
    UserData::getInstance()->setLobbyId(42);
    AvatarThumCache::getInstance();

    app.enterBackground();
    EXPECT_EQ(log.names, (std::vector<std::string> { "appBackground" }));
    // The event goes out before the frame loop and the engine stop.
    EXPECT_EQ(log.states, (std::vector<std::string> { "animating,running" }));
    EXPECT_EQ(UserData::getInstance()->getLobbyId(), 0u);
    EXPECT_FALSE(AvatarThumCache::hasInstance());
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    EXPECT_TRUE(Director::getInstance()->isPaused());
    EXPECT_FALSE(app.getSocketCutFlg());

    app.enterForeground();
    // "getServerTime" goes out before the engine resumes; no socket was registered.
    EXPECT_EQ(log.names, (std::vector<std::string> { "appBackground", "getServerTime" }));
    EXPECT_EQ(log.states[1], "stopped,paused");
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_FALSE(Director::getInstance()->isPaused());
}

TEST_F(AppDelegateTest, ARepeatedMoveIsIgnored)
{
    AppDelegate app;
    launch();
    EventLog log;
    // The application starts in the foreground, so this first call has nothing to return from and
    // sends no event. The repeated calls below are dropped in the same way, which leaves one event
    // for each real change.
    app.enterForeground();
    app.enterBackground();
    app.enterBackground();
    app.enterForeground();
    app.enterForeground();
    EXPECT_EQ(log.names, (std::vector<std::string> { "appBackground", "getServerTime" }));
}

// The registered sockets are opened before the move, the kept namespaces are excepted from
// closing, and remaining names those of the registered ones that still exist afterwards.
struct SocketCase {
    const char* label;
    std::vector<SocketNameSpace> registered;
    std::vector<SocketNameSpace> kept;
    bool socketCut;
    std::vector<SocketNameSpace> remaining;
};

TEST_F(AppDelegateTest, SocketDisconnectFollowsWhenAnySocketWasRegistered)
{
    using NS = SocketNameSpace;
    // The flag follows what was registered when the background began, not what was closed. A host
    // that keeps both of its sockets still gets true, while an exception for a socket that was
    // never opened gives false.
    const SocketCase cases[] {
        { "no socket", {}, {}, false, {} },
        { "one socket closed", { NS::Lobby }, {}, true, {} },
        { "waiting room host keeps both", { NS::BattleWait, NS::BattlePlayerCheck },
            { NS::BattlePlayerCheck, NS::BattleWait }, true, { NS::BattleWait, NS::BattlePlayerCheck } },
        { "waiting room host, others closed", { NS::Lobby, NS::BattleWait, NS::ChatBattleWait },
            { NS::BattlePlayerCheck, NS::BattleWait }, true, { NS::BattleWait } },
        { "kept but not registered", {}, { NS::BattleWait }, false, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        resetAll();
        AppDelegate app;
        launch();
        EventLog log;
        SocketManager* sockets = SocketManager::getInstance();
        for (NS ns : c.registered)
            sockets->getSocket(ns);
        for (NS ns : c.kept)
            sockets->addDisconnectExceptNS(ns);

        app.enterBackground();
        EXPECT_EQ(app.getSocketCutFlg(), c.socketCut);
        for (NS ns : c.registered) {
            bool kept = std::find(c.remaining.begin(), c.remaining.end(), ns) != c.remaining.end();
            EXPECT_EQ(sockets->isExistsSocket(ns), kept) << Socket::getNameSpaceName(ns);
        }
        app.enterForeground();
        std::vector<std::string> expected { "appBackground", "getServerTime" };
        if (c.socketCut)
            expected.push_back("socketDisconnect");
        EXPECT_EQ(log.names, expected);
        if (c.socketCut) {
            EXPECT_EQ(log.states.back(), "animating,running");
        }
        // The foreground leaves the flag as the background set it.
        EXPECT_EQ(app.getSocketCutFlg(), c.socketCut);
    }
}

// A screen that needs its socket, as the disconnect notice's mix-in serves it.
class SocketScreen final : public engine::Node, public CautionDisconnectEvent {
public:
    // The counter belongs to the caller and the listener writes through the pointer, so it has to
    // outlive the screen.
    static SocketScreen* create(int* calls)
    {
        auto* screen = new SocketScreen();
        screen->setDisconnectEvent([calls](engine::EventCustom*) { ++*calls; });
        return engine::autoreleaseIfInitialised(screen, screen->init());
    }
};

TEST_F(AppDelegateTest, AScreenHearsEachBackgroundThatCutASocketUntilItIsGone)
{
    AppDelegate app;
    launch();
    int calls = 0;
    engine::Node* screen = SocketScreen::create(&calls);
    Director::getInstance()->getRunningScene()->addChild(screen);
    SocketManager::getInstance()->getSocket(SocketNameSpace::ChatLobby);
    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ(calls, 1);

    // Nothing left to cut.
    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ(calls, 1);

    screen->removeFromParent();
    // Gives the removed screen a frame to go away. Its listener goes with it, so the cut that
    // follows is not counted.
    step();
    SocketManager::getInstance()->getSocket(SocketNameSpace::ChatLobby);
    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ(calls, 1);
}

TEST_F(AppDelegateTest, TheLaterForegroundFollowsOnlyTheLaterBackground)
{
    AppDelegate app;
    launch();
    EventLog log;
    SocketManager::getInstance()->getSocket(SocketNameSpace::ChatLobby);

    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ(log.names.back(), "socketDisconnect");

    // The first background closed the only socket.
    log.names.clear();
    // The flag must fall back to false here, or a stale true would send socketDisconnect again on
    // the way back.
    app.enterBackground();
    app.enterForeground();
    EXPECT_FALSE(app.getSocketCutFlg());
    EXPECT_EQ(log.names, (std::vector<std::string> { "appBackground", "getServerTime" }));

    log.names.clear();
    SocketManager::getInstance()->getSocket(SocketNameSpace::Guild);
    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ(log.names, (std::vector<std::string> { "appBackground", "getServerTime", "socketDisconnect" }));
}

TEST_F(AppDelegateTest, NothingRunsWhileInTheBackground)
{
    AppDelegate app;
    launch();
    bool ran = false;
    app.enterBackground();
    // The work is queued while the frame loop is off, so three calls to mainLoop leave it waiting.
    // It is kept, not dropped, and runs in the first frame after the return.
    Director::getInstance()->performOnMainThread([&] { ran = true; });
    step(3);
    EXPECT_FALSE(ran);
    app.enterForeground();
    step();
    EXPECT_TRUE(ran);
}

// --- Custom URLs ---

struct UrlCase {
    const char* label;
    const char* url;
    // With a scene, the test launches and puts two more scenes on top; without one, the
    // application exists but run is not called.
    bool withScene;
    bool toTitle;
    std::vector<std::string> events;
    // "qk", "rn", "lk" of the stored invitation; empty when none is stored.
    std::vector<std::string> invitation;
};

TEST_F(AppDelegateTest, CustomUrlsGoToTheTitleTheInvitationStoreOrNowhere)
{
    // A stored invitation sends both events, in this order, even while no scene runs.
    const std::vector<std::string> inviteEvents { "footerRoomInviteAction", "questRoomInviteAction" };
    // The title link has to match exactly: a trailing slash or a query after it leaves the screen
    // alone. An invitation needs qk, rn and lk in that order, though lk may be empty. The text
    // before the question mark does not decide it, as the row that begins with the title link
    // shows. Underscores in rn are stored as colons, so room_1_2 becomes room:1:2.
    const UrlCase cases[] {
        { "empty", "", true, false, {}, {} },
        { "bare scheme", "drastune-velmora-app://", true, false, {}, {} },
        { "title link", "drastune-velmora-app://title", true, true, {}, {} },
        { "title link without a scene", "drastune-velmora-app://title", false, false, {}, {} },
        { "longer than the title link", "drastune-velmora-app://title/", true, false, {}, {} },
        { "title link with a query", "drastune-velmora-app://title?x=1", true, false, {}, {} },
        { "invitation", "drastune-velmora-app://quest?qk=3&rn=room_1_2&lk=abc", true, false, inviteEvents,
            { "3", "room:1:2", "abc" } },
        { "invitation without lock key", "drastune-velmora-app://quest?qk=12&rn=r&lk=", true, false, inviteEvents,
            { "12", "r", "" } },
        { "invitation while no scene runs", "drastune-velmora-app://quest?qk=1&rn=a_b&lk=k", false, false,
            inviteEvents, { "1", "a:b", "k" } },
        { "begins with the title link", "drastune-velmora-app://title://quest?qk=2&rn=x&lk=y", true, false,
            inviteEvents, { "2", "x", "y" } },
        { "two parameters", "drastune-velmora-app://quest?qk=3&rn=r", true, false, {}, {} },
        { "parameters out of order", "drastune-velmora-app://quest?rn=r&qk=3&lk=k", true, false, {}, {} },
        { "nothing after the separator", "drastune-velmora-app://quest?", true, false, {}, {} },
        { "another scheme", "https://example.com/title", true, false, {}, {} },
        { "bare scheme with a space", "drastune-velmora-app:// ", true, false, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        resetAll();
        AppDelegate app;
        Director* director = Director::getInstance();
        // Rows without a scene never launch, so the view is set here for them; a launch keeps a
        // view that exists.
        director->setView(engine::View::create("test"));
        engine::Scene* root = nullptr;
        if (c.withScene) {
            launch();
            root = director->getRunningScene();
            // Two extra scenes make the depth 3. Going to the title brings it down to 1, which a
            // plain push or a swap of the top scene would not do.
            director->pushScene(engine::Scene::create());
            director->pushScene(engine::Scene::create());
            step();
        }
        engine::Scene* before = director->getRunningScene();
        EventLog log;

        device::JavaLayer::getInstance()->deliverOpenUrl(c.url);
        // Waits until the Java thread has handed the URL over; its effect then comes in the frames
        // below.
        device::JavaLayer::getInstance()->waitForJavaThread();
        step(2);

        EXPECT_EQ(log.names, c.events);
        engine::Scene* running = director->getRunningScene();
        if (c.toTitle) {
            ASSERT_NE(running, nullptr);
            auto* title = dynamic_cast<TitleScene*>(running->getChildByName(TitleScene::kLayerName));
            ASSERT_NE(title, nullptr);
            EXPECT_FALSE(title->getMaintenanceFlg());
            EXPECT_FALSE(title->getBanFlg());
            EXPECT_EQ(director->getSceneStackDepth(), 1u);
            EXPECT_NE(running, root);
        } else {
            EXPECT_EQ(running, before);
            EXPECT_EQ(director->getSceneStackDepth(), c.withScene ? 3u : 0u);
        }
        // A missing file reads as an empty map, so rows without an invitation need no check of
        // their own for the file.
        engine::ValueMap stored = FileUtils::getInstance()->getValueMapFromFile(invitationPath());
        if (c.invitation.empty()) {
            EXPECT_TRUE(stored.empty());
        } else {
            EXPECT_EQ(stored.size(), 3u);
            EXPECT_EQ(stored["qk"].asString(), c.invitation[0]);
            EXPECT_EQ(stored["rn"].asString(), c.invitation[1]);
            EXPECT_EQ(stored["lk"].asString(), c.invitation[2]);
        }
    }
}

TEST_F(AppDelegateTest, ALaterInvitationReplacesTheEarlierOne)
{
    AppDelegate app;
    launch();
    app.applicationHandleOpenUrl("drastune-velmora-app://quest?qk=1&rn=a&lk=b");
    // The empty lk has to overwrite the earlier b, or the store would pair the new room with an
    // old key.
    app.applicationHandleOpenUrl("drastune-velmora-app://quest?qk=2&rn=c_d&lk=");
    step();
    engine::ValueMap stored = FileUtils::getInstance()->getValueMapFromFile(invitationPath());
    EXPECT_EQ(stored["qk"].asString(), "2");
    EXPECT_EQ(stored["rn"].asString(), "c:d");
    EXPECT_EQ(stored["lk"].asString(), "");
}

TEST_F(AppDelegateTest, AnOpenedUrlTakesEffectOnTheMainThread)
{
    AppDelegate app;
    launch();
    EventLog log;
    // Written on the Java thread and read on this one, hence atomic.
    std::atomic<bool> nativeOnJavaThread { false };
    auto* layer = device::JavaLayer::getInstance();
    layer->runOnJavaThread([&] { nativeOnJavaThread = layer->isJavaThread(); });
    layer->deliverOpenUrl("drastune-velmora-app://quest?qk=5&rn=r&lk=k");
    layer->waitForJavaThread();
    EXPECT_TRUE(nativeOnJavaThread);
    // Nothing happens on the Java thread: the effect waits for the next frame.
    EXPECT_TRUE(log.names.empty());
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(invitationPath()));

    step();
    // Both events of the invitation arrive within one frame, on the thread that runs the main
    // loop, and the file has been written by then.
    ASSERT_EQ(log.names.size(), 2u);
    EXPECT_EQ(log.threads[0], std::this_thread::get_id());
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(invitationPath()));

    layer->deliverOpenUrl("drastune-velmora-app://title");
    layer->waitForJavaThread();
    step();
    ASSERT_NE(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_NE(Director::getInstance()->getRunningScene()->getChildByName(TitleScene::kLayerName), nullptr);
}

TEST_F(AppDelegateTest, AnOpenedUrlWithoutAnApplicationDoesNothing)
{
    {
        AppDelegate app;
        launch();
    }
    // The Director and its scene outlive the application object, so a URL that still took effect
    // would show up in the comparison below.
    engine::Scene* before = Director::getInstance()->getRunningScene();
    device::JavaLayer::getInstance()->deliverOpenUrl("drastune-velmora-app://title");
    device::JavaLayer::getInstance()->deliverOpenUrl("drastune-velmora-app://quest?qk=1&rn=a&lk=b");
    device::JavaLayer::getInstance()->waitForJavaThread();
    step(2);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), before);
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(invitationPath()));
}

TEST_F(AppDelegateTest, TheDebugFlagNativeAnswersFalse)
{
    AppDelegate app;
    // Constructing the application is enough to register this native, so no launch is needed. The
    // assert separates a missing answer from an answer of false.
    auto answer = device::JavaLayer::getInstance()->callNative(device::java::kGetDebugFlag);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, device::JavaValue(false));
}

} // namespace
