/*
 * Sorts modifier kinds by number into buffs, debuffs and ailments and resets a definition to its
 * neutral values.
 */
#include "battle/engine/BattleOccurredEffectBase.h"

bool BattleOccurredEffectBase::isBuffer()
{
    // SpUseDown (14) and ReceiveDamageDown (23) count as buffs because they help the bearer;
    // Poison (32) is in neither list.
    switch (static_cast<int>(m_kind)) {
    case 1: case 3: case 5: case 7: case 9: case 14: case 18: case 20: case 23: case 25: case 30: case 31:
        return true;
    default:
        return false;
    }
}

bool BattleOccurredEffectBase::isDebuffer()
{
    switch (static_cast<int>(m_kind)) {
    case 2: case 4: case 6: case 8: case 10: case 13: case 19: case 21: case 22: case 24:
        return true;
    default:
        return false;
    }
}

bool BattleOccurredEffectBase::init()
{
    m_withDeadline = false;
    m_canOverlap = false;
    m_source = OccEffectSource::None;
    m_kind = OccEffectKind::None;
    m_timing = OccEffectTiming::None;
    m_time = 0.0f;
    m_interval = 0.0f;
    m_paramInt = 0;
    m_paramFloat = 1.0f;
    return true;
}

bool BattleOccurredEffectBase::isAilmentKind(OccEffectKind kind)
{
    // Relies on the four ailments being numbered without gaps, 32 to 35.
    return kind >= OccEffectKind::Poison && kind <= OccEffectKind::Slow;
}
