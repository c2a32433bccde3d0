#include "battle/engine/BattleAvatarManager.h"

bool BattleAvatarManager::init()
{
    m_all.clear();
    m_player.clear();
    m_npc.clear();
    return true;
}

void BattleAvatarManager::addAvatar(BattleAvatar* avatar)
{
    if (avatar == nullptr)
        return;
    const std::uint32_t id = avatar->getAvatarId();
    m_all[id] = avatar;
    m_player.erase(id);
    m_npc.erase(id);
    (avatar->getNpcFlg() ? m_npc : m_player)[id] = avatar;
}

void BattleAvatarManager::setNpc(std::uint32_t avatarId)
{
    const auto it = m_player.find(avatarId);
    if (it == m_player.end())
        return;
    it->second->setNpcFlg(true);
    m_npc[avatarId] = it->second;
    m_player.erase(it);
}

BattleAvatar* BattleAvatarManager::getAvatar(std::uint32_t avatarId) const
{
    const auto it = m_all.find(avatarId);
    return it == m_all.end() ? nullptr : it->second.get();
}
