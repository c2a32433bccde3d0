/*
 * Keeps one guardian manager for as long as at least one handle is registered. A handle lists
 * itself with the singleton in init and takes itself off in its destructor, and the removal that
 * leaves the list empty drops the manager. Screens ask their handle for the manager, and it passes
 * the request to the singleton, which makes one if needed.
 */
#include "guardian/data/ShareMyUserGuardianManager.h"

#include "guardian/data/MyUserGuardianManager.h"

#include <algorithm>

ShareMyUserGuardianManagerSingleton* ShareMyUserGuardianManagerSingleton::s_instance = nullptr;

ShareMyUserGuardianManagerSingleton* ShareMyUserGuardianManagerSingleton::getInstance()
{
    if (!s_instance) {
        s_instance = new ShareMyUserGuardianManagerSingleton();
        s_instance->init();
    }
    return s_instance;
}

void ShareMyUserGuardianManagerSingleton::delInstance()
{
    // Gives up the reference held since new; clearing the pointer lets the next getInstance build
    // a fresh instance.
    if (s_instance)
        s_instance->release();
    s_instance = nullptr;
}

MyUserGuardianManager* ShareMyUserGuardianManagerSingleton::getManager()
{
    if (!m_manager)
        m_manager = MyUserGuardianManager::create();
    return m_manager.get();
}

void ShareMyUserGuardianManagerSingleton::setCheckNode(ShareMyUserGuardianManager* handle) { m_handles.push_back(handle); }

void ShareMyUserGuardianManagerSingleton::delCheckNode(ShareMyUserGuardianManager* handle)
{
    const auto found = std::find(m_handles.begin(), m_handles.end(), handle);
    // A handle whose init failed was not listed, yet its destructor still calls this, so an
    // unknown handle has to be accepted.
    if (found != m_handles.end())
        m_handles.erase(found);
    if (m_handles.empty())
        m_manager = nullptr;
}

ShareMyUserGuardianManager* ShareMyUserGuardianManager::create()
{
    auto* handle = new ShareMyUserGuardianManager();
    return engine::autoreleaseIfInitialised(handle, handle->init());
}

bool ShareMyUserGuardianManager::init()
{
    if (!Node::init())
        return false;
    ShareMyUserGuardianManagerSingleton::getInstance()->setCheckNode(this);
    return true;
}

void ShareMyUserGuardianManager::onEnter()
{
    Node::onEnter();
    if (MyUserGuardianManager* manager = getManager())
        manager->cacheClear();
}

MyUserGuardianManager* ShareMyUserGuardianManager::getManager()
{
    return ShareMyUserGuardianManagerSingleton::getInstance()->getManager();
}

ShareMyUserGuardianManager::~ShareMyUserGuardianManager() { ShareMyUserGuardianManagerSingleton::getInstance()->delCheckNode(this); }
