/*
 * Checks the reader that turns JSON text into a Variant tree and the writer that turns a tree back
 * into text. Tables pin down exact results and refusals, and random texts from fixed seeds are
 * held against std::from_chars and RapidJSON itself. A refused text must give false and leave the
 * out value as it was, which is why many tests start from a marker value. Writing does not mirror
 * reading: vectors become objects named by index, and booleans and none become empty strings.
 * Tests that compare a tree or text after a round trip therefore use values that survive it.
 */
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value. After a
// failure the test goes on with a none Variant. The message shows at most 200 bytes, since some
// texts run to many thousands.
Variant parsed(const std::string& text)
{
    Variant out;
    EXPECT_TRUE(RapidJsonEx::parseJson(text, out)) << text.substr(0, 200);
    return out;
}

// Gives the verdict alone and makes no test assertion, so it can also run on the small thread in
// DepthLimitFitsASmallThreadStack.
bool accepts(const std::string& text)
{
    Variant out;
    return RapidJsonEx::parseJson(text, out);
}

// The full size is reserved at once, since some callers build texts of 10 MB. A count of zero
// gives an empty string.
std::string repeat(const std::string& piece, std::size_t count)
{
    std::string out;
    out.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i) {
        out += piece;
    }
    return out;
}

// ---- Edge cases ----

TEST(RapidJsonExTest, ArrayParsesToVectorAndIsWrittenAsObject)
{
    const Variant v = parsed("[1,2]");
    ASSERT_TRUE(v.isVector());
    ASSERT_EQ(v.getVector().size(), 2u);
    EXPECT_EQ(v.getVector()[0], Variant(1));
    EXPECT_EQ(v.getVector()[1], Variant(2));
    // The index becomes the member name, so what was read as an array would read back as a map.
    // The three ways to write it must agree.
    EXPECT_EQ(getJson(v), R"({"0":1,"1":2})");
    EXPECT_EQ(RapidJsonEx::createJson(v), R"({"0":1,"1":2})");
    EXPECT_EQ(RapidJsonEx::createJson(v.getVector()), R"({"0":1,"1":2})");
}

