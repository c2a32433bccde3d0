#pragma once

// The avatar with one of the nine weapons (anim kinds 1 to 9): the motion
// table's file for the weapon kind, with the weapon part pattern (14 for the
// cane, musical instrument and medicine, 1 for the others). So far the least
// the rig needs; the battle motions come with the battle views.

#include "avatar/AvatarAnim.h"

class AvatarAnimWeapon : public AvatarAnim {
public:
    // nullptr for a kind outside 1 to 9 or when the file cannot be loaded.
    static AvatarAnimWeapon* create(AnimKind kind, float scale);

protected:
    AvatarAnimWeapon() = default;
    using AvatarAnim::init;
    bool init(AnimKind kind, float scale);
    const char* getDumpKind() const override { return "AvatarAnimWeapon"; }
};
