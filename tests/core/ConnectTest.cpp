// The HTTP client without a server: the key palette, the reading of answer
// bodies (a table of hostile ones), the path check of written files, the
// host roles and the common update fields.

#include "CryptoTestKeys.h"
#include "avatar/data/AvatarData.h"

#include "core/Connect.h"
#include "core/Debug.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"

#include "data/Database.h"
#include "data/UserData.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/FileUtils.h"
#include "letter/data/UserLetterInbox.h"
#include "reward/data/LoginBonus.h"
#include "reward/data/LoginBonusAnimStock.h"
#include "reward/data/MissionData.h"
#include "reward/data/PresentDataManager.h"
#include "reward/data/UserItem.h"
#include "settings/Settings.h"
#include "support/DatabaseTestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace coretest {
namespace {

// Text that does not parse marks the test as failed but does not stop it, and the caller goes on
// with an empty value.
Variant json(const std::string& text)
{
    Variant value;
    EXPECT_TRUE(RapidJsonEx::parseJson(text, value)) << text;
    return value;
}

VariantMap jsonMap(const std::string& text)
{
    return json(text).getMap();
}

// The palette also decides the shape: while one applies, lists turn into maps keyed "0", "1" and
// so on, and without one they stay lists. In the first case {"l":[{"a":1}]} becomes
// {"l":{"0":{"avatar_id":1}}}.
TEST(ConnectKeyPaletTest, ExpandsKeysAtEveryDepth)
{
    struct Case {
        const char* what;
        const char* answer;
        const char* palette; // nullptr: the answer's own
        const char* expected;
    };
    // Expected results are written as JSON and parsed like the answers, so both sides are compared
    // as values and the order of keys does not matter.
    const Case cases[] = {
        { "short keys and a list of maps", R"({"key_palet":{"a":"avatar_id"},"a":7,"l":[{"a":1}]})", nullptr,
            R"({"avatar_id":7,"l":{"0":{"avatar_id":1}}})" },
        { "no palette: unchanged, lists stay", R"({"a":1,"l":[1,2]})", nullptr, R"({"a":1,"l":[1,2]})" },
        { "an empty palette is removed", R"({"key_palet":{},"a":1})", nullptr, R"({"a":1})" },
        { "a palette that is no map counts as none", R"({"key_palet":"x","a":[1]})", nullptr, R"({"a":[1]})" },
        { "a given palette", R"({"b":{"b":2}})", R"({"b":"bonus"})", R"({"bonus":{"bonus":2}})" },
        { "a palette entry that is a number", R"({"key_palet":{"a":5},"a":1})", nullptr, R"({"5":1})" },
        { "values are never expanded", R"({"key_palet":{"a":"x"},"b":"a"})", nullptr, R"({"b":"a"})" },
        { "empty containers stay maps", R"({"key_palet":{"a":"x"},"a":[],"b":{}})", nullptr,
            R"({"x":{},"b":{}})" },
        { "deep lists", R"({"key_palet":{"a":"x"},"a":[[[{"a":[true]}]]]})", nullptr,
            R"({"x":{"0":{"0":{"0":{"x":{"0":true}}}}}})" },
    };
    for (const Case& c : cases) {
        // An empty map stands for "no palette given" and makes the function look for "key_palet"
        // in the answer itself.
        const VariantMap palette = c.palette ? jsonMap(c.palette) : VariantMap();
        EXPECT_EQ(Connect::decodeSimpleKeyPalet(jsonMap(c.answer), palette), jsonMap(c.expected)) << c.what;
    }
}

TEST(ConnectKeyPaletTest, OfTwoKeysThatExpandAlikeOneWholeValueStays)
{
    // Either may be walked later; what must hold is one of them, whole, with
    // its own children expanded (no mix and no dangling child).
    const VariantMap expanded = Connect::decodeSimpleKeyPalet(
        jsonMap(R"({"key_palet":{"a":"x","b":"x"},"a":{"a":1,"c":[1]},"b":{"b":2}})"), VariantMap());
    // "a" and "b" both become "x". The result is either {"x":1,"c":{"0":1}} or {"x":2}, and a
    // single top-level entry shows that neither short key was left behind.
    ASSERT_EQ(expanded.size(), 1u);
    const VariantMap x = ServerResponse::getMap(expanded, "x");
    EXPECT_TRUE(x == jsonMap(R"({"x":1,"c":{"0":1}})") || x == jsonMap(R"({"x":2})")) << RapidJsonEx::createJson(x);
}

TEST(ConnectKeyPaletTest, AnAnswerNestedAsDeepAsTheParserAllowsExpands)
{
    std::string text = R"({"key_palet":{"a":"x"},"a":)";
    // The lists sit inside an outer object that takes up depth too, so their number stays a little
    // below the parser's limit.
    const int depth = RapidJsonEx::kMaxDepth - 2;
    for (int i = 0; i < depth; ++i) {
        text += "[";
    }
    text += "1";
    for (int i = 0; i < depth; ++i) {
        text += "]";
    }
    text += "}";
    const VariantMap expanded = Connect::decodeSimpleKeyPalet(jsonMap(text), VariantMap());
    const Variant* value = &expanded.at("x");
    int levels = 0;
    // Each list has become a map with the single key "0", so [[1]] would be {"0":{"0":1}} and
    // count as 2 levels. The walk must pass exactly as many maps as brackets were written and end
    // at the number 1.
    while (value->isMap()) {
        value = &value->getMap().at("0");
        ++levels;
    }
    EXPECT_EQ(levels, depth);
    EXPECT_EQ(ServerResponse::getIVal(*value, 0), 1);
}

// Prepares a client that can open answers sealed with the test keys. No server takes part: the
// tests hand finished bodies straight to openAnswer.
class ConnectBodyTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CryptoTestKeys::get().ready()) << "the openssl tool could not make the test keys";
        // The old search paths are kept because the key folder is added for these tests only and
        // must not stay in the list afterwards.
        m_paths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->addSearchPath(CryptoTestKeys::get().publicKeyDir(), true);
        // Any client left from an earlier test is dropped after the key folder has been added, so
        // the next getInstance starts where the public key can be found.
        Connect::delInstance();
    }
    void TearDown() override
    {
        Connect::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        engine::FileUtils::getInstance()->setSearchPaths(m_paths);
    }

    // Builds the complete body text as a server would send it. The payload need not be valid JSON,
    // which lets the tests seal broken content correctly. Passing other keys gives a body this
    // client must not accept.
    static std::string sealed(const std::string& payload, const CryptoTestKeys& keys = CryptoTestKeys::get())
    {
        return RapidJsonEx::createJson(keys.sealAnswer(payload));
    }

    std::vector<std::string> m_paths;
};

