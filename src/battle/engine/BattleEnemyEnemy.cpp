/*
 * Runs the monster's specials in three stages: checks that say whether one may start, countdowns
 * that hold it back, and builders that turn a started one into a list of hits. Checks and
 * countdowns meet in the update flags: starting a timer raises its flag, the check refuses while
 * the flag is up, and stopping the timer clears both. The burst and pulse builders draw from the
 * subject's randomizer, so the number and order of their draws belong to the result and have to
 * stay equal on every client.
 */
#include "battle/engine/BattleEnemyEnemy.h"

#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleFormulaLog.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleSubjectManager.h"
#include "battle/data/BattleValueRead.h"

#include "data/Define.h"
#include "data/DefineBattle.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// The settings give times in frames while the updates count seconds: 90 frames become 90 / 60 =
// 1.5 seconds.
constexpr float kFramesPerSecond = 60.0f;
constexpr std::uint8_t kFlagLastHit = 0x80;

// bit is a position, not a mask: a mask of 5 has bits 0 and 2. The bound comes first because a
// position of 32 or more would make the shift undefined.
bool hasBit(std::uint16_t mask, std::uint8_t bit) { return bit < 16 && (mask & (1u << bit)) != 0; }

// Enters the hit in the list and also returns it, so that the caller can complete it. The
// parameter is not set here; nullptr means that nothing was added.
BattleAffect* addHit(BattleAffectManager* list, BattleSubject* target)
{
    BattleAffect* hit = BattleAffect::create();
    if (hit == nullptr)
        return nullptr;
    hit->setEffectKind(SubjectEffect::Damage);
    hit->setTargetKind(SubjectTarget::Ally);
    hit->setTargetId(target->getSubjectId());
    hit->setCorrectionFlg(kFlagLastHit);
    list->setData(hit);
    return hit;
}

BattleAffectManager* createList(SubjectAction action)
{
    BattleAffectManager* list = BattleAffectManager::create();
    if (list != nullptr)
        list->setAffectAction(action);
    return list;
}

// The line at a drawn index, the first when the draw runs past the last.
const std::vector<BattleSubject*>* drawLine(MyRandomizer* random, const BattleSubjectManager::LineMap& lines)
{
    // An empty side costs no draw.
    if (lines.empty())
        return nullptr;
    const int index = random->get(0, static_cast<int>(lines.size()) - 1);
    auto it = lines.begin();
    if (index >= 0 && index < static_cast<int>(lines.size()))
        std::advance(it, index);
    // The result points into lines, so the caller has to keep that map alive while using it.
    return &it->second;
}

// Any subject of the side by id, down or not.
BattleSubject* findAny(BattleSubjectManager* side, std::uint32_t id)
{
    const auto& all = side->getSubjectAll();
    const auto it = all.find(id);
    return it == all.end() ? nullptr : it->second.get();
}

bool up(BattleSubject* subject) { return subject->getNowHp() != 0; }

} // namespace

bool BattleEnemyEnemy::init(std::uint32_t id, const VariantMap& record, BattleQuest* quest, BattleRoom* room)
{
    if (!BattleEnemy::init(id, record, quest, room))
        return false;
    m_burstWaitTime = m_burstChargeTime = m_burstCoolTime = m_stampCoolTime = m_pulseCoolTime = 0.0f;
    const DefineBattle define = DefineBattleUtil::getDefine();
    const std::uint16_t mask = battleread::u16(record, "special_attack");
    // The defines are bit positions, and the bits are independent: a monster may have the single
    // form, the all form or both. When it has both, drawSingle picks one as the hits are built.
    m_burstOne = hasBit(mask, define.DEF_BATTLE_ENEMY_SP_ATTACK_BURST);
    m_burstAll = hasBit(mask, define.DEF_BATTLE_ENEMY_SP_ATTACK_BURST_ALL);
    m_stamp = hasBit(mask, define.DEF_BATTLE_ENEMY_SP_ATTACK_STAMP);
    m_pulseOne = hasBit(mask, define.DEF_BATTLE_ENEMY_SP_ATTACK_PULSE);
    m_pulseAll = hasBit(mask, define.DEF_BATTLE_ENEMY_SP_ATTACK_PULSE_ALL);
    return true;
}

bool BattleEnemyEnemy::canApproachFirstAction() { return getSizeId() != DefineUtil::getDefine().DEF_ENEMY_SIZE_LARGE; }

bool BattleEnemyEnemy::isBusy()
{
    // Relies on the declared order of SubjectState: UsualAction and whatever follows it count as
    // busy. Moving a state across that point changes when all three specials may start.
    return static_cast<std::uint8_t>(getNowState()) >= static_cast<std::uint8_t>(SubjectState::UsualAction);
}

// ---- Checks ----

