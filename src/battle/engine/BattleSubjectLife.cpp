// The subject's received hits, timed effects, going down and revival, and
// its prepared hit lists.

#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleCommon.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleSubject.h"

#include <cstdio>
#include <string>

namespace {

// Writes payload numbers as text. The longest value, -9223372036854775808, takes 20 characters and
// a terminator, so 24 bytes hold any input.
std::string decimal(std::int64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    return text;
}

// Bit of the correction flags that marks an action's last hit. It is tested alone: flags 0x80 and
// 0x83 both release Hold, while 0x03 sets it.
constexpr std::uint8_t kLastHit = 0x80;
constexpr float kWaitDeadDelay = 0.25f;

} // namespace

// Applies one hit: settles Hold, changes what the focus selects, then emits the event last, so
// that a listener reads the HP or SP as the hit left it. A null giver is accepted and only means
// that no kill is credited.
void BattleSubject::reflectEffect(BattleAffect* affect, BattleSubject* giver, BattleOccurredEffectBase* base)
{
    if (affect == nullptr)
        return;
    const std::uint8_t flags = affect->getCorrectionFlg();
    // Before the HP changes: the down check waits for the action's last hit.
    if ((flags & kLastHit) != 0)
        delOverlapState(SubjectOverlapState::Hold);
    else
        setOverlapState(SubjectOverlapState::Hold);
    const std::uint32_t param = affect->getParam();
    VariantMap payload;
    payload["attr_id"] = decimal(affect->getAttrId());
    payload["param"] = decimal(param);
    payload["correction"] = decimal(flags);
    // Stays null where there is nothing to announce, such as an SP effect other than a heal, or an
    // occurred effect; the payload is then dropped.
    const char* event = nullptr;
    switch (affect->getFocusKind()) {
    case SubjectFocus::Hp:
        if (affect->getEffectKind() == SubjectEffect::Heal) {
            m_status->addHp(param);
            event = BattleEventName::SubjectReceiveHeal;
            payload["attr_comp"]
                = decimal(BattleCommon::getHealAttrCompatibility(affect->getAttrId(), getDefenceAttr()));
        } else if (affect->getEffectKind() == SubjectEffect::Damage) {
            // The HP before the hit tells the felling blow from later hits of the same action.
            // With 30 HP and hits of 30 and 5, the first goes from 30 to 0 and credits the giver;
            // the second starts at 0 and credits nobody.
            const std::uint32_t before = getNowHp();
            m_status->subHp(param);
            m_status->addDamagedNum();
            addEnergyDamage();
            if (getNowHp() == 0 && before != 0 && giver != nullptr)
                giver->timingEnemyKill(this);
            event = BattleEventName::SubjectReceiveDamage;
            payload["attr_comp"] = decimal(BattleCommon::getAttrCompatibility(affect->getAttrId(), getDefenceAttr()));
        }
        break;
    case SubjectFocus::Sp:
        if (affect->getEffectKind() == SubjectEffect::Heal) {
            m_status->addSp(param);
            event = BattleEventName::SubjectReceiveSpHeal;
        }
        break;
    case SubjectFocus::OccurredEffect:
        m_occurredEffect->setAble(base, param);
        break;
    default:
        break;
    }
    if (event != nullptr)
        emitListenerMyself(event, std::move(payload));
}

void BattleSubject::callbackOccuredEffectRegular(BattleOccurredEffect* occurrence)
{
    if (occurrence == nullptr || occurrence->getBase() == nullptr)
        return;
    // A fixed amount wins; 0 selects a share of the maximum HP, raised to at least 1. With 1000
    // maximum HP and a factor of 0.25 the tick is 250; a factor of 0 gives 0 and so becomes 1.
    std::uint32_t amount = occurrence->getEffectParam();
    if (amount == 0) {
        amount = battleamount::truncate(static_cast<float>(getMaxHp()) * occurrence->getBase()->getEffectParamFloat());
        if (amount == 0)
            amount = 1;
    }
    VariantMap payload;
    payload["param"] = decimal(amount);
    switch (occurrence->getBase()->getOccEffectKind()) {
    case OccEffectKind::Regeneration:
        m_status->addHp(amount);
        emitListenerMyself(BattleEventName::SubjectReceiveHeal, std::move(payload));
        break;
    case OccEffectKind::Poison:
        // A tick is no action's hit: nothing may hold the subject up.
        delOverlapState(SubjectOverlapState::Hold);
        // No giver is known here, so unlike a damage hit in reflectEffect a tick credits no kill,
        // and it adds neither to the damage count nor to the energy.
        m_status->subHp(amount);
        emitListenerMyself(BattleEventName::SubjectReceiveSlipDamage, std::move(payload));
        break;
    default:
        break;
    }
}

