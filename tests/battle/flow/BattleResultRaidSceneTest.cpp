// The raid result: its popups one after another (battle points, each
// event-point reward after the one before closed, the boss level-up, the
// friend step) and its return; the boss level-up waiting for a tap only
// once its animation rests, with one prompt however often it repeats.

#include "battle/flow/BattleResultScreenTestEnv.h"

#include "battle/flow/BattleResultEventPopups.h"
#include "battle/flow/BattleResultGetBattlePointDetailPopup.h"
#include "battle/flow/BattleResultHooks.h"
#include "battle/flow/BattleResultRaidScene.h"

#include "ui/MyScene.h"
#include "ui/SceneTable.h"
#include "ui/TouchAnim.h"

#include "anim/AnimNode.h"
#include "engine/Director.h"

#include <string>
#include <vector>

using namespace result_screen_test;

namespace {

// Runs the raid result scene with its outside steps replaced by hooks, and records which popups it
// pushes and where it ends. The run method plays the user: it steps frames, notes the type of each
// pushed popup, pops it so the scene can go on, and stops when the lobby builder is called. The
// other tests ask the scene for its destination directly or drive the boss level-up animation by
// taps.
class BattleResultRaidSceneTest : public ResultScreenTestEnv {
protected:
    void SetUp() override
    {
        ResultScreenTestEnv::SetUp();
        // Building the lobby is the sign that the raid result has finished, so the builder counts
        // its calls and run watches the count.
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [this]() -> engine::Scene* {
            ++lobbies;
            return MyScene::create();
        });
        // Stands in for the reward popup: it notes the kind it was asked for and returns a plain
        // notice, which run can recognise by type.
        BattleResultHooks::setRewardScene([this](std::uint8_t kind, const RewardModel& reward) {
            rewardKinds.push_back(kind);
            return BattleResultGetPointPopup::scene(nullptr, "reward " + std::to_string(reward.reward_num));
        });
    }
    void TearDown() override
    {
        // The builder and the reward hook capture this fixture, so they must be cleared before it
        // is destroyed.
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        BattleResultHooks::setRewardScene(nullptr);
        BattleResultHooks::setFriendApply(nullptr, nullptr);
        BattleResultHooks::setHelpListScene(nullptr);
        ResultScreenTestEnv::TearDown();
    }
    // What each pushed popup was, closing it as it comes, until the lobby.
    std::vector<std::string> run(BattleResult* result, BattleResultRaidScene::NextScene next)
    {
        director()->replaceRootScene(BattleResultRaidScene::scene(nullptr, result, next));
        std::vector<std::string> seen;
        // Ends at the first lobby, or after 600 frames if the scene never gets there.
        for (int frame = 0; frame < 600 && lobbies == 0; ++frame) {
            step();
            if (director()->getSceneStackDepth() < 2)
                continue;
            // The pushed scene runs from the next frame.
            step();
            for (engine::Node* child : director()->getRunningScene()->getChildren()) {
                if (dynamic_cast<BattleResultGetBattlePointDetailPopup*>(child))
                    seen.push_back("points");
                else if (auto* notice = dynamic_cast<BattleResultGetPointPopup*>(child))
                    seen.push_back(notice->getFrame() ? "notice" : "?");
                else if (dynamic_cast<BattleResultBossLvUpAnim*>(child))
                    seen.push_back("boss");
            }
            // Pops the scene directly and skips the popup's own closing rules. That is how the
            // boss level-up goes by here without its animation being played out.
            director()->popScene();
        }
        return seen;
    }

    // gtest builds a new fixture for each test, so the count starts from 0 and run does not stop
    // early.
    int lobbies = 0;
    std::vector<std::uint8_t> rewardKinds;
};

TEST_F(BattleResultRaidSceneTest, OnlyThePointDetailAndTheFriendStepWithoutRewardsOrBossLevelUp)
{
    // With the friend step hooked up, its popup is the one "notice" expected after the points.
    BattleResultHooks::setFriendApply(
        [] { return true; }, [](std::uint8_t) { return BattleResultGetPointPopup::scene(nullptr, "friend"); });
    const auto result = makeResult(kRaid, R"({"return_scene":1})");
    EXPECT_EQ(run(result.get(), BattleResultRaidScene::HelpList), (std::vector<std::string> { "points", "notice" }));
    // Not a special-event return: the lobby, whatever the choice.
    EXPECT_EQ(lobbies, 1);
}

