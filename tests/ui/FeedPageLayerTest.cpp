/*
 * Drives the single and double pagers, the page dots and the clipping layer with simulated touches
 * and single frames. One helper object serves both as the pagers' source of pages and as their
 * listener; it names each page node after its index and writes every start and end of a move into
 * the log that also receives the sounds. The tests read page moves back from that log, so the
 * order of its lines matters and several tests clear it between steps. A pager shows nothing until
 * it is reloaded, so setup creates it, configures it, adds it to the scene and then reloads it.
 */
#include "KitTest.h"

#include "engine/RenderState.h"
#include "ui/ClippingLayer.h"
#include "ui/FeedPageLayer.h"
#include "ui/FeedPageMark.h"

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The log line a flick's sound leaves. It stands in the same list as "start" and "end", so a test
// can check that the sound comes first.
constexpr const char* kFlickSe = "se Se/General/Flick.ogg";

// Pages of 100 x 80 named after their index; two of them side by side for
// the double pager. It tells the test of every page move.
class Pages : public FeedPageLayerDataSource, public FeedDoublePageLayerDataSource, public FeedPageListener {
public:
    explicit Pages(Log* log)
        : m_log(log)
    {
    }
    // The two overloads differ just in the pager type, because each pager has its own data source
    // interface; both take the node from the pager that asks.
    engine::Node* nodeAtPage(FeedPageLayer* pager, std::uint16_t page) override
    {
        return named(pager->makeNewPageNode(), page);
    }
    engine::Node* nodeAtPage(FeedDoublePageLayer* pager, std::uint16_t page) override
    {
        return named(pager->makeNewPageNode(), page);
    }
    // Page nodes are expected at the centre of this size, (50, 40). In the double pager the second
    // page is one page width further, at (150, 40).
    engine::Size getPageSize() override { return { 100, 80 }; }
    engine::Size getDoublePageSize() override { return { 200, 80 }; }
    void onFeedPageStart() override { m_log->push_back("start"); }
    void onFeedPageEnd() override { m_log->push_back("end"); }

    // Names the node on every request, so a node that served another page before carries the new
    // index.
    engine::Node* named(engine::Node* node, std::uint16_t page)
    {
        node->setName(std::to_string(page));
        return node;
    }

private:
    Log* m_log;
};

class FeedPageLayerTest : public kittest::KitTest {
protected:
    // Loop and listener are set before the reload, which is what brings up the first page. The
    // pager stands at the spot where the flicks begin.
    FeedPageLayer* addPager(std::uint16_t count, std::uint16_t first, bool loop)
    {
        FeedPageLayer* pager = FeedPageLayer::create(&pages, count, first);
        pager->setLoop(loop);
        pager->setListener(&pages);
        pager->setPosition(centre);
        scene->addChild(pager);
        pager->reloadPage();
        return pager;
    }
    // Steps until the pager rests, noting the page it arrives at after each
    // move and how many frames the move took.
    std::vector<int> runMoves(FeedPageLayer* pager, std::vector<int>* frames = nullptr)
    {
        std::vector<int> visited;
        int count = 0;
        // The bound ends the loop even if a pager never comes to rest; moves still running after
        // 600 frames would be missing from the result.
        for (int frame = 0; frame < 600; ++frame) {
            // The log's length before the frame, so that just the lines this frame adds are
            // examined.
            const std::size_t ends = log.size();
            step();
            ++count;
            for (std::size_t i = ends; i < log.size(); ++i) {
                if (log[i] == "end") {
                    visited.push_back(pager->getNowPage());
                    if (frames)
                        frames->push_back(count);
                    // Starts the count afresh, so each entry in frames is the length of one move
                    // and not the time since the first.
                    count = 0;
                }
            }
            // A frame that logged something never ends the loop, even if the pager looks at rest:
            // a jump over several pages ends one step and goes on with the next. A pager that does
            // not move at all leaves after one frame with an empty result.
            if (!pager->isPageMoving() && log.size() == ends)
                break;
        }
        return visited;
    }
    // A flick of 20 points from the centre the way given, then the release.
    static void flick(const engine::Vec2& move)
    {
        // No frame passes between press and release, so a long press cannot interfere. A negative
        // x is a flick to the left, towards the next page.
        touchBegan(1, centre);
        touchMoved(1, centre + move);
        touchEnded(1, centre + move);
    }

