#pragma once

#include <cstdint>
#include <cstring>

#include "platform/image/Image.h"

namespace VornTest
{

// The 32-bit pixel at (x, y) of the first level of a four-byte-per-pixel image.
inline uint32_t Pixel(const VornEngine::Image& image, uint32_t x, uint32_t y)
{
    uint32_t v;
    std::memcpy(&v, &image.Level(0, 0)[(size_t(y) * image.width + x) * 4], 4);
    return v;
}

} // namespace VornTest
