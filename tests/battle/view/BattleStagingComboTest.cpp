// The combo counter's pictures and its closing.

#include "battle/view/BattleStagingCombo.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"

#include "ui/KitTest.h"

#include "core/RapidJsonEx.h"

#include "anim/AnimNode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Stands for a part whose picture was not replaced. It is no image path, so it cannot be mistaken
// for one.
constexpr char kOwn[] = "own";

// Feeds counts to one combo counter and reads which picture each of its five parts shows. The
// maximum is set to 30 before the counter is created, and the expected pictures depend on it.
// TearDown also deletes the root emitter, which the wave end test uses, so that no listener or
// setting reaches the next test.
class BattleStagingComboTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        Variant setting;
        ASSERT_TRUE(RapidJsonEx::parseJson(R"({"avatar": {"combo_max": 30}})", setting));
        BattleSetting::getInstance()->setData(setting.getMap());
        combo = BattleStagingCombo::create();
        ASSERT_NE(combo, nullptr);
        scene->addChild(combo);
    }
    void TearDown() override
    {
        KitTest::TearDown();
        BattleRootEmitter::delInstance();
        BattleSetting::delInstance();
    }
    // What each placeholder shows, in the table's column order; "own" for
    // the animation's own picture.
    std::vector<std::string> pictures() const
    {
        std::vector<std::string> shown;
        for (const char* part :
            { "Combo_52x86.png", "Combo_52x86_2.png", "Combo_155x65.png", "Combo_179x57.png", "Combo_391x47.png" }) {
            anim::AnimNode* node = combo->getAnimNode();
            shown.push_back(node->isPartReplaced(part) ? node->getPartImage(part) : kOwn);
        }
        return shown;
    }

    BattleStagingCombo* combo = nullptr;
};

std::string digit(int d) { return "Num/BattleTension/BattleTension" + std::to_string(d) + ".png"; }

TEST_F(BattleStagingComboTest, ReadyOneDigitTwoDigitsAndTheMaximumPictures)
{
    EXPECT_FALSE(combo->isVisible());
    // A count of zero leaves the counter hidden.
    combo->playStart(0);
    EXPECT_FALSE(combo->isVisible());

    struct Case {
        std::uint16_t count;
        std::vector<std::string> shown;
    };
    // The cases run on one counter, so each must also undo the pictures of the one before: 2 after
    // 30 has to bring its digit back. The first column holds the units and the second the tens, so
    // 23 gives digit 3 and then digit 2.
    const Case cases[] = {
        { 1, { kOwn, kOwn, "Dot.png", "Dot.png", kOwn } },
        { 7, { digit(7), kOwn, "Dot.png", kOwn, "Dot.png" } },
        { 23, { digit(3), digit(2), "Dot.png", kOwn, "Dot.png" } },
        { 30, { kOwn, kOwn, kOwn, kOwn, "Dot.png" } },
        { 2, { digit(2), kOwn, "Dot.png", kOwn, "Dot.png" } },
        { 256 + 1, { kOwn, kOwn, "Dot.png", "Dot.png", kOwn } }, // the low 8 bits count
        { 300, { kOwn, kOwn, kOwn, kOwn, "Dot.png" } }, // 44 is at or above the maximum
    };
    for (const Case& c : cases) {
        combo->playStart(c.count);
        EXPECT_EQ(pictures(), c.shown) << c.count;
        EXPECT_TRUE(combo->isVisible());
    }
    // The last case passed 300, and 300 - 256 = 44 is what is kept. The maximum changes the
    // pictures only; the stored count is not cut down to 30.
    EXPECT_EQ(combo->getComboCount(), 44);

    // It stays on "repeat" once the intro has played.
    step(60);
    // The counter's own section name is empty by now while its animation node still reports
    // "repeat", so the two getters cannot stand in for each other.
    EXPECT_EQ(combo->getCurrentSection(), "");
    EXPECT_EQ(combo->getAnimNode()->getCurrentSection(), "repeat");
    EXPECT_TRUE(combo->isVisible());
}

TEST_F(BattleStagingComboTest, TheWaveEndClosesAnOpenCounterAndAClosedOneStaysSo)
{
    combo->playStart(5);
    step(40);
    // The event alone resets the count and starts "end", before another frame has run; the hiding
    // follows once that section has played.
    BattleRootEmitter::getInstance()->emitListener(BattleEventName::SceneWaveEnd, 8, 0);
    EXPECT_EQ(combo->getComboCount(), 0);
    EXPECT_EQ(combo->getCurrentSection(), "end");
    step(30);
    EXPECT_FALSE(combo->isVisible());

    combo->playEnd(); // hidden: nothing plays
    EXPECT_EQ(combo->getCurrentSection(), "");
    EXPECT_FALSE(combo->isVisible());
}

} // namespace
