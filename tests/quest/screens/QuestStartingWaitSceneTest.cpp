// The waiting room without a server: its set-up by quest, the member checks
// on virtual time, the ready states, the departure's steps and the peers'
// messages it must not believe.

#include "quest/screens/QuestStartingWaitTestEnv.h"

#include "quest/screens/QuestStartingWaitScene.h"

#include "battle/engine/BattlePlayerCheckManager.h"
#include "avatar/AvatarStatus.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/CryptoEx.h"
#include "core/Socket.h"
#include "core/SocketConnectTimeView.h"
#include "core/SocketManager.h"
#include "equip/data/EquipmentData.h"
#include "quest/screens/DeparturesCaveatScene.h"
#include "quest/anims/QuestAnimNodes.h"
#include "quest/screens/QuestCpuSelectScene.h"
#include "quest/screens/QuestPassViewButton.h"
#include "quest/screens/QuestStartWaitMenu.h"
#include "quest/screens/QuestStartingWaitParts.h"
#include "quest/screens/RandomBoostMenu.h"
#include "quest/screens/RoomConnectFailureScene.h"
#include "quest/requests/QuestMatchingCheckDepartureScene.h"
#include "quest/requests/QuestMatchingUnsetStartReadyScene.h"
#include "room/screens/ChatView.h"
#include "room/screens/RoomBgBase.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/NodeTextures.h"
#include "support/WorldTables.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace waittest;

// Records what the presence manager sends instead of talking.
class RecordingSocket final : public Socket {
public:
    static RecordingSocket* create()
    {
        auto* socket = new RecordingSocket();
        return engine::autoreleaseIfInitialised(socket, socket->init(nullptr, SocketNameSpace::None));
    }
    void connect(SocketListener*) override { }
    using Socket::connect;
    void on(const std::string&, const SocketHandler&) override { }
    using Socket::on;
    void emit(const std::string& event, const VariantMap&) override { sent.push_back(event); }
    using Socket::emit;
    std::vector<std::string> sent;

private:
    RecordingSocket() = default;
};

class RecordingManager final : public BattlePlayerCheckManager {
public:
    static RecordingManager* create(BattleRoom* room)
    {
        auto* manager = new RecordingManager();
        return engine::autoreleaseIfInitialised(manager, manager->init(room));
    }
    engine::RefPtr<RecordingSocket> socket { RecordingSocket::create() };

protected:
    Socket* findSocket() override { return socket.get(); }
};

class TestWaitScene final : public QuestStartingWaitScene {
public:
    static TestWaitScene* create(BattleRoom* room, bool tutorial = false)
    {
        auto* scene = new TestWaitScene();
        return engine::autoreleaseIfInitialised(scene, scene->init(room, tutorial));
    }
    RecordingManager* manager() const { return static_cast<RecordingManager*>(getPlayerCheckManager()); }
    // No server answers the departure check here: a start whose check is on its way.
    void startChecking() { setStartInProgress(true); }
    // The entry connects the sockets; the tests run it only when they ask.
    void onEnterTransitionDidFinish() override
    {
        if (entry)
            QuestStartingWaitScene::onEnterTransitionDidFinish();
    }
    bool entry { false };
    int departures { 0 };
    // The own ready states sent, while the protocol's socket is up.
    std::vector<bool> readySent;
    bool waitingUp { true };

protected:
    bool sendOwnReady(bool ready) override
    {
        if (!waitingUp)
            return false;
        readySent.push_back(ready);
        return true;
    }
    BattlePlayerCheckManager* createPlayerCheckManager(BattleRoom* room) override { return RecordingManager::create(room); }
    void replaceWithBattleDownload() override { ++departures; }
    void reconnectChat() override { }
};

class QuestStartingWaitSceneTest : public QuestStartingWaitTestEnv {
protected:
    void TearDown() override
    {
        QuestStartingWaitScene::setPartnerSource({});
        QuestStartingWaitTestEnv::TearDown();
    }

    TestWaitScene* open(std::uint32_t hostId, int kind = kMain, int questFlag = 0, bool tutorial = false)
    {
        room = makeRoom(hostId, kind, questFlag);
        TestWaitScene* made = TestWaitScene::create(room.get(), tutorial);
        EXPECT_NE(made, nullptr);
        if (made)
            scene->addChild(made);
        return made;
    }

    // The host's room, joined, with the guest drawn.
    TestWaitScene* hostWithGuest()
    {
        TestWaitScene* wait = open(kHost);
        wait->onJoin(1, 1800000000);
        wait->onAvatarArrival(member(kGuest, 2));
        return wait;
    }

    template <typename T>
    static int count(engine::Node* node)
    {
        int n = 0;
        for (engine::Node* child : node->getChildren())
            n += dynamic_cast<T*>(child) ? 1 : 0;
        return n;
    }

    static std::string startText(QuestStartingWaitScene* wait)
    {
        auto* text = dynamic_cast<engine::ui::Text*>(wait->getMenu()->getPushBattleStart()->getChildByTag(1));
        return text ? text->getString() : "";
    }

    // The ready sounds heard, without the counter's completion sound.
    std::vector<std::string> buttonSounds() const
    {
        std::vector<std::string> out;
        for (const std::string& entry : log)
            if (entry.find("Se/General/Button") != std::string::npos)
                out.push_back(entry);
        return out;
    }