TEST_F(ConnectBodyTest, HostileBodiesOpenToNothing)
{
    const std::string good = sealed(R"({"code":1})");
    // The data comes from the good body, while "h" was made over the same payload with another key
    // pair. Every part is well formed, so only the check of "h" can turn this body away.
    const std::string tagOfOther = RapidJsonEx::createJson(VariantMap {
        { "data", jsonMap(good).at("data") }, { "h", CryptoTestKeys::other().sealAnswer(R"({"code":1})").at("h") } });
    // The first bodies lack the sealed form, the next have "data" or "h" of the wrong kind or
    // content, and the last ones are sealed correctly around a payload that is no JSON, no
    // container or an empty one. The length of 27 keeps the zero byte inside its string.
    const std::string bodies[] = {
        "",
        " ",
        " " + good, // not "{" first
        "[" + good + "]",
        "{",
        "}",
        "{}",
        "null",
        "<html>502 Bad Gateway</html>",
        R"({"code":1})", // unsealed
        R"({"data":1,"h":2})",
        R"({"data":"","h":""})",
        R"({"data":"e30=","h":""})",
        R"({"data":"e30=","h":"!!!!"})",
        R"({"data":"e30","h":"AAAA"})",
        R"({"data":"e30=","h":"AAAA"})",
        R"({"data":["e30="],"h":{"x":1}})",
        tagOfOther,
        good.substr(0, good.size() - 1), // cut short
        good + "x",                      // trailing bytes
        std::string("{\"data\":\"e30=\"\0,\"h\":\"AAAA\"}", 27),
        sealed("not json"),
        sealed("1"),
        sealed("\"text\""),
        sealed("{}"),
        sealed("[]"),
        sealed(R"({"code":1)"),
        std::string(100000, '{'),
    };
    Connect* connect = Connect::getInstance();
    for (const std::string& body : bodies) {
        // The map starts with an old entry to show that a failed call empties it. A caller that
        // ignored the result would otherwise read the previous answer as the new one.
        VariantMap answer { { "stale", 1 } };
        EXPECT_FALSE(connect->openAnswer(body, answer)) << body.substr(0, 80);
        EXPECT_TRUE(answer.empty()) << body.substr(0, 80);
    }
    // The good body comes last: it shows that the refusals were not due to missing keys and that
    // none of them left the client unable to open a valid answer.
    VariantMap answer;
    EXPECT_TRUE(connect->openAnswer(good, answer));
    EXPECT_EQ(answer, jsonMap(R"({"code":1})"));
}

