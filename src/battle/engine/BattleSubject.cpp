/*
 * Carries a battle subject from idle through an action and back. A passage method tests whether
 * the action may start, sets action and state and calls its start step; an attempt refused for now
 * joins a queue that setNowState serves on a return to None. Target choosers and affect builders
 * draw inside a generator run begun with the caller's seed. Timing hooks turn moments such as a
 * wave start or a kill into calls on the occurred-effect manager. init has to succeed first,
 * because later calls such as checkCritical use the objects it creates without a null check.
 */
#include "battle/engine/BattleSubject.h"

#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"

#include "core/MyListener.h"

#include "engine/Random.h"

#include <algorithm>
#include <cstdio>
#include <utility>

BattleSubject::BattleSubject() = default;

BattleSubject::~BattleSubject() = default;

bool BattleSubject::init(BattleQuest* quest, BattleRoom* room)
{
    if (!engine::Node::init())
        return false;
    m_quest = quest;
    m_room = room;
    m_snapshotId = 0;
    m_internalSnapshotId = 0;
    m_snapshots.clear();
    // Stored lists are child nodes, so they go through the remove methods instead of a plain clear
    // of the map.
    removeReadyActionAffectAll();
    removeReadyOtherAffectAll();
    m_waitDead = nullptr;
    m_revivalCount = 0;
    m_updateFlags = 0;
    m_savedUpdateFlags = 0;
    m_overlapState = 0;
    m_killCount = 0;
    resetWaitStateNone();
    m_occupancy = nullptr;
    m_currentAction = SubjectAction::None;
    m_deadStop = false;
    m_appearEnd = false;
    m_toRevival = false;
    m_nowState = SubjectState::None;
    m_sortId = 0;
    m_targetAlly = m_prevTargetAlly = m_targetEnemy = m_prevTargetEnemy = 0;
    m_nowAilment = OccEffectKind::None;
    m_viewHp = 0;
    m_nowSkillEffect.clear();
    m_randomizer = MyRandomizer::create();
    m_status = BattleSubjectStatus::create(this);
    // On a second init the old manager is still a child; without this it would stay in the tree
    // beside the new one.
    if (m_occurredEffect)
        m_occurredEffect->removeFromParent();
    m_occurredEffect = BattleOccurredEffectManager::create();
    if (!m_randomizer || !m_status || !m_occurredEffect)
        return false;
    addChild(m_occurredEffect.get());
    // The manager is a child: it never outlives the subject it calls.
    m_occurredEffect->setEffectUpdateCallback(
        [this](OccEffectSource source, OccEffectKind kind) { callbackOccuredEffectUpdate(source, kind); });
    m_occurredEffect->setRegularEffectCallback(
        [this](BattleOccurredEffect* occurrence) { callbackOccuredEffectRegular(occurrence); });
    return true;
}

void BattleSubject::startUpdate()
{
    // The ended flag wins: once it is set, starting again has no effect.
    if ((m_updateFlags & kUpdateEnded) == 0)
        m_updateFlags = static_cast<std::uint16_t>(m_updateFlags | kUpdate);
}

void BattleSubject::stopUpdate() { m_updateFlags = static_cast<std::uint16_t>(m_updateFlags & ~kUpdate); }

void BattleSubject::endUpdate()
{
    stopUpdate();
    // Assigned, not merged, so the action bit and any bits a subclass added go too: 0x0003 becomes
    // 0x8000.
    m_updateFlags = kUpdateEnded;
}

void BattleSubject::resumeUpdate()
{
    // The whole saved word comes back, so bits changed since the pause are lost. startUpdate then
    // sets the update bit even if it was already clear when saved, as after two pauses in a row:
    // saved 0x0002 resumes as 0x0003. A saved ended flag keeps the subject stopped.
    m_updateFlags = m_savedUpdateFlags;
    startUpdate();
}

void BattleSubject::pauseUpdate()
{
    m_savedUpdateFlags = m_updateFlags;
    stopUpdate();
}

