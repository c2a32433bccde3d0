#pragma once

// A guardian's skill: the common skill record plus the icon kind
// ("skill_icon") and the motion kind ("motion_type") of the guardian battle.
//
// Threads: main thread only.

#include "equip/data/SkillBase.h"

class GuardianSkillBase final : public SkillBase {
public:
    // Initialised and autoreleased; null when the map cannot be read.
    static GuardianSkillBase* create(const VariantMap& data);

    bool init(const VariantMap& data) override;
    VariantMap asValueMap() const override;
    std::uint8_t getIconType() const { return m_iconType; }
    std::uint8_t getMotionRype() const { return m_motionType; }

private:
    GuardianSkillBase() = default;

    std::uint8_t m_iconType { 0 };
    std::uint8_t m_motionType { 0 };
};
