/*
 * Keeps a label's text and settings, turns them into a layout in points and makes child nodes for
 * single letters on request. Setters that affect the layout store their value and call relayout(),
 * which builds options in font pixels, gets the font, lays the text out, divides the result by the
 * content scale and moves the letters already made. The UTF-8 and UTF-32 texts change together in
 * setString, which also drops the letters, as their indices belong to the old text. The
 * createWithTTF factories fill the fields directly and leave the layout to a closing setString.
 */
#include "engine/Label.h"

#include "engine/DumpLine.h"
#include "engine/FileUtils.h"
#include "engine/Utf8.h"

#include <cstdio>

namespace engine {

namespace {

// Like the two functions below, it gives the dump a fixed word for each value; the return after
// the switch serves a value cast from outside the enum.
const char* hName(TextHAlignment a)
{
    switch (a) {
    case TextHAlignment::Left: return "left";
    case TextHAlignment::Center: return "center";
    case TextHAlignment::Right: return "right";
    }
    return "left";
}

const char* vName(TextVAlignment a)
{
    switch (a) {
    case TextVAlignment::Top: return "top";
    case TextVAlignment::Center: return "center";
    case TextVAlignment::Bottom: return "bottom";
    }
    return "top";
}

const char* overflowName(LabelOverflow o)
{
    switch (o) {
    case LabelOverflow::None: return "none";
    case LabelOverflow::Clamp: return "clamp";
    case LabelOverflow::Shrink: return "shrink";
    case LabelOverflow::ResizeHeight: return "resizeHeight";
    }
    return "none";
}

} // namespace

void LabelLetter::describe(DumpLine& line) const
{
    Sprite::describe(line);
    line.add("index", m_index);
    // The code point is wrapped in a string of length one because the encoder takes whole strings.
    line.add("char", utf32ToUtf8(std::u32string(1, m_code)));
}

Label::Label() = default;

Label* Label::create()
{
    auto* label = new Label();
    return autoreleaseIfInitialised(label, label->init());
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
    const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* label = new Label();
    if (!label->init()) {
        // The new object still holds its creation reference, so release() destroys it;
        // autorelease() is reached only on success.
        label->release();
        return nullptr;
    }
    label->m_config = TTFConfig(fontFile, fontSize);
    label->m_dimensions = dimensions;
    label->m_hAlignment = hAlignment;
    label->m_vAlignment = vAlignment;
    label->setString(text);
    label->autorelease();
    return label;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
    float maxLineWidth)
{
    auto* label = new Label();
    if (!label->init()) {
        label->release();
        return nullptr;
    }
    label->m_config = config;
    // Has to follow the config, because relayout() ignores outlineSize while m_outline is false.
    label->m_outline = config.outlineSize > 0;
    label->m_hAlignment = hAlignment;
    label->m_maxLineWidth = maxLineWidth > 0 ? maxLineWidth : 0;
    label->setString(text);
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
    const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    Label* label = createWithTTF(text, font, fontSize, dimensions, hAlignment, vAlignment);
    // Can be set after the layout is done, since the flag only shows in isSystemFont() and the
    // dump.
    if (label)
        label->m_systemFont = true;
    return label;
}

bool Label::init()
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // Gives a label without text a layout and a content size, so the getters have something to
    // answer before the first setString.
    relayout();
    return true;
}

void Label::setString(const std::string& text)
{
    // An empty text equals the initial m_text, so the second test lets it through; otherwise
    // createWithTTF with "" would never lay out its font and dimensions.
    if (text == m_text && !m_text32.empty())
        return;
    m_text = text;
    m_text32 = utf8ToUtf32(text);
    // Comes before relayout(), which would otherwise move letters of the old text to places in the
    // new one. Indices count code points, not bytes: "aé" has three bytes in UTF-8 but only the
    // indices 0 and 1.
    dropLetters();
    relayout();
}

bool Label::setTTFConfig(const TTFConfig& config)
{
    m_config = config;
    m_outline = config.outlineSize > 0;
    m_systemFont = false;
    relayout();
    // Tells whether a font could be loaded at all; a fallback found in place of the requested file
    // counts as success.
    return m_font != nullptr;
}

void Label::setSystemFontName(const std::string& font)
{
    m_config.fontFilePath = font;
    m_systemFont = true;
    relayout();
}

void Label::setSystemFontSize(float size)
{
    m_config.fontSize = size;
    relayout();
}

std::string Label::getFontFilePathUsed() const
{
    return m_font ? m_font->getPath() : std::string();
}

void Label::setDimensions(float width, float height)
{
    // A negative side, or one that is not a number, fails the comparison and becomes 0, which lets
    // that side follow the text.
    m_dimensions = Size(width > 0 ? width : 0, height > 0 ? height : 0);
    relayout();
}

