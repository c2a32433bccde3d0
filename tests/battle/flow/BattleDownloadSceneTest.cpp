// The battle download scene's section machine with its requests scripted:
// the host's and a guest's order, one advance per tick, members that never
// report or leave, the host leaving, the lost connection, errors and period
// ends, hostile peer messages, and the hand-off to the battle scene.

#include "battle/flow/BattleDownloadScene.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattlePreload.h"
#include "battle/flow/BattleReadyPlayerDeadPopup.h"

#include "battle/engine/BattlePlayerCheckManager.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleShare.h"
#include "battle/requests/BattleReadyDownload.h"
#include "battle/requests/BattleUtil.h"

#include "quest/data/QuestAvatarData.h"
#include "quest/screens/QuestPeriodEndPopup.h"

#include "ui/KitTest.h"
#include "ui/PopupError.h"
#include "ui/WaitDownloadEx.h"

#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "data/UserData.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kOwn = 2001, kOther = 3002, kThird = 4003;
constexpr std::int16_t kBattlePeriodEnd = 210;
constexpr int kRaidKind = 9, kRaidFlag = 2;

using S = BattleDownloadScene;

// The requests are scripted: entering a section is only noted (the ending
// still sets the gauge).
class ScriptedDownloadScene final : public BattleDownloadScene {
public:
    // Holds the screen in section 0 as if its tips were still loading.
    static inline bool s_holdStart = false;
    void onNext() override
    {
        if (!s_holdStart)
            BattleDownloadScene::onNext();
    }
    static ScriptedDownloadScene* create(BattleRoom* room, BattlePlayerCheckManager* manager = nullptr)
    {
        auto* scene = new ScriptedDownloadScene();
        return engine::autoreleaseIfInitialised(scene, scene->init(room, {}, manager));
    }
    std::vector<int> entered;

protected:
    void runSection(std::uint8_t section) override
    {
        entered.push_back(section);
        if (section == kEnding)
            BattleDownloadScene::runSection(section);
    }

private:
    ScriptedDownloadScene() = default;
};

class BattleDownloadSceneTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        UserData::getInstance()->setAvatarId(kOwn);
        DefineCodeUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_RETURN_CODE_ERROR_BATTLE_PERIOD_END", kBattlePeriodEnd } });
    }
    void TearDown() override
    {
        // Back to the start-up's hand-over, which later tests of the process meet.
        BattleScene::install();
        m_download = nullptr;
        KitTest::TearDown();
        DefineCodeUtil::delInstance();
        DefineUtil::delInstance();
        UserData::delInstance();
        BattleShare::delInstance();
        BattleUtil::delInstance();
        BattleRootEmitter::delInstance();
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
    }
    // A room of the own avatar and the others, hosted by host; a raid's
    // when questKind and questFlg are the raid's.
    ScriptedDownloadScene* open(std::uint32_t host, std::vector<std::uint32_t> others = { kOther }, int questKind = 1,
        int questFlg = 0, BattlePlayerCheckManager* manager = nullptr)
    {
        room = BattleRoom::create(VariantMap { { "room_name", "r1" }, { "host_id", static_cast<int>(host) },
            { "quest_kind", questKind }, { "quest_id", 101 }, { "quest_flg", questFlg } });
        others.insert(others.begin(), kOwn);
        room->setEntrant(others);
        m_entrants = others;
        m_download = ScriptedDownloadScene::create(room.get(), manager);
        EXPECT_NE(m_download.get(), nullptr);
        scene->addChild(m_download.get());
        m_download->onNext();
        return m_download.get();
    }
    // Two frames: one tick of the screen.
    static void tick() { step(2); }
    // The result of the section the scene is in.
    void finish(ScriptedDownloadScene* download)
    {
        switch (download->getSection()) {
        case S::kEntrant:
            download->onFinishedBattleDownloadEntrant(m_entrants);
            break;
        case S::kSetting:
            download->onFinishedBattleDownloadSetting();
            break;
        case S::kDefine:
            download->onFinishedDefine();
            break;
        case S::kBattleData:
            download->onFinishBattleDownload();
            break;
        default:
            download->nextSectionImmediate(); // join end, resources, preload
            break;
        }
        tick();
    }
    template <typename T> static T* childOf(engine::Node* node)
    {
        for (engine::Node* child : node->getChildren())
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }

    engine::RefPtr<BattleRoom> room;

