#include "scene/shadow/SceneShadows.h"

#include "core/effects/EffectFile.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/render/RenderDeviceWrapper.h"
#include "scene/camera/AutoCamera.h"
#include "scene/root/SceneObject.h"

namespace VornEngine
{

namespace
{

void BoxesOf(const std::vector<SortedRenderItem>& items, std::vector<CShapeAABB>& out)
{
    for (const SortedRenderItem& item : items)
        if (item.object)
            if (CBaseObject* clip = item.object->GetViewClippingObject())
            {
                CShapeAABB box;
                clip->GetAABB(box);
                out.push_back(box);
            }
}

} // namespace

CSceneShadows::~CSceneShadows()
{
    if (m_map)
        m_map->InvalidateDeviceObjects();
}

CShadowMap* CSceneShadows::GetShadowMap()
{
    if (!m_map && RenderDeviceWrapper::GetInstance().GetDevice())
    {
        m_map = std::make_unique<CShadowMap>(this, m_sizeSetting);
        m_map->InitDeviceObjects();
    }
    return m_map.get();
}

void CSceneShadows::SetSizeSetting(int setting)
{
    m_sizeSetting = setting;
    if (m_map)
        m_map->SetSizeSetting(setting);
}

void CSceneShadows::RestoreDeviceObjects()
{
    if (m_map)
        m_map->InitDeviceObjects();
}

void CSceneShadows::InvalidateDeviceObjects()
{
    if (m_map)
        m_map->InvalidateDeviceObjects();
}

int CSceneShadows::RenderShadowMap()
{
    CShadowMap* map = GetShadowMap();
    if (!map || map->BeginShadowMap() < 0)
        return -1;
    SceneState& state = m_scene.GetSceneState();
    const double elapsed = state.elapsedTime;
    state.elapsedTime = 0;
    EffectLibrary* library = EngineGlobals::GetEffectManager();
    int drawn = 0;
    for (const SortedRenderItem& item : state.lists.shadowCasters)
    {
        CBaseObject* object = item.object;
        if (!object || !library)
            continue;
        // Only objects whose effect has a shadow technique write into the map.
        CEffectFile* effect = library->GetEffectByHandle(object->GetPrimaryTechniqueHandle());
        if (!effect ||
            effect->GetCurrentTechniqueDesc().category != CEffectFile::CATEGORY_GEN_SHADOW_MAP)
            continue;
        state.currentObject = object;
        object->Draw(&state);
        ++drawn;
    }
    state.currentObject = nullptr;
    state.elapsedTime = elapsed;
    map->EndShadowMap();
    return drawn;
}

Vector3 CSceneShadows::GetSunDirection() const
{
    return m_scene.GetSunLight().GetDirection();
}

Vector3 CSceneShadows::GetRenderOrigin() const
{
    return m_scene.GetRenderOrigin();
}

float CSceneShadows::GetCameraNear() const
{
    const CAutoCamera* camera = m_scene.GetCamera();
    return camera ? camera->GetNearPlane() : 1.0f;
}

float CSceneShadows::GetCameraFar() const
{
    const CAutoCamera* camera = m_scene.GetCamera();
    return camera ? camera->GetFarPlane() : 1000.0f;
}

float CSceneShadows::GetCameraAspect() const
{
    const CAutoCamera* camera = m_scene.GetCamera();
    return camera ? camera->GetAspectRatio() : 1.0f;
}

void CSceneShadows::GetCasterBoxes(std::vector<CShapeAABB>& out) const
{
    BoxesOf(m_scene.GetSceneState().lists.shadowCasters, out);
}

void CSceneShadows::GetReceiverBoxes(std::vector<CShapeAABB>& out) const
{
    BoxesOf(m_scene.GetSceneState().lists.shadowReceivers, out);
}

} // namespace VornEngine
