// The web view layers: the game links and the browser link, the jumps served
// on the next frame, the page with its close button and back key, and the
// news walk with its hide-today check box.

#include "ui/KitTest.h"

#include "ui/SceneTable.h"
#include "ui/WebViewBase.h"
#include "ui/WebViewInfoLayout.h"
#include "ui/WebViewLayout.h"

#include "data/Define.h"
#include "device/CallRecorder.h"
#include "device/DesktopJava.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/WebView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char* const kSchemes[] = { "DEF_WEBVIEW_GACHA_SCHEME", "DEF_WEBVIEW_SHOP_SCHEME",
    "DEF_WEBVIEW_EQUIP_POWERUP_SCHEME", "DEF_WEBVIEW_EVENT_SCHEME", "DEF_WEBVIEW_SPECIAL_EVENT_SCHEME",
    "DEF_WEBVIEW_SPECIAL_EVENT_REWARD_SCHEME", "DEF_WEBVIEW_MISSION_SCHEME" };
const SceneTable::Screen kTargets[] = { SceneTable::Screen::Gacha, SceneTable::Screen::ShopTopLinked,
    SceneTable::Screen::EquipPowerup, SceneTable::Screen::EventList, SceneTable::Screen::SpecialEventTop,
    SceneTable::Screen::SpecialEventReward, SceneTable::Screen::Mission };

class WebViewLayersTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        device::CallRecorder::getInstance()->clear();
    }
    void TearDown() override
    {
        // The builders and the news source hold references to locals of the test that has just
        // ended, so a call after this point would reach dead variables. They go before the base
        // fixture tears down.
        for (SceneTable::Screen screen : kTargets)
            SceneTable::setBuilder(screen, nullptr);
        WebViewInfoLayout::setNewsSource({});
        DefineUtil::delInstance();
        device::DesktopJava::getInstance()->reset();
        device::CallRecorder::getInstance()->clear();
        KitTest::TearDown();
    }
    // The game links "velmora://1" to "velmora://7" and the browser mark.
    static void loadSchemes(const std::string& browser)
    {
        // The constants are handed over as one map, so each call sets the seven game links and the
        // browser mark together.
        VariantMap contents;
        for (int i = 0; i < 7; ++i)
            contents[kSchemes[i]] = Variant("velmora://" + std::to_string(i + 1));
        contents["DEF_WEBVIEW_BROWSER_SCHEME"] = Variant(browser);
        DefineUtil::getInstance()->setDefineContents(contents);
    }
    static std::vector<std::string> opened()
    {
        std::vector<std::string> urls;
        for (const auto& call : device::CallRecorder::getInstance()->callsTo("openURL"))
            urls.push_back(device::toString(call.args));
        return urls;
    }
};

