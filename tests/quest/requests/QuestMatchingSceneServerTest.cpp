// The connect screens of making, joining and listing rooms against the
// stand-in server: a room one client makes is found and joined by another,
// the search's fields for each way of joining, the rank window, the kind's
// downloads in order, every failure's popup and where its buttons lead, and
// success answers that bring no room.

#include "quest/QuestMatchingTestSupport.h"
#include "quest/QuestWaitingRoomFigures.h"

#include "avatar/data/AvatarData.h"
#include "battle/engine/BattleRoom.h"
#include "core/Connect.h"
#include "core/ConnectBaseEx.h"
#include "data/ResourceManager.h"
#include "quest/requests/QuestKindDownloadTable.h"
#include "quest/requests/QuestMatchingMakeRoomScene.h"
#include "quest/requests/QuestMatchingRoomListScene.h"
#include "quest/requests/QuestMatchingSearchRoomScene.h"
#include "quest/screens/QuestMatchingErrorPopup.h"
#include "quest/screens/QuestPeriodEndPopup.h"
#include "quest/screens/QuestStartingWaitScene.h"
#include "room/screens/ChatBase.h"
#include "room/screens/ChatView.h"
#include "room/screens/RoomBgBase.h"
#include "ui/PopupError.h"

#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "support/NodeTextures.h"
#include "support/WritableDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace questtest;

namespace {

// Runs the connect screens on a real scene stack: push() puts one on top, and it ends either by
// making the waiting room the root scene or by showing a popup whose callbacks the tests call
// directly. hostRoom() makes the room as the host and leaves that avatar set, so a test has to
// call asAvatar() before it acts as someone else. The server's reset empties the request log but
// keeps the rooms, which lets a test count requests from a chosen point and still join a room made
// earlier.
class QuestMatchingSceneServerTest : public QuestRoadFixture {
protected:
    // The waiting room these screens open draws the player's own figure.
    void SetUp() override
    {
        QuestRoadFixture::SetUp();
        giveWaitingRoomFigures(kHost, "アオイ");
    }

    // The builders are static and outlive the fixture, so a test's echo download would otherwise
    // run in later tests. Going up to Count covers the whole table, whichever entries a test has
    // set.
    void TearDown() override
    {
        for (int data = 0; data < static_cast<int>(QuestKindDownloadTable::Data::Count); ++data)
            QuestKindDownloadTable::setBuilder(static_cast<QuestKindDownloadTable::Data>(data), nullptr);
        QuestRoadFixture::TearDown();
    }

    // The room of the waiting room at the root, once it is there.
    static engine::RefPtr<BattleRoom> waitingRoom()
    {
        // Gives an empty pointer when the root is another screen or holds no such layer, so
        // callers can use the result itself as the check that the waiting room opened. The
        // returned reference keeps the room alive after another waiting room has replaced this
        // one.
        if (!rootIs(QuestStartingWaitScene::kLayerName))
            return {};
        auto* layer = childOf<QuestStartingWaitScene>(runningScene());
        return engine::RefPtr<BattleRoom>(layer ? layer->getRoom() : nullptr);
    }

    // The host's new room of the main quest 101, through the make-room screen.
    engine::RefPtr<BattleRoom> hostRoom(std::uint8_t kind = kMain, std::uint32_t quest = 101)
    {
        asAvatar(kHost);
        push(QuestMatchingMakeRoomScene::scene(kind, quest, 0));
        return waitingRoom();
    }

    // The popup comes frames after the push, once the answer is in. When the wait runs out the
    // result is null, so callers assert on it before they call a button's callback.
    template <class T> static T* waitPopup()
    {
        T* popup = nullptr;
        waitFor([&] { return (popup = topPopup<T>()) != nullptr; });
        return popup;
    }

