#pragma once

// The avatar side of a quest battle. Built so far: the avatars by id, split
// into human players and computer-controlled avatars, each map in ascending
// id order.
//
// Threads: main thread only.

#include "battle/engine/BattleAvatar.h"

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>

class BattleAvatarManager final : public engine::Ref {
public:
    using AvatarMap = std::map<std::uint32_t, engine::RefPtr<BattleAvatar>>;

    ENGINE_CREATE_FUNC(BattleAvatarManager)
    bool init();

    // Files the avatar under its id (replacing one there), as a player or a
    // computer-controlled avatar by its flag.
    void addAvatar(BattleAvatar* avatar);
    // That player becomes computer-controlled; nothing for an unknown id.
    void setNpc(std::uint32_t avatarId);
    // The avatar of that id, or nullptr.
    BattleAvatar* getAvatar(std::uint32_t avatarId) const;

    const AvatarMap& getAll() const { return m_all; }
    const AvatarMap& getPlayer() const { return m_player; }
    const AvatarMap& getNpc() const { return m_npc; }

private:
    BattleAvatarManager() = default;

    AvatarMap m_all;
    AvatarMap m_player;
    AvatarMap m_npc;
};
