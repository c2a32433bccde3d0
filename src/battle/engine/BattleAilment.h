#pragma once

// An ailment definition, built from a skill's ailment record ("ailment_id",
// "kind", "param", "eff_interval", "eff_frame"): active at once, for
// "eff_frame" / 60 seconds. Poison hurts every "eff_interval" / 60 seconds
// by the share "param" / 1000, darkness misses with that chance, slow
// stretches action and SP times by that share + 1; paralysis has no
// parameter. A kind the battle constants do not name gives an ailment of
// kind 0, which changes nothing.
//
// Threads: main thread only.

#include "battle/engine/BattleOccurredEffectBase.h"

#include "core/Variant.h"

#include "engine/Ref.h"

#include <cstdint>

class BattleAilment final : public engine::Ref, public BattleOccurredEffectBase {
public:
    // nullptr without an ailment id or a kind.
    static BattleAilment* create(VariantMap data);
    using BattleOccurredEffectBase::init;
    bool init(const VariantMap& data);

    // Poison, paralysis, darkness and slow (the battle constants) give
    // kinds 32 to 35; anything else None.
    static OccEffectKind getOccEffectFromKind(std::uint8_t ailmentKind);

private:
    BattleAilment() = default;
};
