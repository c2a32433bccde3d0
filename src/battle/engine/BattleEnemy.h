#pragma once

// One enemy of a quest battle: the common fighter with the enemy's master
// record. Beside what every subject has it carries a cool time between
// actions, per-mille chances to use its skill, to strike the rearguard and
// to add its ailment to a usual attack, a rare-drop flag and a target
// picker chosen by its AI kind. On the host its action clock runs out into
// a decision that it announces on the battle bus; the world replays the
// decision on every client inside the enemy's seeded run, where the target
// choosers and hit builders below make their draws.
//
// The kinds (avatar-shaped, monster, guardian-shaped) override the virtual
// answers; create picks one by the record's anim type.
//
// Threads: main thread only.

#include "battle/engine/BattleAilment.h"
#include "battle/engine/BattleSkill.h"
#include "battle/engine/BattleSubject.h"
#include "battle/data/EnemyBase.h"

#include "core/Variant.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <string>

class AvatarAppear;

class BattleEnemy : public BattleSubject, public EnemyBase {
public:
    using Candidates = std::map<std::uint32_t, BattleSubject*>;
    // Chooses among candidates (ascending id) for chooser; nullptr for none.
    using TargetPicker = BattleSubject* (*)(BattleSubject* chooser, const Candidates& candidates);

    // The kind by "anim_type"; nullptr when its init fails.
    static BattleEnemy* create(std::uint32_t id, const VariantMap& record, BattleQuest* quest, BattleRoom* room);
    virtual bool init(std::uint32_t id, const VariantMap& record, BattleQuest* quest, BattleRoom* room);
    using BattleSubject::init;
    bool init(const VariantMap& record) override { return EnemyBase::init(record); }

    // Fixed answers of an enemy.
    std::uint8_t getThemselves() override { return 2; }
    std::uint32_t getSubjectId() override { return m_theId; }
    std::uint8_t getSubjectTargetAlly() override { return 2; }
    std::uint8_t getSubjectTargetEnemy() override { return 1; }
    std::uint8_t getAttackAttr() override { return getAttrId(); }
    std::uint8_t getDefenceAttr() override { return getAttrId(); }
    std::uint8_t getWeaponAttr() override { return getAttrId(); }
    std::uint8_t getClothesAttr() override { return getAttrId(); }
    std::uint8_t getAccessoryAttr() override { return getAttrId(); }
    std::uint8_t getGuardianAttr() override { return getAttrId(); }
    std::uint8_t getEnemyType() override { return getTypeId(); }
    std::uint8_t getEnemySizeId() override { return getSizeId(); }
    std::uint8_t getEnemyKind() override { return getKind(); }
    std::uint8_t getWeaponKind() override { return 0; }
    bool canApproachFirstAction() override { return true; }
    bool canApproachSecondAction() override { return false; }
    bool canApproachFirstSkill() override { return false; }
    std::uint32_t getAllAtk() override;
    std::uint32_t getAllDef() override;
    // HP left, not paralysed, and idle or merely busy.
    bool canUsualAction() override;
    // A skill of a non-zero id and canUsualAction.
    bool canFirstSkill() override;
    bool isSupportSkillFirst() override;
    bool isCenterSkillFirst() override;
    std::string getFirstSkillName() override;

    // The monster's special timers; an enemy of another kind has none.
    virtual void startBurstWaitUpdate() { }
    virtual void pauseBurstWaitUpdate() { }
    virtual void resumeBurstWaitUpdate() { }
    virtual void stopBurstWaitUpdate() { }
    virtual void startBurstCoolUpdate() { }
    virtual void stopBurstCoolUpdate() { }
    virtual void startStampCoolUpdate() { }
    virtual void stopStampCoolUpdate() { }
    virtual void startPulseCoolUpdate() { }
    virtual void stopPulseCoolUpdate() { }
    virtual bool isAvailableBurst() { return false; }
    virtual bool isAvailableStamp() { return false; }
    virtual bool isAvailablePulse() { return false; }
    virtual std::uint8_t getTribeId() { return 0; }
    virtual AvatarAppear* getAppear() { return nullptr; }
    virtual std::uint8_t getShortActionEffect() { return 1; }
    virtual std::uint8_t getLongActionEffect() { return 1; }

    // Host only: lowers the cool-down and decides when it runs out.
    virtual void updateAction(float dt);
    virtual void updateBurstCharge(float) { }
    virtual void updateBurstCool(float) { }
    virtual void updateStampCool(float) { }
    virtual void updatePulseCool(float) { }

    // The bit set of the specials the enemy may use now (none for a small one).
    std::uint16_t judgeSpecialAction();
    // The next action; anything but 1, 2, 4, 6, 10, 12, 13 is nothing. The
    // draws are the process's own, not the seeded ones: only the host decides.
    SubjectAction judgeNextAction();

    // Pickers.
    static BattleSubject* getTargetMHP(BattleSubject* chooser, const Candidates& candidates);
    static BattleSubject* getTargetLHP(BattleSubject* chooser, const Candidates& candidates);
    static BattleSubject* getTargetRandom(BattleSubject* chooser, const Candidates& candidates);
    // The candidates weak to the chooser's attack, else all the others.
    static Candidates getGATTargets(BattleSubject* chooser, const Candidates& candidates);
    static BattleSubject* getTargetGAT_MHP(BattleSubject* chooser, const Candidates& candidates);
    static BattleSubject* getTargetGAT_LHP(BattleSubject* chooser, const Candidates& candidates);
    // One raw draw picks one of the four pickers above.
    static BattleSubject* getTargetImcomplete(BattleSubject* chooser, const Candidates& candidates);

