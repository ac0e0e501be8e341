/*
 * Converts colours between packed 32-bit ARGB, float channels and decimal text. Packing goes
 * through ToByte, so out-of-range floats saturate, while ParseColorInts hands back integers
 * without any 0-255 check.
 */
#include "platform/math/Color.h"

#include <cstdio>

namespace VornEngine
{
namespace
{
uint32_t ToByte(float v)
{
    // A negated test, so that NaN also becomes 0 and does not reach the cast.
    if (!(v > 0.0f))
        return 0;
    if (v >= 1.0f)
        return 0xff;
    // Adding 0.5 makes the truncating cast round to nearest: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<uint32_t>(v * 255.0f + 0.5f);
}
} // namespace

LinearColor::LinearColor(ColorARGB c)
    : r(ColorRed(c) / 255.0f), g(ColorGreen(c) / 255.0f), b(ColorBlue(c) / 255.0f),
      a(ColorAlpha(c) / 255.0f)
{
}

ColorARGB LinearColor::ToARGB() const
{
    return (ToByte(a) << 24) | (ToByte(r) << 16) | (ToByte(g) << 8) | ToByte(b);
}

std::string ColorToRGBText(ColorARGB c)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d %d %d", ColorRed(c), ColorGreen(c), ColorBlue(c));
    return text;
}

std::string ColorToRGBAText(ColorARGB c)
{
    char text[48];
    std::snprintf(text, sizeof text, "%d %d %d %d", ColorRed(c), ColorGreen(c), ColorBlue(c),
                  ColorAlpha(c));
    return text;
}

int ParseColorInts(const char* text, int* values, int maxCount)
{
    if (text == nullptr || values == nullptr)
        return 0;
    int count = 0;
    const char* p = text;
    while (count < maxCount)
    {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f')
            ++p;
        const char* start = p;
        bool negative = false;
        if (*p == '+' || *p == '-')
            negative = *p++ == '-';
        // A comma, a lone sign or the end of the text stops the reading: "10,20" yields one value.
        if (*p < '0' || *p > '9')
        {
            p = start;
            break;
        }
        long long value = 0;
        while (*p >= '0' && *p <= '9')
        {
            // Digits are still consumed but no longer added once the int limit is reached, so
            // value cannot overflow: 99999999999 is stored as 2147483647.
            if (value < 0x7fffffffLL)
                value = value * 10 + (*p - '0');
            ++p;
        }
        if (value > 0x7fffffffLL)
            value = 0x7fffffffLL;
        values[count++] = static_cast<int>(negative ? -value : value);
    }
    return count;
}

} // namespace VornEngine
