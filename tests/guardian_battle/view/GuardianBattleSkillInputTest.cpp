/*
 * Drives the skill buttons, the target selector and the character views together by touch, in a
 * battle of entries 1 and 2 against 3 and 4. A drag starts on a slot's button, the selector marks
 * whom the skill would reach, and the lift ends in a run on character 1 or in a cancel. The
 * fixture's logs count those outcomes, while requestedTargets() tells from the shared calls whom a
 * run was asked for. The range rules are also put to targetsFor() directly, with no touch.
 */
#include "guardian_battle/view/GuardianBattleViewTestEnv.h"

#include "guardian_battle/view/GuardianBattleCharView.h"
#include "guardian_battle/view/GuardianBattleInputSkillButton.h"
#include "guardian_battle/view/GuardianBattleInputView.h"
#include "guardian_battle/view/GuardianBattleSelectTarget.h"

#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattleSkill.h"
#include "guardian_battle/engine/GuardianBattleSkillManager.h"

#include "ui/AnimBase.h"

#include "engine/Label.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"

namespace {

using EntryList = GuardianBattleSelectTarget::EntryList;

constexpr std::int32_t kRangeOwn = 2;
// The same 3 is the range startBattle() gives the attack in slot 5, which makes that slot the
// group attack of the drag tests.
constexpr std::int32_t kRangeTargetGroup = 3;
constexpr std::int32_t kRangeOwnGroup = 4;

class GuardianBattleSkillInputTest : public gbviewtest::GuardianBattleViewTest {
protected:
    void SetUp() override
    {
        GuardianBattleViewTest::SetUp();
        startBattle();
        GuardianBattleSelectTarget::CharMap chars;
        GuardianBattleSelectTarget::ViewMap views;
        for (int entry = 1; entry <= 4; ++entry) {
            chars[entry] = character(entry);
            GuardianBattleCharView* view = GuardianBattleCharView::create(character(entry), player(entry), group(entry <= 2 ? 1 : 2));
            ASSERT_TRUE(view);
            scene->addChild(view);
            views[entry] = view;
        }
        charViews = views;
        selector = GuardianBattleSelectTarget::create(1, chars, views);
        ASSERT_TRUE(selector);
        panel = GuardianBattleInputView::create(selector, character(1), player(1));
        ASSERT_TRUE(panel);
        panel->setPosition(160, 40);
        scene->addChild(panel, 1);
        scene->addChild(selector, 2);
        selections = std::make_unique<gbtest::EventLog>(
            selector, std::vector<std::string> { GuardianBattleSelectTarget::kTargetSuccess, GuardianBattleSelectTarget::kTargetCancel });
        runs = std::make_unique<gbtest::EventLog>(character(1), std::vector<std::string> { GuardianBattleEvent::kSetManualSkill });
    }
    void TearDown() override
    {
        // The logs listen on character 1 and the selector, so they go while both still exist; the
        // base TearDown then lets go of the model.
        runs.reset();
        selections.reset();
        GuardianBattleViewTest::TearDown();
    }

    // Presses the slot's button, drags to the point and lifts there.
    void drag(std::int8_t slot, const engine::Vec2& to, bool lift = true)
    {
        // The slot must be a filled one, 1, 2 or 5 in this battle: an empty slot has no button to
        // take the centre of.
        const engine::Vec2 from = centreOf(panel->getButton(slot));
        touchBegan(1, from);
        touchMoved(1, (from + to) * 0.5f);
        touchMoved(1, to);
        // With lift false, finger 1 stays down so that a test can look at the marks and the
        // current skill mid-drag. That test then has to send touchEnded(1, ...) itself to finish
        // the selection.
        if (lift)
            touchEnded(1, to);
        step();
    }
    bool marked(int entry) const { return charViews.at(entry)->getTargetMarker()->isVisible(); }
    GuardianBattleSkill* skill(int entry, std::int8_t slot) const { return character(entry)->getSkillManager()->getData(slot); }

