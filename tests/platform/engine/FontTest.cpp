// Font metrics, UTF-8 decoding and text layout. The font is pinned to IPA
// Gothic (a fixed-pitch face: half-width letters are half an em, full-width
// ones one em), so every number below repeats on any machine with the
// package installed.

#include "engine/Font.h"
#include "engine/TextLayout.h"
#include "engine/Utf8.h"

#include "engine/FileUtils.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

using namespace engine;
using settings::Setting;
using settings::Settings;

namespace {

constexpr const char* kGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr const char* kProportional = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
// The game's own font: a downloaded resource that is not here.
constexpr const char* kGameFont = "FOT-RodinPro-B.otf";

class FontTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_oldFont = Settings::get(Setting::FontFile);
        m_oldRoot = Settings::get(Setting::ResourceRoot);
        ASSERT_TRUE(Settings::set(Setting::FontFile, kGothic));
        ASSERT_TRUE(Settings::set(Setting::ResourceRoot, m_root.path()));
        FileUtils::getInstance()->setSearchPaths({ "Fonts" });
        std::filesystem::create_directories(m_root.path() + "Fonts");
    }
    void TearDown() override
    {
        FileUtils::getInstance()->setSearchPaths({});
        Settings::set(Setting::FontFile, m_oldFont);
        Settings::set(Setting::ResourceRoot, m_oldRoot);
        Font::purgeCache();
    }
    const std::string& root() const { return m_root.path(); }

    std::shared_ptr<Font> font(float size = 20) const
    {
        auto f = Font::get(kGameFont, size);
        EXPECT_TRUE(f);
        return f;
    }

private:
    support::TempDir m_root { "fonts" };
    std::string m_oldFont;
    std::string m_oldRoot;
};

// --- UTF-8 ---

TEST(Utf8Test, DecodesWellFormedText)
{
    EXPECT_EQ(utf8ToUtf32(""), U"");
    EXPECT_EQ(utf8ToUtf32("abc"), U"abc");
    EXPECT_EQ(utf8ToUtf32("\xc3\xa9"), U"\u00e9");
    EXPECT_EQ(utf8ToUtf32("あいう"), U"あいう");
    EXPECT_EQ(utf8ToUtf32("\xf0\x9f\x98\x80"), U"\U0001F600");
    EXPECT_EQ(utf8ToUtf32("\xef\xbf\xbf"), U"\uffff");
    EXPECT_EQ(utf8ToUtf32("\xf4\x8f\xbf\xbf"), U"\U0010FFFF");
    EXPECT_EQ(utf8ToUtf32(std::string_view("a\0b", 3)), std::u32string(U"a\0b", 3));
    EXPECT_EQ(utf8Length("日本語 text"), 8u);
    EXPECT_EQ(utf32ToUtf8(U"日本語 text\U0001F600"), "日本語 text\xf0\x9f\x98\x80");
}

TEST(Utf8Test, IllFormedBytesBecomeReplacementCharacters)
{
    const std::u32string R(1, kReplacementCharacter);
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        { "stray continuation", "a\x80z", U"a" + R + U"z" },
        { "two stray continuations", "\x80\xbf", R + R },
        { "invalid byte", "a\xffz", U"a" + R + U"z" },
        { "C0 lead (overlong)", "\xc0\xaf", R + R },
        { "C1 lead (overlong)", "\xc1\xbf", R + R },
        { "E0 overlong", "\xe0\x80\xaf", R + R + R },
        { "F0 overlong", "\xf0\x80\x80\xaf", R + R + R + R },
        { "surrogate", "\xed\xa0\x80", R + R + R },
        { "above U+10FFFF", "\xf4\x90\x80\x80", R + R + R + R },
        { "F5 lead", "\xf5\x80\x80\x80", R + R + R + R },
        { "cut 3-byte at end", "\xe3\x81", R },
        { "cut 3-byte before ASCII", "\xe3\x81z", R + U"z" },
        { "cut 4-byte", "\xf0\x9f\x98", R },
        { "cut 2-byte then valid", "\xc3\xe3\x81\x82", R + U"あ" },
        { "lead alone", "\xe3", R },
        { "valid after invalid", "\xfe\xe6\x97\xa5", R + U"日" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8ToUtf32(c.bytes), c.expected) << c.what;
        EXPECT_EQ(utf8Length(c.bytes), c.expected.size()) << c.what;
    }
    // Encoding refuses what UTF-8 cannot hold.
    EXPECT_EQ(utf32ToUtf8(std::u32string(1, char32_t(0xd800))), "\xef\xbf\xbd");
    EXPECT_EQ(utf32ToUtf8(std::u32string(1, char32_t(0x110000))), "\xef\xbf\xbd");
    // Every byte string decodes to something that re-encodes and decodes the same.
    for (int b = 0; b < 256; ++b) {
        std::string bytes = { 'x', char(b), char(b ^ 0x40), '\xe3' };
        std::u32string decoded = utf8ToUtf32(bytes);
        EXPECT_EQ(utf8ToUtf32(utf32ToUtf8(decoded)), decoded);
    }
}

