#pragma once

// A pen of the recorded 2D graphics: colour, width, a texture laid over the stroke in screen
// space (not counted) and square caps at either end. A value: copies are independent.

#include <cstdint>

namespace VornEngine
{

class TextureEntity;

class CGDIPen
{
public:
    uint32_t colour = 0xff000000;
    float width = 1.0f;
    TextureEntity* texture = nullptr;
    int32_t startCap = 1;
    int32_t endCap = 1;

    void CopyFrom(const CGDIPen& other) { *this = other; }
};

} // namespace VornEngine
