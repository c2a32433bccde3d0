// The battle scene over a preloaded battle of one player against two waves:
// the hand-over from the preload, the per-frame step, the end of the battle
// (the clear's tap to the result, the retirement), the own avatar's fall
// with its revival or retirement, the raid panel, and the staging handlers
// (combos, summons, the skill camera, the chat's stretch).

#include "battle/flow/BattleHelpRequestScene.h"
#include "battle/flow/BattleResultDownloadScene.h"
#include "battle/flow/BattlePauseScene.h"
#include "battle/flow/BattlePlayerLeaveScene.h"
#include "battle/flow/BattlePreload.h"
#include "battle/flow/BattleRetireScene.h"
#include "battle/flow/BattleRevivalScene.h"
#include "battle/flow/BattleScene.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleConnect.h"
#include "battle/engine/BattleConnectBase.h"
#include "battle/engine/BattleController.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleShare.h"
#include "battle/engine/BattleSubjectStatus.h"
#include "battle/engine/BattleUsefulItem.h"
#include "battle/requests/BattleUtil.h"
#include "battle/view/BattleOBjectRaid.h"
#include "battle/view/BattleStagingEffectAllSkill.h"
#include "battle/view/BattleStagingEnergyBall.h"
#include "battle/view/BattleStagingGuardianSummon.h"
#include "battle/view/BattleStagingPlayerWait.h"

#include "ui/KitTest.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "data/Define.h"
#include "data/DefineBattle.h"
#include "data/UserData.h"
#include "ui/ModalLayer.h"
#include "ui/MySceneManager.h"
#include "ui/TouchNode.h"

#include "engine/Camera.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace ev = BattleEventName;
using Section = BattleController::Section;

// The player's id and the avatar's id are separate numbers: own_id in the battle map takes this
// one, while the map's key, the room's host and the entrants take the avatar's.
constexpr std::uint32_t kOwnId = 1001;
constexpr std::uint32_t kOwnAvatar = 2001;
// SetUp defines DEF_QUEST_FLG_RAID with this value, so start(kRaidFlg) makes a raid battle and the
// default flag of 1 an ordinary one.
constexpr int kRaidFlg = 3;

constexpr std::uint32_t kPartner = 2002;
// The item in the battle map and the defines in SetUp both use these two numbers. If they
// differed, the item would no longer match the defined revival item and the fall tests would lose
// their offer.
constexpr int kConsumed = 3;
constexpr int kRevive = 7;

// One player with a computer partner against two waves of one enemy each.
VariantMap battleMap(int questFlg, int reviveItems, bool guardians)
{
    const VariantMap enemy { { "enemy_id", "501" }, { "anim_type", "1" }, { "attr_id", "1" }, { "size_id", "1" },
        { "hp_max", "120" }, { "hp", "120" }, { "atk", "30" }, { "def", "10" }, { "cool_time", "100000" },
        { "ai_type", "6" }, { "drop", "1" } };
    VariantMap waves;
    // The keys "1" and "2" have to cover the wave_num of 2 given below. Both waves hold a copy of
    // the same enemy.
    for (int wave = 1; wave <= 2; ++wave)
        waves[std::to_string(wave)] = VariantMap { { "rare", "0" }, { "view_wave", std::to_string(wave) },
            { "data", VariantMap { { "0", enemy } } } };
    VariantMap own { { "avatar_id", static_cast<int>(kOwnAvatar) }, { "own_id", static_cast<int>(kOwnId) },
        { "sort_id", 1 }, { "name", "わたし" },
        { "status", VariantMap { { "hp_max", 100 }, { "sp_max", 100 }, { "line", 1 }, { "guard", 0 } } } };
    // npc_flg marks the partner as played by the computer. It is in the map for single play too,
    // where the room has the own avatar as its one entrant.
    const VariantMap partner { { "avatar_id", static_cast<int>(kPartner) }, { "own_id", 1002 }, { "sort_id", 2 },
        { "name", "あいぼう" },
        { "status", VariantMap { { "hp_max", 100 }, { "sp_max", 100 }, { "line", 1 }, { "guard", 1 }, { "npc_flg", 1 } } } };
    // Without this entry the player has no guardian to summon, so a test of the summon stagings
    // has to ask for it.
    if (guardians)
        own["guardian"] = VariantMap { { "guardian_id", 301 }, { "attr_id", 1 }, { "tribe_id", 1 } };
    // Stays empty for a count of zero, which leaves the player nothing to revive with, so the fall
    // leads to the retirement instead.
    VariantMap items;
    if (reviveItems > 0)
        items["0"] = VariantMap { { "item_id", 11 }, { "name", "フェニックス" }, { "kind", kConsumed },
            { "detail_kind", kRevive }, { "num", reviveItems }, { "img_id", 40 } };
    // quest_flg decides between an ordinary and a raid battle. The empty update_date gives a raid
    // its full time, as raidTimeLeft answers the whole limit for it.
    return VariantMap { { "quest_data",
                            VariantMap { { "quest_id", "101" }, { "quest_kind", "1" }, { "quest_flg", questFlg },
                                { "bg_id", "1" }, { "wave_num", "2" } } },
        { "user_battle_data", VariantMap { { std::to_string(kOwnAvatar), own }, { std::to_string(kPartner), partner } } },
        { "enemy_data", waves }, { "useful_item_data", items }, { "raid_data", VariantMap { { "update_date", "" } } } };
}

