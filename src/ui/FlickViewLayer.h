#pragma once

// The banner pager: one of several pages in a clipped window, sliding to the
// next or previous page on a flick, or by itself after a set time. A flick
// counts only within 15 degrees of an axis (half the flick cone).
//
// The per-frame check reads the flick flag, which only a release clears: a
// drag held after a page change changes the page again once the slide has
// ended.
//
// Threads: main thread only.

#include "engine/ClippingNode.h"
#include "engine/RefPtr.h"
#include "ui/TapLayerColor.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class FlickViewLayer final : public TapLayerColor {
public:
    static constexpr int kAutoChangeTag = 2;
    static constexpr int kMoveTag = 3;
    static constexpr float kMoveSeconds = 0.25f;
    static constexpr double kDefaultFlickCone = 30.0;

    static FlickViewLayer* create(
        const engine::Color4B& color, float width, float height, const std::vector<engine::Node*>& pages);

    // Owners assign these directly after creation (flick bits).
    std::int8_t enabledDirections { 15 };
    // Flicks sharing a bit with these go to the next page, the others back.
    std::int8_t forwardDirections { kFlickLeft | kFlickDown };
    double flickCone { kDefaultFlickCone };
    // Held for owners; the pager never calls it.
    std::function<void(engine::Node* page)> tapCallback;
    // When a change has finished: the current page and the one that left.
    std::function<void(engine::Node* current, engine::Node* left)> pageLeftCallback;
    // When a change starts, with the new page.
    std::function<void(engine::Node* page)> pageChangedCallback;

    // Every `seconds` (0 or less: never), `changeView(direction)`; the count
    // starts again at every change and every release.
    void setAutoChange(std::int8_t seconds, std::int8_t direction);
    // Nothing with fewer than two pages or while a slide runs.
    void changeView(std::int8_t directions);
    void callbackMoveEnd();

    using TapLayerColor::setFlickFlg;
    void setFlickFlg() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCanceled(engine::Touch* touch, engine::Event* event) override;
    void update(float dt) override;

    engine::Node* getCurrentPage() const;
    std::size_t getCurrentIndex() const { return m_current; }
    std::size_t getPageCount() const { return m_pages.size(); }
    std::int8_t getMovingCount() const { return m_movingCount; }
    engine::ClippingNode* getClippingWindow() const { return m_window.get(); }

    ~FlickViewLayer() override;

protected:
    const char* getDumpKind() const override { return "FlickViewLayer"; }

private:
    FlickViewLayer() = default;
    using LayerColor::init;
    bool init(const std::vector<engine::Node*>& pages);
    void startAutoChange();
    void slide(engine::Node* page, const engine::Vec2& to, bool leaving);

    std::vector<engine::RefPtr<engine::Node>> m_pages;
    std::size_t m_current { 0 };
    std::int8_t m_autoChangeTime { 0 };
    std::int8_t m_autoChangeDirection { 0 };
    std::int8_t m_movingCount { 0 };
    engine::RefPtr<engine::Node> m_leavingPage;
    engine::RefPtr<engine::ClippingNode> m_window;
};
