// The holder of the constant records, the general record Define, its reading
// rules and its two lookups.

#include "data/Define.h"
#include "data/DefineFieldReader.h"

#include "data/DefineFieldSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Checks how the general record is filled, converted, logged and searched. Many tests pass one key
// through fillWith, which fills the static holder and returns a copy of the record, then compare
// the field and the lines that the sink gathered in m_log. CountedUtil tests the holder template
// on its own with a two-field record, and the attribute tests fill codes and names together and
// look names up by code. The holder, the sink and the memory of logged problems outlive a test, so
// they are reset before and after each.
class DefineTest : public testing::Test {
protected:
    void SetUp() override
    {
        DefineUtil::delInstance();
        // Reported problems are remembered between fills; a report left from an earlier test would
        // keep the same line from being logged in this one.
        DefineFieldReader::forgetLogged();
        DefineFieldReader::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override
    {
        DefineFieldReader::setLogSink(nullptr);
        DefineFieldReader::forgetLogged();
        DefineUtil::delInstance();
    }

    // The record after a fill with only key: value.
    static Define fillWith(const std::string& key, const Variant& value)
    {
        VariantMap contents;
        contents.emplace(key, value);
        // The fill also resets the other fields and reports them once as missing, so a caller that
        // counts log lines has to allow for that line.
        DefineUtil::getInstance()->setDefineContents(contents);
        return DefineUtil::getDefine();
    }

    // Hands over the lines gathered so far and leaves m_log empty, so the next call returns only
    // what was logged in between.
    std::vector<std::string> takeLog() { return std::exchange(m_log, {}); }

    std::vector<std::string> m_log;
};

// ---- The holder ----

struct CountedConstants {
    // Has no initialiser, so the 0 read from a new holder has to come from the holder itself.
    int number;
    std::string text;
};

// Counts the destructor runs of CountedUtil, which cannot be seen from the holder once it is gone.
int g_destroyed = 0;

// A minimal holder: the template gets the class itself, to create it, and the record type that it
// keeps in _define.
class CountedUtil final : public DefineBase<CountedUtil, CountedConstants> {
public:
    ~CountedUtil() override { ++g_destroyed; }
    void setDefineContents(const VariantMap& contents) override
    {
        // An absent key is written as 0 or empty rather than skipped, or the value of an earlier
        // fill would remain.
        _define.number = contents.contains("n") ? contents.at("n").getInt() : 0;
        _define.text = contents.contains("t") ? contents.at("t").getString() : "";
    }

private:
    // The constructor is private, so the template needs this to create the instance.
    friend class DefineBase<CountedUtil, CountedConstants>;
    CountedUtil() = default;
};

TEST_F(DefineTest, HolderIsCreatedEmptyOnFirstReadAndDestroyedToNull)
{
    // The counter outlives the test; starting from 0 keeps the counts below right when the test is
    // repeated in one process.
    g_destroyed = 0;
    EXPECT_FALSE(CountedUtil::hasInstance());
    const CountedConstants empty = CountedUtil::getDefine();
    EXPECT_TRUE(CountedUtil::hasInstance());
    EXPECT_EQ(empty.number, 0);
    EXPECT_EQ(empty.text, "");

    // makeInstance keeps an existing holder and its record.
    CountedUtil* holder = CountedUtil::getInstance();
    holder->setDefineContents(VariantMap { { "n", 7 }, { "t", "seven" } });
    CountedUtil::makeInstance();
    EXPECT_EQ(CountedUtil::getInstance(), holder);
    EXPECT_EQ(CountedUtil::getDefine().number, 7);

    // Destroyed through the virtual destructor; the next read starts empty.
    CountedUtil::delInstance();
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_FALSE(CountedUtil::hasInstance());
    // This read makes a second holder, which is why the next deletion raises the count to 2.
    EXPECT_EQ(CountedUtil::getDefine().number, 0);
    EXPECT_EQ(CountedUtil::getDefine().text, "");
    CountedUtil::delInstance();
    EXPECT_EQ(g_destroyed, 2);
    CountedUtil::delInstance(); // nothing to destroy
    EXPECT_EQ(g_destroyed, 2);
}

TEST_F(DefineTest, ReadingCopiesTheRecord)
{
    fillWith("DEF_SEX_FEMALE", 2);
    Define copy = DefineUtil::getDefine();
    EXPECT_EQ(copy.DEF_SEX_FEMALE, 2);

    // The copy is the reader's own: changing it leaves the record alone, and
    // a later fill leaves the copy alone.
    copy.DEF_SEX_FEMALE = 9;
    EXPECT_EQ(DefineUtil::getDefine().DEF_SEX_FEMALE, 2);
    fillWith("DEF_SEX_FEMALE", 3);
    EXPECT_EQ(copy.DEF_SEX_FEMALE, 9);
    EXPECT_EQ(DefineUtil::getDefine().DEF_SEX_FEMALE, 3);
}

// ---- The general record ----

TEST_F(DefineTest, EveryKeyRoundTripsThroughItsField)
{
    std::vector<support::DefineField<Define>> fields;
#define VELMORA_DEFINE_FIELD(type, read, key) VELMORA_DEFINE_FIELD_SAMPLES_ENTRY(Define, type, read, key)
#include "data/define/DefineFields.inc"
#undef VELMORA_DEFINE_FIELD
    // A key added to or taken from the list changes this count and also the 620 missing keys
    // expected in the logging test.
    ASSERT_EQ(fields.size(), 621u);
    EXPECT_EQ(fields.front().key, "DEF_SEX_MALE");
    EXPECT_EQ(fields.back().key, "DEF_APPLY_ENV_FLG");
    support::expectDefineRoundTrip<DefineUtil>(fields);
}

TEST_F(DefineTest, FieldTypesHaveTheirWidths)
{
    // Checked when the file is compiled. The width matters to the values too: an 8-bit field
    // saturates at 255, a 16-bit one at 65535.
    static_assert(std::is_same_v<decltype(Define::DEF_SEX_MALE), std::uint8_t>);
    static_assert(std::is_same_v<decltype(Define::DEF_NAME_TITLE), std::string>);
    static_assert(std::is_same_v<decltype(Define::DEF_ITEM_ID_GACHA_TICKET_SUB), std::int32_t>);
    static_assert(std::is_same_v<decltype(Define::DEF_BOOST_RECOVERY_TIME), std::uint16_t>);
    static_assert(std::is_same_v<decltype(Define::DEF_EVENT_PT_HEAL_HEAL_VALUE), float>);
    static_assert(std::is_same_v<decltype(Define::DEF_EQUIP_POWERUP_LV_CORRETCION), float>);
    static_assert(std::is_same_v<decltype(Define::DEF_GUARDIAN_SALE_ITEM_INTERVAL), double>);
    static_assert(std::is_same_v<decltype(Define::DEF_GUARDIAN_SALE_ITEM_INTERCEPT), std::uint8_t>);
    static_assert(std::is_same_v<decltype(Define::DEF_TUTORIAL_EACH_CHAT0), std::int64_t>);
    static_assert(std::is_same_v<decltype(Define::DEF_EQUIP_SALE_SELECT_MAX), std::uint8_t>);
    static_assert(std::is_same_v<decltype(Define::DEF_EQUIPMENT_REPOSITORY_MAX), std::uint8_t>);
    SUCCEED();
}

TEST_F(DefineTest, RepresentativeKeysOfEveryKind)
{
    // One fill with one key. The text in what names the row when it fails, since all rows share
    // the same two checks.
    struct Case {
        const char* what;
        const char* key;
        Variant sent;
        // A double holds the expected values of the integer and float fields alike; the largest
        // 64-bit mask is the one that gets rounded, to 2^63.
        double expected; // numbers
        bool logged;
    };
    const double kFloatMax = std::numeric_limits<float>::max();
    // A value that does not fit is logged, one that merely loses its fraction is not: 91.9 becomes
    // 91 silently, while 300 in 8 bits becomes 255 with a line. In the 32-bit field 2^31 still has
    // 32 bits and turns into -2^31, but 5e9 does not and stops at 2^31 - 1. An event point goes
    // through text with six decimals, so 0.1234567 is read as 0.123457. Null and the empty text
    // give 0 without a line.
    const Case cases[] = {
        // 8-bit integers.
        { "integer", "DEF_RARE_SR", 3, 3, false },
        { "byte", "DEF_RARE_SR", std::uint8_t { 200 }, 200, false },
        { "text of a number", "DEF_RARE_SR", "12", 12, false },
        { "text with spaces", "DEF_RARE_SR", " 12 ", 12, false },
        { "text with more after the number", "DEF_RARE_SR", "12abc", 12, true },
        { "text without a number", "DEF_RARE_SR", "abc", 0, true },
        { "empty text", "DEF_RARE_SR", "", 0, false },
        { "float cut toward zero", "DEF_RARE_SR", 91.9, 91, false },
        { "boolean", "DEF_RARE_SR", true, 0, true },
        { "map", "DEF_RARE_SR", VariantMap { { "a", 1 } }, 0, true },
        { "null", "DEF_RARE_SR", Variant(), 0, false },
        // Out of range: saturated and logged, not cut to the low bits.
        { "300 in 8 bits", "DEF_CHAT_MAX_LENGTH", 300, 255, true },
        { "300 as text in 8 bits", "DEF_CHAT_MAX_LENGTH", "300", 255, true },
        { "256 in 8 bits", "DEF_CHAT_MAX_LENGTH", 256, 255, true },
        { "-1 in 8 bits", "DEF_CHAT_MAX_LENGTH", -1, 0, true },
        { "huge double in 8 bits", "DEF_CHAT_MAX_LENGTH", 1e300, 255, true },
        { "255 fits 8 bits", "DEF_CHAT_MAX_LENGTH", 255, 255, false },
        // 16-bit unsigned.
        { "65535 fits 16 bits", "DEF_BOOST_RECOVERY_TIME", 65535, 65535, false },
        { "70000 in 16 bits", "DEF_BOOST_RECOVERY_TIME", 70000, 65535, true },
        // 32-bit: getIVal's 32 bits.
        { "negative 32-bit", "DEF_GUILD_PENALTY_LEAVE_DATE", "-12", -12, false },
        { "2^31 keeps its 32 bits", "DEF_ITEM_ID_GACHA_TICKET_SUB", 2147483648.0, -2147483648.0, true },
        { "5e9 saturates", "DEF_ITEM_ID_GACHA_TICKET_SUB", 5e9, 2147483647, true },
        // Signed 64-bit tutorial masks: the whole value.
        { "negative 32-bit mask sign-extends", "DEF_TUTORIAL_EACH_CHAT0", -2147483647 - 1, -2147483648.0, false },
        { "bit 31 sent positive", "DEF_TUTORIAL_EACH_CHAT0", 2147483648.0, 2147483648.0, false },
        { "bit 40", "DEF_TUTORIAL_EACH_CHAT0", std::int64_t { 1 } << 40, 1099511627776.0, false },
        { "bit 32 as text", "DEF_TUTORIAL_EACH_CHAT0", "4294967296", 4294967296.0, false },
        { "beyond 64 bits", "DEF_TUTORIAL_EACH_CHAT0", 1e19, 9223372036854775807.0, true },
        // Floats.
        { "float", "DEF_EQUIP_POWERUP_LV_CORRETCION", 1.5f, 1.5, false },
        { "integer as float", "DEF_EQUIP_POWERUP_LV_CORRETCION", 3, 3, false },
        { "text as float", "DEF_EQUIP_POWERUP_LV_CORRETCION", "2.5", 2.5, false },
        { "non-numeric text as float", "DEF_EQUIP_POWERUP_LV_CORRETCION", "x", 0, true },
        { "beyond the float range", "DEF_EQUIP_POWERUP_LV_CORRETCION", 1e40, kFloatMax, true },
        { "NaN", "DEF_EQUIP_POWERUP_LV_CORRETCION", std::nan(""), 0, true },
        // Double read as a float.
        { "double through float", "DEF_GUARDIAN_SALE_ITEM_INTERVAL", 0.1, static_cast<double>(0.1f), false },
        // 8-bit read as a float.
        { "float to unsigned", "DEF_EQUIP_SALE_SELECT_MAX", 3.7, 3, false },
        { "text to unsigned", "DEF_EQUIP_SALE_SELECT_MAX", "20", 20, false },
        { "300.0 to unsigned", "DEF_EQUIP_SALE_SELECT_MAX", 300.0, 255, true },
        { "negative to unsigned", "DEF_EQUIP_SALE_SELECT_MAX", -2.5, 0, true },
        // Event points, read as text.
        { "event point text", "DEF_EVENT_PT_HEAL_HEAL_VALUE", "1.25", 1.25, false },
        { "event point number", "DEF_EVENT_PT_HEAL_HEAL_VALUE", 1.25, 1.25, false },
        { "event point integer", "DEF_EVENT_PT_HEAL_HEAL_VALUE", 2, 2, false },
        { "event point through %f", "DEF_EVENT_PT_HEAL_HEAL_VALUE", 0.1234567, static_cast<double>(0.123457f), false },
        { "event point non-numeric", "DEF_EVENT_PT_HEAL_HEAL_VALUE", "abc", 0, true },
        { "event point empty", "DEF_EVENT_PT_HEAL_HEAL_VALUE", "", 0, false },
        { "event point boolean", "DEF_EVENT_PT_HEAL_HEAL_VALUE", false, 0, true },
    };
    for (const Case& c : cases) {
        // Several rows send a bad value for the same key, and without this only the first of them
        // would be logged.
        DefineFieldReader::forgetLogged();
        takeLog();
        const Define define = fillWith(c.key, c.sent);
        const std::vector<std::string> log = takeLog();
        const std::string key = c.key;
        double read = 0;
        if (key == "DEF_RARE_SR") {
            read = define.DEF_RARE_SR;
        } else if (key == "DEF_CHAT_MAX_LENGTH") {
            read = define.DEF_CHAT_MAX_LENGTH;
        } else if (key == "DEF_BOOST_RECOVERY_TIME") {
            read = define.DEF_BOOST_RECOVERY_TIME;
        } else if (key == "DEF_GUILD_PENALTY_LEAVE_DATE") {
            read = define.DEF_GUILD_PENALTY_LEAVE_DATE;
        } else if (key == "DEF_ITEM_ID_GACHA_TICKET_SUB") {
            read = define.DEF_ITEM_ID_GACHA_TICKET_SUB;
        } else if (key == "DEF_TUTORIAL_EACH_CHAT0") {
            // The cast rounds 2^63 - 1 up to 2^63, the same double that the literal in the table
            // becomes, so the saturated row still compares equal.
            read = static_cast<double>(define.DEF_TUTORIAL_EACH_CHAT0);
        } else if (key == "DEF_EQUIP_POWERUP_LV_CORRETCION") {
            read = define.DEF_EQUIP_POWERUP_LV_CORRETCION;
        } else if (key == "DEF_GUARDIAN_SALE_ITEM_INTERVAL") {
            // 0.1 was narrowed to float on the way, so this holds about 0.10000000149 and not the
            // double 0.1.
            read = define.DEF_GUARDIAN_SALE_ITEM_INTERVAL;
        } else if (key == "DEF_EQUIP_SALE_SELECT_MAX") {
            read = define.DEF_EQUIP_SALE_SELECT_MAX;
        } else if (key == "DEF_EVENT_PT_HEAL_HEAL_VALUE") {
            read = define.DEF_EVENT_PT_HEAL_HEAL_VALUE;
        } else {
            // Without this a row with an unknown key would compare the initial 0, and pass if it
            // expects 0.
            ADD_FAILURE() << "no reader for " << key;
        }
        EXPECT_EQ(read, c.expected) << c.what;

        // One line about the value when it did not fit (beside the line on
        // the missing rest of the record).
        const auto aboutKey = std::count_if(
            log.begin(), log.end(), [&](const std::string& line) { return line.find(key + ":") != std::string::npos; });
        // The colon ties the match to the end of the key, so a longer key that starts with the
        // same letters is not counted.
        EXPECT_EQ(aboutKey, c.logged ? 1 : 0) << c.what << ": " << testing::PrintToString(log);
    }
}

// Compares as integers, because the table above compares as doubles, which hold only 53
// significant bits.
TEST_F(DefineTest, ExactTutorialMasks)
{
    // Exact beyond the precision of a double's cast back: 2^62 + 1 as text.
    EXPECT_EQ(fillWith("DEF_TUTORIAL_EACH_GUARDIAN_BATTLE", "4611686018427387905").DEF_TUTORIAL_EACH_GUARDIAN_BATTLE,
        (std::int64_t { 1 } << 62) + 1);
    EXPECT_EQ(fillWith("DEF_TUTORIAL_EACH_GUARDIAN_BATTLE", "-9223372036854775808").DEF_TUTORIAL_EACH_GUARDIAN_BATTLE,
        std::numeric_limits<std::int64_t>::min());
    // One above the largest value, 2^63, saturates to 2^63 - 1; the smallest value above still
    // fits.
    EXPECT_EQ(fillWith("DEF_TUTORIAL_EACH_GUARDIAN_BATTLE", "9223372036854775808").DEF_TUTORIAL_EACH_GUARDIAN_BATTLE,
        std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(fillWith("DEF_TUTORIAL_EACH_GUARDIAN_BATTLE", -1).DEF_TUTORIAL_EACH_GUARDIAN_BATTLE, -1);
}

TEST_F(DefineTest, TextFields)
{
    EXPECT_EQ(fillWith("DEF_NAME_TITLE", "ヴェルモラ").DEF_NAME_TITLE, "ヴェルモラ");
    EXPECT_EQ(fillWith("DEF_NAME_TITLE", 12).DEF_NAME_TITLE, "12");
    EXPECT_EQ(fillWith("DEF_NAME_TITLE", 1.5).DEF_NAME_TITLE, "1.500000");
    // The fills also log the line on missing keys, so only lines that name this key are ruled out.
    for (const std::string& line : takeLog()) {
        EXPECT_EQ(line.find("DEF_NAME_TITLE"), std::string::npos) << line;
    }
}

TEST_F(DefineTest, WrongKindsForTextsReadEmptyAndAreLogged)
{
    // Leaves a text in the field, so the empty one below must come from the later fill. It also
    // uses up the single line on missing keys, which takeLog then drops.
    fillWith("DEF_NAME_TITLE", "before");
    takeLog();
    EXPECT_EQ(fillWith("DEF_NAME_TITLE", true).DEF_NAME_TITLE, "");
    EXPECT_EQ(fillWith("DEF_URL_SCHEME", VariantVector { 1, 2 }).DEF_URL_SCHEME, "");
    const std::vector<std::string> log = takeLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "define: general DEF_NAME_TITLE: true is not a text or a number; stored the empty text");
    EXPECT_EQ(log[1], "define: general DEF_URL_SCHEME: a list is not a text or a number; stored the empty text");
}

TEST_F(DefineTest, AFillRewritesEveryFieldAndMissingKeysReadDefaults)
{
    DefineUtil::getInstance()->setDefineContents(VariantMap {
        { "DEF_SEX_MALE", 1 }, { "DEF_NAME_TITLE", "title" }, { "DEF_EVENT_PT_BUFF_BASE_FIXED_VALUE", "0.5" } });
    const Define first = DefineUtil::getDefine();
    EXPECT_EQ(first.DEF_SEX_MALE, 1);
    EXPECT_EQ(first.DEF_NAME_TITLE, "title");
    EXPECT_EQ(first.DEF_EVENT_PT_BUFF_BASE_FIXED_VALUE, 0.5f);

    // None of the keys of the first fill is sent again, so their fields can only be reset by the
    // fill itself.
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_SEX_FEMALE", 2 } });
    const Define second = DefineUtil::getDefine();
    EXPECT_EQ(second.DEF_SEX_MALE, 0);
    EXPECT_EQ(second.DEF_NAME_TITLE, "");
    EXPECT_EQ(second.DEF_EVENT_PT_BUFF_BASE_FIXED_VALUE, 0.0f);
    EXPECT_EQ(second.DEF_SEX_FEMALE, 2);
}

TEST_F(DefineTest, OutOfRangeValuesAreLoggedOncePerKey)
{
    fillWith("DEF_CHAT_MAX_LENGTH", 300);
    // A different bad value of the same key is the same problem, so 400 is not logged.
    fillWith("DEF_CHAT_MAX_LENGTH", 400);
    fillWith("DEF_CHAT_MAX_LENGTH", 300);
    const std::vector<std::string> log = takeLog();
    ASSERT_EQ(log.size(), 2u) << testing::PrintToString(log);
    EXPECT_EQ(log[0], "define: general DEF_CHAT_MAX_LENGTH: 300 is outside 0..255; saturated: 255");
    // 621 fields less the one sent leaves 620; the first missing one is the first of the list.
    EXPECT_EQ(log[1], "define: general: 620 keys missing, stored as 0 or empty (first: DEF_SEX_MALE)");

    // Another key, and another problem of the same key, are logged too.
    fillWith("DEF_CHAT_MAX_LINE_LENGTH", -3);
    fillWith("DEF_CHAT_MAX_LENGTH", "x");
    const std::vector<std::string> more = takeLog();
    // The line on missing keys does not come again, although these fills leave 620 out as well.
    ASSERT_EQ(more.size(), 2u) << testing::PrintToString(more);
    EXPECT_EQ(more[0], "define: general DEF_CHAT_MAX_LINE_LENGTH: -3 is outside 0..255; saturated: 0");
    EXPECT_EQ(more[1], "define: general DEF_CHAT_MAX_LENGTH: \"x\" is not a number; stored 0");
}

TEST_F(DefineTest, EveryNumberReadsZeroBeforeTheDownload)
{
    EXPECT_FALSE(DefineUtil::hasInstance());
    const Define define = DefineUtil::getDefine();
    EXPECT_TRUE(DefineUtil::hasInstance());
    EXPECT_EQ(define.DEF_USER_AGE_LIMIT_CHAT, 0);
    EXPECT_EQ(define.DEF_NAME_ATTR_FIRE, "");
    EXPECT_EQ(define.DEF_TUTORIAL_EACH_CHAT0, 0);
    EXPECT_EQ(define.DEF_GUARDIAN_SALE_ITEM_INTERVAL, 0.0);
}

// ---- The lookups ----

VariantMap attributes()
{
    // Returned by value, so a test can change codes in its own map. 200 is above 127 and reads as
    // 200 - 256 = -56 in a signed byte, which the tribe lookup has to cope with.
    return VariantMap {
        { "DEF_ATTR_NONE", 0 },
        { "DEF_ATTR_FIRE", 1 },
        { "DEF_ATTR_WATER", 2 },
        { "DEF_ATTR_WOOD", 3 },
        { "DEF_ATTR_SHINE", 4 },
        { "DEF_ATTR_DARK", 5 },
        { "DEF_NAME_ATTR_NONE", "無" },
        { "DEF_NAME_ATTR_FIRE", "火" },
        { "DEF_NAME_ATTR_WATER", "水" },
        { "DEF_NAME_ATTR_WOOD", "木" },
        { "DEF_NAME_ATTR_SHINE", "光" },
        { "DEF_NAME_ATTR_DARK", "闇" },
        { "DEF_GUARDIAN_TRIBE_HUMAN", 1 },
        { "DEF_GUARDIAN_TRIBE_DOG", 2 },
        { "DEF_GUARDIAN_TRIBE_BIRD", 3 },
        { "DEF_GUARDIAN_TRIBE_FLOAT", 200 },
        { "DEF_NAME_GUARDIAN_TRIBE_HUMAN", "人" },
        { "DEF_NAME_GUARDIAN_TRIBE_DOG", "獣" },
        { "DEF_NAME_GUARDIAN_TRIBE_BIRD", "鳥" },
        { "DEF_NAME_GUARDIAN_TRIBE_FLOAT", "浮" },
    };
}

TEST_F(DefineTest, AttributeNames)
{
    DefineUtil::getInstance()->setDefineContents(attributes());
    const Define define = DefineUtil::getDefine();
    EXPECT_EQ(define.getAttrNameFromId(0), "無");
    EXPECT_EQ(define.getAttrNameFromId(1), "火");
    EXPECT_EQ(define.getAttrNameFromId(2), "水");
    EXPECT_EQ(define.getAttrNameFromId(3), "木");
    EXPECT_EQ(define.getAttrNameFromId(4), "光");
    EXPECT_EQ(define.getAttrNameFromId(5), "闇");
    // A code that no attribute has gives the empty text, not an error.
    EXPECT_EQ(define.getAttrNameFromId(6), "");
    EXPECT_EQ(define.getAttrNameFromId(255), "");
}

TEST_F(DefineTest, EqualAttributeCodesKeepThePairInsertedFirst)
{
    VariantMap contents = attributes();
    // Inserted in the order NONE, FIRE, WATER, WOOD, DARK, SHINE.
    contents["DEF_ATTR_DARK"] = 1;
    contents["DEF_ATTR_SHINE"] = 3;
    // 1 is now shared by FIRE and DARK, 3 by WOOD and SHINE, and 4 and 5 belong to no attribute.
    DefineUtil::getInstance()->setDefineContents(contents);
    const Define define = DefineUtil::getDefine();
    EXPECT_EQ(define.getAttrNameFromId(1), "火");
    EXPECT_EQ(define.getAttrNameFromId(3), "木");
    EXPECT_EQ(define.getAttrNameFromId(4), "");
    EXPECT_EQ(define.getAttrNameFromId(5), "");

    // Moving FIRE and WOOD away frees 1 and 3 for the pairs that lost before; on 9 they meet
    // again, and FIRE wins as the earlier of the two.
    contents["DEF_ATTR_FIRE"] = 9;
    contents["DEF_ATTR_WOOD"] = 9;
    DefineUtil::getInstance()->setDefineContents(contents);
    // DARK now comes first with 1, SHINE with 3.
    EXPECT_EQ(DefineUtil::getDefine().getAttrNameFromId(1), "闇");
    EXPECT_EQ(DefineUtil::getDefine().getAttrNameFromId(3), "光");
    EXPECT_EQ(DefineUtil::getDefine().getAttrNameFromId(9), "火");
}

TEST_F(DefineTest, BeforeTheDownloadEveryAttributeIsNone)
{
    const Define define = DefineUtil::getDefine();
    EXPECT_EQ(define.getAttrNameFromId(0), "");
    // Names without codes: every code is 0, and NONE's pair comes first.
    DefineUtil::getInstance()->setDefineContents(
        VariantMap { { "DEF_NAME_ATTR_NONE", "無" }, { "DEF_NAME_ATTR_FIRE", "火" } });
    EXPECT_EQ(DefineUtil::getDefine().getAttrNameFromId(0), "無");
    // FIRE has no code in this map and so stands at 0, which leaves nothing under 1.
    EXPECT_EQ(DefineUtil::getDefine().getAttrNameFromId(1), "");
}

TEST_F(DefineTest, GuardianTribeNames)
{
    VariantMap contents = attributes();
    DefineUtil::getInstance()->setDefineContents(contents);
    Define define = DefineUtil::getDefine();
    EXPECT_EQ(define.getGuardianTribeNameFromId(1), "人");
    EXPECT_EQ(define.getGuardianTribeNameFromId(2), "獣");
    EXPECT_EQ(define.getGuardianTribeNameFromId(3), "鳥");
    // Codes above 127 compare as signed 8-bit values on both sides.
    EXPECT_EQ(define.getGuardianTribeNameFromId(200), "浮");
    EXPECT_EQ(define.getGuardianTribeNameFromId(0), "");
    // 72 is 200 without its top bit, 200 - 128, so this fails if the lookup compares only seven
    // bits.
    EXPECT_EQ(define.getGuardianTribeNameFromId(72), "");

    // Inserted in the order HUMAN, BIRD, FLOAT, DOG: BIRD wins over DOG.
    contents["DEF_GUARDIAN_TRIBE_DOG"] = 3;
    DefineUtil::getInstance()->setDefineContents(contents);
    // The record was copied out before, so it has to be read again to see the new codes.
    define = DefineUtil::getDefine();
    EXPECT_EQ(define.getGuardianTribeNameFromId(3), "鳥");
    // DOG moved from 2 to 3, and nothing took its place.
    EXPECT_EQ(define.getGuardianTribeNameFromId(2), "");
}

} // namespace
