/*
 * Sizes a new scene to the director's window and adds the default camera before any other child.
 */
#include "engine/Scene.h"

#include "engine/Camera.h"
#include "engine/Director.h"

namespace engine {

bool Scene::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    m_defaultCamera = Camera::create();
    addChild(m_defaultCamera);
    return true;
}

} // namespace engine
