/*
 * Builds an enemy from its server record and runs its battle decisions. The frame step counts down
 * an action clock; when it runs out the enemy picks a usual action, its skill or a special and
 * only announces it as an event. While the action plays the clock stands still, and the matching
 * end event clears the state and restarts it. The hit builders choose a target and fill a list of
 * hits, whose amounts come from a chain of formulas run partly on the giver and partly on the
 * target. Draws come from the subject's own randomizer in a fixed order.
 */
#include "battle/engine/BattleEnemy.h"

#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleCommon.h"
#include "battle/engine/BattleEnemyAvatar.h"
#include "battle/engine/BattleEnemyEnemy.h"
#include "battle/engine/BattleEnemyGuardian.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleFormulaLog.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleSubjectManager.h"
#include "battle/engine/BattleTimer.h"
#include "battle/data/BattleValueRead.h"

#include "core/Calculation.h"
#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/DefineBattle.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <new>
#include <string>

namespace {

// Converts the record's cool_time, counted in frames, to the seconds that the frame step's dt is
// subtracted from.
constexpr float kFramesPerSecond = 60.0f;
// Of the compatibility codes only these two change an amount here; with any other code the amount
// passes unchanged.
constexpr std::uint8_t kCompatibilityResisted = 1;
constexpr std::uint8_t kCompatibilityWeak = 3;
// Bits of a hit's correction flags. They combine: a single hit that misses carries 0x01 and 0x80,
// so 0x81.
constexpr std::uint8_t kFlagMissed = 0x01;
constexpr std::uint8_t kFlagLastHit = 0x80;

std::string decimal(std::int64_t value) { return std::to_string(value); }

// Maps the record's ai_type to a picker. The rows are built on each call because their keys are
// read from the define data at run time; a type that matches no row gets the random picker.
BattleEnemy::TargetPicker pickerOf(std::uint8_t aiType)
{
    const DefineBattle define = DefineBattleUtil::getDefine();
    const std::pair<std::uint8_t, BattleEnemy::TargetPicker> rows[] = {
        { define.DEF_BATTLE_AI_MHP, &BattleEnemy::getTargetMHP },
        { define.DEF_BATTLE_AI_GAT_MHP, &BattleEnemy::getTargetGAT_MHP },
        { define.DEF_BATTLE_AI_LHP, &BattleEnemy::getTargetLHP },
        { define.DEF_BATTLE_AI_GAT_LHP, &BattleEnemy::getTargetGAT_LHP },
        { define.DEF_BATTLE_AI_IMCOMPLETE, &BattleEnemy::getTargetImcomplete },
    };
    return battleread::firstRow(rows, aiType, &BattleEnemy::getTargetRandom);
}

// The occurred-effect filter of an attribute argument: none below 0.
std::uint8_t filterOf(std::int8_t attribute) { return attribute < 0 ? 0 : static_cast<std::uint8_t>(attribute); }

// Creates a hit and puts it in the list before it is complete. Callers go on setting its parameter
// and flags through the returned pointer, so the list must hold this same object. Null means
// nothing was added.
BattleAffect* addHit(BattleAffectManager* list, SubjectEffect effect, SubjectTarget kind, std::uint32_t targetId)
{
    BattleAffect* hit = BattleAffect::create();
    if (hit == nullptr)
        return nullptr;
    hit->setEffectKind(effect);
    hit->setTargetKind(kind);
    hit->setTargetId(targetId);
    list->setData(hit);
    return hit;
}

} // namespace

template <typename Kind>
Kind* BattleEnemy::createKind(std::uint32_t id, const VariantMap& record, BattleQuest* quest, BattleRoom* room)
{
    auto* enemy = new (std::nothrow) Kind();
    if (enemy == nullptr)
        return nullptr;
    return engine::autoreleaseIfInitialised(enemy, enemy->init(id, record, quest, room));
}

// The anim_type chooses the concrete class. A value that is neither avatar nor guardian yields a
// BattleEnemyEnemy, so an unknown type still gives an enemy and not null.
BattleEnemy* BattleEnemy::create(std::uint32_t id, const VariantMap& record, BattleQuest* quest, BattleRoom* room)
{
    const DefineBattle define = DefineBattleUtil::getDefine();
    const std::uint8_t animType = battleread::u8(record, "anim_type");
    if (animType == define.DEF_BATTLE_ENEMY_ANIM_TYPE_AVATAR)
        return createKind<BattleEnemyAvatar>(id, record, quest, room);
    if (animType == define.DEF_BATTLE_ENEMY_ANIM_TYPE_GUARDIAN)
        return createKind<BattleEnemyGuardian>(id, record, quest, room);
    return createKind<BattleEnemyEnemy>(id, record, quest, room);
}