bool BattleEnemyEnemy::canEnemyBurst()
{
    // The wait flag stays up through the charge as well, so a second burst cannot start while one
    // is being prepared, unless the wait is paused.
    if (isBusy() || !isAvailableBurst() || hasFlag(kUpdateBurstWait) || hasFlag(kUpdateBurstCool))
        return false;
    // The setting is per mille of the maximum: with 5000 HP and a setting of 300 the bound is
    // 1500, so 1500 HP passes and 1501 does not.
    const auto threshold = static_cast<double>(getMaxHp()) * BattleSetting::getInstance()->getData().enemyBurst[0] / 1000.0;
    return static_cast<double>(getNowHp()) <= threshold;
}

bool BattleEnemyEnemy::canEnemyStamp()
{
    if (isBusy() || !m_stamp || hasFlag(kUpdateStampCool))
        return false;
    const auto threshold = static_cast<double>(getMaxHp()) * BattleSetting::getInstance()->getData().enemyStamp[0] / 1000.0;
    return static_cast<double>(getNowHp()) <= threshold;
}

bool BattleEnemyEnemy::canEnemyPulse()
{
    if (isBusy() || !isAvailablePulse() || hasFlag(kUpdatePulseCool))
        return false;
    // The integer part of the bound, unlike the burst and the stamp.
    const std::uint64_t threshold
        = static_cast<std::uint64_t>(getMaxHp()) * BattleSetting::getInstance()->getData().enemyPulse[0] / 1000;
    // The product is made in 64 bits since it can outgrow 32: 5,000,000 HP times 1000 is
    // 5,000,000,000. For whole HP the dropped fraction changes nothing: bounds of 999.5 and 999
    // both admit 999 and refuse 1000.
    return getNowHp() <= threshold;
}

// ---- Timers ----

void BattleEnemyEnemy::setFlag(std::uint16_t flag, bool on)
{
    // Changes only the given bit, because the word is shared by all timers: clearing 0x0100 in
    // 0x0300 leaves 0x0200.
    setUpdateFlags(static_cast<std::uint16_t>(on ? getUpdateFlags() | flag : getUpdateFlags() & ~flag));
}

void BattleEnemyEnemy::startBurstWaitUpdate()
{
    // Loads the full wait. Resume on its own goes on with the time that was left, since a pause
    // only lowers the flag.
    m_burstWaitTime = static_cast<float>(BattleSetting::getInstance()->getData().enemyTimeBurstCharge) / kFramesPerSecond;
    resumeBurstWaitUpdate();
}

void BattleEnemyEnemy::pauseBurstWaitUpdate() { setFlag(kUpdateBurstWait, false); }

void BattleEnemyEnemy::resumeBurstWaitUpdate()
{
    setFlag(kUpdateBurstWait, true);
    startUpdate();
}

void BattleEnemyEnemy::stopBurstWaitUpdate()
{
    m_burstWaitTime = 0.0f;
    setFlag(kUpdateBurstWait, false);
}

void BattleEnemyEnemy::startBurstCoolUpdate()
{
    // Entry 0 of the setting is the HP threshold and entry 2 the cool time in frames; the stamp
    // and the pulse use the same layout.
    m_burstCoolTime = static_cast<float>(BattleSetting::getInstance()->getData().enemyBurst[2]) / kFramesPerSecond;
    setFlag(kUpdateBurstCool, true);
    startUpdate();
}

void BattleEnemyEnemy::stopBurstCoolUpdate()
{
    m_burstCoolTime = 0.0f;
    setFlag(kUpdateBurstCool, false);
}

void BattleEnemyEnemy::startStampCoolUpdate()
{
    m_stampCoolTime = static_cast<float>(BattleSetting::getInstance()->getData().enemyStamp[2]) / kFramesPerSecond;
    setFlag(kUpdateStampCool, true);
    startUpdate();
}

void BattleEnemyEnemy::stopStampCoolUpdate()
{
    m_stampCoolTime = 0.0f;
    setFlag(kUpdateStampCool, false);
}

void BattleEnemyEnemy::startPulseCoolUpdate()
{
    m_pulseCoolTime = static_cast<float>(BattleSetting::getInstance()->getData().enemyPulse[2]) / kFramesPerSecond;
    setFlag(kUpdatePulseCool, true);
    startUpdate();
}

void BattleEnemyEnemy::stopPulseCoolUpdate()
{
    m_pulseCoolTime = 0.0f;
    setFlag(kUpdatePulseCool, false);
}

// time refers to a field of self, which the stop function sets back to 0, so an overshoot is not
// carried over: 0.01 left and a dt of 0.016 give -0.006, then 0. A timer already at 0 is stopped
// at once, which also lowers its flag.
void BattleEnemyEnemy::lowerTimer(float& time, float dt, void (BattleEnemyEnemy::*stop)(), BattleEnemyEnemy* self)
{
    if (time > 0.0f) {
        time -= dt;
        if (time > 0.0f)
            return;
    }
    (self->*stop)();
}