// Decision: an integer outside the signed 32-bit range is kept as a double
// (reading it as the integer 0 would lose large ids and amounts).
TEST(RapidJsonExTest, NumbersByRange)
{
    struct Case {
        const char* text;
        Variant expected;
    };
    // The rows sit on both sides of the 32-bit limits: 2147483647 stays an integer, 2147483648
    // becomes a double. 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the
    // even one, 9007199254740992. "-0" has no fraction or exponent, so it is the integer 0.
    const Case cases[] = {
        { "0", Variant(0) },
        { "-0", Variant(0) },
        { "2147483647", Variant(2147483647) },
        { "-2147483648", Variant(std::int32_t { -2147483647 - 1 }) },
        { "2147483648", Variant(2147483648.0) },
        { "-2147483649", Variant(-2147483649.0) },
        { "4294967295", Variant(4294967295.0) },
        { "9007199254740993", Variant(9007199254740992.0) }, // nearest double
        { "9223372036854775807", Variant(9223372036854775807.0) },
        { "18446744073709551615", Variant(18446744073709551615.0) },
        { "18446744073709551616", Variant(18446744073709551616.0) }, // too large for 64 bits
        { "123456789012345678901234567890", Variant(123456789012345678901234567890.0) },
        { "2147483648.0", Variant(2147483648.0) },
        { "1.0", Variant(1.0) },
        { "1e3", Variant(1000.0) },
        { "1E+3", Variant(1000.0) },
        { "-2.5e-3", Variant(-0.0025) },
        { "0.1", Variant(0.1) },
        { "1e-400", Variant(0.0) }, // below the smallest double: zero
        { "-1e-400", Variant(-0.0) },
        { "1e308", Variant(1e308) },
    };
    for (const Case& c : cases) {
        Variant out;
        ASSERT_TRUE(RapidJsonEx::parseJson(c.text, out)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text << " gave " << getJson(out);
    }
}

// Decimal fractions up to 15 digits take a shorter road than the rest: both
// must give the nearest double, as std::from_chars does, at and around the
// road's limits of digits and for random digits and signs.
TEST(RapidJsonExTest, DecimalsReadAsTheNearestDouble)
{
    // Rows come in pairs around 15 digits: 12345678901234.5 has 15 and 123456789012345.6 has 16.
    // The same holds for 99999999999999.9 and 999999999999999.9, and for the zeros after the point
    // in 0.00000000000001 and 0.000000000000001.
    std::vector<std::string> texts { "0.1", "-0.0", "0.000000000000001", "0.00000000000001", "123456789012345.6",
        "12345678901234.5", "99999999999999.9", "999999999999999.9", "9007199254740.993", "1.7976931348623157",
        "0.30000000000000004", "2.2250738585072014", "-7.0", "1.000000000000000", "1.0000000000000000" };
    // A fixed seed gives the same 20000 texts on every run, so a failure can be repeated.
    std::mt19937 random(153);
    for (int i = 0; i < 20000; ++i) {
        // With 1 to 9 whole digits and 1 to 12 fraction digits a text has 2 to 21 digits, which
        // falls on both sides of the limit of 15.
        const int intDigits = 1 + static_cast<int>(random() % 9);
        const int fractionDigits = 1 + static_cast<int>(random() % 12);
        std::string text = random() % 2 == 0 ? "-" : "";
        // The first digit is 1 to 9 because JSON refuses a leading zero, such as 01.5.
        text += static_cast<char>('1' + random() % 9);
        for (int d = 1; d < intDigits; ++d) {
            text += static_cast<char>('0' + random() % 10);
        }
        text += '.';
        for (int d = 0; d < fractionDigits; ++d) {
            text += static_cast<char>('0' + random() % 10);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        double expected = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        Variant out;
        ASSERT_TRUE(RapidJsonEx::readNumber(text, out)) << text;
        ASSERT_TRUE(out.isDouble()) << text;
        // Compared exactly, not within a tolerance: being off by the last bit is a failure.
        EXPECT_EQ(out.getDouble(), expected) << text;
        // -0.0 equals 0.0 in a comparison, so the sign needs a check of its own; the row "-0.0"
        // depends on it.
        EXPECT_EQ(std::signbit(out.getDouble()), std::signbit(expected)) << text;
    }
}

TEST(RapidJsonExTest, LargeIdsSurviveAsDoubles)
{
    const Variant v = parsed(R"({"user_id":3000000000,"stone":2147483647})");
    EXPECT_TRUE(v.getMap().at("user_id").isDouble());
    // 3000000000 is past the 32-bit range but far below 2^53, so the double holds it exactly.
    EXPECT_EQ(v.getMap().at("user_id").getDouble(), 3000000000.0);
    EXPECT_EQ(v.getMap().at("stone").getInt(), 2147483647);
}

TEST(RapidJsonExTest, EmptyMemberNamesAreDroppedAndLaterMembersWin)
{
    const Variant v = parsed(R"({"":1,"a":2})");
    ASSERT_TRUE(v.isMap());
    EXPECT_EQ(v.getMap().size(), 1u);
    EXPECT_EQ(v.getMap().at("a"), Variant(2));

    // The last member replaces the earlier one whole, even with a value of another type: the map
    // under "b" gives way to a string and nothing is merged.
    const Variant d = parsed(R"({"a":1,"b":{"x":1},"a":[true],"b":"s"})");
    EXPECT_EQ(d.getMap().size(), 2u);
    EXPECT_EQ(d.getMap().at("a"), Variant(VariantVector { true }));
    EXPECT_EQ(d.getMap().at("b"), Variant("s"));
}

TEST(RapidJsonExTest, ParsedMapsKeepTheTextsOrder)
{
    // The text must already be in the writer's own form for the comparison to hold: no spaces,
    // doubles with six decimals, and no arrays, booleans or nulls, which would come back changed.
    const std::string text = R"({"z":1,"a":{"y":"s","b":{"0":1,"1":{"q":-3}}},"m":2.500000,"k":"v"})";
    EXPECT_EQ(getJson(parsed(text)), text);
    // With a repeated name, each name's last member counts, in its place.
    EXPECT_EQ(getJson(parsed(R"({"a":1,"b":2,"a":{"c":3},"d":4})")), R"({"b":2,"a":{"c":3},"d":4})");
    // Dropping the member with the empty name must not disturb the handling of the repeated name
    // around it.
    EXPECT_EQ(getJson(parsed(R"({"a":1,"":5,"a":2})")), R"({"a":2})");
}

TEST(RapidJsonExTest, BooleanAndNoneAreWrittenAsEmptyStrings)
{
    // All three give the same text, so a reader of the output cannot tell true from false or from
    // none.
    EXPECT_EQ(RapidJsonEx::createJson(VariantMap { { "flag", true } }), R"({"flag":""})");
    EXPECT_EQ(RapidJsonEx::createJson(VariantMap { { "flag", false } }), R"({"flag":""})");
    EXPECT_EQ(RapidJsonEx::createJson(VariantMap { { "none", Variant() } }), R"({"none":""})");
}

TEST(RapidJsonExTest, CreateJsonOfAPlainValueIsEmptyObject)
{
    // createJson writes containers; for a plain value it answers an empty object. getJson differs
    // here and writes the value itself, as -7 in WriterOutputIsByteExact.
    EXPECT_EQ(RapidJsonEx::createJson(Variant("text")), "{}");
    EXPECT_EQ(RapidJsonEx::createJson(Variant(1)), "{}");
    EXPECT_EQ(RapidJsonEx::createJson(Variant()), "{}");
    EXPECT_EQ(RapidJsonEx::createJson(Variant(true)), "{}");
}

// ---- Parsing ----

TEST(RapidJsonExTest, ScalarsAndNesting)
{
    EXPECT_EQ(parsed("null"), Variant());
    EXPECT_EQ(parsed("true"), Variant(true));
    EXPECT_EQ(parsed("false"), Variant(false));
    EXPECT_EQ(parsed(R"("x")"), Variant("x"));
    EXPECT_EQ(parsed("  42  "), Variant(42));
    EXPECT_EQ(parsed("[]"), Variant(VariantVector {}));
    EXPECT_EQ(parsed("{}"), Variant(VariantMap {}));
    // A member whose value is null stays in the map with a none value; it is not dropped as a
    // member with an empty name is.
    const Variant v = parsed(R"({"a":[1,{"b":null,"c":[[],{}]},"t"],"d":{"e":{"f":1.5}}})");
    const Variant expected(VariantMap {
        { "a", VariantVector { 1, VariantMap { { "b", Variant() }, { "c", VariantVector { VariantVector {}, VariantMap {} } } }, "t" } },
        { "d", VariantMap { { "e", VariantMap { { "f", 1.5 } } } } },
    });
    EXPECT_EQ(v, expected);
}

TEST(RapidJsonExTest, StringsAreUnescapedAndCutAtNul)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        { R"("a\"b\\c\/d\b\f\n\r\t")", "a\"b\\c/d\b\f\n\r\t" },
        { R"("\u00e9\u3042")", "\xC3\xA9\xE3\x81\x82" },
        { R"("\ud83d\ude00")", "\xF0\x9F\x98\x80" },
        { R"("日本語テキスト")", "日本語テキスト" },
        { R"("a\u0000b")", "a" },
        { R"("\u0000")", "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parsed(c.text), Variant(c.expected)) << c.text;
    }
    // A member name cut to nothing at a NUL is an empty name: dropped.
    EXPECT_EQ(parsed(R"({"\u0000x":1,"k\u0000y":2})"), Variant(VariantMap { { "k", 2 } }));
}

