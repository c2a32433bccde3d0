#pragma once

#include "engine/Sprite.h"

namespace engine {

// A nine-slice sprite: a texture rectangle cut by a cap-inset rectangle into
// nine parts; the centre stretches and the corners keep their size when the
// node gets a preferred (content) size.
//
// - The inner sprite (getSprite) shows the whole rectangle at its own size:
//   its content size is the image's size in points. It is not a child.
// - Cap insets are a rectangle inside the texture rectangle, in points,
//   relative to the rectangle's origin. A zero rectangle means the middle
//   third of each side. Each inset (left, right, top, bottom) is the distance
//   from that edge of the rectangle to the cap rectangle.
// - The preferred size is the content size; it starts as the rectangle's
//   size. The minimum size is what the four corners need (left + right,
//   top + bottom).
// - State only: nothing is sliced or drawn.
//
// The dump adds: texture, rect, capInsets, plus flipX, flipY, program=grey.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& filename);
    static Scale9Sprite* create(const std::string& filename, const Rect& rect);
    static Scale9Sprite* create(const std::string& filename, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& filename);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets = Rect::ZERO);

    Sprite* getSprite() const { return m_sprite.get(); }
    Texture2D* getTexture() const { return m_sprite ? m_sprite->getTexture() : nullptr; }
    // The texture rectangle's size in points.
    Size getOriginalSize() const { return m_originalSize; }
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }

    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return m_capInsets; }
    void setInsetLeft(float inset);
    void setInsetRight(float inset);
    void setInsetTop(float inset);
    void setInsetBottom(float inset);
    float getInsetLeft() const { return m_capInsets.origin.x; }
    float getInsetTop() const { return m_capInsets.origin.y; }
    float getInsetRight() const { return m_originalSize.width - m_capInsets.getMaxX(); }
    float getInsetBottom() const { return m_originalSize.height - m_capInsets.getMaxY(); }

    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    Size getMinimumSize() const;

    // Replaces the picture, keeping the preferred size.
    bool updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets);
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedY() const { return m_flippedY; }
    void setProgramState(ProgramState state);
    ProgramState getProgramState() const { return m_programState; }

protected:
    Scale9Sprite() = default;
    bool init() override;
    bool initWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets);
    const char* getDumpKind() const override { return "Scale9Sprite"; }
    void describe(DumpLine& line) const override;

private:
    RefPtr<Sprite> m_sprite;
    Rect m_rect;
    bool m_rectRotated { false };
    Size m_originalSize;
    Rect m_capInsets;
    bool m_flippedX { false };
    bool m_flippedY { false };
    ProgramState m_programState { ProgramState::Normal };
};

namespace ui {
// The game names it ui::Scale9Sprite.
using Scale9Sprite = engine::Scale9Sprite;
} // namespace ui

} // namespace engine
