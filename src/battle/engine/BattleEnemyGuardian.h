#pragma once

// An enemy shaped like a guardian: it has a tribe and never counts its
// skill as an all-target one.
//
// Threads: main thread only.

#include "battle/engine/BattleEnemy.h"

class BattleEnemyGuardian final : public BattleEnemy {
public:
    // BattleEnemy's init, then "tribe_id".
    bool init(std::uint32_t id, const VariantMap& record, BattleQuest* quest, BattleRoom* room) override;
    using BattleEnemy::init;

    std::uint8_t getTribeId() override { return m_tribeId; }
    bool isCenterSkillFirst() override { return false; }

private:
    friend class BattleEnemy;
    BattleEnemyGuardian() = default;

    std::uint8_t m_tribeId { 0 };
};
