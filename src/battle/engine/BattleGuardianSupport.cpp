/*
 * Makes a guardian's passive support as one effect that applies at battle start: the tribe chooses
 * the kind, and the battle settings give the factor for this guardian.
 */
#include "battle/engine/BattleGuardianSupport.h"

#include "battle/engine/BattleGuardian.h"
#include "battle/engine/BattleSetting.h"

#include "data/Define.h"

BattleGuardianSupport* BattleGuardianSupport::create(const BattleGuardian& guardian)
{
    auto* support = new BattleGuardianSupport();
    return engine::autoreleaseIfInitialised(support, support->init(guardian));
}

bool BattleGuardianSupport::init(const BattleGuardian& guardian)
{
    if (!BattleOccurredEffectBase::init())
        return false;
    setOccEffectSource(OccEffectSource::GuardianSupport);
    setOccEffectTiming(OccEffectTiming::BattleStart);
    const Define define = DefineUtil::getDefine();
    // The tribe ids are read from the definitions at run time, hence the chain of comparisons. A
    // tribe that matches none of them sets no kind here, yet init still succeeds and the factor is
    // set.
    const std::uint8_t tribe = guardian.getTribeId();
    if (tribe == define.DEF_GUARDIAN_TRIBE_HUMAN)
        setOccEffectKind(OccEffectKind::MaxHpUp);
    else if (tribe == define.DEF_GUARDIAN_TRIBE_DOG)
        setOccEffectKind(OccEffectKind::AtkUp);
    else if (tribe == define.DEF_GUARDIAN_TRIBE_BIRD)
        setOccEffectKind(OccEffectKind::DefUp);
    else if (tribe == define.DEF_GUARDIAN_TRIBE_FLOAT)
        setOccEffectKind(OccEffectKind::FloatGuardianSupport);
    setEffectParamFloat(BattleSetting::getInstance()->getGuardianSupport(guardian));
    return true;
}
