/*
 * Maps a weapon kind to its all-target effect by its position in a table.
 */
#include "battle/view/ShareEffect.h"

#include "data/Define.h"

ShareEffect getAllTargetShareEffect(std::uint8_t weaponKind, bool strong)
{
    const Define define = DefineUtil::getDefine();
    // The order must match the enum's weapon pairs, since the index is turned into a value: a
    // strong spear is 22 + 1 * 2 + 1 = 25, AllSpearStrong.
    const std::uint8_t weapons[] = { define.DEF_WEAPON_KIND_SWORD, define.DEF_WEAPON_KIND_SPEAR,
        define.DEF_WEAPON_KIND_AXE, define.DEF_WEAPON_KIND_BOW, define.DEF_WEAPON_KIND_GUN,
        define.DEF_WEAPON_KIND_THROW, define.DEF_WEAPON_KIND_CANE, define.DEF_WEAPON_KIND_MUSICAL,
        define.DEF_WEAPON_KIND_MEDICINE };
    for (int i = 0; i < 9; ++i) {
        if (weapons[i] == weaponKind)
            return static_cast<ShareEffect>(static_cast<int>(ShareEffect::AllSword) + i * 2 + (strong ? 1 : 0));
    }
    return ShareEffect::None;
}
