#include "avatar/AvatarAnimWeapon.h"

#include "avatar/AvatarAnimPartsManager.h"

namespace {

// Cane, musical instrument and medicine.
constexpr AvatarAnim::AnimKind kFirstSupportKind = 7;
constexpr AvatarAnim::AnimKind kLastWeaponKind = 9;

} // namespace

AvatarAnimWeapon* AvatarAnimWeapon::create(AnimKind kind, float scale)
{
    auto* rig = new AvatarAnimWeapon();
    return engine::autoreleaseIfInitialised(rig, rig->init(kind, scale));
}

bool AvatarAnimWeapon::init(AnimKind kind, float scale)
{
    if (kind < 1 || kind > kLastWeaponKind || !AvatarAnim::init(kind, scale))
        return false;
    AvatarAnimPartsManager* patterns = AvatarAnimPartsManager::getInstance();
    setPartPattern(kind >= kFirstSupportKind ? patterns->getWeaponPtn14() : patterns->getWeaponPtn1());
    return true;
}
