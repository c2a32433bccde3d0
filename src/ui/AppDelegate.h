#pragma once

// The application object: the launch, the moves to the background and back,
// and the custom URLs that the Java layer forwards. It announces the
// life-cycle moments as the custom events kBackgroundEvent,
// ServerTimeConnect::kRefreshEvent and kDisconnectEvent.
//
// The host wires the features in, makes one and launches it:
//     GameStartup::install();                   // startup/: screens, hooks
//     AppDelegate app;                          // registers the natives too
//     engine::Application::getInstance()->run();
// then moves it with enterBackground and enterForeground (Application.h).
//
// Threads: the life-cycle steps run on the main thread. The native
// "handleOpenUrl" runs on a thread of the Java layer; applicationHandleOpenUrl
// only compares the text there and queues its effect to the main thread
// (Director::performOnMainThread). The application must outlive the Java
// layer's calls into it.

#include "core/TypedEvent.h"

#include "engine/Application.h"

#include <functional>
#include <string>

class AppDelegate final : public engine::Application {
public:
    static constexpr const char* kUrlScheme = "drastune-velmora-app://";
    static constexpr const char* kTitleUrl = "drastune-velmora-app://title";
    // Before anything of the background step.
    static constexpr TypedEvent<void> kBackgroundEvent { "appBackground" };
    // After the foreground step, when the background step cut a socket.
    static constexpr TypedEvent<void> kDisconnectEvent { "socketDisconnect" };

    // Becomes the shared application and registers the natives
    // "handleOpenUrl" and "getDebugFlag" with the Java layer.
    AppDelegate();
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    // False, with no scene run, when no first screen is installed
    // (SceneTable::Screen::Launch).
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Creates "sysFiles/" under the writable directory unless it exists.
    void makeLocalFileDir();
    // Posts kDisconnectEvent.
    void disconnectEvent();
    // Any thread. The empty text and the bare scheme do nothing; the exact
    // title link returns to the title when a scene runs; any other text goes
    // to the room-invite hook.
    void applicationHandleOpenUrl(const std::string& url);

    // Set by the background step: whether any socket was registered then.
    bool getSocketCutFlg() const { return m_socketCutFlg; }

    // ---- Hooks the features install at start-up (empty: nothing happens) ----

    // Runs in the background step once the sockets are cut, before the
    // director stops (the avatar thumbnails are dropped there).
    static void setOnEnterBackground(std::function<void()> hook);
    // Gets, on the main thread, a link that is not the title link (stored as
    // a room invitation).
    static void setOnRoomInvite(std::function<void(const std::string& url)> hook);

private:
    bool m_socketCutFlg { false };
};
