#pragma once

// One avatar of a quest battle: a player's own avatar, another player's, or
// a computer-controlled companion. Built so far: its ids and whether a
// computer controls it, which the avatar manager sorts by; its equipment,
// guardian and front-line charge; and its side of every action's hits:
// the targets it picks, the affects of its usual attack and heal, its two
// equipment skills and its guardian summon, and the formulas by which its
// attack and defence become damage and heal amounts, given and received.
//
// Every draw of those steps comes from the avatar's own generator inside
// the action's seeded run, in a fixed order that every client repeats:
// retargeting (one draw per choice that has candidates), the miss check
// (only under darkness), the critical check (only when one is possible and
// the hit did not miss), then the amount: the damage's spread (when asked)
// and its sign draw, or the heal's spread and sign draw. A missed hit draws
// no more. The single-target summon draws one spread per hit.
//
// The formulas run in single-precision floats and truncate where an amount
// passes to another subject. While the account's debug flag is set, each
// step writes a labelled line to the debug window, so that two clients'
// computations can be compared.
//
// Threads: main thread only.

#include "battle/engine/BattleSubject.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <string>

class BattleAffect;
class BattleEquipmentManager;
class BattleGuardian;

class BattleAvatar final : public BattleSubject {
public:
    static BattleAvatar* create(std::uint32_t avatarId, bool npcFlg);
    bool init(std::uint32_t avatarId, bool npcFlg);
    using BattleSubject::init;

    // The timers come with the avatar's life cycle; until then nothing runs.
    void updateCommon(float) override { }
    void updateMyself(float) override { }
    std::uint8_t getThemselves() override { return 1; }
    std::uint32_t getSubjectId() override { return m_avatarId; }
    std::uint32_t getAvatarId() const { return m_avatarId; }
    // Kept in the status.
    void setNpcFlg(bool npcFlg);

    // Set until the entrant record builds them; the equipment becomes a
    // child node, and either may be null.
    const std::string& getAvatarName() const { return m_avatarName; }
    void setAvatarName(const std::string& name) { m_avatarName = name; }
    BattleEquipmentManager* getEquipment() const { return m_equipment.get(); }
    void setEquipment(BattleEquipmentManager* equipment);
    BattleGuardian* getGuardian() const { return m_guardian.get(); }
    void setGuardian(BattleGuardian* guardian);

    // A ready front-line charge is spent by the next usual attack or skill
    // hit.
    bool isVanguardCharge() override { return m_vanguardCharge; }
    void setVanguardCharge(bool charge) { m_vanguardCharge = charge; }
    // Clears the charge; the front-line timer that readies it again comes
    // with the lines.
    void initVanguardCharge();

    // The main weapon's, 0 without one; the defence attribute is the main
    // clothes'.
    std::uint8_t getWeaponKind() override;
    std::uint8_t getWeaponAttr() override;
    std::uint8_t getEquipSpecialty() override;
    std::uint8_t getAttackAttr() override { return getWeaponAttr(); }
    std::uint8_t getDefenceAttr() override;
    SubjectAction getUsualAction() override;

    std::uint32_t getAllAtk() override;
    std::uint32_t getAllDef() override;
    std::uint16_t getCriticalRate() override;

    std::uint32_t getTargetAllyUsualHeal(BattleSubjectManager* manager) override;
    std::uint32_t getTargetAllyFirstSkill(BattleSubjectManager* manager) override;
    std::uint32_t getTargetAllySecondSkill(BattleSubjectManager* manager) override;
    std::uint32_t getTargetEnemyUsualAttack(BattleSubjectManager* manager) override;
    std::uint32_t getTargetEnemyFirstSkill(BattleSubjectManager* manager) override;
    std::uint32_t getTargetEnemySecondSkill(BattleSubjectManager* manager) override;

    // Always a manager (nullptr only when the pool gives none), empty when
    // there is no target.
    BattleAffectManager* getUsualAttackAffect(BattleSubjectManager* ally, BattleSubjectManager* enemy,
        bool retarget) override;
    BattleAffectManager* getUsualHealAffect(BattleSubjectManager* ally, BattleSubjectManager* enemy,
        bool retarget) override;
    // nullptr when the main weapon (first) or main clothes (second) has no
    // skill.
    BattleAffectManager* getFirstSkillAffect(BattleSubjectManager* ally, BattleSubjectManager* enemy,
        bool retarget) override;
    BattleAffectManager* getSecondSkillAffect(BattleSubjectManager* ally, BattleSubjectManager* enemy,
        bool retarget) override;
    // Empty without a guardian or for a tribe that summons nothing.
    BattleAffectManager* getSummonAffect(BattleSubjectManager* ally, BattleSubjectManager* enemy,
        bool retarget) override;

    // 0 for a null target. The ignored flag is the enemies'.
    std::uint32_t calculateGivenDamage(BattleSubject* target, SubjectAction action, std::uint8_t& flags,
        std::int8_t attr, std::uint8_t enemyType, bool ignored, bool randFlg) override;
    std::uint32_t calculateGivenHeal(BattleSubject* target, SubjectAction action, std::uint8_t& flags,
        std::int8_t attr) override;
    // Half the effective defence, truncated, comes off; never below 1.
    std::uint32_t calculateReceiveDamageDefCut(std::uint32_t damage, BattleSubject* attacker,
        std::int8_t attr) override;
    // The damage-received effects, and the guard factor while the usual
    // action is a guarding one (flags 8).
    std::uint32_t calculateReceiveDamage(std::uint32_t damage, BattleSubject* attacker, SubjectAction action,
        std::uint8_t& flags, std::int8_t attr) override;

private:
    // The debug window's lines of one formula, written only for debug accounts.
    class FormulaLog;

    BattleAvatar();
    ~BattleAvatar() override;

    // The miss and critical checks and the amount of a usual attack or heal.
    void resolveUsualHit(BattleAffect* affect, BattleSubject* target, SubjectAction action);
    BattleAffectManager* getSkillAffect(bool first, BattleSubjectManager* ally, BattleSubjectManager* enemy,
        bool retarget);
    // Steps shared by damage and heal: the attack power with its ability,
    // skill, guild-support and special-event factors.
    float getGivenBase(BattleSubject* target, std::uint8_t condition, FormulaLog& log);
    // The difficulty hooks, the final sign draw and the least amount.
    std::uint32_t getGivenFinal(BattleSubject* target, float amount, FormulaLog& log, const char* label);

    std::uint32_t m_avatarId { 0 };
    std::string m_avatarName;
    engine::RefPtr<BattleEquipmentManager> m_equipment;
    engine::RefPtr<BattleGuardian> m_guardian;
    bool m_vanguardCharge { false };
};
