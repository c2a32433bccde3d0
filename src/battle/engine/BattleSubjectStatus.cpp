/*
 * Applies changes to a battle subject's HP and, for avatars, SP, energy and time limit. create
 * picks the class by side, init stores the subject and setData fills the numbers. After that the
 * add and sub methods move a number by an amount, while the change methods take over a whole
 * value, as BattleSubject does from a host's snapshot. HP also feeds two ratios: addHp and subHp
 * keep the earlier one beside the new one, the other HP paths set both alike. Numbers are updated
 * before an event goes out, so listeners read the new state.
 */
#include "battle/engine/BattleSubjectStatus.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleSubject.h"
#include "battle/data/BattleValueRead.h"

#include "core/ServerResponse.h"
#include "data/Define.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// floor(value × factor) held in the unsigned 32-bit range (a negative or
// NaN factor gives 0 instead of an undefined conversion).
std::uint32_t corrected(std::uint32_t value, float factor)
{
    // A float holds 24 bits of precision, so a large value is rounded before the product: 16777217
    // counts as 16777216. For small values, 333 × 0.5 gives 166.5, floored to 166.
    const float product = std::floor(static_cast<float>(value) * factor);
    // Negated because every comparison with NaN is false; product <= 0 would let NaN through to
    // the cast.
    if (!(product > 0.0f))
        return 0;
    // The bound is 2^32 because a float cannot hold 4294967295; casting a product from 2^32 on
    // would be undefined.
    if (product >= 4294967296.0f)
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(product);
}

// A signed change of a maximum: a cut past it leaves 1, a rise is held at
// the type's top.
std::uint32_t addedMaximum(std::uint32_t maximum, std::int32_t change)
{
    // Widened first, since negating the lowest int32 would overflow. A maximum of 100 with a
    // change of -150 stops here at 1; with -30 it goes on to 70.
    if (change < 0 && static_cast<std::int64_t>(maximum) < -static_cast<std::int64_t>(change))
        return 1;
    const std::int64_t sum = static_cast<std::int64_t>(maximum) + change;
    return static_cast<std::uint32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::uint32_t>::max()));
}

// The sum is formed in 64 bits so that it cannot wrap below the maximum and pass the test. A
// current value already above the maximum comes down to it.
template <typename T> T addCapped(T now, T value, T maximum)
{
    return static_cast<std::uint64_t>(now) + value > maximum ? maximum : static_cast<T>(now + value);
}

// Compares before subtracting, because an unsigned 30 - 50 would end as a huge number instead of
// 0.
template <typename T> T subFloored(T now, T value) { return now < value ? 0 : static_cast<T>(now - value); }

} // namespace

BattleSubjectStatus* BattleSubjectStatus::create(BattleSubject* subject)
{
    BattleSubjectStatus* status = nullptr;
    // A null subject counts as side 0 and gets the base status, which then works without
    // announcing anything.
    switch (subject != nullptr ? subject->getThemselves() : 0) {
    case 1:
        status = new BattleSubjectStatusAvatar();
        break;
    case 2:
        status = new BattleSubjectStatusEnemy();
        break;
    default:
        status = new BattleSubjectStatus();
        break;
    }
    return engine::autoreleaseIfInitialised(status, status->init(subject));
}

// Makes an enemy status whatever side the subject is on; the base create asks the subject first.
BattleSubjectStatusEnemy* BattleSubjectStatusEnemy::create(BattleSubject* subject)
{
    auto* status = new BattleSubjectStatusEnemy();
    return engine::autoreleaseIfInitialised(status, status->init(subject));
}

bool BattleSubjectStatus::init(BattleSubject* subject)
{
    m_subject = subject;
    return true;
}

void BattleSubjectStatus::emitMyself(const char* name, const VariantMap& payload)
{
    if (m_subject != nullptr)
        m_subject->emitListenerMyself(name, payload);
}

