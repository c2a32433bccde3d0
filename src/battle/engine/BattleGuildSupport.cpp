/*
 * Turns one entry of guild support data into an attribute damage effect that applies at battle
 * start. The effect id is translated once, in init, into the weapon attribute it favours; isMatch
 * later compares that stored attribute with the subject's weapon.
 */
#include "battle/engine/BattleGuildSupport.h"

#include "battle/engine/BattleSubject.h"
#include "battle/data/BattleValueRead.h"

#include "data/Define.h"
#include "data/DefineBattle.h"

#include <utility>

BattleGuildSupportEffect* BattleGuildSupportEffect::create(const VariantMap& data)
{
    auto* effect = new BattleGuildSupportEffect();
    return engine::autoreleaseIfInitialised(effect, effect->init(data));
}

bool BattleGuildSupportEffect::init(const VariantMap& data)
{
    BattleOccurredEffectBase::init();
    m_attribute = 0;
    const std::uint8_t effectId = battleread::u8(data, "effect_id");
    if (effectId == 0)
        return false;
    const DefineBattle battle = DefineBattleUtil::getDefine();
    const Define define = DefineUtil::getDefine();
    const std::pair<std::uint8_t, std::uint8_t> attributes[] = {
        { battle.DEF_BATTLE_GUILD_SUPPORT_ATTR_FIRE_ATK_UP, define.DEF_ATTR_FIRE },
        { battle.DEF_BATTLE_GUILD_SUPPORT_ATTR_WATER_ATK_UP, define.DEF_ATTR_WATER },
        { battle.DEF_BATTLE_GUILD_SUPPORT_ATTR_WOOD_ATK_UP, define.DEF_ATTR_WOOD },
        { battle.DEF_BATTLE_GUILD_SUPPORT_ATTR_SHINE_ATK_UP, define.DEF_ATTR_SHINE },
        { battle.DEF_BATTLE_GUILD_SUPPORT_ATTR_DARK_ATK_UP, define.DEF_ATTR_DARK },
    };
    // Attribute 0 means that no row matched, and the entry is refused. A stored 0 would otherwise
    // match a subject whose weapon attribute is 0.
    m_attribute = battleread::firstRow(attributes, effectId, std::uint8_t { 0 });
    if (m_attribute == 0)
        return false;
    setOccEffectSource(OccEffectSource::GuildSupport);
    setOccEffectTiming(OccEffectTiming::BattleStart);
    setOccEffectKind(OccEffectKind::AttrDamageUp);
    // Per mille, cut to a whole 16-bit number first: 150.7 gives 0.15.
    const float param = ServerResponse::getFVal(data, "param", 0.0f);
    // The range test comes before the cast because converting a float that does not fit 16 bits is
    // undefined. Negative values, NaN and anything from 65536 up become 0, so 70000 gives a factor
    // of 0, not a capped one.
    const auto perMille = static_cast<std::uint16_t>(param > 0.0f && param < 65536.0f ? param : 0.0f);
    setEffectParamFloat(static_cast<float>(perMille) / 1000.0f);
    return true;
}

// Just the first argument decides; a null subject does not match.
bool BattleGuildSupportEffect::isMatch(BattleSubject* subject, BattleSubject*, std::uint8_t, std::uint8_t)
{
    return subject != nullptr && subject->getWeaponAttr() == m_attribute;
}

BattleGuildSupport* BattleGuildSupport::create(const VariantMap& data)
{
    auto* support = new BattleGuildSupport();
    return engine::autoreleaseIfInitialised(support, support->init(data));
}
