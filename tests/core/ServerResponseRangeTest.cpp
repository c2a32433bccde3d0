// The range checks of stored counts: which values pass, and where in an
// answer the avatar's holdings are looked for.

#include "core/ServerResponseRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>

namespace {

TEST(ServerResponseRangeTest, OnlyWholeNumbersWithinTheBoundsPass)
{
    struct Case {
        Variant value;
        bool inRange; // within 0 .. 65535
    };
    const Case cases[] = {
        { Variant(0), true }, { Variant(65535), true }, { Variant(std::uint8_t(200)), true }, { Variant(12.0), true },
        { Variant("300"), true }, { Variant("+7"), true }, { Variant(-1), false }, { Variant(65536), false },
        { Variant(INT32_MIN), false }, { Variant(1.5), false }, { Variant(1e30), false }, { Variant(-0.5f), false },
        { Variant(std::nan("")), false }, { Variant(std::numeric_limits<double>::infinity()), false },
        { Variant("-3"), false }, { Variant("abc"), false }, { Variant("12x"), false }, { Variant(" 5"), false },
        { Variant(""), false }, { Variant("-"), false }, { Variant("99999999999999999999"), false }, { Variant(true), false },
        { Variant(VariantMap {}), false }, { Variant(VariantVector {}), false }, { Variant(), false },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ServerResponseRange::isInRange(cases[i].value, 0, 65535), cases[i].inRange) << "case " << i;
    EXPECT_TRUE(ServerResponseRange::isInRange(VariantMap {}, "hp", 0, 10)) << "a missing member keeps its default";
    EXPECT_TRUE(ServerResponseRange::isInRange(Variant(-5), -8, 0));
}

TEST(ServerResponseRangeTest, TheAvatarsHoldingsAreCheckedWhereverAnAnswerCarriesThem)
{
    const VariantMap negative { { "purchase_point", -1 } };
    const VariantMap held { { "purchase_point", 50 }, { "money", 2147483647 }, { "boost_stock", 255 } };
    EXPECT_TRUE(ServerResponseRange::holdingsInRange(VariantMap { { "code", 1 }, { "avatar_data", held } }));
    EXPECT_TRUE(ServerResponseRange::holdingsInRange(VariantMap { { "code", 1 }, { "other", negative } }));
    EXPECT_TRUE(ServerResponseRange::holdingsInRange(VariantMap { { "present_cnt", 3 }, { "user_item", "none" },
        { "user_guardian", VariantMap { { "9", VariantMap { { "hp", 900 }, { "guardian_id", -1 } } }, { "x", 7 } } } }));
    const VariantMap refused[] = {
        { { "avatar_data", negative } },
        { { "user_avatar", VariantMap { { "give_point", 2147483648.0 } } } },
        { { "appli_update_data", VariantMap { { "appli_update_avatar", VariantMap { { "money", "lots" } } } } } },
        { { "avatar_data", VariantMap { { "friend_pt", -2 } } } },
        { { "avatar_data", VariantMap { { "recycle_pt", 0.5 } } } },
        { { "avatar_data", VariantMap { { "equipment_max", 70000 } } } },
        { { "avatar_data", VariantMap { { "boost_stock", 256 } } } },
        { { "present_cnt", -1 } },
        { { "mission_clear_cnt", "many" } },
        { { "user_item", VariantMap { { "0", VariantMap { { "item_id", 5 }, { "num", 2 } } }, { "1", VariantMap { { "num", -3 } } } } } },
        { { "user_guardian", VariantMap { { "9", VariantMap { { "hp", -5 } } } } } },
        { { "user_guardian", VariantMap { { "9", VariantMap { { "sp", 65536 } } } } } },
    };
    for (const VariantMap& answer : refused)
        EXPECT_FALSE(ServerResponseRange::holdingsInRange(answer));
}

} // namespace
