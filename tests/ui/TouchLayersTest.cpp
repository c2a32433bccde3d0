/*
 * Checks how layers and menus share touches: which of them gets a touch, which keeps it from those
 * below, and what state it leaves behind. A screen-wide button that swallows nothing serves as a
 * detector, for its entry in the log shows that a touch got through. The modal layer and the menus
 * are tested against that button. The tap layer is driven through a small subclass that connects
 * the touch handlers to its flag functions, with a clock moved by hand for the timed flags.
 */
#include "UiTest.h"

#include "core/DeviceClock.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "ui/MenuCustom.h"
#include "ui/ModalLayer.h"
#include "ui/TapLayerColor.h"
#include "ui/TouchNode.h"

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class TouchLayersTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        scene = runScene();
    }
    // A full-screen button below everything else.
    void addScreenButton()
    {
        engine::Node* screen = engine::Node::create();
        screen->setContentSize({ 320, 568 });
        screen->setAnchorPoint({ 0.5f, 0.5f });
        screen->setPosition(160, 284);
        scene->addChild(screen);
        // The button makes no sound and does not swallow, so it records a touch without changing
        // who else receives it.
        TouchNode::addTouchNode(screen, [this](engine::Ref*) { log.push_back("screen"); }, nullptr, nullptr, nullptr,
            nullptr, nullptr, TouchSe::None);
    }
    static void tap(const engine::Vec2& at)
    {
        touchBegan(1, at);
        touchEnded(1, at);
    }

    engine::Scene* scene { nullptr };
    Log log;
};

TEST_F(TouchLayersTest, AnEnabledModalLayerBlocksWhatLiesBelowUntilHiddenOrDisabled)
{
    addScreenButton();
    ModalLayer* modal = ModalLayer::create(scene);
    scene->addChild(modal, 10);
    EXPECT_EQ(modal->getContentSize(), engine::Size(320, 568));
    // A new modal layer starts disabled, so merely adding it on top blocks nothing.
    EXPECT_FALSE(modal->isEnable());
    tap({ 100, 100 });
    EXPECT_EQ(log, Log({ "screen" }));

    modal->setEnable(true, true);
    // Enabling twice must count as once, so that a single disabling is enough to undo it; the
    // second disabling further down is equally without effect.
    modal->setEnable(true, true);
    EXPECT_TRUE(modal->isVisible());
    tap({ 100, 100 });
    // The count is still that of the tap before, so this tap was stopped.
    EXPECT_EQ(log.size(), 1u);

    // Hidden while enabled: it answers no touch, so the screen gets it.
    modal->setVisible(false);
    tap({ 100, 100 });
    EXPECT_EQ(log.size(), 2u);

    modal->setVisible(true);
    // With the second argument true, disabling also hides the layer, just as enabling showed it.
    // The listener is gone too, not merely ignoring touches.
    modal->setEnable(false, true);
    modal->setEnable(false, true);
    EXPECT_FALSE(modal->isVisible());
    EXPECT_FALSE(modal->hasTouchListener());
    tap({ 100, 100 });
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TouchLayersTest, AModalLayerOfASmallerSizeBlocksOnlyItsArea)
{
    addScreenButton();
    ModalLayer* modal = ModalLayer::create(scene, { 100, 100 });
    scene->addChild(modal, 10);
    modal->setEnable(true, true);
    // (90, 90) lies within the 100 x 100 area and is blocked; (150, 150) lies outside and gives
    // the single entry.
    tap({ 90, 90 });
    tap({ 150, 150 });
    EXPECT_EQ(log, Log({ "screen" }));
}

