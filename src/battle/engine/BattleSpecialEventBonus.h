#pragma once

// The special-event bonus of an avatar: its effects, each an occurred-effect
// base (source special-event bonus, at battle start) of attack, defence or
// maximum HP up by the server's effect id, which the avatar activates at
// its set-up. An effect id that is none of the three has kind 0 and
// changes nothing.
//
// Threads: main thread only.

#include "battle/engine/BattleEffectHolder.h"
#include "battle/engine/BattleOccurredEffectBase.h"

#include "core/Variant.h"

#include "engine/Ref.h"

class BattleSpecialEventBonusEffect final : public engine::Ref, public BattleOccurredEffectBase {
public:
    static BattleSpecialEventBonusEffect* create(const VariantMap& data);
    using BattleOccurredEffectBase::init;
    bool init(const VariantMap& data);

private:
    BattleSpecialEventBonusEffect() = default;
};

class BattleSpecialEventBonus final : public BattleEffectHolder<BattleSpecialEventBonusEffect> {
public:
    // nullptr when no entry made an effect.
    static BattleSpecialEventBonus* create(const VariantMap& data);

private:
    BattleSpecialEventBonus() = default;
};