    // A kind download that posts to the echo endpoint with its name.
    static QuestKindDownloadTable::Builder echoDownload(const std::string& name)
    {
        // The name is captured by value because the builder runs later, when the join reaches its
        // downloads, and the caller's string is gone by then.
        return [name]() -> ConnectBase* {
            ConnectBaseEx* request = ConnectBaseEx::create();
            request->setUrl("test/echo.php");
            request->setMakePostData(VariantMap { { "download", name } });
            return request;
        };
    }
    // The names come in the order of the server's log, which is how a test sees the order in which
    // the downloads were sent.
    static std::vector<std::string> echoedDownloads()
    {
        std::vector<std::string> names;
        for (const VariantMap& entry : httpLog("test/echo.php"))
            names.push_back(ServerResponse::getString(ServerResponse::getMap(entry, "params"), "download", ""));
        return names;
    }
};

TEST_F(QuestMatchingSceneServerTest, ARoomOneClientMakesIsFoundAndJoinedByAnother)
{
    const engine::RefPtr<BattleRoom> made = hostRoom();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->getHostFlg());
    EXPECT_EQ(made->getHostId(), kHost);
    EXPECT_EQ(made->getQuestId(), 101u);
    EXPECT_EQ(made->getQuestName(), "はじまりの草原");
    EXPECT_EQ(made->getEntryNum(), 1);
    // The parameters are posted as text, so the numbers are compared as strings.
    const VariantMap sent = postedParams(QuestMatchingMakeRoom::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "quest_kind", ""), "1");
    EXPECT_EQ(ServerResponse::getString(sent, "quest_id", ""), "101");
    EXPECT_EQ(ServerResponse::getString(sent, "difficulty", ""), "0");
    EXPECT_EQ(httpLog("define/download.php").size(), 1u);

    // The other client joins by the room's name and lands in the same room.
    asAvatar(kGuest);
    push(QuestMatchingSearchRoomScene::sceneSpecifyJoin(kMain, made->getRoomName(), 0, 0, false));
    const engine::RefPtr<BattleRoom> joined = waitingRoom();
    ASSERT_TRUE(joined);
    // The guest's room is a second object, filled from the search's answer. The two share a name
    // and a host, but a change to one does not show in the other: made still stands for the room
    // as the host first got it, with one member.
    EXPECT_NE(joined.get(), made.get());
    EXPECT_EQ(joined->getRoomName(), made->getRoomName());
    EXPECT_EQ(joined->getHostId(), kHost);
    EXPECT_FALSE(joined->getHostFlg());
    EXPECT_EQ(joined->getEntryNum(), 2);

    // Once the host locks it, a third finds it by its key only.
    asAvatar(kHost);
    ASSERT_TRUE(control("POST", "reset").count("ok"));
    std::optional<VariantMap> lock;
    // Sent straight through Connect, without the lock layer, so the key has to be taken from the
    // answer; the made object does not learn it.
    ASSERT_TRUE(Connect::getInstance()->connectPost("battle/matching/lock_room.php",
        VariantMap { { "room_name", made->getRoomName() } }, [&](Connect* c) { lock = c->getJsonValueMap(); }));
    ASSERT_TRUE(waitFor([&] { return lock.has_value(); }));
    const std::string key = ServerResponse::getString(*lock, "room_key", "");
    asAvatar(4004);
    push(QuestMatchingSearchRoomScene::sceneSpecifyJoin(kMain, made->getRoomName(), 0, 0, false));
    auto* refused = waitPopup<QuestMatchingErrorPopup>();
    ASSERT_NE(refused, nullptr);
    // Closing the popup gives up the join and leads back to the guest's waiting room, which is
    // still the root. The next push starts from there.
    refused->callbackClose(nullptr);
    ASSERT_TRUE(rootIs(QuestStartingWaitScene::kLayerName));
    push(QuestMatchingSearchRoomScene::sceneLockJoin(kMain, key, 0, 0, true));
    const engine::RefPtr<BattleRoom> byKey = waitingRoom();
    ASSERT_TRUE(byKey);
    EXPECT_EQ(byKey->getRoomName(), made->getRoomName());
    // Host, guest and this avatar make three, so the refused attempt by name took no place in the
    // room.
    EXPECT_EQ(byKey->getEntryNum(), 3);
}