// A connection that keeps what it is asked to send to itself.
class SilentConnect final : public BattleConnectBase {
public:
    // Hands out an autoreleased object, so whoever keeps the connection must hold a reference.
    static SilentConnect* create(BattleRoom* room)
    {
        auto* connect = new SilentConnect();
        return engine::autoreleaseIfInitialised(connect, connect->init(room));
    }
};

// SetUp leaves the battle unstarted, because each test picks its own variant through start(). From
// there reach() and toBattle() move the controller on, hear() and heard() count what the battle
// reports, and finish() lets a battle go so that start() can be called again.
class BattleSceneTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        UserData::getInstance()->setOwnId(kOwnId);
        UserData::getInstance()->setAvatarId(kOwnAvatar);
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_FLG_RAID", kRaidFlg },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", 5 }, { "DEF_QUEST_SPECIAL_EVENT_RAID_CHALLENG_TIME_LIMIT", 1800 },
            { "DEF_WEAPON_KIND_SWORD", 1 }, { "DEF_NAME_REAL_MONEY", "ジェム" },
            { "DEF_ITEM_KIND_CONSUMED_ITEM", kConsumed }, { "DEF_CONSUMED_ITEM_KIND_REVIVE", kRevive } });
        BattleRetireScene::install();
        // The popup count belongs to the whole process, so its value before the test is kept as
        // the zero point for opened() and for the check at the end of TearDown.
        m_count = BattlePopup::getAddLayerNum();
    }
    void TearDown() override
    {
        // Back to the start-up's wiring, which later tests of the process meet.
        BattleResultDownloadScene::install();
        BattleScene::setViewHooks({});
        BattleRetireScene::install();
        m_heard.clear();
        // The fixture's reference goes before the scene is emptied, so that the battle and its
        // popups can really be destroyed there and the popup count can fall back.
        m_battle = nullptr;
        scene->removeAllChildren();
        // A frame passes after the battle has left the tree and before the singletons it used are
        // deleted.
        step();
        KitTest::TearDown();
        BattleConnect::delInstance();
        BattleShare::delInstance();
        BattleUtil::delInstance();
        BattleSetting::delInstance();
        BattleRootEmitter::delInstance();
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
        DefineUtil::delInstance();
        DefineBattleUtil::delInstance();
        // Entering the battle scene switches this flag off, and it outlives the test, so it is put
        // back for the tests that follow.
        MySceneManager::getInstance()->setClearImageCacheFlg(true);
        // A popup that is still alive after the scene was emptied shows up here, even if the test
        // itself did not look for it.
        EXPECT_EQ(BattlePopup::getAddLayerNum(), m_count);
    }

    // The battle of one player, preloaded, its scene on the running scene.
    void start(int questFlg = 1, bool singlePlay = true, int reviveItems = 0, bool guardians = false)
    {
        // The section controller lets the battle constants go with it.
        DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_ENEMY_ANIM_TYPE_ENEMY", 1 },
            { "DEF_BATTLE_REVIVE_CONSUME_ITEM", 1 }, { "DEF_BATTLE_REVIVE_CONSUME_REAL_MONEY", 5 } });
        BattleConnect::getInstance()->setConnectFactory([](BattleRoom* room) { return SilentConnect::create(room); });
        ASSERT_TRUE(BattleUtil::getInstance()->setBattleMap(battleMap(questFlg, reviveItems, guardians)));
        m_room = BattleRoom::create(VariantMap { { "room_name", "room9" }, { "host_id", static_cast<int>(kOwnAvatar) },
            { "quest_kind", "1" }, { "quest_flg", questFlg } });
        // The entrants decide whether others are in the room: one id makes a single play, a second
        // one makes a battle that waits for players and can lose its connection.
        m_room->setEntrant(singlePlay ? std::vector<std::uint32_t> { kOwnAvatar }
                                      : std::vector<std::uint32_t> { kOwnAvatar, 2002 });
        engine::RefPtr<BattlePreload> preload = BattlePreload::create();
        scene->addChild(preload.get());
        bool finished = false;
        preload->setFinishCallback([&] { finished = true; });
        preload->start(m_room.get());
        // Frames are stepped until the callback sets the flag, with a short sleep so that loading
        // off the main thread gets real time. The bound makes a preload that never ends fail at
        // the check below.
        for (int frame = 0; frame < 3000 && !finished; ++frame) {
            step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(finished);
        m_preload = preload.get();
        engine::TextureCache* cache = engine::TextureCache::getInstance();
        m_missingBeforeBuild.clear();
        // This has to be looked up between the end of the preload and the creation of the scene.
        // Later the build could have loaded a missing picture itself and hidden the gap.
        for (const std::string& file : BattleScene::getImageFiles())
            if (!cache->getTextureForKey(file))
                m_missingBeforeBuild.push_back(file);
        // The counter keeps running, so the build's share is the difference between its values
        // after and before the creation.
        const std::size_t decodes = engine::TextureCache::getDecodeCount();
        m_battle = BattleScene::create(false, m_room.get(), preload.get(), nullptr);
        m_buildDecodes = engine::TextureCache::getDecodeCount() - decodes;
        ASSERT_TRUE(m_battle);
        preload->removeFromParent();
        // These listeners must be in place before the scene is added, since entering the running
        // scene is what sends SceneConnect.
        for (const char* event : { ev::SceneConnect, ev::ActivePause, ev::Retire })
            hear(4, 0, event);
        // One listener for both filters: 32 | 4 is 36, which is why its entries start with "36:".
        hear(32 | 4, 0, ev::SubjectDownEndAll);
        scene->addChild(m_battle.get());
    }
    // Notes an event as "filter:event", followed by the number of payload entries if there are
    // any: a payload of two adds " 2". The callback keeps the event's pointer, so pass a name that
    // outlives the listener.
    void hear(std::uint16_t filter, std::uint32_t id, const char* event)
    {
        engine::RefPtr<MyListener> listener = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(filter, id));
        listener->setCallBack(event, MyListener::Callback([this, filter, event](MyEmitter*, const VariantMap& payload) {
            m_heard.push_back(std::to_string(filter) + ":" + event + (payload.empty() ? "" : " " + std::to_string(payload.size())));
            // Payloads are added in the same order as the entries of m_heard, but finish() empties
            // only the latter, so after it the two lists no longer line up by index.
            m_payloads.push_back(payload);
        }));
        m_listeners.push_back(listener);
    }
    // Counts the entries that begin with the given text, so a payload count at the end does not
    // matter. Give the full event name: "36:SubjectDownEnd" would also count
    // "36:SubjectDownEndAll".
    int heard(const std::string& what) const
    {
        int count = 0;
        for (const std::string& entry : m_heard)
            count += entry.rfind(what, 0) == 0 ? 1 : 0;
        return count;
    }
    // The order of arguments differs from emitListener, which takes the payload second. An id of 0
    // is used for events that are not addressed to a single subject.
    static void emit(const char* event, std::uint16_t filter, std::uint32_t id = 0, const VariantMap& payload = {})
    {
        BattleRootEmitter::getInstance()->emitListener(event, payload, filter, id);
    }
    BattleController* controller() const { return m_battle->getController(); }
    // Frames until the controller stands in the section (10 s at most).
    bool reach(Section section)
    {
        // The section is looked at between frames only, so one that is entered and left within a
        // single step is missed. A battle that already stands in the section passes without a
        // step.
        for (int i = 0; i < 600 && controller()->getNowSection() != section; ++i)
            step();
        return controller()->getNowSection() == section;
    }
    // Through the connection, the bonus banners and the appearance into the
    // battle section, as the views would report them.
    void toBattle()
    {
        // The battle must not be past the connection yet, or this wait fails. A failed ASSERT
        // leaves only this method, so a caller that depends on the result wraps the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(reach(Section::Connect));
        // The silent connection reports nothing, so the test emits its answers on filter 4 in the
        // order the sections wait for them: connected, quest started, wave started.
        emit(ev::ConnectConnect, 4);
        // Every avatar has appeared (as its layer reports it), then the bonus stagings end.
        for (const auto& [id, avatar] : m_battle->getBattleChara()->getAvatarManager()->getAll())
            avatar->emitListenerMyself(ev::SubjectAppearEnd);
        emit(ev::AvatarEffectBonusEndAll, 32);
        ASSERT_TRUE(reach(Section::QuestStartWait));
        emit(ev::ConnectStartQuest, 4);
        // The missing direction ends the wave's title at once. Enemy rigs that
        // cannot play report their appearance themselves; without rigs the
        // test reports it, as the layers would.
        for (int i = 0; i < 600 && controller()->getNowSection() != Section::BattleStart
             && controller()->getNowSection() != Section::WaveStartWait;
             ++i)
            step();
        // If the loop ended in WaveStartWait, the appearance has already been reported and must
        // not be reported again.
        if (controller()->getNowSection() == Section::BattleStart)
            emit(ev::SubjectAppearEndAll, 64);
        ASSERT_TRUE(reach(Section::WaveStartWait));
        // "_1" carries the wave that starts, as text. It is read from the battle, so that it names
        // the wave whose enemies are standing.
        emit(ev::ConnectStartWave, 4, 0, VariantMap { { "_1", std::to_string(m_battle->getBattleChara()->getEnemyWaveId()) } });
        ASSERT_TRUE(reach(Section::Battle));
    }
    // Lets this battle go, for the next case of a table.
    void finish()
    {
        // Popups are closed and the scene is released before the singletons go. DefineUtil stays,
        // because SetUp fills it once and start() renews only the battle constants.
        m_battle->closeAllPopup();
        m_battle->removeFromParent();
        m_battle = nullptr;
        step();
        BattleShare::delInstance();
        BattleConnect::delInstance();
        BattleRootEmitter::delInstance();
        BattleUtil::delInstance();
        // The next battle counts its events from zero again.
        m_heard.clear();
    }
    // The own avatar at 0 HP reports its fall.
    void fall()
    {
        // The HP must be at 0 before the report goes out, because the handling of the fall goes by
        // who is still alive.
        own()->getStatus()->changeHp(0);
        emit(ev::SubjectDown, 32, kOwnAvatar);
    }
    BattleAvatar* partner() const { return m_battle->getBattleChara()->getCheckAliveAvatar(kPartner); }
    // Counts the popups that exist now beyond those before the test. It falls again when one is
    // destroyed, so it is not a total of all openings.
    int opened() const { return BattlePopup::getAddLayerNum() - m_count; }
    // Each tap gets a new touch id, 1, 2 and so on. Tests that tap a button directly use 40 or 50
    // to stay clear of them.
    void tapScreen() { tap(engine::Vec2(160, 300), ++m_touch); }
    BattleAvatar* own() const { return m_battle->getBattleChara()->getMyAvatar(); }

    engine::RefPtr<BattleRoom> m_room;
    engine::RefPtr<BattleScene> m_battle;
    BattlePreload* m_preload { nullptr };
    // The scene's own pictures not in the cache as the preload ended, and the
    // image files its build decoded.
    std::vector<std::string> m_missingBeforeBuild;
    std::size_t m_buildDecodes { 0 };
    std::vector<std::string> m_heard;
    std::vector<VariantMap> m_payloads;