bool BattleSubject::updateEndCheck()
{
    if ((m_updateFlags & kUpdate) != 0 && (m_updateFlags & kUpdateEnded) == 0)
        return false;
    stopUpdate();
    return true;
}

void BattleSubject::startActionUpdate(bool)
{
    startUpdate();
    m_updateFlags = static_cast<std::uint16_t>(m_updateFlags | kUpdateAction);
}

// Clears the action bit alone; kUpdate stays, so the general update goes on.
void BattleSubject::stopActionUpdate() { m_updateFlags = static_cast<std::uint16_t>(m_updateFlags & ~kUpdateAction); }

void BattleSubject::setNowState(SubjectState state, bool quiet)
{
    const SubjectState current = m_nowState;
    // None to None passes on purpose: an idle subject told to be idle again still serves its queue
    // and sends the event.
    if (state == current && state != SubjectState::None)
        return;
    // A usual action or skill can only be left through None. UsualAction to Skill is dropped
    // silently, so a caller that needs to know must read the state afterwards.
    if (state != current && (current == SubjectState::UsualAction || current == SubjectState::Skill)) {
        if (state != SubjectState::None)
            return;
    } else if (getNowHp() == 0 && state != SubjectState::None && state != SubjectState::Change) {
        return;
    }
    m_nowState = state;
    if (state != SubjectState::None)
        return;
    // Ids rise, so the last key is the newest step. One step starts per return to None; older ones
    // stay queued for a later return.
    if (!m_waitStateNone.empty() && !quiet)
        startWaitStep(m_waitStateNone.rbegin()->first);
    // Sent after the step was started. That step may already have put the subject into a new
    // state, so a listener can find it busy again.
    emitListenerMyself(BattleEventName::SubjectStateNone);
}

std::uint32_t BattleSubject::calculateGivenDamage(BattleSubject*, SubjectAction, std::uint8_t&, std::int8_t,
    std::uint8_t, bool, bool)
{
    return 0;
}

std::uint32_t BattleSubject::calculateGivenHeal(BattleSubject*, SubjectAction, std::uint8_t&, std::int8_t) { return 0; }

std::uint32_t BattleSubject::calculateReceiveDamageDefCut(std::uint32_t damage, BattleSubject*, std::int8_t)
{
    return damage;
}

std::uint32_t BattleSubject::calculateReceiveDamage(std::uint32_t damage, BattleSubject*, SubjectAction, std::uint8_t&,
    std::int8_t)
{
    return damage;
}

std::uint32_t BattleSubject::calculateReceiveHeal(std::uint32_t amount, BattleSubject*, SubjectAction, std::uint8_t&,
    std::int8_t)
{
    return amount;
}

void BattleSubject::setGuard(bool guard)
{
    // The position is stored before the two timing calls, which then judge the subject where it
    // now stands.
    m_status->setGuard(guard);
    activateTiming(OccEffectTiming::Position);
    releaseTiming(OccEffectTiming::Position);
}

bool BattleSubject::checkMiss()
{
    BattleOccurredEffect* ailment = m_occurredEffect ? m_occurredEffect->getActiveAilment() : nullptr;
    // No draw is made without darkness. Clients that disagreed on the ailment would therefore use
    // up different numbers of draws and differ in the rest of the run.
    if (ailment == nullptr || ailment->getBase()->getOccEffectKind() != OccEffectKind::Darkness)
        return false;
    return m_randomizer->get_0_1() <= ailment->getBase()->getEffectParamFloat();
}

