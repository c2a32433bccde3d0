#pragma once

// The monster enemy, the one kind with special attacks: the burst (a
// charged blow on one avatar or on one avatar of every line, announced a
// wait ahead), the stamp (a hit on the front member of every line) and the
// pulse (a wave over both members of one line or of every line that spares
// those who guard). Each has an HP threshold and a cool time from the
// battle settings; the burst's wait and charge run on the host.
//
// Threads: main thread only.

#include "battle/engine/BattleEnemy.h"

#include <cstdint>

class BattleEnemyEnemy final : public BattleEnemy {
public:
    // Update flags of the special timers.
    static constexpr std::uint16_t kUpdateBurstWait = 0x0100;
    static constexpr std::uint16_t kUpdateBurstCool = 0x0200;
    static constexpr std::uint16_t kUpdateStampCool = 0x0400;
    static constexpr std::uint16_t kUpdatePulseCool = 0x0800;

    // BattleEnemy's init, the timers at 0 and the specials of "special_attack".
    bool init(std::uint32_t id, const VariantMap& record, BattleQuest* quest, BattleRoom* room) override;
    using BattleEnemy::init;

    bool isCenterSkillFirst() override { return false; }
    // Not for a large monster.
    bool canApproachFirstAction() override;
    bool isAvailableBurst() override { return m_burstOne || m_burstAll; }
    bool isAvailableStamp() override { return m_stamp; }
    bool isAvailablePulse() override { return m_pulseOne || m_pulseAll; }
    // Able, HP at or below the threshold, not busy, and its timers idle.
    bool canEnemyBurst() override;
    bool canEnemyStamp() override;
    bool canEnemyPulse() override;

    void startBurstWaitUpdate() override;
    void pauseBurstWaitUpdate() override;
    void resumeBurstWaitUpdate() override;
    // The wait ends; a charge already running is kept.
    void stopBurstWaitUpdate() override;
    void startBurstCoolUpdate() override;
    void stopBurstCoolUpdate() override;
    void startStampCoolUpdate() override;
    void stopStampCoolUpdate() override;
    void startPulseCoolUpdate() override;
    void stopPulseCoolUpdate() override;
    // The wait, then the charge; each end goes to every client.
    void updateBurstCharge(float dt) override;
    void updateBurstCool(float dt) override;
    void updateStampCool(float dt) override;
    void updatePulseCool(float dt) override;

    // Inside the seeded run; forceAll makes a burst or pulse hit every line.
    BattleAffectManager* getEnemyBurstAffect(BattleSubjectManager* allies, BattleSubjectManager* enemies,
        bool retarget, bool forceAll) override;
    // Retarget is not used: the front member of every line, down or not.
    BattleAffectManager* getEnemyStampAffect(BattleSubjectManager* allies, BattleSubjectManager* enemies,
        bool retarget) override;
    BattleAffectManager* getEnemyPulseAffect(BattleSubjectManager* allies, BattleSubjectManager* enemies,
        bool retarget, bool forceAll) override;

    float getBurstWaitTime() const { return m_burstWaitTime; }
    float getBurstChargeTime() const { return m_burstChargeTime; }

private:
    friend class BattleEnemy;
    BattleEnemyEnemy() = default;

    void setFlag(std::uint16_t flag, bool on);
    bool hasFlag(std::uint16_t flag) const { return (getUpdateFlags() & flag) != 0; }
    bool isBusy();
    // One hit of the burst on target, its value drawn once.
    void addBurstHit(BattleAffectManager* list, BattleSubject* target);
    // Single or all by the monster's abilities, one draw when it has both.
    bool drawSingle(bool one, bool all, bool forceAll);
    static void lowerTimer(float& time, float dt, void (BattleEnemyEnemy::*stop)(), BattleEnemyEnemy* self);

    float m_burstWaitTime { 0.0f };
    float m_burstChargeTime { 0.0f };
    float m_burstCoolTime { 0.0f };
    float m_stampCoolTime { 0.0f };
    float m_pulseCoolTime { 0.0f };
    bool m_burstOne { false };
    bool m_burstAll { false };
    bool m_stamp { false };
    bool m_pulseOne { false };
    bool m_pulseAll { false };
};
