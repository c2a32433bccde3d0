/*
 * Exercises the debug flag, which Debug keeps in UserDefault, and the on-screen log window of
 * DebugView that depends on it. The flag gates the window: setWindow attaches it to a layer only
 * while the flag is on, and size, position and log calls take effect only once it is attached. The
 * fixture throws away the singletons around each test, so a test must turn the flag on itself
 * before it expects a window. Expected positions are plain arithmetic on layer and window sizes,
 * with the origin at the bottom left.
 */
#include "core/Debug.h"
#include "core/DebugView.h"

#include "device/JavaLayer.h"
#include "device/JavaNames.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/UserDefault.h"
#include "engine/View.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Size;
using engine::UserDefault;

// The state under test lives in process-wide singletons and in the stored defaults, so the same
// reset runs at both ends of a test. That way a test neither inherits a flag or an attached window
// nor leaves one behind.
class DebugTest : public testing::Test {
protected:
    void SetUp() override
    {
        // This has to come before the view is set up, because reset deletes the Director that the
        // view is handed to.
        reset();
        engine::View* view = engine::View::create("test");
        // The tests count on a visible area of 320 x 568, the size a window has until setWindow
        // gives it another one.
        view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::FixedHeight);
        engine::Director::getInstance()->setView(view);
        engine::Director::getInstance()->setContentScaleFactor(2);
    }
    void TearDown() override { reset(); }

    static void reset()
    {
        DebugView::delInstance();
        Debug::delInstance();
        // The stored flag outlives the Debug instance, so deleting the instance alone would let a
        // test that set the flag switch it on for the next one.
        UserDefault::getInstance()->deleteValueForKey(Debug::kDebugUserFlgKey);
        // Pending autoreleased nodes are let go while the Director still exists, hence the pool
        // comes before it.
        engine::AutoreleasePool::getInstance()->clear();
        engine::Director::delInstance();
        device::JavaLayer::getInstance()->restoreDesktopMethods();
    }

    // Reads the user defaults from the file again, as a restart would.
    static void restart()
    {
        // Both instances have to go: Debug holds its own copy of the flag, and a surviving
        // UserDefault would answer from memory without proving that anything was saved.
        Debug::delInstance();
        UserDefault::delInstance();
    }

    // The layer comes from create and belongs to the autorelease pool, so callers keep it in a
    // RefPtr for as long as they need it. The default size equals the visible area.
    static engine::Layer* layer(float width = 320, float height = 568)
    {
        engine::Layer* created = engine::Layer::create();
        created->setContentSize(Size(width, height));
        return created;
    }
};

TEST_F(DebugTest, TheFlagIsOffUntilTheServerSetsIt)
{
    EXPECT_FALSE(Debug::getInstance()->getDebugUserFlg());
}

TEST_F(DebugTest, TheFlagSurvivesARestart)
{
    Debug::getInstance()->setDebugUserFlg(true);
    EXPECT_TRUE(Debug::getInstance()->getDebugUserFlg());
    restart();
    // The stored value is read before Debug is created again, so a true here can only come from
    // the saved defaults.
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey(Debug::kDebugUserFlgKey));
    EXPECT_TRUE(Debug::getInstance()->getDebugUserFlg());

    // Switching off has to be saved as well, otherwise the old true would return after the
    // restart.
    Debug::getInstance()->setDebugUserFlg(false);
    restart();
    EXPECT_FALSE(Debug::getInstance()->getDebugUserFlg());
}

TEST_F(DebugTest, AnUnchangedFlagWritesNothing)
{
    Debug::getInstance()->setDebugUserFlg(false);
    // An absent key and a stored false both read as false, so hasKey is what shows that setting
    // the flag to its current value stored nothing.
    EXPECT_FALSE(UserDefault::getInstance()->hasKey(Debug::kDebugUserFlgKey));

    Debug::getInstance()->setDebugUserFlg(true);
    // Changed behind Debug's back: an answer with the kept flag must not
    // write it again.
    UserDefault::getInstance()->setBoolForKey(Debug::kDebugUserFlgKey, false);
    Debug::getInstance()->setDebugUserFlg(true);
    // The default of true tells the two cases apart: false comes back only if the value stored
    // behind Debug's back is still there. Debug itself goes on answering true from its own copy.
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey(Debug::kDebugUserFlgKey, true));
    EXPECT_TRUE(Debug::getInstance()->getDebugUserFlg());
}

