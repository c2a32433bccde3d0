// The slider with step buttons: steps clamped to the range, the hold that
// repeats and grows its step, drags below the minimum, and the greyed look
// that keeps it from reacting.

#include "ui/KitTest.h"

#include "ui/ControlSliderLib.h"

#include "engine/Sprite.h"
#include "engine/ui/ControlSlider.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using engine::Vec2;

// The fixture is the slider's listener itself, so reported changes land in a member the tests can
// read in order.
class ControlSliderLibTest : public kittest::KitTest, public ControlSliderListener {
protected:
    // The listener is set after creation, so nothing the slider does while being built is
    // recorded. The slider comes back greyed, and tests that need it to react lift that first.
    ControlSliderLib* make(float minimum, float maximum, float value, float step)
    {
        ControlSliderLib* slider = ControlSliderLib::createControlSlider(104, minimum, maximum, value, step, true);
        slider->setPosition(160, 284);
        slider->setListener(this);
        scene->addChild(slider);
        step_();
        return slider;
    }
    // Gives the frame stepping a second name, because the parameter called step hides the
    // inherited function inside make.
    static void step_(int frames = 1) { step(frames); }
    void onChangeSliderValue(ControlSliderLib*, float value, std::int8_t source) override
    {
        changes.emplace_back(value, source);
    }

    std::vector<std::pair<float, std::int8_t>> changes;
};

TEST_F(ControlSliderLibTest, ButtonStepsStopAtTheRangeAndNameTheirSource)
{
    ControlSliderLib* slider = make(1, 100, 99, 5);
    slider->rescissionGrayProc();
    tap(centreOf(slider->getPlusButton()));
    ASSERT_EQ(changes.size(), 1u);
    // 99 + 5 would be 104, so the step is cut to the maximum and still reported once.
    EXPECT_FLOAT_EQ(changes[0].first, 100);
    EXPECT_EQ(changes[0].second, ControlSliderLib::Plus);
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/ButtonSelect.ogg" }));

    // This change is reported too, as entry 1. The minus tap then gives entry 2, where 3 - 5 = -2
    // is raised to the minimum of 1, and the next setBarValue gives entry 3.
    slider->setBarValue(3);
    tap(centreOf(slider->getMinusButton()));
    slider->setBarValue(50);
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_FLOAT_EQ(changes[2].first, 1);
    EXPECT_EQ(changes[2].second, ControlSliderLib::Minus);
    // After a button's change the next one is a drag again.
    EXPECT_EQ(changes[3].second, ControlSliderLib::Drag);
    EXPECT_FLOAT_EQ(slider->getBarValue(), 50);
}

