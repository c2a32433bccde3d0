// The investment pieces: the goal's gauge and its fills, the amount popup
// over the slider (its bound, its label and when yes is enabled), and the
// five layout popups with their back key and the confirmation's pattern.

#include "ui/KitTest.h"

#include "ui/InvestmentLayer.h"
#include "ui/PopupInvestment.h"
#include "ui/PopupInvestmentSelect.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlSlider.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::Vec2;

constexpr const char* kCoin = "Parts/General/StoneIconSmall.png";

class InvestmentTest : public kittest::KitTest {
protected:
    using Callback = PopupInvestment::Callback;

    // Returns the node with its own type, so a create call can be wrapped directly. The scene
    // holds the node until removeFromParent, after which the pointer must not be used.
    template <typename T> T* show(T* node)
    {
        node->setPosition(160, 284);
        scene->addChild(node);
        step();
        return node;
    }
    // A null button or a node that is no widget counts as not enabled.
    static bool enabled(Node* button)
    {
        auto* widget = dynamic_cast<engine::ui::Widget*>(button);
        return widget && widget->isEnabled();
    }
    static std::string textOf(const Node* base, std::initializer_list<int> tags)
    {
        const Node* node = base;
        for (int tag : tags)
            node = node ? node->getChildByTag(tag) : nullptr;
        auto* text = dynamic_cast<const engine::ui::Text*>(node);
        return text ? text->getString() : "<none>";
    }
    // The word is copied into the callback, so it may be a temporary. The sender is ignored; only
    // the fact and the order of the call count.
    Callback record(const std::string& what)
    {
        return [this, what](engine::Ref*) { log.push_back(what); };
    }
};

TEST_F(InvestmentTest, TheGaugeFillsToTheShareOfTheGoal)
{
    struct Case {
        std::uint32_t value;
        std::uint32_t maximum;
        float share;
    };
    // Besides a plain share, the cases cover a value above its goal, which stops at a full bar,
    // and a goal of 0, which has to give an empty bar instead of a division by zero.
    for (const Case& c : { Case { 30, 100, 0.3f }, Case { 150, 100, 1 }, Case { 0, 0, 0 }, Case { 0, 100, 0 } }) {
        SCOPED_TRACE(c.value);
        InvestmentLayer* gauge = InvestmentLayer::create(c.value, c.maximum, kCoin);
        ASSERT_NE(gauge, nullptr);
        // The track is 0.765 of the gauge's width: a gauge 300 wide would have a track of 229.5,
        // and 30 of 100 would fill 68.85 of it.
        const float width = gauge->getGauge()->getContentSize().width * 0.765f;
        EXPECT_FLOAT_EQ(gauge->getGrayBar()->getContentSize().width, width);
        EXPECT_EQ(gauge->getGrayBar()->getPosition(), Vec2(52, 16));
        // The fill is measured by its texture rectangle: the picture is cropped to the share, not
        // squeezed into it.
        EXPECT_NEAR(gauge->getFilledBar()->getTextureRect().size.width, width * c.share, 1e-3);
        EXPECT_EQ(gauge->getContentSize(), gauge->getGauge()->getContentSize());
    }
    InvestmentLayer* gauge = InvestmentLayer::create(30, 100, kCoin);
    // Only the value is passed, so the goal of 100 from creation still applies and 50 fills half.
    gauge->updateBar(50);
    EXPECT_NEAR(
        gauge->getFilledBar()->getTextureRect().size.width, gauge->getGrayBar()->getContentSize().width / 2, 1e-3);
    // The track still has a single child after the update; a new fill laid over the old one would
    // make two.
    EXPECT_EQ(gauge->getGrayBar()->getChildrenCount(), 1u);
}

