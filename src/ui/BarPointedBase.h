#pragma once

// The base of the tutorials' pointers: a node of no size whose position is
// the point pointed at, with its picture (made by the subclass) set off from
// it in a compass direction (0 above, 90 to the right, clockwise) by the
// distance plus 33 points. It places itself at a point or at a node's
// centre, and loops gestures towards a target.
//
// Threads: main thread only.

#include "engine/Geometry.h"
#include "engine/Node.h"

class BarPointedBase : public engine::Node {
public:
    static constexpr float kPictureGap = 33;
    static constexpr float kNodeMoveTime = 0.2f;

    // The angle as whole degrees within 0 to 359.
    static int normaliseAngle(float angle);

    // Animated (when visible): turns, then moves there over the duration.
    // Otherwise jumps there, turns and shows itself.
    void setPointMove(const engine::Vec2& point, float angle, float distance, bool animate, float duration);
    // To the node's centre, always over 0.2 s.
    void setPointMove(const engine::Node* node, float angle, float distance, bool animate, float duration);

    // A gesture towards the target, looped until the actions are stopped;
    // each round starts where the pointer stood when it was set up.
    virtual void moveAction(const engine::Vec2& target, float duration) = 0;
    virtual void moveAction(const engine::Node* target, float duration);
    // The duration is the distance over speed × 1000; no loop for a speed
    // that is not above 0.
    virtual void moveActionSpeed(const engine::Vec2& target, float speed);
    virtual void moveActionSpeed(const engine::Node* target, float speed);

    // The third value has no effect.
    virtual void setAnimState(float angle, float distance, float unused) = 0;

    engine::Node* getPicture() const { return m_picture; }

protected:
    BarPointedBase() = default;
    using Node::init;
    virtual bool init(float angle, float distance);
    virtual engine::Node* createAnim() = 0;
    // Puts the picture in the direction; answers the whole angle.
    int placePicture(float angle, float distance);
    // The node's centre in this pointer's parent's space.
    engine::Vec2 targetPoint(const engine::Node* node) const;

private:
    engine::Node* m_picture { nullptr }; // a child
};
