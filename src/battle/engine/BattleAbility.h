#pragma once

// An equipment ability in battle and its effects (at most two), built from
// the server's ability record: effect n comes from the keys ending in n
// ("effect_", "param_", "timing_", "timing_param_", "match_",
// "match_param_"). An effect becomes active at its timing, when its
// activation condition holds (HP share, position, a match on the quest's
// field or on the subject's weapon, clothes or accessory attribute); only
// attribute-damage effects test their match again at every hit instead.
//
// An effect sent without a timing (0) becomes active at rare-boss waves:
// that timing has no server constant of its own.
//
// Threads: main thread only.

#include "battle/engine/BattleOccurredEffectBase.h"

#include "core/Variant.h"
#include "equip/data/AbilityBase.h"

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <vector>

class BattleAbilityEffect final : public engine::Ref, public BattleOccurredEffectBase {
public:
    // nullptr when the record has no effect n.
    static BattleAbilityEffect* create(const VariantMap& data, int n);
    using BattleOccurredEffectBase::init;
    bool init(const VariantMap& data, int n);

    // Set when there is an activation match or a timing.
    bool isAbleConditional() override;
    // Set when there is a match tested at every hit.
    bool isConditional() override;
    // The activation test; the other subject is not consulted.
    bool isAbleMatch(BattleSubject* subject, BattleSubject* other, std::uint8_t matchKind,
        std::uint8_t matchParam) override;
    // The per-hit test: a given parameter (the hit's attribute) against the
    // effect's, else the subject's attribute the match names.
    bool isMatch(BattleSubject* subject, BattleSubject* other, std::uint8_t matchKind,
        std::uint8_t matchParam) override;

    // A per-mille HP share (timings HP upper and lower) or the line flag
    // (timing by position).
    virtual std::uint16_t getTimingParam() const { return m_timingParam; }
    virtual std::uint8_t getMatch() const { return m_match; }
    virtual std::uint8_t getAbleMatch() const { return m_ableMatch; }
    virtual std::uint32_t getMatchParam() const { return m_matchParam; }

private:
    BattleAbilityEffect() = default;

    // The subject's attribute that the match kind names; 0 for another kind.
    static std::uint8_t attributeOf(BattleSubject* subject, std::uint8_t matchKind);

    std::uint16_t m_timingParam { 0 };
    std::uint8_t m_match { 0 };
    std::uint8_t m_ableMatch { 0 };
    std::uint32_t m_matchParam { 0 };
};

class BattleAbility final : public AbilityBase {
public:
    // nullptr when the record has no ability id.
    static BattleAbility* create(const VariantMap& data);
    using AbilityBase::init;
    bool init(const VariantMap& data) override;

    // A copy: the caller holds its own references.
    std::vector<engine::RefPtr<BattleAbilityEffect>> getEffect() const { return m_effects; }

private:
    BattleAbility() = default;

    std::vector<engine::RefPtr<BattleAbilityEffect>> m_effects;
};
