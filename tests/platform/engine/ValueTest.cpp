/*
 * Pins down which kind a Value takes from its constructor argument and how it converts, compares,
 * copies and prints. The tests share no state and build their own values, so they can run in any
 * order. Most conversions are checked at their edges: numbers out of range, NaN, half-numeric text
 * and containers asked for a scalar. The container tests rely on the difference between const
 * readers, which leave a value as it is, and mutable ones, which can change its kind.
 */
#include "engine/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <sstream>
#include <type_traits>

using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;
using Type = engine::Value::Type;

namespace {

// Characters and pointers other than text do not turn into numbers or bools.
static_assert(!std::is_constructible_v<Value, char>);
// A pointer converts to bool implicitly in C++, so without this rule a stray pointer could become
// a true Value.
static_assert(!std::is_constructible_v<Value, int*>);
static_assert(!std::is_constructible_v<Value, const Value*>);
static_assert(std::is_constructible_v<Value, char*>);
static_assert(std::is_constructible_v<Value, const char*>);
// The 64-bit type must find a constructor without ambiguity, whichever built-in type it names on
// the platform.
static_assert(std::is_constructible_v<Value, std::uint64_t>);

TEST(ValueTest, KindsFollowTheConstructor)
{
    EXPECT_EQ(Value().getType(), Type::Null);
    EXPECT_EQ(Value(nullptr).getType(), Type::Null);
    // A null text pointer gives Null, not an empty String.
    EXPECT_EQ(Value(static_cast<const char*>(nullptr)).getType(), Type::Null);
    EXPECT_EQ(Value(true).getType(), Type::Bool);
    EXPECT_EQ(Value(static_cast<unsigned char>(7)).getType(), Type::Byte);
    EXPECT_EQ(Value(7).getType(), Type::Int);
    // Unsigned input is judged by its value: 7 fits an int and stays Int.
    EXPECT_EQ(Value(7u).getType(), Type::Int);
    EXPECT_EQ(Value(static_cast<short>(-3)).getType(), Type::Int);
    // 4000000000 is above INT_MAX (2147483647), so it is kept as a Double, which holds it exactly.
    EXPECT_EQ(Value(4000000000u).getType(), Type::Double);
    EXPECT_EQ(Value(4000000000u).asDouble(), 4000000000.0);
    EXPECT_EQ(Value(-5000000000LL).getType(), Type::Double);
    EXPECT_EQ(Value(1.5f).getType(), Type::Float);
    EXPECT_EQ(Value(1.5).getType(), Type::Double);
    EXPECT_EQ(Value("x").getType(), Type::String);
    EXPECT_EQ(Value(std::string("x")).getType(), Type::String);
    EXPECT_EQ(Value(std::string_view("x")).getType(), Type::String);
    char buffer[] = "mutable";
    EXPECT_EQ(Value(static_cast<char*>(buffer)), Value("mutable"));
    EXPECT_EQ(Value(ValueVector {}).getType(), Type::Vector);
    EXPECT_EQ(Value(ValueMap {}).getType(), Type::Map);
    EXPECT_EQ(Value(ValueMapIntKey {}).getType(), Type::IntKeyMap);
    EXPECT_TRUE(Value().isNull());
    EXPECT_TRUE(Value(1.0f).isNumber());
    EXPECT_FALSE(Value("1").isNumber());
}

TEST(ValueTest, IntConversions)
{
    // One row of the table: a value and what asInt() must answer for it.
    struct Case {
        Value value;
        int expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Reals are cut toward zero and held to the int range, and NaN gives 0. Text may start with
    // spaces and a sign, then digits are read up to the first other character, so "1e3" gives 1,
    // not 1000. Null and containers give 0.
    const Case cases[] = {
        { Value(42), 42 },
        { Value(static_cast<unsigned char>(200)), 200 },
        { Value(3.9), 3 },
        { Value(-3.9), -3 },
        { Value(2.5f), 2 },
        { Value(1e20), INT_MAX },
        { Value(-1e20), INT_MIN },
        { Value(nan), 0 },
        { Value(true), 1 },
        { Value(false), 0 },
        { Value("12ab"), 12 },
        { Value("  -7"), -7 },
        { Value("+8"), 8 },
        { Value("1.9"), 1 },
        { Value("1e3"), 1 },
        { Value("x"), 0 },
        { Value(""), 0 },
        { Value("99999999999"), INT_MAX },
        { Value("-99999999999"), INT_MIN },
        { Value("2147483647"), INT_MAX },
        { Value("-2147483648"), INT_MIN },
        { Value(), 0 },
        { Value(ValueMap { { "a", Value(1) } }), 0 },
    };
    // The value is streamed so that a failing row can be told from the others.
    for (const auto& c : cases)
        EXPECT_EQ(c.value.asInt(), c.expected) << c.value;
    // Bytes wrap where ints clamp: 300 - 256 = 44, -1 becomes 255, and "513" is read as 513 and
    // leaves 1.
    EXPECT_EQ(Value(300).asByte(), 44);
    EXPECT_EQ(Value(-1).asByte(), 255);
    EXPECT_EQ(Value("513").asByte(), 1);
}

TEST(ValueTest, RealConversions)
{
    EXPECT_EQ(Value(7).asDouble(), 7.0);
    // The float is widened as it is, so the result is the double nearest to nothing but 0.1f
    // itself, which differs from 0.1.
    EXPECT_EQ(Value(0.1f).asDouble(), static_cast<double>(0.1f));
    EXPECT_EQ(Value("1.5e3").asDouble(), 1500.0);
    // Unlike asInt(), this reads fractions and exponents; leading space, one plus sign and
    // trailing letters are tolerated.
    EXPECT_EQ(Value(" +2.5x").asDouble(), 2.5);
    EXPECT_EQ(Value("-0.25").asDouble(), -0.25);
    EXPECT_EQ(Value("abc").asDouble(), 0.0);
    // Two signs do not form a number, so the answer is 0 and not -1.
    EXPECT_EQ(Value("+-1").asDouble(), 0.0);
    // Text too large for a double becomes infinity with its sign kept, and text too small becomes
    // 0.
    EXPECT_EQ(Value("1e999").asDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Value("-1e999").asDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(Value("1e-999").asDouble(), 0.0);
    EXPECT_EQ(Value("inf").asDouble(), std::numeric_limits<double>::infinity());
    // NaN is unequal to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(Value("nan").asDouble()));
    EXPECT_EQ(Value(true).asDouble(), 1.0);
    EXPECT_EQ(Value().asDouble(), 0.0);
    // Parsed as a float directly.
    EXPECT_EQ(Value("0.1").asFloat(), 0.1f);
    EXPECT_EQ(Value(0.1).asFloat(), 0.1f);
    EXPECT_EQ(Value(3).asFloat(), 3.0f);
}

TEST(ValueTest, BoolConversions)
{
    EXPECT_TRUE(Value(2).asBool());
    EXPECT_FALSE(Value(0).asBool());
    EXPECT_FALSE(Value(0.0).asBool());
    EXPECT_TRUE(Value(0.5f).asBool());
    // NaN is not equal to zero and so counts as true.
    EXPECT_TRUE(Value(std::numeric_limits<double>::quiet_NaN()).asBool());
    EXPECT_FALSE(Value("").asBool());
    EXPECT_FALSE(Value("0").asBool());
    EXPECT_FALSE(Value("false").asBool());
    EXPECT_TRUE(Value("true").asBool());
    // "no" and "00" are true: text is compared as a whole with "0" and "false", not read for its
    // meaning or its number.
    EXPECT_TRUE(Value("no").asBool());
    EXPECT_TRUE(Value("00").asBool());
    EXPECT_FALSE(Value().asBool());
    // A container is false even when it has elements.
    EXPECT_FALSE(Value(ValueVector { Value(1) }).asBool());
}

TEST(ValueTest, StringConversions)
{
    EXPECT_EQ(Value(-5).asString(), "-5");
    EXPECT_EQ(Value(static_cast<unsigned char>(7)).asString(), "7");
    EXPECT_EQ(Value(1.5).asString(), "1.5");
    EXPECT_EQ(Value(0.1).asString(), "0.1");
    // A float is printed with the digits a float needs. Widened to double first, it would show the
    // extra digits of 0.1f.
    EXPECT_EQ(Value(0.1f).asString(), "0.1");
    EXPECT_EQ(Value(5.0).asString(), "5");
    EXPECT_EQ(Value(1e20).asString(), "1e+20");
    // The sign of a negative zero is kept.
    EXPECT_EQ(Value(-0.0).asString(), "-0");
    EXPECT_EQ(Value(std::numeric_limits<double>::infinity()).asString(), "inf");
    EXPECT_EQ(Value(true).asString(), "true");
    EXPECT_EQ(Value(false).asString(), "false");
    EXPECT_EQ(Value().asString(), "");
    EXPECT_EQ(Value(ValueMap {}).asString(), "");
    EXPECT_EQ(Value("日本語").asString(), "日本語");
    // Text and number agree both ways.
    for (double d : { 0.1, -2.5e-10, 1e300, 123456789.125, 1.0 / 3.0 })
        EXPECT_EQ(Value(Value(d).asString()).asDouble(), d);
}

TEST(ValueTest, ContainerReaders)
{
    // const selects the readers that answer an empty container for another kind and leave the
    // String untouched.
    const Value text("x");
    EXPECT_TRUE(text.asValueMap().empty());
    EXPECT_TRUE(text.asValueVector().empty());
    EXPECT_TRUE(text.asIntKeyMap().empty());
    EXPECT_EQ(text.getType(), Type::String);

    Value null;
    // The mutable reader turns Null into an empty map and gives access to it, so the insertion
    // lands in the value itself.
    null.asValueMap()["k"] = 1;
    EXPECT_EQ(null.getType(), Type::Map);
    EXPECT_EQ(null.asValueMap().at("k"), Value(1));

    Value vector;
    vector.asValueVector().push_back(Value("a"));
    // The second call finds a Vector already there and must keep "a"; the size of 2 below shows
    // it.
    vector.asValueVector().push_back(Value(2));
    EXPECT_EQ(vector.asValueVector().size(), 2u);

    Value intKeys;
    intKeys.asIntKeyMap()[-3] = Value(true);
    EXPECT_EQ(intKeys.asIntKeyMap().at(-3), Value(true));

    // The mutable reader replaces another kind.
    Value replaced(5);
    // The call alone changes the kind and discards the 5, even though its result is not used.
    replaced.asValueVector();
    EXPECT_EQ(replaced.getType(), Type::Vector);
}

TEST(ValueTest, EqualityIsByKindAndContent)
{
    EXPECT_EQ(Value(), Value());
    EXPECT_EQ(Value(1), Value(1));
    // Kinds are compared before content, so an equal number of another kind is still different.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_NE(Value(1.0f), Value(1.0));
    EXPECT_NE(Value(static_cast<unsigned char>(1)), Value(1));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Content follows the rules of double, so a NaN value does not equal another NaN value.
    EXPECT_NE(Value(nan), Value(nan));
    ValueMap a { { "list", Value(ValueVector { Value(1), Value(ValueMap { { "x", Value("y") } }) }) } };
    ValueMap b = a;
    EXPECT_EQ(Value(a), Value(b));
    // Changes text three levels down in b. If the copy shared any level with a, both would change
    // and still compare equal.
    b["list"].asValueVector()[1].asValueMap()["x"] = Value("z");
    EXPECT_NE(Value(a), Value(b));
}

TEST(ValueTest, CopiesAreDeepAndAssignmentFromInsideIsSafe)
{
    Value original(ValueMap { { "inner", Value(ValueVector { Value(1), Value(2) }) } });
    Value copy = original;
    // Growing the inner list of the copy from 2 to 3 elements must leave the original at 2.
    copy.asValueMap()["inner"].asValueVector().push_back(Value(3));
    EXPECT_EQ(original.asValueMap().at("inner").asValueVector().size(), 2u);
    EXPECT_EQ(copy.asValueMap().at("inner").asValueVector().size(), 3u);

    Value moved = std::move(copy);
    // Moving leaves Null behind, a state callers can rely on, unlike the unspecified one of many
    // standard types.
    EXPECT_TRUE(copy.isNull()); // NOLINT(bugprone-use-after-move): documented state
    EXPECT_EQ(moved.asValueMap().at("inner").asValueVector().size(), 3u);

    // Assigning a part of a value to the value itself.
    Value nested(ValueVector { Value(ValueVector { Value("deep") }) });
    // The right side lives inside the value being overwritten, so it has to be taken out before
    // the old content is released. Here [["deep"]] becomes ["deep"].
    nested = nested.asValueVector()[0];
    EXPECT_EQ(nested, Value(ValueVector { Value("deep") }));
    // The same hazard with a move: ["deep"] becomes "deep".
    nested = std::move(nested.asValueVector()[0]);
    EXPECT_EQ(nested, Value("deep"));
    nested.clear();
    EXPECT_TRUE(nested.isNull());
}

TEST(ValueTest, DescriptionIsReadable)
{
    ValueMap map {
        { "b", Value(ValueVector { Value(true), Value(1.5f), Value(2.5), Value(static_cast<unsigned char>(7)) }) },
        { "a", Value("q\"uote\n") },
        { "n", Value() },
        { "i", Value(ValueMapIntKey { { 3, Value(-1) } }) },
    };
    // Keys come out sorted, though the map was written in the order b, a, n, i. The f suffix and
    // the (byte) prefix keep kinds apart that would otherwise print alike.
    EXPECT_EQ(Value(map).description(),
        R"({"a": "q\"uote\n", "b": [true, 1.5f, 2.5, (byte)7], "i": {3: -1}, "n": null})");
    EXPECT_EQ(engine::describe(ValueVector {}), "[]");
    // A control character is written as a hex escape, so the output stays printable.
    EXPECT_EQ(Value(std::string("\x01", 1)).description(), R"("\x01")");
    std::ostringstream out;
    out << Value(12);
    EXPECT_EQ(out.str(), "12");
}

TEST(ValueTest, ValueForKeyDoesNotInsert)
{
    ValueMap map { { "a", Value(1) } };
    EXPECT_EQ(engine::valueForKey(map, "a"), Value(1));
    // A missing key answers Null. The size check below tells this lookup from operator[], which
    // would have added the key.
    EXPECT_TRUE(engine::valueForKey(map, "missing").isNull());
    EXPECT_EQ(map.size(), 1u);
    ValueMapIntKey intKeys { { 4, Value("x") } };
    EXPECT_EQ(engine::valueForKey(intKeys, 4), Value("x"));
    EXPECT_TRUE(engine::valueForKey(intKeys, 5).isNull());
}

} // namespace
