// The result road against the stand-in server: from a cleared battle's
// record the download scene fetches the result over the battle's picture,
// the result screen stages it, shows the rank-up the server granted, and
// returns to the screen the quest was entered from; an error's retry posts
// the same request again; a raid result goes without a resource download
// to the raid result and forgets the battle's point aggregate.

#include "battle/requests/BattleRequestsServerEnv.h"

#include "battle/engine/BattleEvaluation.h"
#include "battle/flow/BattleResultDownloadScene.h"
#include "battle/flow/BattleResultRankupPopups.h"
#include "battle/flow/BattleResultRaidScene.h"
#include "battle/flow/BattleResultScene.h"

#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestEntrySceneTable.h"
#include "startup/GameStartup.h"

#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "data/Define.h"
#include "data/DefineBattle.h"
#include "data/ResourceManager.h"
#include "data/ResourceSimple.h"
#include "ui/KitTest.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/View.h"
#include "support/NodeTextures.h"

#include <functional>
#include <string>
#include <vector>

using namespace battle_requests_test;

namespace {

class BattleResultDownloadSceneServerTest : public BattleRequestsServerEnv {
protected:
    void SetUp() override
    {
        BattleRequestsServerEnv::SetUp();
        engine::Director* director = engine::Director::getInstance();
        engine::View* view = engine::View::create("test");
        view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::FixedHeight);
        director->setView(view);
        director->setContentScaleFactor(2);
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ResourceRoot, support::packageDir()));
        engine::FileUtils* files = engine::FileUtils::getInstance();
        m_oldPaths = files->getSearchPaths();
        std::vector<std::string> paths = kittest::packagePaths();
        paths.insert(paths.begin(), server().publicKeyDir());
        files->setSearchPaths(paths);
        files->purgeCachedEntries();
        // The constants as the define download brings them.
        const auto load = [](const char* file) {
            Variant parsed;
            EXPECT_TRUE(RapidJsonEx::parseJson(
                support::readFile(support::sourceDir() + "/devserver/fixtures/define/" + file), parsed));
            return parsed.getMap();
        };
        DefineUtil::getInstance()->setDefineContents(load("general.json"));
        DefineBattleUtil::getInstance()->setDefineContents(load("battle.json"));
        QuestEntrySceneTable::setBuilder(QuestEntrySceneTable::Screen::StageSelect,
            [this](const QuestEntrySceneTable::Arguments& arguments) -> engine::Scene* {
                returnedTo.push_back({ arguments.worldId, arguments.areaId });
                MyScene* scene = MyScene::create();
                scene->setName("stage select");
                return scene;
            });
        SceneTable::setBuilder(SceneTable::Screen::Lobby, []() -> engine::Scene* {
            MyScene* scene = MyScene::create();
            scene->setName("lobby");
            return scene;
        });
        m_evaluation = BattleEvaluation::create("room1", 0);
        m_evaluation->addElapsedTime(80);
        m_evaluation->setCoopFlg(1);
        // The battle the result is fetched over.
        m_battle = MyScene::create();
        engine::Director::getInstance()->replaceRootScene(m_battle.get());
        step(2);
    }
    void TearDown() override
    {
        // Back to the start-up's wiring, which later tests of the process meet.
        GameStartup::install();
        m_evaluation = nullptr;
        m_battle = nullptr;
        engine::Director::getInstance()->replaceRootScene(engine::Scene::create());
        step(2);
        ResourceManager::delInstance();
        ResourceSimple::delInstance();
        DefineUtil::delInstance();
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
        settings::Settings::set(settings::Setting::ResourceRoot, m_oldRoot);
        engine::FileUtils::getInstance()->setSearchPaths(m_oldPaths);
        engine::FileUtils::getInstance()->purgeCachedEntries();
        BattleRequestsServerEnv::TearDown();
    }
    static void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    template <typename T>
    static T* layerOf(engine::Scene* scene)
    {
        if (!scene)
            return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }
    static void tapAt(const engine::Vec2& world, int id)
    {
        engine::View* view = engine::Director::getInstance()->getView();
        view->handleTouchBegan(id, view->convertWorldToScreen(world));
        view->handleTouchEnded(id, view->convertWorldToScreen(world));
        step();
    }
    static void tapNode(engine::Node* node, int id)
    {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        tapAt(node->convertToWorldSpace({ size.width / 2, size.height / 2 }), id);
    }
    void pushDownload(bool raid)
    {
        // As the battle scene's opener (installed at start-up) makes it after a clear.
        MyScene* download = BattleResultDownloadScene::sceneAfterClear(m_battle.get(), raid ? 9 : 1, m_evaluation.get(), raid);
        ASSERT_NE(download, nullptr);
        engine::Director::getInstance()->pushScene(download);
    }

    std::vector<std::pair<std::uint32_t, std::uint32_t>> returnedTo;
    engine::RefPtr<BattleEvaluation> m_evaluation;
    engine::RefPtr<MyScene> m_battle;

private:
    std::string m_oldRoot;
    std::vector<std::string> m_oldPaths;
};