void Label::setMaxLineWidth(float width)
{
    m_maxLineWidth = width > 0 ? width : 0;
    relayout();
}

void Label::enableWrap(bool enabled)
{
    m_wrap = enabled;
    relayout();
}

void Label::setLineBreakWithoutSpace(bool enabled)
{
    m_breakWithoutSpace = enabled;
    relayout();
}

void Label::setOverflow(LabelOverflow overflow)
{
    m_overflow = overflow;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment)
{
    setAlignment(hAlignment, m_vAlignment);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    relayout();
}

void Label::setLineHeight(float height)
{
    m_lineHeight = height > 0 ? height : 0;
    relayout();
}

namespace {
// How much longer the line of the game's face is than that of the pinned font standing in for it.
constexpr float kStandInLineHeightRatio = 2;
} // namespace

float Label::getDefaultLineHeight() const
{
    // Asks for the font at the configured size instead of using m_font, which may have been shrunk
    // to fit the box.
    auto font = Font::get(m_config.fontFilePath, m_config.fontSize * contentScaleFactor());
    if (!font)
        return 0;
    // The pinned font that stands in for a face the package lacks reports the
    // line of the game's own face, about twice its size: the game's texts
    // take a half or three fifths of it for their lines.
    const bool standsIn = font->getPath() != FileUtils::getInstance()->fullPathForFilename(m_config.fontFilePath);
    return standsIn ? font->getLineHeight() * kStandInLineHeightRatio : font->getLineHeight();
}

float Label::getLineHeight() const
{
    return m_lineHeight > 0 ? m_lineHeight : getDefaultLineHeight();
}

void Label::setAdditionalKerning(float space)
{
    m_additionalKerning = space;
    relayout();
}

void Label::enableOutline(const Color4B& color, float width)
{
    m_outlineColor = color;
    // With an outline of 3 in the config, the default width of -1 keeps 3. After disableEffect has
    // reset the size to 0, the same call gives 1.
    if (width > 0)
        m_config.outlineSize = width;
    else if (!(m_config.outlineSize > 0))
        m_config.outlineSize = 1;
    m_outline = true;
    relayout();
}

// Needs no relayout because the shadow is not among the layout options.
void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius)
{
    m_shadow = true;
    m_shadowColor = color;
    m_shadowOffset = offset;
    m_shadowBlur = blurRadius;
}

void Label::disableEffect(LabelEffect effect)
{
    if (effect == LabelEffect::Outline || effect == LabelEffect::All) {
        m_outline = false;
        // Cleared along with the flag, so the old width does not come back when the outline is
        // enabled again without one.
        m_config.outlineSize = 0;
    }
    if (effect == LabelEffect::Shadow || effect == LabelEffect::All)
        m_shadow = false;
    relayout();
}

// Must run after any change to the text, font or options. It starts from the stored settings each
// time, so a font shrunk for an earlier text can grow back.
void Label::relayout()
{
    const float s = contentScaleFactor();
    const float outline = m_outline ? m_config.outlineSize : 0;

    TextLayoutOptions options;
    options.hAlignment = m_hAlignment;
    options.vAlignment = m_vAlignment;
    options.breakWithoutSpace = m_breakWithoutSpace;
    // Line height and kerning are already in font pixels and are not multiplied by the scale,
    // unlike the sizes below.
    options.lineHeight = m_lineHeight;
    options.additionalKerning = m_additionalKerning;
    options.outlineSize = outline * s;
    options.boxWidth = m_dimensions.width * s;
    // A height of 0 lets the text decide, so a height set earlier is kept in m_dimensions but has
    // no effect in this mode.
    options.boxHeight = m_overflow == LabelOverflow::ResizeHeight ? 0 : m_dimensions.height * s;
    if (m_wrap) {
        // The outline takes room on both sides of the box. With a width of 100, an outline of 2
        // and a scale of 2, lines may be (100 - 4) * 2 = 192 font pixels long.
        float wrapWidth = m_dimensions.width > 0 ? m_dimensions.width - 2 * outline : m_maxLineWidth;
        options.maxLineWidth = wrapWidth > 0 ? wrapWidth * s : 0;
    }

    float pixelSize = m_config.fontSize * s;
    if (m_overflow == LabelOverflow::Shrink && (options.boxWidth > 0 || options.boxHeight > 0)) {
        float fitted = fitFontSize(m_config.fontFilePath, pixelSize, m_text, options);
        // Shrinks a custom line height in proportion: 40 becomes 30 when the size drops from 24 to
        // 18. This has to happen before pixelSize is overwritten, and m_lineHeight itself stays 40
        // for the next layout.
        if (fitted < pixelSize && options.lineHeight > 0)
            options.lineHeight = options.lineHeight * fitted / pixelSize;
        pixelSize = fitted;
    }
    // Back in points for getRenderingFontSize(): 18 font pixels at scale 2 are 9.
    m_renderFontSize = pixelSize / s;
    m_font = Font::get(m_config.fontFilePath, pixelSize);

    TextLayout layout;
    if (m_font)
        layout = layoutText(*m_font, std::u32string_view(m_text32), options);
    else
        layout.letters.resize(m_text32.size());

    // Font pixels to points.
    layout.width /= s;
    layout.height /= s;
    layout.textHeight /= s;
    layout.lineHeight /= s;
    layout.fontSize /= s;
    for (auto& line : layout.lines) {
        line.width /= s;
        line.x /= s;
        line.baselineY /= s;
    }
    for (auto& letter : layout.letters) {
        letter.penX /= s;
        letter.baselineY /= s;
        letter.advance /= s;
        letter.boxX /= s;
        letter.boxY /= s;
        letter.boxWidth /= s;
        letter.boxHeight /= s;
    }
    // Without a font the box stands in for the text size. This follows the division above because
    // m_dimensions is in points already. The letter list still has one entry per code point, so
    // indices keep their range.
    if (!m_font) {
        layout.width = m_dimensions.width;
        layout.height = m_dimensions.height;
    }
    m_layout = std::move(layout);
    setContentSize(Size(m_layout.width, m_layout.height));

    // Letters handed out earlier are moved and resized in place, so pointers the game holds keep
    // working after a change of font or alignment.
    for (auto& [index, letter] : m_letters) {
        if (std::size_t(index) < m_layout.letters.size())
            placeLetter(letter.get(), m_layout.letters[std::size_t(index)]);
    }
}