private:
    std::vector<engine::RefPtr<MyListener>> m_listeners;
    int m_count { 0 };
    int m_touch { 0 };
};

TEST_F(BattleSceneTest, TheFirstEntryHandsTheViewOverOnceAndTheStepWaitsOutAnActivePause)
{
    start();
    // No frame has been stepped since the scene was added, so the hand-over happens on entering
    // and not in the first update.
    EXPECT_EQ(heard("4:SceneConnect"), 1) << "the controller waits for the view from its creation";
    EXPECT_FALSE(MySceneManager::getInstance()->getClearImageCacheFlg());
    EXPECT_TRUE(m_battle->getModalLayer()->isVisible());
    EXPECT_EQ(m_battle->getPlayerWait(), nullptr) << "single play waits for nobody";
    // Leaving and entering again (a pushed screen) hands nothing over again.
    m_battle->updateTransitionEnd();
    EXPECT_EQ(heard("4:SceneConnect"), 1);

    ASSERT_TRUE(reach(Section::Connect));
    emit(ev::ActivePause, 4);
    ASSERT_TRUE(controller()->getActivePause());
    // This and the reports below are all that the controller needs to move on, so if it still
    // stands after the 60 frames, the pause alone is holding it.
    emit(ev::ConnectConnect, 4);
    // Every avatar has appeared (as its layer reports it), then the bonus stagings end.
    for (const auto& [id, avatar] : m_battle->getBattleChara()->getAvatarManager()->getAll())
        avatar->emitListenerMyself(ev::SubjectAppearEnd);
    emit(ev::AvatarEffectBonusEndAll, 32);
    step(60);
    EXPECT_NE(controller()->getNowSection(), Section::QuestStartWait) << "no battle frame while paused";
    emit(ev::ActivePauseEnd, 4);
    EXPECT_TRUE(reach(Section::QuestStartWait));
}