TEST_F(DebugTest, TheFreeMemoryTextComesFromTheJavaSide)
{
    EXPECT_FALSE(Debug::getFreeMemory().empty());
    // With the Java method removed the call has nothing to ask, and the answer must be an empty
    // text and not a failure.
    device::JavaLayer::getInstance()->removeStaticMethod(device::java::kGetNativeAndDalvikFreeMemory);
    EXPECT_EQ(Debug::getFreeMemory(), "");
}

TEST_F(DebugTest, TheHooksDoNothing)
{
    double start = Debug::startTime();
    Debug::viewTime(start, "label");
    // The result is exactly 0 whatever the start time, so no real time is measured.
    EXPECT_EQ(Debug::viewTimeRet(start), 0);
    // A null target and an empty map must both be accepted.
    Debug::colorRideOn(nullptr, engine::Color3B::RED);
    Debug::mapView(VariantMap());
}

TEST_F(DebugTest, TheGetDebugFlagNativeAnswersFalse)
{
    Debug::registerNatives();
    auto answer = device::JavaLayer::getInstance()->callNative(device::java::kGetDebugFlag);
    // An empty answer would mean that no native was registered. The assertion ends the test there,
    // before the answer is dereferenced.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, device::JavaValue(false));
    // The registration sits in the shared JavaLayer, so the test takes it back for those that
    // follow.
    device::JavaLayer::getInstance()->unregisterNative(device::java::kGetDebugFlag);
}

TEST_F(DebugTest, TheWindowIsATranslucentBlackLayerTheSizeOfTheVisibleArea)
{
    // The window exists as soon as the instance does, but it belongs to no layer until setWindow
    // attaches it.
    engine::LayerColor* window = DebugView::getInstance()->getWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(window->getOpacity(), 150);
    EXPECT_EQ(window->getContentSize(), Size(320, 568));
    EXPECT_EQ(DebugView::getInstance()->getLayer(), nullptr);
}

TEST_F(DebugTest, WithTheFlagOffTheWindowStaysOff)
{
    engine::RefPtr<engine::Layer> screen = layer();
    DebugView* view = DebugView::getInstance();
    // With the flag off the whole call is ignored: no layer is remembered, no child is added and
    // the requested 250 x 200 is not applied.
    view->setWindow(screen.get(), Size(250, 200), DebugView::TopRight);
    EXPECT_EQ(view->getLayer(), nullptr);
    EXPECT_EQ(screen->getChildrenCount(), 0u);
    view->setWindowSize(100, 100);
    view->setWindowPotision(DebugView::BottomLeft);
    EXPECT_EQ(view->getWindow()->getContentSize(), Size(320, 568));
    EXPECT_EQ(view->getWindow()->getPosition(), engine::Vec2(0, 0));
}

TEST_F(DebugTest, TheWindowGoesToTheTopRightAboveEverything)
{
    Debug::getInstance()->setDebugUserFlg(true);
    engine::RefPtr<engine::Layer> screen = layer();
    // A sibling with a z-order of 10 gives the window something to sort above. Without it the
    // check for the last child would pass for any z-order.
    screen->addChild(engine::Node::create(), 10);
    DebugView* view = DebugView::getInstance();
    view->setWindow(screen.get(), Size(250, 200), DebugView::TopRight);
    engine::LayerColor* window = view->getWindow();
    EXPECT_EQ(view->getLayer(), screen.get());
    EXPECT_EQ(window->getParent(), screen.get());
    EXPECT_EQ(window->getLocalZOrder(), DebugView::kWindowLocalZOrder);
    EXPECT_EQ(screen->getChildren().back(), window);
    EXPECT_EQ(window->getContentSize(), Size(250, 200));
    // The position is the window's lower left corner: x = 320 - 250 = 70 and y = 568 - 200 = 368.
    EXPECT_EQ(window->getPosition(), engine::Vec2(70, 368));
}

TEST_F(DebugTest, TheOtherCornersAndAnUnknownPosition)
{
    Debug::getInstance()->setDebugUserFlg(true);
    // The layer differs from the 320 x 568 visible area on purpose, so positions computed from the
    // visible area would not match.
    engine::RefPtr<engine::Layer> screen = layer(400, 600);
    DebugView* view = DebugView::getInstance();
    struct Case {
        DebugView::Position position;
        engine::Vec2 expected;
    };
    // For a 100 x 200 window the right edge gives x = 400 - 100 = 300 and the top gives y = 600 -
    // 200 = 400. The value 9 names no corner and is expected at the bottom right.
    const Case cases[] {
        { DebugView::TopRight, { 300, 400 } },
        { DebugView::TopLeft, { 0, 400 } },
        { DebugView::BottomLeft, { 0, 0 } },
        { DebugView::BottomRight, { 300, 0 } },
        { static_cast<DebugView::Position>(9), { 300, 0 } },
    };
    view->setWindow(screen.get(), Size(100, 200), DebugView::TopRight);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        view->setWindowPotision(c.position);
        EXPECT_EQ(view->getWindow()->getPosition(), c.expected);
    }
}

