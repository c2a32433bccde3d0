/*
 * Translates a skill's ailment record into an occurred effect with a time limit. init maps the
 * server's kind through getOccEffectFromKind and then reads only the parameters that this kind
 * uses.
 */
#include "battle/engine/BattleAilment.h"

#include "battle/data/BattleValueRead.h"

#include "core/ServerResponse.h"
#include "data/DefineBattle.h"

#include <utility>

BattleAilment* BattleAilment::create(VariantMap data)
{
    auto* ailment = new BattleAilment();
    return engine::autoreleaseIfInitialised(ailment, ailment->init(data));
}

bool BattleAilment::init(const VariantMap& data)
{
    BattleOccurredEffectBase::init();
    const std::uint8_t kind = battleread::u8(data, "kind");
    // Both keys are required; a record lacking either makes no ailment.
    if (battleread::u32(data, "ailment_id") == 0 || kind == 0)
        return false;
    setOccEffectTiming(OccEffectTiming::Received);
    setOccEffectSource(OccEffectSource::Ailment);
    setWithDeadline(true);
    // Frames become seconds at 60 a second: 600 frames last 10 seconds.
    setOccEffectTime(static_cast<float>(ServerResponse::getIVal(data, "eff_frame", 0)) / 60.0f);
    const float share = static_cast<float>(ServerResponse::getIVal(data, "param", 0)) / 1000.0f;
    const OccEffectKind occKind = getOccEffectFromKind(kind);
    setOccEffectKind(occKind);
    switch (occKind) {
    case OccEffectKind::Poison:
        setOccEffectInterval(static_cast<float>(ServerResponse::getIVal(data, "eff_interval", 0)) / 60.0f);
        setEffectParamFloat(share);
        break;
    case OccEffectKind::Darkness:
        setEffectParamFloat(share);
        break;
    // Stored as a factor, not a share: "param" 500 gives 1.5, which BattleAvatar::getSpeedBuf
    // multiplies into cool times.
    case OccEffectKind::Slow:
        setEffectParamFloat(share + 1.0f);
        break;
    default:
        break;
    }
    return true;
}

// The constants come from the server's definitions at run time, so they are compared one by one
// instead of in a switch.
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
