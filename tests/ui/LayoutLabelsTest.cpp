// The factory's digit numbers, difference labels, dotted line and the
// information views of confirmation popups, over the package's images.

#include "ui/KitTest.h"

#include "ui/Layout.h"
#include "ui/NamedColor.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Node;

// One digit cell of "Num/NumWhite.png" (200 x 26 pixels) is 10 x 13 points;
// its comma is 4 points wide.
constexpr float kCell = 10;

// One sprite as the tests compare it: its x in the parent, then the left edge and width of its
// texture rectangle in points. For a digit cell, rectX divided by 10 is the digit, so 70 is a 7. A
// comma also has rectX 0, like the digit 0, and is told apart by its width of 4 instead of 10.
struct Placed {
    float x;
    float rectX;
    float width;
    bool operator==(const Placed&) const = default;
};

// Looks at direct children only and skips those that aren't sprites. Sorting by x makes the result
// independent of the order in which the children were added.
std::vector<Placed> sprites(Node* node)
{
    std::vector<Placed> placed;
    for (Node* child : node->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
            placed.push_back({ sprite->getPositionX(), sprite->getTextureRect().origin.x, sprite->getTextureRect().size.width });
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; });
    return placed;
}

// Walks depth first, the node itself included, and appends to out without clearing it.
void collectLabels(Node* node, std::vector<engine::Label*>& out)
{
    if (auto* label = dynamic_cast<engine::Label*>(node))
        out.push_back(label);
    for (Node* child : node->getChildren())
        collectLabels(child, out);
}

// In reading order: top line first, left to right.
std::vector<std::string> texts(Node* node)
{
    std::vector<engine::Label*> labels;
    collectLabels(node, labels);
    // Labels whose heights differ by at most 3 points count as one line and are ordered by x, so
    // labels at y 100 and 98 share a line. World y grows upwards, hence the larger y comes first.
    std::stable_sort(labels.begin(), labels.end(), [](engine::Label* a, engine::Label* b) {
        const engine::Vec2 pa = Layout::getGlobalPos(a);
        const engine::Vec2 pb = Layout::getGlobalPos(b);
        if (std::fabs(pa.y - pb.y) > 3)
            return pa.y > pb.y;
        return pa.x < pb.x;
    });
    std::vector<std::string> found;
    for (engine::Label* label : labels)
        found.push_back(label->getString());
    return found;
}

// Returns the first label in visiting order whose text matches exactly, or null if there is none.
engine::Label* labelOf(Node* node, const std::string& text)
{
    std::vector<engine::Label*> labels;
    collectLabels(node, labels);
    for (engine::Label* label : labels)
        if (label->getString() == text)
            return label;
    return nullptr;
}

class LayoutLabelsTest : public kittest::KitTest {
protected:
    void TearDown() override
    {
        // The stone source is shared by all users of Layout, and the one set below would otherwise
        // still supply its numbers to later tests.
        Layout::setStoneSource(nullptr);
        KitTest::TearDown();
    }
};

TEST_F(LayoutLabelsTest, DigitNumbersLayTheirCellsFromTheRight)
{
    using Flg = Layout::MinusFlg;
    struct Case {
        std::int64_t value;
        float overlap;
        Flg flg;
        bool comma;
        float width;
        std::vector<Placed> placed;
    };
    // The width is the number of digits times the cell width less the overlap, plus 4 for each
    // comma: 1234 with overlap 0.2 gives 4 * 8 = 32, and 1234567 with commas gives 7 * 10 + 2 * 4
    // = 78. A negative value is drawn as a lone 0, and 999 gets no comma even when commas are on.
    const std::vector<Case> cases {
        { 0, 0, Flg::Right, false, 10, { { 0, 0, kCell } } },
        { -5, 0, Flg::Right, false, 10, { { 0, 0, kCell } } },
        // 0.8 cells apart, the whole a tenth of a cell to the left.
        { 1234, 0.2f, Flg::Centre, false, 32, { { -1, 10, kCell }, { 7, 20, kCell }, { 15, 30, kCell }, { 23, 40, kCell } } },
        { 1234, 0.2f, Flg::Right, false, 32, { { 0, 10, kCell }, { 8, 20, kCell }, { 16, 30, kCell }, { 24, 40, kCell } } },
        { 999, 0, Flg::Right, true, 30, { { 0, 90, kCell }, { 10, 90, kCell }, { 20, 90, kCell } } },
        // Commas after the first and the fourth digit.
        { 1234567, 0, Flg::Right, true, 78,
            { { 0, 10, kCell }, { 10, 0, 4 }, { 14, 20, kCell }, { 24, 30, kCell }, { 34, 40, kCell }, { 44, 0, 4 },
                { 48, 50, kCell }, { 58, 60, kCell }, { 68, 70, kCell } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + (c.comma ? " with commas" : ""));
        Node* number = Layout::makeWhiteNavyNum(c.value, c.comma, c.overlap, c.flg);
        ASSERT_NE(number, nullptr);
        EXPECT_FLOAT_EQ(number->getContentSize().width, c.width);
        EXPECT_FLOAT_EQ(number->getContentSize().height, 13);
        const std::vector<Placed> placed = sprites(number);
        // Asserted rather than expected, because the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(placed.size(), c.placed.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_NEAR(placed[i].x, c.placed[i].x, 1e-4) << i;
            EXPECT_FLOAT_EQ(placed[i].rectX, c.placed[i].rectX) << i;
            EXPECT_FLOAT_EQ(placed[i].width, c.placed[i].width) << i;
        }
    }
}