    static int sent(TestWaitScene* wait, const std::string& event)
    {
        const auto& all = wait->manager()->socket->sent;
        return static_cast<int>(std::count(all.begin(), all.end(), event));
    }

    engine::RefPtr<BattleRoom> room;
};

// Every waiting room reads the one model of the own avatar's record, and the
// room opened after the record changed shows the new one.
TEST_F(QuestStartingWaitSceneTest, WaitingRoomsShareTheOwnAvatarModelUntilItsRecordChanges)
{
    const engine::RefPtr<UserAvatar> now(UserAvatar::createWithNowAvatar());
    ASSERT_TRUE(now);
    const std::size_t builds = UserAvatar::getNowAvatarBuildCount();
    for (int visit = 0; visit < 2; ++visit) {
        TestWaitScene* wait = open(kHost);
        ASSERT_NE(wait, nullptr);
        EXPECT_EQ(wait->getMyAvatar()->getAvatarName(), now->getAvatarName());
        wait->removeFromParent();
    }
    EXPECT_EQ(UserAvatar::getNowAvatarBuildCount(), builds);

    VariantMap record = AvatarData::readAvatarData();
    record["name"] = std::string("アカネ");
    ASSERT_TRUE(AvatarData::writeAvatarData(record));
    TestWaitScene* renamed = open(kHost);
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->getMyAvatar()->getAvatarName(), "アカネ");
    EXPECT_EQ(UserAvatar::getNowAvatarBuildCount(), builds + 1);
}

// The own plate counts what the own status counts: the own HP and SP and
// every worn item, not the avatar's bare stats.
TEST_F(QuestStartingWaitSceneTest, TheOwnPlateShowsTheOwnStatusTotalWithTheWornEquipment)
{
    ASSERT_TRUE(database->execQuery(support::worldTableSql("user_equip")));
    ASSERT_TRUE(EquipmentData::addWriteUserEquipment({ { "a",
            VariantMap { { "u_id", 5 }, { "equip_id", 105 }, { "equip_kind", rigtest::kWeapon }, { "kind", 1 },
                { "name", "剣" }, { "rare_id", 2 }, { "atk", 40 }, { "def", 6 }, { "lv", 3 } } } }));
    ASSERT_TRUE(EquipmentData::writeAvatarEquip(kOwn,
        { { "0", VariantMap { { "equip_kind", rigtest::kWeapon }, { "slot_id", 0 }, { "equip_u_id", 5 } } } }));
    TestWaitScene* wait = open(kHost);
    wait->onJoin(1, 1800000000);
    engine::Node* plate = wait->getMyAvatar()->getChildByTag(RoomCommon::kPlateTag);
    ASSERT_NE(plate, nullptr);
    auto* total = dynamic_cast<engine::Label*>(plate->getChildByTag(AvatarStatus::kTotalTag));
    ASSERT_NE(total, nullptr);
    // HP 100 and SP 30 of the own avatar, the sword's attack 40 and defence 6.
    EXPECT_EQ(total->getString(), "総合力:176");
}

// The own figure carries the main weapon's kind, which the readiness detail
// shows as its weapon icon, and follows the weapon chosen on the equipment
// screen.
TEST_F(QuestStartingWaitSceneTest, TheOwnFigureCarriesTheMainWeaponsKindThroughAnEquipmentChange)
{
    ASSERT_TRUE(database->execQuery(support::worldTableSql("user_equip")));
    const auto weapon = [](int uid, int kind) {
        return VariantMap { { "u_id", uid }, { "equip_id", 100 + uid }, { "equip_kind", rigtest::kWeapon },
            { "kind", kind }, { "name", "武器" }, { "rare_id", 1 }, { "atk", 10 }, { "lv", 1 } };
    };
    const auto wear = [](int uid) {
        return EquipmentData::writeAvatarEquip(kOwn,
            { { "0", VariantMap { { "equip_kind", rigtest::kWeapon }, { "slot_id", 0 }, { "equip_u_id", uid } } } });
    };
    ASSERT_TRUE(EquipmentData::addWriteUserEquipment({ { "a", weapon(5, 1) }, { "b", weapon(6, 2) } }));
    ASSERT_TRUE(wear(5));
    TestWaitScene* wait = open(kHost);
    wait->onJoin(1, 1800000000);
    EXPECT_EQ(wait->getMyAvatar()->getEquipKind(), 1);

    ASSERT_TRUE(wear(6));
    wait->callbackEquipChangeEnd();
    EXPECT_EQ(wait->getMyAvatar()->getEquipKind(), 2);
}

// The matching's transition starts the room's field and chat pictures
// decoding before it builds the room at its middle; the room then shows the
// very textures loaded ahead.
TEST_F(QuestStartingWaitSceneTest, TheFieldAndChatPicturesLoadedAheadAreTheOnesTheRoomShows)
{
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->removeAllTextures();
    room = makeRoom(kHost);
    const std::vector<std::string> files = QuestStartingWaitScene::getImageFiles(room.get());
    QuestStartingWaitScene::loadImagesAhead(room.get());
    EXPECT_TRUE(engine::TextureCache::hasAsyncLoads());
    cache->waitForAsyncLoads();
    step(1);
    for (const std::string& file : files)
        EXPECT_NE(cache->getTextureForKey(file), nullptr) << file;
    const engine::Texture2D* field = cache->getTextureForKey(RoomBgQuestStartingWait::kDefaultPicture);
    const engine::Texture2D* log = cache->getTextureForKey(ChatBase::kLogBgImage);

    TestWaitScene* wait = TestWaitScene::create(room.get());
    ASSERT_NE(wait, nullptr);
    scene->addChild(wait);
    ASSERT_NE(wait->getChatView(), nullptr);
    EXPECT_EQ(wait->getChatView()->getLogBg()->getTexture(), log);
    EXPECT_TRUE(support::showsTexture(wait->getBg(), field));
}