bool BattleEnemy::init(std::uint32_t id, const VariantMap& record, BattleQuest* quest, BattleRoom* room)
{
    // The id first: the status and the listeners are made for it.
    m_theId = id;
    if (!BattleSubject::init(quest, room) || !EnemyBase::init(record))
        return false;
    // Kept in frames; initActionCooltime converts it each time the clock is drawn.
    m_cooltime = ServerResponse::getIVal(record, "cool_time", 0);
    m_dropRare = battleread::u8(record, "drop");
    // Zero makes the first startActionUpdate draw a cool time, even when it is called without
    // reset.
    m_actionCooldown = 0.0f;
    m_isTutorial = false;
    // The status must hold the record before the next line, which takes the displayed HP from it.
    getStatus()->setData(record);
    setViewHp(getStatus()->getNowHp());
    const VariantMap skill = ServerResponse::getMap(record, "skill_data");
    // An enemy without skill_data has a null skill. canFirstSkill is then false and
    // getFirstSkillAffect returns null, so the rest of the class tests m_skill before using it.
    m_skill = skill.empty() ? nullptr : BattleSkill::create(skill);
    m_ailment = BattleAilment::create(ServerResponse::getMap(record, "ailment_data"));
    m_backAttackRate = battleread::u16(record, "back_attack");
    m_ailmentRate = battleread::u16(record, "ailment_prob");
    m_skillRate = static_cast<std::int16_t>(ServerResponse::getIVal(record, "skill_prob", 0));
    m_targetPicker = pickerOf(battleread::u8(record, "ai_type"));
    initListenerEvent();
    return true;
}

void BattleEnemy::initListenerEvent()
{
    BattleSubject::initListenerEvent();
    // Listens on the enemy filter under its own id, so m_theId has to be set by now. The callbacks
    // capture this; adding the listener as a child ties it to the enemy that they use.
    MyListener* listener
        = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(BattleRootEmitter::kFilterEnemy, m_theId));
    if (listener == nullptr)
        return;
    addChild(listener);
    namespace name = BattleEventName;
    listener->setCallBack(name::SubjectActionStart, [this]() { stopBurstWaitUpdate(); });
    listener->setCallBack(name::SubjectFirstSkillStart, [this]() { stopBurstWaitUpdate(); });
    listener->setCallBack(name::SubjectActionEnd, [this]() { callbackActionEnd(); });
    listener->setCallBack(name::SubjectSkillEnd, [this]() { callbackActionEnd(); });
    // While the burst charges, the action clock is stopped so that no other action is decided in
    // the meantime.
    listener->setCallBack(name::EnemyBurstWaitStart, [this]() {
        startBurstWaitUpdate();
        stopActionUpdate();
    });
    listener->setCallBack(name::EnemyBurstStart, [this]() {
        stopBurstWaitUpdate();
        stopActionUpdate();
    });
    listener->setCallBack(name::EnemyBurstEnd, [this]() { endSpecial(OtherAffect::Burst); });
    listener->setCallBack(name::EnemyStampEnd, [this]() { endSpecial(OtherAffect::Stamp); });
    listener->setCallBack(name::EnemyPulseEnd, [this]() { endSpecial(OtherAffect::Pulse); });
}

void BattleEnemy::callbackActionEnd()
{
    // The ready affect is looked up by the current action, so it has to be removed before that
    // action is reset to None.
    removeReadyActionAffect(getCurrentAction());
    setCurrentAction(SubjectAction::None);
    setNowState(SubjectState::None, false);
    // Without reset, the cool time drawn in updateAction at the moment of the decision is kept,
    // and its countdown begins now that the action is over.
    startActionUpdate(false);
    resumeBurstWaitUpdate();
}

void BattleEnemy::endSpecial(OtherAffect key)
{
    // The special is over: left as the current action, the next one of its
    // kind would be taken for it and never start.
    setCurrentAction(SubjectAction::None);
    setNowState(SubjectState::None, false);
    removeReadyOtherAffect(key);
    // Each special has its own cool-down, started at its end. A key other than Burst or Stamp is
    // treated as Pulse.
    if (key == OtherAffect::Burst)
        startBurstCoolUpdate();
    else if (key == OtherAffect::Stamp)
        startStampCoolUpdate();
    else
        startPulseCoolUpdate();
    startActionUpdate(false);
}

void BattleEnemy::callbackSyncPeriodic(MyEmitter*, const VariantMap&)
{
    // The counter form every subject reads in setSnapshot, not the world's {"hp"}.
    VariantMap snapshot = BattleSubject::getSnapshot();
    snapshot["__0"] = decimal(m_theId);
    BattleRootEmitter::getInstance()->emitListener(
        BattleEventName::ConnectSyncPeriodicEnemy, snapshot, BattleRootEmitter::kFilterConnect, 0);
}

// The short form that overwriteSnapshot reads back: the current HP only. The periodic sync
// deliberately calls the base class's version instead.
VariantMap BattleEnemy::getSnapshot() { return VariantMap { { "hp", static_cast<std::int32_t>(getNowHp()) } }; }

void BattleEnemy::overwriteSnapshot(const VariantMap& snapshot)
{
    // A snapshot without "hp" leaves the status as it is, so a missing entry is not mistaken for
    // zero HP.
    if (snapshot.count("hp") != 0)
        getStatus()->changeHp(battleread::u32(snapshot, "hp"));
}

// ---- Answers ----

std::uint32_t BattleEnemy::getAllAtk() { return getStatus()->getBaseAtk(); }

