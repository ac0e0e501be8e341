// The stencil shadow volume of an animated VornX model: the silhouette of its light-facing
// triangles extruded to one far point, with an optional front cap.
#include "models/vornx/VornXShadowVolume.h"

#include "core/geometry/SilhouetteEdgeSet.h"
#include "models/vornx/VornXModel.h"
#include "platform/math/FrustumCuller.h"

#include <cmath>

namespace VornEngine
{
namespace
{
// Measured on the projected vertical centre line of the bounding box, separately in x and y.
constexpr float kSmallOnScreen = 20; // pixels
} // namespace

// Leaves its result in volume.mode: 0 when the model is too small on screen and gets no volume, 1
// for sides without a cap, 2 for sides and front caps. A DRAW_STATIC model returns before mode is
// written, so the earlier value stays.
void CVornXModel::BuildShadowVolume(CFrustumCuller& volume, const ShadowLightParams& light,
                                    const Matrix4& world) const
{
    if (m_drawMode == DRAW_STATIC)
        return;
    const Vector3 lo(m_header.minExtent[0], m_header.minExtent[1], m_header.minExtent[2]);
    const Vector3 hi(m_header.maxExtent[0], m_header.maxExtent[1], m_header.maxExtent[2]);
    const float cx = (lo.x + hi.x) / 2, cz = (lo.z + hi.z) / 2;
    const Vector3 bottom = volume.ProjectPoint(Vector3(cx, lo.y, cz), world);
    const Vector3 top = volume.ProjectPoint(Vector3(cx, hi.y, cz), world);
    // Both differences must be small: 15 across and 19 up gives up here, while 5 across and 25 up
    // goes on.
    if (std::fabs(top.x - bottom.x) < kSmallOnScreen &&
        std::fabs(top.y - bottom.y) < kSmallOnScreen)
    {
        volume.mode = 0;
        return;
    }
    Vector3 box[8];
    // Bits 0, 1 and 2 of i pick the high x, y and z, so corner 5 is (hi.x, lo.y, hi.z).
    for (int i = 0; i < 8; ++i)
        box[i] = Vector3::TransformCoord(
            Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z), world);
    volume.mode = volume.TestPoints(box, 8) ? 2 : 1;

    const Vector3 towardLight = -light.direction;
    auto corner = [&](uint16_t index)
    { return Vector3::TransformCoord(GetSkinnedVertexPosition(index), world); };
    bool geoset0Taken = false;
    CSilhouetteEdgeSet edges;
    for (const ModelRenderPass& pass : m_passes)
    {
        if (pass.geoset >= 0 && size_t(pass.geoset) < m_showGeosets.size() &&
            !m_showGeosets[pass.geoset])
            continue;
        // Passes with blendmode 0 always go on. A blended one counts only as the first visible
        // pass of geoset 0, so further blended layers over that geoset add no second volume.
        if (pass.blendmode != 0 && (pass.geoset != 0 || geoset0Taken))
            continue;
        if (pass.geoset == 0)
            geoset0Taken = true;
        const uint32_t triangles = pass.indexCount / 3;
        // The division drops leftover indices: an indexCount of 7 gives 2 triangles and needs 6
        // indices. A pass reaching past the index array is skipped whole.
        if (size_t(pass.indexStart) + size_t(triangles) * 3 > m_indices.size())
            continue;

        edges.Clear();
        int edgeCount = 0;
        // Room for the worst case, every triangle facing the light; CommitVertices later gets the
        // number really written.
        Vector3* cap = volume.mode == 2 ? volume.AllocVertices(int(triangles) * 3) : nullptr;
        int capWritten = 0;
        for (uint32_t t = 0; t < triangles; ++t)
        {
            const uint16_t* tri = &m_indices[pass.indexStart + t * 3];
            const Vector3 p = corner(tri[0]), q = corner(tri[1]), r = corner(tri[2]);
            // For p (0,0,0), q (1,0,0), r (1,0,1) this gives (0,1,0), which faces a light shining
            // straight down. Swapping the operands would select the opposite triangles. Edge-on
            // triangles, with a dot product of 0, are kept.
            const Vector3 n = Vector3::Cross(r - q, q - p);
            if (Vector3::Dot(n, towardLight) < 0)
                continue;
            AddSilhouetteEdge(edges, edgeCount, tri[0], tri[1]);
            AddSilhouetteEdge(edges, edgeCount, tri[1], tri[2]);
            AddSilhouetteEdge(edges, edgeCount, tri[2], tri[0]);
            if (cap)
            {
                cap[capWritten++] = p;
                cap[capWritten++] = r;
                cap[capWritten++] = q;
            }
        }
        if (cap)
            volume.CommitVertices(capWritten);

        if (light.extrude)
            WriteSilhouetteSides(volume, edges, corner,
                                 world.GetTranslation() + light.direction * light.extrusion);
    }
}

} // namespace VornEngine