TEST(RapidJsonExTest, FailureLeavesTheOutValueUnchanged)
{
    // The text breaks off after a member name has been read, so a reader that filled the out value
    // as it went along would show here.
    Variant out("before");
    EXPECT_FALSE(RapidJsonEx::parseJson("{\"a\":", out));
    EXPECT_EQ(out, Variant("before"));
    EXPECT_TRUE(RapidJsonEx::parseJson("[1]", out));
    EXPECT_EQ(out, Variant(VariantVector { 1 }));
}

TEST(RapidJsonExTest, DepthLimit)
{
    const int limit = RapidJsonEx::kMaxDepth;
    EXPECT_TRUE(accepts(repeat("[", limit) + repeat("]", limit)));
    EXPECT_FALSE(accepts(repeat("[", limit + 1) + repeat("]", limit + 1)));
    // Arrays and objects count alike, and the empty object in the middle is a level too: limit - 1
    // outer objects and the inner one make exactly the limit. The next line has one more.
    EXPECT_TRUE(accepts(repeat(R"({"a":)", limit - 1) + "{}" + repeat("}", limit - 1)));
    EXPECT_FALSE(accepts(repeat(R"({"a":)", limit) + "{}" + repeat("}", limit)));

    // The deepest accepted tree converts, copies, writes and destroys.
    Variant deep;
    ASSERT_TRUE(RapidJsonEx::parseJson(repeat("[", limit) + "7" + repeat("]", limit), deep));
    const Variant copy = deep;
    EXPECT_EQ(copy, deep);
    // Every level is written as {"0": and }, six characters together, and the innermost 7 adds
    // one: for three levels that would be 3 * 6 + 1 = 19.
    EXPECT_EQ(getJson(deep).size(), static_cast<std::size_t>(limit) * 6 + 1);
}

