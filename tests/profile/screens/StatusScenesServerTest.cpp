// The own and the other status screens against the stand-in server: the own
// status downloaded once until it is dropped, the ID copy notice a moment
// after the copy, the menu's refresh, a cancelled download back in the
// lobby; another player's status cached for the run, the close that a
// departing quest disables, the friend request, and the notice in place of
// a status that cannot be had; the own status's equipment slot, tapped after
// the outfit detail was opened and closed, opens its item; the status, its
// menu and the status-point popup read one model of the avatar, and after a
// distribution the popup shows what the server holds.

#include "profile/ProfileServerTestEnv.h"

#include "profile/data/MyStatusManager.h"
#include "profile/data/OtherStatusAll.h"
#include "profile/data/OtherStatusManager.h"
#include "profile/requests/MyStatusDownloadConnect.h"
#include "profile/requests/OtherStatusDownloadConnect.h"
#include "profile/screens/MyStatusScene.h"
#include "profile/screens/OtherStatusScene.h"
#include "profile/screens/StatusEquipment.h"
#include "profile/screens/StatusFopperyDetailScene.h"
#include "profile/screens/StatusInfoPanels.h"
#include "profile/screens/StatusNotShownPopup.h"
#include "profile/screens/StatusScreenSources.h"
#include "profile/screens/StatusPointDispatchingPopup.h"

#include "avatar/AvatarAnim.h"
#include "avatar/LobbyRigMotion.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "data/UserData.h"
#include "equip/data/AvatarEquip.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "friend/data/FriendApply.h"
#include "friend/requests/FriendApplyGetStatusConnect.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"
#include "ui/TouchWidget.h"

#include "support/NodeSearch.h"
#include "support/TourPoints.h"
#include "support/WorldTables.h"

#include "engine/Label.h"
#include "engine/MissingResourceLog.h"
#include "engine/View.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/layout/LayoutLookup.h"

#include <algorithm>
#include <filesystem>
#include <string>

using namespace profiletest;
using namespace battle_requests_test;

namespace {

constexpr std::uint32_t kOtherOwn = 1002;
// The owner 1002 and the avatar 2002 are one and the same peer. Most tests open it by the avatar
// id alone and expect the owner id to come out of the downloaded record.
constexpr std::uint32_t kOtherAvatar = 2002;

class StatusScenesServerTest : public ProfileServerTestEnv {
protected:
    // The base goes first, because the tables and records below are written through the database
    // it prepares. A failed ASSERT here skips the test body, while TearDown still runs.
    void SetUp() override
    {
        ProfileServerTestEnv::SetUp();
        Database* database = Database::getInstance();
        // The statement for each table is looked up by name. An empty one means the name was not
        // found, and the message then says which table it was.
        for (const char* table : { "user_guardian", "user_equip", "other_equip" }) {
            const std::string sql = support::worldTableSql(table);
            ASSERT_FALSE(sql.empty()) << table;
            ASSERT_TRUE(database->execQuery(sql)) << table;
        }
        // The tests compare the screen's labels with this record, and "Mira" is the name the first
        // test expects to read.
        ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_id", std::to_string(kHostAvatar) },
            { "own_id", std::to_string(kHostOwn) }, { "name", std::string("Mira") }, { "rank", std::string("7") },
            { "comment", std::string("こんにちは") }, { "usual_login_time", std::string("1") } }));
        engine::RefPtr<MyUserGuardianManager> guardians(MyUserGuardianManager::create());
        ASSERT_TRUE(guardians->setData(VariantMap { { "0",
            VariantMap { { "u_id", 55 }, { "own_id", static_cast<int>(kHostOwn) },
                { "avatar_id", static_cast<int>(kHostAvatar) }, { "guardian_id", 12 }, { "img_id", 120 },
                { "name", std::string("ペルモ") }, { "rare_id", 3 }, { "attr_id", 1 }, { "lv", 1 },
                { "main_flg", 1 } } } }));
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [] { return standIn("LobbyStandIn"); });
        StatusScreenSources sources;
        // The lambda holds the fixture's pointer and is installed in a shared place, so TearDown
        // has to take it out before the fixture is destroyed.
        sources.friendApply = [this](std::uint8_t kind) {
            friendApplyKinds.push_back(kind);
            return standIn("FriendApplyStandIn");
        };
        StatusScreenSources::install(sources);
    }
    // Undoes in shared state what the test left there. A status kept by a manager would otherwise
    // spare the next test a request that it counts. The base is torn down last, after everything
    // set up on top of it.
    void TearDown() override
    {
        StatusScreenSources::install({});
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        MyStatusManager::delInstence();
        OtherStatusManager::delInstance();
        FriendApply::delInstance();
        ProfileServerTestEnv::TearDown();
    }

    // Pushes the screen and waits until its list is built (or it is gone).
    template <typename Screen>
    static Screen* open(MyScene* scene)
    {
        // A null scene or a missing layer comes back as null, so the caller's ASSERT_NE reports it
        // instead of a crash here.
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        Screen* screen = layerOf<Screen>(scene);
        if (!screen)
            return nullptr;
        // The screen can leave the stack while the wait below runs. This reference keeps it alive,
        // because the wait's condition reads the screen on every turn.
        const engine::RefPtr<engine::Scene> keep(scene);
        frames(1);
        // Two outcomes end the wait: the list is built, or another screen has taken this one's
        // place. A caller that needs the list therefore checks getScrollLayer() itself.
        EXPECT_TRUE(waitFor([&] { return screen->getScrollLayer() != nullptr || running<Screen>() != screen; }));
        // The local reference ends here, so the pointer is good only as long as the scene stack
        // holds the scene.
        return screen;
    }
    static void popAll()
    {
        // Leaves the root scene alone on the stack, which is the depth of 1 that the tests count
        // from.
        engine::Director::getInstance()->popToRootScene();
        frames(1);
    }

    // Gets one entry for each time the friend request's scene is built, holding the kind it was
    // built with. Empty means that the scene was never asked for.
    std::vector<std::uint8_t> friendApplyKinds;
};

