#pragma once

// The motion picker of the lobby and the guild room: a detail balloon of
// six emote buttons in two columns that hides itself on a choice and hands
// the chosen motion code to its callback.
//
// Threads: main thread only.

#include "ui/BalloonDetailLayer.h"

#include <cstdint>
#include <functional>

class RoomMotion final : public BalloonDetailLayer {
public:
    // The room motion codes.
    enum MotionKind : std::uint8_t { Jump = 2, Bow = 3, Awkward = 4, Dance1 = 5, Dance2 = 6, Sit = 7 };
    using Callback = std::function<void(std::uint8_t motion)>;

    // Built, shown with its animation and autoreleased.
    static RoomMotion* create(std::uint8_t direction, const engine::Size& size, const engine::Vec2& position,
        const engine::Vec2& offset, const Callback& callback);

private:
    RoomMotion() = default;
    using BalloonDetailLayer::init;
    bool init(std::uint8_t direction, const engine::Size& size, const engine::Vec2& position,
        const engine::Vec2& offset, const Callback& callback);
    const char* getDumpKind() const override { return "RoomMotion"; }

    Callback m_callback;
};