TEST_F(WebViewLayersTest, OnlyExactGameLinksJumpAndTheBrowserMarkOpensTheBrowser)
{
    struct Case {
        std::string browser;
        std::string url;
        // The expected result of followLink: true when the view loads the link itself, false when
        // the layer takes or refuses it.
        bool loads;
        WebViewBase::Jump jump;
        std::string outside;
    };
    // Three rows test the comparison itself. The link with a zero byte has 13 characters against
    // the 11 of the game link, so the whole length must be compared, not just the part before the
    // zero. The very long link must come through uncut. In the row with two marks,
    // "#browserpage#browser.html" shrinks to "page.html".
    const Case cases[] {
        { "#browser", "velmora://1", false, WebViewBase::Gacha, "" },
        { "#browser", "velmora://2", false, WebViewBase::Shop, "" },
        { "#browser", "velmora://3", false, WebViewBase::EquipPowerup, "" },
        { "#browser", "velmora://4", false, WebViewBase::EventList, "" },
        { "#browser", "velmora://5", false, WebViewBase::SpecialEvent, "" },
        { "#browser", "velmora://6", false, WebViewBase::SpecialEventReward, "" },
        { "#browser", "velmora://7", false, WebViewBase::Mission, "" },
        // Holding a game link is not being one.
        { "#browser", "velmora://1?x=2", true, WebViewBase::None, "" },
        { "#browser", "https://site/velmora://1", true, WebViewBase::None, "" },
        // Every occurrence of the mark goes.
        { "#browser", "https://site/#browserpage#browser.html", false, WebViewBase::Browser, "https://site/page.html" },
        // A game link wins over the mark.
        { "velmora", "velmora://1", false, WebViewBase::Gacha, "" },
        // What a page links to is outside input.
        { "#browser", "", true, WebViewBase::None, "" },
        // Nothing left to open: refused, and no browser opens.
        { "#browser", "#browser#browser", false, WebViewBase::None, "" },
        { "#browser", std::string("velmora://1\0x", 13), true, WebViewBase::None, "" },
        { "#browser", std::string(100000, 'a') + "#browser", false, WebViewBase::Browser, std::string(100000, 'a') },
        { "", "https://site/#browserpage", true, WebViewBase::None, "" },
        { "", "https://site/page", true, WebViewBase::None, "" },
    };
    for (const Case& c : cases) {
        // The cut to 40 characters keeps the link of 100000 letters out of the failure messages.
        SCOPED_TRACE(c.browser + " " + c.url.substr(0, 40));
        loadSchemes(c.browser);
        // The page is not put into a scene and no frame runs, so the jump stays pending and can be
        // read.
        WebViewBase* page = WebViewBase::create("https://site/top");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getWebView()->followLink(c.url), c.loads);
        EXPECT_EQ(page->getPendingJump(), c.jump);
        EXPECT_EQ(page->getBrowserUrl(), c.outside);
        // A link that is not loaded must leave the shown page as it was.
        EXPECT_EQ(page->getWebView()->getCurrentURL(), c.loads ? c.url : "https://site/top");
    }
    // Before the constants arrive every link loads.
    DefineUtil::delInstance();
    WebViewBase* page = WebViewBase::create("https://site/top");
    EXPECT_TRUE(page->getWebView()->followLink(""));
    EXPECT_EQ(page->getPendingJump(), WebViewBase::None);
}

// The jump waits for the next frame, then drops every pushed scene and
// replaces the root; a screen no feature registered leaves the page.
TEST_F(WebViewLayersTest, AJumpIsServedOnTheNextFrameOverTheWholeStack)
{
    loadSchemes("#browser");
    std::vector<std::string> built;
    for (int i = 0; i < 7; ++i)
        SceneTable::setBuilder(kTargets[i], [&built, i] {
            built.push_back(std::to_string(i + 1));
            return engine::Scene::create();
        });
    for (int jump = 1; jump <= 7; ++jump) {
        SCOPED_TRACE(jump);
        engine::Scene* root = engine::Scene::create();
        // Each round starts from a fresh root with a popup pushed over it, which gives the depth
        // of 2 that the jump has to bring down to 1.
        director()->replaceScene(root);
        step();
        engine::Scene* popup = engine::Scene::create();
        WebViewBase* page = WebViewBase::create("https://site/top");
        popup->addChild(page);
        director()->pushScene(popup);
        step();
        ASSERT_EQ(director()->getSceneStackDepth(), 2u);

        page->getWebView()->followLink("velmora://" + std::to_string(jump));
        // The link has been followed but no frame has run, so the builder must not have been
        // called yet: in round 3 the list still holds two entries.
        EXPECT_TRUE(built.size() == static_cast<std::size_t>(jump - 1));
        step(2);
        ASSERT_EQ(built.size(), static_cast<std::size_t>(jump));
        EXPECT_EQ(built.back(), std::to_string(jump));
        EXPECT_EQ(director()->getSceneStackDepth(), 1u);
        // Neither old scene may be running: the popup has to be dropped and the root replaced, not
        // merely uncovered.
        EXPECT_NE(director()->getRunningScene(), root);
        EXPECT_NE(director()->getRunningScene(), popup);
    }

    // This is the last entry of kTargets, the one that link 7 leads to.
    SceneTable::setBuilder(SceneTable::Screen::Mission, nullptr);
    WebViewBase* page = WebViewBase::create("https://site/top");
    // The rounds above replaced the fixture's own scene, so the member is set to the running one
    // before a page is added to it.
    scene = director()->getRunningScene();
    scene->addChild(page);
    page->getWebView()->followLink("velmora://7");
    step(2);
    EXPECT_EQ(director()->getRunningScene(), scene);
    // The request is dropped even though it led nowhere, so it is not tried again on later frames.
    EXPECT_EQ(page->getPendingJump(), WebViewBase::None);
    EXPECT_TRUE(opened().empty());

    // The browser: opened on the next frame, the page stays.
    page->getWebView()->followLink("https://site/#browserhelp");
    EXPECT_TRUE(opened().empty());
    step();
    EXPECT_EQ(opened(), std::vector<std::string> { "(\"https://site/help\")" });
    // More frames must not open the browser a second time for the same link.
    step(5);
    EXPECT_EQ(opened().size(), 1u);
    EXPECT_EQ(page->getParent(), scene);
}