// A list at the top gets index keys, so [x,2] is returned as {"0":x,"1":2}. The "key_palet" inside
// its first element stays, because only one at the top level counts as a palette.
TEST_F(ConnectBodyTest, ASealedArrayOpensWithIndexKeysAndItsPaletteExpanded)
{
    VariantMap answer;
    ASSERT_TRUE(Connect::getInstance()->openAnswer(sealed(R"([{"key_palet":1},2])"), answer));
    EXPECT_EQ(answer, jsonMap(R"({"0":{"key_palet":1},"1":2})"));
    // The same map is passed again: the new answer replaces its content, so the keys "0" and "1"
    // from before must be gone.
    ASSERT_TRUE(Connect::getInstance()->openAnswer(sealed(R"({"key_palet":{"c":"code"},"c":1})"), answer));
    EXPECT_EQ(answer, jsonMap(R"({"code":1})"));
}

TEST_F(ConnectBodyTest, WithoutThePublicKeyNoPostIsSent)
{
    // The paths are put back before the first getInstance, so this client is created without a key
    // to find.
    engine::FileUtils::getInstance()->setSearchPaths(m_paths);
    Connect* connect = Connect::getInstance();
    EXPECT_FALSE(connect->connectPost(1, 1, "", "test/echo.php", VariantMap(), [](Connect*) { }));
    // A post refused for want of the key must not leave the client in Sending, or it would wait
    // for an answer that never comes and refuse everything after it.
    EXPECT_EQ(connect->getStatus(), Connect::ConnectStatus::Idle);
    VariantMap answer;
    EXPECT_FALSE(connect->openAnswer(sealed(R"({"code":1})"), answer));
    // Once the key is found again, the next init makes the helper.
    engine::FileUtils::getInstance()->addSearchPath(CryptoTestKeys::get().publicKeyDir(), true);
    // Finding the key again has no effect by itself. The client looks for it in init, so a running
    // game recovers with its next request.
    connect->init();
    EXPECT_TRUE(connect->openAnswer(sealed(R"({"code":1})"), answer));
}

TEST(ConnectPathTest, OnlyPathsInsideTheWritableDirectoryAreSafe)
{
    struct Case {
        // A std::string and not a C string, since the last path contains a zero byte and is built
        // with its length of 10.
        std::string path;
        bool safe;
    };
    // Only a whole segment of ".." is refused, so "..a/b.." and "a/..." are ordinary names. A
    // backslash is refused anywhere, as is a trailing slash, and "a/../b" fails although it would
    // stay inside the directory.
    const Case cases[] = {
        { "a.zip", true },
        { "packs/x.zip", true },
        { "resources/Images/a/b.png", true },
        { "./a.png", true },
        { "a/./b.png", true },
        { "..a/b..", true },
        { "a/...", true },
        { "", false },
        { "/etc/passwd", false },
        { "//host/share", false },
        { "..", false },
        { "../a", false },
        { "a/..", false },
        { "a/../b", false },
        { "a/b/../../../c", false },
        { "a\\..\\b", false },
        { "a\\b", false },
        { "a/", false },
        { std::string("a\0/../../b", 10), false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Connect::isSafeRelativePath(c.path), c.safe) << c.path;
    }
}

