#include "battle/engine/BattleGuardian.h"

#include "battle/engine/BattleValueRead.h"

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

BattleGuardian* BattleGuardian::create(const VariantMap& record)
{
    auto* guardian = new BattleGuardian();
    return engine::autoreleaseIfInitialised(guardian, guardian->init(record));
}

bool BattleGuardian::init(const VariantMap& record)
{
    m_guardianId = battleread::u32(record, "guardian_id");
    if (m_guardianId == 0)
        return false;
    return init(battleread::u8(record, "attr_id"), battleread::u8(record, "tribe_id"));
}

std::uint32_t BattleGuardian::calculateSummonAttack(BattleSubject*, BattleSubject*) { return 1; }

std::uint32_t BattleGuardian::calculateSummonHpHeal(BattleSubject*, BattleSubject*) { return 1; }

std::uint32_t BattleGuardian::calculateSummonSpHeal(BattleSubject*, BattleSubject*) { return 1; }
