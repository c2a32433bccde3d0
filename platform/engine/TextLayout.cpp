/*
 * Breaks text into lines, gives its letters their positions and boxes, and searches for a font
 * size at which a text fits its limits. The layout has two stages: LineBreaker fills the letters
 * and lines with pen positions that start at 0 on each line, then layoutText measures the lines,
 * settles the content size and shifts the letters into content coordinates. The second stage
 * relies on the line ranges left by the first. fitFontSize repeats the whole layout with smaller
 * fonts and reads only its fits flag.
 */
#include "engine/TextLayout.h"

#include "engine/Font.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {

// Widths are sums of floats: allow for their rounding when comparing.
constexpr float kEpsilon = 1e-3f;

bool isSpace(char32_t code) { return code == U' ' || code == U'\t' || code == 0x3000; }

// A greedy breaker, used for a single run(): it adds to the last line of m_out.lines and never
// moves a letter once placed. The pen members describe that last line, so a new line must be
// opened through beginLine, which resets them.
class LineBreaker {
public:
    LineBreaker(const Font& font, std::u32string_view text, const TextLayoutOptions& options, TextLayout& out)
        : m_font(font)
        , m_text(text)
        , m_options(options)
        , m_out(out)
    {
        m_spaceAdvance = font.getAdvance(U' ');
    }

    void run()
    {
        const std::size_t n = m_text.size();
        m_out.letters.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            m_out.letters[i].code = m_text[i];
        // Empty text gets no line at all, and layoutText then adds no outline to the content size.
        if (n == 0)
            return;
        std::size_t start = 0;
        while (true) {
            std::size_t stop = start;
            while (stop < n && m_text[stop] != U'\n')
                ++stop;
            // Opens a line even for an empty paragraph, so lines.back() below exists: "a\n\nb"
            // gives the ranges [0, 2), [2, 3) and [3, 4).
            paragraph(start, stop);
            if (stop == n)
                break;
            // The "\n" ends the paragraph's last line.
            m_out.lines.back().end = stop + 1;
            m_out.letters[stop].line = m_out.lines.size() - 1;
            m_out.letters[stop].penX = m_pen;
            start = stop + 1;
            if (start == n) {
                // A final "\n" opens an empty last line.
                beginLine(n);
                break;
            }
        }
    }

private:
    float advanceOf(char32_t code) const
    {
        if (isZeroWidth(code) || code == U'\n')
            return 0;
        if (code == U'\t')
            return m_spaceAdvance;
        return m_font.getAdvance(code);
    }

    void beginLine(std::size_t first)
    {
        LineLayout line;
        line.first = first;
        line.end = first;
        m_out.lines.push_back(line);
        m_pen = 0;
        // Without a previous letter, the first one on the line gets neither kerning nor
        // additionalKerning.
        m_hasPrevious = false;
        m_hasContent = false;
    }

    // Where letter i would start if placed now, and its advance.
    float startOf(std::size_t i) const
    {
        char32_t code = m_text[i];
        if (isZeroWidth(code) || !m_hasPrevious)
            return m_pen;
        return m_pen + m_font.getKerning(m_previous, code) + m_options.additionalKerning;
    }

    // Appends letter i to the last line. Letters must come in text order, as each starts from the
    // pen and previous letter left by the one before it; startOf has to run before m_previous is
    // replaced.
    void place(std::size_t i)
    {
        LetterLayout& letter = m_out.letters[i];
        char32_t code = m_text[i];
        letter.line = m_out.lines.size() - 1;
        letter.penX = startOf(i);
        letter.advance = advanceOf(code);
        m_pen = letter.penX + letter.advance;
        // A zero-width letter does not become the previous one, so kerning is still taken between
        // its two neighbours.
        if (!isZeroWidth(code)) {
            m_previous = code;
            m_hasPrevious = true;
        }
        if (!isSpace(code))
            m_hasContent = m_hasContent || !isZeroWidth(code);
        m_out.lines.back().end = i + 1;
    }

