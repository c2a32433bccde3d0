/*
 * Maps rectangles and composes and inverts 2D maps; each function returns a new value and leaves
 * its operands as they were.
 */
#include "engine/AffineTransform.h"

#include <algorithm>

namespace engine {

Rect AffineTransform::apply(const Rect& rect) const
{
    // A rotation or a negative scale can make a different corner the extreme one: with a = -1, x
    // from 1 to 3 becomes -3 to -1, so the old right edge gives minX.
    const Vec2 corners[] = {
        apply(Vec2(rect.getMinX(), rect.getMinY())),
        apply(Vec2(rect.getMaxX(), rect.getMinY())),
        apply(Vec2(rect.getMinX(), rect.getMaxY())),
        apply(Vec2(rect.getMaxX(), rect.getMaxY())),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return { minX, minY, maxX - minX, maxY - minY };
}

AffineTransform AffineTransform::operator*(const AffineTransform& inner) const
{
    // Order matters: scaling by 2 times a translation by 3 gives tx = 2 * 3 + 0 = 6, the reverse
    // gives 3.
    return {
        a * inner.a + c * inner.b,
        b * inner.a + d * inner.b,
        a * inner.c + c * inner.d,
        b * inner.c + d * inner.d,
        a * inner.tx + c * inner.ty + tx,
        b * inner.tx + d * inner.ty + ty,
    };
}

AffineTransform AffineTransform::inverse() const
{
    float determinant = a * d - b * c;
    if (determinant == 0)
        return IDENTITY;
    float inv = 1 / determinant;
    // The translation is undone after the linear part: scale 2 with tx = 6 gives (0 - 2 * 6) *
    // 0.25 = -3.
    return {
        d * inv,
        -b * inv,
        -c * inv,
        a * inv,
        (c * ty - d * tx) * inv,
        (b * tx - a * ty) * inv,
    };
}

} // namespace engine
