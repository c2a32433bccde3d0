#pragma once

// The bus of the scene framework's own events, for features that must follow
// the screens without the framework knowing them (the room chat drops its
// logs on a screen change). It lives as long as the process, so listeners
// installed at start-up outlast every scene and every reset of
// MySceneManager.
//
// Threads: main thread only.

#include "core/MyEmitter.h"

class ScreenEventEmitter final : public MyEmitter {
public:
    // A scene entered as the only one on the stack, for the first time:
    // another screen, not the close of a popup over it.
    static constexpr const char* kScreenChange = "screenChange";

    static ScreenEventEmitter* getInstance();

private:
    ScreenEventEmitter() = default;
};
