/*
 * Checks two scrolling widgets by driving them with touches and reading back offsets, parents and
 * sizes. The first half drags a view that accepts moves only in given angle ranges, both through
 * its angle functions and through real touches. The second half fills a label box, which takes up
 * added and removed labels on reload and puts a scroll view round them only while they are taller
 * than the box. The label fixture builds on the scroll fixture and shares its scene.
 */
#include "KitTest.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "ui/ScrollViewEx.h"
#include "ui/ScrollViewLabel.h"

#include <string>
#include <vector>

namespace {

class ScrollViewsTest : public kittest::KitTest {
protected:
    // A 200 x 200 window at (60, 100) onto 1000 x 1000 of content, showing
    // the middle of it, so that it can move every way.
    ScrollViewEx* addView(const std::vector<ScrollViewExSetAngleStruct>& ranges)
    {
        ScrollViewEx* view = ScrollViewEx::create({ 200, 200 }, nullptr);
        view->setContentSize({ 1000, 1000 });
        view->setDirection(engine::ui::ScrollView::Direction::BOTH);
        // The offset can run from 200 - 1000 = -800 to 0 on each axis, so -400 leaves 400 points
        // of travel either way and no drag here meets an edge.
        view->setContentOffset({ -400, -400 });
        view->setEnableAngle(ranges);
        view->setPosition(60, 100);
        scene->addChild(view);
        return view;
    }
    // A drag from the view's centre through the points, without releasing.
    static void drag(const std::vector<engine::Vec2>& moves)
    {
        // The view's lower left corner (60, 100) plus half its size gives (160, 200). The moves
        // are increments added to this point, not positions.
        engine::Vec2 at(160, 200);
        touchBegan(1, at);
        for (const engine::Vec2& move : moves) {
            at += move;
            touchMoved(1, at);
        }
    }

