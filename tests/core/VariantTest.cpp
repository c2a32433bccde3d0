/*
 * Pins down how Variant behaves as a value: the kind each constructor picks, what the typed
 * readers give on a mismatch, and how copy, move, assignment, swap and equality treat nested
 * trees. The plain getters answer a wrong kind with a zero or empty default, while the getters
 * ending in If answer with null, or else with a pointer into the live value that the tests use to
 * edit it in place. Each test builds its own values, so none depends on another having run.
 */
#include "core/Variant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

TEST(VariantTest, DefaultIsNone)
{
    const Variant v;
    EXPECT_TRUE(v.isNone());
    EXPECT_EQ(v.getType(), Variant::Type::None);
    EXPECT_EQ(v, Variant::noneValue());
}

TEST(VariantTest, EachConstructorGivesItsKind)
{
    struct Case {
        const char* name;
        Variant value;
        Variant::Type type;
    };
    // Integers are sorted by value, not by source type: 7u fits int32 and becomes Integer, while
    // 3000000000u is above 2147483647 and becomes Double, as does 1 << 40. A null text pointer
    // still gives a String, not None.
    const Case cases[] = {
        { "byte", Variant(std::uint8_t { 200 }), Variant::Type::Byte },
        { "int", Variant(-5), Variant::Type::Integer },
        { "int32 max", Variant(std::numeric_limits<std::int32_t>::max()), Variant::Type::Integer },
        { "short", Variant(short { -3 }), Variant::Type::Integer },
        { "unsigned small", Variant(7u), Variant::Type::Integer },
        { "unsigned above int32", Variant(3000000000u), Variant::Type::Double },
        { "int64 small", Variant(std::int64_t { -12 }), Variant::Type::Integer },
        { "int64 large", Variant(std::int64_t { 1 } << 40), Variant::Type::Double },
        { "float", Variant(1.5f), Variant::Type::Float },
        { "double", Variant(1.5), Variant::Type::Double },
        { "bool", Variant(true), Variant::Type::Boolean },
        { "literal", Variant("abc"), Variant::Type::String },
        { "null pointer text", Variant(static_cast<const char*>(nullptr)), Variant::Type::String },
        { "std::string", Variant(std::string("abc")), Variant::Type::String },
        { "string_view", Variant(std::string_view("abc")), Variant::Type::String },
        { "vector", Variant(VariantVector { 1, 2 }), Variant::Type::Vector },
        { "map", Variant(VariantMap { { "a", 1 } }), Variant::Type::Map },
        { "int-key map", Variant(IntKeyVariantMap { { 3, 1 } }), Variant::Type::IntKeyMap },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.getType(), c.type) << c.name;
    }
}

