// Menu items that enlarge their pressed image, from sprites, files and
// rendered nodes, and the popup frame's yes and no buttons.

#include "ui/Layout.h"

#include "ui/KeyBoardBase.h"
#include "ui/PopupBase.h"

#include "engine/Sprite.h"

#include <cmath>

using engine::MenuItemSprite;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr float kPressedScale = 1.2f;
constexpr int kNormalTag = 1;
constexpr int kPressedTag = 2;

// A sprite of the same picture: the texture and its rectangle, so that a
// frame of a sheet stays that frame. An empty sprite when there is none.
Sprite* copyOf(const Node* image)
{
    const auto* sprite = dynamic_cast<const Sprite*>(image);
    Sprite* copy = nullptr;
    if (sprite && sprite->getTexture())
        copy
            = Sprite::createWithTexture(sprite->getTexture(), sprite->getTextureRect(), sprite->isTextureRectRotated());
    return copy ? copy : Sprite::create();
}

// A missing file gives an empty sprite, so that the item still exists.
Sprite* spriteOfFile(const std::string& path)
{
    Sprite* sprite = Sprite::create(path);
    return sprite ? sprite : Sprite::create();
}

// Centred on itself at half its size, so that scaling grows it in place.
void centre(Node* image)
{
    if (!image)
        return;
    image->setAnchorPoint(Vec2(0.5f, 0.5f));
    image->setPosition(image->getContentSize().width / 2, image->getContentSize().height / 2);
}

// The callback first, then the touch sound: the order of every button of
// the game.
Layout::Callback withSound(const Layout::Callback& callback, TouchSe sound)
{
    return [callback, sound](engine::Ref* sender) {
        const std::string path = TouchSePlayer::getTouchSePath(sound);
        if (callback) {
            Layout::Callback call = callback;
            call(sender);
        }
        TouchSePlayer::playSe(path);
    };
}

// Normal, pressed and disabled images, each centred; the pressed one scaled.
MenuItemSprite* makeItem(Sprite* normal, Sprite* pressed, Node* disabled, const Layout::Callback& callback,
    TouchSe sound, float scaleX, float scaleY)
{
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, disabled, withSound(callback, sound));
    centre(normal);
    centre(pressed);
    centre(disabled);
    pressed->setScale(scaleX, scaleY);
    return item;
}

// A new pressed image over the normal one's place.
void replacePressed(MenuItemSprite* item, Sprite* pressed, float scaleX, float scaleY)
{
    item->setSelectedImage(pressed);
    pressed->setAnchorPoint(Vec2(0.5f, 0.5f));
    pressed->setPosition(item->getNormalImage()->getPosition());
    pressed->setScale(scaleX, scaleY);
}

void tagImages(MenuItemSprite* item)
{
    item->getNormalImage()->setTag(kNormalTag);
    item->getSelectedImage()->setTag(kPressedTag);
}

} // namespace

MenuItemSprite* Layout::createMenuItemSpriteScale(Sprite* normal, const Callback& callback, TouchSe sound)
{
    if (!normal)
        normal = Sprite::create();
    MenuItemSprite* item = makeItem(normal, copyOf(normal), nullptr, callback, sound, kPressedScale, kPressedScale);
    tagImages(item);
    return item;
}

MenuItemSprite* Layout::createMenuItemSpriteScale(
    Sprite* normal, Sprite* disabled, const Callback& callback, TouchSe sound)
{
    if (!normal)
        normal = Sprite::create();
    return makeItem(normal, copyOf(normal), disabled, callback, sound, kPressedScale, kPressedScale);
}

MenuItemSprite* Layout::createMenuItemSpriteScale(
    const std::string& image, const Callback& callback, bool scaleFlg, float scale, TouchSe sound)
{
    Sprite* normal = spriteOfFile(image);
    float pressed = scaleFlg ? scale : 1;
    return makeItem(normal, copyOf(normal), nullptr, callback, sound, pressed, pressed);
}

MenuItemSprite* Layout::createMenuItemSpriteScale(
    const std::string& image, const std::string& disabledImage, const Callback& callback, bool scaleFlg, TouchSe sound)
{
    Sprite* normal = spriteOfFile(image);
    float pressed = scaleFlg ? kPressedScale : 1;
    return makeItem(normal, copyOf(normal), spriteOfFile(disabledImage), callback, sound, pressed, pressed);
}

