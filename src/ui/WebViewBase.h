#pragma once

// A page of the game's site inside the app, above a bar along the bottom of
// the screen. Links whose address is exactly one of the server's game-link
// constants jump to that game screen instead of loading; an address holding
// the browser constant opens, with it erased, in the outside browser. The
// jump is served on the next frame, outside the web view's own callback:
// game screens replace the whole scene stack; the browser leaves the page
// where it is.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Scale9Sprite;
namespace ui {
class WebView;
}
}

class WebViewBase : public engine::Layer {
public:
    enum Jump : std::int32_t {
        None = 0,
        Gacha = 1,
        Shop = 2,
        EquipPowerup = 3,
        EventList = 4,
        SpecialEvent = 5,
        SpecialEventReward = 6,
        Mission = 7,
        Browser = 8,
    };
    static constexpr float kBarScaleY = 1.2f;

    static WebViewBase* create(const std::string& url);

    // The game's in-app pages lie under the API host's "webview/"; the
    // official site's pages at its root.
    static std::string webviewUrl(const std::string& page);
    static std::string siteUrl(const std::string& page);
    // The official site's contact form for the player.
    static std::string inquiryUrl(std::uint32_t ownId);

    // Builds the bar and the web view anew for the address.
    virtual void createWebView(const std::string& url);
    // The web view's check before it loads any address: true lets it load.
    bool callbackLink(engine::ui::WebView* sender, const std::string& url);
    void update(float seconds) override;

    engine::ui::WebView* getWebView() const { return m_webView; }
    engine::Scale9Sprite* getBar() const { return m_bar; }
    Jump getPendingJump() const { return m_jump; }
    const std::string& getBrowserUrl() const { return m_browserUrl; }

protected:
    WebViewBase() = default;
    using engine::Layer::init;
    virtual bool init(const std::string& url);
    const char* getDumpKind() const override { return "WebViewBase"; }

    // The bar's size as laid out (its height before the vertical scale).
    engine::Size barSize() const;
    // The close button on the bar: a green button of 140 x 38 with "閉じる"
    // and the back mark; a single tap calls the callable with the button.
    engine::Node* makeCloseButton(float x, const std::function<void(engine::Ref*)>& tap);

private:
    engine::ui::WebView* m_webView { nullptr };
    engine::Scale9Sprite* m_bar { nullptr };
    std::string m_browserUrl;
    Jump m_jump { None };
};
