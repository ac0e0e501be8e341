/*
 * Answers the effect library's questions about the scene by forwarding them to the scene object,
 * its state, camera, sun and planar reflection. Nothing is cached here, so an answer is as current
 * as the scene at the moment of the call. Two methods do more than read: SetShadow changes the
 * scene's switch, and SelectLocalLights makes the shared light manager select again.
 */
#include "scene/root/SceneEffectSource.h"

#include "scene/camera/AutoCamera.h"
#include "scene/lights/LightManager.h"
#include "scene/offscreen/PlanarReflection.h"
#include "scene/root/SceneObject.h"
#include "scene/shadow/SceneShadows.h"

namespace VornEngine
{

bool CSceneEffectSource::IsLightingEnabled() const
{
    return m_scene.IsLightingEnabled();
}

void CSceneEffectSource::SetShadow(bool enable)
{
    m_scene.SetShadow(enable);
}

bool CSceneEffectSource::IsShadowMapEnabled() const
{
    return m_scene.IsShadowMapEnabled();
}

IEffectShadowMap* CSceneEffectSource::GetShadowMap()
{
    return m_scene.GetShadows().GetShadowMap();
}

IRenderBaseTexture* CSceneEffectSource::GetReflectionTexture()
{
    CPlanarReflection* reflection = m_scene.GetPlanarReflection();
    return reflection ? reflection->GetTexture() : nullptr;
}

MaterialDesc CSceneEffectSource::GetMaterial() const
{
    return m_scene.GetSceneState().material;
}

bool CSceneEffectSource::IsFogEnabled() const
{
    return m_scene.IsFogEnabled();
}

float CSceneEffectSource::GetFogStart() const
{
    return m_scene.GetFogStart();
}

float CSceneEffectSource::GetFogEnd() const
{
    return m_scene.GetFogEnd();
}

float CSceneEffectSource::GetFogDensity() const
{
    return m_scene.GetFogDensity();
}

ColorValue CSceneEffectSource::GetFogColor() const
{
    return m_scene.GetFogColor();
}

Vector3 CSceneEffectSource::GetEyePosition() const
{
    const CAutoCamera* camera = m_scene.GetCamera();
    // The eye is given relative to the render origin: an eye at x = 1005 with the origin at x =
    // 1000 is reported as x = 5. Without a camera the answer is a default vector.
    return camera ? camera->GetEyePt() - m_scene.GetRenderOrigin() : Vector3();
}

Vector3 CSceneEffectSource::GetViewVector() const
{
    const CAutoCamera* camera = m_scene.GetCamera();
    if (!camera)
        return Vector3(0, 0, 1);
    // The difference of two points does not depend on the render origin, so unlike in
    // GetEyePosition it is not subtracted.
    return (camera->GetLookAtPt() - camera->GetEyePt()).Normalized();
}

ColorValue CSceneEffectSource::GetSunColor() const
{
    return m_scene.GetSunLight().GetDiffuse();
}

Vector3 CSceneEffectSource::GetSunDirection() const
{
    return m_scene.GetSunLight().GetDirection();
}

ColorValue CSceneEffectSource::GetSunAmbient() const
{
    return m_scene.GetSunLight().GetAmbient();
}

std::vector<Vector4> CSceneEffectSource::GetAtmosphericParameters() const
{
    const CSunLight::ScatteringBlock& block = m_scene.GetSunLight().GetScattering();
    return std::vector<Vector4>(block.begin(), block.end());
}

void CSceneEffectSource::SelectLocalLights(const Vector3& centre, float radius, int maximum,
                                           std::vector<LightDesc>& out)
{
    CLightManager& lights = CLightManager::GetInstance();
    lights.SelectLights(centre, radius, maximum);
    // Earlier entries of the caller's vector are dropped, and the descriptions are copied out of
    // the manager's selection.
    out.clear();
    for (const CLightParam* light : lights.GetSelectedLights())
        out.push_back(light->light);
}

} // namespace VornEngine
