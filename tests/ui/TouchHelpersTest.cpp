/*
 * Drives simulated touches through the touch check node, the touch sprite and the touch widget,
 * and compares what they report. Callbacks and played sounds are written as strings into one
 * shared log, so a single comparison checks which of them came, how often and in which order. The
 * first fixture redirects the sounds and runs a scene; the second builds on it and adds a button
 * for the widget tests. A touch is a began, then optional moves, then an ended or cancelled call
 * with the same finger id.
 */
#include "UiTest.h"

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "ui/TouchCheckNode.h"
#include "ui/TouchSprite.h"
#include "ui/TouchWidget.h"

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class TouchHelpersTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Sounds go into the same log as the callbacks, marked with "se", which makes their order
        // relative to each other testable.
        TouchSePlayer::setOnPlaySe([this](const std::string& path) { log.push_back("se " + path); });
        scene = runScene();
    }
    void TearDown() override
    {
        // The function set in SetUp holds this fixture's pointer, so it is removed before the
        // fixture goes away.
        TouchSePlayer::setOnPlaySe(nullptr);
        UiTest::TearDown();
    }

    engine::Scene* scene { nullptr };
    Log log;
};

TEST_F(TouchHelpersTest, TheCheckNodeClaimsTouchesOnItAndSwallowsThemOnlyWhenAsked)
{
    TouchCheckNode* check = TouchCheckNode::create(scene);
    check->setContentSize({ 100, 100 });
    scene->addChild(check, 10);
    engine::Node* below = engine::Node::create();
    below->setContentSize({ 320, 568 });
    scene->addChild(below);
    // Silent, so that the log holds nothing but the taps that reach the lower node.
    TouchNode::addTouchNode(below, [this](engine::Ref*) { log.push_back("below"); }, nullptr, nullptr, nullptr,
        nullptr, nullptr, TouchSe::None);

    touchBegan(1, { 50, 50 });
    EXPECT_TRUE(check->isInside());
    // The inside state follows the finger while it moves: 150 lies beyond the node's width of 100.
    // The lower node still gets its tap, as the check node only watches.
    touchMoved(1, { 150, 50 });
    EXPECT_FALSE(check->isInside());
    touchEnded(1, { 50, 50 });
    EXPECT_EQ(log, Log({ "below" }));

    check->setSwallowTouch(true);
    touchBegan(1, { 50, 50 });
    touchEnded(1, { 50, 50 });
    // The first touch is now swallowed and adds nothing. The second starts outside the check node,
    // passes it and gives the second "below".
    touchBegan(2, { 150, 150 });
    EXPECT_FALSE(check->isInside());
    touchEnded(2, { 150, 150 });
    EXPECT_EQ(log, Log({ "below", "below" }));
}

TEST_F(TouchHelpersTest, ATouchSpriteIsAButtonWithTheSelectSoundAndFollowsItsRectangle)
{
    TouchSprite* sprite = TouchSprite::create([this](engine::Ref*) { log.push_back("tap"); }, nullptr, nullptr,
        nullptr, nullptr, nullptr);
    ASSERT_NE(sprite, nullptr);
    // The sprite has no picture, so this rectangle gives it its size. The touch node has to
    // follow: same size, centred at (20, 10), or the touch area would not match what is shown.
    sprite->setTextureRect({ 0, 0, 40, 20 });
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    EXPECT_EQ(sprite->getTouchNode()->getContentSize(), engine::Size(40, 20));
    EXPECT_EQ(sprite->getTouchNode()->getPosition(), engine::Vec2(20, 10));
    sprite->setValue(engine::Value(7));
    EXPECT_EQ(sprite->getValue().asInt(), 7);

    // Centred on (100, 100), the sprite covers 80 to 120 by 90 to 110, so this point is inside,
    // though off centre.
    touchBegan(1, { 115, 105 });
    touchEnded(1, { 115, 105 });
    EXPECT_EQ(log, Log({ "se Se/General/ButtonSelect.ogg", "tap" }));

    // A missing picture or a null texture gives no sprite at all, so callers have to check the
    // result.
    EXPECT_EQ(TouchSprite::create("Missing/None.png", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(TouchSprite::createWithTexture(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(TouchHelpersTest, ARenderedTouchSpriteHasTheNodesScaledSize)
{
    engine::Node* node = engine::Node::create();
    node->setContentSize({ 30, 10 });
    // The scale counts towards the result: 30 x 10 becomes 60 x 20. The node is moved to (30, 10),
    // the middle of that area, to be rendered whole.
    node->setScale(2);
    TouchSprite* sprite = TouchSprite::makeRenderTouchSprite(node, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(60, 20));
    EXPECT_EQ(node->getPosition(), engine::Vec2(30, 10));
    // A new node has size zero, which leaves nothing to render.
    engine::Node* empty = engine::Node::create();
    EXPECT_EQ(TouchSprite::makeRenderTouchSprite(empty, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
}

class TouchWidgetTest : public TouchHelpersTest {
protected:
    void SetUp() override
    {
        TouchHelpersTest::SetUp();
        button = engine::ui::Button::create();
        // Without this the button takes its size from its picture, and it has none, so the size
        // set next would not hold.
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize({ 100, 100 });
        button->setAnchorPoint({ 0, 0 });
        button->setTouchEnabled(true);
        scene->addChild(button);
    }
    TouchWidget* add(TouchSe se = TouchSe::Return)
    {
        return TouchWidget::addTouchWidget(
            button, [this](engine::ui::Widget*) { log.push_back("touch"); },
            [this](engine::ui::Widget*) { log.push_back("move"); },
            [this](engine::ui::Widget*) { log.push_back("cancel"); }, se);
    }

    engine::ui::Button* button { nullptr };
};

TEST_F(TouchWidgetTest, AReleaseWithoutMovingSoundsAndCallsBack)
{
    // Adding a second touch widget replaces the first, so that one release does not call back
    // twice. The sound heard below is the second one's.
    TouchWidget* first = add(TouchSe::No);
    TouchWidget* widget = add();
    EXPECT_EQ(TouchWidget::getChildTouchWidget(button), widget);
    EXPECT_NE(first, widget);
    int named = 0;
    for (engine::Node* child : button->getChildren())
        named += child->getName() == TouchWidget::kName;
    EXPECT_EQ(named, 1);

    touchBegan(1, { 50, 50 });
    // A shift of 5 by 5 is about 7 points, within the tolerance of ten, so it is neither reported
    // as a move nor spoils the tap.
    touchMoved(1, { 55, 55 });
    touchEnded(1, { 55, 55 });
    EXPECT_EQ(log, Log({ "se Se/General/ButtonReturn.ogg", "touch" }));
}

TEST_F(TouchWidgetTest, ATouchThatMovedMoreThanTenPointsOnlyReportsMoves)
{
    add();
    touchBegan(1, { 50, 50 });
    // 8 points from the start is still no move; 12 and 14 are, which gives the two entries. The
    // release then brings neither sound nor touch callback.
    touchMoved(1, { 58, 50 });
    touchMoved(1, { 62, 50 });
    touchMoved(1, { 64, 50 });
    touchEnded(1, { 64, 50 });
    EXPECT_EQ(log, Log({ "move", "move" }));

    log.clear();
    touchBegan(1, { 50, 50 });
    touchCancelled(1, { 50, 50 });
    EXPECT_EQ(log, Log({ "cancel" }));
}

} // namespace
