#pragma once

// A light record as the scene hands it to the effect library (a device light) with the score
// its selection gives it, and its text form "%d %f (%f %f %f %f) %f %f %f" (type, range,
// diffuse r g b a, attenuations 0, 1 and 2).

#include "platform/render/RenderTypes.h"

#include <cstdint>
#include <string>

namespace VornEngine
{

struct CLightParam
{
    LightDesc light;
    int32_t score = 0;

    // A point light: diffuse (1, 1, 0, 1), range 7, attenuations 0.3, 0.1 and 1.
    CLightParam();

    // Range r; attenuations 1/r, 0.5/r and 5/r^2 when r > 1, else 1, 0.5 and 5.
    void SetRange(float range);

    // The text form; empty when it cannot be written.
    std::string ToString() const;
    // Reads the text form (ambient and position become zero); false, unchanged, when the text
    // does not hold all nine values.
    bool FromString(const char* text);
};

} // namespace VornEngine
