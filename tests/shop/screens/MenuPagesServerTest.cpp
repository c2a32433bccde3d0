// The menu's pages against the stand-in server: the legal texts in number
// order and their hostile answers, the web pages' addresses and the
// external links popup with its buttons.

#include "MenuTestSupport.h"

#include "shop/data/ExtLink.h"
#include "shop/screens/MenuContractViewScene.h"
#include "shop/screens/MenuExternalLinkScene.h"
#include "shop/screens/MenuWebPageScene.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/WebViewBase.h"

#include "engine/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WebView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opens the menu's pages as scenes and checks what they show, which addresses they use and that
// they close. A text page first asks the server and builds its frame from the answer, so the tests
// wait for the frame before reading it. Closing is checked by comparing the depth of the scene
// stack before and after the button or back key. The request behind the texts is also tested
// without a scene, through a probe that records its callbacks, and the link records are tested
// without the fixture.
class MenuPagesServerTest : public menutest::MenuServerFixture {
protected:
    static std::string shownText(MenuContractViewScene* view)
    {
        engine::ui::ScrollView* scroll = view ? view->getScrollView() : nullptr;
        if (!scroll || !scroll->getContainer() || scroll->getContainer()->getChildren().empty())
            return "<none>";
        auto* label = dynamic_cast<engine::Label*>(scroll->getContainer()->getChildren().front());
        return label ? label->getString() : "<none>";
    }
};

// Answers the test's own mix-in gets.
class ContractProbe final : public ContractDataConnect {
public:
    // Codes are collected in a list, so a test can tell a single report from a repeated one.
    void onErrorUpdate(const std::int16_t& code) override { errors.push_back(code); }
    void onFinishedUpdate() override { ++finished; }
    std::vector<std::int16_t> errors;
    int finished { 0 };
};

} // namespace

TEST_F(MenuPagesServerTest, TheTermsShowInNumberOrderInAScrollingFrameThatCloses)
{
    MenuContractViewScene* view = open<MenuContractViewScene>(MenuRuleViewScene::scene());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitFor([&] { return view->getFrame() != nullptr; }));
    step(20);
    EXPECT_EQ(sent(ContractDataConnect::kRulePath), 1u);
    const std::string text = shownText(view);
    // The find results prove presence as well as order. A missing text gives npos, the largest
    // value, so once the last is known to be found, the two comparisons can hold only if the
    // others were found too.
    const std::size_t first = text.find("第1条");
    const std::size_t second = text.find("第2条");
    const std::size_t tenth = text.find("附則");
    ASSERT_NE(tenth, std::string::npos) << text;
    EXPECT_LT(first, second);
    EXPECT_LT(second, tenth) << "line 10 follows line 2";
    // Taken while the page is open, so closing must bring the depth down by exactly one.
    const std::size_t before = depth();
    press(view->getFrame()->getCloseButton());
    step(2);
    EXPECT_EQ(depth(), before - 1);
}

TEST_F(MenuPagesServerTest, TheOtherTwoTextsComeFromTheirOwnPaths)
{
    // The entries are pointers to the scene factories, which lets both pages go through the same
    // steps.
    for (auto scene : { &MenuPrivacyPolicyViewScene::scene, &MenuTradingViewScene::scene }) {
        MenuContractViewScene* view = open<MenuContractViewScene>(scene());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(waitFor([&] { return view->getFrame() != nullptr; }));
        ASSERT_NE(view->getFrame()->getHeadTitle(), nullptr);
        EXPECT_NE(shownText(view), "<none>");
        engine::Director::getInstance()->popScene();
        step(2);
    }
    EXPECT_EQ(sent(ContractDataConnect::kPrivacyPolicyPath), 1u);
    EXPECT_EQ(sent(ContractDataConnect::kTradingPath), 1u);
}

