/*
 * Turns an anim kind number into a weapon rig ready to play. The factory maps the runtime number
 * to the leaf class with that number as its template argument; the leaf's init runs the common
 * set-up, then reads its row of one constant table to choose the effect images. That order
 * matters, because a healing leaf sets its own part pattern after the common one. The same row
 * supplies the dump name, and the row count fixes the highest kind the common set-up accepts.
 */
#include "avatar/AvatarAnimWeapon.h"

#include "avatar/AvatarAnimPartsManager.h"

#include <array>

namespace {

enum class WeaponEffect : std::uint8_t { None, Slash, MuzzleFlash, Heal };

struct WeaponLeaf {
    const char* name;
    WeaponEffect effect;
};

// By anim kind, from 1.
constexpr std::array<WeaponLeaf, 9> kLeaves = { {
    { "AvatarAnimWeaponSword", WeaponEffect::Slash },
    { "AvatarAnimWeaponSpear", WeaponEffect::Slash },
    { "AvatarAnimWeaponAxe", WeaponEffect::Slash },
    { "AvatarAnimWeaponBow", WeaponEffect::None },
    { "AvatarAnimWeaponGun", WeaponEffect::MuzzleFlash },
    { "AvatarAnimWeaponThrow", WeaponEffect::Slash },
    { "AvatarAnimWeaponCane", WeaponEffect::Heal },
    { "AvatarAnimWeaponMusical", WeaponEffect::Heal },
    { "AvatarAnimWeaponMedicine", WeaponEffect::Heal },
} };

// A kind is its row index plus one, so nine rows make 9 the last kind. The factory in the header
// and the instantiations at the end count to nine on their own; a new row needs both extended as
// well.
constexpr AvatarAnim::AnimKind kLastWeaponKind = kLeaves.size();

} // namespace

AvatarAnimWeapon* AvatarAnimWeapon::create(AnimKind kind, float scale)
{
    return avatar_rigs::createByKind<AvatarAnimWeapon, AvatarAnimWeaponLeaf>(kind, scale);
}

bool AvatarAnimWeapon::init(AnimKind kind, float scale)
{
    // The range test comes first, so kind 0 or 10 fails before the base class is asked to load a
    // file.
    if (kind < 1 || kind > kLastWeaponKind || !AvatarAnim::init(kind, scale))
        return false;
    setPartPattern(AvatarAnimPartsManager::getInstance()->getWeaponPtn1());
    // Placeholder sizes, each the first of its size.
    std::vector<ReplaceData> general = { { "_86x11", "Flash/General/Shadow.png" },
        { "_165x165", "Flash/Avatar/WateryLight.png" }, { "_170x206", "Flash/Avatar/Signboard.png" },
        { "_694x694", "Flash/Avatar/Ripple.png" } };
    // The table holds bare size suffixes; "_86x11" becomes "_86x11.png" here.
    for (ReplaceData& entry : general)
        entry.name += ".png";
    replaceSprite(general, true);
    setCombolabel("combo_down", { "down", "down_board", "down_repeat" });
    setCombolabel("combo_down_move", { "down_move_out", "down_move_in" });
    setCombolabel("combo_attack", { "atk", "atk_hit_eff", "atk_hit_dmg" });
    setCombolabel("combo_heal", { "heal", "heal_hit_eff", "heal_hit_dmg" });
    return true;
}

// The sets keep what a placeholder showed where an image is missing.
void AvatarAnimWeapon::changeEffectSlash()
{
    // The numbers are the first index and the count, so this covers placeholders 1 to 5 of that
    // size.
    replaceSprite(numberedImages(effectSuffixes("_700x500", 1, 5), "Flash/Avatar/Slashing/"), false);
}

void AvatarAnimWeapon::changeEffectHeal()
{
    replaceSprite(numberedImages(effectSuffixes("_500x500", 1, 10), "Flash/Avatar/HealingLight/"), false);
}

void AvatarAnimWeapon::changeEffectMuzzleFlash()
{
    replaceSprite(numberedImages(effectSuffixes("_360x360", 1, 3), "Flash/Avatar/MuzzleFlash/"), false);
}

template <AvatarAnim::AnimKind Kind>
AvatarAnimWeaponLeaf<Kind>* AvatarAnimWeaponLeaf<Kind>::create(AnimKind kind, float scale)
{
    auto* rig = new AvatarAnimWeaponLeaf<Kind>();
    return engine::autoreleaseIfInitialised(rig, rig->init(kind, scale));
}

template <AvatarAnim::AnimKind Kind>
bool AvatarAnimWeaponLeaf<Kind>::init(AnimKind kind, float scale)
{
    if (!AvatarAnimWeapon::init(kind, scale))
        return false;
    // Indexed by the template argument, not by the parameter: Kind 5 reads row 4 and gets the
    // muzzle flash.
    switch (kLeaves[Kind - 1].effect) {
    case WeaponEffect::Slash:
        changeEffectSlash();
        break;
    case WeaponEffect::MuzzleFlash:
        changeEffectMuzzleFlash();
        break;
    case WeaponEffect::Heal:
        // Has to follow the common init, which would otherwise put pattern 1 back over pattern 14.
        setPartPattern(AvatarAnimPartsManager::getInstance()->getWeaponPtn14());
        changeEffectHeal();
        break;
    case WeaponEffect::None:
        break;
    }
    return true;
}

template <AvatarAnim::AnimKind Kind>
const char* AvatarAnimWeaponLeaf<Kind>::getDumpKind() const
{
    return kLeaves[Kind - 1].name;
}

template class AvatarAnimWeaponLeaf<1>;
template class AvatarAnimWeaponLeaf<2>;
template class AvatarAnimWeaponLeaf<3>;
template class AvatarAnimWeaponLeaf<4>;
template class AvatarAnimWeaponLeaf<5>;
template class AvatarAnimWeaponLeaf<6>;
template class AvatarAnimWeaponLeaf<7>;
template class AvatarAnimWeaponLeaf<8>;
template class AvatarAnimWeaponLeaf<9>;
