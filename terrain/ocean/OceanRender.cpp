// The ocean's main pass: its tiles under the ocean effect (or a plain quad without it), the
// ripples and the under-water tint.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/assets/BufferEntity.h"
#include "core/assets/TextureEntity.h"
#include "core/assets/WorldAssetManager.h"
#include "core/effects/EffectFile.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/profiler/Profiler.h"
#include "core/render/OcclusionQueryRing.h"
#include "core/report/Report.h"
#include "platform/render/VertexFormat.h"
#include "terrain/ocean/COceanManager.h"
#include "terrain/ocean/OceanGeometry.h"
#include "terrain/ocean/OceanServices.h"

namespace VornEngine
{
namespace
{
constexpr int kOceanHandle = EffectLibrary::TECH_OCEAN;
constexpr int kRippleHandle = EffectLibrary::TECH_WATER_RIPPLE;
constexpr int kTintHandle = EffectLibrary::TECH_SCREEN_COLOURED;

// Passes four floats, 16 bytes, to the effect parameter in the given slot.
void SetVector(CEffectFile& effect, int slot, float x, float y, float z, float w)
{
    const float v[4] = {x, y, z, w};
    effect.SetParameter(slot, v, sizeof v);
}

// A missing texture entity gives a null device texture, which RenderTiles takes as having no bump
// map.
IRenderBaseTexture* DeviceTexture(TextureEntity* texture)
{
    return texture ? texture->GetTexture() : nullptr;
}
} // namespace

void COceanManager::Render(const OceanFrameState& frame)
{
    // Set again on each call, before the early returns, so a hidden verdict from an earlier query
    // does not last beyond the next Render.
    m_oceanVisible = true;
    if (!m_initialised || !m_drawOcean)
        return;
    ScopedProfile section("ocean_render");
    IOceanScene* scene = OceanServices::GetScene();
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    OceanCamera camera;
    if (!scene || !device || !scene->GetCamera(camera))
        return;
    // Decided before anything is drawn, because the tiles, the ripples and the tint depend on it,
    // and so does the clip plane of the reflection pass. An eye exactly at the water level counts
    // as under water.
    m_underWater = camera.eye.y <= m_waterLevel;
    const Vector3 origin = scene->GetRenderOrigin();

    EffectLibrary* effects = EngineGlobals::GetEffectManager();
    CEffectFile* effect = nullptr;
    if (effects)
        effects->BeginEffect(kOceanHandle, &effect);
    // The effect pointer decides the path: it stays null when there is no effect library or
    // BeginEffect supplies no effect, and the plain quad is drawn instead.
    if (effect)
        RenderTiles(*effect, frame, camera.eye, origin);
    else
        RenderWithoutShaders(frame, camera.eye, origin);
    RenderRipples(frame.elapsedTime, origin);
    if (m_underWater)
        RenderUnderWaterTint();
}

// Sets the constants shared by the whole ocean, then draws the same grid once for each tile that
// passes the frustum test. It must be reached only with an effect from the effect library, since
// the library pointer is used here without a null check.
void COceanManager::RenderTiles(CEffectFile& effect, const OceanFrameState& frame,
                                const Vector3& eye, const Vector3& origin)
{
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    EffectLibrary* effects = EngineGlobals::GetEffectManager();
    const IEffectSceneSource& source = effects->GetSceneSource();

    IRenderBaseTexture* bump = DeviceTexture(m_bumpTexture);
    effect.SetBoolean(0, bump != nullptr);
    const ColorValue ambient = source.GetSunAmbient();
    SetVector(effect, CEffectFile::k_ConstVector2, ambient.r * m_color.r, ambient.g * m_color.g,
              ambient.b * m_color.b, 1.0f);
    // The scaled wind is cut to whole numbers, so the constant moves in steps of 0.01: speed 35
    // with windCos 0.8 gives 2.8, then 2, then 0.02. Speeds below 10 give 0.
    const float wind = m_waveParams.windSpeed * 0.1f;
    SetVector(effect, CEffectFile::k_ConstVector3, std::trunc(m_waveParams.windCos * wind) * 0.01f,
              std::trunc(m_waveParams.windSin * wind) * 0.01f, 0, 0);
    // The reflection was drawn with a widened field of view, so only its middle is sampled. A
    // factor of 1.25 gives scale 0.8 and offset 0.1, which maps 0..1 to 0.1..0.9.
    const float scale = 1.0f / m_reflectionFovFactor;
    SetVector(effect, CEffectFile::k_uvScaleOffset, scale, scale, (1 - scale) * 0.5f,
              (1 - scale) * 0.5f);
    SetVector(effect, CEffectFile::k_ConstVector1, m_underWater ? -1.0f : 1.0f, m_clock, 0, 0);
    SetVector(effect, CEffectFile::k_FresnelR0, m_underWater ? 0.2f : 0.0977f, 0, 0, 0);
    if (m_underWater)
        SetVector(effect, CEffectFile::k_ConstVector0, 5, 0.65f, 0.65f, 0);
    else
        SetVector(effect, CEffectFile::k_ConstVector0, 1, 0, 1, 0);
    // Culling is off under water, where the surface is seen from below.
    effects->SetCullingMode(!m_underWater);

    if (effect.Begin(true))
    {
        effect.ApplyMaterial(frame.material, true);
        const int n = m_waves.GetSize();
        device->SetIndices(m_device.GetIndices());
        device->SetStreamSource(0, m_device.GetGrid(), 0, 8);
        // Streams 1 and 2 take the two animation buffers other than m_currentBuffer: with 2
        // current they are 0 and 1. m_stageBlend is passed with each tile below.
        device->SetStreamSource(1, m_device.GetAnimation((m_currentBuffer + 1) % 3), 0, 12);
        device->SetStreamSource(2, m_device.GetAnimation((m_currentBuffer + 2) % 3), 0, 12);
        SetVector(effect, CEffectFile::k_worldpos, m_waterLevel, m_waterLevel - origin.y, 0, 1);

        // The end row and end column are exclusive. The fog end sets the reach, as tiles beyond it
        // would be lost in fog.
        const TileRange range = GetTileRange(source.GetFogEnd(), eye.x, eye.z);
        IOceanScene* scene = OceanServices::GetScene();
        WorldAssetManager* assets = EngineGlobals::GetAssetManager();
        OcclusionQueryRing* queries = assets ? assets->GetQueryObject(1) : nullptr;
        const float t = m_tileSize;
        // At least one pass is tried, even when the effect reports none.
        const int passes = std::max(1, effect.GetNumPasses());
        for (int pass = 0; pass < passes; ++pass)
        {
            if (!effect.BeginPass(pass))
                continue;
            effect.SetD3DTexture(0, m_device.GetReflectionTexture());
            if (bump)
                effect.SetD3DTexture(1, bump);
            // Remembers whether a query really began, so that EndQuery is called only for a
            // started one.
            const bool queried = queries && queries->IsValid() && queries->BeginQuery() == 0;
            // Reset in each pass, so the count does not add up over several passes.
            m_tilesDrawn = 0;
            for (int j = range.firstRow; j < range.endRow; ++j)
                for (int i = range.firstColumn; i < range.endColumn; ++i)
                {
                    // Tile indices may be negative: i = -1 with t = 64 and origin.x = 10 spans -74
                    // to -10.
                    const float x0 = i * t - origin.x, x1 = x0 + t;
                    const float z0 = j * t - origin.z, z1 = z0 + t;
                    // The test box reaches 0.5 below and 0.5 above the water level, which gives
                    // the flat tile some height for the waves.
                    const float y0 = m_waterLevel - 0.5f - origin.y, y1 = y0 + 1.0f;
                    const Vector3 corners[8] = {{x0, y0, z0}, {x1, y0, z0}, {x0, y1, z0},
                                                {x1, y1, z0}, {x0, y0, z1}, {x1, y0, z1},
                                                {x0, y1, z1}, {x1, y1, z1}};
                    if (scene && !scene->CullPoints(corners, 8))
                        continue;
                    ++m_tilesDrawn;
                    if (m_terrainHeightStream && UploadTerrainHeights(i, j))
                        device->SetStreamSource(3, m_device.GetTerrainBuffer(), 0, 4);
                    // The tiles share one grid, so x0 and z0 are what put this copy in its place.
                    SetVector(effect, CEffectFile::k_posScaleOffset, m_stageBlend, 0.000125f, x0,
                              z0);
                    // Parameters changed between BeginPass and EndPass reach the device only after
                    // CommitChanges, so each tile needs its own call before the draw.
                    effect.CommitChanges();
                    device->DrawIndexedPrimitive(PrimitiveType::TriangleStrip, 0, 0,
                                                 static_cast<uint32_t>(n * n), 0,
                                                 m_device.GetPrimitiveCount());
                }
            if (queried)
            {
                queries->EndQuery();
                uint32_t pixels = 0;
                // The result is taken without waiting for the GPU. If none is ready the ocean
                // stays visible; only a finished query with zero pixels hides it.
                if (queries->GetResultNoWait(pixels) == RENDER_OK && pixels == 0)
                    m_oceanVisible = false;
            }
            effect.EndPass();
            if (m_terrainHeightStream)
                AgeShorelineCache();
        }
        effect.End();
        // Unbinds the extra streams so that later draws do not inherit them.
        device->SetStreamSource(1, nullptr, 0, 0);
        device->SetStreamSource(2, nullptr, 0, 0);
        device->SetStreamSource(3, nullptr, 0, 0);
    }
    if (!m_underWater)
        effects->SetCullingMode(false);
    // A negative value means that tiles were submitted but the query saw no pixels: 12 hidden
    // tiles are reported as -12.
    if (EngineGlobals::WillGenerateReport())
        EngineGlobals::GetReport()->SetValue("ocean tile",
                                             m_oceanVisible ? m_tilesDrawn : -m_tilesDrawn);
}

// Draws one textured quad that follows the eye. Render has already checked the device, so it is
// used directly here.
void COceanManager::RenderWithoutShaders(const OceanFrameState& frame, const Vector3& eye,
                                         const Vector3& origin)
{
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    m_plainV = OceanGeometry::AdvancePlainWaterScroll(m_plainV, frame.elapsedTime);
    // Loaded on first use; while the pointer stays null, each later call tries again.
    if (!m_waterColorTexture)
        if (WorldAssetManager* assets = EngineGlobals::GetAssetManager())
            m_waterColorTexture =
                assets->LoadTexture("waterColor", "Texture/ripple/colored/ripple_a028.dds");
    OceanColorVertex quad[4];
    OceanGeometry::BuildPlainWater(eye, m_waterLevel, origin, m_plainU, m_plainV, quad);
    static const uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};
    device->SetTexture(0, DeviceTexture(m_waterColorTexture));
    device->SetVertexFormat(VF_XYZ | VF_DIFFUSE | VF_TEX1);
    device->DrawIndexedPrimitiveUP(PrimitiveType::TriangleList, 0, 4, 2, kIndices, quad,
                                   sizeof(OceanColorVertex));
    m_tilesDrawn = 1;
}

