/*
 * Checks reading and writing of property lists, in memory and through FileUtils. Values are turned
 * into XML and parsed back for comparison, and handwritten documents pin down what the reader
 * accepts and how it converts each element. Failure has two forms: parse and toXml return an empty
 * optional, while the map and vector readers return an empty container. Nesting is limited by
 * kMaxDepth on both sides, so the writer refuses what the reader would not take back. The odd
 * values and the nesting helper are shared between the in-memory tests and the file tests.
 */
#include "engine/FileUtils.h"
#include "engine/Plist.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;
namespace plist = engine::plist;
using namespace std::string_literals;

namespace {

// Writes and reads a value in one go. A failure gives a marker string instead of an empty
// optional, so that the comparison in the test fails and prints which of the two steps went wrong.
Value roundTrip(const Value& value)
{
    auto xml = plist::toXml(value);
    if (!xml)
        return Value("(not written)");
    auto back = plist::parse(*xml);
    if (!back)
        return Value("(not read)");
    return *back;
}

// One map with the values most likely to be changed on the way: empty containers, white space that
// a parser might trim, markup characters, numbers at the limits, infinities and unusual keys. The
// strings with a NUL, a control character or invalid UTF-8 do not fit into XML text and need
// another form than a string element. The "nul" entry gives its length, since a plain literal
// would end at the NUL.
ValueMap oddValues()
{
    return ValueMap {
        { "emptyDict", Value(ValueMap {}) },
        { "emptyArray", Value(ValueVector {}) },
        { "emptyString", Value("") },
        { "unicode", Value("日本語テキスト ✓ 😀 Ünïcödé") },
        { "special", Value("<&>\"' and ]]> and &amp; literally") },
        { "spaces", Value("  leading and trailing  ") },
        { "onlySpaces", Value("   ") },
        { "onlyNewline", Value("\n") },
        { "tabsAndLines", Value("a\tb\nc") },
        { "carriageReturn", Value("line\r\nnext\r") },
        { "nul", Value(std::string("a\0b", 3)) },
        { "control", Value("\x01\x1f") },
        { "notUtf8", Value("\xff\xfe\x80") },
        { "negative", Value(-42) },
        { "intMax", Value(INT_MAX) },
        { "intMin", Value(INT_MIN) },
        { "zero", Value(0) },
        { "real", Value(0.1) },
        { "tinyReal", Value(-2.5e-10) },
        { "hugeReal", Value(1e300) },
        { "wholeReal", Value(5.0) },
        { "infinity", Value(std::numeric_limits<double>::infinity()) },
        { "minusInfinity", Value(-std::numeric_limits<double>::infinity()) },
        { "yes", Value(true) },
        { "no", Value(false) },
        { "key with spaces & <marks>", Value(1) },
        { "", Value("empty key") },
        { "  ", Value("white-space key") },
        { "キー", Value("unicode key") },
        { "nested",
            Value(ValueMap {
                { "frames",
                    Value(ValueVector {
                        Value(ValueVector { Value(1), Value(ValueVector {}), Value("x") }),
                        Value(ValueMap { { "deeper", Value(ValueVector { Value(ValueMap {}) }) } }),
                        Value(2.75),
                    }) },
            }) },
    };
}

TEST(PlistTest, OddValuesRoundTrip)
{
    const Value original(oddValues());
    EXPECT_EQ(roundTrip(original), original);

    // The same map one level down in an array, next to an empty string and an array that holds an
    // empty array.
    const Value vector(ValueVector { Value(original), Value(""), Value(ValueVector { Value(ValueVector {}) }) });
    EXPECT_EQ(roundTrip(vector), vector);
}

TEST(PlistTest, KindsWithoutAPlistFormReadBackAsTheirNearestKind)
{
    ValueMap map {
        { "byte", Value(static_cast<unsigned char>(200)) },
        { "float", Value(0.1f) },
        { "intKeys", Value(ValueMapIntKey { { -1, Value("m") }, { 20, Value(true) } }) },
        { "null", Value() },
        { "list", Value(ValueVector { Value(), Value(1) }) },
    };
    // asValueMap is called on a temporary, so back has to be a map of its own and not a reference
    // into it.
    auto back = roundTrip(Value(map)).asValueMap();
    EXPECT_EQ(back.at("byte"), Value(200));
    // The expected value is the double nearest to 0.1, as the short decimal text gives it. The
    // float widened to a double would be about 0.1000000015.
    EXPECT_EQ(back.at("float"), Value(0.1));
    // Integer keys turn into their decimal text, since a dict has only string keys: -1 becomes
    // "-1".
    EXPECT_EQ(back.at("intKeys"), Value(ValueMap { { "-1", Value("m") }, { "20", Value(true) } }));
    // In a dict a null value is dropped together with its key.
    EXPECT_EQ(back.count("null"), 0u);
    // In an array a null cannot be dropped without moving the elements behind it, so an empty
    // string takes its place and the 1 stays at index 1.
    EXPECT_EQ(back.at("list"), Value(ValueVector { Value(""), Value(1) }));
    // A null as the root leaves nothing to write, so there is no document at all.
    EXPECT_FALSE(plist::toXml(Value()).has_value());
}

TEST(PlistTest, WritesTheStandardForm)
{
    auto xml = plist::toXml(Value(ValueMap { { "a", Value(1) }, { "b", Value("<x>") } }));
    ASSERT_TRUE(xml);
    // rfind with position 0 matches only at the very start, so the declaration must be the first
    // thing in the text.
    EXPECT_EQ(xml->rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << *xml;
    EXPECT_NE(xml->find("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\""), std::string::npos);
    EXPECT_NE(xml->find("<plist version=\"1.0\">"), std::string::npos);
    EXPECT_NE(xml->find("<key>a</key>"), std::string::npos);
    EXPECT_NE(xml->find("<integer>1</integer>"), std::string::npos);
    EXPECT_NE(xml->find("<string>&lt;x&gt;</string>"), std::string::npos);
    EXPECT_LT(xml->find("<key>a</key>"), xml->find("<key>b</key>"));

    // The length 2 keeps the leading NUL in the string. Such bytes cannot stand in XML text, so
    // they are written as a data element.
    auto bytes = plist::toXml(Value(ValueVector { Value(std::string("\0\x01", 2)), Value(0.5), Value(false) }));
    ASSERT_TRUE(bytes);
    // The bytes 00 01 give the six-bit groups 000000, 000000 and 000100, which are A, A and E; one
    // "=" fills up the group of four.
    EXPECT_NE(bytes->find("<data>AAE=</data>"), std::string::npos) << *bytes;
    EXPECT_NE(bytes->find("<real>0.5</real>"), std::string::npos);
    EXPECT_NE(bytes->find("<false/>"), std::string::npos);
}

// A document as sprite sheet tools write it, with a doctype, a comment and indentation, none of
// which may end up in the values.
TEST(PlistTest, ReadsAnAppleStyleSpriteSheet)
{
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
	<dict>
		<!-- generated -->
		<key>frames</key>
		<dict>
			<key>icon_01.png</key>
			<dict>
				<key>frame</key>
				<string>{{2,2},{64,64}}</string>
				<key>rotated</key>
				<false/>
				<key>offset</key>
				<string>{0,0}</string>
			</dict>
		</dict>
		<key>metadata</key>
		<dict>
			<key>format</key>
			<integer>2</integer>
			<key>size</key>
			<string>{128,128}</string>
			<key>scale</key>
			<real> +1.0 </real>
			<key>when</key>
			<date>2015-04-01T12:00:00Z</date>
			<key>blob</key>
			<data>
			SGVsbG8s
			IHdvcmxk
			</data>
			<key>short</key>
			<data>SGk</data>
			<key>cdata</key>
			<string><![CDATA[a<b]]></string>
		</dict>
	</dict>
</plist>
)";
    auto map = plist::parseMap(xml);
    // The file name is one plain key; its dot does not divide it into a path.
    const auto& frame = map["frames"].asValueMap().at("icon_01.png").asValueMap();
    // Braced geometry is kept as a string; taking it apart is left to the caller.
    EXPECT_EQ(frame.at("frame"), Value("{{2,2},{64,64}}"));
    EXPECT_EQ(frame.at("rotated"), Value(false));
    const auto& metadata = map["metadata"].asValueMap();
    EXPECT_EQ(metadata.at("format"), Value(2));
    // White space around a number and a leading plus sign are accepted.
    EXPECT_EQ(metadata.at("scale"), Value(1.0));
    // A date has no kind of its own here and is read as its text.
    EXPECT_EQ(metadata.at("when"), Value("2015-04-01T12:00:00Z"));
    // The line breaks and tabs inside the data are skipped, so both lines decode as one run:
    // "Hello," and then " world".
    EXPECT_EQ(metadata.at("blob"), Value("Hello, world"));
    // The padding may be missing: three characters hold 18 bits, which is enough for the two bytes
    // of "Hi".
    EXPECT_EQ(metadata.at("short"), Value("Hi"));
    EXPECT_EQ(metadata.at("cdata"), Value("a<b"));
}

TEST(PlistTest, NumbersOutsideTheIntRangeReadAsDoubles)
{
    auto map = plist::parseMap("<plist><dict>"
                               "<key>max</key><integer>2147483647</integer>"
                               "<key>min</key><integer> -2147483648 </integer>"
                               "<key>plus</key><integer>+12</integer>"
                               "<key>above</key><integer>2147483648</integer>"
                               "<key>big</key><integer>1099511627776</integer>"
                               "<key>below</key><integer>-9223372036854775809</integer>"
                               "<key>huge</key><integer>100000000000000000000000</integer>"
                               "<key>exp</key><real>-2e-3</real>"
                               "<key>inf</key><real>inf</real>"
                               "<key>overflow</key><real>1e999</real>"
                               "</dict></plist>");
    EXPECT_EQ(map.at("max"), Value(INT_MAX));
    // INT_MIN is still an int, although its digits without the sign would not fit into one.
    EXPECT_EQ(map.at("min"), Value(INT_MIN));
    EXPECT_EQ(map.at("plus"), Value(12));
    // One more than INT_MAX: the number becomes a double rather than wrapping around or failing.
    EXPECT_EQ(map.at("above"), Value(2147483648.0));
    EXPECT_EQ(map.at("big"), Value(1099511627776.0));
    // One less than the smallest 64-bit integer, so a reader that goes through a 64-bit type has
    // to notice the overflow too. The double nearest to it is minus 2 to the power 63.
    EXPECT_EQ(map.at("below"), Value(-9223372036854775809.0));
    EXPECT_EQ(map.at("huge"), Value(1e23));
    EXPECT_EQ(map.at("exp"), Value(-2e-3));
    EXPECT_EQ(map.at("inf"), Value(std::numeric_limits<double>::infinity()));
    // Beyond the range of a double, a real becomes infinity; it does not make the document
    // invalid.
    EXPECT_EQ(map.at("overflow"), Value(std::numeric_limits<double>::infinity()));
}

TEST(PlistTest, LenientForms)
{
    // A bare dict or array, without the plist element.
    EXPECT_EQ(plist::parseMap("<dict><key>a</key><true/></dict>"), (ValueMap { { "a", Value(true) } }));
    EXPECT_EQ(plist::parseVector("<array><integer>1</integer></array>"), (ValueVector { Value(1) }));
    // A later duplicate key wins.
    EXPECT_EQ(plist::parseMap("<plist><dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer>"
                              "</dict></plist>"),
        (ValueMap { { "a", Value(2) } }));
    // The root of another kind.
    EXPECT_EQ(plist::parse("<plist><string>x</string></plist>"), Value("x"));
    // The document is valid and parse accepts its like, but the typed readers give an empty
    // container when the root is of another kind.
    EXPECT_TRUE(plist::parseMap("<plist><string>x</string></plist>").empty());
    EXPECT_TRUE(plist::parseVector("<plist><dict/></plist>").empty());
    EXPECT_TRUE(plist::parseMap("<plist><array/></plist>").empty());
    // tinyxml2 reads an unknown entity as its literal text.
    EXPECT_EQ(plist::parseMap("<plist><dict><key>a</key><string>&bogus;&amp;</string></dict></plist>"),
        (ValueMap { { "a", Value("&bogus;&") } }));
}

// Builds the opening text levels times, then inner, then the closing text as often: two levels of
// array give "<array><array></array></array>". An empty close leaves every element open.
std::string nested(const std::string& open, const std::string& close, int levels, const std::string& inner = "")
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < levels; ++i)
        text += close;
    return text;
}

