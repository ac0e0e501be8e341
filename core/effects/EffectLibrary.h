#pragma once

// The one owner of the shader effects and the only way a draw selects its shaders and the
// matching fixed-function states. Every draw names a technique handle; BeginEffect makes it
// current, loads its effect on first use, ends the previous handle and sets the vertex layout,
// states and parameters the handle needs. The effect level decides which effect serves each
// handle (none: the fixed function).
//
// It is the effect store of the asset manager (reached through EngineGlobals::
// GetEffectManager), so it lives in core; what it needs of the scene and the terrain comes
// through the targets of EffectTargets.h.

#include "core/assets/AssetManager.h"
#include "core/effects/EffectFile.h"
#include "core/effects/EffectTargets.h"
#include "core/settings/SettingsTargets.h"

#include <map>
#include <string>

namespace VornEngine
{

class GlowRenderTargets;

class EffectLibrary : public AssetManager<CEffectFile>, public IEffectLevelTarget
{
public:
    // Technique handles.
    enum Handle
    {
        TECH_NONE = 0,
        TECH_OCCLUSION_TEST = 1,
        TECH_SIMPLE_MESH = 2,
        TECH_SIMPLE_MESH_NORMAL = 3,
        TECH_VEGETATION = 4,
        TECH_INSTANCED = 5,
        TECH_SHADOW_RECEIVER = 6,
        TECH_SPECIAL_EFFECTS = 7,
        TECH_CONSTRUCTION = 8,
        TECH_UNLIT = 9,
        TECH_SELECTED = 10,
        TECH_TWO_TEXTURES = 11,
        TECH_CHARACTER = 12,
        TECH_PARTICLE = 13,
        TECH_WATER_RIPPLE = 14,
        TECH_SKY = 16,
        TECH_TERRAIN = 17,
        TECH_OCEAN = 18,
        TECH_SCREEN_COLOURED = 20,
        TECH_FULL_SCREEN_GLOW = 21,
        TECH_SHADOW_MAP_BLUR = 22,
        TECH_SCREEN_TEXTURED = 23,
    };

    EffectLibrary();
    ~EffectLibrary() override;

    // Effect names and handles.
    void MapHandlesToEffects(int level) override;
    // The named effect, its entity created once (not loaded); null for an unknown name.
    CEffectFile* GetEffectFile(const std::string& name);
    CEffectFile* GetEffectByName(const std::string& name) const { return GetEntity(name); }
    CEffectFile* GetEffectByHandle(int handle) const;
    void SetEffectForHandle(int handle, CEffectFile* effect);
    // The entity of a file under a name, one reference added (the asset manager's loader).
    CEffectFile* LoadEffect(const std::string& name, const std::string& fileName);
    // The resource of an effect name: ":IDR_FX_" and the upper-cased name, with exceptions.
    static std::string ResourceOfEffect(const std::string& name);

    bool BeginEffect(int handle, CEffectFile** out = nullptr);
    void EndEffect();
    CEffectFile* GetCurrentEffectFile() const { return m_currentEffect; }
    int GetCurrentHandle() const { return m_currentHandle; }
    // Category 1 selects every bound effect's "GenShadowMap" technique, any other its plain one.
    void SetAllEffectsTechnique(int category);

    // Fog.
    void EnableFog(bool enable) { m_fogEnabled = enable; }
    bool IsFogEnabled() const { return m_fogEnabled; }
    void ApplyFog();
    void ApplyFogFixedFunction();

    // Local lights.
    void SetMaxLocalLightsNum(int count) { m_maxLocalLights = count >= 5 ? 4 : count; }
    int GetMaxLocalLightsNum() const { return m_maxLocalLights; }
    void EnableLocalLighting(bool enable) { m_localLighting = enable; }
    bool IsLocalLightingEnabled() const { return m_localLighting; }
    // Selects the nearest lights of an object's sphere (its centre raised by half its height)
    // and applies them.
    void ApplyLocalLighting(const Vector3& centre, float radius);
    void ApplySelectedLights();

