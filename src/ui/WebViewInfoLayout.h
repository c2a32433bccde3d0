#pragma once

// The base of the lobby's news screen: the player's unread pick-up news, one
// detail page at a time, each with a check box that hides it for the rest of
// the day, and at last the news index page. The owner's close callable
// decides: when getEndFlg it closes the screen, otherwise it calls
// changeNextWebView and createWebView(getUrl()) for the next page.
//
// The news store belongs to the lobby; it reaches this layer through
// setNewsSource at start-up (without it there is no pick-up news).
//
// Threads: main thread only.

#include "ui/WebViewBase.h"

#include <cstdint>
#include <functional>
#include <string>

class WebViewInfoLayout : public WebViewBase {
public:
    using Callback = std::function<void(engine::Ref* sender)>;

    static constexpr int kCheckButtonTag = 1;
    static constexpr int kCloseButtonTag = 2;

    struct NewsSource {
        // The first pick-up news not hidden today; 0 when none is left.
        std::function<std::uint32_t()> getStartPickupInfoId;
        // Takes the news out of the pick-up list.
        std::function<void(std::uint32_t id)> deleteInfo;
        // Adds the news to those hidden today.
        std::function<void(std::uint32_t id)> writePickupData;
    };
    static void setNewsSource(NewsSource source);

    static WebViewInfoLayout* create(const std::string& url, const Callback& display, const Callback& close);

    // Clears the check box and rebuilds the view and the buttons.
    void createWebView(const std::string& url) override;
    // Chooses the next page's address (getUrl); it does not show it.
    void changeNextWebView();
    void callbackClose(engine::Ref* sender);
    void callbackDisp(engine::Ref* sender);
    void update(float seconds) override;

    virtual const std::string& getUrl() const { return m_url; }
    virtual bool getEndFlg() const { return m_endFlg; }
    std::uint32_t getInfoId() const { return m_infoId; }
    bool isIndexPage() const { return m_indexFlg; }
    bool getHideToday() const { return m_hideToday; }

    static std::string indexUrl();
    static std::string detailUrl(std::uint32_t id);

protected:
    WebViewInfoLayout() = default;
    using WebViewBase::init;
    bool init(const std::string& url, const Callback& display, const Callback& close);
    const char* getDumpKind() const override { return "WebViewInfoLayout"; }

private:
    void createButton();

    Callback m_display;
    Callback m_close;
    std::uint32_t m_infoId { 0 };
    bool m_indexFlg { false };
    bool m_hideToday { false };
    bool m_toggleRequest { false };
    std::string m_url;
    bool m_endFlg { false };
};
