#include "battle/engine/BattleAilment.h"

#include "data/DefineBattle.h"

OccEffectKind BattleAilment::getOccEffectFromKind(std::uint8_t ailmentKind)
{
    const DefineBattle define = DefineBattleUtil::getDefine();
    if (ailmentKind == define.DEF_BATTLE_AILMENT_POISON)
        return OccEffectKind::Poison;
    if (ailmentKind == define.DEF_BATTLE_AILMENT_PARAILYSIS)
        return OccEffectKind::Paralysis;
    if (ailmentKind == define.DEF_BATTLE_AILMENT_DARKNESS)
        return OccEffectKind::Darkness;
    if (ailmentKind == define.DEF_BATTLE_AILMENT_SLOW)
        return OccEffectKind::Slow;
    return OccEffectKind::None;
}
