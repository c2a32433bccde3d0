#pragma once

// One avatar of a quest battle: a player's own avatar, another player's, or
// a computer-controlled companion. Built so far: its ids and whether a
// computer controls it, which the avatar manager sorts by; its equipment,
// guardian and front-line charge; and its side of every action's hits:
// the targets it picks, the affects of its usual attack and heal, its two
// equipment skills and its guardian summon, and the formulas by which its
// attack and defence become damage and heal amounts, given and received.
//
// Its life cycle: it is built from the server's entrant record, runs its SP
// regeneration on every client and its action cool time where it is owned
// (the own client, or the host for a computer avatar). A cool time that runs
// out never acts by itself: it asks the battle world on the bus, which sends
// the action to every client. The cool-time spread and the computer's
// choices are local draws, since only their outcome travels.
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
#include <functional>
#include <map>
#include <string>

class AvatarAppear;
class BattleAffect;
class BattleAvatarManager;
class BattleEquipment;
class BattleEquipmentManager;
class BattleGuardian;
class BattleGuildEquipment;
class BattleGuildSupport;
class BattlePartnerBonus;
class BattleSkill;
class BattleSpecialEventBonus;

class BattleAvatar final : public BattleSubject {
public:
    // Update bits beside the subject's.
    static constexpr std::uint16_t kUpdateSkillCool = 0x0004;
    static constexpr std::uint16_t kUpdateSp = 0x0008;
    static constexpr std::uint16_t kUpdateBurstWarning = 0x0010;
    static constexpr std::uint16_t kUpdateBurstDefence = 0x0020;
    static constexpr std::uint16_t kUpdateCharge = 0x0080;

    // A cool-time spread in frames; the default draws from the engine's
    // shared generator within the setting's cooltime_rand either way.
    using CooltimeRand = std::function<std::int32_t()>;

    // From one entrant record of the battle download; nullptr when the
    // subject cannot be built. Absent keys read 0 or empty, and a missing or
    // broken appearance, equipment, guardian or bonus map leaves the avatar
    // without that part. The bonuses are active from here on, and the
    // starting abilities and the HP, SP and energy corrections are applied.
    static BattleAvatar* create(const VariantMap& entrant, BattleQuest* quest, BattleRoom* room);
    bool init(const VariantMap& entrant, BattleQuest* quest, BattleRoom* room);
    // A bare avatar of that id, for callers that give the rest by setters.
    static BattleAvatar* create(std::uint32_t avatarId, bool npcFlg);
    bool init(std::uint32_t avatarId, bool npcFlg);
    using BattleSubject::init;

    // Every client, while the avatar has HP: its effects and SP.
    void updateCommon(float dt) override;
    // The owner only: the action cool time.
    void updateMyself(float dt) override;
    std::uint8_t getThemselves() override { return 1; }
    std::uint32_t getSubjectId() override { return m_avatarId; }
    std::uint32_t getAvatarId() const { return m_avatarId; }
    std::uint32_t getOwnId() const { return m_ownId; }
    std::uint32_t getVoiceId() override { return m_voiceId; }
    // Kept in the status.
    void setNpcFlg(bool npcFlg);
    // Computer-controlled from now on; "AvatarToNpc" to itself.
    void setNpc();

    // The side's manager and the other avatar of the line; neither retained
    // (the manager owns both).
    BattleAvatarManager* getManager() const { return m_manager; }
    void setManager(BattleAvatarManager* manager) { m_manager = manager; }
    BattleAvatar* getPairAvatar() const { return m_pairAvatar; }
    void setPairAvatar(BattleAvatar* pair) { m_pairAvatar = pair; }
    // The row the avatar takes when a running line change ends.
    bool getAfterGuard() const { return m_afterGuard; }
    void setAfterGuard(bool afterGuard) { m_afterGuard = afterGuard; }
    bool isRearguard() override { return getGuard(); }
    bool isVanguard() override { return !getGuard(); }

    // Frames from the main weapon plus the spread (the weapon's alone when
    // the sum is not positive), times the speed factor, in seconds.
    void initActionCooltime();
    // Only a computer avatar, or one that can act now, starts.
    void startActionUpdate(bool restart) override;
    void setCooltimeRand(CooltimeRand rand) { m_cooltimeRand = std::move(rand); }
    float getActionTimeLeft() const { return m_actionTimeLeft; }
    float getActionTimeTotal() const { return m_actionTimeTotal; }
    // Left / total, a fraction from 0 to 1.
    float getActionCooltimePercentage() const;
    // Slow's factor (when that ailment holds) over the own speed effects.
    float getSpeedBuf();
    void initSpCooltime();
    void startSpUpdate();
    void stopSpUpdate();
    // Set silently, then "AvatarStatusSp" to itself.
    void changeSp(std::uint32_t value);
    void changeEnergy(std::uint16_t value);
    // Nothing while summoning; else scaled by the energy effects.
    void addEnergy(std::uint16_t amount);
    void addEnergyCrushing(std::uint8_t enemySize) override;
    void addEnergyDamage() override;
    void addEnergyBonus(std::uint16_t divisor) override;
    void addEnergyCombo(std::uint16_t combo) override;
    void timingEnemyKill(BattleSubject* victim) override;
    // Slow also stretches the running action time and SP timer.
    void reflectAilment(OccEffectKind kind, float factor) override;

