/*
 * Starts the base manager with the own id and avatar id of UserData, both read once, while init
 * runs.
 */
#include "guardian/data/MyUserGuardianManager.h"

#include "data/UserData.h"

MyUserGuardianManager* MyUserGuardianManager::create()
{
    auto* manager = new MyUserGuardianManager();
    return engine::autoreleaseIfInitialised(manager, manager->init());
}

bool MyUserGuardianManager::init()
{
    const UserData* user = UserData::getInstance();
    return UserGuardianManager::init(user->getOwnId(), user->getAvatarId());
}