TEST_F(StatusScenesServerTest, theOwnStatusIsDownloadedOnceUntilItIsDropped)
{
    // The log is shared, so it is emptied first and then names only what went missing from here
    // on.
    engine::MissingResourceLog::getInstance()->clear();
    MyStatusScene* screen = open<MyStatusScene>(MyStatusScene::scene(true, true));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getScrollLayer(), nullptr);
    EXPECT_EQ(sent(MyStatusDownloadConnect::kPath).size(), 1u);
    ASSERT_NE(screen->getNameLabel(), nullptr);
    EXPECT_EQ(screen->getNameLabel()->getString(), "Mira");
    EXPECT_TRUE(screen->getRelationTouch());
    // The rig's motion file comes from the motion table, which this test does not load.
    std::vector<std::string> missing;
    for (const std::string& name : engine::MissingResourceLog::getInstance()->getNames()) {
        if (!name.ends_with(".sam"))
            missing.push_back(name);
    }
    // Comparing with an empty list, rather than checking a flag, makes a failure print the missing
    // names.
    EXPECT_EQ(missing, std::vector<std::string>());
    popAll();

    // Shown at once from the kept status, without a request.
    MyScene* again = MyStatusScene::scene(true, true);
    ASSERT_NE(again, nullptr);
    // The list is already there before the scene is pushed and before a frame has run, so scene()
    // itself must build it when the status is kept.
    EXPECT_NE(layerOf<MyStatusScene>(again)->getScrollLayer(), nullptr);
    engine::Director::getInstance()->pushScene(again);
    // The two frames give a late request time to go out before the count is taken.
    frames(2);
    EXPECT_EQ(sent(MyStatusDownloadConnect::kPath).size(), 1u);
    popAll();

    // After an avatar change or a new avatar the status goes, and the next
    // opening asks again.
    MyStatusManager::delInstence();
    ASSERT_NE(open<MyStatusScene>(MyStatusScene::scene(false, true)), nullptr);
    // sent() gathers the requests of the whole test, so the first download and this one make 2,
    // and the visit in between added none.
    EXPECT_EQ(sent(MyStatusDownloadConnect::kPath).size(), 2u);
}

TEST_F(StatusScenesServerTest, withTheMenuOffTheIdCopyStillShowsItsNoticeAMomentLater)
{
    MyStatusScene* screen = open<MyStatusScene>(MyStatusScene::scene(true, false));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getInfo(), nullptr);
    engine::Node* menu = screen->getInfo()->getMenu();
    ASSERT_NE(menu, nullptr);
    // The scene was made with false as its second argument, and the menu is still there but drawn
    // grey.
    EXPECT_EQ(menu->getColor(), NamedColor::GRAY);

    // Calls the copy's callback directly, without a touch. Three frames must fall short of 0.1 s
    // and nine must pass it, which holds for frames between about 0.011 s and 0.033 s; at 1/60 s
    // they make 0.05 s and 0.15 s.
    screen->getInfo()->getCallbackIdCopy()();
    frames(3);
    EXPECT_EQ(runningName(), "MyStatusScene") << "the notice waits 0.1 s";
    frames(6);
    EXPECT_EQ(runningName(), "MyStatusIdCopyPopup");
}