// The made room opens once its pictures are in, behind the connect screen:
// its field is asked of the asynchronous load in a frame before the one that
// builds it, that frame decodes no image, and the room shows the very
// textures loaded.
TEST_F(QuestMatchingSceneServerTest, TheMadeRoomOpensOnceItsPicturesAreInAndShowsThem)
{
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Textures left from earlier screens would hide a missing load: the room would find them in
    // the cache and the decode count would stay the same for the wrong reason.
    cache->removeAllTextures();
    asAvatar(kHost);
    push(QuestMatchingMakeRoomScene::scene(kMain, 101, 0));
    bool askedAhead = false;
    std::size_t decodesBeforeBuild = 0;
    // The condition doubles as a probe between frames. Until the waiting room is the lone scene it
    // notes whether the field was asked for, lets pending loads finish and stores the decode
    // count. When the room is there it returns before touching the count, so decodesBeforeBuild
    // still holds the value from before the building frame, and any decode in that frame makes the
    // two counts differ.
    ASSERT_TRUE(waitFor([&] {
        if (depth() == 1 && runningScene() && runningScene()->getName() == QuestStartingWaitScene::kLayerName)
            return true;
        askedAhead = askedAhead || cache->isPrefetched(RoomBgQuestStartingWait::kDefaultPicture);
        // What the decoders have left comes in before the frame that builds.
        cache->waitForAsyncLoads();
        decodesBeforeBuild = engine::TextureCache::getDecodeCount();
        return false;
    }));
    EXPECT_TRUE(askedAhead);
    EXPECT_EQ(engine::TextureCache::getDecodeCount(), decodesBeforeBuild);
    auto* layer = childOf<QuestStartingWaitScene>(runningScene());
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getChatView(), nullptr);
    // Compares texture pointers, not contents: a second copy of the same picture would fail.
    EXPECT_EQ(layer->getChatView()->getLogBg()->getTexture(), cache->getTextureForKey(ChatBase::kLogBgImage));
    const engine::Texture2D* field = cache->getTextureForKey(RoomBgQuestStartingWait::kDefaultPicture);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(support::showsTexture(layer->getBg(), field));
}

TEST_F(QuestMatchingSceneServerTest, EachWayOfJoiningSendsItsFields)
{
    ASSERT_TRUE(hostRoom());
    struct Case {
        const char* name;
        std::uint32_t avatar;
        // A plain function pointer, which lambdas without captures convert to. The scene is thus
        // created inside the loop, after the reset and the change of avatar, and not while the
        // table is built.
        MyScene* (*scene)();
        std::vector<std::string> fields; // room_name, room_key, search_id, friend_flg
    };
    const std::vector<Case> cases {
        { "free", 4004, [] { return QuestMatchingSearchRoomScene::sceneFreeJoin(kMain); }, { "", "", "0", "0" } },
        { "friend", kGuest, [] { return QuestMatchingSearchRoomScene::sceneFriendJoin(kMain); }, { "", "", "0", "1" } },
        { "group", 5005, [] { return QuestMatchingSearchRoomScene::sceneGroupJoin(kMain, 77); }, { "", "", "77", "0" } },
    };
    for (const Case& c : cases) {
        // Empties the log, so that the parameters read below belong to this case's search. The
        // host's room survives and is what the three avatars join.
        ASSERT_TRUE(control("POST", "reset").count("ok"));
        asAvatar(c.avatar);
        push(c.scene());
        EXPECT_TRUE(waitingRoom()) << c.name;
        const VariantMap sent = postedParams(QuestMatchingSearchRoom::kPath);
        std::vector<std::string> fields;
        // The default "?" separates a field that was not sent from one sent empty, as the name and
        // the key are expected to be in these three cases.
        for (const char* key : { "room_name", "room_key", "search_id", "friend_flg" })
            fields.push_back(ServerResponse::getString(sent, key, "?"));
        EXPECT_EQ(fields, c.fields) << c.name;
        EXPECT_EQ(ServerResponse::getString(sent, "quest_kind", ""), "1") << c.name;
    }
}