TEST(PlistTest, MalformedDocumentsReadAsNothing)
{
    // The label only serves the failure message; each document must be refused as a whole.
    struct Case {
        const char* what;
        std::string xml;
    };
    std::string garbage;
    // 7919 is odd, so the products modulo 256 run through all byte values, each twice in 512
    // steps. The bytes look random but are the same on every run, starting with 0, 239 and 222.
    for (int i = 0; i < 512; ++i)
        garbage.push_back(static_cast<char>((i * 7919) & 0xff));
    // Groups of broken documents: not XML at all, cut off or wrongly closed, a wrong structure,
    // bad text in a scalar, and nesting that is too deep. An error late in a document also
    // discards what was read before it, as with the unknown tag after a good integer. The s suffix
    // on the NUL case keeps the text behind the NUL. The 10000 levels must be refused without
    // exhausting the stack. The last case has the root dict plus kMaxDepth arrays, one container
    // too many.
    const Case cases[] = {
        { "empty", "" },
        { "not XML", "this is not a property list" },
        { "binary garbage", garbage },
        { "binary plist magic", "bplist00\xd1\x01\x02" },
        { "declaration only", "<?xml version=\"1.0\"?>" },
        { "truncated in a tag", "<plist><dict><key>a</key><string>b</str" },
        { "truncated after open", "<plist><dict>" },
        { "unclosed root", "<plist><dict/>" },
        { "mismatched close", "<plist><dict></array></plist>" },
        { "empty plist", "<plist/>" },
        { "wrong root", "<foo><dict/></foo>" },
        { "two roots", "<dict/><dict/>" },
        { "two values in plist", "<plist><dict/><dict/></plist>" },
        { "text in plist", "<plist>x<dict/></plist>" },
        { "unknown value tag", "<plist><dict><key>a</key><blob/></dict></plist>" },
        { "unknown tag in array", "<plist><array><integer>1</integer><thing/></array></plist>" },
        { "key without value", "<plist><dict><key>a</key></dict></plist>" },
        { "key without value, then key", "<plist><dict><key>a</key><key>b</key><true/></dict></plist>" },
        { "value without key", "<plist><dict><string>x</string></dict></plist>" },
        { "key outside a dict", "<plist><array><key>a</key></array></plist>" },
        { "key as root", "<plist><key>a</key></plist>" },
        { "stray text in dict", "<plist><dict>text<key>a</key><true/></dict></plist>" },
        { "text in true", "<plist><dict><key>a</key><true>x</true></dict></plist>" },
        { "element in key", "<plist><dict><key>a<b/></key><true/></dict></plist>" },
        { "element in string", "<plist><dict><key>a</key><string>x<i>y</i></string></dict></plist>" },
        { "bad integer", "<plist><dict><key>a</key><integer>12x</integer></dict></plist>" },
        { "empty integer", "<plist><dict><key>a</key><integer></integer></dict></plist>" },
        { "sign only", "<plist><dict><key>a</key><integer>-</integer></dict></plist>" },
        { "hex integer", "<plist><dict><key>a</key><integer>0x10</integer></dict></plist>" },
        { "bad real", "<plist><dict><key>a</key><real>one</real></dict></plist>" },
        { "real with trailing text", "<plist><dict><key>a</key><real>1.5kg</real></dict></plist>" },
        { "bad base64", "<plist><dict><key>a</key><data>!!!!</data></dict></plist>" },
        { "base64 bad length", "<plist><dict><key>a</key><data>A</data></dict></plist>" },
        { "base64 after padding", "<plist><dict><key>a</key><data>AA==AA</data></dict></plist>" },
        { "embedded NUL", "<plist><dict><key>a</key>\0<true/></dict></plist>"s },
        { "10000 nested dicts", nested("<dict><key>a</key>", "</dict>", 10000, "<true/>") },
        { "10000 nested arrays in plist", "<plist>" + nested("<array>", "</array>", 10000) + "</plist>" },
        { "10000 unclosed dicts", nested("<dict><key>a</key>", "", 10000) },
        { "200 nested arrays", "<plist><dict><key>a</key>" + nested("<array>", "</array>", 200) + "</dict></plist>" },
        { "one level beyond the limit",
            "<plist><dict><key>a</key>" + nested("<array>", "</array>", plist::kMaxDepth) + "</dict></plist>" },
    };
    auto* files = engine::FileUtils::getInstance();
    for (const auto& c : cases) {
        // Adds the label to any failure in this round; without it the message would not tell which
        // document was at fault.
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(plist::parse(c.xml).has_value());
        EXPECT_TRUE(plist::parseMap(c.xml).empty());
        EXPECT_TRUE(plist::parseVector(c.xml).empty());
        // The data goes in with its size, so the reader also gets what follows an embedded NUL.
        EXPECT_TRUE(files->getValueMapFromData(c.xml.data(), c.xml.size()).empty());
    }
    // A null pointer reads as empty even when the size claims ten bytes.
    EXPECT_TRUE(files->getValueMapFromData(nullptr, 10).empty());
}

