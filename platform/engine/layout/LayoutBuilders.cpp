#include "engine/layout/LayoutBuilders.h"

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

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

Node* makeText(const NodeSpec& spec)
{
    Label* label = Label::createWithTTF(spec.text, spec.font, spec.fontSize, spec.size.value_or(Size::ZERO),
        toEngine(spec.hAlign), toEngine(spec.vAlign));
    label->setTextColor(spec.textColor);
    return label;
}

} // namespace

bool takesSizeItself(Kind kind) { return kind == Kind::Text; }

Node* makeNode(const NodeSpec& spec)
{
    switch (spec.kind) {
    case Kind::Sprite:
        return makeSprite(spec);
    case Kind::NineSlice:
        return makeNineSlice(spec);
    case Kind::Text:
        return makeText(spec);
    case Kind::LayerColor:
        return LayerColor::create(Color4B(spec.color, spec.opacity));
    case Kind::Node:
    case Kind::Button:
    case Kind::ImageView:
    case Kind::ScrollView:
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