void Label::placeLetter(LabelLetter* letter, const LetterLayout& layout) const
{
    letter->setTextureRect(Rect(0, 0, layout.boxWidth, layout.boxHeight));
    // The position is the middle of the glyph's box: a box at x 10 that is 8 wide puts the letter
    // at 14.
    letter->setPosition(Vec2(layout.boxX + layout.boxWidth / 2, layout.boxY + layout.boxHeight / 2));
}

void Label::dropLetters()
{
    for (auto& [index, letter] : m_letters)
        letter->removeFromParent();
    // Emptied only after the loop, so the map's references keep each letter alive while it is
    // taken from its parent.
    m_letters.clear();
}

LabelLetter* Label::getLetter(int index)
{
    if (index < 0 || std::size_t(index) >= m_layout.letters.size())
        return nullptr;
    const LetterLayout& layout = m_layout.letters[std::size_t(index)];
    if (!layout.drawn)
        return nullptr;
    // Repeated calls answer the same node until the text changes, so a colour set on a letter is
    // still there the next time.
    auto found = m_letters.find(index);
    if (found != m_letters.end())
        return found->second.get();
    auto* letter = new LabelLetter();
    if (!letter->init()) {
        letter->release();
        return nullptr;
    }
    letter->m_code = layout.code;
    letter->m_index = index;
    placeLetter(letter, layout);
    m_letters[index] = letter;
    letter->release(); // the map and, below, the label hold it
    addChild(letter);
    return letter;
}

// Apart from text, font, font size and line count, a setting is written only when it is in use or
// differs from its default, which keeps the dump of a plain label short.
void Label::describe(DumpLine& line) const
{
    Node::describe(line);
    line.add("text", m_text);
    line.add("font", m_config.fontFilePath);
    if (m_systemFont)
        line.add("systemFont", true);
    line.add("fontSize", m_config.fontSize);
    if (m_renderFontSize != m_config.fontSize)
        line.add("renderFontSize", m_renderFontSize);
    if (!(m_dimensions == Size::ZERO))
        line.add("dimensions", m_dimensions);
    if (m_maxLineWidth > 0)
        line.add("maxLineWidth", m_maxLineWidth);
    if (m_hAlignment != TextHAlignment::Left)
        line.add("hAlign", hName(m_hAlignment));
    if (m_vAlignment != TextVAlignment::Top)
        line.add("vAlign", vName(m_vAlignment));
    if (m_lineHeight > 0)
        line.add("lineHeight", m_lineHeight);
    if (m_additionalKerning != 0)
        line.add("kerning", m_additionalKerning);
    if (m_breakWithoutSpace)
        line.add("breakWithoutSpace", true);
    if (!m_wrap)
        line.add("wrap", false);
    if (m_overflow != LabelOverflow::None)
        line.add("overflow", overflowName(m_overflow));
    if (!(m_textColor == Color4B::WHITE))
        line.add("textColor", m_textColor);
    if (m_outline) {
        line.add("outline", m_config.outlineSize);
        line.add("outlineColor", m_outlineColor);
    }
    if (m_shadow) {
        line.add("shadow", m_shadowColor);
        line.add("shadowOffset", m_shadowOffset);
    }
    line.add("lines", int(m_layout.lines.size()));
}

} // namespace engine