TEST_F(StatusScenesServerTest, theMenuClosedTheScreenShowsTheStoredNameAndComment)
{
    MyStatusScene* screen = open<MyStatusScene>(MyStatusScene::scene(true, true));
    ASSERT_NE(screen, nullptr);
    // Until the usual-login-time lesson is done the menu carries its mark.
    EXPECT_TRUE(screen->hasCaution());
    screen->callbackSetting();
    frames(2);
    EXPECT_EQ(runningName(), "MyStatusAvatarSettingPopup");
    // The whole record is read, changed in two fields and written back, so the other fields keep
    // their values.
    VariantMap changed = AvatarData::readAvatarData();
    changed["name"] = std::string("Mira2");
    changed["comment"] = std::string("またね");
    ASSERT_TRUE(AvatarData::writeAvatarData(changed));
    // Popping the menu's scene stands for closing it. The record was changed while the menu lay on
    // top, so the new texts can only appear if the status screen reads the record again when it
    // comes back.
    engine::Director::getInstance()->popScene();
    frames(3);
    EXPECT_EQ(runningName(), "MyStatusScene");
    EXPECT_EQ(screen->getNameLabel()->getString(), "Mira2");
    ASSERT_NE(screen->getInfo()->getCommentLabel(), nullptr);
    // The comment's label belongs to the info panel and the name's to the screen, so both parts
    // have to be refreshed.
    EXPECT_EQ(screen->getInfo()->getCommentLabel()->getString(), "またね");
}

TEST_F(StatusScenesServerTest, aCancelledDownloadDropsEveryScreenForTheLobby)
{
    struct Case {
        const char* what;
        const char* path;
        std::function<MyScene*()> open;
    };
    // Both kinds of status screen have to end the same way, so one body serves the two and
    // SCOPED_TRACE names the one that failed.
    const Case cases[] = {
        { "own", MyStatusDownloadConnect::kPath, [] { return MyStatusScene::scene(true, true); } },
        { "other", OtherStatusDownloadConnect::kPath, [] { return OtherStatusScene::scene(kOtherAvatar); } },
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        // The pieces join into one JSON object that answers this path with the code 31999 instead
        // of a status. It must be in place before the scene is pushed, since opening the screen
        // starts the download.
        addFault(std::string(R"({"path":")") + item.path + R"(","fault":"answer","answer":{"code":31999}})");
        MyScene* scene = item.open();
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance()->pushScene(scene);
        ASSERT_TRUE(waitFor([] { return running<PopupError>() != nullptr; })) << runningName();
        // callbackNo is the popup's refusal to try again, which is the cancel this test is about.
        running<PopupError>()->callbackNo(nullptr);
        ASSERT_TRUE(waitFor([] { return runningName() == "LobbyStandIn"; }));
        // A depth of 1 shows that the popup and the status screen under it are both gone, not
        // merely covered by the lobby. The second case then starts from this root.
        EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    }
}

TEST_F(StatusScenesServerTest, anotherPlayersStatusIsAskedByAvatarIdOnceAndItsCloseCanBeHeld)
{
    OtherStatusScene* screen = open<OtherStatusScene>(OtherStatusScene::scene(kOtherAvatar));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getScrollLayer(), nullptr);
    ASSERT_EQ(sent(OtherStatusDownloadConnect::kPath).size(), 1u);
    const VariantMap params = sent(OtherStatusDownloadConnect::kPath).front();
    // The scene was opened by the avatar id alone, so the owner goes out as "0".
    EXPECT_EQ(ServerResponse::getString(params, "get_own_id", ""), "0");
    EXPECT_EQ(ServerResponse::getString(params, "get_avatar_id", ""), std::to_string(kOtherAvatar));
    EXPECT_TRUE(screen->getRelationTouch());
    // The peer's record: the name the rooms show of it and the rank its login holds.
    std::vector<std::string> texts;
    // The labels lie two levels down: the scroll layer holds frames, and the frames hold the
    // labels among other nodes, which the cast passes over.
    for (engine::Node* frame : screen->getScrollLayer()->getChildren()) {
        for (engine::Node* child : frame->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child))
                texts.push_back(label->getString());
        }
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "リオ"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Rank.3"), texts.end());
    ASSERT_NE(screen->getStatusAll(), nullptr);
    // The panel's parent is the screen itself and not the scroll layer that holds the list's
    // frames.
    EXPECT_EQ(screen->getStatusAll()->getParent(), screen);

    // A departing quest holds the close; the waiting room reads whether one began.
    screen->setIsCloseFuncDisable(true);
    // While the close is disabled the call has no effect at all: the screen stays, and no close
    // counts as begun.
    screen->callbackReturn(nullptr);
    frames(2);
    EXPECT_EQ(runningName(), "OtherStatusScene");
    EXPECT_FALSE(screen->getIsRunningClose());
    screen->setIsCloseFuncDisable(false);
    screen->callbackReturn(nullptr);
    // This is read before any frame runs, because the frames below take the screen off the stack
    // and the pointer must not be used after that.
    EXPECT_TRUE(screen->getIsRunningClose());
    frames(2);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);

    // Opened again in this run: no request, and from the relation panel the
    // partner cannot be opened.
    MyScene* again = OtherStatusScene::scene(kOtherOwn, kOtherAvatar, false);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(layerOf<OtherStatusScene>(again)->getScrollLayer(), nullptr);
    EXPECT_FALSE(layerOf<OtherStatusScene>(again)->getRelationTouch());
    EXPECT_EQ(sent(OtherStatusDownloadConnect::kPath).size(), 1u);
}

