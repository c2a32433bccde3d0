#pragma once

// The party's skill-combo counter. The least the battle world needs so far:
// its frame step, the refresh of its subjects and the end requests it has
// been given; the chain, its countdown and its barrier come with the combo
// rules.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <vector>

class BattleAvatarManager;

class BattleSkillComboManager final : public engine::Node {
public:
    static BattleSkillComboManager* create(BattleAvatarManager* avatars);
    bool init(BattleAvatarManager* avatars);
    using engine::Node::init;

    void update(float) override { }
    void setSubject() { }
    void endComboRequest(std::uint32_t avatarId) { m_endRequests.push_back(avatarId); }
    const std::vector<std::uint32_t>& getEndRequests() const { return m_endRequests; }

private:
    BattleSkillComboManager() = default;

    BattleAvatarManager* m_avatars { nullptr };
    std::vector<std::uint32_t> m_endRequests;
};