    // The cool time of the weapon's (first) or clothes' (second) skill, in
    // seconds; nothing without that skill.
    void startFirstSkillCoolUpdate() override { startSkillCool(0); }
    void stopFirstSkillCoolUpdate() override { stopSkillCool(0); }
    void startSecondSkillCoolUpdate() override { startSkillCool(1); }
    void stopSecondSkillCoolUpdate() override { stopSkillCool(1); }
    // 100 while not cooling down, else the share left times 100.
    float getFirstSkillCooltimePercentage() { return getSkillCooltimePercentage(0); }
    float getSecondSkillCooltimePercentage() { return getSkillCooltimePercentage(1); }
    // Whether the first (weapon) or second (clothes) skill cools down now.
    bool isFirstSkillCooling() const { return isSkillCooling(0); }
    bool isSecondSkillCooling() const { return isSkillCooling(1); }
    // Whether the item's skill may be ordered now (Command) or started now.
    bool canEquipSkillCommand(BattleEquipment* equipment);
    bool canEquipSkill(BattleEquipment* equipment);
    bool canCommandFirstSkill();
    bool canFirstSkill() override;
    bool canCommandSecondSkill();
    bool canSecondSkill() override;
    bool canCommandChange();
    // The command input's refusal texts.
    std::string getCannotSkillReason(BattleEquipment* equipment);
    std::string getCannotFirstSkillReason();
    std::string getCannotSecondSkillReason();
    std::string getCannotChangeReason();
    // Regeneration starts again, cool times go on, the charge is re-armed.
    void setRevival(std::uint32_t hp, std::uint32_t sp) override;
    // SP and burst responses go on while paused.
    void pauseUpdate() override;
    void resumeUpdate() override;

    bool canUsualAction() override;
    bool canUsualAttack();
    bool canUsualHeal();
    bool canChange() override;
    bool canTarget() const;
    bool canSummon() override;
    bool canApproachFirstAction() override;
    // True unless that skill supports allies or hits every enemy.
    bool canApproachFirstSkill() override;
    bool canApproachSecondSkill() override;
    // The weapon's (first) or clothes' (second) skill; false without one.
    bool isSupportSkillFirst() override;
    bool isSupportSkillSecond() override;
    bool isCenterSkillFirst() override;
    bool isCenterSkillSecond() override;
    // Empty without that skill.
    std::string getFirstSkillName() override;
    std::string getSecondSkillName() override;
    // The subject's listeners, then the avatar's own events.
    void initListenerEvent() override;
    // Into the change state and run the step; back to idle when it returns
    // false. A busy avatar queues it for its next idle moment (the plain
    // passage only while it may change).
    void passageChange(ActionStep step, ActionStep) override;
    void passageForcingChange(ActionStep step, ActionStep) override;
    // The snapshot, marked with the avatar id, to the battle channel.
    void callbackSyncPeriodic(MyEmitter* emitter, const VariantMap& payload) override;
    // On the host, a computer line may change by itself as its HP falls.
    void callbackStatusHpChange(MyEmitter* emitter, const VariantMap& payload) override;

    // Burst guards by enemy: an entry is made when the enemy announces its
    // burst and holds the reduction the guard won.
    void setBurstState(std::uint32_t enemyId) { m_burstReduce[enemyId] = 0; }
    std::uint8_t getBurstReduce(std::uint32_t enemyId) const;
    bool isExistsBurstState(std::uint32_t enemyId) const { return m_burstReduce.count(enemyId) != 0; }
    void resetBurstReduce(std::uint32_t enemyId) { m_burstReduce.erase(enemyId); }
    void resetBurstReduce() { m_burstReduce.clear(); }
    // A response to that enemy's burst warning (defence) is due in 0.5 s.
    void startBurstWarningResponseUpdate(std::uint32_t enemyId);
    void startBurstDefenceResponseUpdate(std::uint32_t enemyId);

    // The entrant record builds these; the setters serve callers that build
    // an avatar by hand. The equipment becomes a child node, and either may
    // be null.
    const std::string& getAvatarName() const { return m_avatarName; }
    void setAvatarName(const std::string& name) { m_avatarName = name; }
    // A child node; nullptr when the record had no appearance.
    AvatarAppear* getAppear() const { return m_appear.get(); }
    BattleEquipmentManager* getEquipment() const { return m_equipment.get(); }
    void setEquipment(BattleEquipmentManager* equipment);
    BattleGuardian* getGuardian() const { return m_guardian.get(); }
    // The skills of the first and second skill items; nullptr without one.
    BattleSkill* getFirstSkill() const { return getSkill(0); }
    BattleSkill* getSecondSkill() const { return getSkill(1); }
    void setGuardian(BattleGuardian* guardian);

