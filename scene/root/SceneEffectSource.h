#pragma once

#include "core/effects/EffectTargets.h"

namespace VornEngine
{

class CSceneObject;

// What the effect library reads of the scene root: its switches, fog, camera, sun and the
// local lights its frame handed to the light manager. The shadow map answers the library's
// default until it lands.
class CSceneEffectSource : public IEffectSceneSource
{
public:
    explicit CSceneEffectSource(CSceneObject& scene) : m_scene(scene) {}

    bool IsLightingEnabled() const override;
    void SetShadow(bool enable) override;
    bool IsShadowMapEnabled() const override;
    IEffectShadowMap* GetShadowMap() override;
    IRenderBaseTexture* GetReflectionTexture() override;
    MaterialDesc GetMaterial() const override;
    bool IsFogEnabled() const override;
    float GetFogStart() const override;
    float GetFogEnd() const override;
    float GetFogDensity() const override;
    ColorValue GetFogColor() const override;
    Vector3 GetEyePosition() const override;
    Vector3 GetViewVector() const override;
    ColorValue GetSunColor() const override;
    Vector3 GetSunDirection() const override;
    ColorValue GetSunAmbient() const override;
    std::vector<Vector4> GetAtmosphericParameters() const override;
    void SelectLocalLights(const Vector3& centre, float radius, int maximum,
                           std::vector<LightDesc>& out) override;

private:
    CSceneObject& m_scene;
};

} // namespace VornEngine
