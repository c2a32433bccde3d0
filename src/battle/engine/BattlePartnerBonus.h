#pragma once

// The partner bonus of an avatar: one occurred-effect base (source partner
// bonus, kind 16, at battle start) that the avatar activates at its set-up.
//
// Threads: main thread only.

#include "battle/engine/BattleOccurredEffectBase.h"

#include "core/Variant.h"

#include "engine/Ref.h"

class BattlePartnerBonus final : public engine::Ref, public BattleOccurredEffectBase {
public:
    // nullptr when "param" is missing or 0.
    static BattlePartnerBonus* create(const VariantMap& data);
    using BattleOccurredEffectBase::init;
    bool init(const VariantMap& data);

private:
    BattlePartnerBonus() = default;
};
