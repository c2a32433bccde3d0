/*
 * Runs one avatar in battle: timers, SP and energy, checks on what it may do, answers to events,
 * and the amounts of its hits. init applies equipment and bonuses from the entrant record before
 * installing the listeners. Afterwards updateCommon and updateMyself count timers down, each gated
 * by a bit of the update flags. An expired action timer only emits a request; the events that
 * follow change the state through callbacks. The affect methods choose targets and fill a pooled
 * manager, with amounts from calculateGivenDamage or calculateGivenHeal, which consult the target
 * on the way.
 */
#include "battle/engine/BattleAvatar.h"
#include "avatar/data/AvatarAppear.h"
#include "battle/engine/BattleAbility.h"
#include "battle/engine/BattleGuildEquipment.h"
#include "battle/engine/BattleGuildSupport.h"
#include "battle/engine/BattlePartnerBonus.h"
#include "battle/engine/BattleSpecialEventBonus.h"

#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleAmount.h"
#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleCommon.h"
#include "battle/engine/BattleEquipmentManager.h"
#include "battle/engine/BattleGuardian.h"
#include "battle/engine/BattleGuardianSupport.h"
#include "battle/engine/BattleOccurredEffectManager.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleSkill.h"
#include "battle/engine/BattleSubjectManager.h"
#include "battle/engine/BattleSubjectStatus.h"
#include "battle/engine/MyRandomizer.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/data/BattleValueRead.h"

#include "core/Calculation.h"
#include "core/Debug.h"
#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "core/DebugView.h"
#include "data/Define.h"
#include "data/DefineBattle.h"
#include "data/UserData.h"

#include "engine/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Correction flags of a hit, read by the presentation.
constexpr std::uint8_t kFlagMiss = 0x01;
// Decided before the amount is calculated: both formulas read this bit from the flags to know
// whether to apply the critical factor.
constexpr std::uint8_t kFlagCritical = 0x02;
constexpr std::uint8_t kFlagRearWeapon = 0x0C;
constexpr std::uint8_t kFlagGuard = 0x08;
// Set by calculateGivenDamage on the hit that spends a stored vanguard charge.
constexpr std::uint8_t kFlagCharge = 0x10;
// Every summon hit carries 0x20; the last single-target hit and every area
// hit also carry the avatar bit.
constexpr std::uint8_t kFlagSummon = 0x20;
// Added to a usual hit after its calculation, so a critical usual hit without other corrections
// carries 0x82.
constexpr std::uint8_t kFlagAvatar = 0x80;

// Both divides the summon's total and counts its hits, so changing it splits the same total
// differently instead of raising it.
constexpr std::uint8_t kSummonSingleHits = 6;

// Answers of the compatibility tables. A resisted attribute lowers damage only: the enemy type
// step and healing look for the weak answer alone, and another value changes nothing.
constexpr std::uint8_t kCompatibilityResisted = 1;
constexpr std::uint8_t kCompatibilityWeak = 3;

// Either skill slot. The vanguard charge is spent on these and on the usual attack, but not on
// heals or summons.
bool isSkillAction(SubjectAction action)
{
    return action == SubjectAction::FirstSkill || action == SubjectAction::SecondSkill;
}

// A hit of the avatar's action, already held by the manager.
BattleAffect* addAffect(BattleAffectManager* manager, std::uint8_t group, SubjectEffect effect, SubjectTarget side,
    std::uint32_t targetId, SubjectStagingEffect staging, std::uint8_t attrId)
{
    BattleAffect* affect = BattleAffect::create();
    // Nothing has been stored at this point, so the caller can stop and still return the hits
    // added before.
    if (affect == nullptr)
        return nullptr;
    affect->setEffectKind(effect);
    affect->setTargetKind(side);
    affect->setTargetId(targetId);
    affect->setStagingEffect(staging);
    affect->setAttrId(attrId);
    manager->setData(group, affect);
    return affect;
}

} // namespace

// Writes the steps of one formula to the debug view. The debug flag is read once at construction,
// so a calculation is logged either whole or not at all, and with the flag off header and value
// build no text.
class BattleAvatar::FormulaLog {
public:
    FormulaLog()
        : m_on(Debug::getInstance()->getDebugUserFlg())
    {
    }

    void text(const std::string& line) const
    {
        if (m_on)
            DebugView::getInstance()->setLog(line);
    }
    // ">>--- name title ---<<".
    void header(const std::string& name, const char* title) const
    {
        if (m_on)
            text(">>--- " + name + " " + title + " ---<<");
    }
    // "label : %f".
    void value(const char* label, float amount) const
    {
        if (!m_on)
            return;
        // Room for the largest float: a sign, 39 digits, the point and six decimals make 47
        // characters.
        char number[64];
        std::snprintf(number, sizeof number, "%f", static_cast<double>(amount));
        DebugView::getInstance()->setLog(std::string(label) + " : " + number);
    }

private:
    bool m_on;
};

BattleAvatar::BattleAvatar() = default;

BattleAvatar::~BattleAvatar() = default;

BattleAvatar* BattleAvatar::create(std::uint32_t avatarId, bool npcFlg)
{
    auto* avatar = new BattleAvatar();
    return engine::autoreleaseIfInitialised(avatar, avatar->init(avatarId, npcFlg));
}

// Reads no record, so this form makes no equipment, guardian or bonus. Getters such as
// getWeaponKind answer 0 while there is no equipment.
bool BattleAvatar::init(std::uint32_t avatarId, bool npcFlg)
{
    m_avatarId = avatarId;
    if (!BattleSubject::init())
        return false;
    setNpcFlg(npcFlg);
    return true;
}

BattleAvatar* BattleAvatar::create(const VariantMap& entrant, BattleQuest* quest, BattleRoom* room)
{
    auto* avatar = new BattleAvatar();
    return engine::autoreleaseIfInitialised(avatar, avatar->init(entrant, quest, room));
}

// The steps build on each other. Equipment and guardian come before the bonuses and abilities that
// draw on them, the active effects before the corrected maxima, and the maxima before the starting
// SP and energy. A section missing from the record is skipped; only the base's init makes this
// fail.
bool BattleAvatar::init(const VariantMap& entrant, BattleQuest* quest, BattleRoom* room)
{
    // The subject id is the avatar id, and the base's init already asks for it.
    m_avatarId = battleread::u32(entrant, "avatar_id");
    if (!BattleSubject::init(quest, room))
        return false;
    setSortId(battleread::u8(entrant, "sort_id"));
    m_ownId = battleread::u32(entrant, "own_id");
    m_avatarName = ServerResponse::getString(entrant, "name", "");
    m_voiceId = battleread::u32(entrant, "voice_id");
    m_pairAvatar = nullptr;
    m_afterGuard = false;
    m_burstReduce.clear();
    if (const VariantMap* appear = ServerResponse::findMap(entrant, "appear")) {
        m_appear = AvatarAppear::create(*appear);
        if (m_appear)
            addChild(m_appear.get());
    }
    if (const VariantMap* status = ServerResponse::findMap(entrant, "status"))
        getStatus()->setData(*status);
    if (const VariantMap* equip = ServerResponse::findMap(entrant, "equip"))
        setEquipment(BattleEquipmentManager::create(*equip));
    if (const VariantMap* guardian = ServerResponse::findMap(entrant, "guardian"))
        m_guardian = BattleGuardian::create(*guardian);
    initBonus(entrant);

    m_spTimer = m_actionTimeLeft = m_actionTimeTotal = 0.0f;
    m_skillCooltimes.clear();
    initAbility(quest);
    BattleOccurredEffectManager* effects = getOccurredEffect();
    BattleSubjectStatus* own = getStatus();
    // The factors and flat additions come from the effects that initBonus and initAbility have
    // just activated. Moved above those calls, the maxima would miss them.
    own->setMaxHpCorrection(effects->getHpCorrection(this, this, 0, 0));
    own->setMaxHpAdd(effects->getHpAdd(this, this, 0, 0));
    own->setMaxSpCorrection(effects->getMaxSpCorrection(this, this, 0, 0));
    own->setMaxSpAdd(effects->getMaxSpAdd(this, this, 0, 0));

    // Starts at half the corrected maximum. The initial SP effects below then add a share of the
    // maximum, not of the half: with a maximum of 200 and a factor of 1.25 the avatar starts at
    // 100 + 200 * 0.25 = 150.
    own->changeSp(own->getMaxSp() / 2);
    emitListenerMyself(BattleEventName::AvatarStatusSp);
    setViewHp(own->getNowHp());
    const float initSp = static_cast<float>(own->getNowSp())
        + static_cast<float>(own->getMaxSp()) * (effects->getInitSpCorrection(this, this, 0, 0) - 1.0f);
    // A low factor can take the sum below zero, for example 100 + 200 * (0.25 - 1) = -50; truncate
    // turns that into 0 before it reaches the unsigned status value.
    own->changeSp(battleamount::truncate(initSp));
    // The same rule for energy, with the setting's energyMax as the maximum that the share is
    // taken from. A factor of 1 leaves the energy as it was.
    const float initEnergy = static_cast<float>(own->getNowEnergy())
        + static_cast<float>(BattleSetting::getInstance()->getData().energyMax)
            * (effects->getInitEnergyCorrection(this, this, 0, 0) - 1.0f);
    own->changeEnergy(static_cast<std::uint16_t>(battleamount::truncate(initEnergy)));

    if (m_equipment)
        m_equipment->setSkillUseSpEffect(effects->getUseSpCorrection(this, this, 0, 0));
    // Both cool times are scaled by getSpeedBuf, which asks the effects, so they are set only
    // after the effects are active.
    initSpCooltime();
    initActionCooltime();
    initVanguardCharge();
    // Installed at the end because the callbacks use the equipment, the effects and the timers,
    // all of which are in place by now.
    initListenerEvent();
    return true;
}

