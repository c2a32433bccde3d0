#pragma once

// The passive effect a guardian grants its avatar for the whole battle,
// chosen by its tribe (human: maximum HP, dog: attack, bird: defence,
// float: maximum SP) with the factor the settings give its rarity and level.
//
// Threads: main thread only.

#include "battle/engine/BattleOccurredEffectBase.h"

#include "engine/Ref.h"

class BattleGuardian;

class BattleGuardianSupport final : public engine::Ref, public BattleOccurredEffectBase {
public:
    static BattleGuardianSupport* create(const BattleGuardian& guardian);
    using BattleOccurredEffectBase::init;
    bool init(const BattleGuardian& guardian);

private:
    BattleGuardianSupport() = default;
};
