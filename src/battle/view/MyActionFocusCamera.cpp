/*
 * Moves a node by interpolating from the position stored in startWithTarget to a goal worked out
 * anew at each update. The goal's height m_eyeZ is also set at the start, so startWithTarget has
 * to run before update. Following and zooming in take the goal from focusGoal, zooming out from
 * the window, and both paths meet in stepPosition.
 */
#include "battle/view/MyActionFocusCamera.h"

#include "engine/Camera.h"
#include "engine/Director.h"
#include "engine/Node.h"

namespace {

// The engine's ratio between the window height and its default eye distance.
constexpr float kEyeRatio = 1.1566f;

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

} // namespace

MyActionFocusCamera* MyActionFocusCamera::create(float duration, engine::Node* focus)
{
    auto* action = new MyActionFocusCamera();
    return engine::autoreleaseIfInitialised(action, action->init(duration, focus));
}

bool MyActionFocusCamera::init(float duration, engine::Node* focus)
{
    // A null node is refused here because focusGoal uses m_focus unchecked.
    if (focus == nullptr || !initWithDuration(duration))
        return false;
    m_focus = focus;
    return true;
}

void MyActionFocusCamera::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    // Null when the target is not a camera; such a target is still moved, but lookAt is skipped.
    m_camera = dynamic_cast<engine::Camera*>(target);
    m_startPosition = target != nullptr ? target->getPosition3D() : engine::Vec3();
    m_eyeZ = m_startPosition.z;
}

engine::Vec3 MyActionFocusCamera::focusGoal() const
{
    // The position is in the parent's space, so the parent converts it; without a parent it is
    // taken as world coordinates.
    engine::Vec2 point = m_focus->getPosition();
    if (const engine::Node* parent = m_focus->getParent())
        point = parent->convertToWorldSpace(point);
    return engine::Vec3(point.x, point.y, m_eyeZ);
}

void MyActionFocusCamera::update(float t) { stepPosition(t, focusGoal()); }

void MyActionFocusCamera::stepPosition(float t, const engine::Vec3& goal)
{
    engine::Node* target = getTarget();
    if (target == nullptr)
        return;
    // The start stays fixed while the goal may move, so t = 1 lands on the goal's latest place.
    // From x 100 to a goal at 300, t = 0.25 gives 150.
    const engine::Vec3 position(m_startPosition.x + (goal.x - m_startPosition.x) * t,
        m_startPosition.y + (goal.y - m_startPosition.y) * t, m_startPosition.z + (goal.z - m_startPosition.z) * t);
    target->setPosition3D(position);
    // The point looked at shares the camera's x and y, so sideways travel never tilts the view.
    if (m_camera != nullptr)
        m_camera->lookAt(engine::Vec3(position.x, position.y, 0), engine::Vec3(0, 1, 0));
}

MyActionFocusCameraZoomIn* MyActionFocusCameraZoomIn::create(float duration, engine::Node* focus, float zoom)
{
    auto* action = new MyActionFocusCameraZoomIn();
    // A zoom of 0 would put the camera at an infinite distance.
    const bool made = zoom > 0 && action->init(duration, focus);
    if (made)
        action->m_inverseZoom = 1.0f / zoom;
    return engine::autoreleaseIfInitialised(action, made);
}

void MyActionFocusCameraZoomIn::startWithTarget(engine::Node* target)
{
    MyActionFocusCamera::startWithTarget(target);
    // Must follow the base call, which sets m_eyeZ to the camera's own z. With a window height of
    // 1156.6 and a zoom of 2 the goal lies at 1156.6 * 0.5 / 1.1566 = 500.
    m_eyeZ = windowSize().height * m_inverseZoom / kEyeRatio;
}

MyActionFocusCameraZoomOut* MyActionFocusCameraZoomOut::create(float duration, engine::Node* node)
{
    auto* action = new MyActionFocusCameraZoomOut();
    return engine::autoreleaseIfInitialised(action, action->init(duration, node));
}

void MyActionFocusCameraZoomOut::startWithTarget(engine::Node* target)
{
    MyActionFocusCamera::startWithTarget(target);
    m_eyeZ = windowSize().height / kEyeRatio;
}

void MyActionFocusCameraZoomOut::update(float t)
{
    const engine::Size window = windowSize();
    stepPosition(t, engine::Vec3(window.width * 0.5f, window.height * 0.5f, m_eyeZ));
}
