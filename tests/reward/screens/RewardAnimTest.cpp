// The reward animations: the treasure box grid (which boxes wait, which
// stay empty, the one finish half a second after the last box stops) and
// the single-reward popup (its sections in order, the touch indicator, the
// tap that closes it and the popup popping itself, the title plates).

#include "ui/KitTest.h"

#include "reward/screens/RewardAnim.h"
#include "reward/screens/RewardTreasureAnim.h"

#include "data/Define.h"
#include "ui/AnimBase.h"
#include "ui/MyScene.h"
#include "ui/TouchAnim.h"

#include "anim/AnimNode.h"
#include "engine/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the treasure grid and the single-reward popup by ending their sections on demand, so each
// change of section can be checked at once; frame steps are left for the places where time itself
// matters. The grid tests count calls of the finish callback, which catches a missing call as well
// as a repeated one. The popup test pushes the scene and follows it until it has left the stack.
// The definitions live in a singleton, filled before each test and dropped after it.
class RewardAnimTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        DefineUtil::getInstance()->setDefineContents({ { "DEF_REWARD_KIND_EQUIPMENT", Variant(1) },
            { "DEF_REWARD_KIND_GUARDIAN", Variant(2) }, { "DEF_REWARD_KIND_GAME_MONEY", Variant(3) },
            { "DEF_RARE_N", Variant(1) }, { "DEF_RARE_R", Variant(2) }, { "DEF_RARE_SR", Variant(3) },
            { "DEF_RARE_UR", Variant(4) } });
    }
    void TearDown() override
    {
        DefineUtil::delInstance();
        KitTest::TearDown();
    }
    // Reward kind 3 and rarity 2 match the definitions from SetUp. Only the image id varies,
    // because 0 there marks a reward without an image, whose box stays empty.
    static RewardModel gold(std::uint32_t imageId)
    {
        RewardModel reward;
        reward.reward_id = 3;
        reward.reward_num = 100;
        reward.reward_img_id = imageId;
        reward.reward_rare_id = 2;
        reward.reward_name = "ゴールド";
        return reward;
    }
    // The slot must lie inside the grid: getBox gives null past the end, and the result is
    // dereferenced unchecked.
    static anim::AnimNode* box(RewardAnim* grid, int slot) { return grid->getBox(slot)->getAnimNode(); }
    // Ends the box's current section as if its time were over.
    static void endSection(RewardAnim* grid, int slot) { box(grid, slot)->endSectionNow(); }
};

TEST_F(RewardAnimTest, AGridOpensTheBoxesWithRewardsAndFinishesOnceHalfASecondAfterTheLast)
{
    // Six rewards for 4 by 3, or twelve, slots. The third has image id 0, so boxes 0, 1, 3, 4 and
    // 5 hold something, and slots 6 to 11 have no reward at all.
    std::vector<RewardModel> rewards { gold(1), gold(2), gold(0), gold(4), gold(5), gold(6) };
    int finished = 0;
    RewardAnim* grid = RewardAnim::create(4, 3, rewards, [&](engine::Node*) { ++finished; });
    ASSERT_TRUE(grid);
    scene->addChild(grid);
    step();
    for (int slot = 0; slot < 12; ++slot) {
        SCOPED_TRACE(slot);
        const bool holds = slot < 6 && slot != 2;
        EXPECT_EQ(box(grid, slot)->getCurrentSection(), holds ? "wait" : "none");
        EXPECT_EQ(grid->getThumbnail(slot) != nullptr, holds);
        if (holds) {
            EXPECT_FALSE(grid->getThumbnail(slot)->isVisible());
        }
    }
    EXPECT_EQ(grid->getBox(12), nullptr);
    // With four columns, slot 4 stands right below slot 0. The rows are 0.71 of a box's height
    // apart, less than a whole box, so they overlap.
    EXPECT_EQ(grid->getBox(4)->getPositionY(), grid->getBox(0)->getPositionY() - 0.71f * grid->getBox(0)->getContentSize().height);

    grid->playAnim();
    EXPECT_EQ(grid->getOpeningCount(), 5);
    EXPECT_EQ(box(grid, 2)->getCurrentSection(), "none") << "a reward without an image stays closed";
    EXPECT_EQ(box(grid, 6)->getCurrentSection(), "none");
    // Each box needs two ends: the first brings "sum" and shows the thumbnail, the second brings
    // "stop". The opening count is down to 0 once all five have stopped.
    for (int slot : { 0, 1, 3, 4, 5 }) {
        endSection(grid, slot);
        EXPECT_EQ(box(grid, slot)->getCurrentSection(), "sum");
        EXPECT_TRUE(grid->getThumbnail(slot)->isVisible());
        endSection(grid, slot);
        EXPECT_EQ(box(grid, slot)->getCurrentSection(), "stop");
    }
    EXPECT_EQ(grid->getOpeningCount(), 0);
    // Half a second is 30 frames at 60 a second, so 29 steps must be too few and 31 enough.
    step(29);
    EXPECT_EQ(finished, 0);
    step(2);
    EXPECT_EQ(finished, 1);
    step(120);
    EXPECT_EQ(finished, 1);
}