    // Both ranges reach 50 degrees to either side of a vertical direction, 90 (down) and 270 (up),
    // so sideways moves fall between them.
    const std::vector<ScrollViewExSetAngleStruct> gacha { { 40, 140 }, { 220, 320 } };
};

TEST_F(ScrollViewsTest, TheDirectionOfAMoveIsAllowedOnlyInsideARange)
{
    ScrollViewEx* view = addView(gacha);
    ScrollViewEx* wrapping = addView({ { 315, 45 } });
    ScrollViewEx* open = addView({});
    struct Case {
        engine::Vec2 move;
        double direction;
        bool gacha;
    };
    // The expected angles equal atan2(y, x) in degrees plus 180: a move of (0, 20) gives 90 + 180
    // = 270, and (30, 10) gives 18.43 + 180 = 198.43, which lies between 140 and 220 and is
    // refused. A move straight left comes out as 360, not 0.
    const Case cases[] = {
        { { 0, 20 }, 270, true },    // up
        { { 0, -20 }, 90, true },    // down
        { { 20, 20 }, 225, true },   // 45 degrees off vertical
        { { -20, -20 }, 45, true },  //
        { { -20, 0 }, 360, false },  // left
        { { 20, 0 }, 180, false },   // right
        { { 30, 10 }, 198.43, false }, // nearer horizontal than 50 degrees from vertical
    };
    for (const Case& c : cases) {
        const double direction = ScrollViewEx::moveDirection(c.move);
        EXPECT_NEAR(direction, c.direction, 0.01) << c.move.x << "," << c.move.y;
        EXPECT_EQ(view->isEnableAngle(direction), c.gacha) << direction;
        // An empty list of ranges restricts nothing.
        EXPECT_TRUE(open->isEnableAngle(direction));
    }
    // A range whose start is above its end wraps through 0.
    EXPECT_TRUE(wrapping->isEnableAngle(350));
    // With the range 315 to 45, 350 passes for being above the start and 10 for being below the
    // end; 180 and 90 are neither.
    EXPECT_TRUE(wrapping->isEnableAngle(10));
    EXPECT_FALSE(wrapping->isEnableAngle(180));
    EXPECT_FALSE(wrapping->isEnableAngle(90));
}

TEST_F(ScrollViewsTest, OnlyAllowedMovesStartScrolling)
{
    struct Case {
        const char* name;
        engine::Vec2 step;
        bool scrolls;
    };
    const Case cases[] = {
        { "up", { 0, 10 }, true },
        { "down", { 0, -10 }, true },
        { "45 degrees", { 10, 10 }, true },
        { "left", { -10, 0 }, false },
        { "right", { 10, 0 }, false },
    };
    for (const Case& c : cases) {
        ScrollViewEx* view = addView(gacha);
        const engine::Vec2 before = view->getContentOffset();
        // The first of the three equal steps only starts the scroll, so a drag up by 3 x 10 points
        // moves the content by 20.
        drag({ c.step, c.step, c.step });
        EXPECT_EQ(view->isTouchMoved(), c.scrolls) << c.name;
        const engine::Vec2 moved = view->getContentOffset() - before;
        if (c.scrolls) {
            // The move that starts the scroll counts as none.
            EXPECT_EQ(moved, c.step * 2) << c.name;
        } else {
            EXPECT_EQ(moved, engine::Vec2::ZERO) << c.name;
        }
        // The release ends touch 1, which the next case begins anew. The view is then removed,
        // because the next one stands at the same place and would otherwise share its touches with
        // this one.
        touchEnded(1, { 0, 0 });
        view->removeFromParent();
    }
}

TEST_F(ScrollViewsTest, OnceScrollingAMoveTheWrongWayIsIgnoredUnlessTiny)
{
    ScrollViewEx* view = addView(gacha);
    // The finger ends at (160, 220): the first move starts the scroll and the second is followed.
    drag({ { 0, 10 }, { 0, 10 } });
    ASSERT_TRUE(view->isTouchMoved());
    const engine::Vec2 scrolled = view->getContentOffset();

    // 30 points sideways: past the 7-point start distance, so ignored.
    touchMoved(1, { 190, 220 });
    // The ignored point does not become the new reference. The next move is measured from (160,
    // 220), so going to (165, 220) counts as 5 points to the right and not as 25 to the left.
    EXPECT_EQ(view->getContentOffset(), scrolled);
    // 5 points sideways from the last point taken: within it, so followed.
    touchMoved(1, { 165, 220 });
    EXPECT_EQ(view->getContentOffset(), scrolled + engine::Vec2(5, 0));
}

// --- The label box ---

class ScrollViewLabelTest : public ScrollViewsTest {
protected:
    ScrollViewLabel* addBox()
    {
        ScrollViewLabel* box = ScrollViewLabel::create(200, 100);
        box->setPosition(160, 284);
        scene->addChild(box);
        return box;
    }
    // The cast is unchecked: it relies on the container holding nothing but labels.
    static std::vector<float> lineHeights(ScrollViewLabel* box)
    {
        std::vector<float> heights;
        for (engine::Node* child : box->getContainer()->getChildren())
            heights.push_back(static_cast<engine::Label*>(child)->getLineHeight());
        return heights;
    }
};

TEST_F(ScrollViewLabelTest, TextThatFitsShowsFromTheTopWithoutAScrollView)
{
    ScrollViewLabel* box = addBox();
    engine::Label* first = box->addLabel("first").second;
    engine::Label* second = box->addLabel("second").second;
    // Adding a label only notes it; it becomes a child of the container at the next reload.
    EXPECT_EQ(box->getContainer()->getChildrenCount(), 0u);
    box->reload();

    EXPECT_EQ(box->getScrollView(), nullptr);
    EXPECT_EQ(box->getScrollBar(), nullptr);
    engine::Node* container = box->getContainer();
    EXPECT_EQ(container->getParent(), box);
    // The container hangs by its top left corner from the top of the 100-point box, so short text
    // leaves its free space below.
    EXPECT_EQ(container->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(container->getPosition(), engine::Vec2(0, 100));
    // Stacked without gaps, the first on top, as wide as the box.
    EXPECT_GT(first->getPositionY(), second->getPositionY());
    // The last label's bottom edge is the container's bottom, and the first label's top gives the
    // container's height, so the height is the sum of the labels.
    EXPECT_FLOAT_EQ(second->getPositionY() - second->getContentSize().height / 2, 0);
    EXPECT_FLOAT_EQ(first->getPositionY() - first->getContentSize().height / 2,
        second->getPositionY() + second->getContentSize().height / 2);
    EXPECT_FLOAT_EQ(container->getContentSize().height,
        first->getPositionY() + first->getContentSize().height / 2);
    EXPECT_EQ(first->getDimensions().width, 200);
}

TEST_F(ScrollViewLabelTest, TextTallerThanTheBoxScrollsFromTheTopUntilItFitsAgain)
{
    ScrollViewLabel* box = addBox();
    box->setVisibleScrollBar(true);
    std::vector<std::uint8_t> ids;
    for (int i = 0; i < 30; ++i)
        ids.push_back(box->addLabel("line " + std::to_string(i)).first);
    box->reload();

    engine::ui::ScrollView* view = box->getScrollView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(box->getScrollBar(), nullptr);
    const float height = box->getContainer()->getContentSize().height;
    ASSERT_GT(height, 100);
    EXPECT_EQ(view->getContainer(), box->getContainer());
    EXPECT_EQ(view->getViewSize(), engine::Size(200, 100));
    EXPECT_EQ(view->getContentSize().height, height);
    // Text starts at its top: for a content height of 360, the offset 100 - 360 = -260 pushes the
    // bottom 260 points below the window.
    EXPECT_EQ(view->getContentOffset(), engine::Vec2(0, 100 - height));
    EXPECT_EQ(view->getDirection(), engine::ui::ScrollView::Direction::VERTICAL);
    EXPECT_EQ(view->getLocalZOrder(), ScrollViewLabel::kScrollViewZ);
    EXPECT_TRUE(box->getScrollBar()->isVisible());
    EXPECT_EQ(box->getScrollBar()->getPosition(), engine::Vec2(195, 50));
    box->setVisibleScrollBar(false);
    EXPECT_FALSE(box->getScrollBar()->isVisible());

    // Two lines stay, which fit into 100 points again. The reload after the removals takes the
    // scroll view and bar away and hands the container back to the box.
    for (std::size_t i = 2; i < ids.size(); ++i)
        box->removeLabel(ids[i]);
    box->reload();
    EXPECT_EQ(box->getScrollView(), nullptr);
    EXPECT_EQ(box->getScrollBar(), nullptr);
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_EQ(box->getContainer()->getParent(), box);
    EXPECT_EQ(box->getContainer()->getChildrenCount(), 2u);
    EXPECT_EQ(box->getContainer()->getPosition(), engine::Vec2(0, 100));
}

TEST_F(ScrollViewLabelTest, ReloadingKeepsTheLineSpacingOfTheFirstLayout)
{
    ScrollViewLabel* box = addBox();
    engine::Label* label = engine::Label::createWithTTF("one\ntwo\nthree", drawtest::kGameFont, 12);
    // The box rewrites the label's line height during reload, so the original has to be read
    // before.
    const float given = label->getLineHeight();
    box->addLabel(label);
    box->addLabel("four\nfive");
    box->reload();
    const std::vector<float> first = lineHeights(box);
    const float height = box->getContainer()->getContentSize().height;
    // Over the content scale less 0.5.
    EXPECT_FLOAT_EQ(label->getLineHeight(), given / 1.5f);

    box->reload();
    box->reload();
    // Repeated reloads must start from the given height, not from their own result: dividing again
    // would give the given height / 2.25 after the second one.
    EXPECT_EQ(lineHeights(box), first);
    EXPECT_EQ(box->getContainer()->getContentSize().height, height);

    // A height the owner sets later is the one the next reload starts from.
    label->setLineHeight(30);
    box->reload();
    // 30 / 1.5 = 20.
    EXPECT_FLOAT_EQ(label->getLineHeight(), 20);
}

TEST_F(ScrollViewLabelTest, IdsAreEightBitSoThe257thLabelSharesTheFirstOnesId)
{
    ScrollViewLabel* box = addBox();
    engine::Label* first = box->addLabel("0").second;
    for (int i = 1; i < 256; ++i)
        box->addLabel(std::to_string(i));
    const auto last = box->addLabel("256");
    // The first 256 labels use up the ids 0 to 255, and the counter wraps to 0 for the next.
    EXPECT_EQ(last.first, 0);

    box->removeLabel(0);
    box->reload();
    // One removal takes one label, the oldest with that id: 257 - 1 = 256.
    EXPECT_EQ(box->getLabelCount(), 256u);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(last.second->getParent(), box->getContainer());
    // The next removal of the id takes the 257th; then no label has it.
    box->removeLabel(0);
    box->removeLabel(0);
    // The second of these removals finds no label with the id and changes nothing, so 256 becomes
    // 255 and not 254.
    EXPECT_EQ(box->getLabelCount(), 255u);
    EXPECT_EQ(last.second->getParent(), nullptr);
}

} // namespace
