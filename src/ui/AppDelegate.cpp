/*
 * Takes the game through its life cycle: launch prepares the engine, file search paths, settings
 * and database before the first scene, the background step stops animation and sound, and the
 * foreground step resumes them in reverse order. Links from the Java layer come in through
 * handleOpenUrlNative, which hands them to the running application, and their effect is queued to
 * the main thread. Features join in through two hooks kept outside the application object. The
 * flag m_socketCutFlg ties the two moves together: the background step records whether sockets
 * were cut, and the foreground step announces it.
 */
#include "ui/AppDelegate.h"

#include "core/Debug.h"
#include "core/ObjCMyStd.h"
#include "core/ServerTimeConnect.h"
#include "core/SocketManager.h"
#include "core/qiv/AudioEngine.h"
#include "data/Database.h"
#include "data/ResourceManager.h"
#include "data/TapjoyLib.h"
#include "data/UserData.h"
#include "data/UserSetting.h"
#include "ui/SceneTable.h"

#include "device/JavaLayer.h"
#include "device/JavaNames.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/RecordFileWriter.h"
#include "engine/Scene.h"
#include "engine/View.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

namespace {

constexpr const char* kLocalFileDir = "sysFiles/";

void handleOpenUrlNative(const std::string& url)
{
    // Without a shared application of this type the cast gives null and the link is dropped.
    if (auto* app = dynamic_cast<AppDelegate*>(engine::Application::getInstance()))
        app->applicationHandleOpenUrl(url);
}

struct Hooks {
    std::function<void()> enterBackground;
    std::function<void(const std::string&)> roomInvite;
};

// Made on first use, so a feature can install a hook before any AppDelegate exists. An unset hook
// is an empty std::function, and calling one throws, so callers test it first.
Hooks& hooks()
{
    static Hooks instance;
    return instance;
}
}

AppDelegate::AppDelegate()
{
    device::JavaLayer::getInstance()->registerNative(device::java::kHandleOpenUrl, [](const device::JavaArgs& args) {
        handleOpenUrlNative(device::stringArgument(args, 0));
        return device::JavaValue();
    });
    Debug::registerNatives();
    TapjoyLib::registerNatives();
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs()
{
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    // A socket whose peer has gone must fail its write, not end the process.
    std::signal(SIGPIPE, SIG_IGN);

    engine::Director* director = engine::Director::getInstance();
    // A view that is already set is kept; only a missing one is created. The calls below need a
    // view in either case.
    if (!director->getView())
        director->setView(engine::View::create("My Game"));
    director->setContentScaleFactor(2);
    // The height stays at 568 points and the width follows the screen's shape: a 3:4 screen gets
    // 568 * 3 / 4 = 426 points, wider than the 320 of the design.
    director->getView()->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::FixedHeight);
    director->setAnimationInterval(1.0f / 60);

    auto* files = engine::FileUtils::getInstance();
    // Before any record is read: what a killed run left half done.
    const engine::RecordFileWriter::Recovery recovery = engine::RecordFileWriter::recover(files->getWritablePath());
    if (recovery.putInPlace > 0 || recovery.removed > 0)
        std::printf("[files] %d records of the last run put in place, %d temporary files removed\n",
            recovery.putInPlace, recovery.removed);
    for (const char* path : { "Animations", "Images", "Layouts", "Sounds", "Others", "Fonts" })
        files->addSearchPath(path);
    const std::string writable = files->getWritablePath();
    for (const std::string& path : ResourceManager::getZipDirExceptionPath())
        files->addSearchPath(writable + path);
    files->addSearchPath(writable + "resources");
    files->addSearchPath(writable);

    // The directory, settings, time listener and database come before the first scene is created,
    // so the code of that scene can count on them.
    makeLocalFileDir();
    UserSetting::getInstance();
    ServerTimeConnect::addEventListener();
    Database::createInstance(0);
    engine::Scene* first = SceneTable::create(SceneTable::Screen::Launch);
    if (!first)
        return false;
    director->runWithScene(first);
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    kBackgroundEvent.post();
    UserData::getInstance()->roomInitiraize();
    m_socketCutFlg = SocketManager::getInstance()->disconnectExceptBattleWait();
    if (hooks().enterBackground)
        hooks().enterBackground();
    engine::Director* director = engine::Director::getInstance();
    // The foreground step undoes these calls from last to first, so a step added here needs its
    // counterpart at the mirrored place there.
    director->stopAnimation();
    qiv::AudioEngine* audio = qiv::AudioEngine::getInstance();
    audio->pauseAllMusicStreams();
    audio->pauseAllSounds();
    director->pause();
}

void AppDelegate::applicationWillEnterForeground()
{
    ServerTimeConnect::kRefreshEvent.post();
    engine::Director* director = engine::Director::getInstance();
    director->resume();
    qiv::AudioEngine* audio = qiv::AudioEngine::getInstance();
    audio->resumeAllSounds();
    audio->resumeAllMusicStreams();
    director->startAnimation();
    // Left set: the next background step sets it afresh.
    if (m_socketCutFlg)
        disconnectEvent();
}

void AppDelegate::makeLocalFileDir()
{
    // File::fileExists comes to a look at the full path.
    const std::string fullPath = engine::FileUtils::getInstance()->getWritablePath() + kLocalFileDir;
    // With an error code, exists() reports a failed look as false instead of throwing, and the
    // directory is then created as if it were missing.
    std::error_code error;
    if (!std::filesystem::exists(fullPath, error))
        ObjCMyStd::makeDirectory(kLocalFileDir);
}

void AppDelegate::disconnectEvent()
{
    kDisconnectEvent.post();
}

void AppDelegate::applicationHandleOpenUrl(const std::string& url)
{
    // The queue belongs to the director, which the launch has made; before
    // that there is nowhere for a link to go.
    if (url.empty() || url == kUrlScheme || !engine::Director::hasInstance())
        return;
    engine::Director* director = engine::Director::getInstance();
    // Only the exact text matches. The title link with anything appended goes to the room-invite
    // hook instead.
    if (url == kTitleUrl) {
        director->performOnMainThread([] {
            engine::Director* mainDirector = engine::Director::getInstance();
            // Checked when the queued task runs, not when the link arrives, so a scene started in
            // between counts.
            if (mainDirector->getRunningScene())
                if (engine::Scene* title = SceneTable::create(SceneTable::Screen::Title))
                    mainDirector->replaceRootScene(title);
        });
        return;
    }
    // The text is captured by value because the caller's string may be gone when the task runs.
    // The hook is also looked up only then.
    director->performOnMainThread([url] {
        if (hooks().roomInvite)
            hooks().roomInvite(url);
    });
}

void AppDelegate::setOnEnterBackground(std::function<void()> hook)
{
    // Replaces the earlier hook; an empty function removes it.
    hooks().enterBackground = std::move(hook);
}

void AppDelegate::setOnRoomInvite(std::function<void(const std::string& url)> hook)
{
    hooks().roomInvite = std::move(hook);
}