TEST_F(QuestStartingWaitSceneTest, ARaidQuestBuildsNothingAndLeavesForTheDownloadWithNoCompanions)
{
    TestWaitScene* wait = open(kHost, kMain, kRaidFlag);
    EXPECT_EQ(wait->getMenu(), nullptr);
    EXPECT_EQ(wait->getChildByTag(QuestStartingWaitScene::kTitleTag), nullptr);
    EXPECT_EQ(wait->getWaitingSocket(), nullptr);
    wait->entry = true;
    wait->onEnterTransitionDidFinish();
    EXPECT_EQ(wait->departures, 1);
    EXPECT_TRUE(wait->getCompanions().empty());
}

TEST_F(QuestStartingWaitSceneTest, FixedCompanionsLockNothingInviteNobodyAndMarkTheHost)
{
    writeQuest("quest_data", kMain, 4, 0, "7:8");
    TestWaitScene* wait = open(kHost);
    ASSERT_NE(wait->getPassViewButton(), nullptr);
    EXPECT_FALSE(wait->getPassViewButton()->getButton()->isEnabled());
    ASSERT_NE(wait->getInviteButton(), nullptr);
    EXPECT_FALSE(wait->getInviteButton()->hasTouchListener());
    EXPECT_EQ(wait->getInviteButton()->getTargetNode()->getColor(), NamedColor::GRAY);
    EXPECT_EQ(room->getNpcId(), (BattleRoom::IdList { 7, 8 }));
    wait->onJoin(1, 1800000000);
    engine::Node* icon = wait->getMyAvatar()->getChildByTag(QuestStartingWaitScene::kStateIconTag);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(pictureOf(icon->getChildren().front(), { QuestStartingWaitStateIcon::kFixedImage }),
        QuestStartingWaitStateIcon::kFixedImage);
}

TEST_F(QuestStartingWaitSceneTest, ARegularEventWithoutCooperationShowsItAndInvitesNobody)
{
    writeQuest("regular_event_quest_data", kRegularEvent, 4, 1, "");
    TestWaitScene* wait = open(kHost, kRegularEvent);
    EXPECT_EQ(wait->getPassViewButton(), nullptr);
    bool shown = false;
    Layout::nodeChildrenRunFunc(wait, [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node))
            shown = shown || label->getString() == "協力不可";
    });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(wait->getInviteButton()->hasTouchListener());
    EXPECT_EQ(wait->getInviteButton()->getTargetNode()->getColor(), NamedColor::GRAY);
}

TEST_F(QuestStartingWaitSceneTest, TheMenuAndBackKeyWaitForTheJoinAndTheHostKeepsItsSocketsAway)
{
    TestWaitScene* wait = open(kHost);
    EXPECT_NE(wait->getChildByName(QuestStartingWaitScene::kLockKeyBoardName), nullptr);
    EXPECT_NE(wait->getChildByName(QuestStartingWaitScene::kLoadingLayerName), nullptr);
    EXPECT_FALSE(wait->getMenu()->getPushBattleStart()->isEnabled());
    SocketManager* sockets = SocketManager::getInstance();
    for (SocketNameSpace ns : { SocketNameSpace::Lobby, SocketNameSpace::BattleWait, SocketNameSpace::BattlePlayerCheck })
        sockets->getSocket(ns);
    sockets->disconnectExceptBattleWait();
    EXPECT_FALSE(sockets->isExistsSocket(SocketNameSpace::Lobby));
    EXPECT_TRUE(sockets->isExistsSocket(SocketNameSpace::BattleWait));
    EXPECT_TRUE(sockets->isExistsSocket(SocketNameSpace::BattlePlayerCheck));

    wait->onJoin(1, 1800000000);
    EXPECT_EQ(wait->getChildByName(QuestStartingWaitScene::kLockKeyBoardName), nullptr);
    EXPECT_EQ(wait->getChildByName(QuestStartingWaitScene::kLoadingLayerName), nullptr);
    EXPECT_TRUE(wait->getMenu()->getPushBattleStart()->isEnabled());
    EXPECT_TRUE(wait->isMemberChecksOn()) << "the host's checks start with its join";

    TestWaitScene* lesson = open(kHost, kMain, 0, true);
    EXPECT_EQ(lesson->getPlayerCheckManager(), nullptr);
    EXPECT_EQ(lesson->getChildByName(QuestStartingWaitScene::kLoadingLayerName), nullptr);
    EXPECT_TRUE(lesson->getMenu()->getPushBattleStart()->isEnabled());
}

