#pragma once

#include "core/effects/EffectTargets.h"

namespace VornEngine
{

class CSceneObject;

// What the effect library reads of the scene root: its switches, fog and camera. The sun and
// the shadow map answer the library's defaults until they land.
class CSceneEffectSource : public IEffectSceneSource
{
public:
    explicit CSceneEffectSource(CSceneObject& scene) : m_scene(scene) {}

    bool IsLightingEnabled() const override;
    void SetShadow(bool enable) override;
    MaterialDesc GetMaterial() const override;
    bool IsFogEnabled() const override;
    float GetFogStart() const override;
    float GetFogEnd() const override;
    float GetFogDensity() const override;
    ColorValue GetFogColor() const override;
    Vector3 GetEyePosition() const override;
    Vector3 GetViewVector() const override;

private:
    CSceneObject& m_scene;
};

} // namespace VornEngine
