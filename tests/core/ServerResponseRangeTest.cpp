// The range checks of stored counts: which values pass, and where in an
// answer the avatar's holdings are looked for.

#include "core/ServerResponseRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>

namespace {

TEST(ServerResponseRangeTest, OnlyWholeNumbersWithinTheBoundsPass)
{
    struct Case {
        Variant value;
        bool inRange; // within 0 .. 65535
    };
    // Type and text both count. A double passes if it is whole (12.0), and text passes only if all
    // of it is a number, so "+7" is accepted while " 5" and "12x" are not. A bool is refused
    // although true could be read as 1, and the twenty-digit text is refused, not wrapped into the
    // range.
    const Case cases[] = {
        { Variant(0), true }, { Variant(65535), true }, { Variant(std::uint8_t(200)), true }, { Variant(12.0), true },
        { Variant("300"), true }, { Variant("+7"), true }, { Variant(-1), false }, { Variant(65536), false },
        { Variant(INT32_MIN), false }, { Variant(1.5), false }, { Variant(1e30), false }, { Variant(-0.5f), false },
        { Variant(std::nan("")), false }, { Variant(std::numeric_limits<double>::infinity()), false },
        { Variant("-3"), false }, { Variant("abc"), false }, { Variant("12x"), false }, { Variant(" 5"), false },
        { Variant(""), false }, { Variant("-"), false }, { Variant("99999999999999999999"), false }, { Variant(true), false },
        { Variant(VariantMap {}), false }, { Variant(VariantVector {}), false }, { Variant(), false },
    };
    // The index counts values from 0, not source lines: case 6 is Variant(-1), the first one
    // refused.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ServerResponseRange::isInRange(cases[i].value, 0, 65535), cases[i].inRange) << "case " << i;
    EXPECT_TRUE(ServerResponseRange::isInRange(VariantMap {}, "hp", 0, 10)) << "a missing member keeps its default";
    // The lower bound may be negative, which the signed stock counts further down rely on.
    EXPECT_TRUE(ServerResponseRange::isInRange(Variant(-5), -8, 0));
}

TEST(ServerResponseRangeTest, TheAvatarsHoldingsAreCheckedWhereverAnAnswerCarriesThem)
{
    // The same map passes under "other" and is refused under "avatar_data", so the place in the
    // answer decides whether a count is checked.
    const VariantMap negative { { "purchase_point", -1 } };
    const VariantMap held { { "purchase_point", 50 }, { "money", 2147483647 }, { "boost_stock", 255 } };
    EXPECT_TRUE(ServerResponseRange::holdingsInRange(VariantMap { { "code", 1 }, { "avatar_data", held } }));
    EXPECT_TRUE(ServerResponseRange::holdingsInRange(VariantMap { { "code", 1 }, { "other", negative } }));
    // Each answer has a single bad count, so none is refused on account of another. 2147483648.0
    // is one above the largest 32-bit integer and therefore written as a double; 256 is one above
    // the boost_stock that passed in held.
    const VariantMap refused[] = {
        { { "avatar_data", negative } },
        { { "user_avatar", VariantMap { { "give_point", 2147483648.0 } } } },
        { { "appli_update_data", VariantMap { { "appli_update_avatar", VariantMap { { "money", "lots" } } } } } },
        { { "avatar_data", VariantMap { { "friend_pt", -2 } } } },
        { { "avatar_data", VariantMap { { "recycle_pt", 0.5 } } } },
        { { "avatar_data", VariantMap { { "equipment_max", 70000 } } } },
        { { "avatar_data", VariantMap { { "boost_stock", 256 } } } },
        { { "reward_update", VariantMap { { "avatar_data", VariantMap { { "recycle_pt", -100 } } } } } },
    };
    for (const VariantMap& answer : refused)
        EXPECT_FALSE(ServerResponseRange::holdingsInRange(answer));
}

// Each stored count where its answer carries it: the highest and lowest
// value its store keeps pass, one beyond is refused, and a section of
// another shape is left to its reader.
TEST(ServerResponseRangeTest, EveryStoredCountIsCheckedWhereItsAnswerCarriesIt)
{
    // A record of one field, set in the answer at the path ("*" a record key).
    const auto at = [](std::initializer_list<std::string> path, const std::string& key, Variant value) {
        // Built from the inside out: the record comes first, then each step wraps it, last step
        // first. The path { "user_item", "*" } with key "num" gives user_item -> "7" -> num. An
        // empty path skips the loop and leaves the count at the top of the answer.
        Variant node(VariantMap { { key, std::move(value) } });
        for (auto step = std::rbegin(path); step != std::rend(path); ++step)
            node = Variant(VariantMap { { *step == "*" ? std::string("7") : *step, std::move(node) } });
        // The lambda's deduced return type is a plain value, so the caller gets its own map and
        // not a reference into the local node.
        return node.getMap();
    };
    struct Case {
        // The list does not own its strings. They live as long as the cases array because the
        // braces there initialize it directly; a Case returned from a function would be left
        // pointing at dead strings.
        std::initializer_list<std::string> path;
        std::string key;
        std::int64_t low;
        std::int64_t high;
    };
    // The two recycle stocks are the only rows that may go below zero, down to -32768. A new row
    // needs bounds that fit 32 bits, because the loop casts both to int32_t.
    const Case cases[] = {
        { {}, "present_cnt", 0, INT32_MAX },
        { {}, "mission_clear_cnt", 0, INT32_MAX },
        { { "user_item", "*" }, "num", 0, INT32_MAX },
        { { "user_guardian", "*" }, "hp", 0, UINT16_MAX },
        { { "user_guardian", "*" }, "lv_max", 0, UINT16_MAX },
        { { "reward_update", "user_item", "*" }, "num", 0, INT32_MAX },
        { { "reward_update", "user_guardian", "*" }, "sp", 0, UINT16_MAX },
        { { "user_mission", "daily_mission_data", "*" }, "cnt", 0, INT32_MAX },
        { { "user_mission", "free_mission_data", "*" }, "num", 0, INT32_MAX },
        { { "user_mission", "period_mission_data", "*" }, "cnt", 0, INT32_MAX },
        { { "recycle_trade_data", "contents", "*" }, "stock", INT16_MIN, INT16_MAX },
        { { "recycle_trade_data", "contents", "*" }, "user_stock", INT16_MIN, INT16_MAX },
        { { "avatar_slot_data", "*" }, "point", 0, INT32_MAX },
        { { "avatar_slot_data", "*" }, "total_point", 0, INT32_MAX },
        { { "greet_data" }, "greet_cnt", 0, UINT8_MAX },
        { { "special_event_data", "raid_data", "user_special_event_battle_data", "user_data" }, "join_num", 0,
            UINT8_MAX },
        { { "room_list", "*" }, "count", 0, UINT8_MAX },
    };
    for (const Case& c : cases) {
        // The depth is the number of path steps without the key, so the user_item row reads "num
        // at depth 2".
        const std::string where = c.key + " at depth " + std::to_string(c.path.size());
        EXPECT_TRUE(ServerResponseRange::holdingsInRange(at(c.path, c.key, Variant(static_cast<std::int32_t>(c.high))))) << where;
        EXPECT_TRUE(ServerResponseRange::holdingsInRange(at(c.path, c.key, Variant(static_cast<std::int32_t>(c.low))))) << where;
        EXPECT_TRUE(ServerResponseRange::holdingsInRange(at(c.path, c.key, Variant(std::to_string(c.high))))) << where;
        // One beyond is computed as a double because INT32_MAX + 1 does not fit an int32_t, while
        // a double holds it exactly. The type is not what gets it refused, since whole doubles
        // within the bounds pass.
        EXPECT_FALSE(ServerResponseRange::holdingsInRange(at(c.path, c.key, Variant(double(c.high) + 1)))) << where;
        EXPECT_FALSE(ServerResponseRange::holdingsInRange(at(c.path, c.key, Variant(double(c.low) - 1)))) << where;
        EXPECT_FALSE(ServerResponseRange::holdingsInRange(at(c.path, c.key, Variant("many")))) << where;
    }
    // A section that is no map, or records beside other members, are left to their readers.
    EXPECT_TRUE(ServerResponseRange::holdingsInRange(VariantMap { { "present_cnt", 3 }, { "user_item", "none" },
        { "user_guardian", VariantMap { { "9", VariantMap { { "hp", 900 }, { "guardian_id", -1 } } }, { "x", 7 } } } }));
    // Records are looked for in a map only, so the -1 inside this vector is not examined.
    EXPECT_TRUE(ServerResponseRange::holdingsInRange(VariantMap { { "room_list", VariantVector { Variant(-1) } } }));
}

} // namespace