void COceanManager::RenderRipples(float dt, const Vector3& origin)
{
    // Runs before the checks below, so ripples keep ageing even when the effect or the buffer is
    // unavailable.
    UpdateRipples(dt);
    if (m_ripples.empty())
        return;
    EffectLibrary* effects = EngineGlobals::GetEffectManager();
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    CEffectFile* effect = nullptr;
    if (!effects || !assets || !effects->BeginEffect(kRippleHandle, &effect) || !effect)
        return;
    BufferEntity* buffer = assets->GetDynamicBuffer(2);
    if (!buffer)
        return;
    // The device buffer can be absent while its entity exists, so it is recreated before the lock.
    if (!buffer->GetBuffer())
        buffer->RestoreDeviceObjects();
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    std::vector<OceanColorVertex> vertices;
    OceanGeometry::BuildRipples(m_ripples, origin, m_underWater, vertices);
    size_t next = 0;
    // Sends the vertices in as many runs as the dynamic buffer needs: 600 vertices with a first
    // lock of 450 leave 150 for the second round.
    while (next < vertices.size())
    {
        void* data = nullptr;
        // The 3 asks for whole triangles, so that no triangle is split between two runs.
        const uint32_t locked =
            buffer->LockUpTo(static_cast<uint32_t>(vertices.size() - next), 3, &data);
        // An empty lock has to end the loop, since next would no longer advance.
        if (locked == 0 || !data)
            break;
        std::copy_n(vertices.begin() + static_cast<std::ptrdiff_t>(next), locked,
                    static_cast<OceanColorVertex*>(data));
        // The buffer must be unlocked before the draw below reads from it.
        buffer->Unlock();
        next += locked;
        device->SetStreamSource(0, buffer->GetBuffer(), 0, buffer->GetStride());
        if (!effect->Begin(true))
            break;
        for (int pass = 0; pass < std::max(1, effect->GetNumPasses()); ++pass)
        {
            if (!effect->BeginPass(pass))
                continue;
            effect->SetD3DTexture(0, DeviceTexture(m_rippleTexture));
            effect->CommitChanges();
            // Starts at the run just written, not at the start of the buffer.
            device->DrawPrimitive(PrimitiveType::TriangleList, buffer->GetRunStart(), locked / 3);
            effect->EndPass();
        }
        effect->End();
    }
}