// Calls the tap and flick functions from the touch handlers in the way a real layer would, so that
// the tests can read the flags after simulated touches.
class ProbeTapLayer final : public TapLayerColor {
public:
    static ProbeTapLayer* create(Log* log)
    {
        auto* layer = new ProbeTapLayer();
        layer->m_log = log;
        return engine::autoreleaseIfInitialised(layer, layer->initWithColor({ 0, 0, 0, 255 }, 200, 100));
    }
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override
    {
        // The base decides whether the touch is on the layer. Returning false before any flag is
        // set leaves the state alone, and the layer gets no later events of that touch.
        if (!TapLayerColor::onTouchBegan(touch, event))
            return false;
        // The start has to be stored at the press, as the flick flags come from its difference to
        // the end point.
        setFlickStartPoint(touch->getLocation());
        setShortTapFlg();
        return true;
    }
    void onTouchMoved(engine::Touch* touch, engine::Event*) override
    {
        // The end point is set first, because the flags are worked out from it.
        setFlickEndPoint(touch->getLocation());
        setFlickFlg();
    }
    void onTouchEnded(engine::Touch*, engine::Event*) override { setReleaseTapFlg(); }
    void onTouchCanceled(engine::Touch*, engine::Event*) override
    {
        m_log->push_back("canceled");
        // A cancelled touch is neither a tap nor a flick, so both states go back to none.
        initTapFlg();
        initFlickFlg();
    }

private:
    Log* m_log { nullptr };
};

TEST_F(TouchLayersTest, TheTapFlagFollowsPressAndReleaseByTheProcessorClock)
{
    ManualDeviceClock clock;
    // Declared after the clock and therefore destroyed before it, so the clock outlives its use as
    // the device clock.
    ScopedDeviceClock scoped(clock);
    ProbeTapLayer* layer = ProbeTapLayer::create(&log);
    engine::Node* parent = engine::Node::create();
    parent->setPosition(50, 300);
    parent->addChild(layer);
    scene->addChild(parent);

    // Ten points left of the layer, whose edge is at 50 because of its parent's position. The
    // touch is not claimed, so the tap flag stays at none.
    touchBegan(1, { 40, 350 });
    EXPECT_EQ(layer->getTapFlg(), TapLayerColor::kTapNone);
    touchEnded(1, { 40, 350 });

    // Inside the layer as it shows: 50..250 by 300..400.
    touchBegan(1, { 240, 390 });
    EXPECT_EQ(layer->getTapFlg(), TapLayerColor::kTapPressed);
    // 190000 ticks are still an ordinary press; the next 10000 make 200000, which counts as long.
    // The flag changes only when updateTapFlg is called, not by time passing alone.
    clock.advanceProcessorTicks(190000);
    layer->updateTapFlg();
    EXPECT_EQ(layer->getTapFlg(), TapLayerColor::kTapPressed);
    clock.advanceProcessorTicks(10000);
    layer->updateTapFlg();
    EXPECT_EQ(layer->getTapFlg(), TapLayerColor::kTapLong);

    touchEnded(1, { 240, 390 });
    EXPECT_EQ(layer->getTapFlg(), TapLayerColor::kTapReleased);
    clock.advanceProcessorTicks(100000);
    layer->updateTapFlg();
    EXPECT_EQ(layer->getTapFlg(), TapLayerColor::kTapReleasedFresh);

    // The release is set directly here, without a touch. An update 100000 ticks after a release
    // gave the fresh state; this one, after 150000 more, gives the stale one.
    layer->setReleaseTapFlg();
    clock.advanceProcessorTicks(150000);
    layer->updateTapFlg();
    EXPECT_EQ(layer->getTapFlg(), TapLayerColor::kTapReleasedStale);

    // After the reset an update must not bring back a state from the earlier press or release
    // times.
    layer->initTapFlg();
    layer->updateTapFlg();
    EXPECT_EQ(layer->getTapFlg(), TapLayerColor::kTapNone);
}

