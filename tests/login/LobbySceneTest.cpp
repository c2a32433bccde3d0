// The lobby screen: its tree, the arrival sequence and its buttons, the
// status panel, and the popups and animations of the lobby's field.

#include "room/screens/LobbyAvatarPopup.h"
#include "login/lobby/LobbyBackTitleScene.h"
#include "login/lobby/LobbyHooks.h"
#include "login/lobby/LobbyIncentiveScene.h"
#include "login/lobby/LobbyInfoScene.h"
#include "login/lobby/LobbyMyStatus.h"
#include "login/lobby/LobbyNiceAnim.h"
#include "login/lobby/LobbyWeekRankingScene.h"
#include "login/screens/LobbyScene.h"
#include "room/screens/ChatView.h"
#include "room/screens/RoomAvatar.h"
#include "room/screens/RoomBgBase.h"
#include "room/screens/RoomMotion.h"
#include "login/lobby/LobbyTutorialLesson.h"
#include "core/SharedEvents.h"
#include "ui/Footer.h"
#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"

#include "LobbyTestEnv.h"
#include "support/NodeSearch.h"

#include "avatar/AvatarStatus.h"
#include "avatar/data/AvatarData.h"
#include "avatar/AvatarMotionManager.h"
#include "core/SocketManager.h"
#include "data/Define.h"
#include "data/DefinePath.h"
#include "device/CallRecorder.h"
#include "data/ResourceManager.h"
#include "data/ResourceSimple.h"
#include "data/UserData.h"
#include "event/data/WeekRankingResultModel.h"
#include "login/lobby/InfoData.h"
#include "reward/data/LoginBonus.h"
#include "reward/data/MissionData.h"
#include "tutorial/data/UserTutorialData.h"

#include "anim/AnimNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/ProgressTimer.h"
#include "support/NodeTextures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using engine::Node;

// Used as a mask: 64 in the "each" flags marks this lesson as seen. kNewAvatarBit below is a bit
// index instead, so its flag is 1 << 5, or 32.
constexpr std::int64_t kUsualLoginTimeLesson = 64;
constexpr int kNewAvatarBit = 5;
constexpr int kBeginEnd = 100;
constexpr int kUsualMotion = 31;

// Runs the whole lobby screen on a database, a motion table and stored records of its own. The
// tests write their records first and then call openLobby, as the screen reads them while it is
// built and while its sequence runs. A record that is changed later shows through a notice or when
// the lobby comes back to the top.
class LobbySceneTest : public lobbytest::LobbyTestEnv {
protected:
    void SetUp() override
    {
        LobbyTestEnv::SetUp();
        // The login bonus check has its own tests; no check is due in these lobbies.
        LobbyHooks hooks = LobbyHooks::get();
        // Without this hook the sequence passes the check step at once. Tests that need the check
        // install their own.
        hooks.startLoginBonusCheck = nullptr;
        LobbyHooks::install(std::move(hooks));
        runScreen();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_TUTORIAL_EACH_USUAL_LOGIN_TIME",
                                                                      kUsualLoginTimeLesson },
            { "DEF_EMPHAIS_NEW_AVATAR", kNewAvatarBit }, { "DEF_TUTORIAL_BEGIN_END", kBeginEnd },
            { "DEF_TUTORIAL_EACH_EQUIP_FOPPERY12", 1 }, { "DEF_WEAPON_MOTION_USUAL", kUsualMotion } });
        // The room's figures use the package's lobby rig, found through the motion table.
        DefinePathUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_PATH_REFERENCE_AVATAR_MOTION", "Avatar/" } });
        // The table is created by hand because updateMaster below needs one to fill. Its single
        // row gives weapon kind 0 the usual motion.
        ASSERT_TRUE(Database::getInstance()->execQuery("create table avatar_motion_master (u_id integer primary key, "
                                                       "weapon_kind integer, motion_kind integer, name integer)"));
        AvatarMotionManager::getInstance()->updateMaster(VariantMap { { "1",
            VariantMap { { "u_id", 1 }, { "weapon_kind", 0 }, { "motion_kind", kUsualMotion }, { "name", 100 } } } });
        writeAvatar({});
        // By default the begin part is finished and the login lesson seen, so neither a lesson nor
        // a caution appears unless a test asks for it.
        writeTutorial(kBeginEnd, kUsualLoginTimeLesson);
        // Answering yes to the back key's question leads to the title; an empty scene takes its
        // place here.
        SceneTable::setBuilder(SceneTable::Screen::Title, [] { return MyScene::create(); });
    }
    void TearDown() override
    {
        // Builders, sources and hooks are global and may capture locals of a test, so they are
        // cleared for every screen before the next test starts.
        for (int s = 0; s < static_cast<int>(SceneTable::Screen::Count); ++s)
            SceneTable::setBuilder(static_cast<SceneTable::Screen>(s), nullptr);
        UserTutorialData::setTourSources({});
        WebViewInfoLayout::setNewsSource({});
        LobbyHooks::install({});
        // The fixture's own reference is let go before the base tears down, so the lobby is not
        // kept beyond that environment by this member.
        m_lobbyScene = nullptr;
        LobbyTestEnv::TearDown();
        AvatarMotionManager::delInstance();
        DefinePathUtil::delInstance();
        SocketManager::delInstance();
        ResourceSimple::delInstance();
        ResourceManager::delInstance();
        InfoData::delInstance();
        UserData::delInstance();
        DefineUtil::delInstance();
    }
    // The stored own avatar: a rank-12 avatar with no status points, with
    // the given fields on top.
    static void writeAvatar(const VariantMap& extra)
    {
        // "next_exp" holds the next rank's threshold and then the present rank's: 150 is halfway
        // from 100 to 200. The stones shown are purchase_point plus give_point, here 12,345.
        VariantMap map { { "own_id", 1001 }, { "avatar_id", 2001 }, { "name", "Rin" }, { "rank", 12 },
            { "exp", 150 }, { "next_exp", "200:100" }, { "purchase_point", 12000 }, { "give_point", 345 },
            { "friend_pt", 1000 }, { "money", 999 }, { "status_pt", 0 }, { "emphais_flg", 0 } };
        // Fields in extra win over the defaults. Every call starts from the defaults again, so a
        // change from an earlier call is lost unless it is repeated.
        for (const auto& [key, value] : extra)
            map[key] = value;
        ASSERT_TRUE(AvatarData::writeAvatarData(map));
    }
    static void writeTutorial(int beginFlg, std::int64_t each)
    {
        ASSERT_TRUE(UserTutorialData::writeData(
            VariantMap { { "tutorial_begin_flg", beginFlg }, { "tutorial_each_flg", static_cast<int>(each) } }));
    }
    // Runs the sequence to the room step and, with roomReady, on as its
    // socket would when ready (no server here).
    LobbyScene* openLobby(bool roomReady = true)
    {
        // Kept, as a step may replace it (the login bonus screen).
        m_lobbyScene = LobbyScene::scene();
        director()->replaceScene(m_lobbyScene.get());
        // One step a frame until the room step.
        step(12);
        auto* lobby = dynamic_cast<LobbyScene*>(m_lobbyScene->getChildByName(LobbyScene::kLayerName));
        if (lobby && roomReady)
            readyRoom(lobby);
        return lobby;
    }
    static void readyRoom(LobbyScene* lobby)
    {
        // A lobby held at an earlier step, by the login bonus check or a notice, is left as it is.
        // The test has to release it and call this again.
        if (lobby->getSection() != 8)
            return;
        lobby->onRoomSocketReady();
        step(2);
    }
    engine::RefPtr<MyScene> m_lobbyScene;
    static Node* runningLayer()
    {
        engine::Scene* running = director()->getRunningScene();
        // Takes the first layer below the tap layer's z. The layers from there upwards lie over
        // the screen and are not its content.
        for (Node* child : running->getChildren())
            if (child->getLocalZOrder() < MyScene::kTapLayerZ && dynamic_cast<engine::Layer*>(child))
                return child;
        return nullptr;
    }
};