// Every hostile input either parses or answers false; the sanitizers catch
// any overflow.
TEST(RapidJsonExTest, HostileInputs)
{
    struct Case {
        const char* name;
        std::string text;
        bool parses;
    };
    const std::size_t deep = 100000;
    // Exponents are tested near the limits of 32 bits: in 0.0000000001e-2147483639 the ten
    // fraction digits take the exponent to -2147483649, one below the smallest 32-bit integer.
    // Numbers too small become zero and parse, while numbers too large are refused. The rows with
    // NUL bytes need the s suffix, since a plain literal would end at the first NUL when made into
    // a std::string.
    const Case cases[] = {
        // deep nesting
        { "100000 arrays", repeat("[", deep) + repeat("]", deep), false },
        { "100000 objects", repeat(R"({"a":)", deep) + "1" + repeat("}", deep), false },
        { "100000 mixed", repeat(R"([{"a":)", deep / 2) + "1" + repeat("}]", deep / 2), false },
        { "100000 unclosed arrays", repeat("[", deep), false },
        { "100000 unclosed objects", repeat(R"({"a":)", deep), false },
        { "100000 closers", repeat("]", deep), false },
        { "wide array", "[" + repeat("1,", deep) + "1]", true },
        { "wide object", "{" + repeat(R"("k":1,)", deep) + R"("k":2})", true },
        // truncated
        { "open object", R"({"a":1)", false },
        { "open member", R"({"a":)", false },
        { "open name", R"({"a)", false },
        { "open array", "[1,2", false },
        { "open string", R"("abc)", false },
        { "open escape", R"("abc\)", false },
        { "open unicode escape", R"("\u12)", false },
        { "cut literal", "tru", false },
        { "cut null", "nul", false },
        { "sign only", "-", false },
        { "no fraction", "1.", false },
        { "no exponent", "1e", false },
        { "exponent sign only", "1e-", false },
        // empty, white space, trailing garbage
        { "empty", "", false },
        { "white space", " \t\r\n ", false },
        { "trailing text", "{} x", false },
        { "two values", "1 2", false },
        { "two objects", "{}{}", false },
        { "extra closer", "[1]]", false },
        { "trailing comma in array", "[1,]", false },
        { "trailing comma in object", R"({"a":1,})", false },
        { "leading comma", "[,1]", false },
        // not JSON
        { "bare name", "{a:1}", false },
        { "single quotes", "'a'", false },
        { "capital True", "True", false },
        { "NaN", "NaN", false },
        { "Infinity", "Infinity", false },
        { "plus sign", "+1", false },
        { "leading zero", "01", false },
        { "leading dot", ".5", false },
        { "hex", "0x10", false },
        { "double minus", "--1", false },
        { "comment", "[1]//", false },
        { "raw tab in string", "\"a\tb\"", false },
        { "raw newline in string", "\"a\nb\"", false },
        { "bad escape", R"("\x41")", false },
        { "bad unicode escape", R"("\u12G4")", false },
        // huge numbers
        { "exponent too large", "1e400", false },
        { "negative exponent too large", "-1e400", false },
        { "very long exponent", "1e99999999999999999999", false },
        { "very long negative exponent", "1e-99999999999999999999", true },
        { "negative exponent after long fraction", "0.0000000001e-2147483639", true },
        { "negative exponent after longer fraction", "0." + repeat("0", 100000) + "1e-2147483647", true },
        { "positive exponent after long fraction", "0." + repeat("0", 1000) + "1e1200", true },
        { "just above the largest double", "1.8e308", false },
        { "300 digits", "1" + repeat("0", 300), true },
        { "400 digits", "1" + repeat("0", 400), false },
        { "long fraction", "1." + repeat("3", 100000), true },
        { "long negative integer", "-" + repeat("9", 300), true },
        // invalid UTF-8 and surrogates: bytes are kept, escapes are checked
        { "invalid bytes", "\"\xFF\xFE\x80\"", true },
        { "cut sequence", "\"\xE3\x81\"", true },
        { "overlong sequence", "\"\xC0\xAF\"", true },
        { "invalid bytes in a name", "{\"\xFF\":1}", true },
        { "invalid bytes outside strings", "[\xFF]", false },
        { "lone high surrogate", R"("\ud800")", false },
        { "high surrogate then text", R"("\ud800abc")", false },
        { "high surrogate then non-surrogate", R"("\ud800\u0041")", false },
        { "two high surrogates", R"("\ud800\ud800")", false },
        { "lone low surrogate", R"("\udc00")", true },
        { "reversed pair", R"("\ude00\ud83d")", false },
        // NUL bytes
        { "trailing NUL", "{}\0"s, true },
        { "trailing NULs", "[1]\0\0\0"s, true },
        { "NUL only", "\0"s, false },
        { "NUL inside object", "{\0}"s, false },
        { "NUL inside string", "\"a\0b\""s, false },
        { "text after NUL", "{}\0x"s, false },
        { "value after NUL", "{}\0{}"s, false },
        // long texts
        { "10 MB string", "\"" + repeat("a", 10 << 20) + "\"", true },
        { "10 MB of escapes", "\"" + repeat("\\n", 5 << 20) + "\"", true },
        { "long name", "{\"" + repeat("k", 1 << 20) + "\":1}", true },
    };
    for (const Case& c : cases) {
        // The marker value makes a refused text that still wrote something visible.
        Variant out("unchanged");
        const bool result = RapidJsonEx::parseJson(c.text, out);
        EXPECT_EQ(result, c.parses) << c.name;
        if (!result) {
            EXPECT_EQ(out, Variant("unchanged")) << c.name;
        }
        // Parsed inside the text itself: the same answer.
        std::string text = c.text;
        Variant inPlace("unchanged");
        EXPECT_EQ(RapidJsonEx::parseJsonInPlace(text, inPlace), c.parses) << c.name;
        // Covers refused rows as well: both values started from the same marker, so they must
        // still be equal when neither parse succeeded.
        EXPECT_EQ(inPlace, out) << c.name;
    }
}

