/*
 * Shows a web page over a bottom bar and turns its links into screen changes. init calls
 * createWebView and then starts the per-frame update; from then on the web view asks callbackLink
 * about an address before loading it. callbackLink changes no scene: it leaves its decision in
 * m_jump, with the address for the outside browser in m_browserUrl, and update takes the decision
 * out and acts on it. The button builder measures the bar, so it has to run after createWebView.
 */
#include "ui/WebViewBase.h"

#include "core/ObjCMyStd.h"
#include "core/Str.h"
#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/View.h"
#include "engine/ui/WebView.h"
#include "settings/Settings.h"

#include <utility>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

} // namespace

std::string WebViewBase::webviewUrl(const std::string& page)
{
    return siteUrl("webview/" + page);
}

std::string WebViewBase::siteUrl(const std::string& page)
{
    return "https://" + settings::Settings::get(settings::Setting::ApiHost) + "/" + page;
}

std::string WebViewBase::inquiryUrl(std::uint32_t ownId)
{
    // The id is written as a signed number: 3000000000 appears as -1294967296.
    return siteUrl("sp/inquiry.php?pass_own_id=" + std::to_string(static_cast<int>(ownId)));
}

WebViewBase* WebViewBase::create(const std::string& url)
{
    auto* layer = new WebViewBase();
    return engine::autoreleaseIfInitialised(layer, layer->init(url));
}

bool WebViewBase::init(const std::string& url)
{
    if (!Layer::init())
        return false;
    m_jump = None;
    // Virtual, and called here rather than in the constructor, so a subclass's override runs and
    // can add its own buttons.
    createWebView(url);
    scheduleUpdate();
    return true;
}

engine::Size WebViewBase::barSize() const
{
    return m_bar ? m_bar->getContentSize() : engine::Size::ZERO;
}

void WebViewBase::createWebView(const std::string& url)
{
    if (m_webView)
        m_webView->removeFromParent();
    if (m_bar)
        m_bar->removeFromParent();
    m_webView = nullptr;
    m_bar = nullptr;

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Size design = director->getView()->getDesignResolutionSize();
    // The bar keeps its image's own height.
    m_bar = Layout::makeInfoBase(engine::Size(visible.width, 1));
    float barHeight = 0;
    if (m_bar) {
        m_bar->setContentSize(engine::Size(visible.width, m_bar->getOriginalSize().height));
        const engine::Size bar = m_bar->getContentSize();
        barHeight = bar.height * kBarScaleY;
        m_bar->setScaleY(kBarScaleY);
        m_bar->setPosition(bar.width / 2, barHeight / 2);
        addChild(m_bar);
    }

    m_webView = engine::ui::WebView::create();
    m_webView->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    // Two points over the bar, so that no seam shows between them.
    m_webView->setContentSize(engine::Size(design.width, design.height - barHeight + 2));
    // With a design height of 960 and a scaled bar of 60 the view is 902 high and centred at 510,
    // so it spans 59 to 961: one point over the bar and one past the top edge.
    m_webView->setPosition(design.width, design.height / 2 + barHeight / 2);
    m_webView->setOnShouldStartLoading(
        [this](engine::ui::WebView* sender, const std::string& address) { return callbackLink(sender, address); });
    m_webView->loadURL(url);
    addChild(m_webView);
}

// The button outlives a rebuild, since createWebView removes just the view and the bar; a caller
// that builds buttons again has to remove the old ones.
engine::Node* WebViewBase::makeCloseButton(float x, const std::function<void(engine::Ref*)>& tap)
{
    engine::Scale9Sprite* button = Layout::makeThickSquareGreen(engine::Size(140, 38));
    if (!button)
        return nullptr;
    const engine::Size bar = barSize();
    // The button is a child of the layer, not of the bar, so the bar's scale is applied by hand: a
    // height of 50 gives 50 * 1.2 / 2 - 2 = 28.
    button->setPosition(x, bar.height * kBarScaleY / 2 - 2);
    const engine::Size size = button->getContentSize();
    engine::Label* label = engine::Label::createWithTTF("閉じる", kFont, 14);
    label->setTextColor(NamedColor::WHITE_4B);
    label->enableOutline(NamedColor::DEEPGREEN_4B, 1);
    label->setLineHeight(label->getLineHeight() / 2);
    label->setPosition(size.width / 2 + 16, size.height / 2 + 2);
    button->addChild(label);
    engine::Sprite* mark = engine::Sprite::create("Parts/General/MarkBack.png");
    if (mark) {
        mark->setPosition(size.width / 2 - 25, size.height / 2 + 3);
        button->addChild(mark);
    }
    TouchNode* touch = TouchNode::addTouchNode(button, tap, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Return);
    if (touch)
        touch->setSwallowTouch(true);
    addChild(button);
    return button;
}

bool WebViewBase::callbackLink(engine::ui::WebView*, const std::string& url)
{
    // A local copy that must outlive links, whose pairs hold references to its strings.
    const Define define = DefineUtil::getDefine();
    const std::pair<const std::string&, Jump> links[] {
        { define.DEF_WEBVIEW_GACHA_SCHEME, Gacha },
        { define.DEF_WEBVIEW_SHOP_SCHEME, Shop },
        { define.DEF_WEBVIEW_EQUIP_POWERUP_SCHEME, EquipPowerup },
        { define.DEF_WEBVIEW_EVENT_SCHEME, EventList },
        { define.DEF_WEBVIEW_SPECIAL_EVENT_SCHEME, SpecialEvent },
        { define.DEF_WEBVIEW_SPECIAL_EVENT_REWARD_SCHEME, SpecialEventReward },
        { define.DEF_WEBVIEW_MISSION_SCHEME, Mission },
    };
    for (const auto& [scheme, jump] : links) {
        // A constant the server has not sent reads empty and matches no page.
        if (!scheme.empty() && url == scheme) {
            // One slot only: a second link before the next update overwrites the first.
            m_jump = jump;
            return false;
        }
    }
    const std::string& browser = define.DEF_WEBVIEW_BROWSER_SCHEME;
    if (!browser.empty() && url.find(browser) != std::string::npos) {
        m_browserUrl = Str::strErase(url, browser);
        // A link of nothing but the mark leaves no address to open.
        if (!m_browserUrl.empty())
            m_jump = Browser;
        return false;
    }
    return true;
}

void WebViewBase::update(float)
{
    // Emptied before it is served, so a jump runs once and is dropped, not retried, when no screen
    // can be made.
    const Jump jump = std::exchange(m_jump, None);
    if (jump == None)
        return;
    // Has to leave before the table lookup: Browser - Gacha is 7, one past the last index.
    if (jump == Browser) {
        ObjCMyStd::openURL(m_browserUrl);
        return;
    }
    using Screen = SceneTable::Screen;
    // By jump, from Gacha on.
    constexpr Screen kTargets[] { Screen::Gacha, Screen::ShopTopLinked, Screen::EquipPowerup, Screen::EventList,
        Screen::SpecialEventTop, Screen::SpecialEventReward, Screen::Mission };
    // The table follows the enum's order, so the two must change together: SpecialEvent is 5,
    // which gives index 4, SpecialEventTop.
    const Screen screen = kTargets[jump - Gacha];
    // A screen no feature has registered yet: the page stays.
    if (engine::Scene* target = SceneTable::create(screen))
        engine::Director::getInstance()->replaceRootScene(target);
}
