#pragma once

#include <type_traits>

#include <cstdint>
#include <string>

namespace VornEngine
{

// Packed 32-bit colour, alpha in the top byte (devices, vertices and pens).
using ColorARGB = uint32_t;

constexpr ColorARGB MakeColorARGB(int a, int r, int g, int b)
{
    return (static_cast<uint32_t>(a & 0xff) << 24) | (static_cast<uint32_t>(r & 0xff) << 16) |
           (static_cast<uint32_t>(g & 0xff) << 8) | static_cast<uint32_t>(b & 0xff);
}
constexpr ColorARGB MakeColorRGBA(int r, int g, int b, int a)
{
    return MakeColorARGB(a, r, g, b);
}
constexpr ColorARGB MakeColorXRGB(int r, int g, int b)
{
    return MakeColorARGB(0xff, r, g, b);
}
constexpr int ColorAlpha(ColorARGB c)
{
    return static_cast<int>(c >> 24);
}
constexpr int ColorRed(ColorARGB c)
{
    return static_cast<int>((c >> 16) & 0xff);
}
constexpr int ColorGreen(ColorARGB c)
{
    return static_cast<int>((c >> 8) & 0xff);
}
constexpr int ColorBlue(ColorARGB c)
{
    return static_cast<int>(c & 0xff);
}

// Four float channels, nominally 0 to 1 (GUI elements, fog, ocean).
struct LinearColor
{
    float r = 0, g = 0, b = 0, a = 0;

    constexpr LinearColor() = default;
    constexpr LinearColor(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    explicit LinearColor(ColorARGB c);

    // Each channel clamped to 0..1 and rounded to the nearest byte.
    ColorARGB ToARGB() const;

    constexpr LinearColor operator+(const LinearColor& c) const
    {
        return {r + c.r, g + c.g, b + c.b, a + c.a};
    }
    constexpr LinearColor operator-(const LinearColor& c) const
    {
        return {r - c.r, g - c.g, b - c.b, a - c.a};
    }
    constexpr LinearColor operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const LinearColor& c) const
    {
        return r == c.r && g == c.g && b == c.b && a == c.a;
    }

    static constexpr LinearColor Modulate(const LinearColor& x, const LinearColor& y)
    {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    static constexpr LinearColor Lerp(const LinearColor& x, const LinearColor& y, float s)
    {
        return x + (y - x) * s;
    }
};

// Script colour texts: "r g b" and "r g b a" of 0-255 integers.
std::string ColorToRGBText(ColorARGB c);
std::string ColorToRGBAText(ColorARGB c);
// Reads up to maxCount blank-separated integers from the start of the text, as "%d %d %d"
// would; returns how many were read (0 for a null text).
int ParseColorInts(const char* text, int* values, int maxCount);

static_assert(sizeof(LinearColor) == 16 && std::is_trivially_copyable_v<LinearColor>);

} // namespace VornEngine
