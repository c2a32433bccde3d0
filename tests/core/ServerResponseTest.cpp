/*
 * Pins down how ServerResponse reads loosely typed answer values and how it reacts to return
 * codes. The read tests are tables of a Variant, a default and the expected result, with some
 * values taken through the JSON parser to cover the types it yields. The return-code tests replace
 * ServerResponse's static hooks with recorders, call checkReturnCode, then compare both the
 * returned code and the recorded reactions. The return codes come from the DefineCodeUtil
 * singleton, so each test starts without it and loads the codes only where it needs them.
 */
#include "core/ServerResponse.h"
#include "core/RapidJsonEx.h"

#include "data/DefineCode.h"
#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "login/screens/MigrationAfterErrorScene.h"
#include "login/screens/ServerNoticeVersionUpScene.h"
#include "login/screens/TitleScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr float kFloatMax = std::numeric_limits<float>::max();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A parse failure is reported with the JSON text but doesn't stop the test, so the caller still
// goes on with whatever the parser left in the value.
Variant parsed(const std::string& json)
{
    Variant value;
    EXPECT_TRUE(RapidJsonEx::parseJson(json, value)) << json;
    return value;
}

// The value of "a" in a JSON object, as the parser gives it.
Variant member(const std::string& json)
{
    return parsed("{\"a\":" + json + "}").getMap().at("a");
}

// An integer counts as true only when it is above zero, so 7 is true and -1 is false. Text and
// floating values are not converted: "1" gives back whichever default is passed, as the two string
// rows show.
TEST(ServerResponseReadTest, GetBool)
{
    struct Case {
        const char* what;
        Variant value;
        bool defaultValue;
        bool expected;
    };
    // The converting rows pass the opposite of the expected result as default, so a reader that
    // merely returned the default would fail them.
    const Case cases[] = {
        { "true", true, false, true },
        { "false", false, true, false },
        { "integer 0", 0, true, false },
        { "integer 1", 1, false, true },
        { "integer 7", 7, false, true },
        { "integer -1", -1, true, false },
        { "byte 1", std::uint8_t { 1 }, false, true },
        { "string 1", "1", false, false },
        { "string 1, default true", "1", true, true },
        { "float 1", 1.0f, false, false },
        { "double 1", 1.0, true, true },
        { "none", Variant(), true, true },
        { "map", VariantMap(), true, true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ServerResponse::getBool(c.value, c.defaultValue), c.expected) << c.what;
    }
}

