/*
 * Checks how a reward record is filled from a map with long or compact keys, how odd values are
 * converted, and that a record survives the trip to a map and back. The tests fill records through
 * one helper around init and compare them with the record's own equality, so a field left out of
 * that equality would go unchecked.
 */
#include "reward/data/RewardModel.h"

#include <gtest/gtest.h>

namespace {

// Expects init to succeed for whatever map it gets, the empty one and the hostile one included;
// bad values show in the fields, not in the result.
RewardModel read(const VariantMap& map)
{
    RewardModel reward;
    EXPECT_TRUE(reward.init(map));
    return reward;
}

} // namespace

TEST(RewardModel, LongAndCompactKeysGiveTheSameRecord)
{
    const RewardModel longForm = read(VariantMap { { "reward_id", 2 }, { "reward_kind", 3 }, { "reward_u_id", 40 },
        { "reward_img_id", 50 }, { "reward_num", 6 }, { "reward_rare_id", 7 }, { "reward_attr_id", 8 },
        { "reward_weapon_kind", 9 }, { "reward_tribe_id", 10 }, { "reward_name", "Sword" }, { "reward_lv", 11 },
        { "reward_new_flg", 1 }, { "reward_present_flg", 1 }, { "reward_detail", "Sharp" },
        { "reward_itemframe_id", 12 } });
    // The compact keys do not follow the order of the long ones: "2" is the id and "1" the kind,
    // "3" the number and "4" the rarity. Each field has its own value except the two flags, so
    // most swapped keys would break the equality.
    const RewardModel compact = read(VariantMap { { "2", 2 }, { "1", 3 }, { "6", 40 }, { "5", 50 }, { "3", 6 },
        { "4", 7 }, { "8", 8 }, { "7", 9 }, { "c", 10 }, { "9", "Sword" }, { "f", 11 }, { "b", 1 }, { "a", 1 },
        { "d", "Sharp" }, { "e", 12 } });
    EXPECT_EQ(longForm, compact);
    EXPECT_EQ(longForm.reward_name, "Sword");
    EXPECT_EQ(read(VariantMap {}), RewardModel());
}

TEST(RewardModel, CompactKeysWinAndNarrowFieldsKeepTheirLowBits)
{
    EXPECT_EQ(read(VariantMap { { "reward_num", 5 }, { "3", 7 } }).reward_num, 7u);
    // The field has 8 bits: 260 is 256 + 4, so 4 is left.
    EXPECT_EQ(read(VariantMap { { "reward_rare_id", 260 } }).reward_rare_id, 4);
    EXPECT_TRUE(read(VariantMap { { "b", 2 } }).reward_new_flg);
    EXPECT_TRUE(read(VariantMap { { "b", -1 } }).reward_new_flg);
    // The presence of the compact key decides, not its value: a 0 under "b" overrides the long
    // key's 1.
    EXPECT_FALSE(read(VariantMap { { "reward_new_flg", 1 }, { "b", 0 } }).reward_new_flg);
    EXPECT_EQ(read(VariantMap { { "reward_num", "12" } }).reward_num, 12u);
    // Only a long key sets the player-side id.
    EXPECT_EQ(read(VariantMap { { "reward_user_u_id", 99 } }).reward_user_u_id, 99u);

    // Hostile values read as 0 or empty, never throw.
    const RewardModel odd = read(VariantMap { { "reward_num", VariantMap { { "x", 1 } } }, { "reward_name", 5 },
        { "3", "abc" }, { "reward_img_id", -1 }, { "6", 4294967295.0 } });
    // Two bad values meet here: the map under the long key and the text "abc" under "3" both read
    // as 0.
    EXPECT_EQ(odd.reward_num, 0u);
    EXPECT_EQ(odd.reward_name, "5");
    // -1 wraps to the largest 32-bit value, 4294967295, instead of becoming 0.
    EXPECT_EQ(odd.reward_img_id, 4294967295u);
    // The double is above the signed 32-bit range and must still arrive whole.
    EXPECT_EQ(odd.reward_u_id, 4294967295u);
}

TEST(RewardModel, ValueMapRoundTripsEveryField)
{
    RewardModel reward;
    reward.reward_id = 1;
    reward.reward_kind = 2;
    // Larger than 2147483647, so a trip through a signed int must bring back the same bits.
    reward.reward_u_id = 3000000000u;
    reward.reward_user_u_id = 4;
    reward.reward_img_id = 5;
    reward.reward_num = 6;
    reward.reward_rare_id = 7;
    reward.reward_attr_id = 8;
    reward.reward_weapon_kind = 9;
    reward.reward_tribe_id = 10;
    reward.reward_name = "名前";
    reward.reward_lv = 11;
    reward.reward_new_flg = true;
    reward.reward_present_flg = 12;
    reward.reward_detail = "detail";
    reward.reward_itemframe_id = 13;
    const VariantMap map = reward.getValueMap();
    // Sixteen fields are set above but the map has 17 entries, so the size is not a plain count of
    // these assignments.
    EXPECT_EQ(map.size(), 17u);
    // The entries keep narrow types: the rarity is a byte, the number an int and the new flag a
    // bool.
    EXPECT_TRUE(map.at("4").isByte());
    EXPECT_TRUE(map.at("3").isInt());
    EXPECT_TRUE(map.at("b").isBool());
    EXPECT_EQ(read(map), reward);

    const RewardModel copy = reward;
    EXPECT_EQ(copy, reward);
    EXPECT_EQ(copy.getReferenceCount(), 1u);
}