TEST_F(MenuPagesServerTest, HostileTextAnswersKeepOnlyWhatReads)
{
    // Lines are ordered by the number their key reads as, so "10" comes after "2" and "-2" before
    // 0. Keys that give no usable number read as 0: "x" and "99999999999" meet there, and "o" is
    // the text that stays. A value that is no text leaves its line empty, and an array counts from
    // 0.
    const struct {
        const char* answer;
        std::vector<std::pair<std::int32_t, std::string>> lines;
        int error;
    } cases[] = {
        { R"({"code": 1, "contract_data": {"2": "b", "1": "a", "10": "c"}})", { { 1, "a" }, { 2, "b" }, { 10, "c" } }, 0 },
        { R"({"code": 1, "contract_data": {"x": "a", "3": 7, "-2": "m", "99999999999": "o"}})",
            { { -2, "m" }, { 0, "o" }, { 3, "" } }, 0 },
        { R"({"code": 1, "contract_data": ["a", "b"]})", { { 0, "a" }, { 1, "b" } }, 0 },
        { R"({"code": 1, "contract_data": "text"})", {}, 0 },
        { R"({"code": 1})", {}, 0 },
        { R"({"code": 1, "contract_data": {}})", {}, 0 },
        { R"({"code": 30, "contract_data": {"1": "a"}})", {}, 30 },
    };
    for (const auto& c : cases) {
        scriptAnswer(ContractDataConnect::kRulePath, c.answer);
        // A new probe for each answer, so its counters start at zero and no lines are left from
        // the case before.
        ContractProbe probe;
        probe.getRuleData();
        ASSERT_TRUE(waitFor([&] { return probe.finished > 0 || !probe.errors.empty(); })) << c.answer;
        if (c.error != 0) {
            // A refused answer reports its code once and keeps no lines, although this one carries
            // some.
            EXPECT_EQ(probe.errors, std::vector<std::int16_t> { static_cast<std::int16_t>(c.error) }) << c.answer;
            EXPECT_TRUE(probe.getContractData().empty()) << c.answer;
            continue;
        }
        EXPECT_TRUE(probe.errors.empty()) << c.answer;
        // Copied in the container's own order, so the comparison covers the order of the lines as
        // well as their content.
        const std::vector<std::pair<std::int32_t, std::string>> got(
            probe.getContractData().begin(), probe.getContractData().end());
        EXPECT_EQ(got, c.lines) << c.answer;
    }
}

TEST_F(MenuPagesServerTest, ATextAskedWhileTheClientSendsReportsMinusOneAndTheFirstGoesOn)
{
    ContractProbe first;
    ContractProbe second;
    first.getRuleData();
    second.getTradingData();
    // Checked with no frame in between: the refusal comes from within the call itself. The count
    // at the end shows that the second request was never sent.
    EXPECT_EQ(second.errors, std::vector<std::int16_t> { -1 });
    ASSERT_TRUE(waitFor([&] { return first.finished > 0; }));
    EXPECT_TRUE(first.errors.empty());
    EXPECT_EQ(sent(ContractDataConnect::kTradingPath), 0u);
}

TEST_F(MenuPagesServerTest, AFailedTextLeavesOnlyThePictureAndTheBackKeyCloses)
{
    scriptAnswer(ContractDataConnect::kTradingPath, R"({"code": 30})");
    const std::size_t before = depth();
    engine::Director::getInstance()->pushScene(MenuTradingViewScene::scene());
    ASSERT_TRUE(waitFor([] { return sent(ContractDataConnect::kTradingPath) == 1; }));
    // A failed answer builds no frame, so there is nothing to wait for. The frames give the answer
    // time to arrive before the missing frame is taken as the result.
    step(30);
    MenuContractViewScene* view = popupLayer<MenuContractViewScene>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getFrame(), nullptr);
    backKey();
    step(3);
    EXPECT_EQ(depth(), before);
}

TEST_F(MenuPagesServerTest, TheWebPagesLoadTheirAddressesAndCloseOnTheirButton)
{
    // An id of 0 chooses the index page and another id the detail page with that id in its query.
    // The help page's detail address also carries direct=1.
    EXPECT_EQ(InfoScene::getUrl(0), WebViewBase::webviewUrl("info/index.php"));
    EXPECT_EQ(InfoScene::getUrl(12), WebViewBase::webviewUrl("info/detail.php?info_id=12"));
    EXPECT_EQ(MenuHelpScene::getUrl(0), WebViewBase::webviewUrl("menu/help/index.php"));
    EXPECT_EQ(MenuHelpScene::getUrl(7), WebViewBase::webviewUrl("menu/help/detail.php?id=7&direct=1"));
    EXPECT_TRUE(ExtLinkListScene::getUrl().ends_with("/webview/menu/ext_link/index.php"));

    const std::size_t before = depth();
    engine::Director::getInstance()->pushScene(InfoScene::scene(12));
    step(2);
    auto* page = childOf<InfoScene>(runningScene());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getWebView()->getCurrentURL(), InfoScene::getUrl(12));
    press(page->getCloseButton());
    step(2);
    EXPECT_EQ(depth(), before);
    engine::Director::getInstance()->pushScene(MenuHelpScene::scene(0));
    step(2);
    backKey();
    step(2);
    EXPECT_EQ(depth(), before) << "the back key closes the first page";
}