// Attack and defence are answered raw. Ability and skill corrections are applied inside the
// formulas, so adding them here would count them twice.
std::uint32_t BattleEnemy::getAllDef() { return getStatus()->getBaseDef(); }

bool BattleEnemy::canUsualAction()
{
    // Compares states by their number: those below UsualAction leave the enemy free to act. The
    // order of SubjectState's values therefore matters to this test.
    return getNowHp() != 0 && getNowAilment() != OccEffectKind::Paralysis
        && static_cast<std::uint8_t>(getNowState()) < static_cast<std::uint8_t>(SubjectState::UsualAction);
}

// Since this includes canUsualAction, a true answer also guarantees that the current HP is not
// zero; judgeNextAction divides by it on that ground.
bool BattleEnemy::canFirstSkill() { return m_skill && m_skill->getSkillId() != 0 && canUsualAction(); }

bool BattleEnemy::isSupportSkillFirst() { return m_skill && m_skill->isSupportSkill(); }

bool BattleEnemy::isCenterSkillFirst() { return m_skill && m_skill->isAllAttackSkill(); }

std::string BattleEnemy::getFirstSkillName() { return m_skill ? m_skill->getSkillName() : std::string(); }

// ---- Clock ----

void BattleEnemy::startActionUpdate(bool reset)
{
    // Draws a new cool time on reset or when none is left; otherwise the remaining time goes on
    // from where it stopped.
    if (reset || m_actionCooldown <= 0.0f)
        initActionCooltime();
    BattleSubject::startActionUpdate(reset);
}

float BattleEnemy::initActionCooltime()
{
    // The random part may be negative. With a cool time of 120 and a draw of -30 the clock gets 90
    // frames, 1.5 s. With 20 and -30 the sum is not positive, so the plain 20 frames are used,
    // about 0.33 s.
    std::int32_t frames = m_cooltime + getCooltimeRand();
    if (frames <= 0)
        frames = m_cooltime;
    m_actionCooldown = static_cast<float>(frames) / kFramesPerSecond;
    return m_actionCooldown;
}

void BattleEnemy::updateCommon(float dt) { getOccurredEffect()->update(dt); }

void BattleEnemy::updateMyself(float dt)
{
    // When the end check reports true, none of the clocks below advance in this frame.
    if (updateEndCheck())
        return;
    // Each step may change the flags of the next.
    if ((getUpdateFlags() & kUpdateAction) != 0)
        updateAction(dt);
    if ((getUpdateFlags() & BattleEnemyEnemy::kUpdateBurstWait) != 0)
        updateBurstCharge(dt);
    if ((getUpdateFlags() & BattleEnemyEnemy::kUpdateBurstCool) != 0)
        updateBurstCool(dt);
    if ((getUpdateFlags() & BattleEnemyEnemy::kUpdateStampCool) != 0)
        updateStampCool(dt);
    if ((getUpdateFlags() & BattleEnemyEnemy::kUpdatePulseCool) != 0)
        updatePulseCool(dt);
}

void BattleEnemy::reflectAilment(OccEffectKind kind, float factor)
{
    // Slow scales only the time left on the running clock. With 2 s left and a factor of 1.5 the
    // next decision comes in 3 s; later draws start again from the record's cool time.
    if (kind == OccEffectKind::Slow)
        m_actionCooldown = m_actionCooldown * factor;
    BattleSubject::reflectAilment(kind, factor);
}

// Stops the burst's wait and cool-down before handing the action on, so neither runs during the
// burst; endSpecial starts the cool-down again. A caller that passes no condition gets
// canEnemyBurst as the condition.
void BattleEnemy::passageEnemyBurst(ActionStep start, ActionStep condition)
{
    stopBurstWaitUpdate();
    stopBurstCoolUpdate();
    if (!condition)
        condition = [this] { return canEnemyBurst(); };
    passageSubjectAction(SubjectState::EnemySpecial, SubjectAction::EnemyBurst, std::move(start), std::move(condition));
}

void BattleEnemy::passageEnemyStamp(ActionStep start, ActionStep condition)
{
    stopStampCoolUpdate();
    if (!condition)
        condition = [this] { return canEnemyStamp(); };
    passageSubjectAction(SubjectState::EnemySpecial, SubjectAction::EnemyStamp, std::move(start), std::move(condition));
}

void BattleEnemy::passageEnemyPulse(ActionStep start, ActionStep condition)
{
    stopPulseCoolUpdate();
    if (!condition)
        condition = [this] { return canEnemyPulse(); };
    passageSubjectAction(SubjectState::EnemySpecial, SubjectAction::EnemyPulse, std::move(start), std::move(condition));
}

// ---- Decisions ----

