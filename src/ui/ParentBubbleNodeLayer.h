#pragma once

// The focus overlay that carries a red arrow and a hand ready for use, both
// added above the dimming.
//
// Threads: main thread only.

#include "ui/BubbleNodeLayer.h"

#include "engine/RefPtr.h"

class BarPointedArrow;
class BarPointedFinger;

class ParentBubbleNodeLayer final : public BubbleNodeLayer {
public:
    static constexpr float kPointerAngle = 135;
    static constexpr float kPointerDistance = 5;

    static ParentBubbleNodeLayer* create();

    BarPointedArrow* getRedArrow() const { return m_arrow.get(); }
    void setRedArrow(BarPointedArrow* arrow) { m_arrow = arrow; }
    BarPointedFinger* getFinger() const { return m_finger.get(); }
    void setFinger(BarPointedFinger* finger) { m_finger = finger; }

    // The overlay's refresh, with both pointers hidden.
    void refresh() override;

private:
    ParentBubbleNodeLayer() = default;
    bool init() override;
    const char* getDumpKind() const override { return "ParentBubbleNodeLayer"; }

    engine::RefPtr<BarPointedArrow> m_arrow;
    engine::RefPtr<BarPointedFinger> m_finger;
};
