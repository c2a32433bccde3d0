// Labels at content scale 2 over the pinned IPA Gothic: a half-width letter
// is half an em, a full-width one an em, so a 12-point label lays its text
// out with the font at 24 pixels (12 pixels = 6 points per half-width
// letter, 24 pixels = 12 points per full-width one).

#include "DrawablesTest.h"

#include "engine/Label.h"

using namespace engine;
using drawtest::DrawablesTest;
using drawtest::kGameFont;
using drawtest::kGothic;

namespace {

class LabelTest : public DrawablesTest {
protected:
    static float fontLineHeight(float pixels) { return Font::get(kGameFont, pixels)->getLineHeight(); }
};

TEST_F(LabelTest, OneLineMeasuresWithRealMetrics)
{
    Label* label = Label::createWithTTF("Hello", kGameFont, 12);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontFilePathUsed(), kGothic); // the game's font is not here
    // Its line is the game's face's, twice the pinned font's.
    EXPECT_EQ(label->getLineHeight(), 2 * fontLineHeight(24));
    EXPECT_EQ(label->getLineHeight(), 48.0f);
    EXPECT_EQ(label->getContentSize(), Size(30, 12));
    EXPECT_EQ(label->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(label->getStringLength(), 5);
    EXPECT_EQ(label->getStringNumLines(), 1);
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_EQ(label->getTTFConfig().fontSize, 12.0f);
    EXPECT_EQ(label->getRenderingFontSize(), 12.0f);
    EXPECT_EQ(line(label),
        "Label pos=(0,0) size=30x12 anchor=(0.5,0.5) cascadeOpacity=true cascadeColor=true text=\"Hello\" "
        "font=\"FOT-RodinPro-B.otf\" fontSize=12 lines=1");

    // The same at content scale 1: the font at 12 pixels, the same points.
    director()->setContentScaleFactor(1);
    label->setString("Hello!");
    EXPECT_EQ(label->getContentSize(), Size(36, 12));
    EXPECT_EQ(label->getLineHeight(), 24.0f);
    director()->setContentScaleFactor(2);

    // Japanese at full width; fractional sizes.
    label->setString("日本語");
    EXPECT_EQ(label->getContentSize(), Size(36, 12));
    Label* small = Label::createWithTTF("abc", kGameFont, 8.5f);
    EXPECT_EQ(small->getContentSize().width, 12.75f);
    EXPECT_EQ(small->getLineHeight(), 2 * fontLineHeight(17));

    // Empty text has no size.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    EXPECT_EQ(label->getStringNumLines(), 0);
}

// The game takes a half or three fifths of a text's reported line for its
// lines: over the pinned font those lines must still keep their letters apart,
// as over the game's own face. A label that sets no line keeps the pinned font's.
TEST_F(LabelTest, ALineTakenFromTheReportedOneKeepsTheLinesApart)
{
    struct Case {
        const char* font;
        float share;
        float lineHeight; // points between the two lines' baselines
    };
    const Case cases[] = {
        { kGameFont, 0.5f, 12 },
        { kGameFont, 0.6f, 14.4f },
        { kGothic, 1.0f, 12 }, // the pinned font asked by its own name reports its own line
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithTTF("データ\n引継ぎ", c.font, 12);
        label->setLineHeight(label->getLineHeight() * c.share);
        EXPECT_FLOAT_EQ(label->getTextLayout().lines[0].baselineY - label->getTextLayout().lines[1].baselineY,
            c.lineHeight)
            << c.font << " " << c.share;
    }
    Label* plain = Label::createWithTTF("ab\ncde", kGameFont, 12);
    EXPECT_EQ(plain->getContentSize(), Size(18, 24));
}

TEST_F(LabelTest, LineBreaksDimensionsAndWrapping)
{
    Label* label = Label::createWithTTF("ab\ncde", kGameFont, 12);
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_EQ(label->getContentSize(), Size(18, 24));
    EXPECT_EQ(label->getStringLength(), 6);

    // Dimensions wrap Japanese between characters.
    Label* wrapped = Label::createWithTTF("あいうえおかきく", kGameFont, 12, Size(60, 0));
    EXPECT_EQ(wrapped->getStringNumLines(), 2);
    EXPECT_EQ(wrapped->getContentSize(), Size(60, 24));
    EXPECT_EQ(wrapped->getTextLayout().lines[1].first, 5u);
    // A full box keeps its size.
    wrapped->setDimensions(60, 100);
    EXPECT_EQ(wrapped->getContentSize(), Size(60, 100));
    // Wrapping switched off: one line wider than the box.
    wrapped->enableWrap(false);
    EXPECT_EQ(wrapped->getStringNumLines(), 1);
    EXPECT_EQ(wrapped->getTextLayout().lines[0].width, 96.0f);

    // A maximum line width lets the height grow.
    Label* grown = Label::createWithTTF(TTFConfig(kGameFont, 12), "Hello world again", TextHAlignment::Left, 70);
    EXPECT_EQ(grown->getStringNumLines(), 2);
    EXPECT_EQ(grown->getContentSize(), Size(66, 24));

    // Latin without spaces wraps only when asked to.
    Label* code = Label::createWithTTF("ABCDEFGHIJ KLMNOP", kGameFont, 12, Size(48, 0));
    // "ABCDEFGHIJ" is cut ("ABCDEFGH", "IJ "); "KLMNOP" does not fit after "IJ ".
    EXPECT_EQ(code->getStringNumLines(), 3);
    code->setLineBreakWithoutSpace(true);
    EXPECT_TRUE(code->isLineBreakWithoutSpace());
    EXPECT_EQ(code->getTextLayout().lines[0].end, 8u);
}

TEST_F(LabelTest, LineHeightInFontPixels)
{
    Label* label = Label::createWithTTF("a\nb\nc", kGameFont, 12);
    float normal = label->getLineHeight();
    EXPECT_EQ(label->getContentSize().height, 36.0f);
    // "font size × content scale + 2": 26 pixels = 13 points a line.
    label->setLineHeight(12 * 2 + 2);
    EXPECT_EQ(label->getLineHeight(), 26.0f);
    EXPECT_EQ(label->getContentSize().height, 39.0f);
    // 0.6 of the default.
    label->setLineHeight(normal * 0.6f);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 3 * normal * 0.6f / 2);
    EXPECT_EQ(label->getDefaultLineHeight(), normal);
    // Back to the default.
    label->setLineHeight(0);
    EXPECT_EQ(label->getLineHeight(), normal);
    // A screen that divides it again on every reload keeps shrinking it.
    label->setLineHeight(label->getLineHeight() / 1.5f);
    label->setLineHeight(label->getLineHeight() / 1.5f);
    EXPECT_FLOAT_EQ(label->getLineHeight(), normal / 2.25f);
}

