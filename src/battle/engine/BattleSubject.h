#pragma once

// The common base of everything that fights in a quest battle (avatars and
// enemies). It owns the subject's status, its seeded generator (every draw
// that must come out alike on every client), its occurred effects and its
// events on the battle bus, and keeps a small state machine with a queue of
// actions that wait for the subject to be idle. Everything that differs
// between the sides is virtual; the base answers as a subject that cannot act,
// has no target, deals 0 and takes every amount unchanged, and stands in both
// lines.
//
// It also applies the hits it receives, goes down and revives, and follows
// the host's snapshots of its HP. The concrete affect builders belong to the
// subclasses.
//
// Threads: main thread only. getAffect holds the generator's run lock until it
// returns, so a builder must not start another run on the same subject.

#include "battle/engine/BattleAmount.h"
#include "battle/engine/BattleOccurredEffect.h"
#include "battle/engine/BattleOccurredEffectBase.h"
#include "battle/engine/BattleOccurredEffectManager.h"
#include "battle/engine/BattleQuest.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleSubjectStatus.h"
#include "battle/engine/MyRandomizer.h"

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class BattleAffect;
class BattleAffectManager;
class BattleSubjectManager;
class MyEmitter;

// The side of a subject.
enum class SubjectThemselves : std::uint8_t {
    None = 0,
    Avatar = 1,
    Enemy = 2,
};

// The action kinds; they travel in the action messages, so they never change.
enum class SubjectAction : std::uint8_t {
    None = 0,
    UsualAttack = 1,
    UsualHeal = 2,
    GuardOnly = 3,
    UsualAttackSecond = 4,
    UsualNone = 5,
    FirstSkill = 6,
    SecondSkill = 7,
    Change = 8,
    Summon = 9,
    EnemyBurst = 10,
    EnemyStamp = 12,
    EnemyPulse = 13,
};

enum class SubjectState : std::uint8_t {
    None = 0,
    Busy = 1,
    UsualAction = 2,
    Skill = 3,
    // The one busy state a subject at 0 HP may still enter (a line change).
    Change = 4,
    EnemySpecial = 5,
};

// Flags that several steps set and clear independently.
struct SubjectOverlapState {
    enum : std::uint16_t {
        // Hit by an action whose last hit has not landed: hits still land at
        // 0 HP and the down check waits.
        Hold = 0x0001,
        BurstAnnounced = 0x0002,
        HeldStill = 0x0004,
        ChangeRequestSent = 0x0008,
        ChangeRequestReceived = 0x0010,
        ChangeSealed = 0x0020,
        Summoning = 0x0040,
        NoCritical = 0x0080,
        Untargetable = 0x0100,
    };
};

class BattleSubject : public virtual engine::Node {
public:
    enum class OtherAffect : std::uint8_t {
        Summon = 0,
        Burst = 1,
        Stamp = 2,
        Pulse = 3,
    };

    // Update flags; the avatar adds its own bits.
    static constexpr std::uint16_t kUpdate = 0x0001;
    static constexpr std::uint16_t kUpdateAction = 0x0002;
    static constexpr std::uint16_t kUpdateEnded = 0x8000;

    // A queued idle step, given the function it calls when it is done.
    using WaitStep = std::function<void(std::function<void()> done)>;
    // An action's start (true when the action now runs and ends by itself)
    // and the condition under which it may start now.
    using ActionStep = std::function<bool()>;

    // Quest and room are retained; either may be absent.
    virtual bool init(BattleQuest* quest, BattleRoom* room);
    bool init() override { return init(nullptr, nullptr); }

