// The result screen's staging widgets and its rank gauge, on the package's
// animations: numbers appear digit by digit, badges and boxes report their
// ends once (or never, for a row without boxes), and the gauge counts one
// point a frame across the thresholds of the experience table.

#include "battle/flow/BattleResult.h"
#include "battle/flow/BattleResultBadges.h"
#include "battle/flow/BattleResultRankExp.h"
#include "battle/flow/BattleResultTreasure.h"
#include "battle/flow/BattleResultValue.h"

#include "data/DefineBattle.h"
#include "ui/KitTest.h"

#include "core/RapidJsonEx.h"

#include "anim/AnimNode.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the widgets in the kit's scene without a result screen around them, so each callback
// counted here comes from the widget alone.
class BattleResultWidgetsTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // Set before any widget is made, since the evaluation row takes its three badges from
        // these defines.
        DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_EVALUATION_COOPERATION", 1 },
            { "DEF_BATTLE_EVALUATION_NO_INJURIES", 2 }, { "DEF_BATTLE_EVALUATION_SPEED", 3 } });
    }
    void TearDown() override
    {
        DefineBattleUtil::delInstance();
        KitTest::TearDown();
    }
    // Puts the node into the running scene, where step() reaches it, and returns it with its own
    // type, so creation and use fit into one line. A null node fails the test but is not added.
    template <typename T>
    T* add(T* node)
    {
        EXPECT_NE(node, nullptr);
        if (node)
            scene->addChild(node);
        return node;
    }
    static int visibleDigits(BattleResultValue* value)
    {
        int count = 0;
        for (engine::Sprite* digit : value->getDigits())
            count += digit->isVisible() ? 1 : 0;
        return count;
    }
    // Builds a result with just the two sections the gauge reads: the ranks with their experience,
    // and the table of the experience at which each rank ends.
    static engine::RefPtr<BattleResult> result(const std::string& rank, const std::string& table)
    {
        engine::RefPtr<BattleResult> made(BattleResult::create());
        Variant value;
        EXPECT_TRUE(RapidJsonEx::parseJson(rank, value));
        made->setRankData(value.getMap());
        EXPECT_TRUE(RapidJsonEx::parseJson(table, value));
        made->setExpTable(value.getMap());
        return made;
    }
};