TEST_F(WebViewLayersTest, TheBarLiesAlongTheBottomAndThePageOverlapsItByTwoPoints)
{
    WebViewBase* page = WebViewBase::create("https://site/top");
    scene->addChild(page);
    engine::Scale9Sprite* bar = page->getBar();
    ASSERT_NE(bar, nullptr);
    const engine::Size visible = director()->getVisibleSize();
    // The bar is stretched by scale, so its content size is not its drawn height. With a content
    // height of 50 it is drawn 60 high and centred at y 30.
    const float height = bar->getContentSize().height * 1.2f;
    EXPECT_FLOAT_EQ(bar->getContentSize().width, visible.width);
    EXPECT_FLOAT_EQ(bar->getContentSize().height, bar->getOriginalSize().height);
    EXPECT_FLOAT_EQ(bar->getScaleY(), 1.2f);
    EXPECT_EQ(bar->getPosition(), engine::Vec2(visible.width / 2, height / 2));
    engine::ui::WebView* view = page->getWebView();
    EXPECT_EQ(view->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    // For a bar drawn 60 high the view is 510 high and centred at y 314, so it runs from 59 to
    // 569.
    EXPECT_EQ(view->getContentSize(), engine::Size(320, 568 - height + 2));
    EXPECT_EQ(view->getPosition(), engine::Vec2(320, 284 + height / 2));
    EXPECT_EQ(view->getCurrentURL(), "https://site/top");

    // Built again: one bar and one view.
    page->createWebView("https://site/other");
    int views = 0;
    // A view left over from the first page would bring the count to 2.
    for (engine::Node* child : page->getChildren())
        views += dynamic_cast<engine::ui::WebView*>(child) != nullptr;
    EXPECT_EQ(views, 1);
    EXPECT_EQ(page->getWebView()->getCurrentURL(), "https://site/other");
}

// The back key goes back a page while it can; on the first page it closes
// through the close callable, or does nothing without one.
TEST_F(WebViewLayersTest, ThePagesBackKeyGoesBackThenCloses)
{
    std::vector<engine::Ref*> closed;
    WebViewLayout* page = WebViewLayout::create("https://site/a", [&closed](engine::Ref* sender) {
        closed.push_back(sender);
    });
    ASSERT_NE(page, nullptr);
    scene->addChild(page);
    step();
    // A second page in the history gives the back key somewhere to go.
    page->getWebView()->followLink("https://site/b");
    step();
    backKey();
    EXPECT_EQ(page->getWebView()->getCurrentURL(), "https://site/a");
    EXPECT_TRUE(closed.empty());
    backKey();
    ASSERT_EQ(closed.size(), 1u);
    // The key passes the close button as sender, so the callable can't tell it from a press on the
    // button.
    EXPECT_EQ(closed[0], page->getCloseButton());
    // Both presses of the key sound, the one that goes back a page as well as the one that closes.
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/ButtonReturn.ogg", "se Se/General/ButtonReturn.ogg" }));

    engine::Node* button = page->getCloseButton();
    EXPECT_EQ(button->getPosition(), engine::Vec2(page->getBar()->getContentSize().width / 2,
                                         page->getBar()->getContentSize().height * 1.2f / 2 - 2));
    // The callable here just records, so the page is still in the scene and can be closed again.
    tap(centreOf(button));
    EXPECT_EQ(closed.size(), 2u);
    // Takes the first page away so that the back key below meets the bare one alone.
    page->removeFromParent();

    log.clear();
    WebViewLayout* bare = WebViewLayout::create("https://site/a", nullptr);
    scene->addChild(bare);
    step();
    // With no page to return to and no callable the key does nothing and makes no sound, so the
    // single entry in the log comes from the tap.
    backKey();
    tap(centreOf(bare->getCloseButton()));
    EXPECT_EQ(bare->getWebView()->getCurrentURL(), "https://site/a");
    EXPECT_EQ(log, std::vector<std::string> { "se Se/General/ButtonReturn.ogg" }); // the tap's own sound
}

// Two pick-up news, then the index page. The first is hidden for today, the
// second's box is ticked twice (off again): it is only taken off the list.
TEST_F(WebViewLayersTest, TheNewsWalkEndsOnTheIndexPage)
{
    std::vector<std::uint32_t> pickup { 5, 9 };
    std::vector<std::string> news;
    // The three callables give the next news number, with 0 for none left, take a number off the
    // list, and hide a number for today.
    WebViewInfoLayout::setNewsSource({
        [&pickup] { return pickup.empty() ? 0u : pickup.front(); },
        [&pickup, &news](std::uint32_t id) {
            news.push_back("delete " + std::to_string(id));
            pickup.erase(std::remove(pickup.begin(), pickup.end(), id), pickup.end());
        },
        [&news](std::uint32_t id) { news.push_back("hide " + std::to_string(id)); },
    });
    bool ended = false;
    // Declared ahead of create because the close callable captures it by reference and reads it at
    // a press, after the assignment.
    WebViewInfoLayout* page = nullptr;
    int displays = 0;
    page = WebViewInfoLayout::create(
        "https://site/first", [&displays](engine::Ref*) { ++displays; },
        [&](engine::Ref*) {
            // The end flag has to be looked at first: it is set when the index page is closed, and
            // there is no next page to build then. Otherwise changeNextWebView picks the address
            // and createWebView shows it, in that order.
            if (page->getEndFlg()) {
                ended = true;
                return;
            }
            page->changeNextWebView();
            page->createWebView(page->getUrl());
        });
    ASSERT_NE(page, nullptr);
    scene->addChild(page);
    // The address given to create is not part of the walk; this first change moves on to news 5.
    page->changeNextWebView();
    page->createWebView(page->getUrl());
    step();
    const float barWidth = page->getBar()->getContentSize().width;
    // Buttons are looked up by tag at each use, since the set changes from page to page and a kept
    // pointer could be stale.
    const auto button = [page](int tag) { return page->getChildByTag(tag); };
    const auto box = [&button]() -> std::string {
        // The check box picture is the plain sprite among the button's children; the stretched one
        // is passed over.
        for (engine::Node* child : button(WebViewInfoLayout::kCheckButtonTag)->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && !dynamic_cast<engine::Scale9Sprite*>(child))
                return sprite->getTexture() ? sprite->getTexture()->getPath() : "";
        return "";
    };

    EXPECT_EQ(page->getUrl(), WebViewInfoLayout::detailUrl(5));
    EXPECT_EQ(page->getWebView()->getCurrentURL(), WebViewInfoLayout::detailUrl(5));
    ASSERT_NE(button(WebViewInfoLayout::kCheckButtonTag), nullptr);
    // The two buttons stand at 0.26 and 0.74 of the bar, equally far from its middle. Alone on the
    // index page, the close button takes the middle.
    EXPECT_FLOAT_EQ(button(WebViewInfoLayout::kCheckButtonTag)->getPositionX(), barWidth * 0.26f);
    EXPECT_FLOAT_EQ(button(WebViewInfoLayout::kCloseButtonTag)->getPositionX(), barWidth * 0.74f);
    EXPECT_NE(box().find("CheckOff.png"), std::string::npos);
    tap(centreOf(button(WebViewInfoLayout::kCheckButtonTag)));
    step();
    EXPECT_TRUE(page->getHideToday());
    EXPECT_NE(box().find("CheckOn.png"), std::string::npos);
    // Closing with the box ticked takes news 5 off the list and then hides it, the order seen in
    // the final log.
    tap(centreOf(button(WebViewInfoLayout::kCloseButtonTag)));
    step();

    EXPECT_EQ(page->getUrl(), WebViewInfoLayout::detailUrl(9));
    EXPECT_FALSE(page->getHideToday()); // a new page starts unticked
    // The second tick undoes the first, so closing news 9 adds a "delete" entry but no "hide"
    // entry.
    for (int i = 0; i < 2; ++i) {
        tap(centreOf(button(WebViewInfoLayout::kCheckButtonTag)));
        step();
    }
    EXPECT_FALSE(page->getHideToday());
    tap(centreOf(button(WebViewInfoLayout::kCloseButtonTag)));
    step();

    EXPECT_TRUE(page->isIndexPage());
    EXPECT_EQ(page->getUrl(), WebViewInfoLayout::indexUrl());
    EXPECT_EQ(page->getWebView()->getCurrentURL(), WebViewInfoLayout::indexUrl());
    EXPECT_EQ(button(WebViewInfoLayout::kCheckButtonTag), nullptr);
    ASSERT_NE(button(WebViewInfoLayout::kCloseButtonTag), nullptr);
    EXPECT_FLOAT_EQ(button(WebViewInfoLayout::kCloseButtonTag)->getPositionX(), barWidth * 0.5f);
    EXPECT_FALSE(ended);
    tap(centreOf(button(WebViewInfoLayout::kCloseButtonTag)));
    EXPECT_TRUE(ended);
    EXPECT_TRUE(page->getEndFlg());
    // One display for each createWebView call in this test: news 5, news 9 and the index page.
    EXPECT_EQ(displays, 3);
    EXPECT_EQ(news, (std::vector<std::string> { "delete 5", "hide 5", "delete 9" }));
}

// Without a news store there is no pick-up news: the index page comes first.
TEST_F(WebViewLayersTest, WithoutPickUpNewsTheIndexPageComesFirst)
{
    // Both callables are null, yet closing the index page must still set the end flag.
    WebViewInfoLayout* page = WebViewInfoLayout::create("https://site/first", nullptr, nullptr);
    scene->addChild(page);
    page->changeNextWebView();
    page->createWebView(page->getUrl());
    EXPECT_TRUE(page->isIndexPage());
    EXPECT_EQ(page->getInfoId(), 0u);
    EXPECT_EQ(page->getChildByTag(WebViewInfoLayout::kCheckButtonTag), nullptr);
    EXPECT_FLOAT_EQ(page->getChildByTag(WebViewInfoLayout::kCloseButtonTag)->getPositionX(),
        page->getBar()->getContentSize().width * 0.5f);
    tap(centreOf(page->getChildByTag(WebViewInfoLayout::kCloseButtonTag)));
    EXPECT_TRUE(page->getEndFlg());
}

} // namespace