TEST_F(TouchLayersTest, FlickBitsFromTheStartEndDifference)
{
    // The flags combine a horizontal and a vertical bit: 8 for right and 4 for down, so (25, -25)
    // gives both. A move counts from 20 points on an axis; 19 gives nothing.
    struct Case {
        engine::Vec2 move;
        int flags;
    };
    ProbeTapLayer* layer = ProbeTapLayer::create(&log);
    scene->addChild(layer);
    const engine::Vec2 start { 100, 50 };
    // The same layer is used throughout, so the 0 after a diagonal flick also shows that bits from
    // an earlier touch do not linger.
    for (Case c : { Case { { -25, 25 }, 2 | 1 }, Case { { 25, -25 }, 8 | 4 }, Case { { 19, 19 }, 0 },
             Case { { 0, -20 }, 4 }, Case { { 20, 0 }, 8 } }) {
        touchBegan(1, start);
        touchMoved(1, start + c.move);
        EXPECT_EQ(layer->getFlickFlg(), c.flags) << c.move.x << "," << c.move.y;
        touchEnded(1, start + c.move);
    }
    // The difference is start minus end, so the last move of 20 to the right reads as -20.
    EXPECT_EQ(layer->getStartEndDiff(), engine::Vec2(-20, 0));
    layer->setTouchTag(3);
    layer->initTouchTag();
    EXPECT_EQ(layer->getTouchTag(), 0);
}

TEST_F(TouchLayersTest, ACancelledTouchReachesOnTouchCanceledAndTheLayerStopsListeningOffStage)
{
    ProbeTapLayer* layer = ProbeTapLayer::create(&log);
    scene->addChild(layer);
    touchBegan(1, { 10, 10 });
    touchCancelled(1, { 10, 10 });
    EXPECT_EQ(log, Log({ "canceled" }));
    EXPECT_EQ(layer->getTapFlg(), TapLayerColor::kTapNone);

    // The scene's reference goes when the layer is removed. This one keeps the layer alive until
    // it is added again.
    engine::RefPtr<ProbeTapLayer> kept(layer);
    layer->removeFromParentAndCleanup(false);
    // Back on the scene the layer has to listen again without further set-up, as the press below
    // shows.
    scene->addChild(layer);
    touchBegan(1, { 10, 10 });
    EXPECT_EQ(layer->getTapFlg(), TapLayerColor::kTapPressed);
    touchEnded(1, { 10, 10 });
}

TEST_F(TouchLayersTest, AMenuItemUnderAFingerThatTurnedIntoAScrollIsNotActivated)
{
    engine::MenuItem* item = engine::MenuItem::create([this](engine::Ref*) { log.push_back("item"); });
    item->setContentSize({ 100, 40 });
    MenuCustom* menu = MenuCustom::createWithArray({ item }, false);
    scene->addChild(menu);
    addScreenButton();
    // The menu is added first, so the later screen button is asked before it.
    // Neither swallows, so both see the touch.
    tap({ 160, 284 });
    EXPECT_EQ(log, Log({ "screen", "item" }));

    log.clear();
    touchBegan(1, { 160, 284 });
    EXPECT_TRUE(item->isSelected());
    // Called between press and release, as a scroll would do. The release then clears the item's
    // selection but does not activate it, while the screen button is unaffected.
    menu->setMenuInMoving();
    touchEnded(1, { 160, 284 });
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(log, Log({ "screen" }));

    // The flag lasts one touch.
    log.clear();
    tap({ 160, 284 });
    EXPECT_EQ(log, Log({ "screen", "item" }));
}

TEST_F(TouchLayersTest, ASwallowingMenuKeepsItsTouchesFromWhatLiesBehind)
{
    // Here the screen button is added first, so the menu is asked before it and can keep the
    // touch.
    addScreenButton();
    engine::MenuItem* item = engine::MenuItem::create([this](engine::Ref*) { log.push_back("item"); });
    item->setContentSize({ 100, 40 });
    scene->addChild(MenuCustom::createWithArray({ item }, true));
    tap({ 160, 284 });
    // This tap misses the item, so the menu does not claim it and the screen button gets it:
    // swallowing covers the menu's items, not the whole screen.
    tap({ 20, 20 });
    EXPECT_EQ(log, Log({ "item", "screen" }));
}

} // namespace
