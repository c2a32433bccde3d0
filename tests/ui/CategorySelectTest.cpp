// The category selector: its button grid, selection by tap and by call, and
// the unavailable categories.

#include "ui/KitTest.h"

#include "ui/CategorySelect.h"
#include "ui/NamedColor.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;

// Searches direct children and returns the first label, or null where there is none. The layout
// checks use the result unchecked, so they rely on the plate having a caption, while the search
// for the unavailable plate tests for null first.
engine::Label* captionOf(engine::Node* plate)
{
    for (engine::Node* child : plate->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child))
            return label;
    }
    return nullptr;
}

class CategorySelectTest : public kittest::KitTest {
protected:
    // The callback writes into the same log that receives the sound entries, so a test can check
    // the order of sound and report. When create refuses the width, null is passed on and nothing
    // joins the scene.
    CategorySelect* make(std::uint32_t width, const CategorySelect::Rows& rows)
    {
        CategorySelect* select = CategorySelect::create(
            width, rows, [this](std::int32_t index) { log.push_back("selected " + std::to_string(index)); });
        if (select) {
            select->setPosition(10, 200);
            scene->addChild(select);
        }
        return select;
    }
    // Two rows: three available categories, then one available and one not.
    CategorySelect* makeTwoRows()
    {
        return make(300, { { { "武器", 10 }, { "防具", 20 }, { "装飾", 30 } }, { { "素材", 40 }, { "準備中", 50, true } } });
    }
    // The result follows the order 10, 20, 30, 40. Index 50 is left out because the loop
    // dereferences what it gets, and the unavailable category has no button.
    std::vector<bool> framesShown(CategorySelect* select)
    {
        std::vector<bool> shown;
        for (std::int32_t index : { 10, 20, 30, 40 })
            shown.push_back(select->getSelectFrame(index)->isVisible());
        return shown;
    }
};

