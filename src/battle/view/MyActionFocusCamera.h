#pragma once

// The skill camera's moves: timed actions on a 3D camera node that carry it
// in a straight line from where it was when the action started to a goal and
// keep it looking straight down the z axis. Following keeps the goal over a
// node (read again every frame, so a moving rig is followed) at the camera's
// own distance; zooming in does the same at the default distance divided by
// a zoom factor; zooming out returns over the middle of the window at the
// default distance.
//
// Threads: main thread only.

#include "engine/Geometry.h"
#include "engine/RefPtr.h"
#include "engine/actions/Action.h"

namespace engine {
class Camera;
class Node;
} // namespace engine

class MyActionFocusCamera : public engine::ActionInterval {
public:
    // nullptr without a node; the node is kept until the action goes.
    static MyActionFocusCamera* create(float duration, engine::Node* focus);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    // The camera at that share of the way to the goal.
    void stepPosition(float t, const engine::Vec3& goal);

protected:
    MyActionFocusCamera() = default;
    bool init(float duration, engine::Node* focus);
    // The focus node's place in world coordinates at the goal's distance.
    engine::Vec3 focusGoal() const;

    engine::RefPtr<engine::Node> m_focus;
    engine::Camera* m_camera { nullptr };
    engine::Vec3 m_startPosition;
    float m_eyeZ { 0 };
};

class MyActionFocusCameraZoomIn final : public MyActionFocusCamera {
public:
    static MyActionFocusCameraZoomIn* create(float duration, engine::Node* focus, float zoom);

    void startWithTarget(engine::Node* target) override;

private:
    MyActionFocusCameraZoomIn() = default;
    float m_inverseZoom { 1 };
};

class MyActionFocusCameraZoomOut final : public MyActionFocusCamera {
public:
    // The node is kept, but the goal is the window's middle.
    static MyActionFocusCameraZoomOut* create(float duration, engine::Node* node);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

private:
    MyActionFocusCameraZoomOut() = default;
};