TEST_F(StatusScenesServerTest, theFriendRequestAsksTheOwnerAndOpensThePopupOrClosesForNobody)
{
    struct Case {
        const char* what;
        const char* fault; // an answer in place of the server's, or none
        std::vector<std::uint8_t> kinds;
        std::size_t depth; // scenes left
    };
    // The depths count the root: root, status screen and friend popup make 3, while a status
    // screen that closes itself leaves the root alone, 1.
    const Case cases[] = {
        { "a candidate", nullptr, { OtherStatusScene::kFriendApplyKind }, 3 },
        { "nobody to ask", R"({"path":"friend/get_status.php","fault":"answer","answer":{"code":1,"apply_data":{}}})",
            {}, 1 },
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        // The list belongs to the fixture and would carry the first case's entry into the second,
        // which expects none.
        friendApplyKinds.clear();
        OtherStatusScene* screen = open<OtherStatusScene>(OtherStatusScene::scene(kOtherAvatar));
        ASSERT_NE(screen, nullptr);
        if (item.fault)
            addFault(item.fault);
        // Requests pile up over the cases, so the wait is for a count above the one taken just
        // before the call.
        const std::size_t before = sent(FriendApplyGetStatusConnect::kPath).size();
        screen->callbackFriendApply();
        ASSERT_TRUE(waitFor([&] { return sent(FriendApplyGetStatusConnect::kPath).size() > before; }));
        ASSERT_TRUE(waitFor([&] { return engine::Director::getInstance()->getSceneStackDepth() == item.depth; }))
            << runningName();
        // The extra frames let a second, unwanted opening show itself before the kinds are
        // compared.
        frames(2);
        EXPECT_EQ(friendApplyKinds, item.kinds);
        // Opened by the avatar id alone, the request names the record's owner.
        const VariantMap params = sent(FriendApplyGetStatusConnect::kPath).back();
        EXPECT_EQ(ServerResponse::getString(params, "friend_own_id_data", ""), std::to_string(kOtherOwn));
        EXPECT_EQ(ServerResponse::getString(params, "friend_avatar_id_data", ""), std::to_string(kOtherAvatar));
        popAll();
    }
}

TEST_F(StatusScenesServerTest, aStatusThatCannotBeKeptIsStillShownAndAMissingOneEndsInANotice)
{
    // The cache file cannot be written: the screen shows what came, and the
    // next opening asks again.
    const std::filesystem::path cache = std::filesystem::path(settings::Settings::get(settings::Setting::WritableDir))
        / "sysFiles" / OtherStatusManager::kFile;
    // A directory under the cache file's own name makes the write fail, since a file cannot be
    // opened for writing where a directory stands.
    std::filesystem::create_directories(cache);
    OtherStatusScene* screen = open<OtherStatusScene>(OtherStatusScene::scene(kOtherAvatar));
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->getScrollLayer(), nullptr);
    // The screen has its list although the manager kept nothing, so what is shown does not depend
    // on the write having worked.
    EXPECT_FALSE(OtherStatusManager::getInstance()->isExistsFileData(kOtherAvatar));
    popAll();
    ASSERT_NE(open<OtherStatusScene>(OtherStatusScene::scene(kOtherAvatar)), nullptr);
    EXPECT_EQ(sent(OtherStatusDownloadConnect::kPath).size(), 2u);
    popAll();
    // Removed before the next part, so that the opening below can keep its status in the ordinary
    // way.
    std::filesystem::remove_all(cache);

    // The status gone when its download has ended (the rooms drop the cache):
    // a notice, whose close takes the screen with it.
    OtherStatusScene* shown = open<OtherStatusScene>(OtherStatusScene::scene(kOtherAvatar));
    ASSERT_NE(shown, nullptr);
    // The order matters: the manager goes first, and then downloadEnd() is called by hand as if a
    // download had just finished, so the screen looks for a status that is no longer there.
    OtherStatusManager::delInstance();
    shown->downloadEnd();
    ASSERT_TRUE(waitFor([] { return runningName() == "StatusNotShownPopup"; }));
    running<StatusNotShownPopup>()->callbackYes(nullptr);
    frames(2);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
}

