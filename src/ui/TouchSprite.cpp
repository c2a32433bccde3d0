/*
 * Builds sprites that carry their own touch node, from a file, a texture, nothing, or a drawing of
 * another node. The factories initialise the sprite by their own route and then meet in finish,
 * which adds the touch node. Later changes of the texture rectangle are passed on to that node, so
 * the touch region follows the picture.
 */
#include "ui/TouchSprite.h"

#include "engine/RenderTexture.h"
#include "engine/Texture2D.h"

#include <cmath>

// The touch node is added only after the sprite initialised, and failing at either step counts as
// a failed creation.
TouchSprite* TouchSprite::finish(TouchSprite* sprite, bool initialised, const Callbacks& callbacks)
{
    return engine::autoreleaseIfInitialised(sprite, initialised && sprite->addTouch(callbacks));
}

bool TouchSprite::addTouch(const Callbacks& callbacks)
{
    m_touchNode = TouchNode::addTouchNode(this, callbacks.single, callbacks.longPress, callbacks.doubleTap,
        callbacks.began, callbacks.ended, callbacks.cancel, TouchSe::Select);
    return m_touchNode != nullptr;
}

TouchSprite* TouchSprite::create(const std::string& filename, const Callback& single, const Callback& longPress,
    const Callback& doubleTap, const Callback& began, const Callback& ended, const Callback& cancel)
{
    auto* sprite = new TouchSprite();
    const bool initialised = filename.empty() ? sprite->init() : sprite->initWithFile(filename);
    return finish(sprite, initialised, { single, longPress, doubleTap, began, ended, cancel });
}

TouchSprite* TouchSprite::create(const Callback& single, const Callback& longPress, const Callback& doubleTap,
    const Callback& began, const Callback& ended, const Callback& cancel)
{
    return create(std::string(), single, longPress, doubleTap, began, ended, cancel);
}

TouchSprite* TouchSprite::createWithTexture(engine::Texture2D* texture, const Callback& single,
    const Callback& longPress, const Callback& doubleTap, const Callback& began, const Callback& ended,
    const Callback& cancel)
{
    auto* sprite = new TouchSprite();
    // The null test comes first because the texture's own size is needed for the rectangle; a null
    // texture ends as a failed initialisation in finish.
    const bool initialised = texture
        && sprite->initWithTexture(texture, engine::Rect(engine::Vec2::ZERO, texture->getContentSize()), false);
    return finish(sprite, initialised, { single, longPress, doubleTap, began, ended, cancel });
}

TouchSprite* TouchSprite::makeRenderTouchSprite(engine::Node* node, const Callback& single, const Callback& longPress,
    const Callback& doubleTap, const Callback& began, const Callback& ended, const Callback& cancel)
{
    if (!node)
        return nullptr;
    // A mirrored node has a negative scale, hence the absolute value: 100 by 40 at scales -1.5 and
    // 0.5 gives 150 by 20. Fractions round up below, so 30.4 takes 31 pixels and no edge is cut
    // off.
    const float width = node->getContentSize().width * std::fabs(node->getScaleX());
    const float height = node->getContentSize().height * std::fabs(node->getScaleY());
    const int pixelsWide = static_cast<int>(std::ceil(width));
    const int pixelsHigh = static_cast<int>(std::ceil(height));
    if (pixelsWide <= 0 || pixelsHigh <= 0)
        return nullptr;
    // Puts a node with a centred anchor exactly over the texture, at (75, 10) for 150 by 20. The
    // node keeps this position afterwards.
    node->setPosition(width / 2, height / 2);
    engine::RenderTexture* render = engine::RenderTexture::create(pixelsWide, pixelsHigh);
    if (!render)
        return nullptr;
    render->beginWithClear(0, 0, 0, 0);
    node->visit();
    render->end();
    return createWithTexture(render->getTexture(), single, longPress, doubleTap, began, ended, cancel);
}

void TouchSprite::setTextureRect(const engine::Rect& rect)
{
    // There is no touch node until addTouch has run, so a rectangle set earlier reaches the sprite
    // alone; addTouchNode then starts from the finished sprite.
    if (m_touchNode) {
        m_touchNode->setContentSize(rect.size);
        m_touchNode->setPosition(rect.size.width / 2, rect.size.height / 2);
    }
    Sprite::setTextureRect(rect);
}