TEST_F(QuestStartingWaitSceneTest, AGuestAsksForTheMembersAfterFiveSecondsThenEveryTwo)
{
    TestWaitScene* wait = open(kGuest);
    wait->manager()->connect();
    step(49, 0.1f);
    EXPECT_EQ(sent(wait, "getRoomMember"), 0);
    step(2, 0.1f);
    EXPECT_EQ(sent(wait, "getRoomMember"), 1);
    step(20, 0.1f);
    EXPECT_EQ(sent(wait, "getRoomMember"), 2);
}

TEST_F(QuestStartingWaitSceneTest, AMemberMissingFromFourListsLeavesAndSilenceEndsTheRoomOnce)
{
    TestWaitScene* wait = hostWithGuest();
    ASSERT_TRUE(room->isEntrant(kGuest));
    const std::vector<std::uint32_t> hostOnly { kHost }, both { kHost, kGuest };
    for (const auto& list : { hostOnly, both, hostOnly, hostOnly })
        wait->callbackGetRoomMember(list);
    EXPECT_TRUE(room->isEntrant(kGuest)) << "three absences, with a presence between them";
    EXPECT_EQ(wait->getAbsenceCount(kGuest), 3);
    wait->callbackGetRoomMember(hostOnly);
    EXPECT_FALSE(room->isEntrant(kGuest));
    EXPECT_EQ(count<RoomConnectFailureScene>(wait), 0);

    // No list for more than 10 s: one notice, however long it lasts.
    step(105, 0.1f);
    EXPECT_EQ(count<RoomConnectFailureScene>(wait), 1);
    step(30, 0.1f);
    EXPECT_EQ(count<RoomConnectFailureScene>(wait), 1);
    EXPECT_TRUE(wait->isDissolutionShown());
}

TEST_F(QuestStartingWaitSceneTest, AGuestTakesALostSocketForTheEndAndTheHostIgnoresIt)
{
    TestWaitScene* host = open(kHost);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("socketDisconnect");
    EXPECT_FALSE(host->isDissolutionShown());
    scene->removeChild(host, true);
    TestWaitScene* guest = open(kGuest);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("socketDisconnect");
    EXPECT_TRUE(guest->isDissolutionShown());
    EXPECT_EQ(count<RoomConnectFailureScene>(guest), 1);
}

TEST_F(QuestStartingWaitSceneTest, AGuestsReadyWaitsForItsEchoAndOnlyOthersAndLaterNotReadyEchoesSound)
{
    // The other device (kGuest) hosts; this one joins it.
    TestWaitScene* wait = open(kGuest);
    wait->onJoin(2, 1800000000);
    wait->onAvatarArrival(member(kGuest, 1));
    wait->onReady(kOwn, false);
    wait->callbackReady();
    EXPECT_TRUE(wait->isOwnReady());
    EXPECT_FALSE(wait->getMenu()->getPushBattleStart()->isEnabled()) << "off until the echo";
    EXPECT_EQ(startText(wait), "解除");
    log.clear();
    wait->onReady(kOwn, true);
    EXPECT_TRUE(wait->getMenu()->getPushBattleStart()->isEnabled());
    EXPECT_TRUE(buttonSounds().empty()) << "the own ready echo and the join's first not-ready echo are silent";

    // A ready the server holds though the player took it back, with nothing
    // of this player's on the way, is answered with the own state; the
    // display stays.
    wait->callbackReady();
    wait->onReady(kOwn, false);
    EXPECT_EQ(buttonSounds(), std::vector<std::string> { "se Se/General/ButtonNo.ogg" }) << "a later not-ready echo";
    wait->readySent.clear();
    wait->onReady(kOwn, true);
    EXPECT_EQ(wait->readySent, std::vector<bool> { false });
    EXPECT_FALSE(wait->isOwnReady());
    EXPECT_FALSE(wait->getMyAvatar()->getReadyFlg());
    EXPECT_EQ(startText(wait), "準備完了");
    wait->onReady(kOwn, false);

    // A mark cleared with nothing of this player's on the way is the host
    // clearing every mark: taken, not undone.
    wait->callbackReady();
    wait->onReady(kOwn, true);
    wait->readySent.clear();
    wait->onReady(kOwn, false);
    EXPECT_TRUE(wait->readySent.empty());
    EXPECT_FALSE(wait->isOwnReady());
    EXPECT_EQ(startText(wait), "準備完了");

    log.clear();
    wait->onAvatarArrival(member(kThird, 3));
    wait->onReady(kThird, true);
    wait->onReady(kGuest, true);
    EXPECT_EQ(buttonSounds(), std::vector<std::string> { "se Se/General/ButtonYes.ogg" }) << "the host's changes are silent";
}