TEST_F(InvestmentTest, TheTwoPartGaugeShowsBothContributionsWithinTheBar)
{
    struct Case {
        std::uint32_t a;
        std::uint32_t b;
        float first;
        float second;
    };
    // The first part is served first and the second gets what room is left: 80 and 50 of 100 draw
    // 0.8 and 0.2, while 120 takes the whole bar and leaves nothing for the 10.
    for (const Case& c : { Case { 30, 50, 0.3f, 0.5f }, Case { 80, 50, 0.8f, 0.2f }, Case { 120, 10, 1, 0 } }) {
        SCOPED_TRACE(c.a);
        InvestmentLayer* gauge = InvestmentLayer::create(c.a, c.b, 100, kCoin, kCoin, nullptr);
        const float width = gauge->getGrayBar()->getContentSize().width;
        EXPECT_NEAR(gauge->getFirstPartBar()->getTextureRect().size.width, width * c.first, 1e-3);
        EXPECT_NEAR(gauge->getFilledBar()->getPositionX(), width * c.first, 1e-3);
        // The second part's picture starts at the same offset as its position, so the two read as
        // one continuous bar. On a track 200 wide, 80 and 50 give position 160, origin 160 and
        // width 40.
        EXPECT_NEAR(gauge->getFilledBar()->getTextureRect().origin.x, width * c.first, 1e-3);
        EXPECT_NEAR(gauge->getFilledBar()->getTextureRect().size.width, width * c.second, 1e-3);
    }
}

TEST_F(InvestmentTest, TheButtonFormSitsOnAFrameAndAnswersItsTap)
{
    int taps = 0;
    InvestmentLayer* gauge = show(InvestmentLayer::create(10, 100, kCoin, kCoin, [&taps] { ++taps; }));
    const float gaugeHeight = gauge->getGauge()->getContentSize().height;
    // The frame sets the size here, 320 * 0.97 = 310.4 wide, and adds 12 to the gauge's height.
    EXPECT_NEAR(gauge->getContentSize().width, 320 * 0.97f, 1e-3);
    EXPECT_FLOAT_EQ(gauge->getContentSize().height, gaugeHeight + 12);
    tap(centreOf(gauge->getInvestmentButton()));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/ButtonSelect.ogg" }));

    // Both gauges are shown at the same spot, so the first has to go before the second one's
    // button is tapped.
    gauge->removeFromParent();
    InvestmentLayer* silent = show(InvestmentLayer::create(10, 100, kCoin, kCoin, nullptr));
    log.clear();
    tap(centreOf(silent->getInvestmentButton()));
    // Without a callback the button is silent as well: a tap leaves no sound entry.
    EXPECT_TRUE(log.empty());
}

TEST_F(InvestmentTest, TheAmountPopupIsBoundByTheOwnedAmountAndEnablesYesForAnAmount)
{
    std::vector<std::uint32_t> changes;
    PopupInvestmentSelect* popup = show(PopupInvestmentSelect::create(
        250, 1000, 0, 100, engine::Sprite::create(kCoin), kCoin,
        [&changes](std::uint32_t chosen) { changes.push_back(chosen); }, record("yes"), record("no")));
    ASSERT_NE(popup, nullptr);
    // The slider ends at the 250 owned although the next argument, 1000, would allow more.
    EXPECT_FLOAT_EQ(popup->getSlider()->getSlider()->getMaximumValue(), 250);
    EXPECT_FALSE(enabled(popup->getYesButton()));
    // The label shows the owned amount and, in brackets, what the choice takes from it; the owned
    // figure itself stays the same.
    EXPECT_EQ(popup->getAmountLabel()->getString(), "250  (-0)");

    tap(centreOf(popup->getSlider()->getPlusButton()));
    EXPECT_EQ(changes, std::vector<std::uint32_t> { 100 });
    EXPECT_TRUE(enabled(popup->getYesButton()));
    engine::Label* label = popup->getAmountLabel();
    ASSERT_EQ(label->getString(), "250  (-100)");
    const engine::Color3B yellow(255, 255, 0);
    // In "250  (-100)" the characters 6 to 9 are "-100", and only they are yellow; the brackets at
    // 5 and 10 are not. A character without a letter sprite, as a blank may be, is skipped.
    for (int i = 0; i < label->getStringLength(); ++i) {
        engine::LabelLetter* letter = label->getLetter(i);
        if (!letter)
            continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(letter->getColor() == yellow, i >= 6 && i <= 9);
    }
    // Each tap adds a step of 100, but the third has only 50 left before the end, so the callback
    // reports 250 and not 300.
    tap(centreOf(popup->getSlider()->getPlusButton()));
    tap(centreOf(popup->getSlider()->getPlusButton()));
    EXPECT_EQ(changes, (std::vector<std::uint32_t> { 100, 200, 250 }));
    // The slider works in fractions while the choice is a whole number: 37.9 is cut to 37, not
    // rounded to 38.
    popup->getSlider()->setBarValue(37.9f);
    EXPECT_EQ(popup->getChosen(), 37u);
    // Yes follows the amount in both directions: back at 0 it is disabled again.
    popup->getSlider()->setBarValue(0);
    EXPECT_FALSE(enabled(popup->getYesButton()));
}