TEST(PlistTest, NestingUpToTheLimitReadsAndWrites)
{
    // kMaxDepth containers: the root dict and kMaxDepth - 1 arrays.
    Value deepest(ValueVector { Value("bottom") });
    // One array exists already, so the loop adds kMaxDepth - 2 more. With a limit of 4 it would
    // run for depths 2 and 3, giving three arrays, and the root dict makes four containers.
    for (int depth = 2; depth < plist::kMaxDepth; ++depth)
        deepest = Value(ValueVector { deepest });
    Value root(ValueMap { { "a", deepest } });
    auto xml = plist::toXml(root);
    ASSERT_TRUE(xml);
    EXPECT_EQ(plist::parse(*xml), root);

    // One more level is refused by the writer, so that nothing is written
    // that would not read back.
    Value tooDeep(ValueMap { { "a", Value(ValueVector { deepest }) } });
    EXPECT_FALSE(plist::toXml(tooDeep).has_value());
    auto* files = engine::FileUtils::getInstance();
    support::TempDir dir("plist-depth");
    EXPECT_FALSE(files->writeToFile(tooDeep.asValueMap(), dir.path() + "deep.plist"));
    // The refusal comes before the file is created, so no empty or half-written file stays behind.
    EXPECT_FALSE(files->isFileExist(dir.path() + "deep.plist"));
}

