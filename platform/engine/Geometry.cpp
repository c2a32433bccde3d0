/*
 * Tests and joins axis-aligned rectangles by comparing their minimum and maximum edges.
 */
#include "engine/Geometry.h"

#include <algorithm>

namespace engine {

bool Rect::containsPoint(const Vec2& point) const
{
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& rect) const
{
    // Touching rects intersect: spans 0 to 10 and 10 to 20 pass, as 10 < 10 is false.
    return !(getMaxX() < rect.getMinX() || rect.getMaxX() < getMinX() || getMaxY() < rect.getMinY()
        || rect.getMaxY() < getMinY());
}

Rect Rect::unionWithRect(const Rect& rect) const
{
    // An empty rect still counts: ZERO joined with (5, 5, 2, 2) gives (0, 0, 7, 7).
    float minX = std::min(getMinX(), rect.getMinX());
    float minY = std::min(getMinY(), rect.getMinY());
    float maxX = std::max(getMaxX(), rect.getMaxX());
    float maxY = std::max(getMaxY(), rect.getMaxY());
    return { minX, minY, maxX - minX, maxY - minY };
}

} // namespace engine