// The preload's last step waits for the scene's own pictures (its chat,
// menu, handle and line mounts) off the main thread: they are in once it
// ends, the scene's build decodes no image, and its chat shows the very
// texture loaded ahead.
TEST_F(BattleSceneTest, ThePreloadEndsWithTheScenesOwnPicturesInSoItsBuildDecodesNone)
{
    start();
    // The front of the list is read only if the check fails, and then the list is not empty.
    EXPECT_TRUE(m_missingBeforeBuild.empty()) << m_missingBeforeBuild.front();
    // Any image file decoded during the build counts, so this also catches pictures that
    // getImageFiles() does not list.
    EXPECT_EQ(m_buildDecodes, 0u);
    ASSERT_NE(m_battle->getChat(), nullptr);
    ASSERT_NE(m_battle->getChat()->getLogBg(), nullptr);
    EXPECT_EQ(m_battle->getChat()->getLogBg()->getTexture(),
        engine::TextureCache::getInstance()->getTextureForKey(ChatBase::kLogBgImage));
}

TEST_F(BattleSceneTest, ARevivalChosenInItsPopupRunsInTheNextFrameOfTheBattleSection)
{
    // One revival item, and the partner still up: both are needed for the fall to offer the
    // revival.
    start(1, true, 1);
    ASSERT_TRUE(reach(Section::Connect));
    fall();
    // The check comes two seconds after the fall, which is 120 frames. One more puts the popup on
    // the scene.
    step(121);
    auto* offer = dynamic_cast<BattleRevivalScene*>(m_battle->getChildByName(BattleRevivalScene::LAYER_NAME));
    ASSERT_NE(offer, nullptr);
    step(20);
    tap(centreOf(offer->getFrame()->getYesButton()), 40);
    // Choosing yes only queues the revival. The touch area and the cover go at once, while the
    // revival itself waits for a frame of the battle section.
    EXPECT_EQ(m_battle->getQueuedEventCount(), 1u);
    EXPECT_EQ(m_battle->getTouchNode(), nullptr);
    EXPECT_FALSE(m_battle->getModalLayer()->isVisible());
    step(60);
    EXPECT_EQ(m_battle->getQueuedEventCount(), 1u) << "not outside the battle section";
    // The battle still stands in the Connect section, where toBattle() begins. It returns as soon
    // as the battle section is reached, and the next frame takes the queued event.
    toBattle();
    step();
    EXPECT_EQ(m_battle->getQueuedEventCount(), 0u);
}

