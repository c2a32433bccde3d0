/*
 * Lays out a slider with end pieces and two buttons, and turns drags, taps and long presses into
 * one stream of reported values. Taps and the repeats made in update both go through
 * minusButtonProc or plusButtonProc, which only move the inner slider; its change event then runs
 * valueChange, which stores the value and tells the listener. m_source carries the origin of a
 * change from the button code to that report. Building ends in the greyed state, and
 * rescissionGrayProc has to be called before the control reacts.
 */
#include "ui/ControlSliderLib.h"

#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/ui/ControlSlider.h"

#include <algorithm>

namespace {

constexpr const char* kTrack = "Telescopic/General/VerticalLineDarkBrown.png";
constexpr const char* kProgress = "Telescopic/General/SmallTabLineYellow.png";
constexpr const char* kThumb = "Parts/General/IconVolume.png";
constexpr const char* kMinus = "Parts/General/MinusIcon.png";
constexpr const char* kPlus = "Parts/General/PlusIcon.png";
constexpr const char* kMinusOff = "Parts/General/MinusIconOff.png";
constexpr const char* kPlusOff = "Parts/General/PlusIconOff.png";
constexpr const char* kDot = "Dot.png";
constexpr float kTrackHeight = 12;
constexpr float kProgressHeight = 3;
constexpr std::uint8_t kShade = 128;

// A missing picture leaves an empty sprite of the asked size, so the slider
// keeps its geometry.
engine::Sprite* strip(const char* file, float width, float height)
{
    const engine::Rect rect(0, 0, width, height);
    if (engine::Sprite* sprite = engine::Sprite::create(file, rect))
        return sprite;
    engine::Sprite* empty = engine::Sprite::create();
    empty->setTextureRect(rect);
    return empty;
}

// A black shade over the whole of the node.
engine::LayerColor* shade(engine::Node* node)
{
    const engine::Size& size = node->getContentSize();
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, kShade), size.width, size.height);
    node->addChild(layer);
    return layer;
}

} // namespace

ControlSliderLib* ControlSliderLib::createControlSlider(
    float width, float minimum, float maximum, float value, float step, bool)
{
    auto* slider = new ControlSliderLib();
    return engine::autoreleaseIfInitialised(slider, slider->initControl(width, minimum, maximum, value, step));
}

