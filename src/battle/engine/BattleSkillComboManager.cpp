#include "battle/engine/BattleSkillComboManager.h"

BattleSkillComboManager* BattleSkillComboManager::create(BattleAvatarManager* avatars)
{
    auto* manager = new BattleSkillComboManager();
    return engine::autoreleaseIfInitialised(manager, manager->init(avatars));
}

bool BattleSkillComboManager::init(BattleAvatarManager* avatars)
{
    if (!engine::Node::init())
        return false;
    // Not retained: the world owns both.
    m_avatars = avatars;
    m_endRequests.clear();
    return true;
}
