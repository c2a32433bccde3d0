/*
 * Adds to the page a close button and a back-key listener that share one close callable.
 */
#include "ui/WebViewLayout.h"

#include "ui/KeyBoardBase.h"
#include "ui/TouchSe.h"

#include "engine/ui/WebView.h"

WebViewLayout* WebViewLayout::create(const std::string& url, const Callback& close)
{
    auto* layer = new WebViewLayout();
    return engine::autoreleaseIfInitialised(layer, layer->init(url, close));
}

bool WebViewLayout::init(const std::string& url, const Callback& close)
{
    // The base comes first: without its bar, barSize would be zero and the button would sit at the
    // left edge.
    if (!WebViewBase::init(url))
        return false;
    m_close = close;
    m_closeButton = makeCloseButton(barSize().width / 2, [this](engine::Ref* sender) {
        if (m_close)
            m_close(sender);
    });
    KeyBoardBase* key = KeyBoardBase::create(0);
    if (!key)
        return false;
    key->setCallBackAndroidBackKey([this] { onAndroidBack(); });
    addChild(key);
    return true;
}

void WebViewLayout::onAndroidBack()
{
    const std::string sound = TouchSePlayer::getTouchSePath(TouchSe::Return);
    if (getWebView() && getWebView()->canGoBack()) {
        getWebView()->goBack();
        TouchSePlayer::playSe(sound);
        return;
    }
    if (!m_close)
        return;
    TouchSePlayer::playSe(sound);
    // A copy: closing may free this layer.
    Callback close = m_close;
    // The key passes the button as the sender, as a tap does; the pointer is null if the button
    // could not be built.
    close(m_closeButton);
}