TEST_F(LayoutLabelsTest, ADigitSetNeedsItsFormatAndADigitFile)
{
    // A format without a place for the digit is refused with null.
    EXPECT_EQ(Layout::makeNumLayerSplitFile("Num/NoDigit.png", 12, 0, Layout::MinusFlg::Right), nullptr);
    // This format has its %d but is 126 characters long, and is refused as well.
    EXPECT_EQ(Layout::makeNumLayerSplitFile(std::string(120, 'a') + "%d.png", 12, 0, Layout::MinusFlg::Right), nullptr);
    // A well-formed name whose digit files don't exist gives a node without children, not null.
    Node* missing = Layout::makeNumLayerSplitFile("Num/Missing%d.png", 12, 0, Layout::MinusFlg::Right);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->getChildren().empty());
}

TEST_F(LayoutLabelsTest, DifferencesCarryTheirSignAndColour)
{
    struct Case {
        std::int32_t a, b;
        bool inverted;
        const char* text;
        engine::Color4B color;
    };
    // The text is a - b with its sign, and inverted swaps the two colours but leaves the text
    // alone. The last row gives -2147483649, which is one below the 32-bit range, so the
    // difference has to be formed in a wider type.
    const std::vector<Case> cases {
        { 10, 7, false, "+3", NamedColor::SKYBLUE_4B },
        { 7, 10, false, "-3", NamedColor::MAGENTA_4B },
        { 10, 7, true, "+3", NamedColor::MAGENTA_4B },
        { 7, 10, true, "-3", NamedColor::SKYBLUE_4B },
        { 5, 5, false, "0", NamedColor::WHITE_4B },
        { INT32_MIN, 1, false, "-2147483649", NamedColor::MAGENTA_4B },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Label* label = Layout::makeComparisonNumber(c.a, c.b, 12, c.inverted);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->getTextColor(), c.color);
    }
}