TEST_F(CategorySelectTest, ButtonsShareEachRowsWidthBetweenMarginsAndGaps)
{
    CategorySelect* select = makeTwoRows();
    ASSERT_NE(select, nullptr);
    // Each row takes 33 points, a 28 point button and a 5 point gap, and 15 more are kept at the
    // bottom: 81 for two rows.
    EXPECT_EQ(select->getContentSize(), engine::Size(300, 33 * 2 + 15));
    struct Case {
        std::int32_t index;
        float x, y, width;
    };
    // Three in 300 points: 90 wide at 55, 150 and 245; two: 137.5 wide.
    for (const Case& c : std::vector<Case> { { 10, 55, 59, 90 }, { 20, 150, 59, 90 }, { 30, 245, 59, 90 },
             { 40, 78.75f, 26, 137.5f } }) {
        SCOPED_TRACE(c.index);
        engine::Scale9Sprite* plate = select->getButton(c.index);
        ASSERT_NE(plate, nullptr);
        // Margins are 10 a side and gaps 5. Three buttons share 300 - 20 - 10 = 270, so 90 each
        // with centres at 10 + 45 = 55 and then every 95. Two share 300 - 20 - 5 = 275, so 137.5
        // each and a first centre of 78.75.
        EXPECT_FLOAT_EQ(plate->getPositionX(), c.x);
        // Rows run from the top down while y counts up, so the first row has the larger y: 59
        // against 26, one row height of 33 apart.
        EXPECT_FLOAT_EQ(plate->getPositionY(), c.y);
        EXPECT_EQ(plate->getContentSize(), engine::Size(c.width, 28));
        EXPECT_EQ(plate->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
        EXPECT_EQ(captionOf(plate)->getTextColor(), NamedColor::DEEPBROWN_4B);
        EXPECT_EQ(captionOf(plate)->getAnchorPoint(), Vec2(0.5f, 0.72f));
        EXPECT_EQ(select->getSelectFrame(c.index)->getContentSize(), plate->getContentSize());
    }
    // Nothing is marked before the first selection.
    EXPECT_EQ(framesShown(select), (std::vector<bool> { false, false, false, false }));
}

TEST_F(CategorySelectTest, ATapSelectsAndTheSelectedCategoryIgnoresTaps)
{
    CategorySelect* select = makeTwoRows();
    tap(centreOf(select->getButton(20)));
    // The sound comes before the report, and the tap produces exactly one of each.
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/ButtonSelect.ogg", "selected 20" }));
    EXPECT_EQ(framesShown(select), (std::vector<bool> { false, true, false, false }));
    log.clear();
    step(2);
    tap(centreOf(select->getButton(20)));
    // An empty log rules out the sound as well as the report.
    EXPECT_TRUE(log.empty());
    tap(centreOf(select->getButton(40)));
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/ButtonSelect.ogg", "selected 40" }));
    // The mark has moved, not been added: 20 loses its frame as 40 gains one.
    EXPECT_EQ(framesShown(select), (std::vector<bool> { false, false, false, true }));
}

TEST_F(CategorySelectTest, AnUnavailableCategoryIsGreyOnWhiteAndNeverTapped)
{
    CategorySelect* select = makeTwoRows();
    // An unavailable category can't be reached through getButton, so its plate has to be found by
    // caption among the selector's children.
    EXPECT_EQ(select->getButton(50), nullptr);
    engine::Scale9Sprite* grey = nullptr;
    for (engine::Node* child : select->getChildren()) {
        engine::Label* label = captionOf(child);
        if (label && label->getString() == "準備中")
            grey = dynamic_cast<engine::Scale9Sprite*>(child);
    }
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(captionOf(grey)->getTextColor(), NamedColor::GRAY_4B);
    EXPECT_NE(grey->getTexture()->getPath().find("WhiteFrameButtonWhite.png"), std::string::npos);
    // Second of two in its row: 10 + 137.5 + 5 + 68.75 = 221.25. An unavailable category takes up
    // the same room as an available one.
    EXPECT_FLOAT_EQ(grey->getPositionX(), 221.25f);
    // Nothing is checked straight after this tap. The exact log below proves it silent, since a
    // sound or a second report would show up there.
    tap(centreOf(grey));
    // Selecting its index from code marks nothing and reports it as asked.
    select->setIndex(50);
    EXPECT_EQ(log, (std::vector<std::string> { "selected 50" }));
    EXPECT_EQ(framesShown(select), (std::vector<bool> { false, false, false, false }));
}

TEST_F(CategorySelectTest, SetCursolMarksWithoutReportingAndAnUnknownIndexFreesAll)
{
    CategorySelect* select = makeTwoRows();
    select->setCursol(30);
    EXPECT_EQ(framesShown(select), (std::vector<bool> { false, false, true, false }));
    EXPECT_TRUE(log.empty());
    // 99 belongs to no category. The old mark has to go even though there is no new one to set.
    select->setCursol(99);
    EXPECT_EQ(framesShown(select), (std::vector<bool> { false, false, false, false }));
    // 30 was marked a moment ago, and a selected category ignores taps. That this tap reports
    // shows the unknown index cleared the selection itself and not just its frame.
    tap(centreOf(select->getButton(30)));
    EXPECT_EQ(log.back(), "selected 30");
}

TEST_F(CategorySelectTest, AWidthWithNoRoomForTheButtonsFails)
{
    // Three buttons need more than 20 + 10 points of margins and gaps.
    EXPECT_EQ(make(30, { { { "a", 1 }, { "b", 2 }, { "c", 3 } } }), nullptr);
    // One point beyond the 30 of margins and gaps is enough, though each button is then just a
    // third of a point wide.
    EXPECT_NE(make(31, { { { "a", 1 }, { "b", 2 }, { "c", 3 } } }), nullptr);
    // No rows: only the bottom room.
    CategorySelect* empty = make(300, {});
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), engine::Size(300, 15));
}

} // namespace