// --- Fonts ---

TEST_F(FontTest, AMissingFontFallsBackToTheSetting)
{
    auto f = font();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getPath(), kGothic);
    EXPECT_EQ(f->getFamilyName(), "IPAGothic");
    EXPECT_EQ(Font::resolvePath(kGameFont), kGothic);
    EXPECT_EQ(Font::resolvePath(""), kGothic);
    // A file that is there but is no font falls back too.
    std::ofstream(root() + "Fonts/" + kGameFont) << "not a font";
    EXPECT_EQ(Font::resolvePath(kGameFont), kGothic);
    // With neither, there is no font.
    ASSERT_TRUE(Settings::set(Setting::FontFile, root() + "Fonts/" + kGameFont));
    EXPECT_EQ(Font::get(kGameFont, 20), nullptr);
    EXPECT_EQ(Font::resolvePath(kGameFont), "");
}

// Every label asks for its font: the name's file is looked for once while
// the lookups stand, found or not.
TEST_F(FontTest, AFontNameIsLookedForOnceUntilTheLookupsChange)
{
    std::filesystem::create_symlink(kProportional, root() + "Fonts/Proportional.ttf");
    EXPECT_EQ(Font::resolvePath("Proportional.ttf"), root() + "Fonts/Proportional.ttf");
    EXPECT_EQ(Font::resolvePath("Later.ttf"), kGothic);
    std::filesystem::rename(root() + "Fonts/Proportional.ttf", root() + "Fonts/Later.ttf");
    EXPECT_EQ(Font::resolvePath("Proportional.ttf"), root() + "Fonts/Proportional.ttf"); // its face is open
    EXPECT_EQ(Font::resolvePath("Later.ttf"), kGothic);
    FileUtils::getInstance()->purgeCachedEntries();
    EXPECT_EQ(Font::resolvePath("Proportional.ttf"), kGothic);
    EXPECT_EQ(Font::resolvePath("Later.ttf"), root() + "Fonts/Later.ttf");
}

TEST_F(FontTest, AFontInTheSearchPathsIsUsed)
{
    std::filesystem::create_symlink(kProportional, root() + "Fonts/Proportional.ttf");
    auto p = Font::get("Proportional.ttf", 20);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->getPath(), root() + "Fonts/Proportional.ttf");
    EXPECT_EQ(p->getFamilyName(), "IPAPGothic");
    auto g = font();
    EXPECT_EQ(g->getAdvance(U'i'), 10.0f);
    EXPECT_LT(p->getAdvance(U'i'), 6.0f); // proportional: a narrow i
    EXPECT_GT(p->getAdvance(U'W'), 18.0f);
}

