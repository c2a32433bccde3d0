/*
 * Walks through the lobby's news scene: the pending pick-ups one after another, then the index,
 * then back to the screen below. The fixture installs the news source that the pages read from and
 * removes it again before InfoData goes. Each test fills InfoData before it builds the scene, as
 * the first page is chosen while the scene is built.
 */
#include "login/lobby/InfoData.h"
#include "login/lobby/LobbyInfoScene.h"

#include "LobbyTestEnv.h"
#include "core/ServerTime.h"
#include "ui/MyScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LobbyInfoSceneTest : public lobbytest::LobbyTestEnv {
protected:
    void SetUp() override
    {
        LobbyTestEnv::SetUp();
        InfoData::installNewsSource();
    }
    void TearDown() override
    {
        WebViewInfoLayout::setNewsSource({});
        InfoData::delInstance();
        ServerTime::delInstance();
        LobbyTestEnv::TearDown();
    }
    // Looks at the direct children only and returns null if the pages are not there.
    static LobbyInfoScene* pagesIn(engine::Scene* scene)
    {
        for (engine::Node* child : scene->getChildren())
            if (auto* pages = dynamic_cast<LobbyInfoScene*>(child))
                return pages;
        return nullptr;
    }
};

TEST_F(LobbyInfoSceneTest, EachPendingPickupOnceThenTheIndexThenBackToTheLobby)
{
    runScreen();
    engine::Scene* lobby = director()->getRunningScene();
    InfoData::getInstance()->setList(VariantMap { { "pickup_id_data", VariantMap { { "2", 200 }, { "1", 100 } } } });
    MyScene* scene = LobbyInfoScene::scene();
    ASSERT_NE(scene, nullptr);
    director()->pushScene(scene);
    step();
    LobbyInfoScene* pages = pagesIn(scene);
    ASSERT_NE(pages, nullptr);

    // The first page stands before any close: 100, the pick-up with the lowest key, although 200
    // comes first in the map.
    std::vector<std::string> shown { pages->getUrl() };
    // The page's own close, as its button does.
    pages->callbackClose(nullptr);
    shown.push_back(pages->getUrl());
    // The back key on a page without history closes it too: the pages'
    // own handler answers it, not the scene's.
    backKey();
    shown.push_back(pages->getUrl());
    EXPECT_EQ(shown, (std::vector<std::string> { WebViewInfoLayout::detailUrl(100), WebViewInfoLayout::detailUrl(200),
                         WebViewInfoLayout::indexUrl() }));
    EXPECT_TRUE(InfoData::getInstance()->getPendingPickups().empty());
    // Gives the scene a frame in which a wrong pop would show. Two closes have happened, yet the
    // news scene has to stay, because each only moved on to the next page.
    step();
    EXPECT_EQ(director()->getRunningScene(), scene);

    // On the index no page is left to move to, so this close leaves the scene.
    backKey();
    step();
    EXPECT_EQ(director()->getRunningScene(), lobby);
}

TEST_F(LobbyInfoSceneTest, WithNothingPendingOnlyTheIndexShows)
{
    runScreen();
    InfoData::getInstance()->setList(VariantMap {});
    MyScene* scene = LobbyInfoScene::scene();
    ASSERT_NE(scene, nullptr);
    // The scene is never run here; the page and its address are already set when scene() returns.
    LobbyInfoScene* pages = pagesIn(scene);
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getUrl(), WebViewInfoLayout::indexUrl());
    EXPECT_TRUE(pages->isIndexPage());
}

} // namespace
