/*
 * Scrolls and zooms a view with scripted touches and frame steps, and checks the offset of its
 * container. The window is 200 x 300 and the content 900 high, so the offset runs from -600 (top
 * shown) to 0 (bottom shown). A drag has to pass a start threshold before it scrolls, and a
 * release may turn into a fling or a bounce that takes frames to settle. Later tests cover
 * subclasses, nested views and containers or views that leave the scene in the middle of
 * something.
 */
#include "UiTest.h"

#include "engine/Touch.h"
#include "engine/ui/ScrollView.h"

#include <cmath>

using namespace engine;
using engine::ui::ScrollView;

namespace {

// Counts the reports and notes the vertical offset at the moment of each.
class Recorder : public ui::ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView* view) override
    {
        ++scrolls;
        offsets.push_back(view->getContentOffset().y);
    }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    int scrolls = 0;
    int zooms = 0;
    std::vector<float> offsets;
};

class ScrollViewTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // A 200 x 300 window at (60, 100) onto a 200 x 900 column.
        view = ScrollView::create(Size(200, 300));
        view->setPosition(60, 100);
        view->setDirection(ScrollView::Direction::VERTICAL);
        view->setContentSize(Size(200, 900));
        view->setDelegate(&recorder);
        scene->addChild(view);
    }
    void TearDown() override
    {
        // The dpi is shared by all views, so a value left over from one test would shift the drag
        // threshold in the next.
        ScrollView::setDeviceDpi(ScrollView::kDefaultDeviceDpi);
        UiTest::TearDown();
    }
    float offsetY() const { return view->getContentOffset().y; }

    ScrollView* view = nullptr;
    Recorder recorder;
};

TEST_F(ScrollViewTest, TheContainerHoldsTheContentAndTheOffsetIsItsPosition)
{
    Node* content = Node::create();
    ScrollView* other = ScrollView::create(Size(100, 50), content);
    EXPECT_EQ(other->getContainer(), content);
    EXPECT_EQ(content->getParent(), other);
    Node* child = Node::create();
    other->addChild(child);
    // Children given to the view land in its container, which is what makes them scroll.
    EXPECT_EQ(child->getParent(), content);
    other->setContentSize(Size(300, 200));
    EXPECT_EQ(other->getContentSize(), Size(300, 200));
    EXPECT_EQ(content->getContentSize(), Size(300, 200));
    // The result depends on the static type: asked as a ScrollView the object gives the size of
    // the content, asked as a Node that of its window.
    EXPECT_EQ(static_cast<Node*>(other)->getContentSize(), Size(100, 50));
    EXPECT_EQ(other->getViewSize(), Size(100, 50));
    // View size less content size: 100 - 300 = -200 and 50 - 200 = -150.
    EXPECT_EQ(other->minContainerOffset(), Vec2(-200, -150));
    EXPECT_EQ(other->maxContainerOffset(), Vec2(0, 0));
    other->setContentOffset(Vec2(-20, -30));
    EXPECT_EQ(content->getPosition(), Vec2(-20, -30));
    EXPECT_EQ(other->getContentOffset(), Vec2(-20, -30));
}

TEST_F(ScrollViewTest, TheTopOfAVerticalListIsTheMinimumOffset)
{
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -600));
    // Content smaller than the view: the top-left shows.
    view->setContentSize(Size(200, 100));
    view->setContentOffset(Vec2(0, 50));
    view->setBounceable(false);
    view->setContentOffset(Vec2(0, -50));
    // With 100 points of content in a 300 point window, the minimum offset is 300 - 100 = 200.
    // Bouncing is off, so -50 is raised to it and the content hangs from the top.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 200));
}

TEST_F(ScrollViewTest, ADragScrollsOnlyOnceItPassesTheStartThreshold)
{
    view->setContentOffset(Vec2(0, -600));
    // Starts the count afresh, so that it covers the drag alone.
    recorder.scrolls = 0;
    touchBegan(1, Vec2(160, 200));
    EXPECT_TRUE(view->isDragging());
    // 7/160 inch at 320 dpi and 2 pixels a point is 7 points.
    touchMoved(1, Vec2(160, 205));
    EXPECT_FALSE(view->isTouchMoved());
    EXPECT_EQ(offsetY(), -600);
    // Past it: the scroll starts, but this move moves nothing.
    touchMoved(1, Vec2(160, 210));
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_EQ(offsetY(), -600);
    touchMoved(1, Vec2(165, 230));
    // The move that passed the threshold became the new origin, so this counts from 210: -600 +
    // 20. The 5 points sideways are ignored in a vertical view.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -580));
    touchMoved(1, Vec2(160, 220));
    EXPECT_EQ(offsetY(), -590);
    // Two of the four moves changed the offset. The one below the threshold and the one that
    // started the scroll report nothing.
    EXPECT_EQ(recorder.scrolls, 2);
    touchCancelled(1, Vec2(160, 220));
    EXPECT_FALSE(view->isDragging());
    EXPECT_FALSE(view->isTouchMoved());
}

