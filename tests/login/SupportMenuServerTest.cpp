// The title's support menu against the stand-in server: the preparation's
// sections with and without an account, a failed pack that offers a retry,
// packs named with paths outside the game's files, and the menu's rows, its
// contact address and its close.

#include "LoginTestSupport.h"

#include "avatar/data/AvatarData.h"
#include "login/screens/LoginScreens.h"
#include "login/screens/MigrationScene.h"
#include "login/screens/SupportMenuScene.h"
#include "login/screens/SuppotMenuDownloadScene.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "device/CallRecorder.h"
#include "engine/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SupportMenuServerTest : public logintest::LoginServerFixture {
protected:
    void SetUp() override
    {
        LoginServerFixture::SetUp();
        ASSERT_NE(openDatabase(1), nullptr);
        freshDevice();
        LoginScreens::install();
        device::CallRecorder::getInstance()->clear();
    }
    void TearDown() override
    {
        device::CallRecorder::getInstance()->clear();
        LoginServerFixture::TearDown();
    }

    SuppotMenuDownloadScene* open()
    {
        engine::Scene* scene = SceneTable::create(SceneTable::Screen::SupportMenu);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        auto* preparation = childOf<SuppotMenuDownloadScene>(scene);
        engine::Director::getInstance()->pushScene(scene);
        return preparation;
    }
    static SupportMenuScene* menu()
    {
        engine::Scene* running = runningScene();
        return running ? dynamic_cast<SupportMenuScene*>(running->getChildByTag(PopupBaseScene::kSceneTag)) : nullptr;
    }
    // Also waits out the menu's scale-in, which takes no touch.
    static bool menuComesUp()
    {
        const bool up = waitFor([] { return menu() != nullptr; });
        step(20);
        return up;
    }
    static std::vector<std::string> apiPaths()
    {
        std::vector<std::string> paths = sentPaths();
        std::erase_if(paths, [](const std::string& p) { return p.rfind("tips/", 0) == 0; });
        return paths;
    }
};

} // namespace

TEST_F(SupportMenuServerTest, WithoutAnAccountTheConstantsLeadStraightToTheMenu)
{
    SuppotMenuDownloadScene* preparation = open();
    ASSERT_TRUE(menuComesUp());
    EXPECT_EQ(preparation->getSection(), 4);
    EXPECT_EQ(apiPaths(), (std::vector<std::string> { "define/download.php" }));
    const VariantMap kinds = ServerResponse::getMap(postedParams("define/download.php"), "kind");
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(menu()->getRows().size(), 3u);
    EXPECT_EQ(menu()->getAvatarCount(), 0);

    // The contact form carries the device's own id, 0 without an account.
    press(menu()->getRows()[2]);
    const auto calls = device::CallRecorder::getInstance()->callsTo("openURL");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(device::toString(calls[0].args), "(\"" + SupportMenuScene::getContactUrl(0) + "\")");
    EXPECT_TRUE(SupportMenuScene::getContactUrl(0).ends_with("sp/inquiry.php?pass_own_id=0"));

    // The transfer row opens the input popup; the menu's close drops every pushed scene.
    press(menu()->getRows()[1]);
    ASSERT_TRUE(waitFor([] {
        return runningScene() && dynamic_cast<MigrationScene*>(runningScene()->getChildByTag(PopupBaseScene::kSceneTag));
    }));
    engine::Director::getInstance()->popScene();
    ASSERT_TRUE(menuComesUp());
    menu()->callBackPopScene();
    step(3);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
}

TEST_F(SupportMenuServerTest, AKnownPlayerGetsItsAvatarSlotsBeforeTheMenu)
{
    knownPlayer();
    UserData::getInstance()->setAvatarId(1); // stale: the server's answer names the avatar
    open();
    ASSERT_TRUE(menuComesUp());
    EXPECT_EQ(apiPaths(), (std::vector<std::string> { "define/download.php", SuppotMenuDownloadScene::kAvatarDataPath }));
    EXPECT_EQ(UserData::getInstance()->getAvatarId(), static_cast<std::uint32_t>(logintest::kKnownAvatarId));
    EXPECT_EQ(menu()->getAvatarCount(), 1);
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(AvatarData::readAvatarSlot(), "1"), "avatar_id", 0),
        logintest::kKnownAvatarId);
    press(menu()->getRows()[2]);
    const auto calls = device::CallRecorder::getInstance()->callsTo("openURL");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(device::toString(calls[0].args), "(\"" + SupportMenuScene::getContactUrl(1001) + "\")");
}

TEST_F(SupportMenuServerTest, PacksOutsideTheGamesFilesAreLeftOutAndAFailedPackOffersARetry)
{
    knownPlayer();
    scriptAnswer(SuppotMenuDownloadScene::kAvatarDataPath,
        R"({"code": 1, "avatar_id": 2001, "avatar_slot_data": "x", "resource_data": {
            "0": {"resource_path": "../outside.zip"}, "1": {"resource_path": "/abs.zip"},
            "2": {"resource_path": ""}, "3": "broken"}})");
    open();
    ASSERT_TRUE(menuComesUp());
    EXPECT_EQ(menu()->getAvatarCount(), 0);

    engine::Director::getInstance()->popToRootScene();
    step(3);
    scriptAnswer(SuppotMenuDownloadScene::kAvatarDataPath,
        R"({"code": 1, "avatar_id": 2001, "resource_data": {"0": {"resource_path": "resources/missing-pack.zip"}}})");
    SuppotMenuDownloadScene* preparation = open();
    ASSERT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; }));
    EXPECT_EQ(preparation->getSection(), 3);
    EXPECT_EQ(menu(), nullptr);
}
