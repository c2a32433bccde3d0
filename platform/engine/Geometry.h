/*
 * Plain float value types for positions, extents and rectangles, with the arithmetic that layout
 * code needs. A rectangle is stored as an origin and a size, and its edges are worked out from
 * these on request, so changing either field moves the edges with nothing to refresh. The types
 * hold no shared state apart from constants, and they check no ranges: negative sizes and
 * non-finite values pass straight through.
 */
#pragma once

#include <cmath>

namespace engine {

// Points and sizes are in design points; the y axis points up.
struct Vec2 {
    float x { 0 };
    float y { 0 };

    // Declared because the constructor below would otherwise suppress it; it leaves the fields at
    // their zero defaults.
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_)
        : x(x_)
        , y(y_)
    {
    }

    constexpr Vec2 operator+(const Vec2& v) const { return { x + v.x, y + v.y }; }
    constexpr Vec2 operator-(const Vec2& v) const { return { x - v.x, y - v.y }; }
    constexpr Vec2 operator-() const { return { -x, -y }; }
    constexpr Vec2 operator*(float s) const { return { x * s, y * s }; }
    // Expects a nonzero s: with IEEE floats a zero divisor gives infinities or NaN.
    constexpr Vec2 operator/(float s) const { return { x / s, y / s }; }
    // The sum is complete before it is assigned, so v may be this same object, as in a += a.
    Vec2& operator+=(const Vec2& v) { return *this = *this + v; }
    Vec2& operator-=(const Vec2& v) { return *this = *this - v; }
    Vec2& operator*=(float s) { return *this = *this * s; }
    // Exact comparison with no tolerance, so results of different roundings can differ; NaN equals
    // nothing, itself included.
    constexpr bool operator==(const Vec2& v) const { return x == v.x && y == v.y; }

    bool isZero() const { return x == 0 && y == 0; }
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& v) const { return (*this - v).length(); }
    float dot(const Vec2& v) const { return x * v.x + y * v.y; }
    // Radians, counter-clockwise from the x axis.
    float getAngle() const { return std::atan2(y, x); }

    // Only declared here, since the type is still incomplete inside its own body; the definitions
    // follow the struct.
    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

inline const Vec2 Vec2::ZERO { 0, 0 };
inline const Vec2 Vec2::ONE { 1, 1 };
// Anchors are fractions of a width and height counted from the bottom left, so top is y = 1. On a
// 100 by 40 box the middle falls at (50, 20).
inline const Vec2 Vec2::ANCHOR_MIDDLE { 0.5f, 0.5f };
inline const Vec2 Vec2::ANCHOR_BOTTOM_LEFT { 0, 0 };
inline const Vec2 Vec2::ANCHOR_TOP_LEFT { 0, 1 };
inline const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT { 1, 0 };
inline const Vec2 Vec2::ANCHOR_TOP_RIGHT { 1, 1 };
inline const Vec2 Vec2::ANCHOR_MIDDLE_LEFT { 0, 0.5f };
inline const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT { 1, 0.5f };
inline const Vec2 Vec2::ANCHOR_MIDDLE_TOP { 0.5f, 1 };
inline const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM { 0.5f, 0 };

using Point = Vec2;

struct Vec3 {
    float x { 0 };
    float y { 0 };
    float z { 0 };

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_)
        : x(x_)
        , y(y_)
        , z(z_)
    {
    }

    constexpr Vec3 operator+(const Vec3& v) const { return { x + v.x, y + v.y, z + v.z }; }
    constexpr Vec3 operator-(const Vec3& v) const { return { x - v.x, y - v.y, z - v.z }; }
    constexpr Vec3 operator*(float s) const { return { x * s, y * s, z * s }; }
    constexpr bool operator==(const Vec3& v) const { return x == v.x && y == v.y && z == v.z; }
};

// Separate from Vec2 with no conversion between them, so passing a named point where a size is
// wanted does not compile.
struct Size {
    float width { 0 };
    float height { 0 };

    constexpr Size() = default;
    constexpr Size(float w, float h)
        : width(w)
        , height(h)
    {
    }

    constexpr Size operator+(const Size& s) const { return { width + s.width, height + s.height }; }
    constexpr Size operator-(const Size& s) const { return { width - s.width, height - s.height }; }
    constexpr Size operator*(float s) const { return { width * s, height * s }; }
    constexpr Size operator/(float s) const { return { width / s, height / s }; }
    constexpr bool operator==(const Size& s) const { return width == s.width && height == s.height; }

    static const Size ZERO;
};

inline const Size Size::ZERO { 0, 0 };

// With a size that is not negative, origin is the bottom-left corner. A negative width is not
// normalised: it puts getMaxX below getMinX, and containsPoint then rejects every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h)
        : origin(x, y)
        , size(w, h)
    {
    }
    constexpr Rect(const Vec2& o, const Size& s)
        : origin(o)
        , size(s)
    {
    }

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2; }
    // For origin.x 10 and width 20 the middle is 20 and this edge is 30.
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside.
    bool containsPoint(const Vec2& point) const;
    bool intersectsRect(const Rect& rect) const;
    Rect unionWithRect(const Rect& rect) const;
    constexpr bool operator==(const Rect& r) const { return origin == r.origin && size == r.size; }

    static const Rect ZERO;
};

inline const Rect Rect::ZERO { 0, 0, 0, 0 };

} // namespace engine
