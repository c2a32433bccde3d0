// The mission screen against the stand-in server: the three tabs with
// their badges and completion frames, a receipt that completes a step of
// the free ladder with its two messages, and the frame's rules.

#include "reward/RewardServerTestEnv.h"

#include "reward/requests/MissionClearConnect.h"
#include "reward/screens/MissionConnectScene.h"
#include "reward/screens/MissionScene.h"
#include "ui/MyScene.h"
#include "ui/SelectTabLayer.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/TableView.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Checks the mission screen both in play and as plain arithmetic. The first test opens the scene,
// reads the daily frame, receives a reward on the free tab, follows the popup back to a list read
// anew and ends on the period tab. Its counts, badges and stack depths build on one another, so
// its steps cannot be reordered. The second test opens no scene: it feeds tables of cases to the
// static functions behind the frame and the gauge, with rewards that differ only in name.
RewardModel named(const std::string& name)
{
    RewardModel reward;
    reward.reward_name = name;
    return reward;
}

class MissionSceneServerTest : public rewardtest::RewardServerTestEnv {
protected:
    // Matches the whole string, line breaks included, and gives null when no label shows it, so
    // the result serves both as a check and as a node to measure.
    static engine::Label* text(engine::Node* root, const std::string& shown)
    {
        return findBelow<engine::Label>(root, [&](engine::Label* label) { return label->getString() == shown; });
    }
    // A badge is recognised by its texture's name, below the tab with this tag; sprites without a
    // texture are passed over.
    static bool hasBadge(SelectTabLayer* tabs, int id)
    {
        return findBelow<engine::Sprite>(tabs->getContainer()->getChildByTag(id), [](engine::Sprite* sprite) {
            return sprite->getTexture() && sprite->getTexture()->getName().find("IconCaution") != std::string::npos;
        });
    }
};

TEST_F(MissionSceneServerTest, AReceiptThatCompletesAFreeStepShowsBothRewardsAndTheListIsReadAgain)
{
    engine::Director::getInstance()->replaceScene(MissionScene::scene());
    step(2);
    MissionScene* missions = childOf<MissionScene>(runningScene());
    ASSERT_TRUE(missions);
    // The table is null until the list has arrived, so nothing on the screen is read before this.
    ASSERT_TRUE(waitFor([missions] { return missions->getTable() != nullptr; }));
    ASSERT_EQ(missions->getShownList().size(), 2u);
    EXPECT_EQ(missions->getShownList()[0].mission_id, 1001u) << "the one whose reward waits first";
    EXPECT_EQ(missions->getCompReward().reward_name, "魔法石1個");
    engine::Label* count = text(missions->getRewardFrame(), "0 / 2");
    ASSERT_TRUE(count);
    // The count label sits on the gauge, so its parent is the gauge itself. A bounding box is
    // given in the space of the node's parent.
    const engine::Rect gauge = count->getParent()->getBoundingBox();
    const engine::Rect caption = text(missions->getRewardFrame(), "ミッション達成数で")->getBoundingBox();
    EXPECT_LE(gauge.getMaxX(), 320) << "the completion gauge ends inside the design width";
    EXPECT_NEAR(gauge.getMinX(), caption.getMinX(), 1) << "and starts under the caption";
    // Kept for the last check of the test, made after the tab has changed twice.
    const float dailyFrameHeight = missions->getRewardFrame()->getContentSize().height;
    SelectTabLayer* tabs = childOf<SelectTabLayer>(missions);
    ASSERT_TRUE(tabs);
    // Tags 2, 5 and 8 are the three tabs; the presses below show 5 to be the free one and 8 the
    // period one.
    EXPECT_TRUE(hasBadge(tabs, 2));
    EXPECT_TRUE(hasBadge(tabs, 5));
    EXPECT_FALSE(hasBadge(tabs, 8));

    press(tabs->getContainer()->getChildByTag(5));
    ASSERT_EQ(missions->getSelectTab(), MissionScene::kTabFree);
    EXPECT_EQ(missions->getCompReward().reward_name, "2000ゴールド");
    // One short of the goal: the single receipt below completes the step, hence two messages and
    // two grants.
    EXPECT_TRUE(text(missions->getRewardFrame(), "1 / 2"));
    EXPECT_TRUE(text(missions->getTable(), "0 / 0")) << "a mission with target 0";

    engine::Node* cell = missions->getTable()->cellAtIndex(0);
    ASSERT_TRUE(cell);
    engine::Node* receive = findBelow<engine::Node>(cell, [](engine::Node* n) { return n->getName() == "receive"; });
    ASSERT_TRUE(receive);
    engine::Label* rewardName = text(cell, "魔法石2個");
    ASSERT_TRUE(rewardName);
    // Both boxes must be measured in the same parent's space for the comparison after this to mean
    // anything.
    ASSERT_EQ(rewardName->getParent(), receive->getParent());
    EXPECT_GE(rewardName->getBoundingBox().getMinY(), receive->getBoundingBox().getMaxY())
        << "the reward's name stands clear of the button under it";
    press(receive);
    ASSERT_TRUE(waitFor([] { return topPopup<MissionReceivedPopup>() != nullptr; }));
    step(20);
    EXPECT_EQ(ServerResponse::getString(postedParams(MissionClearConnect::kPath), "mission_kind", ""), "2");
    MissionReceivedPopup* popup = topPopup<MissionReceivedPopup>();
    EXPECT_TRUE(text(popup, "ミッションの報酬として\n魔法石2個\nを獲得しました"));
    // The first close does not end the popup; the same object turns to its second message, about
    // the completed step.
    popup->callBackClose();
    step(20);
    EXPECT_TRUE(text(popup, "ミッション達成数の報酬として\n2000ゴールド\nを獲得しました"));
    // Two scenes lie above the mission screen here, and the one callBackPopScene must lead back
    // past both.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 3u);
    popup->callBackPopScene();
    step(3);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    EXPECT_EQ(missions->getCompReward().reward_name, "魔法石10個") << "read again on return";
    EXPECT_TRUE(text(missions->getRewardFrame(), "2 / 5"));
    EXPECT_FALSE(hasBadge(tabs, 5));
    EXPECT_EQ(grants(), 2u);

    // The period tab of the fixture world has one mission in progress.
    press(tabs->getContainer()->getChildByTag(8));
    EXPECT_EQ(missions->getSelectTab(), MissionScene::kTabPeriod);
    EXPECT_TRUE(text(missions->getRewardFrame(), "0 / 1"));
    EXPECT_FLOAT_EQ(missions->getRewardFrame()->getContentSize().height - dailyFrameHeight, 179 - 149)
        << "the period frame grows by as much as the list below it is lowered, so the list's first title shows";
}

