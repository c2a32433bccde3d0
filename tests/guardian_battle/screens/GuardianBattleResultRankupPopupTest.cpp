// The guardian battle result's popups: in the level-up popup only the values
// that changed get a row, in the order HP, SP, attack, grade, the lowest
// newly filled skill slot is announced and "次へ" pops it; the step reward
// popup names its reward and "閉じる" pops it.

#include "guardian_battle/screens/GuardianBattleResultRankupPopup.h"
#include "guardian_battle/screens/GuardianBattleResultStepRewardPopup.h"

#include "guardian/data/GuardianOperation.h"
#include "guardian/data/UserGuardian.h"

#include "ui/KitTest.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Row = GuardianBattleResultRankupPopup::Row;

// A skill slot's value is itself a record with id and name. Id 0 with an empty name stands for a
// slot that holds nothing, as one case below relies on.
VariantMap skill(int id, const char* name) { return VariantMap { { "skill_id", id }, { "name", name } }; }

// Takes the map by value because it adds a key of its own. The RefPtr returned owns the guardian,
// so a test must hold it for as long as it uses the raw pointer or reference.
engine::RefPtr<UserGuardian> guardian(VariantMap values)
{
    // emplace fills in the id only where the caller gave none; a u_id already in the values stays.
    values.emplace("u_id", 5001);
    engine::RefPtr<UserGuardian> made(UserGuardian::create());
    made->setData(values);
    return made;
}

class GuardianBattleResultRankupPopupTest : public kittest::KitTest { };

TEST_F(GuardianBattleResultRankupPopupTest, OnlyChangedValuesGetARowAndTheLowestNewSkillIsAnnounced)
{
    // Only slot 1 is filled, so a skill put in slot 2 or 3 counts as new against this base.
    const VariantMap base { { "lv", 5 }, { "hp", 300 }, { "sp", 40 }, { "atk", 80 }, { "grade", 1 }, { "skill_id_1", skill(11, "パンチ") } };
    struct Case {
        const char* name;
        VariantMap after;
        std::vector<Row> rows;
        std::string skillText;
    };
    // Works on a copy, so the cases don't affect each other. Assigning through [] replaces a value
    // the base already has, where emplace would keep the old one.
    const auto with = [&base](VariantMap changes) {
        VariantMap out = base;
        for (const auto& [key, value] : changes)
            out[key] = value;
        return out;
    };
    // A row is the label, the old value with its arrow, then the new value. With hp 300 to 312 and
    // atk 80 to 84, sp stays 40 and gives no row between them; a changed lv gives none either.
    // Where slots 2 and 3 fill together, slot 2's name is expected although slot 3 is listed
    // first.
    const std::vector<Case> cases {
        { "the level alone", with({ { "lv", 6 } }), {}, "" },
        { "HP and attack", with({ { "lv", 6 }, { "hp", 312 }, { "atk", 84 } }), { { "体力：", "300 → ", "312" }, { "攻撃力：", "80 → ", "84" } }, "" },
        { "SP and grade", with({ { "sp", 42 }, { "grade", 2 } }),
            { { "気力：", "40 → ", "42" },
                { "グレード：", GuardianOperation::getGradeString(1) + " → ", GuardianOperation::getGradeString(2) } },
            "" },
        { "two skills at once", with({ { "skill_id_3", skill(13, "キック") }, { "skill_id_2", skill(12, "ヒール") } }), {},
            "新しく「ヒール」を覚えました" },
        { "a fifth slot is no announcement", with({ { "skill_id_5", skill(15, "ひみつ") } }), {}, "" },
        { "an empty skill record is none", with({ { "skill_id_2", skill(0, "") } }), {}, "" },
    };
    // One earlier guardian serves all the cases, so the comparisons must leave it unchanged.
    const engine::RefPtr<UserGuardian> before = guardian(base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::RefPtr<UserGuardian> after = guardian(c.after);
        EXPECT_EQ(GuardianBattleResultRankupPopup::changedRows(*before, *after), c.rows);
        EXPECT_EQ(GuardianBattleResultRankupPopup::newSkillText(*before, *after), c.skillText);
    }
}

