#pragma once

// A guardian's skill: the common skill record plus the icon kind
// ("skill_icon") and the motion kind ("motion_type") of the guardian battle,
// and the file names of the guardian skill icons.
//
// The value map writes the icon kind under "icon_type", and under
// "skill_icon" too, so that a record made again from it keeps its icon.
//
// Threads: main thread only.

#include "equip/data/SkillBase.h"

#include <cstdint>
#include <string>

class GuardianSkillBase final : public SkillBase {
public:
    // Initialised and autoreleased; null when the map cannot be read.
    static GuardianSkillBase* create(const VariantMap& data);

    // The icon kind and motion kind are read only for a skill id other than 0.
    bool init(const VariantMap& data) override;
    VariantMap asValueMap() const override;
    std::uint8_t getIconType() const { return m_iconType; }
    std::uint8_t getMotionRype() const { return m_motionType; }

    // "Parts/Guardian/Battle/Skill/SkillIcon" + colour of the attribute +
    // file of the icon kind; empty for an icon kind that names none (an
    // unknown attribute only leaves the colour out).
    static std::string getSkillIconName(std::uint8_t attrId, std::uint8_t iconType);
    std::string getSkillIconName() const { return getSkillIconName(getAttrId(), m_iconType); }
    // The same with the round button's prefix "…/SkillIconRound".
    static std::string getSkillButtonIconName(std::uint8_t attrId, std::uint8_t iconType);

private:
    GuardianSkillBase() = default;

    std::uint8_t m_iconType { 0 };
    std::uint8_t m_motionType { 0 };
};
