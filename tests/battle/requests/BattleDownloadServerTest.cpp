// The battle download requests against the stand-in server: what each one
// sends, what its answer fills, and a table of hostile answers that must end
// in the error operation with nothing stored, or in the common reaction
// with no call at all.

#include "battle/requests/BattleRequestsServerEnv.h"

#include "battle/engine/BattleSetting.h"
#include "battle/requests/BattleBreakConnect.h"
#include "battle/requests/BattleDownloadConfluence.h"
#include "battle/requests/BattleDownloadConnect.h"
#include "battle/requests/BattleDownloadEntrant.h"
#include "battle/requests/BattleDownloadSetting.h"
#include "battle/requests/BattleUtil.h"

#include "avatar/data/AvatarData.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestAvatarData.h"
#include "reward/data/UserItem.h"

#include "engine/UserDefault.h"

#include <string>
#include <vector>

using namespace battle_requests_test;

namespace {

// One recorder serves as listener for four requests at once. Each callback appends one letter to a
// shared string, lowercase for a finish and uppercase for an error, so a single comparison checks
// which callbacks came, how many and in what order. For example, "esS" is an entrant list, then
// settings, then a settings error.
class RecordingDownload final : public BattleDownloadEntrant,
                                public BattleDownloadSetting,
                                public BattleDownloadConnect,
                                public BattleDownloadConfluence {
public:
    std::string calls;
    // Filled by the error callbacks alone, so its size equals the number of uppercase letters in
    // calls.
    std::vector<std::int16_t> codes;
    // Overwritten by a finished entrant download and left as it was by an error.
    std::vector<std::uint32_t> entrants;

    void onErrorBattleDownloadEntrant(std::int16_t code) override { error("E", code); }
    void onFinishedBattleDownloadEntrant(const std::vector<std::uint32_t>& ids) override
    {
        calls += "e";
        entrants = ids;
    }
    void onErrorBattleDownloadSetting(std::int16_t code) override { error("S", code); }
    void onFinishedBattleDownloadSetting() override { calls += "s"; }
    void onErrorBattleDownload(std::int16_t code) override { error("D", code); }
    void onFinishBattleDownload() override { calls += "d"; }
    void onErrorConfluence(std::int16_t code) override { error("C", code); }
    void onFinishedConfluence() override { calls += "c"; }

private:
    // Shared tail of the four error callbacks. It keeps the letter and the code in step, one of
    // each per error.
    void error(const char* which, std::int16_t code)
    {
        calls += which;
        codes.push_back(code);
    }
};

// Counts the two common reactions of ServerResponse instead of showing them, and drops the
// singletons these requests fill so that no test sees data left by another.
class BattleDownloadServerTest : public BattleRequestsServerEnv {
protected:
    void SetUp() override
    {
        BattleRequestsServerEnv::SetUp();
        // The two functions handed over are ignored, so a reconnect is counted but neither of its
        // choices is taken.
        ServerResponse::setOnReconnectPopup([this](std::function<void()>, std::function<void()>) { ++m_reconnects; });
        ServerResponse::setOnOpenAndCloseReplace([this](engine::Scene*) { ++m_notices; });
        BattleUtil::delInstance();
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it must be unset before the fixture is destroyed.
        ServerResponse::setOnOpenAndCloseReplace(nullptr);
        BattleUtil::delInstance();
        BattleSetting::delInstance();
        UserItem::delInstance();
        BattleRequestsServerEnv::TearDown();
    }

    // Waits until the recorder has heard `count` calls.
    bool heard(const RecordingDownload& download, std::size_t count)
    {
        // The comparison is "at least", so a surplus call also ends the wait. The tests then
        // compare the whole string, which is where an extra or wrong call shows. A timeout gives
        // false.
        return waitFor([&] { return download.calls.size() >= count; });
    }

    // Both counters run on for the whole test. A loop that checks one case has to compare with the
    // values from before that case.
    int m_reconnects { 0 };
    int m_notices { 0 };
};

// A complete success without a raid map. The hostile cases are made by taking one key out of it,
// so the five maps here are the ones a download cannot do without.
const char* const kGoodDownload = R"({"code":1,"quest_data":{"quest_id":"101"},"user_battle_data":{"0":{"avatar_id":"2001"}},
    "enemy_data":{"0":{"enemy_id":"5"}},"useful_item_data":{},"avatar_data":{"avatar_id":"2001","name":"ミナ"}})";