// On a slow link the echoes of the join's state and of a ready tap come
// late, each followed by the room's all-ready word, in any order: the guest
// stays ready after its one change, sends nothing more, and its ready button
// comes back with the last echo.
TEST_F(QuestStartingWaitSceneTest, AGuestsStateSettlesAfterOneChangeWhateverTheOrderOfItsLateEchoes)
{
    using Echo = std::function<void(TestWaitScene*)>;
    const Echo joinEcho = [](TestWaitScene* w) { w->onReady(kOwn, false); };
    const Echo tapEcho = [](TestWaitScene* w) { w->onReady(kOwn, true); };
    const Echo notAll = [](TestWaitScene* w) { w->addAllReadyView(false); };
    const Echo all = [](TestWaitScene* w) { w->addAllReadyView(true); };
    const std::vector<std::vector<Echo>> orders { { joinEcho, notAll, tapEcho, all }, { notAll, joinEcho, all, tapEcho },
        { all, joinEcho, notAll, tapEcho } };
    for (std::size_t i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE(i);
        TestWaitScene* wait = open(kGuest);
        wait->onJoin(2, 1800000000);
        wait->onAvatarArrival(member(kGuest, 1));
        wait->callbackReady();
        for (const Echo& echo : orders[i]) {
            echo(wait);
            EXPECT_TRUE(wait->isOwnReady());
            EXPECT_TRUE(wait->getMyAvatar()->getReadyFlg());
            EXPECT_EQ(startText(wait), "解除");
        }
        EXPECT_TRUE(wait->getMenu()->getPushBattleStart()->isEnabled()) << "back with the tap's own echo";
        EXPECT_EQ(wait->readySent, (std::vector<bool> { false, true })) << "the join's state and the tap, once each";
        scene->removeChild(wait, true);
    }
}

// A state that cannot go out (the protocol's socket between connections)
// waits for no echo: the next join sends it.
TEST_F(QuestStartingWaitSceneTest, AReadyTapThatCannotGoOutIsSentWithTheNextJoin)
{
    TestWaitScene* wait = open(kGuest);
    wait->onJoin(2, 1800000000);
    wait->onReady(kOwn, false);
    wait->waitingUp = false;
    wait->callbackReady();
    EXPECT_TRUE(wait->getMenu()->getPushBattleStart()->isEnabled()) << "no echo to wait for";
    wait->waitingUp = true;
    wait->onJoin(2, 1800000000);
    EXPECT_EQ(wait->readySent, (std::vector<bool> { false, true }));
    wait->onReady(kOwn, true);
    EXPECT_TRUE(wait->isOwnReady());
    EXPECT_TRUE(wait->getMenu()->getPushBattleStart()->isEnabled());

    // A tap whose echo went with its connection: the next join's echo alone
    // brings the button back.
    wait->callbackReady();
    EXPECT_FALSE(wait->getMenu()->getPushBattleStart()->isEnabled());
    wait->onJoin(2, 1800000000);
    wait->onReady(kOwn, false);
    EXPECT_FALSE(wait->isOwnReady());
    EXPECT_TRUE(wait->getMenu()->getPushBattleStart()->isEnabled());
}

// The room's all-ready word follows every member's change: the host takes
// back its start only when the room stops being all ready while it starts,
// and the guests' late echoes of unchanged states send nothing.
TEST_F(QuestStartingWaitSceneTest, TheHostTakesBackItsStartOnlyWhenTheRoomStopsBeingReady)
{
    TestWaitScene* wait = hostWithGuest();
    const auto unsets = [&] { return count<QuestMatchingUnsetStartReadyScene>(wait); };
    wait->addAllReadyView(false);
    wait->onReady(kGuest, true);
    wait->addAllReadyView(true);
    wait->addAllReadyView(true);
    wait->onReady(kGuest, true);
    EXPECT_EQ(unsets(), 0);
    EXPECT_TRUE(wait->findAvatar(kGuest)->getReadyFlg());
    // A guest joining the ready room: no start to take back.
    wait->addAllReadyView(false);
    wait->addAllReadyView(true);
    EXPECT_EQ(unsets(), 0);

    wait->startChecking();
    wait->onReady(kGuest, false);
    wait->addAllReadyView(false);
    wait->addAllReadyView(false);
    EXPECT_EQ(unsets(), 1);
    EXPECT_FALSE(wait->findAvatar(kGuest)->getReadyFlg());
    EXPECT_TRUE(wait->getMyAvatar()->getReadyFlg()) << "the host stays ready";
}

// The loading layer takes every touch while the room connects.
TEST_F(QuestStartingWaitSceneTest, AStartOrReadyTapWhileTheRoomConnectsDoesNothing)
{
    // The guest's ready button is greyed under the loading layer until the
    // join: a tap on it there does nothing, and the join sends the own state
    // as it stands.
    TestWaitScene* guest = open(kGuest);
    ASSERT_NE(guest->getChildByName(QuestStartingWaitScene::kLoadingLayerName), nullptr);
    engine::ui::Button* ready = guest->getMenu()->getPushBattleStart();
    EXPECT_EQ(ready->getColor(), NamedColor::GRAY);
    const engine::Vec2 onReady = ready->convertToWorldSpace(
        engine::Vec2(ready->getContentSize().width / 2, ready->getContentSize().height / 2));
    touchBegan(1, onReady);
    touchEnded(1, onReady);
    guest->onJoin(2, 1800000000);
    EXPECT_FALSE(guest->isOwnReady());
    EXPECT_EQ(startText(guest), "準備完了");
    EXPECT_EQ(guest->readySent, std::vector<bool> { false }) << "the join's own state, once";
    EXPECT_EQ(ready->getColor(), NamedColor::WHITE) << "the bar acts from the join on";
    scene->removeChild(guest, true);

    // The host's start checks the party: before the join there is none to
    // check, and the tap starts nothing.
    TestWaitScene* host = open(kHost);
    touchBegan(1, onReady);
    touchEnded(1, onReady);
    host->onJoin(1, 1800000000);
    EXPECT_FALSE(host->isStartInProgress());
    EXPECT_EQ(findKind<RoomConnectFailureScene>(host), nullptr);
    EXPECT_EQ(count<QuestMatchingCheckDepartureScene>(host), 0);
}

