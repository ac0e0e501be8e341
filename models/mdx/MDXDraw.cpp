// Drawing an MDX model: node skin matrices averaged per matrix group, every vertex skinned on
// the processor by its group's matrix into the shared dynamic buffer in runs, once per layer
// with the layer's blend mode; and the silhouette shadow volume of its light-facing triangles.
#include "core/assets/BufferEntity.h"
#include "core/assets/WorldAssetManager.h"
#include "core/geometry/SilhouetteEdgeSet.h"
#include "core/globals/EngineGlobals.h"
#include "models/mdx/MDXModel.h"
#include "models/vornx/VornXShadowVolume.h"
#include "platform/math/FrustumCuller.h"
#include "platform/render/IRenderDevice.h"
#include "platform/render/VertexFormat.h"
#include "scene/SceneState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VornEngine
{
namespace
{

// Turns an animated model into triangles for the device and into shadow geometry. Both entry
// points, Draw and BuildShadowVolume, call Animate first and then go through the shown geosets,
// where ComputeGroupMatrices blends the node matrices that vertices look up through their group
// index. Draw leaves the skinned vertices in model space for the device's transforms to finish,
// while the shadow path multiplies the world matrix into the same cached groupMatrices. Both
// geoset methods therefore rebuild that cache before using it, and neither may rely on what the
// other left there.
constexpr uint32_t kFormat = VF_XYZ | VF_NORMAL | VF_DIFFUSE | VF_TEX1;
constexpr float kSmallOnScreen = 20; // pixels

// The scene's device wins over the global one. The result can be null; Draw tests for that, and
// DrawGeoset relies on the test.
IRenderDevice* DeviceOf(const SceneState* state)
{
    return state && state->device ? state->device : EngineGlobals::GetRenderDevice();
}

BufferEntity* DynamicBuffer()
{
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    return assets ? assets->GetDynamicBuffer(BufferEntity::KIND_POSITION_NORMAL_COLOR_TEX)
                  : nullptr;
}

// NaN is replaced first because std::clamp would let it through, and converting it to an integer
// is undefined. Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 still gives
// 255.
uint32_t Channel(float c)
{
    return uint32_t(std::clamp(std::isnan(c) ? 0.0f : c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The range test relies on the order of the filter constants. A filter outside the range draws
// opaque with depth writes on; the transparent one both blends and alpha-tests and still writes
// depth.
void SetFilterStates(IRenderDevice* device, uint32_t filter)
{
    const bool blend = filter >= MDX_FILTER_TRANSPARENT && filter <= MDX_FILTER_ADDITIVE;
    device->SetRenderState(RenderState::AlphaBlendEnable, blend);
    if (blend)
    {
        const bool additive = filter == MDX_FILTER_ADDITIVE;
        device->SetRenderState(RenderState::SrcBlend, additive ? BLEND_ONE : BLEND_SRCALPHA);
        device->SetRenderState(RenderState::DestBlend, additive ? BLEND_ONE : BLEND_INVSRCALPHA);
    }
    const bool alphaTest = filter == MDX_FILTER_TRANSPARENT;
    device->SetRenderState(RenderState::AlphaTestEnable, alphaTest);
    if (alphaTest)
    {
        device->SetRenderState(RenderState::AlphaRef, CMDXModel::kAlphaReference);
        device->SetRenderState(RenderState::AlphaFunc, CMP_GREATER);
    }
    device->SetRenderState(RenderState::ZWriteEnable,
                           filter != MDX_FILTER_BLEND && filter != MDX_FILTER_ADDITIVE);
}

// Row-vector point and direction through an affine matrix (no divide by w).
inline Vector3 Point(const Vector3& p, const Matrix4& m)
{
    return Vector3(p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
                   p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
                   p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]);
}
// Leaves out the translation row, which must not move a normal. The result is not renormalised, so
// an averaged matrix can return a vector shorter than one.
inline Vector3 Direction(const Vector3& q, const Matrix4& m)
{
    return Vector3(q.x * m.m[0][0] + q.y * m.m[1][0] + q.z * m.m[2][0],
                   q.x * m.m[0][1] + q.y * m.m[1][1] + q.z * m.m[2][1],
                   q.x * m.m[0][2] + q.y * m.m[1][2] + q.z * m.m[2][2]);
}

Matrix4 FromRender(const RenderMatrix& r)
{
    Matrix4 m;
    std::memcpy(&m.m[0][0], r.Data(), sizeof(m.m));
    return m;
}

} // namespace

void CMDXModel::SetColor(float red, float green, float blue, float alpha)
{
    m_color[0] = red, m_color[1] = green, m_color[2] = blue, m_color[3] = alpha;
}

// Alpha goes in the top byte, then red, green and blue. Red 1, green 0.5, blue 0, alpha 1 packs to
// 0xFFFF8000. SetColor stores values unclamped, so the limiting happens here through Channel.
uint32_t CMDXModel::PackedColor() const
{
    return Channel(m_color[3]) << 24 | Channel(m_color[0]) << 16 | Channel(m_color[1]) << 8 |
           Channel(m_color[2]);
}

// The groups share one flat matrixIndices list, consumed in order: sizes 2 and 1 give entries 0
// and 1 to the first group and entry 2 to the second. The output is in model space and overwrites
// whatever the last pass stored.
void CMDXModel::ComputeGroupMatrices(MDXGeoset& g) const
{
    g.groupMatrices.resize(g.groupSizes.size());
    g.groupVisibility.resize(g.groupSizes.size());
    size_t next = 0;
    for (size_t group = 0; group < g.groupSizes.size(); ++group)
    {
        Matrix4 sum = Matrix4::Identity();
        for (int i = 0; i < 16; ++i)
            (&sum.m[0][0])[i] = 0;
        float visibility = 0;
        const size_t n = g.groupSizes[group];
        // The second condition stops at the end of the list when the sizes add up to more than it
        // holds. An index past the nodes is skipped but still consumed, which keeps later groups
        // aligned.
        for (size_t k = 0; k < n && next < g.matrixIndices.size(); ++k, ++next)
        {
            const uint32_t bone = g.matrixIndices[next];
            if (bone >= m_nodes.size())
                continue;
            const MDXNode& node = m_nodes[bone];
            for (int i = 0; i < 16; ++i)
                (&sum.m[0][0])[i] += (&node.skin.m[0][0])[i];
            visibility += node.visibility;
        }
        // An empty group leaves its vertices where they are and counts as visible; this also
        // avoids the division by zero below.
        if (n == 0)
        {
            g.groupMatrices[group] = Matrix4::Identity();
            g.groupVisibility[group] = 1;
            continue;
        }
        const float scale = 1.0f / float(n);
        for (int i = 0; i < 16; ++i)
            (&sum.m[0][0])[i] *= scale;
        g.groupMatrices[group] = sum;
        g.groupVisibility[group] = visibility * scale;
    }
}

void CMDXModel::Draw(SceneState* state)
{
    IRenderDevice* device = DeviceOf(state);
    // World times view takes model space to view space for row vectors. The rotation is handed
    // over before Animate runs, and Animate runs even when the checks below find nothing to draw
    // with.
    if (device)
        SetBillboardRotation(FromRender(device->GetTransform(TransformKind::World)) *
                             FromRender(device->GetTransform(TransformKind::View)));
    Animate();
    BufferEntity* buffer = DynamicBuffer();
    if (!device || !buffer || !buffer->GetBuffer())
        return;
    device->SetShaderProgram(nullptr);
    device->SetVertexFormat(kFormat);
    device->SetStreamSource(0, buffer->GetBuffer(), 0, buffer->GetStride());
    for (size_t i = 0; i < m_geosets.size(); ++i)
        if (MDXGeosetVisibilityTable::Shown(i))
            DrawGeoset(state, m_geosets[i]);
    // The last layer may have left blending or alpha testing on and depth writes off, so these
    // three are put back for whatever is drawn next. Blend factors, texture and stage states stay
    // as the layer set them.
    device->SetRenderState(RenderState::AlphaTestEnable, false);
    device->SetRenderState(RenderState::AlphaBlendEnable, false);
    device->SetRenderState(RenderState::ZWriteEnable, true);
}

// Expects Draw to have checked the device and buffer and to have bound the vertex format and
// stream.
void CMDXModel::DrawGeoset(SceneState* state, MDXGeoset& g)
{
    if (g.indices.empty() || m_materials.empty())
        return;
    IRenderDevice* device = DeviceOf(state);
    BufferEntity* buffer = DynamicBuffer();
    // A negative or too large id falls back to material 0, which exists because of the check
    // above.
    const size_t materialId =
        g.materialId < 0 || size_t(g.materialId) >= m_materials.size() ? 0 : size_t(g.materialId);
    const MDXMaterial& material = m_materials[materialId];
    ComputeGroupMatrices(g);
    // The group of the first indexed vertex stands for the whole geoset when visibility is tested.
    const uint8_t firstGroup = g.groups[g.indices[0]];
    for (size_t l = 0; l < material.layers.size(); ++l)
    {
        const MDXLayer& layer = material.layers[l];
        // Layer alpha and group visibility act as on/off tests here; neither is carried into the
        // vertex colour.
        if (material.GetLayerAlpha(m_state.frame, l) < kVisibleThreshold ||
            g.groupVisibility[firstGroup] < kVisibleThreshold)
            continue;
        IRenderBaseTexture* texture = GetTexture(layer.textureId);
        device->SetTexture(0, texture);
        // Texture times vertex colour, alpha too: an untextured layer's alpha is the colour's.
        device->SetTextureStageState(0, TextureStageState::ColorOp, TOP_MODULATE);
        device->SetTextureStageState(0, TextureStageState::ColorArg1, TA_TEXTURE);
        device->SetTextureStageState(0, TextureStageState::ColorArg2, TA_DIFFUSE);
        device->SetTextureStageState(0, TextureStageState::AlphaOp, TOP_MODULATE);
        device->SetTextureStageState(0, TextureStageState::AlphaArg1, TA_TEXTURE);
        device->SetTextureStageState(0, TextureStageState::AlphaArg2, TA_DIFFUSE);
        SetFilterStates(device, layer.filterMode);
        // White leaves the texture unchanged under modulation, so the model colour shows on
        // untextured layers alone.
        const uint32_t color = texture ? 0xFFFFFFFFu : PackedColor();
        const uint32_t total = uint32_t(g.indices.size());
        // The buffer may grant fewer vertices than asked for, in steps of 3 so that no triangle is
        // split. If 600 of 900 indices fit, this draws 200 triangles and continues at index 600. A
        // grant of zero must leave the loop, since next would no longer advance.
        for (uint32_t next = 0; next < total;)
        {
            void* bytes = nullptr;
            const uint32_t n = buffer->LockUpTo(total - next, 3, &bytes);
            if (n == 0)
                return;
            auto* out = static_cast<MDXVertex*>(bytes);
            for (uint32_t k = 0; k < n; ++k, ++out)
            {
                // The draw is not indexed, so a vertex shared by several triangles is skinned and
                // written again for each use.
                const uint16_t v = g.indices[next + k];
                const Matrix4& m = g.groupMatrices[g.groups[v]];
                out->position = Point(g.positions[v], m);
                out->normal = Direction(g.normals[v], m);
                out->color = color;
                out->u = g.texCoords[v][0];
                out->v = g.texCoords[v][1];
            }
            buffer->Unlock();
            device->DrawPrimitive(PrimitiveType::TriangleList, buffer->GetRunStart(), n / 3);
            next += n;
        }
    }
}

// Sets volume.mode to 0 when the model is too small to bother with, otherwise to 1 or 2, where 2
// allows cap triangles. Bounds come from the current sequence: its extents, or its radius if the
// extents are equal.
void CMDXModel::BuildShadowVolume(CFrustumCuller& volume, const ShadowLightParams& light,
                                  const Matrix4& world)
{
    Animate();
    const MDXSequence* s = GetSequence(m_state.sequence);
    bool box = false;
    Vector3 lo(0, 0, 0), hi(0, 0, 0), bottom, top;
    if (s)
    {
        lo = Vector3(s->minExtent[0], s->minExtent[1], s->minExtent[2]);
        hi = Vector3(s->maxExtent[0], s->maxExtent[1], s->maxExtent[2]);
        if (!(lo == hi))
        {
            const Vector3 c = (lo + hi) * 0.5f;
            bottom = Vector3(c.x, c.y, lo.z);
            top = Vector3(c.x, c.y, hi.z);
            box = true;
        }
        else if (s->boundsRadius > 0)
        {
            const float r = s->boundsRadius;
            lo = Vector3(-r, -r, 0);
            hi = Vector3(r, r, 2 * r);
            bottom = Vector3(0, 0, 0);
            top = Vector3(0, 0, 2 * r);
            box = true;
        }
    }
    if (box)
    {
        const Vector3 b = volume.ProjectPoint(bottom, world);
        const Vector3 t = volume.ProjectPoint(top, world);
        // Compares the projected ends of the box's vertical axis, and both differences must be
        // small. An offset of 5 by 15 pixels is skipped, one of 5 by 25 is kept. Without bounds
        // the test is left out.
        if (std::fabs(t.x - b.x) < kSmallOnScreen && std::fabs(t.y - b.y) < kSmallOnScreen)
        {
            volume.mode = 0;
            return;
        }
    }
    if (m_shadowCaps > 0)
        volume.mode = 2;
    else
    {
        Vector3 corners[8];
        // The bits of i pick the high side per axis: i = 5 gives hi.x, lo.y, hi.z.
        for (int i = 0; i < 8; ++i)
            corners[i] = Vector3::TransformCoord(
                Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z), world);
        // With no box the corners mean nothing, so mode 2 is taken without testing them.
        volume.mode = !box || volume.TestPoints(corners, 8) ? 2 : 1;
    }
    for (size_t i = 0; i < m_geosets.size(); ++i)
        if (MDXGeosetVisibilityTable::Shown(i))
            BuildGeosetShadow(volume, light, world, m_geosets[i], volume.mode);
}

void CMDXModel::BuildGeosetShadow(CFrustumCuller& volume, const ShadowLightParams& light,
                                  const Matrix4& world, MDXGeoset& g, int mode)
{
    if (g.indices.empty() || m_materials.empty())
        return;
    ComputeGroupMatrices(g);
    const size_t materialId =
        g.materialId < 0 || size_t(g.materialId) >= m_materials.size() ? 0 : size_t(g.materialId);
    const MDXMaterial& material = m_materials[materialId];
    const uint8_t firstGroup = g.groups[g.indices[0]];
    // One visible layer that is opaque or alpha-tested is enough; a geoset with just blended or
    // additive layers casts no shadow.
    bool casts = false;
    for (size_t l = 0; l < material.layers.size() && !casts; ++l)
        casts = material.GetLayerAlpha(m_state.frame, l) >= kVisibleThreshold &&
                g.groupVisibility[firstGroup] >= kVisibleThreshold &&
                material.layers[l].filterMode <= MDX_FILTER_TRANSPARENT;
    if (!casts)
        return;
    for (Matrix4& m : g.groupMatrices)
        m = m * world;
    std::vector<Vector3> corners(g.VertexCount());
    for (size_t v = 0; v < corners.size(); ++v)
        corners[v] = Point(g.positions[v], g.groupMatrices[g.groups[v]]);

    // A negative m_shadowCaps forbids caps, a positive one forces them, and zero follows the mode.
    const bool caps = m_shadowCaps >= 0 && (m_shadowCaps > 0 || mode == 2);
    const size_t triangles = g.TriangleCount();
    // Reserves room for the case that no triangle is skipped. With 100 triangles that is 300
    // vertices; if 40 face the light, 120 are committed.
    Vector3* cap = caps ? volume.AllocVertices(int(triangles * 3)) : nullptr;
    int capWritten = 0;
    CSilhouetteEdgeSet edges;
    int edgeCount = 0;
    const Vector3 towardLight = -light.direction;
    for (size_t t = 0; t < triangles; ++t)
    {
        const uint16_t a = g.indices[t * 3], b = g.indices[t * 3 + 1], c = g.indices[t * 3 + 2];
        const Vector3 &p = corners[a], &q = corners[b], &r = corners[c];
        // This cross product is the normal of the reversed winding. A triangle exactly edge-on
        // gives 0 and counts as facing the light.
        if (Vector3::Dot(Vector3::Cross(r - q, q - p), towardLight) < 0)
            continue;
        // Edges go in as index pairs in winding order, so a neighbour wound the same way gives a
        // shared edge as the reversed pair.
        AddSilhouetteEdge(edges, edgeCount, a, b);
        AddSilhouetteEdge(edges, edgeCount, b, c);
        AddSilhouetteEdge(edges, edgeCount, c, a);
        if (cap)
        {
            // Swapping the last two corners turns the cap's winding round relative to the source
            // triangle.
            cap[capWritten++] = p;
            cap[capWritten++] = r;
            cap[capWritten++] = q;
        }
    }
    if (cap)
        volume.CommitVertices(capWritten);
    if (light.extrude)
        WriteSilhouetteSides(
            volume, edges, [&](uint16_t v) { return corners[v]; },
            world.GetTranslation() + light.direction * light.extrusion);
}

} // namespace VornEngine
