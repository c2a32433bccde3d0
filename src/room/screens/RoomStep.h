#pragma once

// The walking step shared by every figure of a room and by the camera: the
// per-frame step of a move is move / (5 * sqrt(|x| + |y|)) in both
// coordinates, so a walk takes the same number of frames on every client
// whatever the frame time.

#include "engine/Geometry.h"

#include <cmath>

namespace roomstep {

inline engine::Vec2 fixedMoveAmount(const engine::Vec2& move)
{
    const float length = std::fabs(move.x) + std::fabs(move.y);
    if (length == 0)
        return {};
    const float frames = 5 * std::sqrt(length);
    return { move.x / frames, move.y / frames };
}

// One axis of a frame's step: the frame step, but never past the rest.
inline float clampStep(float frame, float rest)
{
    if (frame > 0)
        return std::fmin(frame, rest);
    if (frame < 0)
        return std::fmax(frame, rest);
    return 0;
}

} // namespace roomstep