TEST(ServerResponseReadTest, GetIVal)
{
    struct Case {
        const char* what;
        Variant value;
        std::int32_t expected;
    };
    // No conversion in the table yields -99, so a row expecting it can only pass when the value
    // was refused.
    const std::int32_t d = -99; // the default
    // Fractions are cut toward zero before the range is judged: 4294967295.5 becomes 4294967295
    // and wraps to -1, while 4294967296 is already past the unsigned range and gives kMax. Inside
    // that range 2^32 is subtracted, so 3000000000 reads as 3000000000 - 4294967296 = -1294967296.
    // Below -2^31 nothing wraps and the result stays at kMin. Text follows the same limits after
    // skipping leading blanks, taking a sign and stopping at the first character that is no digit;
    // with no digits at all it reads 0, not the default.
    const Case cases[] = {
        { "integer", 42, 42 },
        { "negative integer", -42, -42 },
        { "byte", std::uint8_t { 200 }, 200 },
        { "float 2.9", 2.9f, 2 },
        { "float -2.9", -2.9f, -2 },
        { "double 2.9", 2.9, 2 },
        { "double -2.9", -2.9, -2 },
        { "double -0.5", -0.5, 0 },
        // Beyond 32 bits: the unsigned 32-bit range wraps, beyond it saturates.
        { "double 2^31", 2147483648.0, kMin },
        { "double 2^32 - 1", 4294967295.0, -1 },
        { "double 2^32 - 0.5", 4294967295.5, -1 },
        { "double 3e9", 3000000000.0, -1294967296 },
        { "double 2^32", 4294967296.0, kMax },
        { "double 1e300", 1e300, kMax },
        { "double -2^31", -2147483648.0, kMin },
        { "double -2^31 - 1", -2147483649.0, kMin },
        { "double -1e300", -1e300, kMin },
        { "infinity", kInf, kMax },
        { "minus infinity", -kInf, kMin },
        { "NaN", kNaN, d },
        { "float NaN", std::numeric_limits<float>::quiet_NaN(), d },
        { "float 1e20", 1e20f, kMax },
        { "JSON 4294967295", member("4294967295"), -1 },
        { "JSON 2147483648", member("2147483648"), kMin },
        { "JSON 9007199254740993", member("9007199254740993"), kMax },
        { "JSON -9007199254740993", member("-9007199254740993"), kMin },
        { "JSON 1.5e10", member("1.5e10"), kMax },
        { "text 12abc", "12abc", 12 },
        { "text abc", "abc", 0 },
        { "text empty", "", 0 },
        { "text spaces and sign", "  \t-7x", -7 },
        { "text plus", "+5", 5 },
        { "text sign only", "-", 0 },
        { "text 2.9", "2.9", 2 },
        { "text 2147483647", "2147483647", kMax },
        { "text 2147483648", "2147483648", kMin },
        { "text 4294967295", "4294967295", -1 },
        { "text 4294967296", "4294967296", kMax },
        { "text many digits", "99999999999999999999999999", kMax },
        { "text -2147483648", "-2147483648", kMin },
        { "text many negative digits", "-99999999999999999999", kMin },
        { "boolean", true, d },
        { "none", Variant(), d },
        { "vector", VariantVector { 1 }, d },
        { "map", VariantMap { { "a", 1 } }, d },
        { "int-key map", IntKeyVariantMap { { 1, 1 } }, d },
    };
    // The row's label is printed on a mismatch, as the compared numbers alone would not tell which
    // of the rows expecting kMax or kMin failed.
    for (const Case& c : cases) {
        EXPECT_EQ(ServerResponse::getIVal(c.value, d), c.expected) << c.what;
    }
}

TEST(ServerResponseReadTest, GetFVal)
{
    struct Case {
        const char* what;
        Variant value;
        float expected;
    };
    // Differs from every converted result below, so it shows up only where the value has no
    // numeric reading.
    const float d = -9.5f;
    // Values too large for a float end at the largest finite float with their sign, never at
    // infinity, whether they come as a double or as text. NaN is treated in two ways: as a number
    // it gives the default, as the text "nan" it gives 0 like other text without digits. The big
    // integer 9007199254740993 is 2^53 + 1 and comes out as 2^53, since a float cannot hold the
    // last unit.
    const Case cases[] = {
        { "integer", 3, 3.0f },
        { "byte", std::uint8_t { 4 }, 4.0f },
        { "float", 1.5f, 1.5f },
        { "double", 0.1, 0.1f },
        { "double 1e300", 1e300, kFloatMax },
        { "double -1e300", -1e300, -kFloatMax },
        { "infinity", kInf, kFloatMax },
        { "NaN", kNaN, d },
        { "JSON 1.25", member("1.25"), 1.25f },
        { "JSON big integer", member("9007199254740993"), 9007199254740992.0f },
        { "text 1.25", "1.25", 1.25f },
        { "text 1.25abc", " 1.25abc", 1.25f },
        { "text -3", "-3", -3.0f },
        { "text abc", "abc", 0.0f },
        { "text empty", "", 0.0f },
        { "text 1e999", "1e999", kFloatMax },
        { "text -1e999", "-1e999", -kFloatMax },
        { "text nan", "nan", 0.0f },
        { "boolean", true, d },
        { "none", Variant(), d },
        { "map", VariantMap(), d },
    };
    for (const Case& c : cases) {
        // EXPECT_EQ compares floats exactly, which works here because each expected value is the
        // very float the conversion has to give, such as 0.1f for the double 0.1.
        EXPECT_EQ(ServerResponse::getFVal(c.value, d), c.expected) << c.what;
    }
}