    // A ready front-line charge is spent by the next usual attack or skill
    // hit.
    bool isVanguardCharge() override { return m_vanguardCharge; }
    void setVanguardCharge(bool charge) { m_vanguardCharge = charge; }
    // Clears the charge and its counted time; counting runs only in the
    // rear line with a front-line weapon.
    void initVanguardCharge();

    // The main weapon's, 0 without one; the defence attribute is the main
    // clothes'.
    std::uint8_t getWeaponKind() override;
    std::uint8_t getWeaponAttr() override;
    std::uint8_t getEquipSpecialty() override;
    std::uint8_t getAttackAttr() override { return getWeaponAttr(); }
    std::uint8_t getDefenceAttr() override;
    std::uint32_t getWeaponImgId() override;
    std::uint8_t getClothesAttr() override { return getDefenceAttr(); }
    // 0 without an accessory or a guardian.
    std::uint8_t getAccessoryAttr() override;
    std::uint8_t getGuardianAttr() override;
    std::uint32_t getPatron() override { return getStatus()->getPatron(); }
    std::uint8_t getSubjectTargetAlly() override { return 1; }
    std::uint8_t getSubjectTargetEnemy() override { return 2; }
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

    void updateAction(float dt);
    void updateSp(float dt);
    void updateVanguardCharge(float dt);
    // The first avatar of a line asks for one change when both partners
    // stand in the same row.
    void updateGuard();
    void callbackGuardChangeEnd();
    void callbackBurstGuard(const VariantMap& payload);
    // Counts the pending responses down; each that runs out may answer by
    // a local chance that grows as the reference avatar's HP falls.
    void updateBurstResponse(std::map<std::uint32_t, float>& pending, std::uint16_t bit, const char* response,
        bool pairReference, float dt);
    void passage(ActionStep step, bool forcing);
    BattleEquipment* getSkillItem(std::uint8_t index) const;
    void startSkillCool(std::uint8_t index);
    void stopSkillCool(std::uint8_t index);
    void updateSkillCool(float dt);
    float getSkillCooltimePercentage(std::uint8_t index);
    bool isSkillCooling(std::uint8_t index) const { return m_skillCooltimes.count(index) != 0; }
    void callbackSkillStart(std::uint8_t index, const VariantMap& payload);
    void callbackActionEnd();
    // On its own "SubjectDown": prepared hits go, and a fall that no revival
    // follows tells the partner.
    void callbackDown();
    BattleSkill* getSkill(std::uint8_t index) const;
    // The entrant's four bonus maps, each active from the start.
    void initBonus(const VariantMap& entrant);
    // The abilities of the main items as waiting effects, then those of the
    // battle's start and of the HP and position timings.
    void initAbility(BattleQuest* quest);
    void callbackStatusSpChange();
    std::int32_t drawCooltimeRand() const;

    // The miss and critical checks and the amount of a usual attack or heal.
    void resolveUsualHit(BattleAffect* affect, BattleSubject* target, SubjectAction action);
    BattleAffectManager* getSkillAffect(bool first, BattleSubjectManager* ally, BattleSubjectManager* enemy,
        bool retarget);
    // Steps shared by damage and heal: the attack power with its ability,
    // skill, guild-support and special-event factors.
    float getGivenBase(BattleSubject* target, std::uint8_t condition, FormulaLog& log);
    // The difficulty hooks, the final sign draw and the least amount.
    std::uint32_t getGivenFinal(BattleSubject* target, float amount, FormulaLog& log, const char* label);

    float m_spTimer { 0.0f };
    float m_actionTimeLeft { 0.0f };
    float m_actionTimeTotal { 0.0f };
    float m_vanguardChargeTime { 0.0f };
    BattleAvatarManager* m_manager { nullptr };
    std::uint32_t m_ownId { 0 };
    std::uint32_t m_avatarId { 0 };
    std::uint32_t m_voiceId { 0 };
    BattleAvatar* m_pairAvatar { nullptr };
    bool m_afterGuard { false };
    bool m_lineCheck { false };
    std::map<std::uint8_t, float> m_skillCooltimes;
    std::map<std::uint32_t, float> m_burstWarnings;
    std::map<std::uint32_t, float> m_burstDefences;
    std::map<std::uint32_t, std::uint8_t> m_burstReduce;
    CooltimeRand m_cooltimeRand;
    std::string m_avatarName;
    engine::RefPtr<BattleEquipmentManager> m_equipment;
    engine::RefPtr<BattleGuardian> m_guardian;
    engine::RefPtr<AvatarAppear> m_appear;
    // Retained while their effects may be active: an occurrence refers to its
    // base.
    engine::RefPtr<BattleGuildSupport> m_guildSupport;
    engine::RefPtr<BattleGuildEquipment> m_guildEquipment;
    engine::RefPtr<BattlePartnerBonus> m_partnerBonus;
    engine::RefPtr<BattleSpecialEventBonus> m_specialEventBonus;
    bool m_vanguardCharge { false };
};
