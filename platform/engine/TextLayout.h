#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// How a text is laid out. Lengths are in points.
struct TextLayoutOptions {
    // Lines longer than this wrap; 0 means no wrapping (only "\n" breaks).
    float maxLineWidth { 0 };
    // The box ("dimensions"); 0 lets the content size follow the text in
    // that direction. A box width does not wrap by itself: set maxLineWidth.
    float boxWidth { 0 };
    float boxHeight { 0 };
    // The distance between baselines; 0 means the font's default.
    float lineHeight { 0 };
    // Extra space between neighbouring letters on a line.
    float additionalKerning { 0 };
    TextHAlignment hAlignment { TextHAlignment::Left };
    TextVAlignment vAlignment { TextVAlignment::Top };
    // When set, a line may wrap between any two letters, not only at spaces
    // and around CJK characters.
    bool breakWithoutSpace { false };
    // An outline of this width around the text: the content grows by twice
    // the width in each direction (unless boxed) and the text moves in by it.
    float outlineSize { 0 };
};

// One code point of the text, in text order: letter i is the text's i-th
// code point after UTF-8 decoding (see Utf8.h), spaces and line breaks
// included.
struct LetterLayout {
    char32_t code { 0 };
    // Whether the letter shows anything: false for white space, line breaks,
    // control and zero-width characters, and letters consumed by a wrap.
    bool drawn { false };
    std::size_t line { 0 };
    // The pen position: x on the line, y the line's baseline, in content
    // coordinates (origin at the lower left, y up).
    float penX { 0 };
    float baselineY { 0 };
    float advance { 0 };
    // The glyph's ink box in content coordinates.
    float boxX { 0 };
    float boxY { 0 };
    float boxWidth { 0 };
    float boxHeight { 0 };
};

struct LineLayout {
    // Letters [first, end) belong to the line, its break included.
    std::size_t first { 0 };
    std::size_t end { 0 };
    // From the first letter's pen position to the last shown letter's
    // advance, trailing white space left out.
    float width { 0 };
    float x { 0 }; // where the line starts (alignment applied)
    float baselineY { 0 };
};

struct TextLayout {
    std::vector<LetterLayout> letters;
    std::vector<LineLayout> lines;
    // The content size: the box where it is set, else the widest line (and
    // the lines times the line height), plus the outline.
    float width { 0 };
    float height { 0 };
    // The height the lines take (lines × line height), without the box.
    float textHeight { 0 };
    float lineHeight { 0 };
    float fontSize { 0 };
    // Whether every line fits in maxLineWidth and boxWidth and the lines in
    // boxHeight (a limit of 0 always fits).
    bool fits { true };
};

// Lays the text out with the font. "\n" always breaks ("\r" has no width).
// With a maxLineWidth a line wraps before the word that would overflow it
// (the white space there stays on the line, counting for nothing); breaks
// fall after white space and around every CJK character, or anywhere with
// breakWithoutSpace; a word wider than the line is cut, a letter at least
// per line. A letter advances by its advance, the font's kerning and
// additionalKerning; a tab measures as a space. Lines are line-height apart
// from the top (lower for a centred or bottom-aligned box), each centring
// the font's ascender-to-descender band, and aligned within the box width
// or the widest line.
TextLayout layoutText(const Font& font, std::u32string_view text, const TextLayoutOptions& options);
TextLayout layoutText(const Font& font, std::string_view utf8, const TextLayoutOptions& options);

// Shrink to fit: the largest size among size, size − 1, size − 2, ... (not
// below minSize, 1 by default) at which the text fits the options' box and
// line width (TextLayout::fits). It answers minSize when none fits, and size
// when the font cannot be had. A custom line height is scaled with the size.
float fitFontSize(const std::string& fontFile, float size, std::string_view utf8, const TextLayoutOptions& options,
    float minSize = 1);

// Character classes used by the layout, exposed for tests and labels.
// Kana, ideographs, full-width forms and CJK punctuation.
bool isBreakableCjk(char32_t code);
// Closing punctuation and small kana, which never start a wrapped line, and
// opening brackets, which never end one.
bool isNoBreakBefore(char32_t code);
bool isNoBreakAfter(char32_t code);
// Control characters (U+0000-U+001F but tab and "\n", U+007F-U+009F) and
// U+200B-U+200D, U+2060, U+FEFF: no width, nothing shown. U+FFFD (from
// ill-formed UTF-8) measures as itself.
bool isZeroWidth(char32_t code);

} // namespace engine