    // Target choosers, inside the seeded run.
    std::uint32_t getTargetEnemyUsualAttack(BattleSubjectManager* enemyManager) override;
    std::uint32_t getTargetAllyUsualHeal(BattleSubjectManager* allyManager) override;
    std::uint32_t getTargetAllyFirstSkill(BattleSubjectManager* allyManager) override;
    std::uint32_t getTargetEnemyFirstSkill(BattleSubjectManager* enemyManager) override;
    // Hit builders, inside the seeded run; "ally" is the enemy side.
    BattleAffectManager* getUsualAttackAffect(BattleSubjectManager* allies, BattleSubjectManager* enemies,
        bool retarget) override;
    BattleAffectManager* getUsualHealAffect(BattleSubjectManager* allies, BattleSubjectManager* enemies,
        bool retarget) override;
    BattleAffectManager* getFirstSkillAffect(BattleSubjectManager* allies, BattleSubjectManager* enemies,
        bool retarget) override;

    // The enemy's formulas: with spread two draws (spread, then the flat
    // damage_rand sign), without one; a heal always two.
    std::uint32_t calculateGivenDamage(BattleSubject* target, SubjectAction action, std::uint8_t& flags,
        std::int8_t attribute, std::uint8_t enemyType, bool ignored, bool randomSpread) override;
    std::uint32_t calculateGivenHeal(BattleSubject* target, SubjectAction action, std::uint8_t& flags,
        std::int8_t attribute) override;
    std::uint32_t calculateReceiveDamageDefCut(std::uint32_t damage, BattleSubject* giver, std::int8_t attribute) override;
    std::uint32_t calculateReceiveDamage(std::uint32_t damage, BattleSubject* giver, SubjectAction action,
        std::uint8_t& flags, std::int8_t attribute) override;
    std::uint32_t calculateDifficultyGivenDamage(float amount) override;
    std::uint32_t calculateDifficultyReceiveDamage(float amount) override;

    // A reset, or a cool-down that has run out, draws a new one first.
    void startActionUpdate(bool reset) override;
    // Cool time plus the local spread (the cool time alone when that is not
    // positive), in seconds; becomes the cool-down.
    float initActionCooltime();
    void updateCommon(float dt) override;
    void updateMyself(float dt) override;
    // Slow stretches the remaining cool-down by its factor.
    void reflectAilment(OccEffectKind kind, float factor) override;

    // The specials' passages: their timers stop, then the special state.
    void passageEnemyBurst(ActionStep start, ActionStep condition) override;
    void passageEnemyStamp(ActionStep start, ActionStep condition) override;
    void passageEnemyPulse(ActionStep start, ActionStep condition) override;

    // The subject's listeners, then the enemy's own on its channel.
    void initListenerEvent() override;
    // The periodic snapshot to the other clients ("ConnectSyncPeriodicEnemy").
    void callbackSyncPeriodic(MyEmitter* emitter, const VariantMap& payload) override;
    // The world's whole-battle state: {"hp"}.
    VariantMap getSnapshot() override;
    void overwriteSnapshot(const VariantMap& snapshot) override;

    std::uint8_t getWave() const { return m_wave; }
    void setWave(std::uint8_t wave) { m_wave = wave; }
    std::uint32_t getTheId() const { return m_theId; }
    std::int32_t getCooltime() const { return m_cooltime; }
    std::uint8_t getDropRare() const { return m_dropRare; }
    BattleSkill* getSkill() const { return m_skill.get(); }
    BattleAilment* getAilment() const { return m_ailment.get(); }
    bool getIsTutorial() const { return m_isTutorial; }
    void setIsTutorial(bool tutorial) { m_isTutorial = tutorial; }
    std::int16_t getSkillRate() const { return m_skillRate; }
    std::uint16_t getBackAttackRate() const { return m_backAttackRate; }
    std::uint16_t getAilmentRate() const { return m_ailmentRate; }
    TargetPicker getTargetPicker() const { return m_targetPicker; }
    float getActionCooldown() const { return m_actionCooldown; }
    void setActionCooldown(float seconds) { m_actionCooldown = seconds; }

protected:
    BattleEnemy() = default;

    template <typename Kind>
    static Kind* createKind(std::uint32_t id, const VariantMap& record, BattleQuest* quest, BattleRoom* room);
    // The state of a special's end, its prepared hits dropped, its cool time
    // started, then the action clock again.
    void endSpecial(OtherAffect key);

private:
    void callbackActionEnd();

    std::int16_t m_skillRate { 0 };
    std::uint16_t m_backAttackRate { 0 };
    std::uint16_t m_ailmentRate { 0 };
    TargetPicker m_targetPicker { nullptr };
    float m_actionCooldown { 0.0f };
    std::uint8_t m_wave { 0 };
    std::uint32_t m_theId { 0 };
    std::int32_t m_cooltime { 0 };
    std::uint8_t m_dropRare { 0 };
    engine::RefPtr<BattleSkill> m_skill;
    engine::RefPtr<BattleAilment> m_ailment;
    bool m_isTutorial { false };
};
