/*
 * Builds an autoreleased node that carries the four values of one added party member; init alone
 * sets them, so they stay as given to create for the node's whole life.
 */
#include "quest/data/QuestAvatarData.h"

QuestAvatarData* QuestAvatarData::create(
    std::uint32_t ownId, std::uint32_t avatarId, std::uint32_t npcId, std::uint8_t npcFlg)
{
    auto* data = new QuestAvatarData();
    return engine::autoreleaseIfInitialised(data, data->init(ownId, avatarId, npcId, npcFlg));
}

bool QuestAvatarData::init(std::uint32_t ownId, std::uint32_t avatarId, std::uint32_t npcId, std::uint8_t npcFlg)
{
    if (!engine::Node::init())
        return false;
    m_ownId = ownId;
    m_avatarId = avatarId;
    m_npcId = npcId;
    m_npcFlg = npcFlg;
    return true;
}
