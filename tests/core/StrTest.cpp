/*
 * Checks the static text helpers of Str, mostly with tables of inputs and expected results walked
 * by one loop per test. Text is UTF-8 and lengths are counted in characters, so many tables mix
 * ASCII, Japanese, emoji and broken sequences. The helpers differ in how they treat zero widths,
 * empty separators and stray bytes, and the tables pin those differences down. A random test then
 * feeds arbitrary bytes to the character functions, and the last test applies the bracket handling
 * to a real engine label.
 */
#include "core/Str.h"

#include "engine/AutoreleasePool.h"
#include "engine/Label.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

using namespace std::string_literals;
using List = Str::StringList;

// A std::string rather than a literal, so that + joins it to the test texts.
const std::string kBom = "\xEF\xBB\xBF";

TEST(StrTest, CheckBOM)
{
    EXPECT_TRUE(Str::checkBOM(kBom + "a"));
    // The mark alone is enough, but its first two bytes are not, and it counts only at the very
    // start of the text.
    EXPECT_TRUE(Str::checkBOM(kBom));
    EXPECT_FALSE(Str::checkBOM("\xEF\xBB"));
    EXPECT_FALSE(Str::checkBOM(""));
    EXPECT_FALSE(Str::checkBOM("a" + kBom));
}

// The size follows from the first byte alone: below 0x80 it is 1, up to 0xDF it is 2, up to 0xEF
// it is 3, and from 0xF0 it is 4. Continuation bytes 0x80 to 0xBF fall into the two-byte range,
// which matters to callers that meet broken text.
TEST(StrTest, GetCharSize)
{
    struct Case {
        unsigned char first;
        int size;
    };
    const Case cases[] = {
        { 0x00, 1 }, { 'a', 1 }, { 0x7F, 1 }, { 0x80, 2 }, { 0xBF, 2 }, { 0xC3, 2 }, { 0xDF, 2 },
        { 0xE0, 3 }, { 0xE3, 3 }, { 0xEF, 3 }, { 0xF0, 4 }, { 0xF7, 4 }, { 0xF8, 4 }, { 0xFF, 4 },
    };
    for (const Case& c : cases) {
        // The cast prints the byte as a number on failure, not as a raw character.
        EXPECT_EQ(Str::getCharSize(c.first), c.size) << int(c.first);
    }
}

// Counting steps by the number of leading 1 bits, which is not the rule of getCharSize. 0x80 has
// one such bit, so two of them count as 2. 0xF8 has five, so it swallows its four x's and counts
// as 1. A byte order mark at the start is not counted.
TEST(StrTest, GetStringNum)
{
    struct Case {
        std::string text;
        std::size_t count;
    };
    const Case cases[] = {
        { "", 0 },
        { "abc", 3 },
        { "あいう", 3 },
        { kBom + "あいう", 3 },
        { kBom, 0 },
        { "é😀a", 3 },
        // invalid UTF-8: advance by the leading 1 bits, never past the end
        { "\x80\x80", 2 },
        { "\xE3\x81", 1 }, // cut sequence
        { "a\xF0", 2 },
        { "\xF8xxxx", 1 },
        { "\xFCxxxxx", 1 },
        { "\xFF", 1 },
        { "\xFEzz", 1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Str::getStringNum(c.text), c.count) << c.text;
    }
}

// Cuts by the size rule tested above, so a stray 0x80 takes the byte after it along. In the broken
// case 0x80 claims two bytes and takes z, then 0xE3 asks for three and gets the two that are left.
// On such text the number of pieces can differ from getStringNum.
TEST(StrTest, SplitChar)
{
    EXPECT_EQ(Str::splitChar(""), List {});
    EXPECT_EQ(Str::splitChar("aあé"), (List { "a", "あ", "é" }));
    EXPECT_EQ(Str::splitChar("😀b"), (List { "😀", "b" }));
    // invalid: a continuation byte counts 2, a cut last character ends at the end
    EXPECT_EQ(Str::splitChar("\x80z\xE3\x81"), (List { "\x80z", "\xE3\x81" }));
    EXPECT_EQ(Str::splitChar("a\xF0\x9F"), (List { "a", "\xF0\x9F" }));
}