TEST_F(BattleSceneTest, AClearsFirstTapOpensTheResultHalfASecondLaterAndASecondTapNothing)
{
    start();
    int opens = 0;
    // Both values start as the opposite of what is expected, so 1 and false can only have come
    // from the opener's arguments.
    std::uint8_t kind = 0;
    bool raid = true;
    // The opener notes its arguments and hands back no scene. It refers to locals of this test, so
    // TearDown must install the usual opener again before another battle can end.
    BattleScene::setResultOpener([&](BattleScene* from, std::uint8_t questKind, BattleEvaluation* evaluation, bool isRaid) {
        ++opens;
        kind = questKind;
        raid = isRaid;
        EXPECT_EQ(from, m_battle.get());
        EXPECT_EQ(evaluation, controller()->getEvaluation());
        return static_cast<engine::Scene*>(nullptr);
    });
    // Puts a popup on the battle, so that the check after the clear has something that must have
    // been closed.
    BattlePauseScene::addNowScene(m_battle.get());
    emit(ev::SceneClear, 2);
    EXPECT_EQ(opened(), 0) << "the end closes the battle's popups";
    EXPECT_TRUE(m_battle->getModalLayer()->isVisible());
    ASSERT_NE(m_battle->getTouchNode(), nullptr);
    tapScreen();
    EXPECT_TRUE(m_battle->getResultFlg());
    EXPECT_EQ(m_battle->getChat()->getAllowLevel(), BattleChat::ChatAllowLevel::Disabled);
    // Half a second is 30 frames, so nothing may have opened after 25.
    step(25);
    EXPECT_EQ(opens, 0);
    tapScreen();
    // 35 frames after the first tap and 10 after the second. Had the second tap started the wait
    // anew, the result would not be open yet.
    step(10);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(kind, 1);
    EXPECT_FALSE(raid);
    // Long enough for a second opening to show, if the second tap had queued one.
    step(60);
    EXPECT_EQ(opens, 1);
}

TEST_F(BattleSceneTest, AfterARetirementTheOwnConnectionNoticeNeverShows)
{
    start(1, false);
    ASSERT_NE(m_battle->getPlayerWait(), nullptr) << "a room with others waits for them";
    emit(ev::ConnectEnterRoom, 2);
    // The notice appears after about a second, so 61 frames take the test just past it.
    step(61);
    EXPECT_TRUE(m_battle->getPlayerWait()->isVisible());
    emit(ev::SceneQuestStart, 2);
    EXPECT_FALSE(m_battle->getPlayerWait()->isVisible());

    // The retirement comes before the loss of the connection. It is this order that must keep the
    // notice away, since the same event in a room with others does open one.
    emit(ev::SceneRetire, 2);
    EXPECT_TRUE(m_battle->getRetireFlg());
    emit(ev::ToSinglePlay, 2);
    EXPECT_EQ(m_battle->getChildByName(BattlePlayerLeaveScene::LAYER_NAME), nullptr);
    emit(ev::ToSinglePlay, 2);
    EXPECT_EQ(opened(), 0);
}

TEST_F(BattleSceneTest, ALostConnectionIsAnnouncedOnceAndNeverInASinglePlayBattle)
{
    // The room with others comes first and shows that the event opens a notice at all. Without it
    // the zero for the single play would prove little.
    for (const bool single : { false, true }) {
        SCOPED_TRACE(single);
        start(1, single);
        emit(ev::ToSinglePlay, 2);
        emit(ev::ToSinglePlay, 2);
        EXPECT_EQ(opened(), single ? 0 : 1);
        finish();
    }
}

TEST_F(BattleSceneTest, TheFallOffersTheRevivalWhenPossibleElseTheRetirementWhoseNoEndsTheBattle)
{
    // tapEarly shortens the wait before the check. The expected values are revival, which tells
    // the two popups apart, and downEndAll, which is looked at only where the retirement was
    // offered.
    struct Case {
        bool partnerAlive;
        int items;
        bool tapEarly;
        bool revival;
        int downEndAll; // after "いいえ" on the retirement
    };
    // An item and a living partner give the revival, with or without the early tap. Without an
    // item the retirement is offered, and its no keeps the battle going for the partner. With the
    // partner down an item does not help, and the no ends the battle.
    const Case cases[] = { { true, 1, false, true, 0 }, { true, 1, true, true, 0 }, { true, 0, false, false, 0 },
        { false, 1, false, false, 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.partnerAlive << c.items << c.tapEarly);
        start(1, true, c.items);
        ASSERT_NE(partner(), nullptr);
        // The partner has to fall before the own avatar reports its fall, because who is alive
        // decides what is offered.
        if (!c.partnerAlive)
            partner()->getStatus()->changeHp(0);
        fall();
        EXPECT_TRUE(m_battle->getModalLayer()->isVisible());
        ASSERT_NE(m_battle->getTouchNode(), nullptr);
        if (c.tapEarly) {
            // The tap brings the check forward to frame 10, so the popup is expected without a
            // further step.
            step(10);
            tapScreen();
        } else {
            // 115 frames lie just short of the two seconds, which are 120, and the 10 below take
            // the test to 125.
            step(115);
            EXPECT_EQ(opened(), 0) << "two seconds to the check";
            step(10);
        }
        ASSERT_EQ(opened(), 1);
        EXPECT_EQ(m_battle->getChildByName(BattleRevivalScene::LAYER_NAME) != nullptr, c.revival);
        // Entered only when the retirement was offered. In the cases with a revival the popup is
        // left alone and closed by finish().
        if (auto* retire = dynamic_cast<BattleRetireScene*>(m_battle->getChildByName(BattleRetireScene::LAYER_NAME))) {
            step(20);
            tap(centreOf(retire->getFrame()->getNoButton()), 50);
            EXPECT_EQ(heard("36:SubjectDownEndAll"), c.downEndAll);
        }
        finish();
    }
}