TEST_F(BattleDownloadServerTest, TheHostDownloadSendsTheRoomAndFillsTheBattleMaps)
{
    const auto room = makeRoom();
    ASSERT_TRUE(room);
    // A real value is stored first. Without it the later check for a missing key would pass even
    // if the download never touched it.
    engine::UserDefault::getInstance()->setIntegerForKey(BaseQuestData::kRandomBoostKey, 3);
    RecordingDownload download;
    download.startBattleDownloadHost(room.get());
    ASSERT_TRUE(heard(download, 1));
    EXPECT_EQ(download.calls, "d");

    const auto params = sent(BattleDownloadConnect::kHostPath);
    ASSERT_EQ(params.size(), 1u);
    for (const char* key : { "room_name", "quest_id", "quest_kind", "random_boost", "quest_rule", "difficulty" })
        EXPECT_TRUE(params[0].contains(key)) << key;
    EXPECT_EQ(ServerResponse::getString(params[0], "quest_id", ""), "101");
    ASSERT_TRUE(params[0].contains("select_npc"));
    EXPECT_TRUE(params[0].at("select_npc").isMap()) << "no companions still send an empty map";
    EXPECT_TRUE(ServerResponse::getMap(params[0], "select_npc").empty());

    EXPECT_EQ(ServerResponse::getString(BattleUtil::getInstance()->getQuestMap(), "quest_id", ""), "101");
    EXPECT_EQ(BattleUtil::getInstance()->getEnemyMap().size(), 2u);
    EXPECT_EQ(BattleUtil::getInstance()->getUserMap().size(), 1u);
    EXPECT_TRUE(BattleUtil::getInstance()->getRaidMap().empty());
    // The default of -1 comes back when the key is gone; a draw still stored would read as 3.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(BaseQuestData::kRandomBoostKey, -1), -1)
        << "the stored boost draw is forgotten";
    const VariantMap entered = BaseQuestData::readEntryQuestData();
    EXPECT_EQ(ServerResponse::getString(entered, "host_flg", ""), "1");
    EXPECT_EQ(ServerResponse::getString(entered, "quest_id", ""), "101");
    EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), "avatar_id", ""), "2001");

    // Companions go under their list positions, every field as decimal text.
    RecordingDownload withCompanions;
    // The second download has one companion of each kind: the third argument 7 must arrive as
    // npc_id under "0", and the second argument 4009 as avatar_id under "1".
    withCompanions.startBattleDownloadHost(room.get(),
        { engine::RefPtr<QuestAvatarData>(QuestAvatarData::create(0, 0, 7, 1)),
            engine::RefPtr<QuestAvatarData>(QuestAvatarData::create(1009, 4009, 0, 0)) });
    ASSERT_TRUE(heard(withCompanions, 1));
    EXPECT_EQ(withCompanions.calls, "d");
    // Index 1 is this test's second host post; the one without companions is at index 0.
    const VariantMap select = ServerResponse::getMap(sent(BattleDownloadConnect::kHostPath).at(1), "select_npc");
    EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(select, "0"), "npc_id", ""), "7");
    EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(select, "1"), "avatar_id", ""), "4009");
    // The fallback is empty text, so "0" proves that a zero flag is sent and not left out.
    EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(select, "1"), "npc_flg", ""), "0");
}