// The reader recurses, a level at most kMaxDepth deep: the deepest accepted
// text and the hostile ones fit in the stack of a thread of 1 MiB (the
// default of a thread on the phone).
TEST(RapidJsonExTest, DepthLimitFitsASmallThreadStack)
{
    // The starting values are the opposite of what is expected at the end, so a thread that never
    // wrote its results would fail all three checks.
    struct Outcome {
        bool deepest = false;
        bool tooDeep = true;
        bool hostile = true;
    } outcome;
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 1u << 20), 0);
    pthread_t thread;
    // A lambda without captures converts to the plain function pointer pthread_create takes, so
    // the results travel through the argument. The checks are made on the test's own thread after
    // the join.
    auto run = [](void* argument) -> void* {
        auto* result = static_cast<Outcome*>(argument);
        const int limit = RapidJsonEx::kMaxDepth;
        // Each repeated piece opens an array and an object, two levels, so half the limit in
        // pieces comes to the limit when that is even. Mixing them takes the reader through both
        // kinds of container.
        result->deepest = accepts(repeat(R"([{"a":)", limit / 2) + "1" + repeat("}]", limit / 2));
        result->tooDeep = accepts(repeat("[", limit + 1) + repeat("]", limit + 1));
        result->hostile = accepts(repeat(R"({"a":)", 100000) + "1" + repeat("}", 100000));
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &outcome), 0);
    // The join must come before the results are read, and it also keeps outcome, a local variable,
    // alive for as long as the thread uses it.
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attributes);
    EXPECT_TRUE(outcome.deepest);
    EXPECT_FALSE(outcome.tooDeep);
    EXPECT_FALSE(outcome.hostile);
}

TEST(RapidJsonExTest, HostileNumbersGiveSoundValues)
{
    EXPECT_EQ(parsed("1e-99999999999999999999"), Variant(0.0));
    EXPECT_EQ(parsed("0.0000000001e-2147483639"), Variant(0.0));
    // The 1 stands at the 1001st decimal place, so the value is 10^-1001 * 10^1200 = 1e199. A
    // reader that gave up on the long fraction or the large exponent alone would answer zero or
    // refuse.
    EXPECT_EQ(parsed("0." + repeat("0", 1000) + "1e1200"), Variant(1e199));
    EXPECT_EQ(parsed("1" + repeat("0", 300)), Variant(1e300));

    // The same rules for a number read alone.
    struct Case {
        std::string text;
        // Empty when the number must be refused; the out value is then expected to keep its
        // marker.
        std::optional<Variant> value;
    };
    const Case cases[] {
        { "-2147483648", Variant(std::int32_t { -2147483647 - 1 }) },
        { "2147483648", Variant(2147483648.0) },
        { "0.5", Variant(0.5) },
        { "-0.0000000001e-2147483639", Variant(-0.0) },
        { "1e400", std::nullopt },
        { "1" + repeat("0", 400), std::nullopt },
    };
    for (const Case& c : cases) {
        Variant out("unchanged");
        EXPECT_EQ(RapidJsonEx::readNumber(c.text, out), c.value.has_value()) << c.text;
        // One comparison serves both outcomes: the expected number where there is one, otherwise
        // the marker.
        EXPECT_EQ(out, c.value.value_or(Variant("unchanged"))) << c.text;
    }
}