TEST_F(BattleSceneTest, TheRaidPanelsTimeLeftNeverRunsBelowZeroNorBeyondTheLimit)
{
    // A fixed time, 07:13:20 on 15 November 2023 in Japan, so the table does not depend on the
    // clock.
    const std::int32_t now = 1700000000;
    struct Case {
        const char* updateDate;
        std::int32_t left;
    };
    // "2023-11-15 07:13:20" in Japan is 1700000000 - 600.
    const Case cases[] = { { "", 1800 }, { "0000-00-00 00:00:00", 1800 }, { "not a date", 1800 },
        { "2023-11-15 07:03:20", 1200 }, { "2023-11-15 06:00:00", 0 }, { "2030-01-01 00:00:00", 1800 } };
    for (const Case& c : cases)
        EXPECT_EQ(BattleScene::raidTimeLeft(c.updateDate, 1800, now), c.left) << c.updateDate;

    // The battle uses the real clock, so only the range can be checked here.
    start(kRaidFlg, false);
    ASSERT_NE(m_battle->getRaidPanel(), nullptr);
    EXPECT_GE(m_battle->getRaidPanel()->getTimeLimit(), 0);
    EXPECT_LE(m_battle->getRaidPanel()->getTimeLimit(), 1800);
}

TEST_F(BattleSceneTest, TheWaveEndsCoverStaysWhenTheCameraReturnsAndACameraAfterTheEndLeavesItOn)
{
    start();
    toBattle();
    EXPECT_FALSE(m_battle->getModalLayer()->isVisible()) << "lifted for the battle";
    emit(ev::SubjectFirstSkillStart, 32, kOwnAvatar, VariantMap { { "subject_id", static_cast<int>(kOwnAvatar) } });
    EXPECT_TRUE(m_battle->getModalLayer()->isVisible());
    EXPECT_EQ(m_battle->getCameraMask(), static_cast<unsigned short>(engine::CameraFlag::User1));
    // The camera runs for 0.8 s, which is 48 frames at 60 a second: it must still be on after 47
    // and be back after the three that follow.
    step(47);
    EXPECT_EQ(m_battle->getCameraMask(), static_cast<unsigned short>(engine::CameraFlag::User1));
    step(3);
    EXPECT_EQ(m_battle->getCameraMask(), static_cast<unsigned short>(engine::CameraFlag::Default));
    EXPECT_FALSE(m_battle->getModalLayer()->isVisible()) << "0.8 s of cover, then the battle again";

    // A camera still running when the clear comes ends without lifting the cover.
    emit(ev::SubjectSecondSkillStart, 32, kOwnAvatar, VariantMap { { "subject_id", static_cast<int>(kOwnAvatar) } });
    // The clear arrives while the second skill's camera is running. When that ends within the 60
    // frames, it must not lift the cover the clear has put on.
    emit(ev::SceneClear, 2);
    step(60);
    EXPECT_TRUE(m_battle->getModalLayer()->isVisible());
    // Another avatar's skill moves no camera.
    emit(ev::SubjectFirstSkillStart, 32, kOwnAvatar, VariantMap { { "subject_id", 2002 } });
    EXPECT_EQ(m_battle->getCameraMask(), static_cast<unsigned short>(engine::CameraFlag::Default));
}

TEST_F(BattleSceneTest, AWaveEndCoversTheBattleAfterTheCameraReturns)
{
    start();
    toBattle();
    // No skill was used, so the camera is the default one already and the cover is on without a
    // frame in between.
    emit(ev::SceneWaveEnd, 2);
    EXPECT_TRUE(m_battle->getModalLayer()->isVisible());
    EXPECT_EQ(m_battle->getCameraMask(), static_cast<unsigned short>(engine::CameraFlag::Default));
}

TEST_F(BattleSceneTest, AComboOfTwoSendsTheEnergyBallAndOnlyItsArrivalTellsTheOwnAvatar)
{
    start();
    // The same event name is used on two filters: 2 brings the combo to the scene, and 32 with the
    // avatar's id passes it on. The "32:" in front of the entry tells them apart.
    hear(32, kOwnAvatar, ev::AvatarComboEnd);
    emit(ev::AvatarComboEnd, 2, 0, VariantMap { { "combo", 1 } });
    step(60);
    EXPECT_EQ(heard("32:AvatarComboEnd"), 0) << "a combo of one flies nothing";

    emit(ev::AvatarComboEnd, 2, 0, VariantMap { { "combo", 2 } });
    BattleStagingEnergyBall* ball = nullptr;
    // The ball is a direct child of the scene from the emit on, so it can be looked for without
    // stepping.
    for (engine::Node* child : m_battle->getChildren())
        if (auto* found = dynamic_cast<BattleStagingEnergyBall*>(child))
            ball = found;
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getLocalZOrder(), 199);
    // Still nothing at the start of the flight, so the report found after the 90 frames comes from
    // the arrival.
    EXPECT_EQ(heard("32:AvatarComboEnd"), 0);
    step(90);
    // A hard check, because the next line reads the last payload, which exists only if something
    // was heard.
    ASSERT_EQ(heard("32:AvatarComboEnd"), 1);
    EXPECT_EQ(ServerResponse::getIVal(m_payloads.back(), "combo", 0), 2);
}