TEST_F(QuestMatchingSceneServerTest, TheRankWindowIsCheckedBeforeTheSearchOnlyWhenBothBoundsAreSet)
{
    const engine::RefPtr<BattleRoom> made = hostRoom();
    ASSERT_TRUE(made);
    asAvatar(kGuest);
    // Rank 21 lies just above the window 10 to 20 used first, and exactly on the window 21 to 21
    // used last.
    ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_id", static_cast<int>(kGuest) }, { "rank", 21 } }));
    // hostRoom() has already fetched the constants once. With the log emptied here, the single
    // download counted below is the search screen's own.
    ASSERT_TRUE(control("POST", "reset").count("ok"));

    push(QuestMatchingSearchRoomScene::sceneSpecifyJoin(kMain, made->getRoomName(), 10, 20, false));
    auto* popup = waitPopup<QuestMatchingErrorPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(httpLog("define/download.php").size(), 1u) << "the constants first";
    EXPECT_TRUE(httpLog(QuestMatchingSearchRoom::kPath).empty());
    EXPECT_EQ(QuestMatchingErrorPopup::getMessage(DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_MATCHING_NOT_MEET),
        "条件を満たしていない為\n参加できませんでした");
    popup->callbackClose(nullptr);
    ASSERT_TRUE(rootIs(QuestStartingWaitScene::kLayerName)) << "give-up pops the connect screen too";

    // With 0 to 20 the rank 21 is above the upper bound, yet the join goes through, because a
    // lower bound of 0 switches the check off. With 21 to 21 both bounds are set and the rank
    // equals them, so the window includes its ends.
    for (const auto& [low, high] : { std::pair { 0, 20 }, std::pair { 21, 21 } }) {
        push(QuestMatchingSearchRoomScene::sceneSpecifyJoin(kMain, made->getRoomName(), low, high, false));
        EXPECT_TRUE(waitingRoom()) << low << ".." << high;
    }
    // Two searches for three attempts: the one outside the window ended before it asked the
    // server.
    EXPECT_EQ(httpLog(QuestMatchingSearchRoom::kPath).size(), 2u);
}

TEST_F(QuestMatchingSceneServerTest, AGuildBattleJoinDownloadsTheGuildDataThenItsBattleData)
{
    QuestKindDownloadTable::setBuilder(QuestKindDownloadTable::Data::Guild, echoDownload("guild"));
    QuestKindDownloadTable::setBuilder(QuestKindDownloadTable::Data::GuildBattle, echoDownload("guild_battle"));
    // Registered although a guild battle does not need it: if the join ran downloads of other
    // kinds, "partner" would turn up in the echoed names.
    QuestKindDownloadTable::setBuilder(QuestKindDownloadTable::Data::Partner, echoDownload("partner"));
    const engine::RefPtr<BattleRoom> made = hostRoom(kGuildBattle, 301);
    ASSERT_TRUE(made);
    EXPECT_TRUE(echoedDownloads().empty()) << "making a room downloads no kind data";

    asAvatar(kGuest);
    push(QuestMatchingSearchRoomScene::sceneSpecifyJoin(kGuildBattle, made->getRoomName(), 0, 0, false));
    ASSERT_TRUE(waitingRoom());
    // The order matters as well as the content, since the vectors are compared element by element.
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(echoedDownloads(), (std::vector<std::string> { "guild", "guild_battle" }));
    EXPECT_EQ((QuestKindDownloadTable::getKindData(kPartnerBattle)),
        (std::vector { QuestKindDownloadTable::Data::Partner, QuestKindDownloadTable::Data::PartnerBattle }));
    EXPECT_TRUE(QuestKindDownloadTable::getKindData(kMain).empty());
    for (std::uint8_t kind : { kSpecialExtra, kSpecialArea, kSpecialRaid, kSpecialMulti })
        EXPECT_EQ(QuestKindDownloadTable::getKindData(kind), (std::vector { QuestKindDownloadTable::Data::SpecialEvent }));

    // A kind download whose retry the player declines leads to the lobby.
    addFault(R"({"path":"test/echo.php","fault":"answer","answer":{"code":902}})");
    asAvatar(4004);
    push(QuestMatchingSearchRoomScene::sceneSpecifyJoin(kGuildBattle, made->getRoomName(), 0, 0, false));
    auto* declined = waitPopup<PopupError>();
    ASSERT_NE(declined, nullptr);
    // Declining here replaces the root with the lobby. That differs from declining the room
    // request itself, which returns to the screen below the connect screen.
    declined->callbackNo(nullptr);
    EXPECT_TRUE(rootIs("LobbyScene"));
}

