#pragma once

// The panel at the bottom of the outfit screen: a translucent backdrop, an
// invisible strip along its top edge (`FopperyHeader`) that carries the
// owner's tabs and buttons and the handle at its right. Dragging the handle
// resizes the panel between 60 points and 80 % of the room above it; a tap
// on the handle snaps it back to the default height. After each height
// change the owner's resize callback runs on the next action step; further
// drag steps are dropped until the owner calls unlockMove, so the list is
// laid out once per step.
//
// The avatar maker's menu derives from it (its own init after this one and
// its own default height), so the class is usable outside the outfit screen.
//
// Threads: main thread only.

#include "ui/TouchSimple.h"

#include "engine/Node.h"

#include <functional>

namespace engine {
class Sprite;
}

class FopperyHeader final : public engine::Node {
public:
    static FopperyHeader* create();

private:
    FopperyHeader() = default;
    using engine::Node::init;
    bool init() override;
    const char* getDumpKind() const override { return "FopperyHeader"; }
};

class FopperyMenu : public engine::Node, public TouchSimple {
public:
    using ResizeCallback = std::function<void(engine::Node* sender)>;
    static constexpr int kHeaderTag = 1;
    static constexpr float kMinHeight = 60;
    static constexpr float kTapSlop = 2;
    static constexpr const char* kHandleImage = "Parts/General/ScrollButtonNarrow.png";
    static constexpr const char* kFlickSe = "Se/General/Flick.ogg";

    // Null when init fails; a subclass's init runs.
    static FopperyMenu* create(engine::Node* layer, ResizeCallback onResize);

    float getMovePoint() const { return m_movePoint; }
    void unlockMove() { m_moveLock = false; }
    virtual void initSize();
    virtual float getDefaultY() const { return 130; }
    void moveFuncExe();

    // The handle's drag, by the touch's y on the screen.
    bool handleBegan(float y);
    void handleMoved(float y);
    void handleEnded();

    float getHeight() const;
    float getMaxHeight() const { return m_maxHeight; }
    FopperyHeader* getHeader() const { return m_header; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

protected:
    FopperyMenu() = default;
    using engine::Node::init;
    virtual bool init(engine::Node* layer, ResizeCallback onResize);
    // The backdrop's new size after every height change; for subclasses.
    virtual void onResizeLogBg(const engine::Size&) { }
    const char* getDumpKind() const override { return "FopperyMenu"; }

private:
    void setBackdropHeight(float height);

    ResizeCallback m_onResize;
    engine::Sprite* m_backdrop { nullptr };
    FopperyHeader* m_header { nullptr };
    engine::Sprite* m_handle { nullptr };
    float m_lastTouchY { 0 };
    float m_minHeight { 0 };
    float m_maxHeight { 0 };
    float m_movePoint { 0 };
    bool m_moveLock { false };
    float m_headerDefaultY { 0 };
    bool m_tap { false };
    bool m_moving { false };
};