TEST_F(BattleSceneTest, TheChatsStretchMovesTheHelpViewByTheSameDistance)
{
    start();
    engine::Node* help = m_battle->getHelpView();
    ASSERT_NE(help, nullptr);
    const float before = help->getPositionY();
    const float chatHeight = m_battle->getChat()->getContentSize().height;
    // A stretch of nothing must leave the position exactly as it was, hence the exact comparison.
    m_battle->onMoveStretch(0);
    EXPECT_EQ(help->getPositionY(), before);
    // The argument is a distance and not a target height: the help view rises by 37.5 and the chat
    // grows by the same 37.5.
    m_battle->onMoveStretch(37.5f);
    EXPECT_FLOAT_EQ(help->getPositionY(), before + 37.5f);
    EXPECT_FLOAT_EQ(m_battle->getChat()->getContentSize().height, chatHeight + 37.5f);
}

TEST_F(BattleSceneTest, TheServersAnswerToARescueRequestIsShownAsItsNotice)
{
    start(kRaidFlg, false);
    // "1" and "0" are the two answers, and each must open a notice of its own, so two popups stand
    // side by side.
    emit(ev::ConnectSetHelpRequest, 2, 0, VariantMap { { "flg", "1" } });
    emit(ev::ConnectSetHelpRequest, 2, 0, VariantMap { { "flg", "0" } });
    EXPECT_EQ(opened(), 2);
    // Works on a copy of the list, since removing a child changes the scene's own list while it
    // would be walked through.
    for (engine::Node* child : std::vector<engine::Node*>(m_battle->getChildren().begin(), m_battle->getChildren().end()))
        if (dynamic_cast<BattlePopupLayer*>(child))
            child->removeFromParent();
    EXPECT_EQ(opened(), 0);
}

TEST_F(BattleSceneTest, AnAllTargetSkillTakesTheWeaponsNormalOrStrongEffectAndAnUnknownWeaponNone)
{
    start();
    // Sets up one of each sword effect in the share, so the scene has both kinds to choose from.
    // Weapon kind 1 is the sword, as defined in SetUp.
    BattleShare::getInstance()->init(
        UseShareEffectMap { { ShareEffect::AllSword, 1 }, { ShareEffect::AllSwordStrong, 1 } }, UseShareEffectMap {});
    // Lists the sword effects on the scene with their z order, in the order of the children. The
    // strong type is tested first, so a view that matches both casts is listed as strong.
    auto shown = [this] {
        std::vector<std::string> kinds;
        for (engine::Node* child : m_battle->getChildren()) {
            if (dynamic_cast<BattleStagingEffectAllSwordStrong*>(child))
                kinds.push_back("strong " + std::to_string(child->getLocalZOrder()));
            else if (dynamic_cast<BattleStagingEffectAllSword*>(child))
                kinds.push_back("normal " + std::to_string(child->getLocalZOrder()));
        }
        return kinds;
    };
    // staging_lv chooses the effect: 1 takes the normal one and 2 below the strong one. The first
    // event comes on filter 64 and the second on 32, so both filters are covered.
    emit(ev::SubjectSkillEffectAll, 64, 0, VariantMap { { "weapon_kind", 1 }, { "staging_lv", 1 }, { "attr_id", 2 } });
    EXPECT_EQ(shown(), (std::vector<std::string> { "normal 21" }));
    emit(ev::SubjectSkillEffectAll, 32, 0,
        VariantMap { { "weapon_kind", 1 }, { "staging_lv", 2 }, { "attr_id", 2 }, { "flip", 1 } });
    EXPECT_EQ(shown(), (std::vector<std::string> { "normal 21", "strong 21" }));
    // No weapon is defined with kind 99, so the number of effects stays at two.
    emit(ev::SubjectSkillEffectAll, 32, 0, VariantMap { { "weapon_kind", 99 }, { "staging_lv", 2 } });
    EXPECT_EQ(shown().size(), 2u);
}

TEST_F(BattleSceneTest, HostileBattleMessagesChangeNothingTheyShouldNot)
{
    start(kRaidFlg, false);
    BattleOBjectRaid* raid = m_battle->getRaidPanel();
    ASSERT_NE(raid, nullptr);
    // Text where a number belongs, a map where a flag belongs, negative values, and numbers too
    // large for their type, such as 300 for 8 bits, 70000 for 16 and 4294967296 for 32.
    const VariantMap hostile[] = {
        {},
        { { "wave_id", "x" }, { "player_num", "-3" }, { "time_limit", "-100" } },
        { { "wave_id", 70000 }, { "player_num", 300 }, { "time_limit", 2147483647 } },
        { { "subject_id", "not an id" }, { "flg", VariantMap {} }, { "point", -5 } },
        { { "subject_id", 999999 }, { "line", 300 }, { "summon_id_1", "x" }, { "combo", 70000 } },
        { { "weapon_kind", -1 }, { "staging_lv", "9" }, { "point", 4294967296.0 } },
    };
    const std::pair<const char*, std::uint16_t> events[] = { { ev::SyncParam, 2 }, { ev::UpdateView, 2 },
        { ev::PlayerUpdate, 2 }, { ev::EnemyDrop, 2 }, { ev::StagingEventPoint, 2 }, { ev::AvatarSummonRun, 2 },
        { ev::AvatarSummonEffectAll, 2 }, { ev::AvatarComboUpdate, 2 }, { ev::SubjectSkillEffectAll, 32 },
        { ev::SubjectRevival, 32 } };
    // Every payload goes to all ten events, including those that do not use its keys, which makes
    // 60 messages. The time left is checked after each round, when a frame has passed.
    for (const VariantMap& payload : hostile) {
        for (const auto& [event, filter] : events)
            emit(event, filter, 0, payload);
        step();
        EXPECT_GE(raid->getTimeLimit(), 0);
        EXPECT_LE(raid->getTimeLimit(), 1800);
    }
    // 300 does not fit into 8 bits: cutting it off would leave 300 - 256 = 44, while holding it at
    // the limit gives 255.
    emit(ev::SyncParam, 2, 0, VariantMap { { "player_num", 300 } });
    EXPECT_EQ(raid->getJoinPeopleCntNow(), 255) << "held, not wrapped to 44";
    EXPECT_EQ(opened(), 0);
    // Two more seconds of frames, so that whatever the messages may have started also gets to run
    // while the scene is still there.
    step(120);
}