// Makes the bonuses named in the record and activates their effects at once, without trying a
// timing. The guild and event bonuses hold lists of effects, whereas the partner bonus and the
// guardian's support are each a single effect. m_guardian has to be set before this is called.
void BattleAvatar::initBonus(const VariantMap& entrant)
{
    BattleOccurredEffectManager* effects = getOccurredEffect();
    // Passes over a null holder, so a bonus the record lacks needs no branch at the call.
    const auto activate = [effects](const auto& holder) {
        if (holder)
            for (const auto& effect : holder->getEffect())
                effects->setAble(effect.get(), 0);
    };
    if (const VariantMap* map = ServerResponse::findMap(entrant, "guild_support"))
        m_guildSupport = BattleGuildSupport::create(*map);
    activate(m_guildSupport);
    if (const VariantMap* map = ServerResponse::findMap(entrant, "guild_equipment"))
        m_guildEquipment = BattleGuildEquipment::create(*map);
    activate(m_guildEquipment);
    if (const VariantMap* map = ServerResponse::findMap(entrant, "partner_bonus"))
        m_partnerBonus = BattlePartnerBonus::create(*map);
    if (m_partnerBonus)
        effects->setAble(m_partnerBonus.get(), 0);
    if (const VariantMap* map = ServerResponse::findMap(entrant, "special_event_bonus"))
        m_specialEventBonus = BattleSpecialEventBonus::create(*map);
    activate(m_specialEventBonus);
    if (m_guardian && m_guardian->getSupport())
        effects->setAble(m_guardian->getSupport(), 0);
}

// Equipment abilities do not simply start active. Those of the main weapon, clothes and accessory
// are registered as latent, and then the timings that can already hold at the start are tried. An
// empty slot is skipped.
void BattleAvatar::initAbility(BattleQuest* quest)
{
    BattleOccurredEffectManager* effects = getOccurredEffect();
    if (m_equipment)
        for (BattleEquipment* item :
            { m_equipment->getMainWeapon(), m_equipment->getMainClothes(), m_equipment->getMainAccessory() })
            if (item != nullptr)
                effects->addLatencyBase(item->getAbility());
    // This pass names no match kind. BattleAbilityEffect::isAbleMatch refuses a field match when
    // the parameter is 0, so abilities bound to a field need the second pass below, which supplies
    // the field id.
    effects->setAbleTimingInit(this, this, 0, 0);
    // The starting abilities bound to the quest's field.
    effects->setAbleTimingInit(this, this, DefineBattleUtil::getDefine().DEF_BATTLE_ABILITY_MATCH_FIELD,
        quest != nullptr ? quest->getFieldId() : 0);
    // These timings depend on present HP and guard rather than on an event, so they may hold from
    // the start. They are tried before init sets the corrected maximum HP.
    for (OccEffectTiming timing : { OccEffectTiming::HpUpper, OccEffectTiming::HpLower, OccEffectTiming::Position })
        effects->setAbleTiming(timing, this, this, 0, 0);
}

void BattleAvatar::setNpcFlg(bool npcFlg) { getStatus()->setNpcFlg(npcFlg); }

// Also emits AvatarToNpc, which setNpcFlg does not; init uses the silent form.
void BattleAvatar::setNpc()
{
    setNpcFlg(true);
    emitListenerMyself(BattleEventName::AvatarToNpc);
}

// Adds two listeners as children: one for events sent to this avatar's id, one for id 0. The
// callbacks capture this, so the listeners must not outlive the avatar. If the first cannot be
// made, the second is not tried.
void BattleAvatar::initListenerEvent()
{
    BattleSubject::initListenerEvent();
    MyListener* listener
        = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(BattleRootEmitter::kFilterAvatar, m_avatarId));
    if (listener == nullptr)
        return;
    addChild(listener);
    listener->setCallBack(BattleEventName::AvatarStatusSp, [this]() { callbackStatusSpChange(); });
    // The guard decides the usual action and whether a charge is counted, so both timers start
    // over when it changes.
    listener->setCallBack(BattleEventName::AvatarStatusGuard, [this]() {
        initActionCooltime();
        initVanguardCharge();
    });
    listener->setCallBack(BattleEventName::SubjectActionEnd, [this]() { callbackActionEnd(); });
    listener->setCallBack(BattleEventName::SubjectDown, [this]() { callbackDown(); });
    listener->setCallBack(BattleEventName::SubjectSkillEnd, [this]() { callbackActionEnd(); });
    listener->setCallBack(BattleEventName::AvatarVanguardCharge, [this]() { m_vanguardCharge = true; });
    listener->setCallBack(BattleEventName::AvatarComboEnd,
        [this](VariantMap payload) { addEnergyCombo(battleread::u16(payload, "combo")); });
    // The Summoning state and the action timer end at different events: the state at
    // AvatarSummonRunSuccess, the stop of the timer at AvatarSummonEnd. The success has to come
    // first, because startActionUpdate refuses an avatar run by a player while it is still marked
    // Summoning.
    listener->setCallBack(BattleEventName::AvatarSummonReady, [this]() {
        setOverlapState(SubjectOverlapState::Summoning);
        stopActionUpdate();
    });
    listener->setCallBack(BattleEventName::AvatarSummonRunSuccess,
        [this]() { delOverlapState(SubjectOverlapState::Summoning); });
    listener->setCallBack(BattleEventName::AvatarSummonEnd, [this]() { startActionUpdate(false); });

    constexpr std::uint16_t kRequestBits
        = SubjectOverlapState::ChangeRequestSent | SubjectOverlapState::ChangeRequestReceived;
    // A new request replaces one in the other direction, so after either event only one of the two
    // bits is set.
    listener->setCallBack(BattleEventName::AvatarSentChangeRequest, [this]() {
        setOverlapState(SubjectOverlapState::ChangeRequestSent);
        delOverlapState(SubjectOverlapState::ChangeRequestReceived);
    });
    listener->setCallBack(BattleEventName::AvatarReceiveChangeRequest, [this]() {
        setOverlapState(SubjectOverlapState::ChangeRequestReceived);
        delOverlapState(SubjectOverlapState::ChangeRequestSent);
    });
    // Cancel, agreement and refusal all close the request, whichever side sent it, so both bits go
    // together.
    for (const char* name : { BattleEventName::AvatarSentChangeCancel, BattleEventName::AvatarReceiveChangeCancel,
             BattleEventName::AvatarSentChangeAgree, BattleEventName::AvatarReceiveChangeAgree,
             BattleEventName::AvatarSentChangeDisagree, BattleEventName::AvatarReceiveChangeDisagree })
        listener->setCallBack(name, [this]() { delOverlapState(kRequestBits); });
    // The change itself also closes an open request. The action timer stays stopped until
    // callbackGuardChangeEnd decides whether to start it.
    for (const char* name : { BattleEventName::AvatarGuardChange, BattleEventName::AvatarGuardChangePulse })
        listener->setCallBack(name, [this]() {
            delOverlapState(kRequestBits);
            stopActionUpdate();
        });
    listener->setCallBack(BattleEventName::AvatarGuardChangeEnd, [this]() { callbackGuardChangeEnd(); });
    listener->setCallBack(BattleEventName::SubjectFirstSkillStart,
        [this](VariantMap payload) { callbackSkillStart(0, payload); });
    listener->setCallBack(BattleEventName::SubjectSecondSkillStart,
        [this](VariantMap payload) { callbackSkillStart(1, payload); });
    listener->setCallBack(BattleEventName::AvatarRunBurstDefense,
        [this](VariantMap payload) { callbackBurstGuard(payload); });

    MyListener* shared
        = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(BattleRootEmitter::kFilterAvatar, 0));
    if (shared == nullptr)
        return;
    addChild(shared);
    // Events under id 0 are not addressed to one avatar, so the payload's subject_id has to be
    // compared before the state is touched.
    shared->setCallBack(BattleEventName::AvatarChangeSealed, [this](VariantMap payload) {
        if (battleread::u32(payload, "subject_id") == m_avatarId)
            setOverlapState(SubjectOverlapState::ChangeSealed);
    });
    shared->setCallBack(BattleEventName::AvatarChangeSealedEnd, [this](VariantMap payload) {
        if (battleread::u32(payload, "subject_id") == m_avatarId)
            delOverlapState(SubjectOverlapState::ChangeSealed);
    });
}

// The new guard and the idle state are set first because canUsualAction reads both. The user's own
// avatar then goes on if it can act, and NPCs go on only on the host. On the host, another
// player's avatar is neither started nor stopped here.
void BattleAvatar::callbackGuardChangeEnd()
{
    setGuard(m_afterGuard);
    setNowState(SubjectState::None, false);
    const bool own = m_avatarId == UserData::getInstance()->getAvatarId();
    const bool host = getRoom() != nullptr && getRoom()->getHostFlg();
    if (own ? canUsualAction() : host && getNpcFlg())
        startActionUpdate(true);
    else if (own || !host)
        stopActionUpdate();
}

