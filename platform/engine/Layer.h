#pragma once

#include "engine/Node.h"

namespace engine {

// A node the size of the window that ignores its anchor for positioning (the
// anchor is still the middle, for scaling and rotating).
class Layer : public Node {
public:
    ENGINE_CREATE_FUNC(Layer)

protected:
    Layer() = default;
    bool init() override;
    const char* getDumpKind() const override { return "Layer"; }
};

// A layer filled with one colour; its alpha is the node's opacity.
class LayerColor : public Layer {
public:
    ENGINE_CREATE_FUNC(LayerColor)
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

protected:
    LayerColor() = default;
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);
    const char* getDumpKind() const override { return "LayerColor"; }
};

// A layer shaded from a start colour to an end colour along a vector
// (downwards by default).
class LayerGradient : public LayerColor {
public:
    ENGINE_CREATE_FUNC(LayerGradient)
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);

    void setStartColor(const Color3B& color) { m_startColor = color; }
    const Color3B& getStartColor() const { return m_startColor; }
    void setEndColor(const Color3B& color) { m_endColor = color; }
    const Color3B& getEndColor() const { return m_endColor; }
    void setStartOpacity(std::uint8_t opacity) { m_startOpacity = opacity; }
    std::uint8_t getStartOpacity() const { return m_startOpacity; }
    void setEndOpacity(std::uint8_t opacity) { m_endOpacity = opacity; }
    std::uint8_t getEndOpacity() const { return m_endOpacity; }
    void setVector(const Vec2& vector) { m_vector = vector; }
    const Vec2& getVector() const { return m_vector; }

protected:
    LayerGradient() = default;
    bool init() override;
    using LayerColor::initWithColor;
    virtual bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector);
    const char* getDumpKind() const override { return "LayerGradient"; }
    void describe(DumpLine& line) const override;

private:
    Color3B m_startColor { Color3B::BLACK };
    Color3B m_endColor { Color3B::BLACK };
    std::uint8_t m_startOpacity { 255 };
    std::uint8_t m_endOpacity { 255 };
    Vec2 m_vector { 0, -1 };
};

} // namespace engine