TEST_F(ControlSliderLibTest, HoldingRepeatsAndTheStepGrowsTenfoldEveryThreeSeconds)
{
    // The range is far wider than the hold can cover, so no step is cut short and the differences
    // show the true step sizes.
    ControlSliderLib* slider = make(0, 1000000, 0, 1);
    slider->rescissionGrayProc();
    const Vec2 plus = centreOf(slider->getPlusButton());
    touchBegan(1, plus);
    step_(31); // the long press
    ASSERT_EQ(slider->getHeldButton(), ControlSliderLib::HeldPlus);
    // The long press by itself changes nothing; the first change comes with the first repeat.
    EXPECT_TRUE(changes.empty());
    step_(60 * 7);
    std::vector<float> steps;
    float last = 0;
    for (const auto& [value, source] : changes) {
        EXPECT_EQ(source, ControlSliderLib::Plus);
        // The listener gets values, not steps, so a step is recovered as the difference from the
        // value before. These are small whole numbers, which a float holds exactly, so the loops
        // below can compare with ==.
        steps.push_back(value - last);
        last = value;
    }
    // Repeats 0.3 s apart (a frame later when the frame times add up just
    // short of it), ten a second at most.
    ASSERT_GE(steps.size(), 20u);
    // Seven seconds at 0.3 s a repeat give about 23, so 24 is the upper bound.
    EXPECT_LE(steps.size(), 24u);
    std::size_t ones = 0;
    std::size_t tens = 0;
    // Counts the leading run of ones and then the run of tens after it. Three seconds of repeats
    // at 0.3 s make about ten of each.
    while (ones < steps.size() && steps[ones] == 1)
        ++ones;
    while (ones + tens < steps.size() && steps[ones + tens] == 10)
        ++tens;
    EXPECT_GE(ones, 9u);
    EXPECT_LE(ones, 10u);
    EXPECT_GE(tens, 10u);
    EXPECT_LE(tens, 11u);
    for (std::size_t i = ones + tens; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], 100);
    // Without this the loop above could pass with nothing left to check; at least one step must
    // have reached 100.
    EXPECT_GT(steps.size(), ones + tens);

    touchEnded(1, plus);
    step_();
    EXPECT_EQ(slider->getHeldButton(), ControlSliderLib::HeldNone);
    EXPECT_FLOAT_EQ(slider->getCurrentStep(), 1);
    step_(60);
    const std::size_t held = changes.size();
    tap(plus);
    ASSERT_EQ(changes.size(), held + 1);
    // One small step above the last value seen while holding. It shows that the step size was
    // reset and also that nothing was added in the second after the release.
    EXPECT_FLOAT_EQ(changes.back().first, last + 1);
}

TEST_F(ControlSliderLibTest, ADragBelowTheMinimumIsNotReported)
{
    ControlSliderLib* slider = make(10, 100, 40, 5);
    slider->rescissionGrayProc();
    slider->setBarValue(4);
    EXPECT_TRUE(changes.empty());
    // The value is refused, not raised to the minimum: the slider stays at 40 and does not go to
    // 10.
    EXPECT_FLOAT_EQ(slider->getBarValue(), 40);
}

TEST_F(ControlSliderLibTest, GreyedSliderDoesNotReactUntilLifted)
{
    ControlSliderLib* slider = make(0, 100, 10, 1);
    // The slider starts out greyed, with its inner bar disabled and both step buttons silent.
    EXPECT_FALSE(slider->getSlider()->isEnabled());
    tap(centreOf(slider->getPlusButton()));
    tap(centreOf(slider->getMinusButton()));
    EXPECT_TRUE(changes.empty());

    slider->rescissionGrayProc();
    EXPECT_TRUE(slider->getSlider()->isEnabled());
    tap(centreOf(slider->getPlusButton()));
    ASSERT_EQ(changes.size(), 1u);

    slider->setGrayProc();
    // Greying also puts the value to 0, which is why the last tap in this test arrives at 1 and
    // not at 12.
    EXPECT_FLOAT_EQ(slider->getBarValue(), 0);
    // Counted after the greying, because the move to 0 may be reported itself. The check concerns
    // the tap alone; the count after lifting follows the same idea.
    const std::size_t greyed = changes.size();
    tap(centreOf(slider->getPlusButton()));
    EXPECT_EQ(changes.size(), greyed);
    // Lifted again, the buttons answer again.
    slider->setBarMax(100);
    slider->rescissionGrayProc();
    const std::size_t lifted = changes.size();
    tap(centreOf(slider->getPlusButton()));
    ASSERT_EQ(changes.size(), lifted + 1);
    EXPECT_FLOAT_EQ(changes.back().first, 1);
}

TEST_F(ControlSliderLibTest, ARangeThatIsEmptyLeavesTheButtonsDead)
{
    // The minimum of 5 lies above the maximum of 1, so no value fits the range.
    ControlSliderLib* slider = make(5, 1, 5, 1);
    // Lifted first, so that the silence of the buttons comes from the empty range and not from the
    // greyed state.
    slider->rescissionGrayProc();
    tap(centreOf(slider->getPlusButton()));
    tap(centreOf(slider->getMinusButton()));
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(slider->getSlider()->getProgressSprite()->isVisible());
}

} // namespace