TEST(RapidJsonExTest, InvalidUtf8IsKeptByteForByte)
{
    EXPECT_EQ(parsed("\"\xFF\xFE\x80\""), Variant("\xFF\xFE\x80"));
    EXPECT_EQ(parsed("\"\xE3\x81\""), Variant("\xE3\x81"));
    // The lone low surrogate is encoded like any other code point, 0xDC00 giving ED B0 80,
    // although that is not valid UTF-8.
    EXPECT_EQ(parsed(R"("\udc00")"), Variant("\xED\xB0\x80"));
    // And is written back unchanged.
    EXPECT_EQ(getJson(Variant("\xFF\xE3\x81")), "\"\xFF\xE3\x81\"");
}

// Random mutations of a valid answer: the parser never crashes, and what it
// accepts converts and writes.
TEST(RapidJsonExTest, MutatedAnswersNeverCrash)
{
    // Holds every kind of value, an integer past 32 bits, escapes, a surrogate pair and empty
    // containers, so that small edits reach many branches of the reader.
    const std::string base =
        R"({"code":0,"user":{"id":123456789012,"name":"ヴェルモラ\n\"勇者\"","rate":0.125,"flags":[true,false,null]},)"
        R"("items":[{"item_id":1,"count":-3,"detail":"\u3042\ud83d\ude00"},{"item_id":2,"count":1e5,"tags":[]}],"x":{}})";
    // If the unedited text were refused, the edits would mostly test refusals.
    ASSERT_TRUE(accepts(base));
    // The s suffix keeps the NUL and the bytes after it in the alphabet; a plain literal would end
    // there.
    const std::string alphabet = "{}[]\":,\\0123456789.eE+-tfnu \x00\xFF\xE3"s;
    std::mt19937 random(20240601);
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text = base;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the size, meaning the end of the text. Inserting and cutting
            // allow that; erasing steps back to the last byte and replacing skips it.
            const std::size_t at = random() % (text.size() + 1);
            switch (random() % 4) {
            case 0:
                // An earlier edit may have cut the text to nothing, and size() - 1 would then wrap
                // around to a huge number.
                if (!text.empty()) {
                    text.erase(std::min(at, text.size() - 1), 1 + random() % 8);
                }
                break;
            case 1:
                text.insert(at, 1, alphabet[random() % alphabet.size()]);
                break;
            case 2:
                if (at < text.size()) {
                    text[at] = alphabet[random() % alphabet.size()];
                }
                break;
            default:
                text.resize(at);
                break;
            }
        }
        Variant out;
        if (RapidJsonEx::parseJson(text, out)) {
            ++accepted;
            const std::string written = getJson(out);
            Variant again;
            // A container must write a text that parses again. For a plain value the second half
            // of the condition lets any result pass, the call being made just for the sake of not
            // crashing.
            EXPECT_TRUE(RapidJsonEx::parseJson(written, again) || !out.isContainer()) << written;
        }
    }
    // Guards against a run in which every mutation was refused and nothing was converted or
    // written.
    EXPECT_GT(accepted, 0);
}

// RapidJSON's own verdict on a text, with this reader's rules for NUL bytes.
bool rapidJsonAccepts(const std::string& text)
{
    // NULs at the end are cut off before RapidJSON sees the text, and anything else after the
    // first NUL refuses it: "{}\0\0" is judged as "{}", while "{}\0x" is false. Without a NUL the
    // whole text counts.
    std::size_t length = text.find('\0');
    if (length == std::string::npos) {
        length = text.size();
    } else if (text.find_first_not_of('\0', length) != std::string::npos) {
        return false;
    }
    rapidjson::Document doc;
    doc.Parse(text.data(), length);
    return !doc.HasParseError();
}

