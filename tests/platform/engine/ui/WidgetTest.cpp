/*
 * Sends simulated touches to a touch-enabled widget and compares the events it reports, in order,
 * with what is expected. The helper below gives a widget two listeners that append "label.event"
 * entries to the log the tests share through their fixture, so one vector comparison covers which
 * events came, their order and which widget sent them. A widget left at the helper's position
 * covers x 110 to 210 and y 275 to 325, and the touch points are chosen against those edges.
 */
#include "UiTest.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouch.h"
#include "engine/Touch.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

using namespace engine;
using engine::ui::Widget;

namespace {

// The switch covers the four enumerators without a default, so "?" comes back only for a value
// outside them.
const char* name(Widget::TouchEventType type)
{
    switch (type) {
    case Widget::TouchEventType::BEGAN:
        return "began";
    case Widget::TouchEventType::MOVED:
        return "moved";
    case Widget::TouchEventType::ENDED:
        return "ended";
    case Widget::TouchEventType::CANCELED:
        return "canceled";
    }
    return "?";
}

class WidgetTest : public uitest::UiTest {
protected:
    // A 100 x 50 widget centred at (160, 300) (anchor in the middle).
    Widget* addWidget(Node* parent, const std::string& label, bool swallow = true)
    {
        Widget* widget = Widget::create();
        widget->setContentSize(Size(100, 50));
        widget->setPosition(160, 300);
        widget->setTouchEnabled(true);
        widget->setSwallowTouches(swallow);
        // The label is captured by value because the listeners outlive this call; the fixture is
        // captured as a plain pointer and has to outlive the widget.
        widget->addTouchEventListener(
            [this, label](Ref*, Widget::TouchEventType type) { log.push_back(label + "." + name(type)); });
        widget->addClickEventListener([this, label](Ref*) { log.push_back(label + ".click"); });
        parent->addChild(widget);
        return widget;
    }
};

TEST_F(WidgetTest, APressAndReleaseInsideReportsBeganEndedAndClick)
{
    Widget* widget = addWidget(scene, "w");
    // Three different points, all inside the widget, let the checks below tell the began, move and
    // end positions apart.
    touchBegan(1, Vec2(150, 290));
    EXPECT_TRUE(widget->isHighlighted());
    EXPECT_EQ(widget->getBrightStyle(), Widget::BrightStyle::HIGHLIGHT);
    touchMoved(1, Vec2(155, 295));
    touchEnded(1, Vec2(170, 310));
    EXPECT_EQ(log, (std::vector<std::string> { "w.began", "w.moved", "w.ended", "w.click" }));
    EXPECT_FALSE(widget->isHighlighted());
    EXPECT_EQ(widget->getTouchBeganPosition(), Vec2(150, 290));
    EXPECT_EQ(widget->getTouchMovePosition(), Vec2(155, 295));
    EXPECT_EQ(widget->getTouchEndPosition(), Vec2(170, 310));
}

TEST_F(WidgetTest, AReleaseOutsideIsCancelledAndMovingBackInsideHighlightsAgain)
{
    Widget* widget = addWidget(scene, "w");
    touchBegan(1, Vec2(160, 300));
    // y 400 is above the top edge at 325, so the highlight goes while the touch stays with the
    // widget; y 310 is inside again.
    touchMoved(1, Vec2(160, 400));
    EXPECT_FALSE(widget->isHighlighted());
    touchMoved(1, Vec2(160, 310));
    EXPECT_TRUE(widget->isHighlighted());
    // x 300 is past the right edge at 210. The release happens there, which turns "ended" into
    // "canceled" and leaves out the click.
    touchMoved(1, Vec2(300, 300));
    touchEnded(1, Vec2(300, 300));
    EXPECT_EQ(log, (std::vector<std::string> { "w.began", "w.moved", "w.moved", "w.moved", "w.canceled" }));
}

TEST_F(WidgetTest, ACancelledTouchReportsCanceled)
{
    Widget* widget = addWidget(scene, "w");
    touchBegan(1, Vec2(160, 300));
    touchCancelled(1, Vec2(160, 300));
    EXPECT_EQ(log, (std::vector<std::string> { "w.began", "w.canceled" }));
    EXPECT_FALSE(widget->isHighlighted());
}

TEST_F(WidgetTest, TouchesOutsideDisabledHiddenOrTouchDisabledWidgetsAreRefused)
{
    Widget* widget = addWidget(scene, "w");
    // x 260 lies 50 past the right edge.
    tap(Vec2(260, 300));
    widget->setEnabled(false);
    tap(Vec2(160, 300));
    widget->setEnabled(true);
    widget->setTouchEnabled(false);
    // Switching touch off removes the listener itself, while setEnabled above leaves touch
    // switched on and only gates it.
    EXPECT_EQ(widget->getTouchListener(), nullptr);
    tap(Vec2(160, 300));
    widget->setTouchEnabled(true);
    Node* parent = Node::create();
    scene->addChild(parent);
    // Holds a reference while the widget has no parent, so that the removal cannot release the
    // last one. The removal is done without cleanup, which keeps the touch listener for the new
    // parent.
    widget->retain();
    widget->removeFromParentAndCleanup(false);
    parent->addChild(widget);
    widget->release();
    // The widget itself stays visible: a hidden parent is enough to refuse the touch.
    parent->setVisible(false);
    tap(Vec2(160, 300));
    // Covers all four taps so far: outside, disabled, touch switched off and under a hidden
    // parent.
    EXPECT_TRUE(log.empty());
    parent->setVisible(true);
    tap(Vec2(160, 300));
    EXPECT_EQ(log, (std::vector<std::string> { "w.began", "w.ended", "w.click" }));
}

TEST_F(WidgetTest, BrightIsALookOnlyWhileEnabledGatesTouches)
{
    Widget* widget = addWidget(scene, "w");
    widget->setBright(false);
    EXPECT_EQ(widget->getBrightStyle(), Widget::BrightStyle::NONE);
    tap(Vec2(160, 300));
    EXPECT_EQ(log, (std::vector<std::string> { "w.began", "w.ended", "w.click" }));
}

TEST_F(WidgetTest, ASwallowingWidgetHidesTheTouchFromWhatIsBehindIt)
{
    // Both widgets lie at the same place; the one added later is in front and is asked first.
    addWidget(scene, "back");
    addWidget(scene, "front");
    tap(Vec2(160, 300));
    EXPECT_EQ(log, (std::vector<std::string> { "front.began", "front.ended", "front.click" }));
}

TEST_F(WidgetTest, ANonSwallowingWidgetLetsTheWidgetBehindHaveTheTouchToo)
{
    addWidget(scene, "back");
    addWidget(scene, "front", false);
    tap(Vec2(160, 300));
    // Both widgets begin the touch, front first. At the release the front one reports its end and
    // its click before the back one hears of the end.
    EXPECT_EQ(log,
        (std::vector<std::string> {
            "front.began", "back.began", "front.ended", "front.click", "back.ended", "back.click" }));
}

TEST_F(WidgetTest, AWidgetOfAPushedSceneGetsNothing)
{
    addWidget(scene, "w");
    director()->pushScene(Scene::create());
    // Runs a frame so that the scene change is in force before the tap; the same holds after the
    // pop.
    step();
    tap(Vec2(160, 300));
    director()->popScene();
    step();
    tap(Vec2(160, 300));
    EXPECT_EQ(log, (std::vector<std::string> { "w.began", "w.ended", "w.click" }));
}

TEST_F(WidgetTest, CleanupDropsTheListenerAndTouchCanBeSwitchedOnAgain)
{
    Widget* widget = addWidget(scene, "w");
    widget->retain();
    // Removal with cleanup drops the listener, so adding the widget back is not enough and touch
    // has to be enabled again.
    widget->removeFromParentAndCleanup(true);
    scene->addChild(widget);
    widget->release();
    tap(Vec2(160, 300));
    EXPECT_TRUE(log.empty());
    widget->setTouchEnabled(true);
    tap(Vec2(160, 300));
    EXPECT_EQ(log, (std::vector<std::string> { "w.began", "w.ended", "w.click" }));
}

TEST_F(WidgetTest, AWidgetScrolledOutOfAScrollViewCannotBePressed)
{
    // The view covers y 250 to 350 of the scene, while its content is 400 high.
    ui::ScrollView* view = ui::ScrollView::create(Size(320, 100));
    view->setPosition(0, 250);
    view->setContentSize(Size(320, 400));
    scene->addChild(view);
    // In the container at y 300 - 250 = 50: inside the view at offset 0.
    Widget* widget = addWidget(view, "w");
    widget->setPosition(160, 50);
    tap(Vec2(160, 300));
    EXPECT_EQ(log, (std::vector<std::string> { "w.began", "w.ended", "w.click" }));
    log.clear();
    // Moved up by 40 it spans y 315 to 365; the view ends at 350.
    view->setContentOffset(Vec2(0, 40));
    // y 360 is within the moved widget but above the view's end, so it is refused; y 330 is within
    // both.
    tap(Vec2(160, 360));
    EXPECT_TRUE(log.empty());
    tap(Vec2(160, 330));
    EXPECT_EQ(log, (std::vector<std::string> { "w.began", "w.ended", "w.click" }));
}

TEST_F(WidgetTest, AHandlerMayRemoveTheWidget)
{
    Widget* widget = addWidget(scene, "w");
    // Takes the place of the touch listener from addWidget, so these entries carry no "w." prefix;
    // the click listener stays as it was.
    widget->addTouchEventListener([this](Ref* sender, Widget::TouchEventType type) {
        log.push_back(name(type));
        if (type == Widget::TouchEventType::ENDED)
            static_cast<Node*>(sender)->removeFromParent();
    });
    tap(Vec2(160, 300));
    step();
    // The click still arrives after the handler has removed its sender, so the widget has to live
    // until the release is fully reported.
    EXPECT_EQ(log, (std::vector<std::string> { "began", "ended", "w.click" }));
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(WidgetTest, TheDumpShowsTheTouchState)
{
    Widget* widget = addWidget(scene, "w");
    widget->setBright(false);
    widget->setSwallowTouches(false);
    EXPECT_EQ(widget->dump(),
        "Widget pos=(160,300) size=100x50 anchor=(0.5,0.5) cascadeOpacity=true cascadeColor=true touch=true "
        "swallow=false bright=false\n");
}

} // namespace
