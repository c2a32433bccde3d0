// The guardian battle's matching screen against the stand-in server, one
// player alone: the connection's wait layer goes, the room shows the own
// guardian with its mark, the seconds left count down through this client
// as the room's host, and the room's end without opponents offers a new
// search or the way back to the match select; a lost connection shows the
// notice once.

#include "GuardianBattleScreenTestEnv.h"

#include "guardian_battle/data/UserGuardianBattlePerf.h"
#include "guardian_battle/screens/GuardianBattleMatchSelect.h"
#include "guardian_battle/screens/GuardianBattleReady.h"

#include "avatar/data/AvatarData.h"
#include "ui/MyScene.h"

#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/Text.h"

#include <chrono>
#include <string>

using namespace battle_requests_test;

namespace {

class GuardianBattleReadyServerTest : public gbscreens::GuardianBattleScreenTestEnv {
protected:
    void SetUp() override
    {
        GuardianBattleScreenTestEnv::SetUp();
        ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_id", static_cast<std::int32_t>(kHostAvatar) },
            { "avatar_name", "p1" } }));
        ASSERT_TRUE(UserGuardianBattlePerf::writeFile(
            ServerResponse::getMap(post(GuardianBattleMatchSelect::kDownloadPath, {}), "user_guardian_battle_perf")));
        useRealtimeHost();
    }
    void TearDown() override
    {
        engine::Director::getInstance()->popToRootScene();
        releaseRealtimeHost();
        GuardianBattleScreenTestEnv::TearDown();
    }
    static int youMarks(engine::Node* root)
    {
        int marks = 0;
        Layout::nodeChildrenRunFunc(root, [&](engine::Node* node) {
            auto* sprite = dynamic_cast<engine::Sprite*>(node);
            if (sprite && sprite->getTexture() && sprite->getTexture()->getPath().find(GuardianBattleReady::kYouMark) != std::string::npos)
                ++marks;
        });
        return marks;
    }
    static int matchingAsks()
    {
        int asked = 0;
        for (const auto& [event, payload] : received("guardianBattleReady"))
            asked += event == "entry_matching_room";
        return asked;
    }
    // The screen, its room entered with the own guardian shown.
    static GuardianBattleReady* enterRoom()
    {
        auto* screen = openAsRoot<GuardianBattleReady>(GuardianBattleReady::scene(true));
        EXPECT_TRUE(screen);
        if (!screen)
            return nullptr;
        EXPECT_NE(screen->getChildByName(GuardianBattleReady::kWaitName), nullptr);
        EXPECT_TRUE(waitFor([&] { return screen->getViewEntries().count(0) == 1; }, std::chrono::seconds(20)));
        return screen;
    }
};

TEST_F(GuardianBattleReadyServerTest, AlonePlayerSeesItsGuardianCountsDownAndIsOfferedANewSearchOrTheWayBack)
{
    GuardianBattleReady* screen = enterRoom();
    ASSERT_TRUE(screen && screen->getViewEntries().count(0));
    EXPECT_EQ(screen->getChildByName(GuardianBattleReady::kWaitName), nullptr);
    EXPECT_EQ(screen->getViewEntries().at(0).ownId, static_cast<std::int32_t>(kHostOwn));
    EXPECT_EQ(youMarks(screen), 1);
    ASSERT_TRUE(screen->getCountLabel());

    // Alone, the room's host counts to 0 and the server finds no one.
    ASSERT_TRUE(waitFor([&] { return hasLabel(running(), "対戦相手がみつかりません"); }, std::chrono::seconds(20)));
    EXPECT_EQ(screen->getCountLabel()->getString(), "0秒");
    EXPECT_EQ(matchingAsks(), 1);

    // "再検索" asks for a room again; "戻る" of its end leads to the match select.
    PopupBase* popup = find<PopupBase>(running());
    ASSERT_TRUE(popup && popup->getYesButton());
    tapNode(popup->getYesButton());
    ASSERT_TRUE(waitFor([&] { return matchingAsks() == 2; }, std::chrono::seconds(10)));
    ASSERT_TRUE(waitFor([&] { return hasLabel(running(), "対戦相手がみつかりません"); }, std::chrono::seconds(20)));
    popup = find<PopupBase>(running());
    ASSERT_TRUE(popup && popup->getNoButton());
    tapNode(popup->getNoButton());
    EXPECT_TRUE(waitFor([&] { return find<GuardianBattleMatchSelect>(running()) != nullptr; }));
}

TEST_F(GuardianBattleReadyServerTest, ALostConnectionShowsTheNoticeOnce)
{
    GuardianBattleReady* screen = enterRoom();
    ASSERT_TRUE(screen && screen->getViewEntries().count(0));
    const std::size_t depth = engine::Director::getInstance()->getSceneStackDepth();
    screen->errDisConnect(nullptr);
    screen->errTimeOut(0);
    waitFor([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth + 1);
    EXPECT_TRUE(hasLabel(running(), "通信が切断されました"));
    // Its one button is "閉じる": no blank yes or no above it.
    PopupBase* notice = find<PopupBase>(running());
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->getCloseButton());
    EXPECT_FALSE(notice->getYesButton());
    EXPECT_FALSE(notice->getNoButton());
}

} // namespace
