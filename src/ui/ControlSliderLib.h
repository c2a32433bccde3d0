#pragma once

// A horizontal value slider with a minus button on its left and a plus
// button on its right. A tap on a button moves the value by one step; a
// long press repeats the step every 0.3 s until release, ten times larger
// after every 3 s of holding. Every change reaches the listener with its
// source. A new slider is greyed and does not react until
// rescissionGrayProc.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>

namespace engine {
class LayerColor;
class Sprite;
namespace ui {
class ControlSlider;
}
} // namespace engine

class TouchNode;
class ControlSliderLib;

class ControlSliderListener {
public:
    virtual ~ControlSliderListener() = default;
    virtual void onChangeSliderValue(ControlSliderLib* slider, float value, std::int8_t source) = 0;
};

class ControlSliderLib final : public engine::Layer {
public:
    // Where a reported change came from.
    enum Source : std::int8_t { Drag = 1, Plus = 2, Minus = 3 };
    enum HeldButton : std::uint8_t { HeldNone = 0, HeldMinus = 1, HeldPlus = 2 };
    static constexpr float kRepeatInterval = 0.3f;
    static constexpr float kStepUpTime = 3.0f;

    // The flag has no effect: every slider is built usable, as its callers
    // have always had it. One whose minimum is above its maximum is built
    // with dead buttons and no thumb.
    static ControlSliderLib* createControlSlider(
        float width, float minimum, float maximum, float value, float step, bool enabled);

    // Not owned.
    void setListener(ControlSliderListener* listener) { m_listener = listener; }
    float getBarValue() const { return m_value; }
    // Stores the value; the thumb stays where it is.
    void setTarGetNum(float value) { m_value = value; }
    // Also the slider's maximum and its maximum allowed value.
    void setBarMax(float maximum);
    // Moves the thumb, which reports the change.
    void setBarValue(float value);

    void setGrayProc();
    void rescissionGrayProc();

    void minusButtonProc();
    void plusButtonProc();
    void minusButtonReset() { buttonReset(); }
    void plusButtonReset() { buttonReset(); }
    void buttonReset();

    float getCurrentStep() const { return m_currentStep; }
    HeldButton getHeldButton() const { return m_held; }
    engine::ui::ControlSlider* getSlider() const { return m_slider; }
    engine::Sprite* getMinusButton() const { return m_minus; }
    engine::Sprite* getPlusButton() const { return m_plus; }

    void update(float dt) override;

private:
    ControlSliderLib() = default;
    using Layer::init;
    bool initControl(float width, float minimum, float maximum, float value, float step);
    void initGrayProc();
    void valueChange();
    void setButtonsTouch(bool enabled);
    void setGreyedLook(bool greyed);
    const char* getDumpKind() const override { return "ControlSliderLib"; }

    engine::ui::ControlSlider* m_slider { nullptr }; // children, all of them
    engine::Sprite* m_minus { nullptr };
    engine::Sprite* m_plus { nullptr };
    engine::Sprite* m_minusOff { nullptr };
    engine::Sprite* m_plusOff { nullptr };
    TouchNode* m_minusTouch { nullptr };
    TouchNode* m_plusTouch { nullptr };
    engine::LayerColor* m_overlays[3] { nullptr, nullptr, nullptr };
    ControlSliderListener* m_listener { nullptr };
    float m_value { 0 };
    float m_minimum { 0 };
    float m_maximum { 0 };
    float m_baseStep { 0 };
    float m_currentStep { 0 };
    HeldButton m_held { HeldNone };
    float m_repeatTime { 0 };
    float m_heldTime { 0 };
    std::int8_t m_source { Drag };
    // Built with no usable range: the buttons never answer.
    bool m_unusable { false };
};