bool ControlSliderLib::initControl(float width, float minimum, float maximum, float value, float step)
{
    if (!Layer::init())
        return false;
    m_minimum = minimum;
    m_maximum = maximum;
    m_value = value;
    m_baseStep = step;
    m_currentStep = step;

    m_slider = engine::ui::ControlSlider::create(strip(kTrack, width, kTrackHeight),
        strip(kProgress, width, kProgressHeight), Layout::createSpriteOrEmpty(kThumb));
    m_slider->setMinimumValue(minimum);
    m_slider->setMaximumValue(maximum);
    m_slider->setMinimumAllowedValue(0);
    m_slider->setValue(value);
    // Registered after the starting value is set, so building the slider does not run valueChange.
    m_slider->addTargetWithActionForControlEvents(
        this, [this](engine::Ref*, engine::ui::Control::EventType) { valueChange(); },
        engine::ui::Control::EventType::VALUE_CHANGED);
    m_slider->setPosition(0, 0);
    addChild(m_slider);

    const engine::Vec2 at = m_slider->getPosition();
    const float sliderWidth = m_slider->getContentSize().width;
    // The end pieces are half a thumb wide and lengthen the track past both ends. With a slider
    // 200 wide and a thumb 40 wide, they are 20 wide and centred at -110 and 110, so the left one
    // covers -120 to -100.
    const float pieceWidth = m_slider->getThumbSprite()->getContentSize().width / 2;
    const float leftX = at.x - sliderWidth / 2 - pieceWidth / 2;
    const float rightX = at.x + sliderWidth / 2 + pieceWidth / 2;
    engine::Sprite* leftYellow = strip(kProgress, pieceWidth, kProgressHeight);
    leftYellow->setPosition(leftX, at.y);
    addChild(leftYellow, -1);
    engine::Sprite* leftDark = strip(kTrack, pieceWidth, kTrackHeight);
    leftDark->setPosition(leftX, at.y);
    addChild(leftDark, -1);
    engine::Sprite* rightDark = strip(kTrack, pieceWidth, kTrackHeight);
    rightDark->setPosition(rightX, at.y);
    addChild(rightDark, -1);

    m_minus = Layout::createSpriteOrEmpty(kMinus);
    m_minus->setName("slider_minus");
    m_minus->setPosition(leftX - pieceWidth / 2 - m_minus->getContentSize().width / 2, at.y);
    addChild(m_minus);
    m_plus = Layout::createSpriteOrEmpty(kPlus);
    m_plus->setName("slider_plus");
    m_plus->setPosition(rightX + pieceWidth / 2 + m_plus->getContentSize().width / 2, at.y);
    addChild(m_plus);
    // Ends the hold. Without it m_held would stay set after the finger lifts and update would go
    // on stepping.
    const auto release = [this](engine::Ref*) { buttonReset(); };
    m_minusTouch = TouchNode::addTouchNode(
        m_minus, [this](engine::Ref*) { minusButtonProc(); }, [this](engine::Ref*) { m_held = HeldMinus; }, nullptr,
        nullptr, release, release, TouchSe::Select);
    m_plusTouch = TouchNode::addTouchNode(
        m_plus, [this](engine::Ref*) { plusButtonProc(); }, [this](engine::Ref*) { m_held = HeldPlus; }, nullptr,
        nullptr, release, release, TouchSe::Select);
    // Its left edge lies on the minus button's right edge: the centre is 2.5, half its width,
    // further right.
    engine::Sprite* gap = strip(kTrack, 5, kTrackHeight);
    gap->setPosition(m_minus->getPositionX() + m_minus->getContentSize().width / 2 + 2.5f, at.y);
    addChild(gap, -1);

    // The off pictures share the buttons' positions and are added after them, so they cover the
    // buttons while greyed.
    m_minusOff = Layout::createSpriteOrEmpty(kMinusOff);
    m_minusOff->setPosition(m_minus->getPosition());
    shade(m_minusOff);
    addChild(m_minusOff);
    m_plusOff = Layout::createSpriteOrEmpty(kPlusOff);
    m_plusOff->setPosition(m_plus->getPosition());
    shade(m_plusOff);
    addChild(m_plusOff);

    // Buttons 30 wide, pieces 20 and a slider of 200 give 30 + 20 + 200 + 20 + 30 = 300.
    setContentSize(
        { m_minus->getContentSize().width + pieceWidth + sliderWidth + pieceWidth + m_plus->getContentSize().width,
            m_slider->getThumbSprite()->getContentSize().height });

    // Hidden until rescissionGrayProc; up to then the off pictures stand in their place.
    m_minus->setVisible(false);
    m_plus->setVisible(false);
    // The shades are kept so that setGreyedLook can switch them together. They start visible,
    // which matches the greyed start.
    m_overlays[0] = shade(m_slider->getBackgroundSprite());
    m_overlays[1] = shade(leftDark);
    m_overlays[2] = shade(rightDark);
    initGrayProc();

    // Only a minimum strictly above the maximum counts as unusable; equal limits still give a
    // working control. m_unusable outlives this block so that rescissionGrayProc does not switch
    // the buttons back on.
    if (minimum > maximum) {
        m_unusable = true;
        m_slider->getProgressSprite()->setVisible(false);
        m_slider->getThumbSprite()->setOpacity(0);
        m_minusOff->setOpacity(0);
        leftYellow->setVisible(false);
        m_minus->setColor(NamedColor::GRAY);
        m_plus->setColor(NamedColor::GRAY);
        // Swapped only at this point because the layout above is measured from the real thumb.
        m_slider->setThumbSprite(Layout::createSpriteOrEmpty(kDot));
        m_slider->setSelectedThumbSprite(Layout::createSpriteOrEmpty(kDot));
        setButtonsTouch(false);
    }
    buttonReset();
    // update drives the long-press repeat; unscheduled, a held button would never repeat.
    scheduleUpdate();
    return true;
}

