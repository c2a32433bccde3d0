#pragma once

// One avatar of a quest battle. Built so far: its avatar id and whether a
// computer controls it, which the avatar manager sorts by.
//
// Threads: main thread only.

#include "engine/Ref.h"

#include <cstdint>

class BattleAvatar final : public engine::Ref {
public:
    static BattleAvatar* create(std::uint32_t avatarId, bool npcFlg);
    bool init(std::uint32_t avatarId, bool npcFlg);

    std::uint32_t getAvatarId() const { return m_avatarId; }
    bool getNpcFlg() const { return m_npcFlg; }
    void setNpcFlg(bool npcFlg) { m_npcFlg = npcFlg; }

private:
    BattleAvatar() = default;

    std::uint32_t m_avatarId { 0 };
    bool m_npcFlg { false };
};
