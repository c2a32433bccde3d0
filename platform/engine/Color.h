/*
 * Holds colours in three forms, bytes without and with a fourth channel and floats with one, and
 * converts between them. Bytes become floats by dividing by 255 and floats become bytes by
 * multiplying by 255. Conversions that lose something are explicit, while adding a fourth byte to
 * a three-byte colour takes a constructor with two arguments. Equality compares each channel
 * exactly, for floats too.
 */
#pragma once

#include <cstdint>

namespace engine {

// Declared ahead because each conversion below names a type that is defined later.
struct Color4B;
struct Color4F;

struct Color3B {
    std::uint8_t r { 0 };
    std::uint8_t g { 0 };
    std::uint8_t b { 0 };

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_)
        : r(r_)
        , g(g_)
        , b(b_)
    {
    }
    explicit Color3B(const Color4B& color);

    constexpr bool operator==(const Color3B& c) const { return r == c.r && g == c.g && b == c.b; }

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B BLUE;
    static const Color3B YELLOW;
    static const Color3B ORANGE;
    static const Color3B MAGENTA;
    static const Color3B GRAY;
};

// A default one is all zeros, so it differs from BLACK, whose fourth channel is 255.
struct Color4B {
    std::uint8_t r { 0 };
    std::uint8_t g { 0 };
    std::uint8_t b { 0 };
    std::uint8_t a { 0 };

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_)
        , g(g_)
        , b(b_)
        , a(a_)
    {
    }
    constexpr Color4B(const Color3B& color, std::uint8_t a_)
        : r(color.r)
        , g(color.g)
        , b(color.b)
        , a(a_)
    {
    }
    explicit Color4B(const Color4F& color);

    constexpr bool operator==(const Color4B& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }

    static const Color4B WHITE;
    static const Color4B BLACK;
};

struct Color4F {
    float r { 0 };
    float g { 0 };
    float b { 0 };
    float a { 0 };

    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_)
        : r(r_)
        , g(g_)
        , b(b_)
        , a(a_)
    {
    }
    explicit constexpr Color4F(const Color4B& c)
        : r(c.r / 255.0f)
        , g(c.g / 255.0f)
        , b(c.b / 255.0f)
        , a(c.a / 255.0f)
    {
    }

    constexpr bool operator==(const Color4F& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
};

inline Color3B::Color3B(const Color4B& color)
    : r(color.r)
    , g(color.g)
    , b(color.b)
{
}

// The cast cuts the fraction off instead of rounding: 0.5 gives 127.5 and is stored as 127. Each
// channel has to lie within 0 to 1, since a product that doesn't fit a byte has no defined result.
inline Color4B::Color4B(const Color4F& color)
    : r(static_cast<std::uint8_t>(color.r * 255))
    , g(static_cast<std::uint8_t>(color.g * 255))
    , b(static_cast<std::uint8_t>(color.b * 255))
    , a(static_cast<std::uint8_t>(color.a * 255))
{
}

// The constants are defined here because their type is still incomplete inside its own class body;
// inline lets several source files include the header and share one object.
inline const Color3B Color3B::WHITE { 255, 255, 255 };
inline const Color3B Color3B::BLACK { 0, 0, 0 };
inline const Color3B Color3B::RED { 255, 0, 0 };
inline const Color3B Color3B::GREEN { 0, 255, 0 };
inline const Color3B Color3B::BLUE { 0, 0, 255 };
inline const Color3B Color3B::YELLOW { 255, 255, 0 };
inline const Color3B Color3B::ORANGE { 255, 127, 0 };
inline const Color3B Color3B::MAGENTA { 255, 0, 255 };
inline const Color3B Color3B::GRAY { 166, 166, 166 };
inline const Color4B Color4B::WHITE { 255, 255, 255, 255 };
inline const Color4B Color4B::BLACK { 0, 0, 0, 255 };

} // namespace engine
