// The power-up staging's plan: the sections of each success, the banners
// for a count of effects and each effect's picture, and the sprite names of
// the material places.

#include "equip/screens/EquipPowerupStaging.h"

#include <gtest/gtest.h>

namespace {

// The two endings sit at the same place in the list: of fourteen sections the last three start at
// index 11, so normal[11] is compared with the success that great_success replaces.
TEST(EquipPowerupStagingTest, EachSuccessEndsInItsOwnThreeSections)
{
    const auto great = EquipPowerupStaging::comboSections(1);
    // The size is asserted fatally because the indexing and the end() - 3 below would run outside
    // a shorter list.
    ASSERT_EQ(great.size(), 14u);
    EXPECT_EQ(great.front(), "start");
    EXPECT_EQ(great[9], "sound_lightconvergence7");
    EXPECT_EQ(great[10], "sound_lightcircle");
    EXPECT_EQ(std::vector<std::string>(great.end() - 3, great.end()),
        (std::vector<std::string> { "great_success", "sound_whiteout", "great_success_repeat" }));
    // Only 1 among the values tried gives the great ending. 0, 2 and 255 stand for both neighbours
    // and the top of the byte, so a test for nonzero in place of equality would fail here.
    for (const std::uint8_t other : { std::uint8_t { 0 }, std::uint8_t { 2 }, std::uint8_t { 255 } }) {
        const auto normal = EquipPowerupStaging::comboSections(other);
        EXPECT_EQ(normal.back(), "success_repeat") << int(other);
        EXPECT_EQ(normal[11], "success") << int(other);
    }
}

TEST(EquipPowerupStagingTest, BannersByCountAndPicturesByEffect)
{
    EXPECT_TRUE(EquipPowerupStaging::bannerSprites(0).empty());
    EXPECT_EQ(EquipPowerupStaging::bannerSprites(1), std::vector<std::string> { "Equipment/LimitBreak/LimitBreak_420x70.png" });
    EXPECT_EQ(EquipPowerupStaging::bannerSprites(2).front(), "Equipment/LimitBreak/LimitBreak_420x70_2.png");
    // Five effects still give three banners, so a count above the pictures at hand must not add
    // entries.
    EXPECT_EQ(EquipPowerupStaging::bannerSprites(5).size(), 3u);
    constexpr std::uint8_t limit = 1, skill = 2, awaking = 3;
    // The effect numbers come in as arguments, and the picture's suffix does not follow them:
    // effect 1 takes _2, effect 2 the plain name, effect 3 _3. An effect that matches none of the
    // three gets Dot.png.
    EXPECT_EQ(EquipPowerupStaging::bannerImage(1, limit, skill, awaking), "Equipment/LimitBreak/LimitBreak_420x70_2.png");
    EXPECT_EQ(EquipPowerupStaging::bannerImage(2, limit, skill, awaking), "Equipment/LimitBreak/LimitBreak_420x70.png");
    EXPECT_EQ(EquipPowerupStaging::bannerImage(3, limit, skill, awaking), "Equipment/LimitBreak/LimitBreak_420x70_3.png");
    EXPECT_EQ(EquipPowerupStaging::bannerImage(0, limit, skill, awaking), "Dot.png");
}

TEST(EquipPowerupStagingTest, MaterialPlacesNameTheirSevenSprites)
{
    EXPECT_EQ(EquipPowerupStaging::materialSprites(0), (std::vector<std::string> { "72x68_3", "72x68_4", "107x65_2",
                                                           "125x124_3", "125x124_4", "104x104_2", "200x200" }));
    // The suffixes grow with the place n: the paired sprites take 2n + 3 and 2n + 4, the single
    // ones n + 2, so place 9 gives 21, 22 and 11. The last sprite takes n + 1 but has no suffix at
    // place 0, hence 200x200 and then 200x200_10.
    EXPECT_EQ(EquipPowerupStaging::materialSprites(9), (std::vector<std::string> { "72x68_21", "72x68_22", "107x65_11",
                                                           "125x124_21", "125x124_22", "104x104_11", "200x200_10" }));
}

} // namespace