TEST_F(MissionSceneServerTest, TheFrameShowsTheNextFreeStepAndGaugesNeverOverflow)
{
    const std::map<std::uint16_t, RewardModel> ladder { { 5, named("五") }, { 10, named("十") }, { 20, named("二十") } };
    const struct {
        std::uint32_t done;
        const char* reward;
        std::uint32_t goal;
        // The step shown is the first key above the count: 7 gives 10, and exactly 10 already
        // gives 20. From the last key on, its reward stays, marked received, and the goal rises
        // with the count, so 25 done reads 25 of 25 and not 25 of 20.
        bool received;
    } steps[] = { { 0, "五", 5, false }, { 7, "十", 10, false }, { 10, "二十", 20, false }, { 20, "二十", 20, true },
        { 25, "二十", 25, true } };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.done);
        const MissionScene::Completion c = MissionScene::freeCompletion(ladder, s.done);
        EXPECT_EQ(c.reward.reward_name, s.reward);
        EXPECT_EQ(c.goal, s.goal);
        EXPECT_EQ(c.received, s.received);
    }
    const MissionScene::Completion none = MissionScene::freeCompletion({}, 3);
    EXPECT_TRUE(none.received) << "no free reward: nothing left to earn";
    EXPECT_EQ(none.reward, RewardModel {});

    EXPECT_TRUE(MissionScene::dailyCompletion({}, named("日")).received) << "0 of 0 done";
    // The full width is 190: 5 of 10 gives 95, and 15 of 10 is capped at 190. A goal of 0 counts
    // as full, whatever was done, so it never acts as a divisor.
    const struct {
        std::uint32_t done, goal;
        float width;
    } gauges[] = { { 0, 10, 0 }, { 5, 10, 95 }, { 15, 10, 190 }, { 0, 0, 190 }, { 3, 0, 190 } };
    for (const auto& g : gauges) {
        SCOPED_TRACE(std::to_string(g.done) + "/" + std::to_string(g.goal));
        EXPECT_FLOAT_EQ(MissionScene::gaugeWidth(g.done, g.goal), g.width);
    }
}

} // namespace