// Asks for a change when both avatars of a line have the same guard. Only the first avatar in the
// line's map gets past the second test, so the pair does not ask twice. m_lineCheck holds back
// repeats until the two are seen with different guards.
void BattleAvatar::updateGuard()
{
    if (m_manager == nullptr)
        return;
    const BattleAvatarManager::AvatarMap line = m_manager->getAvatarFromLine(getLine());
    if (line.size() < 2 || line.begin()->second.get() != this)
        return;
    BattleAvatar* other = line.rbegin()->second.get();
    if (getGuard() != other->getGuard()) {
        m_lineCheck = false;
        return;
    }
    // If either avatar is busy or cannot change, m_lineCheck stays false and the next update tries
    // again.
    if (m_lineCheck || !canChange() || !other->canChange() || getNowState() != SubjectState::None
        || other->getNowState() != SubjectState::None)
        return;
    m_lineCheck = true;
    // Idle, so the run moves this avatar to the other row.
    m_manager->changeEmit(this, other);
}

// The effects and the SP timer advance before updateEndCheck, so they still move in a step where
// that check stops the rest. Each later part runs only while its bit is set.
void BattleAvatar::updateCommon(float dt)
{
    getOccurredEffect()->update(dt);
    if ((getUpdateFlags() & kUpdateSp) != 0)
        updateSp(dt);
    if (updateEndCheck())
        return;
    if ((getUpdateFlags() & kUpdateSkillCool) != 0)
        updateSkillCool(dt);
    if ((getUpdateFlags() & kUpdateBurstWarning) != 0)
        updateBurstResponse(m_burstWarnings, kUpdateBurstWarning, BattleEventName::AvatarResponseBurstWarning, true, dt);
    if ((getUpdateFlags() & kUpdateBurstDefence) != 0)
        updateBurstResponse(
            m_burstDefences, kUpdateBurstDefence, BattleEventName::AvatarResponseBurstDefense, false, dt);
    updateGuard();
}

// Gives 0 for an enemy whose burst this avatar has not guarded; callbackBurstGuard fills the map.
std::uint8_t BattleAvatar::getBurstReduce(std::uint32_t enemyId) const
{
    const auto it = m_burstReduce.find(enemyId);
    return it == m_burstReduce.end() ? 0 : it->second;
}

// The answer is due half a second later and is kept per enemy, so a second call for the same enemy
// starts its half second again.
void BattleAvatar::startBurstWarningResponseUpdate(std::uint32_t enemyId)
{
    m_burstWarnings[enemyId] = 0.5f;
    setUpdateFlags(static_cast<std::uint16_t>(getUpdateFlags() | kUpdateBurstWarning));
    startUpdate();
}

// Has a map and a bit of its own, so a warning answer and a defence answer to the same enemy can
// be pending side by side.
void BattleAvatar::startBurstDefenceResponseUpdate(std::uint32_t enemyId)
{
    m_burstDefences[enemyId] = 0.5f;
    setUpdateFlags(static_cast<std::uint16_t>(getUpdateFlags() | kUpdateBurstDefence));
    startUpdate();
}

// Counts down the pending answers of one sort and lets each expired one draw once. An answer whose
// draw fails is gone; it is not tried again.
void BattleAvatar::updateBurstResponse(std::map<std::uint32_t, float>& pending, std::uint16_t bit,
    const char* response, bool pairReference, float dt)
{
    // Expired entries are gathered and erased before an event goes out. A listener that starts a
    // new answer can then change the map without disturbing the loop, and the bit it sets is not
    // cleared afterwards.
    std::vector<std::uint32_t> due;
    for (auto it = pending.begin(); it != pending.end();) {
        it->second -= dt;
        if (it->second > 0.0f) {
            ++it;
            continue;
        }
        due.push_back(it->first);
        it = pending.erase(it);
    }
    if (pending.empty())
        setUpdateFlags(static_cast<std::uint16_t>(getUpdateFlags() & ~bit));
    for (const std::uint32_t enemyId : due) {
        if (m_pairAvatar == nullptr)
            continue;
        // A warning is answered according to the pair's HP, a defence according to this avatar's
        // own.
        BattleSubject* reference = pairReference ? static_cast<BattleSubject*>(m_pairAvatar) : this;
        const std::uint64_t hp = reference->getNowHp();
        const std::uint64_t maxHp = reference->getMaxHp();
        // The chance per thousand rises as HP falls: 250 from half the maximum up, 500 from a
        // quarter up, 750 below. With 300 of 1000 HP, 600 is less than 1000 but 1200 is not, so
        // the chance is 500. The 64-bit values keep the products from overflowing.
        const std::uint16_t chance = hp * 2 >= maxHp ? 250 : hp * 4 >= maxHp ? 500 : 750;
        if (!Calculation::checkRatePerThousand(chance))
            continue;
        char id[16];
        std::snprintf(id, sizeof id, "%d", static_cast<int>(enemyId));
        emitListenerAllAlly(response, VariantMap { { "enemy_id", std::string(id) } });
    }
}

// Takes effect only while a burst is announced and this enemy has a burst state, so a message that
// comes too late changes nothing.
void BattleAvatar::callbackBurstGuard(const VariantMap& payload)
{
    const std::uint32_t enemyId = battleread::u32(payload, "enemy_id");
    if (!isOverlapState(SubjectOverlapState::BurstAnnounced) || !isExistsBurstState(enemyId))
        return;
    m_burstReduce[enemyId] = battleread::u8(payload, "reduce");
    // Set so that a later callbackActionEnd does not start the action timer again.
    setOverlapState(SubjectOverlapState::HeldStill);
    setNowState(SubjectState::None, false);
    stopActionUpdate();
    // The guard cuts the action: its hits still to come land nowhere, and
    // kept they would count as damage on its way to every later draw.
    removeReadyActionAffect(getCurrentAction());
    setCurrentAction(SubjectAction::None);
}

// The unforced change: a busy avatar queues the step only if canChange allows it. The second step
// is not used.
void BattleAvatar::passageChange(ActionStep step, ActionStep) { passage(std::move(step), false); }

// The forced change: a busy avatar queues the step whatever canChange says.
void BattleAvatar::passageForcingChange(ActionStep step, ActionStep) { passage(std::move(step), true); }

// Runs the step at once when the avatar is idle and otherwise hands it to addWaitStateNone. The
// Change state is set before the step runs, and a step that returns false has it taken back, so a
// failed change does not leave the avatar stuck in it.
void BattleAvatar::passage(ActionStep step, bool forcing)
{
    if (!step)
        return;
    if (getNowState() == SubjectState::None) {
        setNowState(SubjectState::Change, false);
        if (!step())
            setNowState(SubjectState::None, false);
        return;
    }
    if (!forcing && !canChange())
        return;
    // The step is captured by value, since the parameter is gone by the time a queued function
    // runs. done is called whether the step succeeds or fails.
    addWaitStateNone([this, step](std::function<void()> done) {
        setNowState(SubjectState::Change, false);
        // The failed step may already have put the state back to None; then it is not set a second
        // time.
        if (!step() && getNowState() != SubjectState::None)
            setNowState(SubjectState::None, true);
        done();
    });
}

void BattleAvatar::callbackSyncPeriodic(MyEmitter*, const VariantMap&)
{
    VariantMap snapshot = getSnapshot();
    char id[16];
    std::snprintf(id, sizeof id, "%d", static_cast<int>(m_avatarId));
    // The id is added as text to this local snapshot, so the receiver can tell whose values it
    // holds.
    snapshot["__0"] = std::string(id);
    BattleRootEmitter::getInstance()->emitListener(
        BattleEventName::ConnectSyncPeriodicAvatar, snapshot, BattleRootEmitter::kFilterConnect, 0);
}

// After the base's handling, the host may make two living NPCs of a pair swap when this one's HP
// has fallen past a threshold. Only the host draws, so the other clients do not decide for
// themselves.
void BattleAvatar::callbackStatusHpChange(MyEmitter* emitter, const VariantMap& payload)
{
    BattleSubject::callbackStatusHpChange(emitter, payload);
    if (getRoom() == nullptr || !getRoom()->getHostFlg() || !getNpcFlg() || getNowHp() == 0)
        return;
    if (m_pairAvatar == nullptr || !m_pairAvatar->getNpcFlg() || m_pairAvatar->getNowHp() == 0 || m_manager == nullptr)
        return;
    const float now = getNowHpRatio();
    const float previous = getPrevHpRatio();
    // The first entry whose threshold lies between the previous and the present ratio, both ends
    // included, gets the only draw. A fall from 60 to 40 passes a threshold of 50, while a rise
    // from 40 to 60 passes none, because the previous value is below it.
    for (const BattleSetting::AutoChangeParam& entry : BattleSetting::getInstance()->getData().npcAutoTiming) {
        if (previous < entry.threshold || entry.threshold < now)
            continue;
        if (Calculation::checkRatePerThousand(entry.value) && m_manager->getChangeManager() != nullptr)
            m_manager->getChangeManager()->startNpcChangeImmediate(getLine());
        return;
    }
}

void BattleAvatar::updateMyself(float dt)
{
    if (updateEndCheck())
        return;
    if ((getUpdateFlags() & kUpdateAction) != 0)
        updateAction(dt);
    if ((getUpdateFlags() & kUpdateCharge) != 0)
        updateVanguardCharge(dt);
}

// A function stored in m_cooltimeRand replaces the usual draw.
std::int32_t BattleAvatar::drawCooltimeRand() const
{
    return m_cooltimeRand ? m_cooltimeRand() : getCooltimeRand();
}

// A factor on cool times, where more than 1 means slower. A slow ailment multiplies and the speed
// effects divide: slow 1.5 with speed 1.25 gives 1.5 / 1.25 = 1.2.
float BattleAvatar::getSpeedBuf()
{
    BattleOccurredEffect* ailment = getOccurredEffect()->getActiveAilment();
    const float slow = ailment != nullptr && ailment->getBase()->getOccEffectKind() == OccEffectKind::Slow
        ? ailment->getBase()->getEffectParamFloat()
        : 1.0f;
    const float speed
        = getOccurredEffect()->getSkillCorrection(OccEffectKind::SpdUp, OccEffectKind::SpdDown, this, this, 0, 0);
    // A zero speed factor from a corrupt effect would make the cool time infinite.
    return speed > 0.0f ? slow * (1.0f / speed) : slow;
}