float BattleSubjectStatus::currentRatio() const
{
    // Without the test an empty record would divide 0 by 0 and leave NaN in both ratios.
    return m_maxHp == 0 ? 0.0f : static_cast<float>(m_nowHp) / static_cast<float>(m_maxHp);
}

void BattleSubjectStatus::initHpRatio()
{
    m_nowHpRatio = currentRatio();
    m_prevHpRatio = m_nowHpRatio;
}

void BattleSubjectStatus::setNowHpRatio()
{
    // The old ratio must be saved before it is overwritten. A hit from 200 to 150 of 200 leaves
    // 1.0 as previous and 0.75 as now.
    m_prevHpRatio = m_nowHpRatio;
    m_nowHpRatio = currentRatio();
}

void BattleSubjectStatus::setData(const VariantMap& data)
{
    // The maximum is read first because it is the default for a missing "hp".
    m_maxHp = battleread::u32(data, "hp_max", 0);
    m_nowHp = battleread::u32(data, "hp", m_maxHp);
    initHpRatio();
}

void BattleSubjectStatus::addHp(std::uint32_t value)
{
    m_nowHp = addCapped(m_nowHp, value, m_maxHp);
    setNowHpRatio();
    emitMyself(BattleEventName::SubjectStatusHp);
}

void BattleSubjectStatus::subHp(std::uint32_t value)
{
    m_nowHp = subFloored(m_nowHp, value);
    setNowHpRatio();
    emitMyself(BattleEventName::SubjectStatusHp);
}

void BattleSubjectStatus::changeHp(std::uint32_t value)
{
    // An equal value leaves the ratios alone too, so the previous ratio of the last hit or heal
    // survives a repeated value.
    if (value == m_nowHp)
        return;
    m_nowHp = std::min(value, m_maxHp);
    initHpRatio();
}

void BattleSubjectStatus::addDamagedNum() { ++m_damagedNum; }

void BattleSubjectStatus::setMaxHpAdd(std::int32_t value)
{
    // Has to be taken before the maximum moves. With +50, a subject at 100/100 goes to 150/150,
    // while one at 80/100 goes to 80/150.
    const bool full = m_nowHp == m_maxHp;
    m_maxHp = addedMaximum(m_maxHp, value);
    if (full)
        m_nowHp = m_maxHp;
    initHpRatio();
}

void BattleSubjectStatus::setMaxHpCorrection(float factor)
{
    const bool full = m_nowHp == m_maxHp;
    m_maxHp = corrected(m_maxHp, factor);
    if (full)
        m_nowHp = m_maxHp;
    initHpRatio();
}

void BattleSubjectStatus::revive(std::uint32_t hp, std::uint32_t)
{
    // HP is set before the events, so a listener to the revival already reads it. The events go
    // out even when HP did not change.
    changeHp(hp);
    if (m_subject == nullptr)
        return;
    m_subject->emitListenerMyself(BattleEventName::SubjectRevival);
    m_subject->emitListenerAllAlly(BattleEventName::SubjectRevival);
}

void BattleSubjectStatusAvatar::setData(const VariantMap& data)
{
    BattleSubjectStatus::setData(data);
    m_maxSp = battleread::u32(data, "sp_max", 0);
    // Needs m_maxSp from the line before: with an "sp_max" of 101 and no "sp", the avatar starts
    // at 50.
    m_nowSp = battleread::u32(data, "sp", m_maxSp / 2);
    m_nowEnergy = battleread::u16(data, "energy");
    m_specialty = battleread::u8(data, "specialty");
    m_patron = battleread::u32(data, "patron", 0);
    m_line = battleread::u8(data, "line");
    m_guard = ServerResponse::getIVal(data, "guard", 0) > 0;
    m_npcFlg = ServerResponse::getIVal(data, "npc_flg", 0) > 0;
    m_timeLimit = ServerResponse::getIVal(data, "time_limit", 0);
}

void BattleSubjectStatusAvatar::setGuard(bool guard)
{
    m_guard = guard;
    emitMyself(BattleEventName::AvatarStatusGuard);
}