TEST_F(QuestMatchingSceneServerTest, AFailedMakeRoomRetriesOnlyTheRoomRequestOrGivesUp)
{
    // An unknown code: the communication error, whose yes sends only the room request again.
    addFault(R"({"path":"battle/matching/make_room.php","fault":"answer","answer":{"code":902}})");
    push(QuestMatchingMakeRoomScene::scene(kMain, 101, 0));
    auto* error = waitPopup<PopupError>();
    ASSERT_NE(error, nullptr);
    // The fault is used up by the first request, so the retry gets a real answer and a room. Two
    // room requests against one download of the constants show that the retry does not start the
    // whole sequence again.
    error->callbackYes(nullptr);
    ASSERT_TRUE(waitingRoom());
    EXPECT_EQ(httpLog(QuestMatchingMakeRoom::kPath).size(), 2u);
    EXPECT_EQ(httpLog("define/download.php").size(), 1u);

    // A matching code offers only "閉じる", which pops the connect screen.
    ASSERT_TRUE(control("POST", "reset").count("ok"));
    const auto full = DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_MATCHING_FULL;
    // The code goes in as a bare number; the two closing braces end the answer and the fault
    // around it.
    addFault(R"({"path":"battle/matching/make_room.php","fault":"answer","answer":{"code":)" + std::to_string(full) + "}}");
    push(QuestMatchingMakeRoomScene::scene(kMain, 101, 0));
    auto* matching = waitPopup<QuestMatchingErrorPopup>();
    ASSERT_NE(matching, nullptr);
    EXPECT_EQ(QuestMatchingErrorPopup::getMessage(full), "満員の為\n参加できませんでした");
    // The stack holds the waiting room, the connect screen and the popup. The first close takes
    // away the upper two; the second must do nothing, or the waiting room at the root would go as
    // well.
    matching->callbackClose(nullptr);
    matching->callbackClose(nullptr);
    EXPECT_TRUE(rootIs(QuestStartingWaitScene::kLayerName)) << "one close pops two screens, not three";
    EXPECT_EQ(httpLog(QuestMatchingMakeRoom::kPath).size(), 1u);
}