// Sets the action timer from the weapon's cool time in frames and a random offset. A base of 180
// with offset 12 and a speed factor of 1.5 gives 288 frames, which is 4.8 seconds.
void BattleAvatar::initActionCooltime()
{
    BattleEquipment* weapon = m_equipment ? m_equipment->getMainWeapon() : nullptr;
    const std::int32_t base = weapon != nullptr ? weapon->getAtkCooltime() : 0;
    std::int32_t frames = base + drawCooltimeRand();
    // A negative offset can use up a short cool time completely; the plain base is taken then.
    if (frames <= 0)
        frames = base;
    const float scaled = static_cast<float>(frames) * getSpeedBuf();
    // The bound is 2^31 - 128, the largest float below 2^31; converting a float beyond the signed
    // 32-bit range is undefined. The fraction of a frame is dropped.
    const auto whole = static_cast<std::int32_t>(std::clamp(scaled, -2147483520.0f, 2147483520.0f));
    m_actionTimeTotal = m_actionTimeLeft = static_cast<float>(whole) / 60.0f;
}

// An avatar run by a player must be able to act now. An NPC's timer starts regardless, and
// updateAction checks when it expires. Without restart, a timer with time left goes on from where
// it stood.
void BattleAvatar::startActionUpdate(bool restart)
{
    if (!getNpcFlg() && !canUsualAction())
        return;
    if (restart || m_actionTimeLeft <= 0.0f)
        initActionCooltime();
    BattleSubject::startActionUpdate(restart);
}

// A share, not a number out of 100: 1 right after the timer is set and 0 when there is no cool
// time.
float BattleAvatar::getActionCooltimePercentage() const
{
    return m_actionTimeTotal > 0.0f ? m_actionTimeLeft / m_actionTimeTotal : 0.0f;
}

// An expired timer emits a request and stops; the action itself is not carried out here. The timer
// is reloaded before the state is checked, so a busy avatar waits another whole cool time.
void BattleAvatar::updateAction(float dt)
{
    m_actionTimeLeft -= dt;
    if (m_actionTimeLeft > 0.0f)
        return;
    initActionCooltime();
    if (getNowState() != SubjectState::None)
        return;
    std::string request = BattleEventName::SubjectAction;
    if (getNpcFlg()) {
        // Only the usual request is dropped here. A skill may still be chosen below, so an NPC
        // whose equipment allows no usual action can act all the same.
        if (!canUsualAction())
            request.clear();
        if (Calculation::checkRatePerThousand(BattleSetting::getInstance()->getData().npcSkill)) {
            // One random bit picks the slot. If that skill cannot be used, the other is not tried
            // and the usual request stands.
            if ((engine::Random::shared().next32() & 1u) != 0) {
                if (canCommandFirstSkill())
                    request = BattleEventName::SubjectFirstSkill;
            } else if (canCommandSecondSkill()) {
                request = BattleEventName::SubjectSecondSkill;
            }
        }
    }
    if (request.empty())
        return;
    emitListenerAllAlly(request);
    stopActionUpdate();
}

void BattleAvatar::callbackActionEnd()
{
    // An ended action's hits that never landed would stay counted as damage
    // on its way: every later draw would find their target already felled.
    removeReadyActionAffect(getCurrentAction());
    setCurrentAction(SubjectAction::None);
    setNowState(SubjectState::None, false);
    // An avatar held still keeps its timer stopped after the action ends.
    if (!isOverlapState(SubjectOverlapState::HeldStill))
        startActionUpdate(false);
}

// The speed factor is read anew for each step, so a speed effect gained during one step counts
// from the next.
void BattleAvatar::initSpCooltime() { m_spTimer = BattleSetting::getInstance()->getData().spHealTime * getSpeedBuf(); }

void BattleAvatar::startSpUpdate()
{
    setUpdateFlags(static_cast<std::uint16_t>(getUpdateFlags() | kUpdateSp));
    startUpdate();
}

void BattleAvatar::stopSpUpdate() { setUpdateFlags(static_cast<std::uint16_t>(getUpdateFlags() & ~kUpdateSp)); }

// Each run of the timer gives one hundredth of the maximum SP, truncated: 250 gives 2 points,
// while 80 gives 0, which becomes 1. Time past the end of the timer is not carried over.
void BattleAvatar::updateSp(float dt)
{
    m_spTimer -= dt;
    if (m_spTimer > 0.0f)
        return;
    initSpCooltime();
    // At least one point a step, however small the maximum.
    const auto step = static_cast<std::uint16_t>(getMaxSp() / 100);
    getStatus()->addSp(std::max<std::uint32_t>(step, 1));
}

// Keeps recovery running only while SP is below the maximum: it stops when full and starts again
// once SP is spent. The running flag prevents a needless start or stop at each change.
void BattleAvatar::callbackStatusSpChange()
{
    const bool running = (getUpdateFlags() & kUpdateSp) != 0;
    if (running && getNowSp() >= getMaxSp())
        stopSpUpdate();
    else if (!running && getNowSp() < getMaxSp())
        startSpUpdate();
}

// The event it emits leads to callbackStatusSpChange, which starts or stops recovery to suit the
// new value.
void BattleAvatar::changeSp(std::uint32_t value)
{
    getStatus()->changeSp(value);
    emitListenerMyself(BattleEventName::AvatarStatusSp);
}

void BattleAvatar::changeEnergy(std::uint16_t value)
{
    getStatus()->changeEnergy(value);
    emitListenerMyself(BattleEventName::AvatarStatusEnergy);
}

// The other energy gains of this class pass through here, so the effects' factor and the block
// during a summon apply to them all. The product is truncated: 15 with a factor of 1.5 adds 22.
void BattleAvatar::addEnergy(std::uint16_t amount)
{
    if (isOverlapState(SubjectOverlapState::Summoning))
        return;
    const float factor = getOccurredEffect()->getEnergyCorrection(this, this, 0, 0);
    getStatus()->addEnergy(static_cast<std::uint16_t>(battleamount::truncate(static_cast<float>(amount) * factor)));
}

// The reward for a felled enemy is a base amount times a factor for its size, truncated here and
// once more after the effects' factor in addEnergy.
void BattleAvatar::addEnergyCrushing(std::uint8_t enemySize)
{
    const BattleSetting* setting = BattleSetting::getInstance();
    const float amount = static_cast<float>(setting->getData().energyAddClashingBase)
        * setting->getAvatarAddClashingEnergy(enemySize);
    addEnergy(static_cast<std::uint16_t>(battleamount::truncate(amount)));
}

void BattleAvatar::addEnergyDamage()
{
    const std::uint32_t amount = BattleSetting::getInstance()->getData().energyAddDamage * getStatus()->getDamagedNum();
    addEnergy(static_cast<std::uint16_t>(amount));
}

void BattleAvatar::addEnergyBonus(std::uint16_t divisor)
{
    // A zero divisor is no bonus rather than a division fault.
    if (divisor == 0)
        return;
    addEnergy(static_cast<std::uint16_t>(BattleSetting::getInstance()->getData().energyAddStamp / divisor));
}

// From a combo of 2 up, gives base times combo raised to the exponent energyAddComboCor: base 2,
// combo 5 and exponent 2 give 100, before addEnergy applies its factor.
void BattleAvatar::addEnergyCombo(std::uint16_t combo)
{
    if (combo < 2)
        return;
    const BattleSetting::AllData setting = BattleSetting::getInstance()->getData();
    const double amount = std::pow(static_cast<double>(setting.energyAddComboBase) * combo,
        static_cast<double>(setting.energyAddComboCor));
    addEnergy(static_cast<std::uint16_t>(battleamount::truncate(static_cast<float>(amount))));
}

void BattleAvatar::timingEnemyKill(BattleSubject* victim)
{
    BattleSubject::timingEnemyKill(victim);
    if (victim != nullptr)
        addEnergyCrushing(victim->getEnemySizeId());
}

// Slow rescales the timers that are already running, so it is felt at once and not only from the
// next cool time. With a factor of 1.5, 2 seconds left of 4 become 3 of 6, which keeps the
// displayed share unchanged. Skill cool times are not stretched.
void BattleAvatar::reflectAilment(OccEffectKind kind, float factor)
{
    if (kind == OccEffectKind::Slow) {
        m_actionTimeTotal *= factor;
        m_actionTimeLeft *= factor;
        m_spTimer *= factor;
    }
    BattleSubject::reflectAilment(kind, factor);
}

void BattleAvatar::callbackDown()
{
    removeReadyActionAffectAll();
    removeReadyOtherAffectAll();
    // The pair is told only when HP is 0 and no revival is pending for this avatar.
    if (getNowHp() == 0 && !getToRevival() && m_pairAvatar != nullptr)
        m_pairAvatar->emitListenerMyself(BattleEventName::AvatarPairDown);
}

BattleSkill* BattleAvatar::getSkill(std::uint8_t index) const
{
    BattleEquipment* item = getSkillItem(index);
    return item != nullptr ? item->getSkill() : nullptr;
}

// An empty slot gives true, since both tests are false without a skill.
bool BattleAvatar::canApproachFirstSkill() { return !isSupportSkillFirst() && !isCenterSkillFirst(); }

bool BattleAvatar::canApproachSecondSkill() { return !isSupportSkillSecond() && !isCenterSkillSecond(); }

