#pragma once

// The common base of everything that fights in a quest battle. Built so far:
// its side and id, which the subclasses answer, and its events on the
// battle bus, each carrying "subject_id"; its status, seeded generator,
// occurred effects, targets and overlapping states; the miss and critical
// checks; and the defaults of the affect builders, target choices and
// formulas that the avatars and enemies override (no target, no affect,
// no damage given, damage and heals received unchanged).
//
// Threads: main thread only.

#include "battle/engine/BattleAffectManager.h"

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <string>

class BattleOccurredEffectManager;
class BattleSubjectManager;
class BattleSubjectStatus;
class MyRandomizer;

class BattleSubject : public virtual engine::Node {
public:
    // 1 the avatar side, 2 the enemy side.
    virtual std::uint8_t getThemselves() { return 0; }
    virtual std::uint32_t getSubjectId() { return 0; }

    // Read through the status.
    virtual std::uint32_t getNowHp();
    virtual std::uint32_t getMaxHp();
    virtual std::uint8_t getAvatarSpecialty();
    // True in the rear of a line.
    virtual bool getGuard();
    virtual std::uint8_t getEquipSpecialty() { return 0; }
    virtual std::uint32_t getAllAtk() { return 0; }
    virtual std::uint32_t getAllDef() { return 0; }
    virtual std::uint16_t getCriticalRate() { return 0; }
    virtual std::uint8_t getAttackAttr() { return 0; }
    virtual std::uint8_t getDefenceAttr() { return 0; }
    virtual std::uint8_t getWeaponAttr() { return 0; }
    virtual std::uint8_t getEnemyType() { return 0; }
    virtual std::uint8_t getEnemyKind() { return 0; }
    virtual std::uint8_t getWeaponKind() { return 0; }

    // Each draws from the subject's generator only when the outcome is open:
    // a miss only under darkness, a critical only when one is possible.
    virtual bool checkMiss();
    virtual bool checkCritical();
    virtual SubjectAction getUsualAction() { return SubjectAction::UsualAttack; }

    // The attribute arguments are signed: a negative one stands for the
    // actor's weapon attribute. The flags are the hit's correction flags.
    virtual std::uint32_t calculateGivenDamage(BattleSubject* target, SubjectAction action, std::uint8_t& flags,
        std::int8_t attr, std::uint8_t enemyType, bool ignored, bool randFlg);
    virtual std::uint32_t calculateGivenHeal(BattleSubject* target, SubjectAction action, std::uint8_t& flags,
        std::int8_t attr);
    virtual std::uint32_t calculateReceiveDamageDefCut(std::uint32_t damage, BattleSubject* attacker, std::int8_t attr);
    virtual std::uint32_t calculateReceiveDamage(std::uint32_t damage, BattleSubject* attacker, SubjectAction action,
        std::uint8_t& flags, std::int8_t attr);
    virtual std::uint32_t calculateReceiveHeal(std::uint32_t amount, BattleSubject* healer, SubjectAction action,
        std::uint8_t& flags, std::int8_t attr);
    // Truncated; negative and NaN amounts give 0.
    virtual std::uint32_t calculateDifficultyGivenDamage(float amount);
    virtual std::uint32_t calculateDifficultyReceiveDamage(float amount);

    // Target choices: a subject id of the manager's side, 0 for none.
    virtual std::uint32_t getTargetAllyUsualAttack(BattleSubjectManager*) { return 0; }
    virtual std::uint32_t getTargetAllyUsualHeal(BattleSubjectManager*) { return 0; }
    virtual std::uint32_t getTargetAllyFirstSkill(BattleSubjectManager*) { return 0; }
    virtual std::uint32_t getTargetAllySecondSkill(BattleSubjectManager*) { return 0; }
    virtual std::uint32_t getTargetEnemyUsualAttack(BattleSubjectManager*) { return 0; }
    virtual std::uint32_t getTargetEnemyUsualHeal(BattleSubjectManager*) { return 0; }
    virtual std::uint32_t getTargetEnemyFirstSkill(BattleSubjectManager*) { return 0; }
    virtual std::uint32_t getTargetEnemySecondSkill(BattleSubjectManager*) { return 0; }

    // Affect builders of an action, each inside the action's seeded run.
    virtual BattleAffectManager* getUsualAttackAffect(BattleSubjectManager*, BattleSubjectManager*, bool)
    {
        return nullptr;
    }
    virtual BattleAffectManager* getUsualHealAffect(BattleSubjectManager*, BattleSubjectManager*, bool)
    {
        return nullptr;
    }
    virtual BattleAffectManager* getFirstSkillAffect(BattleSubjectManager*, BattleSubjectManager*, bool)
    {
        return nullptr;
    }
    virtual BattleAffectManager* getSecondSkillAffect(BattleSubjectManager*, BattleSubjectManager*, bool)
    {
        return nullptr;
    }
    virtual BattleAffectManager* getSummonAffect(BattleSubjectManager*, BattleSubjectManager*, bool)
    {
        return nullptr;
    }

    virtual void setTargetAlly(std::uint32_t id);
    virtual void setTargetEnemy(std::uint32_t id);
    std::uint32_t getTargetAlly() const { return m_targetAlly; }
    std::uint32_t getPrevTargetAlly() const { return m_prevTargetAlly; }
    std::uint32_t getTargetEnemy() const { return m_targetEnemy; }
    std::uint32_t getPrevTargetEnemy() const { return m_prevTargetEnemy; }

    // Overlapping states: 128 critical hits are impossible.
    bool isOverlapState(std::uint16_t state) const { return (m_overlapState & state) != 0; }
    void setOverlapState(std::uint16_t state) { m_overlapState |= state; }
    void delOverlapState(std::uint16_t state) { m_overlapState &= static_cast<std::uint16_t>(~state); }

    BattleSubjectStatus* getStatus() const { return m_status.get(); }
    MyRandomizer* getRandomizer() const { return m_randomizer.get(); }
    BattleOccurredEffectManager* getOccurredEffect() const { return m_occurredEffect.get(); }
    bool getToRevival() const { return m_toRevival; }

    // Writes "subject_id" ("%d" of the id) into the payload, then emits.
    void emitListenerWhole(const std::string& name, VariantMap payload, std::uint16_t filter, std::uint32_t id);
    void emitListenerWhole(const std::string& name, std::uint16_t filter, std::uint32_t id);
    // On the side's channel, to subject id.
    void emitListenerAlly(const std::string& name, VariantMap payload, std::uint32_t id);
    // To this subject's own listeners.
    void emitListenerMyself(const std::string& name, VariantMap payload = {});
    // To every listener of the side.
    void emitListenerAllAlly(const std::string& name, VariantMap payload = {});

    // The status by the side, the generator and the occurred effects (a
    // child); false when the node or one of them cannot be made.
    bool init() override;

protected:
    BattleSubject();
    ~BattleSubject() override;

private:
    engine::RefPtr<BattleSubjectStatus> m_status;
    engine::RefPtr<MyRandomizer> m_randomizer;
    engine::RefPtr<BattleOccurredEffectManager> m_occurredEffect;
    std::uint32_t m_targetAlly { 0 };
    std::uint32_t m_prevTargetAlly { 0 };
    std::uint32_t m_targetEnemy { 0 };
    std::uint32_t m_prevTargetEnemy { 0 };
    std::uint16_t m_overlapState { 0 };
    bool m_toRevival { false };
};
