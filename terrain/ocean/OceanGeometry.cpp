/*
 * Fills vertex arrays for the ocean's flat, horizontal quads in coordinates relative to the render
 * origin, and leaves the drawing to COceanManager.
 */
#include "terrain/ocean/OceanGeometry.h"

#include "terrain/ocean/COceanManager.h"

namespace VornEngine
{
namespace OceanGeometry
{

void BuildRipples(const std::list<OceanRipple>& ripples, const Vector3& origin, bool underWater,
                  std::vector<OceanColorVertex>& out)
{
    out.clear();
    out.reserve(ripples.size() * 6);
    const float offset = underWater ? -0.15f : 0.15f;
    for (const OceanRipple& r : ripples)
    {
        const float cx = r.position.x - origin.x;
        const float cy = r.position.y - origin.y + offset;
        const float cz = r.position.z - origin.z;
        // The radius is half the side, so radius 2 gives a 4 x 4 square, split along one diagonal.
        const float s = r.radius;
        // Alpha sits in the top byte: an alpha of 128 gives 0x80FFFFFF.
        const uint32_t color = (static_cast<uint32_t>(r.GetAlphaByte()) << 24) | 0xFFFFFFu;
        auto add = [&](float x, float z, float u, float v) {
            out.push_back({x, cy, z, color, u, v});
        };
        add(cx + s, cz + s, 1, 1);
        add(cx - s, cz - s, 0, 0);
        add(cx + s, cz - s, 1, 0);
        add(cx + s, cz + s, 1, 1);
        add(cx - s, cz + s, 0, 1);
        add(cx - s, cz - s, 0, 0);
    }
}

void BuildPlainWater(const Vector3& eye, float level, const Vector3& origin, float u, float v,
                     OceanColorVertex out[4])
{
    const float x = eye.x - origin.x;
    const float y = level - origin.y;
    const float z = eye.z - origin.z;
    constexpr uint32_t kColor = 0x80FFFFFFu;
    // 30 texture units span 300 world units, 10 to a repeat. The parameter v fills the first
    // coordinate, so its scroll runs along x.
    out[0] = {x + 150, y, z + 150, kColor, v + 30, u + 30};
    out[1] = {x - 150, y, z + 150, kColor, v, u + 30};
    out[2] = {x - 150, y, z - 150, kColor, v, u};
    out[3] = {x + 150, y, z - 150, kColor, v + 30, u};
}

float AdvancePlainWaterScroll(float v, float seconds)
{
    v += seconds * 0.05f;
    // At 0.05 a second one unit takes 20 seconds; dropping a whole unit leaves a repeating texture
    // where it was.
    if (v > 1.0f)
        v -= 1.0f;
    return v;
}

} // namespace OceanGeometry
} // namespace VornEngine
