/*
 * Creates sprite frames and converts their geometry between points and pixels. Pixels are what is
 * stored: the point setters multiply by the content scale factor, and the point getters divide by
 * it. The creators answer nullptr for an empty file name or a null texture, and otherwise an
 * autoreleased frame that a caller must retain to keep. A frame made from a file name gets its
 * texture only in getTexture.
 */
#include "engine/SpriteFrame.h"

#include "engine/TextureCache.h"

namespace engine {

namespace {

// Origin and size both scale: with a factor of 2, (10, 5, 20, 20) becomes (20, 10, 40, 40).
Rect toPixels(const Rect& r)
{
    float s = contentScaleFactor();
    return { r.origin.x * s, r.origin.y * s, r.size.width * s, r.size.height * s };
}

Rect toPoints(const Rect& r)
{
    float s = contentScaleFactor();
    return { r.origin.x / s, r.origin.y / s, r.size.width / s, r.size.height / s };
}

// Gives a new frame, whatever its picture comes from, its place in the
// picture (in points) and hands it to the autorelease pool.
SpriteFrame* placed(SpriteFrame* frame, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize)
{
    frame->setRect(rect);
    frame->setRotated(rotated);
    frame->setOffset(offset);
    frame->setOriginalSize(originalSize);
    frame->autorelease();
    return frame;
}

} // namespace

SpriteFrame::~SpriteFrame() = default;

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect)
{
    // An untrimmed frame: no offset, and the original size is the rectangle's own.
    return create(filename, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(
    const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize)
{
    if (filename.empty())
        return nullptr;
    auto* frame = new SpriteFrame();
    // The file is not looked for here, so a missing one shows only when getTexture is called.
    frame->m_textureFilename = filename;
    return placed(frame, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(
    Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize)
{
    if (!texture)
        return nullptr;
    auto* frame = new SpriteFrame();
    frame->m_texture = texture;
    return placed(frame, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTextureInPixels(
    Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize)
{
    if (!texture)
        return nullptr;
    auto* frame = new SpriteFrame();
    frame->m_texture = texture;
    // Written directly instead of through placed(), which would scale again: with a factor of 2, a
    // width of 40 pixels would be stored as 80.
    frame->m_rectInPixels = rect;
    frame->m_rotated = rotated;
    frame->m_offsetInPixels = offset;
    frame->m_originalSizeInPixels = originalSize;
    frame->autorelease();
    return frame;
}

Texture2D* SpriteFrame::getTexture()
{
    // A texture already set wins over the file name. If the load gives null, the member stays null
    // and the next call tries again.
    if (!m_texture && !m_textureFilename.empty())
        m_texture = TextureCache::getInstance()->addImage(m_textureFilename);
    return m_texture.get();
}

Rect SpriteFrame::getRect() const
{
    return toPoints(m_rectInPixels);
}

void SpriteFrame::setRect(const Rect& rect)
{
    m_rectInPixels = toPixels(rect);
}

Vec2 SpriteFrame::getOffset() const
{
    return m_offsetInPixels / contentScaleFactor();
}

void SpriteFrame::setOffset(const Vec2& offset)
{
    m_offsetInPixels = offset * contentScaleFactor();
}

Size SpriteFrame::getOriginalSize() const
{
    return m_originalSizeInPixels / contentScaleFactor();
}

void SpriteFrame::setOriginalSize(const Size& size)
{
    m_originalSizeInPixels = size * contentScaleFactor();
}

SpriteFrame* SpriteFrame::clone() const
{
    // The copy shares the texture but not later changes. Pixel values are copied as they are, so
    // the scale factor plays no part.
    auto* frame = new SpriteFrame();
    frame->m_texture = m_texture;
    frame->m_textureFilename = m_textureFilename;
    frame->m_rectInPixels = m_rectInPixels;
    frame->m_rotated = m_rotated;
    frame->m_offsetInPixels = m_offsetInPixels;
    frame->m_originalSizeInPixels = m_originalSizeInPixels;
    frame->autorelease();
    return frame;
}

} // namespace engine