void COceanManager::RenderUnderWaterTint()
{
    EffectLibrary* effects = EngineGlobals::GetEffectManager();
    CEffectFile* effect = nullptr;
    if (effects)
        effects->BeginEffect(kTintHandle, &effect);
    if (effect)
        return;
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    // Without an effect library the tint is computed from white.
    const ColorValue fog =
        effects ? effects->GetSceneSource().GetFogColor() : ColorValue{1, 1, 1, 1};
    const uint32_t colour = GetUnderWaterTint(LinearColor(fog.r, fog.g, fog.b, fog.a));
    const RenderViewport viewport = device->GetViewport();
    const float w = static_cast<float>(viewport.width), h = static_cast<float>(viewport.height);
    struct ScreenVertex
    {
        float x, y, z, rhw;
        uint32_t colour;
    };
    // The positions are already in screen pixels with rhw 1, so no matrix applies. The strip order
    // is bottom left, top left, bottom right, top right.
    const ScreenVertex quad[4] = {
        {0, h, 0, 1, colour}, {0, 0, 0, 1, colour}, {w, h, 0, 1, colour}, {w, 0, 0, 1, colour}};
    device->SetTexture(0, nullptr);
    device->SetVertexFormat(VF_XYZRHW | VF_DIFFUSE);
    device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(ScreenVertex));
}

} // namespace VornEngine