TEST_F(ScrollViewTest, TheThresholdFollowsTheDeviceDpi)
{
    // Twice the dpi doubles the threshold: 7/160 * 640 / 2 = 14 points, so 10 is too short and 15
    // is enough.
    ScrollView::setDeviceDpi(640);
    view->setContentOffset(Vec2(0, -600));
    touchBegan(1, Vec2(160, 200));
    touchMoved(1, Vec2(160, 210));
    EXPECT_FALSE(view->isTouchMoved());
    touchMoved(1, Vec2(160, 215));
    EXPECT_TRUE(view->isTouchMoved());
    touchCancelled(1, Vec2(160, 215));
}

TEST_F(ScrollViewTest, BeyondTheLimitsTheContentFollowsAtTheEdgeFactorAndBouncesBack)
{
    // At offset 0 (the bottom of the content shows) a drag upwards goes past
    // the maximum.
    touchBegan(1, Vec2(160, 200));
    touchMoved(1, Vec2(160, 210));
    // 10 points went into starting the scroll. These further 20 lie beyond the limit and are
    // scaled down by the edge factor.
    touchMoved(1, Vec2(160, 230));
    EXPECT_FLOAT_EQ(offsetY(), 20 * ScrollView::kEdgeFactor);
    touchEnded(1, Vec2(160, 230));
    EXPECT_FALSE(view->isDragging());
    float highest = offsetY();
    // Thirty frames cover both the swing outwards after the release and the way back, so the peak
    // has to be caught frame by frame.
    for (int i = 0; i < 30; ++i) {
        step();
        highest = std::max(highest, offsetY());
    }
    EXPECT_GT(highest, 7.0f);
    EXPECT_EQ(offsetY(), 0);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, AViewThatDoesNotBounceStopsAtItsLimits)
{
    view->setBounceable(false);
    touchBegan(1, Vec2(160, 200));
    touchMoved(1, Vec2(160, 210));
    // 40 points past the limit, all of them refused.
    touchMoved(1, Vec2(160, 250));
    EXPECT_EQ(offsetY(), 0);
    touchMoved(1, Vec2(160, 150));
    // Counted from the limit: the 40 refused points are not remembered, or this would be -60.
    EXPECT_EQ(offsetY(), -100);
    touchEnded(1, Vec2(160, 150));
    // Lets the release play out. The downward speed may carry the content on, but not past either
    // limit.
    step(60);
    EXPECT_GE(offsetY(), -600);
    EXPECT_LE(offsetY(), 0);
}

TEST_F(ScrollViewTest, AReleasedDragFlingsAndSlowsDown)
{
    view->setContentOffset(Vec2(0, -600));
    touchBegan(1, Vec2(160, 150));
    touchMoved(1, Vec2(160, 160));
    touchMoved(1, Vec2(160, 180));
    // The last move covered 20 points, and that becomes the speed of the fling per frame.
    touchMoved(1, Vec2(160, 200));
    touchEnded(1, Vec2(160, 200));
    EXPECT_EQ(offsetY(), -560);
    EXPECT_TRUE(view->isScrolling());
    step();
    EXPECT_FLOAT_EQ(offsetY(), -540);
    step();
    // The second frame moves 0.95 of the first: 19 points, giving -521.
    EXPECT_FLOAT_EQ(offsetY(), -540 + 20 * ScrollView::kFlingDeceleration);
    // Ample time to stop. Once a frame moves less than a point, under 1 / 0.05 = 20 points of
    // travel are left, which is why 370 is a secure lower bound.
    step(120);
    EXPECT_FALSE(view->isScrolling());
    // 20 / (1 - 0.95) = 400 at most, less what is left below a point.
    EXPECT_GT(offsetY(), -560 + 370);
    EXPECT_LT(offsetY(), -560 + 400);
}