TEST(ConnectHostTest, BaseAddressesByHostRole)
{
    const std::string api = settings::Settings::get(settings::Setting::ApiHost);
    const std::string download = settings::Settings::get(settings::Setting::DownloadHost);
    EXPECT_EQ(Connect::getBaseUrl(Connect::kDomainApi), "https://" + api + "/app/");
    EXPECT_EQ(Connect::getBaseUrl(Connect::kDomainDownload), "https://" + download + "/");
    // A number that names no host role, above or below the valid ones, gives an empty address and
    // not one of the two hosts.
    EXPECT_EQ(Connect::getBaseUrl(2), "");
    EXPECT_EQ(Connect::getBaseUrl(-1), "");
    // Downloads are given twice the time of API calls for both connecting and reading.
    const Connect::Timeouts timeouts = Connect::getTimeouts();
    EXPECT_EQ(timeouts.connect, std::chrono::seconds(30));
    EXPECT_EQ(timeouts.read, std::chrono::seconds(60));
    EXPECT_EQ(timeouts.downloadConnect, std::chrono::seconds(60));
    EXPECT_EQ(timeouts.downloadRead, std::chrono::seconds(120));
}

TEST(ConnectStateTest, InitResetsAndReadsTheDownloadVersion)
{
    // Starting from a new client makes the first version check meaningful: without a hook and
    // before any init it is 1. It also means that no earlier request is kept for the retry tried
    // at the end.
    Connect::delInstance();
    Connect* connect = Connect::getInstance();
    EXPECT_EQ(connect->getDownloadVersion(), 1);
    Connect::setOnCompelDLVersionRead([] { return std::uint16_t { 9 }; });
    // Status and error count are both spoilt on purpose, so that Idle after init proves a reset
    // and not just a fresh start.
    connect->setStatus(Connect::ConnectStatus::Error);
    connect->addErrorCnt();
    EXPECT_TRUE(connect->init());
    EXPECT_EQ(connect->getStatus(), Connect::ConnectStatus::Idle);
    EXPECT_EQ(connect->getDownloadVersion(), 9);
    Connect::setOnCompelDLVersionRead(nullptr);
    // The first failure is past the limit.
    connect->addErrorCnt();
    EXPECT_EQ(connect->getStatus(), Connect::ConnectStatus::Error);
    // Nothing was received: nothing to read, write or show.
    connect->init();
    // Each of these must cope with a client that has no answer: an empty map, false, a null
    // sprite. A retry has no earlier request to repeat and is refused as well.
    EXPECT_EQ(connect->getJsonValueMap(), VariantMap());
    EXPECT_FALSE(connect->writeBinary("a.png", false));
    EXPECT_EQ(connect->getBinarySprite(), nullptr);
    EXPECT_FALSE(connect->connectRetry()) << "nothing is kept yet";
    Connect::delInstance();
    engine::AutoreleasePool::getInstance()->clear();
}

// The common update fields reach the stores of the avatar's database.
class ConnectCommonUpdateTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        DatabaseTestEnv::SetUp();
        UserData::delInstance();
        // The avatar id and the number of the database must agree, since the tests read the stores
        // back as those of avatar 77.
        UserData::getInstance()->setAvatarId(77);
        Database* database = Database::createInstance(77);
        ASSERT_TRUE(database);
        ASSERT_TRUE(createSimpleTable(database));
        Connect::delInstance();
        // Counting the event shows that a new mission count is also announced and not merely
        // stored.
        m_listener = engine::EventListenerCustom::create(MissionData::kUpdateEvent, [this](engine::EventCustom*) {
            ++m_missionEvents;
        });
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_listener, 1);
    }
    void TearDown() override
    {
        // The listener captures this fixture, so it is taken out before the fixture goes away.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        // The hooks are static and capture local variables of the tests by reference. Left in
        // place, they would be called later with references to variables that no longer exist.
        Connect::setOnCompelDLVersionCheck(nullptr);
        Connect::setOnUpdateChatStamp(nullptr);
        Connect::delInstance();
        UserItem::delInstance();
        LoginBonusAnimStock::delInstance();
        Debug::getInstance()->setDebugUserFlg(false);
        UserData::delInstance();
        DatabaseTestEnv::TearDown();
    }

    engine::EventListenerCustom* m_listener { nullptr };
    int m_missionEvents { 0 };
};

