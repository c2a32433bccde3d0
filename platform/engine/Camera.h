#pragma once

#include "engine/Node.h"

namespace engine {

enum class CameraFlag : unsigned short {
    Default = 1,
    User1 = 1 << 1,
    User2 = 1 << 2,
    User3 = 1 << 3,
};

// A camera looking down the z axis at the scene. Headless: it keeps its eye
// position (the node's 3D position), what it looks at and its flag; nodes
// whose camera mask has the flag are the ones it would draw.
class Camera : public Node {
public:
    // The camera every scene starts with: over the middle of the window at the
    // default eye distance, looking at the middle.
    static Camera* create();

    // The running scene's default camera, if a scene runs.
    static Camera* getDefaultCamera();
    // Window height / 1.1566: the distance at which the window fills the view.
    static float getDefaultEyeDistance();

    void lookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));
    const Vec3& getLookAtTarget() const { return m_lookAtTarget; }
    const Vec3& getUp() const { return m_up; }

    void setCameraFlag(CameraFlag flag) { m_flag = flag; }
    CameraFlag getCameraFlag() const { return m_flag; }

protected:
    Camera() = default;
    bool init() override;
    const char* getDumpKind() const override { return "Camera"; }
    void describe(DumpLine& line) const override;

private:
    Vec3 m_lookAtTarget;
    Vec3 m_up { 0, 1, 0 };
    CameraFlag m_flag { CameraFlag::Default };
};

} // namespace engine
