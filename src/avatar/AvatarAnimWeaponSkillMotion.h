#pragma once

// The weapon-skill rigs: five skill motions (one hit, three hits, five hits,
// every target, support) for each of the nine weapons. A motion class loads
// the skill file of its motion kind (a server constant) and registers its
// section list; its leaf of each weapon sets the final part pattern, the
// effect changers, any fixed effect set and, for five hits, the weapon's
// own section list. Support leaves add nothing to their class.

#include "avatar/AvatarAnimWeaponSkill.h"

#include <cstdint>

enum class WeaponSkillMotion : std::uint8_t { Single, Three, Five, All, Support };

template <WeaponSkillMotion Motion>
class AvatarAnimWeaponSkillMotion : public AvatarAnimWeaponSkill {
public:
    // The leaf of anim kind 1 to 9; nullptr for another kind or when the
    // skill file cannot be loaded.
    static AvatarAnimWeaponSkillMotion* create(AvatarAnim::AnimKind kind, float scale);

    // Read from the server's constants at every call.
    std::uint8_t getMotionKind() const override;

protected:
    AvatarAnimWeaponSkillMotion() = default;
    using AvatarAnimWeaponSkill::init;
    bool init(AvatarAnim::AnimKind kind, float scale) override;
};

template <WeaponSkillMotion Motion, AvatarAnim::AnimKind Kind>
class AvatarAnimWeaponSkillLeaf : public AvatarAnimWeaponSkillMotion<Motion> {
public:
    static AvatarAnimWeaponSkillLeaf* create(AvatarAnim::AnimKind kind, float scale);

protected:
    AvatarAnimWeaponSkillLeaf() = default;
    using AvatarAnimWeaponSkillMotion<Motion>::init;
    bool init(AvatarAnim::AnimKind kind, float scale) override;
    const char* getDumpKind() const override;
};

using AvatarAnimWeaponSkillSingle = AvatarAnimWeaponSkillMotion<WeaponSkillMotion::Single>;
using AvatarAnimWeaponSkillThree = AvatarAnimWeaponSkillMotion<WeaponSkillMotion::Three>;
using AvatarAnimWeaponSkillFive = AvatarAnimWeaponSkillMotion<WeaponSkillMotion::Five>;
using AvatarAnimWeaponSkillAll = AvatarAnimWeaponSkillMotion<WeaponSkillMotion::All>;
using AvatarAnimWeaponSkillSupport = AvatarAnimWeaponSkillMotion<WeaponSkillMotion::Support>;

// Every class of the family, by motion and weapon (anim kind and name):
// named here and instantiated in the source file.
#define VELMORA_SKILL_WEAPONS(Apply, Motion)                                                                           \
    Apply(Motion, 1, Sword) Apply(Motion, 2, Spear) Apply(Motion, 3, Axe) Apply(Motion, 4, Bow)                        \
        Apply(Motion, 5, Gun) Apply(Motion, 6, Throw) Apply(Motion, 7, Cane) Apply(Motion, 8, Musical)                 \
            Apply(Motion, 9, Medicine)
#define VELMORA_SKILL_MOTIONS(Apply)                                                                                   \
    VELMORA_SKILL_WEAPONS(Apply, Single)                                                                               \
    VELMORA_SKILL_WEAPONS(Apply, Three)                                                                                \
    VELMORA_SKILL_WEAPONS(Apply, Five) VELMORA_SKILL_WEAPONS(Apply, All) VELMORA_SKILL_WEAPONS(Apply, Support)

extern template class AvatarAnimWeaponSkillMotion<WeaponSkillMotion::Single>;
extern template class AvatarAnimWeaponSkillMotion<WeaponSkillMotion::Three>;
extern template class AvatarAnimWeaponSkillMotion<WeaponSkillMotion::Five>;
extern template class AvatarAnimWeaponSkillMotion<WeaponSkillMotion::All>;
extern template class AvatarAnimWeaponSkillMotion<WeaponSkillMotion::Support>;
#define VELMORA_SKILL_DECLARE(Motion, Kind, Weapon)                                                                    \
    extern template class AvatarAnimWeaponSkillLeaf<WeaponSkillMotion::Motion, Kind>;                                  \
    using AvatarAnimWeaponSkill##Motion##Weapon = AvatarAnimWeaponSkillLeaf<WeaponSkillMotion::Motion, Kind>;
VELMORA_SKILL_MOTIONS(VELMORA_SKILL_DECLARE)
#undef VELMORA_SKILL_DECLARE
