#pragma once

// A web page with a close button on its bar. The back key goes back a page
// while the page can; on the first page it closes, when a close callable is
// set.
//
// Threads: main thread only.

#include "ui/WebViewBase.h"

#include <functional>

class KeyBoardBase;

class WebViewLayout : public WebViewBase {
public:
    using Callback = std::function<void(engine::Ref* sender)>;

    // The close callable may be empty: only the button's tap then does nothing.
    static WebViewLayout* create(const std::string& url, const Callback& close);

    virtual void onAndroidBack();

    engine::Node* getCloseButton() const { return m_closeButton; }

protected:
    WebViewLayout() = default;
    using WebViewBase::init;
    bool init(const std::string& url, const Callback& close);
    const char* getDumpKind() const override { return "WebViewLayout"; }

private:
    Callback m_close;
    engine::Node* m_closeButton { nullptr };
};
