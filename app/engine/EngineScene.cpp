/*
 * Builds the scene root with its physics, terrain, ocean and GUI links, and passes the engine
 * object's steps on to them. The constructor publishes the scene to the singletons that need it,
 * InitApp adds the links to the simulator, settings and effects, and the destructor undoes the
 * constructor's registrations before the scene goes. In a frame, Animate drives the environment
 * simulator, HandleInput the camera, and Render advances the scene. Device steps fan out to the
 * terrain, the scene and the ocean manager, and report RENDER_OK whatever those do.
 */
#include "app/engine/EngineScene.h"

#include "app/engine/EngineOcean.h"
#include "app/engine/EngineTerrain.h"
#include "characters/network/EnvSimNetwork.h"
#include "characters/physics/PhysicsWorld.h"
#include "characters/rpg/RpgCharacter.h"
#include "characters/simulator/EnvSim.h"
#include "krt/ai/CAISimulator.h"
#include "krt/runtime/CKRTRuntime.h"

#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/settings/VornEngineSettings.h"
#include "gui/controls/GUIContext.h"
#include "gui/input/AutoCameraInput.h"
#include "scene/camera/AutoCamera.h"
#include "scene/offscreen/OffscreenViews.h"
#include "scene/root/SceneObject.h"
#include "scripting/scene/ScriptScene.h"
#include "terrain/global/CGlobalTerrain.h"
#include "terrain/ocean/COceanManager.h"

