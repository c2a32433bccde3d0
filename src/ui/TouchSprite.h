#pragma once

// A sprite that is its own button: a TouchNode with the select sound laid
// over it, kept centred and sized to the sprite's rectangle.
//
// Threads: main thread only.

#include "engine/Sprite.h"
#include "engine/Value.h"
#include "ui/TouchNode.h"

#include <string>

namespace engine {
class Texture2D;
}

class TouchSprite final : public engine::Sprite {
public:
    using Callback = TouchNode::Callback;

    // An empty file name gives a plain sprite; a missing file gives nullptr.
    static TouchSprite* create(const std::string& filename, const Callback& single, const Callback& longPress,
        const Callback& doubleTap, const Callback& began, const Callback& ended, const Callback& cancel);
    static TouchSprite* create(const Callback& single, const Callback& longPress, const Callback& doubleTap,
        const Callback& began, const Callback& ended, const Callback& cancel);
    static TouchSprite* createWithTexture(engine::Texture2D* texture, const Callback& single, const Callback& longPress,
        const Callback& doubleTap, const Callback& began, const Callback& ended, const Callback& cancel);
    // Draws the node, at its scaled size, into a texture and makes a touch
    // sprite of it.
    static TouchSprite* makeRenderTouchSprite(engine::Node* node, const Callback& single, const Callback& longPress,
        const Callback& doubleTap, const Callback& began, const Callback& ended, const Callback& cancel);

    TouchNode* getTouchNode() const { return m_touchNode; }
    const engine::Value& getValue() const { return m_value; }
    void setValue(const engine::Value& value) { m_value = value; }

    using Sprite::setTextureRect;
    void setTextureRect(const engine::Rect& rect) override;

protected:
    const char* getDumpKind() const override { return "TouchSprite"; }

private:
    struct Callbacks {
        Callback single, longPress, doubleTap, began, ended, cancel;
    };

    TouchSprite() = default;
    bool addTouch(const Callbacks& callbacks);
    static TouchSprite* finish(TouchSprite* sprite, bool initialised, const Callbacks& callbacks);

    engine::Value m_value;
    TouchNode* m_touchNode { nullptr };
};
