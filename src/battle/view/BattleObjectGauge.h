#pragma once

// The horizontal bar of the battle's status panels: a white bar over a grey
// one, as wide as value / maximum of it, tinted by the first colour step at
// or above its per mille (white above every step). It slides to a new value
// over about 0.1 s of frames and blinks while at or below a threshold. The
// owning panel calls update every frame.
//
// Threads: main thread only.

#include "engine/Color.h"
#include "engine/Node.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
class Scale9Sprite;
class Sprite;
}

class BattleObjectGauge : public engine::Node {
public:
    // Per-mille threshold and the colour of a bar at or below it.
    using ColourStep = std::pair<std::uint16_t, engine::Color3B>;

    static BattleObjectGauge* create(
        const std::vector<ColourStep>& steps, const engine::Size& size, float value, float maximum);

    // Without animate the bar shows the value now; with it the bar slides
    // there in the next updates.
    void setPercent(float value, float maximum, bool animate);
    void update(float dt) override;
    engine::Color3B getNowColor(std::uint16_t perMille) const;
    void setBlink(std::uint16_t perMille);
    // 0 never blinks.
    void setBlinkPer(std::uint16_t threshold);

    float getFillWidth() const;
    bool isAnimating() const { return m_animating; }
    bool isBlinking() const { return m_blinking; }
    engine::Sprite* getFill() const { return m_fill; }
    engine::Sprite* getBlinkOverlay() const { return m_blinkOverlay; }

protected:
    BattleObjectGauge() = default;
    using engine::Node::init;
    bool init(const std::vector<ColourStep>& steps, const engine::Size& size, float value, float maximum);

private:
    void showWidth(float width);

    bool m_animating { false };
    float m_frameTime { 0.0f };
    engine::Scale9Sprite* m_background { nullptr }; // children
    engine::Sprite* m_fill { nullptr };
    engine::Sprite* m_blinkOverlay { nullptr };
    std::vector<ColourStep> m_colourSteps;
    bool m_blinking { false };
    std::uint16_t m_blinkThreshold { 0 };
    float m_goalWidth { 0.0f };
    float m_step { 0.0f };
};