TEST_F(QuestMatchingSceneServerTest, TheRoomsResourcesAreFetchedBeforeTheWaitingRoomAndOnlyWithARoom)
{
    ResourceManager::delInstance();
    // A fragment without outer braces, so the same list can be put into an answer with a room and
    // into one without.
    const std::string resources
        = R"("resource_data":{"0":{"resource_path":"test/hello.txt","md5_checksum":"ee874ed8f7cee66636531462af42200c","last_update_date":"2026-01-01"}})";
    scriptAnswer(QuestMatchingMakeRoom::kPath,
        R"({"code":1,"room_data":{"room_name":"room900","host_id":2002,"quest_id":101,"entry_num":1},)" + resources + "}");
    push(QuestMatchingMakeRoomScene::scene(kMain, 101, 0));
    ASSERT_TRUE(waitingRoom());
    EXPECT_EQ(httpLog("test/hello.txt").size(), 1u);
    EXPECT_TRUE(support::existsInWritable("test/hello.txt"));

    // Without a room the list is not taken: nothing is fetched.
    ASSERT_TRUE(control("POST", "reset").count("ok"));
    // Drops what the first half left in the manager, so that the empty download list checked below
    // speaks for the second answer alone.
    ResourceManager::delInstance();
    scriptAnswer(QuestMatchingMakeRoom::kPath, R"({"code":1,)" + resources + "}");
    push(QuestMatchingMakeRoomScene::scene(kMain, 101, 0));
    auto* error = waitPopup<PopupError>();
    ASSERT_NE(error, nullptr);
    // Checked while the popup is still open, before giving up could clear anything.
    EXPECT_TRUE(ResourceManager::getInstance()->getDownloadData().empty());
    error->callbackNo(nullptr);
    ASSERT_TRUE(rootIs(QuestStartingWaitScene::kLayerName));
    EXPECT_TRUE(httpLog("test/hello.txt").empty());
    ResourceManager::delInstance();
}

// A success answer must bring a room: a waiting room opened without one
// would talk to a room that does not exist.
TEST_F(QuestMatchingSceneServerTest, ASuccessAnswerWithoutARoomIsAFailure)
{
    // Five shapes of a missing room: no entry, text, an empty map, a map whose room_name is empty
    // despite a host id, and a list. An empty name counts as no room, so a host id alone is not
    // enough. The last case also brings a resource list, which must not turn the answer into a
    // success.
    const std::vector<std::pair<std::string, const char*>> cases {
        { "battle/matching/make_room.php", R"({"code":1})" },
        { "battle/matching/make_room.php", R"({"code":1,"room_data":"room1"})" },
        { "battle/matching/make_room.php", R"({"code":1,"room_data":{}})" },
        { "battle/matching/search_room.php", R"({"code":1,"room_data":{"room_name":"","host_id":2002}})" },
        { "battle/matching/search_room.php", R"({"code":1,"room_data":[1,2],"resource_data":{"x":{}}})" },
    };
    for (const auto& [path, answer] : cases) {
        scriptAnswer(path, answer);
        // The path is a std::string, so this compares text and picks the screen that will receive
        // the scripted answer.
        push(path == QuestMatchingMakeRoom::kPath ? QuestMatchingMakeRoomScene::scene(kMain, 101, 0)
                                                  : QuestMatchingSearchRoomScene::sceneFreeJoin(kMain));
        auto* error = waitPopup<PopupError>();
        ASSERT_NE(error, nullptr) << answer;
        error->callbackNo(nullptr);
        // Declining has to take away both the popup and the connect screen, which leaves depth 1.
        EXPECT_TRUE(waitFor([] { return depth() == 1; })) << answer;
        // The first screen has no name while the waiting room has one, so an empty name shows that
        // no waiting room replaced it.
        EXPECT_EQ(runningScene()->getName(), "") << "still the first screen: " << answer;
    }
}

// A room whose fields are hostile still opens its waiting room, read with
// the readers' defaults, and nothing crashes.
TEST_F(QuestMatchingSceneServerTest, ARoomWithHostileFieldsIsReadWithDefaults)
{
    // The names are what let these answers through: "r1", the number 7 read as text, and "r3" are
    // not empty. The other fields are negative, too large, of the wrong type or absent; 4294967296
    // is one more than 32 unsigned bits hold. The third answer also gives its code as the text
    // "1", which still counts as success.
    const std::vector<const char*> answers {
        R"({"code":1,"room_data":{"room_name":"r1","host_id":-1,"entry_num":1e12,"quest_kind":"x","max_entry_num":-3}})",
        R"({"code":1,"room_data":{"room_name":7,"host_id":"2002abc","quest_id":[1],"difficulty":{}},"resource_data":"none"})",
        R"({"code":"1","room_data":{"room_name":"r3","quest_name":"\"},\u0000","bg_id":4294967296}})",
    };
    for (const char* answer : answers) {
        ASSERT_TRUE(control("POST", "reset").count("ok"));
        scriptAnswer(QuestMatchingSearchRoom::kPath, answer);
        asAvatar(kGuest);
        push(QuestMatchingSearchRoomScene::sceneFreeJoin(kMain));
        const engine::RefPtr<BattleRoom> room = waitingRoom();
        ASSERT_TRUE(room) << answer;
        EXPECT_FALSE(room->getRoomName().empty()) << answer;
        // None of the host ids names the guest, and the absent one in the third answer must not
        // make the guest a host either.
        EXPECT_FALSE(room->getHostFlg()) << answer;
    }
}