TEST_F(LobbySceneTest, TheStepsFollowTheirOwnOrder)
{
    std::vector<int> order;
    // Step 3 comes before step 2, so the numbers cannot be used to compare which step is earlier.
    for (int section = 0; section != LobbyScene::kSectionDone; section = LobbyScene::followingSection(section))
        order.push_back(section);
    EXPECT_EQ(order, (std::vector<int> { 0, 1, 3, 2, 4, 5, 6, 7, 8, 9 }));
    EXPECT_EQ(LobbyScene::followingSection(10), 10);
    // An unknown number leads straight to the end instead of running on for ever.
    EXPECT_EQ(LobbyScene::followingSection(42), 10);
}

TEST_F(LobbySceneTest, TheMenusChatAndBackKeyWaitForTheReadyStep)
{
    MyScene* scene = LobbyScene::scene();
    auto* lobby = dynamic_cast<LobbyScene*>(scene->getChildByName(LobbyScene::kLayerName));
    ASSERT_NE(lobby, nullptr);
    // The scene is built but not run yet, so the sequence stands at its first step. The tree is
    // already complete, with the menus and the chat in place but not active.
    EXPECT_EQ(lobby->getSection(), 0);
    EXPECT_FALSE(lobby->getKeyHandler()->isEnabledKey(engine::KeyCode::Back));
    ASSERT_NE(lobby->getChatView(), nullptr);
    EXPECT_FALSE(lobby->getChatView()->getAutoConnect());
    for (int tag : { 2, 3, 4, 5, 8, 10 })
        EXPECT_TRUE(lobby->getChildByTag(tag) || lobby->getChildByTag(8)->getChildByTag(tag)) << tag;
    // The stored avatar has no status points, so the button for them is not built.
    EXPECT_EQ(lobby->getChildByTag(LobbyScene::CostTag), nullptr);

    director()->replaceScene(scene);
    step(12);
    // The room's socket is on its way: everything waits for it.
    EXPECT_EQ(lobby->getSection(), 8);
    EXPECT_TRUE(SocketManager::getInstance()->isExistsSocket(SocketNameSpace::Lobby));
    EXPECT_FALSE(lobby->getKeyHandler()->isEnabledKey(engine::KeyCode::Back));
    EXPECT_FALSE(lobby->getChatView()->getAutoConnect());
    lobby->onRoomSocketReady();
    // No frame passes between the ready call and this check: the remaining steps run inside the
    // call.
    EXPECT_EQ(lobby->getSection(), LobbyScene::kSectionDone);
    EXPECT_TRUE(lobby->getKeyHandler()->isEnabledKey(engine::KeyCode::Back));
    EXPECT_TRUE(lobby->getChatView()->getAutoConnect());
    // A second ready (a reconnection) runs no step again.
    lobby->onRoomSocketReady();
    EXPECT_EQ(lobby->getSection(), LobbyScene::kSectionDone);
}

// The fade to the lobby (after a battle's result, from the footer) starts
// the lobby's pictures decoding: its build then decodes none of them and
// shows the very textures loaded ahead. The footer is the screen's before.
TEST_F(LobbySceneTest, TheLobbysPicturesLoadedAheadLeaveItsBuildNothingToDecode)
{
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Pictures left from earlier tests would hide a decode that is missing from the load ahead.
    cache->removeAllTextures();
    // Created before the count is taken, so the decoding of the footer's own pictures is not
    // charged to the lobby's build. The reference keeps it alive until the end.
    const engine::RefPtr<Footer> before(Footer::create());
    LobbyScene::loadImagesAhead();
    EXPECT_TRUE(engine::TextureCache::hasAsyncLoads());
    cache->waitForAsyncLoads();
    step(1);
    // The count only has to stay the same across scene(); its value does not matter.
    const std::size_t decodes = engine::TextureCache::getDecodeCount();
    MyScene* scene = LobbyScene::scene();
    EXPECT_EQ(engine::TextureCache::getDecodeCount(), decodes);
    auto* lobby = dynamic_cast<LobbyScene*>(scene->getChildByName(LobbyScene::kLayerName));
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(lobby->getChatView(), nullptr);
    // Compares the texture objects and not just the pictures, so a second copy of the same image
    // would fail.
    EXPECT_EQ(lobby->getChatView()->getLogBg()->getTexture(), cache->getTextureForKey(ChatBase::kLogBgImage));
    const engine::Texture2D* field = cache->getTextureForKey(RoomBgLobby::kDefaultPicture);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(support::showsTexture(lobby->getBg(), field));
}