TEST_F(BattleResultRaidSceneTest, EachRewardAndTheBossLevelUpComeOneAfterAnother)
{
    // Three rewards give three notices in a row, and the level going from 2 to 3 brings the boss
    // popup after them. No friend hook is set in this test, and nothing follows the boss.
    const auto result = makeResult(kRaid, R"({"return_scene":1,"result_special_event_data":{
        "event_detail":{"subjugation_data":{"now_subjugation_lv":2,"next_subjugation_lv":3}},
        "reward_data":{"0":{"reward_num":1},"1":{"reward_num":2},"2":{"reward_num":3}}}})");
    EXPECT_EQ(run(result.get(), BattleResultRaidScene::QuestSelect),
        (std::vector<std::string> { "points", "notice", "notice", "notice", "boss" }));
    EXPECT_EQ(rewardKinds, (std::vector<std::uint8_t>(3, BattleResultRaidScene::kRewardKind)));
    // The scene uses the rewards up in the result it was given, so after the run the result holds
    // none.
    EXPECT_FALSE(result->isExistsEventPtRewardData());
}

TEST_F(BattleResultRaidSceneTest, ASpecialEventReturnGoesToTheHelpListOrTheQuestList)
{
    const auto help = makeResult(kRaid, R"({"return_scene":11})");
    // The scene is created but never run; chooseDestination needs only the result and the caller's
    // choice. For return_scene 11 the choice decides, while 4 leads to the lobby although HelpList
    // was chosen.
    const engine::RefPtr<BattleResultRaidScene> toHelp(BattleResultRaidScene::create(help.get(), BattleResultRaidScene::HelpList));
    EXPECT_EQ(toHelp->chooseDestination(), BattleResultRaidScene::Destination::HelpList);
    const engine::RefPtr<BattleResultRaidScene> toList(
        BattleResultRaidScene::create(help.get(), BattleResultRaidScene::QuestSelect));
    EXPECT_EQ(toList->chooseDestination(), BattleResultRaidScene::Destination::QuestSelect);
    const auto other = makeResult(kRaid, R"({"return_scene":4})");
    const engine::RefPtr<BattleResultRaidScene> toLobby(
        BattleResultRaidScene::create(other.get(), BattleResultRaidScene::HelpList));
    EXPECT_EQ(toLobby->chooseDestination(), BattleResultRaidScene::Destination::Lobby);
}

TEST_F(BattleResultRaidSceneTest, TheBossLevelUpWaitsForItsRestBeforeItTakesATap)
{
    EXPECT_EQ(BattleResultBossLvUpAnim::levelText(2, 3), "Lv2→Lv3");
    director()->pushScene(BattleResultBossLvUpAnim::scene(2, 3));
    step(2);
    BattleResultBossLvUpAnim* popup = nullptr;
    for (engine::Node* child : director()->getRunningScene()->getChildren())
        if (auto* found = dynamic_cast<BattleResultBossLvUpAnim*>(child))
            popup = found;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getAnim()->getCurrentSection(), "bosslvup");
    // A tap during the opening section must be ignored: 30 frames later the popup is still on the
    // stack and has no prompt.
    tap({ 160, 284 }, 1);
    step(30);
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
    EXPECT_EQ(popup->getChildByTag(BattleResultBossLvUpAnim::kPromptTag), nullptr);
    // bosslvup (2 s) and the first rest (1 s) end: the prompt comes once, however often the rest repeats.
    step(150);
    EXPECT_EQ(popup->getAnim()->getCurrentSection(), "bosslvup_repeat");
    // Counts the TouchAnim children instead of looking one up by tag, since a lookup returns a
    // single node and would hide a second prompt.
    int prompts = 0;
    for (engine::Node* child : popup->getChildren())
        prompts += dynamic_cast<TouchAnim*>(child) ? 1 : 0;
    EXPECT_EQ(prompts, 1);
    // Once the rest section is running, a tap starts the closing section, and the popup leaves the
    // stack when that has played, not at the tap itself.
    tap({ 160, 284 }, 2);
    step(2);
    EXPECT_EQ(popup->getAnim()->getCurrentSection(), "bosslvup_dis");
    step(30);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

} // namespace
