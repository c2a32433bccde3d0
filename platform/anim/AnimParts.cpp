/*
 * Wraps one engine sprite per animation part and switches what it displays between an image file,
 * a cached sprite frame, a texture and nothing.
 */
#include "anim/AnimParts.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

namespace anim {

namespace {

engine::Sprite* spriteOf(engine::Node* node)
{
    // The cast is unchecked and relies on create(), which makes the node a Sprite. A
    // default-constructed view holds null, so the show methods need a view from create().
    return static_cast<engine::Sprite*>(node);
}

} // namespace

PartView PartView::create(const std::string& name)
{
    PartView view;
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setName(name);
    view.m_node = sprite;
    return view;
}

void PartView::showFile(const std::string& fullPath)
{
    spriteOf(m_node)->setTexture(fullPath);
}

void PartView::showFrame(const std::string& frameName)
{
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName))
        spriteOf(m_node)->setSpriteFrame(frameName);
    else
        showNothing();
}

void PartView::showTexture(engine::Texture2D* texture)
{
    engine::Sprite* sprite = spriteOf(m_node);
    sprite->setTexture(std::string()); // forget the frame and its offset
    // With null the part stays cleared, the same result as showNothing().
    if (!texture)
        return;
    sprite->setTexture(texture);
    sprite->setTextureRect(engine::Rect(engine::Vec2::ZERO, texture->getContentSize()));
}

void PartView::showNothing()
{
    spriteOf(m_node)->setTexture(std::string());
}

} // namespace anim