bool BattleSubject::checkCritical()
{
    if (isOverlapState(SubjectOverlapState::NoCritical))
        return false;
    const float factor = m_occurredEffect->getAbilityCorrection(OccEffectKind::CriticalRateUp,
        OccEffectKind::CriticalRateDown, this, this, 0, 0);
    // Worked numbers: a rate of 150 with factor 1.25 gives 187.5, cut to 187. A product of 66036
    // keeps its low 16 bits, 500. Zero, negative and NaN products fail the comparison with 0 and
    // give 0.
    const float product = static_cast<float>(getCriticalRate()) * factor;
    // Toward zero into 32 bits, then the low 16 bits, as every client cuts
    // it; a product outside the 32 bits (a hostile factor) is held at its ends.
    const auto rate = static_cast<std::uint16_t>(
        product > 0.0f ? static_cast<std::uint32_t>(std::min(product, 4294967040.0f)) : 0u);
    if (rate == 0)
        return false;
    // Strictly below: rate 200 wins on draws 1 to 199, rate 1 never wins, and a certain critical
    // takes at least 1001. checkRateThousand counts the equal draw as well, so there 200 wins on 1
    // to 200.
    return static_cast<std::uint32_t>(m_randomizer->get(1, 1000)) < rate;
}

bool BattleSubject::checkRateThousand(std::uint16_t rate)
{
    return rate >= static_cast<std::uint32_t>(m_randomizer->get(1, 1000));
}

std::int32_t BattleSubject::getCooltimeRand() const
{
    const auto spread = static_cast<double>(BattleSetting::getInstance()->getData().cooltimeRand);
    const double u = engine::Random::shared().uniformReal();
    // Maps u from 0..1 to -1..1: with a spread of 30, u = 0.25 gives -15 and u = 0.5 gives 0. The
    // cast cuts toward zero, so results between -1 and 1 all become 0.
    return static_cast<std::int32_t>(spread * (2.0 * u - 1.0));
}

void BattleSubject::activateTiming(OccEffectTiming timing)
{
    m_occurredEffect->setAbleTiming(timing, this, this, 0, 0);
}

void BattleSubject::releaseTiming(OccEffectTiming timing)
{
    m_occurredEffect->setDisableTiming(timing, this, this, 0, 0);
}

void BattleSubject::timingWaveStart()
{
    // passageSubjectAction takes an action equal to the current one for a repeat and only restarts
    // the timers. A heal left over from the last wave would block the next heal that way.
    if (m_currentAction == SubjectAction::UsualHeal)
        m_currentAction = SubjectAction::None;
    activateTiming(OccEffectTiming::EveryWave);
}

void BattleSubject::timingNormalWaveStart()
{
    // Boss-wave effects hold for boss waves only. Their activation test knows
    // nothing of waves, so ending only those that fail it would keep nearly
    // every one of them for the rest of the battle.
    m_occurredEffect->setDisableTimingAll(OccEffectTiming::BossWave);
    m_occurredEffect->setDisableTimingAll(OccEffectTiming::RareBossWave);
}

void BattleSubject::timingBossWaveStart() { activateTiming(OccEffectTiming::BossWave); }

void BattleSubject::timingRareBossWaveStart() { activateTiming(OccEffectTiming::RareBossWave); }

void BattleSubject::timingEnemyKill(BattleSubject*)
{
    // Raised before the effects activate, so a reader of the count during activation sees this
    // kill included. The counter has 8 bits and returns to 0 after 255.
    ++m_killCount;
    activateTiming(OccEffectTiming::EnemyKill);
}

void BattleSubject::timingAllyDead(BattleSubject*) { activateTiming(OccEffectTiming::AllyDown); }

void BattleSubject::setTargetAlly(std::uint32_t id)
{
    // Without this test, setting the same id twice would overwrite the previous target with the
    // current one. From 7, setting 9 and then 9 again leaves previous 7, current 9.
    if (id == m_targetAlly)
        return;
    m_prevTargetAlly = m_targetAlly;
    m_targetAlly = id;
    emitListenerMyself(BattleEventName::SubjectUpdateTargetAlly);
}

void BattleSubject::setTargetEnemy(std::uint32_t id)
{
    if (id == m_targetEnemy)
        return;
    m_prevTargetEnemy = m_targetEnemy;
    m_targetEnemy = id;
    emitListenerMyself(BattleEventName::SubjectUpdateTargetEnemy);
}

void BattleSubject::addWaitStateNone(WaitStep step)
{
    // Ids begin at 1, which leaves 0 free to mean that no step is running.
    m_waitStateNone[m_nextWaitId] = std::move(step);
    ++m_nextWaitId;
}