    virtual void startUpdate();
    virtual void stopUpdate();
    virtual void endUpdate();
    virtual void resumeUpdate();
    virtual void pauseUpdate();
    // Shared timers, run on every client, and the timers that start the
    // subject's own actions, run only where it is owned.
    virtual void updateCommon(float dt) = 0;
    virtual void updateMyself(float dt) = 0;
    // True (stop this frame, update cleared) unless updating and not ended.
    virtual bool updateEndCheck();
    virtual void startActionUpdate(bool reset);
    virtual void stopActionUpdate();
    virtual void startFirstSkillCoolUpdate() { }
    virtual void stopFirstSkillCoolUpdate() { }
    virtual void startSecondSkillCoolUpdate() { }
    virtual void stopSecondSkillCoolUpdate() { }

    virtual std::uint8_t getThemselves() { return 0; }
    virtual std::uint32_t getSubjectId() { return 0; }
    // Refused when the state is the current one (but for 0), when leaving a
    // usual action or skill for anything but 0, and at 0 HP for anything but
    // 0 and 4. A return to 0 starts the newest queued idle step unless quiet,
    // then "SubjectStateNone" goes to the subject itself.
    virtual void setNowState(SubjectState state, bool quiet);
    virtual std::uint32_t getNowHp() { return m_status->getNowHp(); }
    virtual std::uint32_t getMaxHp() { return m_status->getMaxHp(); }
    virtual float getPrevHpRatio() { return m_status->getPrevHpRatio(); }
    virtual float getNowHpRatio() { return m_status->getNowHpRatio(); }
    virtual std::uint32_t getNowSp() { return m_status->getNowSp(); }
    virtual std::uint32_t getMaxSp() { return m_status->getMaxSp(); }
    virtual std::uint16_t getNowEnergy() { return m_status->getNowEnergy(); }
    virtual std::uint8_t getAvatarSpecialty() { return m_status->getAvatarSpecialty(); }
    virtual std::uint8_t getEquipSpecialty() { return 0; }
    virtual std::uint32_t getPatron() { return 0; }
    virtual std::uint8_t getLine() { return m_status->getLine(); }
    // True: the rear position of the line.
    virtual bool getGuard() { return m_status->getGuard(); }
    virtual bool getNpcFlg() { return m_status->getNpcFlg(); }
    virtual std::int32_t getTimeLimit() { return m_status->getTimeLimit(); }
    virtual std::uint32_t getAllAtk() { return 0; }
    virtual std::uint32_t getAllDef() { return 0; }
    virtual std::uint16_t getCriticalRate() { return 0; }
    virtual void subSp(std::uint32_t value) { m_status->subSp(value); }
    virtual void subEnergy(std::uint16_t value) { m_status->subEnergy(value); }
    // Then the position-timed effects follow the new position.
    virtual void setGuard(bool guard);
    virtual void setLine(std::uint8_t line) { m_status->setLine(line); }
    virtual void setTimeLimit(std::int32_t timeLimit) { m_status->setTimeLimit(timeLimit); }
    virtual std::uint8_t getSubjectTargetAlly() { return 0; }
    virtual std::uint8_t getSubjectTargetEnemy() { return 0; }
    // A subject without lines stands in both, so no test by line excludes it.
    virtual bool isVanguard() { return true; }
    virtual bool isRearguard() { return true; }
    virtual bool isVanguardCharge() { return false; }
    virtual std::uint8_t getAttackAttr() { return 0; }
    virtual std::uint8_t getDefenceAttr() { return 0; }
    virtual std::uint8_t getWeaponAttr() { return 0; }
    virtual std::uint8_t getClothesAttr() { return 0; }
    virtual std::uint8_t getAccessoryAttr() { return 0; }
    virtual std::uint8_t getGuardianAttr() { return 0; }
    virtual std::uint8_t getEnemyType() { return 0; }
    virtual std::uint8_t getEnemyKind() { return 0; }
    virtual std::uint8_t getEnemySizeId() { return 0; }
    virtual std::uint32_t getVoiceId() { return 0; }
    virtual std::uint8_t getWeaponKind() { return 0; }
    virtual std::uint32_t getWeaponImgId() { return 0; }
    // Under darkness one draw; a miss when the draw is at most its chance.
    virtual bool checkMiss();
    // No draw while critical hits are impossible or the rate is 0; else one
    // draw from 1 to 1000 below the rate.
    virtual bool checkCritical();
    virtual SubjectAction getUsualAction() { return SubjectAction::UsualAttack; }
    virtual bool canUsualAction() { return false; }
    virtual bool canFirstSkill() { return false; }
    virtual bool canSecondSkill() { return false; }
    virtual bool canChange() { return false; }
    virtual bool canSummon() { return false; }
    virtual bool canEnemyBurst() { return false; }
    virtual bool canEnemyStamp() { return false; }
    virtual bool canEnemyPulse() { return false; }
    virtual bool canApproachFirstAction() { return true; }
    virtual bool canApproachSecondAction() { return false; }
    virtual bool canApproachFirstSkill() { return true; }
    virtual bool canApproachSecondSkill() { return false; }
    virtual bool isSupportSkillFirst() { return false; }
    virtual bool isSupportSkillSecond() { return false; }
    virtual bool isCenterSkillFirst() { return false; }
    virtual bool isCenterSkillSecond() { return false; }
    // The formulas. flags is the hit's correction-flag byte, read and
    // written; a negative attribute stands for the giver's weapon attribute.
    virtual std::uint32_t calculateGivenDamage(BattleSubject* target, SubjectAction action, std::uint8_t& flags,
        std::int8_t attribute, std::uint8_t enemyType, bool ignored, bool randomSpread);
    virtual std::uint32_t calculateGivenHeal(BattleSubject* target, SubjectAction action, std::uint8_t& flags,
        std::int8_t attribute);
    // The receiving attribute is signed too: the damage-received effects
    // take a negative one as no attribute condition.
    virtual std::uint32_t calculateReceiveDamageDefCut(std::uint32_t damage, BattleSubject* attacker,
        std::int8_t attribute);
    virtual std::uint32_t calculateReceiveDamage(std::uint32_t damage, BattleSubject* attacker, SubjectAction action,
        std::uint8_t& flags, std::int8_t attribute);
    virtual std::uint32_t calculateReceiveHeal(std::uint32_t amount, BattleSubject* healer, SubjectAction action,
        std::uint8_t& flags, std::int8_t attribute);
    // Truncated; negative and NaN amounts give 0, not a wrapped-round one.
    virtual std::uint32_t calculateDifficultyGivenDamage(float amount) { return battleamount::truncate(amount); }
    virtual std::uint32_t calculateDifficultyReceiveDamage(float amount) { return battleamount::truncate(amount); }
    // One received hit: HP or SP changes, or base becomes active with the
    // hit's parameter (focus 4). Every hit but an action's last holds the
    // subject, so its down waits for the last one.
    virtual void reflectEffect(BattleAffect* affect, BattleSubject* giver, BattleOccurredEffectBase* base);
    // The timing hooks: the latent effects of a moment become active (those
    // with a condition only when it holds), and boss-wave effects end at a
    // normal wave.
    virtual void timingWaveStart();
    virtual void timingNormalWaveStart();
    virtual void timingBossWaveStart();
    virtual void timingRareBossWaveStart();
    virtual void timingEnemyKill(BattleSubject* victim);
    virtual void timingAllyDead(BattleSubject* ally);
    virtual std::string getFirstSkillName() { return {}; }
    virtual std::string getSecondSkillName() { return {}; }
    // An id that is the current one changes nothing; another one moves the
    // current target to the previous one and tells the subject itself.
    virtual void setTargetAlly(std::uint32_t id);
    virtual void setTargetEnemy(std::uint32_t id);
    virtual void addWaitStateNone(WaitStep step);
    // While a queued step runs, step runs when it is done; otherwise the
    // queue is replaced by step alone.
    virtual void setOccupancyWaitStateNone(std::function<void()> step);
    virtual void resetWaitStateNone();
    // Back with hp and sp, idle, its updates and effects running again.
    virtual void setRevival(std::uint32_t hp, std::uint32_t sp);
    // Into the action's state and start; a condition that does not hold now
    // queues the attempt for the next idle moment. An empty condition is the
    // subject's own can… of that action.
    virtual void passageUsualAction(SubjectAction action, ActionStep start, ActionStep condition);
    virtual void passageFirstSkill(ActionStep start, ActionStep condition);
    virtual void passageSecondSkill(ActionStep start, ActionStep condition);
    virtual void passageChange(ActionStep, ActionStep) { }
    virtual void passageForcingChange(ActionStep, ActionStep) { }
    virtual void passageEnemyBurst(ActionStep, ActionStep) { }
    virtual void passageEnemyStamp(ActionStep, ActionStep) { }
    virtual void passageEnemyPulse(ActionStep, ActionStep) { }
    // Counter "0", revival count "1", HP "2", SP "3", energy "4", as texts.
    virtual VariantMap getSnapshot();
    // Stores the host's snapshot; applied when this client's count of HP
    // changes reaches its counter (or passed it while the subject is down).
    virtual void setSnapshot(const VariantMap& snapshot);
    // Drops every stored one first; a snapshot that reports the living
    // subject dead is applied at once.
    virtual void overwriteSnapshot(const VariantMap& snapshot);
    // The host's state at a wave's end (never on the host): drops every
    // stored one and takes its HP (or the revival it reports) with the
    // host's count at once, whatever this client's own count; a subject
    // down here that stands there gets up, its revival count unchanged.
    void takeSnapshot(const VariantMap& snapshot);
    // Applies the stored snapshot of counter id (never on the host): its HP
    // while alive, its HP, SP and energy as a revival it reports.
    virtual void syncSnapshot(std::uint32_t id);
    // Listens on its own channel for its HP, appearance end, kill and sync.
    virtual void initListenerEvent();
    virtual std::uint32_t getTargetAllyUsualAttack(BattleSubjectManager*) { return 0; }
    virtual std::uint32_t getTargetAllyUsualHeal(BattleSubjectManager*) { return 0; }
    virtual std::uint32_t getTargetAllyFirstSkill(BattleSubjectManager*) { return 0; }
    virtual std::uint32_t getTargetAllySecondSkill(BattleSubjectManager*) { return 0; }
    virtual std::uint32_t getTargetEnemyUsualAttack(BattleSubjectManager*) { return 0; }
    virtual std::uint32_t getTargetEnemyUsualHeal(BattleSubjectManager*) { return 0; }
    virtual std::uint32_t getTargetEnemyFirstSkill(BattleSubjectManager*) { return 0; }
    virtual std::uint32_t getTargetEnemySecondSkill(BattleSubjectManager*) { return 0; }
    virtual BattleAffectManager* getUsualAttackAffect(BattleSubjectManager*, BattleSubjectManager*, bool) { return nullptr; }
    virtual BattleAffectManager* getUsualHealAffect(BattleSubjectManager*, BattleSubjectManager*, bool) { return nullptr; }
    virtual BattleAffectManager* getFirstSkillAffect(BattleSubjectManager*, BattleSubjectManager*, bool) { return nullptr; }
    virtual BattleAffectManager* getSecondSkillAffect(BattleSubjectManager*, BattleSubjectManager*, bool) { return nullptr; }
    virtual BattleAffectManager* getSummonAffect(BattleSubjectManager*, BattleSubjectManager*, bool) { return nullptr; }
    virtual BattleAffectManager* getEnemyBurstAffect(BattleSubjectManager*, BattleSubjectManager*, bool, bool)
    {
        return nullptr;
    }
    virtual BattleAffectManager* getEnemyStampAffect(BattleSubjectManager*, BattleSubjectManager*, bool) { return nullptr; }
    virtual BattleAffectManager* getEnemyPulseAffect(BattleSubjectManager*, BattleSubjectManager*, bool, bool)
    {
        return nullptr;
    }
    virtual void reflectSkillEffect(const std::vector<BattleOccurredEffect*>& effects);
    virtual void reflectAbilityEffect(OccEffectKind kind);
    // Paralysis pauses the subject and drops the action it prepared.
    virtual void reflectAilment(OccEffectKind kind, float factor);
    // The end of paralysis lets the subject act again.
    virtual void cancelAilment(OccEffectKind kind);
    virtual void addEnergyCrushing(std::uint8_t) { }
    virtual void addEnergyDamage() { }
    virtual void addEnergyBonus(std::uint16_t) { }
    virtual void addEnergyCombo(std::uint16_t) { }
    virtual void callbackStatusHpChange(MyEmitter* emitter, const VariantMap& payload);
    virtual void callbackOccuredEffectUpdate(OccEffectSource source, OccEffectKind kind);
    // A regeneration or poison tick of the occurrence's parameter (max HP
    // times the base's factor when that is 0).
    virtual void callbackOccuredEffectRegular(BattleOccurredEffect* occurrence);
    virtual void callbackAppearEnd(MyEmitter*, const VariantMap&) { m_appearEnd = true; }
    virtual void callbackKill(MyEmitter* emitter, const VariantMap& payload);
    virtual void callbackSyncPeriodic(MyEmitter*, const VariantMap&) { }
    virtual MyRandomizer* getRandomizer() { return m_randomizer.get(); }
    virtual std::uint8_t getSortId() { return m_sortId; }
    virtual SubjectState getNowState() { return m_nowState; }
    virtual std::uint32_t getTargetAlly() { return m_targetAlly; }
    virtual std::uint32_t getPrevTargetAlly() { return m_prevTargetAlly; }
    virtual std::uint32_t getTargetEnemy() { return m_targetEnemy; }
    virtual std::uint32_t getPrevTargetEnemy() { return m_prevTargetEnemy; }
    virtual BattleOccurredEffectManager* getOccurredEffect() { return m_occurredEffect.get(); }
    virtual OccEffectKind getNowAilment() { return m_nowAilment; }
    // A copy: the subject replaces its list as effects come and go.
    virtual std::vector<engine::RefPtr<BattleOccurredEffect>> getNowSkillEffect() { return m_nowSkillEffect; }
    virtual bool getAppearEnd() { return m_appearEnd; }
    virtual bool getDeadStop() { return m_deadStop; }
    virtual bool getToRevival() { return m_toRevival; }
    virtual std::uint32_t getViewHp() { return m_viewHp; }