MenuItemSprite* Layout::changeMenuItemSpriteScale(MenuItemSprite* item, Sprite* sprite, bool scaleFlg)
{
    if (!item || !sprite)
        return item;
    Sprite* pressed = copyOf(sprite);
    item->setNormalImage(sprite);
    item->setSelectedImage(pressed);
    centre(sprite);
    centre(pressed);
    if (scaleFlg)
        pressed->setScale(kPressedScale);
    return item;
}

MenuItemSprite* Layout::changeMenuItemSpriteScale(MenuItemSprite* item, const std::string& image, bool scaleFlg)
{
    return changeMenuItemSpriteScale(item, spriteOfFile(image), scaleFlg);
}

void Layout::updateMenuItemSelectedSpriteScale(MenuItemSprite* item)
{
    if (!item || !item->getNormalImage())
        return;
    replacePressed(item, copyOf(item->getNormalImage()), kPressedScale, -kPressedScale);
}

MenuItemSprite* Layout::createMenuItemSpriteRenderScale(
    Node* node, const Callback& callback, bool scaleFlg, float scale, TouchSe sound)
{
    Sprite* normal = makeRenderSprite(node);
    float pressed = scaleFlg ? scale : 1;
    MenuItemSprite* item = makeItem(normal, copyOf(normal), nullptr, callback, sound, pressed, pressed);
    tagImages(item);
    return item;
}

MenuItemSprite* Layout::createMenuItemSpriteRenderScale(
    Node* node, Node* disabled, const Callback& callback, TouchSe sound)
{
    Sprite* normal = makeRenderSprite(node);
    return makeItem(normal, copyOf(normal), disabled, callback, sound, kPressedScale, kPressedScale);
}

MenuItemSprite* Layout::createMenuItemSpriteRenderScale(Node* node, const Callback& callback, float extraWidth,
    float extraHeight, float pressedScaleX, float pressedScaleY, TouchSe sound)
{
    Sprite* normal = makeRenderSprite(node, extraWidth, extraHeight);
    MenuItemSprite* item = makeItem(normal, copyOf(normal), nullptr, callback, sound, pressedScaleX, pressedScaleY);
    // The node's picture stays in the middle of the extra room.
    Size size(node ? node->getContentSize().width * std::fabs(node->getScaleX()) : 0,
        node ? node->getContentSize().height * std::fabs(node->getScaleY()) : 0);
    Vec2 middle(extraWidth / 2 + size.width / 2, extraHeight / 2 + size.height / 2);
    normal->setPosition(middle);
    item->getSelectedImage()->setPosition(middle);
    return item;
}

void Layout::changeMenuItemSpriteRemderScale(MenuItemSprite* item, Sprite* sprite, bool scaleFlg)
{
    if (!item || !sprite)
        return;
    item->setNormalImage(sprite);
    centre(sprite);
    float scale = scaleFlg ? kPressedScale : 1;
    replacePressed(item, makeRenderSprite(sprite), scale, scale);
}

void Layout::updateMenuItemSelectedSpriteRenderScale(MenuItemSprite* item)
{
    if (!item || !item->getNormalImage())
        return;
    replacePressed(item, makeRenderSprite(item->getNormalImage()), kPressedScale, kPressedScale);
}

Node* Layout::createYesButton(const std::string& caption, const Callback& callback, bool arrow)
{
    return PopupBase::createYesButton(caption, callback, arrow);
}

Node* Layout::createNoButton(const std::string& caption, const Callback& callback, bool backKeyFlg, bool arrow)
{
    Node* button = PopupBase::createNoButton(caption, callback, arrow);
    if (!backKeyFlg)
        return button;
    KeyBoardBase* handler = KeyBoardBase::create(0);
    if (!handler)
        return button;
    // The handler is the button's child: it never outlives the button.
    handler->setCallBackAndroidBackKey([button, callback] {
        if (callback) {
            Callback call = callback;
            call(button);
        }
    });
    // Off until the owner turns the key on: the listener is the key stack's.
    handler->setEnabledKey(engine::KeyCode::Back, false);
    button->addChild(handler);
    return button;
}