TEST_F(FontTest, FontsAreCachedPerFileAndSize)
{
    Font::purgeCache();
    auto a = Font::get(kGameFont, 20);
    auto b = Font::get(kGothic, 20);
    auto c = Font::get("", 20.0f + 1.0f / 256); // below 1/64: the same size
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_EQ(Font::getCachedFontCount(), 1u);
    auto d = Font::get(kGameFont, 12);
    EXPECT_NE(a, d);
    EXPECT_EQ(Font::getCachedFontCount(), 2u);
    // Fractional sizes are kept to 1/64.
    EXPECT_EQ(Font::get(kGameFont, 8.5f)->getSize(), 8.5f);
    EXPECT_EQ(Font::get(kGameFont, 8.51f)->getSize(), 545.0f / 64);
    // Bad sizes give nothing.
    EXPECT_EQ(Font::get(kGameFont, 0), nullptr);
    EXPECT_EQ(Font::get(kGameFont, -3), nullptr);
    EXPECT_EQ(Font::get(kGameFont, std::nanf("")), nullptr);
    EXPECT_EQ(Font::get(kGameFont, 0.001f), nullptr);
    EXPECT_EQ(Font::get(kGameFont, 5000), nullptr);
    // A font still held survives a purge.
    Font::purgeCache();
    EXPECT_EQ(Font::getCachedFontCount(), 0u);
    EXPECT_EQ(a->getAdvance(U'A'), 10.0f);
    EXPECT_NE(Font::get(kGameFont, 20), a);
}

TEST_F(FontTest, MetricsArePinned)
{
    auto f = font(20);
    EXPECT_EQ(f->getSize(), 20.0f);
    EXPECT_EQ(f->getAscender(), 18.0f);
    EXPECT_EQ(f->getDescender(), -3.0f);
    EXPECT_EQ(f->getLineHeight(), 20.0f);
    EXPECT_EQ(f->getAdvance(U'A'), 10.0f);
    EXPECT_EQ(f->getAdvance(U' '), 10.0f);
    EXPECT_EQ(f->getAdvance(U'あ'), 20.0f);
    EXPECT_EQ(f->getAdvance(U'漢'), 20.0f);
    EXPECT_EQ(f->getAdvance(U'ｱ'), 10.0f); // half-width katakana
    EXPECT_TRUE(f->hasGlyph(U'あ'));
    EXPECT_FALSE(f->hasGlyph(0x10fffd));
    EXPECT_FALSE(f->hasKerning());
    EXPECT_EQ(f->getKerning(U'A', U'V'), 0.0f);
    Font::GlyphBox box = f->getGlyphBox(U'A');
    EXPECT_FLOAT_EQ(box.x, 0.421875f);
    EXPECT_FLOAT_EQ(box.y, 1.015625f);
    EXPECT_FLOAT_EQ(box.width, 9.15625f);
    EXPECT_FLOAT_EQ(box.height, 14.0f);
    Font::GlyphBox space = f->getGlyphBox(U' ');
    EXPECT_EQ(space.width, 0.0f);

    struct Row {
        float size, ascender, descender, lineHeight, half;
    };
    const Row rows[] = {
        { 6, 6, -1, 6, 3 },
        { 8.5f, 8, -2, 9, 4.25f },
        { 12, 11, -2, 12, 6 },
        { 18, 16, -3, 18, 9 },
        { 32, 29, -4, 32, 16 },
    };
    for (const auto& row : rows) {
        auto g = font(row.size);
        EXPECT_EQ(g->getAscender(), row.ascender) << row.size;
        EXPECT_EQ(g->getDescender(), row.descender) << row.size;
        EXPECT_EQ(g->getLineHeight(), row.lineHeight) << row.size;
        EXPECT_EQ(g->getAdvance(U'x'), row.half) << row.size;
        EXPECT_EQ(g->getAdvance(U'語'), row.size) << row.size;
    }

    // The same after the cache is rebuilt.
    Font::purgeCache();
    EXPECT_EQ(font(20)->getAdvance(U'A'), 10.0f);
    EXPECT_EQ(font(20)->getLineHeight(), 20.0f);
}

// --- Layout ---

