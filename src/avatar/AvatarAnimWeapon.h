#pragma once

// The avatar holding one of the nine weapons (anim kinds 1 to 9): the motion
// table's file for the weapon kind, weapon part pattern 1, the shadow,
// watery light, signboard and ripple images, and the down, down-move,
// attack and heal motions. The leaves add their weapon family's effect
// images: slashes (sword, spear, axe, throwing weapon), the muzzle flash
// (gun), or pattern 14 with the healing light (cane, musical instrument,
// medicine); the bow adds nothing.
//
// The leaves derive virtually, so that a battle rig or a weapon-skill rig can
// share one weapon rig with them.

#include "avatar/AvatarAnim.h"

#include <cstddef>
#include <utility>

class AvatarAnimWeapon : public AvatarAnim {
public:
    // The leaf of kinds 1 to 9; nullptr for any other kind or when the file
    // cannot be loaded.
    static AvatarAnimWeapon* create(AnimKind kind, float scale);

    // The effect image sets, applied once at creation (public for the
    // weapon-skill rigs, which use them too).
    void changeEffectSlash();
    void changeEffectHeal();
    void changeEffectMuzzleFlash();

protected:
    AvatarAnimWeapon() = default;
    using AvatarAnim::init;
    // The common set-up; fails, touching nothing, when the file cannot be loaded.
    virtual bool init(AnimKind kind, float scale);
    const char* getDumpKind() const override { return "AvatarAnimWeapon"; }
};

// One leaf per anim kind; `init` adds the weapon family's effects.
template <AvatarAnim::AnimKind Kind>
class AvatarAnimWeaponLeaf : public virtual AvatarAnimWeapon {
public:
    static AvatarAnimWeaponLeaf* create(AnimKind kind, float scale);

protected:
    AvatarAnimWeaponLeaf() = default;
    using AvatarAnimWeapon::init;
    bool init(AnimKind kind, float scale) override;
    const char* getDumpKind() const override;
};

// Defined for the nine kinds in the source file.
extern template class AvatarAnimWeaponLeaf<1>;
extern template class AvatarAnimWeaponLeaf<2>;
extern template class AvatarAnimWeaponLeaf<3>;
extern template class AvatarAnimWeaponLeaf<4>;
extern template class AvatarAnimWeaponLeaf<5>;
extern template class AvatarAnimWeaponLeaf<6>;
extern template class AvatarAnimWeaponLeaf<7>;
extern template class AvatarAnimWeaponLeaf<8>;
extern template class AvatarAnimWeaponLeaf<9>;

using AvatarAnimWeaponSword = AvatarAnimWeaponLeaf<1>;
using AvatarAnimWeaponSpear = AvatarAnimWeaponLeaf<2>;
using AvatarAnimWeaponAxe = AvatarAnimWeaponLeaf<3>;
using AvatarAnimWeaponBow = AvatarAnimWeaponLeaf<4>;
using AvatarAnimWeaponGun = AvatarAnimWeaponLeaf<5>;
using AvatarAnimWeaponThrow = AvatarAnimWeaponLeaf<6>;
using AvatarAnimWeaponCane = AvatarAnimWeaponLeaf<7>;
using AvatarAnimWeaponMusical = AvatarAnimWeaponLeaf<8>;
using AvatarAnimWeaponMedicine = AvatarAnimWeaponLeaf<9>;

namespace avatar_rigs {

// The leaf of anim kind 1 to 9, Leaf<kind>::create (kind, scale); nullptr
// for any other kind.
template <class Result, template <AvatarAnim::AnimKind> class Leaf, std::size_t... Index>
Result* createByKind(AvatarAnim::AnimKind kind, float scale, std::index_sequence<Index...>)
{
    using Maker = Result* (*)(AvatarAnim::AnimKind, float);
    static constexpr Maker makers[] = { [](AvatarAnim::AnimKind k, float s) -> Result* {
        return Leaf<static_cast<AvatarAnim::AnimKind>(Index + 1)>::create(k, s);
    }... };
    if (kind < 1 || kind > sizeof...(Index))
        return nullptr;
    return makers[kind - 1](kind, scale);
}

template <class Result, template <AvatarAnim::AnimKind> class Leaf>
Result* createByKind(AvatarAnim::AnimKind kind, float scale)
{
    return createByKind<Result, Leaf>(kind, scale, std::make_index_sequence<9>());
}

} // namespace avatar_rigs