// Ailments and skill effects are read afresh from m_occurredEffect; the kind argument matters only
// for abilities.
void BattleSubject::callbackOccuredEffectUpdate(OccEffectSource source, OccEffectKind kind)
{
    switch (source) {
    case OccEffectSource::Ailment: {
        BattleOccurredEffect* ailment = m_occurredEffect->getActiveAilment();
        const OccEffectKind now = ailment != nullptr ? ailment->getBase()->getOccEffectKind() : OccEffectKind::None;
        const float factor = ailment != nullptr ? ailment->getBase()->getEffectParamFloat() : 0.0f;
        // The same kind again is no change: a renewed paralysis must not pause a second time or
        // interrupt the subject again.
        if (now == m_nowAilment)
            return;
        const OccEffectKind old = m_nowAilment;
        m_nowAilment = now;
        // The two kinds differ, so at most one of these calls acts. From None to Paralysis only
        // reflectAilment does (pause); from Paralysis to Poison only cancelAilment does (resume).
        reflectAilment(now, factor);
        cancelAilment(old);
        VariantMap payload;
        payload["kind"] = static_cast<std::int32_t>(now);
        emitListenerMyself(BattleEventName::SubjectUpdateAilment, std::move(payload));
        return;
    }
    case OccEffectSource::Skill:
        reflectSkillEffect(m_occurredEffect->getActiveSkill());
        return;
    case OccEffectSource::Ability:
        reflectAbilityEffect(kind);
        return;
    default:
        return;
    }
}

void BattleSubject::reflectSkillEffect(const std::vector<BattleOccurredEffect*>& effects)
{
    // The whole list is replaced before the event, which has no payload; an empty input clears it.
    m_nowSkillEffect.assign(effects.begin(), effects.end());
    emitListenerMyself(BattleEventName::SubjectReceiveSkillEffect);
}

void BattleSubject::reflectAbilityEffect(OccEffectKind kind)
{
    VariantMap payload;
    payload["kind"] = static_cast<std::int32_t>(kind);
    emitListenerMyself(BattleEventName::SubjectReceiveAbilityEffect, std::move(payload));
}

// Only paralysis interrupts. It pauses the updates and drops the hits prepared for what the
// subject was doing; a state not listed in the switch keeps both its state and its current action.
void BattleSubject::reflectAilment(OccEffectKind kind, float)
{
    if (kind != OccEffectKind::Paralysis)
        return;
    pauseUpdate();
    switch (m_nowState) {
    case SubjectState::Busy:
        break;
    case SubjectState::UsualAction:
    case SubjectState::Skill:
        removeReadyActionAffectAll();
        break;
    case SubjectState::EnemySpecial:
        removeReadyOtherAffectAll();
        break;
    default:
        return;
    }
    // Also takes a list filed under the interrupted action out of getDamageToLand, which looks up
    // the current action only. That matters for Busy and EnemySpecial, where the action lists are
    // not removed.
    m_currentAction = SubjectAction::None;
    setNowState(SubjectState::None, false);
}

// Ends the pause made by reflectAilment. The lists and the state dropped at its onset are not
// brought back; the subject starts its action update again.
void BattleSubject::cancelAilment(OccEffectKind kind)
{
    if (kind != OccEffectKind::Paralysis)
        return;
    resumeUpdate();
    startActionUpdate(false);
}

// The down check comes before the sync, so the host's event follows a down that this change
// caused. Outside single play the snapshot id advances on every client, but only the host emits.
void BattleSubject::callbackStatusHpChange(MyEmitter*, const VariantMap&)
{
    m_viewHp = getNowHp();
    callbackCheckHpChange();
    if (m_room == nullptr || m_room->isSinglePlay())
        return;
    addinternalSnapshotId();
    if (m_room->getHostFlg())
        emitListenerMyself(BattleEventName::SubjectSyncPeriodic);
}