// The length is in characters, and the last piece holds the remainder. A length of 0 or below acts
// as 1, and empty text gives no pieces at all.
TEST(StrTest, SplitLenStr)
{
    struct Case {
        std::string text;
        int n;
        List pieces;
    };
    const Case cases[] = {
        { "abcdefg", 3, { "abc", "def", "g" } },
        { "abcdef", 3, { "abc", "def" } },
        { "ab", 5, { "ab" } },
        { "", 3, {} },
        { "abc", 0, { "a", "b", "c" } },
        { "abc", -2, { "a", "b", "c" } },
        { "あいうえお", 2, { "あい", "うえ", "お" } },
        { "\xE3\x81", 1, { "\xE3\x81" } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Str::splitLenStr(c.text, c.n), c.pieces) << c.text << " " << c.n;
    }
}

// Groups are cut from the right end and listed in that order, while the characters inside a group
// keep theirs. 1100101 in threes gives 101, then 100, then the leftover 1. Joining the text again
// means walking the list backwards.
TEST(StrTest, SplitLenStrRight)
{
    struct Case {
        std::string text;
        int n;
        List pieces;
    };
    const Case cases[] = {
        { "1100101", 3, { "101", "100", "1" } },
        { "110101", 3, { "101", "110" } },
        { "10", 5, { "10" } },
        { "", 3, {} },
        { "101", 0, { "1", "0", "1" } },
        { "あいう", 2, { "いう", "あ" } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Str::splitLenStrRight(c.text, c.n), c.pieces) << c.text << " " << c.n;
    }
}

// The separator goes between groups and not after the last one, so abcdef in threes gets one
// comma. A length of 0 inserts nothing, unlike splitLenStr, where 0 cuts after every character.
TEST(StrTest, AddLenStr)
{
    struct Case {
        std::string text;
        int n;
        std::string separator;
        std::string expected;
    };
    const Case cases[] = {
        { "abcdefg", 3, ",", "abc,def,g" },
        { "abcdef", 3, ",", "abc,def" },
        { "123456789", 3, " ", "123 456 789" },
        { "ab", 3, ",", "ab" },
        { "", 3, ",", "" },
        { "abc", 0, ",", "abc" },
        { "あいうえ", 2, "\n", "あい\nうえ" },
        { "\xE3\x81", 1, "|", "\xE3\x81" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Str::addLenStr(c.text, c.n, c.separator), c.expected) << c.text;
    }
}

// Wraps text to a width in characters and ends each line, the last included, with a newline. A
// width of 0 turns wrapping off, and a line limit of 0 or below means no limit. The companion
// function tells whether the limit cut off any characters: abcdef at width 4 with one line loses
// ef, so it answers false.
TEST(StrTest, StringNumIndention)
{
    struct Case {
        std::string text;
        int width;
        int maxLines;
        std::string expected;
        // Rows that leave this out expect true, so the ones that spell out false are those that
        // lose text.
        bool keepsAll = true; // no character lost beyond the lines
    };
    const Case cases[] = {
        { "abcdef", 4, 0, "abcd\nef\n" },
        { "abcdef", 4, 1, "abcd\n", false },
        { "abcd", 4, 0, "abcd\n" },
        { "ab\n\ncd", 4, 0, "ab\ncd\n" }, // empty lines disappear
        { "abcdefghij\nxy", 3, 2, "abc\ndef\n", false },
        { "abcdef\n\n", 3, 2, "abc\ndef\n" }, // only a blank line goes
        { "abcdefghij\nxy", 3, 0, "abc\ndef\nghi\nj\nxy\n" },
        { "", 4, 0, "" },
        { "\n\n", 4, 0, "" },
        { "あいうえお", 2, 0, "あい\nうえ\nお\n" },
        { "abc", 0, 0, "abc\n" },
        { std::string(300, 'a'), 256, 0, std::string(300, 'a') + "\n" }, // an 8-bit count never reaches 256
        { std::string(256, 'a') + "\nb", 300, 0, std::string(256, 'a') + "\nb\n" },
        { "abc", 2, -1, "ab\nc\n" },
    };
    for (const Case& c : cases) {
        // Some rows hold 300 characters, so a failure prints just the first 20 bytes.
        EXPECT_EQ(Str::stringNumIndention(c.text, c.width, c.maxLines), c.expected) << c.text.substr(0, 20);
        EXPECT_EQ(Str::stringNumIndentionKeepsAll(c.text, c.width, c.maxLines), c.keepsAll) << c.text.substr(0, 20);
    }
}