    // The pen after placing letters [a, b) from the current state, without
    // placing them.
    float measureFrom(std::size_t a, std::size_t b) const
    {
        // Works on copies of the pen state and must add up exactly as startOf and place do;
        // otherwise lines would break at widths other than those they are placed with.
        float pen = m_pen;
        bool hasPrevious = m_hasPrevious;
        char32_t previous = m_previous;
        for (std::size_t i = a; i < b; ++i) {
            char32_t code = m_text[i];
            if (!isZeroWidth(code)) {
                if (hasPrevious)
                    pen += m_font.getKerning(previous, code) + m_options.additionalKerning;
                previous = code;
                hasPrevious = true;
            }
            pen += advanceOf(code);
        }
        return pen;
    }

    // With a limit of 100, a pen at 100.0005 still fits and one at 100.01 does not.
    bool overflows(float pen) const { return m_options.maxLineWidth > 0 && pen > m_options.maxLineWidth + kEpsilon; }

    // The token starting at i: a run of white space, one CJK letter (or any
    // letter with breakWithoutSpace), or a word up to the next break chance.
    std::size_t tokenEnd(std::size_t i, std::size_t stop) const
    {
        // Tested before the CJK class, because U+3000 belongs to both and has to count as white
        // space here.
        if (isSpace(m_text[i])) {
            std::size_t j = i;
            while (j < stop && isSpace(m_text[j]))
                ++j;
            return j;
        }
        std::size_t j = i + 1;
        if (m_options.breakWithoutSpace || isBreakableCjk(m_text[i])) {
            // Zero-width letters stay with the letter before them.
            while (j < stop && isZeroWidth(m_text[j]))
                ++j;
        } else {
            while (j < stop && !isSpace(m_text[j]) && !isBreakableCjk(m_text[j]))
                ++j;
        }
        return keptTogether(i, j, stop);
    }

    // Closing marks and small kana never start a line and opening marks never
    // end one: they stay with the token they touch.
    std::size_t keptTogether(std::size_t i, std::size_t j, std::size_t stop) const
    {
        // An opening mark pulls in the whole next token: for "「あ」" the first call ends after "「",
        // the nested one takes "あ" and then "」", and the three letters wrap as one.
        if (j < stop && !isSpace(m_text[j]) && isNoBreakAfter(m_text[j - 1]))
            return tokenEnd(j, stop);
        while (j < stop && (isNoBreakBefore(m_text[j]) || isZeroWidth(m_text[j])))
            ++j;
        (void)i;
        return j;
    }

    // Lays out [start, stop), which holds no "\n", token by token. The loop ends because tokenEnd
    // returns at least i + 1.
    void paragraph(std::size_t start, std::size_t stop)
    {
        beginLine(start);
        std::size_t i = start;
        while (i < stop) {
            std::size_t j = tokenEnd(i, stop);
            // White space is placed without a width check, so it may run past the limit at the end
            // of a line.
            if (isSpace(m_text[i]) || m_options.maxLineWidth <= 0) {
                for (std::size_t k = i; k < j; ++k)
                    place(k);
                i = j;
                continue;
            }
            // With a limit of 100 and the pen at 80, a word 30 wide would end at 110, so it opens
            // a new line and ends at 30 there.
            if (m_hasContent && overflows(measureFrom(i, j)))
                beginLine(i);
            // Measured again, since a new line has moved the pen back to 0 and dropped the kerning
            // before the token.
            if (overflows(measureFrom(i, j))) {
                // Wider than the whole line: cut it between letters.
                for (std::size_t k = i; k < j; ++k) {
                    // The m_hasContent test gives each line at least one letter with a width:
                    // without it, a letter wider than the limit would leave the line just opened
                    // empty and start another.
                    if (m_hasContent && !isZeroWidth(m_text[k]) && overflows(measureFrom(k, k + 1)))
                        beginLine(k);
                    place(k);
                }
            } else {
                for (std::size_t k = i; k < j; ++k)
                    place(k);
            }
            i = j;
        }
    }

