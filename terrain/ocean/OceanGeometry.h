#pragma once

// The vertices the ocean writes for its ripples and for the water drawn without shaders.

#include <cstdint>
#include <list>
#include <vector>

#include "platform/math/Vector.h"

namespace VornEngine
{

struct OceanRipple;

// Position, colour, one texture coordinate: 24 bytes.
struct OceanColorVertex
{
    float x = 0, y = 0, z = 0;
    uint32_t color = 0;
    float u = 0, v = 0;
};
static_assert(sizeof(OceanColorVertex) == 24, "the ripple and plain-water vertex is 24 bytes");

namespace OceanGeometry
{
// Six vertices (two triangles) per ripple, relative to the origin, 0.15 above the water
// (below it under water), white with the ripple's alpha.
void BuildRipples(const std::list<OceanRipple>& ripples, const Vector3& origin, bool underWater,
                  std::vector<OceanColorVertex>& out);
// The 300 x 300 quad round the eye at the water level, relative to the origin, with the
// scrolling texture offset (u, v); drawn with the indices 0 1 2 0 2 3.
void BuildPlainWater(const Vector3& eye, float level, const Vector3& origin, float u, float v,
                     OceanColorVertex out[4]);
// Advances the plain-water scroll by the elapsed seconds, kept below 1.
float AdvancePlainWaterScroll(float v, float seconds);
} // namespace OceanGeometry

} // namespace VornEngine
