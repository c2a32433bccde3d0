#pragma once

// The grip by which the player drags the top edge of a resizable panel (the
// chat logs) between a lower and an upper bound. A tap without a drag jumps
// to the next of a cycle of stops. Every move reaches the owner as a
// vertical delta, by which it resizes the panel.
//
// Threads: main thread only.

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "ui/TouchSimple.h"

#include <cstdint>
#include <vector>

namespace engine {
class Sprite;
}

class StretchHandleListener {
public:
    virtual ~StretchHandleListener() = default;
    virtual void onMoveStretch(float delta) = 0;
};

class StretchHandle final : public engine::Node, public TouchSimple {
public:
    enum StretchKind : std::uint8_t { ToTop = 0, ToBottom = 1, ToStart = 2 };
    static constexpr const char* kGrip = "Parts/Chat/ScrollButton.png";
    static constexpr std::uint8_t kIdleOpacity = 100;
    // A single move longer than this makes the touch a drag.
    static constexpr float kDragStep = 2;

    // upper: the world y the grip's top stays below; the lower bound is the
    // minimum plus the offset's y. The listener is not owned.
    static StretchHandle* create(
        StretchHandleListener* listener, float upper, float minimum, const engine::Vec2& offset);

    float getMinStretch() const { return m_lower; }
    void setMinStretch(float lower) { m_lower = lower; }
    const std::vector<StretchKind>& getTouchKindVec() const { return m_stops; }
    void setTouchKindVec(const std::vector<StretchKind>& stops);
    engine::Sprite* getGrip() const { return m_grip; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // A cancelled touch ends like a drag: no jump.
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

private:
    enum class Gesture : std::uint8_t { Idle = 0, Touching = 1, Dragged = 2 };

    StretchHandle() = default;
    using Node::init;
    bool init(StretchHandleListener* listener, float upper, float minimum, const engine::Vec2& offset);
    float stopDelta(StretchKind kind) const;
    void endTouch();
    const char* getDumpKind() const override { return "StretchHandle"; }

    StretchHandleListener* m_listener { nullptr };
    float m_upper { 0 };
    float m_lower { 0 };
    engine::Vec2 m_offset;
    std::vector<StretchKind> m_stops { ToTop, ToBottom, ToStart };
    std::size_t m_nextStop { 0 };
    float m_startY { 0 };
    float m_lastTouchY { 0 };
    Gesture m_gesture { Gesture::Idle };
    engine::Sprite* m_grip { nullptr }; // a child
};
