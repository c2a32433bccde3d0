/*
 * Checks a slider in both directions: a value set by code must move the thumb and crop the
 * progress bar, and a touch on the track must turn into a value. The fixture places one slider so
 * that its track starts at x 60 and is 200 long, which makes the expected numbers (x - 60) / 200
 * of the range. Its handler appends each reported value to a vector, and tests that count reports
 * clear that vector after setting the range.
 */
#include "UiTest.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouch.h"
#include "engine/Sprite.h"
#include "engine/ui/ControlSlider.h"

#include <cmath>

using namespace engine;
using engine::ui::Control;
using engine::ui::ControlSlider;

namespace {

class ControlSliderTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // At content scale 2: a 200 x 12 track, a 200 x 3 bar, a 20 x 20 thumb.
        image("Slider/Track.png", 400, 24);
        image("Slider/Bar.png", 400, 6);
        image("Slider/Thumb.png", 40, 40);
        image("Slider/ThumbOn.png", 40, 40);
        image("Dot.png", 2, 2);
        slider = ControlSlider::create("Slider/Track.png", "Slider/Bar.png", "Slider/Thumb.png");
        // A fatal failure in SetUp keeps the test body from running, so the tests use the slider
        // without a null check.
        ASSERT_NE(slider, nullptr);
        // Centred at (160, 300): the track spans x 60 to 260.
        slider->setPosition(160, 300);
        // The fixture itself is the target. It serves as the key by which
        // HandlersCanBeRemovedByOwner takes this handler out again.
        slider->addTargetWithActionForControlEvents(
            this,
            [this](
                Ref* sender, Control::EventType) { values.push_back(static_cast<ControlSlider*>(sender)->getValue()); },
            Control::EventType::VALUE_CHANGED);
        scene->addChild(slider);
    }

    ControlSlider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(ControlSliderTest, TheValueMapsToTheThumbAndTheProgressBar)
{
    EXPECT_EQ(slider->getContentSize(), Size(200, 12));
    EXPECT_EQ(slider->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    slider->setMinimumValue(0);
    slider->setMaximumValue(10);
    // Drops whatever was reported while the range was being set, so that just the next call is
    // counted.
    values.clear();
    slider->setValue(4);
    EXPECT_EQ(slider->getValue(), 4);
    EXPECT_EQ(values, (std::vector<float> { 4 }));
    // 4 of 10 on a 200 point track: 0.4 * 200 = 80.
    EXPECT_FLOAT_EQ(slider->getThumbSprite()->getPositionX(), 80);
    EXPECT_EQ(slider->getThumbSprite()->getPositionY(), 6);
    // The bar is cropped through its texture rectangle, not scaled. It is placed at x 0, so it
    // grows from the left end of the track.
    EXPECT_FLOAT_EQ(slider->getProgressSprite()->getTextureRect().size.width, 80);
    EXPECT_EQ(slider->getProgressSprite()->getPosition(), Vec2(0, 6));
    EXPECT_EQ(slider->getBackgroundSprite()->getPosition(), Vec2(100, 6));
    // Setting the same value reports again.
    slider->setValue(4);
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(ControlSliderTest, ValuesAreHeldWithinTheAllowedRange)
{
    slider->setMinimumValue(1);
    slider->setMaximumValue(100);
    // The allowed range follows the minimum and maximum without a call of its own.
    EXPECT_EQ(slider->getMinimumAllowedValue(), 1);
    EXPECT_EQ(slider->getMaximumAllowedValue(), 100);
    slider->setValue(500);
    EXPECT_EQ(slider->getValue(), 100);
    slider->setValue(-3);
    EXPECT_EQ(slider->getValue(), 1);
    // An allowed minimum below the minimum lets values under it through; the
    // thumb stays at the left end.
    slider->setMinimumAllowedValue(0);
    slider->setValue(0.5f);
    EXPECT_EQ(slider->getValue(), 0.5f);
    // By the formula, 0.5 in a range of 1 to 100 would give a position of about -1, so both thumb
    // and bar are held at 0.
    EXPECT_EQ(slider->getThumbSprite()->getPositionX(), 0);
    EXPECT_EQ(slider->getProgressSprite()->getTextureRect().size.width, 0);
}

TEST_F(ControlSliderTest, AMinimumAtTheMaximumPushesTheMaximum)
{
    slider->setMaximumValue(5);
    slider->setMinimumValue(5);
    // Equal limits would leave a span of zero and no way to turn a value into a position, so the
    // maximum moves to 5 + 1.
    EXPECT_EQ(slider->getMaximumValue(), 6);
    slider->setMaximumValue(2);
    // The same rule the other way round: a maximum of 2 is below the minimum of 5, which drops to
    // 2 - 1.
    EXPECT_EQ(slider->getMinimumValue(), 1);
}

TEST_F(ControlSliderTest, ATouchSetsTheValueAtTheFingerWithoutRounding)
{
    slider->setMinimumValue(0);
    slider->setMaximumValue(1);
    values.clear();
    // 40 % of the track.
    touchBegan(1, Vec2(140, 300));
    EXPECT_NEAR(slider->getValue(), 0.4f, 1e-5);
    EXPECT_TRUE(slider->isSelected());
    touchMoved(1, Vec2(210, 303));
    // (210 - 60) / 200 = 0.75. The finger's height plays no part in the value.
    EXPECT_NEAR(slider->getValue(), 0.75f, 1e-5);
    // Past the end: held at the maximum.
    touchMoved(1, Vec2(400, 300));
    EXPECT_EQ(slider->getValue(), 1);
    // The release sets the value once more, from where the finger is then: (70 - 60) / 200 = 0.05.
    touchEnded(1, Vec2(70, 300));
    EXPECT_NEAR(slider->getValue(), 0.05f, 1e-5);
    EXPECT_FALSE(slider->isSelected());
    // One report for the start, two for the moves and one for the end. Fatal on failure, because
    // the next line indexes the vector.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values[0], 0.4f, 1e-5);
}

TEST_F(ControlSliderTest, AVolumeHandlerTurnsAFractionIntoAWholeStep)
{
    // The options screen's rule: strictly between 0 and 1 becomes 1, then
    // the value is truncated.
    int volume = -1;
    slider->setMinimumValue(0);
    slider->setMaximumValue(10);
    // Registered without a target. The fixture's own handler stays in place beside this one.
    slider->addTargetWithActionForControlEvents(
        nullptr,
        [&volume](Ref* sender, Control::EventType) {
            float value = static_cast<ControlSlider*>(sender)->getValue();
            if (value > 0 && value < 1)
                value = 1;
            volume = static_cast<int>(value);
        },
        Control::EventType::VALUE_CHANGED);
    // 8 points into the track is 8 / 200 * 10 = 0.4, a fraction the handler lifts to 1.
    touchBegan(1, Vec2(68, 300));
    EXPECT_NEAR(slider->getValue(), 0.4f, 1e-4);
    EXPECT_EQ(volume, 1);
    // One whole step is 20 points, so this is 7.5, which the cast cuts to 7.
    touchMoved(1, Vec2(60 + 20 * 7.5f, 300));
    EXPECT_EQ(volume, 7);
    touchEnded(1, Vec2(60, 300));
    // Exactly 0 is not above 0, so it is not lifted and the volume can still be turned off.
    EXPECT_EQ(volume, 0);
}

TEST_F(ControlSliderTest, TouchesOffTheTrackOrOnADisabledOrHiddenSliderAreRefused)
{
    slider->setMaximumValue(10);
    values.clear();
    // 30 points above the slider's centre line, past both the track (6) and the thumb (10).
    tap(Vec2(160, 330));
    // Half a thumb beyond the ends still counts.
    tap(Vec2(265, 300));
    // One accepted tap reports twice, at its start and at its end. x 265 is 5 past the track,
    // within the thumb's half width of 10.
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(slider->getValue(), 10);
    values.clear();
    // 15 past the end and so beyond half a thumb.
    tap(Vec2(275, 300));
    slider->setEnabled(false);
    tap(Vec2(160, 300));
    // Enabled again before it is hidden, so the last tap is refused for being hidden and for no
    // other reason.
    slider->setEnabled(true);
    slider->setVisible(false);
    tap(Vec2(160, 300));
    EXPECT_TRUE(values.empty());
}

TEST_F(ControlSliderTest, TheSliderSwallowsItsTouches)
{
    int behind = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // Takes a touch wherever it lands, so the count rises for each one the slider lets through.
    listener->onTouchBegan = [&behind](Touch*, Event*) {
        ++behind;
        return true;
    };
    Node* back = Node::create();
    // Order -1 puts the node behind the slider, which therefore gets the touch first.
    scene->addChild(back, -1);
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, back);
    tap(Vec2(160, 300));
    EXPECT_EQ(behind, 0);
    // A tap off the slider proves that the listener works and that the zero above was due to
    // swallowing.
    tap(Vec2(160, 400));
    EXPECT_EQ(behind, 1);
}

TEST_F(ControlSliderTest, TheThumbCanBeSwappedAndTheSelectedThumbShowsWhileDragging)
{
    slider->setMaximumValue(10);
    slider->setValue(5);
    Sprite* old = slider->getThumbSprite();
    Sprite* dot = Sprite::create("Dot.png");
    slider->setThumbSprite(dot);
    EXPECT_EQ(slider->getThumbSprite(), dot);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(dot->getParent(), slider);
    // The new thumb goes straight to the place of the current value: 5 of 10 on 200 points.
    EXPECT_FLOAT_EQ(dot->getPositionX(), 100);
    Sprite* on = Sprite::create("Slider/ThumbOn.png");
    slider->setSelectedThumbSprite(on);
    // Adding the selected thumb must not show it. The two thumbs trade visibility when a touch
    // starts and again when it ends.
    EXPECT_FALSE(on->isVisible());
    touchBegan(1, Vec2(160, 300));
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(dot->isVisible());
    touchEnded(1, Vec2(160, 300));
    EXPECT_FALSE(on->isVisible());
    EXPECT_TRUE(dot->isVisible());
}

TEST_F(ControlSliderTest, OpacityAndTintReachTheParts)
{
    slider->setOpacity(128);
    EXPECT_EQ(slider->getThumbSprite()->getDisplayedOpacity(), 128);
    EXPECT_EQ(slider->getBackgroundSprite()->getDisplayedOpacity(), 128);
    slider->setOpacity(255);
    slider->getThumbSprite()->setColor(Color3B::GRAY);
    // The slider has no tint of its own yet, so the thumb's grey shows unmixed.
    EXPECT_EQ(slider->getThumbSprite()->getDisplayedColor(), Color3B::GRAY);
    slider->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(slider->getBackgroundSprite()->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST_F(ControlSliderTest, HandlersCanBeRemovedByOwner)
{
    // Needs the same target that SetUp registered with.
    slider->removeTargetWithActionForControlEvents(this, Control::EventType::VALUE_CHANGED);
    values.clear();
    slider->setValue(0.5f);
    EXPECT_TRUE(values.empty());
}

TEST_F(ControlSliderTest, MissingPicturesGiveNoSlider)
{
    // The track and thumb exist here, so one missing picture is enough to get null instead of a
    // slider that lacks a part.
    EXPECT_EQ(ControlSlider::create("Slider/Track.png", "Nowhere.png", "Slider/Thumb.png"), nullptr);
}

} // namespace
