#pragma once

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

#include <string>

namespace engine {

class SpriteBatchNode;

// How a node's colours blend with what lies under it (OpenGL factors).
// Headless: kept as state.
struct BlendFunc {
    unsigned src { 0x0302 }; // source alpha
    unsigned dst { 0x0303 }; // one minus source alpha

    bool operator==(const BlendFunc&) const = default;

    static const BlendFunc DISABLE;                 // one, zero
    static const BlendFunc ALPHA_PREMULTIPLIED;     // one, one minus source alpha
    static const BlendFunc ALPHA_NON_PREMULTIPLIED; // source alpha, one minus source alpha
    static const BlendFunc ADDITIVE;                // source alpha, one
};

inline constexpr BlendFunc BlendFunc::DISABLE { 1, 0 };
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED { 1, 0x0303 };
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED { 0x0302, 0x0303 };
inline constexpr BlendFunc BlendFunc::ADDITIVE { 0x0302, 1 };

// The shader a sprite would draw with. The stand-in has no shaders: "grey"
// is recorded state and changes nothing else.
enum class ProgramState { Normal, Grey };

// A node that shows a rectangle of a texture.
//
// - Its content size is the rectangle's size (for a trimmed sprite frame: the
//   untrimmed original size). A rectangle may reach past the texture (a strip
//   stretched wider than its image); it is kept as given.
// - The creators answer nullptr, and never crash, when the file, texture or
//   frame is missing.
// - Texture rectangles are in points (the texture's pixels divided by the
//   content scale factor).
// - Flips, the blend function, the program state and the texture's filtering
//   are state for tests and a later renderer.
//
// The dump adds: texture (its name), rect, rotated, frame (the frame name it
// was set from), flipX, flipY, blend (when not the default), program=grey.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    // Keeps the rectangle (a sprite without texture shows nothing until it
    // gets one).
    virtual void setTexture(Texture2D* texture);
    // The file's texture, and its whole rectangle; a missing file leaves no
    // texture and an empty rectangle.
    virtual void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return m_texture.get(); }

    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }
    // Where the trimmed rectangle lies inside the untrimmed content.
    const Vec2& getOffsetPosition() const { return m_offsetPosition; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    // From the sprite-frame cache; a missing name changes nothing.
    virtual void setSpriteFrame(const std::string& frameName);
    // A new frame of the current texture and rectangle (autoreleased).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // The name of the frame last set by name; empty otherwise.
    const std::string& getSpriteFrameName() const { return m_frameName; }

    void setFlippedX(bool flipped);
    bool isFlippedX() const { return m_flippedX; }
    void setFlippedY(bool flipped);
    bool isFlippedY() const { return m_flippedY; }

    void setBlendFunc(const BlendFunc& blendFunc) { m_blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setProgramState(ProgramState state) { m_programState = state; }
    ProgramState getProgramState() const { return m_programState; }

    // The batch node this sprite is a child of, if any.
    SpriteBatchNode* getBatchNode() const { return m_batchNode; }
    void setParent(Node* parent) override;

protected:
    Sprite() = default;
    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    const char* getDumpKind() const override { return "Sprite"; }
    void describe(DumpLine& line) const override;
    void updateOffsetPosition();

private:
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_rectRotated { false };
    Vec2 m_unflippedOffset; // the frame's offset, in points
    Vec2 m_offsetPosition;
    std::string m_frameName;
    bool m_flippedX { false };
    bool m_flippedY { false };
    BlendFunc m_blendFunc { BlendFunc::ALPHA_NON_PREMULTIPLIED };
    ProgramState m_programState { ProgramState::Normal };
    SpriteBatchNode* m_batchNode { nullptr };
};

// A node whose sprite children share one texture and would be drawn in one
// batch. Headless: it keeps its texture and capacity; children are ordinary
// children.
class SpriteBatchNode : public Node {
public:
    static constexpr std::size_t kDefaultCapacity = 29;

    static SpriteBatchNode* create(const std::string& filename, std::size_t capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, std::size_t capacity = kDefaultCapacity);

    Texture2D* getTexture() const { return m_texture.get(); }
    void setTexture(Texture2D* texture) { m_texture = texture; }
    std::size_t getCapacity() const { return m_capacity; }
    void setBlendFunc(const BlendFunc& blendFunc) { m_blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

protected:
    SpriteBatchNode() = default;
    const char* getDumpKind() const override { return "SpriteBatchNode"; }
    void describe(DumpLine& line) const override;

private:
    RefPtr<Texture2D> m_texture;
    std::size_t m_capacity { kDefaultCapacity };
    BlendFunc m_blendFunc { BlendFunc::ALPHA_NON_PREMULTIPLIED };
};

} // namespace engine