    static constexpr engine::Vec2 centre { 160, 284 };
    Pages pages { &log };
};

TEST_F(FeedPageLayerTest, APagerShowsNothingUntilReloadedThenItsPageAtTheCentre)
{
    FeedPageLayer* pager = FeedPageLayer::create(&pages, 5, 3);
    scene->addChild(pager);
    // The size comes from the data source at creation, before any page exists.
    EXPECT_EQ(pager->getContentSize(), engine::Size(100, 80));
    EXPECT_EQ(pager->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(pager->getNowPageNode(), nullptr);
    pager->reloadPage();
    ASSERT_NE(pager->getNowPageNode(), nullptr);
    EXPECT_EQ(pager->getNowPageNode()->getName(), "3");
    EXPECT_EQ(pager->getNowPageNode()->getPosition(), engine::Vec2(50, 40));
    EXPECT_EQ(pager->getNowPageNode()->getParent(), pager);
    // Without a data source there is nothing to show, and create returns null.
    EXPECT_EQ(FeedPageLayer::create(nullptr, 5, 0), nullptr);
}

TEST_F(FeedPageLayerTest, ALeftFlickSlidesToTheNextPageWithTheFlickSound)
{
    FeedPageLayer* pager = addPager(3, 0, false);
    flick({ -20, 0 });
    EXPECT_EQ(log, Log({ kFlickSe, "start" }));
    EXPECT_TRUE(pager->isPageMoving());
    // The next page rides one page width to the right of the current one.
    ASSERT_NE(pager->getWaitPageNode(), nullptr);
    // As a child of the current page the waiting page moves along with it, so sliding one node
    // moves both. Its x is 50 + 100 in the current page's space.
    EXPECT_EQ(pager->getWaitPageNode()->getParent(), pager->getNowPageNode());
    EXPECT_EQ(pager->getWaitPageNode()->getPosition(), engine::Vec2(150, 40));

    std::vector<int> frames;
    EXPECT_EQ(runMoves(pager, &frames), std::vector<int>({ 1 }));
    // At 60 frames a second 0.2 s is 12 frames; one frame either way is allowed for.
    EXPECT_NEAR(frames[0], 12, 1); // 0.2 s
    EXPECT_EQ(pager->getNowPageNode()->getName(), "1");
    // After the slide the new page has changed parents, from the old page to the pager, and sits
    // at the centre again.
    EXPECT_EQ(pager->getNowPageNode()->getParent(), pager);
    EXPECT_EQ(pager->getNowPageNode()->getPosition(), engine::Vec2(50, 40));
    // The old page is out of the pager, kept as the waiting page.
    EXPECT_EQ(pager->getWaitPageNode()->getName(), "0");
    EXPECT_EQ(pager->getWaitPageNode()->getParent(), nullptr);

    log.clear();
    flick({ 20, 0 });
    EXPECT_EQ(runMoves(pager), std::vector<int>({ 0 }));
}

TEST_F(FeedPageLayerTest, AtTheEndWithoutLoopAFlickSoundsButNothingMoves)
{
    // Page 2 is the last of three. The flick is still recognised and heard, but no "start"
    // follows.
    FeedPageLayer* pager = addPager(3, 2, false);
    flick({ -20, 0 });
    EXPECT_EQ(log, Log({ kFlickSe }));
    EXPECT_FALSE(pager->isPageMoving());
    step(30);
    EXPECT_EQ(pager->getNowPage(), 2);

    // Removed first, so that a second pager at the same place does not share the next flick with
    // it.
    pager->removeFromParent();
    FeedPageLayer* first = addPager(3, 0, false);
    flick({ 20, 0 });
    EXPECT_FALSE(first->isPageMoving());
    EXPECT_EQ(first->getNowPage(), 0);
}

TEST_F(FeedPageLayerTest, WithLoopTheLastPageLeadsToTheFirstAndBack)
{
    FeedPageLayer* pager = addPager(3, 2, true);
    flick({ -20, 0 });
    EXPECT_EQ(runMoves(pager), std::vector<int>({ 0 }));
    flick({ 20, 0 });
    EXPECT_EQ(runMoves(pager), std::vector<int>({ 2 }));
}

TEST_F(FeedPageLayerTest, WithPageKeepingThePagesLeftStayOnlyUntilATurnWithoutADrag)
{
    FeedPageLayer* pager = addPager(3, 0, true);
    pager->setPageKeep(true);
    // The number of children with one page on show and none kept; the later counts are measured
    // against it.
    const std::size_t resting = pager->getChildrenCount();
    // Turns as a drag makes them: the pages left stay under the pager, so
    // what the drag holds lives on, and none is handed back for reuse.
    engine::RefPtr<engine::Node> first(pager->getNowPageNode());
    for (int turn = 0; turn < 3; ++turn) {
        pager->pageMoveStart(1, 0);
        runMoves(pager);
        EXPECT_EQ(pager->getWaitPageNode(), nullptr);
    }
    EXPECT_EQ(first->getParent(), pager);
    // Three turns leave three pages behind, in addition to the one on show.
    EXPECT_EQ(pager->getChildrenCount(), resting + 3);
    // Flicks, a reload and the owner's drop take them off: however many
    // pages are turned, the pager keeps at most the one left last.
    for (int turn = 0; turn < 30; ++turn) {
        SCOPED_TRACE(turn);
        // Three flicks to the left, then one to the right, over and over, so the bound is checked
        // in both directions. With loop on, no flick is stopped at an end.
        flick({ turn % 4 == 3 ? 20.0f : -20.0f, 0 });
        runMoves(pager);
        ASSERT_LE(pager->getChildrenCount(), resting + 1);
        EXPECT_EQ(pager->getNowPageNode()->getParent(), pager);
    }
    // Off the pager by now, the first page is still there to be asked because the test holds its
    // own reference.
    EXPECT_EQ(first->getParent(), nullptr);
    pager->reloadPage();
    EXPECT_EQ(pager->getChildrenCount(), resting);
    pager->pageMoveStart(1, 0);
    runMoves(pager);
    // A single turn without a flick has kept one page again; the owner can drop it without a
    // reload.
    pager->dropKeptPages();
    EXPECT_EQ(pager->getChildrenCount(), resting);
    EXPECT_EQ(pager->getKeptPageCount(), 0u);
}

TEST_F(FeedPageLayerTest, GotoPageStepsTheShorterWayAtATenthOfASecondEach)
{
    struct Case {
        bool loop;
        std::uint16_t from;
        std::uint16_t to;
        std::vector<int> visited;
    };
    // With ten pages and loop, 8 to 1 is 3 steps forward through 9 and 0. From 2 to 7 is 5 either
    // way, and the tie goes forward. Without loop the way is direct, whatever its length.
    const Case cases[] = {
        { true, 1, 8, { 0, 9, 8 } },            // 7 apart: far, so backward
        { true, 2, 7, { 3, 4, 5, 6, 7 } },      // 5 apart: not far
        { true, 8, 1, { 9, 0, 1 } },
        { false, 1, 8, { 2, 3, 4, 5, 6, 7, 8 } },
        { false, 8, 6, { 7, 6 } },
    };
    for (const Case& c : cases) {
        log.clear();
        FeedPageLayer* pager = addPager(10, c.from, c.loop);
        pager->gotoPage(c.to);
        std::vector<int> frames;
        EXPECT_EQ(runMoves(pager, &frames), c.visited) << c.from << " to " << c.to;
        // 0.1 s is 6 frames, half the length of a flick's move.
        for (int count : frames)
            EXPECT_NEAR(count, 6, 1);
        // No flick sound for a jump.
        EXPECT_EQ(std::count(log.begin(), log.end(), kFlickSe), 0);
        pager->removeFromParent();
    }
}

TEST_F(FeedPageLayerTest, GotoPageIgnoresTheCurrentPageAndPagesBeyondTheCount)
{
    // Valid pages are 0 to 9, so 10 is the first one beyond. Loop is on, which shows that such a
    // page is ignored and not wrapped round.
    FeedPageLayer* pager = addPager(10, 4, true);
    pager->gotoPage(4);
    pager->gotoPage(10);
    pager->gotoPage(65535);
    EXPECT_FALSE(pager->isPageMoving());
    EXPECT_EQ(log, Log {});
}

TEST_F(FeedPageLayerTest, OnlyAFirstHorizontalFlickOfATouchCountsAndALongPressCancelsIt)
{
    FeedPageLayer* pager = addPager(5, 2, false);
    // Vertical first: nothing, and the left flick after it is ignored.
    touchBegan(1, centre);
    touchMoved(1, centre + engine::Vec2(0, 20));
    // A vertical flick counts as the touch's flick although it turns no page; that is why the left
    // move after it is too late. The release resets the state for the next touch.
    EXPECT_TRUE(pager->isFlick());
    touchMoved(1, centre + engine::Vec2(-20, 20));
    touchEnded(1, centre + engine::Vec2(-20, 20));
    EXPECT_FALSE(pager->isFlick());
    EXPECT_EQ(log, Log {});

    // Two lefts in one touch make one move.
    touchBegan(1, centre);
    touchMoved(1, centre + engine::Vec2(-20, 0));
    touchMoved(1, centre + engine::Vec2(-40, 0));
    touchEnded(1, centre + engine::Vec2(-40, 0));
    EXPECT_EQ(runMoves(pager), std::vector<int>({ 3 }));
    step(30);

    // A flick that stays near the start, then held into a long press.
    log.clear();
    touchBegan(1, centre);
    // The way from 8 to -8 is 16 points, enough for a flick, yet the finger stays within 8 points
    // of where it began, so the touch can still become a long press.
    touchMoved(1, centre + engine::Vec2(8, 0));
    touchMoved(1, centre + engine::Vec2(-8, 0));
    ASSERT_TRUE(pager->isFlick());
    step(40);
    EXPECT_FALSE(pager->isFlick());
    touchEnded(1, centre + engine::Vec2(-8, 0));
    step(30);
    EXPECT_EQ(pager->getNowPage(), 3);
    // Not even the sound is logged: it waits for the release instead of coming when the flick is
    // recognised.
    EXPECT_EQ(log, Log {});
}

TEST_F(FeedPageLayerTest, TheDoublePagerShowsTwoPagesAndMovesTwoAtAFlick)
{
    FeedDoublePageLayer* pager = FeedDoublePageLayer::create(&pages, 6, 0);
    pager->setListener(&pages);
    pager->setPosition(centre);
    scene->addChild(pager);
    pager->reloadPage();
    EXPECT_EQ(pager->getContentSize(), engine::Size(200, 80));
    ASSERT_NE(pager->getNowPageNodeSecond(), nullptr);
    EXPECT_EQ(pager->getNowPageNodeFirst()->getPosition(), engine::Vec2(50, 40));
    EXPECT_EQ(pager->getNowPageNodeSecond()->getPosition(), engine::Vec2(150, 40));
    EXPECT_EQ(pager->getNowPageSecond(), 1);

    flick({ -20, 0 });
    // One flick is two single steps, each with its own "end", so the page in between is noted too.
    EXPECT_EQ(runMoves(pager), std::vector<int>({ 1, 2 }));
    EXPECT_EQ(pager->getNowPageFirst(), 2);
    EXPECT_EQ(pager->getNowPageSecond(), 3);
    EXPECT_EQ(pager->getNowPageNodeFirst()->getName(), "2");
    EXPECT_EQ(pager->getNowPageNodeSecond()->getName(), "3");
    EXPECT_EQ(pager->getNowPageNodeFirst()->getPosition(), engine::Vec2(50, 40));
    EXPECT_EQ(pager->getNowPageNodeSecond()->getPosition(), engine::Vec2(150, 40));
    // Both pages that were left are out of the pager; the children are the pair on show.
    EXPECT_EQ(pager->getChildrenCount(), 2u);

    flick({ -20, 0 });
    EXPECT_EQ(runMoves(pager), std::vector<int>({ 3, 4 }));
    // Without loop the last pair stays: the target is the last page, whose
    // step would show no second page.
    flick({ -20, 0 });
    EXPECT_EQ(runMoves(pager), std::vector<int>({}));
    EXPECT_EQ(pager->getNowPageFirst(), 4);

    flick({ 20, 0 });
    EXPECT_EQ(runMoves(pager), std::vector<int>({ 3, 2 }));
    // The second flick comes while the first one's move is still running and adds no steps: from
    // page 2 the pager visits 1 and 0 and stops.
    flick({ 20, 0 });
    flick({ 20, 0 });
    EXPECT_EQ(runMoves(pager), std::vector<int>({ 1, 0 }));
    EXPECT_EQ(pager->getNowPageNodeFirst()->getName(), "0");
    EXPECT_EQ(pager->getNowPageNodeSecond()->getName(), "1");
}

TEST_F(FeedPageLayerTest, TheDoublePagerWrapsWithLoop)
{
    FeedDoublePageLayer* pager = FeedDoublePageLayer::create(&pages, 5, 0);
    pager->setLoop(true);
    pager->setListener(&pages);
    pager->setPosition(centre);
    scene->addChild(pager);
    pager->reloadPage();
    flick({ 20, 0 });
    // 5 + 0 - 2 = 3: the shorter way back is 0 -> 4 -> 3.
    EXPECT_EQ(runMoves(pager), std::vector<int>({ 4, 3 }));
    EXPECT_EQ(pager->getNowPageSecond(), 4);
    flick({ -20, 0 });
    // Forward from 3 the target is 3 + 2 = 5, which wraps to 0. On the way, page 4 is the first of
    // the pair.
    EXPECT_EQ(runMoves(pager), std::vector<int>({ 4, 0 }));
    EXPECT_EQ(pager->getNowPageSecond(), 1);
}

TEST_F(FeedPageLayerTest, ThePageDotsFollowThePager)
{
    FeedPageMark* mark = FeedPageMark::create(1, 5, { 0.5f, 0.5f, 0.5f, 1 }, { 1, 1, 1, 1 }, 4, 6);
    FeedPageLayer* pager = addPager(5, 0, false);
    pager->setMark(mark);
    scene->addChild(mark);
    EXPECT_EQ(mark->getContentSize(), engine::Size(320, 35));

    engine::Node* dots = mark->getDotLayer();
    // (5 - 1) x 6 + 5 x 8 wide, centred on the strip, at its middle height.
    EXPECT_EQ(dots->getContentSize(), engine::Size(64, 4));
    EXPECT_EQ(dots->getPosition(), engine::Vec2(128, 17.5f));
    const auto background = dots->getChildren();
    ASSERT_EQ(background.size(), 5u);
    for (std::size_t i = 0; i < background.size(); ++i)
        EXPECT_EQ(background[i]->getPosition(), engine::Vec2(14.0f * static_cast<float>(i), 0));

    ASSERT_EQ(mark->getMarks().size(), 1u);
    pager->gotoPage(3);
    runMoves(pager);
    // Three dots on from the first, 3 x 14 = 42. The mark is placed in the strip's space, hence
    // the 128, while the dots count from their own layer. A reload leaves it on the current page.
    EXPECT_EQ(mark->getMarks()[0]->getPositionX(), 128 + 42);
    pager->reloadPage();
    EXPECT_EQ(mark->getMarks()[0]->getPositionX(), 128 + 42);
}

TEST_F(FeedPageLayerTest, TheClippingLayerScissorsItsChildrenToItsRectangle)
{
    ClippingLayer* layer = ClippingLayer::create();
    layer->setContentSize({ 120, 60 });
    layer->setScale(2);
    layer->setPosition(100, 200);
    engine::Node* child = engine::Node::create();
    layer->addChild(child);
    engine::Node* under = engine::Node::create();
    // A child with negative order is visited before the layer itself, so the scissor has to be on
    // before the first child and not just before the layer's own drawing.
    layer->addChild(under, -1);
    scene->addChild(layer);

    engine::RenderState* state = engine::RenderState::getInstance();
    state->clearScissorHistory();
    std::vector<bool> scissored;
    // The walker captures locals by reference, so the old one must be put back before this test
    // ends.
    engine::Node::VisitWalker old = engine::Node::setVisitWalker([&](const engine::Node* node, int) {
        if (node == child || node == under)
            scissored.push_back(state->isScissorEnabled());
    });
    layer->visit();
    engine::Node::setVisitWalker(old);

    EXPECT_EQ(scissored, std::vector<bool>({ true, true }));
    const auto& history = state->getScissorHistory();
    // An assertion that stops the test, because size() - 2 would wrap round to a huge index in a
    // shorter history.
    ASSERT_GE(history.size(), 2u);
    EXPECT_TRUE(history[history.size() - 2].enabled);
    // The world origin, and the content size without the scale.
    EXPECT_EQ(history[history.size() - 2].rect, engine::Rect(100, 200, 120, 60));
    EXPECT_FALSE(history.back().enabled);
    EXPECT_FALSE(state->isScissorEnabled());
    // Every matrix pushed during the visit has been popped again.
    EXPECT_EQ(state->getMatrixDepth(), 1u);

    // A hidden layer must leave the scissor untouched, not just switch it on and off around
    // nothing.
    layer->setVisible(false);
    state->clearScissorHistory();
    layer->visit();
    EXPECT_TRUE(state->getScissorHistory().empty());
}

} // namespace
