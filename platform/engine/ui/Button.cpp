/*
 * Keeps three picture renderers and a title label in step with the button's size and press state.
 * Loads, size changes and the scale9 switch go through updateSize, which sets the content size and
 * has layoutRenderers fit each picture and store its resting scale. The press-state callbacks go
 * through show, which makes one picture visible and has zoomTo scale the parts from those stored
 * values. So layout must come before a look is shown, and both wait until the renderers exist.
 */
#include "engine/ui/Button.h"

#include "engine/DumpLine.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ui/detail/Renderers.h"

namespace engine::ui {

namespace {

constexpr int kZoomActionTag = 0xb0770;
constexpr int kRendererZ = -2;
constexpr int kTitleZ = -1;
constexpr float kDefaultTitleFontSize = 14;

// The renderer exists even when nothing is loaded into it, so only its texture tells whether there
// is a picture to show.
bool hasPicture(const Scale9Sprite* renderer)
{
    return renderer && renderer->getTexture();
}

} // namespace

Button* Button::create(
    const std::string& normal, const std::string& pressed, const std::string& disabled, TextureResType type)
{
    Button* button = create();
    if (button)
        button->loadTextures(normal, pressed, disabled, type);
    return button;
}

bool Button::init()
{
    if (!Widget::init())
        return false;
    // Empty renderers fill all three slots from the start, so layout and the cap-inset setters can
    // use them without null checks.
    m_normal
        = detail::replaceRenderer(this, nullptr, detail::makeScale9("", TextureResType::LOCAL, Rect::ZERO), kRendererZ);
    m_pressed
        = detail::replaceRenderer(this, nullptr, detail::makeScale9("", TextureResType::LOCAL, Rect::ZERO), kRendererZ);
    m_disabled
        = detail::replaceRenderer(this, nullptr, detail::makeScale9("", TextureResType::LOCAL, Rect::ZERO), kRendererZ);
    m_title = Label::create();
    m_title->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    TTFConfig config = m_title->getTTFConfig();
    config.fontSize = kDefaultTitleFontSize;
    m_title->setTTFConfig(config);
    addChild(m_title, kTitleZ);
    setTouchEnabled(true);
    // Must follow the creation of the title too, since layoutRenderers positions it along with the
    // pictures.
    updateSize();
    onPressStateChangedToNormal();
    return true;
}

void Button::loadTextures(
    const std::string& normal, const std::string& pressed, const std::string& disabled, TextureResType type)
{
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::load(Which which, const std::string& file, TextureResType type)
{
    switch (which) {
    case Which::Normal:
        m_normalFile = file;
        m_normalType = type;
        m_normal
            = detail::replaceRenderer(this, m_normal, detail::makeScale9(file, type, m_normalCapInsets), kRendererZ);
        break;
    case Which::Pressed:
        m_pressedFile = file;
        m_pressedType = type;
        m_pressed
            = detail::replaceRenderer(this, m_pressed, detail::makeScale9(file, type, m_pressedCapInsets), kRendererZ);
        break;
    case Which::Disabled:
        m_disabledFile = file;
        m_disabledType = type;
        m_disabled = detail::replaceRenderer(
            this, m_disabled, detail::makeScale9(file, type, m_disabledCapInsets), kRendererZ);
        break;
    }
    // The new renderer has not been fitted or centred yet, and a new normal picture may also
    // change the button's own size.
    updateSize();
    // Show the look that applies with the new picture.
    showLook(currentLook());
}

void Button::loadTextureNormal(const std::string& file, TextureResType type)
{
    load(Which::Normal, file, type);
}

void Button::loadTexturePressed(const std::string& file, TextureResType type)
{
    load(Which::Pressed, file, type);
}

void Button::loadTextureDisabled(const std::string& file, TextureResType type)
{
    load(Which::Disabled, file, type);
}

// The pressed and disabled pictures have no say in the size; they are fitted to whatever the
// normal one gives.
Size Button::getVirtualRendererSize() const
{
    return m_normal ? m_normal->getOriginalSize() : Size::ZERO;
}

void Button::setContentSize(const Size& size)
{
    // Remembered even while the button follows its picture. With a 100x40 picture, setting 200x50
    // still leaves it at 100x40, and 200x50 applies once ignoreContentAdaptWithSize(false) is
    // called.
    m_customSize = size;
    updateSize();
}

void Button::ignoreContentAdaptWithSize(bool ignore)
{
    // Going from the picture's size to a fixed one with none set freezes the current size;
    // otherwise the button would shrink to zero. The test needs the old m_ignoreSize, so it comes
    // before the base call.
    if (!ignore && m_ignoreSize && m_customSize == Size::ZERO)
        m_customSize = getContentSize();
    Widget::ignoreContentAdaptWithSize(ignore);
    updateSize();
}

void Button::updateSize()
{
    if (!m_normal) {
        // Node set-up, before the renderers exist.
        Widget::setContentSize(m_customSize);
        return;
    }
    // Calls the base version by name: the override in this class calls updateSize and would
    // recurse without end.
    Widget::setContentSize(m_ignoreSize ? getVirtualRendererSize() : m_customSize);
    layoutRenderers();
}

void Button::layoutRenderers()
{
    Size size = getContentSize();
    Vec2 centre(size.width / 2, size.height / 2);
    // The scale that fits each picture to the button is stored as its resting scale, which zoomTo
    // multiplies when pressed and returns to on release.
    m_normalScale = detail::fitRenderer(m_normal, m_scale9, size);
    m_pressedScale = detail::fitRenderer(m_pressed, m_scale9, size);
    m_disabledScale = detail::fitRenderer(m_disabled, m_scale9, size);
    m_normal->setPosition(centre);
    m_pressed->setPosition(centre);
    m_disabled->setPosition(centre);
    m_normal->setScale(m_normalScale.x, m_normalScale.y);
    m_pressed->setScale(m_pressedScale.x, m_pressedScale.y);
    m_disabled->setScale(m_disabledScale.x, m_disabledScale.y);
    m_title->setPosition(centre);
}

void Button::zoomTo(Node* node, const Vec2& base, bool zoomed)
{
    // Ends a zoom still under way so that two never drive the same scale. Going by tag leaves
    // other actions on the node running.
    node->stopActionByTag(kZoomActionTag);
    // The zoom is relative to the fitted scale: a base of 2 with a zoom scale of 0.1 gives 2.2.
    Vec2 target = zoomed && m_pressedActionEnabled ? base * (1 + m_zoomScale) : base;
    // Actions do not advance on a node that is not running, so the scale is set at once there.
    if (!m_pressedActionEnabled || !isRunning()) {
        node->setScale(target.x, target.y);
        return;
    }
    if (node->getScaleX() == target.x && node->getScaleY() == target.y)
        return;
    ScaleTo* action = ScaleTo::create(kZoomDuration, target.x, target.y);
    action->setTag(kZoomActionTag);
    node->runAction(action);
}

void Button::show(Which which, bool zoomed)
{
    if (!m_normal)
        return;
    m_normal->setVisible(which == Which::Normal);
    m_pressed->setVisible(which == Which::Pressed);
    m_disabled->setVisible(which == Which::Disabled);
    zoomTo(m_normal, m_normalScale, zoomed && which == Which::Normal);
    zoomTo(m_pressed, m_pressedScale, zoomed && which == Which::Pressed);
    zoomTo(m_disabled, m_disabledScale, false);
    // The title rests at scale 1, so a different scale set on the label from outside is
    // overwritten at the next change of look.
    zoomTo(m_title, Vec2::ONE, zoomed);
}

void Button::onPressStateChangedToNormal()
{
    show(Which::Normal, false);
}

void Button::onPressStateChangedToPressed()
{
    // Without a pressed picture the normal one stays and takes the zoom itself, so a press can
    // still be seen when zooming is on.
    show(hasPicture(m_pressed) ? Which::Pressed : Which::Normal, true);
}

void Button::onPressStateChangedToDisabled()
{
    show(hasPicture(m_disabled) ? Which::Disabled : Which::Normal, false);
}

void Button::setScale9Enabled(bool enabled)
{
    if (detail::switchScale9(this, enabled, m_scale9, m_ignoreBeforeScale9))
        updateSize();
}

void Button::setCapInsets(const Rect& capInsets)
{
    setCapInsetsNormalRenderer(capInsets);
    setCapInsetsPressedRenderer(capInsets);
    setCapInsetsDisabledRenderer(capInsets);
}

void Button::setCapInsetsNormalRenderer(const Rect& capInsets)
{
    // Kept as well as applied, because load builds the next renderer from the stored rect.
    m_normalCapInsets = capInsets;
    m_normal->setCapInsets(capInsets);
}

void Button::setCapInsetsPressedRenderer(const Rect& capInsets)
{
    m_pressedCapInsets = capInsets;
    m_pressed->setCapInsets(capInsets);
}

void Button::setCapInsetsDisabledRenderer(const Rect& capInsets)
{
    m_disabledCapInsets = capInsets;
    m_disabled->setCapInsets(capInsets);
}

void Button::setPressedActionEnabled(bool enabled)
{
    // Takes effect at the next change of look. When turned off during a press, the release still
    // restores the resting scale, as zoomTo then sets it directly.
    m_pressedActionEnabled = enabled;
}

void Button::setTitleText(const std::string& text)
{
    m_title->setString(text);
}

const std::string& Button::getTitleText() const
{
    return m_title->getString();
}

void Button::setTitleColor(const Color3B& color)
{
    // The colour passed in has no alpha, so the label's current one is carried over.
    m_title->setTextColor(Color4B(color, m_title->getTextColor().a));
}

Color3B Button::getTitleColor() const
{
    return Color3B(m_title->getTextColor());
}

void Button::setTitleFontSize(float size)
{
    // Changes a copy of the whole configuration and sets it back, so the font file and other
    // settings survive.
    TTFConfig config = m_title->getTTFConfig();
    config.fontSize = size;
    m_title->setTTFConfig(config);
}

float Button::getTitleFontSize() const
{
    return m_title->getTTFConfig().fontSize;
}

void Button::setTitleFontName(const std::string& name)
{
    TTFConfig config = m_title->getTTFConfig();
    config.fontFilePath = name;
    m_title->setTTFConfig(config);
}

const std::string& Button::getTitleFontName() const
{
    return m_title->getTTFConfig().fontFilePath;
}

void Button::describe(DumpLine& line) const
{
    Widget::describe(line);
    if (!m_normalFile.empty())
        line.add("normal", m_normalFile);
    if (!m_pressedFile.empty())
        line.add("pressed", m_pressedFile);
    if (!m_disabledFile.empty())
        line.add("disabled", m_disabledFile);
    if (m_scale9)
        line.add("scale9", true);
    if (m_pressedActionEnabled)
        line.add("zoom", m_zoomScale);
}

} // namespace engine::ui
