/*
 * Ties the shadow map to the scene: it owns the map, creates it when first needed and answers its
 * questions about sun, camera and bounds from the scene's current state. RenderShadowMap drives
 * the pass: the map begins, terrain depth and the filtered casters are drawn, then the map ends
 * and puts the device back. The map keeps a pointer to this object and calls it while it begins.
 */
#include "scene/shadow/SceneShadows.h"

#include "core/effects/EffectFile.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/render/RenderDeviceWrapper.h"
#include "scene/camera/AutoCamera.h"
#include "scene/objects/MeshRenderList.h"
#include "scene/root/SceneObject.h"
#include "scene/root/SceneWorld.h"

namespace VornEngine
{

namespace
{

// Appends without clearing out. Items with no object or no clipping object add nothing, so there
// can be fewer boxes than items.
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
    // Without a device nothing is stored, so a later call tries again. The new map takes the size
    // setting kept so far.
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
    // The pass runs with no elapsed time, so what reads it while drawing casters does not advance
    // an extra step. It is saved after BeginShadowMap succeeds, so the early return has nothing to
    // put back.
    const double elapsed = state.elapsedTime;
    state.elapsedTime = 0;
    // The blurred map carries the terrain's own depth, which it compares after the blur.
    if (map->IsBlurForTerrain())
        m_scene.RenderSelection(CSceneObject::PASS_SHADOW_TERRAIN, 0);
    EffectLibrary* library = EngineGlobals::GetEffectManager();
    // Only objects whose effect has a shadow technique write into the map; runs of one mesh
    // draw instanced as in the solid pass.
    m_casters.clear();
    if (library)
        for (const SortedRenderItem& item : state.lists.shadowCasters)
        {
            CBaseObject* object = item.object;
            if (!object)
                continue;
            // BeginShadowMap calls SetAllEffectsTechnique(1), so this test has to come after it:
            // the category read is that of the technique now current, not of the one for normal
            // drawing.
            CEffectFile* effect = library->GetEffectByHandle(object->GetPrimaryTechniqueHandle());
            if (effect &&
                effect->GetCurrentTechniqueDesc().category == CEffectFile::CATEGORY_GEN_SHADOW_MAP)
                m_casters.push_back(object);
        }
    const int drawn = DrawRenderList(m_casters, &state, library);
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
    // With no camera the three getters answer near 1, far 1000 and aspect 1, which still describe
    // a valid frustum.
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

int CSceneShadows::GetTerrainBoxes(std::vector<CShapeAABB>& out, const Matrix4& m,
                                   const CShapeFrustum& frustum, int maximum, int stride) const
{
    ISceneTerrain* terrain = m_scene.GetTerrain();
    if (!terrain || !terrain->IsLoaded())
        return 0;
    // The list may already hold boxes, so the result is its growth: 5 before and 12 after gives 7.
    const size_t before = out.size();
    terrain->GetShadowReceiverBoxes(out, m, frustum, maximum, stride);
    return int(out.size() - before);
}

bool CSceneShadows::GetTerrainBox(CShapeAABB& out) const
{
    ISceneTerrain* terrain = m_scene.GetTerrain();
    return terrain && terrain->IsLoaded() && terrain->GetDrawnBox(out);
}

} // namespace VornEngine