void BattleEnemy::updateAction(float dt)
{
    // The decision falls in the frame in which the clock reaches zero or below. Any overshoot is
    // dropped, because the new cool time replaces the value and is not added to it.
    m_actionCooldown -= dt;
    if (m_actionCooldown > 0.0f)
        return;
    // Drawn before the decision, so the clock is already filled whichever way it goes: after an
    // action it serves as the pause before the next one, and without an action as the time until
    // the next attempt.
    initActionCooltime();
    const SubjectAction decision = judgeNextAction();
    namespace name = BattleEventName;
    switch (decision) {
    case SubjectAction::UsualAttack:
    case SubjectAction::UsualHeal:
    case SubjectAction::UsualAttackSecond:
        // The decision is only announced here. The action's number travels as decimal text, while
        // the skill and the specials have events of their own and need no payload.
        emitListenerAllAlly(name::SubjectAction, VariantMap { { "action", decimal(static_cast<int>(decision)) } });
        break;
    case SubjectAction::FirstSkill:
        emitListenerAllAlly(name::SubjectFirstSkill);
        break;
    case SubjectAction::EnemyBurst:
        emitListenerAllAlly(name::EnemyBurst);
        break;
    case SubjectAction::EnemyStamp:
        emitListenerAllAlly(name::EnemyStamp);
        break;
    case SubjectAction::EnemyPulse:
        emitListenerAllAlly(name::EnemyPulse);
        break;
    default:
        // Nothing now: the clock keeps running, so it decides again later.
        stopBurstWaitUpdate();
        return;
    }
    // From here the clock waits for an end event: callbackActionEnd or endSpecial restarts it.
    stopActionUpdate();
    // The burst's wait starts with its announcement.
    if (decision != SubjectAction::EnemyBurst)
        stopBurstWaitUpdate();
}

std::uint16_t BattleEnemy::judgeSpecialAction()
{
    // Small enemies have no specials, whatever their cool-downs say.
    if (getSizeId() == DefineUtil::getDefine().DEF_ENEMY_SIZE_SMALL)
        return 0;
    const DefineBattle define = DefineBattleUtil::getDefine();
    std::uint32_t mask = 0;
    if (canEnemyBurst())
        mask |= 1u << define.DEF_BATTLE_ENEMY_SP_ATTACK_BURST;
    if (canEnemyStamp())
        mask |= 1u << define.DEF_BATTLE_ENEMY_SP_ATTACK_STAMP;
    if (canEnemyPulse())
        mask |= 1u << define.DEF_BATTLE_ENEMY_SP_ATTACK_PULSE;
    // One bit for each special that is possible now, at the position given by the define data. The
    // result keeps 16 bits, which is why judgeNextAction tests that a position is below 16 before
    // shifting.
    return static_cast<std::uint16_t>(mask);
}

SubjectAction BattleEnemy::judgeNextAction()
{
    // A tutorial enemy chooses its skill without regard to HP, ailment, state or rates.
    if (m_isTutorial)
        return SubjectAction::FirstSkill;
    // An enemy that cannot act has None here. A special may still be chosen below, but the skill
    // cannot, as canFirstSkill repeats the same test.
    const SubjectAction usual = canUsualAction() ? getUsualAction() : SubjectAction::None;
    const std::uint16_t mask = judgeSpecialAction();
    if (mask != 0) {
        const DefineBattle define = DefineBattleUtil::getDefine();
        const BattleSetting::AllData setting = BattleSetting::getInstance()->getData();
        const struct {
            std::uint8_t bit;
            std::uint16_t rate;
            SubjectAction action;
        } specials[] = { { define.DEF_BATTLE_ENEMY_SP_ATTACK_BURST, setting.enemyBurst[1], SubjectAction::EnemyBurst },
            { define.DEF_BATTLE_ENEMY_SP_ATTACK_STAMP, setting.enemyStamp[1], SubjectAction::EnemyStamp },
            { define.DEF_BATTLE_ENEMY_SP_ATTACK_PULSE, setting.enemyPulse[1], SubjectAction::EnemyPulse } };
        // Tried in the order burst, stamp, pulse, each with its own draw per thousand, and the
        // first success wins. With rates of 300 and 500 and both possible, the burst comes up in
        // 30 % of the decisions and the stamp in 35 %, half of the remaining 70 %.
        for (const auto& special : specials)
            if (special.bit < 16 && (mask & (1u << special.bit)) != 0 && Calculation::checkRatePerThousand(special.rate))
                return special.action;
    }
    // Compares the action's number: a usual action of 3 or higher is taken at once and leaves the
    // skill no chance, so renumbering SubjectAction would change this choice.
    if (static_cast<std::uint8_t>(usual) >= 3)
        return usual;
    if (!canFirstSkill())
        return usual;
    auto rate = static_cast<std::uint16_t>(m_skillRate);
    const std::uint32_t nowHp = getNowHp();
    const std::uint32_t maxHp = getMaxHp();
    // The integer division exceeds 1 once HP is at half or less: 1000 / 501 is 1, 1000 / 500 is 2.
    // A rate of 0 is not raised, so such an enemy does not start using its skill at low HP.
    if (rate != 0 && maxHp / nowHp > 1) {
        // Adds 50 divided by the HP ratio. With a rate of 100 and 250 of 1000 HP left, 50 / 0.25
        // gives 200 more, so the skill is drawn at 300 per thousand.
        const float boosted = static_cast<float>(m_skillRate)
            + 50.0f / (static_cast<float>(nowHp) / static_cast<float>(maxHp));
        rate = static_cast<std::uint16_t>(battleamount::truncate(boosted));
    }
    return Calculation::checkRatePerThousand(rate) ? SubjectAction::FirstSkill : usual;
}