TEST(ServerResponseReadTest, GetString)
{
    struct Case {
        const char* what;
        Variant value;
        std::string expected;
    };
    // Floating values are written with six decimals. That also shows for a JSON integer that
    // doesn't fit 32 bits: 4294967296 is read as a floating value and so becomes
    // "4294967296.000000". A byte is written as its number, not as a character, and a boolean has
    // no text form, so it gives the default.
    const Case cases[] = {
        { "text", "あいう", "あいう" },
        { "empty text", "", "" },
        { "integer", -12, "-12" },
        { "byte", std::uint8_t { 255 }, "255" },
        { "float", 1.5f, "1.500000" },
        { "double", 2.25, "2.250000" },
        { "JSON big integer", member("4294967296"), "4294967296.000000" },
        { "boolean", true, "default" },
        { "none", Variant(), "default" },
        { "vector", VariantVector { "a" }, "default" },
        { "map", VariantMap(), "default" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ServerResponse::getString(c.value, "default"), c.expected) << c.what;
    }
}

// Both readers turn a vector into a map keyed by position, so { "zero", 1 } gets the keys 0 and 1.
// Integer keys can become text keys, but not the other way round.
TEST(ServerResponseReadTest, GetMapAndGetIntMap)
{
    const VariantMap map { { "a", 1 }, { "b", "x" } };
    const VariantVector vector { "zero", 1 };
    const IntKeyVariantMap intMap { { 5, "five" }, { -2, "minus" } };

    EXPECT_EQ(ServerResponse::getMap(map), map);
    EXPECT_EQ(ServerResponse::getMap(vector), (VariantMap { { "0", "zero" }, { "1", 1 } }));
    EXPECT_EQ(ServerResponse::getMap(intMap), (VariantMap { { "5", "five" }, { "-2", "minus" } }));
    // Types that hold no members give an empty map; these two readers take no default to fall back
    // on.
    for (const Variant& other : { Variant("text"), Variant(3), Variant(), Variant(true) }) {
        EXPECT_EQ(ServerResponse::getMap(other), VariantMap());
        EXPECT_EQ(ServerResponse::getIntMap(other), IntKeyVariantMap());
    }
    EXPECT_EQ(ServerResponse::getIntMap(intMap), intMap);
    EXPECT_EQ(ServerResponse::getIntMap(vector), (IntKeyVariantMap { { 0, "zero" }, { 1, 1 } }));
    EXPECT_EQ(ServerResponse::getIntMap(map), IntKeyVariantMap());
    // A text key is not parsed even when it is a number: "0" does not become 0, and the whole
    // result is empty.
    EXPECT_EQ(ServerResponse::getIntMap(VariantMap { { "0", 1 } }), IntKeyVariantMap());
}

// The forms taking a map and a key must give the default for an absent key, and otherwise convert
// the member by the same rules as the forms taking a single value.
TEST(ServerResponseReadTest, MapFormsReadTheMemberOrGiveTheDefault)
{
    const VariantMap answer {
        { "flag", 1 },
        { "count", "12abc" },
        { "rate", 1.5 },
        { "name", "x" },
        { "list", VariantVector { 1, 2 } },
        { "ints", IntKeyVariantMap { { 3, 3 } } },
    };
    EXPECT_TRUE(ServerResponse::getBool(answer, "flag", false));
    EXPECT_TRUE(ServerResponse::getBool(answer, "missing", true));
    // The member exists, but text has no boolean reading, so the default comes back as if the key
    // were missing.
    EXPECT_FALSE(ServerResponse::getBool(answer, "name", false));
    EXPECT_EQ(ServerResponse::getIVal(answer, "count", 0), 12);
    EXPECT_EQ(ServerResponse::getIVal(answer, "missing", 7), 7);
    // A vector has no integer reading, so a present member of the wrong type can't be told from an
    // absent one by the result.
    EXPECT_EQ(ServerResponse::getIVal(answer, "list", 7), 7);
    EXPECT_EQ(ServerResponse::getFVal(answer, "rate", 0), 1.5f);
    EXPECT_EQ(ServerResponse::getFVal(answer, "missing", 2.5f), 2.5f);
    EXPECT_EQ(ServerResponse::getString(answer, "name", ""), "x");
    EXPECT_EQ(ServerResponse::getString(answer, "flag", ""), "1");
    EXPECT_EQ(ServerResponse::getString(answer, "missing", "d"), "d");
    EXPECT_EQ(ServerResponse::getMap(answer, "list"), (VariantMap { { "0", 1 }, { "1", 2 } }));
    EXPECT_EQ(ServerResponse::getMap(answer, "missing"), VariantMap());
    EXPECT_EQ(ServerResponse::getIntMap(answer, "ints"), (IntKeyVariantMap { { 3, 3 } }));
    EXPECT_EQ(ServerResponse::getIntMap(answer, "missing"), IntKeyVariantMap());
}