TEST_F(LabelTest, AlignmentWithinTheBox)
{
    Label* label = Label::createWithTTF("abc", kGameFont, 12, Size(100, 50), TextHAlignment::Center,
        TextVAlignment::Center);
    const TextLayout& layout = label->getTextLayout();
    EXPECT_EQ(layout.lines[0].x, (100 - 18) / 2.0f);
    // The line (12 points) centred in 50: its top 19 below the box's top.
    float lineTop = 50 - 19;
    float ascender = Font::get(kGameFont, 24)->getAscender() / 2;
    float band = (Font::get(kGameFont, 24)->getAscender() - Font::get(kGameFont, 24)->getDescender()) / 2;
    EXPECT_FLOAT_EQ(layout.lines[0].baselineY, lineTop - (12 - band) / 2 - ascender);
    label->setAlignment(TextHAlignment::Right, TextVAlignment::Bottom);
    EXPECT_EQ(label->getTextLayout().lines[0].x, 82.0f);
    label->setHorizontalAlignment(TextHAlignment::Left);
    EXPECT_EQ(label->getTextLayout().lines[0].x, 0.0f);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::Bottom);
    EXPECT_NE(line(label).find("vAlign=\"bottom\""), std::string::npos);
}

TEST_F(LabelTest, ColoursOutlineAndShadow)
{
    Label* label = Label::createWithTTF("abc", kGameFont, 12);
    EXPECT_EQ(label->getTextColor(), Color4B::WHITE);
    label->setTextColor(Color4B(255, 93, 199, 255));
    label->setColor(Color3B::GRAY);
    EXPECT_EQ(label->getTextColor(), Color4B(255, 93, 199, 255));
    EXPECT_EQ(label->getColor(), Color3B::GRAY);

    label->enableOutline(Color4B(59, 0, 39, 255), 1);
    EXPECT_TRUE(label->isOutlineEnabled());
    EXPECT_EQ(label->getOutlineSize(), 1.0f);
    EXPECT_EQ(label->getEffectColor(), Color4B(59, 0, 39, 255));
    EXPECT_EQ(label->getContentSize(), Size(20, 14)); // one point around
    EXPECT_EQ(label->getTextLayout().letters[0].penX, 1.0f);
    label->enableOutline(Color4B::BLACK, 3);
    EXPECT_EQ(label->getContentSize(), Size(24, 18));
    std::string dumped = line(label);
    EXPECT_NE(dumped.find("textColor=(255,93,199,255) outline=3 outlineColor=(0,0,0,255)"), std::string::npos)
        << dumped;

    label->disableEffect(LabelEffect::Outline);
    EXPECT_FALSE(label->isOutlineEnabled());
    EXPECT_EQ(label->getOutlineSize(), 0.0f);
    EXPECT_EQ(label->getContentSize(), Size(18, 12));

    label->enableShadow(Color4B::BLACK, Size(1, -1));
    EXPECT_TRUE(label->isShadowEnabled());
    EXPECT_EQ(label->getShadowOffset(), Size(1, -1));
    EXPECT_EQ(label->getContentSize(), Size(18, 12)); // a shadow does not grow the label
    label->disableEffect();
    EXPECT_FALSE(label->isShadowEnabled());

    // An outline through the config.
    Label* configured = Label::createWithTTF(TTFConfig(kGameFont, 12, 1), "abc");
    EXPECT_TRUE(configured->isOutlineEnabled());
    EXPECT_EQ(configured->getContentSize(), Size(20, 14));
    // A copy of the config at another size.
    TTFConfig bigger = configured->getTTFConfig();
    bigger.fontSize = 24;
    configured->setTTFConfig(bigger);
    EXPECT_EQ(configured->getContentSize(), Size(38, 26));
}