    BattleSubjectStatus* getStatus() const { return m_status.get(); }
    BattleQuest* getQuest() const { return m_quest.get(); }
    BattleRoom* getRoom() const { return m_room.get(); }
    std::uint16_t getUpdateFlags() const { return m_updateFlags; }
    bool isOverlapState(std::uint16_t bits) const { return (m_overlapState & bits) != 0; }
    void setOverlapState(std::uint16_t bits) { m_overlapState = static_cast<std::uint16_t>(m_overlapState | bits); }
    void delOverlapState(std::uint16_t bits) { m_overlapState = static_cast<std::uint16_t>(m_overlapState & ~bits); }
    SubjectAction getCurrentAction() const { return m_currentAction; }
    std::uint8_t getKillCount() const { return m_killCount; }
    // By the action table: can… of that action; any other action false.
    bool canAction(SubjectAction action);
    // One seeded run of the generator around the builder of the action;
    // nullptr for an action without one, the run still made.
    BattleAffectManager* getAffect(SubjectAction action, std::int32_t seed, BattleSubjectManager* allies,
        BattleSubjectManager* enemies, bool retarget, bool second);
    // The target that the action's chooser draws in one seeded run; 0 for an
    // action without a chooser, the run still made.
    std::uint32_t getAffectTargetAlly(SubjectAction action, std::int32_t seed, BattleSubjectManager* allies);
    std::uint32_t getAffectTargetEnemy(SubjectAction action, std::int32_t seed, BattleSubjectManager* enemies);
    // HP left, or held by an action whose last hit has not landed.
    bool canReceive() { return getNowHp() > 0 || isOverlapState(SubjectOverlapState::Hold); }
    // One draw from 1 to 1000, at most rate.
    bool checkRateThousand(std::uint16_t rate);
    // A local spread of the battle's "cooltime_rand" frames, from minus to
    // plus that; not drawn from the seeded generator, so clients differ.
    std::int32_t getCooltimeRand() const;
    bool isWaitDead() const { return static_cast<bool>(m_waitDead); }
    bool getIsEffect() const { return m_occurredEffect->getIsEffect(); }

