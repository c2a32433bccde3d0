/*
 * Draws a bar from three layers: a full-width background, a fill cropped to the current value and
 * a blink overlay cropped alike. setPercent turns a value into a width and either shows it at once
 * or stores a goal and a per-frame step for update to walk. Both ways end in showWidth, which
 * derives colour and blinking from the width on screen, so during a slide they follow the moving
 * bar and not the goal.
 */
#include "battle/view/BattleObjectGauge.h"

#include "core/Calculation.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace {

constexpr char kGrayBar[] = "Telescopic/General/BarGray.png";
constexpr char kWhiteBar[] = "Telescopic/General/BarWhite.png";

engine::Scale9Sprite* makeBar(const engine::Size& size, const char* image)
{
    return Layout::makeScale9Sprite(size, engine::Size(21, 8), engine::Vec2(4, 3), engine::Size(13, 2), image);
}

} // namespace

BattleObjectGauge* BattleObjectGauge::create(
    const std::vector<ColourStep>& steps, const engine::Size& size, float value, float maximum)
{
    auto* gauge = new BattleObjectGauge();
    return engine::autoreleaseIfInitialised(gauge, gauge->init(steps, size, value, maximum));
}

bool BattleObjectGauge::init(const std::vector<ColourStep>& steps, const engine::Size& size, float value, float maximum)
{
    if (!engine::Node::init())
        return false;
    m_animating = false;
    m_frameTime = 0.0f;
    m_colourSteps = steps;
    // getNowColor takes the first match, so the steps must ascend; among equal thresholds the
    // stable sort lets the caller's first one win.
    std::stable_sort(m_colourSteps.begin(), m_colourSteps.end(),
        [](const ColourStep& a, const ColourStep& b) { return a.first < b.first; });
    m_blinking = false;
    m_blinkThreshold = 0;

    m_background = makeBar(size, kGrayBar);
    m_background->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    addChild(m_background, 0);

    m_fill = Layout::makeRenderSprite(makeBar(size, kWhiteBar));
    // Anchored at the left edge, so cropping shortens the bar from the right.
    m_fill->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    addChild(m_fill, 1);
    const engine::Vec2 position(0.0f, m_fill->getContentSize().height * 0.5f);
    m_fill->setPosition(position);

    m_blinkOverlay = Layout::makeRenderSprite(makeBar(size, kWhiteBar));
    m_blinkOverlay->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    m_blinkOverlay->setVisible(false);
    addChild(m_blinkOverlay, 2);
    m_blinkOverlay->setPosition(position);
    m_background->setPosition(position);

    // Needs all three bars in place, since showWidth uses each of them.
    setPercent(value, maximum, false);
    setIgnoreAnchorPointForPosition(false);
    setContentSize(m_background->getContentSize());
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

float BattleObjectGauge::getFillWidth() const { return m_fill->getTextureRect().size.width; }

void BattleObjectGauge::showWidth(float width)
{
    const engine::Rect rect(0.0f, 0.0f, width, m_fill->getContentSize().height);
    m_fill->setTextureRect(rect);
    m_blinkOverlay->setTextureRect(rect);
    const std::uint16_t perMille = Calculation::getRatioThousand(width, m_background->getContentSize().width);
    m_fill->setColor(getNowColor(perMille));
    setBlink(perMille);
}

void BattleObjectGauge::setPercent(float value, float maximum, bool animate)
{
    const float width = m_background->getContentSize().width * Calculation::getRatio(value, maximum);
    m_animating = false;
    if (!animate) {
        showWidth(width);
        return;
    }
    // The last update's frame time sets the pace; before the first update the director's interval
    // stands in. At 1/60 s the slide takes 6 frames, so going from 120 wide to 60 gives a step of
    // -10.
    const float rate = m_frameTime > 0.0f ? 1.0f / m_frameTime
                                          : 1.0f / engine::Director::getInstance()->getAnimationInterval();
    const float frames = rate * 0.1f;
    m_goalWidth = width;
    m_step = (width - getFillWidth()) / frames;
    m_animating = true;
}

void BattleObjectGauge::update(float dt)
{
    // Kept even while idle, so that a later setPercent knows the current frame rate.
    m_frameTime = dt;
    if (!m_animating)
        return;
    float width = getFillWidth() + m_step;
    bool ended = m_step == 0.0f;
    // A step that reaches or passes the goal lands exactly on it; a step of 0 ends the slide at
    // once.
    if ((m_step > 0.0f && width >= m_goalWidth) || (m_step < 0.0f && width <= m_goalWidth) || ended) {
        width = m_goalWidth;
        ended = true;
    }
    showWidth(width);
    m_animating = !ended;
}

engine::Color3B BattleObjectGauge::getNowColor(std::uint16_t perMille) const
{
    // With steps at 200 and 500, 200 gives the first colour, 201 the second and 501 white.
    for (const auto& [threshold, colour] : m_colourSteps) {
        if (threshold >= perMille)
            return colour;
    }
    return NamedColor::WHITE;
}

void BattleObjectGauge::setBlink(std::uint16_t perMille)
{
    if (m_blinkThreshold != 0 && perMille <= m_blinkThreshold) {
        // showWidth comes here on every slide step, so the action starts only on the change to
        // blinking; otherwise actions would pile up on the overlay.
        if (!m_blinking) {
            m_blinkOverlay->setOpacity(255);
            m_blinkOverlay->setVisible(true);
            m_blinkOverlay->runAction(engine::RepeatForever::create(engine::Blink::create(0.2f, 1)));
        }
        m_blinking = true;
    } else {
        if (m_blinking) {
            m_blinkOverlay->stopAllActions();
            m_blinkOverlay->setVisible(false);
        }
        m_blinking = false;
    }
}

void BattleObjectGauge::setBlinkPer(std::uint16_t threshold)
{
    if (threshold == m_blinkThreshold)
        return;
    m_blinkThreshold = threshold;
    // Checked at once against the width on screen, because an idle bar doesn't pass through
    // showWidth again until its next setPercent.
    setBlink(Calculation::getRatioThousand(getFillWidth(), m_background->getContentSize().width));
}
