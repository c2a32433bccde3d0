#pragma once

// A scroll view that scrolls only for finger moves in one of a set of
// allowed directions, so that a list scrolling one way can sit inside a view
// that reacts to moves the other way (the gacha list: 40 to 140 and 220 to
// 320 degrees, within 50 degrees of vertical).
//
// Threads: main thread only.

#include "engine/ui/ScrollView.h"

#include <vector>

// One allowed range of move directions, in degrees from 0 to 360, where 90
// is a move down and 270 a move up. A start above the end wraps through 0.
struct ScrollViewExSetAngleStruct {
    double start { 0 };
    double end { 0 };
};

class ScrollViewEx final : public engine::ui::ScrollView {
public:
    static ScrollViewEx* create(const engine::Size& size, engine::Node* container);
    static ScrollViewEx* create();

    // Replaces the ranges; an empty list allows every direction.
    void setEnableAngle(const std::vector<ScrollViewExSetAngleStruct>& ranges) { m_ranges = ranges; }

    // The direction of a move (dx, dy): 180 + atan2(dy, dx) in degrees.
    static double moveDirection(const engine::Vec2& move);
    // Whether the ranges allow the direction (every direction without one).
    bool isEnableAngle(double direction) const;

    // A move outside the ranges never starts scrolling, and once scrolling it
    // is ignored unless it is within the start threshold.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;

    ~ScrollViewEx() override;

protected:
    const char* getDumpKind() const override { return "ScrollViewEx"; }

private:
    ScrollViewEx() = default;

    std::vector<ScrollViewExSetAngleStruct> m_ranges;
};
