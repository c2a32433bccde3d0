#pragma once

#include "engine/Node.h"

namespace engine {

class Camera;

// The root of a screen's node tree. Its first child is its default camera, so
// the layers a screen adds start at index 1. A scene fills the window and
// ignores its anchor for positioning.
class Scene : public Node {
public:
    ENGINE_CREATE_FUNC(Scene)

    Camera* getDefaultCamera() const { return m_defaultCamera; }

    // A transition scene switches between two scenes itself: when it becomes
    // the running scene the director does not exit the scene it covers, and
    // when it is replaced the director does not enter the scene that follows
    // (the transition has entered it already).
    virtual bool isTransition() const { return false; }

protected:
    Scene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "Scene"; }

private:
    Camera* m_defaultCamera { nullptr };
};

} // namespace engine
