/*
 * Keeps a pointer node on its target and its picture at an offset around it. init gets the picture
 * from createAnim and lets the subclass's setAnimState place it, with placePicture doing the
 * arithmetic. The overloads that take a node ignore a null one; otherwise they turn it into a
 * point in the parent's space and pass that to the overloads that take a point.
 */
#include "ui/BarPointedBase.h"

#include "ui/Layout.h"

#include "engine/actions/ActionInterval.h"

#include <cmath>
#include <numbers>

int BarPointedBase::normaliseAngle(float angle)
{
    // The fraction is cut towards zero and the remainder keeps its sign: -30.5 gives -30, then
    // 330, and 725 gives 5.
    const int whole = static_cast<int>(angle) % 360;
    return whole < 0 ? whole + 360 : whole;
}

bool BarPointedBase::init(float angle, float distance)
{
    if (!Node::init())
        return false;
    m_picture = createAnim();
    if (!m_picture)
        return false;
    m_picture->setPosition(engine::Vec2::ZERO);
    // Has to follow the assignment of m_picture, as placePicture moves nothing without it.
    setAnimState(angle, distance, 0);
    addChild(m_picture);
    m_picture->setCascadeOpacityEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

int BarPointedBase::placePicture(float angle, float distance)
{
    const int whole = normaliseAngle(angle);
    // Compass to mathematical angle: 0 becomes 90 degrees, straight up, and 90 becomes 0, to the
    // right.
    const double radians = (90.0 - whole) * std::numbers::pi / 180.0;
    const double reach = distance + kPictureGap;
    if (m_picture)
        m_picture->setPosition(
            static_cast<float>(reach * std::cos(radians)), static_cast<float>(reach * std::sin(radians)));
    return whole;
}

engine::Vec2 BarPointedBase::targetPoint(const engine::Node* node) const
{
    const engine::Vec2 world = Layout::getGlobalPos(node);
    return getParent() ? getParent()->convertToNodeSpace(world) : world;
}

void BarPointedBase::setPointMove(const engine::Vec2& point, float angle, float distance, bool animate, float duration)
{
    if (animate && isVisible()) {
        setAnimState(angle, distance, 0);
        runAction(engine::MoveTo::create(duration, point));
        return;
    }
    setPosition(point);
    setAnimState(angle, distance, 0);
    setVisible(true);
}

void BarPointedBase::setPointMove(const engine::Node* node, float angle, float distance, bool animate, float)
{
    if (node)
        setPointMove(targetPoint(node), angle, distance, animate, kNodeMoveTime);
}

void BarPointedBase::moveAction(const engine::Node* target, float duration)
{
    if (target)
        moveAction(targetPoint(target), duration);
}

void BarPointedBase::moveActionSpeed(const engine::Vec2& target, float speed)
{
    // Written as a negation so that NaN is turned away too.
    if (!(speed > 0))
        return;
    // 200 points at speed 0.5 take 0.4 s.
    moveAction(target, getPosition().distance(target) / (speed * 1000));
}

void BarPointedBase::moveActionSpeed(const engine::Node* target, float speed)
{
    if (target)
        moveActionSpeed(targetPoint(target), speed);
}