TEST_F(ScrollViewTest, UnschedulingAllCallbacksStopsAFling)
{
    view->setContentOffset(Vec2(0, -600));
    drag(1, Vec2(160, 150), Vec2(160, 200), 5);
    step();
    float stopped = offsetY();
    // The fling runs as a scheduled callback, so this ends it. isScrolling() must notice as well
    // and not report a fling that can no longer move.
    view->unscheduleAllCallbacks();
    step(10);
    EXPECT_EQ(offsetY(), stopped);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, AnAnimatedOffsetTakesItsDurationAndReportsEveryFrame)
{
    recorder.scrolls = 0;
    view->setContentOffsetInDuration(Vec2(0, -300), 0.5f);
    // The animated call moves nothing by itself; the first frame does.
    EXPECT_EQ(offsetY(), 0);
    EXPECT_TRUE(view->isScrolling());
    // A step is 1/60 s, so 15 of them are half of the 0.5 s and half of the way.
    step(15);
    EXPECT_NEAR(offsetY(), -150, 0.01);
    step(15);
    EXPECT_EQ(offsetY(), -300);
    EXPECT_EQ(recorder.scrolls, 30);
    // The target was reached on the last frame; the state is asked for one frame later.
    step();
    EXPECT_FALSE(view->isScrolling());
    // Animated without a duration: 0.15 s.
    view->setContentOffset(Vec2(0, -600), true);
    // 0.15 s is 9 frames, so the scroll is under way after five and done after ten.
    step(5);
    EXPECT_GT(offsetY(), -600);
    step(5);
    EXPECT_EQ(offsetY(), -600);
}

TEST_F(ScrollViewTest, ATouchStopsAnAnimatedScroll)
{
    view->setContentOffsetInDuration(Vec2(0, -300), 0.5f);
    step(6);
    touchBegan(1, Vec2(160, 200));
    // Taken after the touch, so a move made by the touch itself would not be noticed, but one made
    // by a surviving animation would.
    float caught = offsetY();
    step(30);
    EXPECT_EQ(offsetY(), caught);
    touchEnded(1, Vec2(160, 200));
}

TEST_F(ScrollViewTest, OnlyTouchesInsideTheViewAreTaken)
{
    // The window starts at x 60, so this lands to the left of it.
    touchBegan(1, Vec2(30, 200));
    EXPECT_FALSE(view->isDragging());
    touchEnded(1, Vec2(30, 200));
    view->setVisible(false);
    touchBegan(1, Vec2(160, 200));
    EXPECT_FALSE(view->isDragging());
    touchEnded(1, Vec2(160, 200));
}

TEST_F(ScrollViewTest, SwitchingTouchOffDuringADragForgetsIt)
{
    view->setContentOffset(Vec2(0, -600));
    touchBegan(1, Vec2(160, 200));
    touchMoved(1, Vec2(160, 220));
    // Must drop the running touch too. Otherwise its later moves would go on scrolling a view that
    // takes no touches.
    view->setTouchEnabled(false);
    EXPECT_FALSE(view->isDragging());
    touchMoved(1, Vec2(160, 260));
    touchEnded(1, Vec2(160, 260));
    EXPECT_EQ(offsetY(), -600);
    view->setTouchEnabled(true);
    // Four moves of 10 points: the first is spent on starting the scroll, the other three give 30.
    // The last argument keeps the finger down, so no fling blurs the result.
    drag(2, Vec2(160, 200), Vec2(160, 240), 4, false);
    EXPECT_EQ(offsetY(), -600 + 30);
    touchCancelled(2, Vec2(160, 240));
}

TEST_F(ScrollViewTest, TwoFingersZoomWithinTheScales)
{
    view->setMinScale(0.5f);
    view->setMaxScale(2);
    touchBegan(1, Vec2(110, 250));
    touchBegan(2, Vec2(210, 250));
    // The second finger turns the drag into a zoom, so the view no longer counts as dragging.
    EXPECT_FALSE(view->isDragging());
    // The fingers go from 100 to 200 apart, which doubles the scale.
    touchMoved(2, Vec2(310, 250));
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2);
    EXPECT_EQ(recorder.zooms, 1);
    // 300 apart would be a scale of 3. It is held at 2, and as nothing changes no zoom is
    // reported.
    touchMoved(2, Vec2(410, 250));
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2);
    // 25 apart would be 0.25, held at the minimum of 0.5. This is the second and last reported
    // zoom.
    touchMoved(2, Vec2(135, 250));
    EXPECT_FLOAT_EQ(view->getZoomScale(), 0.5f);
    // A third finger is refused.
    touchBegan(3, Vec2(150, 150));
    touchEnded(2, Vec2(135, 250));
    touchEnded(1, Vec2(110, 250));
    touchEnded(3, Vec2(150, 150));
    EXPECT_EQ(recorder.zooms, 2);
}