void BattleEnemyEnemy::updateBurstCool(float dt) { lowerTimer(m_burstCoolTime, dt, &BattleEnemyEnemy::stopBurstCoolUpdate, this); }

void BattleEnemyEnemy::updateStampCool(float dt) { lowerTimer(m_stampCoolTime, dt, &BattleEnemyEnemy::stopStampCoolUpdate, this); }

void BattleEnemyEnemy::updatePulseCool(float dt) { lowerTimer(m_pulseCoolTime, dt, &BattleEnemyEnemy::stopPulseCoolUpdate, this); }

void BattleEnemyEnemy::updateBurstCharge(float dt)
{
    namespace name = BattleEventName;
    // Two phases share one flag. While the wait has time left only the wait is lowered; the call
    // that ends it loads the charge and returns, so the charge first loses time on the next call.
    if (m_burstWaitTime > 0.0f) {
        m_burstWaitTime -= dt;
        if (m_burstWaitTime > 0.0f)
            return;
        m_burstCoolTime = 0.0f;
        m_burstChargeTime
            = static_cast<float>(BattleSetting::getInstance()->getData().enemyTimeBurstWait) / kFramesPerSecond;
        // The charge is loaded before this goes out, so a listener reading the charge time finds
        // it set.
        emitListenerWhole(name::ConnectBurstTargetEnemy, BattleRootEmitter::kFilterConnect, 0);
        return;
    }
    if (m_burstChargeTime > 0.0f) {
        m_burstChargeTime -= dt;
        if (m_burstChargeTime > 0.0f)
            return;
        m_burstChargeTime = 0.0f;
        emitListenerWhole(name::ConnectBurstEnemy, BattleRootEmitter::kFilterConnect, 0);
    }
    // Reached when the charge has just ended or when neither phase has time left; only here does
    // this update lower the flag.
    stopBurstWaitUpdate();
}

// ---- Hit builders ----

bool BattleEnemyEnemy::drawSingle(bool one, bool all, bool forceAll)
{
    // With only the single form, or neither, the answer is single without a draw. With only the
    // all form, one is false and the draw is skipped. With both, a draw above 0 means single.
    // forceAll is applied last, so it changes the answer but not the number of draws.
    bool single = true;
    if (all)
        single = one && getRandomizer()->get(0, 1) > 0;
    return single && !forceAll;
}

void BattleEnemyEnemy::addBurstHit(BattleAffectManager* list, BattleSubject* target)
{
    const BattleSetting* setting = BattleSetting::getInstance();
    BattleQuest* quest = getQuest();
    const BattleFormulaLog log;
    log.text(" ");
    log.text("<<~~ ノラバースト計算 ~~>>");
    // The order of the steps matters, as the value is truncated between them: attack, size factor,
    // difficulty factor (main quests only), quest level, the target's defence cut, the target's
    // own corrections, and the random spread last.
    std::uint32_t v = getAllAtk();
    log.number("攻撃力", v);
    v = battleamount::truncate(static_cast<float>(v) * setting->getEnemyBurstSizeBuf(getSizeId()));
    log.number("サイズ補正後", v);
    if (quest != nullptr && quest->getQuestKind() == DefineUtil::getDefine().DEF_QUEST_KIND_MAIN)
        v = battleamount::truncate(static_cast<float>(v) * setting->getEnemyBurstDiffBuf(quest->getDifficulty()));
    log.number("難易度補正後", v);
    // Each full ten quest levels add the value once more: 1000 at level 25 becomes 1000 + 2 * 1000
    // = 3000, while below level 10 nothing is added.
    if (quest != nullptr)
        v = v + static_cast<std::uint32_t>(quest->getQuestLv() / 10) * v;
    std::uint8_t flags = kFlagLastHit;
    v = target->calculateReceiveDamageDefCut(v, this, 0);
    log.number("防御側の防御値反映", v);
    v = target->calculateReceiveDamage(v, this, SubjectAction::EnemyBurst, flags, 0);
    log.number("防御側のスキル補正後", v);
    const auto value = static_cast<float>(v);
    // Spreads the value by up to 5 percent: a draw of 0.5 turns 1000 into 1025. The draw is made
    // for a value of 0 too, and before the hit is created, so neither case shifts later draws.
    v = battleamount::truncate(value + value * 0.05f * getRandomizer()->get_minus1_1());
    log.number("ランダム値付与(最終)", v);
    log.text(" ");
    BattleAffect* hit = addHit(list, target);
    if (hit == nullptr)
        return;
    // Replaces the flags set by addHit with those the target's calculation may have changed.
    hit->setCorrectionFlg(flags);
    hit->setParam(v);
}