    // After an HP change: the revival effect is armed at 0 HP, the subject
    // goes down unless held, the HP-timed effects follow otherwise.
    void callbackCheckHpChange();
    // The down animation ended: a pending revival runs 0.25 s later.
    void runWaitDeadFunc();

    // The prepared hit lists of an action, each a child node while stored.
    void setReadyActionAffect(SubjectAction action, BattleAffectManager* affects);
    BattleAffectManager* getReadyActionAffect(SubjectAction action) const;
    void removeReadyActionAffect(SubjectAction action);
    void removeReadyActionAffectAll();
    void setReadyOtherAffect(OtherAffect key, BattleAffectManager* affects);
    BattleAffectManager* getReadyOtherAffect(OtherAffect key) const;
    void removeReadyOtherAffect(OtherAffect key);
    void removeReadyOtherAffectAll();
    // The HP damage this subject's prepared lists have yet to land on the
    // subject of that side and id: those of the actions whose message came
    // at that count of wave-end states (the others land nowhere).
    std::uint64_t getDamageToLand(std::uint8_t side, std::uint32_t id, std::uint32_t waveEnds) const;

    // A message's targets in place while its hits are drawn, the subject's
    // own back afterwards, without a word to the views: the subject may
    // still be playing another action at its own.
    class DrawTargets final {
    public:
        DrawTargets(BattleSubject& subject, std::uint32_t ally, std::uint32_t enemy);
        ~DrawTargets();
        DrawTargets(const DrawTargets&) = delete;
        DrawTargets& operator=(const DrawTargets&) = delete;