// One answer carries all the common fields at once, so a field that stopped the handling of those
// after it would show up here.
TEST_F(ConnectCommonUpdateTest, EveryFieldReachesItsStore)
{
    std::string chatDate;
    VariantMap stamps;
    // The stamps and their date are separate members of the update block but reach the hook in a
    // single call.
    Connect::setOnUpdateChatStamp([&](const VariantMap& map, const std::string& date) {
        stamps = map;
        chatDate = date;
    });
    Connect::getInstance()->commonConnectUpdate(jsonMap(R"({
        "dev_flg": 1,
        "mission_clear_cnt": 3,
        "login_bonus": {"login_bonus_normal": {"day": 2, "bonus_content": {"0": {"reward_id": 1}}}},
        "letter_inbox_unread_cnt": {"unread_cnt": 6},
        "present_cnt": 11,
        "appli_update_data": {
            "appli_update_avatar": {"avatar_name": "Ari"},
            "appli_update_chat": {"0": {"stamp_id": 4}},
            "appli_update_chat_date": "2016-04-01 12:00:00",
            "appli_update_item": {"a": {"item_id": 5, "num": 2}, "b": {"item_id": 6, "num": 1}}
        }
    })"));
    EXPECT_TRUE(Debug::getInstance()->getDebugUserFlg());
    EXPECT_EQ(MissionData::getMissionClearCnt(), 3);
    // Exactly one event for one answer, however many other fields it carries.
    EXPECT_EQ(m_missionEvents, 1);
    EXPECT_EQ(UserLetterInbox::getLetterInboxUnreadCnt(), 6);
    EXPECT_EQ(PresentDataManager::readPresentCnt(), 11u);
    EXPECT_EQ(AvatarData::readAvatarData(), jsonMap(R"({"avatar_name":"Ari"})"));
    EXPECT_EQ(stamps, jsonMap(R"({"0":{"stamp_id":4}})"));
    EXPECT_EQ(chatDate, "2016-04-01 12:00:00");
    // Items are filed by their "item_id". The keys "a" and "b" of the surrounding map carry no
    // meaning.
    EXPECT_EQ(UserItem::getInstance()->getNum(5), 2);
    EXPECT_EQ(UserItem::getInstance()->getNum(6), 1);
    // The login bonus was stored and taken into the stock, which keeps it stored.
    const auto values = LoginBonusAnimStock::getInstance()->getLoginValData();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(ServerResponse::getIVal(values.begin()->second, "day", 0), 2);
    ASSERT_EQ(LoginBonusAnimStock::getInstance()->getRewards().size(), 1u);
    EXPECT_FALSE(LoginBonus::readLoginBonusData(77).empty());
}

