/*
 * Starts a battle in which character 2 carries a skill with three effects, puts the debug view for
 * that character into the scene and compares the text lines of its pages. The tests change the
 * character through its HP, a skill run or an emitted event, and then read the lines again to see
 * that the page has followed. The battle has to be started before the view is initialised, since
 * the view is bound to a character of that battle.
 */
#include "guardian_battle/view/GuardianBattleViewTestEnv.h"

#include "guardian_battle/view/GuardianBattleCharDebugPanels.h"
#include "guardian_battle/view/GuardianBattleCharDebugView.h"

#include "guardian_battle/engine/GuardianBattleEvent.h"

namespace {

namespace ev = GuardianBattleEvent;

class GuardianBattleCharDebugViewTest : public gbviewtest::GuardianBattleViewTest {
protected:
    void SetUp() override
    {
        GuardianBattleViewTest::SetUp();
        startBattle([](VariantMap& start) {
            // Skill 3 begins as an attack of 10; a heal of 4 and an SP attack of 20 are added as
            // second and third effect, so each effect has its own number to be recognised by.
            VariantMap three = gbtest::skillMap(3, gbtest::kSkillAttack, 10);
            three["effect_2"] = gbtest::kSkillHeal;
            three["param_2"] = 4;
            three["range_2"] = 2;
            three["effect_3"] = gbtest::kSkillSpAttack;
            three["param_3"] = 20;
            three["range_3"] = 1;
            // The start data is changed before the battle is built from it, so the character has
            // the skill from the beginning.
            gbtest::patchChar(start, 2, { { "skill_data", VariantMap { { "3", three } } } });
        });
        view = GuardianBattleCharDebugView::create();
        ASSERT_TRUE(view);
        ASSERT_TRUE(view->init(character(2)));
        scene->addChild(view);
    }
    std::vector<std::string> lines(std::int8_t type) const
    {
        // The cast is unchecked: type must be a page whose panel is a
        // GuardianBattleCharDebugPanel.
        return static_cast<GuardianBattleCharDebugPanel*>(view->getPanel(type))->getLines();
    }

    GuardianBattleCharDebugView* view = nullptr;
};

TEST_F(GuardianBattleCharDebugViewTest, ThePagesStepRoundAndOnlyTheCurrentOneShows)
{
    EXPECT_EQ(view->getViewType(), GuardianBattleCharDebugView::kNone);
    // The fifth step wraps from page 4 to 0, where all four panels are hidden.
    for (int expected : { 1, 2, 3, 4, 0 }) {
        view->changeViewType();
        EXPECT_EQ(view->getViewType(), expected);
        for (std::int8_t type = 1; type <= 4; ++type)
            EXPECT_EQ(view->getPanel(type)->isVisible(), type == expected) << int(type) << " on page " << expected;
    }
}

TEST_F(GuardianBattleCharDebugViewTest, TheDamagePageKeepsTheTwelveNewestChanges)
{
    // The HP goes from 99 down to 87 in 13 changes of one point. The page holds 12, so the line
    // for 99 drops out and 98 becomes the oldest.
    for (int i = 1; i <= 13; ++i)
        character(2)->setHp(100 - i, 0);
    const std::vector<std::string> shown = lines(GuardianBattleCharDebugView::kDamage);
    ASSERT_EQ(shown.size(), 12u);
    EXPECT_EQ(shown.front(), "HP:98/100[-1]") << "the first change is gone";
    EXPECT_EQ(shown.back(), "HP:87/100[-1]");
    // The status page shows just the latest value and its change.
    EXPECT_EQ(lines(GuardianBattleCharDebugView::kStatus)[1], "HP:87/100(87%)[-1]");
}

TEST_F(GuardianBattleCharDebugViewTest, TheSkillPageShowsABlockPerEffectAndTheAiPageNamesNoUnknownType)
{
    character(2)->runSkill(3, { 3 }, { 1, 2, 3 }, 1);
    const std::vector<std::string> shown = lines(GuardianBattleCharDebugView::kSkill);
    std::vector<std::string> effects;
    // Picks out the heading line of each effect block, so the lines between the headings may
    // change without touching this check.
    for (const std::string& line : shown)
        if (line.rfind("効果", 0) == 0)
            effects.push_back(line);
    EXPECT_EQ(effects, (std::vector<std::string> { "効果1:1", "効果2:2", "効果3:11" }));
    // The third effect's parameter is 20, and the range shown reaches 2 to either side of it.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "ダメージ計算範囲:18 ~ 22"), shown.end()) << "an SP attack's range is its parameter's";

    const std::vector<std::string> ai = lines(GuardianBattleCharDebugView::kAi);
    ASSERT_GE(ai.size(), 7u);
    EXPECT_EQ(ai[0], "") << "manual control is none of the fifteen";
    EXPECT_EQ(ai[2], "なし");
    EXPECT_EQ(ai[4], "skill3[SP:0]");
    EXPECT_EQ(GuardianBattleCharDebugViewAi::aiTypeName(1), "バランス型１");
    character(2)->emitListener(ev::kCoolTimeReset, VariantMap { { "coolTime", 240 } });
    // The lines are fetched again after the event, and the new cool time of 240 must already be in
    // them without a frame being stepped.
    EXPECT_EQ(lines(GuardianBattleCharDebugView::kAi)[7], "クールタイム：240");
}

} // namespace