TEST_F(DebugTest, SizeAndPositionChangeOnlyWhileAttached)
{
    Debug::getInstance()->setDebugUserFlg(true);
    DebugView* view = DebugView::getInstance();
    // The flag alone is not enough. Without a layer the new size is ignored and the window keeps
    // the visible area's size.
    view->setWindowSize(Size(10, 10));
    EXPECT_EQ(view->getWindow()->getContentSize(), Size(320, 568));
    {
        engine::RefPtr<engine::Layer> screen = layer();
        view->setWindow(screen.get(), Size(250, 200), DebugView::TopRight);
        view->setWindowSize(100, 50);
        EXPECT_EQ(view->getWindow()->getContentSize(), Size(100, 50));
        // The corner is worked out from the current size, so it is set again after the resize: x =
        // 320 - 100 = 220 and y = 568 - 50 = 518.
        view->setWindowPotision(DebugView::TopRight);
        EXPECT_EQ(view->getWindow()->getPosition(), engine::Vec2(220, 518));
        // This drops the pool's reference, leaving the RefPtr with the last one, so the layer is
        // really destroyed at the end of this block.
        engine::AutoreleasePool::getInstance()->clear();
    }
    // The layer has gone and took the window off with it.
    EXPECT_EQ(view->getLayer(), nullptr);
    // The window itself lives on with its last size, and with no layer left the new size is
    // ignored again.
    view->setWindowSize(30, 30);
    EXPECT_EQ(view->getWindow()->getContentSize(), Size(100, 50));
}

TEST_F(DebugTest, SetWindowMovesTheWindowToTheNewLayer)
{
    Debug::getInstance()->setDebugUserFlg(true);
    engine::RefPtr<engine::Layer> first = layer();
    engine::RefPtr<engine::Layer> second = layer(200, 300);
    DebugView* view = DebugView::getInstance();
    view->setWindow(first.get(), Size(250, 200), DebugView::TopRight);
    // A second call needs no detaching in between. The corner follows the new layer, y = 300 - 100
    // = 200, and the first layer must end up with no child.
    view->setWindow(second.get(), Size(100, 100), DebugView::TopLeft);
    EXPECT_EQ(first->getChildrenCount(), 0u);
    EXPECT_EQ(view->getLayer(), second.get());
    EXPECT_EQ(view->getWindow()->getPosition(), engine::Vec2(0, 200));
}

TEST_F(DebugTest, DelInstanceGivesAFreshWindow)
{
    engine::LayerColor* first = DebugView::getInstance()->getWindow();
    // The odd size marks the old window. Comparing pointers would prove little, since a new window
    // may be given the same address.
    first->setContentSize(Size(1, 1));
    DebugView::delInstance();
    EXPECT_EQ(DebugView::getInstance()->getWindow()->getContentSize(), Size(320, 568));
}

// --- Log lines ---

engine::Label* lineAt(std::size_t index)
{
    // Index 0 is the oldest line still shown. An index past the end throws from at() and fails the
    // test instead of reading beyond the vector.
    return DebugView::getInstance()->getLines().at(index);
}

TEST_F(DebugTest, WithTheFlagOffOrNoWindowALogLineIsDropped)
{
    DebugView* view = DebugView::getInstance();
    view->setLog("not attached");
    EXPECT_TRUE(view->getLines().empty());
    EXPECT_EQ(view->getWindow()->getChildrenCount(), 0u);

    Debug::getInstance()->setDebugUserFlg(true);
    view->setLog("still not attached");
    EXPECT_TRUE(view->getLines().empty());

    engine::RefPtr<engine::Layer> screen = layer();
    view->setWindow(screen.get(), Size(250, 200), DebugView::TopRight);
    // The window stays attached while the flag goes off, so setLog has to look at the flag on each
    // call and cannot rely on the layer alone.
    Debug::getInstance()->setDebugUserFlg(false);
    view->setLog("flag off");
    EXPECT_TRUE(view->getLines().empty());
    EXPECT_EQ(view->getWindow()->getChildrenCount(), 0u);
}