TEST_F(FontTest, OneLine)
{
    auto f = font();
    TextLayout l = layoutText(*f, "Hello", {});
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_EQ(l.width, 50.0f);
    EXPECT_EQ(l.height, 20.0f);
    EXPECT_EQ(l.lineHeight, 20.0f);
    EXPECT_EQ(l.textHeight, 20.0f);
    EXPECT_EQ(l.fontSize, 20.0f);
    EXPECT_TRUE(l.fits);
    ASSERT_EQ(l.letters.size(), 5u);
    EXPECT_EQ(l.letters[0].code, U'H');
    EXPECT_EQ(l.letters[4].penX, 40.0f);
    EXPECT_EQ(l.letters[4].advance, 10.0f);
    // The ascender-to-descender band (21) centred in the line (20).
    EXPECT_EQ(l.lines[0].baselineY, 2.5f);
    EXPECT_EQ(l.letters[0].baselineY, 2.5f);
    EXPECT_TRUE(l.letters[0].drawn);
    Font::GlyphBox a = f->getGlyphBox(U'H');
    EXPECT_FLOAT_EQ(l.letters[0].boxX, a.x);
    EXPECT_FLOAT_EQ(l.letters[0].boxY, 2.5f + a.y);
    EXPECT_FLOAT_EQ(l.letters[0].boxWidth, a.width);

    // Spaces measure but do not show; trailing ones do not count.
    l = layoutText(*f, "a b  ", {});
    EXPECT_EQ(l.width, 30.0f);
    EXPECT_FALSE(l.letters[1].drawn);
    EXPECT_EQ(l.letters[2].penX, 20.0f);

    // Empty text has no lines and no size.
    l = layoutText(*f, "", {});
    EXPECT_TRUE(l.lines.empty());
    EXPECT_EQ(l.width, 0.0f);
    EXPECT_EQ(l.height, 0.0f);

    // Japanese at full width, and fractional sizes.
    EXPECT_EQ(layoutText(*f, "日本語テキスト", {}).width, 140.0f);
    EXPECT_EQ(layoutText(*font(8.5f), "abc", {}).width, 12.75f);
    EXPECT_EQ(layoutText(*font(8.5f), "abc", {}).height, 9.0f);
}

TEST_F(FontTest, LineBreaksAndWrapping)
{
    auto f = font();
    TextLayout l = layoutText(*f, "a\nbc", {});
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.height, 40.0f);
    EXPECT_EQ(l.width, 20.0f);
    EXPECT_FALSE(l.letters[1].drawn);
    EXPECT_EQ(l.letters[1].line, 0u);
    EXPECT_EQ(l.letters[2].line, 1u);
    EXPECT_EQ(l.letters[2].penX, 0.0f);
    EXPECT_EQ(l.lines[1].baselineY, 2.5f);
    EXPECT_EQ(l.lines[0].baselineY, 22.5f);
    EXPECT_EQ(layoutText(*f, "a\n", {}).lines.size(), 2u);
    EXPECT_EQ(layoutText(*f, "\n\n", {}).lines.size(), 3u);
    EXPECT_EQ(layoutText(*f, "a\r\nb", {}).lines.size(), 2u);

    TextLayoutOptions o;
    o.maxLineWidth = 120;
    l = layoutText(*f, "Hello world again", o);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[0].width, 110.0f); // "Hello world", its space left out
    EXPECT_EQ(l.lines[1].width, 50.0f);
    EXPECT_EQ(l.lines[1].first, 12u);
    EXPECT_EQ(l.width, 110.0f);
    EXPECT_EQ(l.height, 40.0f);
    EXPECT_EQ(l.letters[12].penX, 0.0f);
    EXPECT_EQ(l.letters[12].line, 1u);

    // A line exactly as wide as the limit does not wrap.
    o.maxLineWidth = 110;
    EXPECT_EQ(layoutText(*f, "Hello world", o).lines.size(), 1u);
    o.maxLineWidth = 109;
    EXPECT_EQ(layoutText(*f, "Hello world", o).lines.size(), 2u);

    // A word wider than the line is cut between letters.
    o.maxLineWidth = 35;
    l = layoutText(*f, "abcdefghij", o);
    ASSERT_EQ(l.lines.size(), 4u);
    EXPECT_EQ(l.lines[0].width, 30.0f);
    EXPECT_EQ(l.lines[3].first, 9u);
    EXPECT_TRUE(l.fits);
    // Narrower than one letter: one letter per line, which does not fit.
    o.maxLineWidth = 5;
    l = layoutText(*f, "abc", o);
    EXPECT_EQ(l.lines.size(), 3u);
    EXPECT_FALSE(l.fits);

    // "\n" still breaks inside wrapped text.
    o.maxLineWidth = 120;
    EXPECT_EQ(layoutText(*f, "ab\ncd efgh ijkl mnop", o).lines.size(), 3u);
}