TEST_F(LobbySceneTest, TheLoginBonusCheckHoldsTheSequenceAndAFailureBuildsAFreshLobby)
{
    int checks = 0;
    std::function<void()> finished;
    std::function<void()> failed;
    // Returning true tells the lobby that a check is running. The sequence then stays at step 1
    // until one of the two callbacks, kept here, is called.
    LobbyHooks::install({ [&](Node*, std::function<void()> done, std::function<void()> error) {
                             ++checks;
                             finished = std::move(done);
                             failed = std::move(error);
                             return true;
                         },
        nullptr, nullptr, nullptr });
    LobbyScene* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(checks, 1);
    // Twelve frames have passed without progress. openLobby's ready call did nothing either, as
    // the section is not 8.
    EXPECT_EQ(lobby->getSection(), 1);
    finished();
    step(12);
    // Needed by hand here, because the room step was reached only after openLobby had returned.
    readyRoom(lobby);
    EXPECT_EQ(lobby->getSection(), LobbyScene::kSectionDone);

    // The second check is left open and then fails. The fresh lobby built in answer starts its
    // own, which makes three.
    openLobby();
    engine::Scene* second = director()->getRunningScene();
    failed();
    step(3);
    engine::Scene* fresh = director()->getRunningScene();
    EXPECT_NE(fresh, second);
    EXPECT_NE(fresh->getChildByName(LobbyScene::kLayerName), nullptr);
    EXPECT_EQ(checks, 3);
}

TEST_F(LobbySceneTest, AStoredLoginBonusLeavesTheLobbyForItsScreen)
{
    // Stored before the lobby opens, so the sequence finds it on its way and never reaches the
    // room step.
    ASSERT_TRUE(LoginBonus::writeLoginBonusData(VariantMap { { "login_bonus_normal", VariantMap { { "day", 2 } } } }));
    SceneTable::setBuilder(SceneTable::Screen::LoginBonus, [] {
        MyScene* scene = MyScene::create();
        scene->setName("LoginBonusScene");
        return scene;
    });
    // Calls recorded before this point would add to the count of tracked events below.
    device::CallRecorder::getInstance()->clear();
    openLobby();
    step(3);
    EXPECT_EQ(director()->getRunningScene()->getName(), "LoginBonusScene");
    // A depth of 1 shows that the lobby was replaced and not covered by a pushed scene.
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    EXPECT_EQ(device::CallRecorder::getInstance()->count("trackEvent"), 1u);
}

TEST_F(LobbySceneTest, EachNoticeWaitsForThePopOfTheOneBefore)
{
    // All three notices are due at once, so only the lobby's own order decides which comes first.
    IncentiveData::getInstance()->setAllData(VariantMap { { "cnt", 3 }, { "gc", 30 } });
    ASSERT_TRUE(WeekRankingResultModel::writeWeekRankingResultData(VariantMap { { "rank", 7 } }));
    ASSERT_TRUE(WeekRankingResultModel::writeWeekRankingPantheonResultData(VariantMap { { "result", 1 } }));
    LobbyScene* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    const std::pair<const char*, std::function<bool(Node*)>> expected[] = {
        { "assist reward", [](Node* n) { return dynamic_cast<LobbyIncentiveScene*>(n) != nullptr; } },
        { "ranking", [](Node* n) { return dynamic_cast<LobbyWeekRankingScene*>(n) != nullptr; } },
        { "hall of fame", [](Node* n) { return dynamic_cast<LobbyWeekRankingPantheonScene*>(n) != nullptr; } },
    };
    for (const auto& [notice, isNotice] : expected) {
        SCOPED_TRACE(notice);
        // Two scenes: the lobby and the notice pushed over it. A second notice pushed at the same
        // time would make three.
        ASSERT_EQ(director()->getSceneStackDepth(), 2u);
        Node* layer = director()->getRunningScene()->getChildByTag(PopupBaseScene::kSceneTag);
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(isNotice(layer));
        const int section = lobby->getSection();
        // The section must not move while the notice is on top. After the pop the sequence goes on
        // and brings the next one within twelve frames.
        step(10);
        EXPECT_EQ(lobby->getSection(), section);
        director()->popScene();
        step(12);
    }
    // The notices used up openLobby's frames, so its own ready call came too early to count.
    readyRoom(lobby);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    EXPECT_EQ(lobby->getSection(), LobbyScene::kSectionDone);
}

TEST_F(LobbySceneTest, ALessonLobbyNeverConnectsNorEnablesItsMenus)
{
    writeTutorial(kBeginEnd, kUsualLoginTimeLesson);
    // Of the six sources only the first is given. Together with the flags stored above it makes
    // the tutorial kind the one asserted next.
    UserTutorialData::setTourSources({ [] { return true; }, nullptr, nullptr, nullptr, nullptr, nullptr });
    ASSERT_EQ(UserTutorialData::getTutorialKind(), UserTutorialData::kKindFoppery);
    // The room is not made ready, because in a lesson lobby no socket is opened that could report
    // it.
    LobbyScene* lobby = openLobby(false);
    ASSERT_NE(lobby, nullptr);
    step(30);
    // Thirty frames more do not take it past the room step, so the steps that enable the menus and
    // the back key never run.
    EXPECT_EQ(lobby->getSection(), 8);
    EXPECT_FALSE(SocketManager::getInstance()->isExistsSocket(SocketNameSpace::Lobby));
    EXPECT_FALSE(lobby->getChatView()->getAutoConnect());
    EXPECT_FALSE(lobby->getKeyHandler()->isEnabledKey(engine::KeyCode::Back));
    // The room step started the lesson instead (its text request may have
    // pushed its error popup here, where no server answers).
    EXPECT_TRUE(std::any_of(lobby->getChildren().begin(), lobby->getChildren().end(),
        [](Node* child) { return dynamic_cast<LobbyTutorialLesson*>(child) != nullptr; }));
    // Read from the bottom of the stack, since an error popup may be the running scene.
    EXPECT_TRUE(dynamic_cast<MyScene*>(director()->getSceneAt(0))->isKeyLocked());
}

