/*
 * Places a camera from the director's window size and records its target, up vector and flag;
 * looking at a point only stores it and does not turn the node.
 */
#include "engine/Camera.h"

#include "engine/Director.h"
#include "engine/DumpLine.h"
#include "engine/Scene.h"

namespace engine {

Camera* Camera::create()
{
    auto* camera = new Camera();
    return autoreleaseIfInitialised(camera, camera->init());
}

bool Camera::init()
{
    Size window = Director::getInstance()->getWinSize();
    // Eye and target share x and y, so the view runs straight along z.
    setPosition3D(Vec3(window.width / 2, window.height / 2, getDefaultEyeDistance()));
    lookAt(Vec3(window.width / 2, window.height / 2, 0));
    return true;
}

Camera* Camera::getDefaultCamera()
{
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? scene->getDefaultCamera() : nullptr;
}

float Camera::getDefaultEyeDistance()
{
    // A window 1156.6 high gives a distance of 1000.
    return Director::getInstance()->getWinSize().height / 1.1566f;
}

void Camera::lookAt(const Vec3& target, const Vec3& up)
{
    m_lookAtTarget = target;
    m_up = up;
}

void Camera::describe(DumpLine& line) const
{
    Node::describe(line);
    line.add("lookAt", m_lookAtTarget);
    // The flag is dumped only when it differs from the default.
    if (m_flag != CameraFlag::Default)
        line.add("flag", static_cast<int>(m_flag));
}

} // namespace engine