TEST_F(FontTest, JapaneseWrapsBetweenCharacters)
{
    auto f = font();
    TextLayoutOptions o;
    o.maxLineWidth = 100;
    TextLayout l = layoutText(*f, "あいうえおかきくけこさ", o);
    ASSERT_EQ(l.lines.size(), 3u);
    EXPECT_EQ(l.lines[0].width, 100.0f);
    EXPECT_EQ(l.lines[1].first, 5u);
    EXPECT_EQ(l.lines[2].first, 10u);
    EXPECT_EQ(l.lines[2].width, 20.0f);
    EXPECT_EQ(l.width, 100.0f);
    EXPECT_EQ(l.height, 60.0f);

    // Latin words inside Japanese stay whole; full-width punctuation and the
    // ideographic space are break chances.
    o.maxLineWidth = 90;
    l = layoutText(*f, "今日はGoodな日", o); // 今日は (60) Good (40) な日
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[0].end, 3u);
    EXPECT_EQ(l.lines[1].width, 80.0f);
    l = layoutText(*f, "はい、そう。\u3000次へ", o);
    EXPECT_EQ(l.lines[0].end, 4u);

    // Without spaces, Latin only wraps when asked to.
    o.maxLineWidth = 50;
    l = layoutText(*f, "ab cdefgh", o);
    ASSERT_EQ(l.lines.size(), 3u); // "ab ", "cdefg", "h"
    EXPECT_EQ(l.lines[1].first, 3u);
    o.breakWithoutSpace = true;
    l = layoutText(*f, "ab cdefgh", o);
    ASSERT_EQ(l.lines.size(), 2u); // "ab cd", "efgh"
    EXPECT_EQ(l.lines[0].width, 50.0f);
    EXPECT_EQ(l.lines[1].first, 5u);
}

// Closing marks and small kana never start a wrapped line, opening
// brackets never end one: they go with the letter they touch.
TEST_F(FontTest, JapanesePunctuationKeepsToItsLetter)
{
    auto f = font();
    TextLayoutOptions o;
    o.maxLineWidth = 80; // four letters
    struct Case {
        const char* text;
        std::size_t firstLineEnd;
    };
    for (const Case& c : {
             Case { "あいうえ。", 3 },   // not "。" alone
             Case { "あいうえ」。", 3 }, // both marks with え
             Case { "あいうえっ", 3 },   // a small kana
             Case { "あいう「えお", 3 }, // the bracket opens the next line
             Case { "あいうえお", 4 },   // plain letters break as before
             Case { "あいうGood。", 3 }, // a word keeps its closing mark
         }) {
        SCOPED_TRACE(c.text);
        const TextLayout l = layoutText(*f, c.text, o);
        ASSERT_GE(l.lines.size(), 2u);
        EXPECT_EQ(l.lines[0].end, c.firstLineEnd);
    }
    // A run of marks wider than the line is still cut, never lost.
    const TextLayout marks = layoutText(*f, "。。。。。。", o);
    ASSERT_EQ(marks.lines.size(), 2u);
    EXPECT_EQ(marks.lines[1].end, 6u);
}