TEST_F(QuestMatchingSceneServerTest, AGuildBattlePeriodEndShowsItsNoticeAndOpensTheGuildBattle)
{
    const auto& codes = DefineCodeUtil::getDefine();
    struct Case {
        std::uint8_t kind;
        std::int16_t code;
        const char* text;
        const char* next;
    };
    // The first two cases share a code and differ in kind, so the text and the next screen depend
    // on both. The last two differ in code and agree in the rest.
    const std::vector<Case> cases {
        { kGuildBattle, codes.DEF_RETURN_CODE_ERROR_BATTLE_PERIOD_END, "ギルドバトルは終了しました", "GuildBattleScene" },
        { kMain, codes.DEF_RETURN_CODE_ERROR_BATTLE_PERIOD_END, "このクエストは終了しました", "LobbyScene" },
        { kMain, codes.DEF_RETURN_CODE_ERROR_QUEST_PERIOD_END, "このクエストは終了しました", "LobbyScene" },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(control("POST", "reset").count("ok"));
        scriptAnswer(QuestMatchingMakeRoom::kPath, R"({"code":)" + std::to_string(c.code) + "}");
        push(QuestMatchingMakeRoomScene::scene(c.kind, c.kind == kMain ? 101 : 301, 0));
        auto* notice = waitPopup<QuestPeriodEndPopup>();
        ASSERT_NE(notice, nullptr) << c.text;
        EXPECT_EQ(QuestPeriodEndPopup::getMessage(c.kind, c.code), c.text);
        notice->nextScene(nullptr);
        // A second press while the refresh is under way: the log must still show one request for
        // the quest data, and the stack must not change twice.
        notice->nextScene(nullptr);
        ASSERT_TRUE(waitFor([&] { return runningScene()->getName() == c.next; })) << c.text;
        const auto refreshes = httpLog("battle/get_quest_data.php");
        ASSERT_EQ(refreshes.size(), 1u) << c.text;
        // The refresh asks for the kind of the quest that ended, not for a fixed one.
        EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(refreshes[0], "params"), "quest_kind", ""),
            std::to_string(c.kind));
        // The notice gives way to the next screen; the screens below it stay.
        EXPECT_EQ(depth(), 3u) << c.text;
        // Returns to the first screen, so that the next case counts its depth from one scene
        // again; otherwise the screens of this case would stay below.
        engine::Director::getInstance()->popToRootScene();
        step();
    }
}