// The extension is what follows the last dot of the whole path, or the whole path if it has no
// dot, so a.d/file gives d/file. The name without extension looks for the dot in the file name
// alone and gives file for the same path. The directory part keeps its final slash, so directory
// and file name together give the path back.
TEST(StrTest, Paths)
{
    struct Case {
        std::string path;
        std::string extension;
        std::string fileName;
        std::string dir;
        std::string noExt;
    };
    const Case cases[] = {
        { "a.b.ogg", "ogg", "a.b.ogg", "", "a.b" },
        { "file", "file", "file", "", "file" },
        { "Se/General/Flick.ogg", "ogg", "Flick.ogg", "Se/General/", "Flick" },
        { "dir/", "dir/", "", "dir/", "" },
        { "/abs", "/abs", "abs", "/", "abs" },
        { "a.d/file", "d/file", "file", "a.d/", "file" },
        { "", "", "", "", "" },
        { ".hidden", "hidden", ".hidden", "", "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Str::getExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(Str::getFileName(c.path), c.fileName) << c.path;
        EXPECT_EQ(Str::getFileCutDirPath(c.path), c.dir) << c.path;
        EXPECT_EQ(Str::getFileNameNoExt(c.path), c.noExt) << c.path;
    }
}

// Both comparisons respect case. An empty prefix or suffix counts as no match, unlike the standard
// library's starts_with, and one longer than the text must not read outside it.
TEST(StrTest, PrefixAndSuffix)
{
    EXPECT_TRUE(Str::hasPrefix("Images/a.png", "Images/"));
    EXPECT_FALSE(Str::hasPrefix("Images/a.png", "images/"));
    EXPECT_FALSE(Str::hasPrefix("abc", ""));
    EXPECT_FALSE(Str::hasPrefix("ab", "abc"));
    EXPECT_TRUE(Str::hasPrefix("abc", "abc"));
    EXPECT_TRUE(Str::hasSuffix("a.png", ".png"));
    EXPECT_FALSE(Str::hasSuffix("a.png", ""));
    EXPECT_FALSE(Str::hasSuffix("ng", "png"));
    EXPECT_FALSE(Str::hasSuffix("a.png", ".PNG"));
}

// There is one more piece than there are separators, so empty pieces are kept: a,,b, gives four.
// Matching runs from the left, so a:::b cut at :: leaves the third colon with b. Empty text gives
// one empty piece, where splitChar gives none.
TEST(StrTest, Split)
{
    struct Case {
        std::string text;
        std::string separator;
        List pieces;
    };
    const Case cases[] = {
        { "a,,b,", ",", { "a", "", "b", "" } },
        { "", ",", { "" } },
        { "abc", ",", { "abc" } },
        { ",", ",", { "", "" } },
        { "a::b::c", "::", { "a", "b", "c" } },
        { "a:::b", "::", { "a", ":b" } },
        { "abc", "", { "abc" } }, // empty separator: no split
        { "1:2:3", ":", { "1", "2", "3" } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Str::split(c.text, c.separator), c.pieces) << c.text;
    }
    // With several separators the text is cut at any of them, and the pieces stay in text order
    // whatever the order of the separators. An empty list leaves the text whole.
    EXPECT_EQ(Str::split("a,b;c,d", List { ";", "," }), (List { "a", "b", "c", "d" }));
    EXPECT_EQ(Str::split("a,b;c", List { ",", ";" }), (List { "a", "b", "c" }));
    EXPECT_EQ(Str::split("abc", List {}), (List { "abc" }));
}

// Empty items still get their separators, so a, an empty string and b give two in a row. The
// largest 32-bit value checks that numbers are written as unsigned.
TEST(StrTest, Join)
{
    EXPECT_EQ(Str::join({}, ","), "");
    EXPECT_EQ(Str::join({ "a" }, ","), "a");
    EXPECT_EQ(Str::join({ "a", "", "b" }, ", "), "a, , b");
    EXPECT_EQ(Str::joinNumbers({ 12, 7, 30 }, ","), "12,7,30");
    EXPECT_EQ(Str::joinNumbers({ 4294967295u }, ","), "4294967295");
    EXPECT_EQ(Str::joinNumbers({}, ","), "");
}

TEST(StrTest, SearchEraseReplace)
{
    // Matches do not overlap: aaaa holds aa at 0 and 2, which makes 2 and not 3. An empty search
    // text counts as 0 instead of looping.
    EXPECT_EQ(Str::getSearchCnt("aaaa", "aa"), 2u);
    EXPECT_EQ(Str::getSearchCnt("abcabc", "bc"), 2u);
    EXPECT_EQ(Str::getSearchCnt("abc", "x"), 0u);
    EXPECT_EQ(Str::getSearchCnt("abc", ""), 0u);

    EXPECT_EQ(Str::strErase("abab", "ab"), "");
    // Erasing is a single pass. Taking ab out of aabb brings a new ab together, and that one
    // stays.
    EXPECT_EQ(Str::strErase("aabb", "ab"), "ab");
    EXPECT_EQ(Str::strErase("a#b#", "#"), "ab");
    EXPECT_EQ(Str::strErase("abc", ""), "abc");

    EXPECT_EQ(Str::strReplace("a'b''c", "'", "''"), "a''b''''c");
    EXPECT_EQ(Str::strReplace("aaa", "a", "aa"), "aaaaaa"); // a replacement never matches again
    EXPECT_EQ(Str::strReplace("#n line #n", "#n", "\n"), "\n line \n");
    EXPECT_EQ(Str::strReplace("abc", "", "x"), "abc");
    EXPECT_EQ(Str::strReplace("abc", "d", "x"), "abc");
    EXPECT_EQ(Str::strReplace("a-b_c", List { "-", "_" }, "+"), "a+b+c");
    // Two lists are paired by position. If their sizes differ, as in the next line, the text comes
    // back unchanged.
    EXPECT_EQ(Str::strReplace("a-b_c", List { "-", "_" }, List { "1", "2" }), "a1b2c");
    EXPECT_EQ(Str::strReplace("a-b_c", List { "-", "_" }, List { "1" }), "a-b_c");
    // The pairs run one after the other over the whole text: ab becomes bb with the first pair,
    // then cc with the second.
    EXPECT_EQ(Str::strReplace("ab", List { "a", "b" }, List { "b", "c" }), "cc"); // in turn

    EXPECT_EQ(Str::firstStrReplace("hello.world.txt", ".", "_"), "hello_world.txt");
    EXPECT_EQ(Str::lastStrReplace("hello.world.txt", ".", "_"), "hello.world_txt");
    // any byte of from matches; from.size() bytes are replaced
    EXPECT_EQ(Str::firstStrReplace("xxbaxx", "ab", "-"), "xx-xx");
    // The last byte that is an a or a b is the b at index 2. Two bytes from there, b and x, are
    // replaced, which leaves xa-.
    EXPECT_EQ(Str::lastStrReplace("xabx", "ab", "-"), "xa-");
    EXPECT_EQ(Str::firstStrReplace("abc", "z", "-"), "abc");
    EXPECT_EQ(Str::firstStrReplace("abc", "", "-"), "abc");
}

// Digits come lowest first, so 57 gives 7 then 5, and a trailing zero of the number leads the
// list. Zero still gives one digit.
TEST(StrTest, SplitNumStr)
{
    EXPECT_EQ(Str::splitNumStr(0), (List { "0" }));
    EXPECT_EQ(Str::splitNumStr(57), (List { "7", "5" }));
    EXPECT_EQ(Str::splitNumStr(100), (List { "0", "0", "1" }));
    EXPECT_EQ(Str::splitNumStr(4294967295u), (List { "5", "9", "2", "7", "6", "9", "4", "9", "2", "4" }));
    EXPECT_EQ(Str::splitNumStr(static_cast<std::uint32_t>(-1)).size(), 10u); // a negative int as unsigned
}

// The sign is not counted as a digit, so -999 gets no comma. The smallest 64-bit value has no
// positive counterpart, so the digits cannot be obtained by simply negating the number.
TEST(StrTest, IntToCommaSeparateString)
{
    struct Case {
        std::int64_t n;
        const char* expected;
    };
    const Case cases[] = {
        { 0, "0" },
        { 999, "999" },
        { 1000, "1,000" },
        { -1000, "-1,000" },
        { 1234567, "1,234,567" },
        { -999, "-999" },
        { 100000, "100,000" },
        { 2147483647, "2,147,483,647" },
        { -2147483648LL, "-2,147,483,648" },
        { std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Str::intToCommaSeparateString(c.n), c.expected);
    }
}

// Covers three conversions. ASCII digits become their full-width forms, three bytes each, and
// other characters pass through: the 1 in Lv12 becomes EF BC 91.
TEST(StrTest, TextForms)
{
    EXPECT_EQ(Str::strNumTrancelarge("Lv12"), "Lv\xEF\xBC\x91\xEF\xBC\x92");
    EXPECT_EQ(Str::strNumTrancelarge("0189"), "０１８９");
    EXPECT_EQ(Str::strNumTrancelarge("あ"), "あ");

    struct Case {
        std::string text;
        std::string expected;
    };
    // Form-style encoding: a space becomes +, and a real + becomes %2B so that the two stay apart.
    // Letters, digits, dot, hyphen and underscore pass through, and other bytes become upper-case
    // hex, one group per byte. The s suffix keeps the zero byte, at which a plain literal would
    // end.
    const Case url[] = {
        { "a b/c", "a+b%2Fc" },
        { "AZaz09.-_", "AZaz09.-_" },
        { "~*'()", "%7E%2A%27%28%29" },
        { "あ", "%E3%81%82" },
        { "\0\xFF"s, "%00%FF" },
        { "a+b=c&d", "a%2Bb%3Dc%26d" },
        { "", "" },
    };
    for (const Case& c : url) {
        EXPECT_EQ(Str::urlEncode(c.text), c.expected) << c.text;
    }
    // Control characters and quotes turn into a backslash and a letter or quote. A backslash
    // already in the text passes through as it is, and so does a slash.
    const Case escape[] = {
        { "a\nb\tc\rd\be\ff", R"(a\nb\tc\rd\be\ff)" },
        { "say \"hi\"", R"(say \"hi\")" },
        { R"(back\slash)", R"(back\slash)" },
        { "/", "/" },
    };
    for (const Case& c : escape) {
        EXPECT_EQ(Str::realEscapeStrig(c.text), c.expected) << c.text;
    }
}

// A known name is matched without regard to case. Otherwise # signs are dropped wherever they
// stand and the remaining characters are counted: three are doubled, so f0a gives FF 00 AA, six
// are read as pairs, and any other count gives white. In zz1g00 the pairs read as 0, 1 and 0.
TEST(StrTest, ParseColorChannels)
{
    using Rgb = std::array<std::uint8_t, 3>;
    struct Case {
        std::string text;
        Rgb rgb;
    };
    const Case cases[] = {
        { "red", { 255, 0, 0 } },
        { "RED", { 255, 0, 0 } },
        { "SkyBlue", { 0, 242, 255 } },
        { "pink", { 247, 64, 188 } },
        { "orange", { 255, 127, 0 } },
        { "gray", { 166, 166, 166 } },
        { "#ABC", { 0xAA, 0xBB, 0xCC } },
        { "aabbcc", { 0xAA, 0xBB, 0xCC } },
        { "f0a", { 0xFF, 0x00, 0xAA } },
        { "#12345", { 255, 255, 255 } },
        { "#1234567", { 255, 255, 255 } },
        { "", { 255, 255, 255 } },
        { "##ff##0000", { 255, 0, 0 } },
        { "#zz1g00", { 0, 1, 0 } }, // reading stops at the first non-digit
        { "#あいう", { 0, 0, 0 } }, // three characters, none a digit
        { "purple", { 0, 0, 0 } }, // six characters, read as pairs
        { "purples", { 255, 255, 255 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Str::parseColorChannels(c.text), c.rgb) << c.text;
    }
    // The text form has upper-case hex, two digits per channel with leading zeros, and a # in
    // front.
    EXPECT_EQ(Str::asColorStr(255, 127, 0), "#FF7F00");
    EXPECT_EQ(Str::asColorStr(0, 0, 0), "#000000");
}

// The engine colour types must agree with the plain channel parser, including white for a text of
// the wrong length. The four-channel form gets full alpha.
TEST(StrTest, ColoursAsEngineColours)
{
    struct Case {
        std::string text;
        engine::Color3B colour;
    };
    const Case cases[] = {
        { "skyblue", { 0, 242, 255 } },
        { "#ABC", { 0xAA, 0xBB, 0xCC } },
        { "aabbcc", { 0xAA, 0xBB, 0xCC } },
        { "#12345", engine::Color3B::WHITE },
        { "black", engine::Color3B::BLACK },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Str::parseColor(c.text), c.colour) << c.text;
        EXPECT_EQ(Str::parseColor4B(c.text), engine::Color4B(c.colour, 255)) << c.text;
    }
    EXPECT_EQ(Str::asColorStr(engine::Color3B { 1, 0xAB, 255 }), "#01ABFF");
    EXPECT_EQ(Str::asColorStr(engine::Color4B { 1, 0xAB, 255, 7 }), "#01ABFF"); // the alpha is left out
    // There and back again: pink is 247, 64, 188, which is F7, 40, BC.
    EXPECT_EQ(Str::asColorStr(Str::parseColor("pink")), "#F740BC");
}

// Spans are half-open ranges of character indexes in the text after the marks are removed. In the
// second row the result is abcd: a is span 0 to 1, and cd is 2 to 4. Indexes count characters and
// not bytes, so the span after two Japanese characters starts at 2.
TEST(StrTest, BracketsSpans)
{
    using Spans = std::vector<std::pair<std::size_t, std::size_t>>;
    struct Case {
        std::string text;
        std::string result;
        Spans spans;
    };
    const Case cases[] = {
        { "ab【cd】e", "abcde", { { 2, 4 } } },
        { "【a】b【cd】", "abcd", { { 0, 1 }, { 2, 4 } } },
        { "【】x", "x", { { 0, 0 } } },
        { "no marks", "no marks", {} },
        { "a】b【c】", "abc", { { 2, 3 } } }, // a close without an open is removed, no span
        { "a【bc", "abc", {} }, // an open without a close colours nothing
        { "日本【語】", "日本語", { { 2, 3 } } },
    };
    for (const Case& c : cases) {
        Spans spans;
        EXPECT_EQ(Str::bracketsSpans(c.text, "【", "】", spans), c.result) << c.text;
        EXPECT_EQ(spans, c.spans) << c.text;
    }
}

TEST(StrTest, Regex)
{
    // Inside the brackets the bar is an ordinary character and not an alternative. The closing tag
    // is left out because a slash is not in the set.
    EXPECT_EQ(Str::strSearchRegex("<red>a</><blue>b</>", "<[#|a-z|A-Z|0-9]+>"), (List { "<red>", "<blue>" }));
    EXPECT_EQ(Str::strSearchRegex("abc", "x"), List {});
    EXPECT_EQ(Str::strSearchRegex("a1b22c", "[0-9]+"), (List { "1", "22" }));
    // a pattern that matches the empty text does not loop
    EXPECT_EQ(Str::strSearchRegex("ab", "x*").size(), 3u);
    EXPECT_EQ(Str::strSearchRegex("ab", "(unclosed"), List {}); // invalid pattern

    EXPECT_EQ(Str::strReplaceRegex("<red>a</>", "<[a-z]+>", ""), "a</>");
    EXPECT_EQ(Str::strReplaceRegex("a1b2", "([0-9])", "[$1]"), "a[1]b[2]");
    // A pattern that does not compile hands the text back unchanged, while searching with one
    // gives an empty list; neither lets an error out.
    EXPECT_EQ(Str::strReplaceRegex("abc", "[", "x"), "abc"); // invalid pattern

    EXPECT_EQ(Str::splitRegex("a<red>b<blue>c", "<[a-z]+>"), (List { "a", "b", "c" }));
    EXPECT_EQ(Str::splitRegex("abc", "x"), (List { "abc" }));
    // Empty matches do not cut, so the text stays in one piece.
    EXPECT_EQ(Str::splitRegex("abc", "x*"), (List { "abc" }));
}

// Random bytes through every character function: nothing reads past the
// end (the sanitizers watch) and the pieces always join back to the text.
TEST(StrTest, RandomBytesNeverReadPastTheEnd)
{
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(3);
    for (int i = 0; i < 3000; ++i) {
        // Lengths run from 0 to 23, so empty text and sequences cut off at the end both come up
        // often.
        std::string text(random() % 24, '\0');
        for (char& c : text) {
            // About three bytes in four are 0x80 or above, and the rest are ASCII. The result is
            // mostly broken UTF-8 with some plain characters in between.
            c = static_cast<char>(0x80 | random() % 128);
            if (random() % 4 == 0) {
                c = static_cast<char>(random() % 128);
            }
        }
        EXPECT_EQ(Str::join(Str::splitChar(text), ""), text);
        EXPECT_EQ(Str::join(Str::splitLenStr(text, 2), ""), text);
        // The pieces come last group first, so they are joined from the back to get the text
        // again.
        List right = Str::splitLenStrRight(text, 3);
        std::string joined;
        for (auto it = right.rbegin(); it != right.rend(); ++it) {
            joined += *it;
        }
        EXPECT_EQ(joined, text);
        EXPECT_LE(Str::getStringNum(text), text.size());
        // The random text can hold byte 1 itself, so it is erased from both sides before the
        // comparison.
        EXPECT_EQ(Str::strErase(Str::addLenStr(text, 2, "\x01"), "\x01"), Str::strErase(text, "\x01"));
        // The results of these calls are not compared; they run so that a read outside the text
        // would be noticed.
        Str::stringNumIndention(text, 3, 2);
        Str::parseColorChannels(text);
        std::vector<std::pair<std::size_t, std::size_t>> spans;
        Str::bracketsSpans(text, "【", "】", spans);
    }
}

} // namespace

// Without its marks the text is abc de, with c, the space and d at indexes 2 to 4 inside the
// brackets. The last open mark has no partner, so it is removed and e stays uncoloured. The space
// at index 3 is left out of the colour checks.
TEST(StrTest, BracketsConversionColoursTheMarkedLetters)
{
    engine::Label* label = engine::Label::createWithTTF("ab【c d】e【", "FOT-RodinPro-B.otf", 12);
    ASSERT_NE(label, nullptr);
    Str::bracketsConversion(label, "【", "】");
    EXPECT_EQ(label->getString(), "abc de");
    const engine::Color3B yellow(255, 255, 0);
    for (int i : { 0, 1, 5 })
        EXPECT_NE(label->getLetter(i)->getColor(), yellow) << i;
    for (int i : { 2, 4 })
        EXPECT_EQ(label->getLetter(i)->getColor(), yellow) << i;
    // A null label has to be accepted without effect.
    Str::bracketsConversion(nullptr, "【", "】");
    // The label came from the autorelease pool, so the pool is emptied after its last use.
    engine::AutoreleasePool::getInstance()->clear();
}