void ControlSliderLib::initGrayProc()
{
    m_slider->getThumbSprite()->setColor(NamedColor::GRAY);
    m_slider->setEnabled(false);
    m_slider->setOpacity(255);
}

void ControlSliderLib::setGreyedLook(bool greyed)
{
    m_slider->getThumbSprite()->setColor(greyed ? NamedColor::GRAY : NamedColor::WHITE);
    m_slider->setEnabled(!greyed);
    for (engine::LayerColor* overlay : m_overlays)
        overlay->setVisible(greyed);
    m_minusOff->setVisible(greyed);
    m_plusOff->setVisible(greyed);
}

void ControlSliderLib::setButtonsTouch(bool enabled)
{
    m_minusTouch->setEnabled(enabled);
    m_plusTouch->setEnabled(enabled);
}

void ControlSliderLib::rescissionGrayProc()
{
    setGreyedLook(false);
    m_minus->setVisible(true);
    m_plus->setVisible(true);
    // setGrayProc switched the buttons off; shown again they must answer.
    if (!m_unusable)
        setButtonsTouch(true);
}

void ControlSliderLib::setGrayProc()
{
    // Set directly because valueChange turns down anything below m_minimum: with a minimum of 1,
    // the 0 sent to the slider would leave the old value here.
    m_value = 0;
    m_slider->setValue(0);
    // Only the inner slider's maximum changes; m_maximum keeps its value. rescissionGrayProc does
    // not bring the range back, setBarMax does.
    m_slider->setMaximumValue(1);
    setGreyedLook(true);
    setButtonsTouch(false);
}

void ControlSliderLib::setBarMax(float maximum)
{
    m_maximum = maximum;
    m_slider->setMaximumValue(maximum);
    m_slider->setMaximumAllowedValue(maximum);
}

void ControlSliderLib::setBarValue(float value)
{
    // m_value is not written here; it follows through valueChange, which drops a value below the
    // minimum.
    m_slider->setValue(value);
}

void ControlSliderLib::valueChange()
{
    const float value = m_slider->getValue();
    // The slider's own floor is 0, so a drag can pass below the minimum.
    if (value < m_minimum)
        return;
    m_value = value;
    if (m_listener) {
        m_listener->onChangeSliderValue(this, value, m_source);
        // Back to the default after each report, so that a drag following a tap is not reported as
        // a button press.
        m_source = Drag;
    }
}

void ControlSliderLib::minusButtonProc()
{
    m_source = Minus;
    // Held at the minimum: value 5 with step 10 and minimum 0 gives 0, not -5. This also bounds
    // the enlarged steps of a long press.
    m_slider->setValue(std::max(m_value - m_currentStep, m_minimum));
}

void ControlSliderLib::plusButtonProc()
{
    m_source = Plus;
    // Likewise at the top: 95 with step 10 and maximum 100 gives 100.
    m_slider->setValue(std::min(m_value + m_currentStep, m_maximum));
}

void ControlSliderLib::buttonReset()
{
    m_repeatTime = 0;
    m_heldTime = 0;
    m_held = HeldNone;
    // Drops the enlargement from a long press, so the next press starts again from the base step.
    m_currentStep = m_baseStep;
}

void ControlSliderLib::update(float dt)
{
    if (m_held == HeldNone)
        return;
    m_repeatTime += dt;
    m_heldTime += dt;
    if (m_repeatTime < kRepeatInterval)
        return;
    // Time beyond the interval is discarded, not carried over: a single frame of 0.5 s makes one
    // step, and the next needs a full 0.3 s again.
    m_repeatTime = 0;
    // Checked only when a repeat is due, and before the step is taken, so that repeat already uses
    // the larger step. From a base step of 1, holding gives 10 after about 3 s and 100 after about
    // 6 s.
    if (m_heldTime >= kStepUpTime) {
        m_heldTime = 0;
        m_currentStep *= 10;
    }
    if (m_held == HeldMinus)
        minusButtonProc();
    else
        plusButtonProc();
}