// ---- Pickers ----

BattleSubject* BattleEnemy::getTargetMHP(BattleSubject*, const Candidates& candidates)
{
    BattleSubject* chosen = nullptr;
    // Starting at 0 with a strict comparison, a candidate with no HP is not chosen and a tie keeps
    // the earlier one. The result is null when nobody has HP, and the caller then falls back to a
    // random target.
    float best = 0.0f;
    for (const auto& [id, subject] : candidates)
        if (subject->getNowHpRatio() > best) {
            best = subject->getNowHpRatio();
            chosen = subject;
        }
    return chosen;
}

BattleSubject* BattleEnemy::getTargetLHP(BattleSubject*, const Candidates& candidates)
{
    BattleSubject* chosen = nullptr;
    // Above a full ratio of 100, so even candidates at full HP can be chosen. As with the highest
    // HP, a tie keeps the earlier one.
    float best = 101.0f;
    for (const auto& [id, subject] : candidates)
        if (subject->getNowHpRatio() < best) {
            best = subject->getNowHpRatio();
            chosen = subject;
        }
    return chosen;
}

BattleSubject* BattleEnemy::getTargetRandom(BattleSubject* chooser, const Candidates& candidates)
{
    if (candidates.empty() || chooser == nullptr)
        return nullptr;
    // getIndex keeps the generator's rare hi + 1 inside the map.
    auto it = candidates.begin();
    std::advance(it, chooser->getRandomizer()->getIndex(static_cast<int>(candidates.size())));
    return it->second;
}

// Narrows the candidates to those weak against the chooser's attack attribute. When there are
// none, others holds the whole set, so the result is empty only for empty input.
BattleEnemy::Candidates BattleEnemy::getGATTargets(BattleSubject* chooser, const Candidates& candidates)
{
    Candidates weak;
    Candidates others;
    for (const auto& [id, subject] : candidates) {
        const std::uint8_t compatibility
            = BattleCommon::getAttrCompatibility(chooser->getAttackAttr(), subject->getDefenceAttr());
        (compatibility == kCompatibilityWeak ? weak : others)[id] = subject;
    }
    return weak.empty() ? others : weak;
}

BattleSubject* BattleEnemy::getTargetGAT_MHP(BattleSubject* chooser, const Candidates& candidates)
{
    return getTargetMHP(chooser, getGATTargets(chooser, candidates));
}

BattleSubject* BattleEnemy::getTargetGAT_LHP(BattleSubject* chooser, const Candidates& candidates)
{
    return getTargetLHP(chooser, getGATTargets(chooser, candidates));
}

BattleSubject* BattleEnemy::getTargetImcomplete(BattleSubject* chooser, const Candidates& candidates)
{
    constexpr TargetPicker pickers[] = { &getTargetMHP, &getTargetGAT_MHP, &getTargetLHP, &getTargetGAT_LHP };
    const int draw = chooser->getRandomizer()->get();
    // Maps the draw to 1 to 1000 and then to a picker: 1 to 249 give index 0, 250 to 499 give 1,
    // 500 to 749 give 2, 750 to 999 give 3, and 1000 gives 4, which the last modulo brings back to
    // 0. Each picker thus gets 250 of the 1000 values.
    const auto index = static_cast<std::uint16_t>(draw % 1000 + 1) / 250 % 4;
    return pickers[index](chooser, candidates);
}

// ---- Target choosers ----

std::uint32_t BattleEnemy::getTargetEnemyUsualAttack(BattleSubjectManager* enemyManager)
{
    if (enemyManager == nullptr)
        return 0;
    // Drawn in every case, so the sequence does not depend on the side.
    const bool back = checkRateThousand(m_backAttackRate);
    Candidates candidates;
    if (back)
        candidates = enemyManager->getSubjectRearguard();
    // Used when the back attack was not drawn, and also when it was but the rearguard is empty.
    if (candidates.empty())
        candidates = enemyManager->getSubjectVanguard();
    if (!candidates.empty() && m_targetPicker != nullptr)
        if (BattleSubject* chosen = m_targetPicker(this, candidates))
            return chosen->getSubjectId();
    // Reached when both rows are empty or the picker found nobody, for example when the candidates
    // have no HP left.
    return enemyManager->getRandSubjectId(getRandomizer());
}

