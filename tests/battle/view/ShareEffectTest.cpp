/*
 * Checks that a weapon kind and a strong flag select the matching all-target effect, and that the
 * kinds 0 and 10, outside the defined 1 to 9, give None. The kind numbers come from the define
 * table, so it is filled before the first lookup and its singleton deleted after the last.
 */
#include "battle/view/ShareEffect.h"

#include "data/Define.h"

#include <gtest/gtest.h>

namespace {

TEST(ShareEffectTest, AllTargetKindsByWeapon)
{
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_WEAPON_KIND_SWORD", 1 },
        { "DEF_WEAPON_KIND_SPEAR", 2 }, { "DEF_WEAPON_KIND_AXE", 3 }, { "DEF_WEAPON_KIND_BOW", 4 },
        { "DEF_WEAPON_KIND_GUN", 5 }, { "DEF_WEAPON_KIND_THROW", 6 }, { "DEF_WEAPON_KIND_CANE", 7 },
        { "DEF_WEAPON_KIND_MUSICAL", 8 }, { "DEF_WEAPON_KIND_MEDICINE", 9 } });
    struct Case {
        std::uint8_t weapon;
        bool strong;
        ShareEffect kind;
    };
    const Case cases[] = {
        { 1, false, ShareEffect::AllSword },
        { 4, true, ShareEffect::AllBowStrong },
        { 9, true, ShareEffect::AllMedicineStrong },
        { 9, false, ShareEffect::AllMedicine },
        { 0, false, ShareEffect::None },
        { 10, true, ShareEffect::None },
    };
    for (const Case& c : cases)
        EXPECT_EQ(getAllTargetShareEffect(c.weapon, c.strong), c.kind) << int(c.weapon);
    DefineUtil::delInstance();
    // Pinned as integers: an enumerator inserted ahead of one of these would shift its number.
    EXPECT_EQ(static_cast<int>(ShareEffect::AllBowStrong), 29);
    EXPECT_EQ(static_cast<int>(ShareEffect::CommentBalloon), 49);
    EXPECT_EQ(static_cast<int>(ShareEffect::None), 51);
}

} // namespace