void BattleSubject::setOccupancyWaitStateNone(std::function<void()> step)
{
    // A running step is not interrupted: the function is kept for startWaitStep to call when that
    // step reports done. A second call in the meantime replaces the first function.
    if (m_runningWaitId != 0) {
        m_occupancy = std::move(step);
        return;
    }
    resetWaitStateNone();
    addWaitStateNone([step = std::move(step)](std::function<void()> done) {
        // An empty function is accepted; the effect is then just that the earlier queue is gone.
        if (step)
            step();
        done();
    });
}

void BattleSubject::resetWaitStateNone()
{
    // May be called from inside a running step. Its done then finds running id 0 and erases
    // nothing, so a new step queued under id 1 survives.
    m_waitStateNone.clear();
    m_nextWaitId = 1;
    m_runningWaitId = 0;
}

// The id must be in the queue: the lookup below would otherwise insert an empty function, and
// calling that throws.
void BattleSubject::startWaitStep(std::uint16_t id)
{
    m_runningWaitId = id;
    // A copy: the step may reset the queue, which would destroy it mid-call.
    const WaitStep step = m_waitStateNone[id];
    // Keeps the subject alive if the step drops the last other reference. It covers this call
    // only; done holds a bare pointer, so a step that calls done later must hold the subject
    // itself.
    engine::RefPtr<BattleSubject> keep(this);
    step([this] {
        // The step leaves the queue only here, so a step that never calls done stays queued and
        // marked as running.
        m_waitStateNone.erase(m_runningWaitId);
        // Cleared before the occupancy function runs, so a setOccupancyWaitStateNone call made
        // inside it takes the replacing path and is not held back for a step that has already
        // ended.
        m_runningWaitId = 0;
        if (m_occupancy) {
            // Copied for the same reason as the step: the function may lead to a new value for
            // m_occupancy while it is still executing.
            const std::function<void()> occupancy = m_occupancy;
            occupancy();
        }
    });
}

void BattleSubject::passageUsualAction(SubjectAction action, ActionStep start, ActionStep condition)
{
    // The default asks the virtual method at each call, so a queued attempt is judged by the
    // subject's situation at that later moment.
    if (!condition)
        condition = [this] { return canUsualAction(); };
    passageSubjectAction(SubjectState::UsualAction, action, std::move(start), std::move(condition));
}

void BattleSubject::passageFirstSkill(ActionStep start, ActionStep condition)
{
    // Comes before the attempt is judged, so it applies to a queued attempt as well.
    stopFirstSkillCoolUpdate();
    if (!condition)
        condition = [this] { return canFirstSkill(); };
    passageSubjectAction(SubjectState::Skill, SubjectAction::FirstSkill, std::move(start), std::move(condition));
}

void BattleSubject::passageSecondSkill(ActionStep start, ActionStep condition)
{
    stopSecondSkillCoolUpdate();
    if (!condition)
        condition = [this] { return canSecondSkill(); };
    passageSubjectAction(SubjectState::Skill, SubjectAction::SecondSkill, std::move(start), std::move(condition));
}

// Four outcomes: nothing at 0 HP, only the action timers for an empty start or a repeat, a queued
// attempt when the condition fails, or the start itself. A start that returns false is rolled back
// to idle with the timers running, so the subject can try again.
void BattleSubject::passageSubjectAction(SubjectState state, SubjectAction action, ActionStep start,
    ActionStep condition)
{
    if (getNowHp() == 0)
        return;
    if (!start || m_currentAction == action) {
        startActionUpdate(false);
        return;
    }
    if (!condition()) {
        // start and condition are captured by copy, since the step outlives this call.
        addWaitStateNone([this, state, action, start, condition](std::function<void()> done) {
            // Asked once more when the subject is idle. If it still fails the attempt is dropped,
            // not queued again, and the timers are left to bring the next one.
            if (condition()) {
                m_currentAction = action;
                setNowState(state, false);
                if (!start()) {
                    m_currentAction = SubjectAction::None;
                    // Quiet is essential here: this step is still in the queue until done runs, so
                    // a loud return to None could start the same step again from within itself.
                    setNowState(SubjectState::None, true);
                    startActionUpdate(false);
                }
            } else {
                startActionUpdate(false);
            }
            done();
        });
        return;
    }
    // Set before the state change and the start, so that code reached from either already sees the
    // new action.
    m_currentAction = action;
    setNowState(state, false);
    if (start())
        return;
    m_currentAction = SubjectAction::None;
    // Quiet, so a failed start does not set off a queued step; SubjectStateNone is still sent.
    setNowState(SubjectState::None, true);
    startActionUpdate(false);
}