std::uint32_t BattleEnemy::getTargetAllyUsualHeal(BattleSubjectManager* allyManager)
{
    if (allyManager == nullptr)
        return 0;
    const BattleSetting::AllData setting = BattleSetting::getInstance()->getData();
    const auto elapsed = static_cast<std::int64_t>(BattleTimer::getElapsedTime()) * 60;
    const std::uint16_t decay = setting.enemyHealMinDecayTime;
    std::uint16_t rate = setting.enemyHealMinProb;
    // A decay time of 0 is the floor at once, not a division by zero.
    if (decay != 0 && elapsed <= decay) {
        const float fall = static_cast<float>(1000 - static_cast<int>(setting.enemyHealMinProb))
            * (static_cast<float>(elapsed) / static_cast<float>(decay));
        rate = static_cast<std::uint16_t>(battleamount::truncate(1000.0f - fall));
    }
    if (checkRateThousand(rate)) {
        // Weakest means the lowest HP as a number, not as a share of the maximum. Subjects at zero
        // HP are passed over; if that leaves nobody, the random choice below decides.
        BattleSubject* weakest = nullptr;
        for (const auto& [id, subject] : allyManager->getSubjectAll())
            if (subject->getNowHp() != 0 && (weakest == nullptr || subject->getNowHp() < weakest->getNowHp()))
                weakest = subject.get();
        if (weakest != nullptr)
            return weakest->getSubjectId();
    }
    return allyManager->getRandSubjectId(getRandomizer());
}

std::uint32_t BattleEnemy::getTargetAllyFirstSkill(BattleSubjectManager* allyManager)
{
    return allyManager != nullptr ? allyManager->getRandSubjectId(getRandomizer()) : 0;
}

// The skill aims like a usual attack and makes the same back-attack draw.
std::uint32_t BattleEnemy::getTargetEnemyFirstSkill(BattleSubjectManager* enemyManager)
{
    return getTargetEnemyUsualAttack(enemyManager);
}

// ---- Hit builders ----

BattleAffectManager* BattleEnemy::getUsualAttackAffect(BattleSubjectManager*, BattleSubjectManager* enemies,
    bool retarget)
{
    // Null means only that the list could not be created. Without a target the list comes back
    // empty, so callers have to handle both.
    BattleAffectManager* list = BattleAffectManager::create();
    if (list == nullptr)
        return nullptr;
    list->setAffectAction(SubjectAction::UsualAttack);
    if (enemies == nullptr)
        return list;
    // Without retarget the target remembered from an earlier choice is used again; if its id no
    // longer finds a subject, the list stays empty.
    if (retarget)
        setTargetEnemy(getTargetEnemyUsualAttack(enemies));
    BattleSubject* target = enemies->getSubject(getTargetEnemy());
    if (target == nullptr)
        return list;
    // The managers are named from this enemy's view but the target kinds from the players' side: a
    // hit on its opponents is marked Ally, and the heal of its own side is marked Enemy.
    BattleAffect* hit = addHit(list, SubjectEffect::Damage, SubjectTarget::Ally, target->getSubjectId());
    if (hit == nullptr)
        return list;
    hit->setStagingEffect(SubjectStagingEffect::NormalHit);
    hit->setAttrId(getAttackAttr());
    std::uint8_t flags = 0;
    if (checkMiss())
        flags |= kFlagMissed;
    else
        hit->setParam(calculateGivenDamage(target, SubjectAction::UsualAttack, flags,
            static_cast<std::int8_t>(getAttackAttr()), 0, false, true));
    // Set after the calculation because that receives flags by reference and the target may add
    // bits. A miss is still a hit in the list, only without a parameter.
    hit->setCorrectionFlg(static_cast<std::uint8_t>(flags | kFlagLastHit));
    // Drawn in every case, so the sequence does not depend on the miss.
    if (checkRateThousand(m_ailmentRate) && m_ailment) {
        // The ailment travels as a second hit on the same target, told apart by its focus. It is
        // added even when the attack itself missed.
        BattleAffect* ailment = addHit(list, SubjectEffect::Damage, SubjectTarget::Ally, target->getSubjectId());
        if (ailment != nullptr)
            ailment->setFocusKind(SubjectFocus::OccurredEffect);
    }
    return list;
}

BattleAffectManager* BattleEnemy::getUsualHealAffect(BattleSubjectManager* allies, BattleSubjectManager*,
    bool retarget)
{
    BattleAffectManager* list = BattleAffectManager::create();
    if (list == nullptr)
        return nullptr;
    list->setAffectAction(SubjectAction::UsualHeal);
    if (allies == nullptr)
        return list;
    if (retarget)
        setTargetAlly(getTargetAllyUsualHeal(allies));
    BattleSubject* target = allies->getSubject(getTargetAlly());
    if (target == nullptr)
        return list;
    // Marked Enemy because the healed subject is on this enemy's own side.
    BattleAffect* hit = addHit(list, SubjectEffect::Heal, SubjectTarget::Enemy, target->getSubjectId());
    if (hit == nullptr)
        return list;
    hit->setStagingEffect(SubjectStagingEffect::Recover);
    hit->setAttrId(getAttackAttr());
    std::uint8_t flags = 0;
    if (checkMiss())
        flags |= kFlagMissed;
    else
        hit->setParam(calculateGivenHeal(target, SubjectAction::UsualHeal, flags, static_cast<std::int8_t>(getAttackAttr())));
    hit->setCorrectionFlg(static_cast<std::uint8_t>(flags | kFlagLastHit));
    return list;
}