// A hook that returns true ends the update early. With the limit of 4 used here, version 5 stops
// it and the 8 presents are not stored, while version 4 lets it run on.
TEST_F(ConnectCommonUpdateTest, ANewerForcedDownloadVersionStopsTheRest)
{
    std::vector<std::pair<std::uint16_t, bool>> checks;
    Connect::setOnCompelDLVersionCheck([&](std::uint16_t version, bool noRender) {
        // Each call is recorded so that the end of the test can check both arguments and that an
        // answer without a version does not ask the hook at all.
        checks.emplace_back(version, noRender);
        return version > 4;
    });
    Connect* connect = Connect::getInstance();
    connect->commonConnectUpdate(jsonMap(R"({"compel_dl_ver": 5, "present_cnt": 8, "dev_flg": true})"));
    EXPECT_EQ(PresentDataManager::readPresentCnt(), 0u);
    EXPECT_TRUE(Debug::getInstance()->getDebugUserFlg()) << "the debug flag comes first";
    // The member "compel_dl_no_render" reaches the hook as true. In the answer before it was
    // absent and counted as false.
    connect->commonConnectUpdate(jsonMap(R"({"compel_dl_ver": 4, "compel_dl_no_render": 1, "present_cnt": 8})"));
    EXPECT_EQ(PresentDataManager::readPresentCnt(), 8u);
    // No version member: no check.
    connect->commonConnectUpdate(jsonMap(R"({"present_cnt": 9})"));
    EXPECT_EQ(checks, (std::vector<std::pair<std::uint16_t, bool>> { { 5, false }, { 4, true } }));
}

// Fields differ in how they treat text: "7" is taken as a mission count of 7, but "1" does not set
// the debug flag. A value of the wrong kind must neither fail nor leave an old value standing.
TEST_F(ConnectCommonUpdateTest, MembersOfTheWrongKindAreReadWithDefaults)
{
    struct Case {
        const char* what;
        const char* answer;
        bool debug;
        // -1 cannot be a stored count, since negative ones are stored as 0, so it is free to mean
        // that no file was written.
        std::int32_t missions; // stored count, -1: none written
        std::int32_t letters;
    };
    const Case cases[] = {
        { "a debug flag of -1 is set", R"({"dev_flg": -1})", true, -1, 0 },
        { "a debug flag of 0 is clear", R"({"dev_flg": 0})", false, -1, 0 },
        { "a debug flag as text is clear", R"({"dev_flg": "1"})", false, -1, 0 },
        { "a mission count of 0 is not written", R"({"mission_clear_cnt": 0})", false, -1, 0 },
        { "a negative mission count is stored as 0", R"({"mission_clear_cnt": -4})", false, 0, 0 },
        { "a mission count as text", R"({"mission_clear_cnt": "7"})", false, 7, 0 },
        { "an unread count outside a map is 0", R"({"letter_inbox_unread_cnt": 5})", false, -1, 0 },
        { "a list for a map", R"({"letter_inbox_unread_cnt": [9]})", false, -1, 0 },
        { "the update block as a list", R"({"appli_update_data": [1, 2]})", false, -1, 0 },
    };
    for (const Case& c : cases) {
        MissionData::writeMissionClearCnt(-1);
        // The file is removed before every case, so if it exists afterwards, the update must have
        // written it.
        FileAsync::getInstance()->dropFile(MissionData::kClearCntFile, true);
        UserLetterInbox::writeLetterInboxUnreadCnt(0);
        Debug::getInstance()->setDebugUserFlg(false);
        Connect::getInstance()->commonConnectUpdate(jsonMap(c.answer));
        EXPECT_EQ(Debug::getInstance()->getDebugUserFlg(), c.debug) << c.what;
        // The presence of the file separates "stored as 0" from "not written": a count of -4
        // leaves a file holding 0, while a count of 0 leaves no file.
        const bool stored = FileAsync::getInstance()->fileExists(MissionData::kClearCntFile, true);
        EXPECT_EQ(stored ? MissionData::getMissionClearCnt() : -1, c.missions) << c.what;
        EXPECT_EQ(UserLetterInbox::getLetterInboxUnreadCnt(), c.letters) << c.what;
    }
}

// A table of columns c1, c2, ... as the server's SQL would make it (the
// rows are written by position).
std::string positionalTable(const std::string& name, int columns)
{
    // For three columns this gives "(c1 integer primary key, c2, c3)". The first column is written
    // here with its key, which is why the loop starts at 2.
    std::string sql = "create table " + name + " (c1 integer primary key";
    for (int i = 2; i <= columns; ++i) {
        sql += ", c" + std::to_string(i);
    }
    return sql + ")";
}