TEST_F(BattleDownloadServerTest, AGuestOfTheRoomDownloadsAfterItsHostAndTheJoinFormKeepsTheEnteredQuest)
{
    const auto room = makeRoom();
    ASSERT_TRUE(room);
    RecordingDownload host;
    host.startBattleDownloadHost(room.get());
    // The host's download has to be finished before the player is switched, because the guest
    // joins the battle it starts.
    ASSERT_TRUE(heard(host, 1));

    // The guest joins the running battle, then downloads it by its host.
    as(kGuestOwn, kGuestAvatar);
    // Quest 909 is a marker that differs from the room's quest 101, so a later read shows whether
    // a download has overwritten the entered quest.
    BattleDownloadConnect::writeQuestData(false, 9, 909);
    RecordingDownload guest;
    guest.startConfluence(kHostAvatar);
    ASSERT_TRUE(heard(guest, 1));
    EXPECT_EQ(guest.calls, "c");
    EXPECT_TRUE(guest.getConfluenceFlg());
    ASSERT_NE(guest.getBattleRoom(), nullptr);
    EXPECT_EQ(guest.getBattleRoom()->getRoomName(), room->getRoomName());

    // The same recorder is used again, so its string already holds "c" and the wait is for two
    // calls. The 2 is the boost draw checked in the request below.
    guest.startBattleDownloadGuest(kHostAvatar, 2, 0);
    ASSERT_TRUE(heard(guest, 2));
    EXPECT_EQ(guest.calls, "cd");
    const auto params = sent(BattleDownloadConnect::kGuestPath);
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(ServerResponse::getString(params[0], "organizer_avatar_id", ""), std::to_string(kHostAvatar));
    EXPECT_EQ(ServerResponse::getString(params[0], "random_boost", ""), "2");
    // Still the marker: downloading by the host's avatar id does not write the entered quest.
    EXPECT_EQ(ServerResponse::getString(BaseQuestData::readEntryQuestData(), "quest_id", ""), "909");
    EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), "avatar_id", ""), std::to_string(kGuestAvatar));

    // The room form writes the room's quest as a guest's.
    RecordingDownload again;
    // This overload takes the room itself, and the entered quest changes from 909 to 101 with the
    // host flag at "0".
    again.startBattleDownloadGuest(guest.getBattleRoom());
    ASSERT_TRUE(heard(again, 1));
    const VariantMap entered = BaseQuestData::readEntryQuestData();
    EXPECT_EQ(ServerResponse::getString(entered, "host_flg", ""), "0");
    EXPECT_EQ(ServerResponse::getString(entered, "quest_id", ""), "101");
}

TEST_F(BattleDownloadServerTest, HostileDownloadAnswersEndInTheErrorWithNothingStored)
{
    const auto room = makeRoom();
    ASSERT_TRUE(room);
    // Quest 5 is a marker. The good answer carries quest 101, so anything stored from a rejected
    // answer would change what is read back.
    BattleUtil::getInstance()->setBattleMap(VariantMap { { "quest_data", VariantMap { { "quest_id", "5" } } },
        { "user_battle_data", VariantMap {} }, { "enemy_data", VariantMap {} }, { "useful_item_data", VariantMap {} } });
    BattleUtil::getInstance()->setTutorialMap(VariantMap { { "step", "1" } });
    engine::UserDefault::getInstance()->setIntegerForKey(BaseQuestData::kRandomBoostKey, 3);

    // Empty calls mean that no callback may come and a reconnect or notice is expected instead;
    // code is then not looked at.
    struct Case {
        const char* name;
        std::string answer;
        std::string calls;
        std::int16_t code;
    };
    const std::string good = kGoodDownload;
    // Parses the good answer, removes one key and writes it out again, so the missing map is the
    // sole reason for the error.
    const auto without = [&](const std::string& key) {
        Variant parsed;
        RapidJsonEx::parseJson(good, parsed);
        VariantMap map = parsed.getMap();
        map.erase(key);
        return RapidJsonEx::createJson(Variant(map));
    };
    // A success code with a missing or mistyped map gives -1, while a refusal passes on its own
    // code, such as 32 or 777. A code that is not a number reads as 0. The empty object, 90 and -5
    // are left to the common reaction.
    const std::vector<Case> cases {
        { "no quest map", without("quest_data"), "D", -1 },
        { "no user map", without("user_battle_data"), "D", -1 },
        { "no enemy map", without("enemy_data"), "D", -1 },
        { "no item map", without("useful_item_data"), "D", -1 },
        { "no avatar data", without("avatar_data"), "D", -1 },
        { "enemy map as text", R"({"code":1,"quest_data":{},"user_battle_data":{},"enemy_data":"x","useful_item_data":{},"avatar_data":{}})", "D", -1 },
        { "success alone", R"({"code":1})", "D", -1 },
        { "empty object", "{}", "", 0 },
        { "battle period end", R"({"code":32})", "D", 32 },
        { "unknown code", R"({"code":777})", "D", 777 },
        { "code as text", R"({"code":"abc"})", "D", 0 },
        { "maintenance", R"({"code":90})", "", 0 },
        { "negative code", R"({"code":-5})", "", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is joined in without quotes, so it is nested as JSON and not as text, and the
        // last brace closes the fault. A fault is used up by one request, so each case queues its
        // own.
        addFault(R"({"path":"battle/download_host.php","fault":"answer","answer":)" + c.answer + "}");
        // Taken before the request starts. The sum of both counters is compared later, so either
        // reaction satisfies the case.
        const int reconnects = m_reconnects;
        const int notices = m_notices;
        RecordingDownload download;
        download.startBattleDownloadHost(room.get());
        if (c.calls.empty()) {
            EXPECT_TRUE(waitFor([&] { return m_reconnects + m_notices > reconnects + notices; }));
        } else {
            ASSERT_TRUE(heard(download, 1));
            ASSERT_EQ(download.codes.size(), 1u);
            EXPECT_EQ(download.codes[0], c.code);
        }
        // Keeps the loop running a little longer, so that a late or second callback is in the
        // string before it is compared exactly.
        support::pumpFor(std::chrono::milliseconds(30));
        EXPECT_EQ(download.calls, c.calls);
        EXPECT_EQ(ServerResponse::getString(BattleUtil::getInstance()->getQuestMap(), "quest_id", ""), "5");
        // The draw is forgotten on success alone; after a failed download it must still be there
        // for the next try.
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(BaseQuestData::kRandomBoostKey, -1), 3);
    }

    // A download without a raid map is a success with an empty raid map; the
    // tutorial map stays.
    addFault(R"({"path":"battle/download_host.php","fault":"answer","answer":)" + good + "}");
    RecordingDownload download;
    download.startBattleDownloadHost(room.get());
    ASSERT_TRUE(heard(download, 1));
    EXPECT_EQ(download.calls, "d");
    EXPECT_TRUE(BattleUtil::getInstance()->getRaidMap().empty());
    EXPECT_EQ(ServerResponse::getString(BattleUtil::getInstance()->getTutorialMap(), "step", ""), "1");
}

