// The guardian battle's result screen over the known player's guardians:
// steps 1 to 3 move on when their count ends and 2 to 4 also on a tap; a tap
// during the gauge moves on while it still fills, and its later end moves
// nothing; taps in steps 1 and 5 do nothing; the closing popups are pushed
// level-up first, so the step reward shows first; the last tap fades back
// to the match select; an answer that names no earlier guardian shows the
// main one, not level 0, and no level-up. The waiting view before it sends the battle's end
// and shows the notice when the result is refused.

#include "GuardianBattleScreenTestEnv.h"

#include "guardian_battle/data/GuardianBattleResultModel.h"
#include "guardian_battle/data/UserGuardianBattlePerf.h"
#include "guardian_battle/screens/GuardianBattleMatchSelect.h"
#include "guardian_battle/screens/GuardianBattleResultDownloadView.h"
#include "guardian_battle/screens/GuardianBattleResultView.h"
#include "guardian_battle/staging/LvUpAnim.h"
#include "guardian_battle/requests/GuardianBattleResultDownloadController.h"
#include "guardian_battle/requests/GuardianBattleResultDownloadModel.h"

#include "friend/data/FriendApply.h"
#include "friend/data/UserFriend.h"
#include "friend/screens/FriendApplyScene.h"
#include "guardian_battle/staging/GuardianBattleResultRankExp.h"

#include "ui/MyScene.h"
#include "ui/WaitConnect.h"

#include "engine/Label.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/ui/Text.h"

#include <chrono>
#include <functional>
#include <string>

namespace {

using Progress = GuardianBattleResultView::Progress;

class GuardianBattleResultViewServerTest : public gbscreens::GuardianBattleScreenTestEnv {
protected:
    void SetUp() override
    {
        GuardianBattleScreenTestEnv::SetUp();
        ASSERT_TRUE(UserGuardianBattlePerf::writeFile(
            ServerResponse::getMap(post(GuardianBattleMatchSelect::kDownloadPath, {}), "user_guardian_battle_perf")));
    }
    void TearDown() override
    {
        GuardianBattleScreenTestEnv::TearDown();
        FriendApply::delInstance();
        UserFriendApply::delInstance();
    }
    // The result of a battle whose guardian entered at the level and with the experience given.
    GuardianBattleResultView* open(int beforeLv, int beforeExp, const VariantMap& stepReward)
    {
        return openWith(VariantMap { { "u_id", 5001 }, { "lv", beforeLv }, { "lv_max", 30 }, { "exp", beforeExp },
                            { "start_exp", 1000 }, { "next_exp", 2000 } },
            stepReward);
    }
    GuardianBattleResultView* openWith(const VariantMap& prevGuardian, const VariantMap& stepReward)
    {
        const VariantMap page { { "gold", 300 }, { "exp", 50 }, { "result_flg", 1 }, { "guardian_uid", 5001 },
            { "treasure_data", VariantMap {} }, { "step_reward", stepReward }, { "lvup_guardian", VariantMap {} },
            { "prev_guardian", prevGuardian } };
        engine::RefPtr<GuardianBattleResultModel> result(GuardianBattleResultModel::create(page));
        EXPECT_TRUE(result);
        auto* view = openAsRoot<GuardianBattleResultView>(GuardianBattleResultView::scene(result.get()));
        EXPECT_TRUE(view);
        return view;
    }
    static bool until(const std::function<bool()>& done) { return waitFor(done, std::chrono::seconds(20)); }
};

TEST_F(GuardianBattleResultViewServerTest, StepsMoveOnByTheirEndsOrTapsAndTheLastTapLeavesForTheMatchSelect)
{
    GuardianBattleResultView* view = open(12, 1200, {});
    ASSERT_TRUE(view);
    ASSERT_TRUE(until([&] { return view->getProgress() == Progress::Wins; }));
    view->onSingleTap(); // no tap in step 1
    EXPECT_EQ(view->getProgress(), Progress::Wins);
    ASSERT_TRUE(until([&] { return view->getProgress() == Progress::Exp; }));
    // 300 points to fill: a tap moves on while the gauge still fills.
    step(5);
    view->onSingleTap();
    EXPECT_EQ(view->getProgress(), Progress::Gold);
    ASSERT_TRUE(until([&] { return view->getProgress() == Progress::Treasure; }));
    ASSERT_TRUE(until([&] { return view->getGauge()->getShownExp() == 1500; }));
    step(5);
    EXPECT_EQ(view->getProgress(), Progress::Treasure); // the gauge's end came in another step
    EXPECT_TRUE(view->getLvUpStagingFlg());
    EXPECT_FALSE(view->getChildByName(GuardianBattleResultView::kLvUpName));
    // A level passed: one banner plays the level-up over the result, however many levels follow.
    view->getGauge()->emitListener(GuardianBattleResultRankExp::kRankUp);
    view->getGauge()->emitListener(GuardianBattleResultRankExp::kRankUp);
    step(2);
    auto* banner = dynamic_cast<LvUpAnim*>(view->getChildByName(GuardianBattleResultView::kLvUpName));
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->getCurrentSection(), LvUpAnim::kLvUp);
    int banners = 0;
    for (engine::Node* child : view->getChildren())
        banners += dynamic_cast<LvUpAnim*>(child) != nullptr;
    EXPECT_EQ(banners, 1);
    EXPECT_FALSE(view->getLvUpStagingFlg());

