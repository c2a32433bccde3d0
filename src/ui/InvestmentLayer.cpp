/*
 * Draws a gauge whose fills are strips cut out of full-length bar pictures. Each creation form
 * runs the same init, which builds the gauge with its title and grey bar, cuts one or two fills
 * and, given a button picture, sets the gauge into a frame. A later update throws the fills away
 * and cuts a new one against the maximum stored at creation. The child pointers are not retained,
 * so they hold only while those children stay in the tree.
 */
#include "ui/InvestmentLayer.h"

#include "core/Calculation.h"
#include "ui/Layout.h"
#include "ui/TouchNode.h"

#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace {

constexpr float kBarShare = 0.765f;
constexpr float kBarHeight = 17;
constexpr engine::Vec2 kBarAt { 52, 16 };
constexpr float kFrameWidth = 320 * 0.97f;

} // namespace

InvestmentLayer* InvestmentLayer::create(std::uint32_t value, std::uint32_t maximum, const std::string& titleImage)
{
    auto* layer = new InvestmentLayer();
    // The null button picture is what selects the bare gauge without a frame.
    return engine::autoreleaseIfInitialised(layer, layer->init(value, 0, maximum, false, titleImage, nullptr, nullptr));
}

InvestmentLayer* InvestmentLayer::create(std::uint32_t value, std::uint32_t maximum, const std::string& titleImage,
    const std::string& buttonImage, const Callback& callback)
{
    auto* layer = new InvestmentLayer();
    return engine::autoreleaseIfInitialised(
        layer, layer->init(value, 0, maximum, false, titleImage, &buttonImage, callback));
}

InvestmentLayer* InvestmentLayer::create(std::uint32_t valueA, std::uint32_t valueB, std::uint32_t maximum,
    const std::string& titleImage, const std::string& buttonImage, const Callback& callback)
{
    auto* layer = new InvestmentLayer();
    return engine::autoreleaseIfInitialised(
        layer, layer->init(valueA, valueB, maximum, true, titleImage, &buttonImage, callback));
}

bool InvestmentLayer::init(std::uint32_t valueA, std::uint32_t valueB, std::uint32_t maximum, bool twoParts,
    const std::string& titleImage, const std::string* buttonImage, const Callback& callback)
{
    if (!Node::init())
        return false;
    // Only the first value is kept, so in the two-part form getValue answers a and not the sum.
    m_value = valueA;
    m_maximum = maximum;
    m_callback = callback;

    m_gauge = Layout::createSpriteOrEmpty(kGauge);
    const engine::Size gauge = m_gauge->getContentSize();
    engine::Sprite* title = Layout::createSpriteOrEmpty(titleImage);
    title->setPosition(6.5f + title->getContentSize().width / 2, 0.5f + gauge.height / 2);
    m_gauge->addChild(title);
    m_grayBar = Layout::makeThickBarGray({ gauge.width * kBarShare, kBarHeight });
    m_grayBar->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    m_grayBar->setPosition(kBarAt);
    m_gauge->addChild(m_grayBar);
    if (twoParts) {
        // With a maximum of 100, a 70 and b 50, the first part takes 0.7 of the bar and the second
        // is cut from 0.5 down to the remaining 0.3.
        const float first = Calculation::getRatio(static_cast<float>(valueA), static_cast<float>(maximum));
        // The second part ends at the bar's end however much is given.
        const float second
            = std::min(Calculation::getRatio(static_cast<float>(valueB), static_cast<float>(maximum)), 1 - first);
        m_firstPart = makeFill(true, 0, first);
        m_filledBar = makeFill(false, first, second);
    } else {
        m_filledBar
            = makeFill(false, 0, Calculation::getRatio(static_cast<float>(valueA), static_cast<float>(maximum)));
    }

    engine::Node* container = m_gauge;
    // The gauge is the outermost node unless there is a button; then the frame takes its place and
    // the gauge becomes the frame's child.
    if (buttonImage) {
        engine::Scale9Sprite* frame = Layout::makePopupFrame({ kFrameWidth, gauge.height + 12 });
        const engine::Size size = frame->getContentSize();
        m_gauge->setPosition(5 + gauge.width / 2, size.height / 2);
        frame->addChild(m_gauge);
        m_button = Layout::createSpriteOrEmpty(*buttonImage);
        m_button->setName("investment_button");
        // The button's right edge stays 5 points inside the frame whatever its width. The frame is
        // asked to be 12 points taller than the gauge, so 6 plus half the gauge is the same middle
        // line the gauge sits on.
        m_button->setPosition(size.width - m_button->getContentSize().width / 2 - 5, 6 + gauge.height / 2);
        frame->addChild(m_button);
        // Without a callable the button is drawn but gets no touch node. The lambda holds a plain
        // pointer to this layer, which relies on the button staying a descendant of it.
        if (m_callback) {
            TouchNode::addTouchNode(
                m_button, [this](engine::Ref*) { m_callback(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
                TouchSe::Select);
        }
        container = frame;
    }
    // The layer takes over the size of its outermost child. Without a size the middle anchor would
    // have no effect, and a position given by the caller would set the bottom left corner instead
    // of the centre.
    const engine::Size size = container->getContentSize();
    container->setPosition(size.width / 2, size.height / 2);
    addChild(container);
    setContentSize(size);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    return true;
}

// The coloured bar is rendered at full length and then cropped, so its picture is not squeezed for
// small values. Position and crop must start at the same x: on a bar 200 wide, from 0.7 and width
// 0.3 show the picture's stretch from 140 to 200, placed at 140.
engine::Sprite* InvestmentLayer::makeFill(bool pink, float from, float width)
{
    const engine::Size size = m_grayBar->getContentSize();
    engine::Scale9Sprite* bar = pink ? Layout::makeThickBarPink(size) : Layout::makeThickBarYellow(size);
    engine::Sprite* fill = Layout::makeRenderSprite(bar, size);
    fill->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    fill->setPosition(size.width * from, size.height / 2);
    fill->setTextureRect(engine::Rect(size.width * from, 0, size.width * width, size.height));
    m_grayBar->addChild(fill);
    return fill;
}

// Walks over the addresses of the members so that each pointer is cleared along with its node;
// removal may free the node. A part that was never made is skipped.
void InvestmentLayer::removeFills()
{
    for (engine::Sprite** fill : { &m_filledBar, &m_firstPart }) {
        if (*fill)
            (*fill)->removeFromParent();
        *fill = nullptr;
    }
}

// A two-part gauge becomes a one-part gauge here, and the first part stays null from then on. Fill
// pointers fetched before the call must not be used after it.
void InvestmentLayer::updateBar(std::uint32_t value)
{
    m_value = value;
    removeFills();
    m_filledBar = makeFill(false, 0, Calculation::getRatio(static_cast<float>(value), static_cast<float>(m_maximum)));
}
