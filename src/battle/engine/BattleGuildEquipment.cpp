/*
 * Turns one entry of guild equipment data into a battle-start effect, with the kind looked up from
 * the entry's effect id.
 */
#include "battle/engine/BattleGuildEquipment.h"

#include "battle/data/BattleValueRead.h"

#include "data/DefineBattle.h"

#include <utility>

BattleGuildEquipmentEffect* BattleGuildEquipmentEffect::create(const VariantMap& data)
{
    auto* effect = new BattleGuildEquipmentEffect();
    return engine::autoreleaseIfInitialised(effect, effect->init(data));
}

bool BattleGuildEquipmentEffect::init(const VariantMap& data)
{
    BattleOccurredEffectBase::init();
    const std::uint8_t effectId = battleread::u8(data, "effect_id");
    if (effectId == 0)
        return false;
    const DefineBattle define = DefineBattleUtil::getDefine();
    // Built on each call because the ids are members of the definition object, not compile-time
    // constants.
    const std::pair<std::uint8_t, OccEffectKind> kinds[] = {
        { define.DEF_BATTLE_GUILD_EQUIPMENT_ATK_UP, OccEffectKind::AtkUp },
        { define.DEF_BATTLE_GUILD_EQUIPMENT_HP_UP, OccEffectKind::MaxHpUp },
        { define.DEF_BATTLE_GUILD_EQUIPMENT_SP_UP, OccEffectKind::InitSp },
        { define.DEF_BATTLE_GUILD_EQUIPMENT_ENERGY_UP, OccEffectKind::InitEnergy },
    };
    // None stands for an id without a row. Init then fails, so such an entry never becomes an
    // effect without a kind.
    setOccEffectKind(battleread::firstRow(kinds, effectId, OccEffectKind::None));
    if (getOccEffectKind() == OccEffectKind::None)
        return false;
    setOccEffectSource(OccEffectSource::GuildEquipment);
    setOccEffectTiming(OccEffectTiming::BattleStart);
    // Taken as it comes, with no scaling: a param of 0.15 stays 0.15, and a missing one is read
    // with the default 0.
    setEffectParamFloat(ServerResponse::getFVal(data, "param", 0.0f));
    return true;
}

BattleGuildEquipment* BattleGuildEquipment::create(const VariantMap& data)
{
    auto* equipment = new BattleGuildEquipment();
    return engine::autoreleaseIfInitialised(equipment, equipment->init(data));
}
