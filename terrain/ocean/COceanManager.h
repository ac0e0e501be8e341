#pragma once

// The process-wide ocean: one water plane at a settable level with spectral waves, ripples
// at points and the shoreline heights under its tiles (EngineGlobals::GetOceanManager).

#include <array>
#include <cstdint>
#include <list>
#include <vector>

#include "core/attributes/AttributeFields.h"
#include "core/settings/SettingsTargets.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/RenderTypes.h"
#include "terrain/TerrainServices.h"
#include "terrain/ocean/OceanDeviceObjects.h"
#include "terrain/ocean/OceanShorelineCache.h"
#include "terrain/ocean/OceanWaves.h"

namespace VornEngine
{

class CEffectFile;
class HeightField;
class TextureEntity;

// What the scene frame hands the ocean's drawing: its material and the frame's elapsed time.
struct OceanFrameState
{
    MaterialDesc material;
    float elapsedTime = 0;
};

struct OceanRipple
{
    float maxRadius = 1.5f;
    float speed = 1.0f; // units per second
    Vector3 position;
    float radius = 0.1f;

    // 1 - (radius / max)^2 as a byte, clamped.
    uint8_t GetAlphaByte() const;
};

class COceanManager : public IAttributeFields, public ITerrainOcean, public IOceanSettingsTarget
{
public:
    static constexpr int kReflectionItems = 7;

    COceanManager();
    ~COceanManager() override;

    int GetAttributeClassID() override { return 15; }
    const char* GetAttributeClassName() override { return "COceanManager"; }
    void RegisterFields(CAttributeClass* attributeClass, bool override) override;

    // Draws the initial spectrum (seeded from the clock, or from the seed given), runs one
    // whole wave step and loads the ripple textures.
    void InitOcean();
    void InitOcean(uint32_t seed);
    bool IsInitialised() const { return m_initialised; }
    // One stage of the wave update per call (eight make a wave step); only while initialised
    // and drawn.
    void FrameMove(float dt);
    void Cleanup();

    void SetGlobalWater(bool on, float level);
    bool IsDrawOcean() const { return m_drawOcean; }
    void SetDrawOcean(bool on);
    float GetWaterLevel() const { return m_waterLevel; }
    void SetWaterLevel(float level);
    LinearColor GetOceanColor() const { return m_color; }
    Vector3 GetOceanColorVector() const { return {m_color.r, m_color.g, m_color.b}; }
    void SetOceanColor(const Vector3& color);
    bool IsUnderWater() const { return m_underWater; }
    void SetUnderWater(bool under) { m_underWater = under; }
    float GetWindSpeed() const { return m_waveParams.windSpeed; }
    void SetWindSpeed(float speed) { m_waveParams.windSpeed = speed; }
    float GetWindDirection() const;
    void SetWindDirection(float radians);
    int GetRenderTechnique() const { return m_renderTechnique; }
    void SetRenderTechnique(int technique) { m_renderTechnique = technique; }
    bool IsTerrainHeightStream() const { return m_terrainHeightStream; }
    void SetTerrainHeightStream(bool on) { m_terrainHeightStream = on; }
    float GetTileSize() const { return m_tileSize; }

    // The ocean is drawn and point.y is at or below the water level.
    bool IsPointUnderWater(const Vector3& point) const;

    // Ripples: the oldest goes when the list is full.
    void AddRipple(const Vector3& point);
    // Grows every ripple by dt; those reaching their maximum radius go.
    void UpdateRipples(float dt);
    const std::list<OceanRipple>& GetRipples() const { return m_ripples; }

    // Which scene lists the reflection draws; other indices are ignored.
    void SetReflectionItem(int item, bool enable) override;
    bool GetReflectionItem(int item) const;

    // The shoreline heights of an ocean tile key (filled from the terrain), or null.
    HeightField* GetTerrainHeightField(int32_t key);
    void AgeShorelineCache() { m_shoreline.Age(m_shorelineLimit); }
    void ResetTerrainTiles() override { m_shoreline.Reset(); }
    const OceanShorelineCache& GetShorelineCache() const { return m_shoreline; }