    const Font& m_font;
    std::u32string_view m_text;
    const TextLayoutOptions& m_options;
    TextLayout& m_out;
    float m_spaceAdvance { 0 };
    float m_pen { 0 };
    bool m_hasPrevious { false };
    char32_t m_previous { 0 };
    // Set once the line holds a letter that is neither white space nor zero-width. Leading spaces
    // alone therefore never make the text after them wrap.
    bool m_hasContent { false };
};

} // namespace

bool isBreakableCjk(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11ff)      // Hangul Jamo
        || (c >= 0x2e80 && c <= 0x9fff)      // CJK radicals, punctuation, kana, ideographs
        || (c >= 0xa960 && c <= 0xa97f)      // Hangul Jamo extended
        || (c >= 0xac00 && c <= 0xd7af)      // Hangul syllables
        || (c >= 0xf900 && c <= 0xfaff)      // compatibility ideographs
        || (c >= 0xfe30 && c <= 0xfe4f)      // compatibility forms
        || (c >= 0xff00 && c <= 0xffef)      // full-width and half-width forms
        || (c >= 0x20000 && c <= 0x3ffff);   // supplementary ideographs
}

bool isNoBreakBefore(char32_t c)
{
    static constexpr std::u32string_view kMarks = U"、。，．・：；？！゛゜ヽヾゝゞ々ー…‥」』）］｝〉》】〕〗〙〟’”｣"
                                                  U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
                                                  U"ｧｨｩｪｫｯｬｭｮ｡､ﾞﾟ)]},.!?:;";
    return kMarks.find(c) != std::u32string_view::npos;
}

bool isNoBreakAfter(char32_t c)
{
    static constexpr std::u32string_view kMarks = U"「『（［｛〈《【〔〖〘〝‘“｢([{";
    return kMarks.find(c) != std::u32string_view::npos;
}

bool isZeroWidth(char32_t c)
{
    // Both lie below 0x20 and must be let out before the range test: a tab takes a space's width,
    // and run() handles the line break itself.
    if (c == U'\t' || c == U'\n')
        return false;
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || (c >= 0x200b && c <= 0x200d) || c == 0x2060 || c == 0xfeff;
}