BattleAffectManager* BattleEnemy::getFirstSkillAffect(BattleSubjectManager* allies, BattleSubjectManager* enemies,
    bool retarget)
{
    if (!m_skill)
        return nullptr;
    // Both sides get a target, since the skill decides for itself which of them it affects;
    // getAffect receives both managers.
    if (retarget) {
        setTargetAlly(getTargetAllyFirstSkill(allies));
        setTargetEnemy(getTargetEnemyFirstSkill(enemies));
    }
    return m_skill->getAffect(this, SubjectAction::FirstSkill, allies, enemies);
}

// ---- Formulas ----

namespace {

// Steps 2 to 5 of a hit: the attack with the giver's ability and skill corrections.
float givenBase(BattleSubject* giver, BattleSubject* target, std::uint8_t filter, const BattleFormulaLog& log)
{
    // Skill corrections add their share of the raw attack and are not multiplied with the ability.
    // With an attack of 1000, ability 1.5, attack skill 1.25 and attribute skill 1.5, the result
    // is 1500 + 250 + 500 = 2250. A correction of 1 adds nothing.
    BattleOccurredEffectManager* effects = giver->getOccurredEffect();
    const auto atk = static_cast<float>(giver->getAllAtk());
    float v = atk;
    log.value("基本", v);
    v = v * effects->getAbilityCorrection(OccEffectKind::AtkUp, OccEffectKind::AtkDown, giver, target, 0, filter);
    log.value("アビリティ込み", v);
    v = v + (atk * effects->getSkillCorrection(OccEffectKind::AtkUp, OccEffectKind::AtkDown, giver, target, 0, filter) - atk);
    v = v
        + (atk * effects->getSkillCorrection(OccEffectKind::AttrDamageUp, OccEffectKind::AttrDamageDown, giver, target, 0, filter)
            - atk);
    log.value("強化スキル込み", v);
    return v;
}

// Steps 10 to 13: the difficulties, the flat spread by the sign of one draw,
// at least 1, rounded down.
std::uint32_t givenFinal(BattleSubject* giver, BattleSubject* target, float v, const BattleFormulaLog& log,
    const char* label)
{
    // Heals pass through here as well, so the difficulty factors of giver and target scale them
    // like damage. Both calls return whole numbers, so fractions are lost at each of the two
    // steps.
    v = static_cast<float>(giver->calculateDifficultyGivenDamage(v));
    log.value("難易度攻撃補正後", v);
    v = static_cast<float>(target->calculateDifficultyReceiveDamage(v));
    log.value("難易度防御補正後", v);
    const float flat = BattleSetting::getInstance()->getData().damageRand;
    // Only the sign of the draw counts: with a flat value of 5, an amount of 100 becomes 105 or
    // 95, nothing between. An amount of 3 that loses 5 would be negative and is raised to 1.
    v = giver->getRandomizer()->get_minus1_1() >= 0.0f ? v + flat : v - flat;
    if (v <= 0.0f)
        v = 1.0f;
    log.value(label, v);
    log.text(" ");
    return battleamount::truncate(std::floor(v));
}

std::string enemyHeader(std::uint32_t id, const char* title)
{
    // snprintf ends the text within the buffer, and the two titles used here stay well below its
    // size.
    char line[96];
    std::snprintf(line, sizeof line, "<<~~~ 上から%d番目の敵 %s ~~~>>", static_cast<int>(id), title);
    return line;
}

} // namespace

std::uint32_t BattleEnemy::calculateGivenDamage(BattleSubject* target, SubjectAction action, std::uint8_t& flags,
    std::int8_t attribute, std::uint8_t, bool, bool randomSpread)
{
    if (target == nullptr)
        return 0;
    // A negative attribute has two readings: the effects are looked up without an attribute
    // filter, while the compatibility uses the weapon's attribute.
    const std::uint8_t filter = filterOf(attribute);
    const auto attack = static_cast<std::int8_t>(attribute < 0 ? getWeaponAttr() : static_cast<std::uint8_t>(attribute));
    const BattleSetting::AllData setting = BattleSetting::getInstance()->getData();
    const BattleFormulaLog log;
    log.text(enemyHeader(m_theId, "ダメージ計算"));
    float v = givenBase(this, target, filter, log);
    // Defence is subtracted before the attribute factor, so weakness and resistance scale what is
    // left after the cut. Swapping the two steps would change the damage.
    v = static_cast<float>(target->calculateReceiveDamageDefCut(battleamount::truncate(v), this, attack));
    log.value("防御側の防御値反映", v);
    const std::uint8_t compatibility
        = BattleCommon::getAttrCompatibility(static_cast<std::uint8_t>(attack), target->getDefenceAttr());
    if (compatibility == kCompatibilityResisted) {
        // With a setting of 0.5, 100 becomes 50 against a resisting target and 150 against a weak
        // one.
        v = v * (1.0f - setting.enemyDamAtkAttr);
        log.value("属性(耐性)補正後", v);
    } else if (compatibility == kCompatibilityWeak) {
        v = v * (1.0f + setting.enemyDamAtkAttr);
        log.value("属性(弱点)補正後", v);
    }
    v = static_cast<float>(target->calculateReceiveDamage(battleamount::truncate(v), this, action, flags, attack));
    log.value("防御側のスキル補正後", v);
    if (randomSpread) {
        // Proportional spread: with a setting of 0.25 and a draw of -0.5, 200 becomes 175. Without
        // randomSpread only this step is skipped; the flat spread in givenFinal still applies.
        v = v + v * setting.enemyDamAtkRand * getRandomizer()->get_minus1_1();
        log.value("ランダム値付与", v);
    }
    return givenFinal(this, target, v, log, "最終ダメージ");
}