// ---- Return codes ----

struct Reaction {
    std::string kind; // "open-close", "close", "popup"
    std::string layer;
    // The two flags are read only from a title layer and stay false for other layers.
    bool mainte { false };
    bool ban { false };

    // The memberwise comparison is what lets whole lists of reactions be compared with a single
    // EXPECT_EQ.
    bool operator==(const Reaction&) const = default;
};

// GoogleTest finds this operator and uses it to print a mismatch in readable form, for example
// "popup:" for the reconnect popup, which has no layer and no flags.
std::ostream& operator<<(std::ostream& out, const Reaction& reaction)
{
    return out << reaction.kind << ":" << reaction.layer << (reaction.mainte ? "+mainte" : "")
               << (reaction.ban ? "+ban" : "");
}

// Copies what the checks need out of the scene while the hook is running, so that no recorded
// reaction points to a scene that may be gone later.
Reaction describe(const std::string& kind, engine::Scene* scene)
{
    Reaction reaction { kind, "", false, false };
    // A null scene, or one holding nothing beyond its camera, is recorded with an empty layer
    // name. The comparison then fails with a readable message and the access to child 1 below is
    // never out of range.
    if (!scene || scene->getChildrenCount() < 2) {
        return reaction;
    }
    // Child 0 is the scene's camera; the screen's layer follows.
    engine::Node* layer = scene->getChildren()[1];
    reaction.layer = layer->getName();
    // Maintenance and ban both lead to the title layer, so the layer name alone can't tell them
    // apart; the flags do.
    if (auto* title = dynamic_cast<TitleScene*>(layer)) {
        reaction.mainte = title->getMaintenanceFlg();
        reaction.ban = title->getBanFlg();
    }
    return reaction;
}

const Reaction kPopup { "popup", "", false, false };
const Reaction kMaintenance { "open-close", TitleScene::kLayerName, true, false };
const Reaction kVersionUp { "open-close", ServerNoticeVersionUpScene::kLayerName, false, false };
const Reaction kBan { "open-close", TitleScene::kLayerName, false, true };
// Expected for two codes: the fixed 6, and 93, which the loaded record names as the user agent
// error.
const Reaction kTransferError { "open-close", MigrationAfterErrorScene::kLayerName, false, false };