// callbackCheckHpChange gets here only above 0 HP and without Hold; setRevival calls it once the
// new HP is in place.
void BattleSubject::hpTimings()
{
    m_occurredEffect->setAbleTimingHpUpper(this, this, 0, 0);
    m_occurredEffect->setDisableTimingHpUpper(this, this, 0, 0);
    m_occurredEffect->setAbleTimingHpLower(this, this, 0, 0);
    m_occurredEffect->setDisableTimingHpLower(this, this, 0, 0);
}

std::uint32_t BattleSubject::getRevivalHp(BattleOccurredEffectBase* base)
{
    auto hp = static_cast<std::uint32_t>(base->getEffectParamInt());
    if (hp == 0)
        hp = battleamount::truncate(static_cast<float>(getMaxHp()) * base->getEffectParamFloat());
    // A revival to 0 HP would leave a subject that counts as back and down
    // at once; the smallest revival is 1.
    return hp == 0 ? 1 : hp;
}

// Works in two stages: at 0 HP it prepares a pending revival, even under Hold; then, without Hold,
// it either runs the HP timings or takes the subject down.
void BattleSubject::callbackCheckHpChange()
{
    bool revives = false;
    if (getNowHp() == 0) {
        // A repeated check at 0 HP starts over, so no handler with older amounts survives it.
        m_waitDead = nullptr;
        if (BattleOccurredEffect* revival = m_occurredEffect->getActiveEffect(OccEffectKind::Revival)) {
            revives = true;
            m_toRevival = true;
            // The down below ends the occurrence and its pool may reuse it:
            // the handler keeps only the base (compared, never read) and the
            // amounts taken now.
            BattleOccurredEffectBase* base = revival->getBase();
            // The SP must be captured here because the down below sets it to 0. A subject that
            // falls with 40 SP is revived with 40, not 0.
            m_waitDead = [this, base, hp = getRevivalHp(base), sp = getNowSp()] {
                m_occurredEffect->setDisable(base);
                setRevival(hp, sp);
            };
        }
    }
    // Under Hold the down is only put off: this check has to run again once Hold is gone. Until
    // then the subject stays at 0 HP with its handler ready.
    if (isOverlapState(SubjectOverlapState::Hold))
        return;
    if (getNowHp() > 0) {
        hpTimings();
        return;
    }
    stopUpdate();
    // Clears every overlap state at once, not just Hold.
    m_overlapState = 0;
    m_status->changeSp(0);
    m_occurredEffect->setDisableDown();
    m_occurredEffect->setUpdate(false);
    // A subject about to revive keeps its chosen targets; one that stays down loses them.
    if (!revives) {
        setTargetAlly(0);
        setTargetEnemy(0);
    }
    emitListenerMyself(BattleEventName::SubjectDown);
    emitListenerAllAlly(BattleEventName::SubjectDown);
}

// Uses the handler up. It is moved out and the member set to null explicitly, since a moved-from
// std::function has no specified content; a second call then finds nothing to schedule.
void BattleSubject::runWaitDeadFunc()
{
    std::function<void()> handler = std::move(m_waitDead);
    m_waitDead = nullptr;
    if (!handler)
        return;
    scheduleOnce([handler = std::move(handler)](float) { handler(); }, kWaitDeadDelay, "wait_dead");
}

// Forgets an earlier pending revival before HP goes to 0. The check is called directly, so it does
// not depend on the HP change being reported.
void BattleSubject::callbackKill(MyEmitter*, const VariantMap&)
{
    m_toRevival = false;
    m_waitDead = nullptr;
    m_status->changeHp(0);
    callbackCheckHpChange();
}

// Brings the subject back from a down, undoing what callbackCheckHpChange stopped. The sync event
// goes last, when HP, state and flags are all settled.
void BattleSubject::setRevival(std::uint32_t hp, std::uint32_t sp)
{
    ++m_revivalCount;
    m_viewHp = hp;
    m_status->revive(hp, sp);
    resetWaitStateNone();
    m_updateFlags = 0;
    setNowState(SubjectState::None, false);
    delOverlapState(SubjectOverlapState::Hold);
    m_deadStop = false;
    // Cleared only after the HP is restored, so the subject does not stop counting for its side in
    // between.
    m_toRevival = false;
    m_currentAction = SubjectAction::None;
    hpTimings();
    startActionUpdate(true);
    m_occurredEffect->setUpdate(true);
    emitListenerMyself(BattleEventName::SubjectSyncPeriodic);
}