    private:
        BattleSubject& m_subject;
        std::uint32_t m_ally;
        std::uint32_t m_enemy;
    };

    // Counts one HP change; a stored snapshot of the new count is applied.
    void addinternalSnapshotId();
    std::uint32_t getSnapshotId() const { return m_snapshotId; }
    std::uint32_t getInternalSnapshotId() const { return m_internalSnapshotId; }
    std::uint8_t getRevivalCount() const { return m_revivalCount; }

    // The subject's events on the battle bus, each with "subject_id".
    void emitListenerWhole(const std::string& name, VariantMap payload, std::uint16_t filter, std::uint32_t id);
    void emitListenerWhole(const std::string& name, std::uint16_t filter, std::uint32_t id);
    // On the side's channel, to subject id.
    void emitListenerAlly(const std::string& name, VariantMap payload, std::uint32_t id);
    // To this subject's own listeners.
    void emitListenerMyself(const std::string& name, VariantMap payload = {});
    // To every listener of the side.
    void emitListenerAllAlly(const std::string& name, VariantMap payload = {});

protected:
    // Out of line: the prepared hit lists are of a type this header only names.
    BattleSubject();
    ~BattleSubject() override;

    void setSortId(std::uint8_t sortId) { m_sortId = sortId; }
    void setCurrentAction(SubjectAction action) { m_currentAction = action; }
    void setToRevival(bool toRevival) { m_toRevival = toRevival; }
    void setViewHp(std::uint32_t viewHp) { m_viewHp = viewHp; }
    void setUpdateFlags(std::uint16_t flags) { m_updateFlags = flags; }
    // Activates the latent bases of the timing whose condition holds for
    // this subject; release ends the active ones whose condition no longer does.
    void activateTiming(OccEffectTiming timing);
    void releaseTiming(OccEffectTiming timing);
    // Into state for action and start, or queue the attempt (passageUsualAction).
    void passageSubjectAction(SubjectState state, SubjectAction action, ActionStep start, ActionStep condition);

private:
    // Starts the generator's run with the seed; the run ends with the object.
    class SeededRun;
    template <typename Key>
    void setReadyAffect(std::map<Key, engine::RefPtr<BattleAffectManager>>& store, Key key,
        BattleAffectManager* affects);
    template <typename Key>
    void removeReadyAffect(std::map<Key, engine::RefPtr<BattleAffectManager>>& store, Key key);
    template <typename Key>
    void removeReadyAffectAll(std::map<Key, engine::RefPtr<BattleAffectManager>>& store);
    // The HP-timed effects: upper and lower bands in and out.
    void hpTimings();
    // The HP a revival effect gives back: its amount, else max HP times its factor.
    std::uint32_t getRevivalHp(BattleOccurredEffectBase* base);
    // Due: counter above the applied one and equal to the internal one, or
    // passed by it while the subject is down.
    bool isSnapshotDue(std::uint32_t counter) const;
    // Back up with the snapshot's HP, SP and energy, as a revival.
    void takeRevival(const VariantMap& snapshot);
    // Whether this client's numbers are the reference ones.
    bool isReference() const;
    std::uint32_t chooseTarget(SubjectAction action, std::int32_t seed, BattleSubjectManager* manager, bool ally);
    void startWaitStep(std::uint16_t id);