BattleAffectManager* BattleEnemyEnemy::getEnemyBurstAffect(BattleSubjectManager*, BattleSubjectManager* enemies,
    bool retarget, bool forceAll)
{
    BattleAffectManager* list = createList(SubjectAction::EnemyBurst);
    if (list == nullptr)
        return nullptr;
    // Drawn before the null check, so a missing side does not change the number of draws made
    // here.
    const bool single = drawSingle(m_burstOne, m_burstAll, forceAll);
    if (enemies == nullptr)
        return list;
    // Every target first, then one value draw per target.
    std::vector<BattleSubject*> targets;
    if (single && !retarget) {
        // A target id that names nobody any more hits nobody.
        BattleSubject* target = findAny(enemies, getTargetEnemy());
        if (target != nullptr && up(target))
            targets.push_back(target);
    } else if (single) {
        // Held in a local because the drawn line points into it.
        const BattleSubjectManager::LineMap lines = enemies->getSubjectLineAll();
        const std::vector<BattleSubject*>* line = drawLine(getRandomizer(), lines);
        if (line != nullptr && !line->empty()) {
            // getIndex keeps the generator's rare hi + 1 inside the line.
            const int members = static_cast<int>(line->size());
            const int m = getRandomizer()->getIndex(members);
            // A fallen member passes the blow to the mirrored place: in a pair, 0 goes to 1 and 1
            // to 0. If that one is down too, the list stays empty.
            if (up((*line)[m]))
                targets.push_back((*line)[m]);
            else if (up((*line)[members - 1 - m]))
                targets.push_back((*line)[members - 1 - m]);
        }
    } else {
        for (const auto& [number, line] : enemies->getSubjectLineAll()) {
            if (line.size() < 2)
                continue;
            std::vector<BattleSubject*> candidates;
            if (up(line.front()))
                candidates.push_back(line.front());
            if (up(line.back()))
                candidates.push_back(line.back());
            // One draw for each line with a candidate, even when just one is standing; skipping it
            // then would shift the draws that follow.
            if (!candidates.empty())
                targets.push_back(candidates[getRandomizer()->getIndex(static_cast<int>(candidates.size()))]);
        }
    }
    for (BattleSubject* target : targets)
        addBurstHit(list, target);
    return list;
}

// Makes no draws and sets no parameter: a hit carries its target and the last-hit flag.
BattleAffectManager* BattleEnemyEnemy::getEnemyStampAffect(BattleSubjectManager*, BattleSubjectManager* enemies, bool)
{
    BattleAffectManager* list = createList(SubjectAction::EnemyStamp);
    if (list == nullptr || enemies == nullptr)
        return list;
    for (const auto& [number, line] : enemies->getSubjectLineAll())
        if (!line.empty())
            addHit(list, line.front());
    return list;
}

BattleAffectManager* BattleEnemyEnemy::getEnemyPulseAffect(BattleSubjectManager*, BattleSubjectManager* enemies,
    bool retarget, bool forceAll)
{
    BattleAffectManager* list = createList(SubjectAction::EnemyPulse);
    if (list == nullptr)
        return nullptr;
    const bool single = drawSingle(m_pulseOne, m_pulseAll, forceAll);
    if (enemies == nullptr)
        return list;
    const BattleSubjectManager::LineMap lines = enemies->getSubjectLineAll();
    std::vector<const std::vector<BattleSubject*>*> chosen;
    if (single && !retarget) {
        // The stored target only names the line, so it may be down itself. An id that is not found
        // leaves nothing chosen.
        BattleSubject* target = findAny(enemies, getTargetEnemy());
        const auto line = target != nullptr ? lines.find(target->getLine()) : lines.end();
        if (line != lines.end())
            chosen.push_back(&line->second);
    } else if (single) {
        if (const std::vector<BattleSubject*>* line = drawLine(getRandomizer(), lines))
            chosen.push_back(line);
    } else {
        for (const auto& [number, line] : lines)
            chosen.push_back(&line);
    }
    for (const std::vector<BattleSubject*>* line : chosen) {
        // A pair normally; a line of one member is read as far as it goes.
        const std::size_t members = std::min<std::size_t>(line->size(), 2);
        // A line is passed over only when both members are down. If one stands, both get a hit,
        // the fallen one included.
        bool taken = false;
        for (std::size_t i = 0; i < members; ++i)
            taken = taken || up((*line)[i]);
        if (!taken)
            continue;
        for (std::size_t i = 0; i < members; ++i) {
            // A guarding member still gets an entry in the list.
            BattleAffect* hit = addHit(list, (*line)[i]);
            // A guard takes nothing; the parameter stays 0.
            if (hit != nullptr && !(*line)[i]->getGuard())
                hit->setParam(1);
        }
    }
    return list;
}
