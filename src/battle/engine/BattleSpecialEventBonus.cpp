/*
 * Turns a server record into a battle-start effect: the id selects which stat rises and param
 * becomes the effect's float parameter. The bonus that holds such effects is set up by the init it
 * inherits from BattleEffectHolder.
 */
#include "battle/engine/BattleSpecialEventBonus.h"

#include "core/ServerResponse.h"
#include "data/DefineBattle.h"

BattleSpecialEventBonusEffect* BattleSpecialEventBonusEffect::create(const VariantMap& data)
{
    auto* effect = new BattleSpecialEventBonusEffect();
    return engine::autoreleaseIfInitialised(effect, effect->init(data));
}

bool BattleSpecialEventBonusEffect::init(const VariantMap& data)
{
    BattleOccurredEffectBase::init();
    const auto effectId = static_cast<std::uint8_t>(ServerResponse::getIVal(data, "effect_id", 0));
    setOccEffectSource(OccEffectSource::SpecialEventBonus);
    setOccEffectTiming(OccEffectTiming::BattleStart);
    setEffectParamFloat(ServerResponse::getFVal(data, "param", 0.0f));
    const DefineBattle define = DefineBattleUtil::getDefine();
    // An id that matches none of the defines keeps None and init still succeeds, so the effect is
    // created all the same. A record without effect_id is read as 0 and goes through the same
    // comparisons.
    OccEffectKind kind = OccEffectKind::None;
    if (effectId == define.DEF_BATTLE_SPECIAL_EVENT_BONUS_ATK_UP)
        kind = OccEffectKind::AtkUp;
    else if (effectId == define.DEF_BATTLE_SPECIAL_EVENT_BONUS_DEF_UP)
        kind = OccEffectKind::DefUp;
    else if (effectId == define.DEF_BATTLE_SPECIAL_EVENT_BONUS_HP_UP)
        kind = OccEffectKind::MaxHpUp;
    setOccEffectKind(kind);
    setWithDeadline(false);
    setCanOverlap(false);
    return true;
}

BattleSpecialEventBonus* BattleSpecialEventBonus::create(const VariantMap& data)
{
    auto* bonus = new BattleSpecialEventBonus();
    return engine::autoreleaseIfInitialised(bonus, bonus->init(data));
}