TEST_F(LabelTest, LettersAreSpriteLikeChildren)
{
    Label* label = Label::createWithTTF("あ い\n\bう", kGameFont, 12);
    ASSERT_EQ(label->getStringLength(), 6);
    LabelLetter* first = label->getLetter(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getCharacter(), U'あ');
    EXPECT_EQ(label->getLetter(0), first);
    EXPECT_EQ(label->getLetter(1), nullptr); // a space shows nothing
    EXPECT_EQ(label->getLetter(3), nullptr); // nor "\n"
    EXPECT_EQ(label->getLetter(4), nullptr); // nor U+0008
    EXPECT_NE(label->getLetter(5), nullptr);
    EXPECT_EQ(label->getLetter(6), nullptr);
    EXPECT_EQ(label->getLetter(-1), nullptr);
    EXPECT_EQ(label->getChildrenCount(), 2u);
    EXPECT_EQ(first->getParent(), label);

    // Centred on its glyph box, the box's size.
    const LetterLayout& layout = label->getTextLayout().letters[0];
    EXPECT_FLOAT_EQ(first->getPositionX(), layout.boxX + layout.boxWidth / 2);
    EXPECT_FLOAT_EQ(first->getPositionY(), layout.boxY + layout.boxHeight / 2);
    EXPECT_FLOAT_EQ(first->getContentSize().width, layout.boxWidth);
    EXPECT_GT(first->getContentSize().width, 8.0f);

    // Colour, opacity and visibility per letter; the label's opacity
    // cascades.
    first->setColor(Color3B::YELLOW);
    label->getLetter(5)->setVisible(false);
    label->setOpacity(128);
    EXPECT_EQ(first->getDisplayedOpacity(), 128);
    std::string dump = label->dump();
    EXPECT_NE(dump.find("color=(255,255,0)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("index=0 char=\"あ\""), std::string::npos) << dump;
    std::string fifth = dump.substr(dump.find("Letter", dump.find("index=0")));
    EXPECT_NE(fifth.find("visible=false"), std::string::npos) << dump;
    EXPECT_NE(fifth.find("index=5 char=\"う\""), std::string::npos) << dump;

    // A new layout moves letters; a new text drops them.
    label->setDimensions(200, 0);
    label->setAlignment(TextHAlignment::Right);
    EXPECT_FLOAT_EQ(first->getPositionX(),
        label->getTextLayout().letters[0].boxX + label->getTextLayout().letters[0].boxWidth / 2);
    label->setString("かきくけこさしすせそたちつてとなにぬねの");
    EXPECT_EQ(label->getChildrenCount(), 0u);
    // Letters 15 to 18 coloured.
    for (int i = 15; i <= 18; ++i)
        label->getLetter(i)->setColor(Color3B::YELLOW);
    EXPECT_EQ(label->getChildrenCount(), 4u);
}