TEST_F(InvestmentTest, TheInitialAmountCountsOnlyAsFarAsTheSliderReaches)
{
    struct Case {
        std::uint32_t owned;
        std::uint32_t initial;
        std::uint32_t chosen;
    };
    // An owned amount below one step still allows an amount.
    for (const Case& c : { Case { 250, 100, 100 }, Case { 50, 100, 50 }, Case { 0, 100, 0 } }) {
        SCOPED_TRACE(c.owned);
        PopupInvestmentSelect* popup = show(
            PopupInvestmentSelect::create(c.owned, 1000, c.initial, 100, nullptr, kCoin, nullptr, nullptr, nullptr));
        EXPECT_EQ(popup->getChosen(), c.chosen);
        EXPECT_EQ(enabled(popup->getYesButton()), c.chosen != 0);
        popup->removeFromParent();
    }
}

TEST_F(InvestmentTest, TheGaugeFormHasOnlyYesUnderTheGauge)
{
    InvestmentLayer* gauge = InvestmentLayer::create(10, 100, kCoin);
    PopupInvestmentSelect* popup = show(PopupInvestmentSelect::create(
        gauge, 7, 250, 1000, 100, 100, nullptr, kCoin, nullptr, record("yes"), record("ignored"), false));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPopup()->getContentSize(), engine::Size(300, 200));
    // A no callback is passed, but this form makes no button for it.
    EXPECT_EQ(popup->getPopup()->getNoButton(), nullptr);
    EXPECT_TRUE(enabled(popup->getYesButton()));
    // The gauge is centred in the 300-wide box with its top edge 10 below the box's top: a gauge
    // 40 high would sit at y = 200 - 20 - 10 = 170.
    EXPECT_EQ(gauge->getPosition(), Vec2(150, 200 - gauge->getContentSize().height / 2 - 10));
    EXPECT_FLOAT_EQ(popup->getSlider()->getSlider()->getContentSize().width, 82);
}

TEST_F(InvestmentTest, TheCheckPopupFillsItsLayoutAndItsBackKeyIsNo)
{
    PopupInvestment* popup = show(PopupInvestment::createPopupInvestmentCheck(
        100, "フレンドコイン", kCoin, 500, 400, 10, 110, record("yes"), record("no")));
    Node* base = popup->getBase();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(textOf(base, { 2 }), "100のフレンドコインを投資します。\nよろしいですか？");
    EXPECT_EQ(textOf(base, { 3 }), "【所持フレンドコイン】");
    // The amounts before and after are arguments, not sums made by the popup. The values here
    // agree with an investment of 100: 500 becomes 400 and 10 becomes 110.
    EXPECT_EQ(textOf(base, { 4, 6 }), "500");
    EXPECT_EQ(textOf(base, { 4, 8 }), "400");
    EXPECT_EQ(textOf(base, { 9, 11 }), "10");
    EXPECT_EQ(textOf(base, { 9, 13 }), "110");
    EXPECT_EQ(popup->getContentSize(), base->getContentSize());

    backKey();
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/ButtonNo.ogg", "no" }));
    log.clear();
    // Answering no through the back key leaves the popup working, so the same one can still take a
    // yes.
    tap(centreOf(popup->getInvestmentCheckButton()));
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/Sale.ogg", "yes" }));

    const std::vector<Node*> lifted = popup->getInvestmentCheckButtonOtherNode();
    // The list holds the nodes that go with the yes button without being it; this layout yields
    // one, already raised to the lifted order.
    ASSERT_EQ(lifted.size(), 1u);
    EXPECT_EQ(lifted[0]->getGlobalZOrder(), PopupInvestment::kLiftedZ);
}

