/*
 * Holds what a sprite shows: a texture, a rectangle in it, the untrimmed size as content size, and
 * the offset of the trimmed picture within that size. Rectangle changes pass through the
 * three-argument setTextureRect, which recomputes the offset; the flip setters recompute it as
 * well. m_frameName is only known when a frame was chosen by name, so the setters for frames by
 * pointer and for files clear it. SpriteBatchNode, also built here, is recognised by a sprite when
 * it becomes its parent.
 */
#include "engine/Sprite.h"

#include "engine/DumpLine.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

Rect wholeTexture(const Texture2D* texture)
{
    return texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
}

} // namespace

Sprite* Sprite::create()
{
    auto* sprite = new Sprite();
    return autoreleaseIfInitialised(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& filename)
{
    auto* sprite = new Sprite();
    return autoreleaseIfInitialised(sprite, sprite->initWithFile(filename));
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect)
{
    auto* sprite = new Sprite();
    Texture2D* texture = filename.empty() ? nullptr : TextureCache::getInstance()->addImage(filename);
    // A missing texture fails the creation here, whereas init passes null on purpose to make an
    // empty sprite.
    return autoreleaseIfInitialised(sprite, texture && sprite->initWithTexture(texture, rect, false));
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    auto* sprite = new Sprite();
    return autoreleaseIfInitialised(sprite, texture && sprite->initWithTexture(texture, wholeTexture(texture), false));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    auto* sprite = new Sprite();
    return autoreleaseIfInitialised(sprite, texture && sprite->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    auto* sprite = new Sprite();
    return autoreleaseIfInitialised(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    auto* sprite = new Sprite();
    bool ok = sprite->initWithSpriteFrame(frame);
    // Set after initialisation, because setSpriteFrame, called on the way, clears the name.
    if (ok)
        sprite->m_frameName = frameName;
    return autoreleaseIfInitialised(sprite, ok);
}

bool Sprite::init()
{
    return initWithTexture(nullptr, Rect::ZERO, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_texture = texture;
    // Treats the rectangle as untrimmed; initWithSpriteFrame corrects the size and offset
    // afterwards through setSpriteFrame.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithFile(const std::string& filename)
{
    if (filename.empty())
        return false;
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture)
        return false;
    return initWithTexture(texture, wholeTexture(texture), false);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame || !frame->getTexture())
        return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated()))
        return false;
    // Replaces the content size with the frame's original size and brings in its trim offset,
    // neither of which initWithTexture is given.
    setSpriteFrame(frame);
    return true;
}

// Swaps the texture only: rectangle, content size and frame name stay, so the new texture is read
// with the old rectangle.
void Sprite::setTexture(Texture2D* texture)
{
    m_texture = texture;
}

void Sprite::setTexture(const std::string& filename)
{
    Texture2D* texture = filename.empty() ? nullptr : TextureCache::getInstance()->addImage(filename);
    // An empty name or a failed load ends with no texture and a zero rectangle and size, not with
    // the previous picture.
    setTexture(texture);
    m_frameName.clear();
    // The trim offset of an earlier frame has to go before setTextureRect, which works the
    // position out from it.
    m_unflippedOffset = Vec2::ZERO;
    setTextureRect(wholeTexture(texture));
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    m_rect = rect;
    m_rectRotated = rotated;
    // The content size and m_rect must both be new before updateOffsetPosition, which uses their
    // difference.
    setContentSize(untrimmedSize);
    updateOffsetPosition();
}

// Finds the lower left corner of the trimmed picture in the untrimmed area. The frame's offset
// runs from centre to centre, so half the size difference is added. A 40 x 20 rectangle in 100 x
// 60 with offset (10, -5) lands at (40, 15); flipped in x it lands at (20, 15), the mirrored
// margin.
void Sprite::updateOffsetPosition()
{
    // Works on a copy, so that flipping twice returns to the frame's own offset.
    Vec2 relative = m_unflippedOffset;
    if (m_flippedX)
        relative.x = -relative.x;
    if (m_flippedY)
        relative.y = -relative.y;
    const Size& content = getContentSize();
    m_offsetPosition = Vec2(relative.x + (content.width - m_rect.size.width) / 2,
        relative.y + (content.height - m_rect.size.height) / 2);
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame)
        return;
    m_frameName.clear();
    Texture2D* texture = frame->getTexture();
    if (texture != m_texture.get())
        setTexture(texture);
    // The offset comes first because setTextureRect uses it for the new position.
    m_unflippedOffset = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame)
        return;
    setSpriteFrame(frame);
    // The call above has just cleared the name, so it is stored last. An unknown name returns
    // earlier and leaves both picture and name as they were.
    m_frameName = frameName;
}

SpriteFrame* Sprite::getSpriteFrame() const
{
    if (!m_texture)
        return nullptr;
    // The content size is passed as the original size, so a size set on the sprite by hand ends up
    // in the frame.
    return SpriteFrame::createWithTexture(m_texture.get(), m_rect, m_rectRotated, m_unflippedOffset, getContentSize());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    if (!frame)
        return false;
    // Compares texture and rectangle only; frames that differ just in offset, rotation or original
    // size count as the same.
    return frame->getTexture() == m_texture.get() && frame->getRect() == m_rect;
}

void Sprite::setFlippedX(bool flipped)
{
    m_flippedX = flipped;
    updateOffsetPosition();
}

void Sprite::setFlippedY(bool flipped)
{
    m_flippedY = flipped;
    updateOffsetPosition();
}

void Sprite::setParent(Node* parent)
{
    Node::setParent(parent);
    // The cast gives null for a parent of another kind and for no parent, so leaving a batch also
    // clears the pointer.
    m_batchNode = dynamic_cast<SpriteBatchNode*>(parent);
}

void Sprite::describe(DumpLine& line) const
{
    Node::describe(line);
    if (m_texture)
        line.add("texture", m_texture->getName());
    line.add("rect", m_rect);
    if (m_rectRotated)
        line.add("rotated", true);
    if (!m_frameName.empty())
        line.add("frame", m_frameName);
    if (m_flippedX)
        line.add("flipX", true);
    if (m_flippedY)
        line.add("flipY", true);
    if (!(m_blendFunc == BlendFunc::ALPHA_NON_PREMULTIPLIED))
        line.add("blend", std::to_string(m_blendFunc.src) + "," + std::to_string(m_blendFunc.dst));
    if (m_programState == ProgramState::Grey)
        line.add("program", "grey");
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& filename, std::size_t capacity)
{
    Texture2D* texture = filename.empty() ? nullptr : TextureCache::getInstance()->addImage(filename);
    return texture ? createWithTexture(texture, capacity) : nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, std::size_t capacity)
{
    if (!texture)
        return nullptr;
    auto* batch = new SpriteBatchNode();
    batch->m_texture = texture;
    // A capacity of zero asks for the default.
    batch->m_capacity = capacity == 0 ? kDefaultCapacity : capacity;
    return autoreleaseIfInitialised(batch, batch->init());
}

void SpriteBatchNode::describe(DumpLine& line) const
{
    Node::describe(line);
    if (m_texture)
        line.add("texture", m_texture->getName());
    line.add("capacity", static_cast<int>(m_capacity));
}

} // namespace engine
