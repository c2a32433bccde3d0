#pragma once

// The guild's support of an avatar: effects that raise the attack of an
// avatar whose weapon has one attribute (source guild support, kind 28, at
// battle start, the factor "param" / 1000). Supports that pay out money,
// experience or guild coins change nothing in battle and give no effect.
//
// Threads: main thread only.

#include "battle/engine/BattleEffectHolder.h"
#include "battle/engine/BattleOccurredEffectBase.h"

#include "core/Variant.h"

#include "engine/Ref.h"

#include <cstdint>

class BattleGuildSupportEffect final : public engine::Ref, public BattleOccurredEffectBase {
public:
    // nullptr for an effect id that names no attribute.
    static BattleGuildSupportEffect* create(const VariantMap& data);
    using BattleOccurredEffectBase::init;
    bool init(const VariantMap& data);

    bool isConditional() override { return true; }
    // The subject's weapon has the support's attribute.
    bool isMatch(BattleSubject* subject, BattleSubject* other, std::uint8_t matchKind, std::uint8_t matchParam) override;

private:
    BattleGuildSupportEffect() = default;

    std::uint8_t m_attribute { 0 };
};

class BattleGuildSupport final : public BattleEffectHolder<BattleGuildSupportEffect> {
public:
    // nullptr when no entry made an effect.
    static BattleGuildSupport* create(const VariantMap& data);

private:
    BattleGuildSupport() = default;
};