TEST_F(QuestMatchingSceneServerTest, TheRoomListFillsTheCallersListOrLeavesIt)
{
    const engine::RefPtr<BattleRoom> made = hostRoom();
    ASSERT_TRUE(made);
    asAvatar(kGuest);
    std::vector<ReadyRoomData> list { ReadyRoomData {} };
    // The screen writes through this pointer when its answer arrives, so the list belongs to the
    // caller and has to outlive the screen. It starts with a default entry, which means that the
    // room has to be searched for and not taken by position.
    push(QuestMatchingRoomListScene::scene(kMain, 0, &list));
    ASSERT_TRUE(rootIs(QuestStartingWaitScene::kLayerName));
    const auto listed = std::find_if(
        list.begin(), list.end(), [&](const ReadyRoomData& room) { return room.room_name == made->getRoomName(); });
    ASSERT_NE(listed, list.end());
    EXPECT_EQ(listed->count, 1);
    EXPECT_EQ(listed->quest.quest_id, 101u);
    EXPECT_EQ(listed->quest.battle_user_num, 4) << "the full record";

    // A failure leaves the list as it was; an empty answer empties it;
    // entries without a quest are left out.
    const std::size_t before = list.size();
    // A failed answer must not clear the list before it is known to be good, so the size is
    // compared after giving up.
    scriptAnswer(QuestMatchingRoomList::kPath, R"({"code":902})");
    push(QuestMatchingRoomListScene::scene(kMain, 0, &list));
    auto* error = waitPopup<PopupError>();
    ASSERT_NE(error, nullptr);
    error->callbackNo(nullptr);
    ASSERT_TRUE(rootIs(QuestStartingWaitScene::kLayerName));
    EXPECT_EQ(list.size(), before);

    // Of the four entries in the last answer two survive. "0" has a quest, "3" has one in a list
    // instead of a map and no room name, so its name is empty. "1" is text and "2" has no quest
    // data, and both are dropped. Sorted, the names are "" and "a".
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases {
        { R"({"code":1,"room_list":{}})", {} },
        { R"({"code":1})", {} },
        { R"({"code":1,"room_list":{"0":{"quest_data":{"0":{"quest_id":7}},"room_name":"a","count":255},"1":"x","2":{"room_name":"b"},"3":{"quest_data":[{"quest_id":8}]}}})",
            { "", "a" } },
    };
    for (const auto& [answer, names] : cases) {
        scriptAnswer(QuestMatchingRoomList::kPath, answer);
        push(QuestMatchingRoomListScene::scene(kMain, 0, &list));
        ASSERT_TRUE(rootIs(QuestStartingWaitScene::kLayerName)) << answer;
        std::vector<std::string> seen;
        for (const ReadyRoomData& room : list)
            seen.push_back(room.room_name);
        // The answer's map order is no order: compare as a set.
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, names) << answer;
    }
    // Uses the list the last case left behind. 255 is the largest count a byte holds and must come
    // through unchanged.
    const auto a = std::find_if(list.begin(), list.end(), [](const ReadyRoomData& room) { return room.room_name == "a"; });
    ASSERT_NE(a, list.end());
    EXPECT_EQ(a->count, 255);
    EXPECT_EQ(a->quest.quest_id, 7u);

    // A member count beyond a byte is a malformed answer: the reconnect
    // question, and the list kept.
    const std::size_t kept = list.size();
    std::function<void()> giveUp;
    // Takes the place of the reconnect question and keeps its "no" action, so the test can decline
    // without a popup on the screen.
    ServerResponse::setOnReconnectPopup([&](std::function<void()>, std::function<void()> onNo) { giveUp = std::move(onNo); });
    scriptAnswer(QuestMatchingRoomList::kPath,
        R"({"code":1,"room_list":{"0":{"quest_data":{"0":{"quest_id":9}},"room_name":"c","count":300}}})");
    push(QuestMatchingRoomListScene::scene(kMain, 0, &list));
    ASSERT_TRUE(waitFor([&] { return static_cast<bool>(giveUp); }));
    // The hook refers to the local giveUp, so it has to be removed before the test ends; the
    // action already taken can still be called.
    ServerResponse::setOnReconnectPopup(nullptr);
    giveUp();
    EXPECT_EQ(list.size(), kept);
    // The size alone would also match if an old entry had been replaced, so the new name is looked
    // for too.
    EXPECT_TRUE(std::none_of(list.begin(), list.end(), [](const ReadyRoomData& room) { return room.room_name == "c"; }));
    // With no list to fill there is no screen to show, so callers get null and must not push it.
    EXPECT_EQ(QuestMatchingRoomListScene::scene(kMain, 0, nullptr), nullptr);
}

} // namespace
