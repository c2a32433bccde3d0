/*
 * Turns one server map into an occurred-effect base, applying its fixed settings only after a
 * non-zero param has been read.
 */
#include "battle/engine/BattlePartnerBonus.h"

#include "core/ServerResponse.h"

BattlePartnerBonus* BattlePartnerBonus::create(const VariantMap& data)
{
    auto* bonus = new BattlePartnerBonus();
    return engine::autoreleaseIfInitialised(bonus, bonus->init(data));
}

bool BattlePartnerBonus::init(const VariantMap& data)
{
    BattleOccurredEffectBase::init();
    // The default of 0 makes a missing param fail the same test as an explicit zero.
    const float param = ServerResponse::getFVal(data, "param", 0.0f);
    if (param == 0.0f)
        return false;
    setEffectParamFloat(param);
    setOccEffectSource(OccEffectSource::PartnerBonus);
    setOccEffectTiming(OccEffectTiming::BattleStart);
    setOccEffectKind(OccEffectKind::PartnerBonus);
    setWithDeadline(false);
    setCanOverlap(false);
    return true;
}
