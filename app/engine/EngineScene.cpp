#include "app/engine/EngineScene.h"

#include "app/engine/EngineTerrain.h"

#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/settings/VornEngineSettings.h"
#include "scene/camera/AutoCamera.h"
#include "scene/root/SceneObject.h"
#include "scripting/scene/ScriptScene.h"
#include "terrain/global/CGlobalTerrain.h"

namespace VornEngine
{

CEngineScene::CEngineScene()
    : m_scene(std::make_unique<CSceneObject>()),
      m_terrain(std::make_unique<CEngineTerrain>(*m_scene, *EngineGlobals::GetGlobalTerrain()))
{
    m_scene->SetIdentifier("_root_");
    VornScripting::SetScriptScene(m_scene.get());
}

CEngineScene::~CEngineScene()
{
    if (VornScripting::GetScriptScene() == m_scene.get())
        VornScripting::SetScriptScene(nullptr);
    if (VornEngineSettings* settings = EngineGlobals::GetSettings())
        settings->SetSceneTarget(nullptr);
}

void CEngineScene::InitApp(CAISimulator* /*simulator*/, WorldAssetManager* /*assets*/)
{
    if (VornEngineSettings* settings = EngineGlobals::GetSettings())
        settings->SetSceneTarget(m_scene.get());
    if (EffectLibrary* effects = EngineGlobals::GetEffectManager())
    {
        effects->SetSceneSource(m_scene->GetEffectSource());
        effects->SetTerrainLightingTarget(EngineGlobals::GetGlobalTerrain());
    }
}

bool CEngineScene::IsEnabled() const
{
    return m_scene->IsSceneEnabled();
}

uint32_t CEngineScene::GetClearColor() const
{
    return m_scene->IsFogEnabled() ? m_scene->GetPackedFogColor() : m_scene->GetBackGroundColor();
}

void CEngineScene::Animate(float /*step*/)
{
    // The environment simulator's step comes with the simulator.
}

void CEngineScene::HandleInput(float /*guiStep*/)
{
    // The camera's and the player's input step comes with the characters.
}

void CEngineScene::GetViewProjection(RenderMatrix& viewProjection, float lightDir[4]) const
{
    const CAutoCamera* camera = m_scene->GetCamera();
    const Matrix4 vp =
        camera ? camera->GetViewMatrix() * camera->GetProjMatrix() : Matrix4::Identity();
    viewProjection = RenderMatrix::FromFloats(vp.Data());
    // Straight down until the sun lands.
    lightDir[0] = 0;
    lightDir[1] = -1;
    lightDir[2] = 0;
}

void CEngineScene::Render(float step)
{
    m_scene->AdvanceScene(step);
}

bool CEngineScene::WillGenerateReport() const
{
    return m_scene->IsGenerateReport();
}

void CEngineScene::Cleanup()
{
    m_scene->Cleanup();
    if (VornEngineSettings* settings = EngineGlobals::GetSettings())
        settings->SetSceneTarget(nullptr);
    if (EffectLibrary* effects = EngineGlobals::GetEffectManager())
        effects->SetSceneSource(nullptr);
}

RenderResult CEngineScene::InitDeviceObjects(IRenderDevice* /*device*/)
{
    return RENDER_OK;
}

RenderResult CEngineScene::RestoreDeviceObjects(IRenderDevice* device)
{
    int width = 0, height = 0;
    if (device)
    {
        const PresentParameters& back = device->GetPresentParameters();
        width = static_cast<int>(back.backBufferWidth);
        height = static_cast<int>(back.backBufferHeight);
    }
    m_scene->RestoreDeviceObjects(device, width, height);
    return RENDER_OK;
}

RenderResult CEngineScene::InvalidateDeviceObjects()
{
    m_terrain->InvalidateDeviceObjects();
    return RENDER_OK;
}

RenderResult CEngineScene::DeleteDeviceObjects()
{
    m_terrain->InvalidateDeviceObjects();
    m_scene->DeleteDeviceObjects();
    return RENDER_OK;
}

} // namespace VornEngine
