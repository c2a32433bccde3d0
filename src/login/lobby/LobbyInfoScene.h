#pragma once

// The news pages the lobby opens once per login: the detail page of each
// pick-up notice not hidden today, one after the other, then the news index;
// closing the index pops the scene and the lobby's arrival goes on.
//
// Threads: main thread only.

#include "ui/WebViewInfoLayout.h"

class MyScene;

class LobbyInfoScene final : public WebViewInfoLayout {
public:
    static LobbyInfoScene* create();
    // A new scene holding the pages; nothing when they cannot be made.
    static MyScene* scene();

    // Pops the scene after the index page, otherwise shows the next page.
    void onPageClosed(engine::Ref* sender);
    // Back one page in the web view, or closes the page.
    void onAndroidBack();

private:
    LobbyInfoScene() = default;
    using WebViewInfoLayout::init;
    bool init() override;
    const char* getDumpKind() const override { return "LobbyInfoScene"; }
};