private:
    engine::RefPtr<ScriptedDownloadScene> m_download;
    std::vector<std::uint32_t> m_entrants;
};

TEST_F(BattleDownloadSceneTest, TheHostSkipsTheWaitForItselfAndEveryResultAdvancesOneTickLater)
{
    ScriptedDownloadScene* download = open(kOwn);
    EXPECT_EQ(download->getSection(), S::kJoin);
    EXPECT_EQ(download->getController()->getConnectKind(), BattleReadyDownload::Kind::Multi);
    for (int section : { S::kJoin, S::kEntrant, S::kSetting, S::kDefine }) {
        ASSERT_EQ(download->getSection(), section);
        download->nextSectionImmediate();
        EXPECT_EQ(download->getSection(), S::kDeferred); // never inside the callback
        EXPECT_EQ(download->getEffectiveSection(), section);
        download->getController()->getProgressRequestCallback()(); // a peer asks meanwhile: no harm
        tick();
    }
    EXPECT_EQ(download->getSection(), S::kWaitEntrants);
    EXPECT_EQ(download->getProgressMap().at(kOwn), S::kWaitEntrants);
    download->onProgress(kOther, 5);
    tick();
    EXPECT_EQ(download->getSection(), S::kWaitEntrants);
    download->onProgress(kOther, 6);
    tick();
    EXPECT_EQ(download->getSection(), S::kBattleData);
    finish(download); // battle data
    finish(download); // resources
    EXPECT_EQ(download->getSection(), S::kWaitLoaded);
    download->onProgress(kOther, 10);
    tick();
    finish(download); // preload
    EXPECT_EQ(download->getSection(), S::kEnding);
    EXPECT_EQ(download->entered, (std::vector<int> { 2, 3, 4, 5, 6, 8, 9, 10, 11, 12 }));

    // Two results in one tick advance two sections, one a tick.
    ScriptedDownloadScene* again = open(kOwn);
    again->nextSectionImmediate();
    again->nextSectionImmediate();
    tick();
    EXPECT_EQ(again->getSection(), S::kDeferred);
    EXPECT_EQ(again->getEffectiveSection(), S::kEntrant);
    tick();
    EXPECT_EQ(again->getSection(), S::kSetting);
}

