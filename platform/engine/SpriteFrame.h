#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

#include <string>

namespace engine {

// A rectangle of a texture that a sprite shows: where it lies in the texture,
// whether it is stored rotated by 90 degrees, and, for a trimmed frame, the
// size of the untrimmed picture and the offset of the trimmed rectangle's
// centre from the untrimmed picture's centre.
//
// Values are kept in pixels; the point values are the pixel values divided by
// the content scale factor (read on every call). The creators that take
// points convert with the factor at that moment.
//
// A frame made with a file name loads its texture (TextureCache) the first
// time it is asked for it.
class SpriteFrame : public Ref {
public:
    // In points.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* create(
        const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(
        Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);
    // In pixels, as sheets give them.
    static SpriteFrame* createWithTextureInPixels(
        Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture();
    void setTexture(Texture2D* texture) { m_texture = texture; }
    const std::string& getTextureFilename() const { return m_textureFilename; }

    Rect getRect() const;
    void setRect(const Rect& rect);
    const Rect& getRectInPixels() const { return m_rectInPixels; }
    void setRectInPixels(const Rect& rect) { m_rectInPixels = rect; }
    bool isRotated() const { return m_rotated; }
    void setRotated(bool rotated) { m_rotated = rotated; }
    Vec2 getOffset() const;
    void setOffset(const Vec2& offset);
    const Vec2& getOffsetInPixels() const { return m_offsetInPixels; }
    void setOffsetInPixels(const Vec2& offset) { m_offsetInPixels = offset; }
    Size getOriginalSize() const;
    void setOriginalSize(const Size& size);
    const Size& getOriginalSizeInPixels() const { return m_originalSizeInPixels; }
    void setOriginalSizeInPixels(const Size& size) { m_originalSizeInPixels = size; }

    SpriteFrame* clone() const;

    SpriteFrame() = default;
    ~SpriteFrame() override;

private:
    RefPtr<Texture2D> m_texture;
    std::string m_textureFilename;
    Rect m_rectInPixels;
    bool m_rotated { false };
    Vec2 m_offsetInPixels;
    Size m_originalSizeInPixels;
};

} // namespace engine
