/*
 * Saves the render state around an off-screen pass and installs the pass's own view. The
 * constructor copies the matrix stacks, device settings, fog switch and render origin, and the
 * destructor writes them back. PushOffscreenView relies on this: it pushes without popping, so a
 * COffscreenPassState has to exist before it is called and outlive the drawing.
 */
#include "scene/offscreen/OffscreenPassState.h"

#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "scene/SceneServices.h"
#include "scene/camera/BaseCamera.h"
#include "scene/camera/CameraScene.h"
#include "scene/root/SceneObject.h"

namespace VornEngine
{
namespace
{
MatrixStack* Stack(int i)
{
    switch (i)
    {
    case 0:
        return EngineGlobals::GetWorldMatrixStack();
    case 1:
        return EngineGlobals::GetViewMatrixStack();
    default:
        return EngineGlobals::GetProjectionMatrixStack();
    }
}

class ServicesCameraScene : public ICameraScene
{
public:
    Vector3 GetRenderOrigin() const override { return ISceneServices::Get().GetRenderOrigin(); }
};

constexpr TransformKind kTransforms[3] = {TransformKind::World, TransformKind::View,
                                          TransformKind::Projection};
} // namespace

void SetOffscreenCameraScene(CBaseCamera& camera)
{
    // Static because the camera is given its address; one stateless instance serves all off-screen
    // cameras.
    static ServicesCameraScene scene;
    camera.SetScene(&scene);
}

void PushOffscreenView(IRenderDevice* device, const CBaseCamera& camera)
{
    const Matrix4 tops[3] = {Matrix4::Identity(), camera.GetViewMatrix(), camera.GetProjMatrix()};
    for (int i = 0; i < 3; ++i)
    {
        // The stack and the device transform get the same matrix, so code reading either one sees
        // the same view.
        Stack(i)->Push(tops[i]);
        if (device)
            device->SetTransform(kTransforms[i], RenderMatrix::FromFloats(tops[i].Data()));
    }
}

COffscreenPassState::COffscreenPassState(IRenderDevice* device, CSceneObject* scene)
    : m_device(device), m_scene(scene)
{
    // Whole stacks are copied, not just their tops, so the pass may push any number of matrices
    // without matching pops.
    for (int i = 0; i < 3; ++i)
        m_stacks[i] = *Stack(i);
    if (m_scene)
        m_origin = m_scene->GetRenderOrigin();
    if (EffectLibrary* effects = EngineGlobals::GetEffectManager())
        m_fog = effects->IsFogEnabled();
    if (!m_device)
        return;
    m_device->GetRenderTarget(0, m_target);
    // The result is kept because a pass checks it through HasDepthSurface before it binds its own
    // surfaces.
    m_hasDepth = RenderSucceeded(m_device->GetDepthStencilSurface(m_depth));
    m_viewport = m_device->GetViewport();
    for (int i = 0; i < 3; ++i)
        m_transforms[i] = m_device->GetTransform(kTransforms[i]);
    m_deviceFog = m_device->GetRenderState(RenderState::FogEnable);
}

COffscreenPassState::~COffscreenPassState()
{
    for (int i = 0; i < 3; ++i)
        *Stack(i) = m_stacks[i];
    if (m_scene && m_scene->GetRenderOrigin() != m_origin)
        m_scene->SetRenderOrigin(m_origin);
    if (EffectLibrary* effects = EngineGlobals::GetEffectManager())
        effects->EnableFog(m_fog);
    if (!m_device)
        return;
    if (m_target)
        m_device->SetRenderTarget(0, m_target.Get());
    // Unlike the target above, the depth surface is set even when none was recorded, which passes
    // null and detaches the pass's own.
    m_device->SetDepthStencilSurface(m_depth.Get());
    // Follows the render target, since a Direct3D 9 style device resets the viewport when target 0
    // changes.
    m_device->SetViewport(m_viewport);
    for (int i = 0; i < 3; ++i)
        m_device->SetTransform(kTransforms[i], m_transforms[i]);
    m_device->SetRenderState(RenderState::FogEnable, m_deviceFog);
}

} // namespace VornEngine