// From the join on, a tap on the ready button acts, whether or not the
// echo of the join's own state has come: the tap goes out once, the late
// echo of the join's state changes nothing, and the tap's own echo brings
// the button back. While the button waits for an echo it is drawn greyed.
TEST_F(QuestStartingWaitSceneTest, AReadyTapBeforeTheJoinsEchoActsAndTheButtonIsGreyedWhileItWaits)
{
    TestWaitScene* guest = open(kGuest);
    engine::ui::Button* ready = guest->getMenu()->getPushBattleStart();
    EXPECT_FALSE(ready->isEnabled());
    EXPECT_EQ(ready->getColor(), NamedColor::GRAY) << "off before the join, and seen to be";
    guest->onJoin(2, 1800000000);
    guest->onAvatarArrival(member(kGuest, 1));
    EXPECT_TRUE(ready->isEnabled());
    EXPECT_EQ(ready->getColor(), NamedColor::WHITE);
    step(2);
    tap(centreOf(ready));
    EXPECT_EQ(guest->readySent, (std::vector<bool> { false, true })) << "the join's state, then the tap";
    EXPECT_TRUE(guest->isOwnReady());
    EXPECT_EQ(startText(guest), "解除");
    EXPECT_FALSE(ready->isEnabled());
    EXPECT_EQ(ready->getColor(), NamedColor::GRAY) << "waiting for the tap's echo";
    // A tap on the greyed button does nothing.
    tap(centreOf(ready));
    EXPECT_EQ(guest->readySent, (std::vector<bool> { false, true }));

    guest->onReady(kOwn, false);
    EXPECT_TRUE(guest->isOwnReady()) << "the join's late echo is behind the tap";
    EXPECT_FALSE(ready->isEnabled());
    guest->onReady(kOwn, true);
    EXPECT_TRUE(ready->isEnabled());
    EXPECT_EQ(ready->getColor(), NamedColor::WHITE);
    EXPECT_EQ(guest->readySent, (std::vector<bool> { false, true })) << "nothing sent again";
}

// The departure's fade does not run under another player's status popup
// while it closes: the popup's close is locked, and the fade waits 0.5 s of
// the room's own time. A popup that is not closing is locked and left at
// once; over the room itself nothing is asked.
TEST_F(QuestStartingWaitSceneTest, TheFadeWaitsHalfASecondForAStatusPopupThatIsClosing)
{
    struct Popup {
        engine::Node* node;
        bool closing;
        bool locked;
    };
    std::vector<Popup> popups;
    QuestStartingWaitScene::setStatusCloseLock([&](engine::Node* child) {
        for (Popup& popup : popups) {
            if (popup.node == child) {
                popup.locked = true;
                return popup.closing;
            }
        }
        return false;
    });
    TestWaitScene* wait = hostWithGuest();
    wait->nextScene();
    EXPECT_EQ(wait->departures, 1) << "the room in front: at once";
    scene->removeChild(wait, true);

    for (const bool closing : { false, true }) {
        SCOPED_TRACE(closing);
        TestWaitScene* room = hostWithGuest();
        engine::Scene* over = engine::Scene::create();
        engine::Node* status = engine::Node::create();
        over->addChild(engine::Node::create());
        over->addChild(status);
        popups = { { status, closing, false } };
        engine::Director::getInstance()->pushScene(over);
        step();
        room->nextScene();
        EXPECT_TRUE(popups.front().locked);
        EXPECT_EQ(room->departures, closing ? 0 : 1);
        engine::Director::getInstance()->popScene();
        step(20, 0.02f);
        EXPECT_EQ(room->departures, closing ? 0 : 1) << "0.4 s of the room";
        step(10, 0.02f);
        EXPECT_EQ(room->departures, 1);
        room->nextScene();
        step(40, 0.02f);
        EXPECT_EQ(room->departures, 1) << "one fade";
        scene->removeChild(room, true);
    }
    QuestStartingWaitScene::setStatusCloseLock({});
}


TEST_F(QuestStartingWaitSceneTest, TheHostsStartPulsesWhenAllAreReadyAndAFailedCheckFreesTheStart)
{
    TestWaitScene* early = open(kHost);
    early->callbackStart();
    EXPECT_EQ(count<QuestMatchingCheckDepartureScene>(early), 0) << "nothing before the join";

    TestWaitScene* wait = hostWithGuest();
    engine::ui::Button* start = wait->getMenu()->getPushBattleStart();
    EXPECT_EQ(start->getActionByTag(QuestStartWaitMenu::kPulseActionTag), nullptr);
    wait->onReady(kGuest, true);
    EXPECT_NE(start->getActionByTag(QuestStartWaitMenu::kPulseActionTag), nullptr);

    // Nowhere to ask: the check fails, the start is free again and the host is told.
    wait->callbackStart();
    EXPECT_FALSE(wait->isStartInProgress());
    auto* notice = findKind<RoomConnectFailureScene>(wait);
    ASSERT_NE(notice, nullptr);
    bool told = false;
    Layout::nodeChildrenRunFunc(notice, [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node))
            told = told || label->getString() == QuestStartingWaitScene::kDepartureFailedText;
    });
    EXPECT_TRUE(told);

}