// Records each reaction in place of running a scene transition or showing a popup. A test drives
// ServerResponse, reads the reactions with take(), and plays the user's answer by calling m_onYes
// or m_onNo.
class ServerResponseCodeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The codes live in a singleton, so one left by an earlier test would make the cases
        // without a record fail.
        DefineCodeUtil::delInstance();
        ServerResponse::setOnOpenAndCloseReplace(
            [this](engine::Scene* scene) { m_reactions.push_back(describe("open-close", scene)); });
        ServerResponse::setOnCloseReplace(
            [this](engine::Scene* scene) { m_reactions.push_back(describe("close", scene)); });
        // The two answers are kept and not called, so the test decides when the user answers and
        // which way. A new popup overwrites the answers of the previous one.
        ServerResponse::setOnReconnectPopup([this](std::function<void()> onYes, std::function<void()> onNo) {
            m_reactions.push_back(kPopup);
            m_onYes = std::move(onYes);
            m_onNo = std::move(onNo);
        });
        ServerResponse::setOnRetryRequest([this] { ++m_retries; });
    }
    void TearDown() override
    {
        // The hooks are static and hold a pointer to this fixture, so they must be unset before it
        // is destroyed.
        ServerResponse::setOnOpenAndCloseReplace(nullptr);
        ServerResponse::setOnCloseReplace(nullptr);
        ServerResponse::setOnReconnectPopup(nullptr);
        ServerResponse::setOnRetryRequest(nullptr);
        DefineCodeUtil::delInstance();
        // Empties the pool, so that objects autoreleased during one test don't live on into the
        // next.
        engine::AutoreleasePool::getInstance()->clear();
    }

    // The values are arbitrary but distinct, so each code can match just one entry. Code 6 is left
    // out on purpose of the test: it has to react without an entry here.
    static void loadCodes()
    {
        DefineCodeUtil::getInstance()->setDefineContents(VariantMap {
            { "DEF_RETURN_CODE_SUCCESS", 1 },
            { "DEF_RETURN_CODE_ERROR_USER_AGENT", 93 },
            { "DEF_RETURN_CODE_MAINTENANCE", 90 },
            { "DEF_RETURN_CODE_VERSION_UP", 91 },
            { "DEF_RETURN_CODE_BAN_USER", 92 },
        });
    }

    // Hands over the recorded reactions and leaves the list empty, so each check sees only what
    // happened since the previous one.
    std::vector<Reaction> take() { return std::exchange(m_reactions, {}); }

    std::vector<Reaction> m_reactions;
    std::function<void()> m_onYes;
    std::function<void()> m_onNo;
    int m_retries { 0 };
};

// One call: the code passed in, the code returned and the reactions it sets off. A code that
// causes a reaction returns 0 and other codes return unchanged. Since 0 itself also returns 0,
// only the empty reaction list shows that it was passed on.
struct CodeCase {
    std::int16_t code;
    std::int16_t answer;
    std::vector<Reaction> reactions;
};

// Negative codes and the fixed code 6 must work before any definitions arrive. A code such as 90,
// which means maintenance once the record is loaded, is still an ordinary code here.
TEST_F(ServerResponseCodeTest, BeforeTheRecordIsLoaded)
{
    const CodeCase cases[] = {
        { -1, 0, { kPopup } },
        { -3, 0, { kPopup } },
        { std::numeric_limits<std::int16_t>::min(), 0, { kPopup } },
        // Every record code reads 0 and matches nothing: 0 is passed on, not taken as maintenance.
        { 0, 0, {} },
        { 1, 1, {} },
        { 90, 90, {} },
        // The fixed transfer-error code reacts without the record.
        { 6, 0, { kTransferError } },
        { 900, 900, {} },
    };
    for (const CodeCase& c : cases) {
        // The call must come before take(), which reads what this very call recorded.
        EXPECT_EQ(ServerResponse::checkReturnCode(c.code), c.answer) << c.code;
        EXPECT_EQ(take(), c.reactions) << c.code;
    }
}

// Runs the same codes against the loaded record: 90 now leads to the maintenance title, while
// unlisted neighbours such as 94 still pass through untouched.
TEST_F(ServerResponseCodeTest, WithTheRecordLoaded)
{
    loadCodes();
    const CodeCase cases[] = {
        { -1, 0, { kPopup } },
        { 90, 0, { kMaintenance } },
        { 91, 0, { kVersionUp } },
        { 92, 0, { kBan } },
        { 93, 0, { kTransferError } },
        { 6, 0, { kTransferError } },
        { 1, 1, {} },
        { 0, 0, {} },
        { 94, 94, {} },
        { 900, 900, {} },
    };
    for (const CodeCase& c : cases) {
        EXPECT_EQ(ServerResponse::checkReturnCode(c.code), c.answer) << c.code;
        EXPECT_EQ(take(), c.reactions) << c.code;
    }
}