bool BattleAvatar::isSupportSkillFirst() { return getSkill(0) != nullptr && getSkill(0)->isSupportSkill(); }

bool BattleAvatar::isSupportSkillSecond() { return getSkill(1) != nullptr && getSkill(1)->isSupportSkill(); }

bool BattleAvatar::isCenterSkillFirst() { return getSkill(0) != nullptr && getSkill(0)->isAllAttackSkill(); }

bool BattleAvatar::isCenterSkillSecond() { return getSkill(1) != nullptr && getSkill(1)->isAllAttackSkill(); }

std::string BattleAvatar::getFirstSkillName() { return getSkill(0) != nullptr ? getSkill(0)->getSkillName() : ""; }

std::string BattleAvatar::getSecondSkillName() { return getSkill(1) != nullptr ? getSkill(1)->getSkillName() : ""; }

// Index 0 is the main weapon and any other index the main clothes, so the first skill belongs to
// the weapon and the second to the clothes. Null when there is no equipment.
BattleEquipment* BattleAvatar::getSkillItem(std::uint8_t index) const
{
    if (!m_equipment)
        return nullptr;
    return index == 0 ? m_equipment->getMainWeapon() : m_equipment->getMainClothes();
}

// The skill gives its cool time in frames and the map counts seconds: 600 frames start at 10.
// Starting again overwrites what was left.
void BattleAvatar::startSkillCool(std::uint8_t index)
{
    BattleEquipment* item = getSkillItem(index);
    if (item == nullptr || item->getSkill() == nullptr)
        return;
    m_skillCooltimes[index] = static_cast<float>(item->getSkill()->getCooltime()) / 60.0f;
    setUpdateFlags(static_cast<std::uint16_t>(getUpdateFlags() | kUpdateSkillCool));
    startUpdate();
}

void BattleAvatar::stopSkillCool(std::uint8_t index)
{
    m_skillCooltimes.erase(index);
    if (m_skillCooltimes.empty())
        setUpdateFlags(static_cast<std::uint16_t>(getUpdateFlags() & ~kUpdateSkillCool));
}

// A finished slot leaves the map, and erase returns the next entry so that the loop can go on.
// With the map empty the bit is cleared and updateCommon no longer comes here.
void BattleAvatar::updateSkillCool(float dt)
{
    for (auto it = m_skillCooltimes.begin(); it != m_skillCooltimes.end();) {
        it->second -= dt;
        it = it->second <= 0.0f ? m_skillCooltimes.erase(it) : std::next(it);
    }
    if (m_skillCooltimes.empty())
        setUpdateFlags(static_cast<std::uint16_t>(getUpdateFlags() & ~kUpdateSkillCool));
}

float BattleAvatar::getSkillCooltimePercentage(std::uint8_t index)
{
    const auto it = m_skillCooltimes.find(index);
    BattleEquipment* item = getSkillItem(index);
    if (it == m_skillCooltimes.end() || item == nullptr || item->getSkill() == nullptr
        || item->getSkill()->getCooltime() == 0)
        return 100.0f;
    return it->second / (static_cast<float>(item->getSkill()->getCooltime()) / 60.0f) * 100.0f;
}

void BattleAvatar::callbackSkillStart(std::uint8_t index, const VariantMap& payload)
{
    startSkillCool(index);
    // The cost is the one the event carries; it is not worked out again from the skill.
    getStatus()->subSp(battleread::u32(payload, "use_sp"));
    stopActionUpdate();
}

// Whether the skill may be ordered, even while another action is running. canEquipSkill adds the
// condition that the state is still below UsualAction, for a skill that is to start now.
bool BattleAvatar::canEquipSkillCommand(BattleEquipment* equipment)
{
    // A skill with id 0 counts as no skill.
    if (getNowHp() == 0 || equipment == nullptr || equipment->getSkill() == nullptr
        || equipment->getSkill()->getSkillId() == 0)
        return false;
    if (getNowSp() < equipment->getSkill()->getSp())
        return false;
    return !isOverlapState(SubjectOverlapState::HeldStill | SubjectOverlapState::Summoning)
        && getNowAilment() != OccEffectKind::Paralysis;
}

bool BattleAvatar::canEquipSkill(BattleEquipment* equipment)
{
    return canEquipSkillCommand(equipment) && getNowState() < SubjectState::UsualAction;
}

bool BattleAvatar::canCommandFirstSkill() { return !isSkillCooling(0) && canEquipSkillCommand(getSkillItem(0)); }

bool BattleAvatar::canFirstSkill() { return !isSkillCooling(0) && canEquipSkill(getSkillItem(0)); }

bool BattleAvatar::canCommandSecondSkill() { return !isSkillCooling(1) && canEquipSkillCommand(getSkillItem(1)); }

bool BattleAvatar::canSecondSkill() { return !isSkillCooling(1) && canEquipSkill(getSkillItem(1)); }

// Looks at the pair before asking canChange: there is no change with a pair that has fallen in the
// rear, nor with an NPC pair that cannot change itself. A living pair run by a player is not
// checked here.
bool BattleAvatar::canCommandChange()
{
    if (m_pairAvatar != nullptr) {
        if (m_pairAvatar->getNowHp() == 0 && m_pairAvatar->isRearguard())
            return false;
        if (m_pairAvatar->getNpcFlg() && !m_pairAvatar->canChange())
            return false;
    }
    return canChange();
}

// Tests in the order of canEquipSkillCommand, so the text names the first obstacle met. An
// obstacle without a text of its own, such as a summon, gets the general one at the end.
std::string BattleAvatar::getCannotSkillReason(BattleEquipment* equipment)
{
    if (getNowHp() == 0 || equipment == nullptr || equipment->getSkill() == nullptr
        || equipment->getSkill()->getSkillId() == 0)
        return "スキル不可";
    if (getNowSp() < equipment->getSkill()->getSp())
        return "精神不足";
    if (isOverlapState(SubjectOverlapState::HeldStill))
        return "行動中";
    if (getNowAilment() == OccEffectKind::Paralysis)
        return "行動不可";
    return "スキル不可";
}

std::string BattleAvatar::getCannotFirstSkillReason()
{
    return isSkillCooling(0) ? "クールタイム中" : getCannotSkillReason(getSkillItem(0));
}

std::string BattleAvatar::getCannotSecondSkillReason()
{
    return isSkillCooling(1) ? "クールタイム中" : getCannotSkillReason(getSkillItem(1));
}

std::string BattleAvatar::getCannotChangeReason()
{
    if (getNowHp() == 0 || m_pairAvatar == nullptr || m_pairAvatar->getNowHp() == 0)
        return "交代不可";
    if (getNowAilment() == OccEffectKind::Paralysis)
        return "行動不可";
    if (isOverlapState(SubjectOverlapState::ChangeSealed))
        return "交代禁止中";
    return "交代不可";
}

// Skill cool times left from before continue where they stood, SP recovery is switched on, and the
// vanguard charge starts from zero.
void BattleAvatar::setRevival(std::uint32_t hp, std::uint32_t sp)
{
    BattleSubject::setRevival(hp, sp);
    startSpUpdate();
    if (!m_skillCooltimes.empty()) {
        setUpdateFlags(static_cast<std::uint16_t>(getUpdateFlags() | kUpdateSkillCool));
        startUpdate();
    }
    initVanguardCharge();
}

void BattleAvatar::pauseUpdate()
{
    BattleSubject::pauseUpdate();
    // SP recovery and the burst answers go on during a pause. The other bits are dropped, which
    // stops the action timer, the charge and the skill cool times.
    setUpdateFlags(static_cast<std::uint16_t>(getUpdateFlags() & (kUpdateSp | kUpdateBurstWarning | kUpdateBurstDefence)));
    startUpdate();
}

void BattleAvatar::resumeUpdate()
{
    // Burst responses may have started or ended while paused.
    const auto burst = static_cast<std::uint16_t>(getUpdateFlags() & (kUpdateBurstWarning | kUpdateBurstDefence));
    // The burst bits were read before this call and are added back after it, so they survive even
    // if the base's resume replaces the flags.
    BattleSubject::resumeUpdate();
    setUpdateFlags(static_cast<std::uint16_t>(getUpdateFlags() | burst));
}

bool BattleAvatar::canUsualAction()
{
    if (getNowHp() == 0 || getNowAilment() == OccEffectKind::Paralysis)
        return false;
    if (getNowState() == SubjectState::UsualAction || getNowState() > SubjectState::UsualAction)
        return false;
    if (isOverlapState(SubjectOverlapState::HeldStill | SubjectOverlapState::Summoning))
        return false;
    // The last condition is what the equipment allows under the present guard. GuardOnly, which is
    // also the answer without equipment, cannot be performed.
    const SubjectAction action = getUsualAction();
    return action == SubjectAction::UsualAttack || action == SubjectAction::UsualHeal
        || action == SubjectAction::UsualAttackSecond;
}

bool BattleAvatar::canUsualAttack()
{
    const SubjectAction action = getUsualAction();
    return (action == SubjectAction::UsualAttack || action == SubjectAction::UsualAttackSecond) && canUsualAction();
}

bool BattleAvatar::canUsualHeal() { return getUsualAction() == SubjectAction::UsualHeal && canUsualAction(); }

// A fallen avatar may still change if its pair lives and it is not the one in the rear, so that
// the living one can take its place.
bool BattleAvatar::canChange()
{
    const bool pairAlive = m_pairAvatar != nullptr && m_pairAvatar->getNowHp() > 0;
    if (getNowHp() == 0 && (!pairAlive || isRearguard()))
        return false;
    if (getNowState() == SubjectState::Change || getNowAilment() == OccEffectKind::Paralysis)
        return false;
    return !isOverlapState(SubjectOverlapState::ChangeSealed | SubjectOverlapState::Summoning);
}