std::uint32_t BattleEnemy::calculateGivenHeal(BattleSubject* target, SubjectAction action, std::uint8_t&,
    std::int8_t attribute)
{
    if (target == nullptr)
        return 0;
    const std::uint8_t filter = filterOf(attribute);
    const auto heal = static_cast<std::uint8_t>(attribute < 0 ? getWeaponAttr() : static_cast<std::uint8_t>(attribute));
    const BattleSetting::AllData setting = BattleSetting::getInstance()->getData();
    const BattleFormulaLog log;
    log.text(enemyHeader(m_theId, "回復計算"));
    float v = givenBase(this, target, filter, log);
    // A heal has no defence step, and only the favourable compatibility counts; there is no
    // penalty for the resisting code.
    if (BattleCommon::getHealAttrCompatibility(heal, target->getDefenceAttr()) == kCompatibilityWeak) {
        v = v * (1.0f + setting.enemyDamHealAttr);
        log.value("有効属性補正", v);
    }
    v = v + v * setting.enemyDamHealRand * getRandomizer()->get_minus1_1();
    log.value("ランダム値付与", v);
    // The target may write flags while it corrects the heal. They go into this local value, so the
    // caller's flags stay unchanged. The -1 asks for a correction without an attribute.
    std::uint8_t scratch = 0;
    v = static_cast<float>(target->calculateReceiveHeal(battleamount::truncate(v), this, action, scratch, -1));
    return givenFinal(this, target, v, log, "最終回復値");
}

std::uint32_t BattleEnemy::calculateReceiveDamageDefCut(std::uint32_t damage, BattleSubject* giver, std::int8_t)
{
    BattleOccurredEffectManager* effects = getOccurredEffect();
    const auto def = static_cast<float>(getAllDef());
    const float ability = effects->getAbilityCorrection(OccEffectKind::DefUp, OccEffectKind::DefDown, giver, this, 0, 0);
    const float skill = effects->getSkillCorrection(OccEffectKind::DefUp, OccEffectKind::DefDown, giver, this, 0, 0);
    // Three quarters of the corrected defence are cut. With a defence of 200, ability 1.5 and
    // skill 1.25 that is (300 + 50) * 0.75 = 262.5, so 262.
    const std::uint32_t cut = battleamount::truncate((def * ability + (def * skill - def)) * 0.75f);
    // The comparison comes first because the values are unsigned and a larger cut would wrap
    // around. With a cut of 262, 500 damage leaves 238, and 262 or less leaves 1.
    return damage > cut ? damage - cut : 1;
}

std::uint32_t BattleEnemy::calculateReceiveDamage(std::uint32_t damage, BattleSubject* giver, SubjectAction,
    std::uint8_t&, std::int8_t attribute)
{
    BattleOccurredEffectManager* effects = getOccurredEffect();
    const std::uint8_t filter = filterOf(attribute);
    // All four corrections multiply, unlike the added skill shares in givenBase: 100 with 1.5, 1,
    // 0.5 and 1 becomes 75. Only the two attribute pairs use the filter. The result may be 0 here,
    // as the lower bound of 1 belongs to other steps.
    const float v = static_cast<float>(damage)
        * effects->getAbilityCorrection(
            OccEffectKind::ReceiveAttrDamageUp, OccEffectKind::ReceiveAttrDamageDown, giver, this, 0, filter)
        * effects->getAbilityCorrection(OccEffectKind::ReceiveDamageUp, OccEffectKind::ReceiveDamageDown, giver, this, 0, 0)
        * effects->getSkillCorrection(
            OccEffectKind::ReceiveAttrDamageUp, OccEffectKind::ReceiveAttrDamageDown, giver, this, 0, filter)
        * effects->getSkillCorrection(OccEffectKind::ReceiveDamageUp, OccEffectKind::ReceiveDamageDown, giver, this, 0, 0);
    return battleamount::truncate(std::floor(v));
}

std::uint32_t BattleEnemy::calculateDifficultyGivenDamage(float amount)
{
    // Without a quest the factor of difficulty 0 is used. This side scales what the enemy deals;
    // calculateDifficultyReceiveDamage scales what it takes, with a factor of its own.
    const std::uint8_t difficulty = getQuest() != nullptr ? getQuest()->getDifficulty() : 0;
    return battleamount::truncate(std::floor(amount * BattleSetting::getInstance()->getEnemyDiffAtk(difficulty)));
}

std::uint32_t BattleEnemy::calculateDifficultyReceiveDamage(float amount)
{
    const std::uint8_t difficulty = getQuest() != nullptr ? getQuest()->getDifficulty() : 0;
    return battleamount::truncate(std::floor(amount * BattleSetting::getInstance()->getEnemyDiffDef(difficulty)));
}
