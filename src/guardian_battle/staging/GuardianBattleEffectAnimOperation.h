#pragma once

// The effects a guardian shows for its character's "setEffect": each made
// new (outside the quest battle's pools) and already playing; the caller
// places and adds it. Kind 3 is also the burst of a landed tag skill, whose
// caller plays "start" again with its own end.
//
// Threads: main thread only.

#include <cstdint>

class AnimBase;

class GuardianBattleEffectAnimOperation final {
public:
    enum Kind : std::uint8_t { AttrHit = 1, Recover = 2, SummonAll = 3, StatusDown = 4 };

    static constexpr const char* kStatusDownFile = "Battle/SkillEffectStatasDown/SkillEffectStatasDown.sam";

    // Null for a kind without an effect, or when the effect cannot be loaded.
    // attrId colours the attribute hit (0 leaves it without attribute).
    static AnimBase* makeEffect(std::uint8_t kind, std::uint8_t attrId);
    // Every effect loads its own animation when made.
    static void preload() { }

    GuardianBattleEffectAnimOperation() = delete;
};