TEST_F(FontTest, ControlAndIllFormedCharactersAreHarmless)
{
    auto f = font();
    // U+0008 inside a text (some game texts hold one): no width, shows nothing.
    TextLayout l = layoutText(*f, "ab\bcd", {});
    ASSERT_EQ(l.letters.size(), 5u);
    EXPECT_EQ(l.width, 40.0f);
    EXPECT_FALSE(l.letters[2].drawn);
    EXPECT_EQ(l.letters[2].advance, 0.0f);
    EXPECT_EQ(l.letters[3].penX, 20.0f);
    // In wrapped Japanese too.
    TextLayoutOptions o;
    o.maxLineWidth = 40;
    l = layoutText(*f, "あ\bいう", o);
    EXPECT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[0].end, 3u);

    // Ill-formed bytes become U+FFFD and measure as that.
    l = layoutText(*f, "a\xff\xfe" "b\xe3\x81", {});
    ASSERT_EQ(l.letters.size(), 5u);
    EXPECT_EQ(l.letters[1].code, kReplacementCharacter);
    float replacement = f->getAdvance(kReplacementCharacter);
    EXPECT_EQ(l.width, 20 + 3 * replacement);
    // Text made of nothing but control characters.
    l = layoutText(*f, std::string_view("\0\x01\x7f", 3), {});
    EXPECT_EQ(l.lines.size(), 1u);
    EXPECT_EQ(l.width, 0.0f);
    // A tab measures as a space.
    EXPECT_EQ(layoutText(*f, "a\tb", {}).width, 30.0f);
}

TEST_F(FontTest, AlignmentOffsets)
{
    auto f = font();
    TextLayoutOptions o;
    o.boxWidth = 100;
    o.boxHeight = 100;
    TextLayout l = layoutText(*f, "abc", o);
    EXPECT_EQ(l.width, 100.0f);
    EXPECT_EQ(l.height, 100.0f);
    EXPECT_EQ(l.lines[0].x, 0.0f);
    EXPECT_EQ(l.lines[0].baselineY, 82.5f);
    o.hAlignment = TextHAlignment::Center;
    o.vAlignment = TextVAlignment::Center;
    l = layoutText(*f, "abc", o);
    EXPECT_EQ(l.lines[0].x, 35.0f);
    EXPECT_EQ(l.letters[0].penX, 35.0f);
    EXPECT_EQ(l.lines[0].baselineY, 42.5f);
    o.hAlignment = TextHAlignment::Right;
    o.vAlignment = TextVAlignment::Bottom;
    l = layoutText(*f, "abc\nde", o);
    EXPECT_EQ(l.lines[0].x, 70.0f);
    EXPECT_EQ(l.lines[1].x, 80.0f);
    EXPECT_EQ(l.lines[1].baselineY, 2.5f);
    EXPECT_EQ(l.lines[0].baselineY, 22.5f);

    // Without a box, lines align within the widest.
    TextLayoutOptions c;
    c.hAlignment = TextHAlignment::Center;
    l = layoutText(*f, "abcd\nab", c);
    EXPECT_EQ(l.width, 40.0f);
    EXPECT_EQ(l.lines[1].x, 10.0f);

    // Text taller than its box overflows it; it does not fit.
    o.boxHeight = 30;
    l = layoutText(*f, "a\nb", o);
    EXPECT_FALSE(l.fits);
    EXPECT_EQ(l.height, 30.0f);
}

TEST_F(FontTest, LineHeightKerningAndOutline)
{
    auto f = font();
    TextLayoutOptions o;
    o.lineHeight = 30;
    TextLayout l = layoutText(*f, "a\nb", o);
    EXPECT_EQ(l.lineHeight, 30.0f);
    EXPECT_EQ(l.height, 60.0f);
    EXPECT_EQ(l.lines[0].baselineY, 37.5f);
    EXPECT_EQ(l.lines[1].baselineY, 7.5f);
    // A fraction of the default (the screens use 0.5-0.85 of it).
    o.lineHeight = f->getLineHeight() * 0.5f;
    EXPECT_EQ(layoutText(*f, "a\nb\nc", o).height, 30.0f);

    TextLayoutOptions k;
    k.additionalKerning = 2.5f;
    l = layoutText(*f, "abcd", k);
    EXPECT_EQ(l.width, 47.5f);
    EXPECT_EQ(l.letters[1].penX, 12.5f);
    EXPECT_EQ(l.letters[3].penX, 37.5f);

    TextLayoutOptions w;
    w.outlineSize = 1;
    l = layoutText(*f, "abc", w);
    EXPECT_EQ(l.width, 32.0f);
    EXPECT_EQ(l.height, 22.0f);
    EXPECT_EQ(l.letters[0].penX, 1.0f);
    EXPECT_EQ(l.lines[0].baselineY, 3.5f);
    w.outlineSize = 3;
    EXPECT_EQ(layoutText(*f, "abc", w).width, 36.0f);
}

