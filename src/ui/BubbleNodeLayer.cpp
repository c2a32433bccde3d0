/*
 * Darkens the screen, lifts chosen nodes above the shade and can hold back touches. The layering
 * rests on global z orders: the plain shade, the layer's children and floated nodes get separate
 * ones, set on whole subtrees. One dimming child, found by its tag, is either a plain shade or one
 * with a hole, and replaceDimming swaps them. floatNode remembers a node's former order in
 * m_floated until an endFloatNode call or refresh gives it back. The BubbleOnTouchLayer is a
 * separate child, present between addTouchLayer and removeTouchLayer.
 */
#include "ui/BubbleNodeLayer.h"

#include "ui/Layout.h"
#include "ui/TouchNode.h"

#include "engine/ClippingNode.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace {

constexpr float kFadeDelay = 0.1f;
constexpr float kFadeTime = 0.3f;

engine::LayerColor* blackShade()
{
    return engine::LayerColor::create(engine::Color4B(0, 0, 0, BubbleNodeLayer::kDimmingOpacity));
}

} // namespace

// --- BubbleOnTouchLayer ---

BubbleOnTouchLayer* BubbleOnTouchLayer::create()
{
    auto* layer = new BubbleOnTouchLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool BubbleOnTouchLayer::init()
{
    if (!Layer::init())
        return false;
    setGlobalZOrder(kGlobalZ);
    enableTouch(this, this, true);
    return true;
}

// The order is set on the child's whole subtree as it stands now, so nodes put under the child
// later have to be given theirs separately.
void BubbleOnTouchLayer::addChild(engine::Node* child, int localZOrder, int tag)
{
    Layer::addChild(child, localZOrder, tag);
    Layout::setGlobalZorderAllChildren(child, kGlobalZ);
}

void BubbleOnTouchLayer::addChild(engine::Node* child, int localZOrder, const std::string& name)
{
    Layer::addChild(child, localZOrder, name);
    Layout::setGlobalZorderAllChildren(child, kGlobalZ);
}

// --- BubbleNodeLayer ---

BubbleNodeLayer* BubbleNodeLayer::create()
{
    auto* layer = new BubbleNodeLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool BubbleNodeLayer::init()
{
    if (!Layer::init())
        return false;
    setGlobalZOrder(kLayerZ);
    // Builds the first dimming only if m_mode starts as something other than Normal, since
    // setNormalBg returns at once in that mode.
    setNormalBg();
    return true;
}

void BubbleNodeLayer::addChild(engine::Node* child, int localZOrder, int tag)
{
    Layer::addChild(child, localZOrder, tag);
    Layout::setGlobalZorderAllChildren(child, kChildZ);
}

void BubbleNodeLayer::addChild(engine::Node* child, int localZOrder, const std::string& name)
{
    Layer::addChild(child, localZOrder, name);
    Layout::setGlobalZorderAllChildren(child, kChildZ);
}

void BubbleNodeLayer::replaceDimming(engine::Node* dimming)
{
    // The touch node goes with the old dimming, so the new one gets its own below and swallows
    // touches even after setTouchEnabled(false).
    removeChildByTag(kDimmingTag);
    // Past this layer's own addChild: the dimming keeps its own order.
    Layer::addChild(dimming, -1, kDimmingTag);
    dimming->setName("lesson_dimming");
    makeSwallowing(dimming);
}

void BubbleNodeLayer::makeSwallowing(engine::Node* dimming)
{
    TouchNode* touch
        = TouchNode::addTouchNode(dimming, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    touch->setSwallowTouch(true);
    touch->setScaleFlg(false, 0, 0);
}

void BubbleNodeLayer::setNormalBg()
{
    if (m_mode == DimMode::Normal)
        return;
    engine::LayerColor* dimming = blackShade();
    replaceDimming(dimming);
    Layout::setGlobalZorderAllChildren(dimming, kDimmingZ);
    m_mode = DimMode::Normal;
}

void BubbleNodeLayer::setClippingBg(const engine::Rect& cutOut)
{
    // The stencil marks the hole: inverted clipping draws the shade everywhere but there. Its
    // position is cutOut's origin, so with the sprite anchored at its centre that is the middle of
    // the hole and not a corner.
    engine::Sprite* stencil = engine::Sprite::create();
    stencil->setTextureRect(engine::Rect(engine::Vec2::ZERO, cutOut.size));
    stencil->setPosition(cutOut.origin);
    engine::ClippingNode* clipping = engine::ClippingNode::create(stencil);
    clipping->setInverted(true);
    clipping->setAlphaThreshold(1);
    clipping->setContentSize(getContentSize());
    clipping->addChild(blackShade());
    replaceDimming(clipping);
    m_mode = DimMode::Clipping;
}

void BubbleNodeLayer::setClippingBg(const engine::Node* node)
{
    if (!node)
        return;
    const engine::Vec2 world = node->convertToWorldSpace(node->getAnchorPointInPoints());
    setClippingBg(engine::Rect(convertToNodeSpace(world), node->getContentSize()));
}

void BubbleNodeLayer::setClippingBg(const engine::Node* node, const engine::Size& size)
{
    if (!node)
        return;
    const engine::Vec2& anchor = node->getAnchorPoint();
    const engine::Size& own = node->getContentSize();
    engine::Vec2 world = node->convertToWorldSpace(node->getAnchorPointInPoints());
    // Moves from the anchor to the node's centre: for a node 100 by 40 anchored at (0, 0) this
    // adds 50 and 20, and at (0.5, 0.5) nothing.
    world.x += (0.5f - anchor.x) * own.width;
    world.y += (0.5f - anchor.y) * own.height;
    setClippingBg(engine::Rect(convertToNodeSpace(world), size));
}

void BubbleNodeLayer::setTouchEnabled(bool enabled)
{
    engine::Node* dimming = getDimming();
    if (!dimming)
        return;
    if (!enabled) {
        dimming->removeChildByName(TouchNode::kName);
        return;
    }
    if (!dimming->getChildByName(TouchNode::kName))
        makeSwallowing(dimming);
    // A touch node just added does not have the dimming's order yet.
    Layout::setGlobalZorderAllChildren(dimming, kDimmingZ);
}

void BubbleNodeLayer::floatNode(engine::Node* node, std::uint8_t order)
{
    if (!node)
        return;
    // A node floated again keeps the order it had before the first time:
    // reading the raised one would leave it above the dimming for good.
    auto saved = std::find_if(m_floated.begin(), m_floated.end(), [node](const auto& e) { return e.first == node; });
    if (saved == m_floated.end())
        m_floated.emplace_back(node, node->getGlobalZOrder());
    // Only the node's own order is saved, while the whole subtree is raised to one value; ending
    // the float gives the subtree that one saved order.
    Layout::setGlobalZorderAllChildren(node, kFloatZ + order);
}

void BubbleNodeLayer::floatNode(const std::vector<engine::Node*>& nodes, std::uint8_t order)
{
    for (engine::Node* node : nodes)
        floatNode(node, order);
}

void BubbleNodeLayer::endFloatNode(engine::Node* node)
{
    auto saved = std::find_if(m_floated.begin(), m_floated.end(), [node](const auto& e) { return e.first == node; });
    if (saved == m_floated.end())
        return;
    // Copied before the erase, which ends the list's hold on the node and makes saved invalid.
    const std::pair<engine::RefPtr<engine::Node>, float> entry = *saved;
    m_floated.erase(saved);
    Layout::setGlobalZorderAllChildren(entry.first.get(), entry.second);
}

void BubbleNodeLayer::endFloatNode(const std::vector<engine::Node*>& nodes)
{
    for (engine::Node* node : nodes)
        endFloatNode(node);
}

void BubbleNodeLayer::endFloatNodeAll()
{
    // The member list is emptied first, while the local one keeps the nodes alive until their
    // orders are back.
    const auto floated = std::move(m_floated);
    m_floated.clear();
    for (const auto& [node, order] : floated)
        Layout::setGlobalZorderAllChildren(node.get(), order);
}

// Leaves a touch layer in place; that takes removeTouchLayer.
void BubbleNodeLayer::refresh()
{
    setNormalBg();
    endFloatNodeAll();
}

void BubbleNodeLayer::runFade(std::uint8_t opacity, bool out, const std::function<void()>& callback)
{
    engine::Node* dimming = getDimming();
    if (!dimming)
        return;
    // The callback comes 0.4 s after the call; without a dimming it does not come at all.
    dimming->runAction(engine::Sequence::create(engine::DelayTime::create(kFadeDelay),
        engine::FadeTo::create(kFadeTime, opacity), engine::CallFunc::create([this, out, callback] {
            if (out)
                setOpacity(kDimmingOpacity);
            if (callback)
                callback();
        })));
}

// Out means the screen: the shade goes to kDimmingOpacity, whereas fadeIn takes it to 0.
void BubbleNodeLayer::fadeOut(const std::function<void()>& callback)
{
    runFade(kDimmingOpacity, true, callback);
}

void BubbleNodeLayer::fadeIn(const std::function<void()>& callback)
{
    runFade(0, false, callback);
}

void BubbleNodeLayer::addTouchLayer()
{
    // A second freeze would be lost to removeTouchLayer and hold the screen
    // for good.
    if (m_touchLayer)
        return;
    m_touchLayer = BubbleOnTouchLayer::create();
    m_touchLayer->setName("lesson_touch");
    // Past the override here too, which would replace the order set in BubbleOnTouchLayer's init
    // by kChildZ.
    Layer::addChild(m_touchLayer.get(), 0, m_touchLayer->getTag());
}

void BubbleNodeLayer::removeTouchLayer()
{
    if (!m_touchLayer)
        return;
    m_touchLayer->removeFromParent();
    m_touchLayer.reset();
}