TEST_F(StatusScenesServerTest, hostileAnswersShowWhatTheyCanOrTheNoticeAndNeverCrash)
{
    // Five answers, the last one written as two literals that the compiler joins. They leave the
    // status out, put lists, text, numbers or null where maps belong, and give negative values,
    // ids that are not numbers and a rank too large for 32 bits.
    const char* answers[] = {
        R"({"code":1})",
        R"({"code":1,"status_data":[1,2],"equip_data":"x","avatar_equip_data":7,"appear_data":null})",
        R"({"code":1,"status_data":{"avatar_id":-5,"rank":99999999999,"name":{"a":1},"last_login_date":"yesterday"}})",
        R"({"code":1,"status_data":{"avatar_id":4004,"own_id":"x"},"guardian_data":"ワンコ","partner_data":[1]})",
        R"({"code":1,"status_data":{},"equip_data":{"0":{"u_id":"a","equip_id":-1}},)"
        R"("avatar_equip_data":{"1":{"1":{"u_id":99,"slot_id":200}}}})",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        // Without this a status kept from an earlier answer could be shown, and the next answer
        // would never be asked for.
        OtherStatusManager::delInstance();
        addFault(std::string(R"({"path":"status/get_other_status.php","fault":"answer","answer":)") + answer + "}");
        OtherStatusScene* screen = open<OtherStatusScene>(OtherStatusScene::scene(4004));
        ASSERT_NE(screen, nullptr);
        frames(2);
        const std::string name = runningName();
        // Either outcome is accepted, since it depends on how much of the answer could be read.
        // Any other running scene is a failure.
        EXPECT_TRUE(name == "OtherStatusScene" || name == "StatusNotShownPopup") << name;
        // The pointer is read only while the status screen is the running one. After the notice it
        // need not be alive.
        if (name == "OtherStatusScene") {
            EXPECT_NE(screen->getScrollLayer(), nullptr);
        }
        popAll();
    }
}

TEST_F(StatusScenesServerTest, aPartnerOpensTheOwnStatusOrAnotherWhoseRelationPanelOpensNothing)
{
    struct Case {
        std::uint32_t ownId;
        std::uint32_t avatarId;
        const char* screen;
    };
    const Case cases[] = { { kHostOwn, kHostAvatar, "MyStatusScene" }, { kOtherOwn, kOtherAvatar, "OtherStatusScene" } };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.screen);
        // The partner's record holds nothing but the two ids, so the choice of screen below can
        // rest only on them.
        engine::RefPtr<UserAvatarView> partner(UserAvatarView::create(VariantMap {
            { "own_id", std::to_string(item.ownId) }, { "avatar_id", std::to_string(item.avatarId) } }));
        // The host's own pair of ids gives the own status screen and the peer's pair gives the
        // other one.
        MyScene* scene = StatusSceneBase::partnerStatusScene(*partner);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->getName(), item.screen);
        auto* opened = layerOf<StatusSceneBase>(scene);
        ASSERT_NE(opened, nullptr);
        EXPECT_FALSE(opened->getRelationTouch());
        engine::Director::getInstance()->pushScene(scene);
        ASSERT_TRUE(waitFor([&] { return opened->getScrollLayer() != nullptr; }));
        popAll();
    }
    // Only the peer's case uses this path, so its request is the first in the list. The partner's
    // record names the owner, which therefore goes out as 1002 and not as "0".
    const VariantMap params = sent(OtherStatusDownloadConnect::kPath).at(0);
    EXPECT_EQ(ServerResponse::getString(params, "get_own_id", ""), std::to_string(kOtherOwn));
}

TEST_F(StatusScenesServerTest, theOutfitDetailOpensThePagesAtTheTappedItemInTheOwnModeOnlyForTheCurrentAvatar)
{
    // The list's rows are built where the screen shows them.
    useWindow();
    engine::RefPtr<UserEquipmentManager> owned(UserEquipmentManager::create());
    ASSERT_TRUE(owned->setData(VariantMap { { "u_id", 40 }, { "equip_id", 4 }, { "equip_kind", 2 }, { "img_id", 40 },
        { "own_id", static_cast<int>(kHostOwn) }, { "avatar_id", static_cast<int>(kHostAvatar) } }));
    ASSERT_EQ(owned->getData(40)->getUId(), 40u);
    engine::RefPtr<AvatarEquipManager> worn(AvatarEquipManager::create());
    worn->setData(VariantMap { { "equip_u_id", 40 }, { "equip_kind", 2 }, { "slot_id", 1 } });
    AvatarAppearanceData appearance;
    appearance.skin = static_cast<std::uint8_t>(DefineUtil::getDefine().DEF_SKIN_COLOR_USUAL);

    // Keeps ids and kinds instead of item pointers, so the checks at the end do not depend on the
    // records still being there.
    struct Opened {
        std::vector<std::pair<std::uint32_t, std::uint8_t>> pages;
        std::size_t start;
        bool own;
    };
    std::vector<Opened> opened;
    // A fresh set holding only itemDetails replaces the whole set from SetUp, so the friend
    // request's scene is not available in this test.
    StatusScreenSources sources;
    sources.itemDetails = [&](const std::vector<std::pair<UserEquipment*, std::uint8_t>>& items, std::size_t start,
                              bool own) {
        Opened one { {}, start, own };
        for (const auto& [item, kind] : items)
            one.pages.emplace_back(item->getUId(), kind);
        opened.push_back(one);
        return standIn("ItemDetailStandIn");
    };
    StatusScreenSources::install(sources);
    // The same equipment is shown for both avatars, so any difference between the two results
    // comes from the avatar id alone.
    for (std::uint32_t avatarId : { kHostAvatar, kOtherAvatar }) {
        MyScene* scene = StatusFopperyDetailScene::scene(avatarId, owned.get(), worn.get(), appearance);
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance()->pushScene(scene);
        frames(2);
        auto* screen = running<StatusFopperyDetailScene>();
        ASSERT_NE(screen, nullptr);
        // The skin colour, then the clothes item as clothes and as shoes.
        ASSERT_EQ(screen->getItems().size(), 3u);
        EXPECT_NE(screen->getThum(2), nullptr);
        screen->callbackItem(0);
        frames(2);
        EXPECT_EQ(runningName(), "StatusFopperyDetailScene") << "the skin colour has no page";
        // Item 2 must open at start 1, because the skin colour at index 0 is listed on the screen
        // but has no page: 2 less 1.
        screen->callbackItem(2);
        frames(2);
        EXPECT_EQ(runningName(), "ItemDetailStandIn");
        popAll();
    }
    // One record, u_id 40, makes two pages, and only the kind beside it tells them apart.
    const std::vector<std::pair<std::uint32_t, std::uint8_t>> pages { { 40, 1 }, { 40, 2 } };
    ASSERT_EQ(opened.size(), 2u);
    for (std::size_t i = 0; i < opened.size(); ++i) {
        EXPECT_EQ(opened[i].pages, pages);
        EXPECT_EQ(opened[i].start, 1u) << "the shoes page";
        EXPECT_EQ(opened[i].own, i == 0) << "own only for the current avatar";
    }
}