TEST_F(BattleDownloadServerTest, ARefusedPostIsAnErrorAtOnce)
{
    // Without the envelope's public key the client cannot seal a request.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Kept so that the paths can be put back before the checks, whatever these find.
    const std::vector<std::string> paths = files->getSearchPaths();
    files->setSearchPaths({});
    // A file found earlier could still be reached through the cache, even with no search path
    // left.
    files->purgeCachedEntries();
    // Drops the existing connection object, so the requests below cannot go on using a key it has
    // already loaded.
    Connect::delInstance();
    RecordingDownload download;
    download.startBattleDownloadSetting();
    download.startBattleDownloadEntrant("room1");
    files->setSearchPaths(paths);
    files->purgeCachedEntries();
    // There is no wait here: both errors must have come from inside the start calls, in the order
    // of those calls.
    EXPECT_EQ(download.calls, "SE");
    EXPECT_EQ(download.codes, (std::vector<std::int16_t> { -1, -1 }));
    // Nothing reached the server, so the error arose before sending.
    EXPECT_TRUE(httpLog(BattleDownloadSetting::kPath).empty());
}

TEST_F(BattleDownloadServerTest, EntrantsAndSettingsReadTheirAnswers)
{
    const auto room = makeRoom();
    ASSERT_TRUE(room);
    RecordingDownload download;
    download.startBattleDownloadEntrant(room->getRoomName());
    ASSERT_TRUE(heard(download, 1));
    EXPECT_EQ(download.calls, "e");
    EXPECT_EQ(download.entrants, std::vector<std::uint32_t> { kHostAvatar });

    struct Case {
        const char* answer;
        std::vector<std::uint32_t> ids;
    };
    // In the first case "abc" and 0 are dropped, and the key "x" does not cost its value 9. The
    // result is not in the text order of the keys, where "10" comes before "2" and would give 7,
    // 5, 9. A list works like a map, and a plain text or a missing field is a success with no
    // entrants. The last value is the largest that fits 32 unsigned bits.
    const std::vector<Case> cases {
        { R"({"code":1,"entrant":{"10":"7","2":"5","x":"9","3":"abc","4":0}})", { 5, 7, 9 } },
        { R"({"code":1,"entrant":["3","4"]})", { 3, 4 } },
        { R"({"code":1,"entrant":"12"})", {} },
        { R"({"code":1})", {} },
        { R"({"code":1,"entrant":{"0":4294967295}})", { 4294967295u } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        addFault(std::string(R"({"path":"battle/get_entrant.php","fault":"answer","answer":)") + c.answer + "}");
        RecordingDownload one;
        one.startBattleDownloadEntrant(room->getRoomName());
        ASSERT_TRUE(heard(one, 1));
        EXPECT_EQ(one.calls, "e");
        EXPECT_EQ(one.entrants, c.ids);
    }
    // A room the server does not know is an error with the server's code 50, unlike an empty list,
    // which is a success.
    RecordingDownload unknown;
    unknown.startBattleDownloadEntrant("no-such-room");
    ASSERT_TRUE(heard(unknown, 1));
    EXPECT_EQ(unknown.calls, "E");
    EXPECT_EQ(unknown.codes, std::vector<std::int16_t> { 50 });

    download.startBattleDownloadSetting();
    // This recorder still holds the "e" from the start of the test, so the settings make it two
    // calls.
    ASSERT_TRUE(heard(download, 2));
    EXPECT_EQ(download.calls, "es");
    EXPECT_FLOAT_EQ(BattleSetting::getInstance()->getDoubleSpeed(), 1.5f);
    addFault(R"({"path":"battle/get_setting.php","fault":"answer","answer":{"code":1,"setting":"fast"}})");
    download.startBattleDownloadSetting();
    ASSERT_TRUE(heard(download, 3));
    EXPECT_EQ(download.calls, "esS") << "a download without settings is no success";
    // The speed from the earlier good answer survives the failed one.
    EXPECT_FLOAT_EQ(BattleSetting::getInstance()->getDoubleSpeed(), 1.5f);
}

TEST_F(BattleDownloadServerTest, AConfluenceWithoutFlagStillBringsItsRoom)
{
    // The answer has a room but no flag. The join still counts as finished, the flag reads false
    // and the room is kept.
    addFault(R"({"path":"battle/set_confluence.php","fault":"answer","answer":{"code":1,"room_data":{"room_name":"r9"}}})");
    RecordingDownload download;
    download.startConfluence(77);
    ASSERT_TRUE(heard(download, 1));
    EXPECT_EQ(download.calls, "c");
    EXPECT_FALSE(download.getConfluenceFlg());
    ASSERT_NE(download.getBattleRoom(), nullptr);
    EXPECT_EQ(download.getBattleRoom()->getRoomName(), "r9");
    EXPECT_EQ(ServerResponse::getString(sent(BattleDownloadConfluence::kPath).at(0), "organizer_avatar_id", ""), "77");
}

TEST_F(BattleDownloadServerTest, TheBreakOffStoresWhatItsAnswerCarriesAndLeavesItsParent)
{
    UserItem::getInstance()->setAllData(VariantMap { { "0", VariantMap { { "item_id", 11 }, { "num", 3 } } } });
    int successes = 0;
    // Runs one request from creation to the moment it leaves the scene. An assertion that fails in
    // here ends the lambda, not the test.
    const auto run = [&] {
        auto* request = BattleBreakConnect::create();
        ASSERT_NE(request, nullptr);
        request->setOnSuccessCallback([&] { ++successes; });
        // Holds a reference of its own. Once the request has left its parent, the scene no longer
        // keeps it alive, yet the wait below still asks it for its parent.
        const engine::RefPtr<BattleBreakConnect> keep(request);
        scene()->addChild(request);
        request->connect();
        EXPECT_TRUE(waitFor([&] { return request->getParent() == nullptr; }));
    };
    // One fault for two runs: the first gets this bare success, the second the server's own
    // answer.
    addFault(R"({"path":"battle/download_break.php","fault":"answer","answer":{"code":1}})");
    run();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(UserItem::getInstance()->getNum(11), 3) << "an answer without items leaves them";
    run();
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(UserItem::getInstance()->getNum(11), 0) << "the server's (empty) list replaces them";
    EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), "avatar_id", ""), std::to_string(kHostAvatar));
}

} // namespace