    // Device objects; nothing happens before InitOcean.
    RenderResult InitDeviceObjects(IRenderDevice* device);
    RenderResult RestoreDeviceObjects(IRenderDevice* device);
    RenderResult InvalidateDeviceObjects();
    RenderResult DeleteDeviceObjects();
    const OceanDeviceObjects& GetDeviceObjects() const { return m_device; }
    // Uploads the shoreline heights of ocean tile (i, j) as the terrain stream; false when
    // there is no field or the buffer could not be written.
    bool UploadTerrainHeights(int i, int j);

    // The main pass: the visible tiles round the eye with waves, reflection and shoreline
    // (without the ocean effect a plain textured quad), then the ripples and, under water, the
    // tint over the screen. Sets the ocean-visible flag (cleared when the pass's query counts
    // no pixel).
    void Render(const OceanFrameState& frame);
    // Draws the mirrored scene into the reflection texture; nothing while the last Render
    // found the ocean hidden.
    void RenderReflectionTexture();
    bool IsOceanVisible() const { return m_oceanVisible; }
    bool IsRenderingReflection() const { return m_renderingReflection; }
    // Tiles drawn by the last pass of the last Render.
    int GetTilesDrawn() const { return m_tilesDrawn; }

    // Drawing helpers: the tile range round the eye for the scene's fog end, and the
    // under-water tint over a fog colour.
    struct TileRange
    {
        float radius = 0;
        int firstColumn = 0, endColumn = 0, firstRow = 0, endRow = 0;
    };
    TileRange GetTileRange(float fogEnd, float eyeX, float eyeZ) const;
    ColorARGB GetUnderWaterTint(const LinearColor& fog) const;

    // The wave state.
    const OceanWaves& GetWaves() const { return m_waves; }
    int GetWaveStage() const { return m_waveStage; }
    float GetStageBlend() const { return m_stageBlend; }
    float GetClock() const { return m_clock; }
    float GetWaveTime() const { return m_waveTime; }
    int GetCurrentAnimationBuffer() const { return m_currentBuffer; }
    // The vertices of the last finished wave step (N x N x 3 floats).
    const std::vector<float>& GetLastVertices() const { return m_lastVertices; }

private:
    void RunWaveStage();
    void RenderTiles(CEffectFile& effect, const OceanFrameState& frame, const Vector3& eye,
                     const Vector3& origin);
    void RenderWithoutShaders(const OceanFrameState& frame, const Vector3& eye,
                              const Vector3& origin);
    void RenderRipples(float dt, const Vector3& origin);
    void RenderUnderWaterTint();
    // The view while the reflection draws (mirrored) or the top of the view stack, pushed
    // and popped as asked, then the device's transforms from the stacks.
    void SetReflectedView(bool push, bool pop);

    std::list<OceanRipple> m_ripples;
    size_t m_rippleCapacity = 10;
    float m_waterLevel = 0;
    bool m_drawOcean = false;
    LinearColor m_color{0.2f, 0.3f, 0.3f, 1.0f};
    OceanWaveParams m_waveParams;
    OceanWaves m_waves;
    OceanRandom m_random;
    float m_tileSize = 100.0f;
    bool m_terrainHeightStream = true;
    OceanShorelineCache m_shoreline;
    size_t m_shorelineLimit = 36;
    float m_waveTime = 24.24f;
    float m_clock = 0;
    int m_waveStage = 0;
    float m_stageBlend = 0;
    bool m_underWater = false;
    int m_renderTechnique = 3;
    std::array<bool, kReflectionItems> m_reflectionItems{
        {true, false, false, false, false, false, false}};
    bool m_initialised = false;
    int m_currentBuffer = 0;
    std::vector<float> m_lastVertices;
    OceanDeviceObjects m_device;
    TextureEntity* m_bumpTexture = nullptr;
    TextureEntity* m_rippleTexture = nullptr;
    TextureEntity* m_waterColorTexture = nullptr;
    float m_plainU = 0, m_plainV = 0;
    float m_reflectionFovFactor = 1.25f;
    bool m_oceanVisible = false;
    bool m_renderingReflection = false;
    int m_tilesDrawn = 0;
};

} // namespace VornEngine