TEST_F(RewardAnimTest, AnEmptyGridFinishesByItselfOnce)
{
    int finished = 0;
    // playAnim is not called here: with no box to wait for, the same half second runs from the
    // grid's entry into the scene.
    RewardAnim* grid = RewardAnim::create(2, 1, {}, [&](engine::Node*) { ++finished; });
    ASSERT_TRUE(grid);
    scene->addChild(grid);
    step(29);
    EXPECT_EQ(finished, 0);
    step(2);
    EXPECT_EQ(finished, 1);
    step(60);
    EXPECT_EQ(finished, 1);
}

TEST_F(RewardAnimTest, TheTreasurePopupRunsItsSectionsAndATapClosesIt)
{
    MyScene* popup = RewardTreasureAnim::scene(RewardTreasureAnim::Clear, gold(7));
    ASSERT_TRUE(popup);
    // Read before the push, so that the popup's own level is depth + 1 and its leaving shows as a
    // return to depth.
    const std::size_t depth = director()->getSceneStackDepth();
    director()->pushScene(popup);
    step();
    auto* layer = dynamic_cast<RewardTreasureAnim*>(popup->getChildByTag(PopupBaseScene::kSceneTag));
    ASSERT_TRUE(layer);
    anim::AnimNode* node = layer->getAnim()->getAnimNode();
    // A part is asked for by the image name it has in the animation, and the answer is the image
    // put in its place.
    EXPECT_EQ(node->getPartImage("RewardTreasure/RewardTreasure_308x66.png"), "Flash/RewardTreasure/RewardTitleClear.png");
    EXPECT_EQ(node->getPartImage("RewardTreasure/RewardTreasure_256x256_19.png"), "Flash/General/Fireworks/19.png");
    EXPECT_EQ(node->getPartImage("RewardTreasure/RewardTreasure_239x34.png"), RewardTreasureAnim::kNameSprite);
    ASSERT_TRUE(layer->getThumbnail());
    EXPECT_FALSE(layer->getThumbnail()->isVisible());

    EXPECT_EQ(node->getCurrentSection(), "reward");
    node->endSectionNow();
    EXPECT_EQ(node->getCurrentSection(), "sound1");
    node->endSectionNow();
    EXPECT_EQ(node->getCurrentSection(), "reward_thum");
    EXPECT_TRUE(layer->getThumbnail()->isVisible());
    // The thumbnail comes one section earlier than the touch indicator, which waits for the
    // repeat.
    EXPECT_EQ(layer->getIndicator(), nullptr);
    node->endSectionNow();
    EXPECT_EQ(node->getCurrentSection(), "reward_repeat");
    EXPECT_TRUE(node->isLooping());
    ASSERT_TRUE(layer->getIndicator());
    // The repeating section follows itself when it ends; only a tap leads out of it.
    node->endSectionNow();
    EXPECT_EQ(node->getCurrentSection(), "reward_repeat");

    tap({ 160, 100 });
    EXPECT_EQ(layer->getIndicator(), nullptr);
    EXPECT_EQ(node->getCurrentSection(), "reward_dis");
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/ButtonSelect.ogg" }));
    // The tap only starts the closing section. The popup stays on the stack until that section
    // ends.
    EXPECT_EQ(director()->getSceneStackDepth(), depth + 1);
    // This pops the scene that holds layer and node, so afterwards only the director is asked.
    node->endSectionNow();
    EXPECT_EQ(director()->getSceneStackDepth(), depth) << "the popup pops itself";
}

TEST_F(RewardAnimTest, EveryTitleKindHasItsPlateAndAnUnknownOneNone)
{
    EXPECT_EQ(RewardTreasureAnim::getTitleImage(0), "Flash/RewardTreasure/RewardTitleEventPT.png");
    EXPECT_EQ(RewardTreasureAnim::getTitleImage(4), "Flash/RewardTreasure/RewardTitleArea.png");
    EXPECT_EQ(RewardTreasureAnim::getTitleImage(5), "Flash/RewardTreasure/RewardTitleWin.png");
    // Kind 9 has no plate, yet the popup is still created; the title part then shows Dot.png.
    RewardTreasureAnim* popup = RewardTreasureAnim::create(9, gold(7));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getAnim()->getAnimNode()->getPartImage("RewardTreasure/RewardTreasure_308x66.png"), "Dot.png");
}

} // namespace