TEST_F(ScrollViewTest, ZoomKeepsThePointBetweenTheFingers)
{
    view->setMaxScale(2);
    view->setContentSize(Size(400, 900));
    view->setDirection(ScrollView::Direction::BOTH);
    view->setContentOffset(Vec2(-100, -300));
    // The fingers end 150 apart around (185, 250).
    Vec2 mid(185, 250);
    // Has to be read before the touches, while the container still has its old scale: it is the
    // spot of the content that must not drift.
    Vec2 before = view->getContainer()->convertToNodeSpace(mid);
    touchBegan(1, Vec2(110, 250));
    touchBegan(2, Vec2(210, 250));
    // The distance grows from 100 to 150. The point kept in place is the middle of the new
    // positions, not the 160 where the fingers started.
    touchMoved(2, Vec2(260, 250));
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1.5f);
    Vec2 after = view->getContainer()->convertToWorldSpace(before);
    EXPECT_NEAR(after.x, mid.x, 0.01);
    EXPECT_NEAR(after.y, mid.y, 0.01);
    touchEnded(1, Vec2(110, 250));
    touchEnded(2, Vec2(260, 250));
}

TEST_F(ScrollViewTest, ASecondFingerAfterTheScrollStartedIsRefused)
{
    view->setMaxScale(2);
    view->setContentOffset(Vec2(0, -600));
    touchBegan(1, Vec2(160, 200));
    // 20 points pass the threshold, so the view is scrolling by the time the second finger comes
    // down.
    touchMoved(1, Vec2(160, 220));
    touchBegan(2, Vec2(200, 200));
    touchMoved(2, Vec2(250, 200));
    EXPECT_EQ(view->getZoomScale(), 1);
    EXPECT_TRUE(view->isDragging());
    touchEnded(2, Vec2(250, 200));
    touchEnded(1, Vec2(160, 220));
}

// A kind that overrides the moved handler: only moves within 45 degrees of
// vertical scroll, as a direction filter of the kit does.
class VerticalOnly : public ScrollView {
public:
    static VerticalOnly* create(const Size& size)
    {
        auto* view = new VerticalOnly();
        return autoreleaseIfInitialised(view, view->initWithViewSize(size, nullptr));
    }
    void onTouchMoved(Touch* touch, Event* event) override
    {
        // Measured from the point the base class keeps. A refused move returns before the base
        // sees it, so the next one is still compared with the older point.
        Vec2 move = convertTouchToNodeSpace(touch) - m_touchPoint;
        bool allowed = std::fabs(move.y) >= std::fabs(move.x);
        // Before the scroll has started, a mainly sideways move is refused outright. Afterwards
        // small ones within the threshold pass, so a slight wobble does not interrupt a scroll.
        if (!allowed && (!m_touchMoved || distanceInInches(move) > kStartThresholdInches))
            return;
        ScrollView::onTouchMoved(touch, event);
    }
};

TEST_F(ScrollViewTest, KindsMayOverrideTheTouchHandlers)
{
    VerticalOnly* filtered = VerticalOnly::create(Size(200, 300));
    filtered->setPosition(60, 100);
    filtered->setDirection(ScrollView::Direction::VERTICAL);
    filtered->setContentSize(Size(200, 900));
    filtered->setContentOffset(Vec2(0, -600));
    // Both views cover the same area. With the fixture's view gone, the touches reach the filtered
    // one alone.
    view->removeFromParent();
    scene->addChild(filtered);
    touchBegan(1, Vec2(100, 200));
    // 40 sideways against 5 up: refused, although it is far longer than the start threshold.
    touchMoved(1, Vec2(140, 205));
    EXPECT_FALSE(filtered->isTouchMoved());
    touchMoved(1, Vec2(100, 215));
    EXPECT_TRUE(filtered->isTouchMoved());
    // 2 sideways and 20 up from the last taken point, which scrolls -600 to -580.
    touchMoved(1, Vec2(102, 235));
    EXPECT_EQ(filtered->getContentOffset(), Vec2(0, -580));
    touchEnded(1, Vec2(102, 235));
}