// The figure on its stage, sixteen outfit items in rows under it, the
// list's bar beside them: a finger's drag over the thumbnails opens
// nothing, and the last row's last item is in sight and its tap opens the
// pages at its own.
TEST_F(StatusScenesServerTest, theOutfitDetailsLastRowIsInReachAfterADragAndItsItemOpensItsPage)
{
    useWindow();
    // An ASSERT inside the helper returns only from the helper, so this wrapper is needed to stop
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(avatartest::installLobbyRigMotion(DefineUtil::getDefine().DEF_WEAPON_MOTION_USUAL));
    engine::RefPtr<UserEquipmentManager> owned(UserEquipmentManager::create());
    AvatarAppearanceData appearance;
    // Parts 0 to 17 are eighteen. Without 2 and 6 there remain sixteen items, with u_ids from 100
    // to 117, so the last index is 15.
    for (std::uint8_t part = 0; part <= 17; ++part) {
        if (part == 2 || part == 6)
            continue;
        const int uid = 100 + part;
        ASSERT_TRUE(owned->setData(VariantMap { { "u_id", uid }, { "equip_id", uid }, { "equip_kind", 2 },
            { "img_id", uid }, { "own_id", static_cast<int>(kHostOwn) }, { "avatar_id", static_cast<int>(kHostAvatar) } }));
        appearance.part_uid_list[part] = static_cast<std::uint32_t>(uid);
    }
    engine::RefPtr<AvatarEquipManager> worn(AvatarEquipManager::create());
    std::vector<std::size_t> starts;
    StatusScreenSources sources;
    sources.itemDetails = [&](const std::vector<std::pair<UserEquipment*, std::uint8_t>>&, std::size_t start, bool) {
        starts.push_back(start);
        return standIn("ItemDetailStandIn");
    };
    StatusScreenSources::install(sources);
    engine::Director::getInstance()->pushScene(
        StatusFopperyDetailScene::scene(kHostAvatar, owned.get(), worn.get(), appearance));
    frames(30);
    auto* screen = running<StatusFopperyDetailScene>();
    ASSERT_NE(screen, nullptr);
    const std::size_t last = screen->getItems().size() - 1;
    ASSERT_EQ(last, 15u);
    AvatarAnim* figure = support::findKind<AvatarAnim>(screen);
    ASSERT_NE(figure, nullptr);
    // The figure is drawn about its canvas's middle.
    const engine::Vec2 figureMiddle = figure->getParent()->convertToWorldSpace(figure->getPosition());
    const engine::Node* stage = figure->getParent();
    const engine::Vec2 stageLow = stage->convertToWorldSpace(engine::Vec2::ZERO);
    EXPECT_TRUE(engine::Rect(stageLow.x, stageLow.y, stage->getContentSize().width, stage->getContentSize().height)
                    .containsPoint(figureMiddle))
        << "the figure stands off its stage at " << figureMiddle.x << ", " << figureMiddle.y;
    engine::ui::TableView* table = screen->getTable();
    ASSERT_NE(table, nullptr) << "the thumbnails do not scroll";
    const auto worldRect = support::worldRectOf;
    const auto centre = support::centreOf;
    const engine::Rect view = worldRect(table);
    // An item counts as in sight when the centre of its thumbnail lies in the table's rectangle. A
    // null thumbnail, as for a row that is not built, counts as out of sight.
    const auto shown = [&](std::size_t n) {
        engine::Node* thum = screen->getThum(n);
        return thum && view.containsPoint(centre(thum));
    };
    // Sixteen items in four rows means four items to a row.
    ASSERT_EQ(table->getContentSize().height, 4 * StatusFopperyDetailScene::kCellHeight);
    ASSERT_NE(screen->getScrollBar(), nullptr);
    EXPECT_GE(worldRect(screen->getScrollBar()).getMinX(), view.getMaxX()) << "the bar stands right of the list";
    EXPECT_TRUE(shown(0));

    engine::View* window = engine::Director::getInstance()->getView();
    // The finger goes down in the first thumbnail's column, 10 above the list's lower edge, so
    // that it has the height of the list to travel.
    const engine::Vec2 from(centre(screen->getThum(0)).x, view.getMinY() + 10);
    window->handleTouchBegan(1, window->convertWorldToScreen(from));
    // Twelve steps of 20 carry the finger up by 240, which pulls the lower rows into view. With a
    // frame after each step the list sees a moving finger and not a single jump.
    for (int step = 1; step <= 12; ++step) {
        window->handleTouchMoved(1, window->convertWorldToScreen(from + engine::Vec2(0, 20.0f * step)));
        frames(1);
    }
    window->handleTouchEnded(1, window->convertWorldToScreen(from + engine::Vec2(0, 240)));
    // The list may glide on after the release, so it is left to settle before positions are read
    // and the next tap is aimed.
    frames(90);
    EXPECT_TRUE(starts.empty()) << "a drag opened an item";
    ASSERT_TRUE(shown(last)) << "the last row cannot be reached";

    // The place is worked out only now, since the drag has moved the thumbnail.
    const engine::Vec2 at = window->convertWorldToScreen(centre(screen->getThum(last)));
    window->handleTouchBegan(2, at);
    frames(2);
    window->handleTouchEnded(2, at);
    frames(2);
    EXPECT_EQ(runningName(), "ItemDetailStandIn");
    // No skin colour stands before the items here, so the page to start at equals the item's
    // index, 15.
    EXPECT_EQ(starts, std::vector<std::size_t> { last });
    popAll();
}

