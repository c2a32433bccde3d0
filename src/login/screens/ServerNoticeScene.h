#pragma once

// The maintenance and ban notices: the API host's web pages shown over the
// title, which pushes them when it was built for one. Closing the page pops
// it and leaves the title below.
//
// Threads: main thread only.

#include "ui/WebViewLayout.h"

#include <string>

class MyScene;

class ServerNoticeMainteScene final : public WebViewLayout {
public:
    static constexpr const char* kLayerName = "ServerNoticeMainteScene";
    static constexpr const char* kPage = "webview/mainte/index.php";

    static MyScene* scene();
    static ServerNoticeMainteScene* create();
    void callbackClose(engine::Ref* sender);

private:
    ServerNoticeMainteScene() = default;
    const char* getDumpKind() const override { return "ServerNoticeMainteScene"; }
};

class ServerNoticeBanScene final : public WebViewLayout {
public:
    static constexpr const char* kLayerName = "ServerNoticeBanScene";
    static constexpr const char* kPage = "webview/ban/index.php";

    static MyScene* scene();
    static ServerNoticeBanScene* create();
    void callbackClose(engine::Ref* sender);

private:
    ServerNoticeBanScene() = default;
    const char* getDumpKind() const override { return "ServerNoticeBanScene"; }
};

// The secure address of a page of the API host.
std::string serverNoticePageUrl(const std::string& page);
