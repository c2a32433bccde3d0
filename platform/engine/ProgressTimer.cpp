/*
 * Keeps the state of a progress display and works out which part of its sprite's area shows. The
 * setters clamp their input, so getShownRect can rely on fractions within 0..1 and combines them
 * with the content size that setSprite took from the sprite.
 */
#include "engine/ProgressTimer.h"

#include "engine/DumpLine.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The negated comparison also sends NaN to 0, which v < 0 would let through.
float clamp01(float v)
{
    if (!(v >= 0))
        return 0;
    return std::min(v, 1.0f);
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    auto* timer = new ProgressTimer();
    if (!timer->init()) {
        // The timer is not in the autorelease pool yet, so it is released by hand.
        timer->release();
        return nullptr;
    }
    timer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    timer->setSprite(sprite);
    timer->autorelease();
    return timer;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    m_sprite = sprite;
    // The size is read at this call; without a sprite the shown rectangle is empty.
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage)
{
    if (!(percentage >= 0))
        percentage = 0;
    m_percentage = std::min(percentage, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    m_midpoint = Vec2(clamp01(midpoint.x), clamp01(midpoint.y));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate)
{
    m_barChangeRate = Vec2(clamp01(rate.x), clamp01(rate.y));
}

Rect ProgressTimer::getShownRect() const
{
    const Size& size = getContentSize();
    float alpha = m_percentage / 100.0f;
    // Per direction: the shown length as a fraction, centred on the midpoint,
    // then pushed back inside 0..1.
    auto span = [&](float midpoint, float rate, float& low, float& high) {
        // Half the shown length, at most 0.5. At 25 percent, rate 1 and midpoint 0 it is 0.125,
        // and -0.125..0.125 is pushed to 0..0.25. With rate 0 it is 0.5, which always ends as
        // 0..1.
        float half = ((1 - rate) + alpha * rate) / 2;
        low = midpoint - half;
        high = midpoint + half;
        if (low < 0) {
            high -= low;
            low = 0;
        }
        if (high > 1) {
            low -= high - 1;
            high = 1;
        }
        // Guards against rounding in the shift above.
        low = clamp01(low);
    };
    float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    span(m_midpoint.x, m_barChangeRate.x, x0, x1);
    span(m_midpoint.y, m_barChangeRate.y, y0, y1);
    if (m_reverse) {
        // The complement along each growing direction: what the bar leaves.
        if (m_barChangeRate.x > 0 && x0 == 0 && x1 < 1) {
            x0 = x1;
            x1 = 1;
        }
        if (m_barChangeRate.y > 0 && y0 == 0 && y1 < 1) {
            y0 = y1;
            y1 = 1;
        }
    }
    return { x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height };
}

void ProgressTimer::describe(DumpLine& line) const
{
    Node::describe(line);
    line.add("type", m_type == Type::Bar ? "bar" : "radial");
    line.add("percentage", m_percentage);
    line.add("midpoint", m_midpoint);
    if (m_type == Type::Bar)
        line.add("barChangeRate", m_barChangeRate);
    if (m_reverse)
        line.add("reverse", true);
    if (m_sprite) {
        if (Texture2D* texture = m_sprite->getTexture())
            line.add("texture", texture->getName());
        line.add("rect", m_sprite->getTextureRect());
    }
}

} // namespace engine