// Covers the overload that takes a whole answer and first has to get the code out of it. An empty
// answer and a code that is no number both end like -1, with the reconnect popup.
TEST_F(ServerResponseCodeTest, TheCodeOfAnAnswer)
{
    loadCodes();
    struct Case {
        const char* what;
        VariantMap answer;
        std::int16_t result;
        std::vector<Reaction> reactions;
    };
    // The code goes through a lenient reading before it is judged: the text "90" counts as 90 and
    // 91.7 is cut to 91, so both still match their entries.
    const Case cases[] = {
        { "unreadable answer", VariantMap(), 0, { kPopup } },
        { "code -1", VariantMap { { "code", -1 } }, 0, { kPopup } },
        { "success", VariantMap { { "code", 1 } }, 1, {} },
        { "code as text", VariantMap { { "code", "90" } }, 0, { kMaintenance } },
        { "code as float", VariantMap { { "code", 91.7 } }, 0, { kVersionUp } },
        // Read as signed 16 bits: 65536 + 92 is the ban code, 65535 is -1.
        { "code beyond 16 bits", VariantMap { { "code", 65628 } }, 0, { kBan } },
        { "code 65535", VariantMap { { "code", 65535 } }, 0, { kPopup } },
        { "code not a number", VariantMap { { "code", VariantMap() } }, 0, { kPopup } },
        { "other code", VariantMap { { "code", 901 } }, 901, {} },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ServerResponse::checkReturnCode(c.answer), c.result) << c.what;
        EXPECT_EQ(take(), c.reactions) << c.what;
    }
}

TEST_F(ServerResponseCodeTest, TheReconnectPopupRetriesOrReturnsToTheTitle)
{
    EXPECT_EQ(ServerResponse::checkReturnCode(VariantMap()), 0);
    ASSERT_EQ(take(), std::vector<Reaction> { kPopup });
    // Answering yes must only ask for the retry; the empty reaction list after it shows that no
    // scene was replaced.
    m_onYes();
    EXPECT_EQ(m_retries, 1);
    EXPECT_TRUE(take().empty());

    EXPECT_EQ(ServerResponse::checkReturnCode(-1), 0);
    ASSERT_EQ(take(), std::vector<Reaction> { kPopup });
    m_onNo();
    // Still 1 from the first half of the test, so answering no has not sent anything again.
    EXPECT_EQ(m_retries, 1);
    // This way back uses the closing transition, unlike the open-and-close one of the return
    // codes, and reaches the title with neither flag set.
    EXPECT_EQ(take(), (std::vector<Reaction> { { "close", TitleScene::kLayerName, false, false } }));
}

// The request client's resend keeps the method: a GET is resent as a GET.
TEST_F(ServerResponseCodeTest, TheRetryResendsWithTheMethodOfTheRequest)
{
    // Models a client that remembers its last request. On a resend, send() receives references to
    // its own kept strings; assigning a string to itself leaves it unchanged, so the logged line
    // is still right.
    struct FakeClient {
        std::string keptMethod;
        std::string keptPath;
        std::vector<std::string> sent;
        void send(const std::string& method, const std::string& path)
        {
            keptMethod = method;
            keptPath = path;
            sent.push_back(method + " " + path);
        }
    } client;
    // Takes the place of the counting hook from SetUp. It refers to the local client, so it must
    // not be called after the test body ends; TearDown unsets it.
    ServerResponse::setOnRetryRequest([&client] { client.send(client.keptMethod, client.keptPath); });

    client.send("GET", "a/b.zip");
    ServerResponse::checkReturnCode(-1);
    m_onYes();
    // The second request replaces the kept method and path, so the next resend has to be a POST. A
    // resend with a fixed method would break one of the two pairs in the expected list.
    client.send("POST", "time/server_time.php");
    ServerResponse::checkReturnCode(-1);
    m_onYes();
    EXPECT_EQ(client.sent,
        (std::vector<std::string> {
            "GET a/b.zip", "GET a/b.zip", "POST time/server_time.php", "POST time/server_time.php" }));
}

} // namespace