// A raid's room before its helpers come holds the host alone: nobody
// answers its progress requests, and its own arrival ends each wait.
TEST_F(BattleDownloadSceneTest, AHostAloneInAMultiRoomWaitsForNoOne)
{
    DefineUtil::getInstance()->setDefineContents(
        VariantMap { { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", kRaidKind }, { "DEF_QUEST_FLG_RAID", kRaidFlag } });
    ScriptedDownloadScene* download = open(kOwn, {}, kRaidKind, kRaidFlag);
    ASSERT_FALSE(room->isSinglePlay());
    EXPECT_EQ(download->getController()->getConnectKind(), BattleReadyDownload::Kind::Multi);
    for (int section : { S::kJoin, S::kEntrant, S::kSetting, S::kDefine }) {
        ASSERT_EQ(download->getSection(), section);
        finish(download);
    }
    tick();
    EXPECT_EQ(download->getSection(), S::kBattleData) << "the wait for the entrants ends at once";
    finish(download); // battle data
    finish(download); // resources
    tick();
    EXPECT_EQ(download->getSection(), S::kPreload) << "and so does the wait for their loads";
    finish(download);
    EXPECT_EQ(download->getSection(), S::kEnding);
    EXPECT_EQ(download->entered, (std::vector<int> { 2, 3, 4, 5, 6, 8, 9, 10, 11, 12 }));
}

TEST_F(BattleDownloadSceneTest, AGuestWaitsForTheHostsDownloadAndAMemberThatNeverReportsIsHandedToTheComputer)
{
    ScriptedDownloadScene* download = open(kOther, { kOther, kThird });
    while (download->getSection() < S::kWaitEntrants)
        finish(download);
    download->onProgress(kOther, 6);
    tick();
    EXPECT_EQ(download->getSection(), S::kWaitEntrants); // kThird has not reported
    // Five member lists without kThird count it as gone.
    for (int list = 0; list < BattleReadyDownload::kMissesToLeave; ++list)
        download->callbackGetRoomMember({ kOwn, kOther });
    EXPECT_TRUE(room->isToNpc(kThird));
    EXPECT_NE(childOf<BattleReadyGuestPlayerDeadPopup>(download), nullptr);
    download->onProgress(kOther, 6);
    tick();
    EXPECT_EQ(download->getSection(), S::kWaitHost);
    download->onProgress(kOther, 9);
    tick();
    EXPECT_EQ(download->getSection(), S::kWaitHost);
    download->onProgress(kOther, 10);
    tick();
    EXPECT_EQ(download->getSection(), S::kBattleData);
}

TEST_F(BattleDownloadSceneTest, TheHostLeavingTurnsTheGuestToSinglePlayWhichWaitsForNoOne)
{
    ScriptedDownloadScene* download = open(kOther);
    while (download->getSection() < S::kWaitEntrants)
        finish(download);
    // Hostile leave reports change nothing.
    for (const VariantMap& payload : { VariantMap {}, VariantMap { { "avatar_id", "x" } },
             VariantMap { { "avatar_id", -5 } }, VariantMap { { "avatar_id", 0 } } })
        download->callbackPlayerLeave(payload);
    EXPECT_FALSE(room->getToSinglePlay());
    download->callbackPlayerLeave(VariantMap { { "avatar_id", static_cast<int>(kOther) }, { "avatar_name", "H" } });
    EXPECT_TRUE(room->getToSinglePlay());
    EXPECT_NE(childOf<BattleReadyHostPlayerDeadPopup>(download), nullptr);
    EXPECT_EQ(download->getController()->getEntrant(), (std::vector<std::uint32_t> { kOwn }));
    // The controller answers alone: 6 and 7 pass without anyone.
    for (int frame = 0; frame < 20 && download->getSection() != S::kBattleData; ++frame)
        step();
    EXPECT_EQ(download->getSection(), S::kBattleData);
    // A member list now changes nothing.
    download->callbackGetRoomMember({});
    EXPECT_EQ(download->getController()->getEntrant(), (std::vector<std::uint32_t> { kOwn }));
}

// The presence socket may close while the waiting room hands its manager
// over: the manager keeps the loss and tells the screen as it attaches.
TEST_F(BattleDownloadSceneTest, APresenceLossHeardBeforeTheScreenTurnsItToSinglePlayAsItStarts)
{
    engine::RefPtr<BattleRoom> waiting = BattleRoom::create(VariantMap { { "room_name", "r1" } });
    engine::RefPtr<BattlePlayerCheckManager> manager = BattlePlayerCheckManager::create(waiting.get());
    manager->onClose(nullptr);
    ScriptedDownloadScene* download = open(kOwn, { kOther }, 1, 0, manager.get());
    ASSERT_NE(download, nullptr);
    EXPECT_TRUE(room->getToSinglePlay());
    EXPECT_EQ(download->getController()->getEntrant(), (std::vector<std::uint32_t> { kOwn }));
    tick();
    EXPECT_EQ(download->getPlayerCheckManager(), nullptr);
}

TEST_F(BattleDownloadSceneTest, ALostConnectionGoesOnAloneWithItsNotice)
{
    ScriptedDownloadScene* download = open(kOwn);
    finish(download);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("socketDisconnect");
    EXPECT_TRUE(room->getToSinglePlay());
    EXPECT_NE(download->getChildByName("BattlePlayerLeaveScene"), nullptr);
}

TEST_F(BattleDownloadSceneTest, ErrorsKeepTheSectionAndAPeriodEndShowsItsPopup)
{
    ScriptedDownloadScene* download = open(kOwn);
    while (download->getSection() < S::kWaitEntrants)
        finish(download);
    download->onProgress(kOther, 6);
    tick();
    ASSERT_EQ(download->getSection(), S::kBattleData);
    engine::Scene* battle = director()->getRunningScene();
    download->onErrorBattleDownload(500);
    step(30);
    EXPECT_NE(director()->getRunningScene(), battle);
    EXPECT_NE(childOf<PopupError>(director()->getRunningScene()), nullptr);
    director()->popScene();
    step(2);
    download->onErrorBattleDownload(kBattlePeriodEnd);
    step(30);
    EXPECT_NE(childOf<QuestPeriodEndPopup>(director()->getRunningScene()), nullptr);
    EXPECT_EQ(download->getSection(), S::kBattleData);
}

TEST_F(BattleDownloadSceneTest, NothingShowsBeforeTheScreenStartsAndTheEndHandsTheBattleOver)
{
    room = BattleRoom::create(VariantMap { { "room_name", "r1" }, { "host_id", static_cast<int>(kOwn) } });
    ScriptedDownloadScene::s_holdStart = true;
    const engine::RefPtr<ScriptedDownloadScene> early = ScriptedDownloadScene::create(room.get());
    ScriptedDownloadScene::s_holdStart = false;
    ASSERT_EQ(early->getSection(), S::kStart);
    scene->addChild(early.get());
    early->showErrorPopup(500, nullptr);
    early->showSinglePlayPopup();
    step(20);
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_EQ(childOf<BattleReadyHostPlayerDeadPopup>(early.get()), nullptr);

    BattleRoom* givenRoom = nullptr;
    BattlePreload* givenPreload = nullptr;
    BattleDownloadScene::setBattleSceneBuilder(
        [&](BattleRoom* battleRoom, BattlePreload* preload, BattlePlayerCheckManager*) -> engine::Scene* {
            givenRoom = battleRoom;
            givenPreload = preload;
            return engine::Scene::create();
        });
    early->onEnd();
    step(60);
    EXPECT_EQ(givenRoom, room.get());
    EXPECT_EQ(givenPreload, early->getPreload());
}

// The waiting room starts the gauge's pictures decoding as its fade to this
// screen begins: they are in the cache before the screen is built, its build
// decodes none of them, and its background is the very texture loaded ahead.
TEST_F(BattleDownloadSceneTest, TheGaugesPicturesLoadedAheadAreInBeforeTheScreenAndItsBuildDecodesNone)
{
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->removeAllTextures();
    const std::vector<std::string> files = WaitDownloadEx::getImageFiles();
    ASSERT_GT(files.size(), 4u) << "the background, the bars, the caption and its animation's parts";
    WaitDownloadEx::loadImagesAhead();
    EXPECT_TRUE(engine::TextureCache::hasAsyncLoads());
    cache->waitForAsyncLoads();
    step(1);
    for (const std::string& file : files)
        EXPECT_NE(cache->getTextureForKey(file), nullptr) << file;

    const std::size_t decodes = engine::TextureCache::getDecodeCount();
    ScriptedDownloadScene* download = open(kOwn);
    EXPECT_EQ(engine::TextureCache::getDecodeCount(), decodes);
    const engine::Texture2D* background = cache->getTextureForKey(files.front());
    bool shown = false;
    for (engine::Node* child : download->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
            shown = shown || sprite->getTexture() == background;
    EXPECT_TRUE(shown);
}

} // namespace