namespace VornEngine
{

// What GUI controls attached to scene objects ask of the scene root.
class CEngineScene::GuiScene : public IGUIScene
{
public:
    explicit GuiScene(CSceneObject& scene) : m_scene(scene) {}
    bool GetObjectPoint(const std::string& name, Float3& point) override
    {
        Vector3 p;
        // The point goes through a local, so a failed lookup leaves the caller's value as it was.
        if (!m_scene.GetObjectPoint(name, p))
            return false;
        point = {p.x, p.y, p.z};
        return true;
    }
    bool ProjectPoint(const Float3& world, Float3& screen) override
    {
        Vector3 s;
        if (!m_scene.ProjectPoint(Vector3(world.x, world.y, world.z), s))
            return false;
        screen = {s.x, s.y, s.z};
        return true;
    }

private:
    CSceneObject& m_scene;
};

// Members are built in the order the class declares them, not in the order of this list. The
// terrain, ocean and GUI links dereference m_scene, so m_scene must stay declared before them.
CEngineScene::CEngineScene()
    : m_physics(std::make_unique<CPhysicsWorld>()), m_scene(std::make_unique<CSceneObject>()),
      m_terrain(std::make_unique<CEngineTerrain>(*m_scene, *EngineGlobals::GetGlobalTerrain())),
      m_ocean(std::make_unique<CEngineOcean>(*m_scene, *EngineGlobals::GetOceanManager())),
      m_gui(std::make_unique<GuiScene>(*m_scene))
{
    m_scene->SetIdentifier("_root_");
    CPhysicsWorld::SetInstance(m_physics.get());
    m_physics->InitPhysics();
    // The physics world is initialised before the scene is given a pointer to it. The scene does
    // not own it; m_physics does.
    m_scene->SetPhysics(m_physics.get());
    m_scene->SetEnvSim(std::make_unique<CEnvSim>(*m_scene));
    CEnvSimNetwork::GetInstance().SetScene(m_scene.get());
    // One CEnvSimNetwork singleton serves both sides: it has just been given the scene, and the
    // script runtime now reaches the simulation through it.
    CKRTRuntime::GetInstance().SetSimulatorLink(&CEnvSimNetwork::GetInstance());
    CRpgCharacter::RegisterWithNpcStore();
    m_offscreenViews = std::make_unique<COffscreenViews>(*m_scene);
    VornScripting::SetScriptScene(m_scene.get());
    CGUIContext::Get().SetScene(m_gui.get());
    if (CAutoCamera* camera = m_scene->GetCamera())
        camera->SetInput(std::make_unique<CAutoCameraInput>());
}

// Takes the links down in dependency order. Each singleton is reset only if it still points at
// this object's scene, GUI adapter or physics world, so a successor that has already registered
// keeps its place.
CEngineScene::~CEngineScene()
{
    if (CGUIContext::Get().GetScene() == m_gui.get())
        CGUIContext::Get().SetScene(nullptr);
    if (VornScripting::GetScriptScene() == m_scene.get())
        VornScripting::SetScriptScene(nullptr);
    if (CEnvSimNetwork::GetInstance().GetScene() == m_scene.get())
    {
        CKRTRuntime::GetInstance().SetSimulatorLink(nullptr);
        CEnvSimNetwork::GetInstance().SetScene(nullptr);
    }
    // The terrain's slots point into the scene.
    m_terrain.reset();
    // The ocean link's destructor calls into the scene to clear its slot, so it has to run before
    // m_scene is reset.
    m_ocean.reset();
    m_offscreenViews.reset();
    m_scene.reset();
    // The physics world is withdrawn only after the scene is gone, since the scene may reach it
    // until then. The object itself is freed later, with the members.
    if (CPhysicsWorld::GetInstance() == m_physics.get())
        CPhysicsWorld::SetInstance(nullptr);
    if (VornEngineSettings* settings = EngineGlobals::GetSettings())
        settings->SetSceneTarget(nullptr);
}

// The script callback holds the scene as a bare pointer, so it may be called only while this
// object's scene exists.
void CEngineScene::InitApp(CAISimulator* simulator, WorldAssetManager* /*assets*/)
{
    // The game objects' queued event scripts, run by the AI simulator's next script step.
    if (simulator)
        simulator->SetObjectScriptSource(
            [scene = m_scene.get()](std::vector<CQueuedScript>& out)
            {
                // Events are copied in queue order and then cleared, so each one is handed over
                // once. An event without an object gets an empty name.
                for (const SensorEvent& e : scene->GetSensorEvents())
                    out.push_back({e.object ? e.object->GetIdentifier() : std::string(),
                                   e.scriptFile, e.code});
                scene->GetSensorEvents().clear();
            });
    if (VornEngineSettings* settings = EngineGlobals::GetSettings())
        settings->SetSceneTarget(m_scene.get());
    // The effect library takes its scene data from the scene root and sends terrain lighting to
    // the global terrain. Without a library the step is skipped.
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

int CEngineScene::GetNetworkRole() const
{
    return CEnvSimNetwork::GetInstance().GetServerState();
}

uint32_t CEngineScene::GetClearColor() const
{
    // Fog wins over the background, so that the cleared area matches the colour distant objects
    // fade into.
    return m_scene->IsFogEnabled() ? m_scene->GetPackedFogColor() : m_scene->GetBackGroundColor();
}

void CEngineScene::Animate(float step)
{
    if (IEnvSim* simulator = m_scene->GetEnvSim())
        simulator->Animate(step);
}

void CEngineScene::HandleInput(float /*guiStep*/)
{
    if (CAutoCamera* camera = m_scene->GetCamera())
        camera->HandleUserInput();
}

void CEngineScene::GetViewProjection(RenderMatrix& viewProjection, float lightDir[4]) const
{
    const CAutoCamera* camera = m_scene->GetCamera();
    // View comes first and projection second, so a point is multiplied from the left as a row
    // vector. Without a camera the identity matrix stands in, and the caller still gets a usable
    // result.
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

// Withdraws the scene from the settings and the effect library while the scene object itself still
// exists. The destructor clears the settings target again, which covers a shutdown that skipped
// this step.
void CEngineScene::Cleanup()
{
    m_scene->Cleanup();
    if (VornEngineSettings* settings = EngineGlobals::GetSettings())
        settings->SetSceneTarget(nullptr);
    if (EffectLibrary* effects = EngineGlobals::GetEffectManager())
        effects->SetSceneSource(nullptr);
}

// The scene passes the device lifecycle on to the ocean; its failures are logged there and
// do not fail the scene's.
RenderResult CEngineScene::InitDeviceObjects(IRenderDevice* device)
{
    EngineGlobals::GetOceanManager()->InitDeviceObjects(device);
    return RENDER_OK;
}

RenderResult CEngineScene::RestoreDeviceObjects(IRenderDevice* device)
{
    // Without a device the scene is restored with a size of 0 by 0; otherwise it gets the back
    // buffer's size, for example 1280 by 720.
    int width = 0, height = 0;
    if (device)
    {
        const PresentParameters& back = device->GetPresentParameters();
        width = static_cast<int>(back.backBufferWidth);
        height = static_cast<int>(back.backBufferHeight);
    }
    m_scene->RestoreDeviceObjects(device, width, height);
    EngineGlobals::GetOceanManager()->RestoreDeviceObjects(device);
    return RENDER_OK;
}

RenderResult CEngineScene::InvalidateDeviceObjects()
{
    // The terrain is reached through its link and the ocean through its manager, because neither
    // is released by the scene call between them.
    m_terrain->InvalidateDeviceObjects();
    m_scene->InvalidateOffscreenViews();
    EngineGlobals::GetOceanManager()->InvalidateDeviceObjects();
    return RENDER_OK;
}

RenderResult CEngineScene::DeleteDeviceObjects()
{
    // The terrain link has a single release step, so deletion uses the same call as invalidation.
    m_terrain->InvalidateDeviceObjects();
    m_scene->DeleteDeviceObjects();
    EngineGlobals::GetOceanManager()->DeleteDeviceObjects();
    return RENDER_OK;
}

} // namespace VornEngine
