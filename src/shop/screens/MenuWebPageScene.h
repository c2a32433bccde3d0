#pragma once

// The menu's web pages, each a pushed scene holding one page of the game's
// site with its close button; the button and the back key on the first
// page pop the scene. InfoScene shows the news (0: the list, else one news
// item), MenuHelpScene the help (0: the index, else one help page, which
// the help buttons of other features open), ExtLinkListScene the list of
// recommended sites.
//
// Threads: main thread only.

#include "ui/WebViewLayout.h"

#include <cstdint>
#include <string>

class MyScene;

class MenuWebPageScene : public WebViewLayout {
public:
    void callbackClose(engine::Ref* sender);

protected:
    MenuWebPageScene() = default;
    using WebViewLayout::init;
    // The layer on the page in a new scene of that name; nothing when it cannot be made.
    static MyScene* sceneOf(MenuWebPageScene* layer, const std::string& url, const char* name);
    const char* getDumpKind() const override { return "MenuWebPageScene"; }
};

class InfoScene final : public MenuWebPageScene {
public:
    static MyScene* scene(std::uint32_t infoId);
    static std::string getUrl(std::uint32_t infoId);

private:
    InfoScene() = default;
    const char* getDumpKind() const override { return "InfoScene"; }
};

class MenuHelpScene final : public MenuWebPageScene {
public:
    static MyScene* scene(std::uint32_t helpId);
    static std::string getUrl(std::uint32_t helpId);

private:
    MenuHelpScene() = default;
    const char* getDumpKind() const override { return "MenuHelpScene"; }
};

class ExtLinkListScene final : public MenuWebPageScene {
public:
    static MyScene* scene();
    static std::string getUrl();

private:
    ExtLinkListScene() = default;
    const char* getDumpKind() const override { return "ExtLinkListScene"; }
};