// The player's own path to the fault: the own status, the outfit button,
// back, then the worn sword's slot. The outfit detail reads the sword again
// through the screen's manager, which releases the record the slot was made
// from; the slot's tap must still open that sword.
TEST_F(StatusScenesServerTest, theSlotTappedAfterTheOutfitDetailWasOpenedAndClosedOpensItsItem)
{
    useWindow();
    // Written as stored records and not through a manager held by the test, so the screen loads
    // the sword by itself.
    ASSERT_TRUE(EquipmentData::writeUserEquipment(VariantMap { { "0",
        VariantMap { { "u_id", 40 }, { "equip_id", 4 }, { "equip_kind", 1 }, { "kind", 1 }, { "img_id", 1 },
            { "lv", 3 }, { "name", std::string("剣") }, { "own_id", static_cast<int>(kHostOwn) },
            { "avatar_id", static_cast<int>(kHostAvatar) } } } }));
    ASSERT_TRUE(EquipmentData::writeAvatarEquip(
        kHostAvatar, VariantMap { { "0", VariantMap { { "equip_kind", 1 }, { "slot_id", 1 }, { "equip_u_id", 40 } } } }));
    std::vector<std::pair<std::uint32_t, std::string>> opened;
    // Starts from the set already installed and changes one entry, so the friend request's scene
    // from SetUp stays in place.
    StatusScreenSources sources = StatusScreenSources::get();
    sources.itemDetail = [&](UserEquipment* item, bool) {
        // The id and the name are read from the item at the moment it is opened, which proves that
        // the slot hands over a live record and the right one.
        opened.emplace_back(item->getUId(), item->getEquipmentName());
        return standIn("ItemDetailStandIn");
    };
    StatusScreenSources::install(sources);
    engine::View* view = engine::Director::getInstance()->getView();
    int finger = 0;
    // Taps the middle of a node through the view, as a finger would, with a new touch id each
    // time. The ASSERT on null leaves only this lambda, so the caller checks the running scene
    // afterwards.
    const auto tapNode = [&](engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        const engine::Vec2 at
            = view->convertWorldToScreen(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        view->handleTouchBegan(++finger, at);
        frames(2);
        view->handleTouchEnded(finger, at);
        frames(30);
    };

    MyStatusScene* screen = open<MyStatusScene>(MyStatusScene::scene(true, true));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getScrollLayer(), nullptr);
    tapNode(engine::layout::findNodeByName(screen->getScrollLayer(), StatusSceneBase::kFopperyButtonName));
    ASSERT_EQ(runningName(), "StatusFopperyDetailScene");
    view->handleKeyReleased(engine::KeyCode::Back);
    // Waits for the very same screen object to return. A newly built one would have new slots and
    // would not test the old ones.
    ASSERT_TRUE(waitFor([&] { return running<MyStatusScene>() == screen; }));
    frames(30);
    StatusEquipment* equipment = support::findKind<StatusEquipment>(screen->getScrollLayer());
    ASSERT_NE(equipment, nullptr);
    tapNode(equipment->getSlot(1)->getChildByTag(StatusEquipment::kContentTag));
    EXPECT_EQ(runningName(), "ItemDetailStandIn");
    EXPECT_EQ(opened, (std::vector<std::pair<std::uint32_t, std::string>> { { 40, "剣" } }));
}