TEST_F(FontTest, ShrinkToFit)
{
    TextLayoutOptions o;
    o.boxWidth = 50;
    // 10 letters of half an em: 50 wide at size 10.
    EXPECT_EQ(fitFontSize(kGameFont, 20, "abcdefghij", o), 10.0f);
    EXPECT_EQ(fitFontSize(kGameFont, 20, "abc", o), 20.0f);
    EXPECT_EQ(fitFontSize(kGameFont, 20, "abcdefghijklmnopqrstuvwxyz", o, 6), 6.0f);
    // Wrapped: it shrinks until the lines fit the height.
    TextLayoutOptions wrap;
    wrap.boxWidth = 100;
    wrap.maxLineWidth = 100;
    wrap.boxHeight = 40;
    float size = fitFontSize(kGameFont, 20, "あいうえおかきくけこさしすせそ", wrap);
    EXPECT_EQ(size, 13.0f); // 7 per line, 3 lines of 13 = 39
    auto f = font(size);
    TextLayout l = layoutText(*f, "あいうえおかきくけこさしすせそ", wrap);
    EXPECT_TRUE(l.fits);
    EXPECT_EQ(l.lines.size(), 3u);
}

TEST_F(FontTest, LayoutIsRepeatable)
{
    const char* text = "ログインボーナス！\n本日は 3日目 です。Good luck, have fun!";
    TextLayoutOptions o;
    o.maxLineWidth = 150;
    o.hAlignment = TextHAlignment::Center;
    TextLayout first = layoutText(*font(11.9f), text, o);
    Font::purgeCache();
    TextLayout second = layoutText(*font(11.9f), text, o);
    ASSERT_EQ(first.letters.size(), second.letters.size());
    EXPECT_EQ(first.width, second.width);
    EXPECT_EQ(first.height, second.height);
    EXPECT_EQ(first.lines.size(), second.lines.size());
    for (std::size_t i = 0; i < first.letters.size(); ++i) {
        EXPECT_EQ(first.letters[i].penX, second.letters[i].penX) << i;
        EXPECT_EQ(first.letters[i].baselineY, second.letters[i].baselineY) << i;
    }
    EXPECT_EQ(first.lines.size(), 3u); // the title, then the sentence wrapped after "Good"
    EXPECT_LE(first.width, 150.0f);
}

TEST_F(FontTest, HostileTextNeverBreaksTheLayout)
{
    // Random bytes (ill-formed UTF-8, control characters, CJK lead bytes)
    // through every option: the layout stays consistent and finite.
    auto f = font(12);
    std::mt19937 random(31337);
    for (int round = 0; round < 400; ++round) {
        std::string bytes(random() % 120, '\0');
        for (auto& b : bytes)
            b = char(random() % 4 == 0 ? 0xe3 : random());
        TextLayoutOptions o;
        o.maxLineWidth = float(random() % 80);
        o.boxWidth = float(random() % 100);
        o.boxHeight = float(random() % 50);
        o.breakWithoutSpace = random() % 2;
        o.additionalKerning = float(int(random() % 5) - 2);
        o.outlineSize = float(random() % 3);
        o.hAlignment = TextHAlignment(random() % 3);
        o.vAlignment = TextVAlignment(random() % 3);
        TextLayout l = layoutText(*f, bytes, o);
        EXPECT_EQ(l.letters.size(), utf8Length(bytes));
        std::size_t covered = 0;
        for (const auto& line : l.lines) {
            EXPECT_EQ(line.first, covered);
            EXPECT_GE(line.end, line.first);
            covered = line.end;
            EXPECT_TRUE(std::isfinite(line.x) && std::isfinite(line.baselineY));
        }
        EXPECT_EQ(covered, l.letters.size());
        EXPECT_TRUE(std::isfinite(l.width) && std::isfinite(l.height));
    }
}

} // namespace