TEST_F(LobbySceneTest, TheBackKeyAsksAndTheQuestionGivesTheKeyBack)
{
    LobbyScene* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    // Looks again on each call, because the question is built anew every time and an old pointer
    // would not show that it has gone.
    auto question = [] {
        Node* layer = runningLayer();
        for (Node* child : layer->getChildren())
            if (auto* found = dynamic_cast<LobbyBackTitleScene*>(child))
                return found;
        // Both returns need the same pointer type, or the lambda's return type could not be
        // deduced.
        return static_cast<LobbyBackTitleScene*>(nullptr);
    };
    backKey();
    step(2);
    ASSERT_NE(question(), nullptr);
    // The lobby's handler is off while the question stands, so the next back key reaches the
    // question and closes it instead of opening another.
    EXPECT_FALSE(lobby->getKeyHandler()->isEnabled());
    backKey();
    step(2);
    EXPECT_EQ(question(), nullptr);
    EXPECT_TRUE(lobby->getKeyHandler()->isEnabled());
    backKey();
    step(2);
    ASSERT_NE(question(), nullptr);
    question()->callbackYes();
    // Leaves time for the fade to the title scene.
    step(60);
    EXPECT_EQ(director()->getRunningScene()->getChildByName(LobbyScene::kLayerName), nullptr);
}

// Reached through the fade, with the login bonus check answering half a
// second later: a back key on every
// frame until the news stands opens no question, the news closes by back,
// and the lobby asks nothing afterwards.
TEST_F(LobbySceneTest, ABackKeyInTheFirstFramesIsDroppedAndTheNewsClosesByBack)
{
    InfoData::installNewsSource();
    InfoData::getInstance()->setList(VariantMap {});
    // The news comes up by itself only while this flag is set; it is the first lobby after the
    // login.
    InfoData::getInstance()->setFirstFlg(true);
    std::function<void()> checked;
    LobbyHooks hooks = LobbyHooks::get();
    hooks.startLoginBonusCheck = [&checked](Node*, std::function<void()> finished, std::function<void()>) {
        checked = std::move(finished);
        return true;
    };
    LobbyHooks::install(std::move(hooks));
    MyTransition::fadeReplace([] { return LobbyScene::scene(); });
    const auto news = [] {
        for (Node* child : director()->getRunningScene()->getChildren())
            if (auto* pages = dynamic_cast<LobbyInfoScene*>(child))
                return pages;
        return static_cast<LobbyInfoScene*>(nullptr);
    };
    const auto lobbyLayer = [] {
        // The bottom scene is used, as the news is pushed over the lobby and is then the running
        // one.
        return dynamic_cast<LobbyScene*>(director()->getSceneAt(0)->getChildByName(LobbyScene::kLayerName));
    };
    const auto asked = [] { return support::findKind<LobbyBackTitleScene>(director()->getSceneAt(0)) != nullptr; };
    // Each key would open or close the question: look after every frame.
    bool everAsked = false;
    const auto keyAndFrame = [&] {
        backKey();
        step();
        everAsked = everAsked || asked();
    };
    // At least 60 frames, and longer if the lobby has not asked for its check by then. The limit
    // of 600 turns a check that never comes into a failure instead of an endless loop.
    for (int frame = 0; frame < 60 || !checked; ++frame) {
        ASSERT_LT(frame, 600);
        keyAndFrame();
    }
    checked();
    // news() is looked at before each key, so no key is pressed once the news stands; it would
    // close the news too early.
    for (int frame = 0; frame < 120 && !news(); ++frame)
        keyAndFrame();
    ASSERT_NE(news(), nullptr);
    EXPECT_FALSE(everAsked);
    // A single key closes the news. It must not also reach the lobby below, which would answer
    // with its question.
    backKey();
    step(3);
    EXPECT_EQ(news(), nullptr);
    ASSERT_NE(lobbyLayer(), nullptr);
    EXPECT_EQ(director()->getRunningScene(), director()->getSceneAt(0));
    EXPECT_FALSE(asked());
}

TEST_F(LobbySceneTest, TheMissionBadgeCountsPast255)
{
    struct Case {
        std::int32_t cleared;
        const char* shown; // nullptr: no badge
    };
    // Kept in one byte, 256 would read 0 and show no badge, and 300 would read 44. From these
    // values on the badge shows its limit, 99.
    const Case cases[] = { { 0, nullptr }, { 7, "7" }, { 256, "99" }, { 300, "99" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cleared);
        // Written before the lobby opens, since the badge is made from the stored count during the
        // build.
        MissionData::writeMissionClearCnt(c.cleared);
        LobbyScene* lobby = openLobby();
        ASSERT_NE(lobby, nullptr);
        Node* badge = lobby->getChildByTag(LobbyScene::MissionTag)->getChildByTag(LobbyScene::BadgeTag);
        if (!c.shown) {
            EXPECT_EQ(badge, nullptr);
            continue;
        }
        ASSERT_NE(badge, nullptr);
        EXPECT_NE(labelOf(badge, c.shown), nullptr);
    }
    // The model's notice rebuilds the badge.
    LobbyScene* lobby = openLobby();
    // The badge showed 99 from the last case. The write is followed by the notice, and the badge
    // is fetched again because the old node may have been replaced.
    MissionData::writeMissionClearCnt(2);
    director()->getEventDispatcher()->dispatchCustomEvent(MissionData::kUpdateEvent);
    Node* badge = lobby->getChildByTag(LobbyScene::MissionTag)->getChildByTag(LobbyScene::BadgeTag);
    ASSERT_NE(badge, nullptr);
    EXPECT_NE(labelOf(badge, "2"), nullptr);
}

