#pragma once

#include <cstdint>

namespace VornEngine
{

// A render viewport in pixels, with its depth range (the device's viewport record).
struct Viewport
{
    uint32_t x = 0, y = 0;
    uint32_t width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
};

} // namespace VornEngine
