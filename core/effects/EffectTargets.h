#pragma once

// What the effect library reads from and switches in the layers above it. The scene and the
// terrain implement these and register them with EffectLibrary when they start (and clear
// them when they go); until then the library uses the defaults below and the switches do
// nothing.

#include "platform/math/Matrix4.h"
#include "platform/render/RenderTypes.h"

#include <vector>

namespace VornEngine
{

class CEffectFile;
class IRenderBaseTexture;

// The shadow map of the scene, as the shaders need it.
class IEffectShadowMap
{
public:
    virtual ~IEffectShadowMap() = default;
    // True for a depth texture compared in hardware.
    virtual bool UsesHardwareShadows() const = 0;
    virtual IRenderBaseTexture* GetShadowTexture() = 0;
    // World to shadow-map texture space.
    virtual Matrix4 GetTextureMatrix() const = 0;
    // Binds the map (the blurred one when asked) to the effect's stage with the sampling it
    // needs, and sets "shadowmapsize".
    virtual void SetShadowTexture(CEffectFile& effect, int stage, bool blurred) = 0;
    // True when the map is blurred for the terrain, which then receives the blurred one.
    virtual bool IsBlurForTerrain() const { return false; }
};

// The scene root, its scene state, sun light and camera.
class IEffectSceneSource
{
public:
    virtual ~IEffectSceneSource() = default;

    // Switches.
    virtual bool IsLightingEnabled() const { return false; }
    virtual bool IsSunLightEnabled() const { return true; }
    virtual bool IsShadowMapEnabled() const { return false; }
    // The scene's shadow switch (turned off when the terrain effect cannot be used).
    virtual void SetShadow(bool enable) { (void)enable; }

    // Scene state.
    virtual uint32_t GetCullMode() const { return CULL_CCW; }
    virtual MaterialDesc GetMaterial() const
    {
        MaterialDesc m;
        m.diffuse = m.ambient = {1, 1, 1, 1};
        return m;
    }

    // Fog of the scene.
    virtual bool IsFogEnabled() const { return false; }
    virtual float GetFogStart() const { return 50.0f; }
    virtual float GetFogEnd() const { return 200.0f; }
    virtual float GetFogDensity() const { return 0.0f; }
    virtual ColorValue GetFogColor() const { return {1, 1, 1, 1}; }

    // Sun light: colour, direction (from the sun), ambient colour and the atmospheric block
    // (rows of four floats).
    virtual ColorValue GetSunColor() const { return {1, 1, 1, 1}; }
    virtual Vector3 GetSunDirection() const { return {0, -1, 0}; }
    virtual ColorValue GetSunAmbient() const { return {0.3f, 0.3f, 0.3f, 1}; }
    virtual std::vector<Vector4> GetAtmosphericParameters() const { return {}; }

    // Camera: the eye in render space (eye minus the render origin) and the view vector.
    virtual Vector3 GetEyePosition() const { return {0, 0, 0}; }
    virtual Vector3 GetViewVector() const { return {0, 0, 1}; }

    // The shadow map, null when there is none.
    virtual IEffectShadowMap* GetShadowMap() { return nullptr; }
    // The reflection texture at the current viewport size, null when there is none.
    virtual IRenderBaseTexture* GetReflectionTexture() { return nullptr; }
    // The nearest local lights of a sphere, at most `maximum`.
    virtual void SelectLocalLights(const Vector3& centre, float radius, int maximum,
                                   std::vector<LightDesc>& out)
    {
        (void)centre, (void)radius, (void)maximum;
        out.clear();
    }
};

// The global terrain's lighting switch.
class ITerrainLightingTarget
{
public:
    virtual ~ITerrainLightingTarget() = default;
    virtual void EnableLighting(bool enable) = 0;
    virtual bool IsLightingEnabled() const = 0;
};

} // namespace VornEngine