TEST_F(ConnectCommonUpdateTest, GuardianAndEquipmentRowsAreWrittenWithTheirTextsIntact)
{
    UserData::getInstance()->setOwnId(500);
    Database* database = Database::getInstance();
    // The rows are written without column names, so the widths of 41 and 45 must match the number
    // of values the client writes. One column more or less and the insert would fail.
    ASSERT_TRUE(database->execQuery(positionalTable("user_guardian", 41)));
    ASSERT_TRUE(database->execQuery(positionalTable("user_equip", 45)));

    // The quote and the statement behind it must end up as plain text in the name column. Had they
    // been run as SQL, the table would be gone and the later select would find nothing.
    const std::string hostile = "O'Brien'); drop table user_guardian; --";
    // The row brings an own id and an avatar id of 1, which must not be stored: the ids of the
    // current user, 500 and 77, take their place.
    VariantMap guardian { { "u_id", 9 }, { "own_id", 1 }, { "avatar_id", 1 }, { "name", hostile },
        { "skill_id_1_json", R"({"skill_id":3})" }, { "purchase_flg", 1 } };
    VariantMap item { { "u_id", 21 }, { "equip_id", 4 }, { "name", hostile }, { "skill_json", R"([1,"it's"])" },
        { "purchase_flg", 1 } };
    // Without a "u_id" there is no key to store the row under, so it is skipped while its
    // neighbour in the same map is still written.
    VariantMap noId { { "name", "left out" } };
    VariantMap update { { "appli_update_data",
        VariantMap { { "appli_update_guardian", VariantMap { { "a", guardian }, { "b", noId } } },
            { "appli_update_equipment", VariantMap { { "x", item }, { "y", noId } } } } } };
    Connect::getInstance()->commonConnectUpdate(update);

    // Guardian: u_id, the manager's own and avatar ids, the name at 20, the
    // first skill at 35, the purchase flag last.
    const auto guardians = database->selectQuery("select c1, c2, c3, c20, c35, c36, c41 from user_guardian");
    ASSERT_EQ(guardians.size(), 1u);
    // The second skill is absent from the data and is stored as an empty text at c36, so that
    // column does come back, unlike the missing ability text of the equipment below.
    EXPECT_EQ(guardians[0], (VariantMap { { "c1", 9 }, { "c2", 500 }, { "c3", 77 }, { "c20", hostile },
                                { "c35", R"({"skill_id":3})" }, { "c36", "" }, { "c41", 1 } }));
    // Item: u_id, equip_id, the name at 6, the skill JSON at 23, the purchase
    // flag last; the missing ability text at 24 is NULL, so no column comes back.
    const auto items = database->selectQuery("select c1, c2, c6, c23, c24, c45 from user_equip");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0], (VariantMap { { "c1", 21 }, { "c2", 4 }, { "c6", hostile }, { "c23", R"([1,"it's"])" },
                            { "c45", 1 } }));

    // A row whose JSON text is malformed lands without that text: the
    // database would refuse the whole statement, and with it every row.
    guardian["skill_id_1_json"] = "{not json";
    // A new id makes this a second row. With 9 it would concern the row already checked above.
    guardian["u_id"] = 10;
    // appliUpdateData takes the inner block directly, so the map has no "appli_update_data" around
    // it.
    Connect::getInstance()->appliUpdateData(VariantMap { { "appli_update_guardian", VariantMap { { "a", guardian } } } });
    const auto landed = database->selectQuery("select c1, c20, c35 from user_guardian where c1 = 10");
    ASSERT_EQ(landed.size(), 1u);
    // Only the malformed text is replaced by an empty one. The name in the same row, with its
    // quote, is stored unchanged.
    EXPECT_EQ(landed[0], (VariantMap { { "c1", 10 }, { "c20", hostile }, { "c35", "" } }));
    // Rows 9 and 10 are both present, so the second update added to the table and did not replace
    // what it held.
    EXPECT_EQ(database->selectQuery("select * from user_guardian").size(), 2u);
}

} // namespace
} // namespace coretest