    const std::size_t depth = engine::Director::getInstance()->getSceneStackDepth();
    view->onSingleTap();
    // No level gained, no step reward, no friend request: no popup.
    EXPECT_EQ(view->getProgress(), Progress::Waiting);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth);
    view->onSingleTap();
    EXPECT_TRUE(until([&] { return find<GuardianBattleMatchSelect>(running()) != nullptr; }));
}

TEST_F(GuardianBattleResultViewServerTest, TheConditionIconsStandEitherSideOfTheMotivationArrow)
{
    GuardianBattleResultView* view = open(12, 1200, {});
    ASSERT_TRUE(view);
    std::function<engine::Label*(engine::Node*)> arrowIn = [&](engine::Node* node) -> engine::Label* {
        if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == "→")
            return label;
        for (engine::Node* child : node->getChildren()) {
            if (engine::Label* found = arrowIn(child))
                return found;
        }
        return nullptr;
    };
    engine::Label* arrow = arrowIn(view);
    ASSERT_TRUE(arrow);
    const engine::Rect shaft = arrow->getBoundingBox();
    int left = 0;
    int right = 0;
    for (engine::Node* child : arrow->getParent()->getChildren()) {
        if (!dynamic_cast<engine::Sprite*>(child))
            continue;
        const engine::Rect icon = child->getBoundingBox();
        left += icon.getMaxX() <= shaft.getMinX() + 0.01f;
        right += icon.getMinX() >= shaft.getMaxX() - 0.01f;
    }
    EXPECT_EQ(left, 1) << "the condition before the battle, left of the arrow";
    EXPECT_EQ(right, 1) << "the condition now, right of it";
}

TEST_F(GuardianBattleResultViewServerTest, TheLevelUpAndTheStepRewardArePushedInThatOrderAndSeenInReverse)
{
    // Another player of the battle whom a friend request may reach.
    FriendApply::getInstance()->setList(VariantMap { { "0", VariantMap { { "state", 0 },
        { "status_data", VariantMap { { "own_id", 1002 }, { "avatar_id", 2002 }, { "name", "p2" } } } } } });
    GuardianBattleResultView* view = open(11, 1490, VariantMap { { "reward_id", 3 }, { "reward_num", 1000 }, { "reward_name", "1000ゴールド" } });
    ASSERT_TRUE(view);
    for (std::uint8_t step = Progress::Exp; step <= Progress::Treasure; ++step) {
        ASSERT_TRUE(until([&] { return view->getProgress() == step; }));
        view->onSingleTap();
    }
    EXPECT_EQ(view->getProgress(), Progress::Waiting);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 4u);
    step(2);
    // Pushed level-up, reward, friend: the friend question shows first.
    EXPECT_TRUE(find<FriendApplyScene>(running()));
    engine::Director::getInstance()->popScene();
    step(2);
    EXPECT_TRUE(hasLabel(running(), "勝利数報酬"));
    engine::Director::getInstance()->popScene();
    step(2);
    EXPECT_TRUE(hasLabel(running(), "レベル  11 → 12"));
}