TEST_F(QuestStartingWaitSceneTest, APartnerQuestShortOfMembersTakesThePartnerAndNoPopup)
{
    QuestStartingWaitScene::setPartnerSource([] { return std::make_optional(std::make_pair(1777u, 2777u)); });
    TestWaitScene* wait = open(kHost, kPartner);
    wait->onJoin(1, 1800000000);
    wait->notEnoughMemberNext(1, true);
    EXPECT_EQ(count<QuestCpuSelectScene>(wait), 0);
    ASSERT_EQ(wait->getCompanions().size(), 1u);
    EXPECT_EQ(wait->getCompanions()[0]->getAvatarId(), 2777u);
    EXPECT_NE(wait->getChildByTag(QuestStartingWaitScene::kModalTag), nullptr) << "the departure runs";

    TestWaitScene* main = hostWithGuest();
    main->notEnoughMemberNext(2, false);
    EXPECT_EQ(count<QuestCpuSelectScene>(main), 1);
}

TEST_F(QuestStartingWaitSceneTest, TheCaveatsConfirmWaitsUntilEveryPlaceIsTaken)
{
    TestWaitScene* wait = hostWithGuest();
    int went = 0;
    wait->departuresCaveat([&] { ++went; });
    auto* caveat = findKind<DeparturesCaveatScene>(wait);
    ASSERT_NE(caveat, nullptr);
    caveat->callbackYes(nullptr);
    EXPECT_EQ(went, 0);
    EXPECT_NE(wait->getChildByTag(QuestStartingWaitScene::kModalTag), nullptr);
    room->joinEntrant(3, kThird);
    step(6, 0.1f);
    EXPECT_EQ(went, 0) << "three of four places";
    room->joinEntrant(4, 5005);
    step(6, 0.1f);
    EXPECT_EQ(went, 1);
    step(12, 0.1f);
    EXPECT_EQ(went, 1) << "the polling stops";
}

TEST_F(QuestStartingWaitSceneTest, AGuestTakesItsCompanionsFromTheStartAndHostileCountsStayInTheParty)
{
    TestWaitScene* wait = open(kGuest);
    wait->onJoin(2, 1800000000);
    wait->onWaitEnd(VariantMap { { "npc_size", "2" }, { "own_id0", "0" }, { "avatar_id0", "0" }, { "npc_id0", "7" },
        { "npc_flg0", "1" }, { "own_id1", "1005" }, { "avatar_id1", "5005" }, { "npc_id1", "0" }, { "npc_flg1", "x" } });
    EXPECT_TRUE(wait->isDeparting());
    ASSERT_EQ(wait->getCompanions().size(), 2u);
    EXPECT_EQ(wait->getCompanions()[0]->getNpcId(), 7u);
    EXPECT_EQ(wait->getCompanions()[1]->getAvatarId(), 5005u);
    EXPECT_EQ(wait->getCompanions()[1]->getNpcFlg(), 0u);
    EXPECT_EQ(wait->departures, 1) << "no boost and no rule: straight on";
    wait->onWaitEnd(VariantMap { { "npc_size", "1" } });
    EXPECT_EQ(wait->departures, 1) << "one fade only";

    for (const char* size : { "-3", "x", "4000000000", "255" }) {
        TestWaitScene* other = open(kGuest);
        other->onWaitEnd(VariantMap { { "npc_size", size } });
        EXPECT_LE(other->getCompanions().size(), 4u) << size;
    }
}

TEST_F(QuestStartingWaitSceneTest, AStartWhileAwaySkipsTheStagingAndLeavesOnce)
{
    TestWaitScene* wait = open(kGuest);
    wait->onJoin(2, 1800000000);
    room->setRandomBoost(61);
    wait->setPopupOpenFlg(true);
    wait->onWaitEnd(VariantMap { { "npc_size", "0" } });
    EXPECT_EQ(count<RandomBoostAnim>(wait), 0);
    EXPECT_EQ(wait->departures, 1);
    wait->setPopupOpenFlg(false);
    step(3);
    EXPECT_EQ(wait->departures, 1);

    TestWaitScene* here = open(kGuest);
    here->onJoin(2, 1800000000);
    room->setRandomBoost(61);
    here->onWaitEnd(VariantMap { { "npc_size", "0" } });
    EXPECT_EQ(count<RandomBoostAnim>(here), 1) << "in the room the boost is shown first";
    EXPECT_EQ(here->departures, 0);
}

// The relay names no sender: a reported leave is checked against the
// presence server's member list asked for after it. A list already on its
// way when the report came settles nothing.
TEST_F(QuestStartingWaitSceneTest, AReportedLeaveCountsOnceAListAskedAfterItMissesTheLeaver)
{
    TestWaitScene* wait = hostWithGuest();
    wait->manager()->connect();
    const std::vector<std::uint32_t> hostOnly { kHost }, both { kHost, kGuest };
    for (const VariantMap& ignored : { VariantMap { { "avatar_id", "x" } }, VariantMap {},
             VariantMap { { "avatar_id", std::to_string(kThird) } }, VariantMap { { "avatar_id", std::to_string(kHost) } } })
        wait->callbackPlayerLeave(ignored);
    EXPECT_EQ(sent(wait, "getRoomMember"), 0) << "no member, or this player itself, is reported";

    const VariantMap guestLeaves { { "avatar_id", std::to_string(kGuest) } };
    wait->callbackPlayerLeave(guestLeaves);
    EXPECT_EQ(sent(wait, "getRoomMember"), 1);
    EXPECT_TRUE(room->isEntrant(kGuest)) << "a member's word alone";
    wait->callbackGetRoomMember(both);
    EXPECT_TRUE(room->isEntrant(kGuest)) << "the list still names it: a forged leave";

    step(60, 0.1f); // the member check's own request goes out
    ASSERT_EQ(sent(wait, "getRoomMember"), 2);
    wait->callbackPlayerLeave(guestLeaves);
    wait->callbackGetRoomMember(hostOnly);
    EXPECT_TRUE(room->isEntrant(kGuest)) << "the answer asked for before the report";
    wait->callbackGetRoomMember(hostOnly);
    EXPECT_FALSE(room->isEntrant(kGuest));
    EXPECT_FALSE(wait->isDissolutionShown());
}

