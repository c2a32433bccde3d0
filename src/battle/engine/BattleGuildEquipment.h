#pragma once

// The guild's equipment (its raised facilities) for an avatar: effects of
// attack, maximum HP, starting SP or starting energy up (source guild
// equipment, at battle start, the factor "param"). An effect id the battle
// constants do not name gives no effect.
//
// Threads: main thread only.

#include "battle/engine/BattleEffectHolder.h"
#include "battle/engine/BattleOccurredEffectBase.h"

#include "core/Variant.h"

#include "engine/Ref.h"

class BattleGuildEquipmentEffect final : public engine::Ref, public BattleOccurredEffectBase {
public:
    static BattleGuildEquipmentEffect* create(const VariantMap& data);
    using BattleOccurredEffectBase::init;
    bool init(const VariantMap& data);

private:
    BattleGuildEquipmentEffect() = default;
};

class BattleGuildEquipment final : public BattleEffectHolder<BattleGuildEquipmentEffect> {
public:
    // nullptr when no entry made an effect.
    static BattleGuildEquipment* create(const VariantMap& data);

private:
    BattleGuildEquipment() = default;
};