TEST_F(LobbySceneTest, ThePresentAndMissionButtonsFadeToTheirScreens)
{
    const std::pair<int, SceneTable::Screen> cases[] = {
        { LobbyScene::PresentTag, SceneTable::Screen::PresentBox },
        { LobbyScene::MissionTag, SceneTable::Screen::Mission },
    };
    for (const auto& [tag, screen] : cases) {
        SCOPED_TRACE(tag);
        // Counts the builds: the button has to open its screen once, not once per frame of the
        // fade.
        int built = 0;
        SceneTable::setBuilder(screen, [&built] {
            ++built;
            MyScene* target = MyScene::create();
            target->setName("target");
            return target;
        });
        LobbyScene* lobby = openLobby();
        ASSERT_NE(lobby, nullptr);
        pressButton(lobby->getChildByTag(tag));
        step(60);
        EXPECT_EQ(built, 1);
        EXPECT_EQ(director()->getRunningScene()->getName(), "target");
    }
}

// On a slow link the room joins seconds after the lobby shows: a footer tap
// meanwhile waits on its button with the waiting mark (the latest tap wins)
// and opens its screen, once, when the room is ready.
TEST_F(LobbySceneTest, TheFooterIsGreyAndDeafUntilTheRoomIsReady)
{
    int built = 0;
    SceneTable::setBuilder(SceneTable::Screen::Gacha, [&built] {
        ++built;
        MyScene* target = MyScene::create();
        target->setName("gacha");
        return target;
    });
    LobbyScene* lobby = openLobby(false);
    // Stays at the room step, which is the state a slow link leaves the player in.
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(lobby->getSection(), 8);
    Footer* footer = lobby->getFooter();
    ASSERT_NE(footer, nullptr);
    const auto grey = [footer](std::int8_t tag) {
        const engine::Color3B colour = footer->getButtonNode(tag)->getColor();
        return colour.r == NamedColor::GRAY.r && colour.g == NamedColor::GRAY.g && colour.b == NamedColor::GRAY.b;
    };
    for (std::int8_t tag : { Footer::Shop, Footer::Gacha }) {
        EXPECT_TRUE(grey(tag)) << int(tag);
        // Without a touch node the button has nothing that could take a tap, so the press below
        // has no effect.
        EXPECT_EQ(footer->getButtonTouchNode(tag), nullptr) << int(tag);
        pressButton(footer->getButtonNode(tag));
        step(30);
    }
    // Both presses are dropped, not stored: nothing opens now, nor in the 60 frames after the room
    // is ready.
    EXPECT_EQ(built, 0);
    EXPECT_EQ(director()->getRunningScene(), m_lobbyScene.get());

    // Ready: drawn as usual, and a tap before it is not carried out later.
    readyRoom(lobby);
    step(60);
    EXPECT_EQ(built, 0);
    // Fetched again, as the ready step may have put another footer in place.
    footer = lobby->getFooter();
    EXPECT_FALSE(grey(Footer::Gacha));
    ASSERT_NE(footer->getButtonTouchNode(Footer::Gacha), nullptr);
    pressButton(footer->getButtonNode(Footer::Gacha));
    step(60);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(director()->getRunningScene()->getName(), "gacha");
}

TEST_F(LobbySceneTest, AnOpenSpecialEventPutsItsSignOnTheFieldAndItsTapOpensTheEvent)
{
    // The reference case: without the hook for an open event the field carries no sign.
    LobbyScene* plain = openLobby();
    ASSERT_NE(plain, nullptr);
    // On the room's field, which the camera scrolls.
    auto signOf = [](LobbyScene* lobby) {
        for (Node* child : lobby->getBg()->getChildren())
            if (auto* sign = dynamic_cast<LobbyNaviEventAnim*>(child))
                return sign;
        return static_cast<LobbyNaviEventAnim*>(nullptr);
    };
    EXPECT_EQ(signOf(plain), nullptr);

    // The fourth hook answers whether the special event is open. It is asked when a lobby is
    // built, so a new one is opened below.
    LobbyHooks::install({ nullptr, nullptr, nullptr, [] { return true; } });
    int events = 0;
    SceneTable::setBuilder(SceneTable::Screen::SpecialEventTop, [&events] {
        ++events;
        return MyScene::create();
    });
    LobbyScene* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    LobbyNaviEventAnim* sign = signOf(lobby);
    ASSERT_NE(sign, nullptr);
    const engine::Size visible = director()->getVisibleSize();
    // Converted to screen coordinates, because the sign's own position is relative to a field that
    // scrolls.
    EXPECT_FLOAT_EQ(lobby->getBg()->convertToWorldSpace(sign->getPosition()).y, visible.height - 158);
    // Under every figure of the field, so that no member's plate lies under it.
    ASSERT_NE(lobby->getMyAvatar(), nullptr);
    // The own figure is put on the very spot of the sign, where a wrong order would hide the
    // figure's plate.
    lobby->getMyAvatar()->setPosition(sign->getPosition());
    step();
    for (Node* child : lobby->getBg()->getChildren()) {
        if (dynamic_cast<RoomAvatar*>(child)) {
            EXPECT_LT(sign->getLocalZOrder(), child->getLocalZOrder());
        }
    }
    // Its tap opens the event where no figure stands over it.
    lobby->getMyAvatar()->setPosition(sign->getPosition() + engine::Vec2(0, -200));
    step();
    pressButton(sign);
    step(60);
    EXPECT_EQ(events, 1);
}

