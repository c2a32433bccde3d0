#pragma once

#include "engine/Geometry.h"

namespace engine {

// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a { 1 };
    float b { 0 };
    float c { 0 };
    float d { 1 };
    float tx { 0 };
    float ty { 0 };

    static AffineTransform translation(float x, float y) { return { 1, 0, 0, 1, x, y }; }
    static AffineTransform scaling(float sx, float sy) { return { sx, 0, 0, sy, 0, 0 }; }

    Vec2 apply(const Vec2& point) const { return { a * point.x + c * point.y + tx, b * point.x + d * point.y + ty }; }
    // The axis-aligned box around the mapped corners.
    Rect apply(const Rect& rect) const;

    // The map that applies `inner` first, then this one.
    AffineTransform operator*(const AffineTransform& inner) const;
    // A singular map (a zero scale) inverts to the identity.
    AffineTransform inverse() const;

    bool operator==(const AffineTransform&) const = default;

    static const AffineTransform IDENTITY;
};

inline const AffineTransform AffineTransform::IDENTITY {};

} // namespace engine