void BattleSubjectStatusAvatar::addSp(std::uint32_t value)
{
    m_nowSp = addCapped(m_nowSp, value, m_maxSp);
    emitMyself(BattleEventName::AvatarStatusSp);
}

void BattleSubjectStatusAvatar::subSp(std::uint32_t value)
{
    m_nowSp = subFloored(m_nowSp, value);
    emitMyself(BattleEventName::AvatarStatusSp);
}

void BattleSubjectStatusAvatar::changeSp(std::uint32_t value)
{
    if (value != m_nowSp)
        m_nowSp = std::min(value, m_maxSp);
}

void BattleSubjectStatusAvatar::addEnergy(std::uint16_t value)
{
    const BattleSetting::AllData setting = BattleSetting::getInstance()->getData();
    // Two limits apply in turn. With 100 per call and a maximum of 1000, adding 300 to 950 is
    // first cut to 100, then held at 1000.
    const std::uint16_t added = std::min(value, setting.energyAddMax);
    m_nowEnergy = addCapped(m_nowEnergy, added, setting.energyMax);
    emitMyself(BattleEventName::AvatarStatusEnergy);
}

void BattleSubjectStatusAvatar::subEnergy(std::uint16_t value)
{
    m_nowEnergy = subFloored(m_nowEnergy, value);
    emitMyself(BattleEventName::AvatarStatusEnergy);
}

// Not bound by the per-call limit of addEnergy, so a snapshot's energy arrives whole up to the
// maximum. Unlike changeHp and changeSp it announces itself.
void BattleSubjectStatusAvatar::changeEnergy(std::uint16_t value)
{
    if (value == m_nowEnergy)
        return;
    m_nowEnergy = std::min(value, BattleSetting::getInstance()->getData().energyMax);
    emitMyself(BattleEventName::AvatarStatusEnergy);
}

void BattleSubjectStatusAvatar::addTimeLimit(std::int32_t value)
{
    m_timeLimit = static_cast<std::int32_t>(static_cast<std::int64_t>(m_timeLimit) + value);
    char text[24];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
    // Listeners get the change, which may be negative, and not the new limit; that one is read
    // from getTimeLimit.
    emitMyself(BattleEventName::AvatarStatusTimeLimit, VariantMap { { "add_time_limit", std::string(text) }, { "anim_flg", std::string("1") } });
}

void BattleSubjectStatusAvatar::changeTimeLimit(std::int32_t value)
{
    m_timeLimit = std::min<std::int32_t>(value, DefineUtil::getDefine().DEF_QUEST_SPECIAL_EVENT_RAID_BATTLE_TIME_LIMIT);
}

// Only the maximum moves: unlike HP, a full SP does not rise with it, and no event goes out.
void BattleSubjectStatusAvatar::setMaxSpAdd(std::int32_t value) { m_maxSp = addedMaximum(m_maxSp, value); }

void BattleSubjectStatusAvatar::setMaxSpCorrection(float factor) { m_maxSp = corrected(m_maxSp, factor); }

void BattleSubjectStatusAvatar::revive(std::uint32_t hp, std::uint32_t sp)
{
    changeSp(sp);
    const std::int32_t limit = DefineUtil::getDefine().DEF_QUEST_SPECIAL_EVENT_RAID_BATTLE_TIME_LIMIT;
    // Passes the difference so that the sum lands on the limit and listeners learn how much came
    // back: with a limit of 180 and 40 left, 140 is added. This and the SP come before the base
    // revive, whose events then find both already set.
    addTimeLimit(static_cast<std::int32_t>(static_cast<std::int64_t>(limit) - m_timeLimit));
    BattleSubjectStatus::revive(hp, sp);
}

void BattleSubjectStatusEnemy::setData(const VariantMap& data)
{
    BattleSubjectStatus::setData(data);
    m_baseAtk = battleread::u32(data, "atk", 0);
    m_baseDef = battleread::u32(data, "def", 0);
}
