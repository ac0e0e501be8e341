/*
 * Builds the water clip plane and the clear colour for the reflection pass.
 */
#include "terrain/ocean/OceanReflection.h"

#include <cmath>

namespace VornEngine
{
namespace OceanReflection
{

void WorldClipPlane(bool underWater, float level, float originY, float out[4])
{
    const float h = level - originY;
    out[0] = 0;
    out[1] = underWater ? -1.0f : 1.0f;
    out[2] = 0;
    // With h = 6 this keeps y >= 5.8 above water and y <= 6.1 under it.
    out[3] = underWater ? h + 0.1f : 0.2f - h;
}

ColorARGB ClearColor(const LinearColor& color)
{
    return color.ToARGB() & 0x00FFFFFFu;
}

} // namespace OceanReflection
} // namespace VornEngine
