#include "battle/engine/BattleGuardian.h"

BattleGuardian* BattleGuardian::create(std::uint8_t attrId, std::uint8_t tribeId)
{
    auto* guardian = new BattleGuardian();
    return engine::autoreleaseIfInitialised(guardian, guardian->init(attrId, tribeId));
}

bool BattleGuardian::init(std::uint8_t attrId, std::uint8_t tribeId)
{
    m_attrId = attrId;
    m_tribeId = tribeId;
    return true;
}

std::uint32_t BattleGuardian::calculateSummonAttack(BattleSubject*, BattleSubject*) { return 1; }

std::uint32_t BattleGuardian::calculateSummonHpHeal(BattleSubject*, BattleSubject*) { return 1; }

std::uint32_t BattleGuardian::calculateSummonSpHeal(BattleSubject*, BattleSubject*) { return 1; }