bool BattleSubject::canAction(SubjectAction action)
{
    switch (action) {
    case SubjectAction::UsualAttack:
    case SubjectAction::UsualHeal:
    case SubjectAction::UsualAttackSecond:
        return canUsualAction();
    case SubjectAction::FirstSkill:
        return canFirstSkill();
    case SubjectAction::SecondSkill:
        return canSecondSkill();
    case SubjectAction::Change:
        return canChange();
    case SubjectAction::Summon:
        return canSummon();
    case SubjectAction::EnemyBurst:
        return canEnemyBurst();
    case SubjectAction::EnemyStamp:
        return canEnemyStamp();
    case SubjectAction::EnemyPulse:
        return canEnemyPulse();
    // None, GuardOnly and UsualNone end here, as does any value outside the enumeration.
    default:
        return false;
    }
}

// Ties the end of a run to scope, so each return path of a builder or chooser closes it. Copying
// is barred because a second object would end the same run twice. The pointer is not owned and
// must not be null.
class BattleSubject::SeededRun final {
public:
    SeededRun(MyRandomizer* randomizer, std::int32_t seed)
        : m_randomizer(randomizer)
    {
        m_randomizer->start(seed);
    }
    ~SeededRun() { m_randomizer->end(); }
    SeededRun(const SeededRun&) = delete;
    SeededRun& operator=(const SeededRun&) = delete;

private:
    MyRandomizer* m_randomizer;
};

std::uint32_t BattleSubject::chooseTarget(SubjectAction action, std::int32_t seed, BattleSubjectManager* manager,
    bool ally)
{
    using Chooser = std::uint32_t (BattleSubject::*)(BattleSubjectManager*);
    // A pointer to a virtual method still dispatches virtually, so the subclass's chooser is the
    // one called.
    Chooser chooser = nullptr;
    switch (action) {
    case SubjectAction::UsualAttack:
    case SubjectAction::UsualAttackSecond:
        chooser = ally ? &BattleSubject::getTargetAllyUsualAttack : &BattleSubject::getTargetEnemyUsualAttack;
        break;
    case SubjectAction::UsualHeal:
        chooser = ally ? &BattleSubject::getTargetAllyUsualHeal : &BattleSubject::getTargetEnemyUsualHeal;
        break;
    case SubjectAction::FirstSkill:
        chooser = ally ? &BattleSubject::getTargetAllyFirstSkill : &BattleSubject::getTargetEnemyFirstSkill;
        break;
    case SubjectAction::SecondSkill:
        chooser = ally ? &BattleSubject::getTargetAllySecondSkill : &BattleSubject::getTargetEnemySecondSkill;
        break;
    default:
        break;
    }
    // Needs a name: an unnamed temporary would end the run at the semicolon, before the chooser
    // draws. As it is, the result is computed first and the run ends afterwards.
    const SeededRun run(m_randomizer.get(), seed);
    return chooser != nullptr ? (this->*chooser)(manager) : 0;
}

std::uint32_t BattleSubject::getAffectTargetAlly(SubjectAction action, std::int32_t seed, BattleSubjectManager* allies)
{
    return chooseTarget(action, seed, allies, true);
}

std::uint32_t BattleSubject::getAffectTargetEnemy(SubjectAction action, std::int32_t seed,
    BattleSubjectManager* enemies)
{
    return chooseTarget(action, seed, enemies, false);
}