TEST_F(ScrollViewTest, NonSwallowingByDefaultSoAnOuterViewSeesTheTouchToo)
{
    ScrollView* inner = ScrollView::create(Size(100, 100));
    inner->setContentSize(Size(100, 400));
    // In the outer view's content, which puts it at (110, 150) to (210, 250) in the scene. The
    // touch at (160, 200) hits its middle.
    inner->setPosition(50, 50);
    view->addChild(inner);
    touchBegan(1, Vec2(160, 200));
    EXPECT_TRUE(inner->isDragging());
    EXPECT_TRUE(view->isDragging());
    touchEnded(1, Vec2(160, 200));
    // The inner view lies in front and is asked first, so once it swallows, the outer one hears
    // nothing of the touch.
    inner->setSwallowTouches(true);
    touchBegan(1, Vec2(160, 200));
    EXPECT_TRUE(inner->isDragging());
    EXPECT_FALSE(view->isDragging());
    touchEnded(1, Vec2(160, 200));
}

// Other code may take the container out of its view, keep it past the view,
// or hold the view away from the scene in the middle of a touch.
class TrackedNode final : public Node {
public:
    static TrackedNode* create(bool* destroyed)
    {
        auto* node = new TrackedNode();
        // Set before the node is handed out, because the destructor writes through this pointer
        // without checking it. The flag must outlive the node.
        node->m_destroyed = destroyed;
        return autoreleaseIfInitialised(node, node->init());
    }
    ~TrackedNode() override { *m_destroyed = true; }

private:
    TrackedNode() = default;
    bool* m_destroyed { nullptr };
};

TEST_F(ScrollViewTest, AContainerTakenOutByOtherCodeStaysTheViewsUntilReplaced)
{
    bool destroyed = false;
    TrackedNode* container = TrackedNode::create(&destroyed);
    view->setContainer(container);
    view->setContentSize(Size(200, 900));
    container->removeFromParent();
    // The frame lets go of the autoreleased reference. The one that remains is the view's own,
    // which keeps the container alive outside the scene.
    step();
    EXPECT_EQ(view->getContainer(), container);
    EXPECT_EQ(container->getReferenceCount(), 1u);
    view->setContentOffset(Vec2(0, -100));
    EXPECT_EQ(container->getPosition(), Vec2(0, -100));
    view->addChild(Node::create());
    // The view passes children on to its container even while that has no parent.
    EXPECT_EQ(container->getChildrenCount(), 1u);

    // Replacing the container gives up that last reference, so the old one is destroyed right here
    // and the offset starts again from zero.
    view->setContainer(Node::create());
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(view->getContentOffset(), Vec2::ZERO);
}

TEST_F(ScrollViewTest, AContainerThatOutlivesItsViewStopsScrolling)
{
    Node* container = view->getContainer();
    // The test's own reference lets the container live on after its view. It is given back at the
    // end.
    container->retain();
    view->setContentOffsetInDuration(Vec2(0, -300), 0.5f);
    step(3);
    Vec2 reached = container->getPosition();
    // Gone without clean-up, so nothing stopped the container's actions
    // but the view itself.
    view->removeFromParentAndCleanup(false);
    view = nullptr;
    EXPECT_EQ(container->getParent(), nullptr);
    // Back on the stage, an action that was merely paused would run on and move the container, so
    // a leftover one cannot stay hidden.
    scene->addChild(container);
    step(30);
    EXPECT_EQ(container->getPosition(), reached);
    EXPECT_EQ(container->getNumberOfRunningActions(), 0u);
    container->release();
}

TEST_F(ScrollViewTest, ATouchWhoseEndTheViewMissedWhileAwayIsForgotten)
{
    view->setContentOffset(Vec2(0, -600));
    touchBegan(1, Vec2(160, 200));
    EXPECT_TRUE(view->isDragging());
    // Keeps the view alive between leaving the scene and being added again; the matching release
    // comes once the scene holds it.
    view->retain();
    view->removeFromParentAndCleanup(false);
    EXPECT_FALSE(view->isDragging());
    // Unheard by the view; the touch itself goes at the end of the frame.
    touchEnded(1, Vec2(160, 200));
    step();
    scene->addChild(view);
    view->release();
    // If the first touch were still remembered, this one would count as a second finger and not
    // scroll. As in the earlier test, one of the four moves starts the scroll and three give 30.
    drag(2, Vec2(160, 200), Vec2(160, 240), 4, false);
    EXPECT_TRUE(view->isDragging());
    EXPECT_EQ(offsetY(), -600 + 30);
    touchCancelled(2, Vec2(160, 240));
}

} // namespace
