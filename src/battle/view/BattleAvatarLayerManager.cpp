/*
 * Registers avatar layers through the base and picks out the own avatar's layer as it is added.
 */
#include "battle/view/BattleAvatarLayerManager.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleAvatarManager.h"

BattleAvatarLayerManager* BattleAvatarLayerManager::create(BattleAvatarManager* manager)
{
    auto* made = new BattleAvatarLayerManager();
    return engine::autoreleaseIfInitialised(made, made->init(manager));
}

bool BattleAvatarLayerManager::init(BattleAvatarManager* manager)
{
    if (!manager || !BattleSubjectLayerManager::init(manager))
        return false;
    m_avatarManager = manager;
    m_myLayer = nullptr;
    return true;
}

void BattleAvatarLayerManager::addLayer(std::uint32_t id, BattleSubjectLayer* layer)
{
    BattleSubjectLayerManager::addLayer(id, layer);
    // Looked up on each add, so the manager must know its own avatar before that layer arrives;
    // otherwise m_myLayer stays as it was.
    BattleAvatar* own = m_avatarManager->getMyAvatar();
    if (own && id == own->getSubjectId())
        m_myLayer = layer;
}
