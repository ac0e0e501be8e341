/*
 * Draws one object with its own camera into an off-screen texture, and only when something has
 * marked the canvas dirty. Asking for the texture sets that mark, so a canvas in use keeps being
 * redrawn while an unused one rests. The object is either the one given to SetActor or, with a
 * group index of 0 or more, the first item of that selection group. DrawCanvas borrows the live
 * scene object, so it saves the placement, draws and restores it.
 */
#include "scene/offscreen/Canvas3D.h"

#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "scene/SceneServices.h"
#include "scene/SceneState.h"
#include "scene/offscreen/OffscreenPassState.h"
#include "scene/selection/SelectionManager.h"

#include <algorithm>
#include <string>

namespace VornEngine
{

C3DCanvas::C3DCanvas(int index)
    : m_index(index), m_target("_3dcanvas_" + std::to_string(index), 256, 256)
{
    SetOffscreenCameraScene(m_camera);
}

C3DCanvas::~C3DCanvas()
{
    C3DCanvas::Cleanup();
}

void C3DCanvas::Cleanup()
{
    m_target.Invalidate();
    m_target.ReleaseMask();
}

void C3DCanvas::Render(SceneState* state)
{
    DrawCanvas(state ? float(state->elapsedTime) : 0.0f);
}

TextureEntity* C3DCanvas::GetTexture()
{
    m_dirty = true;
    return m_target.GetTexture();
}

void C3DCanvas::Zoom(float factor)
{
    m_dirty = true;
    m_camera.Zoom(factor);
}

void C3DCanvas::Rotate(float x, float y, float z)
{
    m_dirty = true;
    m_camera.Rotate(x, y, z);
}

void C3DCanvas::Pan(float dx, float dy)
{
    m_dirty = true;
    // Scales dy by distance over target height: at distance 10 and height 256, a dy of 64 moves
    // 2.5. dx is passed on unscaled.
    m_camera.Elevate(dx, dy * m_camera.GetDistance() / float(m_target.GetHeight()));
}

bool C3DCanvas::SaveToFile(const std::string& fileName, int size)
{
    return !m_target.SaveToFile(EngineGlobals::GetRenderDevice(), fileName, size, "canvas").empty();
}

// Types below 40 are framed by the radius of their clipping object, looking at half that radius.
// Others use their own radius and 0.718 of their height, and ignore distanceFactor.
void C3DCanvas::FitCamera(CBaseObject* actor, float distanceFactor)
{
    if (!actor)
        return;
    float radius = 0, height = 0;
    if (actor->GetMyType() < 40)
    {
        radius = actor->GetViewClippingObject()->GetPhysicsRadius();
        height = radius / 2;
    }
    else
    {
        radius = actor->GetPhysicsRadius();
        height = actor->GetHeight() * 0.718f;
        distanceFactor = 1;
    }
    float distance = radius * distanceFactor;
    // Read before ZoomSphere and handed back to SetEyePosition, so the fit keeps the viewing
    // angles.
    const float rotation = m_camera.GetRotation(), lift = m_camera.GetLiftUpAngle();
    if (actor->GetMyType() < 40)
    {
        // At least far enough for the mesh's sphere to fit the view: nearer, the canvas shows
        // the mesh's inside or fills with it.
        m_camera.ZoomSphere(Vector3(0, height, 0), radius);
        distance = std::max(distance, m_camera.GetDistance());
    }
    m_camera.SetLookAtPos(0, height, 0);
    m_camera.SetEyePosition(rotation, lift, distance);
    m_dirty = true;
}

void C3DCanvas::ZoomAll()
{
    FitCamera(GetActor(), 1.0f);
}

void C3DCanvas::SetActor(CBaseObject* actor)
{
    if (actor != m_actor)
        m_dirty = true;
    m_actor = actor;
}

CBaseObject* C3DCanvas::GetActor()
{
    if (m_group < 0)
        return m_actor;
    CSelectionManager::Item item;
    CBaseObject* selected = nullptr;
    if (CSelectionManager::GetInstance().GetObject(m_group, 0, item))
        selected = item.AsObject();
    // A changed selection replaces the actor, refits the camera and turns automatic rotation on,
    // or off when the group is empty.
    if (selected != m_actor)
    {
        m_dirty = true;
        m_actor = selected;
        FitCamera(m_actor, 0.518f);
        m_autoRotate = m_actor != nullptr;
    }
    return m_actor;
}

// The actor is held as a plain pointer without a reference, so an object must be reported here
// before it is destroyed.
void C3DCanvas::ForgetObject(CBaseObject* object)
{
    if (m_actor == object)
    {
        m_actor = nullptr;
        m_dirty = true;
    }
}

bool C3DCanvas::DrawCanvas(float elapsed)
{
    // GetActor has to run before the dirty test, because it may notice a new selection and set the
    // flag itself.
    CBaseObject* actor = m_enabled ? GetActor() : nullptr;
    if (!actor || !m_dirty)
        return false;
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    ISceneServices& services = ISceneServices::Get();
    COffscreenPassState saved(device, services.GetSceneRoot());
    if (!m_target.Prepare(device))
        return false;
    if (m_autoRotate)
        m_camera.Rotate(0, elapsed * 0.3f, 0);
    // Cleared between Prepare and Bind: a failed Prepare is tried again on the next call, while a
    // failed Bind waits until something marks the canvas dirty.
    m_dirty = false;
    if (!saved.HasDepthSurface() || !m_target.Bind(device))
        return false;

    // No return lies between this and RestorePlacement, so the scene object gets its own position
    // and facing back.
    actor->SavePlacement();
    actor->SetPosition(m_position);
    actor->SetFacing(m_canvasFacing);
    m_camera.FrameMove(elapsed);
    PushOffscreenView(device, m_camera);
    device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1.0f, 0);
    EffectLibrary* effects = EngineGlobals::GetEffectManager();
    if (effects)
        effects->EnableFog(false);
    device->SetRenderState(RenderState::FogEnable, 0);

    // A separate state keeps the canvas camera out of the main scene's state; only the material is
    // taken from there.
    SceneState state;
    if (SceneState* main = services.GetSceneState())
        state.material = main->material;
    state.device = device;
    state.eye = m_camera.GetEyePt();
    state.lookAt = m_camera.GetLookAtPt();
    state.viewMatrix = m_camera.GetViewMatrix();
    state.projectionMatrix = m_camera.GetProjMatrix();
    state.elapsedTime = elapsed;
    const int technique = actor->GetPrimaryTechniqueHandle();
    // If the effect does not begin, the actor is left out, but the mask is still drawn and the
    // placement restored.
    if (!effects || effects->BeginEffect(technique))
    {
        state.currentEffect = technique;
        state.currentObject = actor;
        actor->Draw(&state);
    }
    m_target.DrawMask(device);
    actor->RestorePlacement();
    return true;
}

} // namespace VornEngine
