#pragma once

// One enemy of a quest battle. The least the battle world needs so far: its
// id and wave from the enemy record, its HP, attack and defence, the action
// timer that the host runs (it asks the world for a usual attack when it
// runs out; the view ends the action with "SubjectActionEnd"), a usual attack and a burst drawn from the action's seed, the
// special passages and a snapshot of its HP. Its kinds, decisions, skills,
// rare drops and formulas come with the enemy records.
//
// Threads: main thread only.

#include "battle/engine/BattleSubject.h"

#include "core/Variant.h"

#include <cstdint>

class BattleEnemy final : public BattleSubject {
public:
    // From {"enemy_id", "wave_id", "cooltime" (frames), "status": {"hp_max",
    // "hp", "atk", "def"}}; nullptr without an id.
    static BattleEnemy* create(const VariantMap& record, BattleQuest* quest, BattleRoom* room);
    bool init(const VariantMap& record, BattleQuest* quest, BattleRoom* room);
    using BattleSubject::init;

    std::uint8_t getThemselves() override { return 2; }
    std::uint32_t getSubjectId() override { return m_enemyId; }
    std::uint16_t getWaveId() const { return m_waveId; }
    void updateCommon(float) override { }
    // The host only: the action timer.
    void updateMyself(float dt) override;
    bool canUsualAction() override;
    bool canEnemyBurst() override { return canUsualAction(); }
    std::uint8_t getSubjectTargetAlly() override { return 2; }
    std::uint8_t getSubjectTargetEnemy() override { return 1; }

    // A living avatar, drawn from the action's seed.
    std::uint32_t getTargetEnemyUsualAttack(BattleSubjectManager* enemy) override;
    // One hit on the target avatar (drawn afresh when asked or when it is
    // gone); the burst hits every living avatar.
    BattleAffectManager* getUsualAttackAffect(BattleSubjectManager* ally, BattleSubjectManager* enemy,
        bool retarget) override;
    BattleAffectManager* getEnemyBurstAffect(BattleSubjectManager* ally, BattleSubjectManager* enemy, bool retarget,
        bool second) override;
    // Into the special state and start; back to idle when it does not.
    void passageEnemyBurst(ActionStep start, ActionStep fallback) override;
    void passageEnemyStamp(ActionStep start, ActionStep fallback) override;
    void passageEnemyPulse(ActionStep start, ActionStep fallback) override;

    // The subject's listeners, then the end of its staged action.
    void initListenerEvent() override;

    // {"hp"}.
    VariantMap getSnapshot() override;
    void overwriteSnapshot(const VariantMap& snapshot) override;

    float getActionTimeLeft() const { return m_actionTimeLeft; }
    void setActionTimeLeft(float seconds) { m_actionTimeLeft = seconds; }

private:
    BattleEnemy() = default;

    void passageSpecial(ActionStep start, ActionStep fallback);
    // Attack × (0.9 + 0.2 × a seeded draw), truncated, at least 1.
    std::uint32_t drawDamage();

    std::uint32_t m_enemyId { 0 };
    std::uint16_t m_waveId { 0 };
    float m_actionCooltime { 0.0f };
    float m_actionTimeLeft { 0.0f };
};
