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

Node* makeSprite(const NodeSpec& spec)
{
    Sprite* sprite = nullptr;
    if (!spec.image.empty())
        sprite = Sprite::create(spec.image);
    else if (!spec.frame.empty())
        sprite = Sprite::createWithSpriteFrameName(spec.frame);
    if (!sprite)
        sprite = Sprite::create();
    sprite->setFlippedX(spec.flipX);
    sprite->setFlippedY(spec.flipY);
    return sprite;
}

Node* makeNineSlice(const NodeSpec& spec)
{
    Rect insets = spec.capInsets.value_or(Rect::ZERO);
    Scale9Sprite* sprite = nullptr;
    if (!spec.image.empty())
        sprite = Scale9Sprite::create(insets, spec.image);
    else if (!spec.frame.empty())
        sprite = Scale9Sprite::createWithSpriteFrameName(spec.frame, insets);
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
void fixSize(ui::Widget* widget, const NodeSpec& spec)
{
    if (!spec.size)
        return;
    widget->ignoreContentAdaptWithSize(false);
    widget->setContentSize(*spec.size);
}

Node* makeText(const NodeSpec& spec)
{
    ui::Text* text = ui::Text::create();
    if (!spec.font.empty())
        text->setFontName(spec.font);
    if (spec.fontSize)
        text->setFontSize(*spec.fontSize);
    text->setTextHorizontalAlignment(toEngine(spec.hAlign));
    text->setTextVerticalAlignment(toEngine(spec.vAlign));
    if (spec.textColor)
        text->setTextColor(*spec.textColor);
    text->setString(spec.text);
    fixSize(text, spec); // a text area
    return text;
}

Node* makeButton(const NodeSpec& spec)
{
    ui::Button* button = ui::Button::create();
    if (!spec.normal.empty())
        button->loadTextureNormal(spec.normal, resourceType(spec.normal));
    if (!spec.pressed.empty())
        button->loadTexturePressed(spec.pressed, resourceType(spec.pressed));
    if (!spec.disabled.empty())
        button->loadTextureDisabled(spec.disabled, resourceType(spec.disabled));
    if (spec.scale9)
        button->setScale9Enabled(true);
    if (spec.capInsets)
        button->setCapInsets(*spec.capInsets);
    if (!spec.font.empty())
        button->setTitleFontName(spec.font);
    if (spec.fontSize)
        button->setTitleFontSize(*spec.fontSize);
    if (spec.textColor)
        button->setTitleColor(Color3B(*spec.textColor));
    if (!spec.text.empty())
        button->setTitleText(spec.text);
    button->setPressedActionEnabled(spec.pressedZoom);
    button->setBright(spec.bright);
    button->setEnabled(spec.enabled);
    fixSize(button, spec);
    return button;
}

Node* makeImageView(const NodeSpec& spec)
{
    ui::ImageView* view = ui::ImageView::create();
    if (!spec.image.empty())
        view->loadTexture(spec.image, ui::Widget::TextureResType::LOCAL);
    else if (!spec.frame.empty())
        view->loadTexture(spec.frame, ui::Widget::TextureResType::PLIST);
    if (spec.scale9)
        view->setScale9Enabled(true);
    if (spec.capInsets)
        view->setCapInsets(*spec.capInsets);
    fixSize(view, spec);
    return view;
}

Node* makeScrollView(const NodeSpec& spec)
{
    ui::ScrollView* view = spec.size ? ui::ScrollView::create(*spec.size) : ui::ScrollView::create();
    view->setContentSize(spec.innerSize.value_or(view->getViewSize()));
    switch (spec.direction) {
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
    view->setBounceable(spec.bounce);
    view->setClippingToBounds(spec.clipping);
    // The content's top left shows first, as the layout editor shows it.
    view->setContentOffset(Vec2(0, view->minContainerOffset().y));
    return view;
}

} // namespace

bool takesSizeItself(Kind kind)
{
    return kind == Kind::Text || kind == Kind::Button || kind == Kind::ImageView || kind == Kind::ScrollView;
}

Node* makeNode(const NodeSpec& spec)
{
    switch (spec.kind) {
    case Kind::Sprite:
        return makeSprite(spec);
    case Kind::NineSlice:
        return makeNineSlice(spec);
    case Kind::Text:
        return makeText(spec);
    case Kind::Button:
        return makeButton(spec);
    case Kind::ImageView:
        return makeImageView(spec);
    case Kind::ScrollView:
        return makeScrollView(spec);
    case Kind::LayerColor:
        return LayerColor::create(Color4B(spec.color, spec.opacity));
    case Kind::Node:
        break;
    }
    return Node::create();
}

void addToParent(const NodeSpec& parentSpec, Node* parent, Node* child, int z)
{
    (void)parentSpec;
    parent->addChild(child, z, child->getTag());
}

} // namespace engine::layout::detail
