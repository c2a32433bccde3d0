#include "battle/engine/BattleEquipment.h"

#include "battle/engine/BattleSkill.h"

BattleEquipment::BattleEquipment() = default;

BattleEquipment::~BattleEquipment() = default;

BattleEquipment* BattleEquipment::create(const Data& data, BattleSkill* skill)
{
    auto* equipment = new BattleEquipment();
    return engine::autoreleaseIfInitialised(equipment, equipment->init(data, skill));
}

bool BattleEquipment::init(const Data& data, BattleSkill* skill)
{
    m_data = data;
    if (m_data.intimacyCorrection < 0.0f)
        m_data.intimacyCorrection = 1.0f;
    m_skill = skill;
    return true;
}
