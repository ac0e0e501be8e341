/*
 * Connects the process-wide ocean with the engine, the audio engine and the scene.
 * RegisterEngineOcean fills the engine's ocean slot, the settings' ocean target and the audio
 * engine's water source with objects that last for the whole process. CEngineOcean is the two-way
 * link to one scene: its ISceneOcean half forwards to the ocean manager, its IOceanScene half
 * answers from the scene and its current camera. It holds references only, so both the scene and
 * the ocean must outlive it.
 */
#include "app/engine/EngineOcean.h"

#include "app/engine/EngineSubsystems.h"
#include "core/globals/EngineGlobals.h"
#include "core/settings/VornEngineSettings.h"
#include "media/audio/AudioWorld.h"
#include "media/audio/CAudioEngine.h"
#include "scene/SceneServices.h"
#include "scene/SceneState.h"
#include "scene/camera/AutoCamera.h"
#include "scene/objects/BaseObject.h"
#include "scene/root/SceneObject.h"
#include "terrain/ocean/COceanManager.h"

namespace VornEngine
{
namespace
{

class EngineOcean final : public IEngineOcean
{
public:
    void Init() override { EngineGlobals::GetOceanManager()->InitOcean(); }
    void Cleanup() override { EngineGlobals::GetOceanManager()->Cleanup(); }
};

// The ambient water sound: whether the water is drawn and the player's height above it.
class OceanAudioWater final : public IAudioWaterSource
{
public:
    bool IsOceanDrawn() override { return EngineGlobals::GetOceanManager()->IsDrawOcean(); }
    bool GetPlayerHeightAboveWater(float& height) override
    {
        CSceneObject* scene = ISceneServices::Get().GetSceneRoot();
        CBaseObject* player = scene != nullptr ? scene->GetCurrentPlayer() : nullptr;
        // Without a scene root or a current player the answer is false and `height` is not
        // written.
        if (player == nullptr)
            return false;
        Vector3 position;
        player->GetPosition(position);
        // Positive above the water and negative below it: a player at y = 12 over a water level of
        // 10 gives 2, one at y = 7 gives -3.
        height = position.y - EngineGlobals::GetOceanManager()->GetWaterLevel();
        return true;
    }
};

} // namespace

void RegisterEngineOcean()
{
    // Function-local statics, because the slots keep bare pointers to them after this function
    // returns. Calling it again stores the same addresses.
    static EngineOcean slot;
    static OceanAudioWater water;
    EngineSubsystems::Get().ocean = &slot;
    EngineGlobals::GetSettings()->SetOceanTarget(EngineGlobals::GetOceanManager());
    CAudioEngine::SetWaterSource(&water);
}

CEngineOcean::CEngineOcean(CSceneObject& scene, COceanManager& ocean)
    : m_scene(scene), m_ocean(ocean)
{
    m_scene.SetOcean(this);
    OceanServices::SetScene(this);
}

CEngineOcean::~CEngineOcean()
{
    m_scene.SetOcean(nullptr);
    // The process-wide slot is cleared only if it still names this object; if a newer link has
    // replaced it, that link stays registered.
    if (OceanServices::GetScene() == this)
        OceanServices::SetScene(nullptr);
}

bool CEngineOcean::IsDrawn()
{
    return m_ocean.IsDrawOcean();
}

float CEngineOcean::GetWaterLevel()
{
    return m_ocean.GetWaterLevel();
}

bool CEngineOcean::IsPointUnderWater(const Vector3& point)
{
    return m_ocean.IsPointUnderWater(point);
}

int CEngineOcean::GetRenderTechnique()
{
    return m_ocean.GetRenderTechnique();
}

void CEngineOcean::FrameMove(float dt)
{
    m_ocean.FrameMove(dt);
}

// Copies just the material and the elapsed time into the ocean's own frame structure, so the ocean
// needs no SceneState. The time is narrowed to float on the way.
void CEngineOcean::Render(SceneState* state)
{
    OceanFrameState frame;
    frame.material = state->material;
    frame.elapsedTime = static_cast<float>(state->elapsedTime);
    m_ocean.Render(frame);
}

void CEngineOcean::RenderReflectionTexture()
{
    m_ocean.RenderReflectionTexture();
}

void CEngineOcean::SetReflectionRefresh(float value)
{
    m_scene.SetReflectionRefresh(value);
}

bool CEngineOcean::GetCamera(OceanCamera& camera)
{
    const CAutoCamera* current = m_scene.GetCamera();
    // On false the camera structure is untouched, so callers must test the result before they read
    // it.
    if (!current)
        return false;
    camera.eye = current->GetEyePt();
    camera.lookAt = current->GetLookAtPt();
    camera.fieldOfView = current->GetFieldOfView();
    camera.aspect = current->GetAspectRatio();
    camera.nearPlane = current->GetNearPlane();
    camera.farPlane = current->GetFarPlane();
    return true;
}

void CEngineOcean::UpdateFrustum()
{
    if (CAutoCamera* current = m_scene.GetCamera())
        current->UpdateFrustum();
}

bool CEngineOcean::CullPoints(const Vector3* points, int count)
{
    const CAutoCamera* current = m_scene.GetCamera();
    // Without a camera there is no frustum to test against: the answer is then true and the points
    // are not read.
    return !current || current->GetFrustum().CullPointsWithFrustum(points, count);
}

Vector3 CEngineOcean::GetRenderOrigin()
{
    return m_scene.GetRenderOrigin();
}

LinearColor CEngineOcean::GetBackgroundColor()
{
    const Vector3 c = m_scene.GetBackgroundColorVector();
    // The scene's colour has three components; alpha is fixed at 1.
    return LinearColor(c.x, c.y, c.z, 1.0f);
}

bool CEngineOcean::IsSceneEnabled()
{
    return m_scene.IsSceneEnabled();
}

void CEngineOcean::RenderSelection(int passes)
{
    m_scene.RenderSelection(passes, 0.0);
}

} // namespace VornEngine