TEST_F(LobbySceneTest, TheThumbnailOpensTheStatusScreenAndItsReturnRefreshesThePanel)
{
    // The lesson is unseen, so the panel starts with its caution.
    writeTutorial(kBeginEnd, 0);
    SceneTable::setBuilder(SceneTable::Screen::MyStatus, [] { return MyScene::create(); });
    int returns = 0;
    LobbyMyStatus* panel = LobbyMyStatus::create([&returns] { ++returns; });
    ASSERT_NE(panel, nullptr);
    runningLayer()->addChild(panel);
    ASSERT_TRUE(panel->hasCaution());
    pressButton(panel->getMount());
    step(3);
    ASSERT_EQ(director()->getSceneStackDepth(), 2u);
    writeTutorial(kBeginEnd, kUsualLoginTimeLesson);
    writeAvatar({ { "give_point", 0 } });
    step(3);
    // The writes happen while the panel is covered. The callback belongs to the return, so it must
    // not have been called yet.
    EXPECT_EQ(returns, 0);
    director()->popScene();
    step(3);
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(panel->hasCaution());
    // 12000 bought and 0 given stones; before the write it was 12,345.
    EXPECT_EQ(panel->getStoneLabel()->getString(), "12,000");
}

TEST_F(LobbySceneTest, TheStatusPointButtonGoesWhenNoPointsAreLeft)
{
    writeAvatar({ { "status_pt", 4 } });
    std::function<void()> closed;
    // The second hook opens the screen for the status points and receives the function to call
    // when that is closed, kept here in place of a real screen.
    LobbyHooks::install({ nullptr, [&closed](Node*, std::function<void()> done) { closed = std::move(done); }, nullptr,
        nullptr });
    LobbyScene* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    Node* cost = lobby->getChildByTag(LobbyScene::CostTag);
    ASSERT_NE(cost, nullptr);
    EXPECT_NE(cost->getChildByTag(LobbyScene::CostCautionTag), nullptr);
    lobby->callbackSelect(cost);
    ASSERT_TRUE(closed);
    // The points are spent before the close is reported, since the lobby reads the record again at
    // that moment to decide whether the button stays.
    writeAvatar({ { "status_pt", 0 } });
    closed();
    EXPECT_EQ(lobby->getChildByTag(LobbyScene::CostTag), nullptr);
}

TEST_F(LobbySceneTest, ANameChangedOnAPushedScreenShowsWhenTheLobbyIsBack)
{
    LobbyScene* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    RoomAvatar* own = lobby->getMyAvatar();
    ASSERT_NE(own, nullptr);
    // Reads the text of the label on the figure's plate. A missing plate gives a readable text
    // instead of a crash.
    auto nameShown = [own] {
        Node* plate = own->getChildByTag(RoomCommon::kPlateTag);
        auto* label = plate ? dynamic_cast<engine::Label*>(plate->getChildByTag(AvatarStatus::kNameTag)) : nullptr;
        return label ? label->getString() : std::string("<no plate>");
    };
    EXPECT_EQ(nameShown(), "Rin");
    director()->pushScene(MyScene::create());
    step(2);
    writeAvatar({ { "name", "Rinne" } });
    director()->popScene();
    step(3);
    EXPECT_EQ(nameShown(), "Rinne");
    EXPECT_EQ(own->getAvatarName(), "Rinne");
    // The figure is the same object: the new name is written into it, and the room is not built
    // again.
    EXPECT_EQ(lobby->getMyAvatar(), own) << "the room stays";
}

// The node of that tag anywhere under the root, depth first.
Node* findTagged(Node* root, int tag)
{
    // The root itself is not tested. A child is compared before its own children, and the first
    // match wins.
    for (Node* child : root->getChildren()) {
        if (child->getTag() == tag)
            return child;
        if (Node* found = findTagged(child, tag))
            return found;
    }
    return nullptr;
}

TEST_F(LobbySceneTest, TheMotionPickerDropsThePendingWalkPlaysTheChoiceAndAFieldTouchClosesIt)
{
    LobbyScene* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    step(40); // the own figure's entry
    Node* motionButton = lobby->getChildByTag(LobbyScene::MenuTag)->getChildByTag(LobbyScene::MotionTag);
    ASSERT_NE(motionButton, nullptr);
    // Above the chat panel, which takes the touches that begin on it.
    const engine::Vec2 field(200, 440);
    // The position is kept to prove below that the figure did not move.
    const engine::Vec2 start = lobby->getMyAvatar()->getPosition();
    tap(field, 90);
    // The frame time is given because the touch has to fall between two limits: the scene's
    // debounce is over, but the field has not yet turned the tap into a walk.
    step(2, 1.0f / 60); // past the scene's tap debounce, within the field's delay
    pressButton(motionButton);
    step(30);
    EXPECT_EQ(lobby->getMyAvatar()->getPosition(), start) << "the walk of the same moment is dropped";
    Node* picker = lobby->getChildByTag(LobbyScene::MotionPickerTag);
    ASSERT_NE(picker, nullptr);

    pressButton(findTagged(picker, RoomMotion::Jump));
    step(3);
    EXPECT_EQ(lobby->getMyAvatar()->getNowPlayMotion(), RoomAvatar::Jump);
    // After the choice the field takes touches again.
    EXPECT_FALSE(lobby->getTouchCancelFlg());

    pressButton(motionButton);
    // The button opens the picker a second time, so the first one is gone after the choice.
    step(30);
    ASSERT_NE(lobby->getChildByTag(LobbyScene::MotionPickerTag), nullptr);
    step(2);
    tap(field, 91);
    step();
    EXPECT_EQ(lobby->getChildByTag(LobbyScene::MotionPickerTag), nullptr);
}

TEST_F(LobbySceneTest, TheRingFillsThreeQuartersOfTheCircleAtMost)
{
    struct Case {
        std::int32_t exp, now, next;
        float percentage;
    };
    // The share of the span, scaled to 75: 150 between 100 and 200 is 50 of 100, so 37.5. A next
    // value of 0 marks the highest rank and gives the full 75.
    const Case cases[] = {
        { 150, 100, 200, 37.5f },
        { 100, 100, 200, 0 },
        { 200, 100, 200, 75 },
        { 5000, 4000, 0, 75 }, // the highest rank
        // Broken records: no span, experience outside the span, values
        // that read negative as signed.
        { 100, 100, 100, 0 },
        { 100, 200, 100, 0 },
        { 50, 100, 200, 0 },
        { 900, 100, 200, 75 },
        { -1, 100, 200, 75 },
        { 150, -1, 200, 0 },
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LobbyMyStatus::ringPercentage(c.exp, c.now, c.next), c.percentage) << c.exp;
}