TEST_F(LayoutLabelsTest, TheDottedLineCutsItsLastTile)
{
    // A tile of "Parts/General/DottedLineBrown.png" is 6 x 2 points.
    struct Case {
        float width;
        std::vector<Placed> placed;
    };
    // The x of a tile is its centre. A width of 15 takes two whole tiles centred at 3 and 9, then
    // 3 points of a third, centred at 12 + 1.5 = 13.5. An exact multiple such as 12 gets no empty
    // tile at the end.
    const std::vector<Case> cases {
        { 4, { { 2, 0, 4 } } },
        { 15, { { 3, 0, 6 }, { 9, 0, 6 }, { 13.5f, 0, 3 } } },
        { 12, { { 3, 0, 6 }, { 9, 0, 6 } } },
        { 0, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Node* line = Layout::makeBrownDashedLine(c.width);
        EXPECT_EQ(line->getContentSize(), engine::Size(c.width, 2));
        std::vector<Placed> placed;
        // The tiles hang under the line's first child, not under the line itself. A line of width
        // 0 has no such child, and front() on an empty list would be undefined.
        if (!line->getChildren().empty())
            placed = sprites(line->getChildren().front());
        EXPECT_EQ(placed, c.placed);
    }
}

TEST_F(LayoutLabelsTest, BeforeAndAfterRowsAndStoneSpending)
{
    Node* same = Layout::createAdjustmentView(100, 100, "");
    EXPECT_EQ(same->getContentSize(), engine::Size(250, 30));
    ASSERT_NE(labelOf(same, "→"), nullptr);
    std::vector<engine::Label*> values;
    collectLabels(same, values);
    // Covers every label of the row, the arrow included: an unchanged value is highlighted
    // nowhere.
    for (engine::Label* label : values)
        EXPECT_EQ(label->getTextColor(), NamedColor::WHITE_4B) << label->getString();
    Node* lower = Layout::createAdjustmentView(100, 80, "Parts/General/StoneIconSmall.png");
    ASSERT_NE(labelOf(lower, "80"), nullptr);
    // A changed value is marked on the after side alone; the before value stays white.
    EXPECT_EQ(labelOf(lower, "80")->getTextColor(), NamedColor::YELLOW_4B);
    EXPECT_EQ(labelOf(lower, "100")->getTextColor(), NamedColor::WHITE_4B);
    // The before value stands left of the after value.
    EXPECT_LT(Layout::getGlobalPos(labelOf(lower, "100")).x, Layout::getGlobalPos(labelOf(lower, "80")).x);

    struct Case {
        bool freeFirst;
        std::vector<std::string> shown;
    };
    // There are 30 free and 50 paid stones and 40 are spent. Free first takes all 30 free ones and
    // 10 paid, leaving 40 and 0; otherwise all 40 come from the paid ones, leaving 10 and 30.
    for (const Case& c : { Case { true, { "【有償分】", "50", "→", "40", "【無償分】", "30", "→", "0" } },
             Case { false, { "【有償分】", "50", "→", "10", "【無償分】", "30", "→", "30" } } }) {
        SCOPED_TRACE(c.freeFirst);
        std::vector<std::string> shown = texts(Layout::createAdjustmentPointView(30, 50, 40, c.freeFirst));
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(LayoutLabelsTest, TheCurrentAvatarsStonesComeFromItsSource)
{
    // Without a source both counts read 0.
    EXPECT_EQ(texts(Layout::createNowPointView()), (std::vector<std::string> { "有償分：", "0", "無償分：", "0" }));
    // The first number is the total and the second the paid part, so the free stones shown are 120
    // - 20 = 100.
    Layout::setStoneSource([] { return Layout::StonePoints { 120, 20 }; });
    EXPECT_EQ(texts(Layout::createNowPointView()), (std::vector<std::string> { "有償分：", "20", "無償分：", "100" }));
    // This form takes its holdings from the source: of 110 spent, 100 are free and the other 10
    // reduce the paid stones from 20 to 10.
    const std::vector<std::string> spending = texts(Layout::createAdjustmentPointView(110, true));
    EXPECT_EQ(spending, (std::vector<std::string> { "【有償分】", "20", "→", "10", "【無償分】", "100", "→", "0" }));
}

TEST_F(LayoutLabelsTest, CautionBoxesStackTheirLabels)
{
    // With no labels to stack there is no box, just null.
    EXPECT_EQ(Layout::createStoneWarninngBase({}), nullptr);

    Node* buy = Layout::createStoneWarningBuy();
    ASSERT_NE(buy, nullptr);
    std::vector<engine::Label*> labels;
    collectLabels(buy, labels);
    ASSERT_EQ(labels.size(), 2u);
    float heights = 0;
    for (engine::Label* label : labels)
        heights += label->getContentSize().height;
    EXPECT_FLOAT_EQ(buy->getContentSize().width, 240);
    // The box is as tall as its two labels together plus fixed gaps, so it follows the height of
    // the wrapped text.
    EXPECT_NEAR(buy->getContentSize().height, heights + 4 + 22.8f + 2, 1e-3);
    engine::Label* head = labelOf(buy, "【注意】");
    // The order in which the two labels are visited isn't relied on: whichever isn't the heading
    // is the body.
    engine::Label* lines = labels[0] == head ? labels[1] : labels[0];
    EXPECT_FLOAT_EQ(lines->getPositionY(), 12);
    EXPECT_FLOAT_EQ(head->getPositionY(), 12 + lines->getContentSize().height + 2 + 2);
    // Letters 15 to 18 are the yellow run. Checking 13, 14 and 19 as well catches a run that has
    // shifted or grown when the wording changes.
    for (int letter = 13; letter <= 19; ++letter) {
        const bool bonus = letter >= 15 && letter <= 18;
        ASSERT_NE(lines->getLetter(letter), nullptr) << letter << " " << lines->getString();
        EXPECT_EQ(lines->getLetter(letter)->getColor(), bonus ? NamedColor::YELLOW : NamedColor::WHITE) << letter;
    }

    for (bool newAvatar : { false, true }) {
        SCOPED_TRACE(newAvatar);
        const std::vector<std::string> shown = texts(Layout::createStoneWarningAvatarChange(newAvatar));
        ASSERT_EQ(shown.size(), 3u);
        // The help line may be at either end of the reading order, but not in the middle.
        EXPECT_EQ(shown[2] == "※詳細はヘルプをご覧ください" || shown[0] == "※詳細はヘルプをご覧ください", true);
        const bool mentionsLogin = std::any_of(shown.begin(), shown.end(),
            [](const std::string& text) { return text.find("ログインを行います") != std::string::npos; });
        // The sentence about logging in belongs to the new-avatar form alone.
        EXPECT_EQ(mentionsLogin, newAvatar);
    }
}

} // namespace