    GuardianBattleSelectTarget* selector = nullptr;
    GuardianBattleInputView* panel = nullptr;
    GuardianBattleSelectTarget::ViewMap charViews;
    std::unique_ptr<gbtest::EventLog> selections;
    std::unique_ptr<gbtest::EventLog> runs;
};

TEST_F(GuardianBattleSkillInputTest, TheRangeRulesPickTheTargetsOfTheCharacterUnderTheFinger)
{
    auto made = [](std::int32_t type, std::int32_t range) {
        return engine::RefPtr<GuardianBattleSkill>(GuardianBattleSkill::create(gbtest::skillMap(1, type, 10, 0, 1, range)));
    };
    // With entry 4 dead, the rows also show that the dead drop out: a group attack on 3 gives { 3
    // } and not { 3, 4 }, and the range over everyone gives { 1, 2, 3 }.
    character(4)->setDead(true);
    struct Case {
        const char* name;
        std::int32_t type;
        std::int32_t range;
        int hit;
        EntryList limits;
        EntryList targets;
    };
    // An empty limit list means no limit. A filled one outranks the range rules both ways: with {
    // 2 }, an attack on friend 2 gives { 2 } although the range alone gives nothing, while a hit
    // on 3 gives nothing even with the range over everyone.
    const Case cases[] = {
        { "attack on an enemy", gbtest::kSkillAttack, gbtest::kRangeTarget, 3, {}, { 3 } },
        { "attack on a friend", gbtest::kSkillAttack, gbtest::kRangeTarget, 2, {}, {} },
        { "attack on the dead", gbtest::kSkillAttack, gbtest::kRangeTarget, 4, {}, {} },
        { "heal on a friend", gbtest::kSkillHeal, gbtest::kRangeTarget, 2, {}, { 2 } },
        { "heal on an enemy", gbtest::kSkillHeal, gbtest::kRangeTarget, 3, {}, {} },
        { "group attack: the living of the group", gbtest::kSkillAttack, kRangeTargetGroup, 3, {}, { 3 } },
        { "group attack on a friend", gbtest::kSkillAttack, kRangeTargetGroup, 1, {}, {} },
        { "own group from a friend", gbtest::kSkillHeal, kRangeOwnGroup, 2, {}, { 1, 2 } },
        { "own group from an enemy", gbtest::kSkillHeal, kRangeOwnGroup, 3, {}, {} },
        { "self from anyone", gbtest::kSkillHeal, kRangeOwn, 3, {}, { 1 } },
        { "everyone living", gbtest::kSkillAttack, gbtest::kRangeAll, 2, {}, { 1, 2, 3 } },
        { "an unknown range: the one under the finger", gbtest::kSkillAttack, 99, 2, {}, { 2 } },
        { "a limit holding the hit", gbtest::kSkillAttack, gbtest::kRangeTarget, 2, { 2 }, { 2 } },
        { "a limit without the hit", gbtest::kSkillAttack, gbtest::kRangeAll, 3, { 2 }, {} },
    };
    for (const Case& c : cases) {
        const auto s = made(c.type, c.range);
        ASSERT_TRUE(s);
        EXPECT_EQ(GuardianBattleSelectTarget::targetsFor(*s, *character(1), *character(c.hit), c.limits), c.targets) << c.name;
    }
}

TEST_F(GuardianBattleSkillInputTest, DraggingASkillOntoAnEnemyRunsItOnThatEnemy)
{
    // Success comes from the selector and the run from character 1, so their order shows only in
    // one list fed by both. The callbacks hold it by reference; declared ahead of the listeners,
    // it is destroyed after them.
    std::vector<std::string> order;
    engine::RefPtr<MyListener> orderLog(MyListener::create(selector));
    orderLog->setCallBack(GuardianBattleSelectTarget::kTargetSuccess, std::function<void()>([&] { order.push_back("success"); }));
    engine::RefPtr<MyListener> runLog(MyListener::create(character(1)));
    runLog->setCallBack(GuardianBattleEvent::kSetManualSkill, std::function<void()>([&] { order.push_back("run"); }));
    // Right of the overlap with entry 1's box.
    drag(1, gbviewtest::initPos(3) + engine::Vec2(60, 0), false);
    EXPECT_EQ(selector->getCurrentSkill(), skill(1, 1));
    EXPECT_TRUE(panel->getButton(1)->getSelectedFrame()->isVisible());
    EXPECT_TRUE(marked(3));
    EXPECT_FALSE(marked(4));
    EXPECT_EQ(selector->getTouchedList(), EntryList { 3 });
    touchEnded(1, gbviewtest::initPos(3) + engine::Vec2(60, 0));
    step();
    EXPECT_EQ(order, (std::vector<std::string> { "run", "success" })) << "the skill runs before the success is told";
    EXPECT_EQ(requestedTargets(), std::vector<EntryList> { { 3 } });
    EXPECT_EQ(selector->getCurrentSkill(), nullptr);
    EXPECT_FALSE(panel->getButton(1)->getSelectedFrame()->isVisible());
    EXPECT_FALSE(marked(3));
}

TEST_F(GuardianBattleSkillInputTest, AGroupAttackMarksTheGroupButRunsOnTheOneUnderTheFinger)
{
    // Slot 5 has the group range, so with the finger on entry 4 at (280, 360) both 3 and 4 are
    // marked, yet the request names only { 4 }. Sending the marked list instead would give { 3, 4
    // } here.
    drag(5, gbviewtest::initPos(4) + engine::Vec2(60, 0), false);
    EXPECT_TRUE(marked(3));
    EXPECT_TRUE(marked(4));
    touchEnded(1, gbviewtest::initPos(4) + engine::Vec2(60, 0));
    step();
    EXPECT_EQ(requestedTargets(), std::vector<EntryList> { { 4 } });
}

TEST_F(GuardianBattleSkillInputTest, ReleasingOverADeadEnemyOrNothingCancelsAndTheIconGoesBack)
{
    // An attack on a dead character has no targets, so the lift over entry 3 ends as a cancel. The
    // second drag ends at (300, 520), well away from the nearest character at (220, 360).
    character(3)->setDead(true);
    drag(1, gbviewtest::initPos(3) + engine::Vec2(60, 0));
    EXPECT_EQ(selections->count(GuardianBattleSelectTarget::kTargetCancel), 1u);
    EXPECT_EQ(runs->count(GuardianBattleEvent::kSetManualSkill), 0u);
    EXPECT_EQ(selector->getCurrentSkill(), nullptr);
    drag(1, engine::Vec2(300, 520));
    // The log adds up over the test: 2 is the cancel over the dead enemy plus this one, so a
    // cancel also leaves the button ready for another drag.
    EXPECT_EQ(selections->count(GuardianBattleSelectTarget::kTargetCancel), 2u);
    EXPECT_EQ(selections->count(GuardianBattleSelectTarget::kTargetSuccess), 0u);
}

TEST_F(GuardianBattleSkillInputTest, WhereTwoBoxesOverlapTheLowerEntryIsChosen)
{
    // Entry 1's and entry 3's boxes both hold the middle; a self-range heal
    // confirms whichever character is under the finger.
    const engine::Vec2 middle = (gbviewtest::initPos(1) + gbviewtest::initPos(3)) * 0.5f;
    // The middle of (100, 200) and (220, 200) is (160, 200). The heal costs more SP than entry 1
    // has, but no SP event has come yet, so its button still takes the drag; setting the SP below
    // 30 before this line would stop it.
    drag(2, middle);
    EXPECT_EQ(requestedTargets(), std::vector<EntryList> { { 1 } });
}

TEST_F(GuardianBattleSkillInputTest, AnotherButtonCannotStartASecondSelectionDuringADrag)
{
    drag(1, gbviewtest::initPos(3) + engine::Vec2(60, 0), false);
    GuardianBattleSkill* first = selector->getCurrentSkill();
    // Finger 2 presses slot 5 while finger 1 still holds slot 1's skill. The selector keeps the
    // skill it had, and lifting both fingers gives a single run, the first one's on entry 3.
    touchBegan(2, centreOf(panel->getButton(5)));
    EXPECT_EQ(selector->getCurrentSkill(), first);
    EXPECT_FALSE(panel->getButton(5)->getSelectedFrame()->isVisible());
    touchEnded(1, gbviewtest::initPos(3) + engine::Vec2(60, 0));
    touchEnded(2, centreOf(panel->getButton(5)));
    step();
    EXPECT_EQ(requestedTargets(), std::vector<EntryList> { { 3 } });
    EXPECT_EQ(runs->count(GuardianBattleEvent::kSetManualSkill), 1u);
}

TEST_F(GuardianBattleSkillInputTest, TheActingCharacterDyingMidDragCancelsAtOnce)
{
    drag(1, gbviewtest::initPos(3) + engine::Vec2(60, 0), false);
    // No step() stands between the death and the checks: the selection must be gone by the time
    // setDead() returns, not a frame later.
    character(1)->setDead(true);
    EXPECT_EQ(selector->getCurrentSkill(), nullptr);
    EXPECT_EQ(selections->count(GuardianBattleSelectTarget::kTargetCancel), 1u);
    EXPECT_FALSE(marked(3));
    touchEnded(1, gbviewtest::initPos(3) + engine::Vec2(60, 0));
    step();
    EXPECT_EQ(runs->count(GuardianBattleEvent::kSetManualSkill), 0u);
    EXPECT_FALSE(panel->getButton(1)->isUsable()) << "dead is final";
    // 100 SP is far above the slot's cost of 5, so a button that an SP event could bring back to
    // life would show up here.
    character(1)->setSp(100);
    EXPECT_FALSE(panel->getButton(1)->isUsable());
}

TEST_F(GuardianBattleSkillInputTest, ALimitListAllowsOnlyItsCharacterWhateverTheRange)
{
    selector->targetLimitOn(std::int8_t { 4 });
    drag(1, gbviewtest::initPos(3) + engine::Vec2(60, 0));
    EXPECT_EQ(selections->count(GuardianBattleSelectTarget::kTargetCancel), 1u);
    drag(1, gbviewtest::initPos(4) + engine::Vec2(60, 0));
    EXPECT_EQ(requestedTargets(), std::vector<EntryList> { { 4 } });
    selector->targetLimitOff();
    EXPECT_TRUE(GuardianBattleSelectTarget::targetsFor(*skill(1, 1), *character(1), *character(3), {}) == EntryList { 3 });
}

TEST_F(GuardianBattleSkillInputTest, ThePanelShowsTheSkillsOfItsSlotsAndEachButtonIsUsableOnlyWithNoFlag)
{
    ASSERT_EQ(panel->getButtons().size(), 3u);
    // The buttons sit where the slot nodes 244, 246 and 248 stood.
    engine::Node* layout = engine::layout::createNode(GuardianBattleInputView::kLayout);
    ASSERT_TRUE(layout);
    const std::pair<std::int8_t, int> slots[] = { { 1, 244 }, { 2, 246 }, { 5, 248 } };
    for (const auto& [slot, tag] : slots)
        EXPECT_EQ(panel->getButton(slot)->getPosition(), engine::layout::findNodeByTag(layout, tag)->getPosition()) << int(slot);
    EXPECT_FALSE(panel->getButton(3));
    EXPECT_FALSE(engine::layout::findNodeByTag(panel->getPlate(), 245)) << "an empty slot keeps no node";

    // Entry 1 starts with 20 SP; the heal costs 30 yet shows usable until the first SP event.
    GuardianBattleInputSkillButton* heal = panel->getButton(2);
    EXPECT_TRUE(heal->isUsable());
    character(1)->setSp(30);
    EXPECT_TRUE(heal->isUsable()) << "SP equal to the cost is enough";
    character(1)->setSp(29);
    // Comparing the whole flag value shows that the SP shortage is the only thing held against the
    // button.
    EXPECT_EQ(heal->getStateFlg(), GuardianBattleInputSkillButton::kSpShort);
    EXPECT_EQ(heal->getSpLabel()->getTextColor(), engine::Color4B(255, 0, 0, 255));
    EXPECT_FALSE(heal->getReadyMark()->isVisible());

    // The move flag blocks all the buttons, but its end does not free them all: 29 SP covers slot
    // 1's cost of 5 and not the heal's 30. The reasons are kept side by side, and clearing one
    // must leave the others standing.
    character(1)->setMoveFlg(true);
    for (const auto& [slot, button] : panel->getButtons())
        EXPECT_FALSE(button->isUsable()) << int(slot);
    character(1)->setMoveFlg(false);
    EXPECT_TRUE(panel->getButton(1)->isUsable());
    EXPECT_FALSE(heal->isUsable());

    // Slot 1 is usable just before this, so the lock alone stops the drag. Zero events means that
    // not even a cancel is told.
    panel->getButton(1)->setLockFlg(true);
    EXPECT_TRUE(panel->getButton(1)->getChildByName(GuardianBattleInputSkillButton::kLockName)->isVisible());
    drag(1, gbviewtest::initPos(3) + engine::Vec2(60, 0));
    EXPECT_EQ(selections->events.size(), 0u) << "a locked button starts no selection";
    panel->getButton(1)->setLockFlg(false);
    EXPECT_FALSE(panel->getButton(1)->getChildByName(GuardianBattleInputSkillButton::kLockName)->isVisible());
}

} // namespace
