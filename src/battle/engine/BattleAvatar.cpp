#include "battle/engine/BattleAvatar.h"

BattleAvatar* BattleAvatar::create(std::uint32_t avatarId, bool npcFlg)
{
    auto* avatar = new BattleAvatar();
    return engine::autoreleaseIfInitialised(avatar, avatar->init(avatarId, npcFlg));
}

bool BattleAvatar::init(std::uint32_t avatarId, bool npcFlg)
{
    m_avatarId = avatarId;
    m_npcFlg = npcFlg;
    return true;
}