template <typename Key>
void BattleSubject::setReadyAffect(std::map<Key, engine::RefPtr<BattleAffectManager>>& store, Key key,
    BattleAffectManager* affects)
{
    // The old list must leave the scene before its key is reused. Passing null therefore just
    // removes the entry. A new list is held both by the map and as a child.
    removeReadyAffect(store, key);
    if (affects == nullptr)
        return;
    store[key] = affects;
    addChild(affects);
}

template <typename Key>
void BattleSubject::removeReadyAffect(std::map<Key, engine::RefPtr<BattleAffectManager>>& store, Key key)
{
    const auto it = store.find(key);
    if (it == store.end())
        return;
    // Out of the map first: leaving the scene clears the list and frees it
    // for its pool.
    const engine::RefPtr<BattleAffectManager> affects = it->second;
    store.erase(it);
    affects->removeFromParent();
}

template <typename Key>
void BattleSubject::removeReadyAffectAll(std::map<Key, engine::RefPtr<BattleAffectManager>>& store)
{
    // The entries move to a local map first, so the loop does not depend on the store while lists
    // leave the scene. The clear gives the moved-from map a definite empty state.
    auto taken = std::move(store);
    store.clear();
    for (auto& [key, affects] : taken)
        affects->removeFromParent();
}

// Sums the damage still on its way to one subject, from lists whose wave end count equals
// waveEnds: asked with 2, a list at 1 adds nothing. The 64-bit total leaves room for many 32-bit
// amounts.
std::uint64_t BattleSubject::getDamageToLand(std::uint8_t side, std::uint32_t id, std::uint32_t waveEnds) const
{
    std::uint64_t total = 0;
    // Only the current action's hits land (the damage events look them up
    // by it): another kind's list left behind is on its way nowhere.
    const auto current = m_readyActionAffects.find(m_currentAction);
    if (current != m_readyActionAffects.end() && current->second->getWaveEndCount() == waveEnds)
        total += current->second->getDamageToLand(side, id);
    for (const auto& [key, affects] : m_readyOtherAffects)
        if (affects->getWaveEndCount() == waveEnds)
            total += affects->getDamageToLand(side, id);
    return total;
}

// Swaps in targets for the lifetime of the object. The initializers save the old ones before the
// body overwrites them, and the destructor puts them back, also on an early return; nested objects
// unwind in reverse order. The subject must outlive it.
BattleSubject::DrawTargets::DrawTargets(BattleSubject& subject, std::uint32_t ally, std::uint32_t enemy)
    : m_subject(subject)
    , m_ally(subject.m_targetAlly)
    , m_enemy(subject.m_targetEnemy)
{
    subject.m_targetAlly = ally;
    subject.m_targetEnemy = enemy;
}

BattleSubject::DrawTargets::~DrawTargets()
{
    m_subject.m_targetAlly = m_ally;
    m_subject.m_targetEnemy = m_enemy;
}

void BattleSubject::setReadyActionAffect(SubjectAction action, BattleAffectManager* affects)
{
    setReadyAffect(m_readyActionAffects, action, affects);
}

// The pointer is borrowed: the map keeps its reference until the entry is replaced or removed.
// Null means nothing is prepared.
BattleAffectManager* BattleSubject::getReadyActionAffect(SubjectAction action) const
{
    const auto it = m_readyActionAffects.find(action);
    return it != m_readyActionAffects.end() ? it->second.get() : nullptr;
}

void BattleSubject::removeReadyActionAffect(SubjectAction action) { removeReadyAffect(m_readyActionAffects, action); }

void BattleSubject::removeReadyActionAffectAll() { removeReadyAffectAll(m_readyActionAffects); }

void BattleSubject::setReadyOtherAffect(OtherAffect key, BattleAffectManager* affects)
{
    setReadyAffect(m_readyOtherAffects, key, affects);
}

BattleAffectManager* BattleSubject::getReadyOtherAffect(OtherAffect key) const
{
    const auto it = m_readyOtherAffects.find(key);
    return it != m_readyOtherAffects.end() ? it->second.get() : nullptr;
}

void BattleSubject::removeReadyOtherAffect(OtherAffect key) { removeReadyAffect(m_readyOtherAffects, key); }

void BattleSubject::removeReadyOtherAffectAll() { removeReadyAffectAll(m_readyOtherAffects); }
