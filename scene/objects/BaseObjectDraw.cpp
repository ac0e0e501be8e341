// Bounding-shape lines of the base object: in colour for the scene's bounding-box view, and
// position-only for occlusion queries.
#include "scene/objects/BaseObject.h"

#include "platform/render/IRenderDevice.h"
#include "platform/render/VertexFormat.h"
#include "scene/SceneState.h"

namespace VornEngine
{

namespace
{
// Bottom, top, then the four sides of an eight-vertex shape; the first four lines close a
// four-vertex shape.
constexpr uint16_t kLineIndices[24] = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6,
                                       6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7};

struct ColouredVertex
{
    Vector3 position;
    uint32_t colour;
};
static_assert(sizeof(ColouredVertex) == 16);

// The render vertices as 4 or 8 points (a single point becomes a small diamond 0.2 high);
// 0 when there is nothing to draw or no device to draw on.
int LineVertices(CBaseObject& object, SceneState* state, Vector3 points[8])
{
    if (!state || !state->device)
        return 0;
    int count = 0;
    object.GetRenderVertices(points, &count);
    if (count == 1)
    {
        const Vector3 v = points[0];
        points[1] = Vector3(v.x + 0.1f, v.y + 0.1f, v.z);
        points[2] = Vector3(v.x, v.y + 0.2f, v.z);
        points[3] = Vector3(v.x - 0.1f, v.y + 0.1f, v.z);
        count = 4;
    }
    return count == 4 || count == 8 ? count : 0;
}

void DrawLines(IRenderDevice* device, int count, const void* vertices, uint32_t stride)
{
    const uint32_t lines = count == 8 ? 12u : 4u;
    device->DrawIndexedPrimitiveUP(PrimitiveType::LineList, 0, static_cast<uint32_t>(count), lines,
                                   kLineIndices, vertices, stride);
}
} // namespace

void CBaseObject::DrawBoundingShape(SceneState* state, uint32_t colour)
{
    Vector3 points[8];
    const int count = LineVertices(*this, state, points);
    if (count == 0)
        return;
    ColouredVertex vertices[8];
    for (int i = 0; i < count; ++i)
        vertices[i] = {points[i], colour};
    IRenderDevice* device = state->device;
    device->SetRenderState(RenderState::AlphaBlendEnable, 0);
    device->SetMaterial(state->material);
    device->SetTexture(0, nullptr);
    device->SetTransform(TransformKind::World, RenderMatrix());
    device->SetVertexFormat(VF_XYZ | VF_DIFFUSE);
    DrawLines(device, count, vertices, sizeof(ColouredVertex));
}

void CBaseObject::DrawOcclusionObject(SceneState* state)
{
    Vector3 points[8];
    const int count = LineVertices(*this, state, points);
    if (count > 0)
        DrawLines(state->device, count, points, sizeof(Vector3));
}

} // namespace VornEngine
