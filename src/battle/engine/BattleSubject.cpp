#include "battle/engine/BattleSubject.h"

#include "battle/engine/BattleAmount.h"
#include "battle/engine/BattleOccurredEffect.h"
#include "battle/engine/BattleOccurredEffectManager.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSubjectStatus.h"
#include "battle/engine/MyRandomizer.h"

#include <cstdio>
#include <utility>

namespace {

constexpr std::uint16_t kCriticalImpossible = 128;

} // namespace

BattleSubject::BattleSubject() = default;

BattleSubject::~BattleSubject() = default;

bool BattleSubject::init()
{
    if (!engine::Node::init())
        return false;
    m_status = BattleSubjectStatus::create(this);
    m_randomizer = MyRandomizer::create();
    m_occurredEffect = BattleOccurredEffectManager::create();
    if (!m_status || !m_randomizer || !m_occurredEffect)
        return false;
    addChild(m_occurredEffect.get());
    return true;
}

std::uint32_t BattleSubject::getNowHp() { return m_status ? m_status->getNowHp() : 0; }

std::uint32_t BattleSubject::getMaxHp() { return m_status ? m_status->getMaxHp() : 0; }

std::uint8_t BattleSubject::getAvatarSpecialty() { return m_status ? m_status->getAvatarSpecialty() : 0; }

bool BattleSubject::getGuard() { return m_status && m_status->getGuard(); }

bool BattleSubject::checkMiss()
{
    if (!m_occurredEffect || !m_randomizer)
        return false;
    BattleOccurredEffect* ailment = m_occurredEffect->getActiveAilment();
    if (ailment == nullptr || ailment->getBase() == nullptr
        || ailment->getBase()->getOccEffectKind() != OccEffectKind::Darkness)
        return false;
    return ailment->getBase()->getEffectParamFloat() >= m_randomizer->get_0_1();
}

bool BattleSubject::checkCritical()
{
    if (isOverlapState(kCriticalImpossible) || !m_occurredEffect || !m_randomizer)
        return false;
    const float correction = m_occurredEffect->getAbilityCorrection(
        OccEffectKind::CriticalRateUp, OccEffectKind::CriticalRateDown, this, this, 0, 0);
    const auto rate = static_cast<std::uint16_t>(battleamount::truncate(static_cast<float>(getCriticalRate()) * correction));
    if (rate == 0)
        return false;
    return m_randomizer->get(1, 1000) < rate;
}

std::uint32_t BattleSubject::calculateGivenDamage(BattleSubject*, SubjectAction, std::uint8_t&, std::int8_t,
    std::uint8_t, bool, bool)
{
    return 0;
}

std::uint32_t BattleSubject::calculateGivenHeal(BattleSubject*, SubjectAction, std::uint8_t&, std::int8_t)
{
    return 0;
}

std::uint32_t BattleSubject::calculateReceiveDamageDefCut(std::uint32_t damage, BattleSubject*, std::int8_t)
{
    return damage;
}

std::uint32_t BattleSubject::calculateReceiveDamage(std::uint32_t damage, BattleSubject*, SubjectAction,
    std::uint8_t&, std::int8_t)
{
    return damage;
}

std::uint32_t BattleSubject::calculateReceiveHeal(std::uint32_t amount, BattleSubject*, SubjectAction,
    std::uint8_t&, std::int8_t)
{
    return amount;
}

std::uint32_t BattleSubject::calculateDifficultyGivenDamage(float amount) { return battleamount::truncate(amount); }

std::uint32_t BattleSubject::calculateDifficultyReceiveDamage(float amount) { return battleamount::truncate(amount); }

void BattleSubject::setTargetAlly(std::uint32_t id)
{
    m_prevTargetAlly = m_targetAlly;
    m_targetAlly = id;
}

void BattleSubject::setTargetEnemy(std::uint32_t id)
{
    m_prevTargetEnemy = m_targetEnemy;
    m_targetEnemy = id;
}

void BattleSubject::emitListenerWhole(const std::string& name, VariantMap payload, std::uint16_t filter,
    std::uint32_t id)
{
    char subjectId[16];
    std::snprintf(subjectId, sizeof subjectId, "%d", static_cast<int>(getSubjectId()));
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
    emitListenerAlly(name, std::move(payload), getSubjectId());
}

void BattleSubject::emitListenerAllAlly(const std::string& name, VariantMap payload)
{
    emitListenerAlly(name, std::move(payload), 0);
}