// Random texts, of any bytes and of JSON's own characters: each is accepted
// exactly when RapidJSON accepts it, a refused one leaves the out value as it
// was, and an accepted container writes a text that reads back.
TEST(RapidJsonExTest, RandomBytesNeverCrash)
{
    const std::string alphabet = "{}[]\":,\\0123456789.eE+-tfnrlasu \n\x00\xFF"s;
    std::mt19937 random(7);
    int accepted = 0;
    for (int i = 0; i < 10000; ++i) {
        // Even rounds use any byte, which is nearly always refused early; odd rounds draw from
        // JSON's own characters and get further into the reader.
        const bool anyByte = i % 2 == 0;
        // Lengths run from 0 to 63, so the empty text is among them.
        std::string text(random() % 64, '\0');
        for (char& c : text) {
            c = anyByte ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
        }
        Variant out("unchanged");
        const bool result = RapidJsonEx::parseJson(text, out);
        // ASSERT stops at the first disagreement, and PrintToString makes unprintable bytes
        // readable in the message.
        ASSERT_EQ(result, rapidJsonAccepts(text)) << testing::PrintToString(text);
        if (!result) {
            ASSERT_EQ(out, Variant("unchanged"));
            continue;
        }
        ++accepted;
        if (out.isContainer()) {
            Variant again;
            EXPECT_TRUE(RapidJsonEx::parseJson(getJson(out), again)) << getJson(out);
        }
    }
    // Shows that the comparison also covered accepted texts and not just two readers refusing
    // everything.
    EXPECT_GT(accepted, 20);
}

// ---- Writing ----

TEST(RapidJsonExTest, WriterOutputIsByteExact)
{
    struct Case {
        const char* name;
        Variant value;
        std::string expected;
    };
    const Case cases[] = {
        { "integer", Variant(-7), "-7" },
        { "int min", Variant(std::int32_t { -2147483647 - 1 }), "-2147483648" },
        { "byte", Variant(std::uint8_t { 255 }), "255" },
        { "float", Variant(1.5f), "1.500000" },
        { "float widened", Variant(0.1f), "0.100000" },
        { "double", Variant(0.1), "0.100000" },
        { "negative zero", Variant(-0.0), "-0.000000" },
        { "large double", Variant(1e20), "100000000000000000000.000000" },
        { "kept large id", Variant(3000000000.0), "3000000000.000000" },
        { "rounded", Variant(2.0000005), "2.000001" },
        { "true", Variant(true), R"("")" },
        { "false", Variant(false), R"("")" },
        { "none", Variant(), R"("")" },
        { "string", Variant("abc"), R"("abc")" },
        { "empty string", Variant(""), R"("")" },
        { "japanese", Variant("日本語"), "\"日本語\"" },
        { "escapes", Variant("q\"b\\s/\b\f\n\r\t"), R"("q\"b\\s/\b\f\n\r\t")" },
        { "control", Variant("\x01\x1F\x7F"), "\"\\u0001\\u001F\x7F\"" },
        { "embedded NUL", Variant("a\0b"s), R"("a\u0000b")" },
        { "empty vector", Variant(VariantVector {}), "{}" },
        { "vector", Variant(VariantVector { 1, "a", true, 2.5 }), R"({"0":1,"1":"a","2":"","3":2.500000})" },
        { "empty map", Variant(VariantMap {}), "{}" },
        { "one member", Variant(VariantMap { { "user_id", 12 } }), R"({"user_id":12})" },
        { "int-key map", Variant(IntKeyVariantMap { { -3, "x" } }), R"({"-3":"x"})" },
        { "empty int-key map", Variant(IntKeyVariantMap {}), "{}" },
        { "nested", Variant(VariantVector { VariantVector { VariantMap { { "k", VariantVector {} } } } }),
            R"({"0":{"0":{"k":{}}}})" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getJson(c.value), c.expected) << c.name;
    }
    EXPECT_EQ(RapidJsonEx::createJson(IntKeyVariantMap { { 5, 1 } }), R"({"5":1})");
    std::string appended = "x=";
    // Adds to the end of the string and leaves what was there, so "x=" must survive in front.
    RapidJsonEx::appendJson(appended, Variant(VariantVector { 1 }));
    EXPECT_EQ(appended, R"(x={"0":1})");
}

TEST(RapidJsonExTest, MapMembersFollowTheMapsOrder)
{
    VariantMap map;
    for (int i = 0; i < 50; ++i) {
        map["key" + std::to_string(i)] = i;
    }
    std::string expected = "{";
    // The expected text is built by walking the same map, so the test holds whatever order the map
    // keeps, as long as the writer follows it.
    for (const auto& [key, value] : map) {
        // The text is longer than the opening brace once a member has been added, which is when a
        // comma is due.
        if (expected.size() > 1) {
            expected += ',';
        }
        expected += "\"" + key + "\":" + std::to_string(value.getInt());
    }
    expected += "}";
    EXPECT_EQ(RapidJsonEx::createJson(map), expected);
}

