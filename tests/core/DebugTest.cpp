#include "core/Debug.h"
#include "core/DebugView.h"

#include "device/JavaLayer.h"
#include "device/JavaNames.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/UserDefault.h"
#include "engine/View.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Size;
using engine::UserDefault;

class DebugTest : public testing::Test {
protected:
    void SetUp() override
    {
        reset();
        engine::View* view = engine::View::create("test");
        view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::FixedHeight);
        engine::Director::getInstance()->setView(view);
    }
    void TearDown() override { reset(); }

    static void reset()
    {
        DebugView::delInstance();
        Debug::delInstance();
        UserDefault::getInstance()->deleteValueForKey(Debug::kDebugUserFlgKey);
        engine::AutoreleasePool::getInstance()->clear();
        engine::Director::delInstance();
        device::JavaLayer::getInstance()->restoreDesktopMethods();
    }

    // Reads the user defaults from the file again, as a restart would.
    static void restart()
    {
        Debug::delInstance();
        UserDefault::delInstance();
    }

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
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey(Debug::kDebugUserFlgKey));
    EXPECT_TRUE(Debug::getInstance()->getDebugUserFlg());

    Debug::getInstance()->setDebugUserFlg(false);
    restart();
    EXPECT_FALSE(Debug::getInstance()->getDebugUserFlg());
}

TEST_F(DebugTest, AnUnchangedFlagWritesNothing)
{
    Debug::getInstance()->setDebugUserFlg(false);
    EXPECT_FALSE(UserDefault::getInstance()->hasKey(Debug::kDebugUserFlgKey));

    Debug::getInstance()->setDebugUserFlg(true);
    // Changed behind Debug's back: an answer with the kept flag must not
    // write it again.
    UserDefault::getInstance()->setBoolForKey(Debug::kDebugUserFlgKey, false);
    Debug::getInstance()->setDebugUserFlg(true);
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey(Debug::kDebugUserFlgKey, true));
    EXPECT_TRUE(Debug::getInstance()->getDebugUserFlg());
}

TEST_F(DebugTest, TheFreeMemoryTextComesFromTheJavaSide)
{
    EXPECT_FALSE(Debug::getFreeMemory().empty());
    device::JavaLayer::getInstance()->removeStaticMethod(device::java::kGetNativeAndDalvikFreeMemory);
    EXPECT_EQ(Debug::getFreeMemory(), "");
}

TEST_F(DebugTest, TheHooksDoNothing)
{
    double start = Debug::startTime();
    Debug::viewTime(start, "label");
    EXPECT_EQ(Debug::viewTimeRet(start), 0);
    Debug::colorRideOn(nullptr, engine::Color3B::RED);
    Debug::mapView(VariantMap());
}

TEST_F(DebugTest, TheGetDebugFlagNativeAnswersFalse)
{
    Debug::registerNatives();
    auto answer = device::JavaLayer::getInstance()->callNative(device::java::kGetDebugFlag);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, device::JavaValue(false));
    device::JavaLayer::getInstance()->unregisterNative(device::java::kGetDebugFlag);
}

TEST_F(DebugTest, TheWindowIsATranslucentBlackLayerTheSizeOfTheVisibleArea)
{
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
    screen->addChild(engine::Node::create(), 10);
    DebugView* view = DebugView::getInstance();
    view->setWindow(screen.get(), Size(250, 200), DebugView::TopRight);
    engine::LayerColor* window = view->getWindow();
    EXPECT_EQ(view->getLayer(), screen.get());
    EXPECT_EQ(window->getParent(), screen.get());
    EXPECT_EQ(window->getLocalZOrder(), DebugView::kWindowLocalZOrder);
    EXPECT_EQ(screen->getChildren().back(), window);
    EXPECT_EQ(window->getContentSize(), Size(250, 200));
    EXPECT_EQ(window->getPosition(), engine::Vec2(70, 368));
}

TEST_F(DebugTest, TheOtherCornersAndAnUnknownPosition)
{
    Debug::getInstance()->setDebugUserFlg(true);
    engine::RefPtr<engine::Layer> screen = layer(400, 600);
    DebugView* view = DebugView::getInstance();
    struct Case {
        DebugView::Position position;
        engine::Vec2 expected;
    };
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
    view->setWindowSize(Size(10, 10));
    EXPECT_EQ(view->getWindow()->getContentSize(), Size(320, 568));
    {
        engine::RefPtr<engine::Layer> screen = layer();
        view->setWindow(screen.get(), Size(250, 200), DebugView::TopRight);
        view->setWindowSize(100, 50);
        EXPECT_EQ(view->getWindow()->getContentSize(), Size(100, 50));
        view->setWindowPotision(DebugView::TopRight);
        EXPECT_EQ(view->getWindow()->getPosition(), engine::Vec2(220, 518));
        engine::AutoreleasePool::getInstance()->clear();
    }
    // The layer has gone and took the window off with it.
    EXPECT_EQ(view->getLayer(), nullptr);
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
    view->setWindow(second.get(), Size(100, 100), DebugView::TopLeft);
    EXPECT_EQ(first->getChildrenCount(), 0u);
    EXPECT_EQ(view->getLayer(), second.get());
    EXPECT_EQ(view->getWindow()->getPosition(), engine::Vec2(0, 200));
}

TEST_F(DebugTest, DelInstanceGivesAFreshWindow)
{
    engine::LayerColor* first = DebugView::getInstance()->getWindow();
    first->setContentSize(Size(1, 1));
    DebugView::delInstance();
    EXPECT_EQ(DebugView::getInstance()->getWindow()->getContentSize(), Size(320, 568));
}

} // namespace