TEST_F(GuardianBattleResultRankupPopupTest, ThePopupShowsTheLevelsAndItsArrowButtonPopsIt)
{
    // Without guardians there is no scene to push, so a caller has to check for null.
    EXPECT_EQ(GuardianBattleResultRankupPopup::scene(nullptr, nullptr), nullptr);
    // The earlier guardian has no skill at all, which makes slot 1 the newly filled one here.
    // Neither map gives sp, so no SP row may appear.
    const engine::RefPtr<UserGuardian> before = guardian({ { "lv", 5 }, { "hp", 300 } });
    const engine::RefPtr<UserGuardian> after = guardian({ { "lv", 7 }, { "hp", 320 }, { "skill_id_1", skill(11, "パンチ") } });
    MyScene* popup = GuardianBattleResultRankupPopup::scene(before.get(), after.get());
    ASSERT_TRUE(popup);
    // Taken before the push, so that equal depth at the end means this popup, and nothing below
    // it, has gone.
    const std::size_t depth = director()->getSceneStackDepth();
    director()->pushScene(popup);
    step(30);
    std::vector<std::string> texts;
    Layout::nodeChildrenRunFunc(popup, [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node))
            texts.push_back(label->getString());
    });
    // Compares whole strings: "320" is found only if the new value has a label of its own, apart
    // from "300 → ".
    const auto shown = [&texts](const std::string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
    EXPECT_TRUE(shown("レベル  5 → 7"));
    EXPECT_TRUE(shown("体力："));
    EXPECT_TRUE(shown("320"));
    EXPECT_TRUE(shown("新しくパンチを覚えました")); // the brackets coloured, not shown
    EXPECT_FALSE(shown("気力："));
    PopupBase* base = nullptr;
    Layout::nodeChildrenRunFunc(popup, [&](engine::Node* node) {
        if (auto* found = dynamic_cast<PopupBase*>(node))
            base = found;
    });
    ASSERT_TRUE(base && base->getYesButton());
    // The arrow button stands below the last line, not over it.
    engine::Label* skillLine = nullptr;
    Layout::nodeChildrenRunFunc(popup, [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == "新しくパンチを覚えました")
            skillLine = label;
    });
    ASSERT_TRUE(skillLine);
    engine::Node* arrow = base->getYesButton();
    // Both points are taken to world space because the two nodes may have different parents. The
    // label's lower edge is held against the button's upper edge, and touching edges still pass.
    EXPECT_GE(skillLine->convertToWorldSpace(engine::Vec2()).y,
        arrow->convertToWorldSpace(engine::Vec2(0, arrow->getContentSize().height)).y);
    tap(centreOf(base->getYesButton()));
    // Once the popup is popped its nodes may be freed, so from here only the director is asked,
    // not base, arrow or skillLine.
    step(2);
    EXPECT_EQ(director()->getSceneStackDepth(), depth);
}

TEST_F(GuardianBattleResultRankupPopupTest, TheStepRewardPopupNamesItsRewardAndClosesItself)
{
    RewardModel reward;
    reward.reward_id = 3;
    reward.reward_num = 1000;
    reward.reward_name = "1000ゴールド";
    MyScene* popup = GuardianBattleResultStepRewardPopup::scene(reward);
    ASSERT_TRUE(popup);
    const std::size_t depth = director()->getSceneStackDepth();
    director()->pushScene(popup);
    step(30);
    bool named = false;
    PopupBase* base = nullptr;
    // One walk finds both the popup base and the reward's name, which is looked for in a ui Text
    // rather than in a Label as above.
    Layout::nodeChildrenRunFunc(popup, [&](engine::Node* node) {
        if (auto* found = dynamic_cast<PopupBase*>(node))
            base = found;
        // Or-ing keeps an earlier match when later texts differ.
        if (auto* text = dynamic_cast<engine::ui::Text*>(node))
            named |= text->getString() == "1000ゴールド";
    });
    EXPECT_TRUE(named);
    // This popup is left by its close button, while the level-up popup uses the yes button.
    ASSERT_TRUE(base && base->getCloseButton());
    tap(centreOf(base->getCloseButton()));
    step(2);
    EXPECT_EQ(director()->getSceneStackDepth(), depth);
}

} // namespace
