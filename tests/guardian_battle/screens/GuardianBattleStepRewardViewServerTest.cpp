// The step reward list over the stored copies of the match select's
// download: the period, one row per reward in increasing win count with the
// stamp on each the weekly wins reach, the caution (empty without texts) and
// the back button to the match select.

#include "GuardianBattleScreenTestEnv.h"

#include "guardian_battle/data/GuardianBattleStepRewardModel.h"
#include "guardian_battle/data/UserGuardianBattlePerf.h"
#include "guardian_battle/screens/GuardianBattleMatchSelect.h"
#include "guardian_battle/screens/GuardianBattleStepRewardView.h"

#include "ui/MyScene.h"
#include "ui/HeaderEx.h"
#include "ui/UiCaution.h"

#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace {

// Writes the copies the screen reads, opens it as the root scene and reads the rows back out of
// the node tree. The screen takes no arguments, so store() has to run before scene().
class GuardianBattleStepRewardViewServerTest : public gbscreens::GuardianBattleScreenTestEnv {
protected:
    // The download's answer stored, the weekly wins and caution as given.
    void store(int wins, bool caution)
    {
        // Asks the same path as the match select, so the stored records have the shape the game
        // itself would save.
        const VariantMap answer = post(GuardianBattleMatchSelect::kDownloadPath, {});
        VariantMap perf = ServerResponse::getMap(answer, "user_guardian_battle_perf");
        // Fixes the win count here, so the stamps expected below do not depend on the server's own
        // record.
        perf["win_cnt_month"] = wins;
        if (!caution)
            perf.erase("caution");
        ASSERT_TRUE(UserGuardianBattlePerf::writeFile(perf));
        ASSERT_TRUE(GuardianBattleStepRewardModel::writeFile(ServerResponse::getMap(answer, "guardian_battle_step_reward")));
    }
    struct Row {
        std::string wins;
        bool stamped;
    };
    // Rows come back in the order the node walk meets them, which is how the test sees the win
    // order.
    static std::vector<Row> rows(engine::Node* root)
    {
        std::vector<Row> found;
        Layout::nodeChildrenRunFunc(root, [&](engine::Node* node) {
            if (node->getName() != GuardianBattleStepRewardView::kRowName)
                return;
            // A row whose text cannot be reached yields an empty string, so the comparison fails
            // with a readable message instead of a null access.
            auto* text = engine::layout::childAs<engine::ui::Text>(node, { 473, 475, 476 });
            bool stamped = false;
            for (engine::Node* child : node->getChildren()) {
                auto* sprite = dynamic_cast<engine::Sprite*>(child);
                // The match is accumulated over the children; a plain assignment would let a later
                // sprite clear a stamp already found.
                stamped |= sprite && sprite->getTexture()
                    && sprite->getTexture()->getPath().find(GuardianBattleStepRewardView::kClearStamp) != std::string::npos;
            }
            found.push_back({ text ? text->getString() : "", stamped });
        });
        return found;
    }
};

TEST_F(GuardianBattleStepRewardViewServerTest, RowsInWinOrderCarryTheStampOnceTheWinsReachThem)
{
    // With 5 wins the rows for 3 and 5 are reached and the row for 10 is not.
    store(5, true);
    auto* view = openAsRoot<GuardianBattleStepRewardView>(GuardianBattleStepRewardView::scene());
    ASSERT_TRUE(view);
    step();
    const std::vector<Row> shown = rows(view);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].wins, "3回勝利で報酬GET");
    EXPECT_TRUE(shown[0].stamped);
    EXPECT_EQ(shown[1].wins, "5回勝利で報酬GET");
    EXPECT_TRUE(shown[1].stamped); // equal to the weekly wins
    EXPECT_EQ(shown[2].wins, "10回勝利で報酬GET");
    EXPECT_FALSE(shown[2].stamped);
    EXPECT_TRUE(hasLabel(view, "勝利数で報酬がもらえます"));
    EXPECT_TRUE(hasLabel(view, "12/28 05:00 〜"));
    EXPECT_TRUE(hasLabel(view, "01/03 04:59 まで"));

    tapNode(engine::layout::findNodeByTag(find<HeaderEx>(view), 9));
    // The match select may need more than the tap's own frame to appear, so the running scene is
    // polled.
    EXPECT_TRUE(waitFor([&] { return find<GuardianBattleMatchSelect>(running()) != nullptr; }));
}

TEST_F(GuardianBattleStepRewardViewServerTest, ARecordWithoutCautionTextsStillShowsTheCautionBox)
{
    // Zero wins lie below the smallest threshold of 3, so no row may carry a stamp.
    store(0, false);
    auto* view = openAsRoot<GuardianBattleStepRewardView>(GuardianBattleStepRewardView::scene());
    ASSERT_TRUE(view);
    step();
    EXPECT_TRUE(find<UiCaution>(view));
    for (const Row& row : rows(view))
        EXPECT_FALSE(row.stamped) << row.wins;
}

} // namespace
