#pragma once

// The dark overlay of the tutorials. BubbleNodeLayer dims the screen below
// it, whole or around a rectangular cut-out, swallows the touches on the
// dimming, and lifts chosen nodes of the screen above the dimming by their
// global z order, giving the old orders back when asked. BubbleOnTouchLayer
// takes every touch on the screen, to freeze input for a moment.
//
// Stacking is by global z, whatever the screen's tree: the dimming at 3840,
// the overlay at 3841, floated nodes at 3842 plus their order (0 to 255),
// what the overlay's own addChild adds (pointers, windows) at 4083, the
// touch freeze and its children at 4084. A floated node is held until it is
// ended, so one that leaves its screen first still gets its order back; one
// floated twice gets back the order it had before the first time.
//
// Threads: main thread only.

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "ui/TouchSimple.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class BubbleOnTouchLayer final : public engine::Layer, public TouchSimple {
public:
    static constexpr float kGlobalZ = 4084;

    static BubbleOnTouchLayer* create();

    using Layer::addChild;
    // The child's tree goes to the freeze's order.
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;

private:
    BubbleOnTouchLayer() = default;
    bool init() override;
    const char* getDumpKind() const override { return "BubbleOnTouchLayer"; }
};

class BubbleNodeLayer : public engine::Layer {
public:
    static constexpr int kDimmingTag = 1;
    static constexpr std::uint8_t kDimmingOpacity = 120;
    static constexpr float kDimmingZ = 3840;
    static constexpr float kLayerZ = 3841;
    static constexpr float kFloatZ = 3842;
    static constexpr float kChildZ = 4083;

    enum class DimMode : std::uint8_t { None = 0, Normal = 1, Clipping = 2 };

    static BubbleNodeLayer* create();

    // --- The dimming ---
    // The whole screen; nothing when it is already so.
    void setNormalBg();
    // All but the rectangle whose origin field holds the cut-out's centre.
    void setClippingBg(const engine::Rect& cutOut);
    // The node's content box, around its anchor point.
    void setClippingBg(const engine::Node* node);
    // The size, around the node's centre.
    void setClippingBg(const engine::Node* node, const engine::Size& size);
    // Off lets the touches through the dimming to the screen below.
    void setTouchEnabled(bool enabled);
    DimMode getDimMode() const { return m_mode; }
    engine::Node* getDimming() const { return getChildByTag(kDimmingTag); }

    // --- Floating ---
    void floatNode(engine::Node* node, std::uint8_t order);
    void floatNode(const std::vector<engine::Node*>& nodes, std::uint8_t order);
    void endFloatNode(engine::Node* node);
    void endFloatNode(const std::vector<engine::Node*>& nodes);
    void endFloatNodeAll();
    // The plain dimming, and every floated node ended.
    virtual void refresh();

    // --- Fades and the touch freeze ---
    // After 0.1 s the dimming fades over 0.3 s to its opacity (out) or to
    // nothing (in); then the callable, when set.
    void fadeOut(const std::function<void()>& callback);
    void fadeIn(const std::function<void()>& callback);
    // One freeze at a time: a second call keeps the first.
    void addTouchLayer();
    void removeTouchLayer();
    BubbleOnTouchLayer* getTouchLayer() const { return m_touchLayer.get(); }

    using Layer::addChild;
    // The child's tree goes above the dimming and the floated nodes.
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;

protected:
    BubbleNodeLayer() = default;
    bool init() override;
    const char* getDumpKind() const override { return "BubbleNodeLayer"; }

private:
    void replaceDimming(engine::Node* dimming);
    static void makeSwallowing(engine::Node* dimming);
    void runFade(std::uint8_t opacity, bool out, const std::function<void()>& callback);

    DimMode m_mode { DimMode::None };
    engine::RefPtr<BubbleOnTouchLayer> m_touchLayer;
    std::vector<std::pair<engine::RefPtr<engine::Node>, float>> m_floated;
};