    void ApplyMaterial(const MaterialDesc& material, bool useSceneAmbient);
    void UpdateD3DPipelineTransform(bool world, bool view, bool projection);

    // Clip planes: index 0..2, render space for shaders, world space for the fixed function.
    void SetClipPlane(int index, const float plane[4], bool renderSpace);
    void EnableClipPlane(bool enable);
    bool IsClipPlaneEnabled() const { return m_clipPlanesEnabled; }

    void SetCullingMode(bool on);
    void SetCullingLocked(bool locked) { m_cullingLocked = locked; }
    bool IsCullingLocked() const { return m_cullingLocked; }
    void EnableAlphaBlending(bool enable);

    bool IsShaderInUse() const { return m_shaderInUse; }
    IEffectShadowMap* GetShadowMap();
    void SetShadowMapUsed(bool used) { m_shadowMapUsed = used; }
    bool IsShadowMapUsed() const { return m_shadowMapUsed; }
    void EnableReflections(bool enable) { m_reflections = enable; }
    bool AreReflectionsEnabled() const { return m_reflections; }
    // Switching on drops the glow targets: they are made again at the current viewport size.
    void EnableFullScreenGlow(bool enable);
    bool IsFullScreenGlowEnabled() const { return m_fullScreenGlow; }
    // Made and restored on first use; null when they cannot be made.
    GlowRenderTargets* GetGlowRenderTargets();
    void SetGlowness(const Vector4& glowness) { m_glowness = glowness; }
    const Vector4& GetGlowness() const { return m_glowness; }
    // The ocean's layout flag: its vertices carry a fourth stream.
    void SetOceanFourthStream(bool on) { m_oceanFourthStream = on; }

    // Targets of the layers above (null clears).
    void SetSceneSource(IEffectSceneSource* scene) { m_scene = scene ? scene : &m_noScene; }
    IEffectSceneSource& GetSceneSource() const { return *m_scene; }
    void SetTerrainLightingTarget(ITerrainLightingTarget* terrain) { m_terrain = terrain; }

    // Store and device lifecycle.
    void Cleanup() override;
    bool DeleteEntity(CEffectFile* entity) override;
    void InitDeviceObjects() override;
    void RestoreDeviceObjects() override;
    void InvalidateDeviceObjects() override;
    void DeleteDeviceObjects() override;

private:
    struct Layouts;
    bool SetupFixedFunction(int handle);
    bool SetupEffect(int handle, CEffectFile* effect);
    void EndHandle(int handle, CEffectFile* effect);
    bool SetLayout(int kind);
    void ApplySceneCull();
    void EnableTerrainLighting(bool enable);
    void ForgetEffect(CEffectFile* effect);
    CEffectFile* LoadNow(CEffectFile* effect);

    std::map<int, CEffectFile*> m_handles;
    int m_currentHandle = 0;
    CEffectFile* m_currentEffect = nullptr;
    bool m_localLighting = true;
    bool m_fogEnabled = true;
    bool m_shaderInUse = false;
    bool m_shadowMapUsed = false;
    bool m_fullScreenGlow = false;
    Vector4 m_glowness{0.7f, 0.7f, 0.7f, 1.0f};
    int m_maxLocalLights = 4;
    bool m_cullingLocked = false;
    bool m_reflections = true;
    int m_clipPlaneState = 0; // 0 none, 1 world-space planes applied, 2 render-space ones
    bool m_clipPlanesEnabled = false;
    float m_worldPlanes[3][4] = {};
    float m_renderPlanes[3][4] = {};
    bool m_oceanFourthStream = false;
    std::vector<LightDesc> m_selectedLights;
    std::unique_ptr<Layouts> m_layouts;
    std::unique_ptr<GlowRenderTargets> m_glow;
    IEffectSceneSource m_noScene;
    IEffectSceneSource* m_scene = &m_noScene;
    ITerrainLightingTarget* m_terrain = nullptr;
};

} // namespace VornEngine