TEST_F(BattleSceneTest, TheLinesSummonStagingsJoinAtTheViewHandOverAndGetReadiedOnlyInTheBattle)
{
    // The last argument gives the own avatar a guardian, without which its line would get no
    // summon staging.
    start(1, true, 0, true);
    BattleStagingGuardianSummon* summon = nullptr;
    for (engine::Node* child : m_battle->getChildren())
        if (auto* found = dynamic_cast<BattleStagingGuardianSummon*>(child))
            summon = found;
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(summon->getLocalZOrder(), 200);
    const VariantMap run { { "line", 1 }, { "summon_id_1", static_cast<int>(kOwnAvatar) } };
    ASSERT_TRUE(reach(Section::Connect));
    emit(ev::AvatarSummonRun, 2, 0, run);
    EXPECT_TRUE(summon->getQueue().empty()) << "outside the battle and the summon sections";
    toBattle();
    // The section is right this time and only the line is not, so the queue stays empty because of
    // the line.
    emit(ev::AvatarSummonRun, 2, 0, VariantMap { { "line", 2 }, { "summon_id_1", static_cast<int>(kOwnAvatar) } });
    EXPECT_TRUE(summon->getQueue().empty()) << "a line without a summon staging";
    emit(ev::AvatarSummonRun, 2, 0, run);
    EXPECT_EQ(summon->getQueue().size(), 1u);
    EXPECT_FALSE(summon->isPlaying()) << "without the line's marker on the scene it waits";
}

TEST_F(BattleSceneTest, TheBattleGoesOnAfterAScreenPushedOverItHasGone)
{
    start();
    ASSERT_TRUE(reach(Section::Connect));
    // Pushing a scene makes the battle leave the running scene, and popping it makes the battle
    // enter again, the way a screen opened over it would.
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    step(5);
    engine::Director::getInstance()->popScene();
    step();
    emit(ev::ConnectConnect, 4);
    // Every avatar has appeared (as its layer reports it), then the bonus stagings end.
    for (const auto& [id, avatar] : m_battle->getBattleChara()->getAvatarManager()->getAll())
        avatar->emitListenerMyself(ev::SubjectAppearEnd);
    emit(ev::AvatarEffectBonusEndAll, 32);
    EXPECT_TRUE(reach(Section::QuestStartWait));
    // The one report is that of the first entry, so coming back has not handed the view over a
    // second time.
    EXPECT_EQ(heard("4:SceneConnect"), 1);
}

TEST_F(BattleSceneTest, WithTheBattleLogSetTheSceneLogsItsBattleFromStartToEnd)
{
    const std::string path = settings::Settings::get(settings::Setting::WritableDir) + "scene-battle.log";
    // A log left by an earlier run would otherwise mix with the lines read below.
    std::remove(path.c_str());
    ASSERT_TRUE(settings::Settings::set(settings::Setting::BattleLogFile, path));
    // Clears the setting when the test is left, including by a failed ASSERT, so that later
    // battles of the process do not write to this log.
    struct Unset {
        ~Unset() { settings::Settings::set(settings::Setting::BattleLogFile, ""); }
    } unset;
    start();
    ASSERT_NO_FATAL_FAILURE(toBattle());
    // The controller's clear section reaches the log.
    emit(ev::ConnectEndQuest, 4, 0, VariantMap { { "flg", "1" } });
    // The clear is noted in a frame after the message, so the battle gets a second before it is
    // let go.
    step(60);
    // The last line is written when the battle ends, so the battle must be gone before the file is
    // read.
    finish();

    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Also keeps front() and back() below from being read on an empty list.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "# battle start: avatar 2001 host yes (host 2001) room room9 quest 0 single play");
    // The avatars stand at the hp_max of 100 and the enemy at the 120 that battleMap() gives them,
    // since nobody was hit in this battle.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "clear: a2001 hp=100 up a2002 hp=100 up e1001 hp=120 up"),
        lines.end());
    EXPECT_EQ(lines.back(), "# battle end");
    std::remove(path.c_str());

    // Without the setting no battle writes one.
    settings::Settings::set(settings::Setting::BattleLogFile, "");
    // The file was removed just before, so if it exists after this battle, the battle has written
    // it.
    start();
    finish();
    EXPECT_FALSE(std::ifstream(path).good());
}

} // namespace