TEST_F(LobbySceneTest, ThePanelShowsCommasAndTheOtherColourAtTheHighestRank)
{
    LobbyMyStatus* panel = LobbyMyStatus::create(nullptr);
    ASSERT_NE(panel, nullptr);
    // 12000 bought plus 345 given stones.
    EXPECT_EQ(panel->getStoneLabel()->getString(), "12,345");
    EXPECT_EQ(panel->getFriendPointLabel()->getString(), "1,000");
    EXPECT_EQ(panel->getMoneyLabel()->getString(), "999");
    EXPECT_EQ(panel->getRankLabel()->getString(), "Rank 12");
    EXPECT_FLOAT_EQ(panel->getRing()->getPercentage(), 37.5f);
    EXPECT_NE(panel->getRankLabel()->getTextColor(), Layout::getOtherColor().text);

    // The 0 in front makes this the highest rank. The first panel stays as built for comparison; a
    // second one is created from the new record.
    writeAvatar({ { "next_exp", "0:4000" } });
    LobbyMyStatus* top = LobbyMyStatus::create(nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_FLOAT_EQ(top->getRing()->getPercentage(), 75);
    EXPECT_EQ(top->getRankLabel()->getTextColor(), Layout::getOtherColor().text);
}

TEST_F(LobbySceneTest, TheCautionStaysForTheLessonAlone)
{
    struct Case {
        std::int64_t each;
        int emphais;
        bool due;
    };
    const Case cases[] = {
        { 0, 0, true }, // the lesson unseen
        { kUsualLoginTimeLesson, 0, false },
        // A new avatar slot marked: no caution, the slot list that would
        // read the notice is out of play.
        { kUsualLoginTimeLesson, 1 << kNewAvatarBit, false },
        { kUsualLoginTimeLesson, 1 << (kNewAvatarBit + 1), false }, // another mark
    };
    for (const Case& c : cases) {
        // Both values are needed in the message, since several cases share the same lesson flag.
        SCOPED_TRACE(testing::Message() << c.each << " " << c.emphais);
        writeTutorial(kBeginEnd, c.each);
        writeAvatar({ { "emphais_flg", c.emphais } });
        LobbyMyStatus* panel = LobbyMyStatus::create(nullptr);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->hasCaution(), c.due);
    }
}

TEST_F(LobbySceneTest, TheCautionGoesOnTheTutorialNoticeOnceNoLongerDue)
{
    writeTutorial(kBeginEnd, 0);
    LobbyMyStatus* panel = LobbyMyStatus::create(nullptr);
    runningLayer()->addChild(panel);
    ASSERT_TRUE(panel->hasCaution());
    // Nothing has been stored yet, so the notice alone must not remove the caution: the panel
    // reads the flags again and finds the lesson still due.
    director()->getEventDispatcher()->dispatchCustomEvent(SharedEvents::kTutorialEachUpdateEvent.name());
    EXPECT_TRUE(panel->hasCaution());
    writeTutorial(kBeginEnd, kUsualLoginTimeLesson);
    director()->getEventDispatcher()->dispatchCustomEvent(SharedEvents::kTutorialEachUpdateEvent.name());
    EXPECT_FALSE(panel->hasCaution());
}

TEST_F(LobbySceneTest, APurchaseShowsInTheStoneCounterWhenTheLobbyIsBack)
{
    SceneTable::setBuilder(SceneTable::Screen::PointBuyList, [] { return MyScene::create(); });
    LobbyScene* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    auto* panel = dynamic_cast<LobbyMyStatus*>(lobby->getChildByTag(LobbyScene::StatusTag));
    ASSERT_NE(panel, nullptr);
    pressButton(panel->getPlusButton());
    step(3);
    ASSERT_EQ(director()->getSceneStackDepth(), 2u);
    writeAvatar({ { "purchase_point", 20000 } });
    step(3);
    // 20000 plus 345. The counter is already right under the pushed screen, and the return must
    // not add to it or set it back.
    EXPECT_EQ(panel->getStoneLabel()->getString(), "20,345");
    director()->popScene();
    step(3);
    EXPECT_EQ(panel->getStoneLabel()->getString(), "20,345");
}

// A result applied while the lobby is under another screen (a lesson's
// battle, a shop) shows on the panel: rank, ring and all three counters,
// and the highest rank takes its colour.
TEST_F(LobbySceneTest, ThePanelFollowsEveryWriteOfTheOwnRecordUnderAPushedScreen)
{
    LobbyMyStatus* panel = LobbyMyStatus::create(nullptr);
    ASSERT_NE(panel, nullptr);
    runningLayer()->addChild(panel);
    director()->pushScene(MyScene::create());
    step(3);
    writeAvatar({ { "rank", 13 }, { "exp", 250 }, { "next_exp", "400:200" }, { "purchase_point", 0 },
        { "give_point", 60 }, { "friend_pt", 50 }, { "money", 1500 } });
    // No frame lies between the write and these reads, so the panel is updated within the write
    // itself, even while it is covered.
    EXPECT_EQ(panel->getRankLabel()->getString(), "Rank 13");
    // 250 lies 50 into the span of 200 to 400, a quarter, and a quarter of 75 is 18.75.
    EXPECT_FLOAT_EQ(panel->getRing()->getPercentage(), 18.75f);
    EXPECT_EQ(panel->getStoneLabel()->getString(), "60");
    EXPECT_EQ(panel->getFriendPointLabel()->getString(), "50");
    EXPECT_EQ(panel->getMoneyLabel()->getString(), "1,500");
    EXPECT_NE(panel->getRankLabel()->getTextColor(), Layout::getOtherColor().text);
    // This record starts from the defaults again, so the rank is back at 12. The colour follows
    // the 0 in "next_exp" and not the rank's number.
    writeAvatar({ { "next_exp", "0:4000" } });
    EXPECT_EQ(panel->getRankLabel()->getTextColor(), Layout::getOtherColor().text);
    EXPECT_FLOAT_EQ(panel->getRing()->getPercentage(), 75);
    director()->popScene();
    step(3);
}

