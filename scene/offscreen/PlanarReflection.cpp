/*
 * Keeps one pending mirror plane per frame and draws the scene mirrored at it into a texture.
 * RequestReflection gathers the plane, Render consumes it, and RenderReflection does the work: it
 * makes missing surfaces, redirects the device, pushes a projection and a mirrored view, draws
 * four passes and pops both matrices. The flag m_rendering makes SetReflectionView mirror the
 * camera, so it has to be set before the view is pushed.
 */
#include "scene/offscreen/PlanarReflection.h"

#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "core/render/PlanarMirror.h"
#include "platform/log/OutputLog.h"
#include "scene/SceneState.h"
#include "scene/camera/AutoCamera.h"
#include "scene/offscreen/OffscreenPassState.h"
#include "scene/root/SceneObject.h"

#include <algorithm>

namespace VornEngine
{

void CPlanarReflection::RequestReflection(int value, float height, int value2, bool keepHighest)
{
    // The test is negated, so a height that is not a number is refused too, as is a plane level
    // with the eye.
    const float eye = m_scene.GetSceneState().eye.y;
    if (!(height < eye))
        return;
    // With keepHighest a request is dropped only if the pending plane is still below the eye and
    // strictly higher. With the eye at 10 and 3 pending, a request for 2 changes nothing, 5
    // replaces it, and another 3 also replaces it, bringing its own two values along.
    if (!m_requested || !keepHighest || !(m_height < eye) || !(height < m_height))
    {
        m_value = value;
        m_height = height;
        m_value2 = value2;
    }
    m_requested = true;
}

void CPlanarReflection::Render(SceneState* state)
{
    if (m_enabled && m_requested && state)
        RenderReflection(state);
    m_requested = false;
}

bool CPlanarReflection::Prepare(IRenderDevice* device)
{
    // The texture needs no test of its own: the surface is taken from it and both are released
    // together.
    if (m_surface && m_depth)
        return true;
    const PresentParameters& back = device->GetPresentParameters();
    // Each side is held between 1 and 512 on its own: a 1920 x 1080 back buffer gives 512 x 512,
    // while 400 x 300 stays as it is.
    const uint32_t width = std::min<uint32_t>(512, std::max<uint32_t>(back.backBufferWidth, 1));
    const uint32_t height = std::min<uint32_t>(512, std::max<uint32_t>(back.backBufferHeight, 1));
    // Drops any part of the set that is left, so that all three are made together at one size.
    InvalidateDeviceObjects();
    if (RenderFailed(device->CreateTexture(width, height, 1, USAGE_RENDERTARGET,
                                           PixelFormat::X8R8G8B8, ResourcePool::Default,
                                           m_texture)) ||
        !m_texture)
    {
        OutputLog("CreateTexture Reflection Texture\r\n");
        InvalidateDeviceObjects();
        return false;
    }
    if (RenderFailed(m_texture->GetSurfaceLevel(0, m_surface)) || !m_surface)
    {
        OutputLog("GetSurfaceLevel Reflection Surface\r\n");
        InvalidateDeviceObjects();
        return false;
    }
    if (RenderFailed(device->CreateDepthStencilSurface(width, height, PixelFormat::D16, 0, 0, true,
                                                       m_depth)) ||
        !m_depth)
    {
        OutputLog("failed creating depth stencil buffer\r\n");
        InvalidateDeviceObjects();
        return false;
    }
    return true;
}

void CPlanarReflection::InvalidateDeviceObjects()
{
    m_depth = nullptr;
    m_surface = nullptr;
    m_texture = nullptr;
}

// Used in pairs: (true, false) puts the mirrored view on the stack, (false, true) takes it off.
// Either way the matrix then on top goes to the device, so the pop also restores the device's
// view.
void CPlanarReflection::SetReflectionView(bool push, bool popFirst)
{
    MatrixStack* views = EngineGlobals::GetViewMatrixStack();
    if (popFirst)
        views->Pop();
    Matrix4 view = views->Top();
    CAutoCamera* camera = m_scene.GetCamera();
    if (m_rendering && camera)
    {
        const Vector3 origin = m_scene.GetRenderOrigin();
        // Eye, target and plane are all taken relative to the render origin: with the origin at y
        // 100 and the plane at 103, the mirror lies at 3.
        view = PlanarMirror::MirroredView(camera->GetEyePt() - origin,
                                          camera->GetLookAtPt() - origin, m_height - origin.y);
    }
    if (push)
        views->Push(view);
    if (EffectLibrary* effects = EngineGlobals::GetEffectManager())
        effects->UpdateD3DPipelineTransform(false, true, false);
    else if (IRenderDevice* device = EngineGlobals::GetRenderDevice())
        device->SetTransform(TransformKind::View, RenderMatrix::FromFloats(views->Top().Data()));
}

bool CPlanarReflection::RenderReflection(SceneState* state)
{
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    CAutoCamera* camera = m_scene.GetCamera();
    // Prepare is tested last, so no surfaces are made for a pass that could not run anyway.
    if (!device || !camera || state->eye.y < m_height || !Prepare(device))
        return false;
    EffectLibrary* effects = EngineGlobals::GetEffectManager();
    // Target, depth, viewport, stacks, origin and fog go back when the pass returns.
    COffscreenPassState saved(device, &m_scene);
    // A failure here returns before either matrix stack is pushed, so only what saved holds has to
    // go back.
    if (!saved.HasDepthSurface() || RenderFailed(device->SetRenderTarget(0, m_surface.Get())) ||
        RenderFailed(device->SetDepthStencilSurface(m_depth.Get())))
        return false;
    const bool reflections = effects && effects->AreReflectionsEnabled();
    const bool clipping = effects && effects->IsClipPlaneEnabled();

    const Matrix4 projection = Matrix4::PerspectiveFovLH(
        PlanarMirror::FieldOfView(camera->GetFieldOfView(), m_fovScale), camera->GetAspectRatio(),
        camera->GetNearPlane(), camera->GetFarPlane());
    EngineGlobals::GetProjectionMatrixStack()->Push(projection);
    if (effects)
        effects->UpdateD3DPipelineTransform(false, false, true);
    else
        device->SetTransform(TransformKind::Projection,
                             RenderMatrix::FromFloats(projection.Data()));
    m_rendering = true;
    SetReflectionView(true, false);
    if (m_noFog && effects)
        effects->EnableFog(false);
    camera->UpdateFrustum();

    // Kept: what lies above the plane, in render space and in clip space.
    const Vector3 origin = m_scene.GetRenderOrigin();
    // The normal points up, and a point is kept where y + origin.y - m_height is not negative.
    // With the origin at y 100 and the plane at 103 the last number is -3, which keeps
    // render-space points from y = 3 upwards.
    const float renderPlane[4] = {0, 1, 0, origin.y - m_height};
    float viewPlane[4], clipPlane[4];
    // The mirrored view must already be on the stack, because the plane goes from render space
    // through that view and then through the projection.
    PlanarMirror::TransformPlane(renderPlane, EngineGlobals::GetViewMatrixStack()->Top(),
                                 viewPlane);
    PlanarMirror::TransformPlane(viewPlane, projection, clipPlane);
    device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1.0f, 0);
    if (effects)
    {
        effects->SetClipPlane(0, renderPlane, false);
        effects->SetClipPlane(0, clipPlane, true);
        // Off during the pass, since the texture reflective surfaces would read is the one being
        // drawn.
        effects->EnableReflections(false);
    }
    const double elapsed = state->elapsedTime;
    // The sky is drawn before clipping is switched on, so the plane does not cut it.
    m_scene.RenderSelection(CSceneObject::PASS_SKY, elapsed);
    if (effects)
        effects->EnableClipPlane(true);
    m_scene.RenderSelection(CSceneObject::PASS_PLAYER, elapsed);
    m_scene.RenderSelection(CSceneObject::PASS_SOLID, elapsed);
    m_scene.RenderSelection(CSceneObject::PASS_TRANSPARENT, elapsed);
    if (effects)
    {
        effects->EndEffect();
        effects->EnableClipPlane(clipping);
        effects->EnableReflections(reflections);
    }
    m_rendering = false;
    EngineGlobals::GetProjectionMatrixStack()->Pop();
    SetReflectionView(false, true);
    // Repeated now that both stacks are back to the main view; the first call was made with the
    // mirrored matrices on top.
    camera->UpdateFrustum();
    return true;
}

} // namespace VornEngine
