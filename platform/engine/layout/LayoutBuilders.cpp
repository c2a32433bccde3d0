/*
 * Creates the engine node for one description and applies the fields that belong to its kind.
 * makeNode picks the builder; the fields common to all kinds are left to the caller, which then
 * attaches the node with addToParent. A picture that cannot be loaded still yields a node of the
 * right kind, so the tree keeps its shape. Size is split between the two sides: the kinds named by
 * takesSizeItself use it here, and for the others the caller sets it.
 */
#include "engine/layout/LayoutBuilders.h"

#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine::layout::detail {

namespace {

// There is no default label, so a compiler can warn when a new enumerator is not handled. Left,
// and any value outside the enum, reach the last return.
TextHAlignment toEngine(HAlign align)
{
    switch (align) {
    case HAlign::Center:
        return TextHAlignment::Center;
    case HAlign::Right:
        return TextHAlignment::Right;
    case HAlign::Left:
        break;
    }
    return TextHAlignment::Left;
}

// Works like the horizontal overload, with Top as the fallback.
TextVAlignment toEngine(VAlign align)
{
    switch (align) {
    case VAlign::Center:
        return TextVAlignment::Center;
    case VAlign::Bottom:
        return TextVAlignment::Bottom;
    case VAlign::Top:
        break;
    }
    return TextVAlignment::Top;
}

Node* makeSprite(const NodeSpec& desc)
{
    Sprite* sprite = nullptr;
    if (!desc.image.empty())
        sprite = Sprite::create(desc.image);
    else if (!desc.frame.empty())
        sprite = Sprite::createWithSpriteFrameName(desc.frame);
    // Covers a create that failed as well as a description with neither image nor frame. Without
    // it the setters below would be called on a null pointer.
    if (!sprite)
        sprite = Sprite::create();
    sprite->setFlippedX(desc.flipX);
    sprite->setFlippedY(desc.flipY);
    return sprite;
}

Node* makeNineSlice(const NodeSpec& desc)
{
    // Unset insets become a zero rectangle. Mind the argument order below: the file variant takes
    // the insets first, the frame variant takes them last.
    Rect insets = desc.capInsets.value_or(Rect::ZERO);
    Scale9Sprite* sprite = nullptr;
    if (!desc.image.empty())
        sprite = Scale9Sprite::create(insets, desc.image);
    else if (!desc.frame.empty())
        sprite = Scale9Sprite::createWithSpriteFrameName(desc.frame, insets);
    if (!sprite)
        sprite = Scale9Sprite::create();
    return sprite;
}

// A file when one is found, else a sprite frame of that name when the cache
// holds one, else (nothing shows) a file.
ui::Widget::TextureResType resourceType(const std::string& name)
{
    if (!FileUtils::getInstance()->isFileExist(name) && SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        return ui::Widget::TextureResType::PLIST;
    return ui::Widget::TextureResType::LOCAL;
}

// A fixed size for a widget: its content size stops following its renderer.
void fixSize(ui::Widget* widget, const NodeSpec& desc)
{
    // Without a size in the description the widget keeps its own sizing behaviour.
    if (!desc.size)
        return;
    widget->ignoreContentAdaptWithSize(false);
    widget->setContentSize(*desc.size);
}

// A font, size or colour that the description leaves unset is skipped, so the widget's own default
// stands. Alignment and string have a value in each description and are set unconditionally.
Node* makeText(const NodeSpec& desc)
{
    ui::Text* text = ui::Text::create();
    if (!desc.font.empty())
        text->setFontName(desc.font);
    if (desc.fontSize)
        text->setFontSize(*desc.fontSize);
    text->setTextHorizontalAlignment(toEngine(desc.hAlign));
    text->setTextVerticalAlignment(toEngine(desc.vAlign));
    if (desc.textColor)
        text->setTextColor(*desc.textColor);
    text->setString(desc.text);
    fixSize(text, desc); // a text area
    return text;
}

// Each state's texture is resolved by itself, so one button can mix a file for the normal state
// with a sprite frame for the pressed one. A state with an empty name loads nothing.
Node* makeButton(const NodeSpec& desc)
{
    ui::Button* button = ui::Button::create();
    if (!desc.normal.empty())
        button->loadTextureNormal(desc.normal, resourceType(desc.normal));
    if (!desc.pressed.empty())
        button->loadTexturePressed(desc.pressed, resourceType(desc.pressed));
    if (!desc.disabled.empty())
        button->loadTextureDisabled(desc.disabled, resourceType(desc.disabled));
    if (desc.scale9)
        button->setScale9Enabled(true);
    if (desc.capInsets)
        button->setCapInsets(*desc.capInsets);
    if (!desc.font.empty())
        button->setTitleFontName(desc.font);
    if (desc.fontSize)
        button->setTitleFontSize(*desc.fontSize);
    // The title colour has three components, so the alpha of a textColor given as [r, g, b, a] is
    // dropped here, whereas makeText passes all four on.
    if (desc.textColor)
        button->setTitleColor(Color3B(*desc.textColor));
    if (!desc.text.empty())
        button->setTitleText(desc.text);
    button->setPressedActionEnabled(desc.pressedZoom);
    button->setBright(desc.bright);
    button->setEnabled(desc.enabled);
    fixSize(button, desc);
    return button;
}

// Unlike a button, the description says which source is meant, so nothing is probed: image is
// loaded as a file and frame as a sprite frame. When both are set, image wins.
Node* makeImageView(const NodeSpec& desc)
{
    ui::ImageView* view = ui::ImageView::create();
    if (!desc.image.empty())
        view->loadTexture(desc.image, ui::Widget::TextureResType::LOCAL);
    else if (!desc.frame.empty())
        view->loadTexture(desc.frame, ui::Widget::TextureResType::PLIST);
    if (desc.scale9)
        view->setScale9Enabled(true);
    if (desc.capInsets)
        view->setCapInsets(*desc.capInsets);
    fixSize(view, desc);
    return view;
}

Node* makeScrollView(const NodeSpec& desc)
{
    ui::ScrollView* view = desc.size ? ui::ScrollView::create(*desc.size) : ui::ScrollView::create();
    // Comes before the offset is worked out at the end, because the lowest offset depends on the
    // content's size. Without an inner size the content is as large as the view, which leaves
    // nothing to scroll.
    view->setContentSize(desc.innerSize.value_or(view->getViewSize()));
    switch (desc.direction) {
    case ScrollDirection::Horizontal:
        view->setDirection(ui::ScrollView::Direction::HORIZONTAL);
        break;
    case ScrollDirection::Both:
        view->setDirection(ui::ScrollView::Direction::BOTH);
        break;
    case ScrollDirection::Vertical:
        view->setDirection(ui::ScrollView::Direction::VERTICAL);
        break;
    }
    view->setBounceable(desc.bounce);
    view->setClippingToBounds(desc.clipping);
    // The content's top left shows first, as the layout editor shows it.
    view->setContentOffset(Vec2(0, view->minContainerOffset().y));
    return view;
}

} // namespace

// Matters most for a scroll view, where setContentSize sets the inner content. With a view of 200
// x 100 and an inner size of 200 x 300, a later call with the view size would shrink the content
// to 200 x 100.
bool takesSizeItself(Kind kind)
{
    return kind == Kind::Text || kind == Kind::Button || kind == Kind::ImageView || kind == Kind::ScrollView;
}

Node* makeNode(const NodeSpec& desc)
{
    switch (desc.kind) {
    case Kind::Sprite:
        return makeSprite(desc);
    case Kind::NineSlice:
        return makeNineSlice(desc);
    case Kind::Text:
        return makeText(desc);
    case Kind::Button:
        return makeButton(desc);
    case Kind::ImageView:
        return makeImageView(desc);
    case Kind::ScrollView:
        return makeScrollView(desc);
    case Kind::LayerColor:
        // The layer takes its colour and opacity at creation; the loader's common step then sets
        // the same two values again.
        return LayerColor::create(Color4B(desc.color, desc.opacity));
    case Kind::Node:
        break;
    }
    // Reached by the plain node kind and by a value outside the enum, so the result is never left
    // undefined.
    return Node::create();
}

void addToParent(const NodeSpec& parentSpec, Node* parent, Node* child, int z)
{
    (void)parentSpec;
    // This form of addChild also assigns a tag, so the child's own is passed back in to keep it.
    // The child's common fields must therefore be applied before it is attached.
    parent->addChild(child, z, child->getTag());
}

} // namespace engine::layout::detail
