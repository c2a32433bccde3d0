/*
 * Keeps one manager, built by the first getInstance and built anew after delInstance; hasInstance
 * asks without building, and delMyScene leaves the record alone when another scene holds it.
 */
#include "ui/MySceneManager.h"

#include <memory>

namespace {

std::unique_ptr<MySceneManager>& instance()
{
    static std::unique_ptr<MySceneManager> manager;
    return manager;
}

} // namespace

MySceneManager* MySceneManager::getInstance()
{
    if (!instance())
        instance().reset(new MySceneManager());
    return instance().get();
}

void MySceneManager::delInstance() { instance().reset(); }

bool MySceneManager::hasInstance() { return instance() != nullptr; }

void MySceneManager::delMyScene(MyScene* scene)
{
    if (m_scene == scene)
        m_scene = nullptr;
}
