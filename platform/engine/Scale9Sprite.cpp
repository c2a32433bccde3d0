/*
 * Keeps the state of a nine-slice picture: an inner sprite, its texture rectangle, its size and a
 * cap rectangle. The factories that take a picture go through initWithSprite to updateWithSprite,
 * which also serves later picture changes, while the plain create leaves the node without a
 * sprite. The four insets are not stored but worked out from m_capInsets and m_originalSize, so
 * the original size has to be in place before insets are set or read.
 */
#include "engine/Scale9Sprite.h"

#include "engine/DumpLine.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include <algorithm>

namespace engine {

Scale9Sprite* Scale9Sprite::create()
{
    auto* node = new Scale9Sprite();
    return autoreleaseIfInitialised(node, node->init());
}

// The image is loaded first because its size gives the rectangle; the zero insets passed on become
// the middle thirds in setCapInsets.
Scale9Sprite* Scale9Sprite::create(const std::string& filename)
{
    Texture2D* texture = filename.empty() ? nullptr : TextureCache::getInstance()->addImage(filename);
    if (!texture)
        return nullptr;
    return create(filename, Rect(Vec2::ZERO, texture->getContentSize()), Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& rect)
{
    return create(filename, rect, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& filename)
{
    Texture2D* texture = filename.empty() ? nullptr : TextureCache::getInstance()->addImage(filename);
    if (!texture)
        return nullptr;
    return create(filename, Rect(Vec2::ZERO, texture->getContentSize()), capInsets);
}

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& rect, const Rect& capInsets)
{
    Sprite* sprite = Sprite::create(filename, rect);
    if (!sprite)
        return nullptr;
    auto* node = new Scale9Sprite();
    return autoreleaseIfInitialised(node, node->initWithSprite(sprite, rect, false, capInsets));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    Sprite* sprite = frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
    if (!sprite)
        return nullptr;
    auto* node = new Scale9Sprite();
    // A sprite exists only if frame was not null, so frame can be read here without another check.
    return autoreleaseIfInitialised(node, node->initWithSprite(sprite, frame->getRect(), frame->isRotated(), capInsets));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets)
{
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName), capInsets);
}

bool Scale9Sprite::init()
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Scale9Sprite::initWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets)
{
    init();
    return updateWithSprite(sprite, rect, rotated, capInsets);
}

bool Scale9Sprite::updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets)
{
    if (!sprite)
        return false;
    // Has to be read before m_sprite is assigned below, or no picture would count as the first.
    bool first = !m_sprite;
    Size preferred = getContentSize();
    m_sprite = sprite;
    m_rect = rect;
    m_rectRotated = rotated;
    // The picture's own size: the inner sprite's content (a trimmed frame's original).
    m_originalSize = sprite->getContentSize();
    // Needs the new m_originalSize, since a zero rectangle is turned into thirds of it.
    setCapInsets(capInsets);
    // The first picture sets the size; a later one keeps the preferred size unless that is zero. A
    // node stretched to 200 x 50 stays so when a 90 x 60 picture comes in.
    setContentSize(first || preferred == Size::ZERO ? m_originalSize : preferred);
    // The state is held by the node and outlives the inner sprite, so a replacement has to be
    // given it again.
    if (m_programState != ProgramState::Normal)
        m_sprite->setProgramState(m_programState);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (!frame)
        return;
    if (Sprite* sprite = Sprite::createWithSpriteFrame(frame))
        updateWithSprite(sprite, frame->getRect(), frame->isRotated(), capInsets);
}

void Scale9Sprite::setCapInsets(const Rect& capInsets)
{
    if (capInsets == Rect::ZERO) {
        // For a 90 x 60 picture this gives the cap rectangle (30, 20, 30, 20), so each inset is a
        // third of its side.
        float w = m_originalSize.width;
        float h = m_originalSize.height;
        m_capInsets = Rect(w / 3, h / 3, w / 3, h / 3);
    } else {
        m_capInsets = capInsets;
    }
}

void Scale9Sprite::setInsetLeft(float inset)
{
    // The right inset depends on origin.x, so it is read before that changes. With width 90 and
    // insets 30 and 30, a left inset of 10 gives a cap width of 90 - 10 - 30 = 50.
    float right = getInsetRight();
    m_capInsets.origin.x = inset;
    m_capInsets.size.width = m_originalSize.width - inset - right;
}

void Scale9Sprite::setInsetRight(float inset)
{
    m_capInsets.size.width = m_originalSize.width - m_capInsets.origin.x - inset;
}

void Scale9Sprite::setInsetTop(float inset)
{
    float bottom = getInsetBottom();
    m_capInsets.origin.y = inset;
    m_capInsets.size.height = m_originalSize.height - inset - bottom;
}

void Scale9Sprite::setInsetBottom(float inset)
{
    m_capInsets.size.height = m_originalSize.height - m_capInsets.origin.y - inset;
}

Size Scale9Sprite::getMinimumSize() const
{
    // A cap rectangle larger than the picture makes an inset negative, hence the floor at zero.
    return { std::max(0.0f, getInsetLeft() + getInsetRight()), std::max(0.0f, getInsetTop() + getInsetBottom()) };
}

void Scale9Sprite::setProgramState(ProgramState state)
{
    m_programState = state;
    if (m_sprite)
        m_sprite->setProgramState(state);
}

void Scale9Sprite::describe(DumpLine& line) const
{
    Node::describe(line);
    if (Texture2D* texture = getTexture())
        line.add("texture", texture->getName());
    line.add("rect", m_rect);
    line.add("capInsets", m_capInsets);
    if (m_flippedX)
        line.add("flipX", true);
    if (m_flippedY)
        line.add("flipY", true);
    if (m_programState == ProgramState::Grey)
        line.add("program", "grey");
}

} // namespace engine
