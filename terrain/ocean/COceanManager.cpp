/*
 * Keeps the ocean's simulation state and spreads each wave update over several frames. InitOcean
 * must succeed first: it computes one whole wave step, sizes m_lastVertices and sets
 * m_initialised, the flag that FrameMove and the device creation calls test. FrameMove then
 * advances one stage per call, and the finished vertices go both to m_lastVertices and to one of
 * three animation buffers in m_device. Ripples are a separate list with its own update, while
 * shoreline heights are fetched per tile key through a cache that samples the global terrain.
 * Cleanup undoes InitOcean, and the destructor runs it too.
 */
#include "terrain/ocean/COceanManager.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/assets/WorldAssetManager.h"
#include "core/attributes/AttributeAccessors.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "terrain/global/CGlobalTerrain.h"
#include "terrain/ocean/OceanServices.h"
#include "terrain/world/TileKey.h"

namespace VornEngine
{
namespace
{
// The cast is unchecked, so obj must really be a COceanManager; the field is registered from that
// class's own RegisterFields.
HRESULT GetOceanColorField(IAttributeFields* obj, Vector3* value)
{
    *value = static_cast<COceanManager*>(obj)->GetOceanColorVector();
    return S_OK;
}

HRESULT SetOceanColorField(IAttributeFields* obj, const Vector3& value)
{
    static_cast<COceanManager*>(obj)->SetOceanColor(value);
    return S_OK;
}
} // namespace

uint8_t OceanRipple::GetAlphaByte() const
{
    // A maxRadius of zero or less counts as fully grown, which avoids the division and gives alpha
    // 0. With radius 0.75 and maxRadius 1.5, t is 0.5, alpha is 0.75 and the byte is 191.
    const float t = maxRadius > 0 ? radius / maxRadius : 1.0f;
    const float alpha = std::clamp(1.0f - t * t, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(alpha * 255.0f));
}

COceanManager::COceanManager() = default;

COceanManager::~COceanManager()
{
    // Unregisters only itself, so another ocean that has since been registered stays in place.
    if (TerrainServices::GetOcean() == this)
        TerrainServices::SetOcean(nullptr);
    Cleanup();
    m_ripples.clear();
}

void COceanManager::RegisterFields(CAttributeClass* c, bool override)
{
    using O = COceanManager;
    IAttributeFields::RegisterFields(c, override);
    c->AddField("ClassID", FieldType_Int, nullptr, &GetClassIDField, nullptr, nullptr, override);
    c->AddField("ClassName", FieldType_String, nullptr, &GetClassNameField, nullptr, nullptr,
                override);
    c->AddField("DrawOcean", FieldType_Bool, &SetByMethod<&O::SetDrawOcean>,
                &GetByMethod<&O::IsDrawOcean>, nullptr, nullptr, override);
    c->AddField("WaterLevel", FieldType_Float, &SetByMethod<&O::SetWaterLevel>,
                &GetByMethod<&O::GetWaterLevel>, nullptr, nullptr, override);
    c->AddField("OceanColor", FieldType_Vector3, &SetOceanColorField, &GetOceanColorField, nullptr,
                nullptr, override);
    // There is no setter here: the flag is changed through SetUnderWater, not through the
    // attribute.
    c->AddField("UnderWater", FieldType_Bool, nullptr, &GetByMethod<&O::IsUnderWater>, nullptr,
                nullptr, override);
    c->AddField("WindSpeed", FieldType_Float, &SetByMethod<&O::SetWindSpeed>,
                &GetByMethod<&O::GetWindSpeed>, nullptr, nullptr, override);
    c->AddField("WindDirection", FieldType_Float, &SetByMethod<&O::SetWindDirection>,
                &GetByMethod<&O::GetWindDirection>, nullptr, nullptr, override);
}

void COceanManager::InitOcean()
{
    InitOcean(static_cast<uint32_t>(std::time(nullptr)));
}

void COceanManager::InitOcean(uint32_t seed)
{
    // Seeding comes before m_waves.Init, which receives the generator. The assignments below
    // overwrite any wind speed or direction set before this call.
    m_random.Seed(seed);
    m_waveParams.windCos = 1.0f;
    m_waveParams.windSin = 0.0f;
    m_waveParams.windSpeed = 32.0f;
    m_waveParams.amplitude = 0.6f;
    m_waveParams.directionExponent = 4.0f;
    m_waveParams.smallWaveFactor = 0.00005f;
    // On failure m_initialised is not set, so an ocean that was not running stays inert: FrameMove
    // returns at once and the device creation calls do nothing.
    if (!m_waves.Init(m_waveParams, m_random))
        return;
    m_waveTime = 24.24f;
    m_clock = 0;
    m_waves.ComputeSpectrum(m_waveTime);
    m_waves.ComputeSlopes();
    m_waves.TransformHeightRows();
    m_waves.TransformHeightColumns();
    m_waves.TransformSlopeRows();
    m_waves.TransformSlopeColumns();
    const int n = m_waves.GetSize();
    // Three floats per grid point; stage 6 of RunWaveStage later writes into this storage without
    // resizing it.
    m_lastVertices.assign(static_cast<size_t>(n) * n * 3, 0.0f);
    m_waves.WriteVertices(m_lastVertices.data());
    m_waveStage = 0;
    m_stageBlend = 0;

    if (WorldAssetManager* assets = EngineGlobals::GetAssetManager())
    {
        m_bumpTexture = assets->LoadTexture("RippleBumpMapping", "Texture/ripple/ripple_a028.dds",
                                            TextureEntity::KIND_ANIMATED);
        if (m_bumpTexture)
            m_bumpTexture->SetTextureFPS(15.0f);
        m_rippleTexture = assets->LoadTexture("Ripple", "Texture/ripple.dds");
    }
    if (EffectLibrary* effects = EngineGlobals::GetEffectManager())
        effects->SetOceanFourthStream(m_terrainHeightStream);
    // Must be set before the call below, because InitDeviceObjects does nothing while the flag is
    // false.
    m_initialised = true;
    // A device made before the ocean started gets the ocean's objects now.
    if (IRenderDevice* device = EngineGlobals::GetRenderDevice())
        InitDeviceObjects(device);
}

RenderResult COceanManager::InitDeviceObjects(IRenderDevice* device)
{
    // Reports success rather than failure, since a device may exist before the ocean does;
    // InitOcean makes the objects itself once it has run.
    if (!m_initialised)
        return RENDER_OK;
    return m_device.Init(device, m_waves.GetSize(), m_tileSize, m_waves, m_renderTechnique);
}

RenderResult COceanManager::RestoreDeviceObjects(IRenderDevice* device)
{
    if (!m_initialised)
        return RENDER_OK;
    return m_device.Restore(device, m_waves.GetSize(), m_waves, m_renderTechnique);
}

RenderResult COceanManager::InvalidateDeviceObjects()
{
    m_device.Invalidate();
    return RENDER_OK;
}

RenderResult COceanManager::DeleteDeviceObjects()
{
    m_device.Delete();
    return RENDER_OK;
}

bool COceanManager::UploadTerrainHeights(int i, int j)
{
    HeightField* field = GetTerrainHeightField(EncodeTileKey(i, j));
    if (field == nullptr)
        return false;
    const std::vector<float>& heights = field->GetHeights();
    // The buffer accepts exactly N x N heights, so a field of another size makes this return
    // false.
    return m_device.WriteTerrainHeights(heights.data(), static_cast<int>(heights.size()));
}

COceanManager::TileRange COceanManager::GetTileRange(float fogEnd, float eyeX, float eyeZ) const
{
    TileRange range;
    const float t = m_tileSize;
    // Rounds the fog distance down to a multiple of 50, but never below one tile. A fogEnd of 777
    // gives trunc(15.54) * 50 = 750.
    range.radius = std::max(t, std::trunc(fogEnd * 0.02f) * 50.0f);
    // Floor and ceil widen the range to whole tiles, also for negative coordinates. With eyeX 120,
    // radius 750 and tile 100, firstColumn is floor(-6.3) = -7 and endColumn is ceil(8.7) = 9;
    // with the end exclusive, the tiles span -700 to 900.
    range.firstColumn = static_cast<int>(std::floor((eyeX - range.radius) / t));
    range.endColumn = static_cast<int>(std::ceil((eyeX + range.radius) / t));
    range.firstRow = static_cast<int>(std::floor((eyeZ - range.radius) / t));
    range.endRow = static_cast<int>(std::ceil((eyeZ + range.radius) / t));
    return range;
}

ColorARGB COceanManager::GetUnderWaterTint(const LinearColor& fog) const
{
    const LinearColor tint(fog.r * m_color.r * 0.8f, fog.g * m_color.g, fog.b * m_color.b * 1.1f,
                           0.6f);
    // Replaces the converted alpha with a fixed 0x99, which is 153, or 0.6 of 255.
    return (tint.ToARGB() & 0x00FFFFFFu) | 0x99000000u;
}

void COceanManager::FrameMove(float dt)
{
    if (!m_initialised || !m_drawOcean)
        return;
    // The clock wraps at 100 and keeps its remainder: 99.99 plus 0.02 becomes about 0.01. It also
    // runs at technique 0, where the waves stand still.
    m_clock += dt;
    if (m_clock > 100.0f)
        m_clock -= 100.0f;
    if (m_renderTechnique != 0)
        RunWaveStage();
}

// Works through the stages in order, as each uses what earlier ones left in m_waves. Switching the
// ocean off only pauses this; it resumes at the stored stage.
void COceanManager::RunWaveStage()
{
    switch (m_waveStage)
    {
    case 0:
        // Wave time moves by a fixed amount per eight calls, whatever dt was, so the wave speed
        // follows the call rate.
        m_waveTime += 0.033f;
        m_waves.ComputeSpectrum(m_waveTime);
        break;
    case 1:
        m_waves.ComputeSlopes();
        break;
    case 2:
        m_waves.TransformHeightColumns();
        break;
    case 3:
        m_waves.TransformHeightRows();
        break;
    case 4:
        m_waves.TransformSlopeColumns();
        break;
    case 5:
        m_waves.TransformSlopeRows();
        break;
    case 6:
        m_waves.WriteVertices(m_lastVertices.data());
        // The result is ignored: without a device buffer m_lastVertices is still up to date.
        m_device.WriteAnimation(m_currentBuffer, m_waves);
        break;
    default:
        // Moves on only after the buffer was written in the previous stage, so the index now names
        // the buffer to be filled next.
        m_currentBuffer = (m_currentBuffer + 1) % 3;
        break;
    }
    if (m_waveStage >= 7)
    {
        m_waveStage = 0;
        m_stageBlend = 0;
        return;
    }
    // Rises from 0.125 after stage 0 to 0.875 after stage 6; the last stage returns above with 0.
    m_stageBlend = (m_waveStage + 1) * 0.125f;
    ++m_waveStage;
}

void COceanManager::Cleanup()
{
    ResetTerrainTiles();
    // Both calls are needed: Delete leaves the reflection objects alone, and Invalidate leaves the
    // grid and indices.
    m_device.Invalidate();
    m_device.Delete();
    m_waves.Free();
    m_lastVertices = {};
    m_bumpTexture = m_rippleTexture = m_waterColorTexture = nullptr;
    m_initialised = false;
}

void COceanManager::SetGlobalWater(bool on, float level)
{
    SetDrawOcean(on);
    SetWaterLevel(level);
}

void COceanManager::SetDrawOcean(bool on)
{
    m_drawOcean = on;
    if (!on)
        m_ripples.clear();
}

void COceanManager::SetWaterLevel(float level)
{
    m_waterLevel = level;
    if (IOceanScene* scene = OceanServices::GetScene())
        scene->SetReflectionRefresh(10.0f);
}

void COceanManager::SetOceanColor(const Vector3& color)
{
    m_color = {color.x, color.y, color.z, 1.0f};
}

float COceanManager::GetWindDirection() const
{
    // The angle comes back within -pi to pi, so a direction set as 3/2 pi reads as -pi/2.
    return std::atan2(m_waveParams.windSin, m_waveParams.windCos);
}

void COceanManager::SetWindDirection(float radians)
{
    m_waveParams.windCos = std::cos(radians);
    m_waveParams.windSin = std::sin(radians);
}

bool COceanManager::IsPointUnderWater(const Vector3& point) const
{
    return m_drawOcean && point.y <= m_waterLevel;
}

void COceanManager::AddRipple(const Vector3& point)
{
    // The empty test matters for a capacity of 0, where the size test alone would go on to pop
    // from an empty list.
    while (!m_ripples.empty() && m_ripples.size() >= m_rippleCapacity)
        m_ripples.pop_front();
    OceanRipple ripple;
    ripple.position = point;
    m_ripples.push_back(ripple);
}

void COceanManager::UpdateRipples(float dt)
{
    for (auto it = m_ripples.begin(); it != m_ripples.end();)
    {
        it->radius += dt * it->speed;
        // A default ripple grows from 0.1 to 1.5 at 1 unit per second, so it lasts about 1.4
        // seconds. erase returns the next element, hence no increment in that branch.
        if (it->radius >= it->maxRadius)
            it = m_ripples.erase(it);
        else
            ++it;
    }
}

void COceanManager::SetReflectionItem(int item, bool enable)
{
    if (item >= 0 && item < kReflectionItems)
        m_reflectionItems[item] = enable;
}

bool COceanManager::GetReflectionItem(int item) const
{
    return item >= 0 && item < kReflectionItems && m_reflectionItems[item];
}

HeightField* COceanManager::GetTerrainHeightField(int32_t key)
{
    // Before the waves are set up their size is not positive, so the configured grid size stands
    // in.
    const int n = m_waves.GetSize() > 0 ? m_waves.GetSize() : m_waveParams.gridSize;
    const float tile = m_tileSize;
    return m_shoreline.Get(key, n,
                           [tile](int32_t k, HeightField& field)
                           {
                               int32_t i = 0, j = 0;
                               if (!DecodeTileKey(k, i, j))
                                   return;
                               // Samples around the tile's centre: for tile (2, -1) of size 100
                               // that is (250, -50). Without a terrain, or with a key that does
                               // not decode, the field is left as it was handed in.
                               if (CGlobalTerrain* terrain = EngineGlobals::GetGlobalTerrain())
                                   terrain->GetHeightField(&field, (i + 0.5f) * tile,
                                                           (j + 0.5f) * tile, tile);
                           });
}

} // namespace VornEngine