TEST(VariantTest, OtherIntegerTypesKeepTheirValue)
{
    // Exact comparison is sound here because a double holds integers of this size without
    // rounding.
    EXPECT_EQ(Variant(3000000000u).getDouble(), 3000000000.0);
    EXPECT_EQ(Variant(std::int64_t { -5000000000 }).getDouble(), -5000000000.0);
    // The lower bound is inclusive: -2147483648 still fits int32, so it stays an Integer.
    EXPECT_EQ(Variant(std::int64_t { -2147483648LL }).getInt(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Variant(std::uint16_t { 65535 }).getInt(), 65535);
}

TEST(VariantTest, StrictReadersNeverConvert)
{
    const Variant i(42);
    EXPECT_EQ(i.getInt(), 42);
    // 42 would fit a byte, yet the result is 0, because the stored kind decides and not the range.
    EXPECT_EQ(i.getByte(), 0);
    EXPECT_EQ(i.getDouble(), 0.0);
    EXPECT_EQ(i.getFloat(), 0.0f);
    EXPECT_FALSE(i.getBool());
    EXPECT_EQ(i.getString(), "");
    EXPECT_TRUE(i.getVector().empty());
    EXPECT_TRUE(i.getMap().empty());
    EXPECT_TRUE(i.getIntKeyMap().empty());
    // Null tells a wrong kind apart from a String that happens to be empty, which getString()
    // cannot do.
    EXPECT_EQ(i.getStringIf(), nullptr);
    EXPECT_EQ(i.getVectorIf(), nullptr);
    EXPECT_EQ(i.getMapIf(), nullptr);
    EXPECT_EQ(i.getIntKeyMapIf(), nullptr);

    const Variant s("12");
    EXPECT_EQ(s.getInt(), 0);
    EXPECT_EQ(s.getString(), "12");
    EXPECT_TRUE(s.isString());
    EXPECT_FALSE(s.isNumber());
    EXPECT_TRUE(Variant(std::uint8_t { 1 }).isNumber());
    EXPECT_TRUE(Variant(1.0f).isNumber());
    EXPECT_TRUE(Variant(VariantVector {}).isContainer());
    EXPECT_FALSE(Variant("x").isContainer());
}

TEST(VariantTest, CopiesAreDeepAndIndependent)
{
    Variant original(VariantMap { { "list", VariantVector { 1, "two", VariantMap { { "x", 3.5 } } } }, { "n", 1 } });
    Variant copy = original;
    EXPECT_EQ(copy, original);
    // The edit goes three containers down, so a copy that shared any level would also change the
    // 3.5 in the original.
    copy.getMapIf()->at("list").getVectorIf()->at(2).getMapIf()->at("x") = Variant("changed");
    EXPECT_NE(copy, original);
    EXPECT_EQ(original.getMap().at("list").getVector().at(2).getMap().at("x").getDouble(), 3.5);

    Variant assigned;
    assigned = original;
    EXPECT_EQ(assigned, original);
}

TEST(VariantTest, MovedFromIsNone)
{
    Variant a("a long enough text to leave the small-string buffer");
    Variant b = std::move(a);
    EXPECT_TRUE(a.isNone()); // NOLINT(bugprone-use-after-move): the state is specified
    EXPECT_EQ(b.getString(), "a long enough text to leave the small-string buffer");

    Variant m(VariantMap { { "k", 1 } });
    Variant n;
    n = std::move(m);
    EXPECT_TRUE(m.isNone()); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(n.getMap().at("k").getInt(), 1);
}

TEST(VariantTest, AssigningAPartOfItselfWorks)
{
    Variant tree(VariantMap { { "inner", VariantMap { { "leaf", "value" } } } });
    // The source lives inside the map being replaced, so its value must be secured before the old
    // map is destroyed.
    tree = tree.getMap().at("inner");
    EXPECT_EQ(tree.getMap().at("leaf").getString(), "value");

    Variant tree2(VariantMap { { "inner", VariantVector { 5 } } });
    tree2 = std::move(tree2.getMapIf()->at("inner"));
    // Stops the test here on a wrong kind, since at(0) on the empty default vector would throw.
    ASSERT_TRUE(tree2.isVector());
    EXPECT_EQ(tree2.getVector().at(0).getInt(), 5);

    Variant self("x");
    const Variant& alias = self;
    self = alias;
    EXPECT_EQ(self.getString(), "x");
}

TEST(VariantTest, SwapAndClear)
{
    Variant a(1);
    Variant b(VariantMap { { "x", "y" } });
    swap(a, b);
    EXPECT_TRUE(a.isMap());
    EXPECT_EQ(b.getInt(), 1);
    a.clear();
    EXPECT_TRUE(a.isNone());
}

TEST(VariantTest, SettersMakeEmptyContainers)
{
    Variant v("text");
    // The setter drops the text and returns a reference to the new vector inside v, so the push is
    // visible through v.
    v.setVector().push_back(1);
    EXPECT_EQ(v.getVector().size(), 1u);
    v.setMap()["a"] = 2;
    EXPECT_EQ(v.getMap().size(), 1u);
    v.setIntKeyMap()[7] = 3;
    EXPECT_EQ(v.getIntKeyMap().at(7).getInt(), 3);
    // Reaching the map through the pointer keeps key 7, so adding 8 makes two entries.
    v.getIntKeyMapIf()->emplace(8, 4);
    EXPECT_EQ(v.getIntKeyMap().size(), 2u);
}

TEST(VariantTest, EqualityComparesKindAndValue)
{
    EXPECT_EQ(Variant(1), Variant(1));
    EXPECT_NE(Variant(1), Variant(1.0));
    EXPECT_NE(Variant(1.0f), Variant(1.0));
    EXPECT_NE(Variant(std::uint8_t { 1 }), Variant(1));
    EXPECT_NE(Variant(true), Variant(1));
    EXPECT_NE(Variant(""), Variant());
    // Insertion order does not matter for maps, but it does for the vectors below.
    EXPECT_EQ(Variant(VariantMap { { "a", 1 }, { "b", 2 } }), Variant(VariantMap { { "b", 2 }, { "a", 1 } }));
    EXPECT_NE(Variant(VariantVector { 1, 2 }), Variant(VariantVector { 2, 1 }));
}

TEST(VariantTest, MapsFindWithoutBuildingAKey)
{
    const VariantMap map { { "code", 0 } };
    EXPECT_NE(map.find("code"), map.end());
    // This compiles only if the map accepts lookup by other key types, as a string_view does not
    // convert implicitly to std::string.
    EXPECT_NE(map.find(std::string_view("code")), map.end());
    EXPECT_EQ(map.find("other"), map.end());
}

} // namespace