TEST_F(QuestStartingWaitSceneTest, AGuestTakesTheHostsCheckedLeaveForTheEnd)
{
    TestWaitScene* wait = open(kGuest);
    wait->manager()->connect();
    wait->onJoin(2, 1800000000);
    wait->onAvatarArrival(member(kGuest, 1));
    wait->callbackPlayerLeave(VariantMap { { "avatar_id", std::to_string(kGuest) } });
    wait->callbackGetRoomMember({ kOwn, kGuest });
    EXPECT_FALSE(wait->isDissolutionShown());
    wait->callbackPlayerLeave(VariantMap { { "avatar_id", std::to_string(kGuest) } });
    wait->callbackGetRoomMember({ kOwn });
    EXPECT_TRUE(wait->isDissolutionShown());
}

// A host whose join never comes (the link stalls as it enters) is told the
// room is gone once the silence passes the member list's time-out; the join
// starts the count again.
TEST_F(QuestStartingWaitSceneTest, AHostWithoutAJoinIsToldOnceTheSilencePassesTheTimeOut)
{
    TestWaitScene* wait = open(kHost);
    step(95, 0.1f);
    EXPECT_FALSE(wait->isDissolutionShown());
    wait->onJoin(1, 1800000000);
    step(95, 0.1f);
    EXPECT_FALSE(wait->isDissolutionShown()) << "counted from the join";
    scene->removeChild(wait, true);

    TestWaitScene* stalled = open(kHost);
    step(105, 0.1f);
    EXPECT_TRUE(stalled->isDissolutionShown());
    EXPECT_EQ(count<RoomConnectFailureScene>(stalled), 1);
}

TEST_F(QuestStartingWaitSceneTest, AvatarDataDrawsSeatedMembersWithTheirReadyMarkAndDropsTheRest)
{
    TestWaitScene* wait = open(kHost);
    wait->onJoin(1, 1800000000);
    wait->onAvatarArrival(member(kGuest, 0));
    EXPECT_EQ(wait->findAvatar(kGuest), nullptr) << "no seat, no entrant, no leaver";
    for (const VariantMap& hostile : { VariantMap {}, VariantMap { { "avatar_data", "x" }, { "order_id", 2 } },
             VariantMap { { "avatar_data", VariantMap { { "avatar_id", "-5" } } }, { "order_id", 2 } } }) {
        wait->onAvatarArrival(hostile);
        EXPECT_EQ(wait->getAvatars().size(), 1u);
    }
    wait->onAvatarArrival(member(kGuest, 2, true));
    RoomAvatar* guest = wait->findAvatar(kGuest);
    ASSERT_NE(guest, nullptr);
    EXPECT_TRUE(guest->getReadyFlg());
    EXPECT_NE(guest->getChildByTag(QuestStartingWaitScene::kStateIconTag), nullptr);
    EXPECT_EQ(room->getOrderId(kGuest), 2);
    auto* counter = wait->getChildByTag(QuestStartingWaitScene::kCountTag);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(pictureOf(counter->getChildren().front(), { QuestStartingWaitPreparationIcon::kCompletionImage }),
        QuestStartingWaitPreparationIcon::kCompletionImage);
}

// The title row: the random boost switch and the lock-key button stand
// centred on their slots, on the screen and clear of each other.
TEST_F(QuestStartingWaitSceneTest, TheTitleRowsSwitchAndLockKeyStandCentredOnTheirSlotsInsideTheScreen)
{
    TestWaitScene* wait = open(kHost);
    ASSERT_NE(wait->getPassViewButton(), nullptr);
    ASSERT_NE(wait->getRandomBoostMenu(), nullptr);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const float margin = (visible.width - 320) * 0.5f;
    // Each widget's span on the screen, in x.
    auto span = [&](engine::Node* node, float slotX) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2::ZERO);
        const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
        EXPECT_GT(size.width, 0);
        EXPECT_GE(low.x, origin.x);
        EXPECT_LE(high.x, origin.x + visible.width);
        EXPECT_FLOAT_EQ((low.x + high.x) / 2, origin.x + slotX);
        EXPECT_FLOAT_EQ((low.y + high.y) / 2, node->getParent()->convertToWorldSpace(node->getPosition()).y);
        return std::pair { low.x, high.x };
    };
    const auto lock = span(wait->getPassViewButton(), visible.width - margin - 70);
    const auto boost = span(wait->getRandomBoostMenu(), margin + 100);
    EXPECT_LE(boost.second, lock.first);
}

} // namespace