TEST_F(BattleResultDownloadSceneServerTest, AClearedBattleReachesItsResultAndReturnsToWhereTheQuestWasEntered)
{
    // A guest of a room entered from the stage map of world 1, area 1.
    BaseQuestData::writeEntryQuestData(VariantMap { { "host_flg", "0" }, { "quest_kind", "1" }, { "quest_id", "101" } });
    BaseQuestData::writeEntrySceneDataTypeStage(1, 1);
    pushDownload(false);
    ASSERT_TRUE(waitFor([] { return layerOf<BattleResultScene>(running()) != nullptr; }, std::chrono::seconds(30)));
    BattleResultScene* screen = layerOf<BattleResultScene>(running());
    // The whole stack went: the result screen is the root, the battle's picture behind it.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    EXPECT_EQ(screen->getResult()->getRankData().after_rank, 4);
    EXPECT_EQ(screen->getResult()->getQuestKind(), 1);
    const std::vector<VariantMap> params = sent(BattleResultDownload::kPath);
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(ServerResponse::getString(params[0], "clear_time", ""), "80");
    EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(params[0], "coop_flg"), "1", ""), "1");

    int popups = 0;
    bool rankUp = false;
    int touch = 0;
    ASSERT_TRUE(waitFor(
        [&] {
            if (engine::Scene* scene = running(); scene && scene->getName() == "stage select")
                return true;
            if (engine::Director::getInstance()->getSceneStackDepth() > 1) {
                step();
                rankUp = rankUp || layerOf<BattleResultRankupPopup>(running()) != nullptr;
                ++popups;
                engine::Director::getInstance()->popScene();
            } else if (BattleResultScene* result = layerOf<BattleResultScene>(running())) {
                tapAt({ 160, 284 }, ++touch);
                (void)result;
            }
            step(4);
            return false;
        },
        std::chrono::seconds(60)));
    EXPECT_TRUE(rankUp);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(returnedTo, (std::vector<std::pair<std::uint32_t, std::uint32_t>> { { 1, 1 } }));
}

// The result screen builds once its pictures are in, behind the download's
// loading animation: they are asked of the asynchronous load in a frame
// before the one that builds it, that frame decodes none of them, and the
// screen shows the very textures loaded.
TEST_F(BattleResultDownloadSceneServerTest, TheResultScreenBuildsOnceItsPicturesAreInAndShowsThem)
{
    BaseQuestData::writeEntryQuestData(VariantMap { { "host_flg", "0" }, { "quest_kind", "1" }, { "quest_id", "101" } });
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->removeAllTextures();
    const std::string winner = "Parts/BattleResult/ResultWinner.png";
    pushDownload(false);
    bool askedAhead = false;
    std::size_t decodesBeforeBuild = 0;
    ASSERT_TRUE(waitFor(
        [&] {
            if (layerOf<BattleResultScene>(running()))
                return true;
            askedAhead = askedAhead || cache->isPrefetched(winner);
            // What the decoders have left comes in before the frame that builds.
            cache->waitForAsyncLoads();
            decodesBeforeBuild = engine::TextureCache::getDecodeCount();
            return false;
        },
        std::chrono::seconds(30)));
    EXPECT_TRUE(askedAhead);
    BattleResultScene* screen = layerOf<BattleResultScene>(running());
    // Only the treasures' reward thumbnails (picture, mount, frame) are left
    // to the build.
    const std::size_t treasures = screen->getResult()->getTreasureData().treasure.size();
    EXPECT_GT(treasures, 0u);
    EXPECT_LE(engine::TextureCache::getDecodeCount() - decodesBeforeBuild, 3 * treasures);
    const engine::Texture2D* picture = cache->getTextureForKey(winner);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(support::showsTexture(screen, picture));
}

TEST_F(BattleResultDownloadSceneServerTest, AResultErrorOffersARetryThatPostsTheSameRequestAgain)
{
    addFault(R"({"path":"battle/download_result.php","fault":"answer","answer":{"code":900}})");
    pushDownload(false);
    PopupError* error = nullptr;
    ASSERT_TRUE(waitFor([&] { return (error = layerOf<PopupError>(running())) != nullptr; }));
    step(20);
    auto* frame = dynamic_cast<PopupBase*>(error->getPopupNode());
    ASSERT_NE(frame, nullptr);
    tapNode(frame->getYesButton(), 1);
    ASSERT_TRUE(waitFor([] { return layerOf<BattleResultScene>(running()) != nullptr; }, std::chrono::seconds(30)));
    const std::vector<VariantMap> params = sent(BattleResultDownload::kPath);
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(ServerResponse::getString(params[1], "clear_time", ""), ServerResponse::getString(params[0], "clear_time", "-"));
    EXPECT_EQ(ServerResponse::getMap(params[1], "coop_flg").size(), ServerResponse::getMap(params[0], "coop_flg").size());
    EXPECT_EQ(layerOf<BattleResultScene>(running())->getResult()->getRankData().after_rank, 4);
}

TEST_F(BattleResultDownloadSceneServerTest, ARaidResultSkipsTheResourcesAndForgetsThePointAggregate)
{
    // The answer lists a file to fetch; the raid download must not fetch it.
    addFault(R"({"path":"battle/download_result.php","fault":"answer","answer":{"code":1,"return_scene":1,
        "resource_data":{"Images/never.png":{"md5":"0"}}}})");
    BattleResultDownload::setPointReader([](const BattleEvaluation&) {
        BattleResultDownload::PointAggregate points;
        points.roomName = "room1";
        return points;
    });
    std::vector<std::string> dropped;
    BattleResultDownloadSceneBase::setAggregateDropper([&](const std::string& room) { dropped.push_back(room); });
    pushDownload(true);
    ASSERT_TRUE(waitFor([] { return layerOf<BattleResultRaidScene>(running()) != nullptr; }, std::chrono::seconds(30)));
    EXPECT_EQ(dropped, std::vector<std::string> { "room1" });
    step(5);
    EXPECT_TRUE(httpLog("Images/never.png").empty());
}

} // namespace