// The string form is RapidJSON's own writer's, for every byte.
TEST(RapidJsonExTest, StringsAreWrittenAsRapidJsonWrites)
{
    std::vector<std::string> texts;
    for (int c = 0; c < 256; ++c) {
        // The x after each byte shows that an escape ends where it should and does not swallow or
        // alter what follows.
        texts.push_back(std::string(1, static_cast<char>(c)) + "x");
    }
    std::mt19937 random(99);
    for (int i = 0; i < 2000; ++i) {
        std::string text(random() % 40, '\0');
        for (char& c : text) {
            c = static_cast<char>(random() % 256);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        // The length is passed along so that a NUL inside the text is written as an escape and
        // does not end it.
        writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
        EXPECT_EQ(getJson(Variant(text)), std::string(buffer.GetString(), buffer.GetSize()));
    }
}

TEST(RapidJsonExTest, WrittenMapsParseBack)
{
    // The values are chosen to survive the trip: no booleans, none or vectors, and doubles that
    // six decimals hold exactly, such as 0.25.
    const Variant source(VariantMap {
        { "id", 2147483647 },
        { "big", 3000000000.0 },
        { "rate", 0.25 },
        { "name", "名前 \"quoted\" \\ / \n" },
        { "nested", VariantMap { { "a", VariantMap { { "b", -1 } } } } },
        { "keyed", IntKeyVariantMap { { 10, "ten" } } },
    });
    Variant back;
    ASSERT_TRUE(RapidJsonEx::parseJson(getJson(source), back));
    EXPECT_EQ(back.getMap().at("id"), Variant(2147483647));
    EXPECT_EQ(back.getMap().at("big"), Variant(3000000000.0));
    EXPECT_EQ(back.getMap().at("rate"), Variant(0.25));
    EXPECT_EQ(back.getMap().at("name"), source.getMap().at("name"));
    EXPECT_EQ(back.getMap().at("nested"), source.getMap().at("nested"));
    // JSON names are texts, so the integer key 10 comes back as "10" in an ordinary map.
    EXPECT_EQ(back.getMap().at("keyed"), Variant(VariantMap { { "10", "ten" } }));
}

TEST(RapidJsonExTest, GetKey)
{
    struct Case {
        const char* name;
        Variant value;
        std::string expected;
    };
    // A key is the bare text, without quotes or escapes: k"ey stays as it is. Integers, floats,
    // doubles and strings give one; the other kinds give an empty text, the byte too, although
    // getJson writes a byte as a number.
    const Case cases[] = {
        { "integer", Variant(-12), "-12" },
        { "float", Variant(0.5f), "0.500000" },
        { "double", Variant(3000000000.0), "3000000000.000000" },
        { "string", Variant("k\"ey"), "k\"ey" },
        { "byte", Variant(std::uint8_t { 3 }), "" },
        { "boolean", Variant(true), "" },
        { "none", Variant(), "" },
        { "vector", Variant(VariantVector { 1 }), "" },
        { "map", Variant(VariantMap { { "a", 1 } }), "" },
        { "int-key map", Variant(IntKeyVariantMap { { 1, 1 } }), "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getKey(c.value), c.expected) << c.name;
    }
}

TEST(RapidJsonExTest, EscapeJsonString)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        { "", "" },
        { "plain", "plain" },
        { "\b\t\n\f\r", R"(\b\t\n\f\r)" },
        { "\"/\\", R"(\"\/\\)" },
        { "\x01\x1F\x7F", "\x01\x1F\x7F" },
        { "a\0b"s, "a\0b"s },
        { "日本語\xFF", "日本語\xFF" },
        { "</script>", R"(<\/script>)" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RapidJsonEx::escapeJsonString(c.text), c.expected) << c.text;
    }
}

// Only what a JSON string needs: every result parses back to the text.
TEST(RapidJsonExTest, EscapeJsonSpecialsKeepsTheSlashAndStaysValid)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        { "", "" },
        { "a/b", "a/b" },
        { "\"\\", R"(\"\\)" },
        { "\b\t\n\f\r", R"(\b\t\n\f\r)" },
        { "\x01\x1F\x7F", "\\u0001\\u001F\x7F" },
        { "日本語", "日本語" },
    };
    for (const Case& c : cases) {
        const std::string escaped = RapidJsonEx::escapeJsonSpecials(c.text);
        EXPECT_EQ(escaped, c.expected) << c.text;
        Variant back;
        // The result has no quotes of its own, so it is put between quotes as a member's value to
        // be read back.
        ASSERT_TRUE(RapidJsonEx::parseJson("{\"k\":\"" + escaped + "\"}", back)) << c.text;
        // The fallback "-" is none of the texts in the table, so a missing member cannot pass for
        // a right answer; with "" as the fallback the empty row would prove nothing.
        EXPECT_EQ(ServerResponse::getString(back.getMap(), "k", "-"), c.text);
    }
}

} // namespace
