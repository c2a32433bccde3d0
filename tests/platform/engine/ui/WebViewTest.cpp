#include "UiTest.h"

#include "engine/ui/WebView.h"

using namespace engine;
using engine::ui::WebView;

namespace {

class WebViewTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        web = WebView::create();
        web->setContentSize(Size(320, 500));
        scene->addChild(web);
    }
    WebView* web = nullptr;
};

TEST_F(WebViewTest, LoadsAreRecordedAndFinishOnTheNextFrame)
{
    std::vector<std::string> finished;
    web->setOnDidFinishLoading([&finished](WebView*, const std::string& url) { finished.push_back(url); });
    web->loadURL("http://127.0.0.1/webview/info/index.php");
    EXPECT_TRUE(web->isLoading());
    EXPECT_EQ(web->getCurrentURL(), "http://127.0.0.1/webview/info/index.php");
    EXPECT_TRUE(finished.empty());
    step();
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(finished, (std::vector<std::string> { "http://127.0.0.1/webview/info/index.php" }));
    ASSERT_EQ(web->getLoadRecords().size(), 1u);
    EXPECT_EQ(web->getLoadRecords()[0].kind, WebView::LoadKind::Load);
    EXPECT_FALSE(web->getLoadRecords()[0].refused);
}

TEST_F(WebViewTest, TheShouldStartHookMayRefuseALoad)
{
    std::vector<std::string> asked;
    web->setOnShouldStartLoading([&asked](WebView*, const std::string& url) {
        asked.push_back(url);
        return url != "velmora://gacha";
    });
    web->loadURL("http://127.0.0.1/a");
    EXPECT_FALSE(web->followLink("velmora://gacha"));
    EXPECT_EQ(web->getCurrentURL(), "http://127.0.0.1/a");
    EXPECT_FALSE(web->canGoBack());
    // A longer address that contains the scheme is not the scheme.
    EXPECT_TRUE(web->followLink("velmora://gacha/more"));
    EXPECT_EQ(asked, (std::vector<std::string> { "http://127.0.0.1/a", "velmora://gacha", "velmora://gacha/more" }));
    ASSERT_EQ(web->getLoadRecords().size(), 3u);
    EXPECT_TRUE(web->getLoadRecords()[1].refused);
    EXPECT_EQ(web->getLoadRecords()[1].kind, WebView::LoadKind::Link);
    EXPECT_EQ(web->getHistory(), (std::vector<std::string> { "http://127.0.0.1/a", "velmora://gacha/more" }));
}

TEST_F(WebViewTest, TheHistoryGoesBackAndForward)
{
    EXPECT_FALSE(web->canGoBack());
    web->goBack();
    EXPECT_EQ(web->getCurrentURL(), "");
    web->loadURL("p1");
    web->followLink("p2");
    web->followLink("p3");
    EXPECT_TRUE(web->canGoBack());
    EXPECT_FALSE(web->canGoForward());
    web->goBack();
    web->goBack();
    EXPECT_EQ(web->getCurrentURL(), "p1");
    EXPECT_FALSE(web->canGoBack());
    EXPECT_TRUE(web->canGoForward());
    web->goForward();
    EXPECT_EQ(web->getCurrentURL(), "p2");
    // A new page drops what lay ahead.
    web->loadURL("p4");
    EXPECT_FALSE(web->canGoForward());
    EXPECT_EQ(web->getHistory(), (std::vector<std::string> { "p1", "p2", "p4" }));
    std::vector<WebView::LoadKind> kinds;
    for (const auto& record : web->getLoadRecords())
        kinds.push_back(record.kind);
    EXPECT_EQ(kinds,
        (std::vector<WebView::LoadKind> { WebView::LoadKind::Load, WebView::LoadKind::Link, WebView::LoadKind::Link,
            WebView::LoadKind::Back, WebView::LoadKind::Back, WebView::LoadKind::Forward, WebView::LoadKind::Load }));
}

TEST_F(WebViewTest, GoingBackDoesNotAskTheHook)
{
    int asked = 0;
    web->loadURL("p1");
    web->loadURL("p2");
    web->setOnShouldStartLoading([&asked](WebView*, const std::string&) {
        ++asked;
        return false;
    });
    web->goBack();
    EXPECT_EQ(web->getCurrentURL(), "p1");
    EXPECT_EQ(asked, 0);
}

TEST_F(WebViewTest, AFailedLoadReportsInsteadOfFinishing)
{
    int finished = 0;
    std::string failed;
    web->setOnDidFinishLoading([&finished](WebView*, const std::string&) { ++finished; });
    web->setOnDidFailLoading([&failed](WebView*, const std::string& url) { failed = url; });
    web->loadURL("http://127.0.0.1:1/down");
    web->failLoading();
    step(2);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(failed, "http://127.0.0.1:1/down");
}

TEST_F(WebViewTest, TheDumpShowsThePage)
{
    web->loadURL("p1");
    EXPECT_NE(web->dump().find("WebView "), std::string::npos);
    EXPECT_NE(web->dump().find("url=\"p1\" history=1"), std::string::npos);
}

} // namespace