TEST_F(StatusScenesServerTest, theStatusScreensShareOneAvatarModelAndShowTheServersFiguresAfterADistribution)
{
    VariantMap record = AvatarData::readAvatarData();
    // Ten points to give out; the last check counts from this number.
    record["status_pt"] = std::string("10");
    ASSERT_TRUE(AvatarData::writeAvatarData(record));
    // The status is downloaded and kept by a first visit.
    ASSERT_NE(open<MyStatusScene>(MyStatusScene::scene(true, true)), nullptr);
    popAll();

    // Taken after the first visit, so the models built while the status was downloaded are not
    // counted.
    const std::size_t builds = UserAvatar::getNowAvatarBuildCount();
    MyStatusScene* screen = open<MyStatusScene>(MyStatusScene::scene(true, true));
    ASSERT_NE(screen, nullptr);
    screen->callbackSetting();
    frames(2);
    ASSERT_EQ(runningName(), "MyStatusAvatarSettingPopup");
    engine::Director::getInstance()->popScene();
    frames(3);
    ASSERT_EQ(runningName(), "MyStatusScene");
    engine::Director::getInstance()->pushScene(StatusPointDispatchingPopup::scene());
    frames(2);
    auto* popup = running<StatusPointDispatchingPopup>();
    ASSERT_NE(popup, nullptr);
    // The status, its menu and the popup have all been opened since the count was taken, and it
    // must not have moved.
    EXPECT_EQ(UserAvatar::getNowAvatarBuildCount(), builds) << "no screen builds a model of its own";

    // One point each for two different values, so the distribution sends two in all.
    popup->plus(StatusPointDispatchingPopup::Value::Weapon);
    popup->plus(StatusPointDispatchingPopup::Value::Accessory);
    popup->callBackStart();
    ASSERT_TRUE(waitFor([] { return runningName() == "StatusPointCheckPopup"; }));
    auto* check = running<PopupBaseScene>();
    auto* frame = check ? dynamic_cast<PopupBase*>(check->getPopupNode()) : nullptr;
    ASSERT_NE(frame, nullptr);
    // The button's node is only the outside. The callback sits on the touch widget inside it and
    // is called with the button, as a tap would do.
    TouchWidget* yes = TouchWidget::getChildTouchWidget(frame->getYesButton());
    ASSERT_NE(yes, nullptr);
    yes->getCallbackTouch()(dynamic_cast<engine::ui::Widget*>(frame->getYesButton()));
    ASSERT_TRUE(waitFor([] { return runningName() == "StatusPointEndPopup"; }));
    EXPECT_EQ(UserAvatar::getNowAvatarBuildCount(), builds + 1) << "one model for the record the answer wrote";

    // The server is asked again, apart from the screens, so the popup is compared with what the
    // server holds and not with the client's own copy.
    const VariantMap held = ServerResponse::getMap(post("login/download_user.php", VariantMap {}), "avatar_data");
    // Finds a figure on the popup by its tag. A missing text gives "(none)", which fails the
    // comparison with a readable message instead of crashing.
    const auto shown = [popup](int tag) {
        auto* text = dynamic_cast<engine::ui::Text*>(popup->getBase()->getChildByTag(tag));
        return text ? text->getString() : std::string("(none)");
    };
    const struct {
        int tag;
        const char* key;
    } figures[] = { { 1, "status_pt" }, { 2, "weapon_cost" }, { 3, "clothes_cost" }, { 4, "acc_cost" }, { 5, "patron" } };
    for (const auto& figure : figures) {
        // Checked first, because a key that is absent would otherwise be compared as the default
        // of -1.
        ASSERT_TRUE(held.contains(figure.key)) << figure.key;
        EXPECT_EQ(shown(figure.tag), std::to_string(ServerResponse::getIVal(held, figure.key, -1))) << figure.key;
    }
    // Ten less two is 8. The loop alone would also pass if nothing had been distributed and both
    // sides still showed the old figures.
    EXPECT_EQ(ServerResponse::getIVal(held, "status_pt", -1), 8) << "the server's ten less the two sent";
    popAll();
}

} // namespace