// A string value that XML cannot carry can be written as data instead, but a key has only its
// text, so the writer refuses the whole map.
TEST(PlistTest, KeysThatXmlCannotCarryAreRefused)
{
    EXPECT_FALSE(plist::toXml(Value(ValueMap { { std::string("a\0b", 3), Value(1) } })).has_value());
    // An XML parser turns a carriage return into a line feed, so this key would read back as a
    // different one.
    EXPECT_FALSE(plist::toXml(Value(ValueMap { { "cr\r", Value(1) } })).has_value());
    EXPECT_FALSE(plist::toXml(Value(ValueMap { { "\xff", Value(1) } })).has_value());
}

TEST(PlistTest, Base64)
{
    EXPECT_EQ(plist::encodeBase64(""), "");
    EXPECT_EQ(plist::encodeBase64("f"), "Zg==");
    EXPECT_EQ(plist::encodeBase64("fo"), "Zm8=");
    EXPECT_EQ(plist::encodeBase64("foo"), "Zm9v");
    EXPECT_EQ(plist::encodeBase64("foobar"), "Zm9vYmFy");
    // White space is skipped wherever it stands, between the groups as well as at the end.
    EXPECT_EQ(plist::decodeBase64("Zm9v YmE=\n"), "fooba");
    // Without padding, the last two characters still hold 12 bits, enough for the one byte "b".
    EXPECT_EQ(plist::decodeBase64("Zm9vYg"), "foob");
    EXPECT_EQ(plist::decodeBase64(""), "");
    EXPECT_FALSE(plist::decodeBase64("Zm9v*").has_value());
    // A single character before the padding holds only six bits, less than a byte.
    EXPECT_FALSE(plist::decodeBase64("Z===").has_value());
    std::string all;
    // All 256 byte values, so that NUL and the bytes above 127 pass through both directions as
    // well.
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    EXPECT_EQ(plist::decodeBase64(plist::encodeBase64(all)), all);
}

