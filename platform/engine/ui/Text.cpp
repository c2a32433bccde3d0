/*
 * Keeps the widget's content size and its label's layout in agreement. Setters that can alter the
 * measured size change the label first and then call updateSize, which either copies the label's
 * size to the widget or imposes m_customSize on the label, as m_ignoreSize says. Colour and
 * alignment go straight to the label without a new layout.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
constexpr float kDefaultFontSize = 10;
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize)
{
    Text* widget = create();
    if (!widget)
        return nullptr;
    widget->setFontName(fontName);
    widget->setFontSize(fontSize);
    widget->setString(text);
    return widget;
}

bool Text::init()
{
    if (!Widget::init())
        return false;
    m_label = Label::create();
    m_label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    TTFConfig config = m_label->getTTFConfig();
    config.fontSize = kDefaultFontSize;
    m_label->setTTFConfig(config);
    addChild(m_label, -1);
    updateSize();
    return true;
}

// Needs calling after anything that changes the label's measure, or the widget keeps a stale size
// and the label sits off centre. Until init has made the label, only the widget's own size is set.
void Text::updateSize()
{
    if (!m_label) {
        Widget::setContentSize(m_customSize);
        return;
    }
    if (m_ignoreSize) {
        m_label->setDimensions(0, 0);
        Widget::setContentSize(m_label->getContentSize());
    } else {
        m_label->setDimensions(m_customSize.width, m_customSize.height);
        Widget::setContentSize(m_customSize);
    }
    // Read back after either branch, since the label's middle anchor goes to half of the final
    // size: (100, 25) in a 200 x 50 widget.
    Size size = getContentSize();
    m_label->setPosition(size.width / 2, size.height / 2);
}

void Text::setContentSize(const Size& size)
{
    // While the widget follows its label the size is only remembered: with a label of 80 x 20,
    // setting 200 x 50 leaves the widget at 80 x 20 until ignoreContentAdaptWithSize(false).
    m_customSize = size;
    updateSize();
}

void Text::ignoreContentAdaptWithSize(bool ignore)
{
    // Tested before the base overwrites m_ignoreSize. With no size set, the widget freezes at its
    // present one, say 80 x 20, rather than shrinking to zero.
    if (!ignore && m_ignoreSize && m_customSize == Size::ZERO)
        m_customSize = getContentSize();
    Widget::ignoreContentAdaptWithSize(ignore);
    updateSize();
}

Size Text::getVirtualRendererSize() const
{
    return m_label->getContentSize();
}

void Text::setString(const std::string& text)
{
    m_label->setString(text);
    updateSize();
}

const std::string& Text::getString() const
{
    return m_label->getString();
}

int Text::getStringLength() const
{
    return m_label->getStringLength();
}

void Text::setFontSize(float size)
{
    TTFConfig config = m_label->getTTFConfig();
    config.fontSize = size;
    m_label->setTTFConfig(config);
    updateSize();
}

float Text::getFontSize() const
{
    return m_label->getTTFConfig().fontSize;
}

void Text::setFontName(const std::string& name)
{
    TTFConfig config = m_label->getTTFConfig();
    config.fontFilePath = name;
    m_label->setTTFConfig(config);
    updateSize();
}

const std::string& Text::getFontName() const
{
    return m_label->getTTFConfig().fontFilePath;
}

void Text::setTextColor(const Color4B& color)
{
    m_label->setTextColor(color);
}

const Color4B& Text::getTextColor() const
{
    return m_label->getTextColor();
}

void Text::enableOutline(const Color4B& color, int outlineSize)
{
    m_label->enableOutline(color, static_cast<float>(outlineSize));
    updateSize();
}

bool Text::isOutlineEnabled() const
{
    return m_label->isOutlineEnabled();
}

void Text::disableEffect()
{
    m_label->disableEffect();
    updateSize();
}

void Text::disableEffect(LabelEffect effect)
{
    m_label->disableEffect(effect);
    updateSize();
}

void Text::setTextAreaSize(const Size& size)
{
    // A zero size given while the widget still follows its label ends up as the label's measured
    // size, because the next call replaces a zero m_customSize.
    setContentSize(size);
    ignoreContentAdaptWithSize(false);
}

Size Text::getTextAreaSize() const
{
    return m_label->getDimensions();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment)
{
    m_label->setHorizontalAlignment(alignment);
}

TextHAlignment Text::getTextHorizontalAlignment() const
{
    return m_label->getHorizontalAlignment();
}

void Text::setTextVerticalAlignment(TextVAlignment alignment)
{
    m_label->setVerticalAlignment(alignment);
}

TextVAlignment Text::getTextVerticalAlignment() const
{
    return m_label->getVerticalAlignment();
}

} // namespace engine::ui