TEST_F(LobbySceneTest, TheAvatarMenuOffersOnlyWhatBothPlayersCanDo)
{
    struct Case {
        const char* what;
        bool ownInGuild, ownMaster, inGuild, ownGuildUnlocked;
        bool guild; // the guild entry can be used
        const char* guildText;
    };
    // Joining needs the touched avatar in a guild and the own one in none; inviting needs the
    // reverse and the own avatar as master. The text follows only whether the own avatar is in a
    // guild, so it is shown even where the row cannot be used.
    const Case cases[] = {
        { "asks to join the touched one's guild", false, false, true, true, true, "ギルド加入申請" },
        { "invites one in no guild as master", true, true, false, true, true, "ギルド勧誘" },
        { "a member who is not the master", true, false, false, true, false, "ギルド勧誘" },
        { "neither in a guild", false, false, false, true, false, "ギルド加入申請" },
        { "own guild feature locked", false, false, true, false, false, "ギルド加入申請" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LobbyAvatarPopup::Facts facts;
        facts.guildUnlocked = true;
        facts.inGuild = c.inGuild;
        facts.ownGuildUnlocked = c.ownGuildUnlocked;
        facts.ownInGuild = c.ownInGuild;
        facts.ownGuildMaster = c.ownMaster;
        LobbyAvatarPopup* menu = LobbyAvatarPopup::create(facts, nullptr);
        ASSERT_NE(menu, nullptr);
        // The first three rows do not depend on the guild facts and stay usable in every case.
        EXPECT_EQ(menu->isRowEnabled(0) && menu->isRowEnabled(1) && menu->isRowEnabled(2), true);
        EXPECT_EQ(menu->isRowEnabled(3), c.guild);
        EXPECT_NE(labelOf(menu->getRows()[3], c.guildText), nullptr);
        // The partner feature is still locked for the touched avatar.
        EXPECT_FALSE(menu->isRowEnabled(4));
    }
    LobbyAvatarPopup::Facts both;
    // Both sides have to have the feature unlocked. A partner that already exists rules it out
    // again.
    both.partnerUnlocked = both.ownPartnerUnlocked = true;
    EXPECT_TRUE(LobbyAvatarPopup::canPartner(both));
    both.hasPartner = true;
    EXPECT_FALSE(LobbyAvatarPopup::canPartner(both));
}

TEST_F(LobbySceneTest, TheAvatarMenuReportsTheChoiceOrMinusOneAndGoes)
{
    std::vector<int> codes;
    LobbyAvatarPopup::Facts facts;
    for (int expected : { -1, 1 }) {
        // The menu removes itself from its parent when it is done. The reference keeps it alive,
        // so its parent can still be read afterwards.
        engine::RefPtr<LobbyAvatarPopup> menu(
            LobbyAvatarPopup::create(facts, [&codes](std::int8_t code) { codes.push_back(code); }));
        ASSERT_NE(menu, nullptr);
        runningLayer()->addChild(menu.get(), LobbyAvatarPopup::kLocalZ);
        // Gives the popup time to open before its buttons are pressed.
        step(20);
        if (expected == -1) {
            auto* frame = dynamic_cast<PopupBase*>(menu->getPopupNode());
            ASSERT_NE(frame, nullptr);
            pressButton(frame->getCloseButton());
        } else {
            // Row 1 reports code 1, its own index; closing without a choice reports -1.
            pressButton(menu->getRows()[1]);
        }
        step(2);
        EXPECT_EQ(menu->getParent(), nullptr);
    }
    EXPECT_EQ(codes, (std::vector<int> { -1, 1 }));
}

TEST_F(LobbySceneTest, TheNicePutsItsDigitsInTheirPlacesAndGoesAtItsEnd)
{
    struct Case {
        std::uint16_t amount;
        const char* section;
        std::vector<std::string> digits; // ones, tens, hundreds
    };
    // The section follows the number of digits, up to three. 120 is taken apart from the ones
    // upwards, giving 0, 2, 1, and 4321 is held at 999.
    const Case cases[] = {
        { 7, "nice_1", { "7" } },
        { 120, "nice_3", { "0", "2", "1" } },
        { 4321, "nice_3", { "9", "9", "9" } }, // three places at most
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Held by reference, as the animation leaves its parent at its end and is still asked
        // about that below.
        engine::RefPtr<LobbyNiceAnim> nice(LobbyNiceAnim::create(c.amount));
        ASSERT_NE(nice, nullptr);
        EXPECT_EQ(nice->getAnim()->getCurrentSection(), c.section);
        for (std::size_t k = 0; k < c.digits.size(); ++k)
            EXPECT_EQ(nice->getAnim()->getPartImage(LobbyNiceAnim::placeholder(static_cast<int>(k) + 1)),
                "Num/DamageNumBlue/DamageNumBlue" + c.digits[k] + ".png");
        runningLayer()->addChild(nice.get());
        step(90);
        EXPECT_EQ(nice->getParent(), nullptr);
    }
}

TEST_F(LobbySceneTest, TheEventSignLoops)
{
    LobbyNaviEventAnim* sign = LobbyNaviEventAnim::create();
    ASSERT_NE(sign, nullptr);
    runningLayer()->addChild(sign);
    // Longer than the 90 frames after which the nice animation has gone. The sign must still be
    // playing the same section and still have its parent.
    step(150);
    EXPECT_EQ(sign->getAnim()->getCurrentSection(), LobbyNaviEventAnim::kSection);
    EXPECT_TRUE(sign->getAnim()->isPlaying());
    EXPECT_NE(sign->getParent(), nullptr);
}

} // namespace