BattleAffectManager* BattleSubject::getAffect(SubjectAction action, std::int32_t seed, BattleSubjectManager* allies,
    BattleSubjectManager* enemies, bool retarget, bool second)
{
    // A run of its own: draws made earlier by chooseTarget do not carry over, even with the same
    // seed. The builder's result is handed back after the run has closed.
    const SeededRun run(m_randomizer.get(), seed);
    switch (action) {
    case SubjectAction::UsualAttack:
    case SubjectAction::UsualAttackSecond:
        return getUsualAttackAffect(allies, enemies, retarget);
    case SubjectAction::UsualHeal:
        return getUsualHealAffect(allies, enemies, retarget);
    case SubjectAction::FirstSkill:
        return getFirstSkillAffect(allies, enemies, retarget);
    case SubjectAction::SecondSkill:
        return getSecondSkillAffect(allies, enemies, retarget);
    case SubjectAction::Summon:
        return getSummonAffect(allies, enemies, retarget);
    case SubjectAction::EnemyBurst:
        // Burst and pulse alone receive the second flag; for other actions it is ignored.
        return getEnemyBurstAffect(allies, enemies, retarget, second);
    case SubjectAction::EnemyStamp:
        return getEnemyStampAffect(allies, enemies, retarget);
    case SubjectAction::EnemyPulse:
        return getEnemyPulseAffect(allies, enemies, retarget, second);
    default:
        return nullptr;
    }
}

void BattleSubject::initListenerEvent()
{
    // The channel is fixed here from side and id, so a subclass must have both in place before
    // this call; init does not make it. Calling it twice would add another listener and handle
    // each event twice.
    MyListener* listener = MyListener::create(
        BattleRootEmitter::getInstance()->getEmitter(BattleRootEmitter::getThemselvesFilter(getThemselves()), getSubjectId()));
    if (listener == nullptr)
        return;
    addChild(listener);
    listener->setCallBack(BattleEventName::SubjectStatusHp,
        [this](MyEmitter* emitter, const VariantMap& payload) { callbackStatusHpChange(emitter, payload); });
    listener->setCallBack(BattleEventName::SubjectAppearEnd,
        [this](MyEmitter* emitter, const VariantMap& payload) { callbackAppearEnd(emitter, payload); });
    listener->setCallBack(BattleEventName::SubjectKill,
        [this](MyEmitter* emitter, const VariantMap& payload) { callbackKill(emitter, payload); });
    listener->setCallBack(BattleEventName::SubjectSyncPeriodic,
        [this](MyEmitter* emitter, const VariantMap& payload) { callbackSyncPeriodic(emitter, payload); });
}

void BattleSubject::emitListenerWhole(const std::string& name, VariantMap payload, std::uint16_t filter,
    std::uint32_t id)
{
    char subjectId[16];
    std::snprintf(subjectId, sizeof subjectId, "%d", static_cast<int>(getSubjectId()));
    // Written into this method's own copy of the payload, replacing any subject_id the caller put
    // there. The id is sent as signed decimal text, so 4294967295 reads "-1"; the longest text, 11
    // characters, fits the buffer.
    payload["subject_id"] = std::string(subjectId);
    BattleRootEmitter::getInstance()->emitListener(name, payload, filter, id);
}

void BattleSubject::emitListenerWhole(const std::string& name, std::uint16_t filter, std::uint32_t id)
{
    emitListenerWhole(name, VariantMap {}, filter, id);
}

void BattleSubject::emitListenerAlly(const std::string& name, VariantMap payload, std::uint32_t id)
{
    emitListenerWhole(name, std::move(payload), BattleRootEmitter::getThemselvesFilter(getThemselves()), id);
}

void BattleSubject::emitListenerMyself(const std::string& name, VariantMap payload)
{
    // The id is the only difference from emitListenerAllAlly. While getSubjectId still answers 0,
    // as in the base, this reaches the whole side.
    emitListenerAlly(name, std::move(payload), getSubjectId());
}

void BattleSubject::emitListenerAllAlly(const std::string& name, VariantMap payload)
{
    emitListenerAlly(name, std::move(payload), 0);
}
