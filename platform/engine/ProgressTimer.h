#pragma once

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

namespace engine {

// Shows part of a sprite: a bar growing from a midpoint, or a radial sweep
// clockwise from twelve o'clock around the midpoint. Headless: it keeps the
// state and answers which part would show.
//
// - The percentage is clamped to 0..100; the midpoint to 0..1 in each
//   direction; the bar change rate says in which directions the bar grows
//   ((1,0) horizontally, (0,1) vertically, (1,1) both).
// - The content size is the sprite's; the sprite is not a child.
// - getShownRect (bar type): the part of the content that shows, in the
//   node's points. A direction with change rate 0 always shows whole; one
//   with rate 1 shows percentage of the content, grown from the midpoint and
//   kept inside the content.
// - getShownAngle (radial type): percentage × 3.6 degrees.
//
// The dump adds: type, percentage, midpoint, barChangeRate, reverse, and the
// sprite's texture and rect.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite);

    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite.get(); }

    Rect getShownRect() const;
    float getShownAngle() const { return m_percentage * 3.6f; }

protected:
    ProgressTimer() = default;
    const char* getDumpKind() const override { return "ProgressTimer"; }
    void describe(DumpLine& line) const override;

private:
    RefPtr<Sprite> m_sprite;
    Type m_type { Type::Radial };
    float m_percentage { 0 };
    Vec2 m_midpoint { 0.5f, 0.5f };
    Vec2 m_barChangeRate { 1, 1 };
    bool m_reverse { false };
};

} // namespace engine