bool BattleAvatar::canTarget() const
{
    return !isOverlapState(SubjectOverlapState::Summoning | SubjectOverlapState::Untargetable);
}

bool BattleAvatar::canSummon()
{
    return getNowHp() > 0 && getNowEnergy() >= BattleSetting::getInstance()->getData().energyMax;
}

// A vanguard weapon approaches from either row, a healing one only from the vanguard, and other
// specialties not at all.
bool BattleAvatar::canApproachFirstAction()
{
    const Define define = DefineUtil::getDefine();
    const std::uint8_t specialty = getEquipSpecialty();
    if (specialty == define.DEF_SPECIALTY_VANGUARD)
        return true;
    return specialty == define.DEF_SPECIALTY_HEAL && isVanguard();
}

// The old equipment is detached while m_equipment still points to it. Null is accepted and leaves
// the avatar without equipment.
void BattleAvatar::setEquipment(BattleEquipmentManager* equipment)
{
    if (m_equipment)
        m_equipment->removeFromParent();
    m_equipment = equipment;
    if (m_equipment)
        addChild(m_equipment.get());
}

void BattleAvatar::setGuardian(BattleGuardian* guardian) { m_guardian = guardian; }

// Drops a stored charge and starts counting from zero. Counting is switched on only for a vanguard
// weapon held in the rear and switched off in every other case.
void BattleAvatar::initVanguardCharge()
{
    m_vanguardCharge = false;
    m_vanguardChargeTime = 0.0f;
    const bool counts = isRearguard() && getEquipSpecialty() == DefineUtil::getDefine().DEF_SPECIALTY_VANGUARD;
    setUpdateFlags(static_cast<std::uint16_t>(counts ? getUpdateFlags() | kUpdateCharge : getUpdateFlags() & ~kUpdateCharge));
}

// Time passes only while the avatar is idle; an action halts the count without resetting it.
// Reaching the limit sends one message and stops the counting. m_vanguardCharge itself is set only
// when the AvatarVanguardCharge event arrives.
void BattleAvatar::updateVanguardCharge(float dt)
{
    if (getNowState() != SubjectState::None)
        return;
    m_vanguardChargeTime += dt;
    if (m_vanguardChargeTime < BattleSetting::getInstance()->getData().vanguardChargeTime)
        return;
    char id[16];
    std::snprintf(id, sizeof id, "%d", static_cast<int>(m_avatarId));
    BattleRootEmitter::getInstance()->emitListener(
        BattleEventName::ConnectVanguardCharge, VariantMap { { "subject_id", std::string(id) } }, 0xFFFF, 0);
    setUpdateFlags(static_cast<std::uint16_t>(getUpdateFlags() & ~kUpdateCharge));
}

std::uint8_t BattleAvatar::getWeaponKind()
{
    BattleEquipment* weapon = m_equipment ? m_equipment->getMainWeapon() : nullptr;
    return weapon != nullptr ? weapon->getKind() : 0;
}

std::uint8_t BattleAvatar::getWeaponAttr()
{
    BattleEquipment* weapon = m_equipment ? m_equipment->getMainWeapon() : nullptr;
    return weapon != nullptr ? weapon->getAttrId() : 0;
}

std::uint8_t BattleAvatar::getEquipSpecialty()
{
    BattleEquipment* weapon = m_equipment ? m_equipment->getMainWeapon() : nullptr;
    return weapon != nullptr ? weapon->getSpecialty() : 0;
}

std::uint32_t BattleAvatar::getWeaponImgId()
{
    BattleEquipment* weapon = m_equipment ? m_equipment->getMainWeapon() : nullptr;
    return weapon != nullptr ? weapon->getImgId() : 0;
}

std::uint8_t BattleAvatar::getAccessoryAttr()
{
    BattleEquipment* accessory = m_equipment ? m_equipment->getMainAccessory() : nullptr;
    return accessory != nullptr ? accessory->getAttrId() : 0;
}

std::uint8_t BattleAvatar::getGuardianAttr() { return m_guardian ? m_guardian->getAttrId() : 0; }

std::uint8_t BattleAvatar::getDefenceAttr()
{
    BattleEquipment* clothes = m_equipment ? m_equipment->getMainClothes() : nullptr;
    return clothes != nullptr ? clothes->getAttrId() : 0;
}

// Without equipment the answer is GuardOnly, which canUsualAction refuses and
// calculateReceiveDamage counts as guarding.
SubjectAction BattleAvatar::getUsualAction()
{
    return m_equipment ? m_equipment->getAction(getGuard()) : SubjectAction::GuardOnly;
}

// The guild factor is truncated before the guardian factor is applied, and the order shows in the
// result: 5 with two factors of 1.5 gives 7 and then 10, where a single product would give 11.
std::uint32_t BattleAvatar::getAllAtk()
{
    const std::uint32_t equipment = m_equipment ? m_equipment->getAllAtk(getAvatarSpecialty()) : 0;
    BattleOccurredEffectManager* effects = getOccurredEffect();
    const std::uint32_t guild
        = battleamount::truncate(static_cast<float>(equipment) * effects->getGuildEquipmentAtk(this, this, 0, 0));
    return battleamount::truncate(static_cast<float>(guild) * effects->getGuardianAtk(this, this, 0, 0));
}

std::uint32_t BattleAvatar::getAllDef()
{
    const std::uint32_t equipment = m_equipment ? m_equipment->getAllDef() : 0;
    return battleamount::truncate(
        static_cast<float>(equipment) * getOccurredEffect()->getGuardianDef(this, this, 0, 0));
}

std::uint16_t BattleAvatar::getCriticalRate() { return m_equipment ? m_equipment->getCriticalRate() : 0; }

// Prefers an injured ally. An id of 0 means nobody is injured, and only then is a second draw made
// among the others, so the number of draws depends on the allies' HP.
std::uint32_t BattleAvatar::getTargetAllyUsualHeal(BattleSubjectManager* manager)
{
    if (manager == nullptr)
        return 0;
    const std::uint32_t injured = manager->getRandSubjectIdInjury(getRandomizer());
    return injured != 0 ? injured : manager->getRandSubjectId(getRandomizer());
}

// Gives 0 without a manager. The skill targets on both sides and the usual attack's target are
// drawn here too; only the usual heal chooses differently.
std::uint32_t BattleAvatar::getTargetAllyFirstSkill(BattleSubjectManager* manager)
{
    return manager != nullptr ? manager->getRandSubjectId(getRandomizer()) : 0;
}

std::uint32_t BattleAvatar::getTargetAllySecondSkill(BattleSubjectManager* manager)
{
    return getTargetAllyFirstSkill(manager);
}

std::uint32_t BattleAvatar::getTargetEnemyUsualAttack(BattleSubjectManager* manager)
{
    return getTargetAllyFirstSkill(manager);
}

std::uint32_t BattleAvatar::getTargetEnemyFirstSkill(BattleSubjectManager* manager)
{
    return getTargetAllyFirstSkill(manager);
}

std::uint32_t BattleAvatar::getTargetEnemySecondSkill(BattleSubjectManager* manager)
{
    return getTargetAllyFirstSkill(manager);
}

// Returns nullptr only when the pool has no manager to give. Without an enemy side or a target the
// manager comes back empty but still names its action. With retarget false the target chosen
// earlier is used.
BattleAffectManager* BattleAvatar::getUsualAttackAffect(BattleSubjectManager*, BattleSubjectManager* enemy,
    bool retarget)
{
    BattleAffectManager* manager = BattleAffectManager::create();
    if (manager == nullptr)
        return nullptr;
    manager->setAffectAction(SubjectAction::UsualAttack);
    if (enemy == nullptr)
        return manager;
    if (retarget)
        setTargetEnemy(getTargetEnemyUsualAttack(enemy));
    BattleSubject* target = enemy->getSubject(getTargetEnemy());
    if (target == nullptr)
        return manager;

    // The bow changes only how the hit is staged, not its amount.
    const bool bow = getWeaponKind() == DefineUtil::getDefine().DEF_WEAPON_KIND_BOW;
    BattleAffect* affect = addAffect(manager, 0, SubjectEffect::Damage, SubjectTarget::Enemy, target->getSubjectId(),
        bow ? SubjectStagingEffect::ArrowHit : SubjectStagingEffect::NormalHit, getAttackAttr());
    if (affect != nullptr)
        resolveUsualHit(affect, target, SubjectAction::UsualAttack);
    return manager;
}

// Differs from the usual attack in its side and its target rule. The focus is left alone because a
// fresh affect already points at HP.
BattleAffectManager* BattleAvatar::getUsualHealAffect(BattleSubjectManager* ally, BattleSubjectManager*,
    bool retarget)
{
    BattleAffectManager* manager = BattleAffectManager::create();
    if (manager == nullptr)
        return nullptr;
    manager->setAffectAction(SubjectAction::UsualHeal);
    if (ally == nullptr)
        return manager;
    if (retarget)
        setTargetAlly(getTargetAllyUsualHeal(ally));
    BattleSubject* target = ally->getSubject(getTargetAlly());
    if (target == nullptr)
        return manager;

    BattleAffect* affect = addAffect(manager, 0, SubjectEffect::Heal, SubjectTarget::Ally, target->getSubjectId(),
        SubjectStagingEffect::Recover, getAttackAttr());
    if (affect != nullptr)
        resolveUsualHit(affect, target, SubjectAction::UsualHeal);
    return manager;
}