TEST_F(InvestmentTest, TheConfirmationPatternIsNeverReadAsAFormat)
{
    support::TempDir dir("investment-layouts");
    // The path is joined to relative names without a separator, so it has to end in one.
    std::filesystem::create_directories(dir.path() + "Layouts/Popup");
    files()->setSearchPaths(kittest::packagePaths({ dir.path() }));
    struct Case {
        const char* pattern;
        const char* shown;
    };
    // The first %s becomes the name, the first %d the amount, and %% a single percent sign;
    // everything else stays as written. Read by printf, a second %s would fetch an argument nobody
    // passed and %n would write to memory.
    const Case cases[] = {
        { "%s: %d", "コイン: 100" },
        { "%s%s%n%x%d%d%%", "コイン%s%n%x100%d%" },
        { "100%", "100%" },
        { "%", "%" },
        { "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the popup loads it. The text with tag 2 sits inside the node with tag 1,
        // which is the popup's base.
        std::ofstream(dir.path() + "Layouts/Popup/TitlePopupInvestmentCheck.csb")
            << R"({"kind": "node", "size": [200, 100], "children": [{"kind": "node", "tag": 1, "size": [200, 100],)"
            << R"( "children": [{"kind": "text", "tag": 2, "text": ")" << c.pattern << R"("}]}]})";
        // Every round rewrites the same path; the cache is emptied so that an earlier pattern
        // cannot be served again.
        files()->purgeCachedEntries();
        PopupInvestment* popup
            = PopupInvestment::createPopupInvestmentCheck(100, "コイン", kCoin, 0, 0, 0, 0, nullptr, nullptr);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(textOf(popup->getBase(), { 2 }), c.shown);
    }
}

TEST_F(InvestmentTest, OddLayoutsGiveEmptyPopupsThatStillClose)
{
    support::TempDir dir("investment-odd-layouts");
    std::filesystem::create_directories(dir.path() + "Layouts/Popup");
    files()->setSearchPaths(kittest::packagePaths({ dir.path() }));
    std::string plainTags;
    // Builds plain nodes for the tags 2 to 16, with a comma before each but the first. Every tag
    // in that range is then found, but as neither a text nor a button.
    for (int tag = 2; tag <= 16; ++tag)
        plainTags += std::string(tag > 2 ? ", " : "") + R"({"kind": "node", "tag": )" + std::to_string(tag) + "}";
    // In order: text that does not parse, a root without a child of tag 1, a child of tag 1 whose
    // image does not exist, and a complete set of tags of the wrong kind.
    const std::string layouts[] = {
        "{",
        R"({"kind": "node", "size": [100, 100]})",
        R"({"kind": "node", "children": [{"kind": "sprite", "tag": 1, "image": "Nothing.png"}]})",
        R"({"kind": "node", "children": [{"kind": "node", "tag": 1, "size": [200, 100], "children": [)" + plainTags
            + "]}]}",
    };
    const char* names[] = { PopupInvestment::kCheckLayout, PopupInvestment::kEndLayout,
        PopupInvestment::kGetItemEndLayout, PopupInvestment::kGetItemResetEndLayout, PopupInvestment::kSelectLayout };
    for (const std::string& layout : layouts) {
        SCOPED_TRACE(layout);
        // All five layout files get the same odd content, so each maker below meets it whichever
        // file it loads.
        for (const char* name : names)
            std::ofstream(dir.path() + name) << layout;
        files()->purgeCachedEntries();
        const std::vector<Callback> four(4, record("amount"));
        // Wrapping the five factories as functions without arguments lets one loop put them
        // through the same checks. They capture by reference and are used up within this round.
        const std::vector<std::function<PopupInvestment*()>> makers {
            [&] {
                return PopupInvestment::createPopupInvestmentCheck(
                    1, "コイン", kCoin, 1, 2, 3, 4, record("yes"), record("no"));
            },
            [&] { return PopupInvestment::createPopupInvestmentEnd(kCoin, 1, 2, record("closed")); },
            [&] {
                return PopupInvestment::createPopupInvestmentGetItemEnd(
                    "x", engine::Sprite::create(kCoin), record("closed"));
            },
            [&] { return PopupInvestment::createPopupInvestmentGetItemResetEnd("x", nullptr, record("closed")); },
            [&] {
                return PopupInvestment::createPopupInvestmentSelect(
                    1, "枚", kCoin, 1, { 1, 2, 3, 4 }, four, record("closed"));
            },
        };
        for (const auto& make : makers) {
            PopupInvestment* popup = make();
            ASSERT_NE(popup, nullptr);
            EXPECT_TRUE(popup->getInvestmentCheckButtonOtherNode().empty());
            show(popup);
            log.clear();
            backKey();
            // No button to sound, but the popup still closes.
            ASSERT_EQ(log.size(), 1u);
            // The back key answers no on the check popup and closed on the other four; the single
            // entry also shows that it answers once.
            EXPECT_TRUE(log[0] == "no" || log[0] == "closed");
            // Taken out before the next round, so the next back key is answered by one popup only.
            popup->removeFromParent();
        }
    }
}

TEST_F(InvestmentTest, ResultAndRewardPopupsCloseWithTheReturnSound)
{
    PopupInvestment* end = show(PopupInvestment::createPopupInvestmentEnd(kCoin, 300, 200, record("closed")));
    EXPECT_EQ(textOf(end->getBase(), { 2, 4 }), "300");
    EXPECT_EQ(textOf(end->getBase(), { 2, 6 }), "200");
    backKey();
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/ButtonReturn.ogg", "closed" }));
    end->removeFromParent();

    // Both factories share one signature, so a list of their pointers runs the same checks on
    // each.
    for (auto* make :
        { &PopupInvestment::createPopupInvestmentGetItemEnd, &PopupInvestment::createPopupInvestmentGetItemResetEnd }) {
        engine::Sprite* reward = engine::Sprite::create(kCoin);
        PopupInvestment* popup = show(make("ごほうび", reward, record("closed")));
        EXPECT_EQ(textOf(popup->getBase(), { 2, 3 }), "ごほうび");
        Node* holder = popup->getBase()->getChildByTag(4);
        // The reward passed in becomes a child of the layout's holder and is centred there.
        ASSERT_EQ(reward->getParent(), holder);
        EXPECT_EQ(reward->getPosition(), Vec2(holder->getContentSize().width / 2, holder->getContentSize().height / 2));
        log.clear();
        tap(centreOf(popup->getBase()->getChildByTag(5)));
        EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/ButtonReturn.ogg", "closed" }));
        popup->removeFromParent();
    }
}

TEST_F(InvestmentTest, TheFourAmountChoiceShadesWhatIsNotOwned)
{
    const std::vector<Callback> four { record("50"), record("100"), record("200"), record("500") };
    PopupInvestment* popup = show(PopupInvestment::createPopupInvestmentSelect(
        150, "枚", kCoin, 150, { 50, 100, 200, 500 }, four, record("closed")));
    Node* base = popup->getBase();
    EXPECT_EQ(textOf(base, { 2, 4 }), "150");
    const char* titles[] = { "50枚", "100枚", "200枚", "500枚" };
    for (int i = 0; i < 4; ++i) {
        auto* button = dynamic_cast<engine::ui::Button*>(base->getChildByTag(5 + i));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTitleText(), titles[i]);
        // With 150 owned, 50 and 100 are affordable and 200 and 500 are not.
        EXPECT_EQ(button->isEnabled(), i < 2);
    }
    tap(centreOf(base->getChildByTag(6)));
    // The button for 200 is disabled, so this tap adds neither a sound nor an entry to the log.
    tap(centreOf(base->getChildByTag(7)));
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/ButtonSelect.ogg", "100" }));
    popup->removeFromParent();

    // With three amounts instead of four the popup is still made but not filled in: its texts keep
    // the layout's "0", and the back key calls nothing.
    PopupInvestment* unfilled = show(PopupInvestment::createPopupInvestmentSelect(
        150, "枚", kCoin, 150, { 50, 100, 200 }, { four[0], four[1], four[2] }, record("closed")));
    EXPECT_EQ(textOf(unfilled->getBase(), { 2, 4 }), "0");
    EXPECT_EQ(dynamic_cast<engine::ui::Button*>(unfilled->getBase()->getChildByTag(5))->getTitleText(), "0");
    log.clear();
    backKey();
    EXPECT_TRUE(log.empty());
}

} // namespace
