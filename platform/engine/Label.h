#pragma once

#include "engine/Font.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

// A font file and size (and an outline width) that labels share; copy it to
// make the same font at another size.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize { 12 };
    // Outline width in points; 0 for none (enableOutline sets it too).
    float outlineSize { 0 };

    TTFConfig() = default;
    TTFConfig(const std::string& path, float size, float outline = 0)
        : fontFilePath(path)
        , fontSize(size)
        , outlineSize(outline)
    {
    }
};

enum class LabelOverflow {
    None,         // the text may run out of the dimensions
    Clamp,        // the content is the dimensions (as None here: nothing draws)
    Shrink,       // the font shrinks until the text fits the dimensions
    ResizeHeight, // the height follows the text, the width stays
};

enum class LabelEffect { Normal, Outline, Shadow, Glow, All };

class Label;

// One letter of a label, as getLetter answers it: a sprite-like node the size
// of the glyph, centred on it, whose colour, opacity and visibility the game
// sets. Its dump kind is "Letter", with the character.
class LabelLetter : public Sprite {
public:
    char32_t getCharacter() const { return m_code; }
    int getLetterIndex() const { return m_index; }

protected:
    const char* getDumpKind() const override { return "Letter"; }
    void describe(DumpLine& line) const override;

private:
    friend class Label;
    LabelLetter() = default;
    char32_t m_code { 0 };
    int m_index { 0 };
};

// A text in a TrueType font, laid out with real FreeType metrics (Font.h,
// TextLayout.h) again at every change. The font is found through the search
// paths, else the FontFile setting. Sizes, dimensions and positions are in
// points; line height and extra kerning are in font pixels, as on the engine:
// the text is laid out at font size × content scale and divided back, so a
// 12-point label at scale 2 takes 12 points a line. Content size: the
// dimensions where set (a zero side follows the text), else the text's, plus
// the outline on each side when not boxed. Wrapping is on by default, at the
// dimensions' width or the max line width. Labels cascade opacity and colour
// to their letters.
class Label : public Node {
public:
    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
        const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::Left,
        TextVAlignment vAlignment = TextVAlignment::Top);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
        TextHAlignment hAlignment = TextHAlignment::Left, float maxLineWidth = 0);
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
        const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::Left,
        TextVAlignment vAlignment = TextVAlignment::Top);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    int getStringLength() const { return int(m_text32.size()); }
    int getStringNumLines() const { return int(m_layout.lines.size()); }

    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return m_config; }
    bool isSystemFont() const { return m_systemFont; }
    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return m_config.fontFilePath; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return m_config.fontSize; }
    // The file actually used (the fallback when the asked one is missing);
    // empty when no font could be loaded.
    std::string getFontFilePathUsed() const;
    // The size the text is drawn at: the font size, or less after shrinking.
    float getRenderingFontSize() const { return m_renderFontSize; }

    void setDimensions(float width, float height);
    Size getDimensions() const { return m_dimensions; }
    void setWidth(float width) { setDimensions(width, m_dimensions.height); }
    void setHeight(float height) { setDimensions(m_dimensions.width, height); }
    float getWidth() const { return m_dimensions.width; }
    float getHeight() const { return m_dimensions.height; }
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return m_maxLineWidth; }
    void enableWrap(bool enabled);
    bool isWrapEnabled() const { return m_wrap; }
    // Lines break between words and around CJK characters, or anywhere with
    // this on; "\n" always breaks.
    void setLineBreakWithoutSpace(bool enabled);
    bool isLineBreakWithoutSpace() const { return m_breakWithoutSpace; }
    // Shrink lowers the rendering size a font pixel at a time until the text
    // fits; ResizeHeight lets the height follow the text.
    void setOverflow(LabelOverflow overflow);
    LabelOverflow getOverflow() const { return m_overflow; }

    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, m_vAlignment); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(m_hAlignment, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }

    // In font pixels (see the class comment). A value of 0 or less goes back
    // to the font's default.
    void setLineHeight(float height);
    float getLineHeight() const;
    // The font's default line height at the current size, in font pixels.
    float getDefaultLineHeight() const;
    void setAdditionalKerning(float space);
    float getAdditionalKerning() const { return m_additionalKerning; }

    // The text colour (white by default) is apart from the node colour.
    void setTextColor(const Color4B& color) { m_textColor = color; }
    const Color4B& getTextColor() const { return m_textColor; }
    // A width of 0 or less keeps the width set before (1 when none was).
    void enableOutline(const Color4B& color, float width = -1);
    bool isOutlineEnabled() const { return m_outline; }
    float getOutlineSize() const { return m_outline ? m_config.outlineSize : 0; }
    const Color4B& getEffectColor() const { return m_outlineColor; }
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2), int blurRadius = 0);
    bool isShadowEnabled() const { return m_shadow; }
    const Color4B& getShadowColor() const { return m_shadowColor; }
    const Size& getShadowOffset() const { return m_shadowOffset; }
    int getShadowBlurRadius() const { return m_shadowBlur; }
    void disableEffect() { disableEffect(LabelEffect::All); }
    void disableEffect(LabelEffect effect);

    // The i-th code point of the text ("\n" and spaces count); nullptr for
    // one that shows nothing (white space, breaks, control characters) and
    // past the end. Made on demand as children; a new text drops them.
    virtual LabelLetter* getLetter(int index);

    // The layout in points (test seam and for game code that measures).
    const TextLayout& getTextLayout() const { return m_layout; }

protected:
    Label();
    bool init() override;
    const char* getDumpKind() const override { return "Label"; }
    // Adds text, font, size, dimensions, alignment, line height, kerning,
    // colours, effects, overflow, rendering size when shrunk, lines.
    void describe(DumpLine& line) const override;

private:
    void relayout();
    void placeLetter(LabelLetter* letter, const LetterLayout& layout) const;
    void dropLetters();

    std::string m_text;
    std::u32string m_text32;
    TTFConfig m_config;
    bool m_systemFont { false };
    float m_renderFontSize { 12 };
    Size m_dimensions;
    float m_maxLineWidth { 0 };
    bool m_wrap { true };
    bool m_breakWithoutSpace { false };
    LabelOverflow m_overflow { LabelOverflow::None };
    TextHAlignment m_hAlignment { TextHAlignment::Left };
    TextVAlignment m_vAlignment { TextVAlignment::Top };
    float m_lineHeight { 0 }; // 0: the font's
    float m_additionalKerning { 0 };
    Color4B m_textColor { Color4B::WHITE };
    bool m_outline { false };
    Color4B m_outlineColor { Color4B::BLACK };
    bool m_shadow { false };
    Color4B m_shadowColor { Color4B::BLACK };
    Size m_shadowOffset;
    int m_shadowBlur { 0 };

    std::shared_ptr<Font> m_font; // at the rendering size × content scale
    TextLayout m_layout;          // in points
    std::map<int, RefPtr<LabelLetter>> m_letters;
};

} // namespace engine