void BattleAvatar::resolveUsualHit(BattleAffect* affect, BattleSubject* target, SubjectAction action)
{
    // A missed hit keeps the amount 0 and makes no further draw.
    std::uint8_t flags = 0;
    if (checkMiss()) {
        flags |= kFlagMiss;
    } else {
        // The critical draw follows the miss draw and precedes the formula, which needs the result
        // in the flags. Reordering the draws would change what each one receives from the
        // randomizer.
        if (checkCritical())
            flags |= kFlagCritical;
        const auto attr = static_cast<std::int8_t>(getAttackAttr());
        affect->setParam(action == SubjectAction::UsualHeal
                ? calculateGivenHeal(target, action, flags, attr)
                : calculateGivenDamage(target, action, flags, attr, 0, false, true));
    }
    // Read only after the calculation, because the formulas and the target can add bits to the
    // flags.
    affect->setCorrectionFlg(flags | kFlagAvatar);
}

BattleAffectManager* BattleAvatar::getFirstSkillAffect(BattleSubjectManager* ally, BattleSubjectManager* enemy,
    bool retarget)
{
    return getSkillAffect(true, ally, enemy, retarget);
}

BattleAffectManager* BattleAvatar::getSecondSkillAffect(BattleSubjectManager* ally, BattleSubjectManager* enemy,
    bool retarget)
{
    return getSkillAffect(false, ally, enemy, retarget);
}

// The first skill is the main weapon's and the second the main clothes'. Without one the result is
// nullptr, not an empty manager, so callers must expect both. The targets are stored before the
// skill is asked, since it is handed this avatar.
BattleAffectManager* BattleAvatar::getSkillAffect(bool first, BattleSubjectManager* ally,
    BattleSubjectManager* enemy, bool retarget)
{
    BattleEquipment* item = nullptr;
    if (m_equipment)
        item = first ? m_equipment->getMainWeapon() : m_equipment->getMainClothes();
    BattleSkill* skill = item != nullptr ? item->getSkill() : nullptr;
    if (skill == nullptr)
        return nullptr;
    if (retarget) {
        // The ally first, then the enemy: the order of the draws.
        setTargetAlly(first ? getTargetAllyFirstSkill(ally) : getTargetAllySecondSkill(ally));
        setTargetEnemy(first ? getTargetEnemyFirstSkill(enemy) : getTargetEnemySecondSkill(enemy));
    }
    const SubjectAction action = first ? SubjectAction::FirstSkill : SubjectAction::SecondSkill;
    BattleAffectManager* manager = skill->getAffect(this, action, ally, enemy);
    if (manager != nullptr)
        manager->setAffectAction(action);
    return manager;
}

// The guardian's tribe decides the form: six hits on the current target, a hit on each living
// enemy, or HP or SP healing for each living ally. Without a guardian, or with a tribe not listed
// here, the manager comes back with no hits.
BattleAffectManager* BattleAvatar::getSummonAffect(BattleSubjectManager* ally, BattleSubjectManager* enemy, bool)
{
    BattleAffectManager* manager = BattleAffectManager::create();
    if (manager == nullptr)
        return nullptr;
    manager->setAffectAction(SubjectAction::Summon);
    if (!m_guardian)
        return manager;
    FormulaLog log;
    log.header(m_avatarName, "ペルモカモン計算");
    const std::uint8_t tribe = m_guardian->getTribeId();
    log.text(">>--- " + std::to_string(tribe));
    const std::uint8_t attr = m_guardian->getAttrId();
    const Define define = DefineUtil::getDefine();

    if (tribe == define.DEF_GUARDIAN_TRIBE_HUMAN) {
        // No retargeting: the summon falls on the current target, and on
        // nobody when it is gone.
        BattleSubject* target = enemy != nullptr ? enemy->getSubject(getTargetEnemy()) : nullptr;
        if (target == nullptr || target->getNowHp() == 0)
            return manager;
        // Integer division drops the remainder: a total of 1000 gives 166 a hit. With the spread
        // of 15 percent and r from -1 to 1, each hit then lands between 141 and 190.
        const std::uint32_t perHit = m_guardian->calculateSummonAttack(this, target) / kSummonSingleHits;
        const float base = static_cast<float>(perHit);
        for (std::uint8_t hit = 0; hit < kSummonSingleHits; ++hit) {
            // The hit number is also the group number, so the hits are played one after another.
            BattleAffect* affect = addAffect(manager, hit, SubjectEffect::Damage, SubjectTarget::Enemy,
                target->getSubjectId(), SubjectStagingEffect::SummonSingleHit, attr);
            if (affect == nullptr)
                break;
            const float r = getRandomizer()->get_minus1_1();
            affect->setParam(battleamount::truncate(base + base * 0.15f * r));
            affect->setCorrectionFlg(
                hit + 1 < kSummonSingleHits ? kFlagSummon : kFlagSummon | kFlagAvatar);
        }
        return manager;
    }

    enum class Amount { Attack, HpHeal, SpHeal };
    // The starting values describe the attack on all enemies, so that tribe needs no branch to set
    // them; the two healing tribes switch the amount and the side.
    Amount amount = Amount::Attack;
    BattleSubjectManager* side = enemy;
    if (tribe == define.DEF_GUARDIAN_TRIBE_BIRD) {
        amount = Amount::HpHeal;
        side = ally;
    } else if (tribe == define.DEF_GUARDIAN_TRIBE_FLOAT) {
        amount = Amount::SpHeal;
        side = ally;
    } else if (tribe != define.DEF_GUARDIAN_TRIBE_DOG) {
        return manager;
    }
    if (side == nullptr)
        return manager;
    // These hits all go into group 0 and are played as one, unlike the six single hits above.
    // Fallen subjects receive none, so this healing cannot revive.
    for (const auto& [id, subject] : side->getSubjectAll()) {
        if (subject->getNowHp() == 0)
            continue;
        BattleAffect* affect = nullptr;
        if (amount == Amount::Attack) {
            affect = addAffect(manager, 0, SubjectEffect::Damage, SubjectTarget::Enemy, id, SubjectStagingEffect::None, attr);
            if (affect != nullptr)
                affect->setParam(m_guardian->calculateSummonAttack(this, subject.get()));
        } else {
            affect = addAffect(manager, 0, SubjectEffect::Heal, SubjectTarget::Ally, id, SubjectStagingEffect::Recover, attr);
            if (affect != nullptr && amount == Amount::HpHeal) {
                affect->setParam(m_guardian->calculateSummonHpHeal(this, subject.get()));
            } else if (affect != nullptr) {
                // A new affect points at HP, so an SP heal has to change the focus or it would
                // restore the wrong value.
                affect->setFocusKind(SubjectFocus::Sp);
                affect->setParam(m_guardian->calculateSummonSpHeal(this, subject.get()));
            }
        }
        // When no further affect is to be had the loop ends, and the subjects served so far keep
        // their hits.
        if (affect == nullptr)
            break;
        affect->setCorrectionFlg(kFlagSummon | kFlagAvatar);
    }
    return manager;
}

// The common start of damage and healing: attack power with the attacker's own effects. Only the
// ability factor multiplies the running amount. Each skill gain is taken on the plain attack and
// added: 1000 with ability 1.2, attack skill 1.3 and attribute skill 1.1 gives 1200 + 300 + 100 =
// 1600, where multiplying all three would give 1716.
float BattleAvatar::getGivenBase(BattleSubject* target, std::uint8_t condition, FormulaLog& log)
{
    BattleOccurredEffectManager* effects = getOccurredEffect();
    const float base = static_cast<float>(getAllAtk());
    float damage = base;
    log.value("基本", damage);
    damage = damage * effects->getAbilityCorrection(OccEffectKind::AtkUp, OccEffectKind::AtkDown, this, target, 0, condition);
    log.value("アビリティ込み", damage);
    damage = damage
        + (base * effects->getSkillCorrection(OccEffectKind::AtkUp, OccEffectKind::AtkDown, this, target, 0, condition)
            - base);
    damage = damage
        + (base
                * effects->getSkillCorrection(
                    OccEffectKind::AttrDamageUp, OccEffectKind::AttrDamageDown, this, target, 0, condition)
            - base);
    log.value("強化スキル込み", damage);
    damage = damage * effects->getGuildSupportAttrGivenDamage(this, target, 0, condition);
    log.value("ギルド支援込み", damage);
    const float event = effects->getSpecialEventBonusAtk(this, target, 0, 0);
    // A factor of 1 or less is passed over, so an event bonus can raise the amount but not lower
    // it.
    if (event > 1.0f) {
        damage = damage * event;
        log.value("イベント特効補正", damage);
    }
    return damage;
}

// The closing steps shared by damage and healing. After the difficulty corrections of both sides,
// the whole of damageRand is added or taken off by the sign of one draw: 200 with a spread of 3
// becomes 203 or 197. A result of 0 or less is raised to 1.
std::uint32_t BattleAvatar::getGivenFinal(BattleSubject* target, float amount, FormulaLog& log, const char* label)
{
    amount = static_cast<float>(calculateDifficultyGivenDamage(amount));
    amount = static_cast<float>(target->calculateDifficultyReceiveDamage(amount));
    const float spread = BattleSetting::getInstance()->getData().damageRand;
    amount = getRandomizer()->get_minus1_1() >= 0.0f ? amount + spread : amount - spread;
    if (amount <= 0.0f)
        amount = 1.0f;
    log.value(label, amount);
    log.text(" ");
    return battleamount::truncate(std::floor(amount));
}