    engine::RefPtr<BattleQuest> m_quest;
    engine::RefPtr<BattleRoom> m_room;
    std::uint32_t m_snapshotId { 0 };
    std::uint32_t m_internalSnapshotId { 0 };
    std::map<std::uint32_t, VariantMap> m_snapshots;
    std::uint16_t m_updateFlags { 0 };
    std::uint16_t m_savedUpdateFlags { 0 };
    std::uint16_t m_overlapState { 0 };
    std::uint8_t m_killCount { 0 };
    engine::RefPtr<BattleSubjectStatus> m_status;
    std::map<SubjectAction, engine::RefPtr<BattleAffectManager>> m_readyActionAffects;
    std::map<OtherAffect, engine::RefPtr<BattleAffectManager>> m_readyOtherAffects;
    std::map<std::uint16_t, WaitStep> m_waitStateNone;
    std::uint16_t m_nextWaitId { 1 };
    std::uint16_t m_runningWaitId { 0 };
    std::function<void()> m_occupancy;
    std::function<void()> m_waitDead;
    SubjectAction m_currentAction { SubjectAction::None };
    engine::RefPtr<MyRandomizer> m_randomizer;
    bool m_deadStop { false };
    bool m_appearEnd { false };
    bool m_toRevival { false };
    SubjectState m_nowState { SubjectState::None };
    std::uint8_t m_revivalCount { 0 };
    std::uint8_t m_sortId { 0 };
    std::uint32_t m_targetAlly { 0 };
    std::uint32_t m_prevTargetAlly { 0 };
    std::uint32_t m_targetEnemy { 0 };
    std::uint32_t m_prevTargetEnemy { 0 };
    OccEffectKind m_nowAilment { OccEffectKind::None };
    engine::RefPtr<BattleOccurredEffectManager> m_occurredEffect;
    std::uint32_t m_viewHp { 0 };
    std::vector<engine::RefPtr<BattleOccurredEffect>> m_nowSkillEffect;
};