TEST_F(DebugTest, TheFirstLineSitsFivePointsBelowTheTop)
{
    Debug::getInstance()->setDebugUserFlg(true);
    engine::RefPtr<engine::Layer> screen = layer();
    DebugView* view = DebugView::getInstance();
    view->setWindow(screen.get(), Size(250, 200), DebugView::TopRight);
    view->setLog("damage 120");

    ASSERT_EQ(view->getLines().size(), 1u);
    engine::Label* line = lineAt(0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getParent(), view->getWindow());
    EXPECT_EQ(line->getString(), "damage 120");
    EXPECT_EQ(line->getTTFConfig().fontFilePath, "FOT-RodinPro-B.otf");
    EXPECT_EQ(line->getTTFConfig().fontSize, 7);
    EXPECT_EQ(line->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(line->getLineHeight(), line->getDefaultLineHeight() * 0.7f);
    EXPECT_EQ(line->getTextColor(), engine::Color4B(0, 255, 0, 255));
    float height = line->getContentSize().height;
    // A label without height would make the position check below meaningless, so the test stops
    // here in that case.
    ASSERT_GT(height, 0);
    EXPECT_FLOAT_EQ(line->getPositionX(), 5);
    // The anchor is the lower left corner, so y plus the height is the line's upper edge: 200 - 5
    // = 195.
    EXPECT_FLOAT_EQ(line->getPositionY() + height, 195);
}

TEST_F(DebugTest, LinesFollowEachOtherAndScrollUpWhenTheWindowIsFull)
{
    Debug::getInstance()->setDebugUserFlg(true);
    engine::RefPtr<engine::Layer> screen = layer();
    DebugView* view = DebugView::getInstance();
    // Low enough that a dozen lines overflow it, which makes the window both scroll and drop
    // lines.
    const float windowHeight = 40;
    view->setWindow(screen.get(), Size(250, windowHeight), DebugView::TopRight);

    // The window's placement, step by step, for lines of one height.
    view->setLog("line 0");
    // The height is taken from the real label, so the expectations do not depend on font metrics.
    // They do assume that the lines added later are equally high.
    const float h = lineAt(0)->getContentSize().height;
    std::vector<float> expected { windowHeight - h - 5 };
    bool scrolled = false;
    bool dropped = false;
    for (int i = 1; i < 12; ++i) {
        SCOPED_TRACE(i);
        view->setLog("line " + std::to_string(i));
        // With h = 10 the first three lines sit at 25, 15 and 5. For the fourth, below = 5 - 5 -
        // 10 = -10, so each line rises by 10 + 10 = 20 and the newest old line moves to 25. The
        // fourth then lands at 25 - 5 - 5 = 15. A value of exactly 0 does not scroll.
        float below = expected.back() - h / 2 - h;
        if (below < 0) {
            scrolled = true;
            for (float& y : expected)
                y += h - below;
        }
        float y = expected.back() - h / 2 - h / 2;
        // This is tested after the scroll, and at most one line goes for each line added. With h =
        // 10, an oldest line at 45 stays, because 45 - 5 = 40 is not above the window height,
        // while one at 65 is dropped.
        if (expected.front() - h / 2 > windowHeight) {
            dropped = true;
            expected.erase(expected.begin());
        }
        expected.push_back(y);

        const auto& lines = view->getLines();
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            EXPECT_FLOAT_EQ(lines[k]->getPositionY(), expected[k]) << k;
            EXPECT_EQ(lines[k]->getParent(), view->getWindow());
        }
        // A dropped line has to leave the window's children too, not just the list, or old labels
        // would pile up there.
        EXPECT_EQ(view->getWindow()->getChildrenCount(), lines.size());
        EXPECT_EQ(lineAt(lines.size() - 1)->getString(), "line " + std::to_string(i));
    }
    // Both flags make sure the loop really reached the two cases. With a much smaller font it
    // could pass without testing either.
    EXPECT_TRUE(scrolled);
    EXPECT_TRUE(dropped);
}

TEST_F(DebugTest, SetWindowStartsAnEmptyLog)
{
    Debug::getInstance()->setDebugUserFlg(true);
    engine::RefPtr<engine::Layer> screen = layer();
    DebugView* view = DebugView::getInstance();
    view->setWindow(screen.get(), Size(250, 200), DebugView::TopRight);
    view->setLog("a");
    view->setLog("b");
    // The layer is the same as before, so it is the call itself that empties the log, not a change
    // of layer.
    view->setWindow(screen.get(), Size(250, 100), DebugView::TopRight);
    EXPECT_TRUE(view->getLines().empty());
    EXPECT_EQ(view->getWindow()->getChildrenCount(), 0u);
    view->setLog("c");
    // The first line after the reset starts from the new window's top, 100 - 5 = 95, and not below
    // the removed lines.
    EXPECT_FLOAT_EQ(lineAt(0)->getPositionY() + lineAt(0)->getContentSize().height, 95);
}

} // namespace