// Works out one hit in a fixed order, which matters because several steps truncate and the
// target's two methods see the amount as it stands then. flags arrives with the critical bit
// decided and leaves with the rear weapon, charge and guard bits added where they apply. The
// unnamed parameter is not used.
std::uint32_t BattleAvatar::calculateGivenDamage(BattleSubject* target, SubjectAction action, std::uint8_t& flags,
    std::int8_t attr, std::uint8_t enemyType, bool, bool randFlg)
{
    if (target == nullptr)
        return 0;
    // A negative attribute stands for the weapon's: compared as the weapon
    // attribute, but no attribute condition for the occurred effects.
    const std::uint8_t condition = attr < 0 ? 0 : static_cast<std::uint8_t>(attr);
    const std::uint8_t weaponAttr = attr < 0 ? getWeaponAttr() : static_cast<std::uint8_t>(attr);
    const BattleSetting::AllData setting = BattleSetting::getInstance()->getData();
    BattleOccurredEffectManager* effects = getOccurredEffect();

    FormulaLog log;
    log.header(m_avatarName, "ダメージ計算");
    float damage = getGivenBase(target, condition, log);

    // Defence comes off before the factors below, so weakness, charge and critical multiply only
    // what the defence let through.
    damage = static_cast<float>(target->calculateReceiveDamageDefCut(
        battleamount::truncate(damage), this, static_cast<std::int8_t>(weaponAttr)));
    log.value("防御側のダメージカットスキル反映", damage);
    damage = damage * BattleSetting::getInstance()->getAvatarSpecialtyBuf(target->getEnemyKind(), getEquipSpecialty());
    log.value("武器種補正後", damage);

    const std::uint8_t defenceAttr = target->getDefenceAttr();
    // The setting is a share taken off or added: 0.25 turns 400 into 300 when resisted and into
    // 500 when weak.
    const std::uint8_t compatibility = BattleCommon::getAttrCompatibility(weaponAttr, defenceAttr);
    if (compatibility == kCompatibilityResisted) {
        damage = damage * (1.0f - setting.damAtkAttr);
        log.value("属性(耐性)補正後", damage);
    } else if (compatibility == kCompatibilityWeak) {
        damage = damage * (setting.damAtkAttr + 1.0f);
        log.value("属性(弱点)補正後", damage);
    }
    const std::uint8_t targetType = target->getEnemyType();
    // Types know only the weak case here. The usual attack passes 0 as its type.
    if (BattleCommon::getTypeCompatibility(enemyType, targetType) == kCompatibilityWeak) {
        damage = damage * (setting.damAtkType + 1.0f);
        log.value("敵タイプ補正後", damage);
    }

    // Halves a usual attack made with a rearguard weapon while getGuard is false. Skills with the
    // same weapon keep their full amount.
    if (!getGuard() && getEquipSpecialty() == DefineUtil::getDefine().DEF_SPECIALTY_REARGUARD
        && action == SubjectAction::UsualAttack) {
        flags |= kFlagRearWeapon;
        damage = damage * 0.5f;
        log.value("後衛武器補正後", damage);
    }
    if (m_vanguardCharge && (action == SubjectAction::UsualAttack || isSkillAction(action))) {
        damage = damage * (action == SubjectAction::UsualAttack ? setting.damChargeAction : setting.damChargeSkill);
        flags |= kFlagCharge;
        // Clears the charge, so it raises a single calculation: a second hit worked out for the
        // same skill finds it spent.
        initVanguardCharge();
        log.value("近接武器溜め補正後", damage);
    }

    // The target receives the flags by reference and can mark the hit; an avatar that guards sets
    // its bit here.
    damage = static_cast<float>(target->calculateReceiveDamage(
        battleamount::truncate(damage), this, action, flags, static_cast<std::int8_t>(weaponAttr)));
    log.value("防御側のスキル補正後", damage);
    // damAtkRand is the largest deviation as a share: 0.1 on 500 gives 450 to 550.
    if (randFlg) {
        damage = damage + damage * setting.damAtkRand * getRandomizer()->get_minus1_1();
        log.value("ランダム値付与", damage);
    }
    // Comes after the spread, so the deviation grows with it. The ability factor multiplies the
    // setting's factor: 1.2 with 1.5 gives 1.8.
    if ((flags & kFlagCritical) != 0) {
        damage = damage
            * (effects->getAbilityCorrection(
                   OccEffectKind::CriticalDamageUp, OccEffectKind::CriticalDamageDown, this, target, 0, condition)
                * setting.damAtkCritical);
        log.value("クリティカル補正後", damage);
    }
    return getGivenFinal(target, damage, log, "最終ダメージ");
}

// Starts from the same base as damage and takes a tenth of it, so 1600 becomes 160 before the
// target's effects. There is no defence, charge or type step, and the spread is applied without a
// flag to switch it off.
std::uint32_t BattleAvatar::calculateGivenHeal(BattleSubject* target, SubjectAction action, std::uint8_t& flags,
    std::int8_t attr)
{
    if (target == nullptr)
        return 0;
    const std::uint8_t condition = attr < 0 ? 0 : static_cast<std::uint8_t>(attr);
    const std::uint8_t weaponAttr = attr < 0 ? getWeaponAttr() : static_cast<std::uint8_t>(attr);
    const BattleSetting::AllData setting = BattleSetting::getInstance()->getData();

    FormulaLog log;
    log.header(m_avatarName, "回復計算");
    float heal = getGivenBase(target, condition, log);
    heal = heal * 0.1f;
    log.value("回復補正 1/10 に", heal);
    heal = static_cast<float>(target->calculateReceiveHeal(
        battleamount::truncate(heal), this, action, flags, static_cast<std::int8_t>(weaponAttr)));
    const std::uint8_t defenceAttr = target->getDefenceAttr();
    // A favourable attribute raises the heal; a resisted one does not lower it, unlike damage.
    if (BattleCommon::getHealAttrCompatibility(weaponAttr, defenceAttr) == kCompatibilityWeak) {
        heal = heal * (1.0f + setting.damHealAttr);
        log.value("有効属性補正", heal);
    }
    heal = heal + heal * setting.damHealRand * getRandomizer()->get_minus1_1();
    log.value("ランダム値付与", heal);
    if ((flags & kFlagCritical) != 0) {
        heal = heal
            * (getOccurredEffect()->getAbilityCorrection(
                   OccEffectKind::CriticalDamageUp, OccEffectKind::CriticalDamageDown, this, target, 0, condition)
                * setting.damHealCritical);
        log.value("クリティカル補正", heal);
    }
    return getGivenFinal(target, heal, log, "最終回復値");
}

// Takes half of the effective defence off the damage. The ability factor multiplies the defence
// and the skill gain is added from the plain value: 400 with 1.1 and 1.25 gives 440 + 100 = 540, a
// cut of 270, so 1000 damage becomes 730. The attribute is not used.
std::uint32_t BattleAvatar::calculateReceiveDamageDefCut(std::uint32_t damage, BattleSubject* attacker, std::int8_t)
{
    BattleOccurredEffectManager* effects = getOccurredEffect();
    const float defence = static_cast<float>(getAllDef());
    float effective = defence * effects->getAbilityCorrection(OccEffectKind::DefUp, OccEffectKind::DefDown, attacker, this, 0, 0)
        + (defence * effects->getSkillCorrection(OccEffectKind::DefUp, OccEffectKind::DefDown, attacker, this, 0, 0)
            - defence);
    const float event = effects->getSpecialEventBonusDef(attacker, this, 0, 0);
    if (event > 1.0f)
        effective = effective * event;
    const std::uint32_t cut = battleamount::truncate(effective * 0.5f);
    // Compared before subtracting, since the unsigned difference would wrap to a huge amount.
    // Defence at or above the damage leaves 1.
    return damage > cut ? damage - cut : 1;
}

// Applies the receiver's abilities and skill effects as four factors in a row. The two for
// attribute damage are asked with the hit's attribute and the two for general damage with 0. A
// negative attribute also becomes 0, so no attribute condition is passed on.
std::uint32_t BattleAvatar::calculateReceiveDamage(std::uint32_t damage, BattleSubject* attacker, SubjectAction,
    std::uint8_t& flags, std::int8_t attr)
{
    BattleOccurredEffectManager* effects = getOccurredEffect();
    const std::uint8_t condition = attr < 0 ? 0 : static_cast<std::uint8_t>(attr);
    float received = static_cast<float>(damage)
        * effects->getAbilityCorrection(
            OccEffectKind::ReceiveAttrDamageUp, OccEffectKind::ReceiveAttrDamageDown, attacker, this, 0, condition)
        * effects->getAbilityCorrection(
            OccEffectKind::ReceiveDamageUp, OccEffectKind::ReceiveDamageDown, attacker, this, 0, 0)
        * effects->getSkillCorrection(
            OccEffectKind::ReceiveAttrDamageUp, OccEffectKind::ReceiveAttrDamageDown, attacker, this, 0, condition)
        * effects->getSkillCorrection(
            OccEffectKind::ReceiveDamageUp, OccEffectKind::ReceiveDamageDown, attacker, this, 0, 0);
    // Guarding is no separate state: it follows from the usual action that the equipment gives
    // under the present guard. The damGuard factor and the flag go together, so the presentation
    // shows a guard just when the damage was changed by it.
    const SubjectAction usual = getUsualAction();
    if (usual == SubjectAction::GuardOnly || usual == SubjectAction::UsualAttackSecond) {
        received = received * BattleSetting::getInstance()->getData().damGuard;
        flags |= kFlagGuard;
    }
    // May come out as 0; getGivenFinal deals with the lower limit afterwards.
    return battleamount::truncate(std::floor(received));
}