TEST(PlistTest, FilesRoundTripThroughFileUtils)
{
    auto* files = engine::FileUtils::getInstance();
    support::TempDir dir("plist-files");
    const auto path = dir.path() + "odd.plist";
    const auto map = oddValues();
    ASSERT_TRUE(files->writeToFile(map, path));
    EXPECT_EQ(files->getValueMapFromFile(path), map);
    // The file is a valid dict, but asking for a vector gives an empty one, just as with a missing
    // file.
    EXPECT_TRUE(files->getValueVectorFromFile(path).empty());

    const ValueVector vector { Value(1), Value("two"), Value(ValueMap { { "three", Value(3.5) } }) };
    ASSERT_TRUE(files->writeToFile(vector, dir.path() + "list.plist"));
    EXPECT_EQ(files->getValueVectorFromFile(dir.path() + "list.plist"), vector);
    EXPECT_TRUE(files->getValueMapFromFile(dir.path() + "list.plist").empty());

    EXPECT_TRUE(files->getValueMapFromFile(dir.path() + "missing.plist").empty());
    EXPECT_TRUE(files->getValueVectorFromFile(dir.path() + "missing.plist").empty());
    // Writing does not create missing directories; it reports failure.
    EXPECT_FALSE(files->writeToFile(map, dir.path() + "no/such/dir/x.plist"));

    const std::string deep = nested("<dict><key>a</key>", "</dict>", 10000, "<true/>");
    // Written as raw text, because writeToFile would refuse a value nested this deeply. The reader
    // then has to turn it down by itself.
    ASSERT_TRUE(files->writeStringToFile(deep, dir.path() + "deep.plist"));
    EXPECT_TRUE(files->getValueMapFromFile(dir.path() + "deep.plist").empty());
}

} // namespace