TextLayout layoutText(const Font& font, std::u32string_view text, const TextLayoutOptions& options)
{
    TextLayout out;
    out.fontSize = font.getSize();
    out.lineHeight = options.lineHeight > 0 ? options.lineHeight : font.getLineHeight();
    LineBreaker(font, text, options, out).run();

    // Line widths: up to the end of the last letter that is not white space.
    float widest = 0;
    for (auto& line : out.lines) {
        float width = 0;
        for (std::size_t i = line.first; i < line.end; ++i) {
            const LetterLayout& letter = out.letters[i];
            // The maximum over shown letters leaves out trailing white space, while leading and
            // inner spaces still count through the pen positions of the letters after them.
            if (!isSpace(letter.code) && letter.code != U'\n' && !isZeroWidth(letter.code))
                width = std::max(width, letter.penX + letter.advance);
        }
        line.width = width;
        widest = std::max(widest, width);
    }

    const float outline = std::max(0.0f, options.outlineSize);
    out.textHeight = float(out.lines.size()) * out.lineHeight;
    // Without a box, a widest line of 50 and an outline of 2 give a width of 54, and innerWidth
    // below comes back to 50. A box width is taken as it is, so there the outline reduces the
    // inner room.
    out.width = options.boxWidth > 0 ? options.boxWidth : widest + (out.lines.empty() ? 0 : 2 * outline);
    out.height = options.boxHeight > 0 ? options.boxHeight : out.textHeight + (out.lines.empty() ? 0 : 2 * outline);
    const float innerWidth = out.width - 2 * outline;
    const float innerHeight = out.height - 2 * outline;

    // The distance from the top of the inner area down to the first line. It turns negative when
    // the text is taller than the box, and centred text then sticks out equally at both ends.
    float vOffset = 0;
    if (options.vAlignment == TextVAlignment::Center)
        vOffset = (innerHeight - out.textHeight) / 2;
    else if (options.vAlignment == TextVAlignment::Bottom)
        vOffset = innerHeight - out.textHeight;

    const float ascender = font.getAscender();
    const float band = ascender - font.getDescender();
    for (std::size_t k = 0; k < out.lines.size(); ++k) {
        LineLayout& line = out.lines[k];
        float free = innerWidth - line.width;
        float x = 0;
        if (options.hAlignment == TextHAlignment::Center)
            x = free / 2;
        else if (options.hAlignment == TextHAlignment::Right)
            x = free;
        line.x = outline + x;
        float lineTop = outline + innerHeight - vOffset - float(k) * out.lineHeight;
        // For a line height of 20, an ascender of 12 and a descender of -4, the band is 16,
        // leaving 2 above and below it, so the baseline lies 14 under the line's top.
        line.baselineY = lineTop - (out.lineHeight - band) / 2 - ascender;
        for (std::size_t i = line.first; i < line.end; ++i) {
            LetterLayout& letter = out.letters[i];
            // Until here penX was relative to the line; the width loop above depends on that and
            // has to come first.
            letter.penX += line.x;
            letter.baselineY = line.baselineY;
            letter.drawn = !isSpace(letter.code) && letter.code != U'\n' && !isZeroWidth(letter.code);
            if (letter.drawn) {
                Font::GlyphBox box = font.getGlyphBox(letter.code);
                letter.boxX = letter.penX + box.x;
                letter.boxY = letter.baselineY + box.y;
                letter.boxWidth = box.width;
                letter.boxHeight = box.height;
            } else {
                letter.boxX = letter.penX;
                letter.boxY = letter.baselineY;
            }
        }
    }

    out.fits = true;
    for (const auto& line : out.lines) {
        if (options.maxLineWidth > 0 && line.width > options.maxLineWidth + kEpsilon)
            out.fits = false;
        if (options.boxWidth > 0 && line.width > innerWidth + kEpsilon)
            out.fits = false;
    }
    if (options.boxHeight > 0 && out.textHeight > innerHeight + kEpsilon)
        out.fits = false;
    return out;
}

TextLayout layoutText(const Font& font, std::string_view utf8, const TextLayoutOptions& options)
{
    std::u32string text = utf8ToUtf32(utf8);
    return layoutText(font, std::u32string_view(text), options);
}

float fitFontSize(
    const std::string& fontFile, float size, std::string_view utf8, const TextLayoutOptions& options, float minSize)
{
    // Written as a negation so that NaN falls back to 1 as well.
    if (!(minSize > 0))
        minSize = 1;
    if (!(size > minSize))
        return size;
    std::u32string text = utf8ToUtf32(utf8);
    for (float candidate = size;; candidate -= 1) {
        // The last step is shortened to land on minSize: from 20.5 with a minimum of 18, the sizes
        // tried are 20.5, 19.5, 18.5 and 18.
        if (candidate < minSize)
            candidate = minSize;
        std::shared_ptr<Font> font = Font::get(fontFile, candidate);
        if (!font)
            return size;
        TextLayoutOptions scaled = options;
        // Scaled from the original size at each step, so rounding does not build up: 30 at size 20
        // becomes 22.5 at size 15. The other lengths in the options keep their values.
        if (options.lineHeight > 0)
            scaled.lineHeight = options.lineHeight * candidate / size;
        if (layoutText(*font, std::u32string_view(text), scaled).fits || candidate <= minSize)
            return candidate;
    }
}

} // namespace engine
