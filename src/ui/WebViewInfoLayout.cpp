/*
 * Moves between news detail pages and the index, and swaps the bar's buttons to suit.
 * changeNextWebView sets the address, id and page kind together, and createWebView then builds the
 * buttons from that state, so the two are called in that order. A tap on the check box leaves a
 * request that the next update serves; a tap on close settles the current news with the store
 * first and then hands over to the owner. The store is one set of callables shared by the layers
 * of this class.
 */
#include "ui/WebViewInfoLayout.h"

#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <utility>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

// Built on first use, so setting it does not depend on the order in which static objects are
// initialised.
WebViewInfoLayout::NewsSource& newsSource()
{
    static WebViewInfoLayout::NewsSource source;
    return source;
}

} // namespace

void WebViewInfoLayout::setNewsSource(NewsSource source)
{
    newsSource() = std::move(source);
}

std::string WebViewInfoLayout::indexUrl()
{
    return webviewUrl("info/index.php");
}

std::string WebViewInfoLayout::detailUrl(std::uint32_t id)
{
    return webviewUrl("info/detail.php?info_id=" + std::to_string(id));
}

WebViewInfoLayout* WebViewInfoLayout::create(const std::string& url, const Callback& display, const Callback& close)
{
    auto* layer = new WebViewInfoLayout();
    return engine::autoreleaseIfInitialised(layer, layer->init(url, display, close));
}

// The page kind is not read from the address: until changeNextWebView runs, the page counts as a
// detail page with id 0.
bool WebViewInfoLayout::init(const std::string& url, const Callback& display, const Callback& close)
{
    m_display = display;
    m_close = close;
    return WebViewBase::init(url);
}

void WebViewInfoLayout::createWebView(const std::string& url)
{
    m_hideToday = false;
    // The base goes first, because createButton measures the new bar.
    WebViewBase::createWebView(url);
    createButton();
}

void WebViewInfoLayout::changeNextWebView()
{
    const auto& next = newsSource().getStartPickupInfoId;
    const std::uint32_t id = next ? next() : 0;
    if (id == 0) {
        m_url = indexUrl();
        m_infoId = 0;
        m_indexFlg = true;
        return;
    }
    m_url = detailUrl(id);
    m_infoId = id;
    m_indexFlg = false;
}

void WebViewInfoLayout::createButton()
{
    for (int tag : { kCheckButtonTag, kCloseButtonTag })
        while (engine::Node* old = getChildByTag(tag))
            old->removeFromParent();
    const engine::Size bar = barSize();
    if (!m_indexFlg) {
        engine::Scale9Sprite* check = Layout::makeYellowBtn(engine::Size(140, 38));
        if (check) {
            check->setTag(kCheckButtonTag);
            check->setPosition(bar.width * 0.26f, bar.height * kBarScaleY / 2 - 2);
            const engine::Size size = check->getContentSize();
            engine::Label* label = engine::Label::createWithTTF("今日は非表示", kFont, 14);
            label->setTextColor(NamedColor::WHITE_4B);
            label->enableOutline(NamedColor::BLACK_4B, 1);
            label->setLineHeight(label->getLineHeight() / 2);
            label->setPosition(size.width * 0.62f, size.height / 2 + 1);
            check->addChild(label);
            engine::Sprite* box = engine::Sprite::create(
                m_hideToday ? "Parts/General/CheckOn.png" : "Parts/General/CheckOff.png");
            if (box) {
                box->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
                box->setPosition(7, size.height / 2 + 2);
                check->addChild(box);
            }
            TouchNode* touch = TouchNode::addTouchNode(check, [this](engine::Ref* sender) { callbackDisp(sender); },
                nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
            if (touch)
                touch->setSwallowTouch(true);
            addChild(check);
        }
    }
    // On a bar 640 wide the detail page's buttons stand at 166.4 and 473.6, equally far from the
    // middle; the index page has only the close button, at 320.
    engine::Node* close = makeCloseButton(
        bar.width * (m_indexFlg ? 0.5f : 0.74f), [this](engine::Ref* sender) { callbackClose(sender); });
    if (close)
        close->setTag(kCloseButtonTag);
}

void WebViewInfoLayout::callbackDisp(engine::Ref*)
{
    // Only noted here: createButton would remove the tapped button inside its own callback.
    // m_display therefore still sees the old getHideToday, and two taps within a frame toggle
    // once.
    m_toggleRequest = true;
    if (m_display)
        m_display(this);
}

void WebViewInfoLayout::callbackClose(engine::Ref* sender)
{
    if (m_indexFlg) {
        m_endFlg = true;
    } else {
        // The store is updated before the owner is called, since the owner's changeNextWebView
        // asks it for the next id.
        const NewsSource& news = newsSource();
        if (news.deleteInfo)
            news.deleteInfo(m_infoId);
        if (m_hideToday && news.writePickupData)
            news.writePickupData(m_infoId);
        m_endFlg = false;
    }
    if (m_close) {
        // A copy: the owner may close the screen and free this layer.
        Callback close = m_close;
        // No member may be touched after this call.
        close(sender);
    }
}

void WebViewInfoLayout::update(float seconds)
{
    WebViewBase::update(seconds);
    if (!std::exchange(m_toggleRequest, false))
        return;
    m_hideToday = !m_hideToday;
    createButton();
}
