#pragma once

// The floating number of a guardian battle hit or heal: the quest battle's
// number, made on its own rather than taken from that battle's pool.

#include "battle/view/BattleStagingEffectValue.h"

class GuardianBattleStagingEffectValue final : public BattleStagingEffectValue {
public:
    // Null when the number's animation cannot be loaded.
    static GuardianBattleStagingEffectValue* create();

private:
    GuardianBattleStagingEffectValue() = default;
    const char* getDumpKind() const override { return "GuardianBattleStagingEffectValue"; }
};
