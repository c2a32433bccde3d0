/*
 * Sets up plain, single-colour and gradient layers by filling in node state: size, anchor, colour
 * and opacity. The init methods chain towards the base: the gradient stores its own fields, then
 * runs the colour setup, which runs Layer::init() before applying its own values. The static
 * create methods pair a new object with its init result and leave the outcome to
 * autoreleaseIfInitialised.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/DumpLine.h"

namespace engine {

bool Layer::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color)
{
    auto* layer = new LayerColor();
    return autoreleaseIfInitialised(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    auto* layer = new LayerColor();
    return autoreleaseIfInitialised(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init()
{
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color)
{
    Size window = Director::getInstance()->getWinSize();
    return initWithColor(color, window.width, window.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // The call is qualified because LayerColor::init() itself leads back here, so a virtual init()
    // would recurse without end. It also sets the window size, so the width and height must be
    // applied after it.
    if (!Layer::init())
        return false;
    setColor(Color3B(color));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width)
{
    setContentSize(Size(width, getContentSize().height));
}

void LayerColor::changeHeight(float height)
{
    setContentSize(Size(getContentSize().width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height)
{
    setContentSize(Size(width, height));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end)
{
    return create(start, end, Vec2(0, -1));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector)
{
    auto* layer = new LayerGradient();
    return autoreleaseIfInitialised(layer, layer->initWithColor(start, end, vector));
}

bool LayerGradient::init()
{
    return initWithColor(Color4B::BLACK, Color4B::BLACK, Vec2(0, -1));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector)
{
    m_startColor = Color3B(start);
    m_endColor = Color3B(end);
    m_startOpacity = start.a;
    m_endOpacity = end.a;
    m_vector = vector;
    // The node's colour follows the start colour, but its opacity is set to 255 because the two
    // alphas are kept in m_startOpacity and m_endOpacity. The later gradient setters change just
    // those fields, not the node's colour.
    return LayerColor::initWithColor(Color4B(start.r, start.g, start.b, 255));
}

void LayerGradient::describe(DumpLine& line) const
{
    LayerColor::describe(line);
    line.add("start", Color4B(m_startColor, m_startOpacity));
    line.add("end", Color4B(m_endColor, m_endOpacity));
    line.add("vector", m_vector);
}

} // namespace engine