TEST_F(BattleResultWidgetsTest, ANumberAppearsDigitByDigitFromTheLeft)
{
    // Zero still has one digit to show; a loop that stops when nothing is left to divide would
    // give none.
    EXPECT_EQ(add(BattleResultValue::create(0))->getDigits().size(), 1u);
    BattleResultValue* value = add(BattleResultValue::create(1050));
    ASSERT_EQ(value->getDigits().size(), 4u);
    // Read left to right, the pictures make the number, not its mirror.
    std::string pictures;
    for (engine::Sprite* digit : value->getDigits()) {
        // The fifth character from the end is the one before a four-character extension: a path
        // ending in "5.png" gives "5".
        const std::string& file = digit->getTexture()->getPath();
        pictures += file.substr(file.size() - 5, 1);
    }
    EXPECT_EQ(pictures, "1050");
    EXPECT_LT(value->getDigits()[0]->getPositionX(), value->getDigits()[3]->getPositionX());
    // Once all are shown, the dump line says what the digits read, for a check that cannot read pictures.
    const auto shows = [value] {
        // Only the first line of the dump is the number's own. The 8 skips the text shows=" with
        // its leading space, and the result runs up to the closing quote.
        const std::string line = value->dump().substr(0, value->dump().find('\n'));
        const std::size_t at = line.find(" shows=\"");
        return at == std::string::npos ? std::string("(none)") : line.substr(at + 8, line.find('"', at + 8) - at - 8);
    };
    EXPECT_EQ(shows(), "(none)");
    int ends = 0;
    value->setEndCallback([&] { ++ends; });
    // The first digit is there at once, before any frame has run.
    value->playStart();
    EXPECT_EQ(visibleDigits(value), 1);
    std::vector<int> seen;
    // Stops at the first end, or after 40 frames if none comes. The dump is checked before the
    // step, so each state short of four digits is seen.
    for (int frame = 0; frame < 40 && ends == 0; ++frame) {
        if (visibleDigits(value) < 4) {
            EXPECT_EQ(shows(), "(none)") << "a number still counting in reads as nothing";
        }
        step();
        seen.push_back(visibleDigits(value));
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(shows(), "1050");
    // One more digit about every 0.1 s (six frames), never two at once.
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_LE(seen[i] - seen[i - 1], 1);
    // Three more digits at six frames each take 18 frames, which leaves eight for the last digit
    // to settle and for rounding.
    EXPECT_LE(seen.size(), 26u);
    // The last digit too has to reach its resting scale by the end.
    EXPECT_FLOAT_EQ(value->getDigits()[3]->getScale(), BattleResultValue::kDigitScale);
}

TEST_F(BattleResultWidgetsTest, BadgesAndBoxesReportTheirEndsOnce)
{
    // 0 means no bonus and hides the badge, while 4, an unknown value, still shows it.
    BattleResultBonusUp* none = add(BattleResultBonusUp::create(0));
    BattleResultBonusUp* unknown = add(BattleResultBonusUp::create(4));
    none->playStart();
    unknown->playStart();
    step(3);
    EXPECT_FALSE(none->isVisible());
    EXPECT_TRUE(unknown->isVisible());

    int coopEnds = 0;
    BattleResultCooperationBonus* coop = add(BattleResultCooperationBonus::create(false));
    coop->setEndCallback([&] { ++coopEnds; });
    coop->playStart();
    // Without a cooperation bonus the end comes from within playStart, before any frame, so the
    // callback has to be set first.
    EXPECT_EQ(coopEnds, 1);

    // Speed is missing from the map: its badge stays idle and ends on the next frame.
    int evaluationEnds = 0;
    BattleResultEvaluation* row = add(BattleResultEvaluation::create({ { 1, true }, { 2, false } }));
    // Three badges for a map of two entries: the row follows the defines, and an evaluation the
    // map does not name counts as not achieved.
    ASSERT_EQ(row->getBadges().size(), 3u);
    EXPECT_TRUE(row->getBadges()[0]->getAchieved());
    EXPECT_FALSE(row->getBadges()[2]->getAchieved());
    row->setEndCallback([&] { ++evaluationEnds; });
    row->playStart();
    // 120 frames run well past the animations, so an end reported a second time would be counted.
    step(120);
    EXPECT_EQ(evaluationEnds, 1);
    EXPECT_EQ(row->getBadges()[2]->getAnimNode()->getCurrentSection(), "none");

    RewardModel empty;
    int emptyEnds = 0;
    // A box without a reward has nothing to open and calls back at once. A single box takes its
    // callback with playStart, while the row has setEndCallback.
    add(BattleResultTreasure::create(empty, false, 1.0f))->playStart([&] { ++emptyEnds; });
    EXPECT_EQ(emptyEnds, 1);

    RewardModel gold;
    gold.reward_img_id = 1;
    gold.reward_num = 100;
    int rowEnds = 0;
    // Two boxes at 0 and 2: the gap adds no empty box, and the row waits for both before its
    // single end.
    BattleResultTreasureMultiple* boxes = add(BattleResultTreasureMultiple::create({ { 2, gold }, { 0, gold } }));
    ASSERT_EQ(boxes->getBoxes().size(), 2u);
    EXPECT_FLOAT_EQ(boxes->getContentSize().height, 50);
    boxes->setEndCallback([&] { ++rowEnds; });
    boxes->playStart();
    step(180);
    EXPECT_EQ(rowEnds, 1);

    int noBoxEnds = 0;
    BattleResultTreasureMultiple* noBoxes = add(BattleResultTreasureMultiple::create({}));
    noBoxes->setEndCallback([&] { ++noBoxEnds; });
    noBoxes->playStart();
    step(60);
    // A row without boxes never calls back, so whoever waits for its end has to pass over such a
    // row.
    EXPECT_EQ(noBoxEnds, 0);
}

TEST_F(BattleResultWidgetsTest, TheGaugeCountsAcrossThresholdsAndCallsTheRankUpOnce)
{
    // The count runs from 250 to 460, 210 points at one a frame, and crosses 300 and 450 on its
    // way.
    const auto crossing
        = result(R"({"before_rank":3,"before_exp":250,"after_rank":5,"after_exp":460})", R"({"3":300,"4":450,"5":650,"6":900})");
    BattleResultRankExp* gauge = add(BattleResultRankExp::create(crossing.get()));
    EXPECT_EQ(gauge->getRankLabel()->getString(), "3");
    EXPECT_EQ(gauge->getRemainLabel()->getString(), "50");
    // The first bar measures from the starting experience and not from where rank 3 began: 250 of
    // 250 to 300 is empty, and 275 below is half.
    EXPECT_FLOAT_EQ(gauge->getFillFraction(), 0);
    int rankups = 0;
    int ends = 0;
    gauge->setRankupCallback([&] { ++rankups; });
    gauge->setEndCallback([&] { ++ends; });
    gauge->playStart();
    step(25);
    EXPECT_EQ(gauge->getExp(), 275u);
    EXPECT_NEAR(gauge->getFillFraction(), 0.5f, 0.01f);
    step(25);
    // Frame 50 reaches 300, which already belongs to rank 4: reaching a threshold is enough,
    // without passing it.
    EXPECT_EQ(gauge->getRankLabel()->getString(), "4");
    EXPECT_EQ(rankups, 1);
    // The new rank's bar starts empty against its whole span (300 to 450).
    EXPECT_FLOAT_EQ(gauge->getFillFraction(), 0);
    // 300 plus 75 is 375, half of the 150 points between 300 and 450.
    step(75);
    EXPECT_NEAR(gauge->getFillFraction(), 0.5f, 0.01f);
    step(75);
    EXPECT_EQ(gauge->getRankLabel()->getString(), "5");
    // The second threshold raises the rank label but does not call again, however many ranks are
    // gained.
    EXPECT_EQ(rankups, 1);
    // Ten points are left, so 15 frames reach 460 with some to spare. The ten frames after that
    // must not count on.
    step(15);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(gauge->getExp(), 460u);
    step(10);
    EXPECT_EQ(gauge->getExp(), 460u);
    // Rank 5 ends at 650, so 190 remain.
    EXPECT_EQ(gauge->getRemainLabel()->getString(), "190");
}

TEST_F(BattleResultWidgetsTest, TheGaugeStopsWhereTheTableEndsAndJumpsToTheEnd)
{
    // Rank 9 is not in the table. There is no span to measure against, so the bar is full, the
    // label shows a dash, and playStart reports the end directly, although the experience would
    // rise from 50 to 80.
    const auto unknown = result(R"({"before_rank":9,"before_exp":50,"after_rank":9,"after_exp":80})", R"({"3":300})");
    BattleResultRankExp* idle = add(BattleResultRankExp::create(unknown.get()));
    EXPECT_EQ(idle->getRemainLabel()->getString(), " - ");
    EXPECT_FLOAT_EQ(idle->getFillFraction(), 1);
    int idleEnds = 0;
    idle->setEndCallback([&] { ++idleEnds; });
    idle->playStart();
    EXPECT_EQ(idleEnds, 1);

    // No entry for the rank after 4: the count stops at 4 with experience left.
    const auto short_table
        = result(R"({"before_rank":3,"before_exp":290,"after_rank":5,"after_exp":500})", R"({"3":300,"4":450})");
    BattleResultRankExp* stops = add(BattleResultRankExp::create(short_table.get()));
    int stopEnds = 0;
    stops->setEndCallback([&] { ++stopEnds; });
    stops->playStart();
    // Ten frames reach 300, and the other twenty show that the gauge ended once and stays there.
    step(30);
    EXPECT_EQ(stopEnds, 1);
    EXPECT_EQ(stops->getRank(), 4);
    EXPECT_EQ(stops->getExp(), 300u);

    const auto jump = result(R"({"before_rank":3,"before_exp":250,"after_rank":4,"after_exp":370})", R"({"3":300,"4":450})");
    BattleResultRankExp* cut = add(BattleResultRankExp::create(jump.get()));
    int cutEnds = 0;
    cut->setEndCallback([&] { ++cutEnds; });
    cut->playStart();
    step(5);
    // Only five points are counted by now. setEnd jumps over the threshold at 300 to the final
    // state, 370 in rank 4 with 450 minus 370, or 80, remaining, and reports the end before it
    // returns.
    cut->setEnd();
    EXPECT_EQ(cutEnds, 1);
    EXPECT_EQ(cut->getRankLabel()->getString(), "4");
    EXPECT_EQ(cut->getRemainLabel()->getString(), "80");
    // The count must be stopped by the jump; if it went on, the experience would run past 370.
    step(10);
    EXPECT_EQ(cut->getExp(), 370u);
    // setEnd reports an end each time it is called, even on a finished gauge. A caller has to
    // allow for that, as the screen does by ignoring an end outside its section.
    cut->setEnd();
    EXPECT_EQ(cutEnds, 2);
}

} // namespace