// The friend question, opened by a player's tap on the result, stands over a
// picture of the result as it was: the tap neither zooms the screen nor lifts
// the scene's tap layer over it, either of which that picture would freeze.
TEST_F(GuardianBattleResultViewServerTest, APopupOpenedByATapFreezesTheResultAsItStands)
{
    FriendApply::getInstance()->setList(VariantMap { { "0", VariantMap { { "state", 0 },
        { "status_data", VariantMap { { "own_id", 1002 }, { "avatar_id", 2002 }, { "name", "p2" } } } } } });
    GuardianBattleResultView* view = open(12, 1490, {});
    ASSERT_TRUE(view);
    engine::View* screen = engine::Director::getInstance()->getView();
    const engine::Vec2 middle = screen->convertWorldToScreen(engine::Vec2(160, 284));
    ASSERT_TRUE(until([&] {
        if (find<FriendApplyScene>(running()))
            return true;
        screen->handleTouchBegan(1, middle);
        EXPECT_EQ(view->getScale(), 1.0f) << "a held tap zooms the result";
        screen->handleTouchEnded(1, middle);
        step(3);
        return false;
    }));
    const engine::RenderTexture* picture = nullptr;
    for (engine::Node* child : find<FriendApplyScene>(running())->getChildren())
        if (auto* target = dynamic_cast<engine::RenderTexture*>(child))
            picture = target;
    ASSERT_TRUE(picture);
    const auto& lines = picture->getCapture().lines;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("GuardianBattleResultView ", 0), 0u) << lines.front();
    EXPECT_EQ(lines.front().find("scale="), std::string::npos) << lines.front();
}

TEST_F(GuardianBattleResultViewServerTest, AnAnswerThatNamesNoEarlierGuardianShowsTheMainOneAndNoLevelUp)
{
    // The known player's main guardian is at level 12.
    GuardianBattleResultView* view = openWith(VariantMap {}, {});
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getGauge()->getLvText(), "12");
    // The closing popups: no level gained, so no level-up from 0.
    view->viewPopup();
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
}

TEST_F(GuardianBattleResultViewServerTest, TheAnswersCandidatesAreKeptAsFriendRequestCandidatesNotAsRequestsReceived)
{
    const VariantMap pending { { "0", VariantMap { { "status_data", VariantMap { { "own_id", 1003 }, { "avatar_id", 3003 } } } } },
        { "1", VariantMap { { "status_data", VariantMap { { "own_id", 1004 }, { "avatar_id", 3004 } } } } } };
    UserFriendApply::getInstance()->setList(pending);
    GuardianBattleResultDownloadView::Args args;
    args.entryId = 1;
    args.roomName = "gb-1";
    engine::RefPtr<GuardianBattleResultDownloadModel> model(GuardianBattleResultDownloadModel::create(args));
    engine::RefPtr<GuardianBattleResultDownloadController> controller(GuardianBattleResultDownloadController::create(model.get(), nullptr));
    ASSERT_TRUE(controller);
    controller->callbackDownloadStart(VariantMap { { "apply_data", VariantMap { { "0", VariantMap { { "state", 0 },
        { "status_data", VariantMap { { "own_id", 1002 }, { "avatar_id", 2002 } } } } } } },
        { "result_page", VariantMap { { "result_flg", 1 }, { "guardian_uid", 5001 } } } });
    EXPECT_TRUE(FriendApply::getInstance()->checkApply());
    EXPECT_TRUE(FriendApply::getInstance()->getFriendData(1002, 2002));
    EXPECT_EQ(UserFriendApply::getInstance()->getList().size(), 2u) << "the requests received are left as they were";
}

TEST_F(GuardianBattleResultViewServerTest, TheWaitingViewSendsTheEndAndARefusedResultShowsTheNotice)
{
    addFault(R"({"path":"guardian/battle/download_result.php","fault":"answer","count":1,"answer":{"code":900}})");
    GuardianBattleResultDownloadView::Args args;
    args.entryId = 1;
    args.roomName = "gb-1";
    args.grade = 3;
    args.resultFlg = 1;
    args.entries[1] = { 1, 1, 1001, 2001, 5001, 12 };
    auto* view = openAsRoot<GuardianBattleResultDownloadView>(GuardianBattleResultDownloadView::scene(args));
    ASSERT_TRUE(view && view->getController());
    EXPECT_TRUE(find<WaitConnect>(view));
    ASSERT_TRUE(until([&] { return hasLabel(running(), "通信が切断されました"); }));
    const std::vector<VariantMap> posted = sent("guardian/battle/download_result.php");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(ServerResponse::getString(posted[0], "room_name", ""), "gb-1");
    EXPECT_EQ(ServerResponse::getIVal(posted[0], "result_flg", -1), 1);
}

} // namespace