TEST_F(LabelTest, SystemFontShrinkAndResize)
{
    Label* system = Label::createWithSystemFont("abc", "Arial", 20);
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->isSystemFont());
    EXPECT_EQ(system->getSystemFontSize(), 20.0f);
    EXPECT_EQ(system->getSystemFontName(), "Arial");
    EXPECT_EQ(system->getFontFilePathUsed(), kGothic);
    EXPECT_EQ(system->getContentSize(), Size(30, 20));
    system->setSystemFontSize(10);
    EXPECT_EQ(system->getContentSize(), Size(15, 10));

    // Shrink to fit: 20 letters in 60 points on one line needs 6 points.
    Label* shrink = Label::createWithTTF("abcdefghijklmnopqrst", kGameFont, 12, Size(60, 12));
    shrink->enableWrap(false);
    shrink->setOverflow(LabelOverflow::Shrink);
    EXPECT_EQ(shrink->getRenderingFontSize(), 6.0f);
    EXPECT_EQ(shrink->getTTFConfig().fontSize, 12.0f);
    EXPECT_EQ(shrink->getContentSize(), Size(60, 12));
    EXPECT_EQ(shrink->getTextLayout().lines[0].width, 60.0f);
    EXPECT_NE(line(shrink).find("renderFontSize=6"), std::string::npos);
    // Text that fits keeps its size.
    shrink->setString("abc");
    EXPECT_EQ(shrink->getRenderingFontSize(), 12.0f);

    // Resize height: the width stays, the height follows the lines.
    Label* resize = Label::createWithTTF("あいうえおかきくけこ", kGameFont, 12, Size(60, 5));
    resize->setOverflow(LabelOverflow::ResizeHeight);
    EXPECT_EQ(resize->getContentSize(), Size(60, 24));
}

TEST_F(LabelTest, MetricsRepeat)
{
    const char* text = "ルモストーン購入時に入手するおまけ分は\n無償入手分となります。Extra 2.5";
    auto measure = [&] {
        Label* label = Label::createWithTTF(text, kGameFont, 9, Size(220, 0));
        label->setAdditionalKerning(2.5f);
        label->setLineHeight(9 * 2 + 2);
        return label->getContentSize();
    };
    Size first = measure();
    Font::purgeCache();
    EXPECT_EQ(measure(), first);
    EXPECT_EQ(first.width, 220.0f);
    EXPECT_EQ(first.height, 2 * 10.0f); // two lines of 20 pixels, 10 points each
}

} // namespace