TEST_F(MenuPagesServerTest, TheLinksPopupHasSevenButtonsOnlyOutsideTheApplyingEnvironment)
{
    // The flag costs one button, RecommendedSites, and the popup is 45 lower for it: 380 against
    // 335.
    for (const auto& [flag, buttons, height] : { std::tuple { 0, 7u, 380.0f }, std::tuple { 1, 6u, 335.0f } }) {
        // Set before the popup is opened, because its buttons and height are settled by the time
        // it can be inspected.
        setDefines(flag);
        MenuExternalLinkScene* links = open<MenuExternalLinkScene>(MenuExternalLinkScene::scene());
        ASSERT_NE(links, nullptr);
        EXPECT_EQ(MenuExternalLinkScene::shownKinds().size(), buttons);
        EXPECT_FLOAT_EQ(links->getFrame()->getBase()->getContentSize().height, height);
        EXPECT_EQ(links->getFrame()->getBase()->getChildByTag(MenuExternalLinkScene::RecommendedSites) != nullptr,
            flag == 0);
        // Outside the branch on the flag: the popup has no Credit button in either environment.
        EXPECT_EQ(links->getFrame()->getBase()->getChildByTag(MenuExternalLinkScene::Credit), nullptr);
        engine::Director::getInstance()->popScene();
        step(2);
    }
}

TEST_F(MenuPagesServerTest, OutsideLinksOpenInTheBrowserAndTheTextsArePushed)
{
    MenuExternalLinkScene* links = open<MenuExternalLinkScene>(MenuExternalLinkScene::scene());
    ASSERT_NE(links, nullptr);
    engine::Node* base = links->getFrame()->getBase();
    press(base->getChildByTag(MenuExternalLinkScene::OfficialSite));
    press(base->getChildByTag(MenuExternalLinkScene::Twitter));
    press(base->getChildByTag(MenuExternalLinkScene::Contact));
    // The calls are recorded in the order of the presses, so the index tells which button made
    // each one.
    const auto calls = device::CallRecorder::getInstance()->callsTo("openURL");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(device::toString(calls[0].args), "(\"" + WebViewBase::siteUrl("sp/index.php") + "\")");
    EXPECT_EQ(device::toString(calls[1].args), "(\"https://127.0.0.1/official\")");
    EXPECT_EQ(device::toString(calls[2].args), "(\"" + WebViewBase::inquiryUrl(logintest::kKnownOwnId) + "\")");
    // The expected address above comes from the same function as the opened one, so its ending is
    // also checked against a written-out text.
    EXPECT_TRUE(WebViewBase::inquiryUrl(logintest::kKnownOwnId).ends_with("sp/inquiry.php?pass_own_id=1001"));

    // Unlike the three links before it, this button opens a page inside the game, so the test
    // waits for the pushed layer.
    press(base->getChildByTag(MenuExternalLinkScene::PrivacyPolicy));
    ASSERT_TRUE(waitFor([] { return popupLayer<MenuContractViewScene>() != nullptr; }));
    EXPECT_EQ(popupLayer<MenuContractViewScene>()->getKind(), MenuContractViewScene::Kind::PrivacyPolicy);
}

TEST(ExtLinkTest, RecordsComeHighestSortFirstAndUnreadableEntriesAreLeftOut)
{
    // Four entries of which three are records. An id sent as the text "2" is read as a number, and
    // missing members do not exclude an entry; only the one that is no map is left out.
    ExtLink::getInstance()->setExtLinkData(VariantMap {
        { "0", VariantMap { { "ext_link_Id", 1 }, { "sort_id", 5 }, { "name", "a" }, { "url", "https://a" } } },
        { "1", VariantMap { { "ext_link_Id", "2" }, { "sort_id", 9 }, { "name", "b" } } },
        { "2", "no map" },
        { "3", VariantMap { { "ext_link_Id", -4 }, { "sort_id", 70000 }, { "detail", 3 } } },
    });
    const std::vector<ExtLinkData>& list = ExtLink::getInstance()->getList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "b");
    EXPECT_EQ(list[0].ext_link_Id, 2);
    EXPECT_EQ(list[1].url, "https://a");
    // The sort value 70000 is out of range as well and reads 0, so this record comes last, after 9
    // and 5, and not first.
    EXPECT_EQ(list[2].ext_link_Id, 0) << "out of range reads 0";
    EXPECT_EQ(list[2].sort_id, 0);
    ExtLink::getInstance()->setExtLinkData(VariantMap {});
    EXPECT_TRUE(ExtLink::getInstance()->getList().empty());
    // The list is a singleton, so it is deleted here by hand; this test has no fixture to do it.
    ExtLink::delInstance();
}
